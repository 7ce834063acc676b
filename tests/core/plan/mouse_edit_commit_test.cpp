// Edits through the plan window's own path (its dialogs as the registry opens
// them, typed key by key, and its post-dialog calculation) leave the plan
// the window holds equal to the plan read back from its own bytes and
// calculated: the calculation derives its results from the inputs alone,
// whatever an entry passed through on its way.
#include "core/line/strecke.h"
#include "core/plan/plan_file.h"
#include "core/plan/sheet_bounds.h"
#include "tvcalc_support.h"
#include "window_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace beb;
using namespace beb::test;

namespace {

// Two TVs from A (km 10) to B (km 12) on one cable from A to B; further
// signals named like them: B2 (km 15), A2 (km 8), and E (km 30) with a
// cable of its own.
struct Plan {
    TVPlan p;
    TStrecke* line = nullptr;
    TSignal *A = nullptr, *B = nullptr, *B2 = nullptr, *A2 = nullptr, *E = nullptr;
    TTeilVerb *t1 = nullptr, *t2 = nullptr;
    FensterWeg fenster{p.doc, p.host};

    Plan() {
        line = p.line();
        A = p.signal("A", 10.0, 100);
        B = p.signal("B", 12.0, 300);
        B2 = p.signal("B2", 15.0, 360);
        A2 = p.signal("A2", 8.0, 60);
        E = p.signal("E", 30.0, 400);
        TVPlan::cable(A, B);
        TVPlan::cable(E, B2);
        t1 = p.tv("1", A, B, line);
        t2 = p.tv("2", A, B, line, 3, 5);
        p.calc();
    }
    // A distance change in t1 at km 11 (the section split there).
    void Abstandswechsel() {
        TeileAb(*t1, 1);
        TAbschnitt& a = t1->TVAbschnitt[1];
        TAbschnitt& b = t1->TVAbschnitt[2];
        a.EndBez = "Abst (n)";
        a.Endkm = 11.0;
        a.EndAbstand = 4;
        b.Typ = TAbschnittArt::NAbstand;
        b.AnfBez = "Abst neu";
        b.Anfkm = 11.0;
        b.AnfAbstand = 6;
        b.EndAbstand = 6;
        b.NAxKabel = 200;
        p.calc();
    }
    // t1's short circuit at km 16, its window from km 13 inside the TV, which
    // ends at B, now km 14.
    void KurzschlussImTV() {
        B->kmText.km = 14.0;
        t1->MkmKS1 = 16.0;
        p.calc();
    }
    void Signal(TSignal* s, const char* feld, const std::string& text) {
        fenster.Dialog(TElement::Signal, s->FIndex, [&](AnyEditor& ed) { Tippen(ed, feld, text); });
    }
    void TV(TTeilVerb* t, const FensterWeg::Tun& tun) { fenster.Dialog(TElement::TVerb, t->FIndex, tun); }
    void Strecke(const FensterWeg::Tun& tun) { fenster.Dialog(TElement::Strecke, line->FIndex, tun); }
    // The line dialog's soil cell (row, column) given text.
    void Kappazelle(int row, int col, const std::string& text) {
        Strecke([&](AnyEditor& ed) { ed.Cell(Steuer(ed, "KappaGrid"), row, col, -1, text); });
    }
    // The line's soil band split in the line dialog, the first part ending at km.
    void KappaGeteilt(const std::string& km) {
        Strecke([&](AnyEditor& ed) {
            ed.Choose(Steuer(ed, "KappaGrid"), 1, "");
            ed.Click(Steuer(ed, "ButtonKappaTeilen"));
            ed.Cell(Steuer(ed, "KappaGrid"), 1, 4, -1, km);
        });
    }
};

void Klick(AnyEditor& ed, std::string_view name) { ed.Click(Steuer(ed, name)); }
void Haken(AnyEditor& ed, std::string_view name, bool an) { ed.Check(Steuer(ed, name), an); }

int ZahlVon(const TTeilVerb& t, TAbschnittArt art) {
    int n = 0;
    for (std::size_t i = 1; i < t.TVAbschnitt.size(); ++i) n += t.TVAbschnitt[i].Typ == art;
    return n;
}

// The TVs' stored values of a plan (the signals' km texts are the dialog's).
std::vector<std::string> TVZeilen(const PlanBild& b) {
    std::vector<std::string> v;
    for (const std::string& l : b.werte)
        if (l.rfind("TV", 0) == 0) v.push_back(l);
    return v;
}

struct Fall {
    const char* name;
    std::function<void(Plan&)> vorher;
    std::function<void(Plan&)> tun;
    std::function<void(Plan&)> pruefen;
};

void PrintTo(const Fall& f, std::ostream* o) { *o << f.name; }

class AufDemWegDesFensters : public ::testing::TestWithParam<Fall> {};

TEST_P(AufDemWegDesFensters, WieAusDerEigenenDatei) {
    Plan plan;
    if (GetParam().vorher) GetParam().vorher(plan);
    GetParam().tun(plan);
    EXPECT_EQ(plan.fenster.gemeldet, std::vector<std::string>{});
    EXPECT_EQ(WieAusDatei(plan.p.doc), std::vector<std::string>{});
    if (GetParam().pruefen) GetParam().pruefen(plan);
}

const Fall kFaelle[] = {
    {"UmbenennungUeberDenNamenEinesAnderenSignals", nullptr,
     [](Plan& p) { p.Signal(p.B, "TextEdit", "B25"); },
     [](Plan& p) {
         for (TTeilVerb* t : {p.t1, p.t2}) {
             EXPECT_EQ(t->TVAbschnitt[0].AnfBez, "Signal B25");
             EXPECT_EQ(t->TVAbschnitt[0].TVBezugSignaltext, p.B->FIndex);
             EXPECT_NEAR(t->GLaenge, 2.0, 1e-9);
         }
     }},
    {"UmbenennungDesAnfangsUeberDenNamenEinesAnderenSignals", nullptr,
     [](Plan& p) { p.Signal(p.A, "TextEdit", "A25"); },
     [](Plan& p) {
         for (TTeilVerb* t : {p.t1, p.t2}) {
             EXPECT_EQ(t->TVAbschnitt[1].AnfBez, "Signal A25");
             EXPECT_NEAR(t->GLaenge, 2.0, 1e-9);
             EXPECT_GT(t->UTVB, 0.0);
         }
     }},
    {"KmTasteFuerTasteBehaeltDenAbstandswechsel", [](Plan& p) { p.Abstandswechsel(); },
     [](Plan& p) { p.Signal(p.B, "EditkmSFuss", "12"); },
     [](Plan& p) { EXPECT_EQ(ZahlVon(*p.t1, TAbschnittArt::NAbstand), 1); }},
    {"KmZweierSignaleGetauschtUndZurueck", [](Plan& p) { p.Abstandswechsel(); },
     [](Plan& p) {
         const PlanBild vorher = BildVon(p.p.doc);
         p.Signal(p.A, "EditkmSFuss", "12");
         p.Signal(p.B, "EditkmSFuss", "10");
         p.Signal(p.A, "EditkmSFuss", "10");
         p.Signal(p.B, "EditkmSFuss", "12");
         EXPECT_EQ(ErsterUnterschied(TVZeilen(BildVon(p.p.doc)), TVZeilen(vorher)), "");
     },
     [](Plan& p) { EXPECT_EQ(ZahlVon(*p.t1, TAbschnittArt::NAbstand), 1); }},
    {"RueckwaertsUndDurchDenKmDesEndsignalsBerichtigt",
     [](Plan& p) {
         p.KurzschlussImTV();
         p.Abstandswechsel();
     },
     [](Plan& p) {
         const PlanBild vorher = BildVon(p.p.doc);
         p.Signal(p.B, "EditkmSFuss", "9");
         p.Signal(p.B, "EditkmSFuss", "14");
         const PlanBild nachher = BildVon(p.p.doc);
         EXPECT_EQ(ErsterUnterschied(TVZeilen(nachher), TVZeilen(vorher)), "");
         EXPECT_EQ(ErsterUnterschied(nachher.ergebnisse, vorher.ergebnisse), "");
     },
     [](Plan& p) {
         EXPECT_EQ(ZahlVon(*p.t1, TAbschnittArt::NKS1A), 1);
         EXPECT_EQ(ZahlVon(*p.t1, TAbschnittArt::NAbstand), 1);
     }},
    // The short circuit moved outside every section of the reversed TV and
    // back: its window's boundary, which no split could make again there,
    // stays where it was.
    {"RueckwaertsKurzschlussWegUndZurueck",
     [](Plan& p) {
         p.KurzschlussImTV();
         p.Signal(p.B, "EditkmSFuss", "9");
     },
     [](Plan& p) {
         const PlanBild vorher = BildVon(p.p.doc);
         p.TV(p.t1, [](AnyEditor& ed) {
             Tippen(ed, "EditkmIK", "-384");
             Tippen(ed, "EditkmIK", "16");
         });
         EXPECT_EQ(ErsterUnterschied(TVZeilen(BildVon(p.p.doc)), TVZeilen(vorher)), "");
     },
     [](Plan& p) { EXPECT_EQ(ZahlVon(*p.t1, TAbschnittArt::NKS1A), 1); }},
    // A soil band's end moved away from a reversed TV and back: its
    // boundary, which no split could make again there, stays.
    {"RueckwaertsKappaendeWegUndZurueck",
     [](Plan& p) {
         p.KappaGeteilt("11");
         ASSERT_EQ(p.line->KappaZahl(), 3);
         ASSERT_EQ(ZahlVon(*p.t1, TAbschnittArt::NKappa), 1);
         p.Signal(p.B, "EditkmSFuss", "9");
     },
     [](Plan& p) {
         const PlanBild vorher = BildVon(p.p.doc);
         p.Strecke([](AnyEditor& ed) {
             ed.Cell(Steuer(ed, "KappaGrid"), 1, 4, -1, "20");
             ed.Cell(Steuer(ed, "KappaGrid"), 1, 4, -1, "11");
         });
         EXPECT_EQ(ErsterUnterschied(TVZeilen(BildVon(p.p.doc)), TVZeilen(vorher)), "");
     },
     [](Plan& p) { EXPECT_EQ(ZahlVon(*p.t1, TAbschnittArt::NKappa), 1); }},
    // A soil value changed and changed back, in one opening and in two:
    // nothing of the plan is rewritten on the way.
    {"KappawertGeaendertUndZurueck",
     [](Plan& p) { p.KappaGeteilt("11,1235"); },
     [](Plan& p) {
         const PlanBild vorher = BildVon(p.p.doc);
         p.Strecke([](AnyEditor& ed) {
             ed.Cell(Steuer(ed, "KappaGrid"), 2, 5, -1, "0,05");
             ed.Cell(Steuer(ed, "KappaGrid"), 2, 5, -1, "0,04");
         });
         EXPECT_EQ(ErsterUnterschied(BildVon(p.p.doc).werte, vorher.werte), "");
         p.Kappazelle(2, 5, "0,05");
         p.Kappazelle(2, 5, "0,04");
         const PlanBild nachher = BildVon(p.p.doc);
         EXPECT_EQ(ErsterUnterschied(nachher.werte, vorher.werte), "");
         EXPECT_EQ(ErsterUnterschied(nachher.ergebnisse, vorher.ergebnisse), "");
     },
     [](Plan& p) { EXPECT_EQ(p.line->Kappa[2].Kappa, 0.04); }},
    {"RueckwaertsKurzschlussAusWieVorwaertsAusgeschaltet",
     [](Plan& p) { p.KurzschlussImTV(); },
     [](Plan& p) {
         p.Signal(p.B, "EditkmSFuss", "9");
         p.TV(p.t1, [](AnyEditor& ed) { Haken(ed, "CBKS1", false); });
     },
     [](Plan& p) {
         // The same inputs reached the other way round: the short circuit
         // switched off while the TV ran forward, then its end moved.
         Plan q;
         q.KurzschlussImTV();
         q.TV(q.t1, [](AnyEditor& ed) { Haken(ed, "CBKS1", false); });
         q.Signal(q.B, "EditkmSFuss", "9");
         const PlanBild a = BildVon(p.p.doc), b = BildVon(q.p.doc);
         // (Whether a record follows is set as it is written.)
         auto werte = [](const PlanBild& x) {
             std::vector<std::string> v = x.werte;
             std::erase_if(v, [](const std::string& l) { return l.find(".NachFSpeicher=") != std::string::npos; });
             return v;
         };
         EXPECT_EQ(ErsterUnterschied(werte(a), werte(b)), "");
         EXPECT_EQ(ErsterUnterschied(a.ergebnisse, b.ergebnisse), "");
         EXPECT_EQ(ZahlVon(*p.t1, TAbschnittArt::NKS1A), 0);
     }},
    {"NachbarAmSelbenKabelNachDemTVDialog", nullptr,
     [](Plan& p) {
         p.TV(p.t1, [](AnyEditor& ed) { Tippen(ed, "EditIB", "2,5"); });
         p.TV(p.t1, [](AnyEditor& ed) {
             Klick(ed, "StreckenwahlButton");
             ed.Choose(Steuer(ed, "CBTVStreckeBezug"), 0, "");
         });
     },
     nullptr},
    {"KabelUeberEinenErdpunkt",
     [](Plan& p) {
         p.t2->LiErdpunktBez = p.E->SignalKey();
         p.p.calc();
     },
     [](Plan& p) { p.TV(p.t1, [&](AnyEditor& ed) { ed.Choose(Steuer(ed, "CBTVLinks"), 0, p.E->SignalKey()); }); },
     nullptr},
    {"KurzschlussAusUndWiederAn", nullptr,
     [](Plan& p) {
         p.TV(p.t1, [](AnyEditor& ed) {
             Haken(ed, "CBKS1", false);
             Haken(ed, "CBKS1", true);
         });
     },
     nullptr},
    // The cable's sums go with the last contribution: its table shows what
    // a plan without TVs on it shows.
    {"KabelVerliertSeineTeilverbindungen", [](Plan& p) { p.A->FeldstarkZeigen = true; },
     [](Plan& p) {
         EXPECT_GT(p.A->UBZ, 0.0);
         p.TV(p.t2, [](AnyEditor& ed) { Klick(ed, "ButtonTVLoe"); });
         p.TV(p.t1, [](AnyEditor& ed) { Klick(ed, "ButtonTVLoe"); });
     },
     [](Plan& p) {
         EXPECT_EQ(p.p.doc.TVKette, nullptr);
         EXPECT_EQ(p.A->UBZ, 0.0);
     }},
    {"BezugsstreckeVerlassen", nullptr, [](Plan& p) { p.TV(p.t1, [](AnyEditor& ed) { Klick(ed, "StreckenwahlButton"); }); },
     [](Plan& p) { EXPECT_EQ(p.t1->TVOLSystem, 0); }},
    {"KurzschlussAusgeschaltet", nullptr, [](Plan& p) { p.TV(p.t1, [](AnyEditor& ed) { Haken(ed, "CBKS1", false); }); },
     [](Plan& p) {
         EXPECT_EQ(p.t1->AnfkmKS1, -1100.0);
         EXPECT_EQ(p.t1->EndkmKS1, 1100.0);
     }},
    {"SignalSeitlichGezogen", nullptr,
     [](Plan& p) {
         // Signals are hit on the site sketch; the symbol alone under the mouse.
         p.p.doc.Schriftfeld->SkizzeAnSp = true;
         p.B->kmText.ist = false;
         p.p.calc();
         p.B->RahmenSetzNeu();
         // A highlighted TV draws its frame, which reaches to its end.
         p.t1->SetMarked(true);
         p.fenster.wahl = "B";
         // The middle of its symbol's frame, which lies about its origin.
         const TRect f = p.B->FPoints;
         p.fenster.Ziehen(p.B->Null.X + (f.Left + f.Right) / 2, p.B->Null.Y + (f.Top + f.Bottom) / 2, 20, 0);
     },
     [](Plan& p) {
         EXPECT_EQ(p.B->Null.X, 320);
         EXPECT_EQ(p.t1->TVAbschnitt[0].NAxKabel, 320);
         EXPECT_GE(std::max(p.t1->FPoints.Left, p.t1->FPoints.Right), 320);
     }},
    // The move tool between A (x 100) and B (x 300): B and the TVs' ends
    // move, their starts stay; the short circuit at km 11 lies half way
    // between them as they stand after the move, not shifted with B.
    {"WerkzeugSchiebtZwischenDenGrenzen",
     [](Plan& p) {
         p.t1->MkmKS1 = 11.0;
         p.p.calc();
     },
     [](Plan& p) { p.fenster.Schieben(200, p.A->Null.Y, 17, 0); },
     [](Plan& p) {
         EXPECT_EQ(p.B->Null.X, 317);
         EXPECT_EQ(p.A->Null.X, 100);
         EXPECT_EQ(p.t1->NAxMKS1, 208); // 208,5 rounded as the calculation rounds
     }},
};

INSTANTIATE_TEST_SUITE_P(Faelle, AufDemWegDesFensters, ::testing::ValuesIn(kFaelle),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace

namespace {

// A place typed in a dialog that leaves a shown box partly off the sheet:
// the window moves the box onto it when the dialog is left, as opening the
// file would, and says so; a place on the sheet stays as typed.
TEST(AufDemWegDesFenstersKaesten, EinKastenBleibtAufDemBlatt) {
    struct Fall {
        const char* x;
        bool verschoben;
    } faelle[] = {{"100", false}, {"1100", true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.x);
        Plan p;
        p.t1->ZWZeigen = true;
        p.p.calc();
        p.TV(p.t1, [&](AnyEditor& ed) { Tippen(ed, "NENAxZW", f.x); });
        const Blatt b{p.p.doc.PlanmaxBreite, p.p.doc.PlanmaxHoehe};
        bool gefunden = false;
        for (const SchaltKasten& k : SchaltKaestenAlle(p.p.doc)) {
            if (k.x != &p.t1->NAxZW) continue;
            gefunden = true;
            EXPECT_GE(std::min(k.rahmen.Left, k.rahmen.Right), 0);
            EXPECT_LE(std::max(k.rahmen.Left, k.rahmen.Right), b.breite);
        }
        EXPECT_TRUE(gefunden);
        if (f.verschoben) {
            EXPECT_LT(p.t1->NAxZW, 1100);
        } else {
            EXPECT_EQ(p.t1->NAxZW, std::stoi(f.x));
        }
        ASSERT_EQ(p.fenster.gemeldet.size(), f.verschoben ? 1u : 0u);
        if (f.verschoben) {
            EXPECT_NE(p.fenster.gemeldet[0].find("auf das Blatt verschoben"), std::string::npos);
        }
    }
}

// A label place typed in a dialog that leaves the element wholly off the
// sheet: the window moves it onto it when the dialog is left, as opening the
// file would, and says so.
TEST(AufDemWegDesFenstersKaesten, EinElementBleibtAufDemBlatt) {
    Plan p;
    p.TV(p.t1, [&](AnyEditor& ed) { Tippen(ed, "NETextY", "1000"); });
    EXPECT_LE(p.t1->BezText.y, p.p.doc.PlanmaxHoehe);
    ASSERT_EQ(p.fenster.gemeldet.size(), 1u);
    EXPECT_NE(p.fenster.gemeldet[0].find("auf das Blatt verschoben"), std::string::npos);
    EXPECT_EQ(WieAusDatei(p.p.doc), std::vector<std::string>{});
}

} // namespace
