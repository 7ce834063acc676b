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
// reused modally. The program fills the registry from its one table of them
// (gui/app/appdialogs.h); createAll makes them in the order they were added.
class DialogRegistry {
public:
    using Factory = std::function<QWidget*(QWidget* owner)>;

    // formName must not be added yet.
    void add(std::string_view formName, Factory factory);
    // Creates every added dialog once, in the order added. Later calls
    // create nothing again.
    void createAll(QWidget* owner);
    // Creates them in the same order one per pass of the event loop, so that
    // the first picture of a plan opened at start-up does not wait for them
    // (some 200 ms); a dialog asked for before its turn is made when asked.
    void createLater(QWidget* owner);

    QWidget* find(std::string_view formName) const;
    template <class T> T* get(std::string_view formName) const { return qobject_cast<T*>(find(formName)); }

    // Form names in the order their dialogs were created.
    const std::vector<std::string>& createdOrder() const { return created_; }

private:
    // Makes the dialog unless made; false where there is none to make.
    bool create(std::string_view formName, QWidget* owner) const;
    // The next dialog in the order added not yet made; false when all are.
    bool createNext(QWidget* owner) const;

    std::map<std::string, Factory, std::less<>> factories_;
    std::vector<std::string> order_;
    // Made on the first call that asks for them (createLater).
    mutable std::map<std::string, QPointer<QWidget>, std::less<>> instances_;
    mutable std::vector<std::string> created_;
    QPointer<QWidget> laterOwner_;
};

} // namespace beb::gui
