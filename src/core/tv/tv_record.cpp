#include "core/base/errors.h"
#include "core/base/numeric.h"
#include "core/base/record_io.h"
#include "core/dialogs/value_rules.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_dump.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace beb {

namespace {

// The TV's part of the record after the element base, in the newest layout:
// what is written and what the dump lists. LadenTVDaten reads this and every
// older layout.
template <class IO, class T> void tvLayout(const IO& io, T& t) {
    io.i32(BEB_FIELD(t, TVAbschnittZahl));
    for (std::size_t i = 0; i < t.TVAbschnitt.size(); ++i) io.row("TVAbschnitt", i, t.TVAbschnitt[i]);

    io.str(kIDTextCap, BEB_FIELD(t, StrBezugSystemt));
    io.i32(BEB_FIELD(t, NAxZW));
    io.i32(BEB_FIELD(t, NAyZW));
    io.i32(BEB_FIELD(t, NAykmZW));
    // The record keeps the user's offsets in the slots of the old positions.
    io.i32(BEB_FIELD(t, NAxliVersatzUfw));
    io.i32(BEB_FIELD(t, NAxreVersatzUfw));
    io.i32(BEB_FIELD(t, NAxliVersatzKS1));
    io.i32(BEB_FIELD(t, NAxreVersatzKS1));
    io.i32(BEB_FIELD(t, NAxliVersatzKS2));
    io.i32(BEB_FIELD(t, NAxreVersatzKS2));
    io.i32(BEB_FIELD(t, NAxIA));
    io.i32(BEB_FIELD(t, NAyIA));
    io.i32(BEB_FIELD(t, NAyUfw));
    io.i32(BEB_FIELD(t, NAykmNahBereich));
    io.str(TTeilVerb::kTVCap, BEB_FIELD(t, TV));
    io.boolean(BEB_FIELD(t, TUfw));
    io.boolean(BEB_FIELD(t, TKS1));
    io.boolean(BEB_FIELD(t, TKS2));
    io.boolean(BEB_FIELD(t, UfwZeigen));
    io.boolean(BEB_FIELD(t, KS1Zeigen));
    io.boolean(BEB_FIELD(t, KS2Zeigen));
    io.boolean(BEB_FIELD(t, TeilAZeigen));
    io.boolean(BEB_FIELD(t, TeilBZeigen));
    io.i32(BEB_FIELD(t, NAxME1));
    io.i32(BEB_FIELD(t, FahrKurz3));
    io.i32(BEB_FIELD(t, ReserveI1));
    io.i32(std::string_view(), t.ReserveI1); // a second reserve slot, read into the same field
    io.boolean(BEB_FIELD(t, rfzwZeigen));
    io.boolean(BEB_FIELD(t, ZWZeigen));
    io.boolean(BEB_FIELD(t, StromZeigen));
    io.boolean(BEB_FIELD(t, UfwkmBezugZeigen));
    io.real(BEB_FIELD(t, ITVB));
    io.real(BEB_FIELD(t, ITVK));
    io.real(BEB_FIELD(t, ITVK3));
    io.real(BEB_FIELD(t, kmTVB));
    io.real(BEB_FIELD(t, MkmKS1));
    io.real(BEB_FIELD(t, MkmKS2));
    io.real(BEB_FIELD(t, MkmUfw));
    io.str(TTeilVerb::kFahrltgKBezCap, BEB_FIELD(t, FahrltgKBez));
    io.real(BEB_FIELD(t, AnfkmUfw));
    io.real(BEB_FIELD(t, EndkmUfw));
    io.boolean(BEB_FIELD(t, NachFSpeicher));
    // version 5
    io.i32(BEB_FIELD(t, BildIB));
    io.i32(BEB_FIELD(t, BildIK));
    io.i32(BEB_FIELD(t, BildIK3));
    // version 6
    io.i32(BEB_FIELD(t, NahUfw));
    io.i32(BEB_FIELD(t, NahKS1));
    io.i32(BEB_FIELD(t, NahKS2));
    io.i32(BEB_FIELD(t, NAyKS1));
    io.i32(BEB_FIELD(t, NAyKS2));
    // version 7
    io.boolean(BEB_FIELD(t, BStrom));
    // version 11
    io.str(TTeilVerb::kLiErdpunktBezCap, BEB_FIELD(t, LiErdpunktBez));
    io.boolean(BEB_FIELD(t, ReErdpunkt));
    io.boolean(BEB_FIELD(t, LangPlus));
    // version 12
    io.str(kIDTextCap, BEB_FIELD(t, StromKBezugSystemt));
    io.boolean(BEB_FIELD(t, StromKNehmer));
    io.i32(BEB_FIELD(t, NAxMVersatzUfw));
    io.i32(BEB_FIELD(t, NAxMVersatzKS1));
    io.i32(BEB_FIELD(t, NAxMVersatzKS2));
    io.boolean(BEB_FIELD(t, SSSUfw));
    io.boolean(BEB_FIELD(t, BlitzKS1));
    io.boolean(BEB_FIELD(t, BlitzKS2));
    io.i32(BEB_FIELD(t, BlitzKS1Color));
    io.i32(BEB_FIELD(t, BlitzKS2Color));
    io.i32(BEB_FIELD(t, NAySSSUfw));
    io.i32(BEB_FIELD(t, NAyBlitzKS1));
    io.i32(BEB_FIELD(t, NAyBlitzKS2));
    io.i32(BEB_FIELD(t, TVBezAnzeigeReserve));
    io.i32(BEB_FIELD(t, StreckeinTVVReserve));
    io.boolean(BEB_FIELD(t, rFGegenlauf));
    io.boolean(BEB_FIELD(t, NahbereichAn));
    io.boolean(BEB_FIELD(t, FKoppel));
    io.real(BEB_FIELD(t, ITVB2));
    io.boolean(BEB_FIELD(t, KKoppel));
    io.real(BEB_FIELD(t, ITVKS1));
    io.real(BEB_FIELD(t, ITVKA1));
    io.boolean(BEB_FIELD(t, K3Koppel));
    io.real(BEB_FIELD(t, ITVK3S));
    io.real(BEB_FIELD(t, ITVK3A));
    // version 13
    io.i32(BEB_FIELD(t, zwgleis));
    io.i32(BEB_FIELD(t, zwgraf));
    io.i32(BEB_FIELD(t, zwschritt));
    io.i32(BEB_FIELD(t, NAxGL));
    io.i32(BEB_FIELD(t, NAyGL));
    // version 17
    io.i32(BEB_FIELD(t, NAyVersatzUfw));
    io.i32(BEB_FIELD(t, NAyVersatzKS1));
    io.i32(BEB_FIELD(t, NAyVersatzKS2));
    // version 18
    io.boolean(BEB_FIELD(t, TVBezeichAnzeige));
    io.boolean(BEB_FIELD(t, StreckeinZWTab));
}

} // namespace

void TTeilVerb::SpeichernTVDaten(BinWriter& w) {
    if (TVAbschnittZahl < 0 || std::size_t(TVAbschnittZahl) != TVAbschnitt.size())
        throw ERangeError();
    NachFSpeicher = FTVNachF != nullptr;

    SpeichernAtomDaten(w);
    tvLayout(record_io::Write{w}, *this);
}

void DumpTV(DumpWriter& d, const TTeilVerb& t) {
    DumpAtom(d, t.FIndex, t);
    tvLayout(record_io::Dump{d, t.FIndex}, t);
}

void TTeilVerb::SetRangesFromMarks() {
    if (TVAbschnitt.size() < 2) throw ERangeError();
    // Ranges reach 3 km either side of a mark, in the running direction of
    // the TV's first section.
    const double d = TVAbschnitt[1].Anfkm < TVAbschnitt[1].Endkm ? 3.0 : -3.0;
    AnfkmUfw = MkmUfw - d;
    EndkmUfw = MkmUfw + d;
    AnfkmKS1 = MkmKS1 - d;
    EndkmKS1 = MkmKS1 + d;
    AnfkmKS2 = MkmKS2 - d;
    EndkmKS2 = MkmKS2 + d;
}

void TTeilVerb::LadenTVDaten(BinReader& r, int version) {
    if (version < 2 || version > 20) throw EFileFormatError();
    try {
        LadenAtomDaten(r);

        // The section count decides how much is allocated and read: it must
        // be at least 2 and its records must fit in what the stream holds.
        const std::size_t before = r.pos();
        std::int32_t n = TVAbschnittZahl;
        r.readI32(n);
        const std::size_t recSize = version >= 13 ? TAbschnitt::kSize : TAbschnittV12::kSize;
        if (r.pos() != before) {
            if (n < 2)
                throw EFileFormatError("Fehler im Beeinflussungsdateiformat: " + std::to_string(n) +
                                       " Abschnitte, mindestens 2.");
            if (std::size_t(n) > r.remaining() / recSize)
                throw EFileFormatError("Fehler im Beeinflussungsdateiformat: " + std::to_string(n) +
                                       " Abschnitte, mehr als die Datei enthält.");
        }
        TVAbschnittZahl = n;
        TVAbschnitt.resize(std::size_t(n));
        // A calculation record per section from the start, as a new TV has:
        // made here among the reader's own allocations they cost little,
        // made by the first calculation after opening they took three
        // quarters of it (a thousand blocks of new memory at once). Only
        // grown: a new TV's two zeroed records stay for a shorter one.
        if (std::size_t(n) > TVBRech.size()) ResizeResults();
        for (std::size_t i = 0; i < std::size_t(n); ++i) {
            if (version >= 13) {
                ReadRecord(r, TVAbschnitt[i]);
            } else {
                TAbschnittV12 alt;
                ReadRecord(r, alt);
                alt.copyTo(TVAbschnitt[i]);
            }
        }

        r.readShortString(StrBezugSystemt, kIDTextCap);
        r.readI32(NAxZW);
        r.readI32(NAyZW);
        r.readI32(NAykmZW);
        r.readI32(NAx1Ufw);
        r.readI32(NAx2Ufw);
        r.readI32(NAx1KS1);
        r.readI32(NAx2KS1);
        r.readI32(NAx1KS2);
        r.readI32(NAx2KS2);
        r.readI32(NAxIA);
        r.readI32(NAyIA);
        r.readI32(NAyUfw);
        r.readI32(NAykmNahBereich);
        r.readShortString(TV, kTVCap);
        for (bool* b : {&TUfw, &TKS1, &TKS2, &UfwZeigen, &KS1Zeigen, &KS2Zeigen, &TeilAZeigen, &TeilBZeigen})
            r.readBool(*b);
        r.readI32(NAxME1);
        r.readI32(FahrKurz3);
        r.readI32(ReserveI1);
        r.readI32(ReserveI1);
        for (bool* b : {&rfzwZeigen, &ZWZeigen, &StromZeigen, &UfwkmBezugZeigen}) r.readBool(*b);
        for (double* d : {&ITVB, &ITVK, &ITVK3, &kmTVB, &MkmKS1, &MkmKS2, &MkmUfw}) r.readReal(*d);
        r.readShortString(FahrltgKBez, kFahrltgKBezCap);
        r.readReal(AnfkmUfw);
        r.readReal(EndkmUfw);
        r.readBool(NachFSpeicher);

        if (version >= 5) {
            r.readI32(BildIB);
            r.readI32(BildIK);
            r.readI32(BildIK3);
            StrombilderIst = true;
        }

        if (version >= 6) {
            for (std::int32_t* v : {&NahUfw, &NahKS1, &NahKS2, &NAyKS1, &NAyKS2}) r.readI32(*v);
        } else {
            NahUfw = UfwZeigen ? 0 : 3;
            NahKS1 = KS1Zeigen ? 0 : 3;
            NahKS2 = KS2Zeigen ? 0 : 3;
            // Derived from a place not yet held to its rule: the sum saturates,
            // and the rule then holds it, so that no place refuses the plan.
            auto unter = [this](std::int64_t d) {
                return std::int32_t(std::clamp<std::int64_t>(std::int64_t(NAyUfw) + d, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
            };
            NAyKS1 = unter(5);
            NAyKS2 = unter(10);
        }

        if (version >= 7) r.readBool(BStrom);

        if (version >= 11) {
            r.readShortString(LiErdpunktBez, kLiErdpunktBezCap);
            r.readBool(ReErdpunkt);
            r.readBool(LangPlus);
        } else {
            LiErdpunktBez.clear();
            ReErdpunkt = false;
            LangPlus = false;
        }

        if (version >= 12) {
            r.readShortString(StromKBezugSystemt, kIDTextCap);
            r.readBool(StromKNehmer);
            r.readI32(NAxMUfw);
            r.readI32(NAxMKS1);
            r.readI32(NAxMKS2);
            for (bool* b : {&SSSUfw, &BlitzKS1, &BlitzKS2}) r.readBool(*b);
            r.readI32(BlitzKS1Color);
            r.readI32(BlitzKS2Color);
            for (std::int32_t* v : {&NAySSSUfw, &NAyBlitzKS1, &NAyBlitzKS2, &TVBezAnzeigeReserve, &StreckeinTVVReserve})
                r.readI32(*v);
            for (bool* b : {&rFGegenlauf, &NahbereichAn, &FKoppel}) r.readBool(*b);
            r.readReal(ITVB2);
            r.readBool(KKoppel);
            r.readReal(ITVKS1);
            r.readReal(ITVKA1);
            r.readBool(K3Koppel);
            r.readReal(ITVK3S);
            r.readReal(ITVK3A);
        } else {
            StromKBezugSystemt.clear();
            SSSUfw = false;
            NAxMUfw = 120;
            NAySSSUfw = 100;
            BlitzKS1 = false;
            BlitzKS1Color = clRed;
            BlitzKS2 = false;
            BlitzKS2Color = clBlue;
            NAyBlitzKS1 = 100;
            rFGegenlauf = false;
            NAxMKS1 = 130;
            NAyBlitzKS2 = 100;
            NahbereichAn = false;
            NAxMKS2 = 130;
            FKoppel = KKoppel = K3Koppel = false;
            ITVB2 = ITVKS1 = ITVKA1 = ITVK3S = ITVK3A = 0.0;
        }

        if (version >= 13) {
            for (std::int32_t* v : {&zwgleis, &zwgraf, &zwschritt, &NAxGL, &NAyGL}) r.readI32(*v);
            // The list's graphic is never lower than 12 rows: raised here,
            // once, rather than by the dialog that shows it.
            if (zwgraf < 12) zwgraf = 12;
        } else {
            zwgraf = 16;
            zwgleis = (Round(zwgraf / 2.0L) + 1) * 4;
            zwschritt = 9;
            NAxGL = NAxZW;
            NAyGL = NAyZW;
            BezText.ist = true;
        }

        if (version >= 17) {
            r.readI32(NAyVersatzUfw);
            r.readI32(NAyVersatzKS1);
            r.readI32(NAyVersatzKS2);
            // From this version on the x slots hold the user's offsets.
            NAxMVersatzUfw = NAxMUfw;
            NAxliVersatzUfw = NAx1Ufw;
            NAxreVersatzUfw = NAx2Ufw;
            NAxMVersatzKS1 = NAxMKS1;
            NAxliVersatzKS1 = NAx1KS1;
            NAxreVersatzKS1 = NAx2KS1;
            NAxMVersatzKS2 = NAxMKS2;
            NAxliVersatzKS2 = NAx1KS2;
            NAxreVersatzKS2 = NAx2KS2;
        }

        if (version >= 18) {
            r.readBool(TVBezeichAnzeige);
            r.readBool(StreckeinZWTab);
        }

        RegelHalter("TV", FIndex, "Teilverbindung " + FIndex, r.Hinweise()).Halten([&](DumpWriter& d) {
            DumpTV(d, *this);
        });
        SetRangesFromMarks();
        RahmenSetzNeu();
    } catch (const ERangeError&) {
        // Coordinates that overflow the frame or the fix-ups come from a
        // damaged record.
        throw EFileFormatError();
    }
}

} // namespace beb
