// The layout of a TV's drawing: the current box, the intermediate-values
// table and the graphic list take their rows and columns from the TV's
// switches and section count alone. Drawing computes it (Masse) and writes
// nothing; the TV keeps it (Anordnen) where the model changes, for the file
// and the hit test.
#include "core/base/numeric.h"
#include "core/line/strecke.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_paint.h"

#include <algorithm>

namespace beb {

namespace {

using TD = TDarstellung;
using tvpaint::Clamp32;

TRect WideRect(std::int64_t l, std::int64_t o, std::int64_t r, std::int64_t u) {
    return TRect{Clamp32(l), Clamp32(o), Clamp32(r), Clamp32(u)};
}

void CurrentBox(const TTeilVerb& t, TVMasse& m, TD d) {
    m.iaze = d == TD::stDruck ? 5 : 6;
    m.iah = (t.TKS2 ? 6 : 5) * m.iaze;
    m.ias1 = 26;
    m.ias2 = 19;
    m.ias3 = 25;
    m.ias4 = t.StrombilderIst ? 25 : 0;
    m.iab = m.ias1 + m.ias2 + m.ias3 + m.ias4;
}

void IntermediateTable(const TTeilVerb& t, TVMasse& m, TD d) {
    auto& w = m.zws;
    w = {};
    w[1] = 20;
    w[2] = 18;
    w[4] = 15;
    w[5] = 10;
    w[8] = t.ErderIst ? 10 : 0;
    w[9] = 15;
    const bool multi = t.StrBezugSystem && t.StrBezugSystem->Beproo;
    if (multi) w[9] = 0;
    // Without a reference line the column keeps no header but still shows
    // the mutual inductance: it has the width it has for that.
    w[10] = multi ? 10 : 25;
    m.zws10a = 0;
    const std::int32_t rope = t.SeileIst ? 10 : 0;
    auto group = [&](bool on, std::size_t k) {
        w[k] = on && t.rfzwZeigen ? 21 : 0;
        w[k + 1] = on && t.rfzwZeigen ? 10 : 0;
        w[k + 2] = on && t.rfzwZeigen ? 18 : 0;
    };
    w[11] = t.BStrom ? 10 : 0;
    w[12] = t.BStrom ? rope : 0;
    group(t.BStrom, 14);
    w[17] = t.TKS1 ? 8 : 0;
    w[18] = t.TKS1 ? 10 : 0;
    w[19] = t.TKS1 ? rope : 0;
    w[20] = t.TKS1 ? 18 : 0;
    group(t.TKS1, 21);
    w[24] = t.TKS2 ? 10 : 0;
    w[25] = t.TKS2 ? rope : 0;
    w[26] = t.TKS2 ? 18 : 0;
    group(t.TKS2, 27);
    if (multi) {
        w[11] = 14;
        w[12] = 0;
        w[17] = 0;
        w[18] = t.TKS1 ? 14 : 0;
        w[19] = 0;
        w[24] = t.TKS2 ? 14 : 0;
        w[25] = 0;
    }
    w[13] = 18;
    std::int64_t sum = 0;
    for (std::size_t k = 1; k < w.size(); ++k) sum += w[k];
    m.zwb = Clamp32(sum + m.zws10a);
    m.zwze = d == TD::stDruck ? 5 : 6;
    m.zwh = Clamp32((std::int64_t(t.TVAbschnittZahl) + 1) * m.zwze);
}

void List(const TTeilVerb& t, TVMasse& m, TD d, std::size_t n) {
    const std::int64_t spalte = std::int64_t(t.zwschritt) * 4;
    m.zwb = Clamp32(2 * std::int64_t(t.zwschrift) + (std::int64_t(n) - 1) * spalte);
    m.zwgrafik = Clamp32(std::int64_t(t.zwgraf) * 4);
    m.zwze = d == TD::stListDruck ? 5 : 6;
    m.zwh = Clamp32(std::int64_t(m.zwze) * (std::int64_t(t.TVAbschnittZahl) + 1));
    m.zwz1 = Clamp32(std::int64_t(t.NAyGL) + m.zwze + m.zwgrafik);
    if (n > 1) m.KabelBB = 1;
    m.zwrf = t.rfzwZeigen ? 6 : 0;
    // The result rows below the cable reductions.
    m.zwz1 = Clamp32(std::int64_t(m.zwz1) + m.zwrf);
    const auto count = [&](bool on, std::int32_t off) { return on ? (t.rfzwZeigen ? 6 : 4) : off; };
    m.UFZahl = count(t.BStrom, 2);
    m.UKZahl = count(t.TKS1, 1);
    m.UK3Zahl = count(t.TKS2, 1);
    m.zwz2 = Clamp32(std::int64_t(m.zwz1) + (std::int64_t(m.UFZahl) + 2) * m.zwze);
    if (t.TKS2) m.zwz3 = Clamp32(std::int64_t(m.zwz2) + (std::int64_t(m.UKZahl) - 1) * m.zwze);
}

} // namespace

TVMasse TTeilVerb::Masse(TDarstellung d) const {
    // A part the target does not draw has no size: none kept from an
    // earlier layout (the file keeps none, so the plan reopens so).
    TVMasse m;
    m.Bereichkm = Bereichkm, m.Bereich2 = Bereich2;

    // The parts the drawing shows for the target lay themselves out.
    const std::size_t n = tvpaint::EntryCount(*this);
    if (TVAbschnitt.size() >= 2 && n >= 1 && BezText.ist) {
        if ((d == TD::stPlan || d == TD::stDruck) && SketchDrawn()) {
            if (StromZeigen) CurrentBox(*this, m, d);
            if (ZWZeigen) IntermediateTable(*this, m, d);
        }
        if ((d == TD::stListe || d == TD::stListDruck) && ZWZeigen) List(*this, m, d, n);
    }
    m.Bereichkm = WideRect(NAxIA, NAyIA, std::int64_t(NAxIA) + m.iab, std::int64_t(NAyIA) + m.iah);
    if (d == TD::stPlan) {
        m.Bereich2 = WideRect(NAxZW, NAyZW, std::int64_t(NAxZW) + m.zwb, std::int64_t(NAyZW) + m.zwh + m.zwze);
    } else if (d == TD::stListe) {
        const std::int64_t rows = std::int64_t(m.UFZahl) + m.UKZahl + m.UK3Zahl + 1;
        m.Bereich2 = WideRect(NAxGL, NAyGL, std::int64_t(NAxGL) + m.zwb,
                              std::int64_t(NAyGL) + m.zwgrafik + m.zwrf + rows * m.zwze);
    }
    return m;
}

void TTeilVerb::Anordnen(TDarstellung d) {
    ResizeResults();
    // Written only where it changes: every edit lays every TV out again, and
    // a record shared with a dialog's working copy stays shared.
    for (std::size_t i = TVBRech.size(); i-- > 2;)
        if (TVBRech[i].OBild != 0 && TVBRech[i].OBild == TVBRech[i - 1].OBild) TVBRech.Own()[i].OBild = 0;
    const TVMasse m = Masse(d);
    iah = m.iah, iab = m.iab, ias1 = m.ias1, ias2 = m.ias2, ias3 = m.ias3, ias4 = m.ias4, iaze = m.iaze;
    std::int32_t* const spalten[30] = {nullptr, &zws1,  &zws2,  &zws3,  &zws4,  &zws5,  &zws6,  &zws7,
                                       &zws8,   &zws9,  &zws10, &zws11, &zws12, &zws13, &zws14, &zws15,
                                       &zws16,  &zws17, &zws18, &zws19, &zws20, &zws21, &zws22, &zws23,
                                       &zws24,  &zws25, &zws26, &zws27, &zws28, &zws29};
    for (std::size_t k = 1; k < 30; ++k) *spalten[k] = m.zws[k];
    zws10a = m.zws10a, zwh = m.zwh, zwb = m.zwb, zwze = m.zwze, zwgrafik = m.zwgrafik, zwrf = m.zwrf;
    zwz1 = m.zwz1, zwz2 = m.zwz2, zwz3 = m.zwz3, UFZahl = m.UFZahl, UKZahl = m.UKZahl, UK3Zahl = m.UK3Zahl;
    KabelBB = m.KabelBB;
    Bereichkm = m.Bereichkm;
    Bereich2 = m.Bereich2;
}

} // namespace beb
