#pragma once
#include "core/sheet/formula_editor.h"

#include <QDialog>

#include <memory>
#include <string>

class QButtonGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace beb::gui {

template <class Editor>
class EditorBinder;

// The formula editor "Formel": the layout of FormulaEditor's controls, each
// bound to its control through an EditorBinder. One instance lives from
// start-up to exit.
class TFormel : public QDialog {
    Q_OBJECT
public:
    explicit TFormel(QWidget* parent = nullptr);
    ~TFormel() override;

    // Edits formula FFF of total connection ID (limit Soll) over the TV table
    // of the title block. On "alles klar" IIst and FFF receive the result and
    // the new formula and true is returned; otherwise both stay.
    bool Edit(const TSchriftfeld& s, double& IIst, std::string& FFF, std::int32_t Soll, std::int32_t ID,
              bool GVKurz);
    // Edit without the modal loop (tests).
    void prepare(const TSchriftfeld& s, const std::string& FFF, std::int32_t Soll, std::int32_t ID, bool GVKurz);

    FormulaEditor& editor() { return editor_; }
    QComboBox* CBBKEinf() const { return einf_; }
    QPushButton* ButtonBKEinf() const { return einfButton_; }
    QListWidget* LBBKLoe() const { return loe_; }
    QPushButton* ButtonBKLoe() const { return loeButton_; }
    QLabel* LabelGVNeu() const { return neu_; }
    QLabel* LabelBer() const { return ber_; }
    QTableWidget* ZNetzG() const { return grid_[0]; }
    QTableWidget* DNetzGitter() const { return grid_[1]; }

    // "alles klar", Return, Esc and the close box: the editor says whether
    // the dialog closes and how.
    void accept() override;
    void reject() override;

private:
    FormulaEditor editor_;
    // After the editor: gone, with its connections, before it.
    std::unique_ptr<EditorBinder<FormulaEditor>> binder_;
    QLabel* org_ = nullptr;
    QLabel* aend_ = nullptr;
    QLabel* neu_ = nullptr;
    QLabel* ber_ = nullptr;
    QLabel* gvBer_ = nullptr;
    QLabel* gv3Ber_ = nullptr;
    QLabel* fehler_ = nullptr;
    QListWidget* fehlerListe_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* orgButton_ = nullptr;
    QButtonGroup* geoAdd_ = nullptr;
    QListWidget* loe_ = nullptr;
    QPushButton* loeButton_ = nullptr;
    QPushButton* neuFormel_ = nullptr;
    QComboBox* xx_ = nullptr;
    QComboBox* einf_ = nullptr;
    QPushButton* einfButton_ = nullptr;
    QTableWidget* grid_[2] = {nullptr, nullptr};
};

} // namespace beb::gui
