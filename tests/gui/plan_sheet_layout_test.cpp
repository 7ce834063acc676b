// The whole sheet of every plan the tests know (the test plans, the samples
// that ship, the plans `bebtool gen` makes in several sizes and both
// title-block layouts): every box a switch shows and every text lies on the
// sheet, and no text lies over another, as the plan window draws the plan
// and as the printout (the PDF) does, with the real fonts. The boxes are the
// plan's own list of them (SchaltKaestenAlle). A fault names the plan, the
// elements and both texts.
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "core/plan/sheet_bounds.h"
#include "core/print/print_walk.h"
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

namespace {

// Each text as drawn: its cell turned as the text is and drawn in by a
// pixel (cells of neighbouring lines touch), and who drew it.
struct Text {
    QPolygonF umriss;
    QRectF zelle;
    std::string text;
    QString wer;
};

class TexteErfassen : public test::Erfassen {
public:
    using test::Erfassen::Erfassen;
    std::vector<Text> texte;
    QString wer;       // the element drawing now
    double innen = 1;  // device pixels

    void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override {
        if (text.find_first_not_of(' ') != std::string::npos)
            texte.push_back({GedrehterUmriss(x, y, text, innen), GedrehteZelle(x, y, text), text, wer});
        test::Erfassen::TextOut(x, y, text);
    }
};

QString Name(PlanEndElement e) {
    switch (e.art) {
    case PlanEndElement::Art::Signal: return "Signal " + QString::fromStdString(static_cast<TSignal*>(e.element)->FIndex);
    case PlanEndElement::Art::Strecke:
        return "Strecke " + QString::fromStdString(static_cast<TStrecke*>(e.element)->FIndex);
    case PlanEndElement::Art::Stempel:
        return "Stempel " + QString::fromStdString(static_cast<TStempel*>(e.element)->FIndex);
    }
    return {};
}

// The window's drawing at zoom, in the steps PaintPlan takes, so that each
// text knows its element.
std::vector<Text> Fenster(PlanDocument& doc, double zoom) {
    QImage img(int(doc.PlanmaxBreite * zoom) + 1, int(doc.PlanmaxHoehe * zoom) + 1, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    TexteErfassen c(p);
    c.wer = QStringLiteral("Schriftfeld");
    PaintPlanBegin(doc, c, zoom);
    for (TTeilVerb* t : PaintPlanTVs(doc)) {
        c.wer = "Teilverbindung " + QString::fromStdString(t->FIndex);
        PaintPlanTV(doc, *t, c, zoom);
    }
    const std::vector<PlanEndElement> order = PaintPlanEndOrder(doc);
    for (std::size_t i = 0; i < order.size(); ++i) {
        c.wer = Name(order[i]);
        PaintPlanEndRange(doc, c, zoom, order, i, i + 1);
    }
    return std::move(c.texte);
}

// The printout as the PDF is drawn (at a tenth of its resolution, the
// texts sized as in the PDF); each text is named by the element that draws
// the same text nearest to it in the window.
std::vector<Text> Pdf(PlanDocument& doc, const std::vector<Text>& fenster, double fensterZoom, double& px) {
    constexpr double kDpi = 600;
    px = kDpi / 25.4 / 10;
    QImage img(int(doc.PlanmaxBreite * px) + 1, int(doc.PlanmaxHoehe * px) + 1, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(0.1, 0.1);
    TexteErfassen c(p, CanvasMapping::metric(kDpi, kPdfTextDpi));
    c.innen = 10;
    PrintLayout l;
    l.PlanBreite = doc.PlanmaxBreite;
    l.PlanHoehe = doc.PlanmaxHoehe;
    PrintPlan(doc, c, l);
    for (Text& t : c.texte) {
        // The printer's device is ten times finer than the picture.
        t.umriss = QTransform::fromScale(0.1, 0.1).map(t.umriss);
        t.zelle = QTransform::fromScale(0.1, 0.1).mapRect(t.zelle);
        double best = 1e300;
        for (const Text& f : fenster) {
            if (f.text != t.text) continue;
            const QPointF d = f.zelle.center() / fensterZoom - t.zelle.center() / px;
            if (const double a = QPointF::dotProduct(d, d); a < best) best = a, t.wer = f.wer;
        }
    }
    return std::move(c.texte);
}

// Every box the plan shows that is not wholly on its sheet.
QStringList KaestenPruefen(PlanDocument& doc) {
    QStringList out;
    for (const SchaltKasten& k : SchaltKaestenAlle(doc))
        if (k.rahmen.Left < 0 || k.rahmen.Top < 0 || k.rahmen.Right > doc.PlanmaxBreite ||
            k.rahmen.Bottom > doc.PlanmaxHoehe)
            out << QStringLiteral("%1 lies at x %2 … %3, y %4 … %5, not wholly on the sheet")
                       .arg(QString::fromStdString(k.name))
                       .arg(k.rahmen.Left)
                       .arg(k.rahmen.Right)
                       .arg(k.rahmen.Top)
                       .arg(k.rahmen.Bottom);
    return out;
}

// What is wrong on the sheet of doc, drawn as texte at px device pixels per
// plan millimetre, where the program laid it out (eigen): a text off the
// sheet or over another. One text drawn twice at one place reads as one.
QStringList Pruefen(const PlanDocument& doc, const std::vector<Text>& texte, double px, bool eigen) {
    QStringList out;
    const QRectF blatt(0, 0, doc.PlanmaxBreite * px, doc.PlanmaxHoehe * px);
    const auto zitat = [](const Text& t) { return QStringLiteral("%1 \"%2\"").arg(t.wer, QString::fromStdString(t.text)); };
    if (!eigen) return out;
    for (const Text& t : texte)
        if (!blatt.adjusted(-1, -1, 1, 1).contains(t.zelle)) out << zitat(t) + QStringLiteral(" leaves the sheet");
    for (std::size_t i = 0; i < texte.size(); ++i)
        for (std::size_t j = i + 1; j < texte.size(); ++j) {
            const Text &a = texte[i], &b = texte[j];
            if (!a.zelle.intersects(b.zelle) || !a.umriss.intersects(b.umriss)) continue;
            const bool doppelt = a.text == b.text && (a.zelle.center() - b.zelle.center()).manhattanLength() < 1;
            if (!doppelt) out << zitat(a) + QStringLiteral(" meets ") + zitat(b);
        }
    return out;
}

// The generated plans: sizes from one TV of one section to six TVs and to
// twenty sections a TV (a row wider than A3), both title-block layouts, the
// 12-conductor line and 50 Hz.
const std::vector<plangen::TVPlanShape>& Erzeugte() {
    static const std::vector<plangen::TVPlanShape> formen = {
        {.tvs = 1, .sectionsPerTV = 1},
        {.tvs = 3, .sectionsPerTV = 4},
        {.tvs = 3, .sectionsPerTV = 4, .schDarst = 0},
        {.tvs = 4, .sectionsPerTV = 1},
        {.tvs = 2, .sectionsPerTV = 6},
        {.tvs = 6, .sectionsPerTV = 2, .schDarst = 0},
        {.tvs = 3, .sectionsPerTV = 10},
        {.tvs = 1, .sectionsPerTV = 20},
        {.tvs = 2, .sectionsPerTV = 3, .mehrleiter = true},
        {.tvs = 2, .sectionsPerTV = 3, .schDarst = 0, .hz50 = true},
    };
    return formen;
}

// Each plan in turn, opened as the window opens it; eigen where the program
// laid the plan out (the samples and the generated plans): a stored test
// plan keeps its user's layout as it is read (an element partly off the
// sheet, texts over others), but for its boxes, which the reader puts on
// the sheet.
void JederPlan(const std::function<void(const QString& name, PlanDocument& doc, bool eigen)>& f) {
    QtHost host;
    test::RecordingMessages msgs;
    for (const auto& e : std::filesystem::directory_iterator(std::string(BEB_TEST_DATA) + "/plans")) {
        PlanDocument doc(host);
        LoadFromFile(doc, e.path().string(), msgs);
        f(QString::fromStdString(e.path().filename().string()), doc, false);
    }
    for (const plangen::Beispiel& b : plangen::Beispiele()) {
        PlanDocument doc(host);
        std::string fehler;
        QVERIFY2(test::BeispielOeffnen(host, b, doc, msgs, fehler), fehler.c_str());
        f(QString::fromUtf8(b.datei), doc, true);
    }
    for (const plangen::TVPlanShape& form : Erzeugte()) {
        const QString name = QStringLiteral("gen %1 %2%3%4%5")
                                 .arg(form.tvs)
                                 .arg(form.sectionsPerTV)
                                 .arg(QString::fromUtf8(form.mehrleiter ? " mehrleiter" : ""))
                                 .arg(QString::fromUtf8(form.schDarst == 0 ? " schriftfeld0" : ""))
                                 .arg(QString::fromUtf8(form.hz50 ? " 50 Hz" : ""));
        {
            PlanDocument neu(host);
            plangen::GenPlanBauen(neu, form);
            std::string fehler;
            QVERIFY2(SpeichernUnter(neu, "erzeugt.beb", fehler), fehler.c_str());
        }
        PlanDocument doc(host);
        LoadFromFile(doc, "erzeugt.beb", msgs);
        f(name, doc, true);
    }
    // Band sections narrower than their texts, as a user may place them.
    {
        PlanDocument neu(host);
        plangen::GenPlanBauen(neu, {.tvs = 1, .sectionsPerTV = 4});
        std::vector<TKappaDaten>& k = neu.StreckeKette->Kappa;
        k[2].NAx2Kappa = k[1].NAx2Kappa + 8;
        k[3].NAx2Kappa = k[2].NAx2Kappa + 5;
        std::string fehler;
        QVERIFY2(SpeichernUnter(neu, "schmal.beb", fehler), fehler.c_str());
        PlanDocument doc(host);
        LoadFromFile(doc, "schmal.beb", msgs);
        f(QStringLiteral("gen 1 4, narrow band sections"), doc, true);
    }
}

} // namespace

class PlanSheetLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void everySheetKeepsItsBoxesAndTextsApart() {
        QStringList alle;
        std::size_t plaene = 0, texte = 0;
        JederPlan([&](const QString& name, PlanDocument& doc, bool eigen) {
            ++plaene;
            for (const QString& f : KaestenPruefen(doc)) alle << name + QStringLiteral(": ") + f;
            std::vector<Text> fenster;
            for (const double zoom : {3.0, 5.0}) {
                fenster = Fenster(doc, zoom);
                texte += fenster.size();
                for (const QString& f : Pruefen(doc, fenster, zoom, eigen))
                    alle << QStringLiteral("%1, window at zoom %2: %3").arg(name).arg(zoom).arg(f);
            }
            double px = 0;
            const std::vector<Text> pdf = Pdf(doc, fenster, 5.0, px);
            for (const QString& f : Pruefen(doc, pdf, px, eigen)) alle << QStringLiteral("%1, PDF: %2").arg(name, f);
        });
        for (const QString& f : alle) qWarning("%s", qPrintable(f));
        QVERIFY(plaene >= 10);
        QVERIFY(texte > 1000);
        QVERIFY2(alle.isEmpty(), qPrintable(QString::number(alle.size()) + QStringLiteral(" faults, listed above")));
    }

    // A generated plan is laid out in rows on a sheet that holds them, its
    // boxes all shown; one too large for the largest sheet keeps its pile.
    void generatedPlansTakeTheSheetThatHoldsThem() {
        QtHost host;
        PlanDocument klein(host);
        plangen::GenPlanBauen(klein, {.tvs = 3, .sectionsPerTV = 4});
        QCOMPARE(SchaltKaestenAlle(klein).size(), std::size_t(6));
        PlanDocument gross(host);
        plangen::GenPlanBauen(gross, {.tvs = 40, .sectionsPerTV = 2});
        QCOMPARE(gross.PlanmaxBreite, 420);
        for (const SchaltKasten& k : SchaltKaestenAlle(gross))
            QVERIFY2(k.rahmen.Left >= 0 && k.rahmen.Right <= 420 && k.rahmen.Top >= 0 && k.rahmen.Bottom <= 297,
                     k.name.c_str());
    }
};

QTEST_MAIN(PlanSheetLayoutTest)
#include "plan_sheet_layout_test.moc"
