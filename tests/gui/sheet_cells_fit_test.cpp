// Every text of the title block stays in its cell: with each field as long
// as it may be and with long names as they occur, in both layouts, on
// sheets small and large, with and without logos, on the plan and on the
// cover sheet. Drawn with the real fonts; a text's opaque cell must meet
// no line of the block, no other text and nothing outside the frame.
#include "core/base/host.h"
#include "core/base/numeric.h"
#include "core/sheet/schriftfeld.h"
#include "gui/services/qthost.h"
#include "gui/canvas/qtcanvas.h"
#include "process_dir.h"
#include "text_boxes.h"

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


// text repeated to n characters.
std::string Voll(const std::string& muster, std::size_t n) {
    std::u32string u;
    const QString q = QString::fromStdString(muster);
    for (std::size_t i = 0; i < n; ++i) u.push_back(q.toUcs4()[qsizetype(i % std::size_t(q.toUcs4().size()))]);
    return QString::fromUcs4(u.data(), qsizetype(u.size())).toStdString();
}

// Every text field of the block filled: with f(capacity) for each.
template <class F> void Fuellen(TSchriftfeld& s, F f) {
    for (TBezText* t : {&s.Bahnhof1, &s.Bahnhof2, &s.Bahnhof3, &s.Bahnhof4, &s.BauStrecke, &s.Plannummer, &s.Blatt})
        t->t = f(50);
    for (std::string* t : {&s.Bearbeiter, &s.Pruefer, &s.Zeichner, &s.Einsteller, &s.Auftragnehmer1,
                           &s.Auftragnehmer2, &s.Auftragnehmer3, &s.Planverfasser1, &s.Planverfasser2,
                           &s.Planverfasser3, &s.Bauherr1, &s.Bauherr2, &s.Bauherr3, &s.Beruhend, &s.Ersatzfuer,
                           &s.Ersatzdurch})
        *t = f(50);
    for (std::string* t : {&s.BearbDatum, &s.PruefDatum, &s.ZeichDatum, &s.UebereinDatum}) *t = f(20);
    s.Blattzahl = 99999;
    s.EntwurfBest = true;
    s.AendZahl = 998;
    s.Indexzahl = 998;
    s.Indexx.resize(8);
    s.IndexAnzahl = 8;
    for (TIndexSpalte& ix : s.Indexx) {
        ix.IndexText = f(6);
        ix.IndexDatum = f(20);
    }
    s.Aend.resize(7);
    s.AendAnzahl = 7;
    for (TAendZeile& a : s.Aend) {
        for (std::string* t : {&a.Bearber, &a.Prafer, &a.Abnahme, &a.UebereinS}) *t = f(8);
        for (std::string* t : {&a.AendBeDatum, &a.AendPrDatum, &a.AendAbDatum, &a.AendUeDatum}) *t = f(20);
        a.AendZeile1 = a.AendZeile2 = f(50);
    }
    // One change note beside the block.
    s.SchAD.resize(2);
    s.SchAnzahl = 2;
    TAendSchrift& n = s.SchAD[1];
    n.ist = true;
    n.x = 30;
    n.y = 30;
    n.w = 70;
    n.SchBearber = n.SchPrafer = f(15);
    n.SchBeDatum = n.SchPrDatum = f(20);
    n.SchAnlass = n.SchZeile1 = n.SchZeile2 = f(50);
}

struct Fall {
    const char* was;
    std::int32_t layout;
    std::int32_t format;
    bool logo = false;
    std::int32_t planer = 0;
    bool cover = false;
    std::int32_t mehrSeite = 0;
};

void LogoDateien(bool da) {
    for (const char* name : {"betreiber_logo.bmp", "vaziv_logo.bmp", "planer2_logo.bmp", "planer3_logo.bmp",
                             "planer4_logo.bmp", "zizav_logo.bmp"}) {
        const std::filesystem::path p = std::filesystem::current_path() / name;
        if (da) {
            QImage img(16, 12, QImage::Format_RGB32);
            img.fill(Qt::gray);
            img.save(QString::fromStdString(p.string()), "BMP");
        } else {
            std::filesystem::remove(p);
        }
    }
}

// What crosses its cell, in words; empty when nothing does.
// rand: the binding margin left of the frame, where the footer runs up.
QStringList Ueberschreitungen(const Erfasst& e, const QRectF& rahmen, const QRectF& rand) {
    QStringList out;
    const auto name = [](const Erfasst::Text& t) { return QString::fromStdString(t.text); };
    for (std::size_t i = 0; i < e.texte.size(); ++i) {
        const Erfasst::Text& t = e.texte[i];
        // A pixel of the cell's edge may touch what borders it.
        const QRectF innen = t.zelle.adjusted(1, 1, -1, -1);
        if (!innen.isValid()) continue;
        if (!rahmen.contains(t.zelle) && !rand.contains(t.zelle))
            out << name(t) + QStringLiteral(" leaves the frame");
        for (const QRectF& l : e.linien)
            if (l.intersects(innen)) {
                QString s;
                QDebug(&s) << l;
                out << name(t) + QStringLiteral(" crosses the line ") + s;
                break;
            }
        for (std::size_t j = i + 1; j < e.texte.size(); ++j)
            if (e.texte[j].zelle.adjusted(1, 1, -1, -1).intersects(innen))
                out << name(t) + QStringLiteral(" meets ") + name(e.texte[j]);
    }
    return out;
}

} // namespace

class SheetCellsFitTest : public QObject {
    Q_OBJECT

private slots:
    void everyTextStaysInItsCell() {
        const Fall faelle[] = {
            {"2006 on A3", 0, 1},
            {"2006 on A4", 0, 0},
            {"2006 on a large sheet", 0, 11},
            {"2006 with logos, planner 1", 0, 1, true, 1},
            {"2006 with logos, planner 2", 0, 1, true, 2},
            {"2006 with logos, planner 3", 0, 1, true, 3},
            {"2006 with logos, planner 4", 0, 1, true, 4},
            {"2006 with logos, planner 5", 0, 1, true, 5},
            {"2006 with logos, operator", 0, 1, true, 0},
            {"2006 multi-sheet", 0, 1, false, 0, false, 1},
            {"2006 cover sheet", 0, 0, false, 0, true},
            {"2005 on A3", 1, 1},
            {"2005 on A4", 1, 0},
            {"2005 on a large sheet", 1, 11},
            {"2005 with logos", 1, 1, true},
            {"2005 cover sheet", 1, 0, false, 0, true},
        };
        struct Text {
            const char* was;
            std::function<std::string(std::size_t)> f;
        };
        const Text texte[] = {
            {"capacity, wide letters", [](std::size_t n) { return Voll("MWÄÖÜ", n); }},
            {"capacity, words", [](std::size_t n) { return Voll("Großenhain Süd–Ost, Baustufe ", n); }},
            {"long German names",
             [](std::size_t n) {
                 return n >= 50 ? std::string("ABS Leipzig–Dresden, 2. Baustufe Riesa–Großenhain")
                        : n >= 39 ? std::string("Dr.-Ing. Maximilian Müller-Lüdenscheidt")
                                  : Voll("31.12.2026", n);
             }},
        };
        QtHost host; // reads the logo files
        QStringList alle;
        // The plan window's zoom 3 and a closer one: font sizes are whole
        // pixels, so a text's width follows the zoom unevenly.
        for (const double kZoom : {3.0, 5.0})
        for (const Fall& k : faelle) {
            LogoDateien(k.logo);
            for (const Text& t : texte) {
                TSchriftfeld s(host);
                s.PG(k.format);
                s.schDarst = k.layout;
                s.PlanerFirmenIndex = k.planer;
                s.MehrSeite = k.mehrSeite;
                Fuellen(s, t.f);
                // The footer names the plan's file along the margin.
                s.PfadDatei = "/home/" + t.f(50) + "/" + t.f(50) + "/" + t.f(50) + "/" + t.f(50) + ".beb";
                // The long names where a person's name goes.
                if (std::string(t.was) == "long German names")
                    for (std::string* n : {&s.Bearbeiter, &s.Pruefer, &s.Zeichner, &s.Einsteller})
                        *n = "Dr.-Ing. Maximilian Müller-Lüdenscheidt";
                const std::int32_t breite = k.cover ? 210 : s.PlanBreite, hoehe = k.cover ? 297 : s.Planhoehe;
                QImage img(int(breite * kZoom) + 1, int(hoehe * kZoom) + 1, QImage::Format_RGB32);
                img.fill(Qt::white);
                Erfasst e;
                {
                    QPainter p(&img);
                    Erfassen c(p);
                    c.Font.Name = "Arial";
                    s.Paint(c, kZoom, k.cover ? TDarstellung::stDeckBlatt : TDarstellung::stPlan, {20, 5, 5, 5},
                            breite, hoehe, 0, 0, false, TDragModes::dmNichts);
                    e = c.erfasst;
                }
                const QRectF rahmen(QPointF(20 * kZoom, 5 * kZoom), QPointF((breite - 5) * kZoom, (hoehe - 5) * kZoom));
                const QRectF rand(QPointF(0, 0), QPointF(20 * kZoom, hoehe * kZoom));
                const QStringList fehler = Ueberschreitungen(e, rahmen.adjusted(-1, -1, 1, 1), rand.adjusted(-1, -1, 1, 1));
                if (qEnvironmentVariableIsSet("BEB_SCREENSHOT_DIR"))
                    img.save(qEnvironmentVariable("BEB_SCREENSHOT_DIR") +
                             QStringLiteral("/%1 %2 %3.png").arg(k.was, t.was).arg(kZoom));
                if (!fehler.isEmpty())
                    alle << QStringLiteral("zoom %1, %2, %3: %4")
                                .arg(kZoom)
                                .arg(k.was, t.was)
                                .arg(fehler.mid(0, 8).join(QStringLiteral("; ")));
            }
        }
        LogoDateien(false);
        QVERIFY2(alle.isEmpty(), qPrintable(alle.join(QLatin1Char('\n'))));
    }

    // The total-connection table keeps every text in its cell: the longest
    // technique names of the program's own list, station names at their
    // capacity, long formulas and large voltages, on the window at two
    // zooms and on the printout (where the variable columns narrow).
    void totalConnectionTableKeepsEveryTextInItsCell() {
        QtHost host;
        std::vector<std::string> techniken;
        for (std::int32_t g = 0; g < 128; ++g) {
            std::int32_t b = 0, k = 0;
            std::string t;
            TSchriftfeld::GG(g, b, k, t);
            techniken.push_back(t);
        }
        std::sort(techniken.begin(), techniken.end(),
                  [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        QVERIFY2(techniken[0].size() >= 50, techniken[0].c_str());
        struct Ziel {
            const char* was;
            TDarstellung d;
            double zoom;
        };
        const Ziel ziele[] = {{"window, zoom 3", TDarstellung::stPlan, 3},
                              {"window, zoom 5", TDarstellung::stPlan, 5},
                              {"printout", TDarstellung::stDruck, 10}};
        QStringList alle;
        for (const Ziel& z : ziele) {
            TSchriftfeld s(host);
            // A1: room for the table above the block.
            s.PlanBreite = 841;
            s.Planhoehe = 594;
            s.GWZeigen = true;
            s.NAxGW = 30;
            s.NAyGW = 20;
            s.GV.resize(8);
            s.GVAnzahl = 8;
            for (std::size_t i = 1; i < 8; ++i) {
                TGesamtVerb& g = s.GV[i];
                g.GVText = std::to_string(i);
                g.GVTechnik = techniken[i - 1];
                g.AnfBez = Voll("Großenhain Süd–Ost ", 50);
                g.EndBez = Voll("Weißig-Böhla ", 50);
                g.GVAddB = i % 2 ? "s(TV1*TV1+TV2*TV2+TV3*TV3+TV4*TV4+TV5*TV5+TV6*TV6)" : "TV1+TV2+TV3+TV4+TV5+TV6+TV7";
                g.GVAddK = "TV11+TV12+TV13+TV14+TV15+TV16+TV17+TV18";
                g.GVBetrieb = 99999;
                g.GVKurz = 99999;
                g.GVBB = 123456.78;
                g.GVKK = 1234567.8;
            }
            const bool druck = z.d == TDarstellung::stDruck;
            const double px = druck ? 600 / 25.4 : z.zoom; // device pixels per mm
            // The printout at a tenth of its 600 dpi keeps the picture small;
            // the cells are taken on the device before that.
            const double bild = druck ? 0.1 : 1;
            QImage img(int(s.PlanBreite * px * bild) + 1, int(s.Planhoehe * px * bild) + 1, QImage::Format_RGB32);
            img.fill(Qt::white);
            Erfasst e;
            {
                QPainter p(&img);
                p.scale(bild, bild);
                Erfassen c(p, druck ? CanvasMapping::metric(600, 600) : CanvasMapping::screen());
                c.Font.Name = "Arial";
                s.Paint(c, z.zoom, z.d, {20, 5, 5, 5}, s.PlanBreite, s.Planhoehe, 0, 0, false, TDragModes::dmNichts);
                e = c.erfasst;
            }
            const TRect t = s.GVTabellenBox(z.d);
            const QRectF tabelle(QPointF(t.Left * px, t.Top * px), QPointF(t.Right * px, t.Bottom * px));
            // The table's texts only (by their cells on the device, as the
            // printout has them too): those whose cell's middle is in it.
            Erfasst nur;
            nur.linien = e.linien;
            for (const Erfasst::Text& x : e.kaesten)
                if (tabelle.contains(x.zelle.center())) nur.texte.push_back(x);
            QVERIFY2(nur.texte.size() > 60, qPrintable(QStringLiteral("%1: %2 texts").arg(z.was).arg(nur.texte.size())));
            const QStringList fehler = Ueberschreitungen(nur, tabelle.adjusted(-1, -1, 1, 1), QRectF());
            if (qEnvironmentVariableIsSet("BEB_SCREENSHOT_DIR"))
                img.save(qEnvironmentVariable("BEB_SCREENSHOT_DIR") + QStringLiteral("/gv table %1.png").arg(z.was));
            if (!fehler.isEmpty())
                alle << QStringLiteral("%1: %2").arg(z.was, fehler.mid(0, 8).join(QStringLiteral("; ")));
        }
        QVERIFY2(alle.isEmpty(), qPrintable(alle.join(QLatin1Char('\n'))));
    }

    // The block's own captions never fall to the smallest size the fitting
    // allows, from the window's first zoom up (that zoom rounds the font
    // up, and a caption set in from its cell's edge was shrunk there to an
    // unreadable size).
    void captionsKeepTheirSizeAtEveryZoom() {
        QtHost host;
        QStringList kleiner;
        for (const std::int32_t layout : {0, 1})
            for (int zoom = 3; zoom <= 8; ++zoom) {
                TSchriftfeld s(host);
                s.PG(1);
                s.schDarst = layout;
                QImage img(s.PlanBreite * zoom + 1, s.Planhoehe * zoom + 1, QImage::Format_RGB32);
                img.fill(Qt::white);
                Erfasst e;
                {
                    QPainter p(&img);
                    Erfassen c(p);
                    s.Paint(c, zoom, TDarstellung::stPlan, {20, 5, 5, 5}, s.PlanBreite, s.Planhoehe, 0, 0, false,
                            TDragModes::dmNichts);
                    e = c.erfasst;
                }
                const std::int32_t voll = Round((long double)zoom * 1.875); // the primitive's size
                const std::int32_t kleinste = Round((long double)zoom * 1.875 * 0.7);
                for (const Erfasst::Text& t : e.texte)
                    for (const char* kopf : {"Index", "Änderung", "Bear./Dat", "Gepr./Dat", "Abnah./Dat", "Übern./Dat"})
                        if (t.text == kopf && t.groesse <= kleinste)
                            kleiner << QStringLiteral("layout %1, zoom %2: %3 at %4 pt of %5")
                                           .arg(layout)
                                           .arg(zoom)
                                           .arg(QString::fromStdString(t.text))
                                           .arg(t.groesse)
                                           .arg(voll);
            }
        QVERIFY2(kleiner.isEmpty(), qPrintable(kleiner.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(SheetCellsFitTest)
#include "sheet_cells_fit_test.moc"
