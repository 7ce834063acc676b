#include "core/plan/sheet_bounds.h"

#include "core/base/errors.h"
#include "core/base/numeric.h"
#include "core/dialogs/value_rules.h"
#include "core/line/line_dump.h"
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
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

bool AufBlatt(const TRect& r, Blatt b) { return r.Left >= 0 && r.Top >= 0 && r.Right <= b.breite && r.Bottom <= b.hoehe; }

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

} // namespace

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
        hinweise.push_back(e.name + ": lag mit x " + std::to_string(r.Left) + " … " + std::to_string(r.Right) +
                           ", y " + std::to_string(r.Top) + " … " + std::to_string(r.Bottom) +
                           " neben dem Blatt (" + std::to_string(b.breite) + " × " + std::to_string(b.hoehe) +
                           " mm); auf das Blatt verschoben um x " + std::to_string(dx) + ", y " + std::to_string(dy) +
                           " mm.");
        // Inputs kept outside their rows were told by the reader already.
        std::vector<std::string> h;
        ZeilenHalten(*e.element, e.name, h);
        for (std::string& t : h)
            if (t.find("; gesetzt auf ") != std::string::npos) hinweise.push_back(std::move(t));
    }
}

bool SchiebenAufBlattHalten(PlanDocument& doc, std::int32_t x0, std::int32_t y0, std::int32_t& dx,
                            std::int32_t& dy) {
    const Blatt b{doc.PlanmaxBreite, doc.PlanmaxHoehe};
    if (b.breite <= 0 || b.hoehe <= 0) return false;
    bool gehalten = false;
    for (const ElementRahmen& e : ElementRahmenAlle(doc)) {
        const TRect& r = e.rahmen;
        // Only what lies wholly beyond the cut moves whole, and only what is
        // on the sheet must stay on it.
        if (!AufBlatt(r, b)) continue;
        std::int32_t ex = r.Left > x0 ? dx : 0, ey = r.Top > y0 ? dy : 0;
        if (!AufBlattHalten(r, b, ex, ey)) continue;
        gehalten = true;
        if (r.Left > x0) dx = ex;
        if (r.Top > y0) dy = ey;
    }
    return gehalten;
}

} // namespace beb
