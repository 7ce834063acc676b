#pragma once
// An open dialog shows what OK would give: after each action, what its view
// shows equals the view of the same dialog opened on a copy of the plan in
// which the pending edits were committed and everything calculated afresh.
//
// The copy is made by replay, so that it works for every editor of the
// registry without knowing it: the plan's bytes from the opening are read
// into a new document (with what the window holds that the file does not
// keep: tracks, the profile or total connection a dialog shows), the dialog is opened there as it was (the same
// choices, the same new element), the actions so far are given again, and
// the dialog is confirmed and ended as its form ends it; then what the plan
// window does after a dialog: a dialog the plan window opened is opened on
// the copy by the window's own interaction, whose code after the dialog
// (the narrow calculation included) finishes it; any other is followed by
// the whole calculation. On that plan the
// dialog is opened a second time and taken to the page, list entry and row
// the user stands on (by the choices that committed nothing, then by
// choosing what the first opening shows, where that commits nothing).
//
// Compared are the caption, labels, grid cells, fields, lists and check
// marks, and, for a dialog with a preview, the texts its preview paints
// (recorded through a recording canvas; the element in hand is drawn
// again on top, so the texts are compared as a set). Left out are the controls the user set himself (his entry; a field
// typed into, a chooser's switch, a box the plan keeps nothing of), red
// labels (they say why an entry was refused, which the second opening never
// saw), what differed already at the opening (a value reading derives anew,
// a plan never saved) and the values a dialog derives from state of its own.
// A step is counted and passed over where no comparison can be made: OK
// refused, OK leaving nothing in the plan or the settings (a chooser), or a
// second opening that cannot be taken where the user stands.
#include "core/app/editor_registry.h"
#include "core/base/cp1252.h"
#include "core/base/null_canvas.h"
#include "core/base/recording_canvas.h"
#include "core/plan/mouse_edit.h"
#include "core/plan/plan_document.h"
#include "core/line/strecke.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "core/plan/sheet_bounds.h"
#include "core/sheet/schriftfeld.h"
#include "core/track/track.h"
#include "recording_messages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

namespace beb::test {

// One action on a dialog, to be given again to another opening of it.
using Handlung = std::function<void(AnyEditor&)>;

// An AnyEditor that hands every action on and writes it down.
class Aufnehmer final : public AnyEditor {
public:
    explicit Aufnehmer(AnyEditor& ed) : ed_(ed) {}
    std::size_t Count() const override { return ed_.Count(); }
    std::string_view Name(std::size_t c) const override { return ed_.Name(c); }
    ControlKind Kind(std::size_t c) const override { return ed_.Kind(c); }
    void Text(std::size_t c, const EditText& e) override {
        tue([c, e](AnyEditor& x) { x.Text(c, e); }, false, c);
        inHand_ = c;
    }
    void Check(std::size_t c, bool on) override {
        tue([c, on](AnyEditor& x) { x.Check(c, on); }, false, c);
    }
    void Color(std::size_t c, TColor color) override {
        tue([c, color](AnyEditor& x) { x.Color(c, color); }, false, c);
    }
    void Choose(std::size_t c, int index, const std::string& text) override {
        const ControlKind k = ed_.Kind(c);
        tue([c, index, text](AnyEditor& x) { x.Choose(c, index, text); },
            k == ControlKind::Page || k == ControlKind::List || k == ControlKind::Grid,
            k == ControlKind::Grid ? std::size_t(-1) : c);
    }
    void Click(std::size_t c) override {
        tue([c](AnyEditor& x) { x.Click(c); }, true);
    }
    void Leave(std::size_t c) override {
        tue([c](AnyEditor& x) { x.Leave(c); });
        if (inHand_ == c) inHand_.reset();
    }
    void Cell(std::size_t c, int row, int col, int index, const std::string& text) override {
        tue([c, row, col, index, text](AnyEditor& x) { x.Cell(c, row, col, index, text); });
        zellen_.insert({c, row, col});
    }
    void Close(CloseWay how) override { ed_.Close(how); }
    AnyView View() const override { return ed_.View(); }
    void ClearMessages() override { ed_.ClearMessages(); }

    const std::vector<Handlung>& Handlungen() const { return h_; }
    // Whether action i chose a page, a list entry or a grid row, or clicked
    // a button: where the user stands, not what the plan holds, when it
    // committed nothing (a button that pages through pictures).
    bool Wahl(std::size_t i) const { return i < wahl_.size() && wahl_[i]; }
    // Whether the user set this control (or grid cell) himself: it shows
    // his entry (held to its rule elsewhere), some only while the dialog
    // is open (a chooser's switch, a box the plan keeps nothing of).
    bool Beruehrt(std::size_t c) const { return beruehrt_.count(c) > 0; }
    bool Beruehrt(std::size_t c, int r, int k) const { return zellen_.count({c, r, k}) > 0; }
    // The field typed into last and not left since.
    std::optional<std::size_t> InHand() const { return inHand_; }

private:
    void tue(Handlung h, bool wahl = false, std::size_t beruehrt = std::size_t(-1)) {
        if (beruehrt != std::size_t(-1)) beruehrt_.insert(beruehrt);
        h_.push_back(h);
        wahl_.push_back(wahl);
        h(ed_);
    }
    AnyEditor& ed_;
    std::vector<Handlung> h_;
    std::vector<bool> wahl_;
    std::set<std::size_t> beruehrt_;
    std::set<std::tuple<std::size_t, int, int>> zellen_;
    std::optional<std::size_t> inHand_;
};

// What the plan window holds that the file does not keep, so that a copy of
// the plan read from its bytes takes it from here: the tracks, each as it
// stands with the links between tracks (a link may lead to a track no longer
// in the chain), the profile each line's dialog shows, the total
// connection and the title-block change entry the project dialog shows and whether each element shows on
// the site sketch (a plan read from bytes alone shows every element while
// the window's switch, taken from the title block, may be off), and which
// elements are highlighted (the plan's drawing, a preview's too, frames them).
struct ImFenster {
    std::vector<TGleis> g;       // the chain's tracks in order, then those only linked to
    std::size_t inKette = 0;     // how many of them the chain holds
    std::vector<std::array<int, 4>> nachbar; // each leg's track by its place in g, -1 for none
    std::vector<std::int32_t> bildAk; // each line's profile on show, in chain order
    std::int32_t gvIndex = 1;         // the total connection the project dialog shows
    std::int32_t schZahl = 0;         // and its title-block change entry (reading chooses the first)
    std::vector<bool> skizze;         // signals, TVs, lines, stamps in chain order: shown on the sketch
    std::vector<bool> markiert;       // the same and the title block: highlighted

    static std::array<TGleis* TGleis::*, 4> Links() {
        return {&TGleis::FGleisA, &TGleis::FGleisB, &TGleis::FGleisC, &TGleis::FGleisD};
    }
    static ImFenster Von(const PlanDocument& d) {
        ImFenster v;
        for (const TStrecke* l = d.StreckeKette; l; l = l->FStreckeNachF) v.bildAk.push_back(l->BildAk);
        v.gvIndex = d.Schriftfeld->GVIndex;
        v.schZahl = d.Schriftfeld->SchZahl;
        SkizzeJe(d, [&](bool& an) { v.skizze.push_back(an); });
        MarkeJe(d, [&](TAtom& e) { v.markiert.push_back(e.Marked()); });
        std::vector<const TGleis*> alle;
        for (const TGleis* p = d.GleisKette; p; p = p->FGENachF) alle.push_back(p);
        v.inKette = alle.size();
        auto platz = [&](const TGleis* t) {
            if (!t) return -1;
            const auto it = std::find(alle.begin(), alle.end(), t);
            if (it != alle.end()) return int(it - alle.begin());
            alle.push_back(t);
            return int(alle.size()) - 1;
        };
        for (std::size_t i = 0; i < alle.size(); ++i) {
            std::array<int, 4> n{};
            for (std::size_t k = 0; k < 4; ++k) n[k] = platz(alle[i]->*Links()[k]);
            v.nachbar.push_back(n);
        }
        for (const TGleis* t : alle) v.g.push_back(*t);
        return v;
    }
    // Puts it into a plan read from the file: the tracks into a plan that
    // holds none, linked alike.
    void In(PlanDocument& d) const {
        std::size_t k = 0;
        for (TStrecke* l = d.StreckeKette; l && k < bildAk.size(); l = l->FStreckeNachF) l->BildAk = bildAk[k++];
        d.Schriftfeld->GVIndex = gvIndex;
        d.Schriftfeld->SchZahl = schZahl;
        std::size_t n = 0;
        SkizzeJe(d, [&](bool& an) {
            if (n < skizze.size()) an = skizze[n++];
        });
        n = 0;
        MarkeJe(d, [&](TAtom& e) {
            if (n < markiert.size()) e.SetMarked(markiert[n++]);
        });
        std::vector<TGleis*> neu;
        for (const TGleis& t : g) {
            TGleis* n = d.NewGleis();
            *n = t;
            neu.push_back(n);
        }
        for (std::size_t i = 0; i < neu.size(); ++i)
            for (std::size_t k = 0; k < 4; ++k)
                neu[i]->*Links()[k] = nachbar[i][k] < 0 ? nullptr : neu[std::size_t(nachbar[i][k])];
        for (std::size_t i = 0; i < inKette; ++i) d.GEAdd(neu[i]);
    }
    // Each element's sketch switch but the tracks' (they are copied whole).
    template <class F> static void SkizzeJe(const PlanDocument& d, F f) {
        for (TSignal* e = d.Signalkette; e; e = e->FSINachF) f(e->SigSkizzeZeigen);
        for (TTeilVerb* e = d.TVKette; e; e = e->FTVNachF) f(e->TVSkizzeZeigen);
        for (TStrecke* e = d.StreckeKette; e; e = e->FStreckeNachF) f(e->StrSkizzeZeigen);
        for (TStempel* e = d.StempelKette; e; e = e->FStempelNachF) f(e->StmSkizzeZeigen);
    }
    // Each element but the tracks, then the title block.
    template <class F> static void MarkeJe(const PlanDocument& d, F f) {
        for (TSignal* e = d.Signalkette; e; e = e->FSINachF) f(*e);
        for (TTeilVerb* e = d.TVKette; e; e = e->FTVNachF) f(*e);
        for (TStrecke* e = d.StreckeKette; e; e = e->FStreckeNachF) f(*e);
        for (TStempel* e = d.StempelKette; e; e = e->FStempelNachF) f(*e);
        if (d.Schriftfeld) f(*d.Schriftfeld);
    }
};

// What a plan holds: its bytes, and the tracks the file does not keep (each
// record and its links by their place in the chain).
inline std::vector<std::uint8_t> Stand(PlanDocument& d) {
    std::vector<std::uint8_t> b = WritePlan(d);
    BinWriter w;
    std::vector<TGleis*> kette;
    for (TGleis* p = d.GleisKette; p; p = p->FGENachF) kette.push_back(p);
    for (TGleis* p : kette) {
        p->SpeichernGleisDaten(w);
        for (TGleis* TGleis::*l : ImFenster::Links()) {
            const auto it = std::find(kette.begin(), kette.end(), p->*l);
            w.writeI32(!(p->*l) ? -1 : it == kette.end() ? -2 : std::int32_t(it - kette.begin()));
        }
    }
    b.insert(b.end(), w.bytes().begin(), w.bytes().end());
    return b;
}

// A plan window that shows nothing: the interaction's repaints, timer and
// pictures go nowhere.
class StillesFenster : public PlanUi {
public:
    void Drucken() override {}
    void Neuzeichnen() override {}
    void Pausenbild() override {}
    void Timer(bool) override {}
    void Flaechengroesse() override {}
    void SchalterGeaendert() override {}
};

// What the plan window was answered while it opened a dialog: the element
// chosen in its list of all elements, the new element chosen in its chooser.
struct FensterAntworten {
    TElement gruppe = TElement::Nichts;
    TIDText id;
    TElement neuGruppe = TElement::Nichts;
    TEArt neuArt{};
    std::string neuName;
};

// How a dialog was opened, so that it can be opened alike on a copy.
struct Oeffnung {
    const EditorEntry* entry = nullptr;
    std::vector<std::uint8_t> plan;    // the plan's bytes at the opening
    ImFenster fenster;                 // and what the window holds besides
    std::vector<std::uint32_t> picks;  // the choices opening made, in order
    DialogRequest request;
    PrintSettings settings;            // the application's settings at the opening
    // The plan's counters and its highest TV number at the opening: no part
    // of the file (reading sets them from the last identifiers, a dialog may
    // have counted an element that was never added), and a new element's
    // identifier and a new TV's number come from them.
    std::array<std::int32_t, 6> zaehler{};
    // How many elements of each kind the plan held at the opening.
    std::array<std::size_t, 5> elemente{};
    // What the plan's window holds beside the file: its file's path (the
    // title block prints it) and its switches (graphic lists, site sketch),
    // which reading a file alone does not set.
    std::string pfad;
    bool grafListe = false;
    bool skizze = false;
    // The plan window's calculation was switched off.
    bool berechnungAus = false;
    void Fenster(const PlanDocument& d) {
        pfad = d.Schriftfeld ? d.Schriftfeld->PfadDatei : std::string();
        grafListe = d.GrafListe;
        skizze = d.Skizze;
        berechnungAus = d.DatenSetzen;
    }
    static std::array<std::size_t, 5> Elemente(const PlanDocument& d) {
        std::array<std::size_t, 5> n{};
        for (const TSignal* e = d.Signalkette; e; e = e->FSINachF) ++n[0];
        for (const TStempel* e = d.StempelKette; e; e = e->FStempelNachF) ++n[1];
        for (const TGleis* e = d.GleisKette; e; e = e->FGENachF) ++n[2];
        for (const TStrecke* e = d.StreckeKette; e; e = e->FStreckeNachF) ++n[3];
        for (const TTeilVerb* e = d.TVKette; e; e = e->FTVNachF) ++n[4];
        return n;
    }
    static std::array<std::int32_t*, 6> Zaehler(PlanDocument& d) {
        return {&d.SignalZaehler, &d.StempelZaehler, &d.GleisZaehler, &d.StreckeZaehler, &d.TVZaehler, &d.TVNrmax};
    }
    // A dialog the plan window opened: what the window was asked to do (on
    // the copy's interaction, answered alike), the zoom its mouse points
    // are in, and whether the plan stood calculated as it is (the window
    // then calculates only what the dialog's edit reaches). Empty otherwise.
    std::function<void(PlanInteraction&)> imFenster;
    FensterAntworten antworten;
    double zoom = 1.0;
    bool gerechnet = false;
    bool datenRechnen = false;
    void ImFensterGeoeffnet(const PlanDocument& d, std::function<void(PlanInteraction&)> tat,
                            const FensterAntworten& a) {
        imFenster = std::move(tat);
        antworten = a;
        zoom = d.FPlanZoom;
        gerechnet = d.RechnungAktuell();
        datenRechnen = d.DatenRechnen;
    }
};

// The plan window on a copy: it answers as the live window was answered and
// runs the dialog it opens on an element through `lauf`, which says whether
// the dialog was confirmed.
class KopieFenster final : public StillesFenster, public ElementDialogs {
public:
    using Element = std::variant<std::monostate, TSignal*, TStrecke*, TTeilVerb*, TStempel*, TGleis*>;
    KopieFenster(const FensterAntworten& a, std::function<bool(Element, const DialogRequest&)> lauf)
        : a_(a), lauf_(std::move(lauf)) {}

    bool NeuObjektAuswahl(TElement& gruppe, TEArt& art, std::string& name) override {
        if (a_.neuGruppe == TElement::Nichts) return false;
        gruppe = a_.neuGruppe;
        art = a_.neuArt;
        name = a_.neuName;
        return true;
    }
    std::int32_t Mehrfachauswahl(const OverlapDialog&) override { return mrCancel; }
    void AlleObjekte(PlanDocument&, TElement& gruppe, TIDText& id) override {
        gruppe = a_.gruppe;
        id = a_.id;
    }
    void Fehler(const std::string&) override {}
    // The window moved a box the dialog left partly off the sheet onto it,
    // and told the user so.
    void Hinweis(const std::string& text) override {
        if (text.find(kAufsBlattVerschoben) != std::string::npos) kastenVerschoben = true;
    }
    bool kastenVerschoben = false;
    bool editGleis(TGleis& e, PlanDocument&, const DialogRequest& r) override { return lauf_(&e, r); }
    bool editSignal(TSignal& e, PlanDocument&, const DialogRequest& r) override { return lauf_(&e, r); }
    bool editStrecke(TStrecke& e, PlanDocument&, const DialogRequest& r) override { return lauf_(&e, r); }
    bool editTV(TTeilVerb& e, PlanDocument&, const DialogRequest& r, const std::vector<std::string>&) override {
        return lauf_(&e, r);
    }
    bool editStempel(TStempel& e, PlanDocument&, const DialogRequest& r) override { return lauf_(&e, r); }
    bool editSchriftfeld(PlanDocument&, std::int32_t&, std::int32_t&) override {
        return lauf_(std::monostate{}, DialogRequest{});
    }

private:
    FensterAntworten a_;
    std::function<bool(Element, const DialogRequest&)> lauf_;
};

// What the checks counted.
struct VorschauZahlen {
    std::uint64_t verglichen = 0;     // steps compared
    std::uint64_t nichtBestaetigt = 0; // OK refused: nothing to compare with
    std::uint64_t andererStand = 0;   // the second opening stood elsewhere
    std::uint64_t nichtFestgeschrieben = 0; // OK left nothing to open again on
    std::uint64_t nichtGespeichert = 0; // the copy lacks an element: no copy to compare with
    std::uint64_t kastenVerschoben = 0; // after OK the window moved a box onto the sheet, and said so
    std::uint64_t vorschauen = 0;       // steps whose painted preview was compared too
    std::uint64_t vorschauOhneBerechnung = 0; // previews not compared: the calculation switched off
    std::map<std::string, std::uint64_t> jeDialog; // steps compared, by the dialog's form

    void Dazu(const VorschauZahlen& z) {
        verglichen += z.verglichen;
        nichtBestaetigt += z.nichtBestaetigt;
        andererStand += z.andererStand;
        nichtFestgeschrieben += z.nichtFestgeschrieben;
        nichtGespeichert += z.nichtGespeichert;
        kastenVerschoben += z.kastenVerschoben;
        vorschauen += z.vorschauen;
        vorschauOhneBerechnung += z.vorschauOhneBerechnung;
        for (const auto& [f, n] : z.jeDialog) jeDialog[f] += n;
    }
};

// Every figure and text a dialog's preview paints, each with its places,
// in order of drawing: what the user sees of it; empty without a preview.
inline std::optional<std::vector<std::string>> VorschauZeichnung(EditorSession& s) {
    RecordingCanvas c;
    if (!s.Vorschau(c)) return std::nullopt;
    std::vector<std::string> out;
    for (const RecordingCanvas::Call& k : c.Calls()) {
        std::string z = k.op;
        if (!k.text.empty()) z += " '" + k.text + "'";
        for (const TPoint& p : k.pts) z += " " + std::to_string(p.X) + "," + std::to_string(p.Y);
        // The colours and styles it is drawn in (the font's for a text).
        auto zahlen = [&](std::initializer_list<std::int64_t> v) {
            for (std::int64_t x : v) z += " " + std::to_string(x);
        };
        if (k.op == "TextOut") {
            const CanvasFont& f = k.font;
            z += " font " + f.Name;
            zahlen({f.Size, std::int64_t(f.Color), f.Bold, f.Italic, f.Underline, f.StrikeOut, f.Escapement, f.Width,
                    k.align});
        } else {
            // A clear pen or brush paints nothing, whatever its colour; a
            // line fills nothing.
            const bool nurFuellung = k.op == "FillRect" || k.op == "StretchDraw";
            const bool nurStift = k.op == "Line" || k.op == "Polyline" || k.op == "Arc" || k.op == "StretchDraw";
            if (k.pen.Style != TPenStyle::psClear && !nurFuellung) {
                z += " pen";
                zahlen({std::int64_t(k.pen.Color), std::int64_t(k.pen.Style), k.pen.Width, std::int64_t(k.pen.Mode)});
            }
            if (k.brush.Style != TBrushStyle::bsClear && !nurStift) {
                z += " brush";
                zahlen({std::int64_t(k.brush.Color), std::int64_t(k.brush.Style)});
            }
        }
        out.push_back(std::move(z));
    }
    return out;
}

// The texts a dialog's preview paints, each once; empty without a preview.
inline std::optional<std::set<std::string>> VorschauTexte(EditorSession& s) {
    RecordingCanvas c;
    if (!s.Vorschau(c)) return std::nullopt;
    std::set<std::string> t;
    for (const RecordingCanvas::Call& k : c.Calls())
        if (k.op == "TextOut" && !k.text.empty()) t.insert(k.text);
    return t;
}

// The plan's bytes as an open dialog holds them (its working copy).
inline std::vector<std::uint8_t> StandIn(EditorSession& s, PlanDocument& doc) {
    std::vector<std::uint8_t> b;
    s.Within([&] { b = Stand(doc); });
    return b;
}

class VorschauPruefer {
public:
    // What the dialog's copy does after it ended: the plan window's tidying.
    std::function<void(PlanDocument&)> aufraeumen;

    // Compares the view of the live dialog after the actions `a` with the
    // committed copy's; the differences found, each as "control: shown /
    // after OK".
    // With the live session, what its preview paints is compared too.
    std::vector<std::string> Pruefen(const Oeffnung& o, const Aufnehmer& a, const AnyView& live,
                                     HostServices& host, VorschauZahlen& z, EditorSession* liveSitzung = nullptr) {
        const std::vector<Handlung>& h = a.Handlungen();
        // The copy with the pending edits committed.
        RecordingMessages msg;
        auto kopie = [&] {
            auto d = std::make_unique<PlanDocument>(host);
            ReadPlan(*d, o.plan, msg);
            o.fenster.In(*d);
            return d;
        };
        auto doc = kopie();
        // An element the file did not keep: no copy to be compared with.
        if (Oeffnung::Elemente(*doc) != o.elemente) {
            ++z.nichtGespeichert;
            return {};
        }
        // With the calculation switched off the window computes nothing
        // after the dialog: the copy is computed whole, as the dialog shows it.
        const bool imFenster = o.imFenster && !o.berechnungAus;
        const bool neuesElement = imFenster && o.request.Neu;
        if (imFenster) {
            doc->FPlanZoom = o.zoom;
            doc->DatenRechnen = o.datenRechnen;
        }
        // The window's state taken over is brought up to date as the window
        // does (the hit frames of a signal's cable and tables, a line's band
        // follow what is shown); then drawn as the window has drawn it.
        auto vorbereiten = [&](PlanDocument& d) {
            for (std::size_t i = 0; i < o.zaehler.size(); ++i) *Oeffnung::Zaehler(d)[i] = o.zaehler[i];
            if (d.Schriftfeld) d.Schriftfeld->PfadDatei = o.pfad;
            d.GrafListe = o.grafListe;
            d.Skizze = o.skizze; // each element's own switch came with the window's state
            d.Nachziehen();
            // With the calculation on, the window holds what its inputs
            // calculate to (held after every step), also where it has not
            // stood calculated since an edit no calculation reads (a new
            // track): so does the copy, which keeps the window's flag, so
            // that after the dialog it calculates whole or narrowly as the
            // window does.
            if (!o.berechnungAus) {
                d.Recalculate();
                if (!o.gerechnet) d.Nachziehen();
            }
            NullCanvas c;
            PaintPlan(d, c, 1.0);
        };
        auto zeichnen = [&] {
            NullCanvas c;
            PaintPlan(*doc, c, 1.0);
        };
        vorbereiten(*doc);
        PrintSettings s1 = o.settings;
        EditorContext ctx = Kontext(o, *doc, host, msg, s1);
        // The dialog on the copy: the actions given again, confirmed, ended.
        enum class Ende { Bestaetigt, NichtGeoeffnet, NichtBestaetigt };
        auto dialog = [&]() {
            std::unique_ptr<EditorSession> s = o.entry->open(ctx);
            if (!s) return Ende::NichtGeoeffnet;
            for (const Handlung& x : h) x(s->Editor());
            s->Editor().ClearMessages();
            s->Editor().Close(CloseWay::Ok);
            const AnyView v = s->Editor().View();
            if (!v.close) return Ende::NichtBestaetigt;
            s->End(v.accepted);
            return Ende::Bestaetigt;
        };
        Ende ende = Ende::NichtGeoeffnet;
        bool andersGeoeffnet = false;
        bool kastenVerschoben = false;
        if (imFenster) {
            // Opened and finished by the window's own interaction.
            KopieFenster fenster(o.antworten, [&](KopieFenster::Element e, const DialogRequest& r) {
                // The copy's window opened another dialog than the live one
                // (another element under the same point): nothing to compare.
                if (r.Neu != o.request.Neu) {
                    andersGeoeffnet = true;
                    return false;
                }
                ctx.request = r;
                if (r.Neu) ctx.element = e;
                ende = dialog();
                return ende == Ende::Bestaetigt;
            });
            PlanInteraction in(*doc, fenster, fenster, msg);
            o.imFenster(in);
            kastenVerschoben = fenster.kastenVerschoben;
        } else {
            ende = dialog();
        }
        if (andersGeoeffnet) {
            ++z.andererStand;
            return {};
        }
        // The dialog shows the place as entered; the window's message after
        // OK says where the box went instead.
        if (kastenVerschoben) {
            ++z.kastenVerschoben;
            return {};
        }
        if (ende == Ende::NichtGeoeffnet) return {"auf der Kopie nicht zu öffnen"};
        if (ende == Ende::NichtBestaetigt) {
            ++z.nichtBestaetigt;
            stand_.push_back({h.size(), {}});
            return {};
        }
        if (!imFenster) {
            if (aufraeumen) aufraeumen(*doc);
            doc->Recalculate();
        }
        zeichnen();
        stand_.push_back({h.size(), Stand(*doc)});
        // A dialog whose OK leaves nothing in the plan or the settings (a
        // chooser hands its value to the one who opened it): the second
        // opening cannot show what the first shows.
        // Where OK at the opening did not close (a chooser without a name),
        // the plan as the window leaves it after no dialog stands for it.
        auto ohneDialog = [&] {
            if (neuesElement || !stand_.front().second.empty()) return std::vector<std::uint8_t>{};
            auto d = kopie();
            vorbereiten(*d);
            if (aufraeumen) aufraeumen(*d);
            d->Recalculate();
            NullCanvas c;
            PaintPlan(*d, c, 1.0);
            return Stand(*d);
        };
        if (!h.empty() && !stand_.empty() && stand_.front().first == 0 && s1 == o.settings &&
            (stand_.front().second == stand_.back().second || ohneDialog() == stand_.back().second)) {
            ++z.nichtFestgeschrieben;
            return {};
        }
        // A page, list entry or row chosen that committed nothing is where
        // the user stands: the second opening is taken there too. (A value
        // set again to what it held commits nothing either, but given again
        // after later changes it would undo them.)
        std::vector<bool> nurStand(h.size(), false);
        for (std::size_t j = 0; j + 1 < stand_.size(); ++j)
            if (!stand_[j].second.empty() && stand_[j].second == stand_[j + 1].second)
                for (std::size_t i = stand_[j].first; i < stand_[j + 1].first && i < h.size(); ++i)
                    nurStand[i] = a.Wahl(i);

        // The same dialog on the committed plan, on the element it edited.
        // Opened with the settings OK left (the options dialog writes them).
        PrintSettings s2 = s1;
        RecordingMessages msg2;
        EditorContext ctx2 = Kontext(o, *doc, host, msg2, s2);
        if (neuesElement) {
            ctx2.element = ctx.element;
            ctx2.request.Neu = false;
        }
        std::unique_ptr<EditorSession> s = o.entry->open(ctx2);
        if (!s) return {"auf dem bestätigten Plan nicht zu öffnen"};
        // Given again on the committed plan, such an action must commit
        // nothing there either (a click that had nothing to delete then).
        const std::vector<std::uint8_t> vorStand = StandIn(*s, *doc);
        for (std::size_t i = 0; i < h.size(); ++i)
            if (nurStand[i]) h[i](s->Editor());
        if (StandIn(*s, *doc) != vorStand) {
            ++z.andererStand;
            return {};
        }
        // A committing action may have moved the user to another page, row
        // or entry (a row added is chosen): the second opening is moved
        // there too, where choosing commits nothing.
        AnyView frisch = s->Editor().View();
        const std::vector<std::uint8_t> vorWahl = StandIn(*s, *doc);
        for (std::size_t c = 0; c < live.ctl.size() && c < frisch.ctl.size(); ++c) {
            const ControlView& x = live.ctl[c];
            const ControlView& y = frisch.ctl[c];
            const ControlKind k = s->Editor().Kind(c);
            if (k == ControlKind::Grid && x.grid.row != y.grid.row && x.grid.row >= 0 && x.grid.row < y.grid.rows())
                s->Editor().Choose(c, x.grid.row, "");
            else if ((k == ControlKind::Page || k == ControlKind::List || k == ControlKind::Combo) &&
                     x.itemIndex != y.itemIndex && x.items == y.items && x.itemIndex >= 0 &&
                     std::size_t(x.itemIndex) < x.items.size())
                s->Editor().Choose(c, x.itemIndex, x.items[std::size_t(x.itemIndex)]);
            else
                continue;
            if (StandIn(*s, *doc) != vorWahl) {
                ++z.andererStand;
                return {};
            }
            frisch = s->Editor().View();
        }
        s->Editor().ClearMessages();
        std::vector<std::string> out = Vergleich(a, live, frisch, s->Editor());
        // With the window's calculation switched off, a dialog computes the
        // plan for what it shows while the committed plan keeps nothing
        // computed: its preview has nothing to be held to yet.
        if (liveSitzung && o.berechnungAus) ++z.vorschauOhneBerechnung;
        if (liveSitzung && !o.berechnungAus) {
            const auto x = VorschauZeichnung(*liveSitzung), y = VorschauZeichnung(*s);
            if (x && y) {
                ++z.vorschauen;
                VorschauVergleich(*x, *y, out);
            }
        }
        std::erase_if(out, [&](const std::string& d) { return EigenerStand(o.entry->form, d); });
        // What differs already at the opening comes from before the dialog
        // (a value reading derives anew, a plan never saved): each action is
        // held to add no difference of its own.
        if (h.empty() && !geoeffnet_) {
            geoeffnet_ = true;
            beimOeffnen_ = out;
        }
        std::erase_if(out, [&](const std::string& d) {
            return std::find(beimOeffnen_.begin(), beimOeffnen_.end(), d) != beimOeffnen_.end();
        });
        if (!out.empty() && !GleicherStand(live, frisch, s->Editor())) {
            ++z.andererStand;
            return {};
        }
        ++z.verglichen;
        ++z.jeDialog[std::string(o.entry->form)];
        return out;
    }

    // What differed already at the opening, passed over since.
    const std::vector<std::string>& BeimOeffnen() const { return beimOeffnen_; }

    // Starts anew for a new opening.
    void Neu() {
        stand_.clear();
        beimOeffnen_.clear();
        geoeffnet_ = false;
    }

private:
    static EditorContext Kontext(const Oeffnung& o, PlanDocument& doc, HostServices& host, MessageService& msg,
                                 PrintSettings& settings) {
        EditorContext ctx{doc, host, msg, settings, {}, o.request};
        auto n = std::make_shared<std::size_t>(0);
        const std::vector<std::uint32_t> picks = o.picks;
        ctx.pick = [n, picks](std::uint32_t bis) -> std::uint32_t {
            const std::uint32_t k = *n < picks.size() ? picks[*n] : 0;
            ++*n;
            return bis ? k % bis : 0;
        };
        return ctx;
    }

public:
    // Whether both openings stand alike: the page, the rows and entries
    // chosen.
    static bool GleicherStand(const AnyView& a, const AnyView& b, const AnyEditor& ed) {
        if (a.ctl.size() != b.ctl.size()) return false;
        for (std::size_t c = 0; c < a.ctl.size(); ++c) {
            const ControlKind k = ed.Kind(c);
            if (a.ctl[c].grid.row != b.ctl[c].grid.row) return false;
            if ((k == ControlKind::Page || k == ControlKind::List) && a.ctl[c].itemIndex != b.ctl[c].itemIndex)
                return false;
            if (a.ctl[c].visible != b.ctl[c].visible) return false;
        }
        return true;
    }

    // The values the live view shows that the committed one shows otherwise.
    static std::vector<std::string> Vergleich(const Aufnehmer& a, const AnyView& live, const AnyView& frisch,
                                              const AnyEditor& ed) {
        std::vector<std::string> out;
        // A text as the file keeps it: a character Windows-1252 lacks is
        // saved as "?" (a name the plan window made, never one typed).
        auto gespeichert = [](const std::string& t) { return fromCp1252(toCp1252(t)); };
        auto diff = [&](std::string_view was, const std::string& x, const std::string& y) {
            if (x != y && gespeichert(x) != y) out.push_back(std::string(was) + ": " + x + " / " + y);
        };
        if (live.caption != frisch.caption) diff("Titel", live.caption, frisch.caption);
        if (live.ctl.size() != frisch.ctl.size()) return out;
        for (std::size_t c = 0; c < live.ctl.size(); ++c) {
            const ControlView& x = live.ctl[c];
            const ControlView& y = frisch.ctl[c];
            if (!x.visible || !y.visible) continue;
            if (a.Beruehrt(c)) continue;
            const std::string name(ed.Name(c));
            switch (ed.Kind(c)) {
            case ControlKind::Label:
                // A red label says why an entry was refused.
                if (x.color == clRed || y.color == clRed) break;
                diff(name, x.text, y.text);
                break;
            // A button's caption names what it acts on ("A löschen").
            case ControlKind::Button:
            case ControlKind::Group:
            case ControlKind::Page:
                diff(name, x.text, y.text);
                break;
            case ControlKind::Edit:
            case ControlKind::Date: {
                if (x.silver || a.InHand() == c) break;
                const FieldValue u = FieldRead(x.rule, x.text), v = FieldRead(y.rule, y.text);
                if (x.rule.Number() && u.ok && v.ok) {
                    if (u.value != v.value) diff(name, x.text, y.text);
                } else {
                    diff(name, x.text, y.text);
                }
                break;
            }
            case ControlKind::Check:
                if (x.checked != y.checked) diff(name, x.checked ? "an" : "aus", y.checked ? "an" : "aus");
                break;
            case ControlKind::Combo:
            case ControlKind::List:
            case ControlKind::Radio:
                if (x.itemIndex != y.itemIndex || x.items != y.items)
                    diff(name, Eintrag(x), Eintrag(y));
                else if (ed.Kind(c) == ControlKind::Combo && x.itemIndex < 0)
                    diff(name, x.text, y.text);
                break;
            case ControlKind::Grid: {
                const GridView& g = x.grid;
                const GridView& k = y.grid;
                if (g.rows() != k.rows()) {
                    diff(name + " Zeilen", std::to_string(g.rows()), std::to_string(k.rows()));
                    break;
                }
                for (int r = 0; r < g.rows(); ++r) {
                    const std::size_t n = std::max(g.cells[std::size_t(r)].size(), k.cells[std::size_t(r)].size());
                    for (int s = 0; s < int(n); ++s)
                        if (!a.Beruehrt(c, r, s))
                            diff(name + "[" + std::to_string(r) + "," + std::to_string(s) + "]", g.Cell(r, s), k.Cell(r, s));
                }
                break;
            }
            default: break;
            }
        }
        return out;
    }

    // Values a dialog derives from what it keeps of its own, no part of
    // the plan or the settings: a second opening starts without it.
    static bool EigenerStand(std::string_view form, const std::string& d) {
        static const std::pair<std::string_view, std::string_view> eigen[] = {
            // The printer corrections are the cover dialog's, for its
            // printout: the margins shown with them.
            {"TDeckBlatt", "LabelRand"},
            {"TDeckBlatt", "LabelHeftRand"},
            {"TDeckBlatt", "LabelBlattRand"},
        };
        for (const auto& [f, c] : eigen)
            if (form == f && d.rfind(c, 0) == 0) return true;
        return false;
    }

    // What one preview paints that the other does not, each as
    // "Vorschau: call / -" (shown, not after OK) or "Vorschau: - / call".
    // A call painted twice shows as once: the element in hand is painted
    // over its chain, which a new one joins only after OK.
    static void VorschauVergleich(std::vector<std::string> live, std::vector<std::string> frisch,
                                  std::vector<std::string>& out) {
        for (std::vector<std::string>* v : {&live, &frisch}) {
            std::sort(v->begin(), v->end());
            v->erase(std::unique(v->begin(), v->end()), v->end());
        }
        std::vector<std::string> nurLive, nurFrisch;
        std::set_difference(live.begin(), live.end(), frisch.begin(), frisch.end(), std::back_inserter(nurLive));
        std::set_difference(frisch.begin(), frisch.end(), live.begin(), live.end(), std::back_inserter(nurFrisch));
        for (const std::string& t : nurLive) out.push_back("Vorschau: " + t + " / -");
        for (const std::string& t : nurFrisch) out.push_back("Vorschau: - / " + t);
    }

private:
    static std::string Eintrag(const ControlView& v) {
        const std::string t =
            v.itemIndex >= 0 && std::size_t(v.itemIndex) < v.items.size() ? v.items[std::size_t(v.itemIndex)] : v.text;
        return std::to_string(v.itemIndex) + " '" + t + "' von " + std::to_string(v.items.size());
    }

    // The committed copy's bytes after each check, with the number of
    // actions then (empty where OK was refused).
    std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> stand_;
    // The differences the opening showed before any action.
    std::vector<std::string> beimOeffnen_;
    bool geoeffnet_ = false;
};

} // namespace beb::test
