// The plan window's kept picture: drawn anew exactly when it may look different.
#include "test_shard.h"
#include "core/base/canvas.h"
#include "core/base/display_list.h"
#include "core/base/recording_canvas.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "core/tv/teilverb.h"
#include "gui/canvas/band_replay.h"
#include "gui/canvas/qtcanvas.h"
#include "core/plan/preview.h"
#include "core/signal/signal.h"
#include "gui/plan/dialogbase.h"
#include "gui/plan/plan_image.h"
#include "recording_messages.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <numeric>

#include "../../bench/tv_plan_generator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace beb;
using namespace beb::gui;

namespace {

struct Window {
    PlanImage kept;
    int drawings = 0;
    QColor ink = Qt::blue;

    // One paint event for r; the plan is a filled square at (10,10) in ink.
    QImage paint(const QRect& r, const PlanImage::Key& key, const QRect& visible = {}) {
        QImage img(r.size(), QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        p.translate(-r.topLeft());
        kept.draw(p, r, visible.isEmpty() ? r : visible, key, [&](Canvas& c) {
            ++drawings;
            c.Brush.Color = TColor(ink.red() | ink.green() << 8 | ink.blue() << 16);
            c.FillRect({10, 10, 20, 20});
        });
        return img;
    }
};

PlanImage::Key key(QSize area = {200, 100}) {
    PlanImage::Key k;
    k.area = area;
    return k;
}

using beb::test::RecordingMessages;

// The plan as one painter draws it: on one canvas, or (einzeln) with every
// canvas call on a canvas of its own, so that each is drawn before the next
// and nothing is gathered and drawn later.
QImage Gemalt(PlanDocument& doc, const PlanImage::Key& k, bool einzeln = false) {
    QImage img(k.area, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    if (!einzeln) {
        QtCanvas c(p);
        PaintPlan(doc, c, k.zoom);
        return img;
    }
    QtCanvas mass(p);
    DisplayList list(mass);
    PaintPlan(doc, list, k.zoom);
    for (std::uint32_t i = 0; i < list.Calls().size(); ++i) {
        QtCanvas c(p);
        list.Replay(c, {i}, {});
    }
    return img;
}

// Plans with tables, signals and cables, and many TVs whose tables overlap.
// The plans of this run's share (BEB_SHARD: one entry of ctest per plan).
std::vector<std::unique_ptr<PlanDocument>> Plaene(DefaultHost& host) {
    const beb::test::TestShard shard = beb::test::TestShard::FromEnvironment();
    std::vector<std::unique_ptr<PlanDocument>> plaene;
    std::size_t k = 0;
    auto neu = [&]() -> PlanDocument* {
        if (!shard.mine(k++)) return nullptr;
        plaene.push_back(std::make_unique<PlanDocument>(host));
        return plaene.back().get();
    };
    RecordingMessages quiet;
    for (const char* name : {"rich.beb", "tvs.beb"})
        if (PlanDocument* d = neu()) LoadFromFile(*d, std::string(BEB_TEST_DATA) + "/plans/" + name, quiet);
    if (PlanDocument* d = neu()) {
        plangen::BuildTVPlan(*d, {40, 3, false});
        d->Recalculate();
    }
    // Spread as users place elements, with the other title-block layout.
    if (PlanDocument* d = neu()) {
        plangen::BuildTVPlan(*d, {30, 2, false, true, 0});
        d->Recalculate();
    }
    return plaene;
}

// An edit as the window makes it: the TVs whose drawing it changed are
// marked by their fingerprints, so that a kept picture replaces those parts.
template <class F>
void Bearbeitet(PlanDocument& doc, F aendern) {
    const PlanDocument::TVAbdruecke vorher = doc.TVZeichenAbdruecke();
    aendern();
    doc.NachAbdruckMarkieren(vorher);
}

QImage Kopie(PlanImage& kept, PlanDocument& doc, const PlanImage::Key& k) {
    QImage img(k.area, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    const QRect all(QPoint(0, 0), k.area);
    kept.draw(p, all, all, k, PlanDrawingOf(doc, k.zoom, false));
    return img;
}

} // namespace

class PlanImageTest : public QObject {
    Q_OBJECT
private slots:
    void drawnAnewOnlyWhenThePictureMayDiffer() {
        struct Case {
            const char* what;
            std::function<void(PlanImage::Key&)> change;
        };
        const Case cases[] = {
            {"zoom", [](PlanImage::Key& k) { k.zoom = 2; }},
            {"timer", [](PlanImage::Key& k) { k.timerRunning = true; }},
            {"drag mode", [](PlanImage::Key& k) { k.dragMode = 1; }},
            {"changed", [](PlanImage::Key& k) { k.changed = true; }},
            {"file name", [](PlanImage::Key& k) { k.fileName = "b.beb"; }},
            {"area", [](PlanImage::Key& k) { k.area = {300, 100}; }},
        };
        for (const Case& c : cases) {
            Window w;
            const QImage first = w.paint({0, 0, 200, 100}, key());
            QCOMPARE(w.drawings, 1);
            QCOMPARE(first.pixelColor(15, 15), QColor(Qt::blue));
            QCOMPARE(first.pixelColor(5, 5), QColor(Qt::white));
            // Scrolling and uncovering copy what is kept, wherever the part lies.
            QCOMPARE(w.paint({5, 5, 30, 30}, key()).pixelColor(10, 10), QColor(Qt::blue));
            QCOMPARE(w.drawings, 1);
            PlanImage::Key k = key();
            c.change(k);
            w.paint({0, 0, 50, 50}, k);
            QVERIFY2(w.drawings == 2, c.what);
        }
        Window w;
        w.paint({0, 0, 50, 50}, key());
        w.ink = Qt::red; // an edit
        QCOMPARE(w.paint({0, 0, 50, 50}, key()).pixelColor(15, 15), QColor(Qt::blue));
        w.kept.invalidate(); // as the edit's end asks
        QCOMPARE(w.paint({0, 0, 50, 50}, key()).pixelColor(15, 15), QColor(Qt::red));
        QCOMPARE(w.drawings, 2);
    }

    void aLargeAreaKeepsWhatShowsAndAMargin() {
        Window w;
        const QSize huge(20000, 20000); // 400 million pixels
        const QRect shown(1000, 1000, 400, 200);
        w.paint(shown, key(huge), shown);
        QCOMPARE(w.drawings, 1);
        w.paint(shown.translated(90, 45), key(huge), shown.translated(90, 45)); // within the margin
        QCOMPARE(w.drawings, 1);
        w.paint(shown.translated(400, 0), key(huge), shown.translated(400, 0));
        QCOMPARE(w.drawings, 2);
        // The plan's own corner still draws where it belongs.
        QCOMPARE(w.paint({0, 0, 40, 40}, key(huge)).pixelColor(15, 15), QColor(Qt::blue));
    }

    void aPlanLooksAsOnePainterDrawsIt_andAnEditAsIfDrawnAnew() {
        DefaultHost host;
        host.useSystemClock = false; // the title block shows the time
        int n = 0;
        for (const auto& plan : Plaene(host)) {
            PlanDocument& doc = *plan;
            const QByteArray name = QByteArray::number(++n);
            QVERIFY2(doc.TVKette, name);
            for (const double zoom : {3.0, 1.0}) {
                PlanImage::Key k = key({1500, 1100});
                k.zoom = zoom;
                // Recorded a TV at a time and painted in bands, on several
                // threads, leaving out what later text cells cover: exactly
                // as one painter paints it.
                PlanImage kept;
                const QImage vorher = Kopie(kept, doc, k);
                QVERIFY2(vorher == Gemalt(doc, k), name);
                if (zoom != 3.0) continue;

                // An edit paints only where the drawing differs, and the
                // picture is then the one a new window would draw.
                const std::string tv = doc.TVKette->TV;
                const double strom = doc.TVKette->ITVB;
                Bearbeitet(doc, [&] {
                    doc.TVKette->TV = "987";
                    doc.TVKette->ITVB = strom * 2 + 100;
                    doc.Recalculate();
                });
                kept.edited();
                const QImage nachher = Kopie(kept, doc, k);
                PlanImage neu;
                QVERIFY2(nachher == Kopie(neu, doc, k), name);
                QVERIFY2(nachher != vorher, name);
                Bearbeitet(doc, [&] {
                    doc.TVKette->TV = tv;
                    doc.TVKette->ITVB = strom;
                    doc.Recalculate();
                });
            }
        }
    }

    void whatShowsIsDrawnFirstAsTheWholePictureHasIt_andScrollingPaintsFromTheRecording() {
        // A new zoom or window draws only what shows and a margin; wherever
        // that part is shown (to its very edge, after an edit and its
        // undoing), and wherever it is scrolled to once the plan is
        // recorded, the pixels are those of one painter drawing the whole
        // plan.
        DefaultHost host;
        host.useSystemClock = false;
        const QRect shown[] = {{0, 0, 400, 300}, {333, 217, 400, 300}, {1100, 800, 400, 300}};
        int n = 0;
        for (const auto& plan : Plaene(host)) {
            PlanDocument& doc = *plan;
            ++n;
            for (const double zoom : {3.0, 1.0}) {
                PlanImage::Key k = key({1500, 1100});
                k.zoom = zoom;
                const QImage ganz = Gemalt(doc, k);
                for (const QRect& v : shown) {
                    const QByteArray name = QByteArray::number(n) + " zoom " + QByteArray::number(zoom) + " at " +
                                            QByteArray::number(v.x()) + "," + QByteArray::number(v.y());
                    PlanImage kept;
                    int drawings = 0;
                    std::atomic<int> teile{0};
                    auto drawing = [&] {
                        PlanDrawing d = PlanDrawingOf(doc, k.zoom, false);
                        d.begin = [&drawings, begin = d.begin](Canvas& c) {
                            ++drawings;
                            begin(c);
                        };
                        d.part = [&teile, part = d.part](Canvas& c, std::size_t i) {
                            ++teile;
                            part(c, i);
                        };
                        return d;
                    };
                    auto paint = [&](const QRect& r) {
                        QImage img(r.size(), QImage::Format_RGB32);
                        img.fill(Qt::black);
                        QPainter p(&img);
                        p.translate(-r.topLeft());
                        kept.draw(p, r, v, k, drawing());
                        return img;
                    };
                    QVERIFY2(paint(v) == ganz.copy(v), name);
                    QVERIFY2(kept.restPending() && !kept.holds({QPoint(0, 0), k.area}, k), name);
                    // Scrolling within the margin copies what is kept, up to its edge.
                    const QRect rand = v.adjusted(-v.width() / 4, -v.height() / 4, v.width() / 4, v.height() / 4) &
                                       QRect(QPoint(0, 0), k.area);
                    QVERIFY2(kept.holds(rand, k), name);
                    QVERIFY2(paint(rand) == ganz.copy(rand), name);
                    // Not the whole rows: beside the margin nothing is drawn yet.
                    const QRect daneben = QRect(rand.right() + 1, rand.top(), 50, 50) & QRect(QPoint(0, 0), k.area);
                    if (!daneben.isEmpty()) QVERIFY2(!kept.holds(daneben, k), name);
                    QCOMPARE(drawings, 1);

                    // An edit and its undoing before the window is idle.
                    const std::string tv = doc.TVKette->TV;
                    Bearbeitet(doc, [&] { doc.TVKette->TV = "987"; });
                    kept.edited();
                    QVERIFY2(paint(v) == Gemalt(doc, k).copy(v), name);
                    Bearbeitet(doc, [&] { doc.TVKette->TV = tv; });
                    kept.edited();
                    QVERIFY2(paint(rand) == ganz.copy(rand), name);
                    QVERIFY2(kept.restPending(), name);

                    PlanImage::Key anders = k;
                    anders.changed = true;
                    QVERIFY2(!kept.drawRest(anders, drawing()) && kept.restPending(), name); // not the kept key
                    // The steps record the plan a few parts each (each part
                    // once), join it, and paint pieces around.
                    int schritte = 0;
                    teile = 0;
                    for (; kept.restPending() && schritte < 1000; ++schritte) {
                        QVERIFY2(!kept.drawRest(k, drawing()), name);
                        if (kept.restPending()) QVERIFY2(paint(rand) == ganz.copy(rand), name);
                        if (schritte == 0) QVERIFY2(teile > 0 && teile <= WorkerThreads(), name);
                    }
                    QVERIFY2(schritte >= 3 && !kept.restPending(), name);
                    QCOMPARE(teile.load(), int(drawing().parts));

                    // Only what shows and its margin are kept; scrolling
                    // (by a screen, to the far corner, back) paints from the
                    // plan's recording what the whole picture has there.
                    const int nachRest = drawings;
                    QVERIFY2(kept.holds(rand, k) && !kept.holds({QPoint(0, 0), k.area}, k), name);
                    teile = 0;
                    const QRect ecke(k.area.width() - v.width(), k.area.height() - v.height(), v.width(), v.height());
                    auto innen = [&](QRect w) {
                        w.moveTo(std::clamp(w.x(), 0, k.area.width() - w.width()),
                                 std::clamp(w.y(), 0, k.area.height() - w.height()));
                        return w;
                    };
                    for (const QRect& w : {innen(v.translated(v.width(), 0)), innen(v.translated(-v.width(), v.height() / 3)),
                                           ecke, v}) {
                        QImage img(w.size(), QImage::Format_RGB32);
                        img.fill(Qt::black);
                        QPainter p(&img);
                        p.translate(-w.topLeft());
                        kept.draw(p, w, w, k, drawing());
                        p.end();
                        QVERIFY2(img == ganz.copy(w), name + " scrolled to " + QByteArray::number(w.x()) + "," +
                                                          QByteArray::number(w.y()));
                    }
                    QCOMPARE(drawings, nachRest);
                    QCOMPARE(teile.load(), 0);
                    // An edit between the rest's steps starts the rest anew.
                    PlanImage zweites;
                    {
                        QImage img(v.size(), QImage::Format_RGB32);
                        QPainter p(&img);
                        p.translate(-v.topLeft());
                        zweites.draw(p, v, v, k, drawing());
                        QVERIFY2(!zweites.drawRest(k, drawing()) && !zweites.drawRest(k, drawing()), name);
                        Bearbeitet(doc, [&] { doc.TVKette->TV = "987"; });
                        zweites.edited();
                        zweites.draw(p, v, v, k, drawing());
                    }
                    for (int i = 0; zweites.restPending() && i < 1000; ++i) QVERIFY2(!zweites.drawRest(k, drawing()), name);
                    QVERIFY2(zweites.holds(rand, k), name);
                    {
                        QImage img(k.area, QImage::Format_RGB32);
                        QPainter p(&img);
                        zweites.draw(p, {QPoint(0, 0), k.area}, v, k, drawing());
                        p.end();
                        QVERIFY2(img == Gemalt(doc, k), name);
                    }
                    doc.TVKette->TV = tv;
                }
            }
        }
    }

    void aPlanKeptInPartScrollsWithoutRecordingAgain() {
        // A plan much larger than what shows: once idle the whole plan is
        // recorded, and scrolling beyond what is kept paints from that
        // recording (no part drawn again) what one painter draws there, also
        // where shapes and lines cross what is kept at its left.
        const QSize gross(6000, 4500);
        PlanImage::Key k = key(gross);
        std::atomic<int> teile{0};
        auto drawing = [&] {
            PlanDrawing d;
            d.begin = [](Canvas& c) {
                c.Brush.Color = clYellow;
                c.FillRect({0, 0, 6000, 4500});
            };
            d.parts = 60;
            d.part = [&teile](Canvas& c, std::size_t i) {
                ++teile;
                const auto x = std::int32_t(i % 10) * 600 + 20, y = std::int32_t(i / 10) * 740 + 30;
                c.Brush.Color = TColor(0x102030 * (i % 7 + 1));
                c.Rectangle(x, y, x + 500, y + 600);
                c.Brush.Color = clWhite;
                c.Font.Size = 22;
                for (int z = 0; z < 12; ++z) c.TextOut(x + 10, y + 10 + 45 * z, "Teil " + std::to_string(i));
            };
            d.end = [](Canvas& c) {
                c.Pen.Color = clRed;
                c.MoveTo(0, 2250);
                c.LineTo(6000, 2250);
                c.MoveTo(3000, 0);
                c.LineTo(3000, 4500);
                // Thin wedges and lines of many slopes across the plan.
                for (int i = 0; i < 24; ++i) {
                    c.Brush.Color = TColor(0x204060 + 0x0a0503 * i);
                    c.Polygon({{-40, 150 * i}, {6000, 90 + 187 * i}, {6000, 97 + 187 * i}});
                    c.MoveTo(10 + 237 * i, 4500);
                    c.LineTo(6000 - 113 * i, 13 * i);
                }
            };
            d.mark = [](std::size_t i) { return PartMark{reinterpret_cast<const void*>(i + 1), 1}; };
            return d;
        };
        QImage ganz(gross, QImage::Format_RGB32);
        ganz.fill(Qt::white);
        {
            QPainter p(&ganz);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            QtCanvas c(p);
            const PlanDrawing d = drawing();
            d.begin(c);
            for (std::size_t i = 0; i < d.parts; ++i) d.part(c, i);
            d.end(c);
        }
        auto paint = [&](PlanImage& bild, const QRect& r) {
            QImage img(r.size(), QImage::Format_RGB32);
            img.fill(Qt::black);
            QPainter p(&img);
            p.translate(-r.topLeft());
            bild.draw(p, r, r, k, drawing());
            return img;
        };
        PlanImage kept;
        const QRect v(100, 100, 800, 600);
        paint(kept, v);
        for (int i = 0; kept.restPending() && i < 1000; ++i) QVERIFY(!kept.drawRest(k, drawing()));
        QVERIFY(!kept.restPending());
        QVERIFY(paint(kept, v) == ganz.copy(v));
        // Up and down by a part of a screen (the same rows' width: moved in
        // place), by a screen, to another corner.
        for (const QRect& w : {QRect(700, 500, 800, 600), QRect(4000, 3000, 800, 600), QRect(4000, 3300, 800, 600),
                               QRect(4000, 2900, 800, 600), QRect(4987, 2300, 800, 600), QRect(1234, 2345, 800, 600)}) {
            teile = 0;
            const QImage verschoben = paint(kept, w);
            QCOMPARE(teile.load(), 0);
            QVERIFY2(verschoben == ganz.copy(w), QByteArray::number(w.x()) + "," + QByteArray::number(w.y()));
        }
    }

    void aNewZoomOfAPlanOfManyPartsShowsTheOldPictureFirst() {
        // The first paint at a new zoom of a plan of many parts, or of parts
        // that draw much, records nothing: the picture it had stands in,
        // scaled; the steps once idle draw what shows, then the rest, and
        // the picture is then a new window's. A small plan is drawn at once.
        struct Fall {
            const char* name;
            std::size_t parts;
            int linien; // lines each part draws besides its box and number
            bool vorschau;
        } faelle[] = {
            {"viele Teile", PlanImage::kVorschauTeile + 50, 0, true},
            {"wenige Teile, die viel zeichnen", 20, int(PlanImage::kVorschauAufrufe / 20) + 50, true},
            {"wenige Teile, die wenig zeichnen", 20, 10, false},
        };
        for (const Fall& fall : faelle) {
            std::atomic<int> teile{0};
            auto drawing = [&](double zoom) {
                PlanDrawing d;
                d.begin = [zoom](Canvas& c) {
                    c.Brush.Color = clYellow;
                    c.FillRect({0, 0, std::int32_t(1000 * zoom), std::int32_t(800 * zoom)});
                };
                d.parts = fall.parts;
                d.part = [&teile, zoom, linien = fall.linien](Canvas& c, std::size_t i) {
                    ++teile;
                    const auto x = std::int32_t((double(i % 25) * 40 + 5) * zoom);
                    const auto y = std::int32_t((double(i / 25) * 75 + 5) * zoom);
                    c.Brush.Color = TColor(0x102030 * (i % 7 + 1));
                    c.Rectangle(x, y, x + std::int32_t(35 * zoom), y + std::int32_t(60 * zoom));
                    c.Font.Size = std::max(1, int(8 * zoom));
                    c.TextOut(x + 2, y + 2, std::to_string(i));
                    for (int k = 0; k < linien; ++k) {
                        const auto h = y + std::int32_t(double(k % 60) * zoom);
                        c.MoveTo(x, h);
                        c.LineTo(x + std::int32_t(double(k % 35) * zoom), h);
                    }
                };
                d.mark = [](std::size_t i) { return PartMark{reinterpret_cast<const void*>(i + 1), 1}; };
                return d;
            };
            auto paint = [&](PlanImage& bild, const QRect& r, double zoom) {
                PlanImage::Key k = key({int(1000 * zoom), int(800 * zoom)});
                k.zoom = zoom;
                QImage img(r.size(), QImage::Format_RGB32);
                img.fill(Qt::black);
                QPainter p(&img);
                p.translate(-r.topLeft());
                bild.draw(p, r, r, k, drawing(zoom));
                return img;
            };
            auto fertig = [&](PlanImage& bild, double zoom) {
                PlanImage::Key k = key({int(1000 * zoom), int(800 * zoom)});
                k.zoom = zoom;
                for (int i = 0; bild.restPending() && i < 10000; ++i) QVERIFY(!bild.drawRest(k, drawing(zoom)));
                QVERIFY(!bild.restPending());
            };
            PlanImage kept;
            const QRect v(0, 0, 300, 200);
            paint(kept, v, 1.0);
            fertig(kept, 1.0);
            for (const double zoom : {2.0, 1.5, 1.0}) {
                teile = 0;
                const QImage vorab = paint(kept, v, zoom);
                QVERIFY2((teile.load() == 0) == fall.vorschau, fall.name);
                QCOMPARE(vorab.pixelColor(0, 0), QColor(Qt::yellow));
                fertig(kept, zoom);
                PlanImage neu;
                const QRect alles(0, 0, int(1000 * zoom), int(800 * zoom));
                const QImage ganz = paint(neu, alles, zoom);
                QVERIFY2(paint(kept, alles, zoom) == ganz, fall.name);
                QVERIFY2((vorab != ganz.copy(v)) == fall.vorschau, fall.name);
            }
        }
    }

    void aRestThatFailsLeavesWhatShows() {
        PlanImage kept;
        const QRect v(0, 0, 50, 50);
        bool fail = false;
        auto drawing = [&](Canvas& c) {
            c.Brush.Color = clBlue;
            c.FillRect({10, 10, 20, 20});
            if (fail) throw std::range_error("Bereichsüberschreitung");
        };
        QImage img(50, 50, QImage::Format_RGB32);
        QPainter p(&img);
        kept.draw(p, v, v, key({400, 400}), drawing);
        QVERIFY(kept.restPending());
        fail = true;
        QVERIFY(kept.drawRest(key({400, 400}), PlanDrawing{drawing, 0, {}, {}}));
        // What was kept still shows, and the rest is not tried again.
        QVERIFY(kept.holds(v, key({400, 400})) && !kept.restPending());
        img.fill(Qt::black);
        kept.draw(p, v, v, key({400, 400}), drawing);
        QCOMPARE(img.pixelColor(15, 15), QColor(Qt::blue));
        QCOMPARE(img.pixelColor(5, 5), QColor(Qt::white));
    }

    void restPiecesCoverEachFieldOnce_aHeavyRowGoesByColumns() {
        // The rest is painted in pieces of whole rows of the index, as many
        // as a step's work allows; a row heavier than that goes by columns
        // of at most that work. Whatever the work and the field, the pieces
        // cover it once.
        QImage messbild(8, 8, QImage::Format_RGB32);
        QPainter p(&messbild);
        QtCanvas mass(p);
        DisplayList list(mass);
        constexpr std::int32_t z = DisplayList::kIndexZeile;
        auto zeile = [](std::int32_t y) { return y >= 0 ? y / z : -((-y + z - 1) / z); };
        // A line every 40 pixels, and a row of the index (96..128) full of texts.
        for (std::int32_t y = 0; y < 400; y += 40) {
            list.MoveTo(0, y);
            list.LineTo(600, y);
        }
        list.Font.Size = 8;
        for (int i = 0; i < 300; ++i) list.TextOut(i * 37 % 560, 100 + i % 3 * 5, "Tabelle " + std::to_string(i));
        list.Indizieren();
        auto genau = [&](const TRect& r) {
            const DisplayList::Arbeit w = list.Work(r, {r});
            return double(std::accumulate(w.zeilen.ab.begin(), w.zeilen.ab.end(), std::uint64_t(0)));
        };
        const double schwer = genau({0, 96, 600, 128});
        QVERIFY(schwer > 20 * genau({0, 0, 600, 32}));
        struct Fall {
            TRect feld;
            bool vonUnten;
            double arbeit;
            std::int64_t pixel;
            bool spalten; // whether a row goes by columns
        } faelle[] = {
            {{0, 0, 600, 400}, false, 1e12, 1 << 21, false},
            {{0, 0, 600, 400}, false, 1e12, 600 * 70, false},   // at most 70 rows by the pixels
            {{3, 5, 600, 397}, false, schwer / 5, 1 << 21, true},
            {{3, 5, 600, 397}, true, schwer / 5, 1 << 21, true},
            {{0, 110, 600, 115}, false, schwer / 9, 1 << 21, true}, // within the heavy row
            {{0, 0, 20, 400}, false, 1, 1 << 21, false},            // too narrow for columns
            {{-70, -45, 600, 140}, true, 1, 1 << 21, true},         // above the index
        };
        for (const Fall& fall : faelle) {
            const QByteArray name = QByteArray::number(fall.feld.Left) + "," + QByteArray::number(fall.feld.Top) +
                                    (fall.vonUnten ? " von unten" : "") + " arbeit " + QByteArray::number(fall.arbeit);
            const TRect& f = fall.feld;
            std::vector<int> gedeckt(std::size_t(f.Right - f.Left) * std::size_t(f.Bottom - f.Top), 0);
            std::vector<RestFeld> felder{{f, fall.vonUnten, nullptr, 0}};
            bool spalten = false;
            for (int n = 0; !felder.empty(); ++n) {
                QVERIFY2(n < 10000, name);
                const RestStueck st = NaechstesStueck(list, felder, fall.arbeit, fall.pixel);
                const TRect& r = st.r;
                QVERIFY2(r.Left >= f.Left && r.Top >= f.Top && r.Right <= f.Right && r.Bottom <= f.Bottom, name);
                QVERIFY2(r.Left < r.Right && r.Top < r.Bottom, name);
                for (std::int32_t y = r.Top; y < r.Bottom; ++y)
                    for (std::int32_t x = r.Left; x < r.Right; ++x)
                        ++gedeckt[std::size_t(y - f.Top) * std::size_t(f.Right - f.Left) + std::size_t(x - f.Left)];
                // Cut only at the index's rows, within the field.
                for (const std::int32_t y : {r.Top, r.Bottom})
                    QVERIFY2(y == f.Top || y == f.Bottom || y % z == 0, name);
                if (r.Right - r.Left < f.Right - f.Left) {
                    // A column of one row of the index, of at most the work.
                    spalten = true;
                    QVERIFY2(r.Bottom - r.Top <= z, name);
                    QVERIFY2(genau(r) <= fall.arbeit || r.Right - r.Left <= kSpalte, name);
                    QCOMPARE(st.arbeit, genau(r));
                } else {
                    const bool eineZeile = zeile(r.Top) == zeile(r.Bottom - 1);
                    QVERIFY2(st.arbeit <= fall.arbeit || eineZeile, name);
                    QVERIFY2(std::int64_t(r.Bottom - r.Top) * (r.Right - r.Left) <= fall.pixel || eineZeile, name);
                }
            }
            QVERIFY2(std::all_of(gedeckt.begin(), gedeckt.end(), [](int k) { return k == 1; }), name);
            QCOMPARE(spalten, fall.spalten);
        }
    }

    void gatheredTextsAndLinesLookAsDrawnOneByOne() {
        // Texts and lines are held back and drawn together; the picture
        // is the one drawing every call at once gives.
        DefaultHost host;
        host.useSystemClock = false;
        int n = 0;
        for (const auto& plan : Plaene(host)) {
            ++n;
            for (const double zoom : {3.0, 1.0}) {
                PlanImage::Key k = key({1500, 1100});
                k.zoom = zoom;
                QVERIFY2(Gemalt(*plan, k) == Gemalt(*plan, k, true), QByteArray::number(n) + " zoom " + QByteArray::number(zoom));
            }
        }
    }

    void aDialogPreviewDrawsWhatItsBoxShowsAsTheWholeSurfaceWould() {
        // The preview paints only the exposed part of its surface; inside
        // that part, the pixels are the ones painting everything gives.
        DefaultHost host;
        host.useSystemClock = false;
        int n = 0;
        for (const auto& plan : Plaene(host)) {
            PlanDocument& doc = *plan;
            const QByteArray name = QByteArray::number(++n);
            TSignal* s = doc.Signalkette;
            QVERIFY2(s, name);
            PreviewModel m;
            PreviewEdited edited;
            edited.SO = s;
            m.GFlaecheSetzen(2, doc.PlanmaxBreite, doc.PlanmaxHoehe, s->Null.X, s->Null.Y, doc.GrafListe, edited,
                             PreviewChains::Of(doc));
            const PreviewLayout& l = m.EditGFlaecheMax();
            const QRect box(ClampScrollPosition(l.horzPosition, l.paintWidth, m.BoxWidth()),
                            ClampScrollPosition(l.vertPosition, l.paintHeight, m.BoxHeight()), m.BoxWidth(),
                            m.BoxHeight());
            const QRect teil = box.adjusted(90, 70, -110, -60);
            auto malen = [&](const QRect& exposed) {
                QImage img(box.size(), QImage::Format_RGB32);
                img.fill(Qt::white);
                QPainter p(&img);
                p.translate(-box.topLeft());
                VorschauMalen(p, m, exposed);
                return img.copy(teil.translated(-box.topLeft()));
            };
            const QImage ganz = malen(QRect(0, 0, l.paintWidth, l.paintHeight));
            QVERIFY2(malen(teil) == ganz, name);
            // Recorded and painted on the worker threads, the part is what one
            // painter drawing the preview straight onto the surface gives.
            QImage direkt(box.size(), QImage::Format_RGB32);
            direkt.fill(Qt::white);
            {
                QPainter p(&direkt);
                p.setRenderHint(QPainter::TextAntialiasing, true);
                p.translate(-box.topLeft());
                QtCanvas c(p);
                PaintPreview(m, c);
            }
            QVERIFY2(direkt.copy(teil.translated(-box.topLeft())) == malen(teil), name);
            // Something of the plan shows there, or the comparison says nothing.
            QVERIFY2(ganz != malen(QRect(-100, -100, 10, 10)), name);
        }
    }

    void aDrawingRecordedInPartsIsTheOneDrawnInOrder() {
        // Parts recorded apart, each from the state the beginning leaves,
        // are joined into the calls one canvas drawing everything in order
        // gives, where each part sets what it draws with (as a TV does).
        struct Case {
            const char* what;
            std::size_t parts;
            std::function<void(Canvas&, std::size_t)> part;
            std::function<void(Canvas&)> end;
        };
        auto fill = [](Canvas& c, std::size_t i) { c.FillRect({std::int32_t(i), 0, std::int32_t(i) + 1, 10}); };
        const Case cases[] = {
            {"parts that set what they use", 40,
             [&](Canvas& c, std::size_t i) {
                 c.Brush.Color = clBlue;
                 fill(c, i);
             },
             {}},
            {"parts that draw with what the beginning set and leave other state behind", 40,
             [&](Canvas& c, std::size_t i) {
                 fill(c, i);
                 c.MoveTo(std::int32_t(i), 5);
                 c.LineTo(std::int32_t(i), 8);
                 c.Font.Size = 30;
             },
             {}},
            {"the end reads the last part's state", 40,
             [&](Canvas& c, std::size_t i) {
                 c.Brush.Color = clBlue;
                 fill(c, i);
                 c.Brush.Color = i == 39 ? clRed : clGreen;
             },
             [](Canvas& c) { c.FillRect({0, 20, 10, 30}); }},
            {"no parts", 0, {}, [](Canvas& c) { c.FillRect({0, 20, 10, 30}); }},
            {"one part", 1, [&](Canvas& c, std::size_t i) { fill(c, i); }, {}},
        };
        for (const Case& k : cases) {
            const PlanDrawing d([](Canvas& c) { c.Brush.Style = TBrushStyle::bsSolid; }, k.parts, k.part, k.end);
            QImage bild(60, 60, QImage::Format_RGB32);
            RecordingCanvas verteilt;
            RecordSpread(bild, {0, 0}, d)->Replay(verteilt);
            RecordingCanvas einer;
            d.begin(einer);
            for (std::size_t i = 0; i < k.parts; ++i) d.part(einer, i);
            if (d.end) d.end(einer);
            QVERIFY2(!einer.Text().empty(), k.what);
            QVERIFY2(verteilt.Text() == einer.Text(), k.what);
        }
        // A part that throws: recorded on one canvas again, where it throws.
        std::atomic<int> zweite{0};
        const PlanDrawing kaputt({}, 40, [&](Canvas& c, std::size_t i) {
            if (i == 17) {
                ++zweite;
                throw std::range_error("Bereichsüberschreitung");
            }
            fill(c, i);
        }, {});
        QImage bild(60, 60, QImage::Format_RGB32);
        QVERIFY_THROWS_EXCEPTION(std::range_error, RecordSpread(bild, {0, 0}, kaputt));
        QCOMPARE(zweite.load(), 2);
    }

    void aPreviewRecordedInPartsIsTheOneDrawnInOrder() {
        // The preview's TVs are recorded on the worker threads: the calls
        // are the ones PaintPreview gives on one canvas, at every dialog's
        // zoom and box, with the edited element drawn again.
        DefaultHost host;
        host.useSystemClock = false;
        std::vector<std::unique_ptr<PlanDocument>> plaene = Plaene(host);
        plaene.push_back(std::make_unique<PlanDocument>(host));
        plangen::BuildTVPlan(*plaene.back(), {120, 3, false, true, 0});
        plaene.back()->Recalculate();
        int n = 0;
        for (const auto& plan : plaene) {
            PlanDocument& doc = *plan;
            ++n;
            for (int art = int(PreviewKind::Gleis); art <= int(PreviewKind::Stempel); ++art) {
                const QByteArray name = QByteArray::number(n) + " dialog " + QByteArray::number(art);
                // The TV and the signal dialog's box lies on the plan's TVs.
                const bool aufTVs = art == int(PreviewKind::TV) || art == int(PreviewKind::Signal);
                const PreviewEdited edited{doc.GleisKette, doc.Signalkette, doc.TVKette, doc.StreckeKette,
                                           doc.StempelKette};
                const TPoint mitte = doc.TVKette ? doc.TVKette->Null : TPoint{100, 100};
                PreviewModel m;
                m.GFlaecheSetzen(art, doc.PlanmaxBreite, doc.PlanmaxHoehe, mitte.X, mitte.Y, doc.GrafListe, edited,
                                 PreviewChains::Of(doc));
                const PreviewLayout& l = m.EditGFlaecheMax();
                const QPoint ecke(ClampScrollPosition(l.horzPosition, l.paintWidth, m.BoxWidth()),
                                  ClampScrollPosition(l.vertPosition, l.paintHeight, m.BoxHeight()));
                QImage bild(m.BoxWidth(), m.BoxHeight(), QImage::Format_RGB32);
                PreviewDrawing zeichnung(m);
                const PlanDrawing teile([&](Canvas& c) { zeichnung.Begin(c); }, zeichnung.Parts(),
                                        [&](Canvas& c, std::size_t i) { zeichnung.Part(c, i); },
                                        [&](Canvas& c) { zeichnung.End(c); });
                RecordingCanvas verteilt;
                const std::unique_ptr<DisplayList> gespart = RecordSpread(bild, ecke, teile);
                gespart->Replay(verteilt);
                RecordingCanvas einer;
                QImage ganzGemalt(bild.size(), QImage::Format_RGB32), gespartGemalt(bild.size(), QImage::Format_RGB32);
                ganzGemalt.fill(Qt::white);
                gespartGemalt.fill(Qt::white);
                {
                    QPainter p(&bild);
                    p.setRenderHint(QPainter::TextAntialiasing, true);
                    p.translate(-ecke);
                    QtCanvas mass(p, CanvasMapping::screen());
                    DisplayList liste(mass);
                    liste.NurWasZeigt(true);
                    PaintPreview(m, liste);
                    liste.Replay(einer);
                    // Every call, also those beyond the box, paints the box
                    // as the calls kept do.
                    DisplayList ganz(mass);
                    PaintPreview(m, ganz);
                    // The 120 TVs reach far beyond the TV and the signal
                    // dialog's box.
                    if (plan == plaene.back() && aufTVs)
                        QVERIFY2(ganz.Calls().size() > 2 * gespart->Calls().size(), name);
                    ReplayInBands(ganz, ganzGemalt, ecke);
                }
                ReplayInBands(*gespart, gespartGemalt, ecke);
                if (aufTVs) QVERIFY2(einer.Calls().size() > 20, name);
                QVERIFY2(verteilt.Text() == einer.Text(), name);
                QVERIFY2(ganzGemalt == gespartGemalt, name);
            }
        }
    }

    void partsAreSplitIntoRunsByEachThreadsPace() {
        struct Case {
            const char* what;
            std::size_t n, runs;
            int threads;
            std::vector<double> anteile;
            std::vector<std::size_t> ab;
        };
        const Case cases[] = {
            {"even", 12, 4, 2, {}, {0, 3, 6, 9, 12}},
            {"thread 1 twice as fast", 12, 4, 2, {1, 2}, {0, 2, 6, 8, 12}},
            {"a pace of nothing counts one", 9, 3, 3, {0, 1, 1}, {0, 3, 6, 9}},
            {"one part a run at least", 4, 4, 2, {1, 100}, {0, 1, 2, 3, 4}},
            {"no runs", 5, 0, 2, {}, {0}},
            {"one run", 5, 1, 4, {3, 1, 1, 1}, {0, 5}},
        };
        for (const Case& c : cases) QVERIFY2(Laeufe(c.n, c.runs, c.threads, c.anteile) == c.ab, c.what);
        // Many parts and odd shares: each run within one part of its share.
        const std::vector<double> anteile{1.0, 1.3, 0.7, 2.0};
        const std::vector<std::size_t> ab = Laeufe(1001, 16, 4, anteile);
        QCOMPARE(ab.size(), std::size_t(17));
        for (std::size_t k = 0; k < 16; ++k) {
            const double soll = 1001.0 * anteile[k % 4] / (4 * 5.0);
            QVERIFY(std::abs(double(ab[k + 1] - ab[k]) - soll) <= 1.0);
        }
    }

    void theEndFollowsTheLastPartsStateAndAnErrorInItShowsWhatItDrew() {
        // The end is recorded beside the joining of the parts, from the
        // state the last part left; what it draws up to an error shows and
        // nothing is kept.
        for (const bool fail : {false, true}) {
            PlanImage kept;
            PlanDrawing d(
                [](Canvas& c) { c.Brush.Style = TBrushStyle::bsSolid; }, 40,
                [](Canvas& c, std::size_t i) {
                    c.Brush.Color = clBlue;
                    c.FillRect({std::int32_t(i), 0, std::int32_t(i) + 1, 10});
                    c.Brush.Color = i == 39 ? clRed : clGreen;
                },
                [fail](Canvas& c) {
                    c.FillRect({0, 20, 10, 30});
                    if (fail) throw std::range_error("Bereichsüberschreitung");
                    c.FillRect({0, 40, 10, 50});
                });
            QImage img(50, 60, QImage::Format_RGB32);
            img.fill(Qt::black);
            {
                QPainter p(&img);
                if (fail)
                    QVERIFY_THROWS_EXCEPTION(std::range_error, kept.draw(p, {0, 0, 50, 60}, {0, 0, 50, 60}, key(), d));
                else
                    kept.draw(p, {0, 0, 50, 60}, {0, 0, 50, 60}, key(), d);
            }
            QCOMPARE(img.pixelColor(39, 5), QColor(Qt::blue));
            QCOMPARE(img.pixelColor(5, 25), QColor(Qt::red));
            QCOMPARE(img.pixelColor(5, 45), fail ? QColor(Qt::white) : QColor(Qt::red));
            QCOMPARE(kept.holds({0, 0, 50, 60}, key()), !fail);
        }
    }

    void aFailedDrawingIsShownButNotKept() {
        PlanImage kept;
        int tries = 0;
        auto failing = [&](Canvas& c) {
            ++tries;
            c.Brush.Color = clBlue;
            c.FillRect({10, 10, 20, 20});
            throw std::range_error("Bereichsüberschreitung");
        };
        QImage img(50, 50, QImage::Format_RGB32);
        img.fill(Qt::black);
        {
            QPainter p(&img);
            QVERIFY_THROWS_EXCEPTION(std::range_error, kept.draw(p, {0, 0, 50, 50}, {0, 0, 50, 50}, key(), failing));
        }
        QCOMPARE(img.pixelColor(15, 15), QColor(Qt::blue)); // what was drawn up to the error
        QVERIFY(!kept.holds({0, 0, 50, 50}, key()));
        {
            QPainter p(&img);
            QVERIFY_THROWS_EXCEPTION(std::range_error, kept.draw(p, {0, 0, 50, 50}, {0, 0, 50, 50}, key(), failing));
        }
        QCOMPARE(tries, 2);
    }
};

QTEST_MAIN(PlanImageTest)
#include "planimage_test.moc"
