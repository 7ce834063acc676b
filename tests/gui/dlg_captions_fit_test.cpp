// Every dialog of the program, walked page by page at the program's font on
// a 96-dpi screen: no visible caption, header, check box, button or cell text
// may be wider than its control, and no grid may hide a row under its own
// scroll bar. The dialogs come from the registry, so a dialog or a control
// added later is checked without touching this test.
#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/signal/signal.h"
#include "core/stamp/stamp.h"
#include "core/tv/teilverb.h"
#include "gui/app/application.h"
#include "gui/app/dialogregistry.h"
#include "gui/app/mainwindow.h"
#include "gui/plan/bebplanform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <set>

using namespace beb;
using namespace beb::gui;

namespace {

class Quiet : public MessageService {
public:
    MsgAnswer show(const std::string&, MsgKind) override { return MsgAnswer::Ok; }
};

// The text a control paints: mnemonic ampersands are not drawn.
QString Shown(QString t) {
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

int Widest(const QFontMetrics& fm, const QString& text) {
    int w = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

QString Where(const QWidget* w) {
    QStringList names;
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (!p->objectName().isEmpty()) names.prepend(p->objectName());
    return names.join(QLatin1Char('/'));
}

// Finds what does not fit among the visible controls of one shown state.
class Walker {
public:
    QStringList faults;

    void check(QWidget* top) {
        for (QLabel* l : top->findChildren<QLabel*>()) label(l);
        for (QAbstractButton* b : top->findChildren<QAbstractButton*>()) button(b);
        for (QGroupBox* g : top->findChildren<QGroupBox*>()) group(g);
        for (QTableWidget* t : top->findChildren<QTableWidget*>()) table(t);
    }

    // Every page of every page control, so hidden pages are checked too.
    void walk(QWidget* top) {
        check(top);
        for (QTabWidget* tabs : top->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible()) continue;
            const int was = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabEnabled(i)) continue;
                tabs->setCurrentIndex(i);
                check(top);
            }
            tabs->setCurrentIndex(was);
        }
    }

private:
    void report(const QWidget* w, const QString& text, int need, int have) {
        const QString f = QStringLiteral("%1 \"%2\": %3 px in %4 px").arg(Where(w), text).arg(need).arg(have);
        if (seen_.insert(f).second) faults << f;
    }

    void label(QLabel* l) {
        if (!l->isVisible() || l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText ||
            (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            return;
        if (qobject_cast<QTabBar*>(l->parentWidget())) return;
        const QString t = l->buddy() ? Shown(l->text()) : l->text();
        const int need = Widest(l->fontMetrics(), t) + 2 * l->margin() + std::max(0, l->indent());
        const int have = l->contentsRect().width();
        if (need > have) report(l, t, need, have);
    }

    void button(QAbstractButton* b) {
        if (!b->isVisible() || b->text().isEmpty()) return;
        // Buttons of Qt's own composite widgets (tab bars, headers) size themselves.
        if (b->parentWidget() && (qobject_cast<QTabBar*>(b->parentWidget()) ||
                                  qobject_cast<QAbstractScrollArea*>(b->parentWidget()->parentWidget())))
            return;
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        o.icon = b->icon();
        o.iconSize = b->iconSize();
        QStyle::SubElement e = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox*>(b)) e = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton*>(b)) e = QStyle::SE_RadioButtonContents;
        else if (!qobject_cast<QPushButton*>(b)) return;
        const int have = b->style()->subElementRect(e, &o, b).width();
        int need = Widest(b->fontMetrics(), Shown(b->text()));
        if (!b->icon().isNull()) need += b->iconSize().width() + 4;
        if (need > have) report(b, Shown(b->text()), need, have);
    }

    void group(QGroupBox* g) {
        if (!g->isVisible() || g->title().isEmpty()) return;
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.subControls = QStyle::SC_GroupBoxLabel;
        if (g->isCheckable()) o.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        const int have = g->width() - label.left();
        const int need = g->fontMetrics().horizontalAdvance(Shown(g->title()));
        if (need > have) report(g, Shown(g->title()), need, have);
    }

    void table(QTableWidget* t) {
        if (!t->isVisible()) return;
        const int margin = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
        QHeaderView* h = t->horizontalHeader();
        for (int c = 0; c < t->columnCount(); ++c) {
            if (t->isColumnHidden(c) || t->columnWidth(c) <= 0) continue;
            const int have = t->columnWidth(c);
            if (h->isVisible()) {
                const QString text = t->model()->headerData(c, Qt::Horizontal).toString();
                const int need = h->fontMetrics().horizontalAdvance(text) +
                                 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
                if (!text.isEmpty() && need > have) report(h, text, need, have);
            }
            // Cells that show on one line must show whole.
            if (t->wordWrap()) continue;
            for (int r = 0; r < t->rowCount(); ++r) {
                const QTableWidgetItem* it = t->item(r, c);
                if (!it || it->text().isEmpty() || t->isRowHidden(r) || t->columnSpan(r, c) > 1) continue;
                const QFontMetrics fm(it->font().resolve(t->font()));
                const int need = fm.horizontalAdvance(it->text()) + 2 * margin;
                if (need > have) report(t, it->text(), need, have);
            }
        }
        // A grid that cannot scroll downwards shows every row whole: its own
        // horizontal scroll bar must not lie over the last one.
        const bool fixed = t->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff || !t->verticalScrollBar()->isVisible();
        if (t->rowCount() > 0 && fixed) {
            const int last = t->rowCount() - 1;
            const int bottom = t->rowViewportPosition(last) + t->rowHeight(last);
            if (bottom > t->viewport()->height())
                report(t, t->item(last, 0) ? t->item(last, 0)->text() : QStringLiteral("(letzte Zeile)"), bottom,
                       t->viewport()->height());
        }
    }

    std::set<QString> seen_;
};

// Walks whatever dialog is open modally when the event loop runs, then
// closes it; nested message boxes are walked and closed too. Each tick arms
// the next before it walks: a message box that walking itself brings up (a
// control that acts when it loses the focus to a tab change) runs its own
// event loop inside this tick, where a timer still inside its own slot
// would never fire again.
class ModalWalker {
public:
    explicit ModalWalker(Walker& w) : w_(w) { arm(); }
    int walked() const { return walked_; }

private:
    void arm() { QTimer::singleShot(50, &context_, [this] { tick(); }); }
    void tick() {
        arm();
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible()) return;
        w_.walk(m);
        ++walked_;
        if (const QString dir = qEnvironmentVariable("BEB_SCREENSHOT_DIR"); !dir.isEmpty())
            m->grab().save(QStringLiteral("%1/walk_%2_%3.png").arg(dir, m->objectName()).arg(walked_));
        if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
        else m->close();
    }

    Walker& w_;
    QObject context_; // pending ticks end with the walker
    int walked_ = 0;
};

} // namespace

class DialogCaptionsFitTest : public QObject {
    Q_OBJECT

    DefaultHost host;
    Quiet msgs;

private slots:
    void initTestCase() { useProgramFont(*qApp); }

    void everyDialogShowsItsTextsWhole() {
        THauptForm main(host, msgs);
        registerApplicationDialogs(main.dialogs());
        main.dialogs().createAll(&main);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        Walker walker;

        // Each dialog as it stands after start-up.
        for (const std::string& name : main.dialogs().createdOrder()) {
            QWidget* d = main.dialogs().find(name);
            if (!d) continue;
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d));
            walker.walk(d);
            d->hide();
        }

        // The element dialogs filled from a plan with every kind of element
        // and calculated partial connections.
        auto* plan = qobject_cast<TBebPlanForm*>(main.NewWindow());
        QVERIFY(plan);
        PlanDocument& doc = plan->document();
        const LoadResult loaded = LoadFromFile(doc, BEB_TEST_DATA "/plans/rich.beb", msgs);
        QVERIFY(!loaded.refusedVersion && !loaded.endedEarly);
        QVERIFY(doc.TVKette && doc.Signalkette && doc.StreckeKette);
        DialogRequest r;
        r.x = 100;
        r.y = 100;
        {
            ModalWalker modal(walker);
            for (TSignal* s = doc.Signalkette; s; s = s->FSINachF) plan->editSignal(*s, doc, r);
            for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF) plan->editStrecke(*s, doc, r);
            for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) plan->editTV(*t, doc, r, {});
            // The largest currents the dialog takes give the widest voltages.
            for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
                t->ITVB = t->ITVK = t->ITVK3 = 999.999;
                plan->editTV(*t, doc, r, {});
            }
            for (TStempel* s = doc.StempelKette; s; s = s->FStempelNachF) plan->editStempel(*s, doc, r);
            std::int32_t x = 10, y = 10;
            plan->editSchriftfeld(doc, x, y);
            QVERIFY(modal.walked() > 0);
        }
        doc.Changed = false;

        if (!walker.faults.isEmpty()) qWarning().noquote() << walker.faults.join(QLatin1Char('\n'));
        QVERIFY2(walker.faults.isEmpty(), qPrintable(QStringLiteral("%1 texts cut off").arg(walker.faults.size())));
    }
};

QTEST_MAIN(DialogCaptionsFitTest)
#include "dlg_captions_fit_test.moc"
