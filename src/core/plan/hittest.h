#pragma once
// What lies under the mouse on the plan: the candidate list that every mouse
// move rebuilds, the hint and cursor the drawing area shows from it, the
// overlap dialog "Mehrfachauswahl" as data, and the element a chosen
// candidate stands for. The window shows what these compute and asks the
// user; it decides nothing itself.
#include "core/base/types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace beb {

class PlanDocument;
class TGleis;
class TSignal;
class TTeilVerb;
class TStrecke;
class TStempel;
class TSchriftfeld;

// Cursor codes of candidates; the cursor shown is the platform cursor whose
// number is the code's negative.
constexpr std::int32_t kCursorCodeDrag = 12;    // the element can be dragged
constexpr std::int32_t kCursorCodeSizeAll = 22; // the part moves in every direction
constexpr std::int32_t kCursorCodeSizeNS = 7;   // the part moves only up and down

// The cursors of the drawing area, numbered as the platform numbers them.
enum class PlanCursor : std::int32_t { Default = 0, SizeNS = -7, Drag = -12, MultiDrag = -16, SizeAll = -22 };
// The cursor of a candidate's code; a code without a cursor gives Default.
PlanCursor CursorFromCode(std::int32_t code);

// Candidate kinds beyond the element kinds (MFArt).
constexpr TEArt kKandidatStrecke = TEArt::Strekke;  // 30: a line or one of its profiles
constexpr TEArt kKandidatTV = TEArt::TeilVV;        // 31: a partial connection
constexpr TEArt kKandidatSchriftfeld = TEArt::SFeld; // 32: the title block or one of its areas

constexpr std::size_t kMaxKandidaten = 10;

// One candidate under the mouse.
struct HitCandidate {
    TEArt Art = TEArt::leer; // MFArt
    TIDText FF;              // MFFF: identifier of the element
    std::string Bez;         // MFBez: designation shown in hints and on the buttons
    std::int32_t Bild = 0;   // MFBild: total-connection row or profile number, 0 otherwise
    // MFCursor. A candidate that names no cursor has 0 (the default cursor),
    // never the code of an earlier, unrelated hit.
    std::int32_t Cursor = 0;
    bool operator==(const HitCandidate&) const = default;
};

// The candidate list and the choice the plan window keeps between a mouse
// move and the next mouse-down.
struct PlanHitState {
    std::int32_t MFAnzahl = 0; // hits counted by the last hit test; may exceed 10
    std::int32_t MFIndex = 1;  // chosen candidate, 1-based
    std::vector<HitCandidate> MF; // the first ten hits in the order met
    std::int32_t MFWahl = 0;      // modal result of the last overlap dialog
    std::int32_t CursorPfeil = 0; // cursor code of the chosen candidate
    std::int32_t MenueZiel = 0;   // part number of the last element test; 0 after a miss
    TTeilVerb* QuerAnTV = nullptr; // TV element whose frame was hit last

    // Candidate nr (1-based); an empty candidate for a number not recorded.
    const HitCandidate& Kandidat(std::int32_t nr) const;
    const HitCandidate& Gewaehlt() const { return Kandidat(MFIndex); }
};

// The hit test at the drawing-area point (XX, YY) in pixels (plan coordinate
// times the document's zoom): walks the title block and the chains, fills the
// candidate list, and writes into each element hit which part lies under the
// mouse (SchriftfeldAnzeige, GVIndex, SignalAnzeige, TVAnzeige,
// StreckeAnzeige). alt is the Alt key of the mouse event; with ziehSprung (a
// candidate chosen in advance) CursorPfeil is left as it is.
void ObjekteDrunter(PlanDocument& doc, PlanHitState& st, std::int32_t XX, std::int32_t YY, bool alt,
                    bool ziehSprung);

// The hint of the drawing area for the candidate list.
std::string KandidatenHinweis(const PlanHitState& st);
// The hint after a choice in the overlap dialog.
std::string VorgewaehltHinweis(const PlanHitState& st);

// The cursor of the drawing area after a mouse move.
PlanCursor FlaechenCursor(const PlanHitState& st, bool ziehSprung, bool alt);

// Modal results of the dialog buttons.
constexpr std::int32_t mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                       mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10;

// One button of the overlap dialog, in candidate order.
struct OverlapButton {
    std::string Caption;
    std::int32_t ModalResult = mrNone;
    bool Visible = false;
};

// The overlap dialog: a confirmation (question) message with one stacked,
// full-width button per candidate.
struct OverlapDialog {
    std::string Caption = "Mehrfachauswahl";
    std::string Message;
    std::int32_t Width = 400;
    std::int32_t Height = 0; // pixels; 0 keeps the dialog's standard height
    std::vector<OverlapButton> Buttons; // nine, for candidates 1 to 9
};

// Whether a mouse-down asks with the overlap dialog first.
bool BrauchtAuswahl(const PlanHitState& st, bool moveToolOn);
OverlapDialog MehrfachauswahlDialog(const PlanHitState& st);
// The candidate number (1 to 9) of a button's modal result; 0 for closing
// without a button or any other result.
std::int32_t KandidatAusModalResult(std::int32_t modalResult);
// Takes the answer of the overlap dialog: MFWahl, and on a choice MFIndex and
// CursorPfeil. False when nothing was chosen: the mouse-down then ends.
bool KandidatWaehlen(PlanHitState& st, std::int32_t modalResult);

// The points where two or more elements lie, each as the mouse there finds
// them (its candidate list): the middles of every element's frame and areas
// and of the title block's. For the checks that open the overlap choice.
std::vector<PlanHitState> Ueberlappungen(PlanDocument& doc);

// The element the chosen candidate stands for.
struct PlanSelection {
    TElement PlanObjekt = TElement::Nichts;
    TGleis* MausGleis = nullptr;
    TSignal* MausSig = nullptr;
    TTeilVerb* MausTV = nullptr;
    TStrecke* MausStrecke = nullptr;
    TStempel* MausStempel = nullptr;
};

// The selection functions: the first element of the chain whose identifier
// equals the chosen candidate's, or nullptr; a match sets PlanObjekt to the
// element's group. MStreckewahl also sets the line's BildAk to the chosen
// profile (0 when the line itself was chosen).
TGleis* MGleiswahl(PlanDocument& doc, const PlanHitState& st, TElement& PlanObjekt);
TSignal* MSignalwahl(PlanDocument& doc, const PlanHitState& st, TElement& PlanObjekt);
TTeilVerb* MTVwahl(PlanDocument& doc, const PlanHitState& st, TElement& PlanObjekt);
TStrecke* MStreckewahl(PlanDocument& doc, const PlanHitState& st, TElement& PlanObjekt);
TStempel* MStempelwahl(PlanDocument& doc, const PlanHitState& st, TElement& PlanObjekt);

// Resolves the chosen candidate by its kind: tracks 1 to 7, signals, stamps,
// lines, TV elements; the title block gives PlanObjekt SSSfeld; any other kind
// (tracks 8 to 11, no candidate) chooses nothing.
PlanSelection KandidatAufloesen(PlanDocument& doc, const PlanHitState& st);

// The title block's drag areas at the plan point (x, y) at a mouse-down:
// the total-connection table (Bereich2) and the current-split area
// (Bereichkm), plain rectangle tests without scaling.
struct TitleBlockDragAreas {
    bool FindGVTab = false;
    bool FindOSA = false;
};
TitleBlockDragAreas TitelblockZiehbereiche(const TSchriftfeld& s, std::int32_t x, std::int32_t y);

} // namespace beb
