// A new zoom places each text's glyphs, chosen at another zoom, with the
// advances and kerning of the new size: the pictures must be those of every
// text shaped at that size.
#include "test_shard.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "gui/canvas/qtcanvas.h"
#include "recording_messages.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include "../../bench/tv_plan_generator.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace beb;
using namespace beb::gui;

namespace {

// The window's first zoom; the whole sheet of every plan here shows on
// kGanz, so that each text has been shaped once.
constexpr double kLernZoom = 3.0;
const QSize kGanz(3600, 2800);

QImage Gemalt(PlanDocument& doc, double zoom, QSize groesse = {1500, 1100}) {
    QImage img(groesse, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QtCanvas c(p);
    PaintPlan(doc, c, zoom);
    return img;
}

// Texts on an image at a scale, each on its own line.
QImage Texte(const std::vector<std::string>& texte, double scale) {
    QImage img(900, 60 * int(texte.size()) + 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    CanvasMapping m;
    m.scale = scale;
    QtCanvas c(p, m);
    c.Font.Name = "Arial";
    c.Font.Size = 12;
    for (std::size_t i = 0; i < texte.size(); ++i) c.TextOut(5, 5 + 20 * std::int32_t(i), texte[i]);
    return img;
}

TextShapeCounts Seit(const TextShapeCounts& a) {
    const TextShapeCounts b = CountedTextShapes();
    return {b.geformt - a.geformt, b.uebernommen - a.uebernommen, b.untauglich - a.untauglich,
            b.abweichend - a.abweichend};
}

} // namespace

class TextZoomTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        CheckTextShapes(false);
        ClearTextCache();
    }

    void plansAtEveryZoomAsIfEachTextWereShapedThere() {
        DefaultHost host;
        host.useSystemClock = false; // the title block shows the time
        beb::test::RecordingMessages quiet;
        // The test's entries each take their share of the plans.
        const beb::test::TestShard shard = beb::test::TestShard::FromEnvironment();
        const auto erzeugt = [](plangen::TVPlanShape form) {
            return [form](PlanDocument& d) {
                plangen::BuildTVPlan(d, form);
                d.Recalculate();
            };
        };
        const std::vector<std::function<void(PlanDocument&)>> bauen = {
            [&](PlanDocument& d) { LoadFromFile(d, std::string(BEB_TEST_DATA) + "/plans/rich.beb", quiet); },
            [&](PlanDocument& d) { LoadFromFile(d, std::string(BEB_TEST_DATA) + "/plans/tvs.beb", quiet); },
            [&](PlanDocument& d) { LoadFromFile(d, std::string(BEB_TEST_DATA) + "/plans/signals.beb", quiet); },
            erzeugt({30, 3, false, true, 1}), // spread, both title-block layouts
            erzeugt({30, 2, false, true, 0}),
            erzeugt({8, 10, true, false, 1}), // the 12-conductor line
        };
        std::vector<std::pair<std::size_t, std::unique_ptr<PlanDocument>>> plaene;
        for (std::size_t k = 0; k < bauen.size(); ++k) {
            if (!shard.mine(k)) continue;
            plaene.emplace_back(k, std::make_unique<PlanDocument>(host));
            bauen[k](*plaene.back().second);
        }
        // The window's zooms from the smallest to beyond zoom 5, with sizes
        // between whole steps; each text placed is also shaped in full and
        // compared, and at some zooms the whole picture as well.
        const double zooms[] = {0.25, 0.4, 0.55, 0.8, 1.0, 1.2, 1.45, 1.7, 2.0, 2.35, 2.75, 3.3, 3.9, 4.6, 5.5, 6.6, 8.0};
        const double bildZooms[] = {0.4, 1.0, 1.7, 2.75, 5.5};
        CheckTextShapes(true);
        for (const auto& [n, plan] : plaene) {
            const QByteArray name = QByteArray::number(qulonglong(n));
            ClearTextCache();
            Gemalt(*plan, kLernZoom, kGanz);
            const TextShapeCounts vorher = CountedTextShapes();
            std::map<double, QImage> uebernommen;
            for (const double zoom : zooms) uebernommen[zoom] = Gemalt(*plan, zoom);
            const TextShapeCounts z = Seit(vorher);
            QVERIFY2(z.abweichend == 0, name);
            // Nearly every text takes its glyphs over; shaped are the texts
            // first met at a zoom (cut short to fit their cells).
            QVERIFY2(z.geformt * 20 <= z.uebernommen, name + " shaped " + QByteArray::number(qulonglong(z.geformt)) +
                                                          " of " + QByteArray::number(qulonglong(z.uebernommen + z.geformt)));
            for (const double zoom : bildZooms) {
                ClearTextCache();
                QVERIFY2(Gemalt(*plan, zoom) == uebernommen[zoom], name + " zoom " + QByteArray::number(zoom));
            }
        }
    }

    // Texts whose glyphs cannot be placed from another size's choice are
    // shaped in full at every size, and known as such.
    void textsPlacedOtherwiseAreShapedAtEverySize() {
        struct Fall {
            const char* text;
            bool uebernommen;
        };
        const Fall faelle[] = {
            {"BÜ 111,1 kV", true},
            {"AVATAR Tw.", true}, // kerned pairs
            {" ", true},
            {"Straße", true},
            {"0,0 \xc2\xb5H/km", true},          // two runs (a micro sign, then Latin)
            {"x\xe2\x9a\xa1y", false},           // a character the face lacks, from another font
            {"x\xf0\x9f\x98\x80y", false},       // a character outside the basic plane
            {"", false},
        };
        for (const Fall& f : faelle) {
            ClearTextCache();
            const QImage geformt = Texte({f.text}, 1.7);
            ClearTextCache();
            const TextShapeCounts anfang = CountedTextShapes();
            Texte({f.text}, 1.0);
            const TextShapeCounts gelernt = Seit(anfang);
            const TextShapeCounts vorher = CountedTextShapes();
            QVERIFY2(Texte({f.text}, 1.7) == geformt, f.text);
            const TextShapeCounts z = Seit(vorher);
            QVERIFY2(z.uebernommen == (f.uebernommen ? 1u : 0u), f.text);
            if (std::string(f.text).empty()) continue; // nothing drawn, nothing shaped
            QVERIFY2(gelernt.untauglich == (f.uebernommen ? 0u : 1u), f.text);
            QVERIFY2(z.geformt == (f.uebernommen ? 0u : 1u), f.text);
        }
    }
};

QTEST_MAIN(TextZoomTest)
#include "text_zoom_test.moc"
