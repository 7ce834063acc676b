#pragma once
#include "gui/app/plansubwindow.h"

namespace beb::gui {

// Stands in for the plan window until the plan document can be shown: an
// empty sheet with the plan window's "&Datei" menu and its captions.
class PlaceholderPlanWindow : public PlanSubWindowBase {
    Q_OBJECT
public:
    explicit PlaceholderPlanWindow(THauptForm* main);
    std::vector<MenuGroup> menus() const override;
    void NeuesModell() override;
    void LoadFromFile(const QString& fileName) override;
    const QString& fileName() const { return fileName_; }

private:
    QMenu* datei_;
    QString fileName_;
};

} // namespace beb::gui
