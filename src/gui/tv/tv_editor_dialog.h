#pragma once
#include "core/tv/tv_editor.h"
#include "gui/plan/dialogbase.h"

#include <functional>
#include <map>
#include <string>

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTableWidget;

namespace beb {
class PlanDocument;
class TTeilVerb;
} // namespace beb

namespace beb::gui {

class TNumEdit;

// The TV dialog: a thin form over TVEditor. Every control is named as the
// editor's view names it; applying a view sets the controls with their
// signals blocked, and each user action calls one editor operation.
class TTVElemEdit : public TQuellEdit {
    Q_OBJECT
public:
    explicit TTVElemEdit(QWidget* parent = nullptr);

    // Opens the dialog modally on the TV of the plan, the preview centred on
    // (TX, TY). The caller appends a new TV or removes one whose TVtot is set
    // afterwards, and recalculates; the plan's TV-number occupancy comes back
    // in doc.TVIst.
    void Edit(PlanDocument& doc, TTeilVerb& tv, std::int32_t TX, std::int32_t TY);

    // Opens the coupling-matrix window for a section (none is wired yet).
    std::function<void(TTeilVerb& tv, int section)> openMatrix;

    TVEditor& Editor() { return editor_; }
    // The control of that name (see TVEditorView), or null.
    QWidget* Control(const std::string& name) const;
    QTabWidget* PageControlTV() const { return pages_; }
    QTableWidget* KabelAbstand() const { return grid_; }
    QTableWidget* SpannungsGrid() const { return results_; }

    // Runs one editor operation and shows what it leaves.
    void Run(const std::function<TVOutcome()>& op);
    // Shows the editor's view.
    void ApplyView();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void build();
    void buildAnordnung(QWidget* page);
    void buildFahrstrom(QWidget* page);
    void buildKurzschluss(QWidget* page);
    void buildAbstand(QWidget* page);
    void buildMark(QWidget* page, int x, int y, const char* const* names);
    void connectAll();
    QWidget* own(const std::string& name) const;
    void applyControl(QWidget* w, const TVControl& c);
    void applyGrid(QTableWidget* t, const TVGrid& g, bool headerRow);
    void cellSelected(int row, int col);
    void cellEditorExit(QLineEdit* e);
    void filterKeys(QLineEdit* e, TVKeyFilter f);

    TVEditor editor_;
    bool open_ = false;
    std::map<std::string, QWidget*> controls_;
    std::map<QWidget*, QWidget*> updowns_; // number edit → its up-down
    std::map<QObject*, TVKeyFilter> filters_;
    std::map<QWidget*, QButtonGroup*> radios_;
    QTabWidget* pages_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QTableWidget* results_ = nullptr;
    QListWidget* fehler_ = nullptr;
    QLineEdit* cellEditor_ = nullptr;
};

} // namespace beb::gui
