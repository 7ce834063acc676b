#pragma once
#include "core/base/atom.h"
#include "core/base/host.h"
#include "core/print/print_editor.h"
#include "gui/plan/dialogbase.h"

#include <QPageLayout>

#include <functional>
#include <memory>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace beb {
class PlanDocument;
}

namespace beb::gui {

// The print dialog "Drucken": a form over PrintDialogEditor on the
// edit-dialog base. The base's preview shows the plan with the printer's
// sheet as the red print-area frame, with the base's zoom controls and wheel
// scrolling. The dialog queries the printer, lets the user set up the
// printer, choose the printer kind ("Plotter" prints on the chosen printer,
// "PDF-Datei" writes a PDF file at 600 dpi), the text factor and the plot
// size, and prints. Every close updates the settings file "beb.ini" when
// there is one. One instance lives from start-up to exit.
class TDruckerDialog : public TQuellEdit {
    Q_OBJECT
public:
    // host defaults to the running program's; settings to the application-wide ones.
    explicit TDruckerDialog(QWidget* parent = nullptr, const HostServices* host = nullptr,
                            PrintSettings* settings = nullptr);
    ~TDruckerDialog() override;

    // Opens the dialog modally for a plan: its size and graphic-list switch.
    void Edit(PlanDocument& doc, int DBreite, int Dhoehe, bool Anzeige);
    // Edit without showing: for Edit itself and for tests.
    void prepare(PlanDocument& doc, int DBreite, int Dhoehe, bool Anzeige);

    // Asks for the PDF file to write; empty when cancelled. Tests replace it.
    std::function<QString(QWidget* parent, const QString& suggested)> pdfFileChooser;
    // Runs the printer set-up dialog on the printer; true when it was confirmed. Tests replace it.
    std::function<bool(QWidget* parent, QPrinter& printer)> printerSetup;

    PrintDialogEditor& editor() { return editor_; }
    QPrinter& printer();
    // The page a PDF printout gets: the plan's sheet, or the page chosen in the set-up.
    QPageLayout pdfPage() const;
    bool printsToPdf();

    QPushButton* DruckButton() const { return druck_; }
    QPushButton* DruckerEinrichten() const { return einrichten_; }
    QLineEdit* EditSchriftFaktor() const { return faktor_; }
    QLineEdit* NEmaxGrenzeX() const { return maxX_; }
    QLineEdit* NEmaxGrenzeY() const { return maxY_; }
    QButtonGroup* RGDrucker() const { return kind_; }

public slots:
    void DruckerAbfrage();
    void DruckButtonClick();
    void DruckerEinrichtenClick();

protected:
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    PrinterCaps caps();
    void applyView();
    // Sets the preview up again (fitted) for the plan and the sheet.
    void previewSetzen();

    std::unique_ptr<HostServices> ownHost_;
    const HostServices& host_;
    PrintSettings& settings_;
    PrintDialogEditor editor_;
    std::unique_ptr<QPrinter> printer_;
    bool userPage_ = false;
    PlanDocument* doc_ = nullptr;

    QPushButton* druck_;
    QPushButton* einrichten_;
    QLabel* tip1_;
    QLabel* tip2_;
    QButtonGroup* kind_;
    QLineEdit* faktor_;
    QLineEdit* maxX_;
    QLineEdit* maxY_;
};

// Opens the application's print dialog for a plan (the plan window's print
// command); without a main window a dialog of its own is used.
void showPrintDialog(QWidget* parent, PlanDocument& doc);

} // namespace beb::gui
