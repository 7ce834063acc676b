#pragma once
#include "core/base/atom.h"
#include "core/base/host.h"
#include "core/print/print_editor.h"
#include "gui/controls/control_binder.h"
#include "gui/plan/dialogbase.h"

#include <QPageLayout>

#include <functional>
#include <memory>

class QButtonGroup;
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
// size, and prints. The settings change only when the printout was made:
// then the application's settings take them and the settings file "beb.ini"
// is updated when there is one. "Abbruch", Esc and the close box keep both
// as they were. One instance lives from start-up to exit.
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
    // Where the editor's messages go (a message box each). Tests replace it.
    std::function<void(const EditorMessage&)> showMessage;

    const PrintDialogEditor& editor() const { return editor_; }
    QPrinter& printer();
    // The page a PDF printout gets: the plan's sheet, or the page chosen in
    // the set-up while a sheet of this size was open.
    QPageLayout pdfPage() const;
    bool printsToPdf();

    QWidget* control(PrintCtl c) const { return binder_->widget(int(c)); }
    template <class T> T* control(PrintCtl c) const { return qobject_cast<T*>(control(c)); }
    QPushButton* DruckButton() const;
    QPushButton* DruckerEinrichten() const;
    QLineEdit* EditSchriftFaktor() const;
    QLineEdit* NEmaxGrenzeX() const;
    QLineEdit* NEmaxGrenzeY() const;
    QButtonGroup* RGDrucker() const { return kind_; }

public slots:
    // "Drucken": prints and closes, as the button does.
    void DruckButtonClick();
    // The printer set-up: the platform's dialog, then the printer query.
    void DruckerEinrichtenClick();

protected:
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    PrinterCaps caps(const PrintSettings& edited);
    // The view was shown: the preview follows the sheet and the text factor.
    void shown();
    // Sets the preview up again (fitted) for the plan and the sheet.
    void previewSetzen();
    // Prints the plan as the edited settings say; false when nothing was
    // printed (the file choice cancelled, or a failure that was shown).
    bool drucken();
    // The dialog closes: confirmed only once the printout was made.
    void finish(bool accepted);
    // Whether the page chosen in the set-up is meant for the sheet now open.
    bool seiteGewaehlt() const;
    // The user is told when the page is smaller than the sheet.
    void seiteZuKlein(const QPageLayout& page);

    std::unique_ptr<HostServices> ownHost_;
    const HostServices& host_;
    PrintSettings& settings_;
    PrintDialogEditor editor_;
    std::unique_ptr<EditorBinder<PrintDialogEditor>> binder_;
    std::unique_ptr<QPrinter> printer_;
    bool userPage_ = false;
    QSize userPageFor_; // the sheet (mm) that was open at the set-up
    bool finishing_ = false;
    PlanDocument* doc_ = nullptr;
    QButtonGroup* kind_ = nullptr;
};

// Opens the application's print dialog for a plan (the plan window's print
// command); without a main window a dialog of its own is used.
void showPrintDialog(QWidget* parent, PlanDocument& doc);

} // namespace beb::gui
