// Names show as typed: every registered dialog opens on a plan whose
// elements carry names with "&", with markup and of the longest length, and
// every text a control shows (caption, label, title, entry, list, tool tip)
// that holds a name shows the name as typed, or with its middle given way
// to "…". The dialogs come from the registry, so that one added later is
// checked too.
#include "core/app/editor_registry.h"
#include "core/base/host.h"
#include "gui/services/messages.h"
#include "gui/controls/caption.h"
#include "gui_forms.h"
#include "hostile_names.h"
#include "laptop_screen.h"
#include "recording_messages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using namespace beb;
using namespace beb::gui;
using namespace beb::test;

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QString Plain(const QString& html) {
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

// What a label draws of its text.
QString ShownLabel(const QLabel* l) {
    if (const auto* e = dynamic_cast<const ElidingLabel*>(l)) return e->shownText();
    const bool rich =
        l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (rich) return Plain(l->text());
    return l->buddy() ? captionShown(l->text()) : l->text();
}

// What a tool tip shows: Qt draws one that looks like markup as rich text.
QString ShownToolTip(const QString& t) { return Qt::mightBeRichText(t) ? Plain(t) : t; }

// Whether the widget shows, on whatever page of a page control it lies.
bool Shown(const QWidget* w, const QWidget* top) {
    for (; w && w != top; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget())) return false;
    return true;
}

// Every text the window shows, each with where it stands.
QList<std::pair<QString, QString>> ShownTexts(QWidget* top) {
    QList<std::pair<QString, QString>> out;
    const auto add = [&](const QWidget* w, const QString& what, const QString& text) {
        if (!text.isEmpty()) out.append({text, FormName(*top) + QLatin1Char('.') + w->objectName() + QLatin1Char(' ') + what});
    };
    add(top, QStringLiteral("title"), top->windowHandle() ? top->windowHandle()->title() : top->windowTitle());
    QList<QWidget*> all = top->findChildren<QWidget*>();
    all.prepend(top);
    for (QWidget* w : all) {
        if (!Shown(w, top)) continue;
        add(w, QStringLiteral("tip"), ShownToolTip(w->toolTip()));
        if (const auto* b = qobject_cast<QAbstractButton*>(w)) add(w, QStringLiteral("caption"), captionShown(b->text()));
        if (const auto* g = qobject_cast<QGroupBox*>(w)) add(w, QStringLiteral("title"), captionShown(g->title()));
        if (const auto* l = qobject_cast<QLabel*>(w)) add(w, QStringLiteral("label"), ShownLabel(l));
        if (const auto* e = qobject_cast<QLineEdit*>(w)) add(w, QStringLiteral("text"), e->text());
        if (const auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) add(w, QStringLiteral("tab"), captionShown(t->tabText(i)));
        if (const auto* c = qobject_cast<QComboBox*>(w)) {
            add(w, QStringLiteral("current"), c->currentText());
            for (int i = 0; i < c->count(); ++i) add(w, QStringLiteral("entry"), c->itemText(i));
        }
        if (const auto* l = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < l->count(); ++i) add(w, QStringLiteral("entry"), l->item(i)->text());
        if (const auto* t = qobject_cast<QTableWidget*>(w))
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    if (const QTableWidgetItem* it = t->item(r, c)) add(w, QStringLiteral("cell"), it->text());
    }
    return out;
}

// The faults of the window's texts, each page of each page control shown in turn.
QStringList Faults(QWidget* top, const HostileNames& names, int& texts) {
    QStringList faults;
    const auto check = [&] {
        for (const auto& [text, where] : ShownTexts(top)) {
            if (!text.contains(QChar(0x00a7))) continue;
            ++texts;
            if (const QString f = NamesShownFault(text, names); !f.isEmpty() && !faults.contains(where + QStringLiteral(": ") + f))
                faults << where + QStringLiteral(": ") + f;
        }
    };
    check();
    for (QTabWidget* tabs : top->findChildren<QTabWidget*>()) {
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabEnabled(i)) continue;
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            check();
        }
        tabs->setCurrentIndex(was);
    }
    return faults;
}

} // namespace

class NamesShownTest : public QObject {
    Q_OBJECT

    DefaultHost host;
    RecordingMessages msgs;

private slots:
    // The check itself, on the kinds of text the dialogs show.
    void theCheckTellsANameShownAsTyped() {
        const HostileNames names{{1, "\u00a701 S&H <b>Esig</b>"}, {2, "\u00a702 Strecke 4800 Kornwestheim - Ludwigsburg"}};
        const struct {
            const char* shown;
            bool sound;
        } rows[] = {
            {"TV \u00a701 S&H <b>Esig</b> löschen", true},
            {"\u00a702 Strecke 48\u2026 - Ludwigsburg verlassen", true},
            {"TV \u00a701 SH <b>Esig</b> löschen", false},          // the "&" taken for a short-cut mark
            {"TV \u00a701 S&H Esig löschen", false},                // the markup drawn as bold
            {"e \u00a702 Strecke 4800 Kornwestheim - Ludwigsb", false}, // cut at both ends
            {"\u00a702 Strecke 4800 Kornwestheim\u2026 verlassen", false}, // its end gone
            {"\u00a703 unknown", false},
            {"without any name", true},
        };
        for (const auto& r : rows) {
            const QString f = NamesShownFault(QString::fromUtf8(r.shown), names);
            QVERIFY2(f.isEmpty() == r.sound, r.shown);
        }
        // A label shows markup as it stands; an "&" of a caption is no short-cut.
        QLabel rich(QStringLiteral("<b>Esig</b>"));
        QCOMPARE(ShownLabel(&rich), QStringLiteral("Esig"));
        QCOMPARE(captionShown(captionText(QStringLiteral("S&H && A"))), QStringLiteral("S&H && A"));
    }

    void everyDialogShowsNamesAsTyped() {
        GuiPlanWindow w(host, msgs);
        QVERIFY(w.loaded());
        const HostileNames names = GiveHostileNames(w.doc());
        w.doc().Nachziehen();
        QStringList faults;
        int texts = 0, seen = 0;
        for (const EditorEntry& e : Editors()) {
            const GuiForm* f = GuiFormByName(e.form);
            QVERIFY2(f, qPrintable(Q(e.form)));
            FormVisit v;
            v.seen = [&](QDialog& d) {
                ++seen;
                faults << Faults(&d, names, texts);
            };
            QVERIFY2(f->open(w, v), qPrintable(Q(e.form) + QStringLiteral(": not opened")));
        }
        QCOMPARE(seen, int(Editors().size()));
        // The names are met: in the element dialogs' captions, lists and buttons.
        QVERIFY2(texts > 40, qPrintable(QString::number(texts)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A message names a file or an element as typed, never as markup.
    void messagesShowTextsAsTyped() {
        const QString text = QStringLiteral("Die Datei /plaene/<h1>\u00dcbersicht & Plan</h1>.beb ist nicht vorhanden.");
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            const auto labels = box->findChildren<QLabel*>();
            bool found = false;
            for (const QLabel* l : labels) found = found || ShownLabel(l) == text;
            QVERIFY2(found, "the message does not show its text as typed");
            box->done(QMessageBox::Ok);
        });
        showMessageBox(nullptr, text, MsgKind::Error);
    }

    // The plan window's title and the hint of what lies under the mouse.
    void planWindowShowsNamesAsTyped() {
        GuiPlanWindow w(host, msgs);
        QVERIFY(w.loaded());
        const HostileNames names = GiveHostileNames(w.doc());
        w.doc().Nachziehen();
        QWidget* plan = &w.plan();
        plan->setToolTip(plainToolTip(QString::fromStdString(" ein Objekt (Lichtsignal " + names.begin()->second + ")")));
        QVERIFY(NamesShownFault(ShownToolTip(plan->toolTip()), names).isEmpty());
        setShownTitle(plan, QString::fromUtf8(kHostilePlanName) + QStringLiteral(" [*] Status:20"));
        QVERIFY(plan->windowTitle().contains(QStringLiteral("[*][*]")));
    }
};

BEB_LAPTOP_TEST_MAIN(NamesShownTest)
#include "dlg_names_shown_test.moc"
