#include "core/line/kappa_table.h"

#include "core/base/cp1252.h"
#include "core/base/files.h"
#include "core/base/numtext.h"
#include "core/base/file_lookup.h"

#include <algorithm>
#include <istream>
#include <sstream>

namespace beb {

const std::array<KappaErdreich, 11> KEErdTabelle = {{
    {"", 0, 0},
    {"Schwemmland und leichte Tonerde", 0.2, 0.12},
    {"Ton ohne Schwemmland", 0.1, 0.06},
    {"Mergel", 0.05, 0.03},
    {"poröser Kalk z. B. Kreide", 0.02, 0.012},
    {"Sandstein", 0.01, 0.006},
    {"Quarz", 0.003, 0.0018},
    {"Tonschiefer, Granid", 0.001, 0.0006},
    {"Schiefer, Felsen, vulkanischen Ursprungs", 0.0005, 0.0003},
    {"versorgungstechnisch erschlossene Bereiche (z. B. Großstadte, Industrieanlagen", 1.0, 0.6},
    {"Standard", 0.033, 0.02},
}};

namespace {

constexpr std::size_t kOrtLang = 50;
// Bytes of a line kept while reading: enough for 250 characters of UTF-8.
constexpr std::size_t kRohLang = kKappaZeileLang * 4;

std::string_view Trim(std::string_view s) {
    // As Trim did: blanks and control characters at both ends.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Valid UTF-8; when the line was cut, an incomplete last sequence is allowed.
bool IstUtf8(std::string_view s, bool abgeschnitten) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        if (b < 0x80) n = 1;
        else if (b >= 0xC2 && b <= 0xDF) n = 2;
        else if (b >= 0xE0 && b <= 0xEF) n = 3;
        else if (b >= 0xF0 && b <= 0xF4) n = 4;
        else return false;
        if (i + n > s.size()) return abgeschnitten;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Reads one line (ended by LF, CR LF or CR) and keeps at most kRohLang bytes
// of it. False at the end of the input when there was no line left.
bool ZeileLesen(std::istream& in, std::string& roh, bool& abgeschnitten) {
    roh.clear();
    abgeschnitten = false;
    bool etwas = false;
    for (;;) {
        const int c = in.get();
        if (c == std::char_traits<char>::eof()) return etwas;
        etwas = true;
        if (c == '\n') return true;
        if (c == '\r') {
            if (in.peek() == '\n') in.get();
            return true;
        }
        if (roh.size() < kRohLang)
            roh.push_back(char(c));
        else
            abgeschnitten = true;
    }
}

std::string Dekodieren(const std::string& roh, bool abgeschnitten) {
    if (IstUtf8(roh, abgeschnitten)) return cutChars(roh, kKappaZeileLang);
    return fromCp1252(std::string_view(roh).substr(0, kKappaZeileLang));
}

// Takes one decoded line into e; false when it is not "text;number;number".
bool ZeileNehmen(const std::string& z, TErdort& e) {
    const auto p1 = z.find(';');
    if (p1 == std::string::npos) return false;
    const auto p2 = z.find(';', p1 + 1);
    if (p2 == std::string::npos) return false;
    e.Strecke = z.substr(0, p1);
    if (!TryStrToFloat(std::string_view(z).substr(p1 + 1, p2 - p1 - 1), e.Kappa)) return false;
    if (!TryStrToFloat(std::string_view(z).substr(p2 + 1), e.Kappa50)) return false;
    OrteTeilen(e);
    return true;
}

} // namespace

void OrteTeilen(TErdort& e) {
    const std::string& s = e.Strecke;
    const auto p1 = s.find('-');
    e.EOrt2.clear();
    e.EOrt3.clear();
    if (p1 == std::string::npos) {
        e.EOrt1 = cutChars(s, kOrtLang);
        return;
    }
    e.EOrt1 = cutChars(s.substr(0, p1), kOrtLang);
    const auto p2 = s.find('-', p1 + 1);
    if (p2 == std::string::npos) {
        e.EOrt2 = cutChars(Trim(std::string_view(s).substr(p1 + 1)), kOrtLang);
        return;
    }
    e.EOrt2 = cutChars(Trim(std::string_view(s).substr(p1 + 1, p2 - p1 - 1)), kOrtLang);
    e.EOrt3 = cutChars(Trim(std::string_view(s).substr(p2 + 1)), kOrtLang);
}

void LeseKappaZeilen(std::istream& in, KappaDatei& d) {
    d.gefunden = true;
    std::int32_t EGIndex = 1;
    std::string roh;
    bool abgeschnitten = false;
    bool erste = true;
    while (ZeileLesen(in, roh, abgeschnitten)) {
        if (in.bad()) break;
        // A byte-order mark of a UTF-8 file is no part of the first line.
        if (erste && roh.starts_with("\xEF\xBB\xBF")) roh.erase(0, 3);
        erste = false;
        const std::string z = Dekodieren(roh, abgeschnitten);
        if (Trim(z).empty()) continue; // a blank line holds no line
        if (EGIndex >= kKappaZeilen) {
            d.fehler = true;
            return;
        }
        TErdort& e = d.KEE[std::size_t(EGIndex)];
        e.istE = true;
        e.IstA = false;
        if (!ZeileNehmen(z, e)) {
            d.fehler = true;
            return;
        }
        ++EGIndex;
        d.EGAnzahl = EGIndex;
    }
    if (in.bad()) d.fehler = true;
}

KappaDatei LeseKappaDatei(const std::string& path) {
    KappaDatei d;
    // Only a regular file of a sensible size: a FIFO or device in its place
    // must not hang the chooser.
    ReadFileError err;
    const auto bytes = ReadRegularFile(path, kKappaDateiMaxBytes, err);
    if (!bytes) {
        d.gefunden = true;
        d.fehler = true;
        return d;
    }
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    LeseKappaZeilen(in, d);
    return d;
}

std::string FindKappaDatei(const HostServices& host, const std::string& planDir) {
    return FindSheetFile(host, std::string(KappaDateiName), planDir);
}

std::string KappaFiltern(KappaDatei& d, std::string s) {
    const std::int32_t n = std::min<std::int32_t>(d.EGAnzahl, kKappaZeilen);
    if (s.empty()) {
        for (std::int32_t i = 1; i < n; ++i) {
            d.KEE[std::size_t(i)].istE = true;
            d.KEE[std::size_t(i)].Zeile = 0;
        }
    }
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = char(s[0] - 'a' + 'A');
    // ä, ö, ü in UTF-8 (C3 A4, C3 B6, C3 BC): their capitals lie 0x20 below.
    if (s.size() >= 2 && static_cast<unsigned char>(s[0]) == 0xC3) {
        const unsigned char b1 = static_cast<unsigned char>(s[1]);
        if (b1 == 0xA4 || b1 == 0xB6 || b1 == 0xBC) s[1] = char(b1 - 0x20);
    }
    const long k = long(std::min<std::size_t>(charCount(s), 4));
    const std::string vorn = copyChars(s, 1, k);
    auto passt = [&](const std::string& ort) { return copyChars(ort, 1, k) == vorn; };
    for (std::int32_t i = 1; i < n; ++i) {
        TErdort& e = d.KEE[std::size_t(i)];
        e.istE = s.empty() || passt(e.EOrt1) || passt(e.EOrt2) || (!e.EOrt3.empty() && passt(e.EOrt3));
    }
    return s;
}

} // namespace beb
