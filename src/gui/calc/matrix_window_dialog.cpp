#include "gui/calc/matrix_window_dialog.h"

#include "core/plan/plan_document.h"
#include "core/tv/teilverb.h"
#include "gui/app/mainwindow.h"
#include "gui/app/messages.h"
#include "gui/canvas/canvas_surface.h"
#include "gui/controls/keys.h"
#include "gui/controls/qstr.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

#include <exception>

namespace beb::gui {

namespace {

// Of the characters typed into the value field only those of a number get
// in; Tab, Esc and the short-cuts (Ctrl+A) keep their meaning. Return ends
// the entry there and goes no further (it would press a case button).
class WertFilter : public QObject {
public:
    WertFilter(QObject* parent, std::function<void()> fertig) : QObject(parent), fertig_(std::move(fertig)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                fertig_();
                return true;
            }
            if (typesCharacter(k) && !CouplingMatrixWindow::EditWertTaste(char32_t(k->text().at(0).unicode())))
                return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> fertig_;
};

bool runPrintDialog(QWidget* parent, QPrinter& printer) {
    QPrintDialog d(&printer, parent);
    return d.exec() == QDialog::Accepted;
}

} // namespace

TMatteDialog::TMatteDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Matte"));
    setWindowTitle(QStringLiteral("Koppelmatrix"));
    printChooser = runPrintDialog;
    auto* lay = new QVBoxLayout(this);
    gitter_ = new QTableWidget(this);
    gitter_->setObjectName(QStringLiteral("MAGitter"));
    gitter_->verticalHeader()->hide();
    gitter_->horizontalHeader()->hide();
    gitter_->verticalHeader()->setDefaultSectionSize(18);
    // A coefficient is only readable whole: one line per cell, never cut at
    // the comma or the sign; a column grows to its widest text and the grid
    // scrolls sideways.
    gitter_->setWordWrap(false);
    gitter_->setTextElideMode(Qt::ElideNone);
    gitter_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The grid, the log and the picture scroll inside; the window as a whole
    // shrinks to a small screen without cutting a control.
    gitter_->setMinimumHeight(5 * 18);
    lay->addWidget(gitter_, 273);

    auto* unten = new QHBoxLayout;
    lay->addLayout(unten, 416);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("MemoMatrix"));
    memo_->setReadOnly(true);
    memo_->setMinimumWidth(320);
    unten->addWidget(memo_, 641);
    auto* rechts = new QVBoxLayout;
    unten->addLayout(rechts, 708);
    auto* zoomZeile = new QHBoxLayout;
    zoomBar_ = new QScrollBar(Qt::Horizontal, this);
    zoomBar_->setRange(0, 8);
    zoomBar_->setFixedWidth(97);
    zoomLabel_ = new QLabel(this);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    zoomLabel_->setFont(f);
    // The value field beside the zoom, not over the grid, where it hid a coefficient.
    wert_ = new QLineEdit(QStringLiteral("EditWert"), this);
    wert_->setObjectName(QStringLiteral("EditWert"));
    wert_->setFixedWidth(73);
    zoomZeile->addWidget(zoomBar_);
    zoomZeile->addWidget(zoomLabel_);
    zoomZeile->addWidget(wert_);
    zoomZeile->addStretch(1);
    rechts->addLayout(zoomZeile);
    // The voltage line is long: it breaks rather than widen the window.
    ergebnis_ = new QLabel(this);
    ergebnis_->setObjectName(QStringLiteral("LabelErgebnis"));
    ergebnis_->setWordWrap(true);
    rechts->addWidget(ergebnis_);
    auto* box = new QScrollArea(this);
    box->setBackgroundRole(QPalette::Base);
    flaeche_ = new CanvasSurface([this](Canvas& c) { w_.ZeigerbildZeichnen(c); }, box);
    flaeche_->setObjectName(QStringLiteral("ZeigerFlaeche"));
    box->setWidget(flaeche_);
    box->setMinimumHeight(60);
    rechts->addWidget(box, 1);
    strom_ = new QLabel(this);
    strom_->setObjectName(QStringLiteral("LabelStrom"));
    rechts->addWidget(strom_);
    auto* knoepfe = new QHBoxLayout;
    fahr_ = new QPushButton(QStringLiteral("Fahrstrom"), this);
    kurz_ = new QPushButton(QStringLiteral("Kurzschluss"), this);
    kurz3_ = new QPushButton(QStringLiteral("Kurz + 3km"), this);
    drucken_ = new QPushButton(QStringLiteral("Prüfprotokoll Drucken"), this);
    drucken_->setObjectName(QStringLiteral("ButtonDrucken"));
    for (QPushButton* b : {fahr_, kurz_, kurz3_}) knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    knoepfe->addWidget(drucken_);
    rechts->addLayout(knoepfe);
    wert_->installEventFilter(new WertFilter(wert_, [this] { wertFertig(); }));

    connect(zoomBar_, &QScrollBar::valueChanged, this, [this](int v) {
        w_.ZeigerScrollBarChange(v);
        applyView();
    });
    connect(fahr_, &QPushButton::clicked, this, [this] { handle([this] { w_.FallButton(0); }); });
    connect(kurz_, &QPushButton::clicked, this, [this] { handle([this] { w_.FallButton(1); }); });
    connect(kurz3_, &QPushButton::clicked, this, [this] { handle([this] { w_.FallButton(2); }); });
    connect(drucken_, &QPushButton::clicked, this, &TMatteDialog::ButtonDruckenClick);
    connect(wert_, &QLineEdit::editingFinished, this, &TMatteDialog::wertFertig);
    resize(1384, 711);
    applyView();
}

void TMatteDialog::wertFertig() {
    if (wert_->isHidden()) return;
    wert_->hide();
    w_.EditWertExit(wert_->text().toStdString(), gitter_->currentRow(), gitter_->currentColumn());
    applyView();
}

void TMatteDialog::handle(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        showErrorBox(this, QString::fromUtf8(e.what()));
    }
    applyView();
}

void TMatteDialog::prepare(TTeilVerb& Prof, int TVABsch) {
    handle([&] { w_.MatrixEdit(Prof, TVABsch); });
}

void TMatteDialog::MatrixEdit(TTeilVerb& Prof, int TVABsch) {
    prepare(Prof, TVABsch);
    exec();
    w_.Schliessen();
}

void TMatteDialog::applyView() {
    if (!w_.Caption.empty()) setWindowTitle(qs(w_.Caption));
    fahr_->setVisible(w_.FahrstromSichtbar);
    kurz_->setVisible(w_.KurzschlussSichtbar);
    kurz3_->setVisible(w_.Kurz3kmSichtbar);
    strom_->setText(qs(w_.LabelStrom));
    ergebnis_->setText(qs(w_.LabelErgebnis));
    zoomLabel_->setText(qs(w_.LabelZeigerZoom));
    {
        const QSignalBlocker b(zoomBar_);
        zoomBar_->setValue(w_.ZeigerScrollPos);
    }
    flaeche_->setFixedSize(w_.ZeigerBreite(), w_.ZeigerHoehe());
    const TMatte::Gitter& g = w_.Gitter();
    const int cols = g.breiten.empty() ? 0 : int(g.breiten.size());
    gitter_->setRowCount(int(g.zeilen.size()));
    gitter_->setColumnCount(cols);
    for (int r = 0; r < int(g.zeilen.size()); ++r)
        for (int c = 0; c < cols && c < int(g.zeilen[std::size_t(r)].size()); ++c)
            gitter_->setItem(r, c, new QTableWidgetItem(qs(g.zeilen[std::size_t(r)][std::size_t(c)])));
    // The window's widths stand; a column whose texts are wider grows.
    gitter_->resizeColumnsToContents();
    for (int c = 0; c < cols; ++c)
        gitter_->setColumnWidth(c, std::max(gitter_->columnWidth(c), g.breiten[std::size_t(c)]));
    QStringList zeilen;
    for (const std::string& s : w_.Memo) zeilen << qs(s);
    memo_->setPlainText(zeilen.join(QLatin1Char('\n')));
    flaeche_->update();
}

void TMatteDialog::ButtonDruckenClick() {
    if (!printChooser || !printChooser(this, printer_)) return;
    QStringList zeilen;
    for (const std::string& s : w_.Prueftext()) zeilen << qs(s);
    QTextDocument doc;
    doc.setDefaultFont(memo_->font());
    doc.setPlainText(zeilen.join(QLatin1Char('\n')));
    doc.print(&printer_);
}

void showCouplingMatrix(QWidget* parent, PlanDocument&, TTeilVerb& tv, int section) {
    THauptForm* main = nullptr;
    for (QWidget* w = parent; w && !main; w = w->parentWidget()) main = qobject_cast<THauptForm*>(w);
    if (!main)
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((main = qobject_cast<THauptForm*>(w))) break;
    if (TMatteDialog* d = main ? main->dialogs().get<TMatteDialog>("Matte") : nullptr) {
        d->MatrixEdit(tv, section);
        return;
    }
    TMatteDialog own(parent);
    own.MatrixEdit(tv, section);
}

} // namespace beb::gui
