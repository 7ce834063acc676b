/*
 * Fills the layout controls of the TV editor and carries out what they trigger: sorting the cable
 * boundaries at an even step, giving the km texts one common height, and bringing the reference
 * line and the signals to the boundaries' x. In TVAbschnitt, entry 0 is the end of the TV and
 * entry 1 its start, so the order along the plan is 1, 2, ..., n-1, 0. Choosing a signal stores
 * TVSortStart, which the sort then holds fixed. AndereAendern runs before signals or the line are
 * written, and Full follows a change to the TV.
 */
#include "core/base/numeric.h"
#include "core/line/strecke.h"
#include "core/signal/signal.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_context.h"
#include "core/tv/tv_editor.h"

namespace beb {

void TVEditor::ViewLayout(TVView& v) const {
    const TTeilVerb& t = *tv_;
    v[TVCtl::ButtonMatrix].visible = Rech(row_).TVRail && (t.ITVB != 0 || t.ITVK != 0 || t.ITVK3 != 0);
    v[TVCtl::CBNAxyZeigen].checked = t.ZWZeigen;

    ControlView& start = v[TVCtl::CBSignalStart];
    start.items = {"keine Auswahl"};
    for (const TAbschnitt& a : t.TVAbschnitt)
        if (a.Typ == TAbschnittArt::NSignal) start.items.push_back(a.AnfBez);
    // CBWahl may lie beyond a list that has become shorter; -1 then shows no choice.
    start.itemIndex = t.CBWahl >= 0 && std::size_t(t.CBWahl) < start.items.size() ? t.CBWahl : -1;

    for (TVCtl c : {TVCtl::NETVSchritt, TVCtl::ButtonTVSort, TVCtl::LabelTVSort}) v[c].visible = t.TVSort;
}

void TVEditor::CBNAxyZeigenClick(bool on) {
    // Only the step from hidden to shown looks for a place, so a table that is already visible is
    // not moved.
    if (on && !tv_->ZWZeigen)
        KastenPlatzieren(&TTeilVerb::ZWZeigen, &TVMasse::Bereich2, tv_->NAxZW, tv_->NAyZW,
                         "Die Tabelle der Zwischenwerte");
    tv_->ZWZeigen = on;
    return Full();
}

void TVEditor::CBSignalStartChange(int item) {
    TTeilVerb& t = *tv_;
    // Built as in ViewLayout, so that item means the same name: 0 is no choice, signals count from
    // 1.
    std::vector<std::string> items{"keine Auswahl"};
    for (const TAbschnitt& a : t.TVAbschnitt)
        if (a.Typ == TAbschnittArt::NSignal) items.push_back(a.AnfBez);
    if (item < 0 || std::size_t(item) >= items.size()) return;
    t.CBWahl = item;
    t.TVSort = item > 0;
    if (item > 0) {
        const std::string& name = items[std::size_t(item)];
        // Of several sections with this name the highest index wins, except that the TV's end,
        // tested last, beats them all. Entry 0 exists here, because item > 0 needs at least one
        // signal section.
        for (std::size_t i = 1; i < t.TVAbschnitt.size(); ++i)
            if (t.TVAbschnitt[i].AnfBez == name) t.TVSortStart = std::int32_t(i);
        if (t.TVAbschnitt[0].AnfBez == name) t.TVSortStart = 0;
    }
    return Full();
}

void TVEditor::ButtonTVSortClick() {
    TTeilVerb& t = *tv_;
    std::vector<TAbschnitt>& a = t.TVAbschnitt;
    const std::int64_t n = std::int64_t(a.size());
    const std::int64_t s = t.TVSortStart;
    if (s < 0 || s >= n) return;
    const std::int64_t d = Schritt_;
    // The new places first: the reference signal keeps its place, the start
    // moves so that it can, and each boundary follows the one before by d.
    // Boundary signals move with them, so every new place must be one a
    // signal may take; otherwise nothing moves.
    std::vector<std::int64_t> x(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) x[i] = a[i].NAxKabel;
    // With n = 4, d = 20 and the end fixed at 500, the start goes to 500 - 3 * 20 = 440 and the
    // others follow at 460 and 480.
    if (s == 0) x[1] = x[0] - (n - 1) * d;
    if (s > 1) x[1] = x[std::size_t(s)] - (s - 1) * d;
    for (std::size_t i = 2; i < a.size(); ++i) x[i] = x[i - 1] + d;
    // The end comes last along the plan although its index is 0.
    if (n > 2) x[0] = x[a.size() - 1] + d;
    const std::int64_t lo = kXPlanMin, hi = BlattX();
    // Only places that change are tested, so a boundary already outside the range does not block
    // the sort if it stays.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (x[i] != a[i].NAxKabel && (x[i] < lo || x[i] > hi)) {
            SayError("TV sortieren: die Grenzen lägen außerhalb von x " + std::to_string(lo) + " bis " +
                     std::to_string(hi) + ", nichts wird verschoben");
            return;
        }
    auto moveSignals = [&](std::size_t i) {
        AndereAendern();
        for (TSignal* sig : Signale(a[i].AnfBez)) sig->Null.X = a[i].NAxKabel;
    };
    a[1].NAxKabel = std::int32_t(x[1]);
    if (s == 0 || s > 1) moveSignals(1);
    TStrecke* line = t.StrBezugSystem;
    for (std::size_t i = 2; i < a.size(); ++i) {
        a[i].NAxKabel = std::int32_t(x[i]);
        if (a[i].Typ == TAbschnittArt::NSignal) moveSignals(i);
        // Without a reference line there are no bands to align.
        if (line) {
            AndereAendern();
            line->TVxPlanAendern(a[i].Anfkm, a[i].NAxKabel);
        }
        a[0].NAxKabel = std::int32_t(x[0]);
        moveSignals(0);
    }
    return Full();
}

void TVEditor::ButtonAbgleichClick() {
    TTeilVerb& t = *tv_;
    const std::int32_t y = t.NAykmZW;
    AndereAendern();
    if (TStrecke* line = t.StrBezugSystem) {
        line->NAykmKappa = y;
        line->NAykmGleise = y;
        line->NAykmSeile = y;
        line->NAykmErder = y;
        line->NAykmFehler = y;
    }
    t.NAykmNahBereich = y;
    for (const TAbschnitt& e : t.TVAbschnitt) {
        if (e.Typ != TAbschnittArt::NSignal) continue;
        for (TSignal* s : Signale(e.AnfBez)) {
            // kmText.y counts from the signal's own origin: y = 100 and Null.Y = 130 give -30.
            s->kmText.y = Sat(std::int64_t(y) - s->Null.Y);
            s->RahmenSetzNeu();
        }
    }
    return Full();
}

void TVEditor::ButtonStreckenAbgelichClick() {
    TTeilVerb& t = *tv_;
    TStrecke* line = t.StrBezugSystem;
    AndereAendern();
    for (const TAbschnitt& e : t.TVAbschnitt) {
        if (line) line->TVxPlanAendern(e.Anfkm, e.NAxKabel);
        if (e.Typ == TAbschnittArt::NSignal)
            for (TSignal* s : Signale(e.AnfBez)) s->Null.X = e.NAxKabel;
    }
    return Full();
}

void TVEditor::ButtonMatrixClick() {
    matrixSection_ = row_;
}

} // namespace beb
