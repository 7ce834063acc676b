#include "core/tv/matrix_window.h"

#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/line/strecke.h"
#include "core/signal/signal.h"
#include "core/tv/matrix_akku.h"
#include "core/tv/teilverb.h"

#include <algorithm>

namespace beb {

namespace {

constexpr const char* kAufteilungFehlt = "Aufteilung noch nicht berechnet";
constexpr const char* kKeineSpannung = " --> keine Spannung: ";

} // namespace

CouplingMatrixWindow::CouplingMatrixWindow() {
    zoom_ = 3;
    // Setting the bar to the zoom's whole part runs its change.
    ZeigerScrollBarChange(Trunc((long double)zoom_));
    Memo.clear();
    artAnzeige_ = 0;
    Matte.MemoMatrix = &Memo;
}

void CouplingMatrixWindow::NeueAktion() {
    druck_ = false;
    close_ = false;
    accepted_ = false;
}

void CouplingMatrixWindow::MatrixEdit(TTeilVerb& Prof, int TVABsch) {
    NeueAktion();
    MPF = &Prof;
    Abdex = TVABsch;
    Matte.iFreq = Prof.TVFrequenz ? 16.7 : 50;
    fahrstromSichtbar_ = Prof.ITVB != 0;
    kurzschlussSichtbar_ = Prof.ITVK != 0;
    kurz3kmSichtbar_ = Prof.ITVK3 != 0;
    artAnzeige_ = Prof.ITVB != 0 ? 0 : Prof.ITVK != 0 ? 1 : 2;
    auswahl_ = artAnzeige_;
    caption_ = "Koppelmatrix vom Abschnitt " + IntToStr(Abdex);
    RGBeeinflussungClick();
}

void CouplingMatrixWindow::Schliessen() {
    Matte.Freigeben();
    Matte.Sec = nullptr;
    gitter_ = {};
}

bool CouplingMatrixWindow::Rechnen(int k) {
    if (!MPF || Abdex < 1 || std::size_t(Abdex) >= MPF->TVBRech.size() || k < 0 || k > 2) {
        // Nothing bound: no current and no voltage to name.
        labelStrom_.clear();
        labelErgebnis_ = kKeineSpannung + std::string("Abschnitt ") + IntToStr(Abdex) + " gibt es nicht";
        gitter_ = {};
        return false;
    }
    TTeilVerb& t = *MPF;
    TAbBeleg& r = t.TVBRech.Own()[std::size_t(Abdex)];
    sec_ = MatrixEingabe(r, true);
    Matte.Sec = &sec_;
    Matte.MemoMatrix = &Memo;
    Matte.Kopf = {};
    Matte.Kopf.hasLine = t.StrBezugSystem != nullptr;
    if (Matte.Kopf.hasLine) Matte.Kopf.lineName = t.StrBezugSystem->BezText.t;
    Matte.Kopf.TV = t.TV;
    Matte.Kopf.tvLabel = t.BezText.t;
    Matte.Kopf.Abdex = Abdex;
    Matte.iFreq = t.TVFrequenz ? 16.7 : 50;

    // The case tried is named at once; until its distribution is computed no
    // voltage of an earlier case stands beside it.
    if (k == 0) labelStrom_ = "Fahrstrom: " + FormatFloat("#,##0.000 kA", t.ITVB);
    else if (k == 1) labelStrom_ = "Kurzschlussstrom: " + FormatFloat("#,##0.000 kA", t.ITVK) + "*0,7";
    else labelStrom_ = "Kurzschlussstrom + 3km: " + FormatFloat("#,##0.000 kA", t.ITVK3) + "*0,7";
    labelErgebnis_ = kAufteilungFehlt;

    const double strom[3] = {t.ITVB, t.ITVK * 0.7, t.ITVK3 * 0.7};
    // Whatever the case wrote reaches the record, also when the solver gives up.
    struct Zurueck {
        const MatrixSection& s;
        TAbBeleg& r;
        ~Zurueck() { MatrixAusgabe(s, r); }
    } zurueck{sec_, r};

    bool konvergiert = false;
    try {
        Matte.MatrixSetzen(strom[k]);
        DialogMatrixZeigen();
        // The iteration is bounded, so rails that never settle cannot hang the window.
        konvergiert = Matte.Iterieren();
        Matte.Verteilung(k);
    } catch (const EMatrixError& e) {
        // The window stays open and shows what was written before the failure.
        labelErgebnis_ = kKeineSpannung + std::string(e.what());
        SayError(e.what());
        return true;
    }

    const Tkoab& erd = k == 0 ? sec_.ErdstromBB : k == 1 ? sec_.ErdstromKK : sec_.ErdstromK3;
    const Tkoab& P = k == 0 ? sec_.UBProfil : k == 1 ? sec_.UKProfil : sec_.UK3Profil;
    if (erd.betr > 0) {
        labelErgebnis_ = " --> U-Realteil=" + FormatFloat("#,##0.0", P.re) + " U-Imaginärteil=" +
                         FormatFloat("#,##0.0", P.im) + " U-Betrag=" + FormatFloat("#,##0.0V", P.betr) +
                         " U-Winkel=" + FormatFloat("#,##0.0°", P.wink);
        // The calculation keeps such a voltage and lists the failure; so does the window.
        if (!konvergiert) labelErgebnis_ += std::string("  (") + kKeineKonvergenz + ")";
    }
    // The section's own inputs give no valid voltage (a boundary signal
    // missing, kilometres out of order, no soil, never computed): no value is
    // shown as one.
    if (!r.Ergebnis.Gueltig()) labelErgebnis_ = kKeineSpannung + r.Ergebnis.Grund;
    // A case switched off in the TV is none of the plan's: its distribution
    // is shown, its voltage is not.
    static const char* const kFall[3] = {"Fahrstrom ", "Kurzschlussstrom ", "Kurzschlussstrom + 3km "};
    const bool an[3] = {t.BStrom, t.TKS1, t.TKS2};
    if (!an[k]) labelErgebnis_ = kKeineSpannung + std::string(kFall[k]) + kFallAus;
    return true;
}

void CouplingMatrixWindow::RGBeeinflussungClick() {
    if (Rechnen(auswahl_) && Matte.Sec) DialogMatrixZeigen();
}

void CouplingMatrixWindow::FallButton(int k) {
    if (k < 0 || k > 2) return;
    artAnzeige_ = k;
    auswahl_ = k;
    Rechnen(k);
}

bool CouplingMatrixWindow::WertZelle(int row, int col) const {
    const int n = Matte.SpaltenMax;
    if (n < 1 || gitter_.zeilen.size() < std::size_t(n) + 1) return false;
    return row >= 1 && row <= n && ((col >= 1 && col <= n) || col == n + 2);
}

void CouplingMatrixWindow::EditWertExit(std::string text, int row, int col) {
    if (text.empty()) text = "0";
    if (col == Matte.SpaltenMax + 2)
        Memo.push_back("du hast für b" + IntToStr(row) + " den Wert " + text + " eingegeben");
    else
        Memo.push_back("du hast für a" + IntToStr(row) + IntToStr(col) + " den Wert " + text + " eingegeben");
    // The typed value enters no calculation: the grid shows the calculator's data.
    if (Matte.Sec) DialogMatrixZeigen();
}

void CouplingMatrixWindow::ZeigerScrollBarChange(std::int32_t position) {
    zoom_ = position;
    zeigerScrollPos_ = Trunc((long double)zoom_);
    SetZeigerZoomFaktor(zoom_);
}

void CouplingMatrixWindow::SetZeigerZoomFaktor(double v) {
    if (v <= 0.3) v = 0.3;
    if (v >= 8) v = 8;
    zoom_ = v;
    labelZeigerZoom_ = FormatFloat(" #0.0 ", zoom_);
}

// The product is taken in double: 500 times the double nearest 0.3 is 150
// there, but 149.99... in extended precision, which would cut a pixel.
std::int32_t CouplingMatrixWindow::ZeigerBreite() const { return Trunc((long double)(PlanBreite * zoom_)); }
std::int32_t CouplingMatrixWindow::ZeigerHoehe() const { return Trunc((long double)(PlanHoehe * zoom_)); }

void CouplingMatrixWindow::ZeigerbildZeichnen(Canvas& c) const {
    if (!MPF) return;
    MPF->ZeigerZeichnen(c, zoom_, TDarstellung::stPlan, Abdex, auswahl_, 0, 0, {}, PlanBreite, PlanHoehe);
}

std::vector<std::string> CouplingMatrixWindow::Prueftext() const {
    std::vector<std::string> z;
    z.reserve(Memo.size());
    for (const std::string& s : Memo) z.push_back("         " + s);
    return z;
}

// ---- the verbs ----

void CouplingMatrixWindow::Choose(Ctl c, int index, const std::string&) {
    NeueAktion();
    // The bar runs from 0 to 8.
    if (c == Ctl::ZeigerScrollBar) ZeigerScrollBarChange(std::clamp(index, 0, 8));
}

void CouplingMatrixWindow::Click(Ctl c) {
    NeueAktion();
    // A hidden case button is a case the TV has no current for.
    switch (c) {
    case Ctl::ButtonFahrstrom: if (fahrstromSichtbar_) FallButton(0); break;
    case Ctl::ButtonKurzschluss: if (kurzschlussSichtbar_) FallButton(1); break;
    case Ctl::ButtonKurz3km: if (kurz3kmSichtbar_) FallButton(2); break;
    case Ctl::ButtonDrucken: druck_ = true; break;
    default: break;
    }
}

void CouplingMatrixWindow::Cell(Ctl c, int row, int col, int, const std::string& text) {
    NeueAktion();
    if (c != Ctl::MAGitter || !WertZelle(row, col)) return;
    // The cell takes what its rule takes, as typed or pasted.
    const FieldInput in = FieldEnter(kWertRegel, text);
    if (!in.accepted) {
        SayError(in.message);
        return;
    }
    const FieldValue v = FieldRead(kWertRegel, in.text);
    if (!v.ok) {
        SayError(v.message);
        return;
    }
    EditWertExit(in.text, row, col);
}

void CouplingMatrixWindow::Close(CloseWay how) {
    NeueAktion();
    if (how == CloseWay::Enter) return;
    close_ = true;
    accepted_ = how == CloseWay::Ok;
}

EditorView<MatrixCtl> CouplingMatrixWindow::View() const {
    EditorView<Ctl> v;
    v.caption = caption_.empty() ? "Koppelmatrix" : caption_;
    v.messages = Messages();
    v.close = close_;
    v.accepted = accepted_;

    GridView& g = v[Ctl::MAGitter].grid;
    g.cells = gitter_.zeilen;
    g.widths = gitter_.breiten;
    for (int r = 1; r < g.rows(); ++r)
        for (int c = 0; c < int(gitter_.breiten.size()); ++c)
            if (WertZelle(r, c)) g.SetEdit(r, c, CellEdit{CellEdit::Kind::Text, kWertRegel, {}});

    std::string memo;
    for (const std::string& s : Memo) {
        if (!memo.empty()) memo += '\n';
        memo += s;
    }
    v[Ctl::MemoMatrix].text = std::move(memo);

    ControlView& bar = v[Ctl::ZeigerScrollBar];
    bar.itemIndex = zeigerScrollPos_;
    bar.upDown = true;
    bar.upDownMin = 0;
    bar.upDownMax = 8;
    v[Ctl::LabelZeigerZoom].text = labelZeigerZoom_;
    v[Ctl::LabelErgebnis].text = labelErgebnis_;
    v[Ctl::LabelStrom].text = labelStrom_;

    const struct {
        Ctl c;
        const char* text;
        bool visible;
    } knoepfe[] = {{Ctl::ButtonFahrstrom, "Fahrstrom", fahrstromSichtbar_},
                   {Ctl::ButtonKurzschluss, "Kurzschluss", kurzschlussSichtbar_},
                   {Ctl::ButtonKurz3km, "Kurz + 3km", kurz3kmSichtbar_},
                   {Ctl::ButtonDrucken, "Prüfprotokoll Drucken", true}};
    for (const auto& k : knoepfe) {
        v[k.c].text = k.text;
        v[k.c].visible = k.visible;
    }
    return v;
}

} // namespace beb
