#include "gui/sheet/cover_dialog.h"
#include "gui/print/print_settings.h"

#include "core/plan/plan_document.h"
#include "core/sheet/schriftfeld.h"
#include "gui/app/mainwindow.h"
#include "gui/app/messages.h"
#include "gui/canvas/canvas_surface.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/controls/qstr.h"
#include "gui/print/printjob.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QFileDialog>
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
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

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

QString choosePdf(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Deckblatt speichern"), suggested,
                                        QStringLiteral("PDF-Datei (*.pdf)"));
}

} // namespace

TDeckBlatt::TDeckBlatt(QWidget* parent) : QDialog(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("DeckBlatt"));
    setWindowTitle(QStringLiteral("Inhaltsverzeichnis Blatt 1"));
    printChooser = runPrintDialog;
    printerSetup = runPageSetup;
    pdfFileChooser = choosePdf;
    printer_->setPageLayout(sheetPage(CoverSheetEditor::kBlattBreite, CoverSheetEditor::kBlattHoehe));

    auto* haupt = new QHBoxLayout(this);
    auto* box = new QScrollArea(this);
    // The A4 page at the preview scale.
    flaeche_ = new CanvasSurface([this](Canvas& c) { editor_.PaintPreview(c); }, box);
    flaeche_->setObjectName(QStringLiteral("DeckerFlaeche"));
    flaeche_->setFixedSize(420, 594);
    box->setWidget(flaeche_);
    box->setMinimumWidth(440);
    haupt->addWidget(box);

    auto* rechts = new QVBoxLayout;
    haupt->addLayout(rechts, 1);
    ueberschrift_ = new QLineEdit(this);
    ueberschrift_->setObjectName(QStringLiteral("EditUeberschrift"));
    rechts->addWidget(ueberschrift_);

    auto* inhalt = new QGroupBox(QStringLiteral("Inhaltverzeichnis der Berechnung"), this);
    auto* il = new QVBoxLayout(inhalt);
    gitter_ = new QTableWidget(0, 5, inhalt);
    gitter_->setObjectName(QStringLiteral("InhaltGitter"));
    gitter_->setHorizontalHeaderLabels(
        {QStringLiteral("Nr"), QStringLiteral("Bezeichnung"), QStringLiteral("Datum"), QStringLiteral("Anlage/Blatt"),
         QStringLiteral("Art")});
    gitter_->verticalHeader()->hide();
    int breiten[5] = {20, 240, 80, 70, 100};
    {
        // The kind column holds a drop-down list: as wide as its longest kind.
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
    versatzX_ = new QSpinBox(rand_);
    versatzY_ = new QSpinBox(rand_);
    for (QSpinBox* s : {versatzX_, versatzY_}) s->setRange(-10000, 10000);
    rl->addWidget(new QLabel(QStringLiteral("Korrektur linker Rand"), rand_), 5, 0);
    rl->addWidget(versatzX_, 5, 1);
    rl->addWidget(new QLabel(QStringLiteral("Korrektur oberer Rand"), rand_), 6, 0);
    rl->addWidget(versatzY_, 6, 1);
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

    connect(ueberschrift_, &QLineEdit::textChanged, this, [this](const QString& t) {
        editor_.Ueberschrift(us(t));
        DruckerAbfrage();
    });
    const auto op = [this](void (CoverSheetEditor::*f)()) {
        return [this, f] {
            (editor_.*f)();
            DruckerAbfrage();
        };
    };
    connect(anf_, &QPushButton::clicked, this, op(&CoverSheetEditor::Anfuegen));
    connect(einf_, &QPushButton::clicked, this, op(&CoverSheetEditor::Einfuegen));
    connect(kop_, &QPushButton::clicked, this, op(&CoverSheetEditor::Kopieren));
    connect(loe_, &QPushButton::clicked, this, op(&CoverSheetEditor::Loeschen));
    connect(gitter_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (row < 0) return;
        editor_.ZeileWaehlen(row + 1);
        applyView();
    });
    connect(gitter_, &QTableWidget::cellChanged, this, &TDeckBlatt::cellChanged);
    connect(versatzX_, &QSpinBox::valueChanged, this, [this](int v) {
        editor_.SetXKorr(v);
        DruckerAbfrage();
    });
    connect(versatzY_, &QSpinBox::valueChanged, this, [this](int v) {
        editor_.SetYKorr(v);
        DruckerAbfrage();
    });
    connect(test_, &QPushButton::clicked, this, &TDeckBlatt::ButtonTestSeiteClick);
    connect(einrichten_, &QPushButton::clicked, this, &TDeckBlatt::DruckerDeckEinrichtenClick);
    connect(druck_, &QPushButton::clicked, this, &TDeckBlatt::ButtonDeckDruckClick);
    resize(1100, 660);
}

TDeckBlatt::~TDeckBlatt() = default;

void TDeckBlatt::prepare(TSchriftfeld& Schriftft) {
    editor_.Edit(Schriftft, printerCaps(*printer_));
    applyView();
}

void TDeckBlatt::Edit(TSchriftfeld& Schriftft) {
    prepare(Schriftft);
    exec();
}

void TDeckBlatt::DruckerAbfrage() {
    editor_.DruckerAbfrage(printerCaps(*printer_));
    applyView();
}

void TDeckBlatt::applyView() {
    const CoverSheetView v = editor_.View();
    druck_->setText(qs(v.druckCaption));
    einrichten_->setText(qs(v.einrichtenCaption));
    aufloesung_->setText(qs(v.aufloesung));
    randLinks_->setText(qs(v.randLinks));
    randOben_->setText(qs(v.randOben));
    maxBreite_->setText(qs(v.maxBreite));
    maxHoehe_->setText(qs(v.maxHoehe));
    rand_->setTitle(qs(v.gruppe));
    heftRand_->setText(qs(v.heftRandLabel));
    randObenL_->setText(qs(v.randObenLabel));
    randRechts_->setText(qs(v.randRechtsLabel));
    randUnten_->setText(qs(v.randUntenLabel));
    {
        const QSignalBlocker bx(versatzX_), by(versatzY_);
        versatzX_->setValue(v.XKorr);
        versatzY_->setValue(v.YKorr);
    }
    anf_->setVisible(v.anfuegenSichtbar);
    anf_->setText(qs(v.anfuegenCaption));
    einf_->setVisible(v.einfuegenSichtbar);
    einf_->setText(qs(v.einfuegenCaption));
    loe_->setVisible(v.loeschenSichtbar);
    loe_->setText(qs(v.loeschenCaption));
    kop_->setText(qs(v.kopierenCaption));
    if (ueberschrift_->text() != qs(v.ueberschrift)) {
        const QSignalBlocker b(ueberschrift_);
        ueberschrift_->setText(qs(v.ueberschrift));
    }
    {
        const QSignalBlocker b(gitter_);
        const int zeilen = int(v.gitter.size()) - 1;
        gitter_->setRowCount(zeilen);
        for (int r = 0; r < zeilen; ++r) {
            const auto& z = v.gitter[std::size_t(r + 1)];
            for (int c = 0; c < 4; ++c) {
                auto* item = new QTableWidgetItem(qs(z[std::size_t(c)]));
                if (c == 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                gitter_->setItem(r, c, item);
            }
            auto* art = qobject_cast<QComboBox*>(gitter_->cellWidget(r, 4));
            if (!art) {
                art = new QComboBox(gitter_);
                for (const char* t : kInhaltArten) art->addItem(qs(t));
                gitter_->setCellWidget(r, 4, art);
                connect(art, &QComboBox::activated, this, [this, art](int index) {
                    for (int row = 0; row < gitter_->rowCount(); ++row)
                        if (gitter_->cellWidget(row, 4) == art) editor_.ZeileWaehlen(row + 1);
                    editor_.Art(index);
                    DruckerAbfrage();
                });
            }
            const QSignalBlocker ba(art);
            art->setCurrentIndex(art->findText(qs(z[4])));
        }
        gitter_->setCurrentCell(editor_.Zeile() - 1, std::max(0, gitter_->currentColumn()));
    }
    flaeche_->update();
}

void TDeckBlatt::cellChanged(int row, int column) {
    QTableWidgetItem* item = gitter_->item(row, column);
    if (!item) return;
    editor_.ZeileWaehlen(row + 1);
    const std::string t = us(item->text());
    if (column == 1) editor_.Bezeichnung(t);
    else if (column == 2) editor_.Datum(t);
    else if (column == 3) editor_.Anlage(t);
    DruckerAbfrage();
}

bool TDeckBlatt::printPage(bool testSeite, QString* error) {
    const auto zeichnen = [&](QPainter& painter, double dpi) {
        try {
            QtCanvas canvas(painter, CanvasMapping::metric(dpi));
            canvas.DruckSchriftFaktor = GlobalPrintSettings().SchriftFaktor;
            if (testSeite) editor_.PrintTestPage(canvas);
            else editor_.PrintPage(canvas);
            return true;
        } catch (const std::exception& e) {
            if (error) *error = qs(e.what());
            return false;
        }
    };
    // Without a printer the page goes to a PDF file.
    if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty()) {
        const QString file = pdfFileChooser ? pdfFileChooser(this, QStringLiteral("Deckblatt.pdf")) : QString();
        if (file.isEmpty()) return true;
        bool ok = false;
        {
            QPdfWriter writer(file);
            writer.setResolution(kPdfDpi);
            writer.setPageLayout(sheetPage(CoverSheetEditor::kBlattBreite, CoverSheetEditor::kBlattHoehe));
            QPainter painter;
            if (!painter.begin(&writer)) {
                if (error) *error = QStringLiteral("Datei kann nicht geschrieben werden: ") + file;
                return false;
            }
            ok = zeichnen(painter, kPdfDpi);
            painter.end();
        }
        if (!ok) QFile::remove(file);
        return ok;
    }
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
        if (!printPage(false, &error)) showErrorBox(this, error);
    }
    // The print button closes the dialog, printed or not.
    accept();
}

void TDeckBlatt::ButtonTestSeiteClick() {
    QString error;
    if (!printPage(true, &error)) showErrorBox(this, error);
}

void TDeckBlatt::DruckerDeckEinrichtenClick() {
    if (printerSetup) printerSetup(this, *printer_);
    DruckerAbfrage();
}

void showCoverSheet(QWidget* parent, PlanDocument& doc) {
    if (!doc.Schriftfeld) return;
    THauptForm* main = nullptr;
    for (QWidget* w = parent; w && !main; w = w->parentWidget()) main = qobject_cast<THauptForm*>(w);
    if (!main)
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((main = qobject_cast<THauptForm*>(w))) break;
    if (TDeckBlatt* d = main ? main->dialogs().get<TDeckBlatt>("DeckBlatt") : nullptr) {
        d->Edit(*doc.Schriftfeld);
    } else {
        TDeckBlatt own(parent);
        own.Edit(*doc.Schriftfeld);
    }
    // Closing by the print button or the close box: the contents may have changed.
    doc.Changed = true;
}

} // namespace beb::gui
