#include "gui/services/aktionslog.h"
#include "gui/app/memory_policy.h"
#include "core/app/startup.h"
#include "gui/app/application.h"
#include "gui/app/appdialogs.h"
#include "gui/app/mainwindow.h"
#include "gui/services/messages.h"
#include "gui/app/picture.h"
#include "gui/app/plansubwindow.h"
#include "gui/services/qthost.h"
#include "gui/app/splash.h"
#include "gui/canvas/localfiles.h"

#include <QStatusBar>

#include <exception>

int main(int argc, char** argv) {
    using namespace beb;
    using namespace beb::gui;
    MemoryPolicyStart();
    KelvorApplication app(argc, argv);
    aktionslog::Einrichten(app);
    loadGermanTranslation(app);
    useProgramFont(app);
    QApplication::setWindowIcon(programIcon());

    {
        TStartbildForm splash;
        splash.exec();
    }
    // Opening: from the splash closing until the plan is drawn and the
    // program idle.
    aktionslog::Beginn("oeffnen");
    QApplication::setApplicationName(QString::fromUtf8(ApplicationTitle.data(), qsizetype(ApplicationTitle.size())));

    QtHost host;
    QtMessages messages;
    THauptForm main(host, messages);
    messages.setParent(&main);
    main.showMaximized();
    registerApplicationDialogs(main.dialogs());
    main.dialogs().createLater(&main);

    if (const std::string w = host.writableDir(); !w.empty() && w != host.programDir())
        main.ShowHint(QStringLiteral("Programmordner nicht beschreibbar, Dateien gehen nach ") + fileNameShown(w));

    // The arguments as the file system's bytes: a file name that is no UTF-8
    // would not survive a trip through QString.
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        const StartDecision start = DecideStart(args, host);
        if (!start.hinweis.empty()) messages.show(start.hinweis, MsgKind::Information);
        if (start.action == StartDecision::OpenFile)
            main.NewWindow()->LoadFromFile(fileNameToQt(start.file));
        else
            main.Abf();
    } catch (const std::exception& e) {
        // Outside the message loop nothing else would catch it.
        KelvorApplication::reportError(QString::fromUtf8(e.what()));
    }

    return QApplication::exec();
}
