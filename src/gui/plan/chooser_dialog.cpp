#include "gui/plan/chooser_dialog.h"

#include "gui/canvas/qtcanvas.h"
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
    setWindowTitle(qs(NewElementChooser::FormCaption));
    setFixedSize(489, 329);
    setModal(true);
    QFont f(resolveFontFamily("MS Sans Serif"));
    f.setPixelSize(11);
    setFont(f);

    bezT_ = new QLabel(this);
    bezT_->setObjectName(QStringLiteral("BezT"));
    bezT_->move(216, 40);

    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("ObjektBezeichnung"));
    name_->setProperty("helpContext", 100);
    name_->setGeometry(200, 56, 89, 21);
    connect(name_, &QLineEdit::textChanged, this, [this](const QString& t) {
        chooser_.SetName(t.toStdString());
        applyView();
    });

    for (const ChooserButtonInfo& info : ChooserButtons()) {
        auto* b = new QToolButton(this);
        const ChooserButton id = info.id;
        b->setObjectName(qs(info.name));
        b->setText(qs(info.caption));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(false);
        if (info.helpContext) b->setProperty("helpContext", info.helpContext);
        if (id == ChooserButton::UfwRein) {
            // The row under the grid, as wide as the grid.
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            b->setGeometry(info.pos.X, info.pos.Y, 473, 25);
        } else {
            b->setGeometry(info.pos.X, info.pos.Y, 89, 89);
        }
        b->setVisible(info.visible);
        connect(b, &QToolButton::clicked, this, [this, id] {
            chooser_.Press(id);
            applyView();
            accept();
        });
        buttons_[std::size_t(id)] = b;
    }
    name_->setFocus();
    applyView();
}

void TNeuObjektAuswahl::applyView() {
    bezT_->setText(qs(chooser_.BezT()));
    bezT_->adjustSize();
    const QString name = QString::fromStdString(chooser_.Name());
    if (name_->text() != name) {
        const QSignalBlocker block(name_);
        name_->setText(name);
    }
    for (const ChooserButtonInfo& info : ChooserButtons())
        buttons_[std::size_t(info.id)]->setEnabled(chooser_.Enabled(info.id));
}

bool TNeuObjektAuswahl::Edit(TElement& EGruppe, TEArt& AArt, std::string& t) {
    chooser_.Begin(EGruppe);
    applyView();
    name_->setFocus();
    if (exec() != QDialog::Accepted) return false;
    const ChooserChoice c = chooser_.Result();
    t = c.name;
    EGruppe = c.gruppe;
    AArt = c.art;
    return true;
}

void TNeuObjektAuswahl::keyPressEvent(QKeyEvent* e) {
    // Esc leaves as the close box does, without a choice. Return presses the
    // focused kind button; in the name field it goes on to the buttons.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        reject();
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
