#include "core/line/line_editor.h"

#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/dialogs/controls.h"
#include "core/dialogs/field_rules.h"
#include "core/dialogs/value_rules.h"
#include "core/line/line_profile_edit.h"
#include "core/line/strecke.h"

#include <algorithm>
#include <cmath>

namespace beb {

namespace {

using C = LineCtl;

const char* const kZuGross = "Eingabe zu groß (max 1000)";
const char* const kKmBild = "#,##0.000";
const char* const kDezimalBild = "##0.0";

} // namespace

// What the km edits accept: their fields' rows (the start km is never negative).
const FieldRule& KmRegel(KmFeld f) {
    static const FieldRule regeln[] = {
        ZeilenRegel("Strecke", "PlanStrecke.Anfkm"), ZeilenRegel("Strecke", "PlanStrecke.Endekm"),
        ZeilenRegel("Strecke", "PlanStrecke.Startkm"), ZeilenRegel("Strecke", "PlanStrecke.Bezugkm")};
    return regeln[std::size_t(f)];
}

namespace {

// The value a number shows as in its picture: what the plan keeps of an
// entry, so that a field never shows a value the plan does not hold.
double Gezeigt(std::string_view pattern, double v) {
    double w = v;
    return TryStrToFloat(FormatFloat(pattern, v), w) ? w : v;
}

constexpr LineNumInfo kNums[] = {
    {C::NEStrTextX, LineNum::StrTextX, 0, 2000},          {C::NEStrTextY, LineNum::StrTextY, 0, 2000},
    {C::NEStrWeite, LineNum::StrWeite, 0, 2000},        {C::NEStrTextHoehe, LineNum::StrTextHoehe, 0, 20},
    {C::NENAx1Kappa, LineNum::NAx1Kappa, 0, 1200},        {C::NENAykmKappa, LineNum::NAykmKappa, 0, 1200},
    {C::NENAx1Gleise, LineNum::NAx1Gleise, 0, 1200},      {C::NENAykmGleise, LineNum::NAykmGleise, -200, 1200},
    {C::NENAykmSeil, LineNum::NAykmSeil, -200, 1200},     {C::NENAx1Erder, LineNum::NAx1Erder, 0, 1200},
    {C::NENAykmErder, LineNum::NAykmErder, -200, 1200},   {C::NENAykmFehl, LineNum::NAykmFehl, -200, 1200},
    {C::NENAxOLA, LineNum::NAxOLA, -2000, 2000},          {C::NENAyOLA, LineNum::NAyOLA, -2000, 2000},
    {C::NEOLAHoehe, LineNum::OLAHoehe, 0, 50},            {C::NEOLABreite, LineNum::OLABreite, 0, 130},
    {C::NEOLAAbstand, LineNum::OLAAbstand, 0, 100},       {C::NEOLAGleis, LineNum::OLAGleis, 0, 30},
    {C::NEPlanStrX, LineNum::PlanStrX, -1000, 1200},      {C::NEPlanStrY, LineNum::PlanStrY, -1000, 1000},
    {C::NEPlanStrW, LineNum::PlanStrW, -1200, 1200},      {C::NEPlanStrA, LineNum::PlanStrA, -1000, 1200},
};

std::optional<KmFeld> Km(C c) {
    switch (c) {
    case C::kmAnfEdit: return KmFeld::Anfkm;
    case C::kmEndeEdit: return KmFeld::Endekm;
    case C::StartkmEdit: return KmFeld::Startkm;
    case C::BezugkmEdit: return KmFeld::Bezugkm;
    default: return std::nullopt;
    }
}

std::optional<LineDecimal> Decimal(C c) {
    switch (c) {
    case C::EditKabeltiefe: return LineDecimal::Kabeltiefe;
    case C::EditxOLABezug: return LineDecimal::xOLABezug;
    case C::EdityOLABezug: return LineDecimal::yOLABezug;
    default: return std::nullopt;
    }
}

std::optional<LineText> TextField(C c) {
    switch (c) {
    case C::StrNameEdit: return LineText::Name;
    case C::EditStreckeLi: return LineText::StreckeLi;
    case C::EditStreckeLi2: return LineText::StreckeLi2;
    case C::EditStreckeRe: return LineText::StreckeRe;
    case C::EditStreckeRe2: return LineText::StreckeRe2;
    default: return std::nullopt;
    }
}

std::optional<LineFlag> Flag(C c) {
    switch (c) {
    case C::CBKaAnfZeigen: return LineFlag::KaAnf;
    case C::CBKaEndeZeigen: return LineFlag::KaEnde;
    case C::CBKappaBezugZeigen: return LineFlag::KappaBezug;
    case C::CBGlAnfZeigen: return LineFlag::GlAnf;
    case C::CBGlEndeZeigen: return LineFlag::GlEnde;
    case C::CBGleisBezugZeigen: return LineFlag::GleisBezug;
    case C::CBSeilAnfZeigen: return LineFlag::SeilAnf;
    case C::CBSeilEndeZeigen: return LineFlag::SeilEnde;
    case C::CBSeilBezugZeigen: return LineFlag::SeilBezug;
    case C::CBErderAnfZeigen: return LineFlag::ErderAnf;
    case C::CBErderEndeZeigen: return LineFlag::ErderEnde;
    case C::CBErderBezugZeigen: return LineFlag::ErderBezug;
    case C::CBFehlBezugZeigen: return LineFlag::FehlBezug;
    case C::CBreBezugLinie: return LineFlag::reBezugLinie;
    case C::CBliBezugLinie: return LineFlag::liBezugLinie;
    case C::CCBSystemzeileAn: return LineFlag::Systemzeile;
    case C::CCBFahrltgAn: return LineFlag::Mehrleiter;
    case C::CCBBildNull: return LineFlag::BildNull;
    case C::CCBKabelAn: return LineFlag::KabelAn;
    default: return std::nullopt;
    }
}

std::optional<LineColor> ColorField(C c) {
    switch (c) {
    case C::StrTextColor: return LineColor::StrText;
    case C::StrTextColorHint: return LineColor::StrTextHint;
    case C::ColorPlanStrecke: return LineColor::PlanStrecke;
    case C::ColorPlanStreckH: return LineColor::PlanStreckH;
    case C::ColorOLAVBild: return LineColor::OLAVBild;
    default: return std::nullopt;
    }
}

// The entries of the two chooser cells.
const std::vector<std::string>& Klassen() {
    static const std::vector<std::string> k{"zweigl.", "3-6 Gl", " >7 Gl", "eingl."};
    return k;
}
const std::vector<std::string>& LeiterArten() {
    static const std::vector<std::string> a = [] {
        std::vector<std::string> v;
        for (int k = 0; k < 15; ++k) v.emplace_back(LtgArtAusAuswahl(k)->chooserText);
        return v;
    }();
    return a;
}

} // namespace

// ---------------------------------------------------------------- opening

void LineEditor::Begin(TStrecke* FO, TStrecke* FStrecke, std::int32_t KTMZ, bool Anzeige, StreckeAktu tvAktu) {
    EKO_ = FO;
    StreckeKette_ = FStrecke;
    MaxKTZahl_ = KTMZ;
    StrGrafListe_ = Anzeige;
    tvAktu_ = std::move(tvAktu);
    NewAction();
    geaendert_ = false;
    beschriftungOffen_.reset();
    kmGetippt_ = false;
    kmTexts_ = {};
    kmSilver_ = {};
    labelFehler_.clear();
    dezimal_ = {};
    preview_.reset();
    // The mark and the profile shown are the dialog's, not the plan file's.
    EKO_->SetMarked(true);
    EKO_->Strecketot = false;
    if (EKO_->BildAk == 0) EKO_->BildAk = 1;
    switch (EKO_->StreckeAnzeige) {
    case 1: page_ = LinePage::Anordnung; break;
    case 3: page_ = LinePage::Strecke; break;
    case 4: page_ = LinePage::OLA; break;
    default: break;
    }
    if (page_ == LinePage::OLA) {
        if (const TGlOLA* P = Profil(); P && P->IstBild) PreviewAuf(*P);
    }
    Zeigen();
}

void LineEditor::End() {
    if (!EKO_) return;
    // The grids go back to two rows.
    for (auto& r : rows_) r = std::min(r, 1);
    EKO_->SetMarked(false);
    if (geaendert_) {
        BezugsgleiseAktualisieren(StreckeKette_);
        if (tvAktu_) tvAktu_(*EKO_);
    }
    geaendert_ = false;
}

std::optional<PreviewRequest> LineEditor::TakePreviewRequest() {
    auto r = preview_;
    preview_.reset();
    return r;
}

TGlOLA* LineEditor::Profil() const {
    if (!EKO_ || EKO_->BildAk < 1 || EKO_->BildAk >= std::int32_t(EKO_->GlOLA.size())) return nullptr;
    return &EKO_->GlOLA[std::size_t(EKO_->BildAk)];
}

void LineEditor::PreviewAuf(const TGlOLA& P) { preview_ = PreviewRequest{6, ProfilMitte(P)}; }

std::int32_t LineEditor::GridZeilen(LineGrid g) const {
    switch (g) {
    case LineGrid::Kappa: return EKO_->KappaZahl();
    case LineGrid::Gleis: return EKO_->GleisZahl();
    case LineGrid::Seil: return EKO_->SeilZahl();
    case LineGrid::Erder: return EKO_->ErderZahl();
    case LineGrid::Fehl: return EKO_->FehlerZahl();
    case LineGrid::OLA: {
        const TGlOLA* P = Profil();
        return P ? std::clamp(P->OLALtgZahl, 0, kMaxLeiter) + 1 : 1;
    }
    }
    return 1;
}

// A grid keeps its current row within its rows; the header row only when
// it has no other.
void LineEditor::ZeilenBegrenzen() {
    for (std::size_t g = 0; g < rows_.size(); ++g) {
        const std::int32_t n = GridZeilen(LineGrid(g));
        rows_[g] = n < 2 ? 0 : std::clamp(rows_[g], 1, n - 1);
    }
}

void LineEditor::Zeigen() {
    if (!EKO_) return;
    meldungen_ = KmMeldungen(*EKO_);
    ZeilenBegrenzen();
    if (EKO_->Beproo) tabOLACaption_ = "Fahrleitung";
    // With both links set the choice keeps what it showed.
    if (const TGlOLA* P = Profil()) {
        if (!P->HorzBild && !P->VertBild) verbIndex_ = 0;
        else if (P->HorzBild && !P->VertBild) verbIndex_ = 1;
        else if (!P->HorzBild && P->VertBild) verbIndex_ = 2;
    }
}

// ---------------------------------------------------------------- refresh

void LineEditor::Refresh() {
    if (!EKO_) return;
    BeschriftungHalten();
    TStrecke& s = *EKO_;
    geaendert_ = true;

    // A shown profile must exist (a join may have taken the last one).
    if (s.GlOLA.size() >= 2) s.BildAk = std::clamp<std::int32_t>(s.BildAk, 1, std::int32_t(s.GlOLA.size()) - 1);

    if (s.StreckeBezugObj) {
        s.NAyBezug = s.StreckeBezugObj->PlanStrecke.GleisY;
    } else {
        s.BezLinieLi = false;
        s.BezLinieRe = false;
    }

    KmTabellenPruefen(s);
    if (TGlOLA* P = Profil()) {
        s.Sortieren(s.BildAk);
        if (P->OLALtgZahl < P->BezugsgleisOrd1) P->BezugsgleisOrd1 = 0;
        if (!s.StreckeBezugObj)
            for (std::int32_t k = 1; k <= P->OLALtgZahl; ++k) P->OLALtg[std::size_t(k)].Uebernommen = false;
        if (s.BildAk >= 2 && P->HorzBild != P->VertBild) ProfilAnhaengen(s, s.BildAk);
    }
    // A single rope shows both its ends.
    if (s.SeilZahl() == 2) {
        s.SeilkmAnfZeigen = true;
        s.SeilkmEndeZeigen = true;
    }
    s.RahmenSetzNeu();
    s.Anordnen(); // laid out as after OK: a new line is in no chain yet
    // The partial connections along this line see each change, with the
    // derived data renewed (reference kms, last sections closed at the line
    // end, the profile sorted), as they see it after OK.
    if (tvAktu_) tvAktu_(s);
    Zeigen();
}

// ---------------------------------------------------------------- pages and grids

void LineEditor::SeiteWechseln(LinePage p) {
    page_ = p;
    // Before the first opening there is no line to show the page for.
    if (!EKO_) return;
    if (p == LinePage::OLA) {
        if (EKO_->Beproo) {
            tabOLACaption_ = "Fahrleitung";
        } else {
            page_ = LinePage::Gleise;
            tabOLACaption_ = "kein Profil";
        }
        if (const TGlOLA* P = Profil()) PreviewAuf(*P);
    } else {
        preview_ = PreviewRequest{3, {EKO_->BezText.x, EKO_->BezText.y}};
    }
}

void LineEditor::ZeileWaehlen(LineGrid g, std::int32_t row) {
    rows_[std::size_t(g)] = row;
    ZeilenBegrenzen();
}

void LineEditor::GleisProfilOeffnen(std::int32_t r) {
    if (r < 1 || r >= std::int32_t(EKO_->GlOLA.size())) return;
    rows_[std::size_t(LineGrid::Gleis)] = r;
    EKO_->BildAk = r;
    PreviewAuf(EKO_->GlOLA[std::size_t(r)]);
    page_ = LinePage::OLA;
    Zeigen();
}

std::optional<LineEditor::ZellenArt> LineEditor::ZelleVon(LineGrid g, std::int32_t r, std::int32_t c) const {
    if (!EKO_) return std::nullopt;
    const CellEditor e = ZellenEditor(*EKO_, g, r, c);
    ZellenArt a;
    auto text = [&] {
        a.edit = {CellEdit::Kind::Text, kTextField, {}};
        return a;
    };
    auto zahl = [&](FieldRule rule, bool halten, const char* bild) {
        a.edit = {CellEdit::Kind::Text, rule, {}};
        a.halten = halten;
        a.bild = bild;
        return a;
    };
    // Plan x of a section: far off the sheet the whole band would vanish
    // from the plan; it is held at the sheet's edge.
    const FieldRule planX = FieldRule::Whole(-BlattX(), BlattX(), "mm");
    // The rows of the fields the cells write; a km beyond its row is
    // refused (the table check tells where a km lies outside the line).
    static const FieldRule km = ZeilenRegel("Strecke", "Kappa[].Endkm");
    static const FieldRule differenz = ZeilenRegel("Strecke", "Fehler[].Differenzkm");
    static const FieldRule kappa = ZeilenRegel("Strecke", "Kappa[].Kappa");
    static const FieldRule rX = ZeilenRegel("Strecke", "Erder[].rXX");
    switch (e) {
    case CellEditor::Keins:
    case CellEditor::Profil: return std::nullopt;
    case CellEditor::Text: return text();
    case CellEditor::Klasse:
        a.edit = {CellEdit::Kind::Choice, kFreeTextField, Klassen()};
        return a;
    case CellEditor::LtgArt:
        a.edit = {CellEdit::Kind::Choice, kFreeTextField, LeiterArten()};
        return a;
    case CellEditor::Ganzzahl: return zahl(planX, true, nullptr);
    case CellEditor::KmNeg: return zahl(differenz, false, kKmBild);
    case CellEditor::Km:
        if (g == LineGrid::Kappa && c == 5) return zahl(kappa, false, nullptr);
        // Earthing rX is held within its row, as the table always held it.
        if (g == LineGrid::Erder && c == 5) return zahl(rX, true, "0.00");
        return zahl(km, false, kKmBild);
    case CellEditor::Abstand: {
        // Values far off a profile cannot be drawn in its window and mean
        // nothing to the calculation: held at a plausible bound.
        static const FieldRule abstand = ZeilenRegel("Strecke", "GlOLA[].OLALtg[].Gleisabstand");
        static const FieldRule hoehe = ZeilenRegel("Strecke", "GlOLA[].OLALtg[].Ltgshoehe");
        static constexpr FieldRule beschriftung = FieldRule::Decimal(-1000, 1000);
        if (c == 3) return zahl(abstand, true, "#,##0.0");
        if (c == 4 || c == 5) return zahl(hoehe, true, "#,##0.0");
        return zahl(beschriftung, true, "#,##0");
    }
    }
    return std::nullopt;
}

void LineEditor::Cell(LineCtl grid, int row, int col, int index, const std::string& text) {
    NewAction();
    const auto g = GridOf(grid);
    if (!EKO_ || !g) return;
    const auto art = ZelleVon(*g, row, col);
    if (!art) return;
    rows_[std::size_t(*g)] = row;
    if (art->edit.kind == CellEdit::Kind::Choice) {
        const auto& items = art->edit.items;
        if (index < 0) {
            const auto it = std::find(items.begin(), items.end(), text);
            if (it != items.end()) index = int(it - items.begin());
        }
        if (index < 0 || std::size_t(index) >= items.size()) {
            SayError("'" + FieldEnter(FieldRule::Text(40), text).text + "' steht nicht in der Liste");
            return;
        }
        if (*g == LineGrid::Gleis) GleisKlasseSetzen(*EKO_, row, index);
        else if (TGlOLA* P = Profil()) LeiterTypWaehlen(*P, row, index);
        Refresh();
        return;
    }
    const FieldRule& rule = art->edit.rule;
    if (rule.kind == FieldKind::Text) {
        const std::string name = FieldEnter(rule, text).text;
        if (*g == LineGrid::OLA) {
            if (TGlOLA* P = Profil()) LeiterTextSetzen(*P, row, col, name);
        } else {
            NameZelleSetzen(*EKO_, *g, row, col, name);
        }
        Refresh();
        return;
    }
    // A number outside its rule is refused, and the cell shows what the
    // line holds; where the rule holds it, the bound is stored.
    const FieldValue v = FieldRead(rule, text);
    if (!v.number || (!v.ok && !art->halten)) {
        SayError(v.message);
        return;
    }
    const double wert = art->bild ? Gezeigt(art->bild, v.value) : v.value;
    if (*g == LineGrid::OLA) {
        if (TGlOLA* P = Profil()) LeiterZahlSetzen(*P, row, col, wert);
    } else {
        ZahlZelleSetzen(*EKO_, *g, row, col, wert);
    }
    Refresh();
    if (!v.ok) SayWarning(v.message);
}

void LineEditor::Teilen(LineGrid g) {
    AbschnittTeilen(*EKO_, g, Row(g));
    Refresh();
}

void LineEditor::Zusammen(LineGrid g) {
    // A join refused (a single section, the last row) changes nothing.
    if (AbschnittZusammen(*EKO_, g, Row(g))) Refresh();
}

// ---------------------------------------------------------------- km axis

EditText LineEditor::KmTextAendern(KmFeld f, EditText t) {
    t.text = FieldDecimalComma(t.text);
    TAtom::Komma2(t);
    const std::size_t i = std::size_t(f);
    kmTexts_[i] = t;
    kmGetippt_ = true;
    double v = 0;
    if (!TryStrToFloat(t.text, v) || !std::isfinite(v)) {
        // One message beside the field; the line keeps its km until the
        // text reads as a number, and leaving the field shows that km again.
        kmSilver_[i] = true;
        labelFehler_ = "'" + t.text + "' ist keine Zahl";
        return t;
    }
    const FieldRule& rule = KmRegel(f);
    std::string meldung;
    if (v < rule.min) {
        meldung = FieldRead(rule, t.text).message;
        v = rule.min;
    }
    if (KmAchseSetzen(*EKO_, f, v)) meldung = v > 0 ? kZuGross : FieldRead(rule, t.text).message;
    // The tables and the TVs along the line follow at once, as leaving the
    // field would make them: the last rows close at the new line end.
    Refresh();
    kmSilver_[i] = !meldung.empty();
    labelFehler_ = meldung;
    return t;
}

void LineEditor::KmVerlassen() {
    // The kms are kept as the fields show them. Every km typed was stored
    // and refreshed at once: only a km rounded here is a change, and a text
    // that was no number changed nothing (a refresh then would tidy the line
    // where the open dialog did not).
    bool gerundet = false;
    bool gehalten = false; // a km held at its bound keeps saying so: the field shows the bound
    for (int i = 0; i < 4; ++i) {
        const KmFeld f = KmFeld(i);
        if (!kmTexts_[std::size_t(i)]) continue;
        double getippt = 0;
        gehalten |= kmSilver_[std::size_t(i)] && TryStrToFloat(kmTexts_[std::size_t(i)]->text, getippt);
        const double v = KmWert(*EKO_, f);
        NichtGelesen(KmRegel(f), kmTexts_[std::size_t(i)]->text, FormatFloat(kKmBild, v));
        if (Gezeigt(kKmBild, v) != v) {
            KmAchseSetzen(*EKO_, f, Gezeigt(kKmBild, v));
            gerundet = true;
        }
        kmTexts_[std::size_t(i)].reset();
        kmSilver_[std::size_t(i)] = false;
    }
    if (!gehalten) labelFehler_.clear();
    if (gerundet) Refresh();
    kmGetippt_ = false;
}

// ---------------------------------------------------------------- supply and reference

void LineEditor::SystemWaehlen(std::int32_t index) {
    TStrecke& s = *EKO_;
    if (index < kSystemKeins || index > kSystem4) return;
    s.OLSystem = index;
    if (index == kSystemZentral || index == kSystemDezentral || index == kSystem4) s.Frequenz = true;
    else if (index == kSystem3) s.Frequenz = false;
    Refresh();
}

void LineEditor::FrequenzWaehlen(std::int32_t index) {
    TStrecke& s = *EKO_;
    if (index == 0) s.Frequenz = true;
    else if (index == 1) s.Frequenz = false;
    if (s.OLSystem > 0 && !s.Frequenz) s.OLSystem = kSystem3;
    if (s.OLSystem == kSystem3 && s.Frequenz) s.Frequenz = false;
    Refresh();
}

// ---------------------------------------------------------------- line data

FieldRule LineEditor::ZahlRegel(const LineNumInfo& n) const {
    // Typed digits only; the up-down reaches below zero where its range does.
    // Plan positions end at the plot size; a text height or a window size
    // has no bound of its own. The label, which frames the line, starts on
    // the sheet as every element does.
    std::int32_t hi = std::int32_t(kWholeField.max);
    switch (n.f) {
    case LineNum::StrTextX: case LineNum::StrWeite: case LineNum::NAx1Kappa: case LineNum::NAx1Gleise:
    case LineNum::NAx1Erder: case LineNum::PlanStrX: case LineNum::PlanStrW: case LineNum::PlanStrA:
    case LineNum::NAxOLA:
        hi = BlattX();
        break;
    case LineNum::StrTextY: case LineNum::NAykmKappa: case LineNum::NAykmGleise: case LineNum::NAykmSeil:
    case LineNum::NAykmErder: case LineNum::NAykmFehl: case LineNum::PlanStrY: case LineNum::NAyOLA:
        hi = BlattY();
        break;
    default: break;
    }
    return FieldRule::Whole(std::min(n.lo, 0), hi, "mm");
}

std::int32_t LineEditor::ZahlWert(LineNum f) const {
    const TStrecke& s = *EKO_;
    const TGlOLA* P = Profil();
    switch (f) {
    case LineNum::StrTextX: return s.BezText.x;
    case LineNum::StrTextY: return s.BezText.y;
    case LineNum::StrWeite: return s.BezText.w;
    case LineNum::StrTextHoehe: return s.BezText.h;
    case LineNum::NAx1Kappa: return s.NAx1Kappa;
    case LineNum::NAykmKappa: return s.NAykmKappa;
    case LineNum::NAx1Gleise: return s.NAx1Gleise;
    case LineNum::NAykmGleise: return s.NAykmGleise;
    case LineNum::NAykmSeil: return s.NAykmSeile;
    case LineNum::NAx1Erder: return s.NAx1Erder;
    case LineNum::NAykmErder: return s.NAykmErder;
    case LineNum::NAykmFehl: return s.NAykmFehler;
    case LineNum::PlanStrX: return s.PlanStrecke.GleisX;
    case LineNum::PlanStrY: return s.PlanStrecke.GleisY;
    case LineNum::PlanStrW: return s.PlanStrecke.GleisW;
    case LineNum::PlanStrA: return s.PlanStrecke.GleisA;
    case LineNum::OLAHoehe: return P ? P->OLAHoehe : 0;
    case LineNum::OLABreite: return P ? P->OLABreite : 0;
    case LineNum::OLAGleis: return P ? P->OLAGleis : 0;
    case LineNum::OLAAbstand: return P ? P->OLAAbstand : 0;
    case LineNum::NAxOLA: return P ? P->NAxOLA : 0;
    case LineNum::NAyOLA: return P ? P->NAyOLA : 0;
    }
    return 0;
}

void LineEditor::ZahlSchreiben(LineNum f, std::int32_t v) {
    TStrecke& s = *EKO_;
    TGlOLA* P = Profil();
    switch (f) {
    case LineNum::StrTextX:
    case LineNum::StrWeite: {
        // Held from the label as it stood before the typing, at every key:
        // what shows while typing is what leaving the field gives, and a
        // width passing through "4" on its way to 405 moves no label. The
        // label starts on the sheet, as its origin's field holds it.
        if (beschriftungOffen_ != f) beschriftungVor_ = {s.BezText.x, s.BezText.w};
        beschriftungOffen_ = f;
        const auto [x0, w0] = beschriftungVor_;
        const bool origin = f == LineNum::StrTextX;
        s.BezText.x = origin ? v : v < x0 ? std::max<std::int32_t>(0, SubChecked(v, 100)) : x0;
        s.BezText.w = origin ? (v > w0 ? AddChecked(v, 100) : w0) : v;
        break;
    }
    case LineNum::StrTextY: s.BezText.y = v; break;
    case LineNum::StrTextHoehe: s.BezText.h = v; break;
    case LineNum::NAx1Kappa: s.NAx1Kappa = v; break;
    case LineNum::NAykmKappa: s.NAykmKappa = v; break;
    case LineNum::NAx1Gleise: s.NAx1Gleise = v; break;
    case LineNum::NAykmGleise: s.NAykmGleise = v; break;
    case LineNum::NAykmSeil: s.NAykmSeile = v; break;
    case LineNum::NAx1Erder: s.NAx1Erder = v; break;
    case LineNum::NAykmErder: s.NAykmErder = v; break;
    case LineNum::NAykmFehl: s.NAykmFehler = v; break;
    case LineNum::PlanStrX: s.PlanStrecke.GleisX = v; break;
    case LineNum::PlanStrY: s.PlanStrecke.GleisY = v; break;
    case LineNum::PlanStrW: s.PlanStrecke.GleisW = v; break;
    case LineNum::PlanStrA: s.PlanStrecke.GleisA = v; break;
    case LineNum::OLAHoehe: if (P) P->OLAHoehe = v; break;
    case LineNum::OLABreite: if (P) P->OLABreite = v; break;
    case LineNum::OLAGleis: if (P) P->OLAGleis = v; break;
    case LineNum::OLAAbstand: if (P) P->OLAAbstand = v; break;
    case LineNum::NAxOLA: if (P) P->NAxOLA = v; break;
    case LineNum::NAyOLA: if (P) P->NAyOLA = v; break;
    }
}

void LineEditor::BeschriftungHalten() {
    if (!beschriftungOffen_ || !EKO_) return;
    beschriftungOffen_.reset();
    geaendert_ = true;
    EKO_->RahmenSetzNeu();
}

void LineEditor::ZahlSetzen(LineCtl c, const LineNumInfo& n, const std::string& text) {
    // A text that is no whole number stays as typed (the field says so); the
    // line keeps its value. A value beyond the field's rule is held at its
    // bound, with one message.
    const FieldValue v = FieldRead(ZahlRegel(n), text);
    if (!v.number) {
        refused_ = c;
        return;
    }
    ZahlSchreiben(n.f, std::int32_t(std::lround(v.value)));
    if (n.f >= LineNum::OLAHoehe) {
        Refresh();
    } else {
        geaendert_ = true;
        EKO_->RahmenSetzNeu();
    }
    if (!v.ok) SayWarning(v.message);
}

EditText LineEditor::TextSetzen(LineText f, EditText t) {
    TStrecke& s = *EKO_;
    if (f == LineText::Name && t.text.empty()) {
        t.text = s.FIndex;
        t.selStart = 0;
        t.selLength = int(charCount(t.text));
        t.caret = t.selLength;
    }
    const std::string v = FieldEnter(kTextField, t.text).text;
    switch (f) {
    case LineText::Name: s.BezText.t = v; break;
    case LineText::StreckeLi: s.PlanStrecke.StreckeLi = v; break;
    case LineText::StreckeLi2: s.PlanStrecke.StreckeLi2 = v; break;
    case LineText::StreckeRe: s.PlanStrecke.StreckeRe = v; break;
    case LineText::StreckeRe2: s.PlanStrecke.StreckeRe2 = v; break;
    }
    geaendert_ = true;
    s.RahmenSetzNeu();
    return t;
}

void LineEditor::FarbeSetzen(LineColor f, TColor c) {
    TStrecke& s = *EKO_;
    switch (f) {
    case LineColor::StrText: s.BezText.Farbe = c; break;
    case LineColor::StrTextHint: s.BezText.HFarbe = c; break;
    case LineColor::PlanStrecke: s.PlanStrecke.VFarbe = c; break;
    case LineColor::PlanStreckH: s.PlanStrecke.HFarbe = c; break;
    case LineColor::OLAVBild:
        if (TGlOLA* P = Profil()) P->VOLABildFarbe = c;
        Refresh();
        return;
    }
    geaendert_ = true;
    s.RahmenSetzNeu();
}

void LineEditor::SchalterSetzen(LineFlag f, bool on) {
    TStrecke& s = *EKO_;
    switch (f) {
    case LineFlag::KaAnf: s.KakmAnfZeigen = on; break;
    case LineFlag::KaEnde: s.KakmEndeZeigen = on; break;
    case LineFlag::KappaBezug: s.KappakmBezZeigen = on; break;
    case LineFlag::GlAnf: s.GlkmAnfZeigen = on; break;
    case LineFlag::GlEnde: s.GlkmEndeZeigen = on; break;
    case LineFlag::GleisBezug: s.GleiskmBezZeigen = on; break;
    case LineFlag::SeilAnf: s.SeilkmAnfZeigen = on; break;
    case LineFlag::SeilEnde: s.SeilkmEndeZeigen = on; break;
    case LineFlag::SeilBezug: s.SeilkmBezZeigen = on; break;
    case LineFlag::ErderAnf: s.ErderkmAnfZeigen = on; break;
    case LineFlag::ErderEnde: s.ErderkmEndeZeigen = on; break;
    case LineFlag::ErderBezug: s.ErderkmBezZeigen = on; break;
    case LineFlag::FehlBezug: s.FehlerkmBezZeigen = on; break;
    case LineFlag::reBezugLinie: s.BezLinieRe = on; break;
    case LineFlag::liBezugLinie: s.BezLinieLi = on; break;
    case LineFlag::Systemzeile:
        s.SystemzeileAn = on;
        Refresh();
        return;
    case LineFlag::Mehrleiter:
        s.Beproo = on;
        tabOLACaption_ = "Fahrleitung";
        // The TVs along the line are calculated the other way at once.
        Refresh();
        return;
    case LineFlag::BildNull:
    case LineFlag::KabelAn:
        if (TGlOLA* P = Profil()) (f == LineFlag::BildNull ? P->IstBild : P->KabelAN) = on;
        Refresh();
        return;
    }
    geaendert_ = true;
    s.RahmenSetzNeu();
}

// ---------------------------------------------------------------- profile

const FieldRule& LineEditor::DezimalRegel(LineDecimal f) {
    static const FieldRule regeln[] = {
        ZeilenRegel("Strecke", "GlOLA[].Kabeltiefe"),
        ZeilenRegel("Strecke", "GlOLA[].OLAxBezugR"),
        ZeilenRegel("Strecke", "GlOLA[].OLAyBezugR"),
    };
    return regeln[std::size_t(f)];
}

EditText LineEditor::DezimalAendern(LineDecimal f, EditText t) {
    t.text = FieldDecimalComma(t.text);
    // A text with no digit (a lone comma) is no 0,0: it stays as typed,
    // stores nothing and is refused when the field is left.
    if (!NumEditPending(t.text) && !FieldRead(DezimalRegel(f), t.text).number) {
        dezimal_[std::size_t(f)] = t;
        return t;
    }
    std::int32_t z = t.caret;
    TAtom::Komma(t.text, z);
    t.caret = std::clamp<int>(z - 1, 0, int(charCount(t.text)));
    t.selStart = t.caret;
    t.selLength = 0;
    dezimal_[std::size_t(f)] = t;
    // A text that is no number yet (a lone minus) stores nothing; a value
    // outside the profile's geometry is refused (1E308 gave exactly 0 V),
    // with one message; the profile keeps its value.
    const FieldValue read = FieldRead(DezimalRegel(f), t.text);
    if (!read.number) return t;
    if (!read.ok) {
        SayError(read.message);
        return t;
    }
    // Stored as leaving the field keeps it, and the TVs along the line
    // calculated with it at once, as the kilometres are.
    if (TGlOLA* P = Profil()) {
        const double v = Gezeigt(kDezimalBild, read.value);
        switch (f) {
        case LineDecimal::Kabeltiefe: P->Kabeltiefe = v; break;
        case LineDecimal::xOLABezug: P->OLAxBezugR = v; break;
        case LineDecimal::yOLABezug: P->OLAyBezugR = v; break;
        }
        Refresh();
    }
    return t;
}

void LineEditor::DezimalVerlassen(LineDecimal f) {
    const std::optional<EditText> getippt = std::move(dezimal_[std::size_t(f)]);
    dezimal_[std::size_t(f)].reset();
    // The value is kept as the field shows it; what was typed was stored
    // and refreshed already.
    bool gerundet = false;
    if (TGlOLA* P = Profil(); P && getippt) {
        double* wert[] = {&P->Kabeltiefe, &P->OLAxBezugR, &P->OLAyBezugR};
        const double v = Gezeigt(kDezimalBild, *wert[std::size_t(f)]);
        gerundet = !(v == *wert[std::size_t(f)]);
        *wert[std::size_t(f)] = v;
        NichtGelesen(DezimalRegel(f), getippt->text, FormatFloat(kDezimalBild, *wert[std::size_t(f)]));
    }
    if (f == LineDecimal::Kabeltiefe) {
        if (gerundet) Refresh();
        KmVerlassen();
    } else if (gerundet) {
        Refresh();
    }
}

void LineEditor::NichtGelesen(const FieldRule& rule, const std::string& getippt, const std::string& bleibt) {
    // A lone minus is a number begun; anything else that reads as no number
    // (a lone comma) is refused once, when the field is left.
    if (NumEditPending(getippt)) return;
    const FieldValue v = FieldRead(rule, getippt);
    if (v.number) return;
    const auto& m = Messages();
    if (std::none_of(m.begin(), m.end(), [](const EditorMessage& x) { return x.kind == MessageKind::Error; }))
        SayError(v.message + "; es bleibt " + bleibt);
}

void LineEditor::BildAuf() {
    if (EKO_->BildAk >= EKO_->GleisZahl() - 1) return;
    ++EKO_->BildAk;
    BildFinden();
}

void LineEditor::BildAb() {
    if (EKO_->BildAk <= 1) return;
    --EKO_->BildAk;
    BildFinden();
}

void LineEditor::BildFinden() {
    if (const TGlOLA* P = Profil()) PreviewAuf(*P);
    Zeigen();
}

void LineEditor::BildVersatzFinden() {
    const TGlOLA* P = Profil();
    const TStrecke* R = EKO_->StreckeBezugObj;
    if (P && R && P->BildBezug1 >= 1 && P->BildBezug1 < std::int32_t(R->GlOLA.size()))
        PreviewAuf(R->GlOLA[std::size_t(P->BildBezug1)]);
}

// ---------------------------------------------------------------- the verbs

const LineNumInfo* LineNumber(LineCtl c) {
    for (const LineNumInfo& n : kNums)
        if (n.ctl == c) return &n;
    return nullptr;
}

LineCtl GridCtl(LineGrid g) {
    switch (g) {
    case LineGrid::Kappa: return C::KappaGrid;
    case LineGrid::Gleis: return C::GleisGrid;
    case LineGrid::OLA: return C::OLAGrid;
    case LineGrid::Seil: return C::SeilGrid;
    case LineGrid::Erder: return C::ErderGrid;
    case LineGrid::Fehl: return C::FehlGrid;
    }
    return C::Count;
}

std::optional<LineGrid> GridOf(LineCtl c) {
    for (LineGrid g : {LineGrid::Kappa, LineGrid::Gleis, LineGrid::OLA, LineGrid::Seil, LineGrid::Erder, LineGrid::Fehl})
        if (GridCtl(g) == c) return g;
    return std::nullopt;
}

void LineEditor::NewAction() {
    cleaned_ = C::Count;
    refused_ = C::Count;
    close_ = false;
    accepted_ = true;
}

void LineEditor::Text(LineCtl c, const EditText& t) {
    NewAction();
    if (!EKO_) return;
    if (const LineNumInfo* n = LineNumber(c)) {
        ZahlSetzen(c, *n, t.text);
        return;
    }
    EditText r = t;
    if (const auto f = Km(c)) r = KmTextAendern(*f, t);
    else if (const auto d = Decimal(c)) r = DezimalAendern(*d, t);
    else if (const auto x = TextField(c)) r = TextSetzen(*x, t);
    else return;
    if (r.text != t.text || r.selLength > 0) {
        cleaned_ = c;
        cleanedText_ = r;
    }
}

void LineEditor::Check(LineCtl c, bool on) {
    NewAction();
    if (!EKO_) return;
    if (const auto f = Flag(c)) SchalterSetzen(*f, on);
}

void LineEditor::Color(LineCtl c, TColor color) {
    NewAction();
    if (!EKO_) return;
    if (const auto f = ColorField(c)) FarbeSetzen(*f, color);
}

void LineEditor::Choose(LineCtl c, int index, const std::string& text) {
    NewAction();
    if (c == C::Pages) {
        if (index >= 0 && index < kLinePageCount) SeiteWechseln(LinePage(index));
        return;
    }
    if (!EKO_) return;
    if (const auto g = GridOf(c)) {
        ZeileWaehlen(*g, index);
        return;
    }
    switch (c) {
    case C::GleisGridSpalte:
        if (ZellenEditor(*EKO_, LineGrid::Gleis, Row(LineGrid::Gleis), index) == CellEditor::Profil)
            GleisProfilOeffnen(Row(LineGrid::Gleis));
        break;
    case C::CBBezugStr:
        BezugStreckeSetzen(*EKO_, StreckeKette_, text);
        Refresh();
        break;
    case C::RadioGroupFreq: FrequenzWaehlen(index); break;
    case C::CBStreckeSystem: SystemWaehlen(index); break;
    case C::CBOLAKopie:
        ProfilKopieren(*EKO_, index);
        Refresh();
        break;
    case C::RGVerbBild:
        VerbBildSetzen(*EKO_, index);
        Refresh();
        break;
    case C::CBOLASpiegel:
        ProfilSpiegeln(*EKO_, index);
        Refresh();
        break;
    default: break;
    }
}

void LineEditor::Click(LineCtl c) {
    NewAction();
    if (!EKO_) return;
    TGlOLA* P = Profil();
    switch (c) {
    case C::StreckeBezugButton:
        BezugStreckeVerlassen(*EKO_);
        Refresh();
        break;
    case C::ButtonStreckeAus:
        EKO_->BezText.ist = !EKO_->BezText.ist;
        geaendert_ = true;
        EKO_->RahmenSetzNeu();
        break;
    case C::ButtonStrLoe:
        // Deleting closes the dialog with "alles klar"; the plan window then
        // takes the line out.
        EKO_->Strecketot = true;
        geaendert_ = true;
        close_ = true;
        accepted_ = true;
        break;
    case C::ButtonKappaTeilen: Teilen(LineGrid::Kappa); break;
    case C::ButtonKappaZusam: Zusammen(LineGrid::Kappa); break;
    case C::ButtonGleisTeilen: Teilen(LineGrid::Gleis); break;
    case C::ButtonGleisZusam: Zusammen(LineGrid::Gleis); break;
    case C::ButtonErderTeilen: Teilen(LineGrid::Erder); break;
    case C::ButtonErderZusam: Zusammen(LineGrid::Erder); break;
    case C::ButtonSeilAnf:
        SeilAnfuegen(*EKO_);
        Refresh();
        break;
    case C::ButtonSeilEinf:
        SeilEinfuegen(*EKO_, Row(LineGrid::Seil));
        Refresh();
        break;
    case C::ButtonSeilLoe:
        SeilLoeschen(*EKO_, Row(LineGrid::Seil));
        Refresh();
        break;
    case C::ButtonFehlAnf:
        FehlAnfuegen(*EKO_);
        Refresh();
        break;
    case C::ButtonFehlEinf:
        FehlEinfuegen(*EKO_, Row(LineGrid::Fehl));
        Refresh();
        break;
    case C::ButtonFehlLoe:
        FehlLoeschen(*EKO_, Row(LineGrid::Fehl));
        Refresh();
        break;
    case C::ButtonQuelleAnf:
        if (P) LeiterAnfuegen(*P);
        Refresh();
        break;
    case C::ButtonQuelleLoe:
        if (P) LeiterLoeschen(*P, Row(LineGrid::OLA));
        Refresh();
        break;
    case C::SpeedButtonrauf:
        if (P) rows_[std::size_t(LineGrid::OLA)] = LeiterRauf(*P, Row(LineGrid::OLA));
        Refresh();
        break;
    case C::SpeedButtonrunter:
        if (P) rows_[std::size_t(LineGrid::OLA)] = LeiterRunter(*P, Row(LineGrid::OLA));
        Refresh();
        break;
    case C::ButtonNeuSetzen:
        if (P) StandardProfilSetzen(*P);
        Refresh();
        break;
    case C::SBBildAb: BildAb(); break;
    case C::SBBildAuf: BildAuf(); break;
    case C::ButtonBildFinden: BildFinden(); break;
    case C::ButtonBildVersatzfinden: BildVersatzFinden(); break;
    default: break;
    }
}

void LineEditor::Leave(LineCtl c) {
    NewAction();
    if (!EKO_) return;
    BeschriftungHalten();
    if (Km(c)) KmVerlassen();
    else if (const auto d = Decimal(c)) DezimalVerlassen(*d);
}

void LineEditor::Close(CloseWay how) {
    NewAction();
    BeschriftungHalten();
    if (EKO_ && kmGetippt_) {
        KmVerlassen();
        // Return in the km field confirms the km, not the dialog.
        if (how == CloseWay::Enter) return;
    }
    close_ = true;
    accepted_ = how != CloseWay::Cancel;
}

} // namespace beb
