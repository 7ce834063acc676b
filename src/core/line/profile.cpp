/*
 * Stores, converts and arranges the conductor profiles of a line. Layout templates name each
 * field's offset once and serve writing, reading and, for the current records, dumping. Fresh
 * profiles come from the two standard builders or, for old records, from ProfilAus18; the builders
 * write main rows only. Sortieren then brings a profile into its working form: it drops and
 * rebuilds the companion rows, orders the rest, and has LeiterZaehlen renew the counts. Conductors
 * sit in rows 1 to OLALtgZahl of a fixed array, so code that adds rows has to keep within its
 * bounds.
 */
#include "core/line/profile.h"

#include "core/base/cp1252.h"
#include "core/base/errors.h"
#include "core/line/line_profile_edit.h"
#include "core/line/line_records.h"
#include "core/base/record_io.h"

#include <algorithm>
#include <utility>

namespace beb {

using record_io::Dump;
using record_io::Get;
using record_io::Put;

namespace {

// The io object decides the direction: Put writes, Get reads, Dump prints. Offsets count from o
// and are the stored format, so changing one makes existing plan files unreadable. A string of 50
// takes 51 bytes with its length, hence 64 and then 115; the next field starts at 168 to stay on a
// multiple of 4.
template <class IO, class R> void leiterLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(r, Ist));
    io.boolean(o + 1, BEB_FIELD(r, Uebernommen));
    io.real(o + 8, BEB_FIELD(r, Ltgshoehe));
    io.real(o + 16, BEB_FIELD(r, Gleishoehe));
    io.real(o + 24, BEB_FIELD(r, Gleisabstand));
    io.real(o + 32, BEB_FIELD(r, xB));
    io.real(o + 40, BEB_FIELD(r, yB));
    io.real(o + 48, BEB_FIELD(r, Glversatz));
    io.str(o + 64, 50, BEB_FIELD(r, Bezeichnung));
    io.str(o + 115, 50, BEB_FIELD(r, Gleisbez));
    io.i32(o + 168, BEB_FIELD(r, LtgArt));
    io.i32(o + 172, BEB_FIELD(r, VFarbe));
    io.i32(o + 176, BEB_FIELD(r, HFarbe));
    io.i32(o + 180, BEB_FIELD(r, FuellFarbe));
}

// Nine flags fill bytes 0 to 8, and the numbers start at 12 to stay aligned. The order of the
// calls does not fix the positions, the offsets do, so a new field needs a free place of its own.
template <class IO, class R> void olaLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(r, IstBild));
    io.boolean(o + 1, BEB_FIELD(r, KabelAN));
    io.boolean(o + 2, BEB_FIELD(r, HorzBild));
    io.boolean(o + 3, BEB_FIELD(r, VertBild));
    io.boolean(o + 4, BEB_FIELD(r, PlusMinus));
    io.boolean(o + 5, BEB_FIELD(r, Gemeinschaftsbetrieb));
    io.boolean(o + 6, BEB_FIELD(r, BezugsgleisAn));
    io.boolean(o + 7, BEB_FIELD(r, ProfilKKAn));
    io.boolean(o + 8, BEB_FIELD(r, ProfilK3An));
    io.i32(o + 12, BEB_FIELD(r, OLALtgZahl));
    io.i32(o + 16, BEB_FIELD(r, FltgZahl));
    io.i32(o + 20, BEB_FIELD(r, GleisOLAzahl));
    io.i32(o + 24, BEB_FIELD(r, SeilOLAzahl));
    io.i32(o + 28, BEB_FIELD(r, SchienenZahl));
    io.i32(o + 32, BEB_FIELD(r, BezugsgleisOrd1));
    io.i32(o + 36, BEB_FIELD(r, yStrBezK));
    io.i32(o + 40, BEB_FIELD(r, yStrBezK3));
    io.i32(o + 44, BEB_FIELD(r, resI3));
    io.real(o + 48, BEB_FIELD(r, GleisAnteil));
    io.real(o + 56, BEB_FIELD(r, SeilAnteil));
    io.real(o + 64, BEB_FIELD(r, TunnelAnteil));
    io.real(o + 72, BEB_FIELD(r, OLAxBezugR));
    io.real(o + 80, BEB_FIELD(r, OLAyBezugR));
    io.real(o + 88, BEB_FIELD(r, KabelAbstand));
    io.real(o + 96, BEB_FIELD(r, Kabeltiefe));
    io.real(o + 104, BEB_FIELD(r, resR1));
    io.real(o + 112, BEB_FIELD(r, resR2));
    // Rows 1 .. OLALtgZahl hold the conductors; the dump leaves out row 0 and
    // the rows past the count, which carry no meaning.
    for (std::size_t k = 0; k < r.OLALtg.size(); ++k)
        io.row(o + TGlOLA::kLtgOffset + k * TOLALeiter::kSize, "OLALtg", k, r.OLALtg[k],
               k >= 1 && std::int32_t(k) <= r.OLALtgZahl);
    // This offset is fixed while the rows before it are placed by kLtgOffset and
    // TOLALeiter::kSize. Changing the number of rows or their size would make them run into the
    // fields from here on.
    io.i32(o + 5824, BEB_FIELD(r, BildBezug1));
    io.i32(o + 5828, BEB_FIELD(r, NAxOLA));
    io.i32(o + 5832, BEB_FIELD(r, NAyOLA));
    io.i32(o + 5836, BEB_FIELD(r, OLABreite));
    io.i32(o + 5840, BEB_FIELD(r, OLAHoehe));
    io.i32(o + 5844, BEB_FIELD(r, OLAGleis));
    io.i32(o + 5848, BEB_FIELD(r, OLAAbstand));
    io.i32(o + 5852, BEB_FIELD(r, VOLABildFarbe));
    io.i32(o + 5856, BEB_FIELD(r, HOLABildFarbe));
    io.i32(o + 5860, BEB_FIELD(r, VRuckBildFarbe));
    io.i32(o + 5864, BEB_FIELD(r, HRuckBildFarbe));
    io.i32(o + 5868, BEB_FIELD(r, VStromBildFarbe));
    io.i32(o + 5872, BEB_FIELD(r, HStromBildFarbe));
}

// The older record has the same kind of conductor rows but other offsets and fewer fields:
// OLALtgZahl sits at 4 instead of 12, and there are no rail or rope counts. ProfilAus18 supplies
// what is lacking.
template <class IO, class R> void ola18Layout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(r, IstBild));
    io.boolean(o + 1, BEB_FIELD(r, KabelAN));
    io.boolean(o + 2, BEB_FIELD(r, HorzBild));
    io.boolean(o + 3, BEB_FIELD(r, VertBild));
    io.i32(o + 4, BEB_FIELD(r, OLALtgZahl));
    io.i32(o + 8, BEB_FIELD(r, FltgZahl));
    io.real(o + 16, BEB_FIELD(r, OLAxBezugR));
    io.real(o + 24, BEB_FIELD(r, OLAyBezugR));
    for (std::size_t k = 0; k < r.OLALtg.size(); ++k)
        io.row(o + TGlOLA18::kLtgOffset + k * TOLALeiter::kSize, "OLALtg", k, r.OLALtg[k]);
    io.i32(o + 2056, BEB_FIELD(r, BildBezug));
    io.i32(o + 2060, BEB_FIELD(r, NAxOLA));
    io.i32(o + 2064, BEB_FIELD(r, NAyOLA));
    io.i32(o + 2068, BEB_FIELD(r, OLABreite));
    io.i32(o + 2072, BEB_FIELD(r, OLAHoehe));
    io.i32(o + 2076, BEB_FIELD(r, OLAGleis));
    io.i32(o + 2080, BEB_FIELD(r, OLAAbstand));
    io.i32(o + 2084, BEB_FIELD(r, VOLABildFarbe));
    io.i32(o + 2088, BEB_FIELD(r, HOLABildFarbe));
}

using namespace std::string_view_literals;

// Codes have gaps (7, 8, 13 and 14, for example), so the table is searched by code and not indexed
// by it. The second column is the chooser position, -1 for companions, which cannot be picked. The
// last column matches the companion codes Sortieren inserts, such as -9 for 9, and is 0 for types
// without one.
const std::array<LtgArtInfo, 21> kTabelle{{
    {1, 0, "Fahrdraht(Hängeseil) Re200"sv, "Fahrdraht 100²Cu Re200"sv, 5.5, "Fd"sv, -1},
    {2, 1, "Verstärkungsltg 185²/32²Al/St"sv, "Verstärkungsltg 185²/32²Al/St"sv, 8.5, "Vl1"sv, 0},
    {3, 2, "Speiseleitung 185²/32²Al/St"sv, "Speiseleitung 185²/32²Al/St"sv, 8.5, "Sl1"sv, 0},
    {4, 3, "Speisekabel 240²Cu"sv, "Speisekabel 240²Cu"sv, -1.0, "Sk1"sv, 0},
    {5, 4, "Einfachfahrleitung Re1"sv, "Einfachfltg 100²Cu Re1"sv, 5.5, "EF"sv, 0},
    {6, 5, "Stromschiene Al-Profil"sv, "Stromschiene Cu-Draht"sv, 5.5, "SS"sv, -6},
    {9, 6, "Gleis S49"sv, "Gleis S49(rechtes Gleis-0.7m)"sv, 0.0, "Gl"sv, -9},
    {10, 7, "Gleis S54"sv, "Gleis S54(rechtes Gleis-0.7m)"sv, 0.0, "Gl"sv, -10},
    {11, 8, "Gleis UIC60"sv, "Gleis UIC60 (rechtes Gleis-0.7m)"sv, 0.0, "Gl"sv, -11},
    {12, 9, "Gleis R65"sv, "Gleis R65 (rechtes Gleis-0.7m)"sv, 0.0, "Gl"sv, -12},
    {15, 10, "Rückleiterseil 185²/32²Al/St"sv, "Rückleiterseil 185²/32²Al/St"sv, 7.5, "Rl"sv, 0},
    {21, 11, "Kompensationsleiter 240²Cu"sv, "Kompensationsleiter 240²Cu"sv, 0.0, "Kl240"sv, 0},
    {22, 12, "Kompensationsleiter 120²Cu"sv, "Kompensationsleiter 120²Cu"sv, 0.0, "Kl120"sv, 0},
    {23, 13, "Kompensationsleiter 95²Cu"sv, "Kompensationsleiter 95²Cu"sv, 0.0, "Kl95"sv, 0},
    {24, 14, "Kompensationsleiter 70²Cu"sv, "Kompensationsleiter 70²Cu"sv, 0.0, "Kl70"sv, 0},
    {-1, -1, ""sv, "-(Hängeseil 50²Bz Höhe+0.8m)"sv, 0.0, ""sv, 0},
    {-6, -1, ""sv, "-(Stromschienenträger Alu)"sv, 0.0, ""sv, 0},
    {-9, -1, ""sv, "-(linkes Gleis S49 +0.7m)"sv, 0.0, ""sv, 0},
    {-10, -1, ""sv, "-(linkes Gleis S54 +0.7m)"sv, 0.0, ""sv, 0},
    {-11, -1, ""sv, "-(linkes Gleis UIC60 +0.7m)"sv, 0.0, ""sv, 0},
    {-12, -1, ""sv, "-(linkes Gleis R65 +0.7m)"sv, 0.0, ""sv, 0},
}};

// The label goes into Gleisbez. Fields not set here, such as Glversatz and the label offsets, keep
// the defaults of TOLALeiter.
TOLALeiter neueZeile(std::int32_t art, const char* bez, double hoehe, double abstand) {
    TOLALeiter z;
    z.Ist = true;
    z.Uebernommen = false;
    z.LtgArt = art;
    z.Gleisbez = bez;
    z.Ltgshoehe = hoehe;
    z.Gleisabstand = abstand;
    z.Gleishoehe = 0.0;
    z.VFarbe = clRed;
    z.HFarbe = clRed;
    z.FuellFarbe = clGray;
    return z;
}

void checkZahl(const TGlOLA& P) {
    // A count outside the array would send the row loops past its end, so Sortieren refuses it
    // before touching a row.
    if (P.OLALtgZahl < 0 || P.OLALtgZahl > kMaxLeiter) throw ERangeError();
}

} // namespace

void TOLALeiter::encode(RecordBuf& b, std::size_t o) const { leiterLayout(Put{b}, *this, o); }
void TOLALeiter::decode(const RecordBuf& b, std::size_t o) { leiterLayout(Get{b}, *this, o); }
// A dump has a writer and a key but no buffer, so the start offset is simply 0.
void TOLALeiter::dump(DumpWriter& d, const std::string& k) const { leiterLayout(Dump{d, k}, *this, 0); }
void TGlOLA::encode(RecordBuf& b, std::size_t o) const { olaLayout(Put{b}, *this, o); }
void TGlOLA::decode(const RecordBuf& b, std::size_t o) { olaLayout(Get{b}, *this, o); }
void TGlOLA::dump(DumpWriter& d, const std::string& k) const { olaLayout(Dump{d, k}, *this, 0); }
void TGlOLA18::encode(RecordBuf& b, std::size_t o) const { ola18Layout(Put{b}, *this, o); }
void TGlOLA18::decode(const RecordBuf& b, std::size_t o) { ola18Layout(Get{b}, *this, o); }

const std::array<LtgArtInfo, 21>& LtgArtTabelle() { return kTabelle; }

// Finds companion codes too: -9 gives the left S49 rail. An unknown code such as 7 gives null, so
// callers have to test the result. The pointer leads into the constant table and stays valid.
const LtgArtInfo* LtgArtFinden(std::int32_t code) {
    for (const auto& t : kTabelle)
        if (t.code == code) return &t;
    return nullptr;
}

const LtgArtInfo* LtgArtAusAuswahl(std::int32_t index) {
    for (const auto& t : kTabelle)
        if (t.chooserIndex >= 0 && t.chooserIndex == index) return &t;
    return nullptr;
}

// An unknown code gives an empty text. The view refers to a string literal, so it outlives the
// call.
std::string_view LtgArtText(std::int32_t code) {
    const LtgArtInfo* t = LtgArtFinden(code);
    return t ? t->gridText : std::string_view{};
}

// Works only while the rail codes form one unbroken range. A companion's code is its main type's
// code negated, so IstSchiene(-t) recognises a left rail.
bool IstSchiene(std::int32_t c) { return c >= ltg::GleisS49 && c <= ltg::GleisR65; }
bool IstBegleiter(std::int32_t c) { return c == -1 || c == -6 || (c <= -9 && c >= -12); }
bool IstSeil(std::int32_t c) { return c == ltg::Rueckleiterseil || c == ltg::Kompensation240; }

// Resets an existing profile to two tracks, at 0.0 and -4.1, each with a contact wire, a feeder
// and a rail row. Rows past the sixth stay in the array but fall outside the count. Companions and
// the counts other than OLALtgZahl are not set here; Sortieren brings both up to date.
void StandardProfilSetzen(TGlOLA& P) {
    P.IstBild = true;
    P.HorzBild = false;
    P.VertBild = false;
    P.BezugsgleisOrd1 = 1;
    P.BildBezug1 = 0;
    P.OLAxBezugR = 0.0;
    P.OLAyBezugR = 0.0;
    P.KabelAbstand = 0.0;
    P.Kabeltiefe = 0.0;
    P.OLABreite = 20;
    P.OLAHoehe = 15;
    P.OLAGleis = 12;
    P.OLAAbstand = 12;
    P.VOLABildFarbe = clBlack;
    P.HOLABildFarbe = clWhite;
    P.OLALtgZahl = 6;
    const TOLALeiter rows[6] = {
        neueZeile(ltg::Fahrdraht, "Fd (1)", 5.5, 0.0),     neueZeile(ltg::Fahrdraht, "Fd (2)", 5.5, -4.1),
        neueZeile(ltg::Verstaerkung, "Vl1", 8.5, 3.0),     neueZeile(ltg::Verstaerkung, "Vl2", 8.5, -7.1),
        neueZeile(ltg::GleisUIC60, "Gl (1)", 0.0, 0.0),    neueZeile(ltg::GleisUIC60, "Gl (2)", 0.0, -4.1),
    };
    // The rows' other fields (label offsets, rail offset) keep their values.
    for (int k = 0; k < 6; ++k) {
        // Row 0 holds no conductor, so list entry k goes to row k + 1.
        TOLALeiter& z = P.OLALtg[std::size_t(k + 1)];
        const TOLALeiter& n = rows[k];
        z.Ist = n.Ist;
        z.Uebernommen = n.Uebernommen;
        z.Bezeichnung = n.Bezeichnung;
        z.Gleishoehe = n.Gleishoehe;
        z.VFarbe = n.VFarbe;
        z.HFarbe = n.HFarbe;
        z.FuellFarbe = n.FuellFarbe;
        z.LtgArt = n.LtgArt;
        z.Gleisbez = n.Gleisbez;
        z.Ltgshoehe = n.Ltgshoehe;
        z.Gleisabstand = n.Gleisabstand;
    }
}

// Starts from an empty profile rather than changing one, and leaves IstBild false, unlike
// StandardProfilSetzen.
TGlOLA AltesStandardProfil(std::int32_t gleisKlasse) {
    TGlOLA P;
    P.IstBild = false;
    P.HorzBild = false;
    P.VertBild = false;
    P.BezugsgleisOrd1 = 1;
    P.BildBezug1 = 0;
    P.NAxOLA = 50;
    P.NAyOLA = 230;
    P.OLABreite = 20;
    P.OLAHoehe = 15;
    P.OLAGleis = 12;
    P.OLAAbstand = 12;
    P.VOLABildFarbe = clBlack;
    P.HOLABildFarbe = clWhite;
    // The class is not a number of tracks: 3 means a single track and gets three rows. Each other
    // value gets the two-track set of six.
    if (gleisKlasse == kGleisEingleisig) {
        P.OLALtg[1] = neueZeile(ltg::Fahrdraht, "Fd (1)", 5.5, 0.0);
        P.OLALtg[2] = neueZeile(ltg::Verstaerkung, "V1", 8.5, 3.0);
        P.OLALtg[3] = neueZeile(ltg::GleisUIC60, "Gl (1)", 0.0, 0.0);
        P.OLALtgZahl = 3;
        P.FltgZahl = 2;
    } else {
        P.OLALtg[1] = neueZeile(ltg::Fahrdraht, "Fd (1)", 5.5, 0.0);
        P.OLALtg[2] = neueZeile(ltg::Fahrdraht, "Fd (2)", 5.5, -4.1);
        P.OLALtg[3] = neueZeile(ltg::Verstaerkung, "V2", 8.5, -7.1);
        P.OLALtg[4] = neueZeile(ltg::Verstaerkung, "V1", 8.5, 3.0);
        P.OLALtg[5] = neueZeile(ltg::GleisUIC60, "Gl (1)", 0.0, 0.0);
        P.OLALtg[6] = neueZeile(ltg::GleisUIC60, "Gl (2)", 0.0, -4.1);
        P.OLALtgZahl = 6;
    }
    return P;
}

TGlOLA ProfilAus18(const TGlOLA18& alt) {
    // The count comes from the stored record and indexes both arrays below, so it is checked
    // before the first row is copied.
    if (alt.OLALtgZahl < 0 || alt.OLALtgZahl > kMaxLeiter18) throw EFileFormatError();
    TGlOLA P;
    P.IstBild = alt.IstBild;
    P.KabelAN = alt.KabelAN;
    P.HorzBild = alt.HorzBild;
    P.VertBild = alt.VertBild;
    P.OLALtgZahl = alt.OLALtgZahl;
    P.OLAxBezugR = alt.OLAxBezugR;
    P.OLAyBezugR = alt.OLAyBezugR;
    // Runs from 0, so row 0 is copied as well, while old rows past the count are dropped.
    for (std::int32_t k = 0; k <= alt.OLALtgZahl; ++k) P.OLALtg[std::size_t(k)] = alt.OLALtg[std::size_t(k)];
    P.BildBezug1 = alt.BildBezug;
    P.NAxOLA = alt.NAxOLA;
    P.NAyOLA = alt.NAyOLA;
    P.OLABreite = alt.OLABreite;
    P.OLAHoehe = alt.OLAHoehe;
    P.OLAGleis = alt.OLAGleis;
    P.OLAAbstand = alt.OLAAbstand;
    P.VOLABildFarbe = alt.VOLABildFarbe;
    P.HOLABildFarbe = alt.HOLABildFarbe;
    P.BezugsgleisOrd1 = 1;
    P.BezugsgleisAn = true;
    P.KabelAbstand = 0.0;
    // Old profiles held no rails: each contact wire brings its track.
    for (std::int32_t k = 1; k <= alt.OLALtgZahl; ++k) {
        // The loop runs to the old count, so the appended rails are not visited. Rows Fd, Vl, Fd
        // give rails in rows 4 and 5. If each old row is a contact wire the count doubles, so
        // OLALtg must have room for twice kMaxLeiter18.
        const TOLALeiter& fd = alt.OLALtg[std::size_t(k)];
        if (fd.LtgArt != ltg::Fahrdraht) continue;
        TOLALeiter gl;
        gl.Ist = true;
        // 5.5 is the contact wire's standard height in the type table, taken as its height above
        // the rail: a wire at 5.5 puts the rail at 0.0, one at 6.0 puts it at 0.5.
        gl.Ltgshoehe = fd.Ltgshoehe - 5.5;
        gl.Gleishoehe = fd.Gleishoehe;
        gl.Gleisabstand = fd.Gleisabstand;
        gl.LtgArt = ltg::GleisUIC60;
        gl.Gleisbez = fd.Gleisbez;
        gl.VFarbe = clRed;
        gl.HFarbe = clWhite;
        gl.FuellFarbe = clGray;
        P.OLALtgZahl += 1;
        P.OLALtg[std::size_t(P.OLALtgZahl)] = gl;
    }
    return P;
}

namespace {

// Row edits of Sortieren; n is the profile's row count.
void zeileEntfernen(TGlOLA& P, std::int32_t q) {
    // Each later row moves up by one. The old last row keeps its content but lies outside the
    // count.
    for (std::int32_t s = q; s < P.OLALtgZahl; ++s) P.OLALtg[std::size_t(s)] = P.OLALtg[std::size_t(s + 1)];
    P.OLALtgZahl -= 1;
}

void zeileEinfuegenNach(TGlOLA& P, std::int32_t q) {
    // Goes from the last row down to q + 1, so that no row is overwritten before it has moved.
    // With 4 rows and q = 2, row 4 goes to 5 and row 3 to 4, then row 3 becomes a copy of row 2.
    // The caller makes sure there is room for one more.
    for (std::int32_t s = P.OLALtgZahl; s > q; --s) P.OLALtg[std::size_t(s + 1)] = P.OLALtg[std::size_t(s)];
    P.OLALtgZahl += 1;
    P.OLALtg[std::size_t(q + 1)] = P.OLALtg[std::size_t(q)];
}

std::int32_t art(const TGlOLA& P, std::int32_t s) { return P.OLALtg[std::size_t(s)].LtgArt; }

// Bubbles rows for which `hinten` holds behind those for which it does not,
// each group keeping its order.
template <class F> void nachHinten(TGlOLA& P, F hinten) {
    for (;;) {
        // 0 means that no pair was found, which works because conductor rows start at 1. Each swap
        // removes one wrongly ordered pair, so the loop ends: R1 C1 R2 C2 becomes C1 C2 R1 R2 in
        // three swaps, and rows of one group never pass each other.
        std::int32_t q = 0;
        for (std::int32_t s = P.OLALtgZahl - 1; s >= 1; --s)
            if (hinten(P.OLALtg[std::size_t(s)]) && !hinten(P.OLALtg[std::size_t(s + 1)])) {
                q = s;
                break;
            }
        if (q == 0) return;
        std::swap(P.OLALtg[std::size_t(q)], P.OLALtg[std::size_t(q + 1)]);
    }
}

// Inserts a companion after every main row that lacks one, from the last row up,
// while the row limit allows. `begleiter` gives the companion type of a row, 0 for none.
template <class F> void begleiterErgaenzen(TGlOLA& P, F begleiter) {
    for (;;) {
        std::int32_t q = 0;
        for (std::int32_t s = P.OLALtgZahl; s >= 1; --s) {
            const std::int32_t b = begleiter(art(P, s));
            if (b == 0) continue;
            // A main row counts as served only if the very next row has its companion type, so the
            // last row always lacks one.
            const bool gefolgt = s < P.OLALtgZahl && art(P, s + 1) == b;
            if (!gefolgt) {
                q = s;
                break;
            }
        }
        // At the limit the remaining main rows stay without a companion. As the search starts at
        // the end, the rows furthest down are served first.
        if (q == 0 || P.OLALtgZahl >= kLeiterGrenze) return;
        const std::int32_t b = begleiter(art(P, q));
        zeileEinfuegenNach(P, q);
        // The new row is a copy of its main row, so it shares its colours and its Uebernommen flag
        // and stays with it in the taken-over group. Only the type and the label offsets differ at
        // this point.
        TOLALeiter& neu = P.OLALtg[std::size_t(q + 1)];
        neu.LtgArt = b;
        neu.xB = 0.0;
        neu.yB = 0.0;
    }
}

std::string mitVorsatz(const char* vorsatz, const std::string& bez) {
    // The cut to 50 matches the length that the record stores for Gleisbez.
    return cutChars(std::string(vorsatz) + copyChars(bez, 3, 1000), 50);
}

} // namespace

// Throws ERangeError for an impossible count before changing anything. Companions are made anew on
// each call, so values entered in a companion row are lost. The standard profile's 6 rows become
// 10: each contact wire gains a suspension rope and each rail row its left rail, while the feeders
// gain nothing.
void Sortieren(TGlOLA& P) {
    checkZahl(P);
    // 1. Companions go; a single remaining row stays.
    for (;;) {
        // Removing the companions first lets the sorting below treat each row on its own;
        // otherwise the swaps could part a pair.
        if (P.OLALtgZahl <= 1) break;
        std::int32_t q = 0;
        for (std::int32_t s = P.OLALtgZahl; s >= 1; --s)
            if (IstBegleiter(art(P, s))) {
                q = s;
                break;
            }
        if (q == 0) break;
        zeileEntfernen(P, q);
    }
    // 2. Conductors before rails; 3. taken-over rows last.
    nachHinten(P, [](const TOLALeiter& z) { return z.LtgArt > 8; });
    // The pass before also moves ropes and compensation conductors back, as their codes lie above
    // 8 like those of the rails. This pass keeps the order within its groups, so that arrangement
    // survives among both own and taken-over rows; run the other way round, taken-over rows would
    // not end up last.
    nachHinten(P, [](const TOLALeiter& z) { return z.Uebernommen; });
    // 4..6. Companions after contact wires, conductor rails and rails.
    begleiterErgaenzen(P, [](std::int32_t t) { return t == ltg::Fahrdraht ? -1 : 0; });
    // The order of the three passes decides who goes short when the row limit is reached: contact
    // wires are served first, rails last.
    begleiterErgaenzen(P, [](std::int32_t t) { return t == ltg::Stromschiene ? -6 : 0; });
    begleiterErgaenzen(P, [](std::int32_t t) { return IstSchiene(t) ? -t : 0; });
    const std::int32_t n = P.OLALtgZahl;
    // 7. The main rail row is the right rail of its track, the companion the left one.
    for (std::int32_t s = 1; s <= n; ++s) {
        TOLALeiter& z = P.OLALtg[std::size_t(s)];
        // Cleared first, because a row may have changed its type since the last call and a
        // companion starts as a copy of its main row.
        z.Glversatz = 0.0;
        if (IstSchiene(z.LtgArt)) z.Glversatz = -0.716;
        if (IstSchiene(-z.LtgArt)) z.Glversatz = 0.716;
    }
    // 8. Companions follow their main rows.
    for (std::int32_t s = 1; s <= n; ++s) {
        TOLALeiter& z = P.OLALtg[std::size_t(s)];
        // For s = 1 this is row 0, which exists in the array. The type of the row above is tested
        // along with the row's own, because a companion left alone in step 1 has no main row to
        // follow.
        const TOLALeiter& v = P.OLALtg[std::size_t(s - 1)];
        if (z.LtgArt == -1 && v.LtgArt == ltg::Fahrdraht) {
            // The suspension rope hangs 0.8 above its contact wire: 5.5 gives 6.3.
            z.Ltgshoehe = v.Ltgshoehe + 0.8;
            z.Gleishoehe = v.Gleishoehe;
            z.Gleisabstand = v.Gleisabstand;
            z.Gleisbez = mitVorsatz("Hs", v.Gleisbez);
        } else if (z.LtgArt == -6 && v.LtgArt == ltg::Stromschiene) {
            z.Ltgshoehe = v.Ltgshoehe;
            z.Gleishoehe = v.Gleishoehe;
            z.Gleisabstand = v.Gleisabstand;
            z.Gleisbez = mitVorsatz("ST", v.Gleisbez);
        } else if (IstSchiene(-z.LtgArt) && v.LtgArt == -z.LtgArt) {
            // Both rails share the track's position and name; only the Glversatz set in step 7
            // tells them apart.
            z.Ltgshoehe = v.Ltgshoehe;
            z.Gleishoehe = v.Gleishoehe;
            z.Gleisabstand = v.Gleisabstand;
            z.Gleisbez = v.Gleisbez;
        }
    }
    // 9. Counts.
    LeiterZaehlen(P);
}

void LeiterZaehlen(TGlOLA& P) {
    // Clamps instead of throwing, so a count beyond the array is cut to what can be read and
    // OLALtgZahl itself stays as it is.
    const std::int32_t n = std::clamp(P.OLALtgZahl, 0, kMaxLeiter);
    P.FltgZahl = P.SchienenZahl = P.SeilOLAzahl = P.GleisOLAzahl = 0;
    for (std::int32_t s = 1; s <= n; ++s) {
        const std::int32_t t = art(P, s);
        // The groups overlap: a contact wire adds to FltgZahl and to GleisOLAzahl, while a
        // conductor rail adds only to the latter. The sorted standard profile of 10 rows gives
        // FltgZahl 6, SchienenZahl 4, SeilOLAzahl 0 and GleisOLAzahl 2. Left rails count as well,
        // so a complete track adds 2 to SchienenZahl.
        if ((t >= 1 && t <= 5) || t == -1) ++P.FltgZahl;
        if (IstSchiene(t) || IstSchiene(-t)) ++P.SchienenZahl;
        if (IstSeil(t)) ++P.SeilOLAzahl;
        if (t == ltg::Fahrdraht || t == ltg::Einfachfahrleitung || t == ltg::Stromschiene) ++P.GleisOLAzahl;
    }
}

} // namespace beb
