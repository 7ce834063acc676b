#pragma once
#include "core/stamp/stamp_editor.h"
#include "gui/services/qthost.h"
#include "gui/controls/control_binder.h"
#include "gui/plan/dialogbase.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <optional>

class QTabWidget;

namespace beb {
class TGleis;
class TSignal;
class TTeilVerb;
class TStrecke;
class TSchriftfeld;
} // namespace beb

namespace beb::gui {

class TNumUpDown;

// "Stempdialog": edits one stamp over the plan preview. A thin form over
// StampEditor: each control calls one editor operation, then the editor's
// view is applied with signals blocked.
class TStempdialog : public TQuellEdit {
    Q_OBJECT
public:
    explicit TStempdialog(QWidget* parent = nullptr);

    // Edits the plan's stamp ZO modally, on a working copy of the plan that
    // the plan takes when the dialog closes (every close confirms). (SX, SY)
    // the preview centre; ZEMZ the stamp counter shown in the caption.
    // Afterwards ZO is no longer marked; the caller appends a new stamp or
    // unlinks one marked Stempeltot.
    void Edit(TStempel* ZO, PlanDocument& doc, std::int32_t SX, std::int32_t SY, std::int32_t ZEMZ);
    // The opening and closing steps of Edit around the modal loop.
    void prepare(TStempel* ZO, TStempel* ZKette, TStrecke* FKette, TSignal* SKette, TGleis* GKette, TTeilVerb* TKette,
              TSchriftfeld* YSchrift, std::int32_t SBreite, std::int32_t Shoehe, std::int32_t SX, std::int32_t SY,
              std::int32_t ZEMZ, bool Anzeige);
    void finish();

    const StampEditor& Editor() const { return editor_; }
    QWidget* control(StampCtl c) const { return binder_->widget(int(c)); }
    template <class T> T* control(StampCtl c) const { return qobject_cast<T*>(control(c)); }
    QTabWidget* PageControl() const { return page_; }

    // What needs a person; tests replace them.
    std::function<void(const QString& text)> showError;
    // The picture to use: a path, or nothing when cancelled.
    std::function<std::optional<QString>(const QString& folder, const QString& preset)> askPicture;
    // Where to write the sketch file, or nothing when cancelled.
    std::function<std::optional<QString>()> askSketchFile;

public slots:
    // Closing asks the editor, which refuses while the name is doubled.
    void done(int r) override;

private:
    void build();
    void answerFile();

    StampEditor editor_;
    QtHost host_;
    std::unique_ptr<EditorBinder<StampEditor>> binder_;
    QTabWidget* page_ = nullptr;
};

} // namespace beb::gui
