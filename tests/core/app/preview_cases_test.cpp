// An open dialog shows what OK would give, case by case: a plan with a cable
// from signal A to B that two TVs share, each dialog driven through the
// registry, and after every action its view held to the view of the same
// dialog on a copy of the plan with the edits committed and calculated
// afresh (the check the random editing runs after every action).
#include "core/line/strecke.h"
#include "core/plan/plan_file.h"
#include "core/sheet/schriftfeld.h"
#include "core/track/track.h"
#include "plan_test_support.h"
#include "preview_check.h"
#include "stamp_test_support.h"
#include "tvcalc_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace beb;
using namespace beb::test;

namespace {

// One action on a control named as its form names it.
struct Tat {
    enum Was { Text, Tippen, Choose, Check, Click } was; // Tippen: typed, the field not left
    std::string ctl;
    int index = 0; // Choose: the entry; Check: 0 or 1
    std::string text;
};

struct Fall {
    const char* name;
    const char* form;
    std::uint32_t pick; // the element of its chain the dialog opens on
    std::vector<Tat> taten;
    bool berechnungAus = false; // the plan window switched the calculation off
    void (*vorher)(PlanDocument&) = nullptr; // the plan made so before the opening
    // What controls show at the end: a control's text, or a grid cell
    // ("Grid[row,col]").
    std::vector<std::pair<std::string, std::string>> zeigt = {};
    bool mehrleiter = false; // the line calculates through the coupling matrix
    // Texts no control may show after any step: a value not computed, or a
    // zero formatted as one.
    std::vector<std::string> nie = {};
    // Texts the preview paints at the end (a new name where others show it).
    std::vector<std::string> malt = {};
};

// Signals A, B, C on one line; a cable from A to B with a constant factor,
// B's own cable with curve 1 ("A401"); TVs 1 and 2 over A..B, TV 3 over
// B..C; a total connection over TVs 1 and 2. Saved and read back, as a
// user's plan is.
std::vector<std::uint8_t> Plan(bool mehrleiter) {
    TVPlan p;
    TStrecke* st = p.line();
    st->Beproo = mehrleiter;
    TSignal* a = p.signal("A", 10, 100);
    TSignal* b = p.signal("B", 12, 150);
    TSignal* c = p.signal("C", 14, 200);
    TVPlan::cable(a, b, 0);
    a->SKabel.Mitlauf = 0.5;
    a->SKabel.Kennstzahl = "konst. Reduktion rF=0,5";
    TVPlan::cable(b, c, 1);
    p.tv("1", a, b, st);
    p.tv("2", a, b, st, 8, 8);
    p.tv("3", b, c, st);
    // One total connection over TVs 1 and 2.
    TGesamtVerb& g = p.doc.Schriftfeld->GV[1];
    g.GVAddB = "(+TF1+TF2)";
    g.GVAddK = "(+TK1+TK2)";
    p.doc.Schriftfeld->SkizzeAnSp = true; // the site sketch shows
    p.doc.TVNrmax = 5;
    p.doc.TVIst.assign(5, false);
    p.calc();
    return WritePlan(p.doc);
}

std::size_t Nummer(const AnyEditor& ed, const std::string& name) {
    for (std::size_t c = 0; c < ed.Count(); ++c)
        if (ed.Name(c) == name) return c;
    ADD_FAILURE() << "kein Steuerelement " << name;
    return ed.Count();
}

void Tue(AnyEditor& ed, const Tat& t) {
    const std::size_t c = Nummer(ed, t.ctl);
    switch (t.was) {
    case Tat::Text:
    case Tat::Tippen:
        ed.Text(c, EditText{t.text, int(charCount(t.text)), 0, 0});
        if (t.was == Tat::Text) ed.Leave(c);
        break;
    case Tat::Choose: ed.Choose(c, t.index, t.text); break;
    case Tat::Check: ed.Check(c, t.index != 0); break;
    case Tat::Click: ed.Click(c); break;
    }
}

// Every text the view shows: captions, labels, fields, entries and cells.
std::vector<std::string> Texte(const AnyView& v) {
    std::vector<std::string> t{v.caption};
    for (const ControlView& c : v.ctl) {
        if (!c.visible) continue;
        t.push_back(c.text);
        t.insert(t.end(), c.items.begin(), c.items.end());
        for (const auto& zeile : c.grid.cells) t.insert(t.end(), zeile.begin(), zeile.end());
    }
    return t;
}

class VorschauFaelle : public ::testing::TestWithParam<Fall> {};

TEST_P(VorschauFaelle, ZeigtWasOKGibt) {
    const Fall& f = GetParam();
    DefaultHost host = FixedHost();
    RecordingMessages msg;
    PrintSettings settings = kStandardPrintSettings;
    PlanDocument doc(host);
    ReadPlan(doc, Plan(f.mehrleiter), msg);
    // Two switches in the window, which the file does not keep.
    for (const char* name : {"W1", "W2"}) {
        TGleis* g = doc.NewGleis();
        g->Null = {120, 60};
        g->BezText.t = name;
        g->WeArt = TEArt::Weiche;
        g->SetFFIndex(doc.NeuerGleisIndex());
        g->WeichenArtSetzen();
        doc.GEAdd(g);
    }
    if (f.vorher) f.vorher(doc);
    // Calculated as opening a plan in the window calculates it (a signal's
    // contributions are no part of the file).
    doc.Recalculate();
    doc.SkizzeZeigenSetzenAlle(doc.Skizze);
    if (f.mehrleiter) {
        ASSERT_FALSE(doc.DatenRechnen);
    }
    if (f.berechnungAus) {
        doc.DatenSetzen = true;
        doc.Recalculate();
    }

    const EditorEntry* e = EditorByForm(f.form);
    ASSERT_NE(e, nullptr);
    Oeffnung o;
    o.entry = e;
    o.plan = WritePlan(doc);
    o.fenster = ImFenster::Von(doc);
    o.elemente = Oeffnung::Elemente(doc);
    o.Fenster(doc);
    o.settings = settings;
    o.picks = {f.pick};
    for (std::size_t i = 0; i < o.zaehler.size(); ++i) o.zaehler[i] = *Oeffnung::Zaehler(doc)[i];
    EditorContext ctx{doc, host, msg, settings, {}, {}};
    ctx.pick = [&](std::uint32_t n) { return n ? f.pick % n : 0; };
    std::unique_ptr<EditorSession> s = e->open(ctx);
    ASSERT_NE(s, nullptr);
    Aufnehmer ed(s->Editor());
    VorschauPruefer pruefer;
    VorschauZahlen z;
    auto pruefen = [&](const std::string& nach) {
        const AnyView v = ed.View();
        ASSERT_FALSE(v.close) << nach;
        EXPECT_EQ(pruefer.Pruefen(o, ed, v, host, z, s.get()), std::vector<std::string>{}) << f.name << " nach " << nach;
        for (const std::string& t : Texte(v))
            for (const std::string& n : f.nie) EXPECT_EQ(t.find(n), std::string::npos) << f.name << " nach " << nach << ": " << t;
    };
    pruefen("dem Öffnen");
    // The plan is as the window holds it: nothing differs before the first
    // action, so no difference is passed over as coming from before.
    EXPECT_EQ(pruefer.BeimOeffnen(), std::vector<std::string>{}) << f.name;
    for (const Tat& t : f.taten) {
        Tue(ed, t);
        ed.ClearMessages();
        pruefen(t.ctl);
    }
    // Every step was compared, none passed over.
    EXPECT_EQ(z.verglichen, f.taten.size() + 1)
        << f.name << ": OK verweigert " << z.nichtBestaetigt << ", nichts festgeschrieben " << z.nichtFestgeschrieben
        << ", anderswo " << z.andererStand;
    // A dialog with a preview had it compared at every step (not while the
    // plan window's calculation is switched off).
    RecordingCanvas leinwand;
    const bool mitVorschau = s->Vorschau(leinwand);
    EXPECT_EQ(z.vorschauen, f.berechnungAus || !mitVorschau ? 0 : z.verglichen) << f.name;
    if (!f.malt.empty()) {
        const auto gemalt = VorschauTexte(*s);
        ASSERT_TRUE(gemalt) << f.name;
        // A text too long for its cell shows cut with "…": its beginning counts.
        const auto gezeigt = [&](const std::string& t) {
            std::size_t n = gemalt->count(t);
            for (const std::string& g : *gemalt)
                if (g.size() > 3 && g.compare(g.size() - 3, 3, "…") == 0 && t.rfind(g.substr(0, g.size() - 3), 0) == 0)
                    ++n;
            return n;
        };
        for (const std::string& t : f.malt) EXPECT_EQ(gezeigt(t), 1u) << f.name << ": " << t;
    }
    const AnyView v = ed.View();
    for (const auto& [was, text] : f.zeigt) {
        const auto k = was.find('[');
        const ControlView& cv = v.ctl[Nummer(ed, was.substr(0, k))];
        if (k == std::string::npos) {
            EXPECT_EQ(cv.text, text) << f.name << ": " << was;
        } else {
            const int r = std::stoi(was.substr(k + 1)), c = std::stoi(was.substr(was.find(',') + 1));
            EXPECT_EQ(cv.grid.Cell(r, c), text) << f.name << ": " << was;
        }
    }
}

// TV 1 with its traction current switched off; the totals over TVs 1 and 2.
void FahrstromAus(PlanDocument& d) {
    for (TTeilVerb* t = d.TVKette; t; t = t->FTVNachF)
        if (t->TV == "1") t->BStrom = false;
}

// Every line with the multi-conductor calculation, TVs shown as graphic lists.
void Mehrleiter(PlanDocument& d) {
    for (TStrecke* s = d.StreckeKette; s; s = s->FStreckeNachF) s->Beproo = true;
    d.GrafListe = d.Schriftfeld->GrafListeSp = true;
}

// TVs shown as graphic lists: each lists its boundary signals by name.
void GrafListe(PlanDocument& d) { d.GrafListe = d.Schriftfeld->GrafListeSp = true; }

// Each profile without the companion rows the dialog's tidying adds (a new
// plan's starter profile holds none).
void OhneBegleiter(PlanDocument& d) {
    for (TStrecke* s = d.StreckeKette; s; s = s->FStreckeNachF)
        for (std::size_t i = 1; i < s->GlOLA.size(); ++i) {
            TGlOLA& p = s->GlOLA[i];
            std::int32_t n = 0;
            for (std::int32_t k = 1; k <= p.OLALtgZahl; ++k)
                if (p.OLALtg[std::size_t(k)].LtgArt > 0) p.OLALtg[std::size_t(++n)] = p.OLALtg[std::size_t(k)];
            p.OLALtgZahl = n;
        }
}

// A busbar "UW1" and a feeder named after it, "SSS-UW1".
void Stempel(PlanDocument& d) {
    NeuerStempel(d, TEArt::Sammelschiene, "UW1", 100, 50);
    NeuerStempel(d, TEArt::UfwSp, "SSS-UW1", 60, 90);
}

// The total over TVs 1 and 2 set 0,005 V under its limit (250 V): the
// voltages grow with the currents.
void KnappUnterGrenze(PlanDocument& d) {
    d.Recalculate();
    double summe = 0;
    for (const TTeilVerb* t = d.TVKette; t; t = t->FTVNachF)
        if (t->TV == "1" || t->TV == "2") summe += t->UTVRB;
    ASSERT_GT(summe, 0);
    for (TTeilVerb* t = d.TVKette; t; t = t->FTVNachF)
        if (t->TV == "1" || t->TV == "2") t->ITVB *= 249.995 / summe;
}

// The title block after the 2006 layout, its bar code not yet given.
void Format2006(PlanDocument& d) { d.Schriftfeld->schDarst = 0; }

// So, as built and documented over several pages.
void Format2006MehrseitigBestand(PlanDocument& d) {
    Format2006(d);
    d.Schriftfeld->EntwurfBest = false;
    d.Schriftfeld->MehrSeite = 1;
}

const Fall kFaelle[] = {
    // The constant factor, the curve, "erdfühlig" and "Erdung" of A's cable:
    // the field-strength tables of every system, 50 Hz included.
    {"rK", "TSignalElemEdit", 0, {{Tat::Text, "EditMitlauf", 0, "0,9"}}},
    {"Kurve", "TSignalElemEdit", 0, {{Tat::Choose, "CBRfKabel", 1, ""}, {Tat::Choose, "CBRfKabel", 3, ""}}},
    {"erdfühlig", "TSignalElemEdit", 0, {{Tat::Check, "CheckBoxErdF", 1, ""}, {Tat::Check, "CheckBoxErdung", 1, ""}}},
    // B's mast moved: the TVs' boundaries at B follow it at once, as after OK.
    {"Mast verschoben", "TSignalElemEdit", 1, {{Tat::Text, "NESMastX", 0, "900"}}},
    // The partner's data: its curve comes with its name.
    {"Daten übernehmen", "TSignalElemEdit", 0, {{Tat::Click, "ButtonDatenNachbar", 0, ""}}},
    // Renamed, left or only typed: the TVs' lists name the signal's and the
    // line's new names at once, as OK leaves them, and so do the buttons.
    {"Signal umbenannt, Liste", "TSignalElemEdit", 1, {{Tat::Text, "TextEdit", 0, "X"}}, false, GrafListe, {}, false, {},
     {" (Signal X)"}},
    {"Signal umbenannt getippt", "TSignalElemEdit", 1, {{Tat::Tippen, "TextEdit", 0, "Y"}}, false, GrafListe, {}, false,
     {}, {" (Signal Y)"}},
    {"Strecke umbenannt", "TStreckenElemEdit", 0,
     {{Tat::Text, "StrNameEdit", 0, "Neu"}, {Tat::Text, "EditStreckeLi", 0, "C-Dorf"}}, false, GrafListe, {}, false, {},
     {"2. Beeinflussungsquelle Fahrleitungssystem: Neu    Elektrische Traktion 15 kV 16,7 Hz, zentrales Netz", "C-Dorf"}},
    // A busbar's name typed, not left: OK takes it as it stands and carries
    // it into the feeder named after it.
    {"Stempel umbenannt getippt", "TStempdialog", 0, {{Tat::Tippen, "EditZeiBezText", 0, "UW3"}}, false, Stempel, {},
     false, {}, {"UW3"}},
    // A partner chosen anew: its voltages at once. Between the two steps the
    // signal has no cable: its empty table is the one a fresh opening shows.
    {"Partner", "TSignalElemEdit", 0, {{Tat::Click, "SignalKabelButton", 0, ""}, {Tat::Choose, "CBSignalNFrei", 0, ""}}},
    {"Partner C", "TSignalElemEdit", 0, {{Tat::Click, "SignalKabelButton", 0, ""}, {Tat::Choose, "CBSignalNFrei", 1, ""}}},
    {"erster Partner", "TSignalElemEdit", 2, {{Tat::Choose, "CBSignalNFrei", 0, ""}}},
    {"Partner, Mehrleiter", "TSignalElemEdit", 0,
     {{Tat::Click, "SignalKabelButton", 0, ""}, {Tat::Choose, "CBSignalNFrei", 0, ""}}, false, nullptr, {}, true},
    // TV 1's traction current switched off: A's table says so for its term.
    {"Signal, Fahrstrom aus", "TSignalElemEdit", 0, {{Tat::Text, "EditMitlauf", 0, "0,9"}}, false, FahrstromAus,
     {{"rFUSumme[1,1]", "ausgeschaltet"}, {"rFUSumme[1,2]", "393,5 V"}}},
    // A designation emptied and not yet left: the caption and the preview
    // name the element as OK leaves it (OK gives the last name back).
    {"Bezeichnung geleert",
     "TSignalElemEdit",
     0,
     {{Tat::Text, "EditMitlauf", 0, "0,9"}, {Tat::Tippen, "TextEdit", 0, ""}},
     false,
     nullptr,
     {{"TextEdit", ""}}},
    {"Gleisname geleert", "TGleisElemEdit", 0, {{Tat::Tippen, "TextEdit", 0, ""}}, false, nullptr, {{"TextEdit", ""}}},
    {"TV-Name geleert", "TTVElemEdit", 2, {{Tat::Tippen, "TVNameEdit", 0, ""}}},
    // A km typed and not yet left: the plan's label shows the km kept, as
    // leaving gives it (beyond the bound, the bound), the field what is typed.
    {"km getippt",
     "TSignalElemEdit",
     0,
     {{Tat::Tippen, "EditkmSFuss", 0, "12,5"}, {Tat::Tippen, "EditkmSFuss", 0, "2147483647"}},
     false,
     nullptr,
     {{"EditkmSFuss", "2147483647"}}},
    // A constant factor typed and not yet left: the curve's entry, name and
    // points are those of the factor kept (two decimals), as leaving gives them.
    {"rK getippt",
     "TSignalElemEdit",
     0,
     {{Tat::Check, "CBrFKabelZeigen", 1, ""}, {Tat::Tippen, "EditMitlauf", 0, "0,79309"}},
     false,
     nullptr,
     {{"EditMitlauf", "0,79309"}}},
    // Another TV number, another current: the TVs sharing the cable too.
    {"TV-Nummer", "TTVElemEdit", 0, {{Tat::Choose, "CBTVNr", 3, ""}}},
    {"Strom", "TTVElemEdit", 1, {{Tat::Text, "EditIB", 0, "2,5"}, {Tat::Text, "EditIK", 0, "9"}}},
    {"Fahrstrom aus", "TTVElemEdit", 0, {{Tat::Check, "CBBStrom", 0, ""}}},
    // A current or its km typed and not yet left: the result grid computes
    // with what is typed, as OK takes it.
    {"Strom getippt", "TTVElemEdit", 1, {{Tat::Tippen, "EditIB", 0, "2,5"}}},
    {"Kurzschlussstrom getippt", "TTVElemEdit", 1, {{Tat::Tippen, "EditIK", 0, "9"}}},
    {"km Fahrstrom getippt", "TTVElemEdit", 1, {{Tat::Tippen, "EditkmIB", 0, "11,5"}}},
    // The return-rope factors: every "Ist" and its verdict.
    {"rE", "TPlanbez", 0, {{Tat::Choose, "RGSeilFaktor", 1, ""}}},
    // The calculation switched off by the plan window: the TV dialog and the
    // project dialog compute what they show.
    {"TV, Berechnung aus", "TTVElemEdit", 0, {{Tat::Text, "EditIB", 0, "2,5"}}, true},
    {"Projekt, Berechnung aus", "TPlanbez", 0, {{Tat::Choose, "RGSeilFaktor", 1, ""}}, true},
    // A switched-off current case: the total says its term is not computed,
    // in the TV dialog's preview (the title block's table) and in the
    // project dialog.
    {"Summe, Fahrstrom aus", "TTVElemEdit", 0, {{Tat::Check, "CBBStrom", 0, ""}}},
    {"Projekt, Fahrstrom aus", "TPlanbez", 0, {}, false, FahrstromAus,
     {{"LabelAddB", "Ist = TF1 Fahrstrom ausgeschaltet"}}},
    // A current set to 0 kA on a multi-conductor plan: the graphic list
    // shows no percentage of the run before.
    {"Mehrleiter, Strom 0", "TTVElemEdit", 0, {{Tat::Text, "EditIB", 0, "0"}}, false, Mehrleiter},
    // The line's end km typed (not left): the tables close at the new end
    // as OK closes them.
    {"km-Ende getippt", "TStreckenElemEdit", 0, {{Tat::Tippen, "kmEndeEdit", 0, "5,5"}}, false, nullptr,
     {{"KappaGrid[1,4]", "5,500"}, {"GleisGrid[1,4]", "5,500"}}},
    // A total just under its limit shows the digit that tells them apart.
    {"knapp unter der Grenze", "TPlanbez", 0, {}, false, KnappUnterGrenze,
     {{"LabelAddB", "Ist = 249,995V"}}},
    // Through the coupling matrix: the TV dialog, the project dialog and the
    // formula show computed values, the TVs on a shared cable with them, and
    // no value not computed.
    {"TV, Mehrleiter", "TTVElemEdit", 0, {{Tat::Text, "EditIB", 0, "2,5"}, {Tat::Text, "EditIK", 0, "9"}}, false, nullptr, {}, true,
     {"n. ber.", "nicht berechnet"}},
    {"TV-Nummer, Mehrleiter", "TTVElemEdit", 1, {{Tat::Choose, "CBTVNr", 3, ""}}, false, nullptr, {}, true,
     {"n. ber.", "nicht berechnet"}},
    {"Projekt, Mehrleiter", "TPlanbez", 0, {{Tat::Choose, "RGSeilFaktor", 1, ""}}, false, nullptr, {}, true,
     {"n. ber.", "nicht berechnet"}},
    {"Formel, Mehrleiter", "TFormel", 0, {}, false, nullptr, {}, true, {"nicht berechnet", "+0,0V"}},
    // A switch's leg, its neighbour and its kind: the tracks, which the
    // file does not keep, are compared as the window holds them.
    {"Gleis", "TGleisElemEdit", 1,
     {{Tat::Text, "NEALang", 0, "40"}, {Tat::Choose, "CBNachBarA", 1, ""}, {Tat::Click, "DKWBB", 0, ""}}},
    // A name emptied and not yet left: OK gives the last name back, so the
    // caption and the preview show it meanwhile.
    {"Gleisname geleert", "TGleisElemEdit", 1, {{Tat::Tippen, "TextEdit", 0, ""}}, false, nullptr, {}, false, {}, {"W2"}},
    {"Signalname geleert", "TSignalElemEdit", 1, {{Tat::Text, "TextEdit", 0, "X"}, {Tat::Tippen, "TextEdit", 0, ""}}, false,
     GrafListe, {}, false, {}, {" (Signal X)"}},
    // Renamed, left or only typed: captions and buttons name the element as
    // OK leaves it.
    {"Gleis umbenannt", "TGleisElemEdit", 1, {{Tat::Text, "TextEdit", 0, "W9"}}},
    {"Gleis umbenannt getippt", "TGleisElemEdit", 1, {{Tat::Tippen, "TextEdit", 0, "W9"}}},
    {"Stempel umbenannt", "TStempdialog", 0, {{Tat::Text, "EditZeiBezText", 0, "UW3"}}, false, Stempel},
    // A stamp's km typed and not left: its label shows the km as leaving
    // the field writes it.
    // A linked end switched off: its clamp mark as the links give it.
    {"Stempel-Ende C aus", "TStempdialog", 1,
     {{Tat::Check, "CheckBoxC", 1, ""}, {Tat::Choose, "CBNachbarC", 0, ""}, {Tat::Check, "CheckBoxC", 0, ""}}, false,
     Stempel},
    {"Stempel-km getippt", "TStempdialog", 0, {{Tat::Check, "CheckBoxZeikm", 1, ""}, {Tat::Tippen, "EditkmZeich", 0, "12,5"}},
     false, Stempel},
    {"TV umbenannt getippt", "TTVElemEdit", 0, {{Tat::Tippen, "TVNameEdit", 0, "Neu"}}},
    {"Strecke umbenannt getippt", "TStreckenElemEdit", 0,
     {{Tat::Tippen, "StrNameEdit", 0, "Neu"}, {Tat::Tippen, "EditStreckeLi", 0, "C-Dorf"}}, false, GrafListe, {}, false,
     {}, {"2. Beeinflussungsquelle Fahrleitungssystem: Neu    Elektrische Traktion 15 kV 16,7 Hz, zentrales Netz", "C-Dorf"}},
    // A multi-conductor profile's cable depth typed, not left.
    {"Kabeltiefe getippt", "TStreckenElemEdit", 0, {{Tat::Tippen, "EditKabeltiefe", 0, "2,5"}}, false, nullptr, {}, true},
    {"Kabeltiefe getippt, gerundet", "TStreckenElemEdit", 0, {{Tat::Tippen, "EditKabeltiefe", 0, "2,5555"}}, false, nullptr, {}, true},
    // The multi-conductor calculation switched on and off: the TVs along
    // the line are computed so at once.
    {"Mehrleiter an", "TStreckenElemEdit", 0, {{Tat::Check, "CCBFahrltgAn", 1, ""}}},
    {"Mehrleiter aus", "TStreckenElemEdit", 0, {{Tat::Check, "CCBFahrltgAn", 0, ""}}, false, nullptr, {}, true},
    // A km field left with a text that is no number changes nothing: OK
    // leaves the line as the open dialog shows it, untidied.
    {"km keine Zahl", "TStreckenElemEdit", 0, {{Tat::Text, "EditStreckeRe", 0, "D-Dorf"}, {Tat::Tippen, "BezugkmEdit", 0, "."}},
     false, OhneBegleiter, {}, true},
    {"Bezug x getippt", "TStreckenElemEdit", 0, {{Tat::Tippen, "EditxOLABezug", 0, "2,5"}}, false, nullptr, {}, true},
    // Another title-block layout: the bar code's note and the page switch
    // show what the plan holds, as a fresh opening in that layout shows them.
    {"Format ohne", "TPlanbez", 0, {{Tat::Choose, "RGsfFormat", 2, ""}}, false, Format2006,
     {{"LabelBarcodeFehler", "Barcode unvollständig"}}},
    {"Format 2005, mehrseitig", "TPlanbez", 0, {{Tat::Choose, "RGsfFormat", 1, ""}}, false, Format2006MehrseitigBestand},
    {"Format ohne, mehrseitig", "TPlanbez", 0, {{Tat::Choose, "RGsfFormat", 2, ""}}, false, Format2006MehrseitigBestand},
    // The cover sheet's printer offset moves the margins it shows, which
    // are its own.
    {"Deckblatt-Versatz", "TDeckBlatt", 0, {{Tat::Text, "EditUeberschrift", 0, "Neu"}, {Tat::Text, "SEVersatzY", 0, "30"}}},
};

INSTANTIATE_TEST_SUITE_P(Faelle, VorschauFaelle, ::testing::ValuesIn(kFaelle),
                         [](const ::testing::TestParamInfo<Fall>& i) { return "Fall" + std::to_string(i.index); });

} // namespace
