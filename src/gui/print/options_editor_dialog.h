#pragma once
#include "core/print/options_editor.h"
#include "gui/controls/control_binder.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;

namespace beb::gui {

// The options dialog "Optionen setzen": the plan's graphic-list and
// site-sketch switches (a form over OptionsEditor). One instance lives from
// start-up to exit; nothing in the program opens it.
class TOption : public QDialog {
    Q_OBJECT
public:
    explicit TOption(QWidget* parent = nullptr, PrintSettings* settings = nullptr);
    ~TOption() override;

    // Shows the dialog modally; GL and SAn come back as the boxes were left,
    // however the dialog was closed. The plot size reaches the application's
    // settings only with "alles klar". BSS is not used.
    void Edit(bool& GL, bool& SAn, int BSS);
    // Edit without showing, and the result after it: for Edit itself and for tests.
    void prepare(bool GL, bool SAn);
    void result(bool& GL, bool& SAn) const;

    // Where the editor's messages go (a message box each). Tests replace it.
    std::function<void(const EditorMessage&)> showMessage;

    const OptionsEditor& editor() const { return editor_; }
    QWidget* control(OptionCtl c) const { return binder_->widget(int(c)); }
    template <class T> T* control(OptionCtl c) const { return qobject_cast<T*>(control(c)); }
    QCheckBox* CCBGrafListe() const;

protected:
    void done(int r) override;

private:
    void build();
    // The dialog closes: confirmed, the application's settings take the plot size.
    void finish(bool accepted);

    PrintSettings& settings_;
    OptionsEditor editor_;
    std::unique_ptr<EditorBinder<OptionsEditor>> binder_;
    bool finishing_ = false;
};

} // namespace beb::gui
