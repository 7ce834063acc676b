#pragma once
#include <QApplication>

#include <functional>

namespace beb::gui {

// The program's application object. No exception may leave a Qt event
// handler: whatever a handler throws ends that event and is shown to the
// user in a message box, and the program runs on.
class KelvorApplication : public QApplication {
    Q_OBJECT
public:
    KelvorApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the text of a caught exception; tests replace it.
    static std::function<void(const QString&)> reportError;
};

// Loads Qt's German translation, so that Qt's own dialogs speak German
// whatever the machine's locale; Qt's default locale becomes German.
// Returns whether the translation was found.
bool loadGermanTranslation(QCoreApplication& app);

// The dialogs are laid out for one sans-serif face: the program's font is
// the one "Arial" resolves to (Liberation Sans), at the platform's size.
void useProgramFont(QApplication& app);

} // namespace beb::gui
