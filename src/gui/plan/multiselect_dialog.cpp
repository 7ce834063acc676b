/*
 * Builds a fixed-size modal form of five captioned lists and one button, and leaves the choice and
 * the decision to close to `editor_`. The binder links each widget to the editor under its
 * `MfachCtl` number. EditAll opens the editor on a plan, runs the form and reads the result.
 * Double click, Return in a list and `done` all meet in closeAs, which ends the dialog only if the
 * binder agrees.
 */
#include "gui/plan/multiselect_dialog.h"

#include "gui/services/messages.h"
#include "gui/controls/caption.h"
#include "gui/controls/control_binder.h"
#include "gui/controls/qstr.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace beb::gui {

TMfach::TMfach(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Mfach"));
    setFixedSize(838, 560);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    binder_ = std::make_unique<EditorBinder<MfachEditor>>(editor_);
    binder_->showMessage = [this](const EditorMessage& m) { showEditorMessage(this, m); };
    binder_->shown = [this](const EditorView<MfachCtl>& v) { setShownTitle(this, qs(v.caption)); };
    // Calls the base class's done on purpose: the override would go through closeAs and ask the
    // editor again.
    binder_->close = [this](bool accepted) { QDialog::done(accepted ? Accepted : Rejected); };
    liste(MfachCtl::LBSignal, MfachCtl::LabelSignale, {8, 24, 200, 489}, {8, 8});
    liste(MfachCtl::LBStrecke, MfachCtl::LabelStrecken, {216, 24, 409, 233}, {216, 8});
    liste(MfachCtl::LBTV, MfachCtl::LabelTV, {216, 280, 200, 233}, {218, 264});
    liste(MfachCtl::LBGleis, MfachCtl::LabelGleise, {424, 280, 200, 233}, {424, 264});
    liste(MfachCtl::LBStempel, MfachCtl::LabelStempel, {632, 24, 200, 489}, {632, 8});
    ok_ = new QPushButton(this);
    ok_->setObjectName(qs(CtlName(MfachCtl::ButtonWahlOk)));
    ok_->setGeometry(0, 520, 825, 33);
    // Return in a list opens the entry chosen there.
    ok_->setDefault(true);
    binder_->bind(int(MfachCtl::ButtonWahlOk), ok_);
    binder_->show();
}

TMfach::~TMfach() = default;

void TMfach::liste(MfachCtl list, MfachCtl label, QRect r, QPoint at) {
    auto* l = new QLabel(this);
    l->setObjectName(qs(CtlName(label)));
    l->move(at);
    binder_->bind(int(label), l);
    auto* lb = new QListWidget(this);
    // eventFilter turns this name back into the `MfachCtl` value, so it must stay what CtlName
    // gives.
    lb->setObjectName(qs(CtlName(list)));
    lb->setGeometry(r);
    binder_->bind(int(list), lb);
    // A double click opens the entry its first click chose.
    connect(lb, &QListWidget::itemDoubleClicked, this, [this] { closeAs(CloseWay::Ok); });
    lb->installEventFilter(this);
}

bool TMfach::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    // Enter on the number pad arrives with KeypadModifier set, so that counts as unmodified too.
    const bool plain = k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier;
    auto* lb = qobject_cast<QListWidget*>(watched);
    // False lets the list handle the key itself, such as the arrows or Ctrl+Return.
    if (!lb || !plain || (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)) return false;
    // The entry the list shows as current is the one meant, also the first
    // one a list gives the focus to without a choice.
    const int row = lb->currentRow();
    const auto c = CtlByName<MfachCtl>(us(lb->objectName()));
    // The choice must reach the editor before closeAs asks it. With no current row (-1) nothing is
    // chosen, yet closing is still tried.
    if (row >= 0 && c) binder_->act(*c, [&] { editor_.Choose(*c, row, us(lb->item(row)->text())); });
    closeAs(CloseWay::Enter);
    return true;
}

QListWidget* TMfach::list(MfachCtl c) const { return qobject_cast<QListWidget*>(binder_->widget(int(c))); }

void TMfach::Fuellen(const PlanDocument& doc) {
    editor_.Open(doc);
    binder_->show();
}

void TMfach::EditAll(const PlanDocument& doc, TElement& AEA, TIDText& AET) {
    Fuellen(doc);
    // Both outputs are always overwritten: without acceptance they get the values of a fresh
    // MfachErgebnis, whatever was selected.
    const MfachErgebnis r = exec() == QDialog::Accepted ? editor_.Result() : MfachErgebnis{};
    AEA = r.gruppe;
    AET = r.id;
}

void TMfach::closeAs(CloseWay how) {
    // The result code follows the editor's view, not `how`; when tryClose refuses, the form stays
    // open.
    if (binder_->tryClose(how)) QDialog::done(editor_.View().accepted ? Accepted : Rejected);
}

void TMfach::done(int r) { closeAs(r == Accepted ? CloseWay::Ok : CloseWay::Cancel); }

} // namespace beb::gui
