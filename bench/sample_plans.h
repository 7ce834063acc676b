#pragma once
// The sample plans that ship with the program (`bebtool beispiele`), each
// made by the generator of tv_plan_generator.h and laid out as an engineer
// lays out a plan. The list is the one place that names them, so that the
// checks over the samples take every one.
#include "tv_plan_generator.h"

#include "core/base/numtext.h"
#include "core/sheet/schriftfeld.h"

#include <cstdint>
#include <string>
#include <vector>

namespace beb::plangen {

struct Beispiel {
    const char* datei;
    TVPlanShape form;
    const char* strecke; // the construction line's name in the title block
    const char* nummer;  // the plan number
    std::int32_t format = 1; // the sheet: A3, or longer where the title block stands higher
};

inline const std::vector<Beispiel>& Beispiele() {
    static const std::vector<Beispiel> liste = {
        {"Beispiel 16,7 Hz.beb", {.tvs = 2, .sectionsPerTV = 3}, "Strecke 6001 Altstadt – Neudorf", "BSP-001"},
        {"Beispiel 50 Hz.beb", {.tvs = 2, .sectionsPerTV = 2, .hz50 = true}, "Strecke 6002 Altstadt – Bergheim",
         "BSP-002"},
        {"Beispiel Mehrleiter.beb", {.tvs = 1, .sectionsPerTV = 2, .mehrleiter = true},
         "Strecke 6003 Neudorf – Talhausen", "BSP-003"},
        {"Beispiel Schriftfeld 2006.beb", {.tvs = 2, .sectionsPerTV = 1, .schDarst = 0},
         "Strecke 6004 Talhausen – Bergheim", "BSP-004", 2},
    };
    return liste;
}

// Fills an empty document with the sample b, calculated.
inline void BeispielBauen(PlanDocument& doc, const Beispiel& b) {
    BuildTVPlan(doc, b.form);
    doc.Schriftfeld->PlanGrenze = b.format;
    doc.Schriftfeld->PG(b.format);
    doc.PlanmaxBreite = doc.Schriftfeld->PlanBreite;
    doc.PlanmaxHoehe = doc.Schriftfeld->Planhoehe;
    doc.Recalculate();
    // One row per TV below the line's bands, as a plan is laid out by hand:
    // the boundaries' kilometres above the TV's line, its name and its
    // distances under it, the rF cable below them and the tables under the
    // cable; each row clear of the title block.
    const std::int32_t zeile = 80;
    TStrecke* strecke = doc.StreckeKette;
    // The line's kilometres under its bands, above the track.
    if (strecke)
        for (std::int32_t* y : {&strecke->NAykmKappa, &strecke->NAykmGleise, &strecke->NAykmSeile,
                                &strecke->NAykmErder, &strecke->NAykmFehler})
            *y = 25;
    int i = 0;
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF, ++i) {
        const std::int32_t y = 84 + zeile * i;
        t->BezText.y = y;
        t->NAykmZW = t->NAykmNahBereich = y - 17;
        t->NAxZW = t->NAxGL = 30;
        t->NAyZW = t->NAyGL = y + 13;
        t->NAxIA = 300;
        t->NAyIA = y + 13;
        TSignal* anfang = nullptr;
        TSignal* ende = nullptr;
        for (TSignal* si = doc.Signalkette; si; si = si->FSINachF) {
            if (si->FIndex == "SI" + std::to_string(2 * i + 1)) anfang = si;
            if (si->FIndex == "SI" + std::to_string(2 * i + 2)) ende = si;
        }
        if (!anfang || !ende) continue;
        for (TSignal* si : {anfang, ende}) {
            // Above the TV's line, so that the symbol's ground leaves the
            // TV's name and distances under it readable.
            si->Null.Y = y - 4;
            si->kmText.t = FormatFloat("#,##0.000", si->kmText.km);
            // The signal's kilometre in the TV's row of kilometres; the
            // first boundary's already says the start signal's.
            si->kmText.y = t->NAykmZW - si->Null.Y;
        }
        anfang->kmText.ist = false;
        // The end signal's name beside its head, clear of the last
        // section's distance under its mast.
        ende->BezText.x = 14;
        anfang->SKabel.SigyRf = y + 10;
        // The boundaries evenly between the signals, as "TV sortieren" sets
        // them, and the line's bands at the same places.
        std::vector<TAbschnitt>& a = t->TVAbschnitt;
        const std::int32_t n = std::int32_t(a.size());
        for (std::int32_t k = 2; k < n; ++k) {
            a[std::size_t(k)].NAxKabel = anfang->Null.X + (ende->Null.X - anfang->Null.X) * (k - 1) / (n - 1);
            if (strecke) strecke->TVxPlanAendern(a[std::size_t(k)].Anfkm, a[std::size_t(k)].NAxKabel);
        }
        for (TSignal* si : {anfang, ende}) si->RahmenSetzNeu();
    }
    if (strecke) strecke->RahmenSetzNeu();
    TSchriftfeld& s = *doc.Schriftfeld;
    s.Bahnhof1.t = "Altstadt";
    s.Bahnhof2.t = "Neudorf";
    s.BauStrecke.t = b.strecke;
    s.Plannummer.t = b.nummer;
    s.Bearbeiter = "M. Muster";
    s.Pruefer = "E. Beispiel";
    s.Auftragnehmer1 = "Musterplanung GmbH";
    s.Auftragnehmer2 = "Muster";
    s.Planverfasser1 = "Musterplanung GmbH";
    doc.Recalculate();
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) t->RahmenSetzNeu();
}

} // namespace beb::plangen
