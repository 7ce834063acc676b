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
#include "core/base/numtext.h"
#include "core/line/line_profile_edit.h"
#include "core/line/profile.h"
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "core/signal/signal.h"

#include <algorithm>
#include <cstdint>
#include <string>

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
    std::int32_t zeilenHoehe = 0;
    if (shape.verteilt) {
        doc.Schriftfeld->PlanGrenze = kVerteiltFormat;
        doc.Schriftfeld->PG(kVerteiltFormat);
        doc.PlanmaxBreite = doc.Schriftfeld->PlanBreite;
        doc.PlanmaxHoehe = doc.Schriftfeld->Planhoehe;
        // Room below the last row for its table and the title block.
        const int zeilen = (std::max(1, shape.tvs) + kVerteiltSpalten - 1) / kVerteiltSpalten;
        zeilenHoehe = std::clamp((doc.PlanmaxHoehe - 2 * kVerteiltRand - 210) / zeilen, 1, 110);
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
        const std::int32_t y0 = kVerteiltRand + (i / kVerteiltSpalten) * zeilenHoehe;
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

} // namespace beb::plangen
