/*
 * Puts a form over KappaChooser: shared controls and two grids are bound to it, and the binder
 * carries input to the chooser and its view back into the widgets. Oeffnen loads a value and shows
 * it, Edit adds the modal loop and fetches the result after a confirmed close. The factory reads
 * the line table first and builds the dialog with it.
 */
#include "gui/calc/kappa_chooser_dialog.h"

#include "gui/services/app_services.h"
#include "gui/services/messages.h"
#include "gui/services/qthost.h"
#include "gui/controls/caption.h"
#include "gui/controls/qstr.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableWidget>

namespace beb::gui {

namespace {

// An empty grid of four columns, picked by whole rows, one at a time, and not editable;
// isRowSelected in the key handler relies on the whole-row selection.
QTableWidget* grid(QWidget* form, const QRect& geo) {
    auto* g = new QTableWidget(0, 4, form);
    g->setGeometry(geo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(18);
    g->horizontalHeader()->setHighlightSections(false);
    // The column widths were made for the forms' small sans-serif face.
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    g->setFont(f);
    g->horizontalHeader()->setFont(f);
    g->setTextElideMode(Qt::ElideNone);
    return g;
}

// A grid with no row chosen (a list the filter refilled, a chooser opened
// anew) marks none.
void unmark(QTableWidget* g, const GridView& v) {
    // View rows count from 1, so anything below 1 means that no row is chosen. A grid without a
    // current row needs no clearing.
    if (v.row >= 1 || g->currentRow() < 0) return;
    // Taking the mark away is no choice by the user, so the grid's own signals are held back
    // meanwhile.
    const QSignalBlocker b(g);
    g->clearSelection();
    g->setCurrentCell(-1, -1);
}

} // namespace

TKappaDialog::TKappaDialog(QWidget* parent, KappaDatei datei, MessageService* messages)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      chooser_(datei) {
    setFixedSize(718, 606);
    setModal(true);
    c_.build(this, 702);
    // Both grids end at y = 598 and cover the same ground; the soil grid starts higher, at 108,
    // where the line filter would stand.
    strGitter_ = grid(this, QRect(8, 200, 702, 398));
    // The soil table's titles are a row of its own.
    erdGitter_ = grid(this, QRect(8, 108, 702, 490));
    erdGitter_->horizontalHeader()->setVisible(false);

    using C = KappaCtl;
    binder_ = std::make_unique<EditorBinder<KappaChooser>>(chooser_);
    c_.bind<C>(*binder_);
    bindNamed(*binder_, C::KappaStrGitter, strGitter_);
    bindNamed(*binder_, C::KappaErdreichGitter, erdGitter_);
    // A double click confirms through accept(), so the chooser can still refuse to close.
    chooseRowsByKeys(*binder_, int(C::KappaStrGitter), strGitter_, [this] { accept(); });
    chooseRowsByKeys(*binder_, int(C::KappaErdreichGitter), erdGitter_, [this] { accept(); });
    binder_->showMessage = [this](const EditorMessage& m) { showEditorMessage(this, m); };
    binder_->showError = [this](const QString& text) { showErrorBox(this, text); };
    binder_->shown = [this](const EditorView<C>& v) {
        setShownTitle(this, qs(v.caption));
        unmark(strGitter_, v[C::KappaStrGitter].grid);
        unmark(erdGitter_, v[C::KappaErdreichGitter].grid);
    };
    binder_->close = [this](bool accepted) { QDialog::done(accepted ? Accepted : Rejected); };
    binder_->show();
    reportKappaFileError(chooser_.Datei(), messages, parent);
}

TKappaDialog::~TKappaDialog() = default;

void TKappaDialog::Oeffnen(double Kappavergabe, bool K16) {
    chooser_.Oeffnen(Kappavergabe, K16);
    // Must follow the chooser's Oeffnen, since it brings the new state into the widgets.
    binder_->show();
    if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void TKappaDialog::Edit(double& Kappavergabe, bool K16) {
    Oeffnen(Kappavergabe, K16);
    if (exec() == Accepted) Kappavergabe = chooser_.Ergebnis();
}

void TKappaDialog::accept() {
    // On a yes, done() ends the modal loop with the result that Edit tests.
    if (binder_->tryClose(CloseWay::Ok)) QDialog::done(Accepted);
}

void TKappaDialog::reject() {
    if (binder_->tryClose(CloseWay::Cancel)) QDialog::done(Rejected);
}

void TKappaDialog::keyPressEvent(QKeyEvent* e) {
    // QDialog would turn plain Esc into reject(), which asks with CloseWay::Cancel. Caught here,
    // the chooser is told Escape instead, and the key is used up even if it refuses. Esc with a
    // modifier goes on to QDialog.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (binder_->tryClose(CloseWay::Escape)) QDialog::done(Rejected);
        return;
    }
    QDialog::keyPressEvent(e);
}

QWidget* createKappaDialog(QWidget* owner) {
    AppServices* app = ServicesOf(owner);
    const QtHost qtHost;
    // The cast gives both branches a common type, so host refers to the object itself. The local
    // fallback lives until this function returns, which is enough for reading the table.
    const HostServices& host = app ? app->host() : static_cast<const HostServices&>(qtHost);
    return new TKappaDialog(owner, readKappaFileAtStartup(host), app ? &app->messages() : nullptr);
}

} // namespace beb::gui
