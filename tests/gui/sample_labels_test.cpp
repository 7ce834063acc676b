// The sample plans that ship with the program show every text readable:
// drawn as the plan window draws them, with the real fonts, no text of the
// plan covers another and no figure filled after a text hides it. Every
// sample is taken from the list that makes them.
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "gui/services/qthost.h"
#include "recording_messages.h"
#include "text_boxes.h"

#include "sample_plan_files.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

using namespace beb;
using namespace beb::gui;
using beb::test::Erfasst;
using beb::test::Erfassen;

namespace {

// Whether a drawn line runs between the two boxes, along the gap or the
// overlap between them: two texts in neighbouring cells of one table, each
// fitted to its own cell, may touch at the rule that parts them.
bool LinieZwischen(const QRectF& a, const QRectF& b, const std::vector<QRectF>& linien) {
    const QRectF beide = a.united(b);
    for (const QRectF& l : linien) {
        const bool senkrecht = l.width() < l.height();
        if (senkrecht) {
            const double x = l.center().x();
            const bool trennt = (x >= std::min(a.right(), b.right()) - 2 && x <= std::max(a.left(), b.left()) + 2);
            if (trennt && l.top() <= beide.top() + 2 && l.bottom() >= beide.bottom() - 2) return true;
        } else {
            const double y = l.center().y();
            const bool trennt = (y >= std::min(a.bottom(), b.bottom()) - 2 && y <= std::max(a.top(), b.top()) + 2);
            if (trennt && l.left() <= beide.left() + 2 && l.right() >= beide.right() - 2) return true;
        }
    }
    return false;
}

bool Gleich(const QRectF& a, const QRectF& b) {
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
           std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

// The pairs of texts whose boxes overlap, in words; empty when none do.
QStringList Ueberdeckungen(const Erfasst& e) {
    QStringList out;
    const auto name = [](const Erfasst::Text& t) { return QString::fromStdString(t.text); };
    for (std::size_t i = 0; i < e.kaesten.size(); ++i) {
        // A pixel of the box's edge may touch what borders it.
        const QRectF a = e.kaesten[i].zelle.adjusted(1, 1, -1, -1);
        if (!a.isValid()) continue;
        for (std::size_t j = i + 1; j < e.kaesten.size(); ++j) {
            const QRectF b = e.kaesten[j].zelle.adjusted(1, 1, -1, -1);
            if (!b.isValid() || !a.intersects(b) || LinieZwischen(a, b, e.linien)) continue;
            // The same text twice at one place reads as one (the profile's
            // heights of conductors that hang level).
            if (e.kaesten[i].text == e.kaesten[j].text && Gleich(a, b)) continue;
            QString wo;
            QDebug(&wo) << a.intersected(b).toRect();
            out << QStringLiteral("\"%1\" covers \"%2\" at %3").arg(name(e.kaesten[i]), name(e.kaesten[j]), wo);
        }
    }
    // A figure filled after a text hides what of the text lies under it.
    for (const Erfasst::Flaeche& f : e.flaechen)
        for (std::size_t i = 0; i < f.texteDavor; ++i) {
            const QRectF a = e.kaesten[i].zelle.adjusted(1, 1, -1, -1);
            if (!a.isValid() || !f.umriss.intersects(QPolygonF(a))) continue;
            QString wo;
            QDebug(&wo) << f.umriss.boundingRect().toRect();
            out << QStringLiteral("\"%1\" lies under a figure at %2").arg(name(e.kaesten[i]), wo);
        }
    return out;
}

} // namespace

class SampleLabelsTest : public QObject {
    Q_OBJECT

private slots:
    void noTextOfASamplePlanCoversAnother() {
        QtHost host;
        test::RecordingMessages msgs;
        QStringList alle;
        QVERIFY(!plangen::Beispiele().empty());
        for (const plangen::Beispiel& b : plangen::Beispiele()) {
            // Made, saved and opened again, as the shipped file is.
            PlanDocument doc(host);
            std::string fehler;
            QVERIFY2(test::BeispielOeffnen(host, b, doc, msgs, fehler), fehler.c_str());
            // The plan window's first zoom and a closer one: font sizes are
            // whole pixels, so a text's width follows the zoom unevenly.
            for (const double zoom : {3.0, 5.0}) {
                QImage img(int(doc.PlanmaxBreite * zoom) + 1, int(doc.PlanmaxHoehe * zoom) + 1,
                           QImage::Format_RGB32);
                img.fill(Qt::white);
                Erfasst e;
                {
                    QPainter p(&img);
                    Erfassen c(p);
                    PaintPlan(doc, c, zoom);
                    e = c.erfasst;
                }
                if (const QString dir = qEnvironmentVariable("BEB_SCREENSHOT_DIR"); !dir.isEmpty())
                    img.save(dir + QStringLiteral("/%1 %2.png").arg(QString::fromUtf8(b.datei)).arg(zoom));
                const QStringList f = Ueberdeckungen(e);
                for (const QString& s : f) qWarning("%s, zoom %g: %s", b.datei, zoom, qPrintable(s));
                if (!f.isEmpty())
                    alle << QStringLiteral("%1, zoom %2: %3")
                                .arg(QString::fromUtf8(b.datei))
                                .arg(zoom)
                                .arg(f.join(QStringLiteral("; ")));
            }
        }
        QVERIFY2(msgs.texts.empty(), msgs.texts.empty() ? "" : msgs.texts.front().c_str());
        QVERIFY2(alle.isEmpty(), qPrintable(alle.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(SampleLabelsTest)
#include "sample_labels_test.moc"
