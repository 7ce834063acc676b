#include "core/tv/tv_editor.h"

#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/dialogs/value_rules.h"
#include "core/dialogs/controls.h"
#include "core/line/strecke.h"
#include "core/signal/signal.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_context.h"
#include "core/tv/tv_dump.h"
#include "core/tv/tv_staende.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace beb {

namespace {

using C = TVCtl;

// The TV number as a whole number, if it is one.
bool TVNummer(const TTeilVerb& t, int& m) { return TryStrToInt(t.TV, m); }

// Currents and the km of the current marks (which may lie before the
// line's start): their fields' rows. A value above the row is held at
// 999,999 and told as the fields always told it ("Eingabe zu groß (max 1000)").
const FieldRule kStrom = ZeilenRegel("TV", "ITVB");
const FieldRule kKm = ZeilenRegel("TV", "MkmUfw");
constexpr C kStromFelder[] = {C::EditIB, C::EditIB2, C::EditIK, C::EditIK3};
constexpr C kKmFelder[] = {C::EditkmIB, C::EditkmUfw, C::EditkmIK, C::EditkmIK3};

// The whole-number fields with their up-downs: the bounds of what they
// store. A place on the sheet ('x', 'y') runs from its edge to the sheet's
// width or height; the up-down of the second lightning's y keeps the form's
// 1200 although the value stays on the sheet.
struct WholeField {
    C c;
    std::int32_t lo, hi;
    char plot = 0;
    std::int32_t upDownHi = 0; // 0: the upper bound
};
constexpr WholeField kWholeFields[] = {
    {C::NETextX, -1000, 1200},           {C::NETextY, -1000, 1000},            {C::NETextW, 0, 1200},
    {C::NEzwgraf, 12, 200},              {C::NEzwschritt, 0, 200},             {C::NENAxStrom, 0, 0, 'x'},
    {C::NENAyStrom, 0, 0, 'y'},       {C::NENAykmNahBereich, 0, 0, 'y'}, {C::NENAykmNahbereich2, 0, 0, 'y'},
    {C::NENAxliVersatzUfw, 0, 0, 'x'}, {C::NENAxMiVersatzUfw, 0, 0, 'x'}, {C::NENAxreVersatzUfw, 0, 0, 'x'},
    {C::NENAyVersatzUfw, 0, 0, 'y'},  {C::NENAySSSUfw, 0, 0, 'y'},       {C::NENAxliVersatzKS1, 0, 0, 'x'},
    {C::NENAxMiVersatzKS1, 0, 0, 'x'}, {C::NENAxreVersatzKS1, 0, 0, 'x'}, {C::NENAyVersatzKS1, 0, 0, 'y'},
    {C::NENAyBlitzKS1, 0, 0, 'y'},    {C::NENAxliVersatzKS2, 0, 0, 'x'}, {C::NENAxMiVersatzKS2, 0, 0, 'x'},
    {C::NENAxreVersatzKS2, 0, 0, 'x'}, {C::NENAyVersatzKS2, 0, 0, 'y'},  {C::NENAyBlitzKS2, 0, 0, 'y', 1200},
    {C::NENAxZW, 0, 1200},               {C::NENAyZW, 0, 1200},                {C::NENAykmKabel, 0, 1200},
    {C::NETVSchritt, 0, 1200},
};

const WholeField* WholeOf(C c) {
    for (const WholeField& f : kWholeFields)
        if (f.c == c) return &f;
    return nullptr;
}

template <std::size_t N> bool Among(const C (&list)[N], C c) {
    return std::find(std::begin(list), std::end(list), c) != std::end(list);
}

} // namespace

TVEditor::TVEditor() = default;

FieldRule TVEditor::RuleOf(TVCtl c) const {
    if (const WholeField* f = WholeOf(c))
        return FieldRule::Whole(f->lo, f->plot == 'x' ? BlattX() : f->plot == 'y' ? BlattY() : f->hi);
    if (Among(kStromFelder, c)) return kStrom;
    if (Among(kKmFelder, c)) return kKm;
    if (c == C::TVNameEdit) return kTextField;
    if (c == C::CBTVFahrleitung) return FieldRule::Text(TTeilVerb::kFahrltgKBezCap);
    return kFreeTextField;
}

namespace {

std::vector<std::string> Gespeichert(const TTeilVerb& t) {
    DumpWriter d;
    DumpTV(d, t);
    return d.lines();
}

} // namespace

void TVEditor::Open(const TVPlanRefs& plan, TTeilVerb& tv) {
    plan_ = plan;
    tv_ = &tv;
    vorOeffnen_ = std::make_shared<const TTeilVerb>(tv);
    // On a plan calculated as it stands, the whole calculation would write
    // every TV as it is: only the TV is computed, and no other TV need be
    // kept (on a large plan, copying every TV and computing them all took
    // most of the opening). Nothing the opening changes below is read by
    // the calculation.
    const bool wieGanz = plan.RechnenTV && plan.GerechnetWieGanz && plan.GerechnetWieGanz();
    if (wieGanz)
        andereVorOeffnen_.Vergessen();
    else
        andereVorOeffnen_.Sichern(*plan.TVKette, &tv);
    calc_ = plan.Berechnung;
    MaxTVZahl_ = plan.TVZaehler;
    tv.SetMarked(true);
    TVMaxNr_ = std::max<std::int32_t>(0, *plan.TVNrmax);
    TVDIst_.assign(std::size_t(TVMaxNr_), false);
    for (std::size_t i = 0; i < TVDIst_.size() && i < plan.TVIst->size(); ++i) TVDIst_[i] = (*plan.TVIst)[i];
    // A number a TV of the plan holds is taken, whatever the list says: a
    // number held twice would make a total connection's term ambiguous.
    if (plan.TVKette)
        for (const TTeilVerb* p = *plan.TVKette; p; p = p->FTVNachF)
            if (int m = 0; TVNummer(*p, m) && m >= 1 && m <= TVMaxNr_) TVDIst_[std::size_t(m - 1)] = true;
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
    refused_.clear();
    fehlerStrom_.clear();
    selectAll_ = C::Count;
    signalRow_ = -1;
    signalItems_.clear();
    edited_.clear();
    errorRow_ = -1;
    errorItems_.clear();
    BeginAction();
    ganzGerechnet_ = wieGanz;
    wieGanzGeoeffnet_ = wieGanz;
    andere_ = false;
    row_ = 1;
    texts_.clear();
    stored_.clear();
    Refresh();
    switch (tv.TVAnzeige) {
    case 1: page_ = TVPage::Anordnung; break;
    case 2: page_ = TVPage::Fahrstrom; break;
    case 3: page_ = TVPage::Abstand; break;
    default: break;
    }
    tv.RahmenSetzNeu();
    geoeffnet_ = Gespeichert(tv);
}

void TVEditor::Closed() {
    if (!tv_) return;
    if (vorOeffnen_ && !tv_->TVtot && Gespeichert(*tv_) == geoeffnet_) {
        // Nothing changed since the opening: every TV goes back to what the
        // plan held. (A deleted TV changed: its flag is not stored.)
        TVStaende::Zurueck(*tv_, *vorOeffnen_);
        andereVorOeffnen_.Zurueck();
        if (!andere_ && plan_.Unveraendert) plan_.Unveraendert();
    }
    vorOeffnen_.reset();
    andereVorOeffnen_.Vergessen();
    geoeffnet_.clear();
    tv_->SetMarked(false);
    tv_->TVSortStart = -1;
    tv_->TVSort = false;
    const std::size_t n = std::size_t(std::max<std::int32_t>(0, *plan_.TVNrmax));
    std::vector<bool>& ist = *plan_.TVIst;
    if (ist.size() < n) ist.resize(n, false);
    for (std::size_t i = 0; i < n && i < TVDIst_.size(); ++i) ist[i] = TVDIst_[i];
    tv_ = nullptr;
}

void TVEditor::Recalc() {
    // The whole plan on opening (the signals sum every TV's contribution),
    // unless it holds what that gives already; after an edit, this TV with
    // the TVs its contributions reach, which gives the same. Then this TV
    // once more, so that the work area's lists are this TV's.
    if (wieGanzGeoeffnet_)
        wieGanzGeoeffnet_ = false;
    else if (plan_.RechnenTV && ganzGerechnet_)
        plan_.RechnenTV(*tv_);
    else if (plan_.Rechnen)
        plan_.Rechnen();
    ganzGerechnet_ = plan_.Rechnen != nullptr;
    calc_->DatenTVAktu(tv_, *plan_.StreckeKette, *plan_.Signalkette, *plan_.TVKette);
    // The calculation sizes the result records; a TV it refused keeps one
    // record per entry all the same, so every grid row has its record.
    tv_->ResizeResults();
    // The error list is whole after every calculation, a keystroke's too:
    // the order checks read the positions this calculation left.
    errors_ = calc_->ListBoxFehler();
    OrderChecks();
    RememberResultLabels();
}

void TVEditor::Refresh() {
    Recalc();
    ResetMarkOffsets();
    ClampShownValues();
    row_ = ClampRow(row_);
    SetTexts();
    holding_ = C::Count;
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

void TVEditor::AndereAendern() {
    ganzGerechnet_ = false;
    andere_ = true;
    if (plan_.AndereGeaendert) plan_.AndereGeaendert();
}

void TVEditor::KVUAllerSignaleLeeren() {
    AndereAendern();
    for (TSignal* s = *plan_.Signalkette; s; s = s->FSINachF) s->KVULeeren();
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
    texts_[C::TVNameEdit] = t.BezText.t;
    texts_[C::EditTVNr] = t.TV;
    texts_[C::CBTVFahrleitung] = t.FahrltgKBez;
    // A field showing a refused text keeps it while the user mends it.
    for (const WholeField& f : kWholeFields) {
        stored_[f.c] = IntToStr(ShownWhole(f.c));
        if (!refused_.count(f.c)) texts_[f.c] = stored_[f.c];
    }
    SetMarkTexts();
}

// ---- the whole-number fields ----

std::int64_t TVEditor::ShownWhole(TVCtl c) const {
    const TTeilVerb& t = *tv_;
    switch (c) {
    case C::NETextX: return t.BezText.x;
    case C::NETextY: return t.BezText.y;
    case C::NETextW: return t.BezText.w;
    case C::NEzwgraf: return t.zwgraf;
    case C::NEzwschritt: return t.zwschritt;
    case C::NENAxZW: return TVGrafListe_ ? t.NAxGL : t.NAxZW;
    case C::NENAyZW: return TVGrafListe_ ? t.NAyGL : t.NAyZW;
    case C::NENAykmKabel: return t.NAykmZW;
    case C::NETVSchritt: return Schritt_;
    case C::NENAxStrom: return t.NAxIA;
    case C::NENAyStrom: return t.NAyIA;
    case C::NENAykmNahBereich:
    case C::NENAykmNahbereich2: return t.NAykmNahBereich;
    default: return MarkShown(c);
    }
}

void TVEditor::WholeChange(TVCtl c, const std::string& text) {
    texts_[c] = text;
    const FieldValue v = FieldRead(RuleOf(c), text);
    if (!v.number) {
        // Nothing is stored; a sign alone begins a number (a new entry, so
        // the last refusal is over) and is told only if the field is left so.
        refused_.insert(c);
        if (text == "-") Accept(c);
        else Refuse(c, v.message + "; es bleibt " + stored_[c]);
        return;
    }
    // A number beyond the bounds stores the bound; the field keeps what was
    // typed, silver, until it is left.
    if (v.ok) refused_.erase(c);
    else refused_.insert(c);
    StoreWholeField(c, std::int32_t(v.value));
    stored_[c] = IntToStr(ShownWhole(c));
    if (v.ok) {
        texts_[c] = stored_[c];
        Accept(c);
    } else {
        texts_[c] = text;
        Refuse(c, v.message);
    }
}

void TVEditor::StoreWholeField(TVCtl c, std::int32_t v) {
    TTeilVerb& t = *tv_;
    switch (c) {
    case C::NETextX:
    case C::NETextY:
    case C::NETextW:
        (c == C::NETextX ? t.BezText.x : c == C::NETextY ? t.BezText.y : t.BezText.w) = v;
        t.RahmenSetzNeu();
        return Light();
    case C::NEzwgraf: t.zwgraf = std::max<std::int32_t>(v, 12); return Full();
    case C::NEzwschritt: t.zwschritt = v; return Full();
    case C::NENAxZW: (TVGrafListe_ ? t.NAxGL : t.NAxZW) = v; return Full();
    case C::NENAyZW: (TVGrafListe_ ? t.NAyGL : t.NAyZW) = v; return Full();
    case C::NENAykmKabel: t.NAykmZW = v; return Full();
    case C::NETVSchritt: Schritt_ = v; return Full();
    default: return PositionChange(c, v);
    }
}

void TVEditor::Refuse(TVCtl field, const std::string& message) {
    silver_.insert(field);
    fehlerStrom_ = message;
}

void TVEditor::Accept(TVCtl field) {
    silver_.erase(field);
    fehlerStrom_.clear();
}

TVView TVEditor::View() const {
    TVView v;
    v.messages = Messages();
    v.close = close_;
    v.accepted = true;
    if (!tv_) return v;
    const TTeilVerb& t = *tv_;
    v.caption = "Teilverbindung " + t.BezText.t + " ändern (Objekt: " + t.FIndex + ")" + " max Anzahl [" +
                std::to_string(MaxTVZahl_) + "] ";
    v[C::ListBoxFehler].items = errors_;
    ViewAnordnung(v);
    ViewSections(v);
    ViewLayout(v);
    ViewCurrents(v);
    ViewMarks(v);
    ViewResult(v);
    for (const auto& [c, text] : texts_) v[c].text = text;
    for (C c : silver_) v[c].silver = true;
    if (selectAll_ != C::Count) {
        ControlView& cv = v[selectAll_];
        cv.selStart = 0;
        cv.selLength = int(charCount(cv.text));
        cv.caret = cv.selLength;
    }
    ControlView& f = v[C::LabelFehlerStrom];
    f.text = fehlerStrom_;
    f.color = clRed;

    for (C c : {C::TVNameEdit, C::CBTVFahrleitung}) v[c].rule = RuleOf(c);
    for (C c : kStromFelder) v[c].rule = kStrom;
    for (C c : kKmFelder) v[c].rule = kKm;
    for (const WholeField& w : kWholeFields) {
        ControlView& cv = v[w.c];
        cv.rule = RuleOf(w.c);
        cv.upDown = true;
        cv.upDownMin = w.lo;
        cv.upDownMax = w.upDownHi ? w.upDownHi : std::int32_t(cv.rule.max);
    }
    v[C::PageControlTV].itemIndex = int(page_);
    v[C::KabelAbstand].grid.row = row_;
    // The boundary-signal list keeps its choice while its entries stay.
    ControlView& signale = v[C::ListBoxSignal];
    signale.itemIndex = signale.items == signalItems_ ? signalRow_ : -1;
    ControlView& fehler = v[C::ListBoxFehler];
    fehler.itemIndex = fehler.items == errorItems_ ? errorRow_ : -1;
    return v;
}

// ---- the verbs ----

void TVEditor::BeginAction() {
    matrixSection_ = 0;
    close_ = false;
}

void TVEditor::Uebernehmen() {
    if (tv_ && plan_.SektionenUebernommen) plan_.SektionenUebernommen();
}

void TVEditor::Text(TVCtl c, const EditText& e) {
    if (!tv_) return;
    BeginAction();
    // A text being typed is calculated from the sections as the last
    // committed action left them: what a prefix of it made of them (a
    // window passed over, sections joined) never stays.
    if (plan_.SektionenZurueck) plan_.SektionenZurueck();
    edited_.insert(c);
    const std::string& s = e.text;
    if (WholeOf(c)) return WholeChange(c, s);
    switch (c) {
    case C::TVNameEdit: TVNameEditChange(s); break;
    case C::EditIB: EditIBChange(s); break;
    case C::EditkmIB: EditkmIBChange(s); break;
    case C::EditkmUfw: EditkmUfwChange(s); break;
    case C::EditIK: EditIKChange(s); break;
    case C::EditkmIK: EditkmIKChange(s); break;
    case C::EditIK3: EditIK3Change(s); break;
    case C::EditkmIK3: EditkmIK3Change(s); break;
    // The overhead line's typed text counts when the box is left.
    case C::CBTVFahrleitung: texts_[C::CBTVFahrleitung] = s; break;
    default: break;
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
    Uebernehmen();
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
    Uebernehmen();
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
    case C::CBSignalStart: CBSignalStartChange(index); break;
    case C::CBBildIB: CBBildIBChange(index); break;
    case C::CBBildIK: CBBildIKChange(index); break;
    case C::CBBildIK3: CBBildIK3Change(index); break;
    case C::RGStromAnzeige: RGStromAnzeigeClick(index); break;
    case C::CBTVFahrleitung: CBTVFahrleitungChange(text); break;
    default: break;
    }
    Uebernehmen();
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
    Uebernehmen();
}

void TVEditor::Leave(TVCtl c) {
    if (!tv_) return;
    LeaveField(c);
    Uebernehmen();
}

void TVEditor::LeaveField(TVCtl c) {
    BeginAction();
    const bool edited = edited_.erase(c) > 0;
    if (WholeOf(c)) {
        // A refused text goes; the field shows the TV's number again and the
        // red label keeps saying why.
        if (refused_.erase(c)) {
            const FieldValue v = FieldRead(RuleOf(c), texts_[c]);
            if (!v.number) fehlerStrom_ = v.message + "; es bleibt " + stored_[c];
            silver_.erase(c);
            texts_[c] = stored_[c];
        }
        return;
    }
    if (!edited) return;
    switch (c) {
    case C::EditIB: EditIBExit(); break;
    case C::EditkmIB: EditkmIBExit(); break;
    case C::EditkmUfw: EditkmUfwExit(); break;
    case C::EditIK: EditIKExit(); break;
    case C::EditkmIK: EditkmIKExit(); break;
    case C::EditIK3: EditIK3Exit(); break;
    case C::EditkmIK3: EditkmIK3Exit(); break;
    case C::CBTVFahrleitung: CBTVFahrleitungExit(texts_[C::CBTVFahrleitung]); break;
    default: break;
    }
}

void TVEditor::Close(CloseWay how) {
    BeginAction();
    if (tv_ && how == CloseWay::Enter && holding_ != C::Count) {
        // Enter confirms the kilometre being typed, as leaving the field does.
        const C field = holding_;
        edited_.insert(field);
        Leave(field);
        return;
    }
    close_ = true;
}

void TVEditor::ViewAnordnung(TVView& v) const {
    const TTeilVerb& t = *tv_;
    const std::vector<TAbschnitt>& a = t.TVAbschnitt;
    const std::string& name = t.BezText.t;

    v[C::ColorTV].color = t.BezText.Farbe;
    v[C::ColorTVHint].color = t.BezText.HFarbe;

    // Number choice.
    ControlView& nr = v[C::CBTVNr];
    for (std::int32_t k = 1; k <= TVMaxNr_; ++k)
        nr.items.push_back(TVDIst_[std::size_t(k - 1)] ? "besetzt" : std::to_string(k) + " frei");
    int m = 0;
    nr.itemIndex = TVNummer(t, m) && m >= 1 && m <= TVMaxNr_ ? m - 1 : -1;
    v[C::LabelTVNr].text = "TV Nummer " + t.TV;
    v[C::EditTVNr].visible = false;

    // Reference line.
    ControlView& lines = v[C::CBTVStreckeBezug];
    lines.items = calc_->StreckenListe();
    ControlView& wahl = v[C::StreckenwahlButton];
    ControlView& neu = v[C::LabelSigneu];
    ControlView& frei = v[C::CBSignalFrei];
    ControlView& steig = v[C::LabelSigSteig];
    if (const TStrecke* line = t.StrBezugSystem) {
        lines.visible = false;
        NameCaption(wahl, "Bezugsstrecke ", line->BezText.t, " verlassen");
        neu.text = "neue Sign. usw hinzufügen";
        neu.color = clBlack;
        const TPlanStrecke& p = line->PlanStrecke;
        steig.text = "Kilometrierung " + FormatFloat("#,##0.000", p.Anfkm) + " - " + FormatFloat("#,##0.000", p.Endekm) +
                     (p.Steigung ? " ansteigend" : " fallend");
    } else {
        lines.placeholder = "keine Bezugsstrecke ausgewählt";
        wahl.visible = false;
        frei.enabled = false;
        neu.text = "zuerst die Bezugsstrecke auswählen";
        neu.color = clRed;
    }

    // Boundary signals and the free ones.
    v[C::ListBoxSignal].items = calc_->Randsignale();
    const std::vector<std::string> freie = calc_->FreieSignaleListe();
    frei.items = freie;
    frei.placeholder = "nicht gewählt";
    v[C::CBTVLinks].items = freie;
    if (freie.empty()) {
        frei.visible = false;
        neu.visible = false;
    } else if (t.StrBezugSystem) {
        // Without a line the label keeps asking for the line first.
        if (a[0].Typ == TAbschnittArt::NFehlt) neu.text = "rechtes Signal/KV/Az setzen";
        if (a.size() > 1 && a[1].Typ == TAbschnittArt::NFehlt) neu.text = "linkes Signal/KV/Az setzen";
    }
    ControlView& los = v[C::SignallosButton];
    los.visible = signallosShown_;
    NameCaption(los, "", SignalBezz_, " aus Verb. löschen");

    // Left earthing point.
    ControlView& links = v[C::CBTVLinks];
    links.placeholder = "nichts gewählt";
    ControlView& liLoe = v[C::ButtonTVLinksLoe];
    ControlView& liLabel = v[C::LabelTVLinks];
    if (!t.LiErdpunktBez.empty()) {
        links.visible = false;
        v[C::LabelliErderg].visible = false;
        NameCaption(liLoe, "", t.LiErdpunktBez, " löschen");
        liLabel.text = "linker Erdpunkt " + t.LiErdpunktBez + (t.LiErdpunkt ? " vorhanden" : " fehlt");
    } else {
        liLoe.visible = false;
        liLabel.text = "kein linker Erdpunkt außerhalb der Verbindung";
    }

    ControlView& text = v[C::RBTVTextAnzeige];
    text.visible = !TVGrafListe_;
    text.itemIndex = t.TVBezeichAnzeige ? 0 : 1;
    v[C::CBStreckeinTV].checked = t.StreckeinZWTab;
    NameCaption(v[C::ButtonTVLoe], "TV ", name, " löschen");
    NameCaption(v[C::ButtonTVAus], "TV ", name, t.BezText.ist ? " Aus" : " An");

    ControlView& g = v[C::GBreTVli];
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
    v[C::RGLangPlus].itemIndex = t.LangPlus ? 0 : 1;
    v[C::CBTVrechts].checked = t.ReErdpunkt;
    v[C::CBGegenlauf].checked = t.rFGegenlauf;
}

// ---- handlers of the page "Anordnung" ----

void TVEditor::PageControlTVChange(TVPage page) {
    page_ = page;
    return Full();
}

void TVEditor::TVNameEditChange(const std::string& text) {
    selectAll_ = C::Count;
    const FieldRule rule = RuleOf(C::TVNameEdit);
    std::string s = FieldEnter(rule, text).text;
    if (s.empty()) {
        s = tv_->FIndex;
        selectAll_ = C::TVNameEdit;
    }
    texts_[C::TVNameEdit] = s;
    tv_->BezText.t = cutChars(s, rule.capacity);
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
    if (int m = 0; TVDIst_[std::size_t(item)] && !(TVNummer(*tv_, m) && m == item + 1)) {
        std::string traeger;
        if (plan_.TVKette)
            for (const TTeilVerb* p = *plan_.TVKette; p; p = p->FTVNachF)
                if (int n = 0; p != tv_ && TVNummer(*p, n) && n == item + 1) traeger += " " + p->FIndex;
        SayError("Die Nummer " + std::to_string(item + 1) + " ist besetzt" +
                 (traeger.empty() ? std::string() : " (" + traeger.substr(1) + ")") +
                 "; die Teilverbindung behält die Nummer " + tv_->TV + ".");
        return Full();
    }
    if (!TVDIst_[std::size_t(item)]) {
        // A number outside the occupancy list has no entry to free.
        int m = 0;
        if (TVNummer(*tv_, m) && m >= 1 && m <= TVMaxNr_) TVDIst_[std::size_t(m - 1)] = false;
        TVDIst_[std::size_t(item)] = true;
        tv_->TV = std::to_string(item + 1);
    }
    // The signals its contributions went to under the old number collect
    // theirs anew in the calculation.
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

// The reference track moves by 4; a value from a file at the end of the
// Integer range stays there.
void TVEditor::SBGleisRunterClick() {
    tv_->zwgleis = Sat(std::int64_t(tv_->zwgleis) + 4);
    return Full();
}

void TVEditor::SBGleisRaufClick() {
    tv_->zwgleis = Sat(std::int64_t(tv_->zwgleis) - 4);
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
