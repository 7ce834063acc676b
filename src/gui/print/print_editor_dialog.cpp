/*
 * Runs the print dialog for a plan: settings, preview and the printing itself, to a PDF file or on
 * a printer. A PrintDialogEditor holds the values, binder_ links it to the widgets, and caps()
 * answers its questions about the paper. prepare() opens editor and preview for a plan; a
 * confirmed close goes through finish(), which prints with drucken() first and leaves the dialog
 * open if that fails. The printer and the page chosen for it outlast a single Edit, while the plan
 * is borrowed only until Edit returns.
 */
#include "gui/services/file_dialog.h"
#include "gui/print/print_editor_dialog.h"
#include "gui/print/print_settings.h"

#include "core/base/numeric.h"
#include "core/plan/plan_document.h"
#include "core/print/settings_file.h"
#include "gui/services/app_services.h"
#include "gui/services/messages.h"
#include "gui/services/qthost.h"
#include "gui/canvas/localfiles.h"
#include "gui/controls/numedit.h"
#include "gui/controls/qstr.h"
#include "gui/print/printjob.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

namespace beb::gui {

namespace {

using C = PrintCtl;

QLabel* blueBold(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(p);
    return l;
}

QString askPdfFile(QWidget* parent, const QString& suggested) {
    return chooseSaveFile(parent, QStringLiteral("Drucken"), suggested, QStringLiteral("PDF-Datei (*.pdf)"),
                          QStringLiteral("pdf"));
}

// The dialog leaves the user's choice in printer, from where the page is read later; the result
// only tells whether it was confirmed.
bool runPrintDialog(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

// ownHost_ has to be initialised ahead of host_, which is taken from it when no host is passed in;
// the order of declaration in the class decides that.
TDruckerDialog::TDruckerDialog(QWidget* parent, const HostServices* host, PrintSettings* settings)
    : TQuellEdit(parent), ownHost_(host ? nullptr : std::make_unique<QtHost>()), host_(host ? *host : *ownHost_),
      settings_(settings ? *settings : GlobalPrintSettings()) {
    setObjectName(QStringLiteral("DruckerDialog"));
    // These hooks are looked up at each use, so they can be replaced after construction. An empty
    // pdfFileChooser acts like a cancelled choice, an empty printerSetup like a cancelled set-up.
    pdfFileChooser = askPdfFile;
    printerSetup = runPrintDialog;
    showMessage = [this](const EditorMessage& m) { showEditorMessage(this, m); };
    setWindowTitle(qs(PrintDialogEditor::kCaption));
    setFixedSize(773, 520);
    setModal(true);
    // The tip box covers the base's "alles klar": this dialog closes by
    // printing or with "Abbruch".
    OKButton()->hide();
    // Return belongs to the print button, which build() makes the default.
    OKButton()->setDefault(false);

    binder_ = std::make_unique<EditorBinder<PrintDialogEditor>>(editor_);
    binder_->showMessage = [this](const EditorMessage& m) {
        if (showMessage) showMessage(m);
    };
    binder_->shown = [this](const PrintView&) { shown(); };
    binder_->close = [this](bool accepted) { finish(accepted); };
    // The set-up button runs the platform's dialog before the editor hears of it.
    binder_->on.click = [this, click = binder_->on.click](int id) {
        if (id == int(C::DruckerEinrichten)) DruckerEinrichtenClick();
        else click(id);
    };
    build();

    // Settings kept from the last run; the kind selected at start-up sets
    // its text factor. Then the first query, before any plan.
    LoadPrintSettings(host_, settings_);
    PrinterKindAtStart(settings_);
    // With no plan yet, a sheet of 420 x 297 mm is assumed until prepare() brings the plan's size.
    // doc_ is not set, so shown() leaves the preview alone but for a repaint.
    editor_.Open(settings_, 420, 297, false, [this](const PrintSettings& s) { return caps(s); });
    binder_->show();
}

TDruckerDialog::~TDruckerDialog() = default;

void TDruckerDialog::build() {
    auto bind = [this](C id, QWidget* w) {
        w->setObjectName(qs(CtlName(id)));
        binder_->bind(int(id), w);
        return w;
    };

    auto* druck = new QPushButton(QStringLiteral("&Drucken"), this);
    bind(C::DruckButton, druck);
    druck->setGeometry(168, 416, 441, 42);
    druck->setToolTip(QStringLiteral("Plan plotten"));
    druck->setDefault(true);
    {
        QPalette p = druck->palette();
        p.setColor(QPalette::ButtonText, Qt::red);
        druck->setPalette(p);
    }

    auto* cancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    bind(C::Cancel, cancel);
    cancel->setGeometry(614, 416, 84, 42);

    auto* einrichten = new QPushButton(QStringLiteral("Dr&uckereinrichtung fehlt"), this);
    bind(C::DruckerEinrichten, einrichten);
    einrichten->setGeometry(8, 488, 761, 25);

    blueBold(QStringLiteral("Wichtig: eigene Plottformate benutzerdefiniert im Drucker in Window unter "
                            "Start/Druckereinstellung einstellen !!!"),
             this)
        ->move(72, 464);
    bind(C::LabelDruckTip1, blueBold(QString(), this))->move(517, 268);
    bind(C::LabelDruckTip2, blueBold(QString(), this))->move(517, 286);

    auto* tipp = new QGroupBox(QStringLiteral("Druckertipp"), this);
    tipp->setObjectName(QStringLiteral("Optionen"));
    tipp->setGeometry(576, 8, 193, 89);
    int y = 18;
    for (const char* line : {"Plotter Hp DesignJet 1050C", "benutzerdefinierte Einstellungen", "Breite und Höhe plus 50",
                             "und Querformat wählen"}) {
        (new QLabel(QString::fromUtf8(line), tipp))->move(8, y);
        y += 16;
    }

    auto* vor = new QGroupBox(this);
    bind(C::GroupBox2, vor);
    // Inside the dialog's right edge, frame and all.
    vor->setGeometry(517, 169, 252, 92);
    auto* art = new QGroupBox(vor);
    art->setGeometry(6, 16, 100, 70);
    // Named by hand because bindRadio ties the box together with its button group, past the local
    // bind() that names the other controls.
    art->setObjectName(qs(CtlName(C::RGDrucker)));
    kind_ = new QButtonGroup(this);
    auto* plotter = new QRadioButton(art);
    plotter->setGeometry(8, 18, 90, 20);
    auto* pdf = new QRadioButton(art);
    pdf->setGeometry(8, 42, 90, 20);
    kind_->addButton(plotter, 0);
    kind_->addButton(pdf, 1);
    binder_->bindRadio(int(C::RGDrucker), art, kind_);

    (new QLabel(QStringLiteral("Schriftfaktor"), vor))->move(112, 20);
    bind(C::EditSchriftFaktor, new QLineEdit(vor))->setGeometry(186, 16, 60, 21);

    (new QLabel(QStringLiteral("x  Plangrenzen  y"), vor))->move(140, 44);
    const auto plotField = [&](C id, int x) {
        auto* e = new TNumEdit(vor);
        e->setGeometry(x, 62, 44, 21);
        bind(id, e);
        binder_->bindUpDown(int(id), new TNumUpDown(e, vor));
    };
    plotField(C::NEmaxGrenzeX, 112);
    plotField(C::NEmaxGrenzeY, 186);

    // The printer's figures, for information only: the group stays hidden.
    auto* info = new QGroupBox(this);
    bind(C::GroupBox1, info);
    info->setGeometry(517, 300, 252, 110);
    y = 16;
    for (C id : {C::BlattFormatLabel, C::PlanFormatLabel, C::AufloesungLabel, C::DruckerRandminlinksLabel,
                 C::DruckerRandminobenLabel, C::DruckBreiteLabel, C::DruckHoeheLabel, C::RandobenLabel,
                 C::RandrechtsLabel, C::RanduntenLabel}) {
        // Two columns from one running y. The seven labels ahead of RandobenLabel stand on the
        // left from 16 down; they use up 7 * 16 = 112, so RandobenLabel comes at 128 - 112 = 16,
        // the top of the right column. This needs the enum to keep that order, and another label
        // on the left changes the 112.
        bind(id, new QLabel(info))->move(id < C::RandobenLabel ? 8 : 132, id < C::RandobenLabel ? y : y - 112);
        y += 16;
    }
}

QPushButton* TDruckerDialog::DruckButton() const { return control<QPushButton>(C::DruckButton); }
QPushButton* TDruckerDialog::DruckerEinrichten() const { return control<QPushButton>(C::DruckerEinrichten); }
QLineEdit* TDruckerDialog::EditSchriftFaktor() const { return control<QLineEdit>(C::EditSchriftFaktor); }
QLineEdit* TDruckerDialog::NEmaxGrenzeX() const { return control<QLineEdit>(C::NEmaxGrenzeX); }
QLineEdit* TDruckerDialog::NEmaxGrenzeY() const { return control<QLineEdit>(C::NEmaxGrenzeY); }

// Made at first need and then kept, so the page and output format set on it last from one print to
// the next.
QPrinter& TDruckerDialog::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

// A chosen page counts only for the sheet size it was chosen for. One chosen for 420 x 297 is
// passed over for a plan of 594 x 420, and counts again when a plan of 420 x 297 comes back.
bool TDruckerDialog::seiteGewaehlt() const {
    return userPage_ && printer_ && userPageFor_ == QSize(editor_.PlanBreite(), editor_.PlanHoehe());
}

// Only warns; the caller prints all the same. Width is held against width without turning the
// paper, so a page 297 wide and 420 high is too small for a sheet of 420 x 297. Paper 419.2 wide
// still passes for 420, 418.9 does not.
void TDruckerDialog::seiteZuKlein(const QPageLayout& page) {
    const QSizeF papier = page.fullRect(QPageLayout::Millimeter).size();
    const int w = editor_.PlanBreite(), h = editor_.PlanHoehe();
    // A millimetre of rounding is no loss.
    if (papier.width() + 1 >= w && papier.height() + 1 >= h) return;
    if (showMessage)
        showMessage({MessageKind::Warning,
                     "Das Papier (" + std::to_string(Round(papier.width())) + " x " +
                         std::to_string(Round(papier.height())) + " mm) ist kleiner als das Blatt des Plans (" +
                         std::to_string(w) + " x " + std::to_string(h) +
                         " mm): was darüber hinausgeht, fehlt im Druck. Ein größeres Papier wählt die "
                         "Druckereinrichtung."});
}

QPageLayout TDruckerDialog::pdfPage() const {
    if (seiteGewaehlt()) {
        QPageLayout page = printer_->pageLayout();
        // Changes the copy only; the printer keeps its own margins. printer_ exists here, since
        // seiteGewaehlt() has checked it.
        page.setMargins(QMarginsF(0, 0, 0, 0));
        return page;
    }
    return sheetPage(editor_.PlanBreite(), editor_.PlanHoehe());
}

// Decides who writes the output: true sends drucken() to the file chooser and printPlanToPdf,
// false to printPlanOnPrinter. With a DruckerArt other than 2 the test ends at once and no
// QPrinter is made.
bool TDruckerDialog::printsToPdf() {
    // A printer that prints to a file named in its own dialog writes that
    // file: the name is not asked again.
    return editor_.Edited().DruckerArt != 2 ||
           (printer().outputFormat() == QPrinter::PdfFormat && printerFile(printer()).isEmpty());
}

PrinterCaps TDruckerDialog::caps(const PrintSettings& edited) {
    // The device follows the kind as edited.
    const bool pdf = edited.DruckerArt != 2 || printer().outputFormat() == QPrinter::PdfFormat;
    // Here the output format alone decides, so a printer set to PDF counts as PDF even when its
    // file is already named, unlike in printsToPdf().
    return pdf ? pdfCaps(pdfPage()) : printerCaps(printer());
}

void TDruckerDialog::prepare(PlanDocument& doc, int DBreite, int Dhoehe, bool Anzeige) {
    // Cleared while the editor opens and the widgets fill, so that a call of shown() in between
    // does not set the preview from the plan of an earlier call. The preview is then set once,
    // below.
    doc_ = nullptr;
    editor_.Open(settings_, DBreite, Dhoehe, Anzeige, [this](const PrintSettings& s) { return caps(s); });
    binder_->show();
    doc_ = &doc;
    previewSetzen();
}

void TDruckerDialog::Edit(PlanDocument& doc, int DBreite, int Dhoehe, bool Anzeige) {
    prepare(doc, DBreite, Dhoehe, Anzeige);
    exec();
    // The plan may go before this dialog: nothing of it stays borrowed.
    doc_ = nullptr;
    GFlaecheSetzen(int(PreviewKind::Druck), 0, 0, 0, 0, false, {}, {});
}

void TDruckerDialog::shown() {
    // A query that found another sheet (the printer kind or the printer
    // changed) shows the new print area, fitted again.
    const PreviewModel& m = Preview();
    const PrintLayout l = editor_.Layout();
    // Only another sheet size sets the preview anew, as from 420 x 297 to 594 x 420. With the same
    // size, or without a plan, a repaint is enough.
    if (doc_ && (m.PlottX != l.BlattBreite || m.PlottY != l.BlattHoehe))
        previewSetzen();
    else
        GrundFlaeche()->update();
}

void TDruckerDialog::previewSetzen() {
    if (!doc_) return;
    const PrintLayout l = editor_.Layout();
    GFlaecheSetzen(int(PreviewKind::Druck), l.PlanBreite, l.PlanHoehe, l.BlattBreite, l.BlattHoehe,
                   editor_.PreviewGrafListe(), {}, PreviewChains::Of(*doc_));
}

void TDruckerDialog::DruckerEinrichtenClick() {
    QWidget* tips[] = {control(C::LabelDruckTip1), control(C::LabelDruckTip2)};
    // The tips stand beside the platform's dialog while it is open and are hidden again however it
    // ends.
    for (QWidget* t : tips) t->show();
    // The set-up offers the sheet's own size unless a page was chosen for it.
    if (!seiteGewaehlt()) printer().setPageLayout(sheetPage(editor_.PlanBreite(), editor_.PlanHoehe()));
    // Cancelling changes neither field, so a page chosen earlier for this same sheet still counts.
    if (printerSetup && printerSetup(this, printer())) {
        userPage_ = true;
        userPageFor_ = QSize(editor_.PlanBreite(), editor_.PlanHoehe());
    }
    for (QWidget* t : tips) t->hide();
    // The editor is told after a cancelled set-up too, since the page may have been set to the
    // sheet's size above.
    binder_->act(C::DruckerEinrichten, [this] { editor_.Click(C::DruckerEinrichten); });
    // The set-up shows the preview afresh, as graphic lists.
    previewSetzen();
}

void TDruckerDialog::DruckButtonClick() { DruckButton()->click(); }

bool TDruckerDialog::drucken() {
    if (!doc_) return false;
    QString error;
    bool ok = false;
    if (printsToPdf()) {
        QString suggested = QStringLiteral("Plan.pdf");
        if (!doc_->FFileName.empty()) {
            // In the file system's bytes: the plan's name may be no UTF-8.
            std::string pdf = doc_->FFileName;
            const std::size_t slash = pdf.rfind('/');
            const std::size_t dot = pdf.rfind('.');
            // Cuts the extension only if the dot lies in the file's name and is not its first
            // character: /p/plan.x gives /p/plan.pdf, while /p/a.b/plan and /p/.plan keep their
            // whole name and get .pdf added.
            if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) pdf.resize(dot);
            suggested = fileNameToQt(pdf + ".pdf");
        }
        const QString file = pdfFileChooser ? pdfFileChooser(this, suggested) : QString();
        // A cancelled choice is no error: no message, and the false keeps the dialog open.
        if (file.isEmpty()) return false;
        // Comes after the file is chosen and before printing, so a cancelled choice brings no
        // warning about the paper.
        seiteZuKlein(pdfPage());
        ok = printPlanToPdf(*doc_, editor_.Layout(), pdfPage(), file, &error);
    } else {
        // The sheet's size decides, unless a page was chosen for this sheet.
        if (!seiteGewaehlt()) printer().setPageLayout(sheetPage(editor_.PlanBreite(), editor_.PlanHoehe()));
        seiteZuKlein(printer().pageLayout());
        ok = printPlanOnPrinter(*doc_, editor_.Layout(), printer(), &error);
    }
    if (!ok && showMessage) showMessage({MessageKind::Error, us(error)});
    return ok;
}

// The order counts: print, then confirm the settings, then close. A failed or cancelled print
// returns before the settings are touched, and the user can try again.
void TDruckerDialog::finish(bool accepted) {
    // Nothing printed: the dialog stays open and the settings stay as they were.
    if (accepted && !drucken()) return;
    if (accepted) {
        // The text returned is only a warning; the plan is already printed, so the dialog closes
        // all the same.
        const std::string warning = ConfirmPrintSettings(host_, editor_.Edited(), settings_);
        if (!warning.empty() && showMessage) showMessage({MessageKind::Warning, warning});
    }
    // Lets a done() that arrives during the closing pass straight to the base instead of asking
    // the editor a second time.
    finishing_ = true;
    TQuellEdit::done(accepted ? QDialog::Accepted : QDialog::Rejected);
    finishing_ = false;
}

void TDruckerDialog::keyPressEvent(QKeyEvent* e) {
    // Esc leaves without printing, as "Abbruch" does.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Handled here so that the editor hears of Escape as such; left to QDialog it would come
        // through reject() and done() as Cancel. If the editor refuses, the key is used up and the
        // dialog stays.
        if (binder_->tryClose(CloseWay::Escape)) finish(editor_.View().accepted);
        return;
    }
    QDialog::keyPressEvent(e);
}

void TDruckerDialog::done(int r) {
    if (finishing_) {
        TQuellEdit::done(r);
        return;
    }
    // The close box, reject() or accept() from elsewhere: the editor says
    // whether and how the dialog closes.
    if (binder_->tryClose(r == QDialog::Accepted ? CloseWay::Ok : CloseWay::Cancel)) finish(editor_.View().accepted);
}

// The application's own dialog is used where there is one and keeps its printer and chosen page
// for the next call. Otherwise a local one serves this call, and its page choice goes with it.
void showPrintDialog(QWidget* parent, PlanDocument& doc) {
    if (auto* d = ApplicationDialog<TDruckerDialog>(parent)) {
        d->Edit(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, doc.GrafListe);
        return;
    }
    TDruckerDialog own(parent);
    own.Edit(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, doc.GrafListe);
}

} // namespace beb::gui
