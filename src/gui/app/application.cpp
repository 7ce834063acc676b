/*
 * Sets up the application object and its language and font. Events pass through notify, which
 * turns an exception from a handler into a call of reportError, by default an error box.
 */
#include "gui/app/application.h"

#include "gui/services/messages.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/controls/wheel_focus.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

namespace beb::gui {

std::function<void(const QString&)> KelvorApplication::reportError = [](const QString& text) {
    showErrorBox(nullptr, text);
};

KelvorApplication::KelvorApplication(int& argc, char** argv) : QApplication(argc, argv) {
    installWheelFocusRule(*this);
}

// After a caught exception the event counts as not handled; with an empty reportError the text is
// dropped.
bool KelvorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (reportError) reportError(QString::fromUtf8(e.what()));
    } catch (...) {
        if (reportError) reportError(QStringLiteral("Unbekannter Fehler"));
    }
    return false;
}

bool loadGermanTranslation(QCoreApplication& app) {
    // Dates and numbers inside Qt's own widgets follow the German texts too.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Installing does not pass ownership, so the application is the parent and keeps the
    // translator alive.
    auto* tr = new QTranslator(&app);
    if (!tr->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The German default locale stays set even when the load fails.
        delete tr;
        return false;
    }
    QCoreApplication::installTranslator(tr);
    return true;
}

void useProgramFont(QApplication& app) {
    QFont f = app.font();
    f.setFamily(resolveFontFamily("Arial"));
    app.setFont(f);
}

} // namespace beb::gui
