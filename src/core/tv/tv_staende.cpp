/*
 * Holds full copies of TVs beside raw pointers to them and later assigns each copy back into its
 * own TV.
 */
#include "core/tv/tv_staende.h"

#include "core/tv/teilverb.h"

namespace beb {

void TVStaende::Sichern(TTeilVerb* kette, const TTeilVerb* ausser) {
    v_.clear();
    for (TTeilVerb* t = kette; t; t = t->FTVNachF)
        if (t != ausser) Dazu(*t);
}

void TVStaende::Dazu(TTeilVerb& t) { v_.emplace_back(&t, std::make_shared<const TTeilVerb>(t)); }

void TVStaende::Zurueck() {
    // The pointers do not own, so each TV must still exist here; one added twice ends with its
    // later copy.
    for (const auto& [t, alt] : v_) Zurueck(*t, *alt);
    v_.clear();
}

void TVStaende::Zurueck(TTeilVerb& t, const TTeilVerb& alt) {
    // Taken out before the assignment, which would otherwise bring back the links as they were
    // when copied.
    TTeilVerb* nach = t.FTVNachF;
    TTeilVerb* vor = t.FTVVorG;
    TStrecke* strecke = t.StrBezugSystem;
    TTeilVerb* strom = t.StromKBezugSystem;
    std::vector<TSignal*> signale = t.TVBezugSignal;
    t = alt;
    t.FTVNachF = nach;
    t.FTVVorG = vor;
    t.StrBezugSystem = strecke;
    t.StromKBezugSystem = strom;
    t.TVBezugSignal = std::move(signale);
}

} // namespace beb
