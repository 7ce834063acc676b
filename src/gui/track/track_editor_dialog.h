#pragma once
#include "core/track/track_editor.h"
#include "gui/controls/control_binder.h"
#include "gui/plan/dialogbase.h"

#include <cstdint>
#include <functional>
#include <memory>

class QTabWidget;

namespace beb {
class PlanDocument;
}

namespace beb::gui {

// The track dialog: edits one track over the plan preview. A thin form over
// TrackEditor: each control calls one editor operation, then the editor's
// view is applied with signals blocked.
class TGleisElemEdit : public TQuellEdit {
    Q_OBJECT
public:
    explicit TGleisElemEdit(QWidget* parent = nullptr);

    // Edits GO modally. GX, GY: the plan point the preview centres on; GLMZ:
    // the plan's track counter. A track without a name is not shown; it
    // comes back as "tot" for the plan window to drop.
    void Edit(TGleis* GO, PlanDocument& doc, std::int32_t GX, std::int32_t GY, std::int32_t GLMZ);
    // The opening and closing steps of Edit around the modal loop; prepare
    // answers whether the dialog is to be shown.
    bool prepare(TGleis* GO, PlanDocument& doc, std::int32_t GX, std::int32_t GY, std::int32_t GLMZ);
    void finish();

    const TrackEditor& Editor() const { return editor_; }
    QWidget* control(TrackCtl c) const { return binder_->widget(int(c)); }
    template <class T> T* control(TrackCtl c) const { return qobject_cast<T*>(control(c)); }
    QTabWidget* PageControl1() const { return page_; }

    // What needs a person; tests replace it.
    std::function<void(const QString& text)> showError;

public slots:
    // Closing asks the editor.
    void done(int r) override;

private:
    void build();

    TrackEditor editor_;
    std::unique_ptr<EditorBinder<TrackEditor>> binder_;
    QTabWidget* page_ = nullptr;
};

} // namespace beb::gui
