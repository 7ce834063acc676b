// Every edit field of the signal, line, TV, stamp and project dialogs, walked
// page by page with one table of hostile entries, each pasted into the field
// and the field then left: the entry is refused (the field shows what it had
// on entry) or what the field shows afterwards is what its description
// accepts, and no entry gets more than one message.
#include "core/base/host.h"
#include "core/dialogs/field_rules.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/signal/signal.h"
#include "core/stamp/stamp.h"
#include "core/tv/teilverb.h"
#include "gui/app/application.h"
#include "gui/app/dialogregistry.h"
#include "gui/app/mainwindow.h"
#include "gui/controls/field_binding.h"
#include "gui/plan/bebplanform.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <set>

using namespace beb;
using namespace beb::gui;

namespace {

class Quiet : public MessageService {
public:
    MsgAnswer show(const std::string&, MsgKind) override { return MsgAnswer::Ok; }
};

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

// Walks the dialog open modally when the event loop runs, then closes it;
// message boxes that the walk brings up are counted and closed.
class ModalFieldWalker {
public:
    explicit ModalFieldWalker(FieldWalker& w) : w_(w) {
        QTimer::singleShot(50, &context_, [this] { tick(); });
        boxes_.setInterval(10);
        QObject::connect(&boxes_, &QTimer::timeout, &context_, [this] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                    ++w_.messages;
                    box->done(QMessageBox::Ok);
                }
        });
        boxes_.start();
    }
    int walked() const { return walked_; }

private:
    void tick() {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible() || qobject_cast<QMessageBox*>(m)) {
            QTimer::singleShot(50, &context_, [this] { tick(); });
            return;
        }
        w_.walk(m);
        ++walked_;
        if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
        else m->close();
        QTimer::singleShot(50, &context_, [this] { tick(); });
    }

    FieldWalker& w_;
    QObject context_;
    QTimer boxes_;
    int walked_ = 0;
};

} // namespace

class DialogFieldsWalkTest : public QObject {
    Q_OBJECT

    DefaultHost host;
    Quiet msgs;

private slots:
    void initTestCase() { useProgramFont(*qApp); }

    void everyFieldRefusesOrHoldsHostileEntries() {
        THauptForm main(host, msgs);
        registerApplicationDialogs(main.dialogs());
        main.dialogs().createAll(&main);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        auto* plan = qobject_cast<TBebPlanForm*>(main.NewWindow());
        QVERIFY(plan);
        PlanDocument& doc = plan->document();
        const LoadResult loaded = LoadFromFile(doc, BEB_TEST_DATA "/plans/rich.beb", msgs);
        QVERIFY(!loaded.refusedVersion && !loaded.endedEarly);
        QVERIFY(doc.TVKette && doc.Signalkette && doc.StreckeKette && doc.StempelKette);

        FieldWalker walker;
        const FieldMessageSink old = SetFieldMessageSink([&](QLineEdit*, const QString& m) {
            if (!m.isEmpty()) ++walker.messages;
        });
        DialogRequest r;
        r.x = 100;
        r.y = 100;
        {
            ModalFieldWalker modal(walker);
            plan->editSignal(*doc.Signalkette, doc, r);
            plan->editStrecke(*doc.StreckeKette, doc, r);
            plan->editTV(*doc.TVKette, doc, r, {});
            plan->editStempel(*doc.StempelKette, doc, r);
            std::int32_t x = 10, y = 10;
            plan->editSchriftfeld(doc, x, y);
            QVERIFY(modal.walked() >= 5);
        }
        SetFieldMessageSink(old);
        doc.Changed = false;

        QVERIFY(walker.fields > 100);
        if (!walker.faults.isEmpty()) qWarning().noquote() << walker.faults.join(QLatin1Char('\n'));
        QVERIFY2(walker.faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(walker.faults.size())));
    }
};

QTEST_MAIN(DialogFieldsWalkTest)
#include "dlg_fields_walk_test.moc"
