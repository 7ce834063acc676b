/*
 * Decides which values a plan's fields may hold and what becomes of a value outside: one table
 * maps patterns of element kind and field path to a range and a use, and the first row that fits
 * wins. RegelFuer, ZeilenRegel and RegelHalter all reach that table through Suchen. RegelHalter
 * follows an element's records, either by Beginnen, Betreten and Verlassen along a remembered
 * layout or by textual keys, and its Feld methods then pass, keep or clamp each value. What has
 * been looked up is remembered per thread.
 */
#include "core/dialogs/value_rules.h"

#include "core/base/numtext.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <cmath>
#include <string>
#include <unordered_map>

namespace beb {

namespace {

using R = FieldRule;
using A = WertArt;

constexpr double kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();
// Any 4-byte value: a colour (system colours included), a code whose every
// use handles any other value, or a reserve nothing reads.
constexpr FieldRule kJede = FieldRule::Whole(kIntMin, kIntMax);
// Reals read by nothing but kept for the file; finite is all they need to be.
constexpr FieldRule kJedeZahl = FieldRule::Decimal(-1e300, 1e300);

// The rows, the specific ones before the families that follow them.
constexpr WertRegel kRegeln[] = {
    // ---------------------------------------------------------------- TV
    {"TV:ITVB", regel::kStrom, A::Rechnung},
    {"TV:ITVK", regel::kStrom, A::Rechnung},
    {"TV:ITVK3", regel::kStrom, A::Rechnung},
    // A second current and coupled currents the dialog never offers.
    {"TV:ITV*", regel::kStrom, A::Reserve},
    {"TV:kmTVB", regel::kKm, A::Anzeige},
    {"TV:Mkm*", regel::kKm, A::Rechnung},
    {"TV:*kmUfw", regel::kFensterKm, A::Rechnung},
    {"TV:TVAbschnitt[].AnfAbstand", regel::kAbstand, A::Rechnung},
    {"TV:TVAbschnitt[].EndAbstand", regel::kAbstand, A::Rechnung},
    {"TV:TVAbschnitt[].*Bkm", regel::kBezugsKm, A::Rechnung},
    {"TV:TVAbschnitt[].*km", regel::kKm, A::Rechnung},
    {"TV:TVAbschnittZahl", R::Whole(2, kIntMax), A::Zahl},
    {"TV:Bild*", kJede, A::Auswahl},
    {"TV:Nah*", kJede, A::Auswahl},
    {"TV:zw*", kJede, A::Auswahl},
    {"TV:FahrKurz3", kJede, A::Reserve},
    {"TV:*Reserve*", kJede, A::Reserve},
    {"TV:NAxME1", regel::kLage, A::Lage},
    // ---------------------------------------------------------------- Strecke
    {"Strecke:Kappa[].Kappa", regel::kKappa, A::Rechnung, true},
    {"Strecke:Gleis[].GleisAnzahl", regel::kGleisAnzahl, A::Rechnung},
    {"Strecke:Gleis[].Fahrltg", kJede, A::Reserve},
    {"Strecke:Erder[].rXX", regel::kRX, A::Rechnung, true},
    {"Strecke:Fehler[].Differenzkm", regel::kDifferenzKm, A::Rechnung},
    // A discontinuity is found by its reference km; the bands' reference km
    // are shown, the calculation takes the bands' own km.
    {"Strecke:Fehler[].FehlBkm", regel::kBezugsKm, A::Rechnung},
    {"Strecke:*[].*Bkm", regel::kBezugsKm, A::Anzeige},
    {"Strecke:*[].*km", regel::kKm, A::Rechnung},
    // The start km is typed without a sign; the others take one.
    {"Strecke:PlanStrecke.Anfkm", regel::kKmOhneVorzeichen, A::Rechnung},
    {"Strecke:PlanStrecke.*km", regel::kKm, A::Rechnung},
    {"Strecke:PlanStrecke.Gleis*", regel::kLage, A::Lage},
    {"Strecke:*Zahl", R::Whole(0, kIntMax), A::Zahl},
    {"Strecke:OLSystem", kJede, A::Auswahl},
    {"Strecke:GlOLA[].OLALtg[].Ltgshoehe", regel::kLeiterHoehe, A::Rechnung},
    {"Strecke:GlOLA[].OLALtg[].Gleishoehe", regel::kLeiterHoehe, A::Rechnung},
    {"Strecke:GlOLA[].OLALtg[].Gleisabstand", regel::kLeiterAbstand, A::Rechnung},
    {"Strecke:GlOLA[].OLALtg[].Glversatz", regel::kLeiterAbstand, A::Rechnung},
    {"Strecke:GlOLA[].OLALtg[].xB", regel::kLaenge, A::Lage},
    {"Strecke:GlOLA[].OLALtg[].yB", regel::kLaenge, A::Lage},
    // Codes the profile table does not know are conductors of no impedance;
    // the calculation names them.
    {"Strecke:GlOLA[].OLALtg[].LtgArt", kJede, A::Auswahl},
    {"Strecke:GlOLA[].OLALtgZahl", R::Whole(0, 30), A::Zahl},
    {"Strecke:GlOLA[].*OLAzahl", R::Whole(0, 30), A::Rechnung},
    {"Strecke:GlOLA[].FltgZahl", R::Whole(0, 30), A::Rechnung},
    {"Strecke:GlOLA[].SchienenZahl", R::Whole(0, 30), A::Rechnung},
    {"Strecke:GlOLA[].*Anteil", R::Decimal(0, 100, "%"), A::Anzeige},
    {"Strecke:GlOLA[].KabelAbstand", regel::kKabelAbstand, A::Rechnung},
    {"Strecke:GlOLA[].Kabeltiefe", regel::kKabeltiefe, A::Rechnung},
    // The offsets of the reference line's profile: shown, computed with by nothing.
    {"Strecke:GlOLA[].OLAxBezugR", regel::kLeiterAbstand, A::Anzeige},
    {"Strecke:GlOLA[].OLAyBezugR", regel::kLeiterHoehe, A::Anzeige},
    {"Strecke:GlOLA[].resI3", kJede, A::Reserve},
    {"Strecke:GlOLA[].res*", kJedeZahl, A::Reserve},
    {"Strecke:GlOLA[].BildBezug1", kJede, A::Auswahl},
    {"Strecke:GlOLA[].BezugsgleisOrd1", kJede, A::Auswahl},
    {"Strecke:GlOLA[].OLA*", regel::kLage, A::Lage},
    // ---------------------------------------------------------------- Signal
    {"Signal:SKabel.Mitlauf", regel::kRK, A::Rechnung},
    // The km each TV takes for a boundary at the signal.
    {"Signal:kmText.km", regel::kKmOhneVorzeichen, A::Rechnung},
    {"Signal:SKabel.Adern", R::Whole(0, 10000), A::Anzeige},
    {"Signal:SKabel.MitlaufIstReserve", kJede, A::Reserve},
    {"Signal:rFFaktor", kJede, A::Auswahl},
    {"Signal:SMast.Lang", regel::kLaenge, A::Lage},
    {"Signal:SAntrieb.*.Status", kJede, A::Auswahl},
    {"Signal:SMast.*.Status", kJede, A::Auswahl},
    // ---------------------------------------------------------------- Stempel
    {"Stempel:StempelbildFaktor", regel::kBildFaktor, A::Lage},
    {"Stempel:**.*km", regel::kKmOhneVorzeichen, A::Anzeige},
    {"Stempel:**.*Stil", kJede, A::Auswahl},
    {"Stempel:**.*Stift", kJede, A::Auswahl},
    {"Stempel:**.Res2?", kJedeZahl, A::Reserve},
    {"Stempel:**.Res*", kJede, A::Reserve},
    {"Stempel:ZeiL.Zei?Winkel", FieldRule::Decimal(-3600, 3600, "°"), A::Lage},
    {"Stempel:**.res*", kJede, A::Reserve},
    {"Stempel:ZeiT.ZeichenGruppe", kJede, A::Auswahl},
    {"Stempel:ZeiT.PfeilRichtung", kJede, A::Auswahl},
    {"Stempel:ZeiT.Knoten*", kJede, A::Auswahl},
    {"Stempel:ZeiL.Klemme*", kJede, A::Auswahl},
    {"Stempel:ZeiL.Knoten*", kJede, A::Auswahl},
    {"Stempel:ZeiArt", kJede, A::Auswahl},
    // ---------------------------------------------------------------- Schriftfeld
    {"Schriftfeld:GV[].GVBetrieb", R::Whole(0, kIntMax, "V"), A::Rechnung},
    {"Schriftfeld:GV[].GVKurz", R::Whole(0, kIntMax, "V"), A::Rechnung},
    {"Schriftfeld:GV[].GVTechnik", kJede, A::Auswahl},
    {"Schriftfeld:GV[].GV??", kJedeZahl, A::Anzeige},
    {"Schriftfeld:GV[].*Bkm", regel::kKm, A::Anzeige},
    {"Schriftfeld:Blattzahl", kJede, A::Anzeige},
    {"Schriftfeld:*Index", kJede, A::Auswahl},
    {"Schriftfeld:**.res1", kJedeZahl, A::Reserve},
    {"Schriftfeld:**.res2", kJedeZahl, A::Reserve},
    {"Schriftfeld:**.res*", kJede, A::Reserve},
    {"Schriftfeld:Inhalt[].*", kJede, A::Anzeige},
    {"Schriftfeld:GV[].GVGrenze", kJede, A::Auswahl},
    {"Schriftfeld:BlauInfo", kJede, A::Auswahl},
    {"Schriftfeld:MehrSeite", kJede, A::Auswahl},
    {"Schriftfeld:Reserve*", kJede, A::Reserve},
    {"Schriftfeld:*Anzahl", R::Whole(0, kIntMax), A::Zahl},
    {"Schriftfeld:*Zahl", R::Whole(0, kIntMax), A::Zahl},
    {"Schriftfeld:schDarst", kJede, A::Auswahl},
    {"Schriftfeld:GVAnzeige", kJede, A::Auswahl},
    {"Schriftfeld:PlanGrenze", kJede, A::Auswahl},
    {"Schriftfeld:EntwurfBest", kJede, A::Auswahl},
    // ---------------------------------------------------------------- every kind
    {"*:**.*Farbe", kJede, A::Farbe},
    {"*:**.*Color", kJede, A::Farbe},
    {"*:**.Farbe", kJede, A::Farbe},
    {"*:**.*Winkel", regel::kWinkel, A::Lage},
    {"*:**.km", regel::kKm, A::Anzeige},
    {"*:**.h", regel::kGroesse, A::Lage},
    {"*:**.w", regel::kGroesse, A::Lage},
    {"*:**.Lang", regel::kGroesse, A::Lage},
    {"*:**.*Hoehe", regel::kGroesse, A::Lage},
    {"*:**.*Breite", regel::kGroesse, A::Lage},
    {"*:**.*Lang", regel::kGroesse, A::Lage},
    {"*:**.*Abstand", regel::kGroesse, A::Lage},
    {"*:**.*Abst", regel::kGroesse, A::Lage},
    {"*:**.Fuss", regel::kGroesse, A::Lage},
    {"*:**.WAWM", regel::kGroesse, A::Lage},
    {"*:**.NA*", regel::kLage, A::Lage},
    {"*:**.*x*", regel::kLage, A::Lage},
    {"*:**.*y*", regel::kLage, A::Lage},
    {"*:**.*X*", regel::kLage, A::Lage},
    {"*:**.*Y*", regel::kLage, A::Lage},
    {"*:**.Zei*", regel::kLage, A::Lage},
    {"*:**.Sch*", regel::kLage, A::Lage},
};

// '*' is any run of characters but '.', "**." any leading part of a path.
bool Passt(std::string_view m, std::string_view s) {
    // Tries the rest of the pattern at the start and after each point: "**.km" fits "km", "a.km"
    // and "a.b.km". i is set on the point and the loop's ++i steps past it.
    if (m.substr(0, 3) == "**.") {
        for (std::size_t i = 0;; ++i) {
            if (Passt(m.substr(3), s.substr(i))) return true;
            const auto p = s.find('.', i);
            if (p == std::string_view::npos) return false;
            i = p;
        }
    }
    while (!m.empty()) {
        if (m.front() == '*') {
            m.remove_prefix(1);
            // The star may take nothing, and grows one character at a time until the rest fits. It
            // tries once at a point and then stops, so "*[].*km" fits "Gleis[].Anfkm" but not
            // "GlOLA[].OLALtg[].xkm", where the second star would have to cross a point.
            for (std::size_t i = 0; i <= s.size(); ++i) {
                if (Passt(m, s.substr(i))) return true;
                if (i < s.size() && s[i] == '.') return false;
            }
            return false;
        }
        if (s.empty()) return false;
        // "?" needs exactly one character, and letters count with their case. A "[" stands for
        // itself, which is why paths must come with their row numbers taken out.
        if (m.front() != '?' && m.front() != s.front()) return false;
        m.remove_prefix(1);
        s.remove_prefix(1);
    }
    return s.empty();
}

// Takes the first fit from the top, so a special row must stand above its family:
// "Signal:SMast.Lang" is found before "*:**.Lang". The pointer leads into the constant table and
// stays good; null says that no row fits.
const WertRegel* Suchen(std::string_view element, std::string_view pfad) {
    for (const WertRegel& r : kRegeln) {
        const auto doppel = r.muster.find(':');
        const std::string_view e = r.muster.substr(0, doppel);
        if (e != "*" && e != element) continue;
        if (Passt(r.muster.substr(doppel + 1), pfad)) return &r;
    }
    return nullptr;
}

// is_transparent, together with std::equal_to<>, lets find take a std::string_view, so a lookup
// builds no std::string; one is made only on insertion.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

} // namespace

// The rows of one record's fields by name, sought once per kind and path:
// a plan's many rows share few paths, and reading stays a hash per field.
struct RegelHalter::Felder {
    // A null row is stored too, so a field without a rule is sought once and not on each record.
    std::unordered_map<std::string, const WertRegel*, TextHash, std::equal_to<>> zeilen;
};

namespace {

RegelHalter::Felder& FelderVon(std::string_view element, std::string_view satzPfad);

} // namespace

std::string BereichText(const FieldRule& r) {
    std::string t = WertText(r.min) + " … " + WertText(r.max);
    if (!r.unit.empty()) t.append(1, ' ').append(r.unit);
    return t;
}

// The last point parts record and field: "Kappa[].Kappa" is looked up under record "Kappa[]" and
// name "Kappa". The path must already be in the table's terms, rows as "[]", the way RegelPfad
// gives it. Null is a normal answer here and is remembered.
const WertRegel* RegelFuer(std::string_view element, std::string_view pfad) {
    const auto punkt = pfad.rfind('.');
    const std::string satz(punkt == std::string_view::npos ? std::string_view() : pfad.substr(0, punkt));
    const std::string_view name = punkt == std::string_view::npos ? pfad : pfad.substr(punkt + 1);
    auto& f = FelderVon(element, satz).zeilen;
    if (auto it = f.find(name); it != f.end()) return it->second;
    const WertRegel* r = Suchen(element, pfad);
    f.emplace(std::string(name), r);
    return r;
}

// Treats a missing row as a mistake in the program and throws std::logic_error, where RegelFuer
// answers null. The table is searched afresh on each call.
FieldRule ZeilenRegel(std::string_view element, std::string_view pfad) {
    const WertRegel* r = Suchen(element, pfad);
    if (!r) throw std::logic_error("no row for " + std::string(element) + ":" + std::string(pfad));
    return r->regel;
}

namespace {

// Both steps, kind and then record path, make their entry on first use. The reference stays good
// while the maps grow, because std::unordered_map does not move its elements and nothing is erased
// here; RegelHalter relies on that when it keeps felder_. It holds only as long as the thread that
// asked.
RegelHalter::Felder& FelderVon(std::string_view element, std::string_view satzPfad) {
    using Karte = std::unordered_map<std::string, RegelHalter::Felder, TextHash, std::equal_to<>>;
    thread_local std::unordered_map<std::string, Karte, TextHash, std::equal_to<>> merk;
    auto e = merk.find(element);
    if (e == merk.end()) e = merk.emplace(std::string(element), Karte{}).first;
    auto f = e->second.find(satzPfad);
    if (f == e->second.end()) f = e->second.emplace(std::string(satzPfad), RegelHalter::Felder{}).first;
    return f->second;
}

} // namespace

// The largest factor at which the picture still fits the plot both ways, capped by the table's
// maximum: 800 x 300 on 1600 x 1200 allows 1600 / 800 = 2 and 1200 / 300 = 4, so at most 2. A
// width or height of 0 or less sets no limit and is not divided by.
double BildFaktorMax(std::int32_t breite, std::int32_t hoehe, double plotX, double plotY) {
    double f = regel::kBildFaktor.max;
    if (breite > 0) f = std::min(f, plotX / breite);
    if (hoehe > 0) f = std::min(f, plotY / hoehe);
    return f;
}

std::string WertText(double v) {
    if (std::isnan(v)) return "keine Zahl";
    if (std::isinf(v)) return v > 0 ? "unendlich" : "-unendlich";
    return FloatToStr(v);
}

// No range is named for a value that is no number, and the unit follows the value alone: "Anteil"
// at 120 in 0 to 100 "%" gives "Anteil 120 % außerhalb 0 … 100".
std::string AusserhalbText(std::string_view name, const FieldRule& r, double v) {
    std::string t(name);
    if (std::isnan(v)) return t + " keine Zahl";
    t += " " + WertText(v);
    if (!r.unit.empty() && std::isfinite(v)) t.append(1, ' ').append(r.unit);
    return t + " außerhalb " + WertText(r.min) + " … " + WertText(r.max);
}

// Turns a key into a path the patterns can fit: "Strecke.Gleis[12].Anfkm" with the prefix
// "Strecke" loses the prefix, then the point, then what stands between the brackets, and becomes
// "Gleis[].Anfkm". A key that does not begin with the prefix keeps its start.
std::string RegelPfad(std::string_view key, std::string_view prefix) {
    if (key.substr(0, prefix.size()) == prefix) key.remove_prefix(prefix.size());
    if (!key.empty() && key.front() == '.') key.remove_prefix(1);
    std::string p;
    p.reserve(key.size());
    for (std::size_t i = 0; i < key.size(); ++i) {
        p += key[i];
        if (key[i] != '[') continue;
        while (i + 1 < key.size() && key[i + 1] != ']') ++i;
    }
    return p;
}

// A record of an element kind's layout: its path in the table's terms, its
// fields' rows and the records within it, each in the order the walk met
// them, so that a record like the one before costs a comparison per field.
struct RegelHalter::Satz {
    std::string pfad;
    std::vector<std::pair<std::string, const WertRegel*>> felder;
    struct Unter {
        std::string name;
        bool zeile;
        // Held by pointer so that the record stays in place when unter grows: offen_ keeps plain
        // pointers to such records.
        std::unique_ptr<Satz> satz;
    };
    std::vector<Unter> unter;
};

bool& RegelHalter::MitSchluesseln() {
    thread_local bool an = false;
    return an;
}

// Starts the walk at the element's root and must run before Betreten or Feld when no keys are
// used, as both read offen_.back(). The layouts live as long as the thread, so a second element of
// the same kind finds the paths and rows the first one met.
void RegelHalter::Beginnen() {
    if (mitSchluesseln_) return;
    thread_local std::vector<std::pair<std::string, std::unique_ptr<Satz>>> arten;
    auto it = std::find_if(arten.begin(), arten.end(), [&](const auto& a) { return a.first == element_; });
    if (it == arten.end()) {
        arten.emplace_back(std::string(element_), std::make_unique<Satz>());
        it = arten.end() - 1;
    }
    offen_.assign(1, Offen{it->second.get()});
}

// Opens the record within the current one and puts it on offen_, from where Verlassen takes it off
// again. zeile parts a row of a list from a single record of the same name, as their paths differ
// by "[]".
void RegelHalter::Betreten(std::string_view name, bool zeile) {
    Offen& o = offen_.back();
    auto& u = o.satz->unter;
    const auto passt = [&](std::size_t i) { return i < u.size() && u[i].zeile == zeile && u[i].name == name; };
    // The same record again (the next row of a list), the next one, else any.
    if (!passt(o.unter) && !passt(++o.unter)) {
        o.unter = 0;
        while (o.unter < u.size() && !passt(o.unter)) ++o.unter;
        if (o.unter == u.size()) {
            // The path as the walk by keys takes it from "key.name[i]".
            const std::string& oben = o.satz->pfad;
            auto s = std::make_unique<Satz>();
            // The "[0]" is there only to be emptied: below "GlOLA[]" a row of "OLALtg" is first
            // "GlOLA[].OLALtg[0]" and then "GlOLA[].OLALtg[]". A number already inside name goes
            // the same way.
            s->pfad = RegelPfad((oben.empty() ? std::string() : oben + ".") + std::string(name) + (zeile ? "[0]" : ""),
                                {});
            u.push_back({std::string(name), zeile, std::move(s)});
        }
    }
    offen_.push_back(Offen{u[o.unter].satz.get()});
}

// The root entry is not taken off, so offen_.back() stays valid for the element's own fields.
void RegelHalter::Verlassen() {
    if (offen_.size() > 1) offen_.pop_back();
}

// With keys this is the path of the record Regel saw last, so this and Pfad are right only once
// Regel has been called for the field.
const std::string& RegelHalter::SatzPfad() const { return mitSchluesseln_ ? satzPfad_ : offen_.back().satz->pfad; }

std::string RegelHalter::Pfad(std::string_view name) const {
    const std::string& satz = SatzPfad();
    return satz.empty() ? std::string(name) : satz + "." + std::string(name);
}

// Finds the row for a field and notes a field without one in ohneRegel_, again at each meeting,
// even if the missing row was remembered. satz counts only in the walk by keys; otherwise the
// record on top of offen_ says where the field belongs.
const WertRegel* RegelHalter::Regel(const std::string& satz, std::string_view name) {
    const WertRegel* r = nullptr;
    if (!mitSchluesseln_) {
        // The next field in the order met, else any field met before, else
        // the table's row, sought once per kind, record and name.
        Offen& o = offen_.back();
        auto& f = o.satz->felder;
        // feld points behind the last field answered. A record that leaves out a field costs one
        // search, after which the following fields match directly again.
        if (o.feld < f.size() && f[o.feld].first == name) {
            r = f[o.feld++].second;
        } else {
            o.feld = 0;
            while (o.feld < f.size() && f[o.feld].first != name) ++o.feld;
            if (o.feld == f.size()) f.emplace_back(std::string(name), Suchen(element_, Pfad(name)));
            r = f[o.feld++].second;
        }
    } else {
        // The path is worked out only when satz changes, so the fields of one record share the
        // work. satzPfad_ must be set before FelderVon and Pfad use it.
        if (!felder_ || satz != satz_) {
            satz_ = satz;
            // The record's path: its key without the element's, rows without their number.
            std::string_view rest(satz);
            if (rest.substr(0, key_.size()) == key_) rest.remove_prefix(key_.size());
            if (!rest.empty() && rest.front() == '.') rest.remove_prefix(1);
            if (rest.find('[') == std::string_view::npos)
                satzPfad_.assign(rest);
            else
                satzPfad_ = RegelPfad(rest, {});
            felder_ = &FelderVon(element_, satzPfad_);
        }
        if (auto it = felder_->zeilen.find(name); it != felder_->zeilen.end()) {
            r = it->second;
        } else {
            r = Suchen(element_, Pfad(name));
            felder_->zeilen.emplace(std::string(name), r);
        }
    }
    if (!r) ohneRegel_.push_back(Pfad(name));
    return r;
}

// A value without a row or within its row passes untouched. One outside is kept with a note where
// Behalten says so, else brought to the nearer bound with a note: 120 in 0 to 100 becomes 100.
void RegelHalter::Feld(const std::string& satz, std::string_view name, std::int32_t& v) {
    const WertRegel* r = Regel(satz, name);
    // A list's count is held by the reader's own caps, which say so.
    if (!r || r->art == WertArt::Zahl || ZeileHaelt(*r, v)) return;
    if (Behalten(r->art)) {
        Belassen(name, double(v), r->regel);
        return;
    }
    // The bounds are double and may have decimals: at a maximum of 99.5 a value of 120 is clamped
    // to 99.5 and cut to 99, and the note names the same 99 that is stored.
    const double neu = std::clamp(double(v), r->regel.min, r->regel.max);
    Gehalten(name, double(v), r->regel, std::trunc(neu));
    v = std::int32_t(std::trunc(neu));
}

// std::clamp would hand a NaN straight back, as it compares false with both bounds, so 0 is
// clamped in its place: a range of 5 to 10 gives 5. An infinite value lands on the bound on its
// side.
void RegelHalter::Feld(const std::string& satz, std::string_view name, double& v) {
    const WertRegel* r = Regel(satz, name);
    if (!r || r->art == WertArt::Zahl || ZeileHaelt(*r, v)) return;
    if (Behalten(r->art)) {
        // A reserve nothing reads is kept without a word.
        if (r->art != WertArt::Reserve) Belassen(name, v, r->regel);
        return;
    }
    // Where it can be drawn: the nearer end, or for no number the place
    // nearest to nought.
    const double neu = std::isnan(v) ? std::clamp(0.0, r->regel.min, r->regel.max)
                                     : std::clamp(v, r->regel.min, r->regel.max);
    // The note comes first, while v still holds the old value.
    Gehalten(name, v, r->regel, neu);
    v = neu;
}

// These two uses are not altered: a clamped input would give a result for a value that is not in
// the plan, and a reserve is only carried along. Counts have already returned in Feld, so what is
// clamped are places, choices, colours and shown values.
bool RegelHalter::Behalten(WertArt art) { return art == WertArt::Rechnung || art == WertArt::Reserve; }

// The path comes from Pfad, so this and Belassen must run while the field's record is still the
// current one.
void RegelHalter::Gehalten(std::string_view name, double war, const FieldRule& r, double neu) {
    hinweise_.push_back(name_ + ": " + Pfad(name) + " war " + WertText(war) + ", außerhalb " + BereichText(r) +
                        "; gesetzt auf " + WertText(neu) + ".");
}

void RegelHalter::Belassen(std::string_view name, double war, const FieldRule& r) {
    hinweise_.push_back(name_ + ": " + Pfad(name) + " ist " + WertText(war) + ", außerhalb " + BereichText(r) +
                        "; so belassen: was damit rechnet, zeigt kein Ergebnis, bis der Wert geändert ist.");
}

} // namespace beb
