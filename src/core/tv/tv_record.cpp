#include "core/base/errors.h"
#include "core/base/numeric.h"
#include "core/tv/teilverb.h"

namespace beb {

void TTeilVerb::SpeichernTVDaten(BinWriter& w) {
    if (TVAbschnittZahl < 0 || std::size_t(TVAbschnittZahl) != TVAbschnitt.size())
        throw ERangeError();
    NachFSpeicher = FTVNachF != nullptr;

    SpeichernAtomDaten(w);
    w.writeI32(TVAbschnittZahl);
    for (const auto& a : TVAbschnitt) WriteRecord(w, a);

    w.writeShortString(StrBezugSystemt, kIDTextCap);
    w.writeI32(NAxZW);
    w.writeI32(NAyZW);
    w.writeI32(NAykmZW);
    // The record keeps the user's offsets in the slots of the old positions.
    w.writeI32(NAxliVersatzUfw);
    w.writeI32(NAxreVersatzUfw);
    w.writeI32(NAxliVersatzKS1);
    w.writeI32(NAxreVersatzKS1);
    w.writeI32(NAxliVersatzKS2);
    w.writeI32(NAxreVersatzKS2);
    w.writeI32(NAxIA);
    w.writeI32(NAyIA);
    w.writeI32(NAyUfw);
    w.writeI32(NAykmNahBereich);
    w.writeShortString(TV, kTVCap);
    for (bool b : {TUfw, TKS1, TKS2, UfwZeigen, KS1Zeigen, KS2Zeigen, TeilAZeigen, TeilBZeigen}) w.writeBool(b);
    w.writeI32(NAxME1);
    w.writeI32(FahrKurz3);
    w.writeI32(ReserveI1);
    w.writeI32(ReserveI1);
    for (bool b : {rfzwZeigen, ZWZeigen, StromZeigen, UfwkmBezugZeigen}) w.writeBool(b);
    for (double d : {ITVB, ITVK, ITVK3, kmTVB, MkmKS1, MkmKS2, MkmUfw}) w.writeReal(d);
    w.writeShortString(FahrltgKBez, kFahrltgKBezCap);
    w.writeReal(AnfkmUfw);
    w.writeReal(EndkmUfw);
    w.writeBool(NachFSpeicher);
    // version 5
    w.writeI32(BildIB);
    w.writeI32(BildIK);
    w.writeI32(BildIK3);
    // version 6
    for (std::int32_t v : {NahUfw, NahKS1, NahKS2, NAyKS1, NAyKS2}) w.writeI32(v);
    // version 7
    w.writeBool(BStrom);
    // version 11
    w.writeShortString(LiErdpunktBez, kLiErdpunktBezCap);
    w.writeBool(ReErdpunkt);
    w.writeBool(LangPlus);
    // version 12
    w.writeShortString(StromKBezugSystemt, kIDTextCap);
    w.writeBool(StromKNehmer);
    w.writeI32(NAxMVersatzUfw);
    w.writeI32(NAxMVersatzKS1);
    w.writeI32(NAxMVersatzKS2);
    for (bool b : {SSSUfw, BlitzKS1, BlitzKS2}) w.writeBool(b);
    w.writeI32(BlitzKS1Color);
    w.writeI32(BlitzKS2Color);
    for (std::int32_t v : {NAySSSUfw, NAyBlitzKS1, NAyBlitzKS2, TVBezAnzeigeReserve, StreckeinTVVReserve})
        w.writeI32(v);
    for (bool b : {rFGegenlauf, NahbereichAn, FKoppel}) w.writeBool(b);
    w.writeReal(ITVB2);
    w.writeBool(KKoppel);
    w.writeReal(ITVKS1);
    w.writeReal(ITVKA1);
    w.writeBool(K3Koppel);
    w.writeReal(ITVK3S);
    w.writeReal(ITVK3A);
    // version 13
    for (std::int32_t v : {zwgleis, zwgraf, zwschritt, NAxGL, NAyGL}) w.writeI32(v);
    // version 17
    w.writeI32(NAyVersatzUfw);
    w.writeI32(NAyVersatzKS1);
    w.writeI32(NAyVersatzKS2);
    // version 18
    w.writeBool(TVBezeichAnzeige);
    w.writeBool(StreckeinZWTab);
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
            NAyKS1 = AddChecked(NAyUfw, 5);
            NAyKS2 = AddChecked(NAyUfw, 10);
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

        SetRangesFromMarks();
        RahmenSetzNeu();
    } catch (const ERangeError&) {
        // Coordinates that overflow the frame or the fix-ups come from a
        // damaged record.
        throw EFileFormatError();
    }
}

} // namespace beb
