/*
 * Keeps one factory per dialog name and builds the dialogs in the order of ApplicationFormOrder,
 * not the order of add() calls; find() gives null until createAll() has made the dialog.
 */
#include "gui/app/dialogregistry.h"

#include "core/app/startup.h"

#include <stdexcept>

namespace beb::gui {

void DialogRegistry::add(std::string_view formName, Factory factory) {
    if (ApplicationFormIndex(formName) <= 0) // the main window is made by main()
        throw std::invalid_argument("not an application-wide dialog: " + std::string(formName));
    if (factories_.count(formName) > 0)
        throw std::invalid_argument("dialog added twice: " + std::string(formName));
    factories_.emplace(std::string(formName), std::move(factory));
}

void DialogRegistry::createAll(QWidget* owner) {
    for (std::string_view name : ApplicationFormOrder) {
        const auto f = factories_.find(name);
        // A dialog already built is kept, so createAll() may run again after further add() calls.
        if (f == factories_.end() || instances_.count(name) > 0) continue;
        QWidget* w = f->second(owner);
        // A null result leaves no entry, so the next createAll() runs this factory again.
        if (!w) continue;
        w->setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
        instances_.emplace(std::string(name), w);
        created_.emplace_back(name);
    }
}

QWidget* DialogRegistry::find(std::string_view formName) const {
    const auto i = instances_.find(formName);
    return i == instances_.end() ? nullptr : i->second.data();
}

} // namespace beb::gui
