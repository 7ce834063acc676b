#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace beb::gui {

// The application-wide dialogs: each exists once from start-up to exit and is
// reused modally. Each dialog's own code adds a factory under its form name
// (see registerApplicationDialogs); createAll makes them in the start-up order.
class DialogRegistry {
public:
    using Factory = std::function<QWidget*(QWidget* owner)>;

    // formName must be one of the start-up forms and not yet added.
    void add(std::string_view formName, Factory factory);
    // Creates every added dialog once, in the start-up order. Later calls
    // create nothing again.
    void createAll(QWidget* owner);

    QWidget* find(std::string_view formName) const;
    template <class T> T* get(std::string_view formName) const { return qobject_cast<T*>(find(formName)); }

    // Form names in the order their dialogs were created.
    const std::vector<std::string>& createdOrder() const { return created_; }

private:
    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::string, QPointer<QWidget>, std::less<>> instances_;
    std::vector<std::string> created_;
};

// Adds every dialog the program has to the registry. Each dialog joins here.
void registerApplicationDialogs(DialogRegistry& registry);

} // namespace beb::gui
