// bebtool bench PLAN: every operation a user waits for on a large plan, each
// run several times in one process beside its baseline.
#include "bench.h"

#include "../../bench/matrix_baseline.h"

#include "core/app/memory.h"
#include "core/tv/matrix_akku.h"
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/mouse_edit.h"
#include "core/plan/preview.h"
#include "core/plan/zoom.h"
#include "core/plan/plan_paint.h"
#include "core/plan/rescue_writer.h"
#include "core/signal/signal.h"
#include "core/tv/teilverb.h"
#include "gui/canvas/band_replay.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/plan/dialogbase.h"
#include "gui/plan/plan_image.h"

#include <QImage>
#include <QPainter>

#include <limits.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <memory>
#include <optional>
#include <vector>

namespace bebtool {

namespace {

using namespace beb;

constexpr int kRuns = 7;

class Quiet : public MessageService {
public:
    MsgAnswer show(const std::string&, MsgKind) override { return MsgAnswer::Ok; }
};

struct Zeit {
    double min = 0, median = 0;
};

double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

Zeit MinMedian(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2]};
}

// A moment within a timed run from which it counts (the user's click where
// the run first does what comes before it).
struct Marke {
    std::chrono::steady_clock::time_point wall;
    double cpu = 0;
    static Marke Jetzt() { return {std::chrono::steady_clock::now(), CpuMs()}; }
};
std::optional<Marke> gAb;

Zeit Ausgeben(const char* name, const std::vector<double>& wall, const std::vector<double>& cpu) {
    const Zeit z = MinMedian(wall), c = MinMedian(cpu);
    std::printf("%s=%.2f/%.2f ms (cpu %.2f/%.2f ms)\n", name, z.min, z.median, c.min, c.median);
    return z;
}

// prepare runs untimed before each timed run. Wall time is what the user
// waits; the processor time beside it is steadier on a shared machine. A
// run that sets gAb is timed from there.
Zeit Messen(const char* name, const std::function<void()>& run, const std::function<void()>& prepare = {}) {
    std::vector<double> wall, cpu;
    for (int i = 0; i < kRuns; ++i) {
        if (prepare) prepare();
        gAb.reset();
        const Marke start = Marke::Jetzt();
        run();
        const Marke ende = Marke::Jetzt();
        const Marke ab = gAb.value_or(start);
        wall.push_back(std::chrono::duration<double, std::milli>(ende.wall - ab.wall).count());
        cpu.push_back(ende.cpu - ab.cpu);
    }
    return Ausgeben(name, wall, cpu);
}

void Verhaeltnis(const char* name, Zeit a, Zeit b) {
    std::printf("%s=%.2f/%.2f\n", name, b.min > 0 ? a.min / b.min : 0.0, b.median > 0 ? a.median / b.median : 0.0);
}

// The exposed part of a plan window as its paint event draws it: a backing
// image of that part, the plan copied in from the window's kept picture,
// which is drawn anew first when it is out of date.
void Malen(PlanDocument& doc, gui::PlanImage& kept, double zoom, int w, int h, QImage* out = nullptr) {
    QImage eigenes;
    QImage& img = out ? *out : eigenes;
    img = QImage(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    const QRect r(0, 0, w, h);
    kept.draw(painter, r, r, gui::PlanKeyOf(doc, zoom, false), gui::PlanDrawingOf(doc, zoom, false));
}

std::size_t BelegteBytes() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

long Seitenfehler() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt + u.ru_majflt;
}

// Messen, and the page faults of one more run.
Zeit SeitenfehlerMessen(const std::string& name, const std::function<void()>& run,
                        const std::function<void()>& prepare) {
    const Zeit z = Messen(name.c_str(), run, prepare);
    prepare();
    const long f0 = Seitenfehler();
    run();
    std::printf("%s_seitenfehler=%ld\n", name.c_str(), Seitenfehler() - f0);
    return z;
}

// Reading and opening with every page the document takes new to the process,
// as when a plan is opened first: the freed memory goes back to the system
// before each run. Prints the page faults of one such run.
Zeit NeuMessen(const std::string& name, std::unique_ptr<PlanDocument>& doc, const std::function<void()>& neu,
               const std::function<void()>& run) {
    auto frisch = [&] {
        doc.reset();
        malloc_trim(0);
        neu();
    };
    return SeitenfehlerMessen(name, run, frisch);
}

// The coupling matrix of one section: `faelle` current cases (two neighbouring
// sections in turn, the calculator kept as the TV calculation keeps it)
// beside the solves they perform, and that many single solves beside a plain
// LU solve of the same system in the same precision.
void MatrixSystem(const std::string& name, const MatrixSection& sec, const MatrixCurrents& cur, int faelle) {
    const auto nachbarn = matrixbench::Nachbarn(sec);
    TMatte m;
    // The case itself, not what it shares with the neighbour before.
    m.LoesungenTeilen = false;
    long long schritte = 0;
    auto faelleRechnen = [&](bool zaehlen) {
        for (int k = 0; k < faelle; ++k) {
            MatrixSection s = nachbarn[std::size_t(k & 1)];
            try {
                m.MatrixAkku(s, cur);
            } catch (const EMatrixError&) {
            }
            if (zaehlen) schritte += m.Zahler;
        }
    };
    faelleRechnen(true);
    std::printf("%s: %d Leiter, %lld Lösungen in %d Fällen\n", name.c_str(), std::clamp(sec.OLAZahl, 0, kMaxLeiter),
                schritte, faelle);

    MatrixSection s = sec;
    TMatte loeser;
    loeser.Sec = &s;
    loeser.MOLA = matrixbench::SetUpSystem(sec, cur);
    try {
        loeser.SystemLoesen();
    } catch (const EMatrixError& e) {
        std::printf("%s: %s\n", name.c_str(), e.what());
        return;
    }
    matrixbench::PlainLU lu;
    const std::string n = std::to_string(faelle);
    const Zeit fall = Messen((name + "_faelle_" + n).c_str(), [&] { faelleRechnen(false); });
    const Zeit loesungen = Messen((name + "_deren_loesungen").c_str(), [&] {
        for (long long k = 0; k < schritte; ++k) loeser.SystemLoesen();
    });
    Verhaeltnis((name + "_fall/loesungen").c_str(), fall, loesungen);
    const Zeit eine = Messen((name + "_loesung_" + n).c_str(), [&] {
        for (int k = 0; k < faelle; ++k) loeser.SystemLoesen();
    });
    const Zeit plain = Messen((name + "_plain_lu_" + n).c_str(), [&] {
        for (int k = 0; k < faelle; ++k) lu.Solve(loeser.MOLA);
    });
    Verhaeltnis((name + "_loesung/plain_lu").c_str(), eine, plain);
}

// The multi-conductor rows: the first calculated section of a TV on a
// multi-conductor line, else a new line's two-track profile (6 conductors),
// and always the 30-conductor profile.
void MatrixZeilen(PlanDocument& doc) {
    for (const TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
        if (!t->StrBezugSystem || !t->StrBezugSystem->Beproo) continue;
        for (std::size_t i = 1; i < t->TVBRech.size() && int(i) < t->TVAbschnittZahl; ++i) {
            const TAbBeleg& r = t->TVBRech[i];
            if (r.OLAZahl < 1 || !(r.NLaenge > 0) || !(r.KappaTV > 0)) continue;
            MatrixCurrents cur = MatrixStroeme(*t);
            // One case: the traction current, else the short circuit.
            if (cur.BStrom && cur.ITVB > 0) {
                cur.TKS1 = cur.TKS2 = false;
            } else if (cur.TKS1 && cur.ITVK > 0) {
                cur.BStrom = cur.TKS2 = false;
            } else {
                continue;
            }
            std::printf("matrix_plan: TV %s Abschnitt %zu\n", t->TV.c_str(), i);
            MatrixSystem("matrix_plan", MatrixEingabe(r, false), cur, 1000);
            MatrixSystem("matrix_30", matrixbench::Profil30(), matrixbench::Betrieb(), 50);
            return;
        }
    }
    MatrixSystem("matrix_zweigleisig", matrixbench::ProfilZweigleisig(), matrixbench::Betrieb(), 1000);
    MatrixSystem("matrix_30", matrixbench::Profil30(), matrixbench::Betrieb(), 50);
}

// The file's bytes, or false with the reason on standard error.
bool DateiLesen(const std::string& path, std::vector<std::uint8_t>& bytes) {
    try {
        bytes = ReadWholeFile(path);
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
}

// Growth: the larger plan GROSS read and opened beside the plan at PATH,
// with the memory of the previous document kept by the process (as when a
// second plan is opened) and new to it.
int Wachstum(DefaultHost& host, const std::string& path, const std::vector<std::uint8_t>& bytes,
             const std::string& gross, Zeit readNeu, Zeit loadNeu) {
    Quiet quiet;
    std::vector<std::uint8_t> grossBytes;
    if (!DateiLesen(gross, grossBytes)) return 1;
    std::unique_ptr<PlanDocument> doc;
    auto neu = [&] {
        doc.reset();
        doc = std::make_unique<PlanDocument>(host);
    };
    const Zeit read = SeitenfehlerMessen("behalten_ReadPlan", [&] { ReadPlan(*doc, bytes, quiet, {}); }, neu);
    const Zeit gRead = SeitenfehlerMessen("gross_ReadPlan", [&] { ReadPlan(*doc, grossBytes, quiet, {}); }, neu);
    Verhaeltnis("gross_ReadPlan/ReadPlan", gRead, read);
    const Zeit load = SeitenfehlerMessen("behalten_LoadFromFile", [&] { LoadFromFile(*doc, path, quiet); }, neu);
    const Zeit gLoad = SeitenfehlerMessen("gross_LoadFromFile", [&] { LoadFromFile(*doc, gross, quiet); }, neu);
    Verhaeltnis("gross_LoadFromFile/LoadFromFile", gLoad, load);
    const Zeit gReadNeu = NeuMessen("gross_ReadPlan_neu", doc, neu, [&] { ReadPlan(*doc, grossBytes, quiet, {}); });
    Verhaeltnis("gross_ReadPlan_neu/ReadPlan_neu", gReadNeu, readNeu);
    const Zeit gLoadNeu = NeuMessen("gross_LoadFromFile_neu", doc, neu, [&] { LoadFromFile(*doc, gross, quiet); });
    Verhaeltnis("gross_LoadFromFile_neu/LoadFromFile_neu", gLoadNeu, loadNeu);
    return 0;
}


// A plan window without its widgets: the interaction asks for repaints and
// the rescue file as it asks the window; the window's paint event is Malen
// with the window's whole key and the overlays, and once idle it hands the
// rescue file's bytes to its writer thread, as the program does.
class Fenster : public PlanUi, public ElementDialogs {
public:
    Fenster(PlanDocument& doc, double zoom, int w, int h) : doc_(doc), zoom_(zoom), w_(w), h_(h) {
        doc.FPlanZoom = zoom;
        in_.RettungImHintergrund(&schreiber_);
    }
    ~Fenster() override { in_.RettungAbschliessen(false); }

    PlanInteraction& In() { return in_; }
    gui::PlanImage& Bild() { return kept_; }

    void Malen() {
        QImage img(w_, h_, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        const QRect r(0, 0, w_, h_);
        kept_.draw(painter, r, r, gui::PlanKeyOf(doc_, zoom_, timer_), gui::PlanDrawingOf(doc_, zoom_, timer_));
        gui::QtCanvas canvas(painter, gui::CanvasMapping::screen());
        in_.PaintOverlay(canvas, zoom_, 0, 0, 0);
    }
    // The paint the edit asked for, then what the window does once idle:
    // the rest of the plan beyond what showed first, the rescue file.
    void Leerlauf() {
        Malen();
        Rest();
        in_.RettungJetzt();
    }
    void Rest() {
        while (kept_.restPending()) (void)kept_.drawRest(gui::PlanKeyOf(doc_, zoom_, timer_), gui::PlanDrawingOf(doc_, zoom_, timer_));
    }
    // Waits for the rescue file's writes (between runs, untimed).
    void Geschrieben() {
        in_.RettungAbschliessen(false);
        if (!in_.RettungsFehler().empty()) std::fprintf(stderr, "%s\n", in_.RettungsFehler().c_str());
    }

    // What the TV dialog leaves in the TV when its OK is pressed; the
    // timing starts there.
    std::function<void(TTeilVerb&)> tvDialog;

    bool NeuObjektAuswahl(TElement&, TEArt&, std::string&) override { return false; }
    std::int32_t Mehrfachauswahl(const OverlapDialog&) override {
        // The button of the candidate the user wants.
        for (std::int32_t r = 0; r < 64; ++r)
            if (KandidatAusModalResult(r) == wahl) return r;
        return mrCancel;
    }
    std::int32_t wahl = 1;
    void AlleObjekte(PlanDocument&, TElement&, TIDText&) override {}
    void Drucken() override {}
    void Neuzeichnen() override { gui::PlanEdited(kept_, doc_); }
    void OverlayNeuzeichnen() override {}
    void Pausenbild() override {}
    void Timer(bool an) override { timer_ = an; }
    void Flaechengroesse() override {}
    void SchalterGeaendert() override {}
    void Fehler(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    bool RettungImLeerlauf() override { return true; }

    bool editGleis(TGleis&, PlanDocument&, const DialogRequest&) override { return false; }
    bool editSignal(TSignal&, PlanDocument&, const DialogRequest&) override { return false; }
    bool editStrecke(TStrecke&, PlanDocument&, const DialogRequest&) override { return false; }
    bool editTV(TTeilVerb& e, PlanDocument&, const DialogRequest&, const std::vector<std::string>&) override {
        if (!tvDialog) return false;
        tvDialog(e);
        gAb = Marke::Jetzt();
        return true;
    }
    bool editStempel(TStempel&, PlanDocument&, const DialogRequest&) override { return false; }
    bool editSchriftfeld(PlanDocument&, std::int32_t&, std::int32_t&) override { return false; }

private:
    PlanDocument& doc_;
    double zoom_;
    int w_, h_;
    bool timer_ = false;
    Quiet quiet_;
    RettungsSchreiber schreiber_;
    PlanInteraction in_{doc_, *this, *this, quiet_};
    gui::PlanImage kept_;
};

// A point of the window (pixels) over the intermediate-values table of a TV
// the window shows, with the fewest other elements under it; wahl is the
// table's place in the candidate list (0: none found).
struct Tabelle {
    QPoint punkt;
    TTeilVerb* tv = nullptr;
    std::int32_t wahl = 0;
    std::int32_t treffer = 0;
};
// The place (1-based) of t's intermediate-values table in the candidate
// list; 0 where it is not listed.
std::int32_t TabellenKandidat(const PlanHitState& hit, const TTeilVerb& t) {
    for (std::size_t k = 0; k < hit.MF.size(); ++k)
        if (hit.MF[k].FF == t.FIndex && hit.MF[k].Bez.rfind("TV Zwischenwerte", 0) == 0) return std::int32_t(k + 1);
    return 0;
}

// Whether an element of TV t at the window point (X, Y) is among the
// candidates the hit test lists there: it lists the first ten in the order
// it walks the plan (title block, tracks, signals, TVs, lines, stamps).
bool Erreichbar(Fenster& f, const PlanDocument& doc, const TTeilVerb& t, int X, int Y) {
    f.In().MouseMove(true, X, Y);
    const PlanHitState& hit = f.In().Hit();
    if (hit.MFAnzahl < std::int32_t(kMaxKandidaten)) return true;
    for (const HitCandidate& c : hit.MF) {
        if (c.FF == t.FIndex) return true;
        if (c.Art == kKandidatStrecke) return true;
        for (const TStempel* z = doc.StempelKette; z; z = z->FStempelNachF)
            if (z->FIndex == c.FF) return true;
        if (c.Art != kKandidatTV) continue;
        // A TV after t in the chain: t comes before it.
        for (const TTeilVerb* v = t.FTVNachF; v; v = v->FTVNachF)
            if (v->FIndex == c.FF) return true;
    }
    return false;
}

// With nur, that TV's table only. With a move d, the table dropped d further
// on must still be among the candidates listed at the point d further on.
Tabelle TabellenPunkt(Fenster& f, PlanDocument& doc, double zoom, int w, int h, TTeilVerb* nur = nullptr,
                      QPoint d = {}) {
    auto frei = [&](const TTeilVerb& t, int X, int Y) {
        if (d.isNull()) return true;
        if (X + d.x() < 0 || Y + d.y() < 0 || X + d.x() >= w || Y + d.y() >= h) return false;
        return Erreichbar(f, doc, t, X + d.x(), Y + d.y());
    };
    Tabelle best;
    for (TTeilVerb* t = nur ? nur : doc.TVKette; t; t = nur ? nullptr : t->FTVNachF) {
        const TRect b = t->Bereich2;
        // Tables of a full plan overlap: a fine grid finds where the fewest do.
        for (int j = 1; j < 64; ++j) {
            for (int i = 1; i < 16; ++i) {
                const int X = PlanPixels(b.Left, zoom) + (PlanPixels(b.Right, zoom) - PlanPixels(b.Left, zoom)) * i / 16;
                const int Y = PlanPixels(b.Top, zoom) + (PlanPixels(b.Bottom, zoom) - PlanPixels(b.Top, zoom)) * j / 64;
                if (X < 0 || Y < 0 || X >= w || Y >= h) continue;
                f.In().MouseMove(true, X, Y);
                const PlanHitState& hit = f.In().Hit();
                if (best.tv && hit.MFAnzahl >= best.treffer) continue;
                if (const std::int32_t wahl = TabellenKandidat(hit, *t)) {
                    const Tabelle hier{QPoint(X, Y), t, wahl, hit.MFAnzahl};
                    if (frei(*t, X, Y)) best = hier;
                }
                if (best.treffer == 1) return best;
            }
        }
    }
    return best;
}

// The window's paths a user meets on a plan that is open: a drag of a TV's
// table (the press, one move and the drop, each with the hit test and the
// repaint it asks for) and an OK of the TV dialog (from the OK to the window
// idle again, the rescue file's bytes handed to the writer included).
void FensterZeilen(PlanDocument& doc, const std::filesystem::path& dir) {
    const double zoom = 3.0;
    const int w = 1200, h = 800;
    doc.Dateiretter = (dir / "rettung.beb").string();
    Fenster f(doc, zoom, w, h);
    // Opened and idle: the whole plan is drawn before the user acts.
    f.Malen();
    f.Rest();
    // The drags go there and back by 30 x 15 pixels.
    const QPoint weg(30, 15);
    const Tabelle tab = TabellenPunkt(f, doc, zoom, w, h, nullptr, weg);
    TTeilVerb* const tv = tab.tv;
    if (!tv) {
        std::printf("fenster: keine Tabelle im Fenster\n");
        return;
    }
    std::printf("fenster: TV %s bei %d,%d unter %d Elementen\n", tv->TV.c_str(), tab.punkt.x(), tab.punkt.y(),
                tab.treffer);
    f.wahl = tab.wahl;
    // Where several elements lie under the mouse, a press with Alt first
    // chooses one in the overlap dialog; the next press takes it (untimed
    // here: the user's choice comes between).
    // After a drop the table and the mouse stand over other elements, which
    // may hide the table there: its place in the list is found again, and
    // where it is not under the mouse, another point of it.
    auto kandidat = [&](bool alt, QPoint& at) {
        for (int versuch = 0; versuch < 2; ++versuch) {
            f.In().MouseMove(alt, at.x(), at.y());
            const PlanHitState& hit = f.In().Hit();
            if (const std::int32_t wahl = TabellenKandidat(hit, *tv)) {
                f.wahl = wahl;
                return hit.MFAnzahl;
            }
            const Tabelle neu = TabellenPunkt(f, doc, zoom, w, h, tv);
            if (!neu.tv) break;
            at = neu.punkt;
        }
        return 0;
    };
    auto vorwaehlen = [&](QPoint& at) {
        if (kandidat(true, at) < 2) return;
        f.In().MouseDown(MouseButton::Left, true, at.x(), at.y());
        f.Malen();
    };
    std::vector<double> druck[2], schritt[2], ablage[2];
    auto zeit = [](std::vector<double>* v, const Marke& a) {
        const Marke e = Marke::Jetzt();
        v[0].push_back(std::chrono::duration<double, std::milli>(e.wall - a.wall).count());
        v[1].push_back(e.cpu - a.cpu);
    };
    QPoint at = tab.punkt;
    for (int i = 0; i < kRuns; ++i) {
        // Back and forth, so that the table comes back to its place.
        const QPoint d = i % 2 ? -weg : weg;
        vorwaehlen(at);
        Marke a = Marke::Jetzt();
        f.In().MouseMove(true, at.x(), at.y());
        f.In().MouseDown(MouseButton::Left, true, at.x(), at.y());
        f.Malen();
        zeit(druck, a);
        // The table itself, not another element under the mouse.
        if (doc.DragMode != TDragModes::dmZiehen || !tv->ZiehTVZWerte) {
            std::printf("fenster: der Druck zieht nicht die Tabelle\n");
            return;
        }
        a = Marke::Jetzt();
        f.In().MouseMove(true, at.x() + d.x(), at.y() + d.y());
        f.Malen();
        zeit(schritt, a);
        a = Marke::Jetzt();
        f.In().MouseUp(at.x() + d.x(), at.y() + d.y());
        f.Leerlauf();
        zeit(ablage, a);
        f.Geschrieben();
        at += d;
    }
    // The first press after opening meets what the others find ready.
    std::printf("ziehen_erster_druck=%.2f ms (cpu %.2f ms)\n", druck[0][0], druck[1][0]);
    Ausgeben("ziehen_druecken", druck[0], druck[1]);
    Ausgeben("ziehen_bewegen", schritt[0], schritt[1]);
    Ausgeben("ziehen_loslassen", ablage[0], ablage[1]);

    // The TV dialog's OK: its traction current changed.
    const double strom = tv->ITVB;
    bool hin = false;
    f.tvDialog = [&](TTeilVerb& t) {
        hin = !hin;
        t.ITVB = hin ? strom * 1.25 + 1 : strom;
    };
    // The right button opens the dialog; where several elements lie under
    // the mouse, the overlap dialog asks first.
    Messen("dialog_ok_fenster", [&] {
        f.In().MouseMove(false, at.x(), at.y());
        f.In().MouseDown(MouseButton::Right, false, at.x(), at.y());
        f.In().MouseUp(at.x(), at.y());
        f.Leerlauf();
    }, [&] {
        f.Geschrieben();
        kandidat(false, at);
    });
    f.Geschrieben();
    if (!gAb) std::printf("dialog_ok_fenster: der Dialog wurde nicht geöffnet\n");
    tv->ITVB = strom;
    doc.Recalculate();
}

// The signal dialog's preview as it opens on the first signal: the part of
// the plan its box shows, at the zoom it opens with.
void VorschauZeile(PlanDocument& doc) {
    TSignal* s = doc.Signalkette;
    if (!s) return;
    Messen("signaldialog_vorschau", [&] {
        PreviewModel m;
        PreviewEdited edited;
        edited.SO = s;
        m.GFlaecheSetzen(2, doc.PlanmaxBreite, doc.PlanmaxHoehe, s->Null.X, s->Null.Y, doc.GrafListe, edited,
                         PreviewChains::Of(doc));
        const PreviewLayout& l = m.EditGFlaecheMax();
        const QRect box(ClampScrollPosition(l.horzPosition, l.paintWidth, m.BoxWidth()),
                        ClampScrollPosition(l.vertPosition, l.paintHeight, m.BoxHeight()), m.BoxWidth(),
                        m.BoxHeight());
        QImage img(box.size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        painter.translate(-box.topLeft());
        gui::VorschauMalen(painter, m, box);
    });
}

// The rest a window draws once idle after a paint of what shows, step by
// step as its idle timer does: the whole of it and its longest step (input
// waits for one step at most), each with its processor time.
struct RestZeit {
    double ganz = 0, ganzCpu = 0, laengster = 0, laengsterCpu = 0;
};
RestZeit RestSchritte(PlanDocument& doc, gui::PlanImage& kept, double zoom) {
    RestZeit z;
    const Marke a = Marke::Jetzt();
    Marke s = a;
    while (kept.restPending()) {
        (void)kept.drawRest(gui::PlanKeyOf(doc, zoom, false), gui::PlanDrawingOf(doc, zoom, false));
        const Marke e = Marke::Jetzt();
        const double ms = std::chrono::duration<double, std::milli>(e.wall - s.wall).count();
        if (ms > z.laengster) {
            z.laengster = ms;
            z.laengsterCpu = e.cpu - s.cpu;
        }
        s = e;
    }
    z.ganz = std::chrono::duration<double, std::milli>(s.wall - a.wall).count();
    z.ganzCpu = s.cpu - a.cpu;
    return z;
}

// A zoom step to a zoom the window has not shown before: every run a new one.
void ZoomZeile(PlanDocument& doc) {
    gui::PlanImage kept;
    const int fw = 1200, fh = 800;
    Malen(doc, kept, 3.0, fw, fh);
    double zoom = 3.0;
    Messen("zoomschritt_neu", [&] {
        zoom += 0.1;
        Malen(doc, kept, zoom, fw, fh);
    });
    // What the window does once idle after such a step: the rest of the
    // sheet around what showed, in steps; input waits for one step at most.
    std::vector<double> ganz[2], laengster[2];
    for (int i = 0; i < kRuns; ++i) {
        zoom += 0.1;
        Malen(doc, kept, zoom, fw, fh);
        const RestZeit z = RestSchritte(doc, kept, zoom);
        ganz[0].push_back(z.ganz);
        ganz[1].push_back(z.ganzCpu);
        laengster[0].push_back(z.laengster);
        laengster[1].push_back(z.laengsterCpu);
    }
    Ausgeben("zoomschritt_rest", ganz[0], ganz[1]);
    Ausgeben("zoomschritt_rest_laengster_schritt", laengster[0], laengster[1]);
}

// This program's own file, to start it again.
std::string EigeneDatei() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, std::size_t(n)) : std::string();
}

// Runs `bebtool bench-prozess WAS PATH` kRuns times, each in a new process,
// and prints the rows it reports (name wall cpu per line).
void ProzessZeilen(const std::string& was, const std::string& path) {
    const std::string exe = EigeneDatei();
    if (exe.empty()) return;
    std::vector<std::string> namen;
    std::vector<std::vector<double>> wall, cpu;
    auto quote = [](const std::string& t) {
        std::string q = "'";
        for (char c : t) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
    for (int i = 0; i < kRuns; ++i) {
        std::fflush(stdout);
        FILE* f = ::popen((quote(exe) + " bench-prozess " + was + " " + quote(path)).c_str(), "r");
        if (!f) return;
        char name[64];
        double w = 0, c = 0;
        while (std::fscanf(f, "%63s %lf %lf", name, &w, &c) == 3) {
            const auto it = std::find(namen.begin(), namen.end(), name);
            const std::size_t k = std::size_t(it - namen.begin());
            if (it == namen.end()) {
                namen.push_back(name);
                wall.emplace_back();
                cpu.emplace_back();
            }
            wall[k].push_back(w);
            cpu[k].push_back(c);
        }
        if (::pclose(f) != 0) {
            std::printf("%s: der neue Prozess schlug fehl\n", was.c_str());
            return;
        }
    }
    for (std::size_t k = 0; k < namen.size(); ++k) Ausgeben(namen[k].c_str(), wall[k], cpu[k]);
}

} // namespace

// One run in a process of its own (started by Bench): "oeffnen" opens the
// plan as the window does and paints what the window shows first;
// "rechnen" opens it and calculates it twice. Prints name wall cpu lines.
int BenchProzess(const std::string& was, const std::string& path) {
    SpeicherEinrichten();
    DefaultHost host;
    host.useSystemClock = false;
    Quiet quiet;
    auto zeile = [](const char* name, const Marke& a) {
        const Marke e = Marke::Jetzt();
        std::printf("%s %.3f %.3f\n", name, std::chrono::duration<double, std::milli>(e.wall - a.wall).count(),
                    e.cpu - a.cpu);
    };
    auto doc = std::make_unique<PlanDocument>(host);
    if (was == "oeffnen") {
        const Marke a = Marke::Jetzt();
        LoadFromFile(*doc, path, quiet);
        gui::PlanImage kept;
        Malen(*doc, kept, 3.0, 1200, 800);
        zeile("neuer_prozess_oeffnen_bis_gemalt", a);
        // Then the window is idle and draws the rest step by step.
        const RestZeit z = RestSchritte(*doc, kept, 3.0);
        std::printf("neuer_prozess_rest %.3f %.3f\n", z.ganz, z.ganzCpu);
        std::printf("neuer_prozess_rest_laengster_schritt %.3f %.3f\n", z.laengster, z.laengsterCpu);
        return 0;
    }
    if (was == "rechnen") {
        // Opening calculates the plan; the first calculation the user
        // asks for comes after it (an edit), then later ones.
        LoadFromFile(*doc, path, quiet);
        Marke a = Marke::Jetzt();
        doc->Recalculate();
        zeile("neuer_prozess_DatenAktu_nach_oeffnen", a);
        a = Marke::Jetzt();
        doc->Recalculate();
        zeile("neuer_prozess_DatenAktu_spaeter", a);
        return 0;
    }
    return 2;
}

int Bench(const std::string& path, const std::string& gross) {
    // The program's own allocator settings, no other: the rows with memory
    // new to the process hand freed memory back themselves.
    SpeicherEinrichten();
    DefaultHost host;
    host.useSystemClock = false;
    Quiet quiet;
    std::vector<std::uint8_t> bytes;
    if (!DateiLesen(path, bytes)) return 1;

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bebtool-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path copy = dir / "kopie.beb";

    const Zeit lesen = Messen("datei_lesen", [&] {
        std::ifstream f(path, std::ios::binary);
        f.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    });
    const Zeit schreiben = Messen("datei_schreiben", [&] {
        std::ofstream f(copy, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    });
    std::filesystem::remove(copy);
    const Zeit bytesZeit{lesen.min + schreiben.min, lesen.median + schreiben.median};

    std::unique_ptr<PlanDocument> doc;
    auto neu = [&] {
        doc.reset();
        doc = std::make_unique<PlanDocument>(host);
    };
    const Zeit read = Messen("ReadPlan", [&] { ReadPlan(*doc, bytes, quiet, {}); }, neu);
    Verhaeltnis("ReadPlan/bytes", read, bytesZeit);

    auto gelesen = [&] {
        neu();
        ReadPlan(*doc, bytes, quiet, {});
    };
    // Opening as the plan window does: reading, the first calculation, the switches.
    Messen("LoadFromFile", [&] { LoadFromFile(*doc, path, quiet); }, neu);
    const Zeit erste = Messen("DatenAktu_erste", [&] { doc->Recalculate(); }, gelesen);
    const Zeit spaeter = Messen("DatenAktu", [&] { doc->Recalculate(); });
    Verhaeltnis("DatenAktu_erste/DatenAktu", erste, spaeter);

    std::int64_t sections = 0;
    for (const TTeilVerb* t = doc->TVKette; t; t = t->FTVNachF) sections += t->TVAbschnittZahl - 1;
    {
        doc.reset();
        malloc_trim(0);
        const std::size_t vor = BelegteBytes();
        gelesen();
        doc->Recalculate();
        const std::size_t nach = BelegteBytes();
        std::printf("abschnitte=%lld\n", (long long)sections);
        std::printf("speicher_je_abschnitt=%.0f B\n",
                    sections > 0 ? double(nach > vor ? nach - vor : 0) / double(sections) : 0.0);
    }

    neu();
    LoadFromFile(*doc, path, quiet);
    const int fw = 1200, fh = 800; // a plan window's drawing area, scrolled to the top left
    gui::PlanImage kept;
    {
        // What the window keeps besides the plan: its picture, the shaped
        // texts and the formatted values.
        gui::ClearTextCache();
        malloc_trim(0);
        const std::size_t vor = BelegteBytes();
        Malen(*doc, kept, 3.0, fw, fh);
        std::printf("speicher_fenster=%.1f MB\n", double(BelegteBytes() - std::min(vor, BelegteBytes())) / 1e6);
    }
    // The window's picture, recorded and painted on several threads, must
    // be the picture one painter paints, pixel for pixel.
    for (const double zoom : {3.0, 1.0}) {
        const QSize gross(zoom == 3.0 ? fw : PlanPixels(doc->PlanmaxBreite, zoom),
                          zoom == 3.0 ? fh : PlanPixels(doc->PlanmaxHoehe, zoom));
        gui::PlanImage eigenes;
        QImage bild(gross, QImage::Format_RGB32);
        Malen(*doc, eigenes, zoom, gross.width(), gross.height(), &bild);
        QImage direkt(gross, QImage::Format_RGB32);
        direkt.fill(Qt::white);
        {
            QPainter p(&direkt);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            gui::QtCanvas c(p);
            PaintPlan(*doc, c, zoom);
        }
        std::printf("bild_wie_ein_maler_zoom%g=%s\n", zoom, bild == direkt ? "ja" : "NEIN");
    }
    // After an edit the window draws the plan anew; scrolling, uncovering
    // and the mouse's overlays copy the kept picture.
    Messen("malen_fenster_zoom3", [&] { Malen(*doc, kept, 3.0, fw, fh); }, [&] { kept.invalidate(); });
    Messen("malen_fenster_zoom3_behalten", [&] { Malen(*doc, kept, 3.0, fw, fh); });
    Messen("malen_blatt_zoom1", [&] { Malen(*doc, kept, 1.0, PlanPixels(doc->PlanmaxBreite, 1.0),
                                            PlanPixels(doc->PlanmaxHoehe, 1.0)); },
           [&] { kept.invalidate(); });
    Malen(*doc, kept, 3.0, fw, fh);
    Messen("ziehschritt", [&] { Malen(*doc, kept, 3.0, fw, fh); });
    // A dialog's OK on the first TV, which the window shows: its traction
    // current changes, the plan is calculated and the window painted again.
    if (doc->TVKette) {
        TTeilVerb& tv = *doc->TVKette;
        const double strom = tv.ITVB;
        bool hin = false;
        // Marked as the plan interaction marks a dialog's OK.
        Messen("dialog_ok", [&] {
            const PlanDocument::TVAbdruecke vorher = doc->TVZeichenAbdruecke();
            hin = !hin;
            tv.ITVB = hin ? strom * 1.25 + 1 : strom;
            doc->Recalculate();
            doc->NachAbdruckMarkieren(vorher);
            doc->Geaendert(tv);
            kept.editedMarked();
            Malen(*doc, kept, 3.0, fw, fh);
        });
        tv.ITVB = strom;
        doc->Recalculate();
    }
    auto oeffnen = [&] {
        auto d = std::make_unique<PlanDocument>(host);
        LoadFromFile(*d, path, quiet);
        gui::PlanImage neu;
        Malen(*d, neu, 3.0, fw, fh);
    };
    Messen("oeffnen_bis_gemalt", oeffnen);
    // As the first window of a program just started: no thread has shaped
    // a text yet (the memory is the process's own by now).
    Messen("oeffnen_bis_gemalt_kalt", oeffnen, [] {
        gui::StopBandWorkers();
        gui::ClearTextCache();
    });
    FensterZeilen(*doc, dir);
    VorschauZeile(*doc);
    ZoomZeile(*doc);
    ProzessZeilen("oeffnen", path);
    ProzessZeilen("rechnen", path);
    std::filesystem::remove_all(dir);
    MatrixZeilen(*doc);
    const Zeit readNeu = NeuMessen("ReadPlan_neu", doc, neu, [&] { ReadPlan(*doc, bytes, quiet, {}); });
    const Zeit loadNeu = NeuMessen("LoadFromFile_neu", doc, neu, [&] { LoadFromFile(*doc, path, quiet); });
    if (!gross.empty()) return Wachstum(host, path, bytes, gross, readNeu, loadNeu);
    return 0;
}

} // namespace bebtool
