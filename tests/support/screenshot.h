#pragma once
#include <QString>
#include <QWidget>

namespace beb::test {

// With BEB_SCREENSHOT_DIR set, a picture of the widget is saved there, for looking at.
inline void shot(QWidget& w, const char* name) {
    const QString dir = qEnvironmentVariable("BEB_SCREENSHOT_DIR");
    if (!dir.isEmpty()) w.grab().save(dir + QLatin1Char('/') + QLatin1String(name));
}

} // namespace beb::test
