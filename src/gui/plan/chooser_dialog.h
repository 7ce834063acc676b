#pragma once
#include "core/dialogs/chooser.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QToolButton;

namespace beb::gui {

template <class Editor> class EditorBinder;

// "Auswahl neues Element": the user names a new element and presses the
// button of its kind. A thin form over NewElementChooser, which keeps the
// kind and the name between uses.
class TNeuObjektAuswahl : public QDialog {
    Q_OBJECT
public:
    explicit TNeuObjektAuswahl(QWidget* parent = nullptr);
    ~TNeuObjektAuswahl() override;

    // Shows the chooser modally. When a button closes it, the group, kind and
    // name are returned (Nichts, leer and "tot" for an empty name) and the
    // result is true; closed by Esc or its window's close box, the arguments
    // stay as they came and the result is false.
    bool Edit(TElement& EGruppe, TEArt& AArt, std::string& t);

    const NewElementChooser& Chooser() const { return chooser_; }
    QLineEdit* ObjektBezeichnung() const { return name_; }
    QLabel* BezT() const { return bezT_; }
    QToolButton* Button(ChooserCtl b) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Every way of closing asks the chooser.
    void done(int r) override;

private:
    void closeAs(CloseWay how);

    NewElementChooser chooser_;
    // After the chooser: no connection outlives it.
    std::unique_ptr<EditorBinder<NewElementChooser>> binder_;
    QLabel* bezT_;
    QLineEdit* name_;
};

} // namespace beb::gui
