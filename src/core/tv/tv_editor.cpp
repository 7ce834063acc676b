#include "core/tv/tv_editor.h"

#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/dialogs/controls.h"
#include "core/line/strecke.h"
#include "core/signal/signal.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_context.h"
#include "core/tv/tv_context.h"

#include <algorithm>
#include <stdexcept>

namespace beb {

namespace {

// The TV number as a whole number, if it is one.
bool TVNummer(const TTeilVerb& t, int& m) { return TryStrToInt(t.TV, m); }

} // namespace

const TVControl& TVEditorView::operator[](std::string_view name) const {
    auto it = controls.find(name);
    if (it == controls.end()) throw std::out_of_range("no control " + std::string(name));
    return it->second;
}

TVControl& TVEditorView::at(std::string_view name) {
    auto it = controls.find(name);
    if (it == controls.end()) it = controls.emplace(std::string(name), TVControl{}).first;
    return it->second;
}

bool TVKeyAccepted(TVKeyFilter f, char32_t ch) {
    if (ch == U'\b') return true;
    if (ch >= U'0' && ch <= U'9') return true;
    switch (f) {
    case TVKeyFilter::kmAbs: return ch == U',';
    case TVKeyFilter::kmMinus: return ch == U',' || ch == U'-';
    case TVKeyFilter::Abstand: return ch == U'-';
    case TVKeyFilter::Integer: return false;
    }
    return false;
}

TVEditor::TVEditor() = default;

void TVEditor::Open(const TVPlanRefs& plan, TTeilVerb& tv) {
    plan_ = plan;
    tv_ = &tv;
    calc_ = plan.Berechnung;
    MaxTVZahl_ = plan.TVZaehler;
    tv.SetMarked(true);
    TVMaxNr_ = std::max<std::int32_t>(0, *plan.TVNrmax);
    TVDIst_.assign(std::size_t(TVMaxNr_), false);
    for (std::size_t i = 0; i < TVDIst_.size() && i < plan.TVIst->size(); ++i) TVDIst_[i] = (*plan.TVIst)[i];
    TVGrafListe_ = plan.GrafListe;
    tv.TVtot = false;
    // The overhead-line texts of every TV of the plan, each once.
    fahrleitungen_.clear();
    for (const TTeilVerb* p = *plan.TVKette; p; p = p->FTVNachF)
        if (std::find(fahrleitungen_.begin(), fahrleitungen_.end(), p->FahrltgKBez) == fahrleitungen_.end())
            fahrleitungen_.push_back(p->FahrltgKBez);
    tv.CBWahl = 0;
    tv.TVSort = false;
    // What belonged to the previous TV goes.
    SignalBezz_.clear();
    signallosShown_ = false;
    silver_.clear();
    fehlerStrom_.clear();
    selectAll_.clear();
    cellEditor_ = TVCellEditor::None;
    row_ = 1;
    texts_.clear();
    Refresh();
    switch (tv.TVAnzeige) {
    case 1: page_ = TVPage::Anordnung; break;
    case 2: page_ = TVPage::Fahrstrom; break;
    case 3: page_ = TVPage::Abstand; break;
    default: break;
    }
    tv.RahmenSetzNeu();
}

void TVEditor::Close() {
    if (!tv_) return;
    tv_->SetMarked(false);
    tv_->TVSortStart = -1;
    tv_->TVSort = false;
    const std::size_t n = std::size_t(std::max<std::int32_t>(0, *plan_.TVNrmax));
    std::vector<bool>& ist = *plan_.TVIst;
    if (ist.size() < n) ist.resize(n, false);
    for (std::size_t i = 0; i < n && i < TVDIst_.size(); ++i) ist[i] = TVDIst_[i];
    cellEditor_ = TVCellEditor::None;
    tv_ = nullptr;
}

void TVEditor::Recalc() {
    calc_->DatenTVAktu(tv_, *plan_.StreckeKette, *plan_.Signalkette, *plan_.TVKette);
    // The calculation sizes the result records; a TV it refused keeps one
    // record per entry all the same, so every grid row has its record.
    tv_->ResizeResults();
    errors_ = calc_->ListBoxFehler();
}

void TVEditor::Refresh() {
    Recalc();
    RememberResultLabels();
    ResetMarkOffsets();
    ClampShownValues();
    OrderChecks();
    row_ = ClampRow(row_);
    SetTexts();
    okCloses_ = true;
}

int TVEditor::ClampRow(int r) const {
    const int n = int(tv_->TVAbschnitt.size());
    return std::clamp(r, 1, std::max(1, n - 1));
}

const TAbBeleg& TVEditor::Rech(int r) const {
    static const TAbBeleg kLeer{};
    if (r < 0 || std::size_t(r) >= tv_->TVBRech.size()) return kLeer;
    return tv_->TVBRech[std::size_t(r)];
}

TVOutcome TVEditor::Full() {
    Refresh();
    tv_->RahmenSetzNeu();
    return {};
}

std::vector<TSignal*> TVEditor::Signale(const std::string& designation) const {
    std::vector<TSignal*> v;
    for (TSignal* s = *plan_.Signalkette; s; s = s->FSINachF)
        if (s->SignalKey() == designation) v.push_back(s);
    return v;
}

TSignal* TVEditor::Signal(const std::string& designation) const {
    const std::vector<TSignal*> v = Signale(designation);
    return v.empty() ? nullptr : v.back();
}

void TVEditor::KVUAllerSignaleLeeren() {
    for (TSignal* s = *plan_.Signalkette; s; s = s->FSINachF) s->KVULeeren();
}

std::int32_t TVEditor::NumberOf(const std::string& field, const std::string& text) {
    std::string t = text;
    std::string& shown = texts_[field];
    if (const auto v = NumEditParse(t)) {
        shown = t;
        refused_.erase(field);
        return *v;
    }
    // The text shown last that read as a number is the number kept.
    auto it = refused_.find(field);
    std::string good = it != refused_.end() ? it->second : shown;
    const std::int32_t kept = NumEditParse(good).value_or(0);
    refused_[field] = NumEditText(kept);
    shown = t;
    return kept;
}

void TVEditor::OrderChecks() {
    const std::vector<TAbschnitt>& a = tv_->TVAbschnitt;
    const std::size_t n = a.size();
    for (std::size_t r = 2; r < n; ++r)
        if (a[r].NAxKabel < a[r - 1].NAxKabel)
            errors_.push_back("Abschnitt " + std::to_string(r) + " Reihenfolge der Abschnitte nicht konform");
    if (n >= 2 && a[0].NAxKabel < a[n - 1].NAxKabel)
        errors_.push_back("Abschnittsende Reihenfolge der Abschnitte nicht konform");
}

void TVEditor::SetTexts() {
    const TTeilVerb& t = *tv_;
    refused_.clear();
    texts_["TVNameEdit"] = t.BezText.t;
    texts_["NETextX"] = NumEditText(t.BezText.x);
    texts_["NETextY"] = NumEditText(t.BezText.y);
    texts_["NETextW"] = NumEditText(t.BezText.w);
    texts_["EditTVNr"] = t.TV;
    texts_["NEzwgraf"] = NumEditText(t.zwgraf);
    texts_["NEzwschritt"] = NumEditText(t.zwschritt);
    texts_["NENAxZW"] = NumEditText(TVGrafListe_ ? t.NAxGL : t.NAxZW);
    texts_["NENAyZW"] = NumEditText(TVGrafListe_ ? t.NAyGL : t.NAyZW);
    texts_["NENAykmKabel"] = NumEditText(t.NAykmZW);
    texts_["NETVSchritt"] = NumEditText(Schritt_);
    texts_["CBTVFahrleitung"] = t.FahrltgKBez;
    texts_["NENAxStrom"] = NumEditText(t.NAxIA);
    texts_["NENAyStrom"] = NumEditText(t.NAyIA);
    texts_["NENAykmNahBereich"] = NumEditText(t.NAykmNahBereich);
    texts_["NENAykmNahbereich2"] = NumEditText(t.NAykmNahBereich);
    SetMarkTexts();
}

TVEditorView TVEditor::View() const {
    TVEditorView v;
    const TTeilVerb& t = *tv_;
    v.page = page_;
    v.okCloses = okCloses_;
    v.selectedRow = row_;
    v.caption = "Teilverbindung " + t.BezText.t + " ändern (Objekt: " + t.FIndex + ")" + " max Anzahl [" +
                std::to_string(MaxTVZahl_) + "] ";
    v.at("ListBoxFehler").items = errors_;
    ViewAnordnung(v);
    ViewSections(v);
    ViewLayout(v);
    ViewCurrents(v);
    ViewMarks(v);
    ViewResult(v);
    for (const auto& [name, text] : texts_) v.at(name).text = text;
    for (const std::string& s : silver_) v.at(s).silver = true;
    if (!selectAll_.empty()) v.at(selectAll_).selectAll = true;
    TVControl& f = v.at("LabelFehlerStrom");
    f.text = fehlerStrom_;
    f.color = clRed;
    return v;
}

void TVEditor::ViewAnordnung(TVEditorView& v) const {
    const TTeilVerb& t = *tv_;
    const std::vector<TAbschnitt>& a = t.TVAbschnitt;
    const std::string& name = t.BezText.t;

    v.at("ColorTV").color = t.BezText.Farbe;
    v.at("ColorTVHint").color = t.BezText.HFarbe;

    // Number choice.
    TVControl& nr = v.at("CBTVNr");
    std::vector<std::string> nummern;
    for (std::int32_t k = 1; k <= TVMaxNr_; ++k)
        nummern.push_back(TVDIst_[std::size_t(k - 1)] ? "besetzt" : std::to_string(k) + " frei");
    nr.items = nummern;
    int m = 0;
    nr.index = TVNummer(t, m) && m >= 1 && m <= TVMaxNr_ ? m - 1 : -1;
    v.at("LabelTVNr").text = "TV Nummer " + t.TV;
    v.at("EditTVNr").visible = false;

    // Reference line.
    TVControl& lines = v.at("CBTVStreckeBezug");
    lines.items = calc_->StreckenListe();
    TVControl& wahl = v.at("StreckenwahlButton");
    TVControl& neu = v.at("LabelSigneu");
    TVControl& frei = v.at("CBSignalFrei");
    TVControl& steig = v.at("LabelSigSteig");
    if (const TStrecke* line = t.StrBezugSystem) {
        lines.visible = false;
        wahl.visible = true;
        wahl.text = "Bezugsstrecke " + line->BezText.t + " verlassen";
        frei.enabled = true;
        neu.text = "neue Sign. usw hinzufügen";
        neu.color = clBlack;
        const TPlanStrecke& p = line->PlanStrecke;
        steig.text = "Kilometrierung " + FormatFloat("#,##0.000", p.Anfkm) + " - " + FormatFloat("#,##0.000", p.Endekm) +
                     (p.Steigung ? " ansteigend" : " fallend");
    } else {
        lines.visible = true;
        lines.index = -1;
        lines.text = "keine Bezugsstrecke ausgewählt";
        wahl.visible = false;
        steig.text = "";
        frei.enabled = false;
        neu.text = "zuerst die Bezugsstrecke auswählen";
        neu.color = clRed;
    }

    // Boundary signals and the free ones.
    v.at("ListBoxSignal").items = calc_->Randsignale();
    const std::vector<std::string> freie = calc_->FreieSignaleListe();
    frei.items = freie;
    frei.index = -1;
    frei.text = "nicht gewählt";
    v.at("CBTVLinks").items = freie;
    if (freie.empty()) {
        frei.visible = false;
        neu.visible = false;
    } else if (t.StrBezugSystem) {
        // Without a line the label keeps asking for the line first.
        if (a[0].Typ == TAbschnittArt::NFehlt) neu.text = "rechtes Signal/KV/Az setzen";
        if (a.size() > 1 && a[1].Typ == TAbschnittArt::NFehlt) neu.text = "linkes Signal/KV/Az setzen";
    }
    TVControl& los = v.at("SignallosButton");
    los.visible = signallosShown_;
    los.text = SignalBezz_ + " aus Verb. löschen";

    // Left earthing point.
    TVControl& links = v.at("CBTVLinks");
    TVControl& liErd = v.at("LabelliErderg");
    TVControl& liLoe = v.at("ButtonTVLinksLoe");
    TVControl& liLabel = v.at("LabelTVLinks");
    links.index = -1;
    links.text = "nichts gewählt";
    if (!t.LiErdpunktBez.empty()) {
        links.visible = false;
        liErd.visible = false;
        liLoe.visible = true;
        liLoe.text = t.LiErdpunktBez + " löschen";
        liLabel.text = "linker Erdpunkt " + t.LiErdpunktBez + (t.LiErdpunkt ? " vorhanden" : " fehlt");
    } else {
        links.visible = true;
        liErd.visible = true;
        liLoe.visible = false;
        liLabel.text = "kein linker Erdpunkt außerhalb der Verbindung";
    }

    TVControl& text = v.at("RBTVTextAnzeige");
    text.visible = !TVGrafListe_;
    text.index = t.TVBezeichAnzeige ? 0 : 1;
    v.at("CBStreckeinTV").checked = t.StreckeinZWTab;
    v.at("ButtonTVLoe").text = "TV " + name + " löschen";
    v.at("ButtonTVAus").text = "TV " + name + (t.BezText.ist ? " Aus" : " An");

    TVControl& g = v.at("GBreTVli");
    g.visible = t.TVOLSystem >= 1;
    std::string cap = " Feldstärkeberechnung mehrerer TV, TV" + t.TV;
    switch (t.TVOLSystem) {
    case 1: cap += " vom zenralen Netz"; break;
    case 2: cap += " vom dezent.Netz"; break;
    case 3: cap += " vom 50Hz System"; break;
    case 4: cap += " vom 4.System"; break;
    default: break;
    }
    g.text = cap;
    v.at("RGLangPlus").index = t.LangPlus ? 0 : 1;
    v.at("CBTVrechts").checked = t.ReErdpunkt;
    v.at("CBGegenlauf").checked = t.rFGegenlauf;
}

// ---- handlers of the page "Anordnung" ----

TVOutcome TVEditor::PageControlTVChange(TVPage page) {
    page_ = page;
    return Full();
}

TVOutcome TVEditor::TVNameEditChange(const std::string& text) {
    selectAll_.clear();
    std::string s = text;
    if (s.empty()) {
        s = tv_->FIndex;
        selectAll_ = "TVNameEdit";
    }
    texts_["TVNameEdit"] = s;
    tv_->BezText.t = cutChars(s, 50);
    tv_->RahmenSetzNeu();
    return Light();
}

TVOutcome TVEditor::NETextXChange(const std::string& text) {
    tv_->BezText.x = NumberOf("NETextX", text);
    tv_->RahmenSetzNeu();
    return Light();
}

TVOutcome TVEditor::NETextYChange(const std::string& text) {
    tv_->BezText.y = NumberOf("NETextY", text);
    tv_->RahmenSetzNeu();
    return Light();
}

TVOutcome TVEditor::NETextWChange(const std::string& text) {
    tv_->BezText.w = NumberOf("NETextW", text);
    tv_->RahmenSetzNeu();
    return Light();
}

TVOutcome TVEditor::ColorTVChange(TColor c) {
    tv_->BezText.Farbe = c;
    tv_->RahmenSetzNeu();
    return Light();
}

TVOutcome TVEditor::ColorTVHintChange(TColor c) {
    tv_->BezText.HFarbe = c;
    tv_->RahmenSetzNeu();
    return Light();
}

TVOutcome TVEditor::CBTVNrChange(int item) {
    if (item < 0 || item >= TVMaxNr_) return {};
    if (!TVDIst_[std::size_t(item)]) {
        // A number outside the occupancy list has no entry to free.
        int m = 0;
        if (TVNummer(*tv_, m) && m >= 1 && m <= TVMaxNr_) TVDIst_[std::size_t(m - 1)] = false;
        TVDIst_[std::size_t(item)] = true;
        tv_->TV = std::to_string(item + 1);
    }
    // The signals collect every TV's contributions anew.
    KVUAllerSignaleLeeren();
    return Full();
}

TVOutcome TVEditor::CBTVStreckeBezugChange(const std::string& lineName) {
    TStrecke* found = nullptr;
    for (TStrecke* p = *plan_.StreckeKette; p; p = p->FStreckeNachF)
        if (p->BezText.t == lineName) found = p;
    if (found) {
        tv_->StrBezugSystem = found;
        tv_->StrBezugSystemt = found->FIndex;
    }
    return Full();
}

TVOutcome TVEditor::StreckenwahlButtonClick() {
    tv_->StrBezugSystemt.clear();
    tv_->StrBezugSystem = nullptr;
    return Full();
}

TVOutcome TVEditor::ButtonTVLoeClick() {
    tv_->TVtot = true;
    KVUAllerSignaleLeeren();
    // A number that is no whole number (letters) holds no entry to free;
    // the TV goes all the same.
    int m = 0;
    if (TVNummer(*tv_, m) && m >= 1 && m <= TVMaxNr_) TVDIst_[std::size_t(m - 1)] = false;
    TVOutcome o;
    o.close = true;
    return o;
}

TVOutcome TVEditor::ButtonTVAusClick() {
    tv_->BezText.ist = !tv_->BezText.ist;
    return Full();
}

TVOutcome TVEditor::CBTVLinksChange(const std::string& designation) {
    tv_->LiErdpunktBez = cutChars(designation, TTeilVerb::kLiErdpunktBezCap);
    return Full();
}

TVOutcome TVEditor::ButtonTVLinksLoeClick() {
    tv_->LiErdpunktBez.clear();
    return Full();
}

TVOutcome TVEditor::RGLangPlusClick(int item) {
    if (item == 0 || item == 1) tv_->LangPlus = item == 0;
    return Full();
}

TVOutcome TVEditor::CBTVrechtsClick(bool on) {
    tv_->ReErdpunkt = on;
    return Full();
}

TVOutcome TVEditor::CBGegenlaufClick(bool on) {
    tv_->rFGegenlauf = on;
    return Full();
}

TVOutcome TVEditor::NEzwgrafChange(const std::string& text) {
    std::int32_t v = NumberOf("NEzwgraf", text);
    if (v < 12) v = 12;
    tv_->zwgraf = v;
    return Full();
}

TVOutcome TVEditor::NEzwschrittChange(const std::string& text) {
    tv_->zwschritt = NumberOf("NEzwschritt", text);
    return Full();
}

TVOutcome TVEditor::SBGleisRunterClick() {
    tv_->zwgleis = AddChecked(tv_->zwgleis, 4);
    return Full();
}

TVOutcome TVEditor::SBGleisRaufClick() {
    tv_->zwgleis = SubChecked(tv_->zwgleis, 4);
    return Full();
}

TVOutcome TVEditor::RBTVTextAnzeigeClick(int item) {
    if (item == 0 || item == 1) tv_->TVBezeichAnzeige = item == 0;
    return Full();
}

TVOutcome TVEditor::CBStreckeinTVClick(bool on) {
    tv_->StreckeinZWTab = on;
    return Full();
}

} // namespace beb
