/*
 * Collects the links between a plan's elements and holds each kind against its row of rules. The
 * collectors walk the element chains and turn each link into a `Verbindung`: flags taken at
 * collecting time, plus lambdas that look at or change the plan only when called. `Verstoss`
 * judges one such link by its row. `VerbindungenPruefen` only reports, while
 * `VerbindungenNachLesen` also drops links. The collected entries hold bare pointers into the
 * plan, so they are used at once and not kept.
 */
#include "core/plan/link_rules.h"

#include "core/line/line_profile_edit.h"
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "core/signal/signal.h"
#include "core/stamp/stamp_links.h"
#include "core/tv/teilverb.h"

#include <unordered_set>

namespace beb {

namespace {

// Gathers the addresses of a chain's elements through the given next-pointer. A second meeting
// with the same element ends the walk, so a chain closed on itself still gives a finite set.
// Lookups compare addresses only and never read the target.
template <class T, T* T::*Nach> std::unordered_set<const void*> Glieder(const T* kopf) {
    std::unordered_set<const void*> s;
    for (const T* e = kopf; e && !s.count(e); e = e->*Nach) s.insert(e);
    return s;
}

std::string StempelName(const TStempel& s) { return "Stempel " + s.FIndex + " (" + s.BezText.t + ")"; }

void Stempelenden(PlanDocument& doc, std::vector<Verbindung>& out) {
    const auto glieder = Glieder<TStempel, &TStempel::FStempelNachF>(doc.StempelKette);
    for (TStempel* s = doc.StempelKette; s; s = s->FStempelNachF)
        for (char x : {'A', 'B', 'C', 'D'}) {
            TStempel* p = EndPartner(*s, x);
            const TIDText& text = EndLinkText(*s, x);
            // An end with neither partner nor name is free and gives no entry. A name without a
            // partner is kept, so that `Verstoss` can report it as missing.
            if (!p && text.empty()) continue;
            Verbindung v;
            v.wer = StempelName(*s) + " Ende " + x;
            v.text = text;
            v.von = s;
            v.nach = p;
            // Without a partner the flags keep their defaults and the lambdas stay empty;
            // `Verstoss` returns on a null target before it looks at them.
            if (p) {
                // The name's first character is the partner's end. If end A of stamp 7 holds
                // "C12", `l` is C, and the mirror holds only if the partner's end C points back to
                // this stamp and reads "A7".
                const char l = text.empty() ? char(0) : text[0];
                v.imPlan = glieder.count(p) > 0;
                v.erlaubt = l >= 'A' && l <= 'D';
                // The range test stands first so that `EndPartner` and `EndLinkText` are asked
                // only for ends A to D.
                v.gespiegelt = l >= 'A' && l <= 'D' && EndPartner(*p, l) == s &&
                               EndLinkText(*p, l) == std::string(1, x) + s->FIndex;
                TStempel* kette = doc.StempelKette;
                v.ring = [kette, s, x]() -> std::optional<std::string> {
                    if (auto r = RingDerVerbindung(kette, *s, x)) return RingText(*r);
                    return std::nullopt;
                };
                // A link without its mirror goes alone: the partner's end
                // may hold a link of another end.
                if (v.gespiegelt)
                    v.loesen = [s, x] { LinkLoesen(*s, x); };
                else
                    v.loesen = [s, x] { Gegnerweg(x, *s); };
                v.steht = [s, x, p] { return EndPartner(*s, x) == p; };
            }
            out.push_back(std::move(v));
        }
}

void Kabelpartner(PlanDocument& doc, std::vector<Verbindung>& out) {
    const auto glieder = Glieder<TSignal, &TSignal::FSINachF>(doc.Signalkette);
    for (TSignal* s = doc.Signalkette; s; s = s->FSINachF) {
        if (!s->KabelNachbar && s->NachbarKabt.empty()) continue;
        Verbindung v;
        v.wer = "Signal " + s->FIndex;
        v.text = s->NachbarKabt;
        v.von = s;
        v.nach = s->KabelNachbar;
        v.imPlan = !s->KabelNachbar || glieder.count(s->KabelNachbar) > 0;
        // The name has to go with the pointer: a name left behind would be collected again and
        // reported as missing from the plan.
        v.loesen = [s] {
            s->KabelNachbar = nullptr;
            s->NachbarKabt.clear();
            s->NachbarKabelBez.clear();
        };
        out.push_back(std::move(v));
    }
}

void Bezugsstrecken(PlanDocument& doc, std::vector<Verbindung>& out) {
    const auto glieder = Glieder<TStrecke, &TStrecke::FStreckeNachF>(doc.StreckeKette);
    for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF) {
        if (!s->StreckeBezugObj && s->StreckeBezugtext.empty()) continue;
        Verbindung v;
        v.wer = "Strecke " + s->FIndex;
        v.text = s->StreckeBezugtext;
        v.von = s;
        v.nach = s->StreckeBezugObj;
        v.imPlan = !s->StreckeBezugObj || glieder.count(s->StreckeBezugObj) > 0;
        // `glieder` is captured by copy because the lambda runs after this function has returned.
        v.ring = [s, glieder]() -> std::optional<std::string> {
            // A walk along the references that comes back to s.
            std::string kreis = s->BezText.t;
            std::unordered_set<const TStrecke*> gesehen{s};
            // Membership is tested before `q` is read, so a reference leading out of the chain
            // ends the walk. With A → B → A the text becomes "A → B → A"; with A → B → C → B the
            // second B ends it without a finding for A.
            for (const TStrecke* q = s->StreckeBezugObj; q && glieder.count(q); q = q->StreckeBezugObj) {
                kreis += " → " + q->BezText.t;
                if (q == s) return kreis;
                if (!gesehen.insert(q).second) return std::nullopt; // a ring further on, not through s
            }
            return std::nullopt;
        };
        v.loesen = [s] { BezugStreckeVerlassen(*s); };
        out.push_back(std::move(v));
    }
}

void TVStrecken(PlanDocument& doc, std::vector<Verbindung>& out) {
    const auto linien = Glieder<TStrecke, &TStrecke::FStreckeNachF>(doc.StreckeKette);
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
        // A name without a line still gives an entry, but with an empty text and a null target,
        // which `Verstoss` lets pass.
        if (!t->StrBezugSystem && t->StrBezugSystemt.empty()) continue;
        Verbindung v;
        v.wer = "TV " + t->FIndex;
        // A line the TV names but the plan lacks is the calculation's
        // finding ("Strecke fehlt"), not a broken link.
        v.von = t;
        v.nach = t->StrBezugSystem;
        v.imPlan = !t->StrBezugSystem || linien.count(t->StrBezugSystem) > 0;
        out.push_back(std::move(v));
    }
}

void Strombezuege(PlanDocument& doc, std::vector<Verbindung>& out) {
    const auto tvs = Glieder<TTeilVerb, &TTeilVerb::FTVNachF>(doc.TVKette);
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
        if (!t->StromKBezugSystem) continue;
        Verbindung v;
        v.wer = "TV " + t->FIndex;
        // The stored name is resolved by the calculation, not here.
        v.von = t;
        v.nach = t->StromKBezugSystem;
        v.imPlan = tvs.count(t->StromKBezugSystem) > 0;
        out.push_back(std::move(v));
    }
}

void Grenzsignale(PlanDocument& doc, std::vector<Verbindung>& out) {
    const auto signale = Glieder<TSignal, &TSignal::FSINachF>(doc.Signalkette);
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF)
        for (std::size_t k = 0; k < t->TVBezugSignal.size(); ++k) {
            // Empty slots are skipped but still counted: `k` is the slot's index from 0, so a
            // signal in the second slot is named "Grenzsignal 1".
            if (!t->TVBezugSignal[k]) continue;
            Verbindung v;
            v.wer = "TV " + t->FIndex + " Grenzsignal " + std::to_string(k);
            v.von = t;
            v.nach = t->TVBezugSignal[k];
            v.imPlan = signale.count(t->TVBezugSignal[k]) > 0;
            out.push_back(std::move(v));
        }
}

} // namespace

// The order of the rows is the order of the findings and of the drops. A row that allows a link to
// its own element has an empty `selbst`, since that text is read only under `ohneSelbst`.
const std::vector<VerbindungsArt>& VerbindungsArten() {
    // Rings: a linked stamp end follows its partner at every repaint, and a
    // line takes its reference line's rails over, so a ring of either walks
    // or copies without end. A cable partner, a TV's current reference and
    // what a TV points at are only read, never followed: a ring of them
    // changes nothing.
    static const std::vector<VerbindungsArt> arten = {
        {"Stempelende", "verbunden mit sich selbst", true, true, true, true, Stempelenden},
        {"Kabelpartner", "Kabelpartner ist das Signal selbst", false, false, true, true, Kabelpartner},
        {"Bezugsstrecke", "Bezugsstrecke ist die Strecke selbst", false, true, true, true, Bezugsstrecken},
        {"Strecke der TV", "", false, false, false, false, TVStrecken},
        {"Strombezug", "Strombezug ist die TV selbst", false, false, true, false, Strombezuege},
        {"Grenzsignal", "", false, false, false, false, Grenzsignale},
    };
    return arten;
}

namespace {

// What breaks the rule of its kind, or nothing.
std::optional<std::string> Verstoss(const VerbindungsArt& art, const Verbindung& v) {
    const std::string was = std::string(art.name) + (v.text.empty() ? "" : " " + v.text);
    if (!v.nach) {
        if (v.text.empty()) return std::nullopt;
        return was + " fehlt im Plan";
    }
    // The first broken rule wins, so a link gives at most one finding. The self test comes before
    // the ring test because a line referring to itself is also a ring of length one, "A → A", and
    // would otherwise be reported as such.
    if (art.ohneSelbst && v.nach == v.von) return std::string(art.selbst);
    if (!v.imPlan) return was + " nicht im Plan";
    if (!v.erlaubt) return was + " ist keine erlaubte Verbindung";
    if (art.gespiegelt && !v.gespiegelt) return was + " zeigt nicht zurück";
    // Last, because this is the one test that walks the plan; the others read flags already set.
    if (art.ohneRing && v.ring)
        if (auto r = v.ring()) return was + " im Ring " + *r;
    return std::nullopt;
}

} // namespace

std::vector<std::string> VerbindungenPruefen(const PlanDocument& doc) {
    std::vector<std::string> out;
    // Collecting only reads; the lambdas that would change are never called.
    PlanDocument& d = const_cast<PlanDocument&>(doc);
    for (const VerbindungsArt& art : VerbindungsArten()) {
        std::vector<Verbindung> alle;
        art.sammeln(d, alle);
        for (const Verbindung& v : alle)
            if (auto f = Verstoss(art, v)) out.push_back(v.wer + ": " + *f);
    }
    return out;
}

std::vector<std::string> VerbindungenNachLesen(PlanDocument& doc) {
    std::vector<std::string> notes;
    for (const VerbindungsArt& art : VerbindungsArten()) {
        // Kinds that reading does not loosen are passed over without a note; `VerbindungenPruefen`
        // still reports them.
        if (!art.lesenLoest) continue;
        std::vector<Verbindung> alle;
        art.sammeln(doc, alle);
        for (const Verbindung& v : alle) {
            // A name without a target stays stored, as there is no link to drop. A mirrored stamp
            // link is collected from both ends; once the first is dropped with its mirror, `steht`
            // is false for the second, which gives no second note.
            if (!v.nach || !v.loesen || (v.steht && !v.steht())) continue;
            // The ring is walked now, not at collecting time. In A → B → A, dropping A's reference
            // opens the ring, so B's walk ends at A and B keeps its reference.
            const auto f = Verstoss(art, v);
            if (!f) continue;
            v.loesen();
            notes.push_back(v.wer + ": " + *f + ". Die Verbindung ist gelöst; bitte prüfen.");
        }
    }
    return notes;
}

} // namespace beb
