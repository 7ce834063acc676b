#pragma once
// Builds the calculation-heavy plan the performance figures are taken on:
// n partial connections beside one line whose soil changes k times over
// 10 km, each TV with its own pair of boundary signals 10 km apart and an rF
// cable between them, traction current and short circuit on. Each TV then
// has k sections. Shared by the benchmarks and `bebtool gen`.
//
// Two placements: stacked (the rows of signals and tables pile up on one
// A3 sheet, so that a window shows most of the plan) and spread, as users
// place elements on a large sheet: the TVs in rows along the line, each with
// its boundary signals and cable at its own place and its tables beside it.
#include "core/base/free_place.h"
#include "core/base/numtext.h"
#include "core/line/line_profile_edit.h"
#include "core/line/profile.h"
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_paint.h"
#include "core/plan/sheet_bounds.h"
#include "core/sheet/schriftfeld.h"
#include "core/sheet/sheet_tables.h"
#include "core/signal/signal.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace beb::plangen {

struct TVPlanShape {
    int tvs = 1000;
    int sectionsPerTV = 10;  // soil bands over the TVs' 10 km
    bool mehrleiter = false; // the line calculates through the coupling matrix, 12 conductors
    bool verteilt = false;   // spread over a large sheet as users place elements
    std::int32_t schDarst = 1; // title-block layout: 0 (2006) or 1 (2005)
    bool hz50 = false;         // the line's supply at 50 Hz (third system), else 16,7 Hz
};

// The spread placement on the largest sheet format (1160 x 891 mm): TVs per
// row, the width of a TV's place and the margin; the rows share the height
// above the title block, at most 110 mm each (a table of ten sections is
// about 100 mm high; more TVs than fit overlap as on a full plan).
inline constexpr int kVerteiltSpalten = 10;
inline constexpr std::int32_t kVerteiltBreite = 108, kVerteiltRand = 40, kVerteiltFormat = 11;

inline TSignal* TVPlanSignal(PlanDocument& doc, int nr, const std::string& label, double km, std::int32_t x,
                             std::int32_t y) {
    TSignal* s = doc.NewSignal();
    s->FIndex = "SI" + std::to_string(nr);
    s->BezText.t = label;
    s->kmText.km = km;
    // The label shows the signal's kilometre, as the signal dialog writes it.
    s->kmText.t = FormatFloat("#,##0.000", km);
    s->Null = {x, y};
    return s;
}

// Fills an empty document; the chains are appended at remembered tails so
// building stays linear. The sections are built by the first calculation.
inline void BuildTVPlan(PlanDocument& doc, const TVPlanShape& shape) {
    const int bands = std::max(1, shape.sectionsPerTV);
    doc.Schriftfeld->SkizzeAnSp = true;
    doc.Schriftfeld->schDarst = shape.schDarst;
    std::int32_t zeilenHoehe = 0, zeilenPlatz = 1;
    if (shape.verteilt) {
        doc.Schriftfeld->PlanGrenze = kVerteiltFormat;
        doc.Schriftfeld->PG(kVerteiltFormat);
        doc.PlanmaxBreite = doc.Schriftfeld->PlanBreite;
        doc.PlanmaxHoehe = doc.Schriftfeld->Planhoehe;
        // Room below the last row for its table and the title block.
        const int zeilen = (std::max(1, shape.tvs) + kVerteiltSpalten - 1) / kVerteiltSpalten;
        zeilenHoehe = std::clamp((doc.PlanmaxHoehe - 2 * kVerteiltRand - 210) / zeilen, 1, 110);
        // More rows than the sheet holds a millimetre apart start again at
        // the top: every element lies on the sheet, so that the plan opens
        // without a note that moved it there.
        zeilenPlatz = std::max(1, (doc.PlanmaxHoehe - 2 * kVerteiltRand - 210) / zeilenHoehe);
    }
    TStrecke* line = doc.NewStrecke();
    line->FIndex = "ST1";
    line->OLSystem = shape.hz50 ? kSystem3 : kSystemZentral;
    line->Frequenz = !shape.hz50;
    line->Beproo = shape.mehrleiter;
    if (shape.mehrleiter) {
        // Two tracks with contact and messenger wire, two rails each, the
        // reinforcing feeders and a return rope over each track: the new
        // line's profile with the ropes added and sorted as the line dialog
        // does, 12 conductors.
        TGlOLA& p = line->GlOLA[1];
        for (const double abstand : {1.6, -5.7}) {
            LeiterAnfuegen(p);
            LeiterTypWaehlen(p, p.OLALtgZahl, 10);
            LeiterZahlSetzen(p, p.OLALtgZahl, 3, abstand);
        }
        Sortieren(p);
    }
    line->Kappa.resize(std::size_t(bands) + 1);
    // Band ends on whole metres, as line tables hold them: a reference km
    // between metres would split its section anew on every calculation.
    auto km = [bands](int j) { return double(std::int64_t(j) * 10000 / bands) / 1000.0; };
    for (int j = 1; j <= bands; ++j) {
        TKappaDaten& k = line->Kappa[std::size_t(j)];
        k.Anfkm = k.AnfBkm = km(j - 1);
        k.Endkm = k.EndBkm = j == bands ? 200.0 : km(j);
        k.Kappa = 0.01 * (1 + (j - 1) % 10);
        k.NAx2Kappa = 100 + 200 * j / bands;
    }
    doc.StreckeAdd(line);

    TSignal* lastSignal = nullptr;
    TTeilVerb* lastTV = nullptr;
    auto append = [&](TSignal* s) {
        if (lastSignal) {
            lastSignal->FSINachF = s;
            s->FSIVorG = lastSignal;
        } else {
            doc.Signalkette = s;
        }
        lastSignal = s;
    };
    for (int i = 0; i < shape.tvs; ++i) {
        // Stacked: rows over an A3 sheet, so that a window shows only some
        // of them. Spread: each TV in its own cell along the rows.
        const std::int32_t x0 = kVerteiltRand + (i % kVerteiltSpalten) * kVerteiltBreite;
        const std::int32_t y0 = kVerteiltRand + (i / kVerteiltSpalten) % zeilenPlatz * zeilenHoehe;
        const std::int32_t y = shape.verteilt ? y0 + 10 : 20 + (i * 9) % 260;
        TSignal* a = TVPlanSignal(doc, 2 * i + 1, "A" + std::to_string(i), 0.0, shape.verteilt ? x0 + 5 : 100, y);
        TSignal* b = TVPlanSignal(doc, 2 * i + 2, "B" + std::to_string(i), 10.0,
                                  shape.verteilt ? x0 + kVerteiltBreite - 15 : 320, y);
        a->KabelNachbar = b;
        a->NachbarKabt = b->FIndex;
        a->rFFaktor = 1 + i % 25;
        append(a);
        append(b);

        TTeilVerb* t = doc.NewTV();
        t->FIndex = "TV" + std::to_string(i + 1);
        t->TV = std::to_string(i + 1);
        t->BezText.y = y;
        t->StrombilderIst = true; // as a new TV and every file read: the box's fourth column
        // Sketch, current box and intermediate values shown, as an engineer
        // checks a plan; the tables spread over the sheet.
        t->ZWZeigen = true;
        t->StromZeigen = true;
        t->NAxZW = 20 + (i * 37) % 300;
        t->NAyZW = 20 + (i * 53) % 200;
        t->NAxIA = 330 + (i * 7) % 60;
        t->NAyIA = 20 + (i * 29) % 250;
        if (shape.verteilt) {
            // The intermediate values below the TV, the current box beside them.
            t->NAxZW = t->NAxGL = x0 + 5;
            t->NAyZW = t->NAyGL = y + 8;
            t->NAxIA = x0 + kVerteiltBreite / 2;
            t->NAyIA = y + 4;
        }
        t->StrBezugSystemt = "ST1";
        TAbschnitt& e0 = t->TVAbschnitt[0];
        e0.Typ = TAbschnittArt::NSignal;
        e0.AnfBez = b->SignalKey();
        TAbschnitt& e1 = t->TVAbschnitt[1];
        e1.Typ = TAbschnittArt::NSignal;
        e1.AnfBez = a->SignalKey();
        e1.EndBez = b->SignalKey();
        e1.AnfAbstand = 4 + i % 5;
        e1.EndAbstand = 4 + i % 7;
        t->ITVB = 1.0;
        t->TKS1 = true;
        t->ITVK = 5.0;
        t->MkmKS1 = 5.0;
        t->AnfkmKS1 = 2.0;
        t->EndkmKS1 = 8.0;
        t->AnfkmKS2 = -1100.0;
        t->EndkmKS2 = 1100.0;
        if (lastTV) {
            lastTV->FTVNachF = t;
            t->FTVVorG = lastTV;
        } else {
            doc.TVKette = t;
        }
        lastTV = t;
    }
    for (TSignal* s = doc.Signalkette; s; s = s->FSINachF) s->RahmenSetzNeu();
    line->RahmenSetzNeu();
    doc.SignalZaehler = 2 * shape.tvs;
    doc.TVZaehler = shape.tvs;
    doc.StreckeZaehler = 1;
    doc.TVNrmax = shape.tvs + 5;
    doc.TVIst.assign(std::size_t(doc.TVNrmax), false);
    for (int t = 1; t <= shape.tvs; ++t) doc.TVIst[std::size_t(t - 1)] = true;
}

// One row per TV below the line's bands, as a plan is laid out by hand: row
// k at kZeilenAnfang + zeile * k, the boundaries' kilometres above the TV's
// line, its name and its distances under it, the rF cable below them and
// the tables kTabellenAbstand under the line, the intermediate values at
// the left, the currents beside them.
inline constexpr std::int32_t kZeilenAnfang = 84, kTabellenAbstand = 13, kTabellenLinks = 30, kStromLinks = 300;

// A TV's row from its start signal (x 100) to its end signal: the 220 mm it
// is built with, wider where its sections need it. A section holds its
// distances at both ends and, in the first, the TV's name between them, and
// the soil band over it its label, as the printout sizes them.
inline constexpr std::int32_t kZeilenLinks = 100, kZeilenBreite = 220, kAbschnittBreite = 25;
inline std::int32_t TVZeilenBreite(const TTeilVerb& t) {
    const std::int64_t abschnitte = std::max<std::int64_t>(1, std::int64_t(t.TVAbschnitt.size()) - 1);
    return std::int32_t(std::clamp<std::int64_t>(kAbschnittBreite * abschnitte, kZeilenBreite, 100000));
}

inline void TVZeilenLegen(PlanDocument& doc, std::int32_t zeile) {
    TStrecke* strecke = doc.StreckeKette;
    std::int32_t rechts = 0; // the rows' right end
    // The line's kilometres under its bands, above the track.
    if (strecke)
        for (std::int32_t* y : {&strecke->NAykmKappa, &strecke->NAykmGleise, &strecke->NAykmSeile,
                                &strecke->NAykmErder, &strecke->NAykmFehler})
            *y = 25;
    int i = 0;
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF, ++i) {
        const std::int32_t y = kZeilenAnfang + zeile * i;
        t->BezText.y = y;
        t->NAykmZW = t->NAykmNahBereich = y - 17;
        t->NAxZW = t->NAxGL = kTabellenLinks;
        t->NAyZW = t->NAyGL = y + kTabellenAbstand;
        t->NAxIA = kStromLinks;
        t->NAyIA = y + kTabellenAbstand;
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
        ende->Null.X = anfang->Null.X + TVZeilenBreite(*t);
        rechts = std::max(rechts, ende->Null.X);
        anfang->kmText.ist = false;
        // The start signal faces out of its TV, as the end signal does, so
        // that its head leaves the first section's name free; its name
        // before its head.
        anfang->SMast.Winkel = 180;
        anfang->BezText.x = -20;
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
    if (!strecke) return;
    // The last soil band runs on past the TVs' ends: it ends at the rows'
    // right end, not short of it under the last section's label, and the
    // plan line runs as far.
    if (rechts > 0 && strecke->Kappa.size() > 2) strecke->Kappa.back().NAx2Kappa = rechts;
    strecke->PlanStrecke.GleisW = std::max(strecke->PlanStrecke.GleisW, rechts);
    strecke->RahmenSetzNeu();
}

// What the rows of the TVs take: the height of a row that holds the tallest
// table under its sketch with the next row's kilometres clear of it (the
// kilometres reach 18 mm above a row's line), the tables' height and the
// rows' right edge (the end signal's name at least).
struct TVZeilenMass {
    std::int32_t zeile = 80, tabellen = 0, rechts = 345;
};
inline TVZeilenMass TVZeilenMessen(const PlanDocument& doc) {
    std::int64_t h = 0, r = 345;
    for (const TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
        // The end signal's name beside it.
        r = std::max<std::int64_t>(r, kZeilenLinks + TVZeilenBreite(*t) + 25);
        const TVMasse m = t->Masse(TDarstellung::stPlan);
        const auto hoch = [](const TRect& b) { return std::max<std::int64_t>(0, std::int64_t(b.Bottom) - b.Top); };
        const auto breit = [](const TRect& b) { return std::max<std::int64_t>(0, std::int64_t(b.Right) - b.Left); };
        h = std::max({h, hoch(m.Bereich2), hoch(m.Bereichkm)});
        r = std::max({r, kTabellenLinks + breit(m.Bereich2), kStromLinks + breit(m.Bereichkm)});
    }
    TVZeilenMass z;
    z.tabellen = std::int32_t(std::min<std::int64_t>(h, 100000));
    z.zeile = std::max<std::int32_t>(80, kTabellenAbstand + z.tabellen + 20);
    z.rechts = std::int32_t(std::min<std::int64_t>(r, 100000));
    return z;
}

// Lays the TVs out in rows on the smallest sheet format whose drawing area
// holds the rows clear of the title block; false, the plan as it was, where
// none does.
inline bool TVZeilenAufsBlatt(PlanDocument& doc) {
    int n = 0;
    for (const TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) ++n;
    if (n == 0) return false;
    const TVZeilenMass z = TVZeilenMessen(doc);
    const std::int64_t unten =
        kZeilenAnfang + std::int64_t(z.zeile) * (n - 1) + kTabellenAbstand + z.tabellen + 2;
    TSchriftfeld& s = *doc.Schriftfeld;
    const std::int32_t vorher = s.PlanGrenze;
    const auto formatSetzen = [&](std::int32_t f) {
        s.PlanGrenze = f;
        s.PG(f);
        doc.PlanmaxBreite = s.PlanBreite;
        doc.PlanmaxHoehe = s.Planhoehe;
    };
    for (std::int32_t f = 0; f < std::int32_t(kSheetFormats.size()); ++f) {
        const SheetFormat& g = kSheetFormats[std::size_t(f)];
        // Within the frame the title block draws (margins 20, 5, 5, 5).
        if (z.rechts + 2 > g.Breite - 5 || unten > g.Hoehe - 5) continue;
        formatSetzen(f);
        constexpr double kZoom = 4;
        Belegung blatt(doc.PlanmaxBreite, doc.PlanmaxHoehe, kZoom);
        PaintPlanBegin(doc, blatt, kZoom);
        const TRect zeilen{25, kZeilenAnfang - 20, z.rechts + 2, std::int32_t(unten)};
        if (blatt.Belegt(zeilen)) continue;
        TVZeilenLegen(doc, z.zeile);
        return true;
    }
    formatSetzen(vorher);
    return false;
}

// What `bebtool gen` makes: the plan built and calculated, its TVs in rows
// where a sheet holds them, and every box on the sheet. Spread TVs, and more
// than the largest sheet holds in rows, keep the places they are built at:
// the performance figures are taken on those full plans.
inline void GenPlanBauen(PlanDocument& doc, const TVPlanShape& shape) {
    BuildTVPlan(doc, shape);
    doc.Recalculate();
    if (!shape.verteilt && TVZeilenAufsBlatt(doc)) doc.Recalculate();
    std::vector<std::string> hinweise;
    KaestenAufsBlatt(doc, hinweise);
    // The TVs' layout kept in the file follows the boxes moved.
    if (!hinweise.empty()) doc.NachziehenOhneEingaben();
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) t->RahmenSetzNeu();
}

} // namespace beb::plangen
