// The plan window's picture: tiles painted off the interface thread that
// together are the picture one painter draws, drawn anew exactly when they
// may look different.
#include "test_shard.h"
#include "core/base/canvas.h"
#include "core/base/display_list.h"
#include "core/base/recording_canvas.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "core/plan/preview.h"
#include "core/signal/signal.h"
#include "core/tv/teilverb.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/canvas/tiles.h"
#include "gui/plan/dialogbase.h"
#include "gui/plan/plan_image.h"
#include "recording_messages.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../bench/tv_plan_generator.h"

using namespace beb;
using namespace beb::gui;

namespace {

PlanImage::Key key(QSize area = {200, 100}, double zoom = 1.0, double scale = 1.0) {
    PlanImage::Key k;
    k.area = area;
    k.zoom = zoom;
    k.scale = scale;
    return k;
}

QSize Device(const PlanImage::Key& k) {
    return {int(std::ceil(k.area.width() * k.scale)), int(std::ceil(k.area.height() * k.scale))};
}

// What the window shows of r: a paint, and once the tiles it asked for
// have arrived, the paint that puts them on the screen. r's corners lie on
// whole device pixels.
QImage Bild(PlanImage& kept, const QRect& r, const PlanImage::Key& k, const PlanDrawing& d, bool fertig = true) {
    QImage img(int(std::lround(r.width() * k.scale)), int(std::lround(r.height() * k.scale)), QImage::Format_RGB32);
    img.setDevicePixelRatio(k.scale);
    img.fill(Qt::black);
    auto malen = [&] {
        QPainter p(&img);
        p.translate(-r.topLeft());
        kept.paint(p, r, r, k, d);
    };
    malen();
    if (fertig) {
        kept.settle();
        malen();
    }
    img.setDevicePixelRatio(1);
    return img;
}

// The drawing as one painter draws it on a white picture of the whole
// area, at the key's scale: at once, or (einzeln) with every canvas call
// on a canvas of its own, so that each is drawn before the next.
QImage EinMaler(const PlanDrawing& d, const PlanImage::Key& k, bool einzeln = false) {
    QImage img(Device(k), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setWorldTransform(QTransform::fromScale(k.scale, k.scale));
    if (!einzeln) {
        QtCanvas c(p);
        if (d.begin) d.begin(c);
        for (std::size_t i = 0; i < d.parts; ++i) d.part(c, i);
        if (d.end) d.end(c);
        return img;
    }
    QtCanvas mass(p);
    DisplayList list(mass);
    if (d.begin) d.begin(list);
    for (std::size_t i = 0; i < d.parts; ++i) d.part(list, i);
    if (d.end) d.end(list);
    for (std::uint32_t i = 0; i < list.Calls().size(); ++i) {
        QtCanvas c(p);
        list.Replay(c, {i}, {});
    }
    return img;
}

QRect DeviceRect(const QRect& r, double s) {
    return QRect(int(std::lround(r.x() * s)), int(std::lround(r.y() * s)), int(std::lround(r.width() * s)),
                 int(std::lround(r.height() * s)));
}

// The preview recorded whole on one canvas to which everything shows, so
// that no drawing skips anything.
std::unique_ptr<DisplayList> GanzeVorschau(const PreviewModel& m) {
    QImage mess(1, 1, QImage::Format_RGB32);
    QPainter p(&mess);
    QtCanvas mass(p, CanvasMapping::screen());
    mass.SichtbarAls(QRectF(-1e9, -1e9, 2e9, 2e9));
    auto alle = std::make_unique<DisplayList>(mass);
    PaintPreview(m, *alle);
    alle->Finish(); // lets the measuring canvas go
    return alle;
}

using beb::test::RecordingMessages;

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
// marked by their fingerprints, so that the picture records only those.
template <class F>
void Bearbeitet(PlanDocument& doc, PlanImage& kept, F aendern) {
    const PlanDocument::TVAbdruecke vorher = doc.TVZeichenAbdruecke();
    aendern();
    doc.NachAbdruckMarkieren(vorher);
    kept.editedMarked();
}

// A drawing with every kind of figure across tile edges: a background,
// boxes of texts, and lines and thin wedges of many slopes over all.
PlanDrawing Quer(QSize gross, std::atomic<int>& teile) {
    PlanDrawing d;
    d.begin = [gross](Canvas& c) {
        c.Brush.Color = clYellow;
        c.FillRect({0, 0, gross.width(), gross.height()});
    };
    d.parts = 60;
    d.part = [&teile, gross](Canvas& c, std::size_t i) {
        ++teile;
        const auto x = std::int32_t(i % 10) * gross.width() / 10 + 20, y = std::int32_t(i / 10) * gross.height() / 6 + 30;
        c.Brush.Color = TColor(0x102030 * (i % 7 + 1));
        c.Rectangle(x, y, x + gross.width() / 12, y + gross.height() / 8);
        c.Brush.Color = clWhite;
        c.Font.Size = 22;
        for (int z = 0; z < 8; ++z) c.TextOut(x + 10, y + 10 + 45 * z, "Teil " + std::to_string(i));
        c.Pen.Width = 3;
        c.Ellipse(x + 5, y + 5, x + 200, y + 90);
        c.Pen.Width = 1;
    };
    d.end = [gross](Canvas& c) {
        const std::int32_t w = gross.width(), h = gross.height();
        c.Pen.Color = clRed;
        c.MoveTo(0, h / 2);
        c.LineTo(w, h / 2);
        c.MoveTo(w / 2, 0);
        c.LineTo(w / 2, h);
        for (int i = 0; i < 24; ++i) {
            c.Brush.Color = TColor(0x204060 + 0x0a0503 * i);
            c.Polygon({{-40, h / 30 * i}, {w, 90 + h / 24 * i}, {w, 97 + h / 24 * i}});
            c.MoveTo(10 + w / 25 * i, h);
            c.LineTo(w - w / 50 * i, 13 * i);
            c.Pen.Style = i % 3 == 0 ? TPenStyle::psDash : TPenStyle::psSolid;
            c.Arc(w / 3, h / 4 + 3 * i, w / 3 + 900, h / 4 + 600 + 5 * i, w, 0, 0, h);
            c.Pen.Style = TPenStyle::psSolid;
        }
    };
    d.mark = [](std::size_t i) { return PartMark{reinterpret_cast<const void*>(i + 1), 1}; };
    return d;
}

} // namespace

class PlanImageTest : public QObject {
    Q_OBJECT
private slots:
    void drawnAnewOnlyWhenThePictureMayDiffer() {
        // A filled square at (10,10) in ink; each recording counts.
        struct Fenster {
            PlanImage kept;
            int drawings = 0;
            QColor ink = Qt::blue;
            QImage paint(const QRect& r, const PlanImage::Key& k) {
                return Bild(kept, r, k, PlanDrawing([&](Canvas& c) {
                                ++drawings;
                                c.Brush.Color = TColor(ink.red() | ink.green() << 8 | ink.blue() << 16);
                                c.FillRect({10, 10, 20, 20});
                            }, 0, {}, {}));
            }
        };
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
            {"screen scale", [](PlanImage::Key& k) { k.scale = 2; }},
        };
        for (const Case& c : cases) {
            Fenster w;
            const QImage first = w.paint({0, 0, 200, 100}, key());
            QCOMPARE(w.drawings, 1);
            QCOMPARE(first.pixelColor(15, 15), QColor(Qt::blue));
            QCOMPARE(first.pixelColor(5, 5), QColor(Qt::white));
            // Scrolling and uncovering put the tiles kept on the screen.
            QCOMPARE(w.paint({5, 5, 30, 30}, key()).pixelColor(10, 10), QColor(Qt::blue));
            QCOMPARE(w.drawings, 1);
            PlanImage::Key k = key();
            c.change(k);
            w.paint({0, 0, 50, 50}, k);
            QVERIFY2(w.drawings == 2, c.what);
        }
        Fenster w;
        w.paint({0, 0, 50, 50}, key());
        w.ink = Qt::red; // an edit not told
        QCOMPARE(w.paint({0, 0, 50, 50}, key()).pixelColor(15, 15), QColor(Qt::blue));
        w.kept.edited(); // as the edit's end asks
        QCOMPARE(w.paint({0, 0, 50, 50}, key()).pixelColor(15, 15), QColor(Qt::red));
        QCOMPARE(w.drawings, 2);
        w.ink = Qt::green;
        w.kept.invalidate();
        QCOMPARE(w.paint({0, 0, 50, 50}, key()).pixelColor(15, 15), QColor(Qt::green));
    }

    void aPlanLooksAsOnePainterDrawsIt_atTheScreensScale_andAnEditAsIfDrawnAnew() {
        DefaultHost host;
        host.useSystemClock = false; // the title block shows the time
        int n = 0;
        for (const auto& plan : Plaene(host)) {
            PlanDocument& doc = *plan;
            const QByteArray name = QByteArray::number(++n);
            QVERIFY2(doc.TVKette, name);
            for (const double scale : {1.0, 1.5})
                for (const double zoom : {3.0, 1.0}) {
                    const QByteArray was = name + " zoom " + QByteArray::number(zoom) + " scale " + QByteArray::number(scale);
                    const PlanImage::Key k = key({1500, 1100}, zoom, scale);
                    const QRect alles(QPoint(0, 0), k.area);
                    // Recorded a TV at a time and painted in tiles on several
                    // threads, leaving out what later text cells cover:
                    // exactly as one painter paints it.
                    PlanImage kept;
                    const QImage vorher = Bild(kept, alles, k, PlanDrawingOf(doc, zoom, false));
                    QVERIFY2(vorher == EinMaler(PlanDrawingOf(doc, zoom, false), k), was);
                    if (zoom != 3.0) continue;

                    // An edit of one TV paints where it changed, and the
                    // picture is then the one a new window would draw; the
                    // same when the edit says anything may have changed.
                    const std::string tv = doc.TVKette->TV;
                    const double strom = doc.TVKette->ITVB;
                    Bearbeitet(doc, kept, [&] {
                        doc.TVKette->TV = "987";
                        doc.TVKette->ITVB = strom * 2 + 100;
                        doc.Recalculate();
                    });
                    const QImage nachher = Bild(kept, alles, k, PlanDrawingOf(doc, zoom, false));
                    PlanImage neu;
                    QVERIFY2(nachher == Bild(neu, alles, k, PlanDrawingOf(doc, zoom, false)), was);
                    QVERIFY2(nachher != vorher, was);
                    doc.TVKette->TV = tv;
                    doc.TVKette->ITVB = strom;
                    doc.Recalculate();
                    kept.edited();
                    QVERIFY2(Bild(kept, alles, k, PlanDrawingOf(doc, zoom, false)) == vorher, was);
                }
        }
    }

    void anEditPaintsAgainOnlyTheTilesItChanged() {
        // Sixty parts spread over a large area: an edit of one part drops
        // the tiles its old and new drawing reach, and no others.
        std::atomic<int> teile{0};
        const QSize gross(3000, 2000);
        PlanDrawing d = Quer(gross, teile);
        d.end = {}; // the lines over all would reach every tile
        std::uint64_t stand5 = 1;
        std::int32_t versatz = 0;
        const auto teil = d.part;
        d.part = [&, teil](Canvas& c, std::size_t i) {
            if (i != 5) return teil(c, i);
            c.Brush.Color = clGreen;
            c.FillRect({100 + versatz, 100, 200 + versatz, 150});
        };
        d.mark = [&](std::size_t i) { return PartMark{reinterpret_cast<const void*>(i + 1), i == 5 ? stand5 : 1}; };
        const PlanImage::Key k = key(gross);
        const QRect alles(QPoint(0, 0), gross);
        PlanImage kept;
        Bild(kept, alles, k, d);
        teile = 0;
        ++stand5;
        versatz = 30;
        kept.editedMarked();
        {
            QImage img(gross, QImage::Format_RGB32);
            QPainter p(&img);
            kept.paint(p, alles, alles, k, d);
        }
        QCOMPARE(teile.load(), 0); // only the marked part was recorded
        // The tiles far from the box are kept, those it covered or covers go.
        QVERIFY(kept.holds(QRect(2000, 1500, 500, 400), k));
        QVERIFY(!kept.holds(QRect(100, 100, 10, 10), k));
        QVERIFY(!kept.holds(QRect(220, 100, 10, 10), k));
        QVERIFY(kept.pending());
        PlanImage neu;
        QCOMPARE(Bild(kept, alles, k, d), Bild(neu, alles, k, d));
    }

    void whatShowsIsPaintedFirst_andScrollingPaintsWhatTheWholePictureHas() {
        // A new window paints the tiles of what shows and one around it;
        // scrolled anywhere, the pixels are those of one painter drawing
        // the whole plan, and nothing is recorded again. Lines, wedges and
        // arcs of many slopes cross the tiles' edges.
        std::atomic<int> teile{0};
        for (const double scale : {1.0, 1.5}) {
            const QSize gross(4000, 3000);
            const PlanImage::Key k = key(gross, 1.0, scale);
            const PlanDrawing d = Quer(gross, teile);
            int anfaenge = 0;
            PlanDrawing gezaehlt = d;
            gezaehlt.begin = [&anfaenge, b = d.begin](Canvas& c) {
                ++anfaenge;
                b(c);
            };
            const QImage ganz = EinMaler(d, k);
            PlanImage kept;
            const QRect v(100, 100, 800, 600);
            QVERIFY(Bild(kept, v, k, gezaehlt) == ganz.copy(DeviceRect(v, scale)));
            QVERIFY(kept.holds(v, k) && !kept.holds(QRect(QPoint(0, 0), gross), k));
            QCOMPARE(anfaenge, 1);
            teile = 0;
            for (const QRect& w : {QRect(700, 500, 800, 600), QRect(2000, 1000, 800, 600), QRect(3200, 2400, 800, 600),
                                   QRect(1234, 2344, 800, 600), QRect(0, 0, 4000, 3000)}) {
                const QByteArray was = "scale " + QByteArray::number(scale) + " at " + QByteArray::number(w.x()) + "," +
                                       QByteArray::number(w.y());
                QVERIFY2(Bild(kept, w, k, gezaehlt) == ganz.copy(DeviceRect(w, scale)), was);
            }
            QCOMPARE(anfaenge, 1);
            QCOMPARE(teile.load(), 0);
        }
    }

    void aNewZoomShowsTheOldPictureScaledUntilItsTilesArrive() {
        std::atomic<int> teile{0};
        auto zeichnung = [&](double zoom) {
            PlanDrawing d;
            d.begin = [zoom](Canvas& c) {
                c.Brush.Color = clYellow;
                c.FillRect({0, 0, std::int32_t(1000 * zoom), std::int32_t(800 * zoom)});
            };
            d.parts = 40;
            d.part = [&teile, zoom](Canvas& c, std::size_t i) {
                ++teile;
                const auto x = std::int32_t((double(i % 10) * 100 + 5) * zoom);
                const auto y = std::int32_t((double(i / 10) * 190 + 5) * zoom);
                c.Brush.Color = TColor(0x102030 * (i % 7 + 1));
                c.Rectangle(x, y, x + std::int32_t(80 * zoom), y + std::int32_t(150 * zoom));
                c.Font.Size = std::max(1, int(8 * zoom));
                c.TextOut(x + 2, y + 2, std::to_string(i));
            };
            return d;
        };
        PlanImage kept;
        const QRect v(0, 0, 300, 200);
        // The first picture of a window: white until its tiles arrive.
        QCOMPARE(Bild(kept, v, key({1000, 800}), zeichnung(1.0), false).pixelColor(1, 1), QColor(Qt::white));
        Bild(kept, v, key({1000, 800}), zeichnung(1.0));
        for (const double zoom : {2.0, 1.5, 1.0}) {
            const PlanImage::Key k = key({int(1000 * zoom), int(800 * zoom)}, zoom);
            // At once: the picture of the zoom before, scaled (yellow, not white).
            const QImage vorab = Bild(kept, v, k, zeichnung(zoom), false);
            QCOMPARE(vorab.pixelColor(1, 1), QColor(Qt::yellow));
            QVERIFY(kept.pending());
            const QRect alles(QPoint(0, 0), k.area);
            QVERIFY(Bild(kept, alles, k, zeichnung(zoom)) == EinMaler(zeichnung(zoom), k));
        }
    }

    void aLargeAreaCostsWhatTheViewShows() {
        // 400 million pixels: the tiles of what shows and one around it are
        // painted and kept, no more; idle, those far from the view go.
        std::atomic<int> teile{0};
        const QSize huge(20000, 20000);
        const PlanImage::Key k = key(huge);
        const PlanDrawing d = Quer(huge, teile);
        PlanImage kept;
        const QRect shown(1000, 1000, 1600, 1000);
        const TileMemory vorher = TileMemoryNow();
        Bild(kept, shown, k, d);
        QVERIFY(kept.holds(shown, k));
        QVERIFY(!kept.holds(QRect(10000, 10000, 10, 10), k));
        const std::size_t kachel = std::size_t(kTile) * kTile * 4;
        const std::size_t ring = std::size_t((1600 / kTile + 4) * (1000 / kTile + 4)) * kachel;
        QVERIFY(TileMemoryNow().used - vorher.used <= ring);
        // Scrolled far away and back, then idle: what is far from the view goes.
        Bild(kept, QRect(15000, 15000, 1600, 1000), k, d);
        kept.trim(QRect(15000, 15000, 1600, 1000));
        QVERIFY(!kept.holds(shown, k));
        QVERIFY(kept.holds(QRect(15000, 15000, 1600, 1000), k));
        QVERIFY(TileMemoryNow().used - vorher.used <= ring);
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
                const PlanImage::Key k = key({1500, 1100}, zoom);
                QVERIFY2(EinMaler(PlanDrawingOf(*plan, zoom, false), k) == EinMaler(PlanDrawingOf(*plan, zoom, false), k, true),
                         QByteArray::number(n) + " zoom " + QByteArray::number(zoom));
            }
        }
    }

    void aDialogPreviewDrawsWhatItsBoxShowsAsTheWholeSurfaceWould() {
        // The preview paints only the exposed part of its surface; inside
        // that part, the pixels are the ones one painter drawing the whole
        // surface gives.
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
            QImage direkt(l.paintWidth, l.paintHeight, QImage::Format_RGB32);
            direkt.fill(Qt::white);
            {
                QPainter p(&direkt);
                p.setRenderHint(QPainter::TextAntialiasing, true);
                QtCanvas c(p);
                PaintPreview(m, c);
            }
            QVERIFY2(direkt.copy(teil) == malen(teil), name);
            // Something of the plan shows there, or the comparison says nothing.
            QVERIFY2(ganz != malen(QRect(-100, -100, 10, 10)), name);
        }
    }

    void aDrawingRecordedInPartsIsTheOneDrawnInOrder() {
        // Parts recorded apart, each from the state the beginning leaves,
        // replay as the calls one canvas drawing everything in order gives,
        // where each part sets what it draws with (as a TV does); the end
        // goes on from the state the last part left.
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
        auto nacheinander = [](const PlanScene& scene) {
            RecordingCanvas c;
            for (const PlanScene::Part& p : scene.Parts()) p.list->Replay(c);
            return c.Text();
        };
        for (const Case& k : cases) {
            const PlanDrawing d([](Canvas& c) { c.Brush.Style = TBrushStyle::bsSolid; }, k.parts, k.part, k.end);
            std::exception_ptr failed;
            const auto scene = PlanScene::Record(d, nullptr, TRect{}, failed);
            QVERIFY2(!failed, k.what);
            RecordingCanvas einer;
            d.begin(einer);
            for (std::size_t i = 0; i < k.parts; ++i) d.part(einer, i);
            if (d.end) d.end(einer);
            QVERIFY2(!einer.Text().empty(), k.what);
            QVERIFY2(nacheinander(*scene) == einer.Text(), k.what);
        }
        // A part that throws: recorded on one canvas again, up to it, and told.
        std::atomic<int> zweite{0};
        const PlanDrawing kaputt({}, 40, [&](Canvas& c, std::size_t i) {
            if (i == 17) {
                ++zweite;
                throw std::range_error("Bereichsüberschreitung");
            }
            fill(c, i);
        }, {});
        std::exception_ptr failed;
        const auto scene = PlanScene::Record(kaputt, nullptr, TRect{}, failed);
        QVERIFY_THROWS_EXCEPTION(std::range_error, std::rethrow_exception(failed));
        QCOMPARE(zweite.load(), 2);
        QCOMPARE(scene->Parts().size(), std::size_t(1));
        QCOMPARE(scene->Parts().front().list->Calls().size(), std::size_t(17));
    }

    void aPreviewRecordedInPartsIsTheOneDrawnInOrder() {
        // The preview's TVs are recorded on the worker threads, only what
        // may show in the box: at every dialog's zoom and box, with the
        // edited element drawn again, the box's pixels are those of every
        // call recorded on one canvas.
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
                const PreviewEdited edited{doc.GleisKette, doc.Signalkette, doc.TVKette, doc.StreckeKette,
                                           doc.StempelKette};
                const TPoint mitte = doc.TVKette ? doc.TVKette->Null : TPoint{100, 100};
                PreviewModel m;
                m.GFlaecheSetzen(art, doc.PlanmaxBreite, doc.PlanmaxHoehe, mitte.X, mitte.Y, doc.GrafListe, edited,
                                 PreviewChains::Of(doc));
                const PreviewLayout& l = m.EditGFlaecheMax();
                const QRect box(ClampScrollPosition(l.horzPosition, l.paintWidth, m.BoxWidth()),
                                ClampScrollPosition(l.vertPosition, l.paintHeight, m.BoxHeight()), m.BoxWidth(),
                                m.BoxHeight());
                PreviewDrawing zeichnung(m);
                const PlanDrawing teile([&](Canvas& c) { zeichnung.Begin(c); }, zeichnung.Parts(),
                                        [&](Canvas& c, std::size_t i) { zeichnung.Part(c, i); },
                                        [&](Canvas& c) { zeichnung.End(c); });
                const QSize ganz(l.paintWidth, l.paintHeight);
                const QImage gespart = PaintOnce(teile, box, ganz, 1.0);
                QImage einGanzes(box.size(), QImage::Format_RGB32);
                PaintArea({GanzeVorschau(m).get()}, box, ganz, 1.0, einGanzes);
                QVERIFY2(gespart == einGanzes, name);
                for (const double sk : {1.25}) {
                    const QSize g(int(std::ceil(ganz.width() * sk)), int(std::ceil(ganz.height() * sk)));
                    const QRect bx = QRect(int(box.x() * sk), int(box.y() * sk), int(box.width() * sk), int(box.height() * sk)) &
                                     QRect(QPoint(0, 0), g);
                    const QImage t = PaintOnce(teile, bx, g, sk);
                    QImage ein(g, QImage::Format_RGB32);
                    ein.fill(Qt::white);
                    {
                        QPainter p(&ein);
                        p.setRenderHint(QPainter::TextAntialiasing, true);
                        p.setWorldTransform(QTransform::fromScale(sk, sk));
                        QtCanvas c(p);
                        PaintPreview(m, c);
                    }
                    QVERIFY2(t == ein.copy(bx), name + " 1.25");
                }
            }
        }
    }

    void aPreviewBoxAnywhereDrawsWhatTheWholeDoesThere() {
        // Only what may show is recorded: texts far off are not measured,
        // tables and current boxes out of view not laid out. Boxes whose
        // edges cut through tables, sketches and texts at many places give
        // the pixels of every call recorded.
        DefaultHost host;
        host.useSystemClock = false;
        PlanDocument doc(host);
        plangen::BuildTVPlan(doc, {24, 3, false, true, 0});
        doc.Recalculate();
        QVERIFY(doc.TVKette);
        PreviewModel m;
        const PreviewEdited edited{nullptr, nullptr, doc.TVKette, nullptr, nullptr};
        m.GFlaecheSetzen(int(PreviewKind::TV), doc.PlanmaxBreite, doc.PlanmaxHoehe, doc.TVKette->Null.X,
                         doc.TVKette->Null.Y, doc.GrafListe, edited, PreviewChains::Of(doc));
        const PreviewLayout& l = m.EditGFlaecheMax();
        const QSize ganz(l.paintWidth, l.paintHeight);
        PreviewDrawing zeichnung(m);
        const PlanDrawing teile([&](Canvas& c) { zeichnung.Begin(c); }, zeichnung.Parts(),
                                [&](Canvas& c, std::size_t i) { zeichnung.Part(c, i); },
                                [&](Canvas& c) { zeichnung.End(c); });
        const std::unique_ptr<DisplayList> alle = GanzeVorschau(m);
        const QRect drawn = [&] {
            const TRect e = alle->Bounds();
            return QRect(QPoint(e.Left, e.Top), QPoint(e.Right, e.Bottom)) & QRect(QPoint(0, 0), ganz);
        }();
        QVERIFY(!drawn.isEmpty());
        int verglichen = 0, mitBild = 0;
        // Steps not dividing the rows and columns of the drawing.
        for (int y = drawn.top(); y < drawn.bottom(); y += 173)
            for (int x = drawn.left(); x < drawn.right(); x += 211) {
                const QRect box(x, y, 190, 140);
                QImage einGanzes(box.size(), QImage::Format_RGB32);
                PaintArea({alle.get()}, box, ganz, 1.0, einGanzes);
                const QImage gespart = PaintOnce(teile, box, ganz, 1.0);
                QVERIFY2(gespart == einGanzes, QByteArray::number(x) + "," + QByteArray::number(y));
                ++verglichen;
                QImage weiss(box.size(), QImage::Format_RGB32);
                weiss.fill(Qt::white);
                mitBild += einGanzes != weiss;
            }
        // The boxes hold something of the plan, or the comparison says nothing.
        QVERIFY2(mitBild > verglichen / 4, QByteArray::number(mitBild) + " of " + QByteArray::number(verglichen));
    }

    void farTextsAreLeftOutOnlyWhereNothingOfThemShows() {
        // Texts just outside what shows, of the widest glyphs, a set
        // character width, turned, reach into it by their far end: they are
        // kept; the same texts far off are not.
        struct Fall {
            const char* text;
            std::int32_t width;
            std::int32_t escapement;
        };
        const Fall faelle[] = {
            {"WWWWWWWWWWWW", 0, 0},
            {"\xE2\x80\xA6\xE2\x80\xA6\xE2\x80\xA6", 0, 0}, // three ellipses
            {"MMMM", 40, 0},
            {"WWWWWWWW", 0, 900},
            {"@@@@@@", 0, 2700},
        };
        const QRectF sicht(300, 300, 40, 40);
        for (const Fall& f : faelle)
            for (const std::int32_t align : {0, 2 /* TA_RIGHT */, 6 /* TA_CENTER */}) {
                QImage mess(1, 1, QImage::Format_RGB32);
                QPainter mp(&mess);
                QtCanvas mass(mp, CanvasMapping::screen());
                mass.SichtbarAls(sicht);
                DisplayList liste(mass);
                liste.NurWasZeigt(true);
                liste.Font.Size = 20;
                liste.Font.Width = f.width;
                liste.Font.Escapement = f.escapement;
                liste.TextAlign = align;
                liste.Brush.Style = TBrushStyle::bsClear;
                // Anchors all round, each where the text's measured far end
                // just reaches the box, and one far off.
                const TSize e = liste.TextExtent(f.text);
                const std::int32_t w = e.cx, h = e.cy;
                const std::vector<TPoint> anker = {{340 + w - 6, 310}, {300 - w + 6, 310}, {310, 340 + h - 4},
                                                   {310, 300 - h + 4}, {320 + w / 2 - 2, 310}, {5000, 5000}};
                for (const TPoint& a : anker) liste.TextOut(a.X, a.Y, f.text);
                liste.Finish();
                QImage gespart(640, 640, QImage::Format_RGB32), ganz(640, 640, QImage::Format_RGB32);
                gespart.fill(Qt::white);
                ganz.fill(Qt::white);
                {
                    QPainter p(&gespart);
                    QtCanvas c(p, CanvasMapping::screen());
                    liste.Replay(c);
                }
                {
                    QPainter p(&ganz);
                    QtCanvas c(p, CanvasMapping::screen());
                    c.Font = liste.Font;
                    c.TextAlign = align;
                    c.Brush.Style = TBrushStyle::bsClear;
                    for (const TPoint& a : anker) c.TextOut(a.X, a.Y, f.text);
                }
                const QRect r = sicht.toRect();
                QVERIFY2(gespart.copy(r) == ganz.copy(r), QByteArray(f.text) + " align " + QByteArray::number(align));
            }
    }

    void anEndRecordedInRunsIsTheOneDrawnInOrder_afterEditsThatChangeWhatARunLeaves() {
        // Each element of the end fills with the colour the one before it
        // left and leaves its own: the runs recorded on several threads,
        // each from the state its run before left in the scene before, give
        // the calls of one canvas also when an edit changed those states.
        int farbe = 0;
        std::size_t elemente = 40;
        auto element = [&](Canvas& c, std::size_t e) {
            c.FillRect({std::int32_t(e), 20, std::int32_t(e) + 1, 30});
            c.Brush.Color = TColor(0x010203 * ((e * 7 + std::size_t(farbe)) % 50));
            c.MoveTo(std::int32_t(e + std::size_t(farbe)), 0);
        };
        PlanDrawing d([](Canvas& c) { c.Brush.Style = TBrushStyle::bsSolid; }, 3,
                      [](Canvas& c, std::size_t i) { c.FillRect({std::int32_t(i), 0, std::int32_t(i) + 1, 10}); },
                      [&](Canvas& c) {
                          for (std::size_t e = 0; e < elemente; ++e) element(c, e);
                      });
        d.endRange = [&](Canvas& c, std::size_t von, std::size_t bis) {
            for (std::size_t e = von; e < bis; ++e) element(c, e);
        };
        auto nacheinander = [](const PlanScene& scene) {
            RecordingCanvas c;
            for (const PlanScene::Part& p : scene.Parts()) p.list->Replay(c);
            return c.Text();
        };
        std::shared_ptr<const PlanScene> vorher;
        const struct {
            const char* what;
            int farbe;
            std::size_t elemente;
        } schritte[] = {{"first", 0, 40}, {"same", 0, 40}, {"other states", 3, 40}, {"one element more", 3, 41},
                        {"fewer than runs", 1, 5}, {"again", 2, 5}};
        for (const auto& s : schritte) {
            farbe = s.farbe;
            elemente = d.ends = s.elemente;
            std::exception_ptr failed;
            auto scene = PlanScene::Record(d, vorher.get(), TRect{}, failed);
            QVERIFY2(!failed, s.what);
            RecordingCanvas einer;
            d.begin(einer);
            for (std::size_t i = 0; i < d.parts; ++i) d.part(einer, i);
            d.end(einer);
            QVERIFY2(nacheinander(*scene) == einer.Text(), s.what);
            vorher = std::move(scene);
        }
    }

    void theEndFollowsTheLastPartsStateAndAnErrorInItShowsWhatItDrew() {
        // The end is recorded from the state the last part left; what it
        // draws up to an error shows and nothing is kept.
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
            const QRect r(0, 0, 50, 60);
            QImage img(50, 60, QImage::Format_RGB32);
            img.fill(Qt::black);
            if (fail) {
                QPainter p(&img);
                QVERIFY_THROWS_EXCEPTION(std::range_error, kept.paint(p, r, r, key({50, 60}), d));
            } else {
                img = Bild(kept, r, key({50, 60}), d);
            }
            QCOMPARE(img.pixelColor(39, 5), QColor(Qt::blue));
            QCOMPARE(img.pixelColor(5, 25), QColor(Qt::red));
            QCOMPARE(img.pixelColor(5, 45), fail ? QColor(Qt::white) : QColor(Qt::red));
            QCOMPARE(kept.holds({0, 0, 50, 60}, key({50, 60})), !fail);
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
            QVERIFY_THROWS_EXCEPTION(std::range_error, kept.paint(p, {0, 0, 50, 50}, {0, 0, 50, 50}, key(), failing));
        }
        QCOMPARE(img.pixelColor(15, 15), QColor(Qt::blue)); // what was drawn up to the error
        QVERIFY(!kept.holds({0, 0, 50, 50}, key()) && !kept.pending());
        {
            QPainter p(&img);
            QVERIFY_THROWS_EXCEPTION(std::range_error, kept.paint(p, {0, 0, 50, 50}, {0, 0, 50, 50}, key(), failing));
        }
        QCOMPARE(tries, 2);
    }
};

QTEST_MAIN(PlanImageTest)
#include "planimage_test.moc"
