#pragma once
#include "core/print/options_editor.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLineEdit;

namespace beb::gui {

// The options dialog "Optionen setzen": the plan's graphic-list and
// site-sketch switches (a form over OptionsEditor). One instance lives from
// start-up to exit; nothing in the program opens it.
class TOption : public QDialog {
    Q_OBJECT
public:
    explicit TOption(QWidget* parent = nullptr, PrintSettings* settings = nullptr);

    // Shows the dialog modally; GL and SAn come back as the boxes were left,
    // however the dialog was closed. BSS is not used.
    void Edit(bool& GL, bool& SAn, int BSS);
    // Edit without showing, and the result after it: for Edit itself and for tests.
    void prepare(bool GL, bool SAn);
    void result(bool& GL, bool& SAn) const;

    QCheckBox* CCBGrafListe() const { return grafListe_; }
    QCheckBox* CCBSkizzeAn() const { return skizze_; }

private:
    PrintSettings& settings_;
    std::optional<OptionsEditor> editor_;
    QCheckBox* grafListe_;
    QCheckBox* skizze_;
    QLineEdit* maxX_;
    QLineEdit* maxY_;
};

} // namespace beb::gui
