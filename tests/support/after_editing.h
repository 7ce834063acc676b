#pragma once
// What no plan may show after editing, and the findings editing added: the
// checks the random editing and the editing fuzzer end every sequence with.
#include "core/base/dump.h"
#include "core/base/errors.h"
#include "core/base/null_canvas.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_dump.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "core/plan/soundness.h"
#include "plan_test_support.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace beb::test {

// What no plan may show after editing: the soundness findings, a save that
// does not reopen the same, a calculation that gives a non-number, a
// drawing that fails. Empty when all holds. For a plan read from outside:
// bereichsfehler lets the calculation and the drawing refuse a value with
// the range error, which the window reports, and ohneBefund leaves the
// soundness findings out (a file with faults of its own, which the plan
// may carry on into what is derived from them).
struct Nachpruefung {
    bool bereichsfehler = false;
    bool ohneBefund = false;
};
inline std::vector<std::string> NachDemEditieren(PlanDocument& doc, MessageService& msg, Nachpruefung wie = {}) {
    const bool bereichsfehler = wie.bereichsfehler;
    std::vector<std::string> out = wie.ohneBefund ? std::vector<std::string>{} : PlanPruefen(doc);
    std::vector<std::uint8_t> bytes;
    try {
        bytes = WritePlan(doc);
        PlanDocument again(doc.host());
        ReadPlan(again, bytes, msg);
        // Saved again, the plan read back reads alike and saves the very same
        // bytes (the first reading derives values the edited plan has not
        // computed yet: technique texts, calculation fields).
        const auto zwei = WritePlan(again);
        PlanDocument dritte(doc.host());
        ReadPlan(dritte, zwei, msg);
        DumpWriter vorher, nachher;
        DumpPlan(vorher, again);
        DumpPlan(nachher, dritte);
        // Left out: the counters (no part of the file: reading sets them
        // from the last identifiers, while a dialog may have counted an
        // element that was never added), the hidden row 0, each row's
        // technique text and limits, which reading takes from the table, and
        // a signal's table offset, which reading sets to -7 for a mast turned
        // by 180 degrees.
        auto gespeichert = [](const DumpWriter& d) {
            static const char* const abgeleitet[] = {"Zaehler=", "TVNrmax=", ".GV[0].", ".GVTechnik=", ".GVBetrieb=",
                                                     ".GVKurz=", ".NAySigTab="};
            std::vector<std::string> z;
            for (const std::string& l : d.lines())
                if (std::none_of(std::begin(abgeleitet), std::end(abgeleitet),
                                 [&](const char* a) { return l.find(a) != std::string::npos; }))
                    z.push_back(l);
            return z;
        };
        if (gespeichert(vorher) != gespeichert(nachher)) {
            const auto x = gespeichert(vorher);
            const auto y = gespeichert(nachher);
            std::size_t i = 0;
            while (i < x.size() && i < y.size() && x[i] == y[i]) ++i;
            out.push_back("wieder gelesen anders: " + (i < x.size() ? x[i] : std::string("-")) + " / " +
                          (i < y.size() ? y[i] : std::string("-")));
        }
        if (const auto drei = WritePlan(dritte); drei != zwei) {
            std::size_t i = 0;
            while (i < zwei.size() && i < drei.size() && zwei[i] == drei[i]) ++i;
            out.push_back("gespeichert und wieder gelesen nicht gleich ab Byte " + std::to_string(i) + " von " +
                          std::to_string(zwei.size()));
        }
        if (!wie.ohneBefund)
            for (const std::string& f : PlanPruefen(again)) out.push_back("wieder gelesen: " + f);
        bool gerechnet = true;
        try {
            again.Recalculate();
        } catch (const ERangeError&) {
            if (!bereichsfehler) throw;
            gerechnet = false;
        }
        for (const TTeilVerb* t = again.TVKette; t && gerechnet; t = t->FTVNachF)
            if (!std::isfinite(t->UTVRB) || !std::isfinite(t->UTVRK) || !std::isfinite(t->UTVRK3))
                out.push_back("TV " + t->FIndex + ": Ergebnis keine Zahl");
        NullCanvas canvas;
        try {
            PaintPlan(again, canvas, 3.0);
        } catch (const ERangeError&) {
            if (!bereichsfehler) throw;
        }
    } catch (const std::exception& e) {
        out.push_back(std::string("Speichern, Lesen, Rechnen oder Zeichnen: ") + e.what());
    }
    return out;
}

// The findings not already in `bekannt` (a test plan may bring faults of its
// own; editing must add none). Stamp names in parentheses are left out of
// the comparison, since editing renames.
inline std::vector<std::string> Neue(const std::vector<std::string>& befund, const std::vector<std::string>& bekannt) {
    auto ohneName = [](std::string t) {
        const std::size_t a = t.find(" ("), b = t.find(") ");
        if (a != std::string::npos && b != std::string::npos && b > a) t.erase(a, b - a + 1);
        return t;
    };
    std::vector<std::string> alt, neu;
    for (const std::string& t : bekannt) {
        alt.push_back(ohneName(t));
        alt.push_back("wieder gelesen: " + ohneName(t));
    }
    for (const std::string& t : befund)
        if (std::find(alt.begin(), alt.end(), ohneName(t)) == alt.end()) neu.push_back(t);
    return neu;
}

} // namespace beb::test
