#pragma once
#include "core/dialogs/chooser.h"

#include <QDialog>

#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QToolButton;

namespace beb::gui {

// "Auswahl neues Element": the user names a new element and presses the
// button of its kind. A thin form over NewElementChooser, which keeps the
// choice between uses.
class TNeuObjektAuswahl : public QDialog {
    Q_OBJECT
public:
    explicit TNeuObjektAuswahl(QWidget* parent = nullptr);

    // Shows the chooser modally. When a button closes it, the group, kind and
    // name are returned (Nichts, leer and "tot" for an empty name) and the
    // result is true; closed by its window's close box, the arguments stay as
    // they came and the result is false.
    bool Edit(TElement& EGruppe, TEArt& AArt, std::string& t);

    const NewElementChooser& Chooser() const { return chooser_; }
    QLineEdit* ObjektBezeichnung() const { return name_; }
    QLabel* BezT() const { return bezT_; }
    QToolButton* Button(ChooserButton b) const { return buttons_[std::size_t(b)]; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void applyView();

    NewElementChooser chooser_;
    QLabel* bezT_;
    QLineEdit* name_;
    std::array<QToolButton*, kChooserButtonCount> buttons_{};
};

} // namespace beb::gui
