/*
 * Searches upwards from the widget first and scans the top-level windows only when that fails; the
 * first AppServices met is the answer.
 */
#include "gui/services/app_services.h"

#include <QApplication>
#include <QWidget>

namespace beb::gui {

AppServices* ServicesOf(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (auto* s = dynamic_cast<AppServices*>(const_cast<QWidget*>(p))) return s;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* s = dynamic_cast<AppServices*>(top)) return s;
    return nullptr;
}

} // namespace beb::gui
