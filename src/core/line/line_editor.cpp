#include "core/line/line_editor.h"

#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/dialogs/controls.h"
#include "core/dialogs/field_rules.h"
#include "core/line/line_profile_edit.h"
#include "core/line/strecke.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace beb {

namespace {

const char* const kZuGross = "Eingabe zu groß (max 1000)";

EditText AmEnde(std::string text) {
    EditText t;
    t.caret = int(charCount(text));
    t.selStart = t.caret;
    t.text = std::move(text);
    return t;
}

// The value a decimal text of the refresh stands for (the controls' change
// handlers read the shown text back).
double ZurueckGelesen(std::string_view pattern, double v) {
    double w = v;
    return TryStrToFloat(FormatFloat(pattern, v), w) ? w : v;
}

} // namespace

// ---------------------------------------------------------------- opening

void LineEditor::Begin(TStrecke* FO, TStrecke* FStrecke, std::int32_t KTMZ, bool Anzeige, StreckeAktu tvAktu) {
    EKO_ = FO;
    StreckeKette_ = FStrecke;
    MaxKTZahl_ = KTMZ;
    StrGrafListe_ = Anzeige;
    tvAktu_ = std::move(tvAktu);
    close_ = false;
    preview_.reset();
    EKO_->SetMarked(true);
    EKO_->Strecketot = false;
    if (EKO_->BildAk == 0) EKO_->BildAk = 1;
    Refresh();
    EKO_->RahmenSetzNeu();
    switch (EKO_->StreckeAnzeige) {
    case 1: page_ = LinePage::Anordnung; break;
    case 3: page_ = LinePage::Strecke; break;
    case 4: page_ = LinePage::OLA; break;
    default: break;
    }
    if (page_ == LinePage::OLA) {
        if (const TGlOLA* P = Profil(); P && P->IstBild) BildFinden();
    }
}

void LineEditor::End() {
    if (!EKO_) return;
    // The grids go back to two rows.
    for (auto& r : rows_) r = std::min(r, 1);
    EKO_->SetMarked(false);
    BezugsgleiseAktualisieren(StreckeKette_);
    if (tvAktu_) tvAktu_(*EKO_);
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

// ---------------------------------------------------------------- refresh

// What the refresh's filling of the controls makes their change handlers do:
// typed positions held at the plot-size limits, the label's width kept right
// of its x, kms and decimals taken back from their shown texts, and the
// frequency kept consistent with the supply system.
void LineEditor::HandlerRegeln() {
    TStrecke& s = *EKO_;
    for (LineNum f : {LineNum::StrTextX, LineNum::StrTextY, LineNum::StrTextHoehe, LineNum::StrWeite,
                      LineNum::PlanStrX, LineNum::PlanStrY, LineNum::PlanStrW, LineNum::PlanStrA,
                      LineNum::NAx1Kappa, LineNum::NAykmKappa, LineNum::NAx1Gleise, LineNum::NAykmGleise,
                      LineNum::NAykmSeil, LineNum::NAx1Erder, LineNum::NAykmErder, LineNum::NAykmFehl,
                      LineNum::NAxOLA, LineNum::NAyOLA}) {
        std::int32_t v = 0;
        switch (f) {
        case LineNum::StrTextX: v = s.BezText.x; break;
        case LineNum::StrTextY: v = s.BezText.y; break;
        case LineNum::StrTextHoehe: v = s.BezText.h; break;
        case LineNum::StrWeite: v = s.BezText.w; break;
        case LineNum::PlanStrX: v = s.PlanStrecke.GleisX; break;
        case LineNum::PlanStrY: v = s.PlanStrecke.GleisY; break;
        case LineNum::PlanStrW: v = s.PlanStrecke.GleisW; break;
        case LineNum::PlanStrA: v = s.PlanStrecke.GleisA; break;
        case LineNum::NAx1Kappa: v = s.NAx1Kappa; break;
        case LineNum::NAykmKappa: v = s.NAykmKappa; break;
        case LineNum::NAx1Gleise: v = s.NAx1Gleise; break;
        case LineNum::NAykmGleise: v = s.NAykmGleise; break;
        case LineNum::NAykmSeil: v = s.NAykmSeile; break;
        case LineNum::NAx1Erder: v = s.NAx1Erder; break;
        case LineNum::NAykmErder: v = s.NAykmErder; break;
        case LineNum::NAykmFehl: v = s.NAykmFehler; break;
        case LineNum::NAxOLA:
        case LineNum::NAyOLA: {
            const TGlOLA* P = Profil();
            if (!P) continue;
            v = f == LineNum::NAxOLA ? P->NAxOLA : P->NAyOLA;
            break;
        }
        default: continue;
        }
        ZahlRegel(f, v);
    }

    labelFehler_.clear();
    for (int i = 0; i < 4; ++i) {
        const KmFeld f = KmFeld(i);
        const bool zuGross = KmAchseSetzen(s, f, ZurueckGelesen("#,##0.000", KmWert(s, f)));
        kmSilver_[std::size_t(i)] = zuGross;
        if (zuGross) labelFehler_ = kZuGross;
        kmTexts_[std::size_t(i)] = AmEnde(FormatFloat("#,##0.000", KmWert(s, f)));
    }

    if (TGlOLA* P = Profil()) {
        P->Kabeltiefe = ZurueckGelesen("##0.0", P->Kabeltiefe);
        P->OLAxBezugR = ZurueckGelesen("##0.0", P->OLAxBezugR);
        P->OLAyBezugR = ZurueckGelesen("##0.0", P->OLAyBezugR);
        dezimal_[0] = AmEnde(FormatFloat("##0.0", P->Kabeltiefe));
        dezimal_[1] = AmEnde(FormatFloat("##0.0", P->OLAxBezugR));
        dezimal_[2] = AmEnde(FormatFloat("##0.0", P->OLAyBezugR));
    }

    if (s.OLSystem > 0 && !s.Frequenz) s.OLSystem = kSystem3;
    if (s.OLSystem == kSystem3 && s.Frequenz) s.Frequenz = false;
}

void LineEditor::Refresh() {
    if (!EKO_) return;
    TStrecke& s = *EKO_;

    // The partial connections along this line see each change; they run
    // before the derived data below is renewed.
    if (tvAktu_) tvAktu_(s);

    // A shown profile must exist (a join may have taken the last one).
    if (s.GlOLA.size() >= 2) s.BildAk = std::clamp<std::int32_t>(s.BildAk, 1, std::int32_t(s.GlOLA.size()) - 1);

    HandlerRegeln();

    if (s.StreckeBezugObj) {
        s.NAyBezug = s.StreckeBezugObj->PlanStrecke.GleisY;
    } else {
        s.BezLinieLi = false;
        s.BezLinieRe = false;
    }

    meldungen_.Kappa = KappaTabellePruefen(s);
    meldungen_.Gleis = GleisTabellePruefen(s);
    if (s.Beproo) tabOLACaption_ = "Fahrleitung";

    if (TGlOLA* P = Profil()) {
        s.Sortieren(s.BildAk);
        if (P->OLALtgZahl < P->BezugsgleisOrd1) P->BezugsgleisOrd1 = 0;
        if (!s.StreckeBezugObj)
            for (std::int32_t k = 1; k <= P->OLALtgZahl; ++k) P->OLALtg[std::size_t(k)].Uebernommen = false;
        if (s.BildAk >= 2 && P->HorzBild != P->VertBild) ProfilAnhaengen(s, s.BildAk);
        if (!P->HorzBild && !P->VertBild) verbIndex_ = 0;
        else if (P->HorzBild && !P->VertBild) verbIndex_ = 1;
        else if (!P->HorzBild && P->VertBild) verbIndex_ = 2;
    }

    meldungen_.Seil = SeilTabellePruefen(s);
    if (s.SeilZahl() == 2) {
        s.SeilkmAnfZeigen = true;
        s.SeilkmEndeZeigen = true;
    }
    meldungen_.Erder = ErderTabellePruefen(s);
    meldungen_.Fehler = FehlerTabellePruefen(s);

    ZeilenBegrenzen();
    s.RahmenSetzNeu();
    okModal_ = true;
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
    Refresh();
}

void LineEditor::ZeileWaehlen(LineGrid g, std::int32_t row) {
    rows_[std::size_t(g)] = row;
    ZeilenBegrenzen();
    if (g == LineGrid::Gleis || g == LineGrid::Seil || g == LineGrid::Erder || g == LineGrid::OLA) Refresh();
}

void LineEditor::GleisProfilOeffnen(std::int32_t r) {
    if (r < 1 || r >= std::int32_t(EKO_->GlOLA.size())) return;
    rows_[std::size_t(LineGrid::Gleis)] = r;
    EKO_->BildAk = r;
    PreviewAuf(EKO_->GlOLA[std::size_t(r)]);
    page_ = LinePage::OLA;
    Refresh();
}

void LineEditor::ZelleSetzen(LineGrid g, std::int32_t r, std::int32_t c, const std::string& text) {
    std::string hinweis;
    try {
        if (g == LineGrid::OLA) {
            TGlOLA* P = Profil();
            if (!P) return;
            switch (ZellenEditor(*EKO_, g, r, c)) {
            case CellEditor::Abstand: hinweis = LeiterZahlSetzen(*P, r, c, text); break;
            case CellEditor::Text: LeiterTextSetzen(*P, r, c, text); break;
            default: return;
            }
        } else {
            hinweis = beb::ZelleSetzen(*EKO_, g, r, c, text, PlotX());
        }
    } catch (const std::invalid_argument& x) {
        // A text that is no number: the line keeps the value it had.
        SayError(x.what());
        return;
    }
    Refresh();
    if (!hinweis.empty()) SayWarning(hinweis);
}

void LineEditor::GleisKlasseWaehlen(std::int32_t r, std::int32_t index) {
    GleisKlasseSetzen(*EKO_, r, index);
    Refresh();
}

void LineEditor::LeiterTypWaehlen(std::int32_t r, std::int32_t item) {
    if (TGlOLA* P = Profil()) beb::LeiterTypWaehlen(*P, r, item);
    Refresh();
}

void LineEditor::Teilen(LineGrid g) {
    AbschnittTeilen(*EKO_, g, Row(g));
    Refresh();
}

void LineEditor::Zusammen(LineGrid g) {
    AbschnittZusammen(*EKO_, g, Row(g));
    Refresh();
}

void LineEditor::SeilAnf() {
    SeilAnfuegen(*EKO_);
    Refresh();
}
void LineEditor::SeilEinf() {
    SeilEinfuegen(*EKO_, Row(LineGrid::Seil));
    Refresh();
}
void LineEditor::SeilLoe() {
    SeilLoeschen(*EKO_, Row(LineGrid::Seil));
    Refresh();
}
void LineEditor::FehlAnf() {
    FehlAnfuegen(*EKO_);
    Refresh();
}
void LineEditor::FehlEinf() {
    FehlEinfuegen(*EKO_, Row(LineGrid::Fehl));
    Refresh();
}
void LineEditor::FehlLoe() {
    FehlLoeschen(*EKO_, Row(LineGrid::Fehl));
    Refresh();
}

// ---------------------------------------------------------------- km axis

EditText LineEditor::KmTextAendern(KmFeld f, EditText t) {
    t.text = FieldDecimalComma(t.text);
    TAtom::Komma2(t);
    const std::size_t i = std::size_t(f);
    kmTexts_[i] = t;
    okModal_ = false;
    double v = 0;
    if (!TryStrToFloat(t.text, v) || !std::isfinite(v)) {
        // One message beside the field; the line keeps its km until the
        // text reads as a number, and leaving the field shows that km again.
        kmSilver_[i] = true;
        labelFehler_ = "'" + t.text + "' ist keine Zahl";
        return t;
    }
    const bool zuGross = KmAchseSetzen(*EKO_, f, v);
    kmSilver_[i] = zuGross;
    labelFehler_ = zuGross ? kZuGross : "";
    okModal_ = false;
    return t;
}

void LineEditor::KmVerlassen() {
    Refresh();
    EKO_->RahmenSetzNeu();
    okModal_ = true;
}

// ---------------------------------------------------------------- supply and reference

void LineEditor::SystemWaehlen(std::int32_t index) {
    TStrecke& s = *EKO_;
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

void LineEditor::BezugWaehlen(const std::string& name) {
    BezugStreckeSetzen(*EKO_, StreckeKette_, name);
    Refresh();
    EKO_->RahmenSetzNeu();
}

void LineEditor::BezugVerlassen() {
    BezugStreckeVerlassen(*EKO_);
    Refresh();
    EKO_->RahmenSetzNeu();
}

// ---------------------------------------------------------------- line data

std::int32_t LineEditor::ZahlRegel(LineNum f, std::int32_t v) {
    TStrecke& s = *EKO_;
    auto bis = [&](std::int32_t limit) {
        if (v > limit) v = limit;
    };
    switch (f) {
    case LineNum::StrTextX:
        bis(PlotX());
        s.BezText.x = v;
        if (s.BezText.x > s.BezText.w) s.BezText.w = AddChecked(s.BezText.x, 100);
        break;
    case LineNum::StrTextY: bis(PlotY()), s.BezText.y = v; break;
    case LineNum::StrWeite:
        // A width is the right end of the text, a plan x.
        bis(PlotX());
        s.BezText.w = v;
        if (s.BezText.w < s.BezText.x) s.BezText.x = SubChecked(s.BezText.w, 100);
        break;
    case LineNum::StrTextHoehe: s.BezText.h = v; break;
    case LineNum::NAx1Kappa: bis(PlotX()), s.NAx1Kappa = v; break;
    case LineNum::NAykmKappa: bis(PlotY()), s.NAykmKappa = v; break;
    case LineNum::NAx1Gleise: bis(PlotX()), s.NAx1Gleise = v; break;
    case LineNum::NAykmGleise: bis(PlotY()), s.NAykmGleise = v; break;
    case LineNum::NAykmSeil: bis(PlotY()), s.NAykmSeile = v; break;
    case LineNum::NAx1Erder: bis(PlotX()), s.NAx1Erder = v; break;
    case LineNum::NAykmErder: bis(PlotY()), s.NAykmErder = v; break;
    case LineNum::NAykmFehl: bis(PlotY()), s.NAykmFehler = v; break;
    case LineNum::PlanStrX: bis(PlotX()), s.PlanStrecke.GleisX = v; break;
    case LineNum::PlanStrY: bis(PlotY()), s.PlanStrecke.GleisY = v; break;
    case LineNum::PlanStrW: bis(PlotX()), s.PlanStrecke.GleisW = v; break;
    case LineNum::PlanStrA: bis(PlotX()), s.PlanStrecke.GleisA = v; break;
    case LineNum::OLAHoehe:
    case LineNum::OLABreite:
    case LineNum::OLAGleis:
    case LineNum::OLAAbstand:
    case LineNum::NAxOLA:
    case LineNum::NAyOLA: {
        TGlOLA* P = Profil();
        if (!P) break;
        if (f == LineNum::OLAHoehe) P->OLAHoehe = v;
        else if (f == LineNum::OLABreite) P->OLABreite = v;
        else if (f == LineNum::OLAGleis) P->OLAGleis = v;
        else if (f == LineNum::OLAAbstand) P->OLAAbstand = v;
        else if (f == LineNum::NAxOLA) bis(PlotX()), P->NAxOLA = v;
        else bis(PlotY()), P->NAyOLA = v;
        break;
    }
    }
    return v;
}

std::int32_t LineEditor::ZahlSetzen(LineNum f, std::int32_t value) {
    const std::int32_t v = ZahlRegel(f, value);
    if (f >= LineNum::OLAHoehe) Refresh();
    else EKO_->RahmenSetzNeu();
    return v;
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
        s.RahmenSetzNeu();
        Refresh();
        return;
    }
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
        return;
    case LineFlag::BildNull:
    case LineFlag::KabelAn:
        if (TGlOLA* P = Profil()) (f == LineFlag::BildNull ? P->IstBild : P->KabelAN) = on;
        Refresh();
        return;
    }
    s.RahmenSetzNeu();
}

void LineEditor::StreckeAus() {
    EKO_->BezText.ist = !EKO_->BezText.ist;
    EKO_->RahmenSetzNeu();
}

void LineEditor::StrLoe() {
    EKO_->Strecketot = true;
    close_ = true;
}

// ---------------------------------------------------------------- profile

const FieldRule& LineEditor::DezimalRegel(LineDecimal f) {
    static constexpr FieldRule regeln[] = {
        FieldRule::Decimal(0, 100, "m"),     // Kabeltiefe
        FieldRule::Decimal(-1000, 1000, "m"), // Seitenversatz, as a track distance
        FieldRule::Decimal(-100, 100, "m"),   // Höhenversatz, as a conductor height
    };
    return regeln[std::size_t(f)];
}

EditText LineEditor::DezimalAendern(LineDecimal f, EditText t) {
    t.text = FieldDecimalComma(t.text);
    std::int32_t z = t.caret;
    TAtom::Komma(t.text, z);
    t.caret = std::clamp<int>(z - 1, 0, int(charCount(t.text)));
    t.selStart = t.caret;
    t.selLength = 0;
    dezimal_[std::size_t(f)] = t;
    // A text that is no number (a lone minus) stores nothing; the value that
    // is stored keeps within the bounds of the profile's geometry, as the
    // conductor heights do (1E308 gave exactly 0 V).
    const FieldValue read = FieldRead(DezimalRegel(f), t.text);
    if (!read.number) return t;
    const double v = read.value;
    if (TGlOLA* P = Profil()) {
        switch (f) {
        case LineDecimal::Kabeltiefe: P->Kabeltiefe = v; break;
        case LineDecimal::xOLABezug: P->OLAxBezugR = v; break;
        case LineDecimal::yOLABezug: P->OLAyBezugR = v; break;
        }
    }
    return t;
}

void LineEditor::DezimalVerlassen(LineDecimal f) {
    if (f == LineDecimal::Kabeltiefe) KmVerlassen();
    else Refresh();
}

void LineEditor::QuelleAnf() {
    if (TGlOLA* P = Profil()) LeiterAnfuegen(*P);
    Refresh();
}

void LineEditor::QuelleLoe() {
    if (TGlOLA* P = Profil()) LeiterLoeschen(*P, Row(LineGrid::OLA));
    Refresh();
}

void LineEditor::Rauf() {
    if (TGlOLA* P = Profil()) rows_[std::size_t(LineGrid::OLA)] = LeiterRauf(*P, Row(LineGrid::OLA));
    Refresh();
}

void LineEditor::Runter() {
    if (TGlOLA* P = Profil()) rows_[std::size_t(LineGrid::OLA)] = LeiterRunter(*P, Row(LineGrid::OLA));
    Refresh();
}

void LineEditor::NeuSetzen() {
    if (TGlOLA* P = Profil()) StandardProfilSetzen(*P);
    Refresh();
}

void LineEditor::KopieWaehlen(std::int32_t index) {
    ProfilKopieren(*EKO_, index);
    Refresh();
}

void LineEditor::SpiegelWaehlen(std::int32_t index) {
    ProfilSpiegeln(*EKO_, index);
    Refresh();
}

void LineEditor::VerbBildWaehlen(std::int32_t index) {
    VerbBildSetzen(*EKO_, index);
    Refresh();
}

void LineEditor::BildAuf() {
    if (EKO_->BildAk >= EKO_->GleisZahl() - 1) return;
    ++EKO_->BildAk;
    if (const TGlOLA* P = Profil()) PreviewAuf(*P);
    Refresh();
}

void LineEditor::BildAb() {
    if (EKO_->BildAk <= 1) return;
    --EKO_->BildAk;
    if (const TGlOLA* P = Profil()) PreviewAuf(*P);
    Refresh();
}

void LineEditor::BildFinden() {
    if (const TGlOLA* P = Profil()) PreviewAuf(*P);
    Refresh();
}

void LineEditor::BildVersatzFinden() {
    const TGlOLA* P = Profil();
    const TStrecke* R = EKO_->StreckeBezugObj;
    if (P && R && P->BildBezug1 >= 1 && P->BildBezug1 < std::int32_t(R->GlOLA.size()))
        PreviewAuf(R->GlOLA[std::size_t(P->BildBezug1)]);
    Refresh();
}


// ---------------------------------------------------------------- controls

namespace {

using C = LineCtl;

constexpr LineNumInfo kNums[] = {
    {C::NEStrTextX, LineNum::StrTextX, -2000, 2000},      {C::NEStrTextY, LineNum::StrTextY, -2000, 2000},
    {C::NEStrWeite, LineNum::StrWeite, -1000, 2000},      {C::NEStrTextHoehe, LineNum::StrTextHoehe, 0, 20},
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

} // namespace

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

CellEditor LineEditor::CellKind(LineGrid g, std::int32_t row, std::int32_t col) const {
    return EKO_ ? ZellenEditor(*EKO_, g, row, col) : CellEditor::Keins;
}

const std::vector<std::string>& LineEditor::CellItems(CellEditor kind) {
    static const std::vector<std::string> klassen{"zweigl.", "3-6 Gl", " >7 Gl", "eingl."};
    static const std::vector<std::string> arten = [] {
        std::vector<std::string> a;
        for (int k = 0; k < 15; ++k) a.emplace_back(LtgArtAusAuswahl(k)->chooserText);
        return a;
    }();
    static const std::vector<std::string> keine;
    return kind == CellEditor::Klasse ? klassen : kind == CellEditor::LtgArt ? arten : keine;
}

// What the grids' cells accept as typed or pasted: digits (and a comma, a
// minus) as the line's tables always took them ("." is the decimal comma);
// the table rules hold, refuse or warn with their own message.
const FieldRule& LineEditor::CellRule(CellEditor kind) {
    static constexpr FieldRule km = FieldRule::Decimal(0, 1000);
    static constexpr FieldRule whole = FieldRule::Whole(0, 10000);
    static constexpr FieldRule sign = FieldRule::Decimal(-1000, 1000);
    switch (kind) {
    case CellEditor::Km: return km;
    case CellEditor::Ganzzahl: return whole;
    case CellEditor::KmNeg:
    case CellEditor::Abstand: return sign;
    default: return kTextField;
    }
}

void LineEditor::NewAction() {
    cleaned_ = C::Count;
    refused_ = C::Count;
}

void LineEditor::Text(LineCtl c, const EditText& t) {
    NewAction();
    if (!EKO_) return;
    if (const LineNumInfo* n = LineNumber(c)) {
        std::string s = t.text;
        // A text that is no whole number stays as typed; the line keeps its value.
        if (const auto v = NumEditParse(s)) ZahlSetzen(n->f, *v);
        else refused_ = c;
        return;
    }
    EditText r = t;
    if (const auto f = Km(c)) r = KmTextAendern(*f, t);
    else if (const auto d = Decimal(c)) r = DezimalAendern(*d, t);
    else if (const auto x = TextField(c)) r = TextSetzen(*x, t);
    else if (const auto g = GridOf(c)) {
        const auto [row, col] = cells_[std::size_t(*g)];
        const CellEditor kind = ZellenEditor(*EKO_, *g, row, col);
        if (kind == CellEditor::Klasse || kind == CellEditor::LtgArt) {
            const auto& items = CellItems(kind);
            const auto it = std::find(items.begin(), items.end(), t.text);
            const std::int32_t index = it == items.end() ? -1 : std::int32_t(it - items.begin());
            if (kind == CellEditor::Klasse) GleisKlasseWaehlen(row, index);
            else LeiterTypWaehlen(row, index);
        } else {
            ZelleSetzen(*g, row, col, t.text);
        }
        return;
    } else return;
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
        if (text.empty()) {
            ZeileWaehlen(*g, index);
            return;
        }
        std::int32_t col = 0;
        if (!TryStrToInt(text, col)) return;
        cells_[std::size_t(*g)] = {index, col};
        if (ZellenEditor(*EKO_, *g, index, col) == CellEditor::Profil) GleisProfilOeffnen(index);
        return;
    }
    switch (c) {
    case C::CBBezugStr: BezugWaehlen(text); break;
    case C::RadioGroupFreq: FrequenzWaehlen(index); break;
    case C::CBStreckeSystem: SystemWaehlen(index); break;
    case C::CBOLAKopie: KopieWaehlen(index); break;
    case C::RGVerbBild: VerbBildWaehlen(index); break;
    case C::CBOLASpiegel: SpiegelWaehlen(index); break;
    default: break;
    }
}

void LineEditor::Click(LineCtl c) {
    NewAction();
    if (!EKO_) return;
    switch (c) {
    case C::StreckeBezugButton: BezugVerlassen(); break;
    case C::ButtonStreckeAus: StreckeAus(); break;
    case C::ButtonStrLoe: StrLoe(); break;
    case C::ButtonKappaTeilen: Teilen(LineGrid::Kappa); break;
    case C::ButtonKappaZusam: Zusammen(LineGrid::Kappa); break;
    case C::ButtonGleisTeilen: Teilen(LineGrid::Gleis); break;
    case C::ButtonGleisZusam: Zusammen(LineGrid::Gleis); break;
    case C::ButtonErderTeilen: Teilen(LineGrid::Erder); break;
    case C::ButtonErderZusam: Zusammen(LineGrid::Erder); break;
    case C::ButtonSeilAnf: SeilAnf(); break;
    case C::ButtonSeilEinf: SeilEinf(); break;
    case C::ButtonSeilLoe: SeilLoe(); break;
    case C::ButtonFehlAnf: FehlAnf(); break;
    case C::ButtonFehlEinf: FehlEinf(); break;
    case C::ButtonFehlLoe: FehlLoe(); break;
    case C::ButtonQuelleAnf: QuelleAnf(); break;
    case C::ButtonQuelleLoe: QuelleLoe(); break;
    case C::SpeedButtonrauf: Rauf(); break;
    case C::SpeedButtonrunter: Runter(); break;
    case C::ButtonNeuSetzen: NeuSetzen(); break;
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
    if (Km(c)) KmVerlassen();
    else if (const auto d = Decimal(c)) DezimalVerlassen(*d);
}

} // namespace beb
