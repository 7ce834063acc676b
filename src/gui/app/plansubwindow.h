#pragma once
#include <QMdiSubWindow>

#include <vector>

class QMenu;

namespace beb::gui {

class THauptForm;

// One menu of a plan window with the group it merges into the main menu by.
// Group 0 replaces the main window's "&Datei"; groups 1 to 3 come after it;
// the main window's "&Fenster" (8) and "Info" (9) stay.
struct MenuGroup {
    int group = 0;
    QMenu* menu = nullptr;
};

// What the main window needs of a plan window. The plan window class derives
// from this; the main window makes it only through createPlanWindow.
class PlanSubWindowBase : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit PlanSubWindowBase(THauptForm* main);
    THauptForm* mainForm() const { return main_; }

    // The menus to merge into the main menu while this window is active.
    virtual std::vector<MenuGroup> menus() const = 0;
    // Fills the window with the starter model.
    virtual void NeuesModell() = 0;
    // Loads a plan file; failures are reported by the window itself.
    virtual void LoadFromFile(const QString& fileName) = 0;

    // The close query alone: asks about unsaved changes (saving on "Ja") and
    // answers whether the window may close. Quitting asks every plan window
    // first and closes none unless all agree.
    virtual bool CloseQuery() { return true; }
    // Set once the query has agreed, so that the close itself does not ask again.
    void setCloseAgreed(bool agreed) { closeAgreed_ = agreed; }

protected:
    bool closeAgreed_ = false;

private:
    THauptForm* main_;
};

// Creates a plan window for the main window (not yet shown or captioned).
// The plan window's own file defines it.
PlanSubWindowBase* createPlanWindow(THauptForm* main);

} // namespace beb::gui
