#include "core/tv/tv_editor.h"

#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/dialogs/controls.h"
#include "core/line/strecke.h"
#include "core/signal/signal.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_context.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <array>
#include <iterator>
#include <type_traits>

namespace beb {

namespace {

// The TV number as a whole number, if it is one.
bool TVNummer(const TTeilVerb& t, int& m) { return TryStrToInt(t.TV, m); }

} // namespace

namespace {

constexpr std::array<std::string_view, std::size_t(TVCtl::Count)> kCtlNames = {
    "PageControlTV", "ListBoxFehler", "GBUErg", "LabelAbsAnz", "LabelAbverhAnz", "LabelXAnz", "LabelMAnz",
    "LabelRfKennzahl", "LabelRfAbschnitte", "LabelFeldstark", "LabelrFFehlerAnz", "SpannungsGrid", "LabelTVEnde",
    "LabelFehlerStrom", "TVNameEdit", "NETextX", "NETextY", "NETextW", "ColorTV", "ColorTVHint", "LabelTVNr",
    "CBTVNr", "EditTVNr", "CBTVStreckeBezug", "StreckenwahlButton", "ButtonTVLoe", "ButtonTVAus", "ListBoxSignal",
    "SignallosButton", "LabelSigneu", "CBSignalFrei", "LabelSigSteig", "GBreTVli", "LabelTVLinks", "LabelliErderg",
    "CBTVLinks", "ButtonTVLinksLoe", "RGLangPlus", "CBTVrechts", "CBGegenlauf", "NEzwgraf", "NEzwschritt",
    "SBGleisRunter", "SBGleisRauf", "RBTVTextAnzeige", "CBStreckeinTV", "CBBStrom", "CBBildIB", "LabelIFF",
    "EditIB", "LabelIB", "EditkmIB", "LabelIBkm", "EditIB2", "LabelIFF2", "LabelIB2", "CCBKoppelF", "LabelKoppel",
    "LabelIFKopp", "CBTVFahrleitung", "EditFahrleitung", "GBStromAnz", "CBStromZeigen", "NENAxStrom", "NENAyStrom",
    "NENAykmNahBereich", "CBUfw", "EditkmUfw", "CCBLinieUfw", "LabelkmNahUfwli", "LabelkmNahUfwre",
    "LabelxPlanMiUfw", "LabelxPlanUfw", "LabelVersatzlinksUfw", "NENAxliVersatzUfw", "LabelVersatzmitteUfw",
    "NENAxMiVersatzUfw", "LabelVersatzmitteUfw2", "LabelVersatzrechtsUfw", "NENAxreVersatzUfw", "LabelyPlanUfw",
    "NENAyVersatzUfw", "CCBSSSUfw", "LabelySSSUfw", "NENAySSSUfw", "LabelUfwkm", "CBKS1", "EditkmIK", "EditIK",
    "CCBLinieKS1", "LabelkmNahKS1li", "LabelkmNahKS1re", "LabelxMPlanKS1", "LabelxPlanNahKS1",
    "LabelVersatzlinksKS1", "NENAxliVersatzKS1", "LabelVersatzMitteKS1", "NENAxMiVersatzKS1",
    "LabelVersatzMitteKS12", "LabelVersatzrechtsKS1", "NENAxreVersatzKS1", "LabelyPlanKS1", "NENAyVersatzKS1",
    "CCBBlitzKS1", "LabelyBlitzKS1", "NENAyBlitzKS1", "CBoxBlitzKS1", "LabelOrtKS1", "LabelkmKS1", "LabelIK",
    "LabelkAIK", "CBBildIK", "CBKS2", "EditkmIK3", "EditIK3", "CCBLinieKS2", "LabelkmNahKS2li", "LabelkmNahKS2re",
    "LabelxMiPlanKS2", "LabelxPlanNahKS2", "LabelVersatzlinksKS2", "NENAxliVersatzKS2", "LabelVersatzMitteKS2",
    "NENAxMiVersatzKS2", "LabelVersatzMitteKS22", "LabelVersatzrechtsKS2", "NENAxreVersatzKS2", "LabelyPlanKS2",
    "NENAyVersatzKS2", "CCBBlitzKS2", "LabelyBlitzKS2", "NENAyBlitzKS2", "CBoxBlitzKS2", "LabelOrtKS2",
    "LabelkmKS2", "LabelIK3", "LabelkAIK3", "CBBildIK3", "RGStromAnzeige", "CBNahbereich", "NENAykmNahbereich2",
    "KabelAbstand", "KabelAbstandSpalte", "EditBezAE", "EditkmAb", "EditAbstand", "ButtonTeilen", "ButtonZusamm",
    "LabelAbAnzeige", "CBNAxyZeigen", "NENAxZW", "NENAyZW", "NENAykmKabel", "ButtonAbgleich",
    "ButtonStreckenAbgelich", "CBSignalStart", "LabelTVSort", "NETVSchritt", "ButtonTVSort", "ButtonMatrix",
};

using C = TVCtl;

// Currents as the calculation takes them (the editor holds them at 999,999);
// km of the current marks, which may lie before the line's start.
constexpr FieldRule kStrom = FieldRule::Decimal(0, 1000, "kA");
constexpr FieldRule kKm = FieldRule::Decimal(-1000, 1000, "km");

// The whole-number fields with their up-downs; a limit of 0 is the plot's
// width (x) or height (y).
struct UpDownRange {
    C c;
    std::int32_t lo, hi;
    char plot = 0;
};
constexpr UpDownRange kUpDowns[] = {
    {C::NETextX, -1000, 1200},           {C::NETextY, -1000, 1000},           {C::NETextW, 0, 1200},
    {C::NEzwgraf, 12, 200},              {C::NEzwschritt, 0, 200},            {C::NENAxStrom, -200, 0, 'x'},
    {C::NENAyStrom, -200, 0, 'y'},       {C::NENAykmNahBereich, -200, 0, 'y'}, {C::NENAykmNahbereich2, -200, 0, 'y'},
    {C::NENAxliVersatzUfw, -200, 0, 'x'}, {C::NENAxMiVersatzUfw, -200, 0, 'x'}, {C::NENAxreVersatzUfw, -200, 0, 'x'},
    {C::NENAyVersatzUfw, -200, 0, 'y'},  {C::NENAySSSUfw, -200, 0, 'y'},      {C::NENAxliVersatzKS1, -200, 0, 'x'},
    {C::NENAxMiVersatzKS1, -200, 0, 'x'}, {C::NENAxreVersatzKS1, -200, 0, 'x'}, {C::NENAyVersatzKS1, -200, 0, 'y'},
    {C::NENAyBlitzKS1, -200, 0, 'y'},    {C::NENAxliVersatzKS2, -200, 0, 'x'}, {C::NENAxMiVersatzKS2, -200, 0, 'x'},
    {C::NENAxreVersatzKS2, -200, 0, 'x'}, {C::NENAyVersatzKS2, -200, 0, 'y'},  {C::NENAyBlitzKS2, -200, 1200},
    {C::NENAxZW, 0, 1200},               {C::NENAyZW, 0, 1200},               {C::NENAykmKabel, 0, 1200},
    {C::NETVSchritt, 0, 1200},
};

// What the other edits take as typed or pasted.
struct EditRule {
    C c;
    FieldRule rule;
};
constexpr EditRule kEditRules[] = {
    {C::TVNameEdit, kTextField}, {C::EditIB, kStrom},   {C::EditIB2, kStrom},   {C::EditIK, kStrom},
    {C::EditIK3, kStrom},        {C::EditkmIB, kKm},    {C::EditkmUfw, kKm},    {C::EditkmIK, kKm},
    {C::EditkmIK3, kKm},         {C::EditkmAb, FieldRule::Decimal(0, 1000, "km")}, {C::EditAbstand, kWholeField},
};

// Combos that show their text while nothing is chosen.
constexpr C kPlaceholderCombos[] = {C::CBTVStreckeBezug, C::CBSignalFrei, C::CBTVLinks};

// The position fields, each handed to PositionChange by its name.
constexpr C kPositions[] = {
    C::NENAxStrom,        C::NENAyStrom,        C::NENAykmNahBereich, C::NENAykmNahbereich2, C::NENAySSSUfw,
    C::NENAyBlitzKS1,     C::NENAyBlitzKS2,     C::NENAyVersatzUfw,   C::NENAyVersatzKS1,    C::NENAyVersatzKS2,
    C::NENAxliVersatzUfw, C::NENAxMiVersatzUfw, C::NENAxreVersatzUfw, C::NENAxliVersatzKS1,  C::NENAxMiVersatzKS1,
    C::NENAxreVersatzKS1, C::NENAxliVersatzKS2, C::NENAxMiVersatzKS2, C::NENAxreVersatzKS2,
};

// The control of a cell editor.
C CellCtl(TVCellEditor e) {
    switch (e) {
    case TVCellEditor::EditBezAE: return C::EditBezAE;
    case TVCellEditor::EditkmAb: return C::EditkmAb;
    case TVCellEditor::EditAbstand: return C::EditAbstand;
    case TVCellEditor::None: break;
    }
    return C::Count;
}

template <class T, std::size_t N> bool Among(const T (&list)[N], C c) {
    return std::any_of(std::begin(list), std::end(list), [c](const auto& e) {
        if constexpr (std::is_same_v<std::decay_t<decltype(e)>, C>) return e == c;
        else return e.c == c;
    });
}

} // namespace

std::string_view TVCtlName(TVCtl c) {
    return std::size_t(c) < kCtlNames.size() ? kCtlNames[std::size_t(c)] : std::string_view();
}

std::optional<TVCtl> TVCtlByName(std::string_view name) {
    for (std::size_t i = 0; i < kCtlNames.size(); ++i)
        if (kCtlNames[i] == name) return TVCtl(i);
    return std::nullopt;
}

TVControl& TVNamedView::at(std::string_view name) {
    auto it = controls.find(name);
    if (it == controls.end()) it = controls.emplace(std::string(name), TVControl{}).first;
    return it->second;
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
    cellText_.clear();
    signalRow_ = -1;
    signalItems_.clear();
    edited_.clear();
    errorRow_ = -1;
    errorItems_.clear();
    BeginAction();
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

void TVEditor::Full() {
    Refresh();
    tv_->RahmenSetzNeu();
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

TVNamedView TVEditor::NamedView() const {
    TVNamedView v;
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

TVView TVEditor::View() const {
    TVView out;
    out.messages = Messages();
    out.close = close_;
    if (!tv_) return out;
    const TTeilVerb& t = *tv_;
    out.caption = "Teilverbindung " + t.BezText.t + " ändern (Objekt: " + t.FIndex + ")" + " max Anzahl [" +
                  std::to_string(MaxTVZahl_) + "] ";
    TVNamedView v = NamedView();
    for (const auto& [name, c] : v.controls) {
        const std::optional<TVCtl> id = TVCtlByName(name);
        if (!id) throw std::logic_error("TV dialog: no control " + name);
        ControlView& cv = out[*id];
        cv.visible = c.visible;
        cv.enabled = c.enabled;
        cv.silver = c.silver;
        if (c.text) (Among(kPlaceholderCombos, *id) ? cv.placeholder : cv.text) = *c.text;
        if (c.checked) cv.checked = *c.checked;
        if (c.index) cv.itemIndex = *c.index;
        if (c.items) cv.items = *c.items;
        if (c.color) cv.color = *c.color;
        if (c.selectAll) {
            cv.selStart = 0;
            cv.selLength = int(charCount(cv.text));
            cv.caret = cv.selLength;
        }
    }
    for (const EditRule& r : kEditRules) out[r.c].rule = r.rule;
    for (const UpDownRange& u : kUpDowns) {
        ControlView& cv = out[u.c];
        // A minus only where the range reaches below zero, as in the other dialogs.
        cv.rule = u.lo < 0 ? kWholeField : FieldRule::Whole(0, kWholeField.max);
        cv.upDown = true;
        cv.upDownMin = u.lo;
        cv.upDownMax = u.plot == 'x' ? PlotX() : u.plot == 'y' ? PlotY() : u.hi;
    }
    out[C::PageControlTV].itemIndex = int(page_);
    out[C::KabelAbstand].grid = std::move(v.KabelAbstand);
    out[C::KabelAbstand].grid.row = row_;
    out[C::SpannungsGrid].grid = std::move(v.SpannungsGrid);
    // The boundary-signal list keeps its choice while its entries stay.
    ControlView& signale = out[C::ListBoxSignal];
    signale.itemIndex = signale.items == signalItems_ ? signalRow_ : -1;
    ControlView& fehler = out[C::ListBoxFehler];
    fehler.itemIndex = fehler.items == errorItems_ ? errorRow_ : -1;
    for (C c : {C::EditBezAE, C::EditkmAb, C::EditAbstand}) {
        ControlView& cv = out[c];
        cv.visible = c == CellCtl(cellEditor_);
        if (cv.visible) {
            cv.text = cellText_;
            cv.width = cellWidth_;
        }
    }
    return out;
}

// ---- the verbs ----

void TVEditor::BeginAction() {
    matrixSection_ = 0;
    close_ = false;
}

void TVEditor::Text(TVCtl c, const EditText& e) {
    if (!tv_) return;
    BeginAction();
    edited_.insert(c);
    const std::string& s = e.text;
    switch (c) {
    case C::TVNameEdit: TVNameEditChange(s); break;
    case C::NETextX: NETextXChange(s); break;
    case C::NETextY: NETextYChange(s); break;
    case C::NETextW: NETextWChange(s); break;
    case C::NEzwgraf: NEzwgrafChange(s); break;
    case C::NEzwschritt: NEzwschrittChange(s); break;
    case C::NENAxZW: NENAxZWChange(s); break;
    case C::NENAyZW: NENAyZWChange(s); break;
    case C::NENAykmKabel: NENAykmKabelChange(s); break;
    case C::NETVSchritt: NETVSchrittChange(s); break;
    case C::EditIB: EditIBChange(s); break;
    case C::EditkmIB: EditkmIBChange(s); break;
    case C::EditkmUfw: EditkmUfwChange(s); break;
    case C::EditIK: EditIKChange(s); break;
    case C::EditkmIK: EditkmIKChange(s); break;
    case C::EditIK3: EditIK3Change(s); break;
    case C::EditkmIK3: EditkmIK3Change(s); break;
    // The overhead line's typed text counts when the box is left.
    case C::CBTVFahrleitung: texts_["CBTVFahrleitung"] = s; break;
    case C::EditBezAE:
    case C::EditkmAb:
    case C::EditAbstand: cellText_ = s; break;
    default:
        if (Among(kPositions, c)) PositionChange(TVCtlName(c), s);
        break;
    }
}

void TVEditor::Check(TVCtl c, bool on) {
    if (!tv_) return;
    BeginAction();
    switch (c) {
    case C::CBTVrechts: CBTVrechtsClick(on); break;
    case C::CBGegenlauf: CBGegenlaufClick(on); break;
    case C::CBStreckeinTV: CBStreckeinTVClick(on); break;
    case C::CBNAxyZeigen: CBNAxyZeigenClick(on); break;
    case C::CBBStrom: CBBStromClick(on); break;
    case C::CBUfw: CBUfwClick(on); break;
    case C::CBKS1: CBKS1Click(on); break;
    case C::CBKS2: CBKS2Click(on); break;
    case C::CCBLinieUfw: CCBLinieUfwClick(on); break;
    case C::CCBLinieKS1: CCBLinieKS1Click(on); break;
    case C::CCBLinieKS2: CCBLinieKS2Click(on); break;
    case C::CCBSSSUfw: CCBSSSUfwClick(on); break;
    case C::CCBBlitzKS1: CCBBlitzKS1Click(on); break;
    case C::CCBBlitzKS2: CCBBlitzKS2Click(on); break;
    case C::CBNahbereich: CBNahbereichClick(on); break;
    case C::CBStromZeigen: CBStromZeigenClick(on); break;
    default: break;
    }
}

void TVEditor::Color(TVCtl c, TColor color) {
    if (!tv_) return;
    BeginAction();
    switch (c) {
    case C::ColorTV: ColorTVChange(color); break;
    case C::ColorTVHint: ColorTVHintChange(color); break;
    case C::CBoxBlitzKS1: CBoxBlitzKS1Change(color); break;
    case C::CBoxBlitzKS2: CBoxBlitzKS2Change(color); break;
    default: break;
    }
}

void TVEditor::Choose(TVCtl c, int index, const std::string& text) {
    if (!tv_) return;
    BeginAction();
    switch (c) {
    case C::PageControlTV:
        if (index >= 0 && index <= int(TVPage::Abstand)) PageControlTVChange(TVPage(index));
        break;
    case C::CBTVNr: CBTVNrChange(index); break;
    case C::CBTVStreckeBezug: CBTVStreckeBezugChange(text); break;
    case C::CBTVLinks: CBTVLinksChange(text); break;
    case C::RGLangPlus: RGLangPlusClick(index); break;
    case C::RBTVTextAnzeige: RBTVTextAnzeigeClick(index); break;
    case C::CBSignalFrei: CBSignalFreiChange(text); break;
    case C::ListBoxSignal:
        signalItems_ = calc_->Randsignale();
        signalRow_ = index;
        ListBoxSignalClick(index);
        break;
    // The error list acts on the boundary signal chosen in its list.
    case C::ListBoxFehler:
        errorItems_ = View()[C::ListBoxFehler].items;
        errorRow_ = index;
        ListBoxSignalClick(calc_->Randsignale() == signalItems_ ? signalRow_ : -1);
        break;
    case C::KabelAbstand: KabelAbstandClick(index); break;
    case C::KabelAbstandSpalte: {
        for (C e : {C::EditBezAE, C::EditkmAb, C::EditAbstand}) edited_.erase(e);
        const TVCellEditorPlace p = KabelAbstandSelectCell(index, row_);
        cellText_ = p.text;
        cellWidth_ = p.width;
        break;
    }
    case C::CBSignalStart: CBSignalStartChange(index); break;
    case C::CBBildIB: CBBildIBChange(index); break;
    case C::CBBildIK: CBBildIKChange(index); break;
    case C::CBBildIK3: CBBildIK3Change(index); break;
    case C::RGStromAnzeige: RGStromAnzeigeClick(index); break;
    case C::CBTVFahrleitung: CBTVFahrleitungChange(text); break;
    default: break;
    }
}

void TVEditor::Click(TVCtl c) {
    if (!tv_) return;
    BeginAction();
    switch (c) {
    case C::StreckenwahlButton: StreckenwahlButtonClick(); break;
    case C::ButtonTVLoe: ButtonTVLoeClick(); break;
    case C::ButtonTVAus: ButtonTVAusClick(); break;
    case C::ButtonTVLinksLoe: ButtonTVLinksLoeClick(); break;
    case C::SBGleisRunter: SBGleisRunterClick(); break;
    case C::SBGleisRauf: SBGleisRaufClick(); break;
    case C::SignallosButton: SignallosButtonClick(); break;
    case C::ButtonTeilen: ButtonTeilenClick(); break;
    case C::ButtonZusamm: ButtonZusammClick(); break;
    case C::ButtonTVSort: ButtonTVSortClick(); break;
    case C::ButtonAbgleich: ButtonAbgleichClick(); break;
    case C::ButtonStreckenAbgelich: ButtonStreckenAbgelichClick(); break;
    case C::ButtonMatrix: ButtonMatrixClick(); break;
    default: break;
    }
}

void TVEditor::Leave(TVCtl c) {
    if (!tv_) return;
    BeginAction();
    const bool edited = edited_.erase(c) > 0;
    const bool cell = c == C::EditBezAE || c == C::EditkmAb || c == C::EditAbstand;
    if (!edited) {
        // A cell editor left untouched closes and writes nothing back.
        if (cell && cellEditor_ != TVCellEditor::None && c == CellCtl(cellEditor_)) cellEditor_ = TVCellEditor::None;
        return;
    }
    switch (c) {
    case C::EditIB: EditIBExit(); break;
    case C::EditkmIB: EditkmIBExit(); break;
    case C::EditkmUfw: EditkmUfwExit(); break;
    case C::EditIK: EditIKExit(); break;
    case C::EditkmIK: EditkmIKExit(); break;
    case C::EditIK3: EditIK3Exit(); break;
    case C::EditkmIK3: EditkmIK3Exit(); break;
    case C::CBTVFahrleitung: CBTVFahrleitungExit(texts_["CBTVFahrleitung"]); break;
    case C::EditBezAE:
    case C::EditkmAb:
    case C::EditAbstand: {
        // Only the open cell editor hands its text back.
        if (cellEditor_ != TVCellEditor::None && c == CellCtl(cellEditor_)) CellEditorExit(cellText_);
        break;
    }
    default: break;
    }
}

void TVEditor::ViewAnordnung(TVNamedView& v) const {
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

void TVEditor::PageControlTVChange(TVPage page) {
    page_ = page;
    return Full();
}

void TVEditor::TVNameEditChange(const std::string& text) {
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

void TVEditor::NETextXChange(const std::string& text) {
    tv_->BezText.x = NumberOf("NETextX", text);
    tv_->RahmenSetzNeu();
    return Light();
}

void TVEditor::NETextYChange(const std::string& text) {
    tv_->BezText.y = NumberOf("NETextY", text);
    tv_->RahmenSetzNeu();
    return Light();
}

void TVEditor::NETextWChange(const std::string& text) {
    tv_->BezText.w = NumberOf("NETextW", text);
    tv_->RahmenSetzNeu();
    return Light();
}

void TVEditor::ColorTVChange(TColor c) {
    tv_->BezText.Farbe = c;
    tv_->RahmenSetzNeu();
    return Light();
}

void TVEditor::ColorTVHintChange(TColor c) {
    tv_->BezText.HFarbe = c;
    tv_->RahmenSetzNeu();
    return Light();
}

void TVEditor::CBTVNrChange(int item) {
    if (item < 0 || item >= TVMaxNr_) return;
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

void TVEditor::CBTVStreckeBezugChange(const std::string& lineName) {
    TStrecke* found = nullptr;
    for (TStrecke* p = *plan_.StreckeKette; p; p = p->FStreckeNachF)
        if (p->BezText.t == lineName) found = p;
    if (found) {
        tv_->StrBezugSystem = found;
        tv_->StrBezugSystemt = found->FIndex;
    }
    return Full();
}

void TVEditor::StreckenwahlButtonClick() {
    tv_->StrBezugSystemt.clear();
    tv_->StrBezugSystem = nullptr;
    return Full();
}

void TVEditor::ButtonTVLoeClick() {
    tv_->TVtot = true;
    KVUAllerSignaleLeeren();
    // A number that is no whole number (letters) holds no entry to free;
    // the TV goes all the same.
    int m = 0;
    if (TVNummer(*tv_, m) && m >= 1 && m <= TVMaxNr_) TVDIst_[std::size_t(m - 1)] = false;
    close_ = true;
}

void TVEditor::ButtonTVAusClick() {
    tv_->BezText.ist = !tv_->BezText.ist;
    return Full();
}

void TVEditor::CBTVLinksChange(const std::string& designation) {
    tv_->LiErdpunktBez = cutChars(designation, TTeilVerb::kLiErdpunktBezCap);
    return Full();
}

void TVEditor::ButtonTVLinksLoeClick() {
    tv_->LiErdpunktBez.clear();
    return Full();
}

void TVEditor::RGLangPlusClick(int item) {
    if (item == 0 || item == 1) tv_->LangPlus = item == 0;
    return Full();
}

void TVEditor::CBTVrechtsClick(bool on) {
    tv_->ReErdpunkt = on;
    return Full();
}

void TVEditor::CBGegenlaufClick(bool on) {
    tv_->rFGegenlauf = on;
    return Full();
}

void TVEditor::NEzwgrafChange(const std::string& text) {
    std::int32_t v = NumberOf("NEzwgraf", text);
    if (v < 12) v = 12;
    tv_->zwgraf = v;
    return Full();
}

void TVEditor::NEzwschrittChange(const std::string& text) {
    tv_->zwschritt = NumberOf("NEzwschritt", text);
    return Full();
}

void TVEditor::SBGleisRunterClick() {
    tv_->zwgleis = AddChecked(tv_->zwgleis, 4);
    return Full();
}

void TVEditor::SBGleisRaufClick() {
    tv_->zwgleis = SubChecked(tv_->zwgleis, 4);
    return Full();
}

void TVEditor::RBTVTextAnzeigeClick(int item) {
    if (item == 0 || item == 1) tv_->TVBezeichAnzeige = item == 0;
    return Full();
}

void TVEditor::CBStreckeinTVClick(bool on) {
    tv_->StreckeinZWTab = on;
    return Full();
}

} // namespace beb
