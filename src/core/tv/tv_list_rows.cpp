// The lower half of the graphic list table: the source of interference, one
// block of rows per current case (reduction factors, induced voltage, field
// strength with cable reduction, reduced voltage) and the frame.
#include "core/base/numtext.h"
#include "core/line/strecke.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_paint.h"

#include <string>

namespace beb {

using namespace tvpaint;

namespace {

// What one result block shows of a section record.
struct Block {
    std::string title; // empty for the traction current, whose line is drawn before
    // Labels at the left and right edge in row order: factors, voltage, field strength, reduced
    // voltage. The last two show only while rfzwZeigen is set.
    std::string left[4];
    std::string right[4];
    // The member pointers pick one set of TAbBeleg values (B, K or K3), so that one lambda draws
    // all three blocks. They are filled by position: two swapped doubles would still compile. rX
    // is not among them because the blocks share it.
    double TAbBeleg::*rS;
    double TAbBeleg::*rE;
    bool TAbBeleg::*nah;
    double TAbBeleg::*korr;
    double TAbBeleg::*U;
    double TAbBeleg::*E;
    double TAbBeleg::*rK;
    double TAbBeleg::*UR;
    // Holds the slash as well as the unit, since the cell puts its two numbers directly around
    // this text.
    const char* fieldUnit;
};

std::string Volt(double v) { return FormatFloat("#,##0.0 ", v) + "V"; }

// The current, where it acts and the picture it follows ("gemäß Bild 11").
// The proportional split has no picture: the current is "anteilig", said
// before the kilometre, which would otherwise read as a percentage.
std::string CaseLine(const char* head, double current, double km, std::int32_t bild, std::int32_t proportional,
                     std::int32_t first) {
    // The callers pass their own code for proportional: 4 for the traction current, 3 for the
    // short circuits. When bild equals it, the function returns before StromBild is asked;
    // otherwise the picture text follows the kilometre.
    const std::string strom = head + FormatFloat("#,##0.000 kA", current);
    if (bild == proportional) return strom + " anteilig" + FormatFloat(" am km  ##0.000", km);
    return strom + FormatFloat(" am km  ##0.000", km) + " gemäß " + StromBild(bild, proportional, first);
}

} // namespace

void TTeilVerb::DrawListResults(Canvas& c, double z, TDarstellung d) const {
    const Painter p(*this, c, z, d);
    const TVMasse m = Masse(d);
    const std::int32_t zwb = m.zwb, zwgrafik = m.zwgrafik, zwze = m.zwze, zwrf = m.zwrf;
    const std::int32_t zwz2 = m.zwz2, zwz3 = m.zwz3, UFZahl = m.UFZahl, UKZahl = m.UKZahl, UK3Zahl = m.UK3Zahl;
    // Entry 0 is the end entry, so the sections are 1 to n - 1: n = 3 means two columns.
    const std::size_t n = EntryCount(*this);
    const double X = NAxGL, Y = NAyGL, ze = zwze;
    const double w = double(zwschritt) * 4;
    const double xEnd = X + zwb;
    const double xRight = xEnd - zwschrift + 1;
    // Section 1 starts right after the label column; with w = 20, section 3 starts 40 further on.
    // i must be at least 1, as i - 1 is unsigned and would wrap.
    auto xCol = [&](std::size_t i) { return X + zwschrift + double(i - 1) * w; };
    auto lt = [&](double x, double y, std::int32_t align, const std::string& s) {
        p.rotated(x, y, 0, 0, align, 3, 180, s, p.fg(), clWhite);
    };
    // A title line keeps within the list's width: smaller, then cut with "…".
    auto titleLine = [&](double top, const std::string& s) {
        // The 2 taken off leaves one unit of margin on each side. If the text comes back empty,
        // the line is left out.
        if (const EingepassterText e = p.eingepasst(3, xEnd - X - 2, s); !e.text.empty())
            p.text(X + 1, top + 1, 0, 0, kTopLeft, e.hoehe, e.text);
    };
    auto rule = [&](double y, std::int32_t width) { p.line(X, y, xEnd, y, width); };

    // Source line and traction-current line.
    const double Z0 = Y + zwgrafik + 3 * ze + zwrf;
    std::string source;
    // The missing system is tested first because the last branch dereferences the pointer. A
    // non-empty FahrltgKBez replaces the name, voltage and network text altogether.
    if (!StrBezugSystem) {
        source = "das Stromsystem fehlt";
    } else if (!FahrltgKBez.empty()) {
        source = "2.System: " + FahrltgKBez;
    } else {
        const TStrecke& s = *StrBezugSystem;
        source = "2. Beeinflussungsquelle Fahrleitungssystem: " + s.BezText.t +
                 (s.Frequenz ? "    Elektrische Traktion 15 kV 16,7 Hz"
                             : "    Elektrische Traktion 25 kV/Starkstrom 50 Hz");
        switch (s.OLSystem) {
        case 1: source += ", zentrales Netz"; break;
        case 2: source += ", dezentrales Netz"; break;
        case 3: source += ", 3.System"; break;
        case 4: source += ", 4.System"; break;
        default: break;
        }
    }
    titleLine(Z0, source);
    titleLine(Z0 + ze, BStrom ? CaseLine("    Fahrstrom IF  = ", ITVB, kmTVB, BildIB, 4, 11) : "    kein Fahrstrom");

    const bool multi = StrBezugSystem && StrBezugSystem->Beproo;
    const std::string prefix = multi ? "KoF/" : "";

    // One block: its title line at `top` (when it has one), rows from Z on.
    auto block = [&](const Block& b, double top, double Z, std::int32_t rows) {
        if (!b.title.empty()) titleLine(top, b.title);
        // The texts follow rfzwZeigen while the rules follow rows, so the counts from Masse must
        // agree with that flag, or values and grid drift apart.
        const int shown = rfzwZeigen ? 4 : 2;
        for (int r = 0; r < shown; ++r) {
            lt(X + 1, Z + r * ze + 1, kTopLeft, b.left[r]);
            lt(xRight, Z + r * ze + 1, kTopLeft, b.right[r]);
        }
        for (std::size_t i = 1; i < n; ++i) {
            const TAbBeleg& B = TVBRech[i];
            const double x = xCol(i);
            const double xm = x + w / 2 + 1;
            p.line(x, Z, x, Z + rows * ze);
            lt(xm, Z + 1, kTopCentre,
               FormatFloat("0.00", B.*b.rS) + " / " + FormatFloat("0.00", B.rX) + " / " +
                   FormatFloat("0.00", B.*b.rE));
            std::string korr;
            // In the near zone the factor is a fixed text and korr is not read. The plus binds
            // only to the other branch, so the literal carries its own slash.
            if (multi) korr = B.*b.nah ? "1,000/" : FormatFloat("0.000", B.*b.korr) + "/";
            // Voltages only as results of the inputs; else the mark of why not.
            const TErgebnis& e = B.Ergebnis;
            lt(xm, Z + ze + 1, kTopCentre, e.Zelle([&] { return korr + FormatFloat("0.0", B.*b.U) + "V"; }));
            if (rfzwZeigen) {
                lt(xm, Z + 2 * ze + 1, kTopCentre,
                   e.Zelle([&] { return FormatFloat("0.0", B.*b.E) + b.fieldUnit + FormatFloat("0.00", B.*b.rK); }));
                lt(xm, Z + 3 * ze + 1, kTopCentre, e.Zelle([&] { return FormatFloat("0.0", B.*b.UR) + "V"; }));
            }
        }
        // Heavy rule on top, thin ones between the rows: four rows get three. The bottom edge is
        // left to the next heavy rule or the frame.
        rule(Z, 2);
        for (std::int32_t r = 1; r < rows; ++r) rule(Z + r * ze, 1);
        // Right edge of the last section, where a section n would begin. With n = 0 xCol would
        // wrap, so the line then closes the label column.
        const double xn = n >= 1 ? xCol(n) : X + zwschrift;
        p.line(xn, Z, xn, Z + rows * ze);
    };

    const std::string red = "reduzierte Sp." + TV;
    if (BStrom) {
        const Block b{{},
                      {"Gleisreduktion", prefix + "Spannung UF", "Feldstärke / rKF", red},
                      {"rSF / rX / rEF", "UF" + TV + "   " + Ergebnis.Zelle([&] { return Volt(UTVB); }), "EF / rKF" + TV,
                       "UFred" + TV + "   " + Ergebnis.Zelle([&] { return Volt(UTVRB); })},
                      &TAbBeleg::rSB,
                      &TAbBeleg::rEB,
                      &TAbBeleg::NahbereichB,
                      &TAbBeleg::KorrfB,
                      &TAbBeleg::UB,
                      &TAbBeleg::EB,
                      &TAbBeleg::rKB,
                      &TAbBeleg::URB,
                      "V/km / "};
        // The source and current lines take the first two rows from Z0. The 0 for top goes unused,
        // as the empty title skips that line.
        block(b, 0, Z0 + 2 * ze, UFZahl - 2);
    }
    const double z2 = zwz2;
    rule(z2, 2);

    if (TKS1) {
        const Block b{CaseLine("3. 1.Kurzschluss = ", ITVK, MkmKS1, BildIK, 3, 15),
                      {"Gleisreduktion", prefix + "Spannung UK", "Feldstärke / rKK", red},
                      {"rSK / rX / rEK", "UK" + TV + "   " + Ergebnis.Zelle([&] { return Volt(UTVK); }), "EK / rKK" + TV,
                       "UKred" + TV + "   " + Ergebnis.Zelle([&] { return Volt(UTVRK); })},
                      &TAbBeleg::rSK,
                      &TAbBeleg::rEK,
                      &TAbBeleg::NahbereichK,
                      &TAbBeleg::KorrfK,
                      &TAbBeleg::UK,
                      &TAbBeleg::EK,
                      &TAbBeleg::rKK,
                      &TAbBeleg::URK,
                      "V/km /"};
        block(b, z2, z2 + ze, UKZahl - 2);
        // Closes the block of one title row and UKZahl - 2 value rows: with UKZahl = 6 the values
        // start at z2 + ze and end at z2 + 5 * ze.
        rule(z2 + (UKZahl - 1) * ze, 2);
    }
    if (TKS2) {
        const double z3 = zwz3;
        const Block b{CaseLine("4. 2.Kurzschluss = ", ITVK3, MkmKS2, BildIK3, 3, 15),
                      {"Gleisreduktion", prefix + "Spann. UK3", "Feldstärke /rKK3", red},
                      {"rSK3 / rX / rEK3", "UK3" + TV + "   " + Ergebnis.Zelle([&] { return Volt(UTVK3); }), "EK3 / rKK3" + TV,
                       "UK3red" + TV + " " + Ergebnis.Zelle([&] { return Volt(UTVRK3); })},
                      &TAbBeleg::rSK3,
                      &TAbBeleg::rEK3,
                      &TAbBeleg::NahbereichK3,
                      &TAbBeleg::korrfK3,
                      &TAbBeleg::UK3,
                      &TAbBeleg::EK3,
                      &TAbBeleg::rKK3,
                      &TAbBeleg::URK3,
                      "V/km / "};
        block(b, z3, z3 + ze, UK3Zahl - 2);
    }

    // Frame around the whole table.
    const double H =
        double(zwgrafik) + zwrf + (double(UFZahl) + UKZahl + UK3Zahl + 1) * ze;
    // Below the graphic and zwrf, H counts 3 rows above Z0, UFZahl rows from there, and UKZahl - 1
    // and UK3Zahl - 1 for the short circuits, hence the + 1. With 6 in each count: 3 + 6 + 5 + 5 =
    // 19 = 18 + 1.
    p.frame(X, Y, xEnd, Y + H, 2);
}

} // namespace beb
