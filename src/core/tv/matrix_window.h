#pragma once
// The coupling-matrix window's rules: one TV section's coupling system with
// its solution, the log, the result of a current case and the phasor picture.
#include "core/base/canvas.h"
#include "core/calc/matte.h"
#include "core/dialogs/control_view.h"

#include <cstdint>
#include <string>
#include <vector>

namespace beb {

class TTeilVerb;

// The log is a read-only memo; the phasor picture a paint box.
#define BEB_MATRIX_CONTROLS(X)                                                                                   \
    X(MAGitter, Grid) X(MemoMatrix, Label) X(ZeigerScrollBar, Slider) X(LabelZeigerZoom, Label)                   \
    X(LabelErgebnis, Label) X(ZeigerScrollBox, Group) X(ZeigerFlaeche) X(LabelStrom, Label)                       \
    X(ButtonFahrstrom, Button) X(ButtonKurzschluss, Button) X(ButtonKurz3km, Button) X(ButtonDrucken, Button)
BEB_CONTROLS(MatrixCtl, std::uint8_t, BEB_MATRIX_CONTROLS)

// The window "Koppelmatrix vom Abschnitt n": each case computed rewrites the
// section's multi-conductor result (a record held in memory only, never in
// the plan file). The grid's coefficients and right-hand sides take a typed
// value, which is logged and enters no calculation.
class CouplingMatrixWindow : public DialogEditor {
public:
    using Ctl = MatrixCtl;

    static constexpr int PlanBreite = 500;
    static constexpr int PlanHoehe = 500;
    // What a grid cell takes: digits, the comma and the minus sign.
    static constexpr FieldRule kWertRegel = FieldRule::Decimal(-1e9, 1e9);

    // Form creation: zoom 3 through the zoom bar, empty log.
    CouplingMatrixWindow();

    // Binds the window to section TVABsch of Prof and computes the first case
    // the TV has; a solver failure is a message.
    void MatrixEdit(TTeilVerb& Prof, int TVABsch);
    // After the modal window closes: the matrices go.
    void Schliessen();

    // --- the verbs of the dialog protocol ---
    void Text(Ctl, const EditText&) { NeueAktion(); }
    void Check(Ctl, bool) { NeueAktion(); }
    void Color(Ctl, TColor) { NeueAktion(); }
    // The zoom bar's position; a grid row chooses nothing.
    void Choose(Ctl c, int index, const std::string& text);
    void Click(Ctl c);
    void Leave(Ctl) { NeueAktion(); }
    // A coefficient or right-hand side typed into the grid.
    void Cell(Ctl c, int row, int col, int index, const std::string& text);
    // The window has no OK: Return closes nothing, every other way closes.
    void Close(CloseWay how);
    EditorView<Ctl> View() const;

    // "Prüfprotokoll Drucken" was pressed in the last action: the form prints
    // the check record after its print dialog.
    bool DruckGefragt() const { return druck_; }
    // The check record: every log line indented by nine blanks.
    std::vector<std::string> Prueftext() const;

    // The calculator, the grid's contents and the log.
    const TMatte& Rechner() const { return Matte; }
    const TMatte::Gitter& Gitter() const { return gitter_; }
    const std::vector<std::string>& Log() const { return Memo; }
    // The case the window computes and the phasor picture shows.
    int Auswahl() const { return auswahl_; }

    // The phasor picture: zoom, size in pixels, drawing.
    double ZeigerZoom() const { return zoom_; }
    std::int32_t ZeigerBreite() const;
    std::int32_t ZeigerHoehe() const;
    void ZeigerbildZeichnen(Canvas& c) const;

private:
    void NeueAktion();
    // Computes case k into the section record; false when nothing was bound.
    bool Rechnen(int k);
    // The hidden case selector's click: computes the selected case and shows
    // the solution in the grid.
    void RGBeeinflussungClick();
    // The case buttons "Fahrstrom" (0), "Kurzschluss" (1), "Kurz + 3km" (2):
    // the grid keeps the state of the set-up.
    void FallButton(int k);
    void DialogMatrixZeigen() { gitter_ = Matte.DialogMatrixZeigen(); }
    // A value left in grid cell (row, col): logged, then the grid shows the
    // calculator's data again.
    void EditWertExit(std::string text, int row, int col);
    bool WertZelle(int row, int col) const;
    void ZeigerScrollBarChange(std::int32_t position);
    void SetZeigerZoomFaktor(double v);

    // The window's calculator; its log sink is Memo.
    TMatte Matte;
    std::vector<std::string> Memo; // MemoMatrix
    double zoom_ = 3;
    std::int32_t zeigerScrollPos_ = 0;
    int artAnzeige_ = 0;
    int auswahl_ = 0; // the hidden case selector's item index
    TTeilVerb* MPF = nullptr;
    int Abdex = 0;

    std::string caption_;
    std::string labelStrom_;
    std::string labelErgebnis_;
    std::string labelZeigerZoom_ = "1";
    bool fahrstromSichtbar_ = true, kurzschlussSichtbar_ = true, kurz3kmSichtbar_ = true;
    bool druck_ = false;
    bool close_ = false;
    bool accepted_ = false;

    MatrixSection sec_;
    TMatte::Gitter gitter_;
};

} // namespace beb
