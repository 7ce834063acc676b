#pragma once
// The coupling-matrix window's rules: one TV section's coupling system with
// its solution, the log, the result of a current case and the phasor picture.
#include "core/base/canvas.h"
#include "core/calc/matte.h"

#include <string>
#include <vector>

namespace beb {

class TTeilVerb;

class CouplingMatrixWindow {
public:
    static constexpr int PlanBreite = 500;
    static constexpr int PlanHoehe = 500;

    // The window's calculator; its log sink is Memo.
    TMatte Matte;
    std::vector<std::string> Memo; // MemoMatrix
    double ZeigerZoom = 3;
    std::int32_t ZeigerScrollPos = 0;
    int ArtAnzeige = 0;
    int Auswahl = 0; // the case selector's item index
    TTeilVerb* MPF = nullptr;
    int Abdex = 0;

    std::string Caption;
    std::string LabelStrom = "LabelStrom";
    std::string LabelErgebnis = "LabelErgebnis";
    std::string LabelZeigerZoom = "1";
    bool FahrstromSichtbar = true, KurzschlussSichtbar = true, Kurz3kmSichtbar = true;

    // Form creation: zoom 3 through the zoom bar, empty log.
    CouplingMatrixWindow();

    // Binds the window to section TVABsch of Prof and computes the first case
    // the TV has. Solver failures leave as EMatrixError after the record has
    // taken what was written.
    void MatrixEdit(TTeilVerb& Prof, int TVABsch);
    // After the modal window closes: the matrices go.
    void Schliessen();

    // The hidden case selector's click: computes the selected case and shows
    // the solution in the grid.
    void RGBeeinflussungClick();
    // The case buttons "Fahrstrom" (0), "Kurzschluss" (1), "Kurz + 3km" (2):
    // the grid keeps the state of the set-up.
    void FallButton(int k);

    // The grid's contents.
    const TMatte::Gitter& Gitter() const { return gitter_; }
    void DialogMatrixZeigen() { gitter_ = Matte.DialogMatrixZeigen(); }
    // The value field left with text for the grid cell (row, col): logged,
    // then the grid shows the calculator's data again.
    void EditWertExit(std::string text, int row, int col);
    // Keys the value field lets through.
    static bool EditWertTaste(char32_t key);

    void ZeigerScrollBarChange(std::int32_t position);
    void SetZeigerZoomFaktor(double v);
    // Size of the phasor picture in pixels.
    std::int32_t ZeigerBreite() const;
    std::int32_t ZeigerHoehe() const;
    // The phasor picture of the bound section and the selected case.
    void ZeigerbildZeichnen(Canvas& c) const;

    // The check record: every log line indented by nine blanks.
    std::vector<std::string> Prueftext() const;

private:
    // Computes case k into the section record; false when nothing was bound.
    bool Rechnen(int k);

    MatrixSection sec_;
    TMatte::Gitter gitter_;
};

} // namespace beb
