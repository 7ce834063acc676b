#include "core/plan/sheet_bounds.h"

#include "core/base/errors.h"
#include "core/base/numeric.h"
#include "core/dialogs/value_rules.h"
#include "core/line/line_dump.h"
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "core/plan/working_copy.h"
#include "core/sheet/schriftfeld.h"
#include "core/signal/signal.h"
#include "core/signal/signal_dump.h"
#include "core/stamp/stamp.h"
#include "core/stamp/stamp_dump.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_dump.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace beb {

namespace {

TRect Normal(const TRect& r) {
    return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
            std::max(r.Top, r.Bottom)};
}

TRect Verschoben(const TRect& r, const TPoint& p) {
    return {r.Left + p.X, r.Top + p.Y, r.Right + p.X, r.Bottom + p.Y};
}

// Holds d so that [lo + d, hi + d] stays within [0, max] as far as it lies
// within it now.
bool Halten(std::int64_t lo, std::int64_t hi, std::int64_t max, std::int32_t& d) {
    const std::int64_t unten = std::min<std::int64_t>(-lo, 0);
    const std::int64_t oben = std::max<std::int64_t>(max - hi, 0);
    const std::int64_t neu = std::clamp<std::int64_t>(d, std::min(unten, oben), std::max(unten, oben));
    if (neu == d) return false;
    d = std::int32_t(neu);
    return true;
}

} // namespace

bool AufBlattHalten(const TRect& r0, Blatt b, std::int32_t& dx, std::int32_t& dy) {
    if (b.breite <= 0 || b.hoehe <= 0) return false;
    const TRect r = Normal(r0);
    // A frame wider than the sheet: its left edge stays on it.
    const bool x = Halten(r.Left, std::max<std::int64_t>(r.Left, std::min<std::int64_t>(r.Right, r.Left + b.breite)),
                          b.breite, dx);
    const bool y = Halten(r.Top, std::max<std::int64_t>(r.Top, std::min<std::int64_t>(r.Bottom, r.Top + b.hoehe)),
                          b.hoehe, dy);
    return x || y;
}

std::string AmBlattrandGehalten(Blatt b) {
    return "Am Blattrand gehalten: das Blatt ist " + std::to_string(b.breite) + " × " + std::to_string(b.hoehe) +
           " mm groß.";
}

std::vector<ElementRahmen> ElementRahmenAlle(PlanDocument& doc) {
    std::vector<ElementRahmen> v;
    for (TSignal* s = doc.Signalkette; s; s = s->FSINachF)
        v.push_back({s, "Signal " + s->FIndex, Normal(Verschoben(s->Points(), s->Null))});
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF)
        v.push_back({t, "Teilverbindung " + t->FIndex, Normal(t->Points())});
    for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF)
        v.push_back({s, "Strecke " + s->FIndex, Normal(s->Points())});
    for (TStempel* s = doc.StempelKette; s; s = s->FStempelNachF)
        v.push_back({s, "Stempel " + s->FIndex, Normal(Verschoben(s->Points(), s->Null))});
    return v;
}

void ElementVerschieben(TAtom& e, std::int32_t dx, std::int32_t dy) {
    // A cut before every place an element may hold moves all of it.
    const std::int32_t vor = std::int32_t(regel::kLage.min) - 1;
    switch (e.Element()) {
    case TElement::Signal: {
        auto& s = static_cast<TSignal&>(e);
        s.Schieben(vor, vor, dx, dy);
        s.RahmenSetzNeu();
        break;
    }
    case TElement::TVerb: static_cast<TTeilVerb&>(e).Schieben(vor, vor, dx, dy); break;
    case TElement::Strecke: {
        auto& s = static_cast<TStrecke&>(e);
        s.Schieben(vor, vor, dx, dy);
        s.RahmenSetzNeu();
        break;
    }
    case TElement::Stemp: {
        // Its origin moves with it, as in a drag.
        auto& s = static_cast<TStempel&>(e);
        s.Null.X = AddChecked(s.Null.X, dx);
        s.Null.Y = AddChecked(s.Null.Y, dy);
        s.Schieben(vor, vor, dx, dy);
        break;
    }
    default: break;
    }
}

namespace {

// Holds every value of the element within its row again (a part that lay
// far from the rest may have been moved beyond it), with the notes.
template <class T, class D>
void ZeilenHalten(TAtom& a, std::string_view art, std::string_view name, D dump, std::vector<std::string>& h) {
    T& e = static_cast<T&>(a);
    RegelHalter(art, e.FIndex, std::string(name), h).Halten([&](DumpWriter& d) { dump(d, e); });
}

void ZeilenHalten(TAtom& e, std::string_view name, std::vector<std::string>& h) {
    switch (e.Element()) {
    case TElement::Signal: ZeilenHalten<TSignal>(e, "Signal", name, DumpSignal, h); break;
    case TElement::TVerb: ZeilenHalten<TTeilVerb>(e, "TV", name, DumpTV, h); break;
    case TElement::Strecke: ZeilenHalten<TStrecke>(e, "Strecke", name, DumpStrecke, h); break;
    case TElement::Stemp: ZeilenHalten<TStempel>(e, "Stempel", name, DumpStempel, h); break;
    default: break;
    }
}

// The note on something the reader moved onto the sheet.
std::string VerschobenHinweis(const std::string& name, const TRect& r, Blatt b, const char* wo, std::int64_t dx,
                              std::int64_t dy) {
    return name + ": lag mit x " + std::to_string(r.Left) + " … " + std::to_string(r.Right) + ", y " +
           std::to_string(r.Top) + " … " + std::to_string(r.Bottom) + " " + wo + " (" + std::to_string(b.breite) +
           " × " + std::to_string(b.hoehe) + " mm); " + std::string(kAufsBlattVerschoben) + " um x " +
           std::to_string(dx) + ", y " + std::to_string(dy) + " mm.";
}

// The least move of [lo, hi] into [0, max]; one longer than that keeps lo
// at 0.
std::int64_t Hinein(std::int64_t lo, std::int64_t hi, std::int64_t max) {
    if (lo < 0 || hi - lo > max) return -lo;
    return hi > max ? max - hi : 0;
}

} // namespace

std::vector<SchaltKasten> SchaltKaestenAlle(PlanDocument& doc) {
    std::vector<SchaltKasten> v;
    const auto gezeigt = [](const TRect& r) { return r.Right > r.Left && r.Bottom > r.Top; };
    TSchriftfeld& s = *doc.Schriftfeld;
    if (s.GWZeigen)
        v.push_back({"Schriftfeld: Tabelle der Gesamtverbindungen", Normal(s.GVTabellenBox(TDarstellung::stPlan)),
                     &s.NAxGW, &s.NAyGW, nullptr});
    const bool liste = doc.PlanZiel() == TDarstellung::stListe;
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
        const TVMasse m = t->Masse(doc.PlanZiel());
        const std::string name = "Teilverbindung " + t->FIndex;
        // The layout gives the boxes it draws a size (the current box only
        // on the sheet, not in the lists).
        if (t->StromZeigen && !liste && gezeigt(m.Bereichkm))
            v.push_back({name + ": Kasten der Ströme", m.Bereichkm, &t->NAxIA, &t->NAyIA, t});
        if (t->ZWZeigen && gezeigt(m.Bereich2))
            v.push_back({name + (liste ? ": grafische Liste" : ": Tabelle der Zwischenwerte"), m.Bereich2,
                         liste ? &t->NAxGL : &t->NAxZW, liste ? &t->NAyGL : &t->NAyZW, t});
    }
    for (TSignal* g = doc.Signalkette; g; g = g->FSINachF) {
        // Only a signal with a cable partner draws them.
        if (!g->KabelNachbar) continue;
        const std::string name = "Signal " + g->FIndex;
        if (g->rfZeigen) v.push_back({name + ": rF-Diagramm", Normal(g->RFDiagrammBox()), &g->NAxrF, &g->NAyrF, g});
        if (g->FeldstarkZeigen)
            v.push_back({name + ": Feldstärketabelle", Normal(g->FeldTabelleBox()), &g->NAxFeldStark,
                         &g->NAyFeldStark, g});
    }
    return v;
}

void KaestenAufsBlatt(PlanDocument& doc, std::vector<std::string>& hinweise) {
    const Blatt b{doc.PlanmaxBreite, doc.PlanmaxHoehe};
    if (b.breite <= 0 || b.hoehe <= 0) return;
    for (const SchaltKasten& k : SchaltKaestenAlle(doc)) {
        const TRect& r = k.rahmen;
        const std::int64_t dx = Hinein(r.Left, r.Right, b.breite), dy = Hinein(r.Top, r.Bottom, b.hoehe);
        if (dx == 0 && dy == 0) continue;
        const std::int64_t x = std::int64_t(*k.x) + dx, y = std::int64_t(*k.y) + dy;
        if (x != Saturiert32(x) || y != Saturiert32(y)) continue; // cannot move so far: stays
        *k.x = std::int32_t(x);
        *k.y = std::int32_t(y);
        if (k.element && k.element->Element() == TElement::Signal) {
            try {
                static_cast<TSignal*>(k.element)->RahmenSetzNeu();
            } catch (const ERangeError&) {
            }
        }
        hinweise.push_back(VerschobenHinweis(k.name, r, b, "nicht ganz auf dem Blatt", dx, dy));
    }
}

void ElementeAufsBlatt(PlanDocument& doc, std::vector<std::string>& hinweise) {
    const Blatt b{doc.PlanmaxBreite, doc.PlanmaxHoehe};
    if (b.breite <= 0 || b.hoehe <= 0) return;
    for (const ElementRahmen& e : ElementRahmenAlle(doc)) {
        const TRect& r = e.rahmen;
        const bool daneben = r.Right < 0 || r.Left > b.breite || r.Bottom < 0 || r.Top > b.hoehe;
        if (!daneben) continue;
        // Just onto the sheet: the nearer edge of the frame on its edge.
        const std::int64_t dx = r.Right < 0 ? -std::int64_t(r.Left) : r.Left > b.breite ? std::int64_t(b.breite) - r.Right : 0;
        const std::int64_t dy = r.Bottom < 0 ? -std::int64_t(r.Top) : r.Top > b.hoehe ? std::int64_t(b.hoehe) - r.Bottom : 0;
        try {
            ElementVerschieben(*e.element, std::int32_t(dx), std::int32_t(dy));
        } catch (const ERangeError&) {
            continue; // an element whose places cannot move so far stays where it is
        }
        hinweise.push_back(VerschobenHinweis(e.name, r, b, "neben dem Blatt", dx, dy));
        // Inputs kept outside their rows were told by the reader already.
        std::vector<std::string> h;
        ZeilenHalten(*e.element, e.name, h);
        for (std::string& t : h)
            if (t.find("; gesetzt auf ") != std::string::npos) hinweise.push_back(std::move(t));
    }
}

namespace {

// Every frame the move tool must keep on the sheet: the elements', then the
// shown boxes'.
std::vector<TRect> RahmenZumHalten(PlanDocument& doc) {
    std::vector<TRect> v;
    for (const ElementRahmen& e : ElementRahmenAlle(doc)) v.push_back(Normal(e.rahmen));
    for (const SchaltKasten& k : SchaltKaestenAlle(doc)) v.push_back(Normal(k.rahmen));
    return v;
}

// How far the span [lo1, hi1], moved by d from [lo0, hi0], lies further
// beyond [0, max] than before (0: not further).
std::int64_t Weiter(std::int64_t lo0, std::int64_t hi0, std::int64_t lo1, std::int64_t hi1, std::int64_t max,
                    std::int32_t d) {
    if (d > 0) return std::max<std::int64_t>(0, hi1 - std::max(max, hi0));
    if (d < 0) return std::max<std::int64_t>(0, std::min<std::int64_t>(0, lo0) - lo1);
    return 0;
}

// d shortened by `um` towards 0.
std::int32_t Kuerzer(std::int32_t d, std::int64_t um) {
    if (d > 0) return std::int32_t(std::max<std::int64_t>(0, std::int64_t(d) - um));
    return std::int32_t(std::min<std::int64_t>(0, std::int64_t(d) + um));
}

} // namespace

bool SchiebenAufBlattHalten(PlanDocument& doc, const std::function<void(std::int32_t, std::int32_t)>& schieben,
                            std::int32_t& dx, std::int32_t& dy) {
    const Blatt b{doc.PlanmaxBreite, doc.PlanmaxHoehe};
    if (b.breite <= 0 || b.hoehe <= 0 || (dx == 0 && dy == 0)) return false;
    const PlanState vorher = PlanState::Of(doc);
    const std::vector<TRect> r0 = RahmenZumHalten(doc);
    bool gehalten = false;
    // The points that move are those beyond the cut, whatever the distance:
    // a frame's edge moves by the distance or not at all, so one shortening
    // holds it; a second round confirms.
    for (int runde = 0; runde < 3 && (dx != 0 || dy != 0); ++runde) {
        std::vector<TRect> r1;
        try {
            schieben(dx, dy);
            r1 = RahmenZumHalten(doc);
        } catch (...) {
            // The move itself fails the same way; the plan stays as it was.
            vorher.Restore(doc);
            throw;
        }
        vorher.Restore(doc);
        std::int64_t ueberX = 0, ueberY = 0;
        for (std::size_t i = 0; i < std::min(r0.size(), r1.size()); ++i) {
            ueberX = std::max(ueberX, Weiter(r0[i].Left, r0[i].Right, r1[i].Left, r1[i].Right, b.breite, dx));
            ueberY = std::max(ueberY, Weiter(r0[i].Top, r0[i].Bottom, r1[i].Top, r1[i].Bottom, b.hoehe, dy));
        }
        if (ueberX == 0 && ueberY == 0) return gehalten;
        gehalten = true;
        dx = runde == 2 ? 0 : Kuerzer(dx, ueberX);
        dy = runde == 2 ? 0 : Kuerzer(dy, ueberY);
    }
    return gehalten;
}

} // namespace beb
