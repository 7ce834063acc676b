#pragma once
#include "core/tv/tv_editor.h"
#include "gui/controls/control_binder.h"
#include "gui/plan/dialogbase.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class QTabWidget;
class QTableWidget;

namespace beb {
class PlanDocument;
class TTeilVerb;
} // namespace beb

namespace beb::gui {

// The TV dialog: a thin form over TVEditor, which holds the TV and every
// rule. Each control hands its action to the editor; then the form shows
// the editor's view with the controls' signals blocked.
class TTVElemEdit : public TQuellEdit {
    Q_OBJECT
public:
    explicit TTVElemEdit(QWidget* parent = nullptr);

    // Opens the dialog modally on the TV of the plan, the preview centred on
    // (TX, TY). The caller appends a new TV or removes one whose TVtot is set
    // afterwards, and recalculates; the plan's TV-number occupancy comes back
    // in doc.TVIst.
    void Edit(PlanDocument& doc, TTeilVerb& tv, std::int32_t TX, std::int32_t TY);

    // Opens the coupling-matrix window for a section.
    std::function<void(TTeilVerb& tv, int section)> openMatrix;

    const TVEditor& Editor() const { return editor_; }
    // The widget of a control (the edit of a whole-number field), or null.
    QWidget* Control(TVCtl c) const { return c < TVCtl::Count ? widgets_[std::size_t(c)] : nullptr; }
    QTabWidget* PageControlTV() const { return pages_; }
    QTableWidget* KabelAbstand() const { return grid_; }
    QTableWidget* SpannungsGrid() const { return results_; }

    // Every way of closing asks the editor, which says whether it closes.
    void done(int r) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    void buildAnordnung(QWidget* page);
    void buildFahrstrom(QWidget* page);
    void buildKurzschluss(QWidget* page);
    void buildAbstand(QWidget* page);
    void bindAll();
    // The parts of the view the binder leaves to the form.
    void showRest(const TVView& v);
    // Closes the window once the editor let it close.
    void finish();
    // Hands on a grid cell's entry still on its way to the editor.
    void commitCells();

    TVEditor editor_;
    std::unique_ptr<EditorBinder<TVEditor>> binder_;
    bool open_ = false;
    bool closing_ = false;
    std::array<QWidget*, std::size_t(TVCtl::Count)> widgets_{};
    std::array<TNumUpDown*, std::size_t(TVCtl::Count)> upDowns_{};
    QTabWidget* pages_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QTableWidget* results_ = nullptr;
};

} // namespace beb::gui
