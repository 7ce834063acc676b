#pragma once
#include "core/base/types.h"
#include "core/stamp/stamp.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// Links between the ends of current-sketch stamps and the stem reference of
// a sketch. An end is named by its letter 'A'..'D'. These are the rules the
// stamp dialog shows and the plan repaint applies; no screen is involved.

namespace beb {

// The partner fields of one end of a stamp.
TStempel*& EndPartner(TStempel& s, char end);
TIDText& EndLinkText(TStempel& s, char end);
std::string& EndDesignation(TStempel& s, char end);
// The end's point is switched on (IstZA..IstZD).
bool EndOn(const TStempel& s, char end);

// The point of stamp N that its end L names: A and C are its points, B and D
// lie on lines A and C at the distances ZeiAB / ZeiCD from M. Nothing for a
// letter outside 'A'..'D'.
std::optional<TPoint> PartnerPunkt(const TStempel& N, char L);

// What ZeiFrei shows in the dialog for the edited stamp's ends.
struct LinkView {
    // Per end A, B, C, D (index 0..3).
    std::array<bool, 4> buttonVisible{};      // ButtonUfwA..D
    std::array<std::string, 4> buttonCaption; // "L-name lösen"
    std::array<std::string, 4> buttonName;    // the partner's name in it, shown as typed
    std::array<bool, 4> comboVisible{};       // CBNachbarA..D (only A and C are ever shown)
    std::array<std::vector<std::string>, 4> candidates; // entries "L-name" of CBNachbarA..D
    bool labelNachbarB = false;
    bool labelNachbarD = false;
    bool fieldsMEnabled = true;
    bool fieldsAEnabled = true;
    bool fieldsCEnabled = true;
};

// Free ends of the other stamps that the edited stamp E may link to, per own
// end (FreieEndenSammeln).
std::array<std::vector<std::string>, 4> FreieEndenSammeln(const TStempel* ZKette, const TStempel& E);

// Moves E's linked ends onto their partners' points, recomputes KlemmeA and
// KlemmeC, and gives the view of the link controls.
LinkView ZeiFrei(TStempel& E, const TStempel* ZKette);

// Run before every repaint of a plan with stamps: every linked end of the
// chain follows its partner, held within the row of a place on the plan;
// each place held adds a note to hinweise when given (the reader's).
void DatenStempelAktu(TStempel* ZKette, std::vector<std::string>* hinweise = nullptr);

// Removes the link of Z1 at its end t, for that end only.
void Gegnerweg(char t, TStempel& Z1);

// Links E's end ownEnd to end L of every other stamp named name, mirrors the
// link on the partner and snaps E's end where the kinds ask for it (held
// within its row as DatenStempelAktu holds it, with a note to hinweise).
void BezugSetzen(TStempel* ZKette, TStempel& E, const std::string& name, char ownEnd, char L,
                 std::vector<std::string>* hinweise = nullptr);

// A choice "L-name" from a neighbour combo of end ownEnd. False when the
// entry is no such choice.
bool NachbarWaehlen(TStempel* ZKette, TStempel& E, char ownEnd, const std::string& entry,
                    std::vector<std::string>* hinweise = nullptr);

// The message that refuses a neighbour choice "L-name" for end ownEnd
// because the link would close a ring; nothing when it closes none.
std::optional<std::string> NachbarRingText(const TStempel* ZKette, const TStempel& E, char ownEnd,
                                           const std::string& entry);

// The unlink button of an end: the partner's back-link goes, then the own one.
void LinkLoesen(TStempel& E, char end);

// Before a stamp is deleted: no stamp of the chain keeps a link to it.
void LinksZumStempelLoesen(TStempel* ZKette, TStempel& E);

// The rule of a link between stamp ends, kept by the dialog, the reader and
// the soundness check alike.
// - An end points at an end A..D of another stamp of the chain, and the
//   partner's end points back (mirrored).
// - Which links move an end (or a busbar's origin) onto the partner at every
//   repaint: those are the edges along which a ring would walk.
bool EndeFolgt(TEArt own, char ownEnd, TEArt partner);
// - No ring: no chain of following links, two or more, leads from a stamp
//   back to itself (a link and its own mirror are one link, not a ring).
//   The names of the ring that linking E's end ownEnd to N's end L would
//   close, first E, then along the ring; nothing when it closes none. The
//   links that linking replaces (E's at ownEnd, N's at L) are left out.
std::optional<std::vector<std::string>> RingDurch(const TStempel* ZKette, const TStempel& E, char ownEnd,
                                                  const TStempel& N, char L);
// The names of a ring the existing link of S's end X lies on; nothing when
// it lies on none.
std::optional<std::vector<std::string>> RingDerVerbindung(const TStempel* ZKette, const TStempel& S, char X);
// "A → B → C → A".
std::string RingText(const std::vector<std::string>& namen);

// Whether another stamp of the chain (by identifier) is named `name`.
bool NameDoppelt(const TStempel* ZKette, const TStempel& E, const std::string& name);

// Carries a renamed stamp's new name into the other stamps (Bezeichnung-
// Weitergeben): names that hold the old name as a whole part ("SSS-UW1"
// after "UW1"; not "UW10", and not a stamp that bears the old name itself),
// stem references equal to it, and link designations that name E or hold
// the old name as a whole part. Runs once per rename, with the name before
// the editing began, never per keystroke. Returns whether another stamp
// already has the new name (ZEdoppelt).
bool BezeichnungWeitergeben(TStempel* ZKette, const TStempel& E, const std::string& alt, const std::string& neu);

// The first name that carrying a rename of E from alt to neu would give to a
// second stamp (a name rewritten into one another stamp has, or two names
// rewritten alike); nothing when every name stays single.
std::optional<std::string> WeitergabeDoppelt(const TStempel* ZKette, const TStempel& E, const std::string& alt,
                                             const std::string& neu);

// A keystroke in the name edit: sets E's name (50 characters) and returns
// whether another stamp has it (ZEdoppelt). Nothing is carried yet.
bool NameAendern(TStempel* ZKette, TStempel& E, const std::string& neu);

// Stem reference.
inline constexpr const char* kStamm = "Stamm";
inline constexpr const char* kOhneStamm = "ohne";

// Names of the other busbars that are stems.
std::vector<std::string> StammSammeln(const TStempel* ZKette, const TStempel& E);

// What ZeiStammFrei shows, and the sketch header it takes from a stem busbar.
struct StemView {
    bool comboVisible = true;
    std::string comboText = "Stammbezug festlegen";
    std::vector<std::string> comboItems;
    bool buttonStammVisible = false;
    std::string buttonStammCaption;
    std::string stammName; // the stem's name in the captions ("Bezug " + name + " lösen"), shown as typed
    bool buttonSkizzeVisible = false;
    std::string buttonSkizzeCaption;
    // Set when E is a stem busbar: UfwName, UfwXX, UfwYY of the sketch file.
    bool isStem = false;
    std::string UfwName;
    std::int32_t UfwXX = 0;
    std::int32_t UfwYY = 0;
};
StemView ZeiStammFrei(const TStempel* ZKette, const TStempel& E);

// The stem combo's choice; acts only while the stem reference is open.
void StammWaehlen(TStempel& E, int item, const std::string& itemText);
// The stem button: the reference becomes open.
void StammLoesen(TStempel& E);
// Switches the stem and every stamp assigned to it on or off, each on its own.
void StammTeileSchalten(TStempel* ZKette, const TStempel& stem);

} // namespace beb
