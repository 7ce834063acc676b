/*
 * Keeps the added entries in order and turns each into a widget at most once, whether createAll,
 * the timer of createLater or a call of find gets to it first. Each of these ends in create, which
 * records the new widget under its form name.
 */
#include "gui/services/dialogregistry.h"

#include <QTimer>

#include <stdexcept>

namespace beb::gui {

std::string_view formNameOf(const QMetaObject& m) {
    const std::string_view c = m.className();
    // "beb::gui::TDateiDialog" gives "TDateiDialog"; a name without a colon is returned whole.
    const std::size_t colon = c.rfind(':');
    return colon == std::string_view::npos ? c : c.substr(colon + 1);
}

void DialogRegistry::add(DialogEntry entry) {
    if (entry.form.empty() || added(entry.form))
        throw std::invalid_argument("dialog added twice or without a name: " + std::string(entry.form));
    added_.push_back({std::string(entry.form), std::move(entry.make), std::move(entry.open)});
}

const DialogRegistry::Added* DialogRegistry::added(std::string_view form) const {
    for (const Added& a : added_)
        if (a.form == form) return &a;
    return nullptr;
}

bool DialogRegistry::create(std::string_view form, QWidget* owner) const {
    const Added* a = added(form);
    // The entry stays in instances_ after its widget is destroyed, so the form is not made again
    // and find then returns null.
    if (!a || instances_.count(form) > 0) return false;
    QWidget* w = a->make(owner);
    if (!w) return false;
    w->setObjectName(QString::fromUtf8(form.data(), qsizetype(form.size())));
    instances_.emplace(std::string(form), w);
    created_.emplace_back(form);
    return true;
}

bool DialogRegistry::createNext(QWidget* owner) const {
    for (const Added& a : added_)
        if (create(a.form, owner)) return true;
    return false;
}

void DialogRegistry::createAll(QWidget* owner) {
    while (createNext(owner)) {
    }
}

void DialogRegistry::createLater(QWidget* owner) {
    // From here on find makes a missing dialog itself, for as long as this owner lives.
    laterOwner_ = owner;
    auto* step = new QTimer(owner);
    step->setInterval(0);
    QObject::connect(step, &QTimer::timeout, step, [this, owner, step] {
        // The timer is deleted later because this runs inside its own signal.
        if (!createNext(owner)) step->deleteLater();
    });
    step->start();
}

QWidget* DialogRegistry::find(std::string_view form) const {
    if (laterOwner_) create(form, laterOwner_);
    const auto i = instances_.find(form);
    return i == instances_.end() ? nullptr : i->second.data();
}

} // namespace beb::gui
