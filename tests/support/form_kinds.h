#pragma once
// Whether a form names a widget after every control of its editor's list, of
// the kind the list gives it.
#include "core/dialogs/control_view.h"
#include "gui/controls/colorcombo.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>

namespace beb::test {

inline bool WidgetOfKind(const QWidget* w, ControlKind k) {
    switch (k) {
    case ControlKind::Unknown: return true;
    case ControlKind::Label: {
        // A read-only memo shows its text as a label does.
        const auto* memo = qobject_cast<const QPlainTextEdit*>(w);
        return qobject_cast<const QLabel*>(w) || (memo && memo->isReadOnly());
    }
    case ControlKind::Edit: return qobject_cast<const QLineEdit*>(w);
    case ControlKind::Check: return qobject_cast<const QCheckBox*>(w);
    case ControlKind::Radio: return qobject_cast<const QGroupBox*>(w);
    case ControlKind::Combo: return qobject_cast<const QComboBox*>(w);
    case ControlKind::List: return qobject_cast<const QListWidget*>(w);
    case ControlKind::Button: return qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QCheckBox*>(w);
    case ControlKind::Color: return qobject_cast<const gui::TColorCombo*>(w);
    case ControlKind::Grid: return qobject_cast<const QTableWidget*>(w);
    case ControlKind::Page: return qobject_cast<const QTabWidget*>(w);
    case ControlKind::Group: return qobject_cast<const QFrame*>(w) || qobject_cast<const QGroupBox*>(w);
    case ControlKind::Date: return qobject_cast<const QDateEdit*>(w);
    case ControlKind::Slider: return qobject_cast<const QAbstractSlider*>(w);
    }
    return false;
}

// The controls 0..count-1, given by name and kind, that have no widget of
// their name and kind in the form (one widget each); a control without a
// kind is passed over.
template <class NameOf, class KindOf>
QStringList ControlsWithoutTheirWidget(std::size_t count, NameOf nameOf, KindOf kindOf, const QWidget* form) {
    QStringList fehlt;
    for (std::size_t i = 0; i < count; ++i) {
        const ControlKind k = kindOf(i);
        if (k == ControlKind::Unknown) continue;
        const std::string_view n = nameOf(i);
        const QString name = QString::fromUtf8(n.data(), qsizetype(n.size()));
        const QList<QWidget*> w = form->findChildren<QWidget*>(name);
        if (w.size() != 1 || !WidgetOfKind(w.front(), k)) fehlt << name;
    }
    return fehlt;
}

// The same for the controls of one list.
template <class Ctl> QStringList ControlsWithoutTheirWidget(const QWidget* form) {
    return ControlsWithoutTheirWidget(
        std::size_t(Ctl::Count), [](std::size_t i) { return CtlName(Ctl(i)); },
        [](std::size_t i) { return CtlKind(Ctl(i)); }, form);
}

} // namespace beb::test
