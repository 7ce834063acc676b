#include "gui/print/print_editor_dialog.h"
#include "gui/print/print_settings.h"

#include "core/plan/plan_document.h"
#include "core/print/settings_file.h"
#include "gui/app/mainwindow.h"
#include "gui/app/messages.h"
#include "gui/app/qthost.h"
#include "gui/canvas/localfiles.h"
#include "gui/controls/control_binder.h"
#include "gui/controls/qstr.h"
#include "gui/print/printjob.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace beb::gui {

namespace {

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

void setTextQuietly(QLineEdit* e, const std::string& text) {
    if (e->text() == qs(text)) return;
    const QSignalBlocker block(e);
    e->setText(qs(text));
}

QString askPdfFile(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Drucken"), suggested,
                                        QStringLiteral("PDF-Datei (*.pdf)"));
}

bool runPrintDialog(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

TDruckerDialog::TDruckerDialog(QWidget* parent, const HostServices* host, PrintSettings* settings)
    : TQuellEdit(parent), ownHost_(host ? nullptr : std::make_unique<QtHost>()), host_(host ? *host : *ownHost_),
      settings_(settings ? *settings : GlobalPrintSettings()), editor_(settings_) {
    setObjectName(QStringLiteral("DruckerDialog"));
    pdfFileChooser = askPdfFile;
    printerSetup = runPrintDialog;
    setWindowTitle(QStringLiteral("Drucken"));
    setFixedSize(773, 520);
    setModal(true);
    // The tip box covers the base's "alles klar": this dialog closes by
    // printing or with "Abbruch".
    OKButton()->hide();
    OKButton()->setDefault(false);

    druck_ = new QPushButton(QStringLiteral("&Drucken"), this);
    druck_->setObjectName(QStringLiteral("DruckButton"));
    druck_->setGeometry(168, 416, 441, 42);
    druck_->setToolTip(QStringLiteral("Plan plotten"));
    druck_->setDefault(true);
    {
        QPalette p = druck_->palette();
        p.setColor(QPalette::ButtonText, Qt::red);
        druck_->setPalette(p);
    }
    connect(druck_, &QPushButton::clicked, this, &TDruckerDialog::DruckButtonClick);

    auto* cancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setGeometry(614, 416, 84, 42);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    einrichten_ = new QPushButton(QStringLiteral("Dr&uckereinrichtung fehlt"), this);
    einrichten_->setObjectName(QStringLiteral("DruckerEinrichten"));
    einrichten_->setGeometry(8, 488, 761, 25);
    einrichten_->setToolTip(QStringLiteral("Drucker und /oder Plottformat einrichten"));
    connect(einrichten_, &QPushButton::clicked, this, &TDruckerDialog::DruckerEinrichtenClick);

    blueBold(QStringLiteral("Wichtig: eigene Plottformate benutzerdefiniert im Drucker in Window unter "
                            "Start/Druckereinstellung einstellen !!!"),
             this)
        ->move(72, 464);
    tip1_ = blueBold(QStringLiteral("Papiergröße nach Druckerauswahl"), this);
    tip1_->move(517, 268);
    tip1_->hide();
    tip2_ = blueBold(QStringLiteral("mit Eigenschaften auswählen"), this);
    tip2_->move(517, 286);
    tip2_->hide();

    auto* tipp = new QGroupBox(QStringLiteral("Druckertipp"), this);
    tipp->setObjectName(QStringLiteral("Optionen"));
    tipp->setGeometry(576, 8, 193, 89);
    int y = 18;
    for (const char* line : {"Plotter Hp DesignJet 1050C", "benutzerdefinierte Einstellungen", "Breite und Höhe plus 50",
                             "und Querformat wählen"}) {
        (new QLabel(QString::fromUtf8(line), tipp))->move(8, y);
        y += 16;
    }

    auto* vor = new QGroupBox(QStringLiteral("Druckervoreinstellungen"), this);
    vor->setObjectName(QStringLiteral("GroupBox2"));
    // Inside the dialog's right edge, frame and all.
    vor->setGeometry(517, 169, 252, 92);
    auto* art = new QGroupBox(QStringLiteral("Druckerart"), vor);
    art->setObjectName(QStringLiteral("RGDrucker"));
    art->setGeometry(6, 16, 100, 70);
    kind_ = new QButtonGroup(this);
    auto* plotter = new QRadioButton(QStringLiteral("Plotter"), art);
    plotter->setGeometry(8, 18, 90, 20);
    auto* pdf = new QRadioButton(QStringLiteral("PDF-Datei"), art);
    pdf->setGeometry(8, 42, 90, 20);
    kind_->addButton(plotter, 0);
    kind_->addButton(pdf, 1);
    connect(kind_, &QButtonGroup::idClicked, this, [this](int id) {
        // The device follows the kind, so the query must see the new kind.
        PrinterKindChosen(id, settings_);
        editor_.RGDruckerClick(id, caps());
        applyView();
    });

    (new QLabel(QStringLiteral("Schriftfaktor"), vor))->move(112, 20);
    faktor_ = new QLineEdit(vor);
    faktor_->setObjectName(QStringLiteral("EditSchriftFaktor"));
    faktor_->setGeometry(186, 16, 60, 21);
    faktor_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), faktor_));
    connect(faktor_, &QLineEdit::textChanged, this, [this](const QString& t) {
        PaintSilver(faktor_, !editor_.EditSchriftFaktorChange(t.toStdString()));
        GrundFlaeche()->update();
    });

    (new QLabel(QStringLiteral("x  Plangrenzen  y"), vor))->move(140, 44);
    const auto plotField = [vor](int x) {
        auto* e = new QLineEdit(vor);
        e->setGeometry(x, 62, 56, 21);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        return e;
    };
    maxX_ = plotField(112);
    maxX_->setObjectName(QStringLiteral("NEmaxGrenzeX"));
    maxY_ = plotField(186);
    maxY_->setObjectName(QStringLiteral("NEmaxGrenzeY"));
    connect(maxX_, &QLineEdit::textChanged, this, [this](const QString& t) {
        editor_.NEmaxGrenzeXChange(t.toStdString());
        setTextQuietly(maxX_, editor_.view().maxGrenzeX);
    });
    connect(maxY_, &QLineEdit::textChanged, this, [this](const QString& t) {
        editor_.NEmaxGrenzeYChange(t.toStdString());
        setTextQuietly(maxY_, editor_.view().maxGrenzeY);
    });

    // Settings kept from the last run, then the first query.
    LoadPrintSettings(host_, settings_);
    DruckerAbfrage();
}

TDruckerDialog::~TDruckerDialog() = default;

QPrinter& TDruckerDialog::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

QPageLayout TDruckerDialog::pdfPage() const {
    if (userPage_ && printer_) {
        QPageLayout page = printer_->pageLayout();
        page.setMargins(QMarginsF(0, 0, 0, 0));
        return page;
    }
    return sheetPage(editor_.PlanBreite, editor_.PlanHoehe);
}

bool TDruckerDialog::printsToPdf() {
    return settings_.DruckerArt != 2 || printer().outputFormat() == QPrinter::PdfFormat;
}

PrinterCaps TDruckerDialog::caps() { return printsToPdf() ? pdfCaps(pdfPage()) : printerCaps(printer()); }

void TDruckerDialog::DruckerAbfrage() {
    editor_.DruckerAbfrage(caps());
    applyView();
}

void TDruckerDialog::prepare(PlanDocument& doc, int DBreite, int Dhoehe, bool Anzeige) {
    doc_ = &doc;
    // The PDF page is the plan's sheet, so the query needs the new size.
    editor_.PlanBreite = DBreite;
    editor_.PlanHoehe = Dhoehe;
    editor_.Edit(DBreite, Dhoehe, Anzeige, caps());
    applyView();
    previewSetzen();
}

void TDruckerDialog::Edit(PlanDocument& doc, int DBreite, int Dhoehe, bool Anzeige) {
    prepare(doc, DBreite, Dhoehe, Anzeige);
    exec();
    // The plan may go before this dialog: nothing of it stays borrowed.
    doc_ = nullptr;
    GFlaecheSetzen(int(PreviewKind::Druck), 0, 0, 0, 0, false, {}, {});
}

void TDruckerDialog::applyView() {
    const PrintDialogEditor::View& v = editor_.view();
    druck_->setText(qs(v.DruckButton));
    einrichten_->setText(qs(v.DruckerEinrichten));
    setTextQuietly(faktor_, v.SchriftFaktor);
    PaintSilver(faktor_, !v.SchriftFaktorOk);
    setTextQuietly(maxX_, v.maxGrenzeX);
    setTextQuietly(maxY_, v.maxGrenzeY);
    {
        const QSignalBlocker block(kind_);
        if (QAbstractButton* b = kind_->button(v.RGDrucker)) {
            b->setChecked(true);
        } else if (QAbstractButton* c = kind_->checkedButton()) {
            kind_->setExclusive(false);
            c->setChecked(false);
            kind_->setExclusive(true);
        }
    }
    // A query that found another sheet (the printer kind or the printer
    // changed) shows the new print area, fitted again.
    const PreviewModel& m = Preview();
    if (doc_ && (m.PlottX != editor_.BlattBreite || m.PlottY != editor_.BlattHoehe))
        previewSetzen();
    else
        GrundFlaeche()->update();
}

void TDruckerDialog::previewSetzen() {
    if (!doc_) return;
    GFlaecheSetzen(int(PreviewKind::Druck), editor_.PlanBreite, editor_.PlanHoehe, editor_.BlattBreite,
                   editor_.BlattHoehe, editor_.PreviewGrafListe, {}, PreviewChains::Of(*doc_));
}

void TDruckerDialog::DruckerEinrichtenClick() {
    tip1_->show();
    tip2_->show();
    if (printerSetup && printerSetup(this, printer())) userPage_ = true;
    tip1_->hide();
    tip2_->hide();
    editor_.DruckerEingerichtet(caps());
    applyView();
    // The set-up shows the preview afresh, as graphic lists.
    previewSetzen();
}

void TDruckerDialog::DruckButtonClick() {
    if (!doc_) return;
    QString error;
    bool ok = false;
    if (printsToPdf()) {
        QString suggested = QStringLiteral("Plan.pdf");
        if (!doc_->FFileName.empty()) {
            const QFileInfo plan(fileNameToQt(doc_->FFileName));
            suggested = plan.dir().filePath(plan.completeBaseName() + QStringLiteral(".pdf"));
        }
        const QString file = pdfFileChooser ? pdfFileChooser(this, suggested) : QString();
        if (file.isEmpty()) return;
        ok = printPlanToPdf(*doc_, editor_.Layout(), pdfPage(), file, &error);
    } else {
        ok = printPlanOnPrinter(*doc_, editor_.Layout(), printer(), &error);
    }
    if (!ok) {
        showErrorBox(this, error);
        return;
    }
    accept();
}

void TDruckerDialog::keyPressEvent(QKeyEvent* e) {
    // Esc leaves without printing, as "Abbruch" does.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TDruckerDialog::done(int r) {
    if (SavePrintSettings(host_, settings_) == SettingsWrite::Failed)
        showMessageBox(this,
                       QStringLiteral("Die Einstellungen können nicht in ") + qs(SettingsFilePath(host_)) +
                           QStringLiteral(" gespeichert werden."),
                       MsgKind::Warning);
    TQuellEdit::done(r);
}

void showPrintDialog(QWidget* parent, PlanDocument& doc) {
    THauptForm* main = nullptr;
    for (QWidget* w = parent; w && !main; w = w->parentWidget()) main = qobject_cast<THauptForm*>(w);
    if (!main)
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((main = qobject_cast<THauptForm*>(w))) break;
    if (TDruckerDialog* d = main ? main->dialogs().get<TDruckerDialog>("DruckerDialog") : nullptr) {
        d->Edit(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, doc.GrafListe);
        return;
    }
    TDruckerDialog own(parent);
    own.Edit(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, doc.GrafListe);
}

} // namespace beb::gui
