#pragma once
#include "core/line/line_editor.h"
#include "gui/plan/dialogbase.h"

#include <functional>
#include <map>
#include <memory>

class QKeyEvent;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace beb {
class PlanDocument;
class TGleis;
class TSchriftfeld;
class TSignal;
class TStempel;
class TStrecke;
class TTeilVerb;
} // namespace beb

namespace beb::gui {

template <class Editor> class EditorBinder;

// The line dialog: the layout over LineEditor. Each control is bound to its
// control of the editor by its name; the binder hands every user action
// (grid cells included) to the editor and shows its view. The page control
// and the grids' keyboard moves are handed on here, and the preview follows
// the moves the editor asks for.
class TStreckenElemEdit : public TQuellEdit {
    Q_OBJECT
public:
    explicit TStreckenElemEdit(QWidget* parent = nullptr);
    ~TStreckenElemEdit() override;

    // Opens the dialog modally on the plan's line FO and returns when it
    // closes; (SX, SY) the plan point the preview centres on. The chains,
    // title block, plan size, line counter, graphic-list switch and TV
    // calculation are the plan's.
    void Edit(TStrecke* FO, PlanDocument& doc, std::int32_t SX, std::int32_t SY);

    // What a modal opening does between showing and closing; tests use it to
    // drive the dialog without exec().
    void Open(TStrecke* FO, PlanDocument& doc, std::int32_t SX, std::int32_t SY);
    void Close();

    LineEditor& Editor() { return editor_; }
    QTabWidget* PageControlStrecke() const { return pages_; }
    QWidget* PanelOLA() const { return panelOLA_; }
    QTableWidget* Grid(LineGrid g) const;

public slots:
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildAnordnung(QWidget* page);
    void buildTablePage(QWidget* page, LineGrid g, int gridWidth);
    void buildOLA(QWidget* page);
    void buildPanel();
    void buildStrecke(QWidget* page);
    QTableWidget* makeGrid(QWidget* page, LineGrid g, QRect geo);
    // A widget for control c: named after it, placed, bound.
    template <class W> W* add(LineCtl c, W* w, QRect geo);
    // The user asks to close; the editor's view says whether it does.
    void closeBy(CloseWay how);

    void shown(const LineView& v);

    LineEditor editor_;
    std::unique_ptr<EditorBinder<LineEditor>> binder_;

    QTabWidget* pages_ = nullptr;
    QWidget* panelOLA_ = nullptr;
    std::map<LineGrid, QTableWidget*> grids_;
    // True while the form shows a view: the pages move by themselves.
    bool showing_ = false;
};

} // namespace beb::gui
