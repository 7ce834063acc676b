#pragma once
// Random editing of a plan through every dialog the editor registry lists,
// as a user would: a dialog opened on the plan (new signals and stamps as the
// plan window makes them, too), random actions on random controls with
// entries from a table of hostile values, the dialogs it asks for followed to
// their end, closed in one of the ways a user closes it, and then what the
// plan window does after a dialog. The choices come from a seeded generator
// (the test suite) or from a fuzzer's bytes. What an action must never do
// (throw, say more than one message, show a value its field refuses, refuse
// without a word) is noted as it happens; after a sequence, NachDemEditieren
// says what no saved plan may show.
#include "core/app/editor_registry.h"
#include "core/base/cp1252.h"
#include "core/base/dump.h"
#include "core/base/errors.h"
#include "core/base/null_canvas.h"
#include "core/dialogs/chooser.h"
#include "core/dialogs/field_rules.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_dump.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "core/plan/soundness.h"
#include "core/signal/signal.h"
#include "core/stamp/stamp.h"
#include "core/track/track.h"
#include "core/track/track_dump.h"
#include "core/line/strecke.h"
#include "core/tv/teilverb.h"
#include "after_editing.h"
#include "field_entries.h"
#include "plan_test_support.h"
#include "random_choices.h"
#include "preview_check.h"
#include "window_path.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace beb::test {

// Opens the registry's dialogs on one plan and drives them at random.
// Fehler() lists what an action did that no dialog may do.
class ZufallsEditor {
public:
    ZufallsEditor(PlanDocument& doc, HostServices& host, MessageService& msg, PrintSettings& settings)
        : doc_(doc), host_(host), msg_(msg), settings_(settings) {}

    // One step of a user: mostly a dialog opened, a few of its controls
    // used, and closed; now and then a part of the plan dragged with the
    // mouse or the move tool, or an entry made and taken back. Element
    // dialogs open from the plan window's interaction, which finishes them
    // as the window does. After the step, the plan as the window holds it
    // is what its own bytes give (FensterPruefen).
    void Schritt(Wahl& w) {
        EditorContext ctx{doc_, host_, msg_, settings_, {}, {}};
        ctx.pick = [&w](std::uint32_t n) { return w.bis(n); };
        const std::vector<EditorEntry>& alle = Editors();
        if (alle.empty()) return;
        switch (w.bis(11)) {
        case 0:
            // A right click on a free place: where one hits an element,
            // another place is tried.
            for (int i = 0; i < 20 && !NeuImFenster(w); ++i) {
            }
            break;
        case 1: NurAbbrechen(w, ctx, alle[w.bis(std::uint32_t(alle.size()))]); break;
        case 2: Ziehen(w); break;
        case 3: Umkehren(w); break;
        default: {
            const EditorEntry& e = alle[w.bis(std::uint32_t(alle.size()))];
            if (!UeberDasFenster(w, e)) {
                Sitzung(w, ctx, e, 0);
                NachDemDialog(e);
            }
            break;
        }
        }
        if (fensterPruefen_)
            for (const std::string& d : WieAusDatei(doc_)) Fehler(kFenster, "Fenster und Datei: " + d);
    }
    // Whether every step holds the plan as the window holds it to the plan
    // its own bytes give, calculated (on by default).
    void FensterPruefen(bool an) { fensterPruefen_ = an; }

    const std::vector<std::string>& Fehler() const { return fehler_; }
    const ZufallsZahlen& Zahlen() const { return zahlen_; }
    // The last actions, oldest first: what led to a finding (to the first
    // one an action made, where there is one).
    std::vector<std::string> Protokoll() const {
        if (!bisZumFehler_.empty()) return bisZumFehler_;
        std::vector<std::string> p(protokoll_.begin() + std::ptrdiff_t(protokollKopf_), protokoll_.end());
        p.insert(p.end(), protokoll_.begin(), protokoll_.begin() + std::ptrdiff_t(protokollKopf_));
        return p;
    }
    const VorschauZahlen& Vorschau() const { return vorschauZahlen_; }
    void VorschauPruefen(bool an) { vorschau_ = an; }
    // Whether the painted previews are compared too, not only the views.
    void GemaltPruefen(bool an) { gemalt_ = an; }

private:
    void Fehler(const EditorEntry& e, const std::string& was) {
        // Each fault once: the same one found again adds nothing.
        std::string t = std::string(e.form) + ": " + was;
        if (Offen(t)) return;
        // What led to the first one is kept: later actions would push it out.
        if (fehler_.empty()) bisZumFehler_ = Protokoll();
        if (std::find(fehler_.begin(), fehler_.end(), t) == fehler_.end() && fehler_.size() < 200)
            fehler_.push_back(std::move(t));
    }

    // Runs one action; a throw is a fault (user errors are messages).
    template <class F> bool Tue(const EditorEntry& e, const std::string& was, F&& f) {
        ++zahlen_.aktionen;
        std::string zeile = std::string(e.form) + ": " + was;
        if (was != "View" && was != "ChildAsked") {
            if (protokoll_.size() < kProtokoll) {
                protokoll_.push_back(std::move(zeile));
            } else {
                protokoll_[protokollKopf_] = std::move(zeile);
                protokollKopf_ = (protokollKopf_ + 1) % kProtokoll;
            }
        }
        try {
            f();
            return true;
        } catch (const std::exception& x) {
            Fehler(e, was + " wirft: " + x.what());
        } catch (...) {
            Fehler(e, was + " wirft");
        }
        return false;
    }

    // Opens the dialog, acts in it, closes it and ends it as its form does;
    // whether it closed as confirmed. After each action what it shows is held to what OK would give.
    bool Sitzung(Wahl& w, EditorContext& ctx, const EditorEntry& e, int tiefe) {
        Oeffnung o;
        o.entry = &e;
        if (vorschau_) {
            o.plan = WritePlan(doc_);
            o.fenster = ImFenster::Von(doc_);
            o.elemente = Oeffnung::Elemente(doc_);
            o.Fenster(doc_);
            o.request = ctx.request;
            o.settings = ctx.settings;
            for (std::size_t i = 0; i < o.zaehler.size(); ++i) o.zaehler[i] = *Oeffnung::Zaehler(doc_)[i];
            // A new element counted before the dialog opened: the copy counts it again.
            if (zaehlerVorNeu_) o.zaehler = *zaehlerVorNeu_;
            if (fensterTat_) o.ImFensterGeoeffnet(doc_, fensterTat_, fenster_.antworten);
        }
        zaehlerVorNeu_.reset();
        fensterTat_ = nullptr;
        const auto pick = ctx.pick;
        ctx.pick = [&](std::uint32_t n) {
            const std::uint32_t k = pick(n);
            o.picks.push_back(k);
            return k;
        };
        std::unique_ptr<EditorSession> s;
        const bool offen = Tue(e, "Öffnen", [&] { s = e.open(ctx); });
        ctx.pick = pick;
        if (!offen || !s) return false;
        ++zahlen_.oeffnungen;
        zahlen_.formen.insert(std::string(e.form));
        Aufnehmer ed(s->Editor());
        VorschauPruefer pruefer;
        pruefer.aufraeumen = [](PlanDocument& d) { Aufraeumen(d); };
        bool vergleichen = vorschau_;
        auto vergleich = [&] {
            if (!vergleichen) return;
            const AnyView v = Sicht(e, ed);
            if (v.close) return;
            std::vector<std::string> d;
            if (!Tue(e, "Vorschau", [&] { d = pruefer.Pruefen(o, ed, v, host_, vorschauZahlen_, gemalt_ ? s.get() : nullptr); })) {
                vergleichen = false;
                return;
            }
            if (d.size() > 3) d.resize(3);
            for (const std::string& x : d) Fehler(e, "zeigt anders als nach OK: " + x);
        };
        vergleich();
        bool zu = false;
        for (std::uint32_t k = 0, n = 1 + w.bis(10); k < n && !zu; ++k) {
            // A dialog this one opens changes what it stands on: the
            // comparison ends there (the child is compared on its own).
            if (Aktion(w, ctx, e, *s, ed, tiefe)) vergleichen = false;
            zu = Sicht(e, ed).close;
            if (!zu) vergleich();
        }
        if (!zu) zu = Schliessen(w, e, ed);
        if (!zu) return false; // the user cannot leave the dialog; noted
        const bool ok = Sicht(e, ed).accepted;
        Tue(e, "End", [&] { s->End(ok); });
        return ok;
    }

    AnyView Sicht(const EditorEntry& e, AnyEditor& ed) {
        AnyView v;
        Tue(e, "View", [&] { v = ed.View(); });
        return v;
    }

    // A verb's messages: never more than one refusal.
    void Meldungen(const EditorEntry& e, const std::string& was, const std::vector<EditorMessage>& m) {
        const auto fehler = std::count_if(m.begin(), m.end(), [](const EditorMessage& x) {
            return x.kind == MessageKind::Error;
        });
        if (fehler > 1) Fehler(e, was + ": " + std::to_string(fehler) + " Fehlermeldungen" + Texte(m));
    }

    // One random action on a random control that shows and can be used;
    // whether it ran a dialog it asked for.
    bool Aktion(Wahl& w, EditorContext& ctx, const EditorEntry& e, EditorSession& s, AnyEditor& ed, int tiefe) {
        const AnyView v = Sicht(e, ed);
        if (v.ctl.empty()) return false;
        const std::size_t c = w.bis(std::uint32_t(v.ctl.size()));
        const ControlView& cv = v.ctl[c];
        if (!cv.visible || !cv.enabled) return false;
        const std::string name(ed.Name(c));
        ed.ClearMessages();
        const ControlKind art = ArtVon(ed, c, cv);
        switch (art) {
        case ControlKind::Edit:
        case ControlKind::Date: Eingabe(w, e, ed, c, name, cv); break;
        case ControlKind::Check: {
            const bool an = w.bis(2) == 1;
            Tue(e, name + " Check", [&] { ed.Check(c, an); });
            break;
        }
        case ControlKind::Color: {
            const TColor f = TColor(w.bis(0x1000000));
            Tue(e, name + " Color", [&] { ed.Color(c, f); });
            break;
        }
        case ControlKind::Button: Tue(e, name + " Click", [&] { ed.Click(c); }); break;
        case ControlKind::Grid: Gitter(w, e, ed, c, name, cv); break;
        case ControlKind::Label:
        case ControlKind::Group:
        case ControlKind::Unknown: return false;
        default: {
            // Lists, combos, radio groups, pages and whatever chooses by
            // index: an entry, none, or one beyond the list.
            const int n = int(cv.items.size());
            static const int fern[] = {-2, INT_MIN, INT_MAX, 1000};
            int i = 0;
            switch (w.bis(5)) {
            case 0: i = -1; break;
            case 1: i = n; break;
            case 2: i = fern[w.bis(4)]; break;
            default: i = n > 0 ? int(w.bis(std::uint32_t(n))) : int(w.bis(8)); break;
            }
            const std::string text = i >= 0 && i < n ? cv.items[std::size_t(i)] : std::string();
            Tue(e, name + " Choose " + std::to_string(i), [&] { ed.Choose(c, i, text); });
            break;
        }
        }
        Meldungen(e, name, Sicht(e, ed).messages);
        // A dialog the action asked for runs to its end first.
        std::string_view kind;
        Tue(e, "ChildAsked", [&] { kind = s.ChildAsked(); });
        if (!kind.empty() && tiefe < 2)
            if (const EditorEntry* k = EditorByForm(kind)) {
                // It runs where this dialog's actions run (its working copy).
                s.Within([&] { Sitzung(w, ctx, *k, tiefe + 1); });
                return true;
            }
        return false;
    }

    // An entry typed or pasted into a field and the field left: refused
    // with one message and the field showing again what it had, or taken as
    // the field's rule takes it.
    void Eingabe(Wahl& w, const EditorEntry& e, AnyEditor& ed, std::size_t c, const std::string& name,
                 const ControlView& cv) {
        if (ed.Kind(c) == ControlKind::Date) {
            // A date picker hands on only dates.
            char d[16];
            std::snprintf(d, sizeof d, "%02u.%02u.%04u", 1 + w.bis(28), 1 + w.bis(12), 1990 + w.bis(60));
            const std::string t = d;
            Tue(e, name + " <- " + t, [&] {
                ed.Text(c, EditText{t, int(t.size()), 0, 0});
                ed.Leave(c);
            });
            return;
        }
        const std::vector<std::string> feind = FeindlicheEingaben(cv.rule);
        const std::string t = w.bis(3) == 0 ? GueltigeEingabe(cv.rule, w) : feind[w.bis(std::uint32_t(feind.size()))];
        const std::string was = name + " <- " + Kurz(t);
        const std::optional<std::string> durch = DurchDenBinder(cv.rule, t);
        if (!durch) return;
        const int caret = int(charCount(*durch));
        std::vector<EditorMessage> m;
        // A field that holds an entry at its bound says so once, at the key
        // that first went beyond it.
        bool beimTippenGesagt = false;
        // Mostly typed key by key, as the window hands on every keystroke
        // (a key the field's filter refuses leaves the text as it was);
        // sometimes pasted whole, as a long text always is.
        if (durch->size() <= 60 && w.bis(4) != 0) {
            std::string bisher;
            for (std::size_t i = 0; i < durch->size();) {
                std::size_t n = 1;
                while (i + n < durch->size() && (static_cast<unsigned char>((*durch)[i + n]) & 0xC0) == 0x80) ++n;
                const std::string versuch = bisher + durch->substr(i, n);
                i += n;
                if (i == durch->size()) break; // the whole text goes below
                const std::optional<std::string> taste = DurchDenBinder(cv.rule, versuch);
                if (!taste) continue;
                bisher = *taste;
                if (!Tue(e, was + " Taste " + Kurz(bisher), [&] {
                        ed.Text(c, EditText{bisher, int(charCount(bisher)), 0, 0});
                    }))
                    return;
                for (const EditorMessage& x : Sicht(e, ed).messages)
                    beimTippenGesagt |= x.kind == MessageKind::Error;
                ed.ClearMessages();
            }
        }
        if (!Tue(e, was + " Text", [&] { ed.Text(c, EditText{*durch, caret, 0, 0}); })) return;
        m = Sicht(e, ed).messages;
        ed.ClearMessages();
        // Mostly left at once; sometimes the user goes on elsewhere first.
        if (w.bis(4) == 0) return;
        if (!Tue(e, was + " Leave", [&] { ed.Leave(c); })) return;
        const AnyView nach = Sicht(e, ed);
        if (nach.close || c >= nach.ctl.size()) return;
        m.insert(m.end(), nach.messages.begin(), nach.messages.end());
        // A field still in the visit of an earlier entry (it shows what was
        // typed, not the view's text) said what it had to say then.
        Feld(e, was, cv.rule, cv.text, Gemeint(name, cv.rule, *durch), nach.ctl[c].text, m,
             RotGesagt(nach) || cv.keepTyped || beimTippenGesagt, !nach.ctl[c].placeholder.empty());
    }

    // What a field shows after an entry, against its rule and its messages.
    void Feld(const EditorEntry& e, const std::string& was, const FieldRule& r, const std::string& vorher,
              const std::string& eingabe, const std::string& nachher, const std::vector<EditorMessage>& m,
              bool rot, bool leerGesagt = false) {
        for (const std::string& b : FeldBefund(r, vorher, eingabe, nachher, m, rot, leerGesagt))
            Fehler(e, was + ": " + b);
    }

    // A row chosen, or a cell its grid lets be edited entered.
    void Gitter(Wahl& w, const EditorEntry& e, AnyEditor& ed, std::size_t c, const std::string& name,
                const ControlView& cv) {
        const GridView& g = cv.grid;
        std::vector<std::pair<int, int>> zellen;
        for (int r = 0; r < g.rows(); ++r)
            for (int k = 0; k < int(g.cells[std::size_t(r)].size()); ++k)
                if (g.EditOf(r, k)) zellen.emplace_back(r, k);
        if (zellen.empty() || w.bis(4) == 0) {
            const int row = int(w.bis(std::uint32_t(g.rows() + 2))) - 1;
            Tue(e, name + " Choose " + std::to_string(row), [&] { ed.Choose(c, row, ""); });
            return;
        }
        // Plain names: clang 14 lets no lambda capture a structured binding.
        const std::pair<int, int> zelle = zellen[w.bis(std::uint32_t(zellen.size()))];
        const int r = zelle.first, k = zelle.second;
        const CellEdit& ce = *g.EditOf(r, k);
        const std::string wo = name + "[" + std::to_string(r) + "," + std::to_string(k) + "]";
        if (ce.kind == CellEdit::Kind::Choice) {
            const int n = int(ce.items.size());
            const int i = int(w.bis(std::uint32_t(n + 3))) - 1;
            const std::string text = i >= 0 && i < n ? ce.items[std::size_t(i)] : std::string("Ω");
            Tue(e, wo + " Cell " + std::to_string(i), [&] { ed.Cell(c, r, k, i, text); });
            return;
        }
        const std::vector<std::string> feind = FeindlicheEingaben(ce.rule);
        const std::string t = w.bis(3) == 0 ? GueltigeEingabe(ce.rule, w) : feind[w.bis(std::uint32_t(feind.size()))];
        const std::string was = wo + " <- " + Kurz(t);
        const std::optional<std::string> durch = DurchDenBinder(ce.rule, t);
        if (!durch) return;
        const AnyView vor = Sicht(e, ed);
        if (!Tue(e, was + " Cell", [&] { ed.Cell(c, r, k, -1, *durch); })) return;
        const AnyView nach = Sicht(e, ed);
        if (nach.close || c >= nach.ctl.size()) return;
        const GridView& g2 = nach.ctl[c].grid;
        // Rows may be sorted or dropped by the entry: compare only a grid of
        // the same shape.
        if (g2.rows() != g.rows()) return Meldungen(e, was, nach.messages);
        Feld(e, was, ce.rule, g.Cell(r, k), *durch, g2.Cell(r, k), nach.messages,
             RotGesagt(nach) || Erwaehnt(vor, nach, c, *durch));
    }

    // Asks the dialog to close in a random way; refused, the user mends
    // what the dialog paints as refused, then tries every way. Whether the
    // dialog closed.
    bool Schliessen(Wahl& w, const EditorEntry& e, AnyEditor& ed) {
        static const CloseWay wege[] = {CloseWay::Ok, CloseWay::Enter, CloseWay::Escape, CloseWay::Cancel};
        auto versuch = [&](CloseWay how) {
            ed.ClearMessages();
            Tue(e, "Close", [&] { ed.Close(how); });
            const AnyView v = Sicht(e, ed);
            Meldungen(e, "Close", v.messages);
            return v.close;
        };
        if (versuch(wege[w.bis(4)])) return true;
        // A refused value (a doubled name): the user gives it one of its own.
        const AnyView v = Sicht(e, ed);
        for (std::size_t c = 0; c < v.ctl.size(); ++c)
            if (v.ctl[c].silver && v.ctl[c].visible && v.ctl[c].enabled && ArtVon(ed, c, v.ctl[c]) == ControlKind::Edit) {
                const std::string t = v.ctl[c].rule.Number() ? FieldShow(v.ctl[c].rule, std::max(v.ctl[c].rule.min, 0.0))
                                                             : "Z" + std::to_string(++eigene_);
                Tue(e, "Mend", [&] {
                    ed.Text(c, EditText{t, int(charCount(t)), 0, 0});
                    ed.Leave(c);
                });
            }
        for (CloseWay how : wege)
            if (versuch(how)) return true;
        Fehler(e, "lässt sich auf keine Weise schließen" + Texte(Sicht(e, ed).messages));
        return false;
    }

    // Opened and left at once with "Abbruch" or Esc: the plan's bytes stay.
    void NurAbbrechen(Wahl& w, EditorContext& ctx, const EditorEntry& e) {
        const std::vector<std::uint8_t> vorher = Stand(doc_);
        // The plan and its tracks, line by line.
        auto abbild = [this](DumpWriter& d) {
            DumpPlan(d, doc_);
            for (const TGleis* g = doc_.GleisKette; g; g = g->FGENachF) DumpGleis(d, *g);
        };
        DumpWriter dumpVorher;
        abbild(dumpVorher);
        const CloseWay how = w.bis(2) ? CloseWay::Cancel : CloseWay::Escape;
        bool geoeffnet = false;
        auto abbrechen = [&](EditorContext& c, const EditorEntry& x) {
            std::unique_ptr<EditorSession> s;
            if (!Tue(x, "Öffnen", [&] { s = x.open(c); }) || !s) return;
            geoeffnet = true;
            ++zahlen_.oeffnungen;
            zahlen_.formen.insert(std::string(x.form));
            ++zahlen_.abbrueche;
            Tue(x, "Close", [&] { s->Editor().Close(how); });
            const AnyView v = Sicht(x, s->Editor());
            if (v.close) Tue(x, "End", [&] { s->End(v.accepted); });
        };
        // An element dialog as the window opens and finishes it.
        if (const auto elemente = FensterElemente(e)) {
            const auto& [g, ids] = *elemente;
            if (ids.empty()) return;
            FensterOeffnet(w, e, g, ids[w.bis(std::uint32_t(ids.size()))], abbrechen);
        } else {
            abbrechen(ctx, e);
        }
        if (!geoeffnet) return;
        if (Stand(doc_) != vorher) {
            // The first line that differs says what the dialog wrote.
            DumpWriter dumpNachher;
            abbild(dumpNachher);
            const auto& x = dumpVorher.lines();
            const auto& y = dumpNachher.lines();
            std::size_t i = 0;
            while (i < x.size() && i < y.size() && x[i] == y[i]) ++i;
            Fehler(e, std::string("geöffnet und mit ") + (how == CloseWay::Cancel ? "Abbruch" : "Esc") +
                          " verlassen, ändert den Plan: " + (i < x.size() ? x[i] : "-") + " / " +
                          (i < y.size() ? y[i] : "-"));
        }
    }

    // What the plan window does after a dialog: an element the dialog
    // deleted leaves its chain, and the plan is computed where the window
    // computes it (a dialog that opens finds the plan as the window leaves it).
    void NachDemDialog(const EditorEntry& e) {
        Aufraeumen();
        if (RechnetDanach(e.form) && (doc_.DatenRechnen || !doc_.DatenSetzen)) doc_.Recalculate();
    }

    // After a dialog, as the plan window does: an element its dialog
    // deleted leaves its chain.
    void Aufraeumen() { Aufraeumen(doc_); }
    static void Aufraeumen(PlanDocument& doc) {
        auto raus = [](auto* kopf, auto nach, auto tot, auto weg) {
            std::vector<std::remove_pointer_t<decltype(kopf)>*> v;
            for (auto* p = kopf; p; p = p->*nach)
                if (tot(*p)) v.push_back(p);
            for (auto* p : v) weg(p);
        };
        raus(doc.Signalkette, &TSignal::FSINachF, [](const TSignal& s) { return s.Signaltot; },
             [&](TSignal* s) { doc.SIListeRaus(s); });
        raus(doc.StempelKette, &TStempel::FStempelNachF, [](const TStempel& s) { return s.Stempeltot; },
             [&](TStempel* s) { doc.StempelListeRaus(s); });
        raus(doc.StreckeKette, &TStrecke::FStreckeNachF, [](const TStrecke& s) { return s.Strecketot; },
             [&](TStrecke* s) { doc.StreckeListeRaus(s); });
        raus(doc.TVKette, &TTeilVerb::FTVNachF, [](const TTeilVerb& s) { return s.TVtot; },
             [&](TTeilVerb* s) { doc.TVListeRaus(s); });
        raus(doc.GleisKette, &TGleis::FGENachF, [](const TGleis& s) { return s.BezText.t == "tot"; },
             [&](TGleis* s) { doc.GEListeRaus(s); });
    }

    // The plan window as its interaction sees it: the element dialogs run
    // as sessions of this editor, on the element the window opens.
    class Fenster final : public StillesFenster, public ElementDialogs {
    public:
        explicit Fenster(ZufallsEditor& z) : z_(z) {}
        ZufallsEditor& z_;
        Wahl* w = nullptr;
        // What the window is answered: the element chosen from its list,
        // the new element chosen in its chooser.
        FensterAntworten antworten;
        // What is done in the dialog the window opens, where not a random
        // session.
        std::function<void(EditorContext&, const EditorEntry&)> statt;
        bool NeuObjektAuswahl(TElement& g, TEArt& art, std::string& name) override {
            if (antworten.neuGruppe == TElement::Nichts) return false;
            g = antworten.neuGruppe;
            art = antworten.neuArt;
            name = antworten.neuName;
            return true;
        }
        std::int32_t Mehrfachauswahl(const OverlapDialog& d) override {
            return w && !d.Buttons.empty() ? mrOk + std::int32_t(w->bis(2)) : mrCancel;
        }
        void AlleObjekte(PlanDocument&, TElement& g, TIDText& i) override {
            g = antworten.gruppe;
            i = antworten.id;
        }
        void Fehler(const std::string& text) override { z_.Fehler(kFenster, "meldet: " + text); }
        // What the user should know of an edit done otherwise than asked (a
        // move held at the sheet's edge) is no failure.
        void Hinweis(const std::string&) override {}
        bool editGleis(TGleis& e, PlanDocument&, const DialogRequest& r) override {
            return Lauf(&e, r, "TGleisElemEdit");
        }
        bool editSignal(TSignal& e, PlanDocument&, const DialogRequest& r) override {
            return Lauf(&e, r, "TSignalElemEdit");
        }
        bool editStrecke(TStrecke& e, PlanDocument&, const DialogRequest& r) override {
            return Lauf(&e, r, "TStreckenElemEdit");
        }
        bool editTV(TTeilVerb& e, PlanDocument&, const DialogRequest& r, const std::vector<std::string>&) override {
            return Lauf(&e, r, "TTVElemEdit");
        }
        bool editStempel(TStempel& e, PlanDocument&, const DialogRequest& r) override {
            return Lauf(&e, r, "TStempdialog");
        }
        bool editSchriftfeld(PlanDocument&, std::int32_t&, std::int32_t&) override {
            return Lauf(static_cast<TSignal*>(nullptr), DialogRequest{}, "TPlanbez");
        }

    private:
        // The registry's dialog on the element: one of the plan opened by
        // choosing its place in its chain, as every opening of the checks
        // is replayed; a new one handed over as the window made it.
        template <class T> bool Lauf(T* e, const DialogRequest& r, std::string_view form) {
            const EditorEntry* entry = EditorByForm(form);
            if (!entry || !w) return false;
            std::uint32_t k = 0;
            if (e && !r.Neu) {
                T* kopf = Kopf<T>();
                for (T* p = kopf; p && p != e; p = Nach(p)) ++k;
            }
            EditorContext ctx{z_.doc_, z_.host_, z_.msg_, z_.settings_, {}, r};
            if (e && r.Neu) ctx.element = e;
            ctx.pick = [k](std::uint32_t n) { return k < n ? k : 0u; };
            if (statt) statt(ctx, *entry);
            else z_.Sitzung(*w, ctx, *entry, 0);
            return true;
        }
        template <class T> T* Kopf() {
            PlanDocument& d = z_.doc_;
            if constexpr (std::is_same_v<T, TSignal>) return d.Signalkette;
            else if constexpr (std::is_same_v<T, TStrecke>) return d.StreckeKette;
            else if constexpr (std::is_same_v<T, TTeilVerb>) return d.TVKette;
            else if constexpr (std::is_same_v<T, TStempel>) return d.StempelKette;
            else return d.GleisKette;
        }
        static TSignal* Nach(TSignal* p) { return p->FSINachF; }
        static TStrecke* Nach(TStrecke* p) { return p->FStreckeNachF; }
        static TTeilVerb* Nach(TTeilVerb* p) { return p->FTVNachF; }
        static TStempel* Nach(TStempel* p) { return p->FStempelNachF; }
        static TGleis* Nach(TGleis* p) { return p->FGENachF; }
    };
    friend class Fenster;
    static inline const EditorEntry kFenster{"Planfenster", "TBebPlanForm", {}};

    // The group and the identifiers of the elements the plan window opens
    // the dialog on (the title block's: one, without identifier); nothing
    // for a dialog it does not open on an element.
    std::optional<std::pair<TElement, std::vector<TIDText>>> FensterElemente(const EditorEntry& e) const {
        TElement g = TElement::Nichts;
        std::vector<TIDText> ids;
        if (e.form == "TSignalElemEdit") {
            g = TElement::Signal;
            for (const TSignal* p = doc_.Signalkette; p; p = p->FSINachF) ids.push_back(p->FIndex);
        } else if (e.form == "TStreckenElemEdit") {
            g = TElement::Strecke;
            for (const TStrecke* p = doc_.StreckeKette; p; p = p->FStreckeNachF) ids.push_back(p->FIndex);
        } else if (e.form == "TTVElemEdit") {
            g = TElement::TVerb;
            for (const TTeilVerb* p = doc_.TVKette; p; p = p->FTVNachF) ids.push_back(p->FIndex);
        } else if (e.form == "TStempdialog") {
            g = TElement::Stemp;
            for (const TStempel* p = doc_.StempelKette; p; p = p->FStempelNachF) ids.push_back(p->FIndex);
        } else if (e.form == "TPlanbez") {
            g = TElement::SSSfeld;
            ids.push_back({});
        } else {
            return std::nullopt;
        }
        return std::make_pair(g, std::move(ids));
    }

    // The plan window opens the dialog on element id of group g (the title
    // block's from its command, every other from the list of all elements),
    // the dialog runs as a random session, or `statt` where given, and the
    // window finishes it.
    void FensterOeffnet(Wahl& w, const EditorEntry& e, TElement g, const TIDText& id,
                        std::function<void(EditorContext&, const EditorEntry&)> statt = {}) {
        fenster_.antworten = FensterAntworten{};
        fenster_.antworten.gruppe = g;
        fenster_.antworten.id = id;
        fenster_.w = &w;
        fenster_.statt = std::move(statt);
        if (g == TElement::SSSfeld)
            fensterTat_ = [](PlanInteraction& in) { in.ProjekFormat(); };
        else
            fensterTat_ = [](PlanInteraction& in) { in.ObjekteAlle(); };
        const auto tat = fensterTat_;
        Tue(e, "Fenster öffnet", [&] { tat(fensterWeg_); });
        fensterTat_ = nullptr;
        fenster_.statt = nullptr;
    }

    // The element dialogs the plan window opens on an element of its plan:
    // opened and finished by the window's interaction. False for the others.
    bool UeberDasFenster(Wahl& w, const EditorEntry& e) {
        const auto elemente = FensterElemente(e);
        if (!elemente) return false;
        const auto& [g, ids] = *elemente;
        if (ids.empty()) return true; // nothing to open the dialog on
        // An identifier held twice opens the first of it, as the window does.
        FensterOeffnet(w, e, g, ids[w.bis(std::uint32_t(ids.size()))]);
        return true;
    }

    // A new element as the user makes it: a right click on a free place of
    // the plan, the kind chosen in the window's chooser; its dialog and what
    // follows are the window's. False where the place chosen is not free.
    bool NeuImFenster(Wahl& w) {
        PlanInteraction& in = fensterWeg_;
        // The move tool takes every press for itself.
        if (in.Einf()) in.ToolButtonSchieben();
        if (in.ZiehSprung()) return false;
        const double z = doc_.FPlanZoom;
        const std::int32_t X = std::int32_t(std::lround(w.bis(400) * z)), Y = std::int32_t(std::lround(w.bis(280) * z));
        in.MouseMove(false, X, Y);
        if (in.Hit().MFAnzahl > 0) return false;
        static const TElement gruppen[] = {TElement::Gleis, TElement::Signal, TElement::Strecke, TElement::TVerb,
                                           TElement::Stemp};
        static const TEArt stempelArten[] = {TEArt::Anmerkung, TEArt::ZeiLinie, TEArt::ZeiVier,
                                             TEArt::UfwGleis,  TEArt::UfwSp,    TEArt::Sammelschiene};
        FensterAntworten a;
        a.neuGruppe = gruppen[w.bis(5)];
        switch (a.neuGruppe) {
        case TElement::Gleis:
            a.neuArt = TEArt(std::uint8_t(TEArt::Weiche) + w.bis(11));
            // Now and then no name: the dialog takes such a track for dead.
            if (w.bis(5)) a.neuName = "W" + std::to_string(w.bis(60));
            break;
        case TElement::Signal:
            a.neuArt = TEArt(std::uint8_t(TEArt::HlSignal) + w.bis(11));
            a.neuName = "S" + std::to_string(w.bis(5));
            break;
        case TElement::Stemp:
            a.neuArt = stempelArten[w.bis(6)];
            a.neuName = StempelNamen()[w.bis(std::uint32_t(StempelNamen().size()))];
            break;
        default:
            a.neuArt = doc_.WeSiBe;
            a.neuName = "N" + std::to_string(w.bis(5));
            break;
        }
        fenster_.antworten = a;
        fenster_.w = &w;
        // (The button's release goes to the dialog the press opened.)
        fensterTat_ = [X, Y](PlanInteraction& i) {
            i.MouseMove(false, X, Y);
            i.MouseDown(MouseButton::Right, false, X, Y);
        };
        Vorher();
        const auto tat = fensterTat_;
        Tue(kFenster, "neu bei " + std::to_string(X) + "," + std::to_string(Y), [&] { tat(in); });
        fensterTat_ = nullptr;
        zaehlerVorNeu_.reset();
        fenster_.antworten = FensterAntworten{};
        return true;
    }

    // A part of the plan dragged with Alt and the left button, or the move
    // tool used, as the mouse does it: at a place where an element lies.
    void Ziehen(Wahl& w) {
        std::vector<TPoint> orte;
        for (const TSignal* p = doc_.Signalkette; p; p = p->FSINachF) orte.push_back(p->Null);
        for (const TTeilVerb* p = doc_.TVKette; p; p = p->FTVNachF) orte.push_back({p->BezText.x, p->BezText.y});
        for (const TStrecke* p = doc_.StreckeKette; p; p = p->FStreckeNachF) orte.push_back({p->BezText.x, p->BezText.y});
        for (const TStempel* p = doc_.StempelKette; p; p = p->FStempelNachF) orte.push_back(p->Null);
        if (orte.empty()) return;
        const TPoint o = orte[w.bis(std::uint32_t(orte.size()))];
        const double z = doc_.FPlanZoom;
        auto px = [z](std::int32_t v) { return std::int32_t(std::lround(v * z)); };
        const std::int32_t dx = std::int32_t(w.bis(41)) - 20, dy = std::int32_t(w.bis(41)) - 20;
        const bool werkzeug = w.bis(6) == 0;
        fenster_.w = &w;
        Tue(kFenster, std::string(werkzeug ? "schiebt" : "zieht") + " bei " + std::to_string(o.X) + "," +
                          std::to_string(o.Y) + " um " + std::to_string(dx) + "," + std::to_string(dy),
            [&] {
                PlanInteraction& in = fensterWeg_;
                if (werkzeug && !in.Einf()) in.ToolButtonSchieben();
                in.MouseMove(true, px(o.X), px(o.Y));
                in.MouseDown(MouseButton::Left, !werkzeug, px(o.X), px(o.Y));
                in.MouseMove(!werkzeug, px(o.X + dx), px(o.Y + dy));
                in.MouseUp(px(o.X + dx), px(o.Y + dy));
            });
    }

    // An entry made in a field of an element dialog and taken back (the
    // field's text typed again), the dialog left with OK: the plan's bytes
    // are those the field's text typed again alone gives (what a dialog
    // derives at its first commit, as the line dialog's km-table check,
    // is in the plan then).
    void Umkehren(Wahl& w) {
        static constexpr std::string_view formen[] = {"TSignalElemEdit", "TTVElemEdit", "TStreckenElemEdit"};
        const EditorEntry* e = EditorByForm(formen[w.bis(3)]);
        if (!e) return;
        // Both openings on the same element and field.
        std::optional<std::size_t> feld;
        std::string alt, neu, was = "nichts";
        // Whether the field took its old value back (a value stored beyond
        // a limit set since is held at the limit: that is the field's rule,
        // checked with every entry, not an edit that stays).
        bool zurueck = true;
        // Both openings by the window on the same element.
        const auto elemente = FensterElemente(*e);
        if (!elemente || elemente->second.empty()) return;
        const TIDText id = elemente->second[w.bis(std::uint32_t(elemente->second.size()))];
        auto imDialog = [&](EditorContext& ctx, bool mitEintrag) {
            std::unique_ptr<EditorSession> s;
            if (!Tue(*e, "Öffnen", [&] { s = e->open(ctx); }) || !s) return false;
            AnyEditor& ed = s->Editor();
            const AnyView v = Sicht(*e, ed);
            if (!feld) {
                std::vector<std::size_t> felder;
                for (std::size_t c = 0; c < v.ctl.size(); ++c)
                    if (v.ctl[c].visible && v.ctl[c].enabled && ed.Kind(c) == ControlKind::Edit && !v.ctl[c].silver)
                        felder.push_back(c);
                if (felder.empty()) return false;
                feld = felder[w.bis(std::uint32_t(felder.size()))];
                alt = v.ctl[*feld].text;
                neu = GueltigeEingabe(v.ctl[*feld].rule, w);
                was = std::string(ed.Name(*feld)) + " " + Kurz(neu) + " und zurück " + Kurz(alt);
            }
            const std::size_t c = *feld;
            if (c >= v.ctl.size() || v.ctl[c].text != alt) return false;
            // Another field the entry changed, as the field's rule asks (a
            // line label's width pushed past its new origin), shows the user
            // the change: taking the entry back leaves that field as shown.
            bool mitgeaendert = false;
            Tue(*e, mitEintrag ? was : "zurück " + Kurz(alt), [&] {
                if (mitEintrag) {
                    Tippen(ed, ed.Name(c), neu);
                    const AnyView mitte = ed.View();
                    for (std::size_t k = 0; k < v.ctl.size() && k < mitte.ctl.size(); ++k)
                        if (k != c && ed.Kind(k) == ControlKind::Edit && mitte.ctl[k].text != v.ctl[k].text)
                            mitgeaendert = true;
                }
                Tippen(ed, ed.Name(c), alt);
            });
            const AnyView danach = Sicht(*e, ed);
            zurueck = c < danach.ctl.size() && danach.ctl[c].text == alt && !mitgeaendert;
            Tue(*e, "Close", [&] { ed.Close(CloseWay::Ok); });
            const AnyView nach = Sicht(*e, ed);
            if (!nach.close) return false;
            Tue(*e, "End", [&] { s->End(nach.accepted); });
            return true;
        };
        auto durchgang = [&](bool mitEintrag) {
            bool gelaufen = false;
            FensterOeffnet(w, *e, elemente->first, id,
                           [&](EditorContext& ctx, const EditorEntry&) { gelaufen = imDialog(ctx, mitEintrag); });
            return gelaufen;
        };
        if (!durchgang(false) || !zurueck) return;
        const std::vector<std::uint8_t> vorher = Stand(doc_);
        const PlanBild bildVorher = BildVon(doc_);
        if (!durchgang(true)) return;
        if (zurueck && Stand(doc_) != vorher)
            Fehler(*e, "Eingabe und ihre Umkehr ändern den Plan: " + was + ": " +
                           ErsterUnterschied(bildVorher.werte, BildVon(doc_).werte));
    }

    PlanDocument& doc_;
    HostServices& host_;
    MessageService& msg_;
    PrintSettings& settings_;
    Fenster fenster_{*this};
    PlanInteraction fensterWeg_{doc_, fenster_, fenster_, msg_};
    bool fensterPruefen_ = true;
    std::vector<std::string> fehler_;
    static constexpr std::size_t kProtokoll = 400;
    std::vector<std::string> protokoll_;
    std::size_t protokollKopf_ = 0;
    std::vector<std::string> bisZumFehler_;
    ZufallsZahlen zahlen_;
    // Whether each action's view is held to what OK would give.
    bool vorschau_ = true;
    bool gemalt_ = true;
    VorschauZahlen vorschauZahlen_;
    std::optional<std::array<std::int32_t, 6>> zaehlerVorNeu_;
    // What the plan window was asked to do to open the next dialog, for the
    // preview check's copy; empty for a dialog opened otherwise.
    std::function<void(PlanInteraction&)> fensterTat_;
    void Vorher() {
        std::array<std::int32_t, 6> z{};
        for (std::size_t i = 0; i < z.size(); ++i) z[i] = *Oeffnung::Zaehler(doc_)[i];
        zaehlerVorNeu_ = z;
    }
    int eigene_ = 0;
};

} // namespace beb::test
