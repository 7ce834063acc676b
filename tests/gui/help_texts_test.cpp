// The help that ships beside the program fits the controls: F1 on a control
// opens the topic of its own context (or of its page, or of its dialog),
// every context a control of a registered dialog answers to has a topic
// with a title, every entry of the table of contexts names a control its
// dialog has, and every control a topic names in quotes is one a dialog
// shows, on the page where that topic is asked for (a line that begins with
// a page's caption and a colon speaks of that page). Texts that are no
// control stand in German quotes „…“; "…" inside a quoted name stands for a
// part that changes (a number, a name).
#include "core/app/editor_registry.h"
#include "core/app/help_contexts.h"
#include "core/app/startup.h"
#include "core/base/file_lookup.h"
#include "core/base/host.h"
#include "gui/app/aboutbox.h"
#include "gui/app/helpwindow.h"
#include "gui/controls/caption.h"
#include "gui_forms.h"
#include "recording_messages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolTip>
#include <QtTest>

#include <map>
#include <set>
#include <string>

using namespace beb;
using namespace beb::gui;
using namespace beb::test;

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

const std::string kTexte = JoinPath(BEB_PROGRAMM_ORDNER, HelpPopupFileName);

// The program's folder, where the help stands beside it.
class ProgramHost : public DefaultHost {
public:
    std::string programDir() const override { return BEB_PROGRAMM_ORDNER; }
};

// The caption of the page a widget lies on (its innermost), "" outside pages.
QString PageOf(const QWidget* w, const QWidget* top) {
    for (; w && w != top; w = w->parentWidget())
        if (const auto* s = qobject_cast<const QStackedWidget*>(w->parentWidget()))
            if (const auto* tabs = qobject_cast<const QTabWidget*>(s->parentWidget()))
                return captionShown(tabs->tabText(tabs->indexOf(const_cast<QWidget*>(w))));
    return {};
}

// What one registered dialog shows: its captions by page ("" outside
// pages), its page captions, and who asks for which help context.
struct FormSeen {
    int own = 0; // the dialog's own context
    std::map<QString, QStringList> captions;
    QStringList pages;
    std::map<int, std::set<QString>> users; // context: the pages it is asked for on ("" the whole dialog)
};

FormSeen Look(QDialog& d) {
    FormSeen f;
    f.own = helpContextOf(&d);
    QList<QWidget*> all = d.findChildren<QWidget*>();
    all.prepend(&d);
    for (QWidget* w : all) {
        const QString page = PageOf(w, &d);
        QString text;
        if (const auto* b = qobject_cast<QAbstractButton*>(w)) text = captionShown(b->text());
        else if (const auto* g = qobject_cast<QGroupBox*>(w)) text = captionShown(g->title());
        else if (const auto* l = qobject_cast<QLabel*>(w)) text = l->text();
        if (!text.trimmed().isEmpty()) f.captions[page] << text.simplified();
        if (const auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i) f.pages << captionShown(tabs->tabText(i));
        // A page itself asks for its topic on itself.
        const bool isPage = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (const int k = helpContextOf(w); k > 0) f.users[k].insert(isPage || !page.isEmpty() ? page : QString());
    }
    f.captions[QString()] << f.pages;
    return f;
}

// Whether a quoted name matches a caption ("…" stands for any text).
bool Matches(const QString& quoted, const QString& caption) {
    const QStringList parts = quoted.split(QChar(0x2026));
    QString pattern;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i) pattern += QStringLiteral(".*");
        pattern += QRegularExpression::escape(parts[i].simplified());
    }
    return QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$")).match(caption).hasMatch();
}

bool Shows(const FormSeen& f, const QString& page, const QString& quoted) {
    const auto in = [&](const QString& p) {
        const auto it = f.captions.find(p);
        if (it == f.captions.end()) return false;
        for (const QString& c : it->second)
            if (Matches(quoted, c)) return true;
        return false;
    };
    if (page.isNull()) {
        for (const auto& [p, _] : f.captions)
            if (in(p)) return true;
        return false;
    }
    return in(page) || in(QString(""));
}

// The names in ASCII quotes of one line.
QStringList Quoted(const QString& line) {
    QStringList out;
    static const QRegularExpression re(QStringLiteral("\"([^\"]+)\""));
    for (auto it = re.globalMatch(line); it.hasNext();) out << it.next().captured(1);
    return out;
}

} // namespace

class HelpTextsTest : public QObject {
    Q_OBJECT

    ProgramHost host;
    RecordingMessages msgs;

private slots:
    // The check, on a topic that names a control on another page than the
    // one it is asked for on, and one that names a control no dialog has.
    void theCheckFindsAControlOnTheWrongPage() {
        FormSeen f;
        f.pages = {QStringLiteral("Kappa"), QStringLiteral("Gleise")};
        f.captions[QStringLiteral("Kappa")] = {QStringLiteral("FrequenzSystem")};
        f.captions[QStringLiteral("Gleise")] = {QStringLiteral("Mehrleiterberechnung"), QStringLiteral("Zeile 3 teilen")};
        QVERIFY(Shows(f, QStringLiteral("Gleise"), QStringLiteral("Mehrleiterberechnung")));
        QVERIFY(Shows(f, QStringLiteral("Gleise"), QStringLiteral("Zeile … teilen")));
        QVERIFY(!Shows(f, QStringLiteral("Kappa"), QStringLiteral("Mehrleiterberechnung")));
        QVERIFY(!Shows(f, QString(), QStringLiteral("Ausrichtung")));
        QVERIFY(Shows(f, QString(), QStringLiteral("FrequenzSystem")));
    }

    void everyContextHasItsTopicAndEveryTopicNamesWhatIsThere() {
        GuiPlanWindow w(host, msgs);
        QVERIFY(w.loaded());
        std::map<QString, FormSeen> forms;
        std::map<QString, QStringList> objectNames;
        for (const EditorEntry& e : Editors()) {
            const GuiForm* f = GuiFormByName(e.form);
            QVERIFY2(f, qPrintable(Q(e.form)));
            FormVisit v;
            v.seen = [&](QDialog& d) {
                forms[Q(e.form)] = Look(d);
                QStringList names;
                for (const QWidget* c : d.findChildren<QWidget*>()) names << c->objectName();
                // The forms the dialog derives from answer for it too.
                for (const QMetaObject* m = d.metaObject(); m; m = m->superClass()) {
                    const QString c = QString::fromLatin1(m->className());
                    objectNames[c.mid(c.lastIndexOf(QLatin1Char(':')) + 1)] << names;
                }
            };
            QVERIFY2(f->open(w, v), qPrintable(Q(e.form) + QStringLiteral(": not opened")));
        }
        QCOMPARE(forms.size(), Editors().size());
        // The about box, which takes no entry.
        if (auto* about = w.main().dialogs().get<TAboutBox>()) {
            forms[QStringLiteral("TAboutBox")] = Look(*about);
            for (const QWidget* c : about->findChildren<QWidget*>()) objectNames[QStringLiteral("TAboutBox")] << c->objectName();
        }

        const std::vector<HelpTopic> topics = HelpTopics(kTexte);
        std::map<int, const HelpTopic*> byContext;
        for (const HelpTopic& t : topics) byContext.emplace(std::stoi(t.context), &t);
        QStringList faults;

        // Every dialog answers F1, every context has a topic with a title.
        for (const auto& [form, seen] : forms) {
            if (seen.own <= 0) faults << form + QStringLiteral(": no help of its own");
            for (const auto& [k, pages] : seen.users)
                if (!byContext.count(k)) faults << QStringLiteral("%1: context %2 has no topic").arg(form).arg(k);
        }
        for (const HelpTopic& t : topics)
            if (t.title.empty()) faults << QStringLiteral("topic %1 has no title").arg(Q(t.context));

        // The table names controls its dialogs have.
        for (const HelpContextOf& h : HelpContexts()) {
            const auto it = objectNames.find(Q(h.form));
            if (it == objectNames.end()) faults << QStringLiteral("table: no dialog %1").arg(Q(h.form));
            else if (!h.control.empty() && !it->second.contains(Q(h.control)))
                faults << QStringLiteral("table: %1 has no control %2").arg(Q(h.form), Q(h.control));
        }

        // Every quoted name is a control where the topic is asked for.
        for (const HelpTopic& t : topics) {
            const int k = std::stoi(t.context);
            for (const QString& line : Q(t.text).split(QLatin1Char('\n'))) {
                for (const QString& quoted : Quoted(line)) {
                    bool found = false, used = false;
                    for (const auto& [form, seen] : forms) {
                        const auto u = seen.users.find(k);
                        if (u == seen.users.end()) continue;
                        used = true;
                        // A line that begins with a page's caption speaks of that page.
                        QString linePage;
                        for (const QString& p : seen.pages)
                            if (line.startsWith(p + QLatin1Char(':'))) linePage = p;
                        for (const QString& page : u->second) {
                            const QString scope = !linePage.isEmpty() ? linePage : page.isEmpty() ? QString() : page;
                            found = found || Shows(seen, scope, quoted);
                        }
                    }
                    if (!used)
                        for (const auto& [form, seen] : forms) found = found || Shows(seen, QString(), quoted);
                    if (!found) faults << QStringLiteral("topic %1 names \"%2\", which is not where it is asked for")
                                              .arg(k)
                                              .arg(quoted);
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // F1 on a field opens the field's own topic (or its page's), with its
    // title, not the dialog's.
    void f1OpensTheTopicOfTheField() {
        GuiPlanWindow w(host, msgs);
        QVERIFY(w.loaded());
        const GuiForm* f = GuiFormByName("TStreckenElemEdit");
        FormVisit v;
        v.seen = [&](QDialog& d) {
            const struct {
                const char* control;
                int context;
            } rows[] = {{"CCBFahrltgAn", 219}, {"KappaGrid", 211}, {"StrNameEdit", 210}, {"OKButton", 195}};
            for (const auto& r : rows) {
                auto* c = d.findChild<QWidget*>(QString::fromLatin1(r.control));
                QVERIFY2(c, r.control);
                QCOMPARE(helpContextOf(c), r.context);
            }
            auto* schalter = d.findChild<QWidget*>(QStringLiteral("CCBFahrltgAn"));
            w.main().HilfeZu(schalter);
            QVERIFY2(QToolTip::text().contains(QStringLiteral("Mehrleiterberechnung")), qPrintable(QToolTip::text()));
            QToolTip::hideText();
        };
        QVERIFY(f->open(w, v));
    }

    // The help window heads each topic with its title, never with its number.
    void theHelpWindowListsTitles() {
        GuiPlanWindow w(host, msgs);
        w.main().HilfeIndex();
        QVERIFY(w.main().helpWindow());
        const QString text = w.main().helpWindow()->Text()->toPlainText();
        QVERIFY(text.contains(QStringLiteral("Mehrleiterberechnung")));
        QVERIFY(!text.contains(QStringLiteral("Thema ")));
    }
};

QTEST_MAIN(HelpTextsTest)
#include "help_texts_test.moc"
