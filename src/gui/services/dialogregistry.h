#pragma once
#include "core/plan/mouse_edit.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace beb::gui {

// How the plan window opens an element dialog on its element, given the
// dialog's application-wide instance; false where the instance is not the
// dialog it opens (nothing was shown).
template <class E>
using ElementOpener = std::function<bool(QWidget* dlg, E&, PlanDocument&, const DialogRequest&)>;
using TVOpener = std::function<bool(QWidget* dlg, TTeilVerb&, PlanDocument&, const DialogRequest&,
                                    const std::vector<std::string>& olListe)>;
// The project dialog on the title block; it may move the centre (x, y).
using SchriftfeldOpener = std::function<bool(QWidget* dlg, PlanDocument&, std::int32_t& x, std::int32_t& y)>;
// None for a dialog the plan window does not open on an element. Each kind
// of opener belongs to one dialog: the plan window finds the dialog by it.
using DialogOpener = std::variant<std::monostate, ElementOpener<TGleis>, ElementOpener<TSignal>,
                                  ElementOpener<TStrecke>, TVOpener, ElementOpener<TStempel>, SchriftfeldOpener>;

// Makes a dialog for its owner (the main window).
using DialogFactory = std::function<QWidget*(QWidget* owner)>;

// One application-wide dialog: its form (the Qt class, as the editor
// registry names it), how it is made for its owner (the main window), and
// for an element dialog how the plan window opens it.
struct DialogEntry {
    std::string_view form;
    DialogFactory make;
    DialogOpener open = {};
};

// The form a dialog class is found by: its class name without the namespace.
std::string_view formNameOf(const QMetaObject& m);
template <class T> std::string_view formNameOf() { return formNameOf(T::staticMetaObject); }

// The application-wide dialogs: each exists once from start-up to exit and is
// reused modally. The program fills the registry from its one table of them
// (gui/app/appdialogs.h); createAll makes them in the order they were added.
class DialogRegistry {
public:
    // entry.form must not be added yet.
    void add(DialogEntry entry);
    // Creates every added dialog once, in the order added. Later calls
    // create nothing again.
    void createAll(QWidget* owner);
    // Creates them in the same order one per pass of the event loop, so that
    // the first picture of a plan opened at start-up does not wait for them
    // (some 200 ms); a dialog asked for before its turn is made when asked.
    void createLater(QWidget* owner);

    QWidget* find(std::string_view form) const;
    // The dialog of class T, found by its class's form name.
    template <class T> T* get() const { return qobject_cast<T*>(find(formNameOf<T>())); }

    // The dialog whose entry has an opener of kind O, and that opener; both
    // null where no entry has one.
    template <class O> std::pair<QWidget*, const O*> opener() const {
        for (const Added& a : added_)
            if (const O* o = std::get_if<O>(&a.open)) return {find(a.form), o};
        return {nullptr, nullptr};
    }
    // The entry with an opener of kind O opens its dialog with `open`
    // instead (a test standing in for the dialog); throws where none has one.
    template <class O> void replaceOpener(O open) {
        for (Added& a : added_)
            if (std::holds_alternative<O>(a.open)) {
                a.open = std::move(open);
                return;
            }
        throw std::invalid_argument("no dialog has an opener of this kind");
    }

    // Form names in the order their dialogs were created.
    const std::vector<std::string>& createdOrder() const { return created_; }

private:
    struct Added {
        std::string form;
        DialogFactory make;
        DialogOpener open;
    };
    const Added* added(std::string_view form) const;
    // Makes the dialog unless made; false where there is none to make.
    bool create(std::string_view form, QWidget* owner) const;
    // The next dialog in the order added not yet made; false when all are.
    bool createNext(QWidget* owner) const;

    std::vector<Added> added_;
    // Made on the first call that asks for them (createLater).
    mutable std::map<std::string, QPointer<QWidget>, std::less<>> instances_;
    mutable std::vector<std::string> created_;
    QPointer<QWidget> laterOwner_;
};

} // namespace beb::gui
