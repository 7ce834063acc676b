#pragma once
#include "core/tv/matrix_window.h"
#include "gui/controls/control_binder.h"

#include <QDialog>
#include <QPrinter>

#include <functional>
#include <memory>

class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace beb {
class PlanDocument;
class TTeilVerb;
}

namespace beb::gui {

// The coupling-matrix window "Koppelmatrix": a form over CouplingMatrixWindow.
class TMatteDialog : public QDialog {
    Q_OBJECT
public:
    explicit TMatteDialog(QWidget* parent = nullptr);
    ~TMatteDialog() override;

    // Binds to the section and computes its first case; then MatrixEdit shows it modally.
    void prepare(TTeilVerb& Prof, int TVABsch);
    void MatrixEdit(TTeilVerb& Prof, int TVABsch);

    CouplingMatrixWindow& editor() { return w_; }
    // Shows the print dialog; true when confirmed. Tests replace it.
    std::function<bool(QWidget* parent, QPrinter& printer)> printChooser;

    QTableWidget* MAGitter() const { return gitter_; }
    QPlainTextEdit* MemoMatrix() const { return memo_; }
    QLabel* LabelStrom() const { return strom_; }
    QLabel* LabelErgebnis() const { return ergebnis_; }
    QLabel* LabelZeigerZoom() const { return zoomLabel_; }
    QScrollBar* ZeigerScrollBar() const { return zoomBar_; }
    QWidget* ZeigerFlaeche() const { return flaeche_; }
    QPushButton* ButtonFahrstrom() const { return fahr_; }
    QPushButton* ButtonKurzschluss() const { return kurz_; }
    QPushButton* ButtonKurz3km() const { return kurz3_; }
    QPushButton* ButtonDrucken() const { return drucken_; }

public slots:
    // Esc and the close box close the window through its rules.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The check record on the printer the print dialog chose.
    void printCheckRecord();

    CouplingMatrixWindow w_;
    QPrinter printer_;
    QTableWidget* gitter_;
    QPlainTextEdit* memo_;
    QScrollBar* zoomBar_;
    QLabel* zoomLabel_;
    QLabel* ergebnis_;
    QLabel* strom_;
    QWidget* flaeche_;
    QPushButton* fahr_;
    QPushButton* kurz_;
    QPushButton* kurz3_;
    QPushButton* drucken_;
    // After the window's rules: no connection outlives them.
    std::unique_ptr<EditorBinder<CouplingMatrixWindow>> binder_;
};

// The TV dialog's matrix button: the application's coupling-matrix window
// on section `section` of the TV. The section record keeps the last case computed.
void showCouplingMatrix(QWidget* parent, PlanDocument& doc, TTeilVerb& tv, int section);

} // namespace beb::gui
