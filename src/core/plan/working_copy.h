#pragma once
// What an open dialog edits: a working copy of the plan. The dialog's editor
// types, chooses and calculates its preview on it; the plan itself holds what
// it held at the opening until the dialog closes as confirmed, so that no
// half-typed text (a name passing through another signal's, a km passing
// through the TV's other end) ever reaches the plan, its file or its window.
//
// The copy is kept by value in the places of the plan's own elements: while
// the dialog acts, each element holds its working state; between actions it
// holds the plan's again. The element in hand, the window's pointers and the
// editor's pointers stay good throughout.
#include "core/plan/plan_document.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace beb {

// An element a dialog is opened on that may not be in its chain yet (a new one).
using ElementInHand = std::variant<std::monostate, TSignal*, TStrecke*, TTeilVerb*, TStempel*, TGleis*>;

// Everything a dialog can change in a plan, by value: every element of every
// chain (and the one in hand), the chain heads, the title block, the counters
// and what the plan keeps of its last calculation. Not the elements' marks:
// which are highlighted is the window's, in both states alike.
class PlanState {
public:
    static PlanState Of(PlanDocument& doc, const ElementInHand& hand = {});
    // Becomes what Of gives, in the memory this state already holds.
    void Fill(PlanDocument& doc, const ElementInHand& hand = {});
    // The plan holds this state again, each element at its own address.
    void Restore(PlanDocument& doc) const;
    // The plan and this state exchange what they hold, without copying.
    void Swap(PlanDocument& doc);
    // Takes in the elements the plan's chains hold that this state does not
    // know yet (made while the plan held this state), as they stand.
    void TakeNew(PlanDocument& doc);
    // Lets go of the calculation records it shares with the plan's TVs, so
    // that the plan writes its own in place; the rest stays as room.
    void LetGoOfRecords();

private:
    template <class T> struct Kept {
        T* head = nullptr;
        std::vector<std::pair<T*, T>> elements;
    };
    Kept<TGleis> gleise_;
    Kept<TSignal> signale_;
    Kept<TTeilVerb> tvs_;
    Kept<TStrecke> strecken_;
    Kept<TStempel> stempel_;
    std::optional<TSchriftfeld> schriftfeld_;
    std::int32_t zaehler_[6] = {};
    std::int32_t breite_ = 0, hoehe_ = 0, tvNrmax_ = 0;
    std::vector<bool> tvIst_;
    TTeilVerb* querAnTV_ = nullptr;
    bool changed_ = false, skizze_ = false, grafListe_ = false, datenRechnen_ = false;
    PlanDocument::RechenStand rechnung_;
};

// One dialog's working copy of a plan.
class WorkingCopy {
public:
    WorkingCopy(PlanDocument& doc, ElementInHand hand = {});
    // Leaves its room to the plan's next working copy.
    ~WorkingCopy();
    WorkingCopy(const WorkingCopy&) = delete;
    WorkingCopy& operator=(const WorkingCopy&) = delete;
    // Runs f on the working copy: the plan holds the copy while f runs and
    // its own state again afterwards (also when f throws). Nested calls run
    // on the copy already in place.
    void Run(const std::function<void()>& f);
    // The dialog closed as confirmed: the plan takes the working copy; what
    // runs after edits the plan itself.
    void Commit();

private:
    PlanDocument& doc_;
    // The working state while the plan holds its own, the plan's while f
    // runs: the two take turns by exchange, so an action costs no copy of
    // the plan. Taken from the plan's spare room where there is one.
    std::shared_ptr<PlanState> work_;
    bool committed_ = false;
    int depth_ = 0;
};

} // namespace beb
