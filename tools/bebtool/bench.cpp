// bebtool bench PLAN: every operation a user waits for on a large plan, each
// run several times in one process beside its baseline.
#include "bench.h"

#include "../../bench/matrix_baseline.h"

#include "core/base/display_list.h"
#include "core/tv/matrix_akku.h"
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/mouse_edit.h"
#include "core/app/editor_registry.h"
#include "core/plan/preview.h"
#include "core/plan/zoom.h"
#include "core/plan/plan_paint.h"
#include "core/plan/rescue_writer.h"
#include "core/signal/signal.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_context.h"
#include "core/tv/tv_editor.h"
#include "gui/app/memory_policy.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/canvas/text_cache.h"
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
#include <utility>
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

// The exposed part of a plan window as its paint events draw it, up to
// its final picture: the first paint records the plan when it is out of
// date and asks for the tiles, which the worker threads paint; the paint
// after them puts them together.
void Malen(PlanDocument& doc, gui::PlanImage& kept, double zoom, int w, int h, QImage* out = nullptr) {
    QImage eigenes;
    QImage& img = out ? *out : eigenes;
    img = QImage(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QRect r(0, 0, w, h);
    const gui::PlanImage::Key key = gui::PlanKeyOf(doc, zoom, false);
    {
        QPainter painter(&img);
        kept.paint(painter, r, r, key, gui::PlanDrawingOf(doc, zoom, false));
    }
    if (!kept.pending()) return;
    kept.settle();
    QPainter painter(&img);
    kept.paint(painter, r, r, key, gui::PlanDrawingOf(doc, zoom, false));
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
// The TV dialog on a TV in the middle of the plan, as the plan window runs
// it, its painting aside: opening, a current typed, and OK with the
// calculation the window does after it. Beside it the edit as the dialog
// made it before, with the whole plan calculated.
void TVDialogZeilen(PlanDocument& doc) {
    std::vector<TTeilVerb*> tvs;
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) tvs.push_back(t);
    if (tvs.empty()) return;
    TTeilVerb& tv = *tvs[tvs.size() / 2];
    int strom = 0;
    auto tippen = [&](TVEditor& ed) {
        const std::string text = ++strom % 2 ? "1,5" : "2,5";
        ed.Text(TVCtl::EditIB, EditText{text, int(text.size()), 0, 0});
        ed.Leave(TVCtl::EditIB);
        (void)ed.View();
    };
    for (const bool vorher : {false, true}) {
        TVPlanRefs refs = doc.TVDialogRefs();
        if (vorher) refs.RechnenTV = nullptr; // every edit calculates the whole plan
        std::optional<TVEditor> ed;
        auto zu = [&](bool ok) {
            if (!ed) return;
            if (ok) ed->Close(CloseWay::Ok);
            ed->Closed();
            ed.reset();
        };
        auto auf = [&] {
            zu(false);
            ed.emplace();
            ed->Open(refs, tv);
            (void)ed->View();
        };
        const std::string n = vorher ? "_ganz" : "";
        if (!vorher) Messen("tv_dialog_oeffnen", auf, [&] { zu(false); });
        Messen(("tv_dialog_aenderung" + n).c_str(), [&] { tippen(*ed); }, [&] { if (!ed) auf(); });
        if (!vorher)
            Messen("tv_dialog_ok", [&] {
                zu(true);
                doc.Recalculate();
            }, [&] {
                auf();
                tippen(*ed);
            });
        zu(true);
        doc.Recalculate();
    }
}

// The same dialog as the plan window opens it, through the editor registry:
// its editor acts on a working copy of the plan, so each key costs the
// copy's turn as well.
void TVDialogSitzungZeilen(PlanDocument& doc) {
    const EditorEntry* entry = EditorByForm("TTVElemEdit");
    std::uint32_t mitte = 0;
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) ++mitte;
    if (!entry || mitte == 0) return;
    mitte /= 2;
    DefaultHost host;
    Quiet messages;
    PrintSettings settings;
    EditorContext ctx{doc, host, messages, settings, {}, {}};
    ctx.pick = [mitte](std::uint32_t n) { return std::min(mitte, n - 1); };
    std::unique_ptr<EditorSession> s;
    auto auf = [&] {
        if (s) s->End(false);
        s = entry->open(ctx);
        if (s) (void)s->Editor().View();
    };
    int strom = 0;
    auto tippen = [&] {
        if (!s) return;
        AnyEditor& ed = s->Editor();
        std::size_t c = 0;
        while (c < ed.Count() && ed.Name(c) != "EditIB") ++c;
        const std::string text = ++strom % 2 ? "1,5" : "2,5";
        ed.Text(c, EditText{text, int(text.size()), 0, 0});
        ed.Leave(c);
        (void)ed.View();
    };
    Messen("tv_sitzung_oeffnen", auf, [&] {
        if (s) s->End(false);
        s.reset();
    });
    Messen("tv_sitzung_taste", tippen, [&] {
        if (!s) auf();
    });
    if (s) s->End(false);
    s.reset();
    doc.Recalculate();
}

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


// This program's own file, to start it again.
std::string EigeneDatei() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, std::size_t(n)) : std::string();
}

// Runs `bebtool bench-prozess WAS PATH` kRuns times, each in a new process,
// and prints the rows it reports (name wall cpu per line); returns them.
std::vector<std::pair<std::string, Zeit>> ProzessZeilen(const std::string& was, const std::string& path) {
    std::vector<std::pair<std::string, Zeit>> zeilen;
    const std::string exe = EigeneDatei();
    if (exe.empty()) return zeilen;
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
        if (!f) return zeilen;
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
            return zeilen;
        }
    }
    for (std::size_t k = 0; k < namen.size(); ++k)
        zeilen.emplace_back(namen[k], Ausgeben(namen[k].c_str(), wall[k], cpu[k]));
    return zeilen;
}

} // namespace

// One run in a process of its own (started by Bench): "rechnen" opens the
// plan and calculates it twice. Prints name wall cpu lines.
int BenchProzess(const std::string& was, const std::string& path) {
    gui::MemoryPolicyStart();
    DefaultHost host;
    host.useSystemClock = false;
    Quiet quiet;
    auto zeile = [](const char* name, const Marke& a) {
        const Marke e = Marke::Jetzt();
        std::printf("%s %.3f %.3f\n", name, std::chrono::duration<double, std::milli>(e.wall - a.wall).count(),
                    e.cpu - a.cpu);
    };
    auto doc = std::make_unique<PlanDocument>(host);
    if (was == "rechnen") {
        // The first calculation is the one opening does, timed within it;
        // then one an edit asks for, and a later one.
        auto rechnung = [](const char* name, const Rechenzeit& vor) {
            const Rechenzeit nach = RechenzeitBisher();
            std::printf("%s %.3f %.3f\n", name, nach.ms - vor.ms, nach.cpuMs - vor.cpuMs);
        };
        Rechenzeit vor = RechenzeitBisher();
        const Marke a = Marke::Jetzt();
        LoadFromFile(*doc, path, quiet);
        zeile("neuer_prozess_LoadFromFile", a);
        rechnung("neuer_prozess_DatenAktu_beim_oeffnen", vor);
        vor = RechenzeitBisher();
        doc->Recalculate();
        rechnung("neuer_prozess_DatenAktu_nach_oeffnen", vor);
        vor = RechenzeitBisher();
        doc->Recalculate();
        rechnung("neuer_prozess_DatenAktu_spaeter", vor);
        return 0;
    }
    return 2;
}

int Bench(const std::string& path, const std::string& gross) {
    // The program's own allocator settings, no other: the rows with memory
    // new to the process hand freed memory back themselves.
    gui::MemoryPolicyStart();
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
    {
        // A zoom step as the window takes it, to its final picture: the plan
        // recorded at the new zoom (the interface thread waits for that:
        // zoom_schritt_aufnehmen), the tiles of what shows painted by the
        // worker threads meanwhile standing in scaled.
        Malen(*doc, kept, 3.0, fw, fh);
        int schritt = 0;
        auto zoom = [&] { return ++schritt % 2 ? 3.1 : 3.0; };
        Messen("zoom_schritt_bis_bild", [&] { Malen(*doc, kept, zoom(), fw, fh); });
        Messen("zoom_schritt_aufnehmen", [&] {
            QImage img(fw, fh, QImage::Format_RGB32);
            QPainter painter(&img);
            const double z = zoom();
            kept.paint(painter, QRect(0, 0, fw, fh), QRect(0, 0, fw, fh), gui::PlanKeyOf(*doc, z, false),
                       gui::PlanDrawingOf(*doc, z, false));
        }, [&] { kept.settle(); });
        kept.settle();
    }
    {
        // The whole sheet on one thread at a zoom not shown before: its
        // texts' glyphs chosen at zoom 1 placed at the new size, against
        // every text shaped there. Then the same at many zooms, each text
        // placed also shaped in full and compared.
        int schritt = 0;
        auto blatt = [&] {
            const double zoom = 1.0 + 0.0625 * ++schritt;
            QImage img(PlanPixels(doc->PlanmaxBreite, 1.0), PlanPixels(doc->PlanmaxHoehe, 1.0), QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            gui::QtCanvas c(p);
            PaintPlan(*doc, c, zoom);
        };
        auto gelernt = [&] {
            gui::ClearTextCache();
            schritt = -1; // zoom 1
            blatt();
            schritt = 0;
        };
        Messen("blatt_neuer_zoom_texte_uebernommen", blatt, gelernt);
        Messen("blatt_neuer_zoom_alles_geformt", blatt, [&] {
            gui::ClearTextCache();
            schritt = 0;
        });
        gui::CheckTextShapes(true);
        gelernt();
        const gui::TextShapeCounts vorher = gui::CountedTextShapes();
        for (int i = 0; i < 24; ++i) blatt(); // zoom 1.0625 to 2.5
        const gui::TextShapeCounts z = gui::CountedTextShapes();
        gui::CheckTextShapes(false);
        std::printf("blatt_24_zooms_texte geformt=%llu uebernommen=%llu abweichend=%llu\n",
                    (unsigned long long)(z.geformt - vorher.geformt),
                    (unsigned long long)(z.uebernommen - vorher.uebernommen),
                    (unsigned long long)(z.abweichend - vorher.abweichend));
        gui::ClearTextCache();
    }
    // The TV and the signal dialog's preview box around a TV in the middle
    // of the plan, as the dialog paints it (its TVs recorded on the worker
    // threads), and recorded whole on one thread as it was before.
    if (doc->TVKette) {
        TTeilVerb* mitte = doc->TVKette;
        for (TTeilVerb* t = doc->TVKette; t && t->FTVNachF; t = t->FTVNachF->FTVNachF) mitte = mitte->FTVNachF;
        for (const PreviewKind art : {PreviewKind::TV, PreviewKind::Signal}) {
            PreviewModel m;
            PreviewEdited e;
            e.TT = mitte;
            e.SO = doc->Signalkette;
            m.GFlaecheSetzen(int(art), doc->PlanmaxBreite, doc->PlanmaxHoehe, mitte->Null.X, mitte->Null.Y,
                             doc->GrafListe, e, PreviewChains::Of(*doc));
            const PreviewLayout& l = m.EditGFlaecheMax();
            const QRect box(ClampScrollPosition(l.horzPosition, l.paintWidth, m.BoxWidth()),
                            ClampScrollPosition(l.vertPosition, l.paintHeight, m.BoxHeight()), m.BoxWidth(),
                            m.BoxHeight());
            const std::string name = art == PreviewKind::TV ? "tv_vorschau" : "signal_vorschau";
            QImage ziel(box.size(), QImage::Format_RGB32);
            auto vorschau = [&] {
                QPainter p(&ziel);
                p.translate(-box.topLeft());
                gui::VorschauMalen(p, m, box);
            };
            Messen(name.c_str(), vorschau);
            // The first opening in a process: no text of the preview's
            // zoom measured yet.
            Messen((name + "_kalt").c_str(), vorschau, [] { gui::ClearTextCache(); });
            Messen((name + "_ein_faden").c_str(), [&] {
                QImage bild(box.size(), QImage::Format_RGB32);
                bild.fill(Qt::white);
                QPainter p(&bild);
                p.setRenderHint(QPainter::TextAntialiasing, true);
                p.translate(-box.topLeft());
                gui::QtCanvas c(p, gui::CanvasMapping::screen());
                PaintPreview(m, c);
            });
        }
    }
    // The window's paths (opening, dialogs, drags, zooms, scrolling) are
    // measured in the program itself: scripts/messen.sh.
    {
        const auto zeilen = ProzessZeilen("rechnen", path);
        auto zeit = [&](const char* name) {
            for (const auto& [n, z] : zeilen)
                if (n == name) return z;
            return Zeit{};
        };
        // The first calculation after opening against a later one: at most 2.
        Verhaeltnis("neuer_prozess_DatenAktu_beim_oeffnen/spaeter", zeit("neuer_prozess_DatenAktu_beim_oeffnen"),
                    zeit("neuer_prozess_DatenAktu_spaeter"));
    }
    std::filesystem::remove_all(dir);
    TVDialogZeilen(*doc);
    TVDialogSitzungZeilen(*doc);
    MatrixZeilen(*doc);
    const Zeit readNeu = NeuMessen("ReadPlan_neu", doc, neu, [&] { ReadPlan(*doc, bytes, quiet, {}); });
    const Zeit loadNeu = NeuMessen("LoadFromFile_neu", doc, neu, [&] { LoadFromFile(*doc, path, quiet); });
    if (!gross.empty()) return Wachstum(host, path, bytes, gross, readNeu, loadNeu);
    return 0;
}

} // namespace bebtool
