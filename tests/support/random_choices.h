#pragma once
// What the random editing chooses from and counts: the seeded or fuzzed
// choices, the entries a field takes, the names that meet, the findings
// not mended yet, and the figures of a run.
#include "core/app/editor_registry.h"
#include "core/base/cp1252.h"
#include "core/base/dump.h"
#include "core/base/errors.h"
#include "core/base/null_canvas.h"
#include "core/dialogs/field_rules.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_dump.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "core/plan/soundness.h"
#include "core/signal/signal.h"
#include "core/stamp/stamp.h"
#include "core/track/track.h"
#include "core/track/track_dump.h"
#include "core/line/strecke.h"
#include "core/tv/teilverb.h"
#include "plan_test_support.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace beb::test {

// Where the choices come from: a generator, or bytes that run out.
class Wahl {
public:
    explicit Wahl(std::uint32_t seed) : rng_(seed), bytes_(nullptr), n_(0) {}
    Wahl(const std::uint8_t* d, std::size_t n) : bytes_(d), n_(n) {}
    // 0 .. bis-1 (0 for bis 0).
    std::uint32_t bis(std::uint32_t bis) {
        if (bis == 0) return 0;
        if (!bytes_) return std::uniform_int_distribution<std::uint32_t>(0, bis - 1)(rng_);
        std::uint32_t v = 0;
        for (int k = 0; k < 2; ++k) v = (v << 8) | (i_ < n_ ? bytes_[i_++] : 0u);
        return v % bis;
    }
    bool aus() const { return bytes_ && i_ >= n_; }

private:
    std::mt19937 rng_;
    const std::uint8_t* bytes_;
    std::size_t n_;
    std::size_t i_ = 0;
};

// Entries a field takes: a value inside its range, a short name.
inline std::string GueltigeEingabe(const FieldRule& r, Wahl& w) {
    if (!r.Number()) return "N" + std::to_string(w.bis(100));
    const double lo = std::max(r.min, -1e6), hi = std::min(r.max, 1e6);
    if (hi < lo) return FieldShow(r, r.min);
    const double v = lo + (hi - lo) * w.bis(1001) / 1000.0;
    return FieldShow(r, r.kind == FieldKind::Whole ? std::round(v) : v);
}

// Names that meet: carried renames, copies' suffixes, long names alike at the start.
inline const std::vector<std::string>& StempelNamen() {
    static const std::vector<std::string> t = {
        "UW1", "UW2", "SSS-UW1", "SSS-UW2", "UW1 (2)", "UW10", std::string(49, 'L') + "a", std::string(49, 'L') + "b",
        "", "Anmerkung-1", "ΩÜß"};
    return t;
}

// Faults found and not mended yet, each to be taken out of this list with
// its mend: the checks pass over them so that they find everything else.
inline bool Offen(std::string_view befund) {
    // Each entry: two parts of a finding's text, both present.
    static const std::vector<std::pair<std::string_view, std::string_view>> offen = {
        // Reading sets the table offset of a mast turned by 180 degrees to
        // -7, as stored plans expect: the dialog shows what was entered.
        {"zeigt anders als nach OK: NENAySigTab: ", " / -7"},
    };
    for (const auto& [a, b] : offen)
        if (befund.find(a) != std::string_view::npos && befund.find(b) != std::string_view::npos) return true;
    return false;
}

// The plan as a user leaves it who switches every line to the
// multi-conductor calculation and gives every TV an operating current (the
// line and TV dialogs do both, and the plan window computes the plan after
// them): the coupling-matrix window opens only on such a plan.
// With aufDieStrecke, the plan's signals are put onto its first line first,
// so that its TVs run along it and the coupling matrix is computed.
inline void MehrleiterMitStrom(PlanDocument& doc, bool aufDieStrecke = true) {
    if (aufDieStrecke) SignaleAufDieErsteStrecke(doc);
    for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF) s->Beproo = true;
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
        t->BStrom = true;
        t->ITVB = 0.8;
    }
    doc.Recalculate();
}

// Whether the plan window computes the plan after this dialog: after the
// signal, line, TV and project dialogs however they end (with the
// calculation on, or on the multi-conductor calculation, which the window
// switches off around the dialog and on again after it).
inline bool RechnetDanach(std::string_view form) {
    static constexpr std::string_view rechnend[] = {"TSignalElemEdit", "TStreckenElemEdit", "TTVElemEdit",
                                                    "TPlanbez"};
    return std::find(std::begin(rechnend), std::end(rechnend), form) != std::end(rechnend);
}

// The figures of a run.
struct ZufallsZahlen {
    std::uint64_t oeffnungen = 0; // dialogs opened (children included)
    std::uint64_t aktionen = 0;   // verbs
    std::uint64_t abbrueche = 0;  // openings left with Cancel/Esc at once, bytes compared
    std::set<std::string> formen; // the dialogs opened, by their form

    void Dazu(const ZufallsZahlen& z) {
        oeffnungen += z.oeffnungen;
        aktionen += z.aktionen;
        abbrueche += z.abbrueche;
        formen.insert(z.formen.begin(), z.formen.end());
    }
};

} // namespace beb::test
