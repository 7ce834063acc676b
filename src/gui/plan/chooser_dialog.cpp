/*
 * Runs a modal dialog in which the user types a name and presses a button for the element's kind.
 * The controls are bound by their ChooserCtl number to a chooser object that holds the state,
 * while the dialog lays out the widgets and passes on keys. Edit starts the chooser, refreshes the
 * controls, runs the modal loop and copies the result out. Requests to close go through tryClose,
 * except where the binder itself asks for the close.
 */
#include "gui/plan/chooser_dialog.h"

#include "gui/services/messages.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/controls/caption.h"
#include "gui/controls/control_binder.h"
#include "gui/controls/keys.h"
#include "gui/controls/qstr.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace beb::gui {

TNeuObjektAuswahl::TNeuObjektAuswahl(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowContextHelpButtonHint) {
    setFixedSize(489, 329);
    setModal(true);
    QFont f(resolveFontFamily("MS Sans Serif"));
    f.setPixelSize(11);
    setFont(f);
    binder_ = std::make_unique<EditorBinder<NewElementChooser>>(chooser_);
    binder_->showMessage = [this](const EditorMessage& m) { showEditorMessage(this, m); };
    binder_->shown = [this](const EditorView<ChooserCtl>& v) { setShownTitle(this, qs(v.caption)); };
    // Calls QDialog::done and not the override below, which would put a close the binder already
    // asked for through tryClose again.
    binder_->close = [this](bool accepted) { QDialog::done(accepted ? Accepted : Rejected); };

    bezT_ = new QLabel(this);
    bezT_->setObjectName(qs(CtlName(ChooserCtl::BezT)));
    bezT_->move(216, 40);
    binder_->bind(int(ChooserCtl::BezT), bezT_);

    name_ = new QLineEdit(this);
    name_->setObjectName(qs(CtlName(ChooserCtl::ObjektBezeichnung)));
    name_->setGeometry(200, 56, 89, 21);
    binder_->bind(int(ChooserCtl::ObjektBezeichnung), name_);

    for (const ChooserButtonInfo& info : ChooserButtons()) {
        auto* b = new QToolButton(this);
        b->setObjectName(qs(CtlName(info.id)));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(false);
        if (info.helpContext) b->setProperty("helpContext", info.helpContext);
        if (info.id == ChooserCtl::UfwReinBitBtn) {
            // The row under the grid, as wide as the grid.
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            b->setGeometry(info.pos.X, info.pos.Y, 473, 25);
        } else {
            b->setGeometry(info.pos.X, info.pos.Y, 89, 89);
        }
        binder_->bind(int(info.id), b);
    }
    binder_->show();
    name_->setFocus();
}

TNeuObjektAuswahl::~TNeuObjektAuswahl() = default;

QToolButton* TNeuObjektAuswahl::Button(ChooserCtl b) const {
    return IsChooserButton(b) ? qobject_cast<QToolButton*>(binder_->widget(int(b))) : nullptr;
}

bool TNeuObjektAuswahl::Edit(TElement& EGruppe, TEArt& AArt, std::string& t) {
    // The group passed in seeds the chooser; the same argument is overwritten only after an
    // accepted close.
    chooser_.Begin(EGruppe);
    binder_->show();
    name_->setFocus();
    if (exec() != QDialog::Accepted) return false;
    const ChooserChoice c = chooser_.Result();
    t = c.name;
    EGruppe = c.gruppe;
    AArt = c.art;
    return true;
}

void TNeuObjektAuswahl::closeAs(CloseWay how) {
    // When tryClose refuses, the dialog simply stays open. The result code comes from the
    // chooser's view, not from the way of closing.
    if (binder_->tryClose(how)) QDialog::done(chooser_.View().accepted ? Accepted : Rejected);
}

// QDialog's accept(), reject() and the close box all end in this virtual call, so they cannot
// bypass the chooser. A code other than Accepted counts as Cancel.
void TNeuObjektAuswahl::done(int r) { closeAs(r == Accepted ? CloseWay::Ok : CloseWay::Cancel); }

void TNeuObjektAuswahl::keyPressEvent(QKeyEvent* e) {
    // Esc leaves as the close box does, without a choice. Return presses the
    // focused kind button; in the name field it goes on to the buttons.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Caught before QDialog sees the key: its own handling calls reject(), which would arrive
        // as Cancel instead of Escape.
        closeAs(CloseWay::Escape);
        return;
    }
    if (pressFocusedButton(this, e)) return;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == name_) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace beb::gui
