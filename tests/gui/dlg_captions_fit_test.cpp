// Every dialog of the program, walked page by page at the program's font on
// a 1366 x 768 screen at 96 dpi (ctest walks it at larger scales too, where
// the dialogs scroll their content): no visible caption, header, check box,
// button, combo-box or cell text may be wider than its control, no grid may
// hide a row under its own scroll bar, no control may stick out of the
// window or page it lies on, and no two controls may lie over one another.
// The dialogs come from the registry, so a dialog or a control added later
// is checked without touching this test.
#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/sheet/schriftfeld.h"
#include "core/signal/signal.h"
#include "core/stamp/stamp.h"
#include "core/track/track.h"
#include "core/tv/teilverb.h"
#include "gui/app/application.h"
#include "gui/app/appdialogs.h"
#include "gui/app/mainwindow.h"
#include "gui/controls/caption.h"
#include "gui/app/bebplanform.h"
#include "gui/plan/dialogbase.h"
#include "gui/print/print_editor_dialog.h"
#include "gui/sheet/cover_dialog.h"
#include "hostile_names.h"
#include "process_dir.h"
#include "recording_messages.h"

#include "laptop_screen.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QPainter>
#include <QSignalBlocker>
#include <QtTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

using namespace beb;
using namespace beb::gui;

namespace {

using beb::test::RecordingMessages;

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

// Where a button's caption leaves ink, in the button's pixels: the button
// drawn with its caption and without it, at the screen's pixel ratio, as the
// user sees it; where the two differ is the text. Empty for no ink.
QRect CaptionInk(QAbstractButton* b) {
    const qreal dpr = b->devicePixelRatioF();
    const QSize device = (QSizeF(b->size()) * dpr).toSize();
    const auto draw = [&](QImage& img) {
        img = QImage(device, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::white);
        QPainter p(&img);
        b->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    };
    QImage with, without;
    draw(with);
    const QString text = b->text();
    {
        const QSignalBlocker quiet(b);
        b->setText(QString());
        draw(without);
        b->setText(text);
    }
    int left = device.width(), right = -1;
    for (int y = 0; y < device.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(with.constScanLine(y));
        const auto* c = reinterpret_cast<const QRgb*>(without.constScanLine(y));
        for (int x = 0; x < device.width(); ++x)
            if (a[x] != c[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    }
    if (right < 0) return {};
    return QRect(QPoint(int(std::floor(left / dpr)), 0), QPoint(int(std::ceil((right + 1) / dpr)) - 1, b->height() - 1));
}

// Names the control: its parents' names and its own, or its kind and text.
QString Where(const QWidget* w) {
    QStringList names;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            names.prepend(p->objectName());
    if (!w->objectName().isEmpty()) names << w->objectName();
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) names << QStringLiteral("[%1]").arg(b->text());
    else if (const auto* l = qobject_cast<const QLabel*>(w)) names << QStringLiteral("[%1]").arg(l->text());
    else names << QString::fromLatin1(w->metaObject()->className());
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
        for (QComboBox* c : top->findChildren<QComboBox*>()) combo(c);
        if (!placed) return;
        for (QWidget* w : top->findChildren<QWidget*>()) edge(w);
        overlaps(top);
        for (QWidget* w : top->findChildren<QWidget*>()) overlaps(w);
    }

    // Off while a dialog is shown that its opening has not laid out yet
    // (the preview of an element dialog is placed as it opens): its texts
    // are checked, not where its controls lie.
    bool placed = true;

    // Every page of every page control, so hidden pages are checked too.
    void walk(QWidget* top) {
        ++walks_;
        check(top);
        shoot(top, QString());
        for (QTabWidget* tabs : top->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible()) continue;
            const int was = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabEnabled(i)) continue;
                tabs->setCurrentIndex(i);
                check(top);
                shoot(top, tabs->tabText(i));
            }
            tabs->setCurrentIndex(was);
        }
    }

private:
    // With BEB_SCREENSHOT_DIR set, every shown state is kept as a picture.
    void shoot(QWidget* top, const QString& page) {
        const QString dir = qEnvironmentVariable("BEB_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QString name = QStringLiteral("%1/walk_%2_%3").arg(dir, top->objectName()).arg(walks_, 2, 10, QLatin1Char('0'));
        if (!page.isEmpty()) name += QLatin1Char('_') + QString(page).remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
        // A dialog that scrolls its content is kept whole, as it is checked.
        QWidget* all = top->findChild<QWidget*>(QStringLiteral("FensterInhalt"));
        (all && all->window() == top ? all : top)->grab().save(name + QStringLiteral(".png"));
    }

    void report(const QWidget* w, const QString& text, int need, int have) {
        const QString f = QStringLiteral("%1 \"%2\": %3 px in %4 px").arg(Where(w), text).arg(need).arg(have);
        if (seen_.insert(f).second) faults << QStringLiteral("[%1] ").arg(walks_) + f;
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
        if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b)) return;
        const QRect contents = beb::gui::captionContents(b);
        const int have = contents.width();
        int need = Widest(b->fontMetrics(), Shown(b->text()));
        if (!b->icon().isNull()) need += b->iconSize().width() + 4;
        if (need > have) report(b, Shown(b->text()), need, have);
        // What the button shows: its caption's ink within its contents, not
        // cut by its own edges (at the screen's scale, with the shaping the
        // screen gives).
        if (const QRect ink = CaptionInk(b); !ink.isEmpty() &&
            (ink.left() < contents.left() - 1 || ink.right() > contents.right() + 1 || ink.left() <= 0 ||
             ink.right() >= b->width() - 1))
            report(b, Shown(b->text()) + QStringLiteral(" (gezeichnet)"), ink.width(), have);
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
            // A cell's grid line takes a pixel of its width.
            const int have = t->columnWidth(c) - (t->showGrid() ? 1 : 0);
            if (h->isVisible()) {
                const QString text = t->model()->headerData(c, Qt::Horizontal).toString();
                const int need = h->fontMetrics().horizontalAdvance(text) +
                                 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
                if (!text.isEmpty() && need > t->columnWidth(c)) report(h, text, need, t->columnWidth(c));
            }
            // Cells show whole: on one line, or where the grid wraps, no
            // word wider than the cell and every line within the row. The
            // worst cell of a column stands for it.
            QString worst;
            int worstNeed = 0, worstHave = 0;
            for (int r = 0; r < t->rowCount(); ++r) {
                const QTableWidgetItem* it = t->item(r, c);
                if (!it || it->text().isEmpty() || t->isRowHidden(r) || t->columnSpan(r, c) > 1) continue;
                const QFontMetrics fm(it->font().resolve(t->font()));
                int need = 0, room = have;
                if (!t->wordWrap()) {
                    need = fm.horizontalAdvance(it->text()) + 2 * margin;
                } else {
                    for (const QString& w : it->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        need = std::max(need, fm.horizontalAdvance(w) + 2 * margin);
                    if (need <= have) {
                        need = fm.boundingRect(QRect(0, 0, have - 2 * margin, 10000), Qt::TextWordWrap, it->text())
                                   .height();
                        room = t->rowHeight(r);
                    }
                }
                if (need > room && need - room > worstNeed - worstHave) {
                    worst = it->text();
                    worstNeed = need;
                    worstHave = room;
                }
            }
            if (!worst.isEmpty()) report(t, worst, worstNeed, worstHave);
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

    void combo(QComboBox* c) {
        if (!c->isVisible() || c->currentText().isEmpty()) return;
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = c->isEditable();
        o.currentText = c->currentText();
        const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        // The text sits two pixels in from the field's edges.
        const int need = c->fontMetrics().horizontalAdvance(c->currentText()) + 4;
        if (need > field.width()) report(c, c->currentText(), need, field.width());
    }

    // Parts of Qt's own composite widgets (a spin box's edit, a table's
    // viewport and scroll bars, a tab bar's buttons) place themselves. Pages
    // of a page control are no such part: what lies on them is checked.
    static bool inner(const QWidget* w) {
        if (w->objectName().startsWith(QLatin1String("qt_"))) return true;
        for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
            if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QComboBox*>(p) ||
                qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QAbstractItemView*>(p) ||
                qobject_cast<const QAbstractSlider*>(p) ||
                (qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QScrollArea*>(p)))
                return true;
        return !w->parentWidget();
    }

    // Scrolled content may lie beyond what its box shows.
    static bool scrolled(const QWidget* w) {
        const QWidget* parent = w->parentWidget();
        return parent && parent->parentWidget() && qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
    }

    // A control that sticks out of the window or page it lies on is cut.
    void edge(QWidget* w) {
        if (!w->isVisible() || w->isWindow() || inner(w) || scrolled(w)) return;
        const QWidget* parent = w->parentWidget();
        if (!parent->rect().contains(w->geometry()))
            report(w, QStringLiteral("(ragt aus %1)").arg(Where(parent)), w->geometry().right(), parent->width());
    }

    static bool control(const QWidget* w) {
        return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
               qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
               qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QGroupBox*>(w) ||
               qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QTabWidget*>(w);
    }

    // The part of a control that shows something: a label's ink, a check
    // box's mark and text; other controls inside their frames, which may
    // touch a neighbour's.
    static QRect shownRect(const QWidget* w) {
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull()) return {};
            const QFontMetrics fm = l->fontMetrics();
            const QRect line = fm.boundingRect(l->contentsRect(), int(l->alignment()), l->text());
            QRect ink;
            int baseline = line.top() + fm.ascent();
            for (const QString& t : l->text().split(QLatin1Char('\n'))) {
                ink |= fm.tightBoundingRect(t).translated(line.left(), baseline);
                baseline += fm.lineSpacing();
            }
            return ink.translated(l->pos()).intersected(l->geometry());
        }
        if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            const auto* b = static_cast<const QAbstractButton*>(w);
            QStyleOptionButton o;
            o.initFrom(b);
            o.text = b->text();
            const bool check = qobject_cast<const QCheckBox*>(w);
            const QRect text = b->style()->subElementRect(
                check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, b);
            const int right = text.left() + Widest(b->fontMetrics(), Shown(b->text()));
            return QRect(0, 2, std::min(right, b->width()), b->height() - 4).translated(b->pos());
        }
        return w->geometry().adjusted(2, 2, -2, -2);
    }

    // A group box is a frame: a neighbour may lie inside it where it covers
    // neither its title nor what the box holds, but not across its edge.
    static bool clashesWithFrame(const QGroupBox* g, const QRect& r) {
        if (!r.intersects(g->geometry().adjusted(2, 2, -2, -2))) return false;
        if (!g->geometry().contains(r)) return true;
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.subControls = QStyle::SC_GroupBoxLabel;
        const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        if (!g->title().isEmpty() && r.intersects(title.translated(g->pos()))) return true;
        for (QObject* o2 : g->children()) {
            const auto* c = qobject_cast<const QWidget*>(o2);
            if (c && !c->isWindow() && c->isVisible() && r.intersects(shownRect(c).translated(g->pos()))) return true;
        }
        return false;
    }

    static bool clash(const QWidget* a, const QRect& ra, const QWidget* b, const QRect& rb) {
        const auto* ga = qobject_cast<const QGroupBox*>(a);
        const auto* gb = qobject_cast<const QGroupBox*>(b);
        if (ga && !gb) return clashesWithFrame(ga, rb);
        if (gb && !ga) return clashesWithFrame(gb, ra);
        return ra.intersects(rb);
    }

    // No two visible controls of one parent lie over one another.
    void overlaps(QWidget* parent) {
        if (!parent->isVisible() || (parent != parent->window() && inner(parent))) return;
        if (qobject_cast<QAbstractScrollArea*>(parent) || qobject_cast<QComboBox*>(parent) ||
            qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QTabBar*>(parent))
            return;
        std::vector<std::pair<QWidget*, QRect>> shown;
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow() || !w->isVisible() || inner(w)) continue;
            if (!control(w) && !qobject_cast<QLabel*>(w)) continue;
            const QRect r = shownRect(w);
            if (r.isEmpty()) continue;
            for (const auto& [other, rect] : shown)
                if (clash(w, r, other, rect))
                    report(w, QStringLiteral("(über %1)").arg(Where(other)), r.intersected(rect).width(),
                           r.intersected(rect).height());
            shown.emplace_back(w, r);
        }
    }

    std::set<QString> seen_;
    int walks_ = 0;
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
        if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
        else m->close();
    }

    Walker& w_;
    QObject context_; // pending ticks end with the walker
    int walked_ = 0;
};

// The title block at its fullest: every revision column, change row and
// change note the dialogs hold, filled to each field's capacity, and the
// contents list with a row of each kind; the last of each list is current,
// so that the buttons carry their widest numbers.
void FillToTheBrim(TSchriftfeld& s, std::int32_t layout, bool bild) {
    s.schDarst = layout;
    s.EPSchriftfeld = bild;
    s.SchriftBild = bild ? "Schriftfeldbild_fehlt.bmp" : "";
    s.Indexx.assign(std::size_t(TSchriftfeld::kMaxIndexSpalten), {});
    for (auto& i : s.Indexx) {
        i.ist = true;
        i.IndexText = "WWWWWW";
        i.IndexDatum = "28.12.2026";
    }
    s.IndexAnzahl = TSchriftfeld::kMaxIndexSpalten - 1;
    s.Indexzahl = TSchriftfeld::kMaxIndexSpalten - 1;
    // Fewer than four change rows, so that a note can still be taken over.
    s.Aend.assign(3, {});
    for (auto& a : s.Aend) {
        a.ist = true;
        a.AendZeile1 = a.AendZeile2 = std::string(50, 'W');
        a.Bearber = a.Prafer = a.Abnahme = a.UebereinS = "WWWWWWWW";
        a.AendBeDatum = a.AendPrDatum = a.AendAbDatum = a.AendUeDatum = "28.12.2026";
    }
    s.AendAnzahl = 3;
    s.AendZahl = 2;
    s.SchAD.assign(std::size_t(TSchriftfeld::kMaxAendSchriften), {});
    for (std::size_t i = 1; i < s.SchAD.size(); ++i) {
        TAendSchrift& a = s.SchAD[i];
        a.ist = a.Durch = true;
        a.x = a.y = -1200;
        a.w = 1600;
        a.SchAnlass = a.SchZeile1 = a.SchZeile2 = std::string(50, 'W');
    }
    s.SchAnzahl = TSchriftfeld::kMaxAendSchriften;
    s.SchZahl = TSchriftfeld::kMaxAendSchriften - 1;
    s.Inhalt.assign(std::size_t(TSchriftfeld::kMaxInhaltZeilen), {});
    for (std::size_t i = 0; i < s.Inhalt.size(); ++i) {
        TInhaltZeile& z = s.Inhalt[i];
        z.Ist = true;
        z.InhText = "Inhalt " + std::to_string(i);
        z.InhDatum = "28.12.2026";
        z.InhAnlage = "Anlage 12/19";
        z.IArt = std::int32_t(i % 3);
    }
    s.InhaltZahl = TSchriftfeld::kMaxInhaltZeilen;
    // A total connection of the technique with the longest name, formulas
    // over every partial connection.
    TGesamtVerb& gv = s.GV.at(1);
    gv.ist = true;
    std::int32_t b = 0, k = 0;
    gv.GVGrenze = 116;
    TSchriftfeld::GG(gv.GVGrenze, b, k, gv.GVTechnik);
    gv.GVBetrieb = b;
    gv.GVKurz = k;
    gv.GVAddB = "(+TF1+TF2+TF3+TF4)*B";
    gv.GVAddK = "(+TK1+TK2+TK3+TK4)*B";
    gv.EAnzeige = "komplett";
    s.GVIndex = 1;
}

} // namespace

class DialogCaptionsFitTest : public QObject {
    Q_OBJECT

    DefaultHost host;
    RecordingMessages msgs;

private slots:
    void initTestCase() { useProgramFont(*qApp); }

    // The walk finds each kind of fault on a page of a page control, where
    // most controls of the program lie, and nothing on a sound page.
    void walkFindsEachKindOfFault() {
        struct Case {
            const char* name;
            std::function<void(QWidget* page)> build;
            bool fault;
        };
        const Case cases[] = {
            {"sound page",
             [](QWidget* p) {
                 auto* c = new QComboBox(p);
                 c->addItem(QStringLiteral("kurz"));
                 c->setGeometry(4, 4, 120, 21);
                 (new QPushButton(QStringLiteral("OK"), p))->setGeometry(130, 4, 60, 23);
                 auto* t = new QTableWidget(1, 1, p);
                 t->setGeometry(4, 40, 200, 60);
                 t->setColumnWidth(0, 120);
                 t->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Zeile 1")));
             },
             false},
            {"a name's caption wider than its button, cut at both ends",
             [](QWidget* p) {
                 (new QPushButton(QStringLiteral("Bezugsstrecke 4800 Kornwestheim - Ludwigsburg verlassen"), p))
                     ->setGeometry(4, 4, 200, 23);
             },
             true},
            {"combo text cut",
             [](QWidget* p) {
                 auto* c = new QComboBox(p);
                 c->addItem(QStringLiteral("keine Bezugsstrecke ausgewählt"));
                 c->setGeometry(4, 4, 80, 21);
             },
             true},
            {"button over a combo",
             [](QWidget* p) {
                 (new QComboBox(p))->setGeometry(4, 4, 120, 21);
                 (new QPushButton(QStringLiteral("x"), p))->setGeometry(60, 4, 60, 21);
             },
             true},
            {"check box text under an edit",
             [](QWidget* p) {
                 (new QCheckBox(QStringLiteral("durchstreichen"), p))->setGeometry(4, 4, 120, 17);
                 (new QLineEdit(p))->setGeometry(40, 2, 60, 21);
             },
             true},
            {"up-down past the page's edge",
             [](QWidget* p) { (new QPushButton(QStringLiteral("x"), p))->setGeometry(p->width() - 10, 4, 20, 20); },
             true},
            {"grid cell as wide as its column, without the cell's margins",
             [](QWidget* p) {
                 auto* t = new QTableWidget(1, 1, p);
                 t->setGeometry(4, 4, 200, 60);
                 t->setColumnWidth(0, t->fontMetrics().horizontalAdvance(QStringLiteral("Bestand/schwarz")));
                 t->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Bestand/schwarz")));
             },
             true},
        };
        for (const Case& c : cases) {
            QDialog d;
            d.resize(400, 200);
            auto* tabs = new QTabWidget(&d);
            tabs->setGeometry(0, 0, 400, 200);
            auto* first = new QWidget;
            auto* page = new QWidget;
            tabs->addTab(first, QStringLiteral("leer"));
            tabs->addTab(page, QStringLiteral("Seite"));
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            tabs->setCurrentIndex(1);
            c.build(page);
            for (QWidget* w : page->findChildren<QWidget*>()) w->show();
            tabs->setCurrentIndex(0);
            Walker walker;
            walker.walk(&d);
            const QString found = walker.faults.join(QStringLiteral("; "));
            QVERIFY2(walker.faults.isEmpty() != c.fault,
                     qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(c.name), found)));
        }
    }

    // The ink a button's caption leaves is what the walk holds to its
    // contents: inside them for a caption that fits, at both edges for one
    // that is cut.
    void aCaptionsInkIsWhatTheButtonDraws() {
        QWidget w;
        auto* fits = new QPushButton(QStringLiteral("TV 1 löschen"), &w);
        fits->setGeometry(4, 4, 160, 23);
        auto* cut = new QPushButton(QStringLiteral("e Strecke 4800 Kornwestheim - Ludwigsburg verlassen"), &w);
        cut->setGeometry(4, 40, 160, 23);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect a = CaptionInk(fits);
        QVERIFY(!a.isEmpty());
        QVERIFY(a.left() > 0 && a.right() < fits->width() - 1);
        const QRect b = CaptionInk(cut);
        QVERIFY(b.left() <= 1 && b.right() >= cut->width() - 2);
    }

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
            walker.placed = !qobject_cast<TQuellEdit*>(d);
            walker.walk(d);
            walker.placed = true;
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
        // Names as long as the plan holds them, with "&" and markup: a
        // caption that holds one shortens the name, never its fixed words.
        beb::test::GiveHostileNames(doc);
        doc.Nachziehen();
        // The main window and the plan window with the plan in it.
        walker.walk(&main);
        walker.walk(plan);
        DialogRequest r;
        r.x = 100;
        r.y = 100;
        {
            ModalWalker modal(walker);
            for (TSignal* s = doc.Signalkette; s; s = s->FSINachF) plan->editSignal(*s, doc, r);
            for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF) plan->editStrecke(*s, doc, r);
            for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) plan->editTV(*t, doc, r, {});
            // A partial connection that has lost its reference line.
            {
                TTeilVerb& t = *doc.TVKette;
                TStrecke* bezug = t.StrBezugSystem;
                const TIDText name = t.StrBezugSystemt;
                t.StrBezugSystem = nullptr;
                t.StrBezugSystemt.clear();
                plan->editTV(t, doc, r, {});
                t.StrBezugSystem = bezug;
                t.StrBezugSystemt = name;
            }
            // The largest currents the dialog takes give the widest voltages.
            for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
                t->ITVB = t->ITVK = t->ITVK3 = 999.999;
                plan->editTV(*t, doc, r, {});
            }
            for (TStempel* s = doc.StempelKette; s; s = s->FStempelNachF) plan->editStempel(*s, doc, r);
            std::int32_t x = 10, y = 10;
            plan->editSchriftfeld(doc, x, y);
            // Each layout with and without the title-block picture, every
            // list full.
            for (const std::int32_t layout : {0, 1, 2})
                for (const bool bild : {false, true}) {
                    FillToTheBrim(*doc.Schriftfeld, layout, bild);
                    plan->editSchriftfeld(doc, x, y);
                }
            // The dormant track dialog for a track of every kind, and the
            // print dialog.
            for (int art = int(TEArt::Weiche); art <= int(TEArt::WeicheWAnschl); ++art) {
                TGleis* g = doc.NewGleis();
                g->BezText.t = "W" + std::to_string(art);
                g->WeArt = TEArt(art);
                g->SetFFIndex(doc.NeuerGleisIndex());
                g->WeichenArtSetzen();
                g->Null = {60 + 10 * art, 60};
                doc.GEAdd(g);
                plan->editGleis(*g, doc, r);
            }
            auto* druck = main.dialogs().get<TDruckerDialog>();
            QVERIFY(druck);
            druck->Edit(doc, 420, 297, false);
            // The 2005 layout has room for eight change rows.
            FillToTheBrim(*doc.Schriftfeld, 1, false);
            doc.Schriftfeld->Aend.resize(std::size_t(TSchriftfeld::kMaxAendZeilen), doc.Schriftfeld->Aend.back());
            doc.Schriftfeld->AendAnzahl = TSchriftfeld::kMaxAendZeilen;
            doc.Schriftfeld->AendZahl = TSchriftfeld::kMaxAendZeilen - 1;
            plan->editSchriftfeld(doc, x, y);
            auto* deck = main.dialogs().get<TDeckBlatt>();
            QVERIFY(deck);
            deck->Edit(*doc.Schriftfeld);
            // "Speichern unter" in a folder of names as users give them.
            const std::string ordner = (beb::test::TestDir() / "Pl\xe4ne & <b>Entw\xfcrfe").string();
            std::filesystem::create_directories(ordner);
            for (const char* n : {"<h1>\xc3\x9c" "bersicht & Plan.beb", "Bahnhof km 12.5.beb", "Pl\xe4n.beb"})
                std::ofstream(ordner + "/" + n) << "QVj";
            doc.SetFileName(ordner + "/<h1>\xc3\x9c" "bersicht & Plan.beb");
            plan->CmSaveAsClick();
            QVERIFY(modal.walked() > 0);
        }
        doc.Changed = false;

        if (!walker.faults.isEmpty()) qWarning().noquote() << walker.faults.join(QLatin1Char('\n'));
        QVERIFY2(walker.faults.isEmpty(), qPrintable(QStringLiteral("%1 texts cut off").arg(walker.faults.size())));
    }
};

BEB_LAPTOP_TEST_MAIN(DialogCaptionsFitTest)
#include "dlg_captions_fit_test.moc"
