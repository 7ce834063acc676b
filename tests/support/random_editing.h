#pragma once
// Random editing of a plan through the dialogs' editor objects, as a user
// would: new signals and stamps, every control of the signal dialog, the
// stamp dialog's fields, names, kinds, links and deletion, and the project
// dialog's lists and positions, with values from a table of hostile entries.
// The choices come from a seeded generator (the test suite) or from a
// fuzzer's bytes; after a sequence, Pruefen says what no saved plan may show.
#include "core/base/cp1252.h"
#include "core/base/dump.h"
#include "core/base/errors.h"
#include "core/base/null_canvas.h"
#include "core/dialogs/controls.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_dump.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "core/plan/soundness.h"
#include "core/sheet/project_editor.h"
#include "core/signal/signal.h"
#include "core/signal/signal_editor.h"
#include "core/stamp/stamp.h"
#include "core/stamp/stamp_editor.h"
#include "core/stamp/stamp_links.h"
#include "core/tv/teilverb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace beb::test {

// Where the choices come from: a generator, or bytes that run out.
class Wahl {
public:
    explicit Wahl(std::uint32_t seed) : rng_(seed), bytes_(nullptr), n_(0) {}
    Wahl(const std::uint8_t* d, std::size_t n) : bytes_(d), n_(n) {}
    // 0 .. bis-1 (0 for bis 0).
    std::uint32_t bis(std::uint32_t bis) {
        if (bis == 0) return 0;
        if (!bytes_) return std::uniform_int_distribution<std::uint32_t>(0, bis - 1)(rng_);
        std::uint32_t v = 0;
        for (int k = 0; k < 2; ++k) v = (v << 8) | (i_ < n_ ? bytes_[i_++] : 0u);
        return v % bis;
    }
    bool aus() const { return bytes_ && i_ >= n_; }

private:
    std::mt19937 rng_;
    const std::uint8_t* bytes_;
    std::size_t n_;
    std::size_t i_ = 0;
};

// What a user may type or paste into any field.
inline const std::vector<std::string>& FeindlicheEingaben() {
    static const std::vector<std::string> t = {
        "", "-", ".", "1.5", "1,5", "1e308", "-2147483648", "2147483647", "\t", "\n", std::string(300, 'W'),
        "ΩÜß", "0", "12", "999999999", "2000000000", "-99999", "360", "-1"};
    return t;
}

// Names that meet: carried renames, copies' suffixes, long names alike at the start.
inline const std::vector<std::string>& StempelNamen() {
    static const std::vector<std::string> t = {
        "UW1", "UW2", "SSS-UW1", "SSS-UW2", "UW1 (2)", "UW10", std::string(49, 'L') + "a", std::string(49, 'L') + "b",
        "", "Anmerkung-1", "ΩÜß"};
    return t;
}

class ZufallsEditor {
public:
    ZufallsEditor(PlanDocument& doc, MessageService& msg) : doc_(doc), msg_(msg), proj_(doc.host()) {}

    // One dialog opened, a few of its controls used, and closed.
    void Schritt(Wahl& w) {
        switch (w.bis(5)) {
        case 0: SignalDialog(w, w.bis(3) == 0); break;
        case 1:
        case 2: StempelDialog(w, w.bis(3) == 0); break;
        case 3: ProjektDialog(w); break;
        default: Skizzenstempel(w); break;
        }
    }

private:
    template <class T, T* T::*Nach> static std::vector<T*> Liste(T* kopf) {
        std::vector<T*> v;
        for (T* e = kopf; e; e = e->*Nach) v.push_back(e);
        return v;
    }
    const std::string& Eingabe(Wahl& w) {
        const auto& t = FeindlicheEingaben();
        return t[w.bis(std::uint32_t(t.size()))];
    }

    void SignalDialog(Wahl& w, bool neu) {
        TSignal* s = nullptr;
        if (neu) {
            s = doc_.NewSignal();
            s->Null = {std::int32_t(w.bis(400)), std::int32_t(w.bis(280))};
            s->BezText.t = "S" + std::to_string(w.bis(5));
            s->SiArt = TEArt(std::uint8_t(TEArt::HlSignal) + w.bis(11));
            s->SetFFIndex(doc_.NeuerSignalIndex());
            s->SignalArtSetzen();
        } else {
            auto v = Liste<TSignal, &TSignal::FSINachF>(doc_.Signalkette);
            if (v.empty()) return;
            s = v[w.bis(std::uint32_t(v.size()))];
        }
        if (sig_.Begin(s, doc_.Signalkette, doc_.SignalZaehler)) {
            const auto& ctl = SigControls();
            for (std::uint32_t k = 0, n = 1 + w.bis(6); k < n; ++k) {
                const SigCtlInfo& c = ctl[w.bis(std::uint32_t(ctl.size()))];
                sig_.ClearMessages();
                switch (c.kind) {
                case SigCtlKind::NumEdit:
                    if (w.bis(4) == 0) Schritt(sig_, c.id, int(w.bis(3)) - 1);
                    else sig_.Text(c.id, EditText{Eingabe(w)});
                    break;
                case SigCtlKind::Edit:
                case SigCtlKind::ComboText: sig_.Text(c.id, EditText{Eingabe(w)}); break;
                case SigCtlKind::CheckBox: sig_.Check(c.id, w.bis(2) == 1); break;
                case SigCtlKind::RadioGroup: sig_.Choose(c.id, int(w.bis(5)) - 1, ""); break;
                case SigCtlKind::ComboList: {
                    const int n = int(sig_.View()[c.id].items.size());
                    sig_.Choose(c.id, int(w.bis(std::uint32_t(n + 1))) - 1, "");
                    break;
                }
                case SigCtlKind::Button:
                    // The delete button closes the dialog at once.
                    sig_.Click(c.id);
                    break;
                case SigCtlKind::ColorCombo: sig_.Color(c.id, TColor(w.bis(0x1000000))); break;
                default: break;
                }
                if (sig_.View().close) break;
                if (c.kind != SigCtlKind::Button && w.bis(3) == 0) sig_.Leave(c.id);
            }
            // "alles klar" (an element dialog closes every way).
            sig_.Close(CloseWay::Ok);
            sig_.End();
        }
        // After the dialog, as the plan window does.
        if (neu) {
            if (!s->Signaltot) doc_.SIAdd(s, msg_);
        } else if (s->Signaltot) {
            doc_.SIListeRaus(s);
        }
    }

    void StempelDialog(Wahl& w, bool neu) {
        TStempel* z = nullptr;
        if (neu) {
            static const TEArt arten[] = {TEArt::Anmerkung, TEArt::ZeiLinie, TEArt::ZeiVier,
                                          TEArt::UfwGleis,  TEArt::UfwSp,    TEArt::Sammelschiene};
            z = doc_.NewStempel();
            z->Null = {std::int32_t(w.bis(400)), std::int32_t(w.bis(280))};
            z->BezText.x = z->Null.X;
            z->BezText.y = z->Null.Y;
            z->ZeiArt = arten[w.bis(6)];
            z->SetFFIndex(doc_.NeuerStempelIndex());
            const std::string& t = StempelNamen()[w.bis(std::uint32_t(StempelNamen().size()))];
            switch (z->ZeiArt) {
            case TEArt::Anmerkung: z->BezText.t = "Anmerkung-" + std::to_string(doc_.StempelZaehler); break;
            case TEArt::UfwGleis: z->BezText.t = cutChars("OltgGleis-" + t, 50); break;
            case TEArt::UfwSp: z->BezText.t = cutChars("Speiseltg-" + t, 50); break;
            case TEArt::Sammelschiene: z->BezText.t = cutChars("SSS-" + t, 50); break;
            default: break;
            }
            z->StempelArtSetzen();
        } else {
            auto v = Liste<TStempel, &TStempel::FStempelNachF>(doc_.StempelKette);
            if (v.empty()) return;
            z = v[w.bis(std::uint32_t(v.size()))];
        }
        // A new stamp is not in the chain while its dialog is open.
        StampEditor ed;
        ed.Begin(*z, doc_.StempelKette, doc_.StempelZaehler);
        static const StampCtl zahlen[] = {
            StampCtl::NEZeichTextX, StampCtl::NEZeichTextY, StampCtl::NEZeichTextHoehe, StampCtl::NEZeichTextWinkel,
            StampCtl::NEZeikmY,     StampCtl::NEZeikmHoehe, StampCtl::NEZeiTextAbstand, StampCtl::NEIndexX,
            StampCtl::NEIndexY,     StampCtl::NEPfeilAbsX,  StampCtl::NERandBreite,     StampCtl::NEZeiMX,
            StampCtl::NEZeiMY,      StampCtl::NEZeiAX,      StampCtl::NEZeiAY,          StampCtl::NEZeiCX,
            StampCtl::NEZeiCY,      StampCtl::NEZeiAB,      StampCtl::NEZeiCD,          StampCtl::NESchAbsX,
            StampCtl::NESCHBezX,    StampCtl::NEZeiABreite};
        static const StampCtl nachbarn[] = {StampCtl::CBNachbarA, StampCtl::CBNachbarB, StampCtl::CBNachbarC,
                                            StampCtl::CBNachbarD};
        static const StampCtl loesen[] = {StampCtl::ButtonUfwA, StampCtl::ButtonUfwB, StampCtl::ButtonUfwC,
                                          StampCtl::ButtonUfwD};
        bool geloescht = false;
        for (std::uint32_t k = 0, n = 1 + w.bis(6); k < n && !geloescht; ++k) {
            ed.ClearMessages();
            switch (w.bis(9)) {
            case 0:
            case 1: {
                const StampCtl c = zahlen[w.bis(std::uint32_t(std::size(zahlen)))];
                ed.Text(c, EditText{Eingabe(w)});
                if (w.bis(2)) ed.Leave(c);
                break;
            }
            case 2:
            case 3: {
                const auto& namen = StempelNamen();
                ed.Text(StampCtl::EditZeiBezText,
                        EditText{w.bis(2) ? namen[w.bis(std::uint32_t(namen.size()))] : Eingabe(w)});
                if (w.bis(2)) ed.Leave(StampCtl::EditZeiBezText);
                break;
            }
            case 4: ed.Choose(StampCtl::CBZeichenart, int(w.bis(3)), ""); break;
            case 5: {
                const std::uint32_t end = w.bis(4);
                const auto kandidaten = ed.View()[nachbarn[end]].items;
                if (!kandidaten.empty()) {
                    const std::uint32_t i = w.bis(std::uint32_t(kandidaten.size()));
                    ed.Choose(nachbarn[end], int(i), kandidaten[i]);
                }
                break;
            }
            case 6: ed.Click(loesen[w.bis(4)]); break;
            case 7: ed.Check(w.bis(2) ? StampCtl::CheckBoxA : StampCtl::CheckBoxC, w.bis(2) == 1); break;
            default:
                ed.Click(StampCtl::ButtonZeiLoe);
                geloescht = ed.View().close;
                break;
            }
        }
        // "alles klar": refused while the name is doubled; the user then
        // gives the stamp a name of its own.
        if (!Schliesst(ed)) {
            ed.Text(StampCtl::EditZeiBezText, EditText{"Z-" + z->FIndex});
            if (!Schliesst(ed))
                ed.Text(StampCtl::EditZeiBezText, EditText{"Z-" + z->FIndex + "-" + std::to_string(w.bis(1000000))});
        }
        if (!Schliesst(ed)) {
            // Still refused: the user keeps editing; this sequence gives up on the stamp's name.
            return;
        }
        ed.End();
        if (neu) {
            if (!z->Stempeltot) doc_.StempelAdd(z);
        } else if (z->Stempeltot) {
            doc_.StempelListeRaus(z);
        }
    }

    void ProjektDialog(Wahl& w) {
        proj_.Oeffnen(*doc_.Schriftfeld, doc_.TVKette);
        for (std::uint32_t k = 0, n = 1 + w.bis(8); k < n; ++k) {
            std::int32_t zahl = 0;
            std::string t = Eingabe(w);
            try {
                zahl = std::int32_t(std::stoll(t));
            } catch (...) {
            }
            using C = ProjCtl;
            const EditText zahlText{std::to_string(zahl), 0, 0, 0};
            switch (w.bis(12)) {
            case 0: proj_.Click(C::ButtonGVNeu); break;
            case 1: proj_.Click(C::ButtonGVLoe); break;
            case 2: proj_.Click(C::ButtonSchAnf); break;
            case 3: proj_.Click(C::ButtonSchLoe); break;
            case 4: {
                // A grid cell entered, as the cell editors hand it on.
                const int spalte = int(w.bis(6));
                const int zeile = int(w.bis(std::uint32_t(doc_.Schriftfeld->SchAnzahl + 1)));
                proj_.Cell(C::SchAendGitter, zeile, spalte, int(w.bis(7)) - 1, t);
                break;
            }
            case 5: proj_.Text(C::NENAxGW, zahlText); break;
            case 6: proj_.Text(C::NENAyGW, zahlText); break;
            case 7: proj_.Text(C::NEGVyAN, zahlText); break;
            case 8: proj_.Text(C::NEGVAEBreit, zahlText); break;
            case 9: proj_.Choose(C::CBGVNr, int(w.bis(std::uint32_t(doc_.Schriftfeld->GVAnzahl))), ""); break;
            case 10: proj_.Click(C::ButtonSchUeber); break;
            default:
                // Many presses at once: the lists' caps.
                for (int i = 0; i < 120; ++i) proj_.Click(w.bis(2) ? C::ButtonSchAnf : C::ButtonGVNeu);
                break;
            }
            proj_.ClearMessages();
        }
    }

    // A stamp whose end names its own other end, as a damaged plan or sketch
    // may bring: the links are settled as loading settles them.
    void Skizzenstempel(Wahl& w) {
        auto v = Liste<TStempel, &TStempel::FStempelNachF>(doc_.StempelKette);
        if (v.size() < 2) return StempelDialog(w, true);
        // A stamp renamed after another and back: carried names.
        StampEditor ed;
        TStempel* z = v[w.bis(std::uint32_t(v.size()))];
        ed.Begin(*z, doc_.StempelKette, doc_.StempelZaehler);
        if (!ed.View()[StampCtl::EditZeiBezText].silver) {
            const std::string alt = z->BezText.t;
            ed.Text(StampCtl::EditZeiBezText, EditText{v[w.bis(std::uint32_t(v.size()))]->BezText.t + "X"});
            ed.Leave(StampCtl::EditZeiBezText);
            if (!ed.View()[StampCtl::EditZeiBezText].silver) {
                ed.Text(StampCtl::EditZeiBezText, EditText{alt});
                ed.Leave(StampCtl::EditZeiBezText);
            }
        }
        if (!Schliesst(ed)) ed.Text(StampCtl::EditZeiBezText, EditText{"Z-" + z->FIndex});
        if (Schliesst(ed)) ed.End();
    }

    // A step of a whole-number field's up-down, as the dialog makes it.
    template <class E> static void Schritt(E& ed, typename E::Ctl c, int delta) {
        const ControlView v = ed.View()[c];
        const std::int64_t next = std::clamp<std::int64_t>(std::int64_t(NumEditRead(v.text)) + delta, v.upDownMin,
                                                           std::max(v.upDownMin, v.upDownMax));
        ed.Text(c, EditText{std::to_string(next)});
    }
    // "alles klar": whether the dialog closes.
    static bool Schliesst(StampEditor& ed) {
        ed.ClearMessages();
        ed.Close(CloseWay::Ok);
        return ed.View().close;
    }

    PlanDocument& doc_;
    MessageService& msg_;
    SignalEditor sig_;
    ProjectEditor proj_;
};

// What no plan may show after editing: the soundness findings, a save that
// does not reopen the same, a calculation that gives a non-number. Empty
// when all holds.
inline std::vector<std::string> NachDemEditieren(PlanDocument& doc, MessageService& msg) {
    std::vector<std::string> out = PlanPruefen(doc);
    std::vector<std::uint8_t> bytes;
    try {
        bytes = WritePlan(doc);
        PlanDocument again(doc.host());
        ReadPlan(again, bytes, msg);
        // Saved again, the plan read back reads alike and saves the very same
        // bytes (the first reading derives values the edited plan has not
        // computed yet: technique texts, calculation fields).
        const auto zwei = WritePlan(again);
        PlanDocument dritte(doc.host());
        ReadPlan(dritte, zwei, msg);
        DumpWriter vorher, nachher;
        DumpPlan(vorher, again);
        DumpPlan(nachher, dritte);
        // Left out: the counters (no part of the file: reading sets them
        // from the last identifiers, while a dialog may have counted an
        // element that was never added), the hidden row 0, each row's
        // technique text and limits, which reading takes from the table, and
        // a signal's table offset, which reading sets to -7 for a mast turned
        // by 180 degrees.
        auto gespeichert = [](const DumpWriter& d) {
            static const char* const abgeleitet[] = {"Zaehler=", "TVNrmax=", ".GV[0].", ".GVTechnik=", ".GVBetrieb=",
                                                     ".GVKurz=", ".NAySigTab="};
            std::vector<std::string> z;
            for (const std::string& l : d.lines())
                if (std::none_of(std::begin(abgeleitet), std::end(abgeleitet),
                                 [&](const char* a) { return l.find(a) != std::string::npos; }))
                    z.push_back(l);
            return z;
        };
        if (gespeichert(vorher) != gespeichert(nachher)) {
            const auto x = gespeichert(vorher);
            const auto y = gespeichert(nachher);
            std::size_t i = 0;
            while (i < x.size() && i < y.size() && x[i] == y[i]) ++i;
            out.push_back("wieder gelesen anders: " + (i < x.size() ? x[i] : std::string("-")) + " / " +
                          (i < y.size() ? y[i] : std::string("-")));
        }
        if (const auto drei = WritePlan(dritte); drei != zwei) {
            std::size_t i = 0;
            while (i < zwei.size() && i < drei.size() && zwei[i] == drei[i]) ++i;
            out.push_back("gespeichert und wieder gelesen nicht gleich ab Byte " + std::to_string(i) + " von " +
                          std::to_string(zwei.size()));
        }
        for (const std::string& f : PlanPruefen(again)) out.push_back("wieder gelesen: " + f);
        again.Recalculate();
        for (const TTeilVerb* t = again.TVKette; t; t = t->FTVNachF)
            if (!std::isfinite(t->UTVRB) || !std::isfinite(t->UTVRK) || !std::isfinite(t->UTVRK3))
                out.push_back("TV " + t->FIndex + ": Ergebnis keine Zahl");
        NullCanvas canvas;
        PaintPlan(again, canvas, 3.0);
    } catch (const std::exception& e) {
        out.push_back(std::string("Speichern, Lesen, Rechnen oder Zeichnen: ") + e.what());
    }
    return out;
}

// The findings not already in `bekannt` (a test plan may bring faults of its
// own; editing must add none). Stamp names in parentheses are left out of
// the comparison, since editing renames.
inline std::vector<std::string> Neue(const std::vector<std::string>& befund, const std::vector<std::string>& bekannt) {
    auto ohneName = [](std::string t) {
        const std::size_t a = t.find(" ("), b = t.find(") ");
        if (a != std::string::npos && b != std::string::npos && b > a) t.erase(a, b - a + 1);
        return t;
    };
    std::vector<std::string> alt, neu;
    for (const std::string& t : bekannt) {
        alt.push_back(ohneName(t));
        alt.push_back("wieder gelesen: " + ohneName(t));
    }
    for (const std::string& t : befund)
        if (std::find(alt.begin(), alt.end(), ohneName(t)) == alt.end()) neu.push_back(t);
    return neu;
}

} // namespace beb::test
