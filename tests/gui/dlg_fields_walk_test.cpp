// Every edit field of every form of the registry, opened as the program
// opens it (tests/support/gui_forms.h) and walked page by page with one
// table of hostile entries, each pasted into the field and the field then
// left: the entry is refused (the field shows what it had on entry) or what
// the field shows afterwards is what its description accepts, and no entry
// gets more than one message. BEB_SHARD=i/n walks every n-th form only.
#include "test_shard.h"
#include "core/base/host.h"
#include "core/dialogs/field_rules.h"
#include "core/plan/plan_document.h"
#include "gui/app/application.h"
#include "gui/controls/field_binding.h"
#include "gui_forms.h"
#include "recording_messages.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

#include <set>
#include <vector>

using namespace beb;
using namespace beb::gui;
using namespace beb::test;

namespace {

const QString kHostile[] = {
    QString(),
    QStringLiteral("-"),
    QStringLiteral("."),
    QStringLiteral("1.5"),
    QStringLiteral("1,5"),
    QStringLiteral("1E308"),
    QStringLiteral("-2147483648"),
    QStringLiteral("2147483647"),
    QStringLiteral("\t"),
    QStringLiteral("\n"),
    QString(300, QLatin1Char('x')),
    QStringLiteral("ΩÜß"),
};

QString Where(const QWidget* w) {
    QStringList names;
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (!p->objectName().isEmpty()) names.prepend(p->objectName());
    return names.join(QLatin1Char('/'));
}

class FieldWalker {
public:
    QStringList faults;
    int fields = 0;
    int messages = 0; // said since the last entry began

    void walk(QWidget* top) {
        visit(top);
        for (QTabWidget* tabs : top->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible()) continue;
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabEnabled(i)) continue;
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                visit(top);
            }
        }
    }

private:
    void visit(QWidget* top) {
        for (QLineEdit* e : top->findChildren<QLineEdit*>()) {
            if (!e->isVisible() || !e->isEnabled() || e->isReadOnly() || e->objectName().isEmpty()) continue;
            // Combo and spin boxes (the project's dates) have edits of their own.
            if (qobject_cast<QComboBox*>(e->parentWidget()) || qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
                continue;
            if (!done_.insert(Where(e)).second) continue;
            const FieldRule* rule = BoundField(e);
            if (!rule) {
                faults << Where(e) + QStringLiteral(": no field description");
                continue;
            }
            ++fields;
            for (const QString& h : kHostile) {
                const QString before = enter(e, h);
                const QString after = e->text();
                if (after != before && !FieldHolds(*rule, after.toStdString()))
                    faults << QStringLiteral("%1 <- '%2': shows '%3'").arg(Where(e), h.left(20), after.left(30));
                if (messages > 1)
                    faults << QStringLiteral("%1 <- '%2': %3 messages").arg(Where(e), h.left(20)).arg(messages);
                enter(e, before);
            }
        }
    }

    // Pastes text into the field as the user would (entering it, the whole
    // text selected) and leaves it; answers the text it had on entry.
    QString enter(QLineEdit* e, const QString& text) {
        messages = 0;
        e->window()->activateWindow();
        e->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QString before = e->text();
        e->selectAll();
        e->insert(text);
        QApplication::processEvents();
        e->clearFocus();
        QApplication::processEvents();
        return before;
    }

    std::set<QString> done_;
};

// The forms of this run: BEB_SHARD=i/n takes every n-th form from the i-th
// (all when unset), so that the walk runs as several short test entries.
struct Shard {
    std::vector<const GuiForm*> forms;
    bool all = true;
};
Shard ShardForms() {
    const beb::test::TestShard t = beb::test::TestShard::FromEnvironment();
    Shard s{{}, t.all()};
    for (std::size_t k = 0; k < GuiForms().size(); ++k)
        if (t.mine(k)) s.forms.push_back(&GuiForms()[k]);
    return s;
}

} // namespace

class DialogFieldsWalkTest : public QObject {
    Q_OBJECT

    DefaultHost host;
    RecordingMessages msgs;

private slots:
    void initTestCase() { useProgramFont(*qApp); }

    void everyFieldRefusesOrHoldsHostileEntries() {
        GuiPlanWindow w(host, msgs);
        QVERIFY(w.loaded());
        QVERIFY(QTest::qWaitForWindowExposed(&w.main()));
        PlanDocument& doc = w.doc();
        QVERIFY(doc.TVKette && doc.Signalkette && doc.StreckeKette && doc.StempelKette);

        FieldWalker walker;
        const FieldMessageSink old = SetFieldMessageSink([&](QLineEdit*, const QString& m) {
            if (!m.isEmpty()) ++walker.messages;
        });
        QStringList notOpened;
        const Shard shard = ShardForms();
        for (const GuiForm* f : shard.forms) {
            FormVisit v;
            v.seen = [&](QDialog& d) { walker.walk(&d); };
            v.box = [&](const QString&) { ++walker.messages; };
            if (!f->open(w, v)) notOpened << QString::fromUtf8(f->form.data(), qsizetype(f->form.size()));
        }
        SetFieldMessageSink(old);

        QVERIFY2(notOpened.isEmpty(), qPrintable(QStringLiteral("not opened: ") + notOpened.join(QLatin1Char(' '))));
        qInfo("%d fields walked", walker.fields);
        if (shard.all) QVERIFY(walker.fields > 100);
        if (!walker.faults.isEmpty()) qWarning().noquote() << walker.faults.join(QLatin1Char('\n'));
        QVERIFY2(walker.faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(walker.faults.size())));
    }
};

QTEST_MAIN(DialogFieldsWalkTest)
#include "dlg_fields_walk_test.moc"
