#include "core/app/startup.h"
#include "gui/app/application.h"
#include "gui/app/dialogregistry.h"
#include "gui/app/mainwindow.h"
#include "gui/app/messages.h"
#include "gui/app/picture.h"
#include "gui/app/plansubwindow.h"
#include "gui/app/qthost.h"
#include "gui/app/splash.h"

#include <QStatusBar>

#include <exception>

int main(int argc, char** argv) {
    using namespace beb;
    using namespace beb::gui;
    KelvorApplication app(argc, argv);
    loadGermanTranslation(app);
    useProgramFont(app);
    QApplication::setWindowIcon(programIcon());

    {
        TStartbildForm splash;
        splash.exec();
    }
    QApplication::setApplicationName(QString::fromUtf8(ApplicationTitle.data(), qsizetype(ApplicationTitle.size())));

    QtHost host;
    QtMessages messages;
    THauptForm main(host, messages);
    messages.setParent(&main);
    main.showMaximized();
    registerApplicationDialogs(main.dialogs());
    main.dialogs().createAll(&main);

    if (host.writableDir() != host.programDir())
        main.ShowHint(QStringLiteral("Programmordner nicht beschreibbar, Dateien gehen nach ") +
                      QString::fromStdString(host.writableDir()));

    std::vector<std::string> args;
    for (const QString& a : QApplication::arguments().mid(1)) args.push_back(a.toStdString());
    try {
        const StartDecision start = DecideStart(args, host);
        if (start.action == StartDecision::OpenFile)
            main.NewWindow()->LoadFromFile(QString::fromStdString(start.file));
        else
            main.Abf();
    } catch (const std::exception& e) {
        // Outside the message loop nothing else would catch it.
        KelvorApplication::reportError(QString::fromUtf8(e.what()));
    }

    return QApplication::exec();
}
