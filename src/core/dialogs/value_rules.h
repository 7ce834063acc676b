#pragma once
// One table of rules for every number a plan stores: its range, unit and
// whether it is whole or decimal. The plan reader holds each place or size it
// reads within its row and keeps each input of the calculation as read; the
// calculation names an input outside its row (or no number) instead of a
// result, and the dialogs take the rows as their fields' rules, so that what
// a dialog refuses is never computed.
#include "core/base/dump.h"
#include "core/dialogs/field_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace beb {

// What a stored number is for; it decides what the reader does with a value
// outside its row: a place, size or label is held at the row's nearer end
// with a note; an input of the calculation and a reserve are kept as read.
enum class WertArt : std::uint8_t {
    Lage,     // where something lies or how large it is drawn (mm, degrees)
    Farbe,    // a colour: every 4-byte value draws as one
    Rechnung, // an input of the calculation
    Auswahl,  // an entry of one of the program's own lists
    Anzeige,  // a km or value shown as a label, not computed with
    Zahl,     // a list's count: the reader's own caps hold it, with their notes
    Reserve,  // stored and read by nothing
};

// One row. The pattern names the element kind ("Signal", "TV", "Strecke",
// "Stempel", "Schriftfeld", or "*" for every kind) and the field's path as
// the record's layout names it, rows of a list without their number
// ("Gleis[].GleisAnzahl"); "*" stands for any one name, "**." for any
// leading part of a path. The first row that matches is the field's.
struct WertRegel {
    std::string_view muster;
    FieldRule regel;
    WertArt art;
    // 0 stands for "no value" (a band without soil, without earthing, and
    // element 0 of a table, which is no band): held by the row, and what the
    // calculation names or takes as none.
    bool nullOhneWert = false;
};

// Whether v is a value row r holds (NaN and infinities never are).
inline bool ZeileHaelt(const WertRegel& r, double v) {
    return (v >= r.regel.min && v <= r.regel.max) || (r.nullOhneWert && v == 0.0);
}

// Rows that dialogs and the calculation name as well.
namespace regel {
// A current of the TV in kA (operation, short circuit, 3 km on): its dialog
// holds a larger one at 999,999 ("Eingabe zu groß (max 1000)"); a negative
// current would give a negative voltage that passes every limit.
inline constexpr FieldRule kStrom = FieldRule::Decimal(0, 999.999, "kA");
// A km of a line's axis, a band, a section or a mark: the dialogs hold
// 1000 and more at 999,999, and as much below nought.
inline constexpr FieldRule kKm = FieldRule::Decimal(-999.999, 999.999, "km");
// A signal's or a stamp's km, typed without a sign.
inline constexpr FieldRule kKmOhneVorzeichen = FieldRule::Decimal(0, 999.999, "km");
// A km on the reference axis: a km moved by the line's reference pair.
inline constexpr FieldRule kBezugsKm = FieldRule::Decimal(-10000, 10000, "km");
// The window of a mark of the TV (feeding station, short circuits): 3 km
// either side of the mark; a mark switched off parks it at ±1100 km.
inline constexpr FieldRule kFensterKm = FieldRule::Decimal(-1100, 1100, "km");
// A section's distance of the cable from the track.
inline constexpr FieldRule kAbstand = FieldRule::Whole(-10000, 10000, "m");
// The constant reduction factor rK of a signal cable: shown with two
// decimals, so that a factor showing as 0,00 reduces nothing it could name.
inline constexpr FieldRule kRK = FieldRule::Decimal(0.01, 1);
// The soil conductivity of a band, as soils are: one outside is more likely
// a slip of the decimal comma. A band without a value holds 0, which the
// calculation names as missing.
inline constexpr FieldRule kKappa = FieldRule::Decimal(0.0001, 5, "S/m");
// The reduction factor rX of extra earthing.
inline constexpr FieldRule kRX = FieldRule::Decimal(0.1, 1);
// Tracks of a band: the factors of the rails know 0 to 3.
inline constexpr FieldRule kGleisAnzahl = FieldRule::Whole(0, 3);
// A km discontinuity's difference.
inline constexpr FieldRule kDifferenzKm = FieldRule::Decimal(-999.999, 999.999, "km");
// A profile's conductor: height and lateral place.
inline constexpr FieldRule kLeiterHoehe = FieldRule::Decimal(-100, 100, "m");
inline constexpr FieldRule kLeiterAbstand = FieldRule::Decimal(-1000, 1000, "m");
// The signal cable in a profile: its height on the conductors' axis (a
// cable in the ground lies below nought) and its lateral place.
inline constexpr FieldRule kKabeltiefe = FieldRule::Decimal(-100, 100, "m");
inline constexpr FieldRule kKabelAbstand = FieldRule::Decimal(-1000, 1000, "m");
// A place or size on the plan, far off any sheet (plots end at 1600 mm):
// values within it never overflow a frame.
inline constexpr FieldRule kLage = FieldRule::Whole(-100000, 100000, "mm");
// A text's height or width and a drawn length: any more covers the sheet.
inline constexpr FieldRule kGroesse = FieldRule::Whole(-10000, 10000, "mm");
inline constexpr FieldRule kLaenge = FieldRule::Decimal(-10000, 10000, "mm");
// An angle in whole degrees (folded to 0..359 where it is drawn).
inline constexpr FieldRule kWinkel = FieldRule::Whole(-10000, 10000, "°");
// The largest plot, in mm: no drawing is ever printed larger.
inline constexpr std::int32_t kPlotBreiteMax = 1600;
inline constexpr std::int32_t kPlotHoeheMax = 1200;
// A stamp picture's factor, millimetres per pixel: ten draws a 16-pixel icon
// 160 mm wide; more would draw a usual picture over the whole sheet. The
// picture it gives is also no larger than the plot (BildFaktorMax).
inline constexpr FieldRule kBildFaktor = FieldRule::Decimal(0, 10);
} // namespace regel

// A place derived from another (a busbar's ends beside its origin, an end
// that follows its partner), held within regel::kLage.
inline std::int32_t LageHalten(std::int64_t v) {
    return std::int32_t(std::clamp<std::int64_t>(v, std::int64_t(regel::kLage.min), std::int64_t(regel::kLage.max)));
}

// The largest picture factor for a picture of breite × hoehe pixels that
// keeps it within kBildFaktor and within a plot of plotX × plotY mm.
double BildFaktorMax(std::int32_t breite, std::int32_t hoehe, double plotX, double plotY);


// The row of a field: element kind and path as above (rows without their
// number); null where no row matches.
const WertRegel* RegelFuer(std::string_view element, std::string_view pfad);

// The rule of a stored field, from its row: what a dialog field that writes
// the field takes. A path without a row is a fault of the table and throws.
FieldRule ZeilenRegel(std::string_view element, std::string_view pfad);

// Whether v lies within r (NaN and infinities never do).
inline bool RegelHaelt(const FieldRule& r, double v) { return v >= r.min && v <= r.max; }

// A value as the notes show it: as the program shows numbers (German
// decimal comma, up to 15 digits: "1E308", "0,0001", "2147483647"); "keine
// Zahl", "unendlich", "-unendlich".
std::string WertText(double v);

// "-100000 … 100000 mm": a row's range as the notes name it.
std::string BereichText(const FieldRule& r);

// "Kabeltiefe 1E308 m außerhalb -100 … 100", "Kabeltiefe keine Zahl": the
// calculation's reason for a value outside its row.
std::string AusserhalbText(std::string_view name, const FieldRule& r, double v);

// Walks every stored number of one element through its row, by the
// element's own record layouts through its dump function: a place, size or
// label outside its row (or no number) is held at the row's nearer end (no
// number at the place nearest nought), an input of the calculation is kept
// as read. Either adds one note naming the element, the field and the value
// read (and the value set).
class RegelHalter : private FeldBesucher {
public:
    // element: the kind of the table's patterns; key: the prefix the dump
    // writes before each field (the element's identifier); name: how the
    // notes name the element ("Signal SI3").
    RegelHalter(std::string_view element, std::string key, std::string name, std::vector<std::string>& hinweise)
        : element_(element), key_(std::move(key)), name_(std::move(name)), hinweise_(hinweise),
          mitSchluesseln_(MitSchluesseln()) {}

    // dump lists the element's fields into the writer it is given.
    template <class F> void Halten(F&& dump) {
        Beginnen();
        DumpWriter d(static_cast<FeldBesucher&>(*this));
        dump(d);
    }

    // The walk goes by the records the dump begins and ends, each field's
    // row found in its record's fields in the order met: a plan's thousands
    // of rows share a few records. Switched on here (per thread), it goes
    // by the dump's keys instead, each record's path taken from its key and
    // each field's row sought by name: the measure the test compares the
    // quick walk with. The two give the same values and the same notes.
    static bool& MitSchluesseln();

    // The rows of one record's fields, kept per thread.
    struct Felder;
    // A record of an element kind's layout as the walk met it, kept per thread.
    struct Satz;

private:
    void Feld(const std::string& satz, std::string_view name, std::int32_t& v) override;
    void Feld(const std::string& satz, std::string_view name, double& v) override;
    bool OhneSchluessel() const override { return !mitSchluesseln_; }
    void Betreten(std::string_view name, bool zeile) override;
    void Verlassen() override;
    void Beginnen();
    // Inputs of the calculation and reserves are kept as read: the
    // calculation names a value outside its row, and the plan saves as it was.
    static bool Behalten(WertArt art);
    void Gehalten(std::string_view name, double war, const FieldRule& r, double neu);
    void Belassen(std::string_view name, double war, const FieldRule& r);
    const WertRegel* Regel(const std::string& satz, std::string_view name);
    const std::string& SatzPfad() const;
    std::string Pfad(std::string_view name) const;

    std::string_view element_;
    std::string key_;
    std::string name_;
    std::vector<std::string>& hinweise_;
    std::vector<std::string> ohneRegel_;
    bool mitSchluesseln_;
    // By keys: the record the last field belonged to, its path and its fields' rows.
    std::string satz_;
    std::string satzPfad_;
    Felder* felder_ = nullptr;
    // Without keys: the records begun and not ended, each with the place of
    // its next field and of its record last begun in the order met.
    struct Offen {
        Satz* satz;
        std::size_t feld = 0;
        std::size_t unter = 0;
    };
    std::vector<Offen> offen_;
};

// The path of a field in the table's terms: the element's key and the rows'
// numbers taken off ("SI3.SMast.Lang" → "SMast.Lang", "TV1.TVAbschnitt[4].AnfAbstand" →
// "TVAbschnitt[].AnfAbstand").
std::string RegelPfad(std::string_view key, std::string_view prefix);

} // namespace beb
