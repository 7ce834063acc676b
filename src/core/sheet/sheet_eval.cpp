/*
 * Computes the total connections of a title block from the chain of TVs and checks them against
 * their limits. EvaluateTotalConnections drives it: the chain is copied into the TV table, each
 * row's two formulas are evaluated against that table, the reasons for unusable results are
 * stored, and only then are the limits checked. Results are written into the title block's rows
 * and also returned, and DumpTotalConnections needs both, from the same evaluation. Row 0 of the
 * TV table and of GV takes no part, so counting starts at 1.
 */
#include "core/sheet/sheet_eval.h"

#include "core/base/cp1252.h"
#include "core/base/numtext.h"
#include "core/tv/teilverb.h"

#include <algorithm>
#include <cmath>

namespace beb {

void GVFehlerSetzen(TGesamtVerb& g, bool ausgewertet, const FormelErgebnis& betrieb, const FormelErgebnis& kurz) {
    if (!ausgewertet) {
        // An empty formula had nothing to evaluate, so it gets no reason and its stored value is
        // still checked against the limit.
        g.GVFehlerB = g.GVAddB.empty() ? std::string() : kKeineTV;
        g.GVFehlerK = g.GVAddK.empty() ? std::string() : kKeineTV;
        return;
    }
    g.GVFehlerB = betrieb.Grund();
    g.GVFehlerK = kurz.Grund();
}

// Later assignments win, so their order ranks the messages: a missing assignment, then an exceeded
// limit, then the reason why the result does not hold. With GVBB 260 and GVBetrieb 250 the row is
// over; 250 against 250 is within. With GVBetrieb 0 and GVBB 21 both the missing limit and the
// exceeded limit are reported.
GVGrenzPruefung PruefeGVGrenzen(const TGesamtVerb& g) {
    GVGrenzPruefung p;
    // Written as "not within" so that a result that is no number fails.
    p.BetriebUeberGrenze = !(g.GVBB <= double(g.GVBetrieb));
    p.KurzUeberGrenze = !(g.GVKK <= double(g.GVKurz));
    if (g.GVBetrieb == 0) p.LabelFehlerBS = "Grenze für den Betriebsfall fehlt";
    if (g.GVKurz == 0) p.LabelFehlerKS = "Grenze für den Kurzschlußfall fehlt";
    if (g.GVBB == 0.0) p.LabelFehlerBI = "Zuweisung der TV fehlen";
    if (p.BetriebUeberGrenze) p.LabelFehlerBI = "Grenzwert überschritten";
    if (g.GVKK == 0.0) p.LabelFehlerKI = "Zuweisung der TV fehlen";
    if (p.KurzUeberGrenze) p.LabelFehlerKI = "Grenzwert überschritten";
    // A result that is no result of the plan as it is now checks nothing.
    if (!g.GVFehlerB.empty()) {
        // The flag is cleared along with the label, since a value that does not hold, even one
        // that is no number, must give no verdict.
        p.BetriebUeberGrenze = false;
        p.LabelFehlerBI = g.GVFehlerB;
    }
    if (!g.GVFehlerK.empty()) {
        p.KurzUeberGrenze = false;
        p.LabelFehlerKI = g.GVFehlerK;
    }
    return p;
}

void TVTTSetzen(TSchriftfeld& s, const TTeilVerb* tvHead) {
    // Counted beforehand so that the tables get their full size, n + 1 with the unused row 0, and
    // the reference into TVTT taken below stays valid.
    std::size_t n = 0;
    for (const TTeilVerb* t = tvHead; t; t = t->FTVNachF) ++n;

    // Every row starts empty: nothing of an earlier table survives.
    s.TVB.assign(n + 1, 0.0);
    s.TVK.assign(n + 1, 0.0);
    s.TVK3.assign(n + 1, 0.0);
    s.TVTT.assign(n + 1, TAntVerb{});
    s.TVAnzahl = 0;

    std::size_t k = 0;
    for (const TTeilVerb* t = tvHead; t; t = t->FTVNachF) {
        ++k;
        s.TVB[k] = t->UTVRB;
        s.TVK[k] = t->UTVRK;
        s.TVK3[k] = t->UTVRK3;
        TAntVerb& a = s.TVTT[k];
        if (!t->TVAbschnitt.empty()) a.GVx = t->TVAbschnitt[0].NAxKabel;
        a.TVVB = t->UTVRB;
        a.TVText = cutChars(t->TV, 6);
        a.TezText = cutChars(t->BezText.t, 50);
        a.OText = cutChars(t->FahrltgKBez, 50);
        a.OSys = t->TVOLSystem;
        a.TW = cutChars(t->TV, 4);
        a.TVVK = t->UTVRK;
        a.TVVK3 = t->UTVRK3;
        a.Grund = t->Ergebnis.Gueltig() ? std::string() : t->Ergebnis.Grund;
        // Narrower than Grund: a result that is not valid for another cause carries a reason but
        // leaves this false.
        a.Fehler = t->Ergebnis.Zustand == ErgebnisZustand::Fehler;
        // The voltages above are copied even when a case is switched off; these texts are what
        // marks them as no result.
        if (!t->BStrom) a.AusB = kFahrstromAus;
        if (!t->TKS1) a.AusK = kKurzschlussAus;
        if (!t->TKS2) a.AusK3 = kKurzschluss3Aus;
    }
    s.TVAnzahl = std::int32_t(n);
}

// The two ends are matched independently, so they may come from different TVs or from the same
// one.
void GVxAbgleichen(TGesamtVerb& g, const TTeilVerb* tvHead) {
    for (const TTeilVerb* t = tvHead; t; t = t->FTVNachF) {
        // A TV from a damaged file may lack its boundary entries.
        if (t->TVAbschnitt.size() > 1 && t->TVAbschnitt[1].AnfBez == g.AnfBez)
            g.GVx1AN = t->TVAbschnitt[1].NAxKabel;
        if (!t->TVAbschnitt.empty() && t->TVAbschnitt[0].AnfBez == g.EndBez) g.GVx2AN = t->TVAbschnitt[0].NAxKabel;
    }
}

std::vector<GVZeilenErgebnis> EvaluateTotalConnections(TSchriftfeld& s, const TTeilVerb* tvHead) {
    // The table first, so that every row sees the TV results of this moment.
    TVTTSetzen(s, tvHead);

    // A negative GVAnzahl is raised to 0 before the unsigned conversion, which would otherwise
    // make it huge. GVAnzahl 5 with three rows gives 3, so rows 1 and 2 are evaluated.
    const std::size_t zeilen = std::min(s.GV.size(), std::size_t(std::max<std::int32_t>(s.GVAnzahl, 0)));
    std::vector<GVZeilenErgebnis> rows;
    for (std::size_t i = 1; i < zeilen; ++i) {
        TGesamtVerb& g = s.GV[i];
        GVZeilenErgebnis r;
        r.index = i;
        // Without TVs the rows keep the results stored with the plan, but
        // they are results of TVs that are gone.
        if (s.TVAnzahl > 0) {
            r.evaluated = true;
            // The last argument selects the case: false for operation, true for short circuit.
            r.betrieb = AkkuGV(g.GVAddB, s.TVTT, s.TVAnzahl, false);
            g.GVBB = r.betrieb.SummNeu;
            r.kurz = AkkuGV(g.GVAddK, s.TVTT, s.TVAnzahl, true);
            g.GVKK = r.kurz.SummNeu;
            GVxAbgleichen(g, tvHead);
        }
        // Must come before the check, which reads GVFehlerB and GVFehlerK and would otherwise
        // judge by the previous run's reasons.
        GVFehlerSetzen(g, s.TVAnzahl > 0, r.betrieb, r.kurz);
        r.pruefung = PruefeGVGrenzen(g);
        rows.push_back(std::move(r));
    }
    return rows;
}

namespace {

// Unlike the row prefixes, k comes without a closing dot, giving keys such as
// "SS01.GV[1].GVAddB.Wurzel".
void DumpFormel(DumpWriter& d, const std::string& k, const FormelErgebnis& e) {
    d.add(k + ".Wurzel", e.Wurzel);
    d.add(k + ".SummeE", e.SummeE);
    d.add(k + ".Summe3", e.Summe3);
    for (std::size_t h = 0; h < e.FAnt.size(); ++h) {
        const std::string a = k + ".FAnt[" + std::to_string(h) + "].";
        d.add(a + "TeilText", e.FAnt[h].fullTeilText);
        d.add(a + "BerTextE", e.FAnt[h].fullBerTextE);
        d.add(a + "BerText3", e.FAnt[h].fullBerText3);
        d.add(a + "TeilUE", e.FAnt[h].TeilUE);
        d.add(a + "TeilU3", e.FAnt[h].TeilU3);
    }
    // The marks the formula leaves on each TV row of the table.
    for (std::size_t r = 1; r < e.marks.size(); ++r) {
        const std::string m = k + ".TVTT[" + std::to_string(r) + "].";
        d.add(m + "markB", e.marks[r].markB);
        d.add(m + "markK", e.marks[r].markK);
        d.add(m + "markW1", e.marks[r].markW1);
        d.add(m + "markW2", e.marks[r].markW2);
        d.add(m + "Wichtung", e.marks[r].Wichtung);
    }
    for (std::size_t j = 0; j < e.fehlt.size(); ++j) d.add(k + ".fehlt[" + std::to_string(j) + "]", e.fehlt[j]);
    for (std::size_t j = 0; j < e.ungueltig.size(); ++j)
        d.add(k + ".ungueltig[" + std::to_string(j) + "]", e.ungueltig[j]);
    for (std::size_t j = 0; j < e.fehler.size(); ++j) d.add(k + ".fehler[" + std::to_string(j) + "]", e.fehler[j]);
}

} // namespace

void DumpTotalConnections(DumpWriter& d, const TSchriftfeld& s, const std::vector<GVZeilenErgebnis>& rows) {
    const std::string p = s.FIndex;
    d.add(p + ".TVAnzahl", s.TVAnzahl);
    for (std::size_t k = 1; k < s.TVTT.size() && k <= std::size_t(std::max<std::int32_t>(s.TVAnzahl, 0)); ++k) {
        const TAntVerb& a = s.TVTT[k];
        const std::string t = p + ".TVTT[" + std::to_string(k) + "].";
        d.add(t + "TVText", a.TVText);
        d.add(t + "TezText", a.TezText);
        d.add(t + "OText", a.OText);
        d.add(t + "OSys", a.OSys);
        d.add(t + "GVx", a.GVx);
        d.add(t + "TVVB", a.TVVB);
        d.add(t + "TVVK", a.TVVK);
        d.add(t + "TVVK3", a.TVVK3);
        d.add(t + "Grund", a.Grund);
        d.add(t + "AusB", a.AusB);
        d.add(t + "AusK", a.AusK);
        d.add(t + "AusK3", a.AusK3);
    }
    for (const GVZeilenErgebnis& r : rows) {
        // The rows are passed separately from the title block, so an index beyond its present GV
        // list is skipped.
        if (r.index >= s.GV.size()) continue;
        const TGesamtVerb& g = s.GV[r.index];
        const std::string k = p + ".GV[" + std::to_string(r.index) + "].";
        d.add(k + "GVText", g.GVText);
        d.add(k + "evaluated", r.evaluated);
        d.add(k + "GVAddB", g.GVAddB);
        d.add(k + "GVBB", g.GVBB);
        d.add(k + "GVFehlerB", g.GVFehlerB);
        d.add(k + "GVBetrieb", g.GVBetrieb);
        d.add(k + "BetriebUeberGrenze", r.pruefung.BetriebUeberGrenze);
        d.add(k + "LabelFehlerBS", r.pruefung.LabelFehlerBS);
        d.add(k + "LabelFehlerBI", r.pruefung.LabelFehlerBI);
        d.add(k + "GVAddK", g.GVAddK);
        d.add(k + "GVKK", g.GVKK);
        d.add(k + "GVFehlerK", g.GVFehlerK);
        d.add(k + "GVKurz", g.GVKurz);
        d.add(k + "KurzUeberGrenze", r.pruefung.KurzUeberGrenze);
        d.add(k + "LabelFehlerKS", r.pruefung.LabelFehlerKS);
        d.add(k + "LabelFehlerKI", r.pruefung.LabelFehlerKI);
        d.add(k + "GVx1AN", g.GVx1AN);
        d.add(k + "GVx2AN", g.GVx2AN);
        if (r.evaluated) {
            DumpFormel(d, k + "GVAddB", r.betrieb);
            DumpFormel(d, k + "GVAddK", r.kurz);
        }
    }
}

std::string VoltGegenGrenze(double u, double grenze, std::string_view einheit) {
    static const char* const muster[] = {"#,##0.0", "#,##0.00", "#,##0.000"};
    std::string t;
    for (const char* m : muster) {
        // Stops at the first pattern that tells value and limit apart: 249.96 against 250 reads
        // "250,0" at first, then "249,96". Equal or non-finite values stop at one decimal, and
        // 249.9999 still ends as "250,000".
        t = FormatFloat(m, u);
        if (u == grenze || !std::isfinite(u) || t != FormatFloat(m, grenze)) break;
    }
    return t + std::string(einheit);
}

} // namespace beb
