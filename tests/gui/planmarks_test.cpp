// Edits record anew only the TVs they changed: after every edit the plan
// window's kept picture is the one a new window draws of the plan.
#include "core/plan/mouse_edit.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/zoom.h"
#include "core/signal/signal.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_editor.h"
#include "gui/plan/plan_image.h"
#include "recording_messages.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include "../../bench/tv_plan_generator.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace beb;
using namespace beb::gui;

namespace {

using beb::test::RecordingMessages;

// The plan window as the interaction sees it: its repaint after an edit goes
// through PlanEdited, as the window's does, and paints the whole area.
class Fenster : public PlanUi, public ElementDialogs {
public:
    Fenster(PlanDocument& doc, double zoom) : doc_(doc), zoom_(zoom) { doc.FPlanZoom = zoom; }

    PlanInteraction& In() { return in_; }

    PlanImage::Key Key() const { return PlanKeyOf(doc_, zoom_, timer_); }
    // The window's picture; parts counts the TVs recorded for it.
    QImage Bild() { return Malen(kept_, &parts); }
    // The picture a window opened now draws.
    QImage Neu() {
        PlanImage neu;
        return Malen(neu, nullptr);
    }

    std::atomic<int> parts{0};
    std::function<bool(TTeilVerb&)> tvDialog;
    std::function<bool(TSignal&)> signalDialog;

    bool NeuObjektAuswahl(TElement&, TEArt&, std::string&) override { return false; }
    std::int32_t Mehrfachauswahl(const OverlapDialog&) override { return mrCancel; }
    // The list of all elements chooses alle (a signal's identifier).
    TIDText alle;
    void AlleObjekte(PlanDocument&, TElement& gruppe, TIDText& id) override {
        gruppe = TElement::Signal;
        id = alle;
    }
    void Drucken() override {}
    void Neuzeichnen() override { PlanEdited(kept_, doc_); }
    void OverlayNeuzeichnen() override {}
    void Pausenbild() override {}
    void Timer(bool an) override { timer_ = an; }
    void Flaechengroesse() override {}
    void SchalterGeaendert() override {}
    void Fehler(const std::string& text) override { QFAIL(text.c_str()); }
    // A box an edit pushed partly off the sheet is moved back with a note.
    void Hinweis(const std::string&) override {}
    // The rescue file waits for an idle window, which never comes here.
    bool RettungImLeerlauf() override { return true; }

    bool editGleis(TGleis&, PlanDocument&, const DialogRequest&) override { return false; }
    bool editSignal(TSignal& s, PlanDocument&, const DialogRequest&) override {
        return signalDialog && signalDialog(s);
    }
    bool editStrecke(TStrecke&, PlanDocument&, const DialogRequest&) override { return false; }
    bool editTV(TTeilVerb& t, PlanDocument&, const DialogRequest&, const std::vector<std::string>&) override {
        return tvDialog && tvDialog(t);
    }
    bool editStempel(TStempel&, PlanDocument&, const DialogRequest&) override { return false; }
    bool editSchriftfeld(PlanDocument&, std::int32_t&, std::int32_t&) override { return false; }

private:
    QImage Malen(PlanImage& image, std::atomic<int>* count) {
        const PlanImage::Key k = Key();
        QImage img(k.area, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        PlanDrawing d = PlanDrawingOf(doc_, k.zoom, k.timerRunning);
        if (count) {
            *count = 0;
            d.part = [count, part = d.part](Canvas& c, std::size_t i) {
                ++*count; // parts are recorded on several threads
                part(c, i);
            };
        }
        const QRect all(QPoint(0, 0), k.area);
        image.paint(p, all, all, k, d);
        // The tiles it asked for, painted off this thread, then put on the picture.
        image.settle();
        image.paint(p, all, all, k, d);
        return img;
    }

    PlanDocument& doc_;
    double zoom_;
    bool timer_ = false;
    RecordingMessages quiet_;
    PlanInteraction in_{doc_, *this, *this, quiet_};
    PlanImage kept_;
};

// A point (pixels) over one of the frames of the element id (each shifted
// by off) where nothing else lies.
bool Punkt(Fenster& f, PlanDocument& doc, std::initializer_list<TRect> frames, TPoint off, const TIDText& id,
           QPoint& at) {
    const double z = doc.FPlanZoom;
    for (TRect b : frames) {
        b = {b.Left + off.X, b.Top + off.Y, b.Right + off.X, b.Bottom + off.Y};
        for (int j = 1; j < 16; ++j) {
            for (int i = 1; i < 16; ++i) {
                const int X = PlanPixels(b.Left, z) + (PlanPixels(b.Right, z) - PlanPixels(b.Left, z)) * i / 16;
                const int Y = PlanPixels(b.Top, z) + (PlanPixels(b.Bottom, z) - PlanPixels(b.Top, z)) * j / 16;
                f.In().MouseMove(true, X, Y);
                const PlanHitState& hit = f.In().Hit();
                if (hit.MFAnzahl == 1 && hit.MF[0].FF == id) {
                    at = {X, Y};
                    return true;
                }
            }
        }
    }
    return false;
}

// Over a part of t (its table, current box or sketch).
bool TVPunkt(Fenster& f, PlanDocument& doc, const TTeilVerb& t, QPoint& at) {
    return Punkt(f, doc, {t.Bereich2, t.Bereichkm, t.FPoints}, {}, t.FIndex, at);
}

// Over a signal's symbol or its kilometre, whose frames lie at its origin.
bool SignalPunkt(Fenster& f, PlanDocument& doc, TSignal*& gefunden, QPoint& at) {
    for (TSignal* s = doc.Signalkette; s; s = s->FSINachF)
        if (Punkt(f, doc, {s->FPoints, s->Bereichkm}, s->Null, s->FIndex, at)) {
            gefunden = s;
            return true;
        }
    return false;
}

std::vector<TTeilVerb*> TVs(const PlanDocument& doc) {
    std::vector<TTeilVerb*> v;
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) v.push_back(t);
    return v;
}

std::set<const TTeilVerb*> Markiert(const PlanDocument& doc, std::vector<std::uint64_t>& marken) {
    std::set<const TTeilVerb*> s;
    std::size_t k = 0;
    for (const TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF, ++k) {
        if (k < marken.size() && marken[k] != t->Zeichenmarke) s.insert(t);
        if (k >= marken.size()) marken.push_back(0);
        marken[k] = t->Zeichenmarke;
    }
    return s;
}

} // namespace

class PlanMarksTest : public QObject {
    Q_OBJECT
private slots:
    void everyEditLooksAsIfDrawnAnew_andRecordsOnlyWhatItChanged() {
        DefaultHost host;
        host.useSystemClock = false; // the title block shows the time
        RecordingMessages quiet;
        struct Plan {
            const char* name;
            bool rechnetImDialog;
            double zoom;
            std::function<void(PlanDocument&)> make;
        };
        const Plan plans[] = {
            {"tvs.beb", true, 2.0,
             [&](PlanDocument& d) { LoadFromFile(d, std::string(BEB_TEST_DATA) + "/plans/tvs.beb", quiet); }},
            // Spread as users place elements: every table has a free corner.
            {"generated", false, 2.0,
             [](PlanDocument& d) {
                 plangen::BuildTVPlan(d, {12, 3, false, true});
                 d.Recalculate();
             }},
        };
        for (const Plan& plan : plans) {
            PlanDocument doc(host);
            plan.make(doc);
            Fenster f(doc, plan.zoom);
            // A TV takes its frames from the layout of the drawing before.
            f.Neu();
            std::vector<std::uint64_t> marken;
            Markiert(doc, marken);
            QImage bild = f.Bild();
            // TVs the mouse reaches alone.
            std::vector<TTeilVerb*> tvs;
            for (TTeilVerb* t : TVs(doc)) {
                QPoint p;
                if (TVPunkt(f, doc, *t, p)) tvs.push_back(t);
            }
            QVERIFY2(tvs.size() >= 3, plan.name);

            struct Schritt {
                const char* what;
                std::function<void()> edit;
                bool ganz;     // records every TV anew
                bool anders;   // the picture changes
            };
            TTeilVerb* a = tvs[0];
            TTeilVerb* b = tvs[1];
            TTeilVerb* c = tvs[2];
            QPoint at;
            // The TV dialog's rules, as its OK leaves the TV.
            auto tvDialog = [&](const std::function<void(TVEditor&)>& op) {
                f.tvDialog = [&doc, op](TTeilVerb& t) {
                    TVEditor e;
                    e.Open(doc.TVDialogRefs(), t);
                    op(e);
                    return true;
                };
            };
            // A right click opens the dialog of t, or of the next TV the
            // mouse reaches alone when an earlier edit covered t.
            auto rechts = [&](TTeilVerb*& t) {
                std::vector<TTeilVerb*> alle = TVs(doc);
                std::rotate(alle.begin(), std::find(alle.begin(), alle.end(), t), alle.end());
                const auto erreicht =
                    std::find_if(alle.begin(), alle.end(), [&](TTeilVerb* u) { return TVPunkt(f, doc, *u, at); });
                QVERIFY(erreicht != alle.end());
                t = *erreicht;
                f.In().MouseDown(MouseButton::Right, false, at.x(), at.y());
                f.In().MouseUp(at.x(), at.y());
            };
            const Schritt schritte[] = {
                {"click marks a TV",
                 [&] {
                     QVERIFY(TVPunkt(f, doc, *a, at));
                     f.In().MouseDown(MouseButton::Left, false, at.x(), at.y());
                     f.In().MouseUp(at.x(), at.y());
                 },
                 false, true},
                {"drag press",
                 [&] {
                     QVERIFY(TVPunkt(f, doc, *b, at));
                     f.In().MouseDown(MouseButton::Left, true, at.x(), at.y());
                     QCOMPARE(doc.DragMode, TDragModes::dmZiehen);
                 },
                 false, true},
                {"drag drop",
                 [&] {
                     f.In().MouseMove(true, at.x() + 40, at.y() + 20);
                     f.In().MouseUp(at.x() + 40, at.y() + 20);
                 },
                 false, true},
                {"click marks a signal",
                 [&] {
                     TSignal* s = nullptr;
                     QVERIFY(SignalPunkt(f, doc, s, at));
                     f.In().MouseDown(MouseButton::Left, false, at.x(), at.y());
                     f.In().MouseUp(at.x(), at.y());
                     QVERIFY(s->Marked());
                 },
                 false, true},
                {"signal drag press",
                 [&] {
                     TSignal* s = nullptr;
                     QVERIFY(SignalPunkt(f, doc, s, at));
                     f.In().MouseDown(MouseButton::Left, true, at.x(), at.y());
                     QCOMPARE(doc.DragMode, TDragModes::dmZiehen);
                 },
                 false, true},
                {"signal drag drop",
                 [&] {
                     f.In().MouseMove(true, at.x() + 30, at.y() - 20);
                     f.In().MouseUp(at.x() + 30, at.y() - 20);
                 },
                 false, true},
                {"TV dialog: traction current",
                 [&] {
                     tvDialog([](TVEditor& e) {
                         e.Text(TVCtl::EditIB, EditText{"777", 3, 0, 0});
                         e.Leave(TVCtl::EditIB);
                     });
                     rechts(c);
                 },
                 false, true},
                {"TV dialog: the table's place",
                 [&] {
                     tvDialog([](TVEditor& e) { e.Text(TVCtl::NENAxZW, EditText{"60", 2, 0, 0}); });
                     rechts(a);
                 },
                 false, true},
                {"TV dialog: the left earthing at another signal",
                 [&] {
                     const std::string key = doc.Signalkette->SignalKey();
                     tvDialog([key](TVEditor& e) { e.Choose(TVCtl::CBTVLinks, -1, key); });
                     rechts(b);
                 },
                 false, false},
                {"TV dialog: deleted",
                 [&] {
                     tvDialog([](TVEditor& e) { e.Click(TVCtl::ButtonTVLoe); });
                     rechts(c);
                 },
                 true, true},
                {"signal dialog: renamed",
                 [&] {
                     bool offen = false;
                     f.signalDialog = [&offen](TSignal& sig) {
                         sig.BezText.t = "Umbenannt";
                         offen = true;
                         return true;
                     };
                     f.alle = doc.Signalkette->FIndex;
                     f.In().ObjekteAlle();
                     QVERIFY(offen);
                 },
                 // The signal draws anew every time; only the TVs it changed are recorded.
                 false, false},
                // The plan calculated as it stands: only the TVs reading the
                // signal are calculated and compared after these.
                {"signal dialog: moved",
                 [&] {
                     f.signalDialog = [](TSignal& sig) {
                         sig.Null.X += 7;
                         return true;
                     };
                     f.In().ObjekteAlle();
                 },
                 false, true},
                {"signal dialog: another cable",
                 [&] {
                     f.signalDialog = [](TSignal& sig) {
                         sig.rFFaktor = 3;
                         sig.SKabel.Kennstzahl = "A2Y";
                         return true;
                     };
                     f.In().ObjekteAlle();
                 },
                 false, false},
                {"signal dialog: nothing changed",
                 [&] {
                     f.signalDialog = [](TSignal&) { return true; };
                     f.In().ObjekteAlle();
                 },
                 false, false},
                {"sketch switched", [&] { f.In().Lageplan(); }, true, true},
                {"sketch switched back", [&] { f.In().Lageplan(); }, true, true},
            };
            for (const Schritt& s : schritte) {
                const QByteArray what = QByteArray(plan.name) + ": " + s.what;
                const std::uint64_t stand = doc.ZeichenStandAlle();
                s.edit();
                if (QTest::currentTestFailed()) QFAIL(what);
                const std::set<const TTeilVerb*> markiert = Markiert(doc, marken);
                const QImage nachher = f.Bild();
                const int parts = f.parts;
                QVERIFY2(nachher == f.Neu(), what);
                if (s.anders) QVERIFY2(nachher != bild, what);
                // Only the TVs marked are recorded anew, or all of them. A
                // plan whose calculation a dialog switches off while it is
                // open (multi-conductor lines) draws all anew after it.
                const bool alle = doc.ZeichenStandAlle() != stand;
                QVERIFY2(alle == s.ganz || (plan.rechnetImDialog && !s.ganz), what);
                const int erwartet = alle ? int(TVs(doc).size()) : int(markiert.size());
                QVERIFY2(parts == erwartet,
                         what + " parts " + QByteArray::number(parts) + " of " + QByteArray::number(erwartet));
                bild = nachher;
            }

            // Once the TVs are laid out, a redraw that marks nothing records
            // nothing; and a TV changed without its mark shows that the
            // comparisons above can fail.
            for (int i = 0; i < 2; ++i) {
                f.Neu();
                f.Bild();
                doc.NurMarkierteGeaendert();
                f.Neuzeichnen();
            }
            QImage ohne = f.Bild();
            QVERIFY2(ohne == f.Neu() && f.parts == 0, plan.name);
            for (TTeilVerb* t : TVs(doc)) t->SetMarked(!t->Marked()); // as clicks do
            doc.NurMarkierteGeaendert();
            f.Neuzeichnen();
            ohne = f.Bild(); // first: a new window's drawing marks the TV as it lays it out
            QCOMPARE(f.parts.load(), 0);
            QVERIFY2(ohne != f.Neu(), plan.name);
        }
    }
};

QTEST_MAIN(PlanMarksTest)
#include "planmarks_test.moc"
