#pragma once
#include "core/base/host.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace beb {

// The soil-conductivity tables: the railway lines of "kappa819.csv" and the
// built-in kinds of soil. Both choosers read the same file.

inline constexpr std::string_view KappaDateiName = "kappa819.csv";
// The box shown when the file cannot be read to its end.
inline constexpr std::string_view KappaLeseFehler = "Est ist ein Fehler aufgetreten, der Prozess wird beendet.";

// Rows of the line table; row 0 is never used, so 219 file lines fit.
inline constexpr int kKappaZeilen = 220;
// A soil table is a few kilobytes; anything near this size is not one.
inline constexpr std::size_t kKappaDateiMaxBytes = std::size_t(1) << 20;
// Characters of a file line that are read; the rest of a longer line is skipped.
inline constexpr std::size_t kKappaZeileLang = 250;

// One line of the file.
struct TErdort {
    bool istE = false;   // shown in the line list
    bool IstA = false;   // not used
    std::string Strecke; // the text before the first ";"
    double Kappa = 0;    // 16,7 Hz, S/m
    double Kappa50 = 0;  // 50 Hz, S/m
    std::string EOrt1, EOrt2, EOrt3; // place names of the line text, up to 50 characters each
    std::int32_t Zeile = 0;          // grid row where the line was last shown
};

// The line table as the file left it.
struct KappaDatei {
    std::vector<TErdort> KEE = std::vector<TErdort>(kKappaZeilen);
    std::int32_t EGAnzahl = 0; // lines read + 1; 0 when none was read
    bool gefunden = false;     // there was a file to read
    bool fehler = false;       // the reading stopped at a line it could not take
};

// Splits the line text into its place names: before the first "-" (blanks
// kept), between the first and the second "-", and the rest (both trimmed).
// A text without "-" is one place name, so the filter can find it.
void OrteTeilen(TErdort& e);

// Reads the lines of the file from in. Lines are "text;kappa;kappa50" with
// decimal commas; blank lines are skipped. A line that cannot be taken (no
// two ";", a number that does not convert, a 220th line, a read error) ends
// the reading with fehler set; the lines before it stay. Each line is Windows-
// 1252 unless it is valid UTF-8; a UTF-8 byte-order mark is skipped. Memory
// stays bounded whatever the file holds.
void LeseKappaZeilen(std::istream& in, KappaDatei& d);
// Reads the file at path; a path that cannot be opened is a read error.
KappaDatei LeseKappaDatei(const std::string& path);
// Where the file is: the current folder, then beside the plan, then beside
// the program; "" when it is nowhere.
std::string FindKappaDatei(const HostServices& host, const std::string& planDir);

// The built-in soil table, rows 1 to 10 (row 0 is the grid's title row).
struct KappaErdreich {
    const char* Art;
    double Kappa;
    double Kappa50;
};
extern const std::array<KappaErdreich, 11> KEErdTabelle;

// The line filter: shows the lines one of whose place names begins with the
// first (at most 4) characters of s, or every line when s is empty. A first
// letter a to z, ä, ö or ü of s is made upper case (the text to show back),
// as place names begin.
std::string KappaFiltern(KappaDatei& d, std::string s);

} // namespace beb
