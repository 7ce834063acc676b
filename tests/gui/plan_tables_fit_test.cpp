// Every table of every plan the tests know (the test plans, the samples
// that ship, a generated plan with every box shown) lies on the sheet, and
// each text it draws keeps within its cell: it leaves the table nowhere,
// meets none of the table's lines and no other of its texts. (Where a
// stored plan keeps a box over other parts, that is the plan's layout: a
// box is placed free only when it is switched on.) Drawn with the real fonts,
// as the plan window draws the plan and as the printout (the PDF) does.
// The tables are taken from the elements themselves: the title block's
// total connections, each TV's current box, table of intermediate values
// or graphic list, each signal's field-strength table.
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "core/print/print_walk.h"
#include "core/sheet/schriftfeld.h"
#include "core/signal/signal.h"
#include "core/tv/teilverb.h"
#include "gui/services/qthost.h"
#include "recording_messages.h"
#include "text_boxes.h"

#include "sample_plan_files.h"
#include "../../bench/tv_plan_generator.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace beb;
using namespace beb::gui;
using beb::test::Erfasst;
using beb::test::Erfassen;

namespace {

struct Tabelle {
    QString was;
    TRect mm;                          // plan millimetres
    std::function<void(bool)> zeigen;  // switches the table on or off
};

// The tables each element shows for the target, where the plan is laid out
// as the window shows it.
std::vector<Tabelle> Tabellen(PlanDocument& doc, TDarstellung d) {
    std::vector<Tabelle> out;
    TSchriftfeld& s = *doc.Schriftfeld;
    if (s.GWZeigen)
        out.push_back({QStringLiteral("total connections"), s.GVTabellenBox(d), [&s](bool an) { s.GWZeigen = an; }});
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
        const TVMasse m = t->Masse(d);
        const QString tv = QStringLiteral("TV ") + QString::fromStdString(t->BezText.t);
        if (t->StromZeigen && m.Bereichkm.Right > m.Bereichkm.Left)
            out.push_back({tv + QStringLiteral(" currents"), m.Bereichkm, [t](bool an) { t->StromZeigen = an; }});
        if (t->ZWZeigen && d == TDarstellung::stPlan && m.Bereich2.Right > m.Bereich2.Left)
            out.push_back({tv + QStringLiteral(" intermediate values"), m.Bereich2, [t](bool an) { t->ZWZeigen = an; }});
    }
    for (TSignal* g = doc.Signalkette; g; g = g->FSINachF)
        if (g->FeldstarkZeigen && g->KabelNachbar)
            out.push_back({QStringLiteral("signal ") + QString::fromStdString(g->BezText.t) +
                               QStringLiteral(" field strengths"),
                           g->FeldTabelleBox(), [g](bool an) { g->FeldstarkZeigen = an; }});
    return out;
}

// What a table draws: the texts and lines of the drawing with it that the
// drawing without it lacks.
Erfasst NurDieTabelle(const Erfasst& mit, const Erfasst& ohne) {
    Erfasst out;
    const auto gleich = [](const QRectF& a, const QRectF& b) {
        return std::abs(a.left() - b.left()) < 0.5 && std::abs(a.top() - b.top()) < 0.5 &&
               std::abs(a.right() - b.right()) < 0.5 && std::abs(a.bottom() - b.bottom()) < 0.5;
    };
    for (const Erfasst::Text& t : mit.kaesten)
        if (std::none_of(ohne.kaesten.begin(), ohne.kaesten.end(),
                         [&](const Erfasst::Text& o) { return o.text == t.text && gleich(o.zelle, t.zelle); }))
            out.kaesten.push_back(t);
    for (const QRectF& l : mit.linien)
        if (std::none_of(ohne.linien.begin(), ohne.linien.end(), [&](const QRectF& o) { return gleich(o, l); }))
            out.linien.push_back(l);
    return out;
}

// What is wrong with a table's own drawing, in words: a text leaving the
// table, crossing one of its lines or meeting another of its texts, or the
// table leaving the sheet.
QStringList Pruefen(const Erfasst& e, const Tabelle& t, double px, const QSizeF& blatt) {
    QStringList out;
    const QRectF sheet(QPointF(0, 0), blatt * px);
    const QRectF r(QPointF(t.mm.Left * px, t.mm.Top * px), QPointF(t.mm.Right * px, t.mm.Bottom * px));
    if (!sheet.adjusted(-1, -1, 1, 1).contains(r)) out << t.was + QStringLiteral(" leaves the sheet");
    if (e.kaesten.empty()) out << t.was + QStringLiteral(" draws no text");
    const auto name = [](const Erfasst::Text& x) { return QString::fromStdString(x.text); };
    for (std::size_t i = 0; i < e.kaesten.size(); ++i) {
        const QRectF innen = e.kaesten[i].zelle.adjusted(1, 1, -1, -1);
        // What else changes with the table lies outside it (the clock in the
        // footer, a warning that keeps clear of the boxes).
        if (!innen.isValid() || !r.contains(e.kaesten[i].zelle.center())) continue;
        if (!r.adjusted(-1, -1, 1, 1).contains(e.kaesten[i].zelle))
            out << t.was + QStringLiteral(": \"%1\" leaves the table").arg(name(e.kaesten[i]));
        for (const QRectF& l : e.linien)
            if (l.intersects(innen)) {
                out << t.was + QStringLiteral(": \"%1\" crosses a line").arg(name(e.kaesten[i]));
                break;
            }
        for (std::size_t j = i + 1; j < e.kaesten.size(); ++j)
            if (r.contains(e.kaesten[j].zelle.center()) && e.kaesten[j].zelle.adjusted(1, 1, -1, -1).intersects(innen))
                out << t.was + QStringLiteral(": \"%1\" meets \"%2\"").arg(name(e.kaesten[i]), name(e.kaesten[j]));
    }
    return out;
}

// Each plan in turn, opened as the window opens it.
void JederPlan(const std::function<void(const QString& name, PlanDocument& doc)>& f) {
    QtHost host;
    test::RecordingMessages msgs;
    for (const auto& e : std::filesystem::directory_iterator(std::string(BEB_TEST_DATA) + "/plans")) {
        PlanDocument doc(host);
        LoadFromFile(doc, e.path().string(), msgs);
        f(QString::fromStdString(e.path().filename().string()), doc);
    }
    for (const plangen::Beispiel& b : plangen::Beispiele()) {
        PlanDocument doc(host);
        std::string fehler;
        QVERIFY2(test::BeispielOeffnen(host, b, doc, msgs, fehler), fehler.c_str());
        f(QString::fromUtf8(b.datei), doc);
    }
    // Every box shown: the tables of each TV spread over a large sheet as
    // users place them, and the total connections.
    PlanDocument doc(host);
    plangen::BuildTVPlan(doc, {.tvs = 6, .sectionsPerTV = 3, .verteilt = true});
    doc.Schriftfeld->GWZeigen = true;
    doc.Recalculate();
    f(QStringLiteral("generated"), doc);
}

} // namespace

class PlanTablesFitTest : public QObject {
    Q_OBJECT

private slots:
    void everyTableOnTheWindowKeepsItsTexts() {
        QStringList alle;
        std::size_t tabellen = 0;
        JederPlan([&](const QString& name, PlanDocument& doc) {
            for (const double zoom : {3.0, 5.0}) {
                const auto malen = [&] {
                    QImage img(int(doc.PlanmaxBreite * zoom) + 1, int(doc.PlanmaxHoehe * zoom) + 1,
                               QImage::Format_RGB32);
                    img.fill(Qt::white);
                    QPainter p(&img);
                    Erfassen c(p);
                    PaintPlan(doc, c, zoom);
                    return c.erfasst;
                };
                for (const Tabelle& t : Tabellen(doc, TDarstellung::stPlan)) {
                    ++tabellen;
                    const Erfasst mit = malen();
                    t.zeigen(false);
                    const Erfasst ohne = malen();
                    t.zeigen(true);
                    for (const QString& f : Pruefen(NurDieTabelle(mit, ohne), t, zoom,
                                                    QSizeF(doc.PlanmaxBreite, doc.PlanmaxHoehe)))
                        alle << QStringLiteral("%1, zoom %2: %3").arg(name).arg(zoom).arg(f);
                }
            }
        });
        QVERIFY(tabellen >= 10);
        QVERIFY2(alle.isEmpty(), qPrintable(alle.mid(0, 20).join(QLatin1Char('\n'))));
    }

    void everyTableInThePdfKeepsItsTexts() {
        QStringList alle;
        JederPlan([&](const QString& name, PlanDocument& doc) {
            constexpr double kDpi = 600;
            const double px = kDpi / 25.4; // device pixels per plan millimetre
            const auto malen = [&] {
                QImage img(int(doc.PlanmaxBreite * px / 10) + 1, int(doc.PlanmaxHoehe * px / 10) + 1,
                           QImage::Format_RGB32);
                img.fill(Qt::white);
                QPainter p(&img);
                // A tenth of the resolution keeps the picture small; the
                // texts are sized as in the PDF (PrintTextDpi).
                p.scale(0.1, 0.1);
                Erfassen c(p, CanvasMapping::metric(kDpi, kPdfTextDpi));
                PrintLayout l;
                l.PlanBreite = doc.PlanmaxBreite;
                l.PlanHoehe = doc.PlanmaxHoehe;
                PrintPlan(doc, c, l);
                return c.erfasst;
            };
            for (const Tabelle& t : Tabellen(doc, TDarstellung::stDruck)) {
                const Erfasst mit = malen();
                t.zeigen(false);
                const Erfasst ohne = malen();
                t.zeigen(true);
                for (const QString& f :
                     Pruefen(NurDieTabelle(mit, ohne), t, px, QSizeF(doc.PlanmaxBreite, doc.PlanmaxHoehe)))
                    alle << QStringLiteral("%1: %2").arg(name, f);
            }
        });
        QVERIFY2(alle.isEmpty(), qPrintable(alle.mid(0, 20).join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(PlanTablesFitTest)
#include "plan_tables_fit_test.moc"
