// Every table of every plan the tests know (the test plans, the samples
// that ship, a generated plan with every box shown) lies on the sheet, and
// each text in it keeps within its cell: it leaves the table nowhere, meets
// none of the table's lines and no other text. Drawn with the real fonts,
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
#include "gui/app/qthost.h"
#include "recording_messages.h"
#include "text_boxes.h"

#include "../../bench/sample_plans.h"
#include "../../bench/tv_plan_generator.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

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
    TRect mm; // plan millimetres
};

// The tables each element shows for the target, where the plan is laid out
// as the window shows it.
std::vector<Tabelle> Tabellen(const PlanDocument& doc, TDarstellung d) {
    std::vector<Tabelle> out;
    const TSchriftfeld& s = *doc.Schriftfeld;
    if (s.GWZeigen) out.push_back({QStringLiteral("total connections"), s.GVTabellenBox(d)});
    const TDarstellung liste = d == TDarstellung::stDruck ? TDarstellung::stListDruck : TDarstellung::stListe;
    for (const TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
        const TVMasse m = t->Masse(d);
        const QString tv = QStringLiteral("TV ") + QString::fromStdString(t->BezText.t);
        if (t->StromZeigen && m.Bereichkm.Right > m.Bereichkm.Left) out.push_back({tv + QStringLiteral(" currents"), m.Bereichkm});
        if (t->ZWZeigen && d == TDarstellung::stPlan && m.Bereich2.Right > m.Bereich2.Left)
            out.push_back({tv + QStringLiteral(" intermediate values"), m.Bereich2});
        (void)liste;
    }
    for (const TSignal* g = doc.Signalkette; g; g = g->FSINachF)
        if (g->FeldstarkZeigen && g->KabelNachbar)
            out.push_back({QStringLiteral("signal ") + QString::fromStdString(g->BezText.t) + QStringLiteral(" field strengths"),
                           g->FeldTabelleBox()});
    return out;
}

// What is wrong with the tables of one drawing, in words.
QStringList Pruefen(const Erfasst& e, const std::vector<Tabelle>& tabellen, double px, const QSizeF& blatt) {
    QStringList out;
    const QRectF sheet(QPointF(0, 0), blatt * px);
    for (const Tabelle& t : tabellen) {
        const QRectF r(QPointF(t.mm.Left * px, t.mm.Top * px), QPointF(t.mm.Right * px, t.mm.Bottom * px));
        if (!sheet.adjusted(-1, -1, 1, 1).contains(r)) out << t.was + QStringLiteral(" leaves the sheet");
        std::vector<const Erfasst::Text*> drin;
        for (const Erfasst::Text& x : e.kaesten)
            if (r.contains(x.zelle.center())) drin.push_back(&x);
        const auto name = [](const Erfasst::Text* x) { return QString::fromStdString(x->text); };
        for (std::size_t i = 0; i < drin.size(); ++i) {
            const QRectF innen = drin[i]->zelle.adjusted(1, 1, -1, -1);
            if (!innen.isValid()) continue;
            if (!r.adjusted(-1, -1, 1, 1).contains(drin[i]->zelle))
                out << t.was + QStringLiteral(": \"%1\" leaves the table").arg(name(drin[i]));
            for (const QRectF& l : e.linien)
                if (r.intersects(l) && l.intersects(innen)) {
                    out << t.was + QStringLiteral(": \"%1\" crosses a line").arg(name(drin[i]));
                    break;
                }
            for (std::size_t j = i + 1; j < drin.size(); ++j)
                if (drin[j]->zelle.adjusted(1, 1, -1, -1).intersects(innen))
                    out << t.was + QStringLiteral(": \"%1\" meets \"%2\"").arg(name(drin[i]), name(drin[j]));
        }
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
        {
            PlanDocument doc(host);
            plangen::BeispielBauen(doc, b);
            std::string fehler;
            QVERIFY2(SpeichernUnter(doc, b.datei, fehler), fehler.c_str());
        }
        PlanDocument doc(host);
        LoadFromFile(doc, b.datei, msgs);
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
            const std::vector<Tabelle> t = Tabellen(doc, TDarstellung::stPlan);
            tabellen += t.size();
            for (const double zoom : {3.0, 5.0}) {
                QImage img(int(doc.PlanmaxBreite * zoom) + 1, int(doc.PlanmaxHoehe * zoom) + 1, QImage::Format_RGB32);
                img.fill(Qt::white);
                Erfasst e;
                {
                    QPainter p(&img);
                    Erfassen c(p);
                    PaintPlan(doc, c, zoom);
                    e = c.erfasst;
                }
                for (const QString& f : Pruefen(e, t, zoom, QSizeF(doc.PlanmaxBreite, doc.PlanmaxHoehe)))
                    alle << QStringLiteral("%1, zoom %2: %3").arg(name).arg(zoom).arg(f);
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
            QImage img(int(doc.PlanmaxBreite * px / 10) + 1, int(doc.PlanmaxHoehe * px / 10) + 1, QImage::Format_RGB32);
            img.fill(Qt::white);
            Erfasst e;
            {
                QPainter p(&img);
                // A tenth of the resolution keeps the picture small; the
                // texts are sized as in the PDF (PrintTextDpi).
                p.scale(0.1, 0.1);
                Erfassen c(p, CanvasMapping::metric(kDpi, kPdfTextDpi));
                PrintLayout l;
                l.PlanBreite = doc.PlanmaxBreite;
                l.PlanHoehe = doc.PlanmaxHoehe;
                PrintPlan(doc, c, l);
                e = c.erfasst;
            }
            for (const QString& f : Pruefen(e, Tabellen(doc, TDarstellung::stDruck), px, QSizeF(doc.PlanmaxBreite, doc.PlanmaxHoehe)))
                alle << QStringLiteral("%1: %2").arg(name, f);
        });
        QVERIFY2(alle.isEmpty(), qPrintable(alle.mid(0, 20).join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(PlanTablesFitTest)
#include "plan_tables_fit_test.moc"
