#include "core/tv/matrix_window.h"

#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/tv/matrix_akku.h"
#include "core/line/strecke.h"
#include "core/tv/teilverb.h"

namespace beb {

CouplingMatrixWindow::CouplingMatrixWindow() {
    ZeigerZoom = 3;
    // Setting the bar to the zoom's whole part runs its change.
    ZeigerScrollBarChange(Trunc((long double)ZeigerZoom));
    Memo.clear();
    ArtAnzeige = 0;
    Matte.MemoMatrix = &Memo;
}

void CouplingMatrixWindow::MatrixEdit(TTeilVerb& Prof, int TVABsch) {
    MPF = &Prof;
    Abdex = TVABsch;
    Matte.iFreq = Prof.TVFrequenz ? 16.7 : 50;
    FahrstromSichtbar = Prof.ITVB != 0;
    KurzschlussSichtbar = Prof.ITVK != 0;
    Kurz3kmSichtbar = Prof.ITVK3 != 0;
    ArtAnzeige = Prof.ITVB != 0 ? 0 : Prof.ITVK != 0 ? 1 : 2;
    Auswahl = ArtAnzeige;
    Caption = "Koppelmatrix vom Abschnitt " + IntToStr(Abdex);
    RGBeeinflussungClick();
}

void CouplingMatrixWindow::Schliessen() {
    Matte.Freigeben();
    Matte.Sec = nullptr;
    gitter_ = {};
}

bool CouplingMatrixWindow::Rechnen(int k) {
    if (!MPF || Abdex < 1 || std::size_t(Abdex) >= MPF->TVBRech.size() || k < 0 || k > 2) return false;
    TTeilVerb& t = *MPF;
    TAbBeleg& r = t.TVBRech[std::size_t(Abdex)];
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

    const double strom[3] = {t.ITVB, t.ITVK * 0.7, t.ITVK3 * 0.7};
    // Whatever the case wrote reaches the record, also when the solver gives up.
    struct Zurueck {
        const MatrixSection& s;
        TAbBeleg& r;
        ~Zurueck() { MatrixAusgabe(s, r); }
    } zurueck{sec_, r};

    Matte.MatrixSetzen(strom[k]);
    DialogMatrixZeigen();
    if (k == 0) LabelStrom = "Fahrstrom: " + FormatFloat("#,##0.000 kA", t.ITVB);
    else if (k == 1) LabelStrom = "Kurzschlussstrom: " + FormatFloat("#,##0.000 kA", t.ITVK) + "*0,7";
    else LabelStrom = "Kurzschlussstrom + 3km: " + FormatFloat("#,##0.000 kA", t.ITVK3) + "*0,7";
    // The iteration is bounded, so rails that never settle cannot hang the window.
    Matte.Iterieren();
    Matte.Verteilung(k);

    const Tkoab& erd = k == 0 ? sec_.ErdstromBB : k == 1 ? sec_.ErdstromKK : sec_.ErdstromK3;
    const Tkoab& P = k == 0 ? sec_.UBProfil : k == 1 ? sec_.UKProfil : sec_.UK3Profil;
    if (erd.betr > 0)
        LabelErgebnis = " --> U-Realteil=" + FormatFloat("#,##0.0", P.re) + " U-Imaginärteil=" +
                        FormatFloat("#,##0.0", P.im) + " U-Betrag=" + FormatFloat("#,##0.0V", P.betr) +
                        " U-Winkel=" + FormatFloat("#,##0.0°", P.wink);
    else
        LabelErgebnis = "Aufteilung noch nicht berechnet";
    // The section's own inputs give no valid voltage (a boundary signal
    // missing, kilometres out of order, no soil): no value is shown as one.
    if (r.Ergebnis.Zustand == ErgebnisZustand::Fehler) LabelErgebnis = " --> keine Spannung: " + r.Ergebnis.Grund;
    return true;
}

void CouplingMatrixWindow::RGBeeinflussungClick() {
    if (Rechnen(Auswahl)) DialogMatrixZeigen();
}

void CouplingMatrixWindow::FallButton(int k) {
    if (k < 0 || k > 2) return;
    ArtAnzeige = k;
    Auswahl = k;
    Rechnen(k);
}

void CouplingMatrixWindow::EditWertExit(std::string text, int row, int col) {
    if (text.empty()) text = "0";
    if (Matte.SpaltenMax > 0 && col == Matte.SpaltenMax + 2)
        Memo.push_back("du hast für b" + IntToStr(row) + " den Wert " + text + " eingegeben");
    else
        Memo.push_back("du hast für a" + IntToStr(row) + IntToStr(col) + " den Wert " + text + " eingegeben");
    // The typed value enters no calculation: the grid shows the calculator's data.
    if (Matte.Sec) DialogMatrixZeigen();
}

bool CouplingMatrixWindow::EditWertTaste(char32_t key) {
    return (key >= U'0' && key <= U'9') || key == U',' || key == U'-' || key == 8;
}

void CouplingMatrixWindow::ZeigerScrollBarChange(std::int32_t position) {
    ZeigerZoom = position;
    ZeigerScrollPos = Trunc((long double)ZeigerZoom);
    SetZeigerZoomFaktor(ZeigerZoom);
}

void CouplingMatrixWindow::SetZeigerZoomFaktor(double v) {
    if (v <= 0.3) v = 0.3;
    if (v >= 8) v = 8;
    ZeigerZoom = v;
    LabelZeigerZoom = FormatFloat(" #0.0 ", ZeigerZoom);
}

// The product is taken in double: 500 times the double nearest 0.3 is 150
// there, but 149.99... in extended precision, which would cut a pixel.
std::int32_t CouplingMatrixWindow::ZeigerBreite() const { return Trunc((long double)(PlanBreite * ZeigerZoom)); }
std::int32_t CouplingMatrixWindow::ZeigerHoehe() const { return Trunc((long double)(PlanHoehe * ZeigerZoom)); }

void CouplingMatrixWindow::ZeigerbildZeichnen(Canvas& c) const {
    if (!MPF) return;
    MPF->ZeigerZeichnen(c, ZeigerZoom, TDarstellung::stPlan, Abdex, Auswahl, 0, 0, {}, PlanBreite, PlanHoehe);
}

std::vector<std::string> CouplingMatrixWindow::Prueftext() const {
    std::vector<std::string> z;
    z.reserve(Memo.size());
    for (const std::string& s : Memo) z.push_back("         " + s);
    return z;
}

} // namespace beb
