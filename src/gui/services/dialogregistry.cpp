#include "gui/services/dialogregistry.h"

#include <QTimer>

#include <stdexcept>

namespace beb::gui {

void DialogRegistry::add(std::string_view formName, Factory factory) {
    if (formName.empty() || factories_.count(formName) > 0)
        throw std::invalid_argument("dialog added twice or without a name: " + std::string(formName));
    factories_.emplace(std::string(formName), std::move(factory));
    order_.emplace_back(formName);
}

bool DialogRegistry::create(std::string_view name, QWidget* owner) const {
    const auto f = factories_.find(name);
    if (f == factories_.end() || instances_.count(name) > 0) return false;
    QWidget* w = f->second(owner);
    if (!w) return false;
    w->setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
    instances_.emplace(std::string(name), w);
    created_.emplace_back(name);
    return true;
}

bool DialogRegistry::createNext(QWidget* owner) const {
    for (const std::string& name : order_)
        if (create(name, owner)) return true;
    return false;
}

void DialogRegistry::createAll(QWidget* owner) {
    while (createNext(owner)) {
    }
}

void DialogRegistry::createLater(QWidget* owner) {
    laterOwner_ = owner;
    auto* step = new QTimer(owner);
    step->setInterval(0);
    QObject::connect(step, &QTimer::timeout, step, [this, owner, step] {
        if (!createNext(owner)) step->deleteLater();
    });
    step->start();
}

QWidget* DialogRegistry::find(std::string_view formName) const {
    if (laterOwner_) create(formName, laterOwner_);
    const auto i = instances_.find(formName);
    return i == instances_.end() ? nullptr : i->second.data();
}

} // namespace beb::gui
