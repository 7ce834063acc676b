#include "core/plan/mouse_edit.h"
#include "core/plan/plan_document.h"
#include "core/base/recording_canvas.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_keys.h"
#include "core/plan/rescue_writer.h"
#include "core/plan/sheet_bounds.h"
#include "core/stamp/ufw_file.h"
#include "core/tv/tv_calc.h"
#include "core/tv/tv_context.h"
#include "core/tv/tv_editor.h"
#include "plan_test_support.h"
#include "tvcalc_support.h"
#include "process_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace beb;

namespace {

constexpr TRect kNirgends{-1000, -1000, -999, -999};

void Setze(TAtom& a, TRect frame, TRect km = kNirgends, TRect b2 = kNirgends, TRect b3 = kNirgends) {
    a.Null = {0, 0};
    a.FPoints = frame;
    a.Bereichkm = km;
    a.Bereich2 = b2;
    a.Bereich3 = b3;
}

struct FakeUi : PlanUi {
    // Chooser answer.
    bool chooserOk = true;
    TElement gruppe = TElement::Nichts;
    TEArt art = TEArt::leer;
    std::string name;
    int chooserCalls = 0;
    std::int32_t overlapAnswer = mrCancel;
    int overlapCalls = 0;
    TElement alleGruppe = TElement::Nichts;
    TIDText alleId;
    int druckCalls = 0, pausen = 0, groesse = 0;
    bool timer = false;
    std::vector<std::string> fehler;
    std::vector<std::string> log;

    bool NeuObjektAuswahl(TElement& g, TEArt& a, std::string& t) override {
        ++chooserCalls;
        log.push_back("chooser");
        if (!chooserOk) return false;
        g = gruppe;
        a = art;
        t = name;
        return true;
    }
    std::int32_t Mehrfachauswahl(const OverlapDialog&) override {
        ++overlapCalls;
        return overlapAnswer;
    }
    void AlleObjekte(PlanDocument&, TElement& g, TIDText& id) override {
        g = alleGruppe;
        id = alleId;
    }
    void Drucken() override { ++druckCalls, log.push_back("drucken"); }
    void Neuzeichnen() override {}
    void Pausenbild() override { ++pausen, log.push_back("pause"); }
    void Timer(bool an) override { timer = an; }
    void Flaechengroesse() override { ++groesse; }
    void SchalterGeaendert() override {}
    void Fehler(const std::string& t) override { fehler.push_back(t); }
    std::string skizze; // the sketch file chosen
    std::string SkizzeDateiWaehlen() override { return skizze; }
    bool leerlauf = false; // the rescue file waits for RettungJetzt
    int leerlaufRufe = 0;
    bool RettungImLeerlauf() override {
        ++leerlaufRufe;
        return leerlauf;
    }
};

struct FakeDialogs : ElementDialogs {
    std::vector<std::string> calls;
    DialogRequest last;
    std::vector<std::string> olListe;
    // Runs inside the dialog: what the user does there.
    std::function<void(TAtom&)> action;
    bool available = true;
    PlanDocument* doc = nullptr;
    bool changedDuringDialog = false;

    bool run(const char* kind, TAtom& e, PlanDocument& d, const DialogRequest& r) {
        calls.push_back(kind);
        last = r;
        changedDuringDialog = d.DatenSetzen;
        if (!available) return false;
        if (action) action(e);
        return true;
    }
    bool editGleis(TGleis& e, PlanDocument& d, const DialogRequest& r) override { return run("Gleis", e, d, r); }
    bool editSignal(TSignal& e, PlanDocument& d, const DialogRequest& r) override { return run("Signal", e, d, r); }
    bool editStrecke(TStrecke& e, PlanDocument& d, const DialogRequest& r) override {
        return run("Strecke", e, d, r);
    }
    bool editTV(TTeilVerb& e, PlanDocument& d, const DialogRequest& r, const std::vector<std::string>& ol) override {
        olListe = ol;
        return run("TV", e, d, r);
    }
    bool editStempel(TStempel& e, PlanDocument& d, const DialogRequest& r) override {
        return run("Stempel", e, d, r);
    }
    bool editSchriftfeld(PlanDocument& d, std::int32_t&, std::int32_t&) override {
        calls.push_back("Schriftfeld:" + std::to_string(d.Schriftfeld->SchriftfeldAnzeige));
        return available;
    }
};

struct MouseEdit : ::testing::Test {
    DefaultHost host = beb::test::FixedHost();
    PlanDocument doc{host};
    beb::test::RecordingMessages msg;
    FakeUi ui;
    FakeDialogs dlg;
    PlanInteraction in{doc, ui, dlg, msg};
    std::filesystem::path rescue;

    MouseEdit() {
        doc.FPlanZoom = 1;
        // The title block and its table, laid out after every edit, lie far
        // from the clicks.
        doc.PlanmaxBreite = doc.PlanmaxHoehe = 20000;
        TSchriftfeld& s = *doc.Schriftfeld;
        Setze(s, kNirgends);
        s.NAxGW = s.NAyGW = 15000;
        s.SkizzeAnSp = doc.Skizze;
        for (auto& r : s.GV) r.EAnzeige.clear();
        rescue = beb::test::ProcessDir() / "Rettungsdatei.beb";
        doc.Dateiretter = rescue.string();
        dlg.doc = &doc;
    }
    ~MouseEdit() override { std::filesystem::remove(rescue); }

    TSignal* Signal(const char* id, const char* name, TRect frame, TRect km = kNirgends, TRect b2 = kNirgends) {
        TSignal* s = doc.NewSignal();
        s->FIndex = id;
        s->BezText.t = name;
        Setze(*s, frame, km, b2);
        doc.SIAdd(s, msg);
        return s;
    }
    TStempel* Stempel(const char* id, TRect frame) {
        TStempel* z = doc.NewStempel();
        z->FIndex = id;
        z->ZeiArt = TEArt::Anmerkung;
        Setze(*z, frame);
        doc.StempelAdd(z);
        return z;
    }
    void Klick(MouseButton b, int x, int y, bool alt = false) {
        in.MouseMove(alt, x, y);
        in.MouseDown(b, alt, x, y);
        in.MouseUp(x, y);
    }
};

TEST_F(MouseEdit, RightClickOnEmptySpotCreatesSignalThroughChooser) {
    doc.SignalZaehler = 4;
    ui.gruppe = TElement::Signal;
    ui.art = TEArt::HlSignal;
    ui.name = "N";
    Klick(MouseButton::Right, 100, 80);

    ASSERT_EQ(dlg.calls, std::vector<std::string>{"Signal"});
    EXPECT_TRUE(dlg.last.Neu);
    EXPECT_EQ(dlg.last.Caption, "Signal/KV/Achszähler SI5 N ändern (5)");
    ASSERT_NE(doc.Signalkette, nullptr);
    const TSignal& s = *doc.Signalkette;
    EXPECT_EQ(s.FIndex, "SI5");
    EXPECT_EQ(s.BezText.t, "N");
    EXPECT_EQ(s.Null.X, 100);
    EXPECT_EQ(s.Null.Y, 80);
    // Created highlighted, then the click toggles the highlight.
    EXPECT_FALSE(s.Marked());
    EXPECT_TRUE(std::filesystem::exists(rescue));
    EXPECT_TRUE(doc.Changed);
    EXPECT_EQ(doc.DragMode, TDragModes::dmNichts);
}

TEST_F(MouseEdit, NewElementIdentifierSkipsNumbersInUse) {
    Signal("SI1", "A", kNirgends);
    ui.gruppe = TElement::Signal;
    ui.art = TEArt::HlSignal;
    ui.name = "B";
    Klick(MouseButton::Right, 10, 10);
    ASSERT_NE(doc.Signalkette->FSINachF, nullptr);
    EXPECT_EQ(doc.Signalkette->FSINachF->FIndex, "SI2");
}

TEST_F(MouseEdit, ChooserCancelledOrEmptyNameCreatesNothing) {
    ui.chooserOk = false;
    Klick(MouseButton::Right, 10, 10);
    // Confirmed without a name: the chooser answers Nichts.
    ui.chooserOk = true;
    ui.gruppe = TElement::Nichts;
    Klick(MouseButton::Right, 10, 10);
    EXPECT_EQ(ui.chooserCalls, 2);
    EXPECT_TRUE(dlg.calls.empty());
    EXPECT_EQ(doc.Signalkette, nullptr);
    EXPECT_FALSE(std::filesystem::exists(rescue));
}

TEST_F(MouseEdit, NewStampTVAndLineNamesAndNumbers) {
    ui.gruppe = TElement::Stemp;
    ui.art = TEArt::Anmerkung;
    ui.name = "egal";
    Klick(MouseButton::Right, 50, 60);
    ASSERT_NE(doc.StempelKette, nullptr);
    EXPECT_EQ(doc.StempelKette->BezText.t, "Anmerkung-1");
    EXPECT_EQ(dlg.last.Caption.substr(0, 12), "Stempel ZE1 ");

    ui.gruppe = TElement::TVerb;
    ui.name = "T\t\xCE\xA9"; // held to the chooser's rule: as the file stores it
    doc.TVNrmax = 2;
    doc.TVIst = {true, false};
    Klick(MouseButton::Right, 300, 170);
    ASSERT_NE(doc.TVKette, nullptr);
    EXPECT_EQ(doc.TVKette->TV, "3");
    EXPECT_EQ(doc.TVKette->BezText.y, 170);
    EXPECT_EQ(doc.TVIst, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(doc.TVKette->BezText.t, "T ?");
    EXPECT_EQ(dlg.last.Caption, "Teilverbindung TV1 T ? ändern (1)");

    ui.gruppe = TElement::Strecke;
    ui.name = "ignoriert";
    Klick(MouseButton::Right, 400, 250);
    ASSERT_NE(doc.StreckeKette, nullptr);
    EXPECT_NE(doc.StreckeKette->BezText.t, "ignoriert");
    EXPECT_EQ(doc.StreckeKette->BezText.x, 30);
}

TEST_F(MouseEdit, NewElementMarkedForDeletionIsDiscarded) {
    ui.gruppe = TElement::Signal;
    ui.art = TEArt::HlSignal;
    ui.name = "X";
    dlg.action = [](TAtom& e) { static_cast<TSignal&>(e).Signaltot = true; };
    Klick(MouseButton::Right, 10, 10);
    EXPECT_EQ(doc.Signalkette, nullptr);
    EXPECT_EQ(doc.SignalZaehler, 1); // the number is used up
}

TEST_F(MouseEdit, RightClickEditsAndDeletionUnlinks) {
    TSignal* a = Signal("SI1", "A", {0, 0, 20, 20});
    TSignal* b = Signal("SI2", "B", {100, 100, 120, 120});
    Klick(MouseButton::Right, 110, 110);
    ASSERT_EQ(dlg.calls, std::vector<std::string>{"Signal"});
    EXPECT_FALSE(dlg.last.Neu);
    EXPECT_EQ(ui.chooserCalls, 0);
    EXPECT_TRUE(b->Marked());

    dlg.action = [](TAtom& e) { static_cast<TSignal&>(e).Signaltot = true; };
    Klick(MouseButton::Right, 10, 10);
    EXPECT_EQ(doc.Signalkette, b);
    EXPECT_EQ(b->FSIVorG, nullptr);
    (void)a;
}

TEST_F(MouseEdit, UnavailableDialogLeavesEverythingAsItWas) {
    dlg.available = false;
    ui.gruppe = TElement::Signal;
    ui.art = TEArt::HlSignal;
    ui.name = "N";
    Klick(MouseButton::Right, 10, 10);
    EXPECT_EQ(doc.Signalkette, nullptr);
    EXPECT_FALSE(std::filesystem::exists(rescue));
}

TEST_F(MouseEdit, LeftClickTogglesHighlight) {
    TSignal* s = Signal("SI1", "A", {0, 0, 20, 20});
    Klick(MouseButton::Left, 5, 5);
    EXPECT_TRUE(s->Marked());
    Klick(MouseButton::Middle, 5, 5);
    EXPECT_FALSE(s->Marked());
    EXPECT_TRUE(dlg.calls.empty());
}

// A click that marks, or a drag let go where it began, leaves the plan
// calculated as it stands (the next dialog need not compute it whole); a
// drag that moved something does not, but for a signal moved sideways: the
// TVs bound to it are calculated with what they reach.
TEST_F(MouseEdit, OnlyWhatMovesMakesThePlanOutOfDate) {
    struct Fall {
        const char* name;
        MouseButton b;
        bool alt;
        int bisX, bisY;
        bool aktuell;
    };
    const Fall faelle[] = {
        {"Klick", MouseButton::Left, false, 5, 5, true},
        {"Mitte", MouseButton::Middle, false, 5, 5, true},
        {"Alt, losgelassen, wo gedrückt", MouseButton::Left, true, 5, 5, true},
        {"Alt, seitlich gezogen", MouseButton::Left, true, 9, 5, true},
        {"Alt, senkrecht gezogen", MouseButton::Left, true, 5, 9, false},
    };
    TSignal* s = Signal("SI1", "A", {0, 0, 20, 20});
    for (const Fall& f : faelle) {
        doc.Recalculate();
        ASSERT_TRUE(doc.RechnungAktuell()) << f.name;
        const TPoint vorher = s->Null;
        in.MouseMove(f.alt, 5, 5);
        in.MouseDown(f.b, f.alt, 5, 5);
        if (f.bisX != 5) in.MouseMove(f.alt, f.bisX, f.bisY);
        in.MouseUp(f.bisX, f.bisY);
        EXPECT_EQ(doc.RechnungAktuell(), f.aktuell) << f.name;
        EXPECT_EQ(s->Null != vorher, f.bisX != 5 || f.bisY != 5) << f.name;
    }
}

TEST_F(MouseEdit, EditingStampClearsOtherHighlightsAndDoesNotRecalculate) {
    TStempel* a = Stempel("ZE1", {0, 0, 20, 20});
    TStempel* b = Stempel("ZE2", {200, 200, 220, 220});
    b->SetMarked(true);
    doc.DatenRechnen = false;
    doc.DatenSetzen = true; // calculation off: a stamp dialog must not touch it
    Klick(MouseButton::Right, 5, 5);
    EXPECT_EQ(dlg.calls, std::vector<std::string>{"Stempel"});
    EXPECT_FALSE(b->Marked());
    EXPECT_TRUE(a->Marked()); // the click after the dialog
    EXPECT_EQ(ui.pausen, 0);
}

TEST_F(MouseEdit, OverlapChoiceDecidesAndCancelEnds) {
    Signal("SI1", "A", {0, 0, 20, 20});
    TSignal* b = Signal("SI2", "B", {0, 0, 20, 20});
    ui.overlapAnswer = mrCancel;
    Klick(MouseButton::Right, 5, 5);
    EXPECT_EQ(ui.overlapCalls, 1);
    EXPECT_TRUE(dlg.calls.empty());
    EXPECT_EQ(ui.chooserCalls, 0);

    ui.overlapAnswer = mrNo; // the second button: the second candidate
    Klick(MouseButton::Right, 5, 5);
    EXPECT_EQ(dlg.calls, std::vector<std::string>{"Signal"});
    EXPECT_EQ(in.Auswahl().MausSig, b);
}

TEST_F(MouseEdit, AltClickOnOverlapPreselectsThenAltDragMovesChosenSignal) {
    Signal("SI1", "A", {0, 0, 20, 20});
    TSignal* b = Signal("SI2", "B", {0, 0, 20, 20});
    ui.overlapAnswer = mrNo;
    in.MouseMove(true, 5, 5);
    in.MouseDown(MouseButton::Left, true, 5, 5);
    EXPECT_TRUE(in.ZiehSprung());
    EXPECT_EQ(doc.DragMode, TDragModes::dmNichts);
    EXPECT_FALSE(b->Marked());

    // The next Alt press acts on the chosen signal without asking again.
    b->SignalAnzeige = 1;
    in.MouseDown(MouseButton::Left, true, 5, 5);
    EXPECT_EQ(ui.overlapCalls, 1);
    EXPECT_EQ(doc.DragMode, TDragModes::dmZiehen);
    EXPECT_TRUE(b->ZiehSigStandort);
    EXPECT_TRUE(ui.timer);
    in.MouseMove(true, 12, 9);
    in.MouseUp(12, 9);
    EXPECT_FALSE(b->ZiehSigStandort);
    EXPECT_FALSE(ui.timer);
    EXPECT_FALSE(in.ZiehSprung());
    EXPECT_EQ(b->Null.X, 7);
    EXPECT_EQ(b->Null.Y, 4);
    EXPECT_TRUE(b->Marked());
    EXPECT_TRUE(doc.Changed);
}

TEST_F(MouseEdit, AltDragOfSignalPartsMovesOnlyThatPart) {
    TSignal* s = Signal("SI1", "A", kNirgends, {40, 40, 60, 50}, {100, 100, 140, 140});
    s->kmText.x = 3;
    s->kmText.y = 4;
    s->kmText.ist = true;
    s->rfZeigen = true;
    // Kilometre label: the frame follows only vertically, the release moves y.
    in.MouseMove(true, 45, 45);
    ASSERT_EQ(s->SignalAnzeige, 2);
    in.MouseDown(MouseButton::Left, true, 45, 45);
    ASSERT_TRUE(s->ZiehSigkm);
    in.MouseMove(true, 50, 57);
    EXPECT_EQ(in.Overlay().dx, 0);
    EXPECT_EQ(in.Overlay().X, 45);
    in.MouseUp(50, 57);
    EXPECT_EQ(s->kmText.y, 16);
    EXPECT_EQ(s->kmText.x, 3);
    EXPECT_EQ(s->Null.X, 0);
    EXPECT_EQ(s->Null.Y, 0);

    // Reduction-factor curve by (7, -3); the label stays.
    Setze(*s, kNirgends, {40, 40, 60, 50}, {100, 100, 140, 140});
    s->NAxrF = 10, s->NAyrF = 10, s->NAxFeldStark = 20, s->NAyFeldStark = 20;
    in.MouseMove(true, 120, 120);
    ASSERT_EQ(s->SignalAnzeige, 3);
    in.MouseDown(MouseButton::Left, true, 120, 120);
    in.MouseUp(127, 117);
    EXPECT_EQ(s->NAxrF, 17);
    EXPECT_EQ(s->NAyrF, 7);
    EXPECT_EQ(s->NAxFeldStark, 27);
    EXPECT_EQ(s->NAyFeldStark, 17);
    EXPECT_EQ(s->kmText.y, 16);
}

TEST_F(MouseEdit, AltDragOfTVIntermediateTableFollowsGraphicList) {
    for (bool liste : {false, true}) {
        PlanDocument d{host};
        d.FPlanZoom = 1;
        d.PlanmaxBreite = d.PlanmaxHoehe = 20000;
        Setze(*d.Schriftfeld, kNirgends);
        d.Schriftfeld->NAxGW = d.Schriftfeld->NAyGW = 15000;
        d.Schriftfeld->SkizzeAnSp = d.Skizze;
        for (auto& r : d.Schriftfeld->GV) r.EAnzeige.clear();
        d.Schriftfeld->GrafListeSp = liste;
        d.GrafListe = liste;
        TTeilVerb* v = d.NewTV();
        v->FIndex = "TV1";
        Setze(*v, kNirgends, kNirgends, {0, 0, 50, 50});
        d.TVAdd(v);
        PlanInteraction pi{d, ui, dlg, msg};
        v->NAxGL = v->NAyGL = v->NAxZW = v->NAyZW = 0;
        pi.MouseMove(true, 10, 10);
        ASSERT_EQ(v->TVAnzeige, 3) << liste;
        pi.MouseDown(MouseButton::Left, true, 10, 10);
        EXPECT_EQ(pi.Overlay().Ziel, liste ? TDarstellung::stListe : TDarstellung::stPlan);
        pi.MouseUp(15, 12);
        EXPECT_EQ(liste ? v->NAxGL : v->NAxZW, 5) << liste;
        EXPECT_EQ(liste ? v->NAyGL : v->NAyZW, 2) << liste;
        EXPECT_EQ(liste ? v->NAxZW : v->NAxGL, 0) << liste;
    }
}

TEST_F(MouseEdit, MoveToolShiftsAlongTheLargerOffsetAndSwitchesOff) {
    struct Fall {
        int rx, ry;
        int sx, sy; // expected shift of a stamp lying beyond the pressed point
    };
    for (const Fall f : {Fall{130, 58, 30, 0}, Fall{110, 60, 0, 10}, Fall{110, 40, 0, -10}}) {
        TStempel* z = Stempel("ZE9", kNirgends);
        z->Null = {200, 200};
        z->BezText.x = 200, z->BezText.y = 200;
        in.ToolButtonSchieben();
        EXPECT_TRUE(in.Einf());
        EXPECT_TRUE(ui.timer);
        in.MouseMove(false, 100, 50);
        in.MouseDown(MouseButton::Left, false, 100, 50);
        EXPECT_EQ(doc.DragMode, TDragModes::dmSchieben);
        in.MouseMove(false, f.rx, f.ry);
        in.MouseUp(f.rx, f.ry);
        EXPECT_EQ(z->BezText.x, 200 + f.sx) << f.rx << "," << f.ry;
        EXPECT_EQ(z->BezText.y, 200 + f.sy) << f.rx << "," << f.ry;
        EXPECT_FALSE(in.Einf());
        EXPECT_FALSE(ui.timer);
        doc.StempelListeRaus(z);
    }
    EXPECT_TRUE(dlg.calls.empty());
}

TEST_F(MouseEdit, CalculationSwitchF9) {
    // No multi-conductor calculation needed: the entry stays checked, no picture.
    doc.DatenRechnen = true;
    in.BerechnungAktiv();
    EXPECT_TRUE(in.BerechnungAktivChecked());
    EXPECT_FALSE(doc.DatenSetzen);
    EXPECT_EQ(ui.pausen, 0);

    // Needing it: each press toggles and shows the waiting picture first.
    doc.DatenRechnen = false;
    in.BerechnungAktiv();
    EXPECT_FALSE(in.BerechnungAktivChecked());
    EXPECT_TRUE(doc.DatenSetzen);
    EXPECT_EQ(ui.pausen, 1);
    doc.DatenRechnen = false;
    in.BerechnungAktiv();
    EXPECT_TRUE(in.BerechnungAktivChecked());
    EXPECT_FALSE(doc.DatenSetzen);
    EXPECT_EQ(ui.pausen, 2);
}

TEST_F(MouseEdit, SignalDialogKeepsCalculationOnAndPrintSwitchesItOn) {
    Signal("SI1", "A", {0, 0, 20, 20});
    doc.DatenRechnen = false;
    doc.DatenSetzen = false;
    Klick(MouseButton::Right, 5, 5);
    // The dialog computes what it shows: the calculation stays on throughout.
    EXPECT_FALSE(dlg.changedDuringDialog);
    EXPECT_TRUE(in.BerechnungAktivChecked());
    EXPECT_EQ(ui.pausen, 0);

    // Switched off by hand, printing switches it on first.
    in.BerechnungAktiv();
    ui.log.clear();
    in.DruckGleis();
    EXPECT_TRUE(in.BerechnungAktivChecked());
    EXPECT_EQ(ui.log, (std::vector<std::string>{"pause", "drucken"}));
}

// The TV dialog on a multi-conductor plan: while it runs the calculation
// stays on and the TV shows its voltages; after OK they are the results of
// the new current; a dialog that could not be shown leaves them as they are.
TEST(MouseEditCalc, TVDialogOnMultiConductorPlanLeavesNoStaleValue) {
    beb::test::TVPlan p;
    TStrecke* line = p.line();
    line->Beproo = true;
    TTeilVerb* t = p.tv("1", p.signal("A", 10.0, 100), p.signal("B", 12.0, 300), line);
    p.doc.Dateiretter = (beb::test::ProcessDir() / "Rettung-tv.beb").string();
    p.calc();
    ASSERT_FALSE(p.doc.DatenRechnen);
    ASSERT_TRUE(t->Ergebnis.Gueltig());
    const double vorher = t->UTVK;
    ASSERT_GT(vorher, 0.0);

    FakeUi ui;
    FakeDialogs dlg;
    PlanInteraction in{p.doc, ui, dlg, p.msg};
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "no dialog to show");
        dlg.available = ok;
        dlg.action = [&](TAtom&) {
            t->ITVK *= 2;
            // What the dialog's refresh computes while it runs.
            p.doc.TVDialogRefs().RechnenTV(*t);
            p.doc.Berechnung().DatenTVAktu(t, p.doc.StreckeKette, p.doc.Signalkette, p.doc.TVKette);
            EXPECT_TRUE(t->Ergebnis.Gueltig());
            EXPECT_TRUE(t->TVBRech[1].TVRail);
            const auto& f = p.doc.Berechnung().ListBoxFehler();
            EXPECT_EQ(std::find(f.begin(), f.end(), kFehlerBerechnungAus), f.end());
        };
        ui.alleGruppe = TElement::TVerb;
        ui.alleId = t->FIndex;
        in.ObjekteAlle();
        EXPECT_FALSE(dlg.changedDuringDialog);
        EXPECT_TRUE(in.BerechnungAktivChecked());
        EXPECT_FALSE(p.doc.DatenSetzen);
        ASSERT_TRUE(t->Ergebnis.Gueltig());
        EXPECT_TRUE(t->TVBRech[1].Ergebnis.Gueltig());
        EXPECT_TRUE(t->TVBRech[1].TVRail);
    }
    // The current is twice what it was; the voltage shown is the one a
    // calculation of the plan as it is now gives.
    const double gezeigt = t->UTVK;
    EXPECT_GT(gezeigt, 1.9 * vorher);
    p.calc();
    EXPECT_EQ(t->UTVK, gezeigt);
}

TEST_F(MouseEdit, RescueFileKeepsNameAndOnlyMarksChanged) {
    doc.SetFileName("/nirgends/plan.beb");
    Signal("SI1", "A", {0, 0, 20, 20});
    Klick(MouseButton::Right, 5, 5);
    EXPECT_EQ(doc.FFileName, "/nirgends/plan.beb");
    EXPECT_TRUE(doc.Changed);
    EXPECT_TRUE(ui.fehler.empty());
    const std::vector<std::uint8_t> bytes = ReadWholeFile(rescue.string());
    EXPECT_EQ(bytes, WritePlan(doc));

    // An unwritable rescue file is told once, not after every dialog.
    doc.Dateiretter = "/nonexistent-dir/x/Rettungsdatei.beb";
    Klick(MouseButton::Right, 5, 5);
    Klick(MouseButton::Right, 5, 5);
    EXPECT_EQ(ui.fehler.size(), 1u);
}

TEST_F(MouseEdit, RescueFileWaitsForTheIdleWindowAndItsWriter) {
    Signal("SI1", "A", {0, 0, 20, 20});
    ui.leerlauf = true;
    RettungsSchreiber schreiber;
    in.RettungImHintergrund(&schreiber);
    // Two OKs before the window is idle: nothing written yet, one write after.
    Klick(MouseButton::Right, 5, 5);
    doc.Signalkette->BezText.t = "B";
    Klick(MouseButton::Right, 5, 5);
    EXPECT_EQ(ui.leerlaufRufe, 2);
    EXPECT_TRUE(in.RettungOffen());
    EXPECT_TRUE(doc.Changed);
    EXPECT_FALSE(std::filesystem::exists(rescue));
    in.RettungJetzt();
    EXPECT_FALSE(in.RettungOffen());
    schreiber.Warten();
    EXPECT_EQ(ReadWholeFile(rescue.string()), WritePlan(doc));
    // Made in the memory of the bytes before (other bytes), they are the same.
    EXPECT_EQ(WritePlan(doc, std::vector<std::uint8_t>(50000, 0xAB)), WritePlan(doc));
    EXPECT_EQ(schreiber.Ergebnis(), std::optional<std::string>(""));
    EXPECT_EQ(schreiber.Ergebnis(), std::nullopt);
    // Idle again with nothing asked for: nothing is written.
    std::filesystem::remove(rescue);
    in.RettungJetzt();
    schreiber.Warten();
    EXPECT_FALSE(std::filesystem::exists(rescue));

    // A failure on the writer's thread is told once, on the interface's.
    doc.Dateiretter = "/nonexistent-dir/x/Rettungsdatei.beb";
    for (int i = 0; i < 2; ++i) {
        Klick(MouseButton::Right, 5, 5);
        in.RettungAbschliessen();
    }
    EXPECT_EQ(ui.fehler.size(), 1u);
    EXPECT_FALSE(in.RettungsFehler().empty());
    // Written again: the failure is forgotten, and told anew when it returns.
    doc.Dateiretter = rescue.string();
    Klick(MouseButton::Right, 5, 5);
    in.RettungAbschliessen();
    EXPECT_TRUE(in.RettungsFehler().empty());
    EXPECT_TRUE(std::filesystem::exists(rescue));
}

TEST_F(MouseEdit, TitleBlockCommandOpensFormatTabAndRecalculates) {
    doc.Changed = false;
    in.ProjekFormat();
    EXPECT_EQ(dlg.calls, std::vector<std::string>{"Schriftfeld:5"});
    EXPECT_EQ(ui.groesse, 1);
    EXPECT_TRUE(doc.Changed);
    EXPECT_FALSE(std::filesystem::exists(rescue));
}

TEST_F(MouseEdit, AllElementsOpensTheChosenElement) {
    Signal("SI1", "A", kNirgends);
    TStempel* z = Stempel("ZE3", kNirgends);
    z->Null = {44, 55};
    ui.alleGruppe = TElement::Stemp;
    ui.alleId = "ZE3";
    in.ObjekteAlle();
    EXPECT_EQ(dlg.calls, std::vector<std::string>{"Stempel"});
    EXPECT_EQ(dlg.last.x, 44);
    EXPECT_FALSE(dlg.last.Neu);

    ui.alleId = "ZE4";
    in.ObjekteAlle();
    ui.alleGruppe = TElement::Nichts;
    in.ObjekteAlle();
    EXPECT_EQ(dlg.calls.size(), 1u);
}

TEST_F(MouseEdit, DisplaySwitches) {
    // Graphic list on, site sketch off, graphic list off: the sketch comes back.
    doc.Changed = false;
    in.GrafischeListe();
    EXPECT_TRUE(doc.GrafListe);
    EXPECT_TRUE(in.LageplanVisible());
    EXPECT_TRUE(doc.Changed);
    in.Lageplan();
    EXPECT_FALSE(doc.Skizze);
    EXPECT_FALSE(doc.Schriftfeld->SkizzeAnSp);
    in.GrafischeListe();
    EXPECT_FALSE(in.LageplanVisible());
    EXPECT_TRUE(doc.Skizze);
    EXPECT_TRUE(doc.Schriftfeld->SkizzeAnSp);
    EXPECT_FALSE(doc.Schriftfeld->GrafListeSp);
}

TEST_F(MouseEdit, CrossSectionPopupShowsOverAHighlightedTVWhileSwitchedOn) {
    // Sections from x 100 and 150 to the end at 200 (mm); the first has a
    // multi-conductor result. At zoom 2 the mouse at pixel 240 is over it.
    doc.FPlanZoom = 2;
    TTeilVerb* v = doc.NewTV();
    v->FIndex = "TV1";
    v->BezText.x = 0;
    v->BezText.y = 50; // its frame: from the label to the end, y 43 to 57
    v->TVAbschnittZahl = 3;
    v->TVAbschnitt.resize(3);
    v->TVAbschnitt[0].NAxKabel = 200;
    v->TVAbschnitt[1].NAxKabel = 100;
    v->TVAbschnitt[2].NAxKabel = 150;
    v->RahmenSetzNeu();
    v->ResizeResults();
    TAbBeleg& b = v->TVBRech.Own()[1];
    b.TVRail = true;
    b.Ergebnis.Berechnet(); // a result as a calculation leaves it
    b.OLABreiteTV = 10;
    b.OLAHoeheTV = 8;
    b.OLAGleisTV = 6;
    b.OLAAbstandTV = 5;
    doc.TVAdd(v);

    auto titel = [&] {
        RecordingCanvas rc;
        in.PaintOverlay(rc, 2, 0, 0, 500);
        for (const auto& c : rc.Calls())
            if (c.text.find("verteilung") != std::string::npos) return c.text.substr(0, c.text.find(" von"));
        return std::string("-");
    };
    struct Fall {
        bool markiert, profil;
        int x, y;            // mouse in pixels
        const char* erwartet; // the pop-up's title, "-" for none
    } faelle[] = {
        {true, true, 240, 100, "Fahrstromverteilung"},
        {false, true, 240, 100, "-"},
        {true, false, 240, 100, "-"},
        {true, true, 340, 100, "-"}, // over the second section: no result there
        {true, true, 240, 300, "-"}, // off the TV's frame
    };
    for (const Fall& f : faelle) {
        v->SetMarked(f.markiert);
        if (in.ProfilanzeigeChecked() != f.profil) in.Profilanzeige();
        in.MouseMove(false, f.x, f.y);
        EXPECT_EQ(titel(), f.erwartet) << f.x << "," << f.y << " " << f.markiert << f.profil;
    }
    // Shift over the frame steps the current case, and the pop-up shows it.
    v->SetMarked(true);
    in.MouseMove(false, 240, 100);
    for (const char* t : {"Kurzschlussstromverteilung", "Kurzschlussstromverteilung +3km", "Fahrstromverteilung"}) {
        ASSERT_TRUE(QueranzeigeWeiter(doc, true));
        EXPECT_EQ(titel(), t);
    }
    in.MouseMove(false, 240, 300);
    EXPECT_FALSE(QueranzeigeWeiter(doc, true));
}

TEST_F(MouseEdit, UfwDateiLadenTakesTheSketchInAtTheClick) {
    // A sketch of one stem busbar at (200, 120), written from another plan.
    PlanDocument quelle{host};
    TStempel* z = quelle.NewStempel();
    z->FIndex = "ZE1";
    z->BezText.x = 200;
    z->BezText.y = 120;
    z->BezText.t = "SSS-1";
    z->ZeiArt = TEArt::Sammelschiene;
    z->StempelArtSetzen();
    z->StStammBez = "Stamm";
    z->StempelbildFaktor = 1308; // held on reading: the window says so
    quelle.StempelAdd(z);
    const std::filesystem::path datei = rescue.string() + ".bebufw";
    std::string error;
    ASSERT_TRUE(SkizzeSpeichern(datei.string(), quelle.StempelKette, "SSS-1", 200, 120, error)) << error;

    ui.gruppe = TElement::UfwRein;
    ui.name = "neu";
    Klick(MouseButton::Right, 40, 30); // cancelled file choice: nothing
    EXPECT_EQ(doc.StempelKette, nullptr);
    ui.skizze = datei.string();
    Klick(MouseButton::Right, 40, 30);
    std::filesystem::remove(datei);
    ASSERT_NE(doc.StempelKette, nullptr);
    EXPECT_EQ(doc.StempelKette->BezText.t, "SSS-1");
    EXPECT_EQ(doc.StempelKette->ZeiL.ZeiMX, 40);
    EXPECT_EQ(doc.StempelKette->ZeiL.ZeiMY, 30);
    EXPECT_TRUE(dlg.calls.empty());
    EXPECT_TRUE(std::filesystem::exists(rescue));
    EXPECT_TRUE(doc.Changed);
    EXPECT_EQ(doc.DragMode, TDragModes::dmNichts);
    EXPECT_EQ(msg.texts, std::vector<std::string>{"Die Skizze " + datei.string() +
                                                  " ist geladen.\nStempel ZE1 SSS-1: StempelbildFaktor war 1308, "
                                                  "außerhalb 0 … 10; gesetzt auf 10."});
    // A file that is gone: the message, and the plan as it was.
    Klick(MouseButton::Right, 300, 30);
    ASSERT_EQ(ui.fehler.size(), 1u);
    EXPECT_EQ(ui.fehler[0], "Die Datei " + datei.string() + " kann nicht geöffnet werden.");
    EXPECT_EQ(doc.StempelKette->FStempelNachF, nullptr);
}

TEST(MouseOverhead, OverheadLineListHoldsEachNameOnceInFirstOrder) {
    DefaultHost host = beb::test::FixedHost();
    PlanDocument doc{host};
    for (const char* n : {"B", "", "A", "B", ""}) {
        TTeilVerb* v = doc.NewTV();
        v->FahrltgKBez = n;
        doc.TVAdd(v);
    }
    EXPECT_EQ(OberleitungsListe(doc), (std::vector<std::string>{"B", "", "A"}));
}

} // namespace

// A drop that moved something writes the rescue file, as a dialog's OK does;
// a press and release on the spot writes nothing.
TEST_F(MouseEdit, ADropThatMovedWritesTheRescueFile) {
    TSignal* s = Signal("SI1", "A", kNirgends, {40, 40, 60, 50});
    s->kmText.ist = true;
    const auto y0 = s->kmText.y;
    in.MouseMove(true, 45, 45);
    in.MouseDown(MouseButton::Left, true, 45, 45);
    in.MouseMove(true, 50, 57);
    in.MouseUp(50, 57);
    ASSERT_EQ(s->kmText.y, y0 + 12);
    EXPECT_EQ(ReadWholeFile(rescue.string()), WritePlan(doc));
    EXPECT_TRUE(doc.Changed);
    EXPECT_TRUE(ui.fehler.empty());

    std::filesystem::remove(rescue);
    Setze(*s, kNirgends, {40, 40, 60, 50});
    in.MouseMove(true, 45, 45);
    in.MouseDown(MouseButton::Left, true, 45, 45);
    in.MouseUp(45, 45);
    EXPECT_EQ(s->kmText.y, y0 + 12);
    EXPECT_FALSE(std::filesystem::exists(rescue));
}

// Each holder takes a place of its own in the folder; a place whose holder
// went is taken again; a link or a FIFO at a lock's name is passed over.
TEST(RettungsPlatz, EachHolderHasItsOwnFile) {
    const std::string dir = beb::test::TestDir().string();
    EXPECT_EQ(RettungsPlatz::Belegen("").Pfad(), "");
    std::optional<RettungsPlatz> a = RettungsPlatz::Belegen(dir);
    const RettungsPlatz b = RettungsPlatz::Belegen(dir);
    EXPECT_EQ(a->Pfad(), dir + "/Rettungsdatei.beb");
    EXPECT_EQ(b.Pfad(), dir + "/Rettungsdatei-2.beb");
    a.reset();
    RettungsPlatz c = RettungsPlatz::Belegen(dir);
    EXPECT_EQ(c.Pfad(), dir + "/Rettungsdatei.beb");
    // Moved, the place stays held.
    const RettungsPlatz d = std::move(c);
    EXPECT_EQ(d.Pfad(), dir + "/Rettungsdatei.beb");
    EXPECT_EQ(RettungsPlatz::Belegen(dir).Pfad(), dir + "/Rettungsdatei-3.beb");

    std::filesystem::remove(dir + "/.Rettungsdatei-3.sperre"); // left by the place given up above
    std::filesystem::create_symlink("/etc/passwd", dir + "/.Rettungsdatei-3.sperre");
    ASSERT_EQ(::mkfifo((dir + "/.Rettungsdatei-4.sperre").c_str(), 0600), 0);
    EXPECT_EQ(RettungsPlatz::Belegen(dir).Pfad(), dir + "/Rettungsdatei-5.beb");
    // A folder that is not there holds no place.
    EXPECT_EQ(RettungsPlatz::Belegen(dir + "/fehlt").Pfad(), "");
}

// The rescue files' names (and their locks') in the rescue folder, however
// reached, are the program's: "Speichern unter" refuses them, and a rescue
// file opens as a plan without a name, which "Speichern" asks one for.
TEST(RettungsPlatz, ItsNamesAreNoPlansName) {
    const std::string dir = beb::test::TestDir().string();
    std::filesystem::create_directory(dir + "/rettung");
    std::filesystem::create_directory_symlink(dir + "/rettung", dir + "/verweis");
    std::filesystem::create_symlink(dir + "/rettung/Rettungsdatei-2.beb", dir + "/zeiger.beb");
    const std::string r = dir + "/rettung";
    struct Case {
        std::string path;
        bool rescue;
    } const cases[] = {
        {r + "/Rettungsdatei.beb", true},
        {r + "/Rettungsdatei-12.beb", true},
        {r + "/.Rettungsdatei-2.sperre", true},
        {r + "/.Rettungsdatei.sperre", true},
        {dir + "/verweis/Rettungsdatei.beb", true},
        {dir + "/zeiger.beb", true},
        {r + "/Rettungsdatei-.beb", false},
        {r + "/Rettungsdatei-2a.beb", false},
        {r + "/Rettungsdatei.beb.beb", false},
        {r + "/plan.beb", false},
        {dir + "/Rettungsdatei.beb", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IstRettungsdatei(c.path, r), c.rescue) << c.path;
    EXPECT_FALSE(IstRettungsdatei(r + "/Rettungsdatei.beb", ""));

    DefaultHost host = beb::test::FixedHost();
    PlanDocument doc(host);
    doc.NeuesModell();
    doc.Dateiretter = r + "/Rettungsdatei.beb";
    std::string err;
    ASSERT_TRUE(RettungsdateiSchreiben(doc, err)) << err;
    EXPECT_FALSE(SpeichernUnter(doc, dir + "/verweis/Rettungsdatei.beb", err));
    EXPECT_EQ(err, RettungsnameText(dir + "/verweis/Rettungsdatei.beb"));
    EXPECT_EQ(doc.FFileName, "");
    EXPECT_FALSE(std::filesystem::exists(dir + "/rettung/Rettungsdatei-2.beb"));

    // Another window opens the rescue file: no name, unsaved, told so.
    PlanDocument other(host);
    other.Dateiretter = r + "/Rettungsdatei-2.beb";
    beb::test::RecordingMessages msg;
    LoadFromFile(other, r + "/Rettungsdatei.beb", msg);
    EXPECT_EQ(other.FFileName, "");
    EXPECT_TRUE(other.Changed);
    EXPECT_EQ(other.Caption, GerettetCaption(r + "/Rettungsdatei.beb", 20));
    ASSERT_EQ(msg.texts.size(), 1u);
    EXPECT_NE(msg.texts[0].find("ist eine Rettungsdatei"), std::string::npos);
    bool needsName = false;
    EXPECT_FALSE(CmSave(other, msg, err, needsName));
    EXPECT_TRUE(needsName);
    // Its edits go to its own rescue file; the one it opened stays.
    const std::vector<std::uint8_t> opened = ReadWholeFile(r + "/Rettungsdatei.beb");
    other.Schriftfeld->Blattzahl = 4;
    ASSERT_TRUE(RettungsdateiSchreiben(other, err)) << err;
    EXPECT_EQ(ReadWholeFile(r + "/Rettungsdatei.beb"), opened);
    EXPECT_EQ(ReadWholeFile(r + "/Rettungsdatei-2.beb"), WritePlan(other));
}

// Whatever a drag or the move tool moves stays on the sheet: a move past its
// edge is held there, and the window says so.
TEST_F(MouseEdit, DragAndMoveToolStopAtTheSheetsEdge) {
    doc.PlanmaxBreite = 420;
    doc.PlanmaxHoehe = 297;
    const std::string gesagt = "Am Blattrand gehalten: das Blatt ist 420 × 297 mm groß.";
    struct Fall {
        int bisX, bisY; // where the Alt-drag from (390, 110) is let go
        int nullX, nullY;
        bool gehalten;
    } faelle[] = {
        {400, 120, 10, 10, false}, // within the sheet
        {410, 110, 20, 0, false},  // to the edge exactly
        {522, 110, 20, 0, true},   // past the right edge
        {-100, 110, -380, 0, true},
        {390, 400, 0, 177, true},  // past the bottom
        {390, -50, 0, -100, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.bisX) + "," + std::to_string(f.bisY));
        TSignal* s = Signal("SI1", "A", {380, 100, 400, 120});
        ui.fehler.clear();
        s->SignalAnzeige = 1;
        in.MouseMove(true, 390, 110);
        in.MouseDown(MouseButton::Left, true, 390, 110);
        ASSERT_TRUE(s->ZiehSigStandort);
        in.MouseMove(true, f.bisX, f.bisY);
        in.MouseUp(f.bisX, f.bisY);
        EXPECT_EQ(s->Null.X, f.nullX);
        EXPECT_EQ(s->Null.Y, f.nullY);
        EXPECT_EQ(ui.fehler, f.gehalten ? std::vector<std::string>{gesagt} : std::vector<std::string>{});
        doc.SIListeRaus(s);
    }

    // The move tool pushes a stamp near the right edge no further than the edge.
    TStempel* z = Stempel("ZE1", {0, 0, 10, 10});
    z->Null = {400, 200};
    z->BezText.x = 400, z->BezText.y = 200;
    ui.fehler.clear();
    in.ToolButtonSchieben();
    in.MouseMove(false, 100, 50);
    in.MouseDown(MouseButton::Left, false, 100, 50);
    in.MouseMove(false, 130, 58);
    in.MouseUp(130, 58);
    // Held where the stamp's frame, as it is framed at its new place, meets
    // the edge.
    EXPECT_GT(z->BezText.x, 400);
    for (const ElementRahmen& e : ElementRahmenAlle(doc))
        if (e.element == z) {
            EXPECT_EQ(std::max(e.rahmen.Left, e.rahmen.Right), 420);
        }
    EXPECT_EQ(ui.fehler, std::vector<std::string>{gesagt});
}

// The move tool moves the points beyond its cut, which may be a part of an
// element (a line's label without its rows): that part is held at the
// sheet's edge too, and one that already reaches past it goes no further.
TEST(MouseEditSheet, MoveToolHoldsPartsOfElementsOnTheSheet) {
    const std::string gesagt = "Am Blattrand gehalten: das Blatt ist 420 × 297 mm groß.";
    struct Fall {
        std::int32_t labelY, nachY;
        bool gehalten;
    } faelle[] = {
        {200, 230, false}, // room enough
        {270, 274, true},  // its frame stops at the bottom edge
        {290, 290, true},  // reaches past it already: no further
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.labelY);
        beb::test::TVPlan p;
        p.doc.FPlanZoom = 1;
        p.doc.PlanmaxBreite = 420;
        p.doc.PlanmaxHoehe = 297;
        TStrecke* s = p.line();
        s->BezText.x = 30;
        s->BezText.y = f.labelY;
        s->PlanStrecke.GleisY = 100; // above the cut: stays
        s->RahmenSetzNeu();
        FakeUi ui;
        FakeDialogs dlg;
        PlanInteraction in{p.doc, ui, dlg, p.msg};
        in.ToolButtonSchieben();
        in.MouseMove(false, 5, 150);
        in.MouseDown(MouseButton::Left, false, 5, 150);
        in.MouseMove(false, 5, 180);
        in.MouseUp(5, 180);
        EXPECT_EQ(s->BezText.y, f.nachY);
        EXPECT_EQ(s->PlanStrecke.GleisY, 100);
        EXPECT_EQ(ui.fehler, f.gehalten ? std::vector<std::string>{gesagt} : std::vector<std::string>{});
    }
}
