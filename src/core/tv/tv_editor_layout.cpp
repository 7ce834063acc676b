#include "core/base/numeric.h"
#include "core/line/strecke.h"
#include "core/signal/signal.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_context.h"
#include "core/tv/tv_context.h"
#include "core/tv/tv_editor.h"

namespace beb {

void TVEditor::ViewLayout(TVNamedView& v) const {
    const TTeilVerb& t = *tv_;
    v.at("ButtonMatrix").visible = Rech(row_).TVRail && (t.ITVB != 0 || t.ITVK != 0 || t.ITVK3 != 0);
    v.at("CBNAxyZeigen").checked = t.ZWZeigen;

    TVControl& start = v.at("CBSignalStart");
    std::vector<std::string> items{"keine Auswahl"};
    for (const TAbschnitt& a : t.TVAbschnitt)
        if (a.Typ == TAbschnittArt::NSignal) items.push_back(a.AnfBez);
    start.index = t.CBWahl >= 0 && std::size_t(t.CBWahl) < items.size() ? t.CBWahl : -1;
    start.items = std::move(items);

    for (const char* c : {"NETVSchritt", "ButtonTVSort", "LabelTVSort"}) v.at(c).visible = t.TVSort;
}

void TVEditor::CBNAxyZeigenClick(bool on) {
    tv_->ZWZeigen = on;
    return Full();
}

void TVEditor::NENAxZWChange(const std::string& text) {
    (TVGrafListe_ ? tv_->NAxGL : tv_->NAxZW) = NumberOf("NENAxZW", text);
    return Full();
}

void TVEditor::NENAyZWChange(const std::string& text) {
    (TVGrafListe_ ? tv_->NAyGL : tv_->NAyZW) = NumberOf("NENAyZW", text);
    return Full();
}

void TVEditor::NENAykmKabelChange(const std::string& text) {
    tv_->NAykmZW = NumberOf("NENAykmKabel", text);
    return Full();
}

void TVEditor::NETVSchrittChange(const std::string& text) {
    Schritt_ = NumberOf("NETVSchritt", text);
    return Full();
}

void TVEditor::CBSignalStartChange(int item) {
    TTeilVerb& t = *tv_;
    std::vector<std::string> items{"keine Auswahl"};
    for (const TAbschnitt& a : t.TVAbschnitt)
        if (a.Typ == TAbschnittArt::NSignal) items.push_back(a.AnfBez);
    if (item < 0 || std::size_t(item) >= items.size()) return;
    t.CBWahl = item;
    t.TVSort = item > 0;
    if (item > 0) {
        const std::string& name = items[std::size_t(item)];
        for (std::size_t i = 1; i < t.TVAbschnitt.size(); ++i)
            if (t.TVAbschnitt[i].AnfBez == name) t.TVSortStart = std::int32_t(i);
        if (t.TVAbschnitt[0].AnfBez == name) t.TVSortStart = 0;
    }
    return Full();
}

void TVEditor::ButtonTVSortClick() {
    TTeilVerb& t = *tv_;
    std::vector<TAbschnitt>& a = t.TVAbschnitt;
    const std::int32_t n = std::int32_t(a.size());
    const std::int32_t s = t.TVSortStart;
    if (s < 0 || s >= n) return;
    const std::int32_t d = Schritt_;
    auto x = [&](std::int32_t i) -> std::int32_t& { return a[std::size_t(i)].NAxKabel; };
    auto moveSignals = [&](std::int32_t i) {
        for (TSignal* sig : Signale(a[std::size_t(i)].AnfBez)) sig->Null.X = x(i);
    };
    // The reference signal keeps its place; the start moves so that it can.
    if (s == 0) x(1) = SubChecked(x(0), MulChecked(n - 1, d));
    if (s > 1) x(1) = SubChecked(x(s), MulChecked(s - 1, d));
    if (s == 0 || s > 1) moveSignals(1);
    TStrecke* line = t.StrBezugSystem;
    for (std::int32_t i = 2; i < n; ++i) {
        x(i) = AddChecked(x(i - 1), d);
        if (a[std::size_t(i)].Typ == TAbschnittArt::NSignal) moveSignals(i);
        // Without a reference line there are no bands to align.
        if (line) line->TVxPlanAendern(a[std::size_t(i)].Anfkm, x(i));
        x(0) = AddChecked(x(n - 1), d);
        moveSignals(0);
    }
    return Full();
}

void TVEditor::ButtonAbgleichClick() {
    TTeilVerb& t = *tv_;
    const std::int32_t y = t.NAykmZW;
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
            s->kmText.y = SubChecked(y, s->Null.Y);
            s->RahmenSetzNeu();
        }
    }
    return Full();
}

void TVEditor::ButtonStreckenAbgelichClick() {
    TTeilVerb& t = *tv_;
    TStrecke* line = t.StrBezugSystem;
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
