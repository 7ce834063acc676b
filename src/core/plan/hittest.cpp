/*
 * Finds what lies under a mouse point, keeps the hits as a numbered candidate list and turns a
 * chosen number back into an element. ObjekteDrunter refills PlanHitState by running Walk over the
 * title block and then the element chains, so the order of the walk decides the numbering. Walk
 * also writes the part hit into the elements themselves, where later drag code reads it. Hint,
 * cursor and dialog are computed from the state alone. KandidatWaehlen changes the choice, and
 * KandidatAufloesen then looks it up by identifier in the document's chains.
 */
#include "core/plan/hittest.h"

#include "core/base/errors.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/plan/plan_document.h"
#include "core/sheet/sheet_tools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace beb {

namespace {

// Has static lifetime so that Kandidat can return a reference even for a number that was not
// recorded.
const HitCandidate kLeer{};

// Counts beyond the limit but stores no further: 13 hits leave MFAnzahl at 13 and MF at ten
// entries. Code that indexes by MFAnzahl must therefore go through Kandidat.
void Aufnehmen(PlanHitState& st, HitCandidate k) {
    ++st.MFAnzahl;
    if (st.MFAnzahl <= std::int32_t(kMaxKandidaten)) st.MF.push_back(std::move(k));
}

// The number the next hit gets, used in the designations that count.
std::string NaechsteNummer(const PlanHitState& st) { return IntToStr(std::int64_t(st.MFAnzahl) + 1); }

// A stored rectangle scaled by the zoom, not normalised, right and bottom
// edges outside. 64 bits: a far-away rectangle is a miss, never an overflow.
bool SkaliertTrifft(const TRect& r, double zoom, std::int32_t XX, std::int32_t YY) {
    const long double z = zoom;
    // Left and top belong to the rectangle, right and bottom do not: edges 10 and 20 at zoom 1.5
    // hit from 15 to 29. Swapped edges never hit.
    return Round64(r.Left * z) <= XX && XX < Round64(r.Right * z) && Round64(r.Top * z) <= YY &&
           YY < Round64(r.Bottom * z);
}

// The words end in a blank because the element's own text is appended directly. A kind not named
// here gives an empty string, so only that text is shown.
std::string GleisArtText(TEArt a) {
    switch (a) {
    case TEArt::Weiche: return "Weiche ";
    case TEArt::DKW: return "DKW ";
    case TEArt::EKW: return "EKW ";
    case TEArt::Kreuzung:
    case TEArt::KrSpitzen: return "Kreuzung ";
    case TEArt::GspRe:
    case TEArt::GspLi: return "Gleissperre ";
    default: return {};
    }
}

std::string SignalArtText(TEArt a) {
    switch (a) {
    case TEArt::HlSignal: return "Lichtsignal ";
    case TEArt::RangierSig: return "Rangiersignal ";
    case TEArt::FormSignal: return "Formsignal ";
    case TEArt::SperrSignal: return "SperrSignal ";
    case TEArt::Stellwerk: return "Stellwerk ";
    case TEArt::Achszaehler: return "Achszähler ";
    case TEArt::Kontakt: return "Kontakt ";
    case TEArt::Kabelvert: return "Kabelverteiler ";
    case TEArt::Schleife: return "Fahrzeugschleife ";
    case TEArt::KsSignal: return "Ks-Signal ";
    case TEArt::HvSignal: return "Hv-Signal ";
    default: return {};
    }
}

std::string StempelArtText(TEArt a) {
    switch (a) {
    case TEArt::UfwGleis: return "Gleis/Oberleitung ";
    case TEArt::UfwSp: return "Speiseleitung ";
    case TEArt::Sammelschiene: return "Sammelschiene ";
    default: return {};
    }
}

// One pass of the hit test. It borrows the document and the state for the length of the call; P is
// in pixels and is compared with shapes scaled by FPlanZoom. The order in which ObjekteDrunter
// calls the methods becomes the candidate order.
struct Walk {
    PlanDocument& doc;
    PlanHitState& st;
    TPoint P;
    bool alt;

    // PointInShape, remembering its part number for the window.
    bool Teil(const TAtom& a, std::int32_t& p) {
        const bool hit = a.PointInShape(P, doc.FPlanZoom, p);
        // Written on a miss too, so after the walk MenueZiel belongs to the last element tested
        // here, which need not be the chosen candidate.
        st.MenueZiel = p;
        return hit;
    }

    void Schriftfeld() {
        if (!doc.Schriftfeld) return;
        TSchriftfeld& s = *doc.Schriftfeld;
        // Reset on every test. The checks below overwrite one another, so with several areas under
        // the mouse the last one hit decides the value.
        s.SchriftfeldAnzeige = 0;
        const double z = doc.FPlanZoom;
        // With Alt held the title block as a whole is no candidate, while its inner areas below
        // still are.
        if ((s.schDarst < 2 || s.EPSchriftfeld) && !alt && SkaliertTrifft(s.FPoints, z, P.X, P.Y)) {
            s.SchriftfeldAnzeige = 1;
            Aufnehmen(st, {kKandidatSchriftfeld, s.FIndex, "Schriftfeld", 0, kCursorCodeDrag});
        }
        if (SkaliertTrifft(s.Bereichkm, z, P.X, P.Y)) {
            s.SchriftfeldAnzeige = 2;
            Aufnehmen(st, {kKandidatSchriftfeld, s.FIndex, "Stromaufteilung", 0, kCursorCodeSizeAll});
        }
        if (s.GWZeigen && SkaliertTrifft(s.Bereich2, z, P.X, P.Y)) {
            // Same value as for the current-split area, so the number alone does not tell the two
            // apart; TitelblockZiehbereiche does that at the mouse-down.
            s.SchriftfeldAnzeige = 2;
            Aufnehmen(st, {kKandidatSchriftfeld, s.FIndex, "Gesamtverbindungstabelle", 0, kCursorCodeSizeAll});
        }
        // GVAnzahl may claim more rows than a damaged file brought.
        const std::int32_t n = std::min<std::int32_t>(s.GVAnzahl, std::int32_t(s.GV.size()));
        for (std::int32_t i = 0; i < n; ++i) {
            const TGesamtVerb& r = s.GV[std::size_t(i)];
            if (!PointInShapeGV(s, P, z, i) || r.EAnzeige.empty()) continue;
            s.SchriftfeldAnzeige = 4;
            // GVIndex ends on the last row hit, while each candidate carries its own row number in
            // Bild.
            s.GVIndex = i;
            Aufnehmen(st, {kKandidatSchriftfeld, s.FIndex, "Gesamtverbindung " + IntToStr(i) + " (" + r.GVTechnik + ")",
                           i, kCursorCodeSizeNS});
        }
    }

    void Gleise() {
        // With Skizze off, tracks, signals and stamps are no candidates. TVs are tested
        // regardless, and lines still offer their profiles.
        if (!doc.Skizze) return;
        for (TGleis* g = doc.GleisKette; g; g = g->FGENachF) {
            std::int32_t p = 0;
            if (!Teil(*g, p)) continue;
            // The number is built before Aufnehmen raises the count, so it equals the candidate's
            // own position: after two hits the text starts with 3.
            Aufnehmen(st, {g->WeArt, g->FIndex, NaechsteNummer(st) + " " + GleisArtText(g->WeArt) + g->BezText.t, 0, 0});
        }
    }

    void Signale() {
        if (!doc.Skizze) return;
        for (TSignal* s = doc.Signalkette; s; s = s->FSINachF) {
            std::int32_t p = 0;
            if (!Teil(*s, p)) continue;
            const std::string name = SignalArtText(s->SiArt) + s->BezText.t;
            // A part that is not shown is no candidate, even when another
            // part of the same signal lies under the mouse.
            switch (p) {
            case 1:
                s->SignalAnzeige = 1;
                Aufnehmen(st, {s->SiArt, s->FIndex, name, 0, kCursorCodeSizeAll});
                break;
            case 2:
                if (!s->kmText.ist) break;
                s->SignalAnzeige = 2;
                Aufnehmen(st, {s->SiArt, s->FIndex, "km " + name, 0, kCursorCodeSizeNS});
                break;
            case 3:
                // Part 3 serves two curves, so it counts as shown when either of them is switched
                // on.
                if (!s->rfZeigen && !s->FeldstarkZeigen) break;
                s->SignalAnzeige = 3;
                Aufnehmen(st, {s->SiArt, s->FIndex, "rF-Kurve " + name, 0, kCursorCodeSizeAll});
                break;
            case 4:
                if (!s->KabelNachbar) break;
                s->SignalAnzeige = 4;
                Aufnehmen(st, {s->SiArt, s->FIndex, "rF-Kabel " + name, 0, kCursorCodeSizeNS});
                break;
            default: break;
            }
        }
    }

    void TVs() {
        // Cleared on every pass so that it cannot keep a TV from an earlier mouse position. If
        // several frames are hit, the last one in the chain stays.
        st.QuerAnTV = nullptr;
        for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
            std::int32_t p = 0;
            if (!Teil(*t, p)) continue;
            switch (p) {
            case 1:
                st.QuerAnTV = t;
                t->TVAnzeige = 1;
                Aufnehmen(st, {kKandidatTV, t->FIndex, "TV Abstände " + t->BezText.t, 0, kCursorCodeSizeNS});
                break;
            case 2:
                if (!t->StromZeigen) break;
                t->TVAnzeige = 2;
                Aufnehmen(st, {kKandidatTV, t->FIndex, "TV Ströme " + t->BezText.t, 0, kCursorCodeSizeAll});
                break;
            case 3:
                if (!t->ZWZeigen) break;
                t->TVAnzeige = 3;
                Aufnehmen(st, {kKandidatTV, t->FIndex, "TV Zwischenwerte " + t->BezText.t, 0, kCursorCodeSizeAll});
                break;
            default: break;
            }
        }
    }

    // A profile window too far out for the screen's integers is not under the mouse.
    bool ProfilTrifft(const TStrecke& f, std::int32_t po) {
        try {
            return f.PointInShapeOLA(P, doc.FPlanZoom, po);
        } catch (const ERangeError&) {
            return false;
        }
    }

    void Strecken() {
        // One line can bring several candidates: first itself, then every profile of it that lies
        // under the mouse.
        for (TStrecke* f = doc.StreckeKette; f; f = f->FStreckeNachF) {
            std::int32_t p = 0;
            // Skizze is tested first, so with it off Teil does not run and MenueZiel stays
            // untouched.
            if (doc.Skizze && Teil(*f, p)) {
                f->StreckeAnzeige = p;
                HitCandidate k{kKandidatStrecke, f->FIndex, {}, 0, 0};
                // A part other than 1 or 3 is still recorded, with an empty designation and the
                // default cursor.
                if (p == 1) {
                    k.Bez = " Streckengleis " + f->BezText.t;
                    k.Cursor = kCursorCodeSizeAll;
                } else if (p == 3) {
                    k.Bez = " Streckendaten " + f->BezText.t;
                    k.Cursor = kCursorCodeSizeAll;
                }
                Aufnehmen(st, std::move(k));
            }
            // Profiles count from 1, which leaves Bild 0 free to mean the line itself;
            // MStreckewahl relies on this when it sets BildAk.
            for (std::int32_t po = 1; po < f->GleisZahl(); ++po) {
                if (!ProfilTrifft(*f, po)) continue;
                const TGlOLA& o = f->GlOLA[std::size_t(po)];
                // With Alt held, profiles marked HorzBild or VertBild drop out, so Alt cannot
                // start a drag on them.
                if (alt && (o.HorzBild || o.VertBild)) continue;
                if (!f->Beproo || !o.IstBild) continue;
                f->StreckeAnzeige = 4;
                Aufnehmen(st, {kKandidatStrecke, f->FIndex,
                               NaechsteNummer(st) + " Oberleitung " + f->BezText.t + "Querprofil Bild " + IntToStr(po),
                               po, kCursorCodeSizeAll});
            }
        }
    }

    void Stempel() {
        if (!doc.Skizze) return;
        for (TStempel* z = doc.StempelKette; z; z = z->FStempelNachF) {
            std::int32_t p = 0;
            if (!Teil(*z, p)) continue;
            Aufnehmen(st, {z->ZeiArt, z->FIndex, StempelArtText(z->ZeiArt) + z->BezText.t, 0, kCursorCodeSizeAll});
        }
    }
};

// The first element of a chain with the chosen identifier.
template <class T, class Next> T* Suchen(T* head, Next next, const TIDText& id) {
    for (T* e = head; e; e = e->*next)
        if (e->FIndex == id) return e;
    return nullptr;
}

std::int32_t Ord32(TEArt a) { return Ord(a); }

} // namespace

PlanCursor CursorFromCode(std::int32_t code) {
    switch (code) {
    case kCursorCodeDrag: return PlanCursor::Drag;
    case kCursorCodeSizeAll: return PlanCursor::SizeAll;
    case kCursorCodeSizeNS: return PlanCursor::SizeNS;
    default: return PlanCursor::Default;
    }
}

const HitCandidate& PlanHitState::Kandidat(std::int32_t nr) const {
    // The test for values below 1 is needed for 0, which would pass the size comparison and then
    // index far outside MF. Numbers above the ten recorded ones get the empty candidate.
    if (nr < 1 || std::size_t(nr) > MF.size()) return kLeer;
    return MF[std::size_t(nr) - 1];
}

void ObjekteDrunter(PlanDocument& doc, PlanHitState& st, std::int32_t XX, std::int32_t YY, bool alt,
                    bool ziehSprung) {
    // The choice falls back to candidate 1 with every test. MFWahl is not reset and still holds
    // the last dialog answer.
    st.MFAnzahl = 0;
    st.MFIndex = 1;
    st.MF.clear();
    Walk w{doc, st, {XX, YY}, alt};
    w.Schriftfeld();
    w.Gleise();
    w.Signale();
    w.TVs();
    w.Strecken();
    w.Stempel();
    // Without a hit this reads the empty candidate, so the cursor code becomes 0.
    if (!ziehSprung) st.CursorPfeil = st.Kandidat(1).Cursor;
}

std::string KandidatenHinweis(const PlanHitState& st) {
    // The entry for 0 is only a filler that lets the count serve as index; the early return below
    // keeps it from being used.
    static constexpr std::array<const char*, 10> kZahlwort = {"", "ein Objekt", "zwei Objekte", "drei Objekte",
                                                             "vier Objekte", "fünf Objekte", "sechs Objekte",
                                                             "sieben Objekte", "acht Objekte", "neun Objekte"};
    const std::int32_t n = st.MFAnzahl;
    if (n <= 0) return " unter der Maus befindet sich kein Objekt";
    std::string liste;
    // The count may exceed what is stored, so the list stops at ten: 12 hits give the number 12,
    // ten designations and the closing dots.
    const std::int32_t gezeigt = std::min<std::int32_t>(n, std::int32_t(kMaxKandidaten));
    for (std::int32_t i = 1; i <= gezeigt; ++i) {
        if (i > 1) liste += " / ";
        liste += st.Kandidat(i).Bez;
    }
    if (n < 10) return std::string(" ") + kZahlwort[std::size_t(n)] + " (" + liste + ")";
    return " " + IntToStr(n) + " Objekte (" + liste + " /...)";
}

std::string VorgewaehltHinweis(const PlanHitState& st) { return " Objekt " + st.Gewaehlt().Bez + " vorgewählt"; }

PlanCursor FlaechenCursor(const PlanHitState& st, bool ziehSprung, bool alt) {
    // Several hits come first, unless a candidate was chosen in advance. In that case, or with a
    // single hit, Alt shows the cursor of the part and no Alt shows the one for dragging the whole
    // element.
    if (st.MFAnzahl >= 2 && !ziehSprung) return PlanCursor::MultiDrag;
    if (st.MFAnzahl == 1 || ziehSprung) return alt ? CursorFromCode(st.CursorPfeil) : PlanCursor::Drag;
    return PlanCursor::Default;
}

// The move tool shifts everything beyond a cut, so it needs no single element and never asks.
bool BrauchtAuswahl(const PlanHitState& st, bool moveToolOn) { return !moveToolOn && st.MFAnzahl >= 2; }

namespace {
// Buttons in candidate order: Yes, No, OK, Abort, Retry, Ignore, All, No to all, Yes to all.
constexpr std::array<std::int32_t, 9> kKnopfErgebnis = {mrYes, mrNo,  mrOk,      mrAbort,   mrRetry,
                                                        mrIgnore, mrAll, mrNoToAll, mrYesToAll};
} // namespace

// The height follows the count: 3 candidates give 164, 6 give 230, 7 give 256 and 9 give 300.
// Below three it stays 0, which keeps the standard height.
OverlapDialog MehrfachauswahlDialog(const PlanHitState& st) {
    OverlapDialog d;
    const std::int32_t n = st.MFAnzahl;
    d.Message = n < 10 ? "Hinweis\n\r"
                       : "Hinweis \n\res liegen weitere Objekte neben den Angezeigten darunter\n\r"
                         "Tip: erreichbare Objekte wegschieben\n\r";
    d.Message += IntToStr(n) + " Objekte liegen übereinander";
    // 22 pixels per candidate; from seven on the rows start 4 pixels lower.
    if (n >= 3 && n <= 6)
        d.Height = 164 + (n - 3) * 22;
    else if (n >= 7 && n <= 9)
        d.Height = 22 * (n + 1) + 80;
    else if (n > 9)
        d.Height = 320;
    // Nine buttons are always created, and those beyond the count are invisible with an empty
    // caption. With ten or more hits, only the first nine can be chosen.
    for (std::size_t i = 0; i < kKnopfErgebnis.size(); ++i)
        d.Buttons.push_back({st.Kandidat(std::int32_t(i) + 1).Bez, kKnopfErgebnis[i], std::int32_t(i) < n});
    return d;
}

// Reverses the button table: mrNo stands second, so it gives 2. mrCancel and mrNone are not in the
// table and give 0.
std::int32_t KandidatAusModalResult(std::int32_t modalResult) {
    for (std::size_t i = 0; i < kKnopfErgebnis.size(); ++i)
        if (kKnopfErgebnis[i] == modalResult) return std::int32_t(i) + 1;
    return 0;
}

bool KandidatWaehlen(PlanHitState& st, std::int32_t modalResult) {
    // Stored before the answer is checked, so a dialog closed without a choice is recorded as
    // well, while MFIndex and CursorPfeil keep their values.
    st.MFWahl = modalResult;
    const std::int32_t nr = KandidatAusModalResult(modalResult);
    if (nr == 0) return false;
    st.MFIndex = nr;
    // Must follow the new MFIndex, because Gewaehlt reads the candidate through it.
    st.CursorPfeil = st.Gewaehlt().Cursor;
    return true;
}

TGleis* MGleiswahl(PlanDocument& doc, const PlanHitState& st, TElement& PlanObjekt) {
    TGleis* g = Suchen(doc.GleisKette, &TGleis::FGENachF, st.Gewaehlt().FF);
    // PlanObjekt is touched only on a match, so the caller's value survives a failed search. The
    // other selection functions work the same way.
    if (g) PlanObjekt = TElement::Gleis;
    return g;
}

TSignal* MSignalwahl(PlanDocument& doc, const PlanHitState& st, TElement& PlanObjekt) {
    TSignal* s = Suchen(doc.Signalkette, &TSignal::FSINachF, st.Gewaehlt().FF);
    if (s) PlanObjekt = TElement::Signal;
    return s;
}

TTeilVerb* MTVwahl(PlanDocument& doc, const PlanHitState& st, TElement& PlanObjekt) {
    TTeilVerb* t = Suchen(doc.TVKette, &TTeilVerb::FTVNachF, st.Gewaehlt().FF);
    if (t) PlanObjekt = TElement::TVerb;
    return t;
}

TStrecke* MStreckewahl(PlanDocument& doc, const PlanHitState& st, TElement& PlanObjekt) {
    TStrecke* f = Suchen(doc.StreckeKette, &TStrecke::FStreckeNachF, st.Gewaehlt().FF);
    if (f) {
        PlanObjekt = TElement::Strecke;
        // ZiehStart and ZiehEnde use BildAk to pick the profile they move, so it has to match the
        // candidate chosen here.
        f->BildAk = st.Gewaehlt().Bild;
    }
    return f;
}

TStempel* MStempelwahl(PlanDocument& doc, const PlanHitState& st, TElement& PlanObjekt) {
    TStempel* z = Suchen(doc.StempelKette, &TStempel::FStempelNachF, st.Gewaehlt().FF);
    if (z) PlanObjekt = TElement::Stemp;
    return z;
}

PlanSelection KandidatAufloesen(PlanDocument& doc, const PlanHitState& st) {
    PlanSelection w;
    // The ranges below rest on the order of the TEArt values; inserting or moving one would send
    // candidates to the wrong chain.
    const std::int32_t art = Ord32(st.Gewaehlt().Art);
    if (art >= 1 && art <= 7)
        w.MausGleis = MGleiswahl(doc, st, w.PlanObjekt);
    else if (art >= 12 && art <= 22)
        w.MausSig = MSignalwahl(doc, st, w.PlanObjekt);
    else if (art >= 23 && art <= 29)
        w.MausStempel = MStempelwahl(doc, st, w.PlanObjekt);
    else if (art == Ord32(kKandidatStrecke))
        w.MausStrecke = MStreckewahl(doc, st, w.PlanObjekt);
    else if (art == Ord32(kKandidatTV))
        w.MausTV = MTVwahl(doc, st, w.PlanObjekt);
    else if (art == Ord32(kKandidatSchriftfeld))
        w.PlanObjekt = TElement::SSSfeld;
    return w;
}

TitleBlockDragAreas TitelblockZiehbereiche(const TSchriftfeld& s, std::int32_t x, std::int32_t y) {
    // Compares in plan coordinates, so the caller must pass a point without zoom, unlike for
    // ObjekteDrunter. Both results can be true at once.
    auto in = [&](const TRect& r) { return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom; };
    return {in(s.Bereich2), in(s.Bereichkm)};
}

// Collects the middles of the frames and areas and runs the real hit test at those points. That
// test writes into the elements, so afterwards their part fields and GVIndex reflect the points
// tested here and not the mouse.
std::vector<PlanHitState> Ueberlappungen(PlanDocument& doc) {
    const double zoom = doc.FPlanZoom;
    // The set drops duplicate points, so coinciding middles are tested once, and it orders the
    // result by x, then y.
    std::set<std::pair<std::int32_t, std::int32_t>> punkte;
    auto mitte = [&](const TRect& r, TPoint off) {
        // Worked in double so that adding two large edges cannot overflow. Edges 10 and 30 with an
        // offset of 100 give 120, which at zoom 2 becomes pixel 240.
        const double x = (double(r.Left) + r.Right) / 2 + off.X, y = (double(r.Top) + r.Bottom) / 2 + off.Y;
        // Keeps the rounded values within 32 bits; a middle farther out is left out.
        if (std::abs(x * zoom) < 1e9 && std::abs(y * zoom) < 1e9)
            punkte.insert({std::int32_t(std::lround(x * zoom)), std::int32_t(std::lround(y * zoom))});
    };
    auto element = [&](const TAtom& a) {
        // These three areas are offset by the element's origin, whereas Bereich3 on the next line
        // is taken without it.
        for (const TRect* r : {&a.FPoints, &a.Bereichkm, &a.Bereich2}) mitte(*r, a.Null);
        mitte(a.Bereich3, {});
    };
    if (doc.Schriftfeld)
        for (const TRect* r : {&doc.Schriftfeld->FPoints, &doc.Schriftfeld->Bereichkm, &doc.Schriftfeld->Bereich2})
            mitte(*r, {});
    for (const TGleis* p = doc.GleisKette; p; p = p->FGENachF) element(*p);
    for (const TSignal* p = doc.Signalkette; p; p = p->FSINachF) element(*p);
    for (const TTeilVerb* p = doc.TVKette; p; p = p->FTVNachF) element(*p);
    for (const TStrecke* p = doc.StreckeKette; p; p = p->FStreckeNachF) element(*p);
    for (const TStempel* p = doc.StempelKette; p; p = p->FStempelNachF) element(*p);
    std::vector<PlanHitState> out;
    for (const auto& [x, y] : punkte) {
        PlanHitState st;
        // Tested without Alt, so the title block as a whole counts among the overlapping objects.
        ObjekteDrunter(doc, st, x, y, false, false);
        if (BrauchtAuswahl(st, false)) out.push_back(std::move(st));
    }
    return out;
}

} // namespace beb
