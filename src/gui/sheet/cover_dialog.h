#pragma once
#include "core/sheet/cover.h"

#include <QDialog>
#include <QPrinter>

#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace beb {
class PlanDocument;
class TSchriftfeld;
}

namespace beb::gui {

class TNumEdit;
template <class Editor>
class EditorBinder;

// The cover sheet "Inhaltsverzeichnis Blatt 1": the layout of
// CoverSheetEditor's controls, each bound to its control through an
// EditorBinder. It edits the title block's contents list in place, previews
// the A4 page and prints it, or a test page for the margins.
class TDeckBlatt : public QDialog {
    Q_OBJECT
public:
    explicit TDeckBlatt(QWidget* parent = nullptr);
    ~TDeckBlatt() override;

    // Opens modally for the title block of the plan saved as planFile (in
    // the file system's bytes, empty for a plan without a name): a PDF
    // printout is proposed beside it.
    void Edit(TSchriftfeld& Schriftft, const std::string& planFile = {});
    // The same on the plan's title block, on a working copy of the plan.
    void Edit(PlanDocument& doc);
    // Edit without showing: for Edit itself and for tests.
    void prepare(TSchriftfeld& Schriftft, const std::string& planFile = {});

    CoverSheetEditor& editor() { return editor_; }
    QPrinter& printer() { return *printer_; }

    // Asks for the PDF file of a printout without a printer; empty when cancelled.
    std::function<QString(QWidget* parent, const QString& suggested)> pdfFileChooser;
    // Shows the print dialog; true when confirmed. Tests replace both.
    std::function<bool(QWidget* parent, QPrinter& printer)> printChooser;
    std::function<bool(QWidget* parent, QPrinter& printer)> printerSetup;
    // Where a printout's failure is told (a message box). Tests replace it.
    std::function<void(const QString& text)> showError;

    QLineEdit* EditUeberschrift() const { return ueberschrift_; }
    QTableWidget* InhaltGitter() const { return gitter_; }
    QPushButton* ButtonInhaltAnf() const { return anf_; }
    QPushButton* ButtonInhaltEinf() const { return einf_; }
    QPushButton* ButtonInhaltKop() const { return kop_; }
    QPushButton* ButtonInhaltLoe() const { return loe_; }
    QPushButton* ButtonDeckDruck() const { return druck_; }
    QPushButton* ButtonTestSeite() const { return test_; }
    QPushButton* DruckerDeckEinrichten() const { return einrichten_; }
    QGroupBox* GBDruckerRand() const { return rand_; }
    TNumEdit* SEVersatzX() const { return versatzX_; }
    TNumEdit* SEVersatzY() const { return versatzY_; }
    QWidget* DeckerFlaeche() const { return flaeche_; }

public slots:
    void DruckerAbfrage();
    void ButtonDeckDruckClick();
    void ButtonTestSeiteClick();
    void DruckerDeckEinrichtenClick();

    // The close box: the editor says whether the dialog closes.
    void reject() override;

private:
    void bindControls();
    bool printPage(bool testSeite, QString* error);

    CoverSheetEditor editor_;
    std::string planFile_;
    // After the editor: gone, with its connections, before it.
    std::unique_ptr<EditorBinder<CoverSheetEditor>> binder_;
    std::unique_ptr<QPrinter> printer_;
    QWidget* flaeche_;
    QLineEdit* ueberschrift_;
    QTableWidget* gitter_;
    QPushButton* anf_;
    QPushButton* einf_;
    QPushButton* kop_;
    QPushButton* loe_;
    QGroupBox* rand_;
    QLabel* aufloesung_;
    QLabel* randLinks_;
    QLabel* randOben_;
    QLabel* maxBreite_;
    QLabel* maxHoehe_;
    QLabel* heftRand_;
    QLabel* randObenL_;
    QLabel* randRechts_;
    QLabel* randUnten_;
    TNumEdit* versatzX_;
    TNumEdit* versatzY_;
    QPushButton* test_;
    QPushButton* einrichten_;
    QPushButton* druck_;
};

// The plan window's "Inhaltsverzeichnis" (F12): the application's cover
// sheet on the plan's title block; the plan counts as changed afterwards.
void showCoverSheet(QWidget* parent, PlanDocument& doc);

} // namespace beb::gui
