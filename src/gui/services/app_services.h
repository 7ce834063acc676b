#pragma once
#include "core/base/host.h"
#include "gui/services/dialogregistry.h"

class QWidget;

namespace beb::gui {

// What every window and dialog reaches of the running program: the host, the
// message service and the application-wide dialogs. The main window provides
// them; nothing below it needs to know the main window.
class AppServices {
public:
    virtual ~AppServices() = default;
    virtual HostServices& host() const = 0;
    virtual MessageService& messages() const = 0;
    virtual DialogRegistry& dialogs() = 0;
};

// The services of the window w belongs to (w's own or a parent's), else of
// the program's main window; null where there is none (a dialog made alone).
AppServices* ServicesOf(const QWidget* w);

// The application's dialog of class T, as seen from w; null where there is
// none, and the caller makes one of its own.
template <class T> T* ApplicationDialog(const QWidget* w) {
    AppServices* s = ServicesOf(w);
    return s ? s->dialogs().get<T>() : nullptr;
}

} // namespace beb::gui
