/*
 * Tests the dialog that asks which of several overlapping plan objects is meant. Hit candidates go
 * through MehrfachauswahlDialog into an OverlapEditor, whose candidate buttons close it with a
 * modal result; KandidatAusModalResult maps that result back to the candidate's number. A result
 * of mrCancel stands for no choice.
 */
#include "core/plan/overlap_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace beb;

namespace {

PlanHitState Kandidaten(std::int32_t n) {
    PlanHitState st;
    st.MFAnzahl = n;
    // MFAnzahl keeps the full count while the list stops at ten: Kandidaten(12) reports 12 hits
    // but holds only Asig-1 to Asig-10.
    for (std::int32_t i = 0; i < std::min<std::int32_t>(n, 10); ++i)
        st.MF.push_back({TEArt::HlSignal, "SI" + std::to_string(i + 1), "Asig-" + std::to_string(i + 1), 0, 22});
    return st;
}

} // namespace

TEST(OverlapChoice, OneButtonPerCandidateChoosesItAndCloses) {
    struct Case {
        std::int32_t candidates;
        int button;            // pressed, 1-based
        std::int32_t result;   // modal result, mrCancel when nothing closes
        std::int32_t kandidat; // the candidate it stands for
    };
    for (const Case& k : {Case{2, 1, mrYes, 1}, Case{2, 2, mrNo, 2}, Case{5, 5, mrRetry, 5}, Case{9, 9, mrYesToAll, 9},
                          Case{12, 9, mrYesToAll, 9},
                          // a hidden button chooses nothing and leaves the dialog open
                          Case{2, 3, mrCancel, 0}}) {
        OverlapEditor e;
        e.Open(MehrfachauswahlDialog(Kandidaten(k.candidates)));
        const EditorView<OverlapCtl> v = e.View();
        EXPECT_EQ(v.caption, "Mehrfachauswahl");
        for (int nr = 1; nr <= 9; ++nr) {
            EXPECT_EQ(v[KandidatKnopf(nr)].visible, nr <= k.candidates) << nr;
            EXPECT_EQ(v[KandidatKnopf(nr)].text, nr <= std::min(k.candidates, 10) ? "Asig-" + std::to_string(nr) : "");
        }
        e.Click(KandidatKnopf(k.button));
        // A kandidat of 0 means no choice, so it also says whether the dialog closes: pressing
        // button 3 with 2 candidates leaves mrCancel, which maps back to 0.
        EXPECT_EQ(e.View().close, k.kandidat != 0) << k.candidates << "/" << k.button;
        EXPECT_EQ(e.Result(), k.result);
        EXPECT_EQ(KandidatAusModalResult(e.Result()), k.kandidat);
    }
}

TEST(OverlapChoice, MessageBreaksItsLinesOnce) {
    OverlapEditor e;
    e.Open(MehrfachauswahlDialog(Kandidaten(12)));
    // The last line of the message counts all 12 hits, not the ten entries held in the list.
    EXPECT_EQ(e.View()[OverlapCtl::Message].text,
              "Hinweis \nes liegen weitere Objekte neben den Angezeigten darunter\n"
              "Tip: erreichbare Objekte wegschieben\n12 Objekte liegen übereinander");
}

// Without a button no way out chooses, and a choice of an earlier opening
// is gone when the dialog opens again.
TEST(OverlapChoice, OnlyAButtonChooses) {
    struct Case {
        CloseWay how;
        bool close;
    };
    for (const Case& k : {Case{CloseWay::Escape, true}, Case{CloseWay::Cancel, true}, Case{CloseWay::Ok, false},
                          Case{CloseWay::Enter, false}}) {
        OverlapEditor e;
        const OverlapDialog d = MehrfachauswahlDialog(Kandidaten(3));
        e.Open(d);
        e.Click(OverlapCtl::Kandidat2);
        // Makes sure there is a choice to lose: the second Open has to take the result from mrNo
        // back to mrCancel.
        ASSERT_EQ(e.Result(), mrNo);
        e.Open(d);
        e.Close(k.how);
        EXPECT_EQ(e.View().close, k.close) << int(k.how);
        EXPECT_FALSE(e.View().accepted) << int(k.how);
        EXPECT_EQ(e.Result(), mrCancel) << int(k.how);
    }
}
