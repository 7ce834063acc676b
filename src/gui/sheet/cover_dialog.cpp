#include "gui/sheet/cover_dialog.h"
#include "gui/print/print_settings.h"

#include "core/plan/plan_document.h"
#include "core/sheet/schriftfeld.h"
#include "core/base/file_lookup.h"
#include "gui/services/file_dialog.h"
#include "gui/services/app_services.h"
#include "gui/services/messages.h"
#include "gui/canvas/canvas_surface.h"
#include "gui/canvas/localfiles.h"
#include "gui/plan/dialogbase.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/controls/control_binder.h"
#include "gui/controls/numedit.h"
#include "gui/controls/qstr.h"
#include "gui/print/printjob.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>
#include <initializer_list>
#include <utility>

namespace beb::gui {

namespace {

bool runPrintDialog(QWidget* parent, QPrinter& printer) {
    QPrintDialog d(&printer, parent);
    return d.exec() == QDialog::Accepted;
}

bool runPageSetup(QWidget* parent, QPrinter& printer) {
    QPageSetupDialog d(&printer, parent);
    return d.exec() == QDialog::Accepted;
}

// The program's own save dialog, as for every file: it lists and keeps
// names that are no UTF-8.
QString choosePdf(QWidget* parent, const QString& suggested) {
    return chooseSaveFile(parent, QStringLiteral("Deckblatt speichern"), suggested, QStringLiteral("PDF-Datei (*.pdf)"),
                          QStringLiteral("pdf"));
}

} // namespace

namespace {

QString Name(CoverCtl c) { return qs(std::string(CtlName(c))); }

} // namespace

TDeckBlatt::TDeckBlatt(QWidget* parent) : QDialog(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    using C = CoverCtl;
    setObjectName(QStringLiteral("DeckBlatt"));
    setWindowTitle(qs(CoverSheetEditor::kCaption));
    printChooser = runPrintDialog;
    printerSetup = runPageSetup;
    pdfFileChooser = choosePdf;
    showError = [this](const QString& text) { showErrorBox(this, text); };
    printer_->setPageLayout(sheetPage(CoverSheetEditor::kBlattBreite, CoverSheetEditor::kBlattHoehe));
    binder_ = std::make_unique<EditorBinder<CoverSheetEditor>>(editor_);
    binder_->showMessage = [this](const EditorMessage& m) { showEditorMessage(this, m); };
    binder_->close = [this](bool accepted) { QDialog::done(accepted ? Accepted : Rejected); };

    auto* haupt = new QHBoxLayout(this);
    auto* box = new QScrollArea(this);
    // The A4 page at the preview scale.
    flaeche_ = new CanvasSurface(
        [this](Canvas& c) {
            // On the plan's working copy while the dialog edits the plan.
            if (binder_) binder_->runWithin([&] { editor_.PaintPreview(c); });
            else editor_.PaintPreview(c);
        },
        box);
    flaeche_->setObjectName(QStringLiteral("DeckerFlaeche"));
    flaeche_->setFixedSize(420, 594);
    box->setWidget(flaeche_);
    box->setMinimumWidth(440);
    haupt->addWidget(box);
    binder_->shown = [this](const CoverView&) { flaeche_->update(); };

    auto* rechts = new QVBoxLayout;
    haupt->addLayout(rechts, 1);
    ueberschrift_ = new QLineEdit(this);
    rechts->addWidget(ueberschrift_);

    auto* inhalt = new QGroupBox(QStringLiteral("Inhaltverzeichnis der Berechnung"), this);
    inhalt->setObjectName(QStringLiteral("GBInhalt"));
    auto* il = new QVBoxLayout(inhalt);
    gitter_ = new QTableWidget(0, 5, inhalt);
    gitter_->verticalHeader()->hide();
    int breiten[5] = {20, 240, 80, 70, 100};
    {
        // The kind column chooses from a drop-down list: as wide as its longest kind.
        QComboBox probe;
        for (const char* t : kInhaltArten) probe.addItem(qs(t));
        breiten[4] = std::max(breiten[4], probe.sizeHint().width());
    }
    for (int c = 0; c < 5; ++c) gitter_->setColumnWidth(c, breiten[c]);
    gitter_->setSelectionMode(QAbstractItemView::SingleSelection);
    gitter_->setMinimumWidth(540);
    il->addWidget(gitter_);
    auto* knoepfe = new QHBoxLayout;
    anf_ = new QPushButton(QStringLiteral("Inhaltszeile anfügen"), inhalt);
    einf_ = new QPushButton(QStringLiteral("Inhaltszeile einfügen"), inhalt);
    kop_ = new QPushButton(QStringLiteral("Inhaltszeile kopieren"), inhalt);
    loe_ = new QPushButton(QStringLiteral("Inhaltszeile löschen"), inhalt);
    for (QPushButton* b : {anf_, einf_, kop_, loe_}) knoepfe->addWidget(b);
    il->addLayout(knoepfe);
    rechts->addWidget(inhalt, 1);

    rand_ = new QGroupBox(QStringLiteral("Ränder nur zur Information"), this);
    auto* rl = new QGridLayout(rand_);
    aufloesung_ = new QLabel(rand_);
    randLinks_ = new QLabel(rand_);
    randOben_ = new QLabel(rand_);
    maxBreite_ = new QLabel(rand_);
    maxHoehe_ = new QLabel(rand_);
    heftRand_ = new QLabel(rand_);
    randObenL_ = new QLabel(rand_);
    randRechts_ = new QLabel(rand_);
    randUnten_ = new QLabel(rand_);
    rl->addWidget(aufloesung_, 0, 0);
    rl->addWidget(randLinks_, 1, 0);
    rl->addWidget(randOben_, 2, 0);
    rl->addWidget(maxBreite_, 3, 0);
    rl->addWidget(maxHoehe_, 4, 0);
    rl->addWidget(heftRand_, 0, 1);
    rl->addWidget(randObenL_, 1, 1);
    rl->addWidget(randRechts_, 2, 1);
    rl->addWidget(randUnten_, 3, 1);
    // The corrections: a whole-number field with its up-down beside it.
    const auto korrektur = [this](TNumEdit*& e) {
        auto* feld = new QWidget(rand_);
        feld->setFixedSize(90, 22);
        e = new TNumEdit(feld);
        e->setGeometry(0, 0, 77, 22);
        e->SetQuiet(true); // the editor says what it refuses
        auto* ud = new TNumUpDown(e, feld);
        return std::pair{feld, ud};
    };
    const auto [feldX, udX] = korrektur(versatzX_);
    const auto [feldY, udY] = korrektur(versatzY_);
    rl->addWidget(new QLabel(QStringLiteral("Korrektur linker Rand"), rand_), 5, 0);
    rl->addWidget(feldX, 5, 1);
    rl->addWidget(new QLabel(QStringLiteral("Korrektur oberer Rand"), rand_), 6, 0);
    rl->addWidget(feldY, 6, 1);
    test_ = new QPushButton(QStringLiteral("Testseite drucken"), rand_);
    rl->addWidget(test_, 7, 0);
    rechts->addWidget(rand_);

    einrichten_ = new QPushButton(QStringLiteral("Dr&uckereinrichtung fehlt"), this);
    einrichten_->setToolTip(QStringLiteral("Drucker und /oder Plottformat einrichten"));
    druck_ = new QPushButton(QStringLiteral("&Drucken"), this);
    druck_->setToolTip(QStringLiteral("Plan plotten"));
    druck_->setDefault(true);
    rechts->addWidget(einrichten_);
    rechts->addWidget(druck_);

    // What needs the printer is the form's; these run before the binder
    // hands the same click to the editor (slots run in the order they were
    // connected), so the print button prints before its click closes.
    connect(test_, &QPushButton::clicked, this, &TDeckBlatt::ButtonTestSeiteClick);
    connect(einrichten_, &QPushButton::clicked, this, &TDeckBlatt::DruckerDeckEinrichtenClick);
    connect(druck_, &QPushButton::clicked, this, &TDeckBlatt::ButtonDeckDruckClick);
    bindControls();
    binder_->bindUpDown(int(C::SEVersatzX), udX);
    binder_->bindUpDown(int(C::SEVersatzY), udY);
    // A row reached by the keys is chosen as a clicked one is.
    connect(gitter_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (row >= 0) binder_->act(CoverCtl::InhaltGitter, [&] { editor_.Choose(CoverCtl::InhaltGitter, row + 1, {}); });
    });
    resize(1100, 660);
    binder_->show();
}

TDeckBlatt::~TDeckBlatt() = default;

void TDeckBlatt::bindControls() {
    using C = CoverCtl;
    for (const auto& [c, w] : std::initializer_list<std::pair<C, QWidget*>>{
             {C::EditUeberschrift, ueberschrift_}, {C::InhaltGitter, gitter_},
             {C::ButtonInhaltAnf, anf_},           {C::ButtonInhaltEinf, einf_},
             {C::ButtonInhaltKop, kop_},           {C::ButtonInhaltLoe, loe_},
             {C::GBDruckerRand, rand_},            {C::LabelAufloesung, aufloesung_},
             {C::LabelRandLinks, randLinks_},      {C::LabelRandOben, randOben_},
             {C::LabelDruckBreite, maxBreite_},    {C::LabelDruckHoehe, maxHoehe_},
             {C::LabelHeftRand, heftRand_},        {C::LabelBlattRandOben, randObenL_},
             {C::LabelRandRechts, randRechts_},    {C::LabelRandUnten, randUnten_},
             {C::SEVersatzX, versatzX_},           {C::SEVersatzY, versatzY_},
             {C::ButtonTestSeite, test_},          {C::DruckerDeckEinrichten, einrichten_},
             {C::ButtonDeckDruck, druck_}}) {
        w->setObjectName(Name(c));
        binder_->bind(int(c), w);
    }
}

void TDeckBlatt::prepare(TSchriftfeld& Schriftft, const std::string& planFile) {
    planFile_ = planFile;
    editor_.Edit(Schriftft, printerCaps(*printer_));
    binder_->show();
}

void TDeckBlatt::Edit(TSchriftfeld& Schriftft, const std::string& planFile) {
    prepare(Schriftft, planFile);
    exec();
}

void TDeckBlatt::Edit(PlanDocument& doc) {
    // The contents stand as edited however the dialog closes.
    execOnWorkingCopy(
        *this, doc, {}, *binder_, true,
        [&] {
            prepare(*doc.Schriftfeld, doc.FFileName);
            return true;
        },
        [] {});
}

void TDeckBlatt::reject() {
    if (binder_->tryClose(CloseWay::Cancel)) QDialog::reject();
}

void TDeckBlatt::DruckerAbfrage() {
    binder_->act(CoverCtl::Count, [&] { editor_.DruckerAbfrage(printerCaps(*printer_)); });
}

bool TDeckBlatt::printPage(bool testSeite, QString* error) {
    const PrintSettings& settings = GlobalPrintSettings();
    const auto zeichnen = [&](QPainter& painter, double dpi) {
        try {
            // Texts take the size of the printer kind, never the driver's resolution.
            QtCanvas canvas(painter, CanvasMapping::metric(dpi, PrintTextDpi(settings.DruckerArt)));
            canvas.DruckSchriftFaktor = settings.SchriftFaktor;
            // The contents as the dialog holds them (its working copy).
            binder_->runWithin([&] {
                if (testSeite) editor_.PrintTestPage(canvas);
                else editor_.PrintPage(canvas);
            });
            return true;
        } catch (const std::exception& e) {
            if (error) *error = qs(e.what());
            return false;
        }
    };
    const auto datei = [&](const QString& file, const QPageLayout& page) {
        return writePdfFile(
            file, page, [&](QPainter& painter, QString*) { return zeichnen(painter, kPdfDpi); }, error, planFile_);
    };
    // Without a printer the page goes to a PDF file.
    if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty()) {
        // Beside the plan, as its own printout; a plan without a name starts
        // where the save dialogs start.
        const std::string suggested = (planFile_.empty() ? std::string() : FolderOf(planFile_) + "/") + "Deckblatt.pdf";
        const QString file = pdfFileChooser ? pdfFileChooser(this, fileNameToQt(suggested)) : QString();
        if (file.isEmpty()) return true;
        return datei(file, sheetPage(CoverSheetEditor::kBlattBreite, CoverSheetEditor::kBlattHoehe));
    }
    // Qt's "print to file" writes its file as every file of the program is written.
    if (const QString file = printerFile(*printer_); !file.isEmpty()) return datei(file, filePage(*printer_));
    // The job is named after the plan in the printer's queue.
    const std::size_t slash = planFile_.rfind('/');
    printer_->setDocName(QStringLiteral("Deckblatt ") +
                         fileNameToQt(slash == std::string::npos ? planFile_ : planFile_.substr(slash + 1)));
    QPainter painter;
    if (!painter.begin(printer_.get())) {
        if (error) *error = QStringLiteral("Der Drucker kann nicht drucken.");
        return false;
    }
    const bool ok = zeichnen(painter, printer_->resolution());
    if (!ok) printer_->abort();
    painter.end();
    return ok;
}

void TDeckBlatt::ButtonDeckDruckClick() {
    if (printChooser && printChooser(this, *printer_)) {
        DruckerAbfrage();
        QString error;
        if (!printPage(false, &error) && showError) showError(error);
    }
    // The editor closes the dialog on the same click, printed or not.
}

void TDeckBlatt::ButtonTestSeiteClick() {
    QString error;
    if (!printPage(true, &error) && showError) showError(error);
}

void TDeckBlatt::DruckerDeckEinrichtenClick() {
    if (printerSetup) printerSetup(this, *printer_);
    DruckerAbfrage();
}

void showCoverSheet(QWidget* parent, PlanDocument& doc) {
    if (!doc.Schriftfeld) return;
    if (auto* d = ApplicationDialog<TDeckBlatt>(parent)) {
        d->Edit(doc);
    } else {
        TDeckBlatt own(parent);
        own.Edit(doc);
    }
    // Closing by the print button or the close box: the contents may have changed.
    doc.Changed = true;
}

} // namespace beb::gui
