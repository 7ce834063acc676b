// The help's texts that ship beside the program answer F1 everywhere: every
// help context that a control of a registered dialog carries (the dialog's
// own included, which answers for its controls without one) has its text,
// and every dialog has a context, so that F1 never falls through to the
// missing help file.
#include "core/app/editor_registry.h"
#include "core/app/startup.h"
#include "core/base/file_lookup.h"
#include "core/base/host.h"
#include "gui_forms.h"
#include "recording_messages.h"

#include <QtTest>

#include <map>
#include <set>
#include <string>

using namespace beb;
using namespace beb::test;

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

const std::string kTexte = JoinPath(BEB_PROGRAMM_ORDNER, HelpPopupFileName);

// Every help context in the window and where it was found.
void Kontexte(QWidget& fenster, const QString& form, std::map<int, QString>& out) {
    QList<QWidget*> alle = fenster.findChildren<QWidget*>();
    alle.prepend(&fenster);
    for (QWidget* w : alle)
        if (const int k = w->property("helpContext").toInt(); k > 0 && !out.count(k))
            out[k] = form + QLatin1Char('.') + w->objectName();
}

} // namespace

class HelpTextsTest : public QObject {
    Q_OBJECT

    DefaultHost host;
    RecordingMessages msgs;

private slots:
    void everyHelpContextOfEveryDialogHasItsText() {
        GuiPlanWindow w(host, msgs);
        QVERIFY(w.loaded());
        std::map<int, QString> kontexte;
        QStringList ohneKontext;
        int besucht = 0;
        for (const EditorEntry& e : Editors()) {
            const GuiForm* f = GuiFormByName(e.form);
            QVERIFY2(f, qPrintable(Q(e.form)));
            FormVisit v;
            v.seen = [&](QDialog& d) {
                ++besucht;
                Kontexte(d, Q(e.form), kontexte);
                if (d.property("helpContext").toInt() <= 0) ohneKontext << Q(e.form);
            };
            QVERIFY2(f->open(w, v), qPrintable(Q(e.form) + QStringLiteral(": not opened")));
        }
        QCOMPARE(besucht, int(Editors().size()));
        // The application's other windows (the about box).
        Kontexte(w.main(), QStringLiteral("THauptForm"), kontexte);

        QStringList ohneText;
        for (const auto& [k, wo] : kontexte)
            if (HelpPopupText(kTexte, k).empty()) ohneText << QString::number(k) + QStringLiteral(" (") + wo + QLatin1Char(')');
        QVERIFY2(ohneKontext.isEmpty(), qPrintable(QStringLiteral("dialogs without a help context: ") +
                                                   ohneKontext.join(QStringLiteral(", "))));
        QVERIFY2(ohneText.isEmpty(),
                 qPrintable(QStringLiteral("help contexts without a text in ") + Q(kTexte) + QStringLiteral(": ") +
                            ohneText.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(HelpTextsTest)
#include "help_texts_test.moc"
