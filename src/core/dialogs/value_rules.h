#pragma once
// One table of rules for every number a plan stores: its range, unit and
// whether it is whole or decimal. The plan reader holds each value it reads
// within its row, the calculation checks each input it takes against the
// same row, and the dialogs take the rows below as their fields' rules, so
// that a value the dialog would refuse is neither read nor computed.
#include "core/base/dump.h"
#include "core/dialogs/field_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace beb {

// What a stored number is for; it decides what the reader does with a value
// outside its row.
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
    // What a value outside the row becomes on reading: NaN for the nearer
    // bound, else this value (a factor read as no reduction at all, a soil
    // conductivity read as missing, so that no voltage comes out low).
    double grund = std::numeric_limits<double>::quiet_NaN();
};

// Rows that dialogs and the calculation name as well.
namespace regel {
// A current of the TV in kA (operation, short circuit, 3 km on); its
// dialog names the unit beside the field.
inline constexpr FieldRule kStrom = FieldRule::Decimal(0, 1000);
// A km of a line, a section or a mark (marks switched off are parked at
// ±1100 km).
inline constexpr FieldRule kKm = FieldRule::Decimal(-10000, 10000, "km");
// A mark of the TV (feeding station, short circuits): its range reaches
// 3 km either side and stays within kKm.
inline constexpr FieldRule kMarkeKm = FieldRule::Decimal(-9990, 9990, "km");
// A section's distance of the cable from the track.
inline constexpr FieldRule kAbstand = FieldRule::Whole(-10000, 10000, "m");
// The constant reduction factor rK of a signal cable: shown with two
// decimals, so that a factor showing as 0,00 reduces nothing it could name.
inline constexpr FieldRule kRK = FieldRule::Decimal(0.01, 1);
// The soil conductivity of a band; 0 is a band without a value, which the
// calculation names.
inline constexpr FieldRule kKappa = FieldRule::Decimal(0, 5, "S/m");
// The reduction factor rX of extra earthing; 0 is no earthing (factor 1).
inline constexpr FieldRule kRX = FieldRule::Decimal(0, 1);
// Tracks of a band: the factors of the rails know 0 to 3.
inline constexpr FieldRule kGleisAnzahl = FieldRule::Whole(0, 3);
// A km discontinuity's difference.
inline constexpr FieldRule kDifferenzKm = FieldRule::Decimal(-1000, 1000, "km");
// A profile's conductor: height and lateral place.
inline constexpr FieldRule kLeiterHoehe = FieldRule::Decimal(-100, 100, "m");
inline constexpr FieldRule kLeiterAbstand = FieldRule::Decimal(-1000, 1000, "m");
// The signal cable in a profile: depth and lateral place.
inline constexpr FieldRule kKabeltiefe = FieldRule::Decimal(0, 100, "m");
inline constexpr FieldRule kKabelAbstand = FieldRule::Decimal(-1000, 1000, "m");
// A place or size on the plan, far off any sheet (plots end at 1600 mm):
// values within it never overflow a frame.
inline constexpr FieldRule kLage = FieldRule::Whole(-100000, 100000, "mm");
// A text's height or width and a drawn length: any more covers the sheet.
inline constexpr FieldRule kGroesse = FieldRule::Whole(-10000, 10000, "mm");
inline constexpr FieldRule kLaenge = FieldRule::Decimal(-10000, 10000, "mm");
// An angle in whole degrees (folded to 0..359 where it is drawn).
inline constexpr FieldRule kWinkel = FieldRule::Whole(-3600, 3600, "°");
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

// The whole table.
std::span<const WertRegel> WertRegeln();

// The row of a field: element kind and path as above (rows without their
// number); null where no row matches.
const WertRegel* RegelFuer(std::string_view element, std::string_view pfad);

// Whether v lies within r (NaN and infinities never do).
inline bool RegelHaelt(const FieldRule& r, double v) { return v >= r.min && v <= r.max; }

// A value as the notes show it: German decimal comma, shortest form
// ("1E308", "0,5", "2147483647").
std::string WertText(double v);

// "-100000 … 100000 mm": a row's range as the notes name it.
std::string BereichText(const FieldRule& r);

// "Kabeltiefe 1E308 m außerhalb 0 … 100 m": the calculation's reason for a
// value outside its row.
std::string AusserhalbText(std::string_view name, const FieldRule& r, double v);

// Holds every stored number of one element within its row, walking the
// element's own record layouts through its dump function. Each value set
// adds one note naming the element, the field and both values.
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

    // Numbers of the walk that have no row (the table test lists them).
    const std::vector<std::string>& OhneRegel() const { return ohneRegel_; }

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
