/*
 * Checks that an exception thrown in an event handler ends as a text given to
 * KelvorApplication::reportError, and that Qt's own dialog texts appear in German. Thrower raises
 * on a user event, which arrives once directly and once through the queue. The hook collects both
 * texts in order.
 */
#include "gui/app/application.h"

#include <QtTest>

#include <stdexcept>

using namespace beb::gui;

namespace {

class Thrower : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("Fehler im Beeinflussungsdateiformat");
        return QObject::event(e);
    }
};

} // namespace

class AppExceptionsTest : public QObject {
    Q_OBJECT
private slots:
    void handlerExceptionsEndInAMessage() {
        QStringList shown;
        KelvorApplication::reportError = [&](const QString& t) { shown << t; };
        Thrower t;
        QEvent direct(QEvent::User);
        QVERIFY(!QCoreApplication::sendEvent(&t, &direct));
        QCoreApplication::postEvent(&t, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(shown, (QStringList{"Fehler im Beeinflussungsdateiformat", "Fehler im Beeinflussungsdateiformat"}));
    }

    void germanTranslationLoads() {
        QVERIFY(loadGermanTranslation(*QCoreApplication::instance()));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Öffnen"));
    }
};

// QTEST_MAIN would create a plain QApplication, without the handling under test, so main is
// written out.
int main(int argc, char** argv) {
    KelvorApplication app(argc, argv);
    AppExceptionsTest t;
    return QTest::qExec(&t, argc, argv);
}
#include "app_exceptions_test.moc"
