/*
 * Shows a CouplingMatrixWindow as a dialog with a grid, a text log, a drawn picture and a row of
 * buttons. MatrixEdit hands a connection and a section to the window object, shows its state
 * through the binder, runs the modal loop and closes the object afterwards. The hook that runs on
 * each showing also sizes the picture, widens the grid's columns and starts printing when the
 * window object asks for it.
 */
#include "gui/calc/matrix_window_dialog.h"

#include "core/plan/plan_document.h"
#include "core/tv/teilverb.h"
#include "gui/services/app_services.h"
#include "gui/services/messages.h"
#include "gui/calc/choosercontrols.h"
#include "gui/canvas/canvas_surface.h"
#include "gui/controls/caption.h"
#include "gui/controls/qstr.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace beb::gui {

namespace {

// True means that the user confirmed; the choices made are then in printer, which the dialog edits
// directly.
bool runPrintDialog(QWidget* parent, QPrinter& printer) {
    QPrintDialog d(&printer, parent);
    return d.exec() == QDialog::Accepted;
}

} // namespace

TMatteDialog::TMatteDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Matte"));
    // Printing asks through this member, so another function can take the dialog's place; left
    // empty, it means that nothing is printed.
    printChooser = runPrintDialog;
    auto* lay = new QVBoxLayout(this);
    gitter_ = new QTableWidget(this);
    gitter_->verticalHeader()->hide();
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
    // The stretch factors divide the height 273 to 416 between the grid and the lower part, about
    // 40 to 60 per cent, as far as the minimum sizes allow.
    lay->addWidget(gitter_, 273);

    auto* unten = new QHBoxLayout;
    lay->addLayout(unten, 416);
    memo_ = new QPlainTextEdit(this);
    memo_->setReadOnly(true);
    memo_->setMinimumWidth(320);
    unten->addWidget(memo_, 641);
    auto* rechts = new QVBoxLayout;
    unten->addLayout(rechts, 708);
    auto* zoomZeile = new QHBoxLayout;
    zoomBar_ = new QScrollBar(Qt::Horizontal, this);
    zoomBar_->setFixedWidth(97);
    zoomLabel_ = new QLabel(this);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    zoomLabel_->setFont(f);
    zoomZeile->addWidget(zoomBar_);
    zoomZeile->addWidget(zoomLabel_);
    zoomZeile->addStretch(1);
    rechts->addLayout(zoomZeile);
    // The voltage line is long: it breaks rather than widen the window.
    ergebnis_ = new QLabel(this);
    ergebnis_->setWordWrap(true);
    rechts->addWidget(ergebnis_);
    auto* box = new QScrollArea(this);
    box->setBackgroundRole(QPalette::Base);
    // The surface calls back into w_ whenever it paints, so the picture follows the window
    // object's current state and no copy is kept here.
    flaeche_ = new CanvasSurface([this](Canvas& c) { w_.ZeigerbildZeichnen(c); }, box);
    box->setWidget(flaeche_);
    box->setMinimumHeight(60);
    rechts->addWidget(box, 1);
    strom_ = new QLabel(this);
    rechts->addWidget(strom_);
    auto* knoepfe = new QHBoxLayout;
    fahr_ = new QPushButton(this);
    kurz_ = new QPushButton(this);
    kurz3_ = new QPushButton(this);
    drucken_ = new QPushButton(this);
    for (QPushButton* b : {fahr_, kurz_, kurz3_}) knoepfe->addWidget(b);
    // The stretch keeps the three buttons on the left and pushes the print button to the right
    // edge.
    knoepfe->addStretch(1);
    knoepfe->addWidget(drucken_);
    rechts->addLayout(knoepfe);

    using C = MatrixCtl;
    binder_ = std::make_unique<EditorBinder<CouplingMatrixWindow>>(w_);
    const std::pair<C, QWidget*> widgets[] = {
        {C::MAGitter, gitter_},        {C::MemoMatrix, memo_},      {C::ZeigerScrollBar, zoomBar_},
        {C::LabelZeigerZoom, zoomLabel_}, {C::LabelErgebnis, ergebnis_}, {C::ZeigerScrollBox, box},
        {C::ZeigerFlaeche, flaeche_},  {C::LabelStrom, strom_},     {C::ButtonFahrstrom, fahr_},
        {C::ButtonKurzschluss, kurz_}, {C::ButtonKurz3km, kurz3_},  {C::ButtonDrucken, drucken_}};
    // Each widget gets its control's name and its binding in one step; a control missing from the
    // list above would stay unbound.
    for (const auto& [c, w] : widgets) bindNamed(*binder_, c, w);
    binder_->showMessage = [this](const EditorMessage& m) { showEditorMessage(this, m); };
    binder_->showError = [this](const QString& text) { showErrorBox(this, text); };
    // Must be set before the show() at the end, or the first display would lack the title, the
    // picture's size and the column widths.
    binder_->shown = [this](const EditorView<C>& v) {
        setShownTitle(this, qs(v.caption));
        // The surface takes the picture's full size and the scroll area around it scrolls. The
        // update is asked for separately, because a new picture of the same size causes no resize
        // and so no repaint of its own.
        flaeche_->setFixedSize(w_.ZeigerBreite(), w_.ZeigerHoehe());
        flaeche_->update();
        // The window's widths stand; a column whose texts are wider grows.
        const std::vector<int>& breiten = v[C::MAGitter].grid.widths;
        // Fitting to the contents comes first, since it overwrites the widths set before; the loop
        // then raises columns to their given width. With 60 given, a text needing 90 keeps 90 and
        // one needing 40 gets 60. Columns beyond the list keep their fitted width.
        gitter_->resizeColumnsToContents();
        for (int c = 0; c < int(breiten.size()) && c < gitter_->columnCount(); ++c)
            gitter_->setColumnWidth(c, std::max(gitter_->columnWidth(c), breiten[std::size_t(c)]));
        // A print request is noticed on a showing, after the widgets have been brought up to date.
        if (w_.DruckGefragt()) printCheckRecord();
    };
    binder_->close = [this](bool accepted) { QDialog::done(accepted ? Accepted : Rejected); };
    resize(1384, 711);
    binder_->show();
}

TMatteDialog::~TMatteDialog() = default;

void TMatteDialog::prepare(TTeilVerb& Prof, int TVABsch) {
    // Old messages go before the new matrix is loaded, so those that the loading raises are kept
    // for show().
    w_.ClearMessages();
    w_.MatrixEdit(Prof, TVABsch);
    binder_->show();
}

void TMatteDialog::MatrixEdit(TTeilVerb& Prof, int TVABsch) {
    prepare(Prof, TVABsch);
    // The way of closing makes no difference here: the window object is closed in either case, and
    // the last show() brings the widgets in line with it. Prof is taken by reference and must live
    // until this returns.
    exec();
    w_.Schliessen();
    binder_->show();
}

void TMatteDialog::reject() {
    // A refusal by the window object leaves the dialog open.
    if (binder_->tryClose(CloseWay::Cancel)) QDialog::done(Rejected);
}

void TMatteDialog::keyPressEvent(QKeyEvent* e) {
    // Plain Esc is reported as CloseWay::Escape; left to QDialog it would arrive in reject() and
    // count as Cancel.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (binder_->tryClose(CloseWay::Escape)) QDialog::done(Rejected);
        return;
    }
    QDialog::keyPressEvent(e);
}

void TMatteDialog::printCheckRecord() {
    // A cancelled choice ends here, before any text is collected. The printer is a member, so its
    // settings carry over to the next print.
    if (!printChooser || !printChooser(this, printer_)) return;
    QStringList zeilen;
    for (const std::string& s : w_.Prueftext()) zeilen << qs(s);
    QTextDocument doc;
    // The log's font is used, so the print looks like the text on the screen; setPlainText keeps
    // characters such as < from being read as markup.
    doc.setDefaultFont(memo_->font());
    doc.setPlainText(zeilen.join(QLatin1Char('\n')));
    doc.print(&printer_);
}

void showCouplingMatrix(QWidget* parent, PlanDocument&, TTeilVerb& tv, int section) {
    // A dialog the application already holds is used again. Otherwise one on the stack will do,
    // because MatrixEdit returns after the modal loop has ended.
    if (auto* d = ApplicationDialog<TMatteDialog>(parent)) {
        d->MatrixEdit(tv, section);
        return;
    }
    TMatteDialog own(parent);
    own.MatrixEdit(tv, section);
}

} // namespace beb::gui
