#pragma once
// Builds plans of a chosen size with every kind of element and every kind of
// link a plan file carries: signals of all kinds with cable partners, lines
// with several bands and a reference line, TVs whose sections name signals,
// stamps of every kind with end links. Shared by the plan-file benchmark, the
// corpus test and the fuzz corpus writer.
#include "core/base/cp1252.h"
#include "core/base/numtext.h"
#include "core/base/types.h"
#include "core/line/profile.h"
#include "core/plan/plan_document.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace beb::plangen {

struct PlanShape {
    int signals = 11; // one of each kind
    int lines = 2;
    int bandsPerLine = 3; // sections in the soil, rope and earthing tables
    int trackBands = 1;   // track sections; each carries a 5880-byte profile
    int tvs = 4;
    int sectionsPerTV = 3;
    int stamps = 7; // one of each kind
};

inline std::string Id(const char* prefix, int n) { return cutChars(std::string(prefix) + std::to_string(n), kIDTextCap); }

inline void AddLines(PlanDocument& doc, const PlanShape& shape) {
    TStrecke* first = nullptr;
    for (int j = 1; j <= shape.lines; ++j) {
        TStrecke* s = doc.NewStrecke();
        s->FIndex = Id("ST", j);
        s->BezText.t = "Strecke " + std::to_string(j);
        s->BezText.y = 20 + 40 * (j % 6);
        TPlanStrecke& p = s->PlanStrecke;
        p.StreckeLi = "Adorf " + std::to_string(j);
        p.StreckeRe = "Bstadt";
        p.Anfkm = 10.0 * j;
        p.Endekm = p.Anfkm + 12.5;
        p.Steigung = true;
        p.Bezugkm = p.Anfkm;
        p.Startkm = p.Anfkm;
        s->Frequenz = j % 2 == 1;
        s->OLSystem = j % 5;
        s->Beproo = j % 3 == 0;

        const int n = shape.bandsPerLine;
        const double step = (p.Endekm - p.Anfkm) / n;
        auto band = [&](auto& tab, auto setX) {
            tab.resize(std::size_t(n) + 1);
            tab[0].Anfkm = p.Endekm;
            for (int i = 1; i <= n; ++i) {
                auto& e = tab[std::size_t(i)];
                e.Anfkm = p.Anfkm + step * (i - 1);
                e.Endkm = p.Anfkm + step * i;
                e.AnfBkm = e.Anfkm;
                e.EndBkm = e.Endkm;
                e.AnfBez = "km " + FormatFloat("#,##0.000", e.Anfkm);
                e.EndBez = "Grenze " + std::to_string(i);
                setX(e, 120 + 180 * i / n);
            }
        };
        band(s->Kappa, [](TKappaDaten& e, std::int32_t x) { e.NAx2Kappa = x; });
        for (std::size_t i = 1; i < s->Kappa.size(); ++i) s->Kappa[i].Kappa = 0.01 * double(i);
        band(s->Gleis, [](TGleisDaten& e, std::int32_t x) { e.NAx2Gleis = x; });
        s->Gleis.resize(std::size_t(std::min(n, std::max(1, shape.trackBands))) + 1);
        for (std::size_t i = 1; i < s->Gleis.size(); ++i) s->Gleis[i].GleisAnzahl = std::int32_t(i % 4);
        band(s->Seil, [](TSeilDaten& e, std::int32_t x) { e.NAx2Seil = x; });
        for (std::size_t i = 1; i < s->Seil.size(); ++i) s->Seil[i].ErdSeil = i % 2 == 0;
        band(s->Erder, [](TErderDaten& e, std::int32_t x) { e.NAx2Erder = x; });
        for (std::size_t i = 1; i < s->Erder.size(); ++i) s->Erder[i].rXX = 0.5 + 0.1 * double(i);
        s->Fehler.resize(2);
        s->Fehler[1].FehlerBez = "Fehlstelle";
        s->Fehler[1].Fehlkm = p.Anfkm + 1.0;
        s->Fehler[1].Differenzkm = 0.125;
        s->GlOLA.resize(s->Gleis.size());
        for (std::size_t i = 1; i < s->GlOLA.size(); ++i) StandardProfilSetzen(s->GlOLA[i]);

        if (first) {
            s->StreckeBezugtext = first->FIndex;
            s->StreckeBezugObj = first;
        }
        s->RahmenSetzNeu();
        doc.StreckeAdd(s);
        doc.StreckeZaehler = j;
        if (!first) first = s;
    }
}

inline void AddSignals(PlanDocument& doc, const PlanShape& shape, MessageService& msg) {
    TSignal* prev = nullptr;
    for (int i = 1; i <= shape.signals; ++i) {
        TSignal* s = doc.NewSignal();
        s->FIndex = Id("SI", i);
        s->SiArt = TEArt(Ord(TEArt::HlSignal) + (i - 1) % 11);
        s->SignalArtSetzen();
        s->Null = {30 + (i * 37) % 360, 40 + (i * 23) % 200};
        s->BezText.t = "N" + std::to_string(i);
        s->kmText.km = 0.25 * i;
        s->kmText.t = FormatFloat("#,##0.000", s->kmText.km);
        s->SKabel.Typ = "A-2Y(L)2Y";
        s->SKabel.Adern = 4 + i % 20;
        s->rfZeigen = i % 2 == 0;
        // The diagram (110 mm high, its origin 100 mm below its top) from
        // the sheet's top edge down.
        if (s->rfZeigen) s->NAyrF = 100;
        // Every second signal is the cable partner of the one before it.
        if (prev && i % 2 == 0) {
            s->NachbarKabt = prev->FIndex;
            s->KabelNachbar = prev;
        }
        s->RahmenSetzNeu();
        doc.SIAdd(s, msg);
        doc.SignalZaehler = i;
        prev = s;
    }
}

inline void AddTVs(PlanDocument& doc, const PlanShape& shape) {
    const int nSig = int(SignalChain::Count(doc.Signalkette));
    for (int t = 1; t <= shape.tvs; ++t) {
        TTeilVerb* tv = doc.NewTV();
        tv->FIndex = Id("TV", t);
        tv->TV = std::to_string(t);
        tv->BezText.t = "Teilverbindung " + std::to_string(t);
        tv->StrombilderIst = true; // as a new TV and every file read
        tv->BezText.y = 100 + 10 * (t % 15);
        if (doc.StreckeKette) {
            tv->StrBezugSystemt = doc.StreckeKette->FIndex;
            tv->StrBezugSystem = doc.StreckeKette;
        }
        const int n = shape.sectionsPerTV;
        tv->TVAbschnitt.resize(std::size_t(n) + 1);
        tv->TVAbschnittZahl = n + 1;
        for (int a = 0; a <= n; ++a) {
            TAbschnitt& ab = tv->TVAbschnitt[std::size_t(a)];
            ab.ist = true;
            ab.Anfkm = 10.0 + 0.5 * a;
            ab.Endkm = ab.Anfkm + 0.5;
            ab.NAxKabel = 50 + 30 * a;
            ab.AnfAbstand = 3 + a;
            ab.EndAbstand = 3 + a;
            // Boundaries alternate between signals and other kinds.
            if (nSig > 0 && a % 3 != 2) {
                int k = (t * 7 + a) % nSig;
                TSignal* s = doc.Signalkette;
                while (k-- > 0 && s->FSINachF) s = s->FSINachF;
                ab.Typ = TAbschnittArt::NSignal;
                ab.AnfBez = s->SignalKey();
                ab.TVBezugSignaltext = s->FIndex;
            } else {
                ab.Typ = TAbschnittArt(1 + (t + a) % 14);
                ab.AnfBez = "Grenze " + std::to_string(a);
            }
            ab.EndBez = "Ende " + std::to_string(a);
        }
        tv->ResizeResults();
        tv->RahmenSetzNeu();
        doc.TVAdd(tv);
        doc.TVZaehler = t;
    }
    doc.TVNrmax = shape.tvs + 5;
    doc.TVIst.assign(std::size_t(doc.TVNrmax), false);
    for (int t = 1; t <= shape.tvs; ++t) doc.TVIst[std::size_t(t - 1)] = true;
}

inline void AddStamps(PlanDocument& doc, const PlanShape& shape) {
    TStempel* prev = nullptr;
    for (int i = 1; i <= shape.stamps; ++i) {
        TStempel* s = doc.NewStempel();
        s->FIndex = Id("ZE", i);
        s->ZeiArt = TEArt(Ord(TEArt::Anmerkung) + (i - 1) % 7);
        s->BezText.t = "Stempel " + std::to_string(i);
        s->BezText.x = 20 + (i * 41) % 360;
        s->BezText.y = 20 + (i * 29) % 250;
        s->StempelArtSetzen();
        s->ZeiT.KommZ1 = "Anmerkung " + std::to_string(i);
        // Each stamp's end A links to end C of the one before it, mirrored:
        // a link text names the partner's end and identifier.
        if (prev) {
            s->StempAFF = "C" + prev->FIndex;
            s->StempABez = "C" + prev->BezText.t;
            s->StempelA = prev;
            s->IstZA = true;
            prev->StempCFF = "A" + s->FIndex;
            prev->StempCBez = "A" + s->BezText.t;
            prev->StempelC = s;
            prev->IstZC = true;
        }
        s->RahmenSetzNeu();
        doc.StempelAdd(s);
        doc.StempelZaehler = i;
        prev = s;
    }
}

// Fills an empty document with a plan of the given shape.
inline void BuildPlan(PlanDocument& doc, const PlanShape& shape, MessageService& msg) {
    doc.Schriftfeld->schDarst = 2;
    // The site sketch on: the plan draws every element it holds.
    doc.Schriftfeld->SkizzeAnSp = true;
    AddLines(doc, shape);
    AddSignals(doc, shape, msg);
    AddTVs(doc, shape);
    AddStamps(doc, shape);
}

// Hundreds of elements of each kind, for the benchmark.
inline PlanShape LargeShape() {
    PlanShape s;
    s.signals = 300;
    s.lines = 50;
    s.bandsPerLine = 4;
    s.trackBands = 2;
    s.tvs = 300;
    s.sectionsPerTV = 10;
    s.stamps = 300;
    return s;
}

} // namespace beb::plangen
