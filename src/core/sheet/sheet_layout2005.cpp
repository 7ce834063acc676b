// The title block of the guideline layout of 2005: 163 x 60 mm in the
// bottom right corner of the frame, in three columns: change table, parties
// and signatures, revisions and project.
#include "core/base/cp1252.h"
#include "core/base/numtext.h"
#include "core/sheet/sheet_paint.h"
#include "core/sheet/sheet_tables.h"

namespace beb::sheetpaint {

namespace {
constexpr double kSchrift = 1.875; // the small label font
} // namespace

// Measures every position from the frame's right and bottom edges, so the block moves with the
// frame and never scales. The ruling is drawn first, then logos and texts are set into its cells.
// The line loops and the text loops repeat the same pitches, so a changed row height or column
// width must be changed in both.
void PaintLayout2005(SheetPainter& p, const SheetFrame& f) {
    TSchriftfeld& s = p.ctx.s;
    const double R = f.R, B = f.B;
    // The columns are 55, 30 and 78 mm wide, split at b and c. With R = 410 and B = 287, X0 is
    // 247, b 302, c 332, Y0 227, Ym 241 and Yu 272.
    const double X0 = R - 163, b = R - 108, c = R - 78, Y0 = B - 60, Ym = B - 46, Yu = B - 15;

    BlockAnfang(p, X0, Y0, R, B);
    // The one field of s assigned here. It takes the integer frame edges and covers the whole
    // block whatever the number of sheets, unlike the 2006 layout.
    s.FPoints = TRect{f.R - 163, f.B - 60, f.R, f.B};
    const TColor fa = s.SchFarbe;

    // Lines.
    p.Linie(X0, Y0, R, Y0, 2, fa);
    p.Linie(X0, Y0, X0, B, 2, fa);
    p.Linie(b, Y0, b, B, 2, fa);
    p.Linie(c, Y0, c, B, 2, fa);
    p.Linie(b, Ym, R, Ym, 2, fa);
    // Six lines from Y0 + 28 to Y0 + 45.5 make five rows of 3.5 mm: the head and the four
    // signatures.
    for (int k = 8; k <= 13; ++k) p.Linie(b, Y0 + 3.5 * k, c, Y0 + 3.5 * k, 1, fa);
    p.Linie(b + 10, Y0 + 28, b + 10, Y0 + 45.5, 1, fa);
    p.Linie(b + 20, Y0 + 28, b + 20, Y0 + 45, 1, fa);
    // 78 mm / 8 = 9.75 mm: one caption cell and seven revision cells, the last ending at R.
    for (int k = 1; k <= 7; ++k) p.Linie(c + 9.75 * k, Y0 + 7, c + 9.75 * k, Y0 + 14, 1, fa);
    p.Linie(R - 9.75, Y0, R - 9.75, Y0 + 7, 1, fa);
    for (int k = 2; k <= 8; ++k) p.Linie(c, Y0 + 3.5 * k, R, Y0 + 3.5 * k, 1, fa);
    p.Linie(R - 9.75, Y0 + 17.5, R - 9.75, Y0 + 28, 1, fa);
    p.Linie(R - 19.5, Y0 + 17.5, R - 19.5, Y0 + 28, 1, fa);
    p.Linie(c, Y0 + 45.5, R, Y0 + 45.5, 1, fa);
    p.Linie(R - 9.75, B - 7.5, R, B - 7.5, 1, fa);
    p.Linie(R - 9.75, B - 14.5, R - 9.75, B - 4, 1, fa);
    p.Linie(R - 39, B - 4, R - 39, B, 1, fa);
    p.Linie(X0, B - 4, R, B - 4, 1, fa);
    // Together with the line at B - 4, which is Y0 + 56, these give eight bands of 7 mm. The
    // change table fills at most the lower seven, so the top band stays blank.
    for (int k = 1; k <= 7; ++k) p.Linie(X0, Y0 + 7 * k, b, Y0 + 7 * k, 1, fa);
    // Halves only the lower four bands, within the name and date columns; even k fall on the band
    // lines.
    for (int k = 8; k <= 15; ++k) p.Linie(b - 28, Y0 + 3.5 * k, b, Y0 + 3.5 * k, 1, fa);
    for (int k = 1; k <= 4; ++k) p.Linie(b - 7 * k, Y0, b - 7 * k, B, 1, fa);
    p.Linie(X0 + 4, Y0, X0 + 4, B, 1, fa);

    // Operator.
    p.LogoBild(Logo::Betreiber, b + 2, Y0 + 2, b + 11, Y0 + 9);
    p.Text(b + 13, Y0 + 1.5, 5, kLinks, std::string(kBetreiberBereich));
    p.TextIn(b + 2, Y0 + 10, 2.5, kLinks, std::string(kBetreiberKonzern), b, c);

    // Planner.
    const bool planerFirma1 = s.Planverfasser2 == kPlanerFirmen[0];
    const bool pvFirma = planerFirma1 && p.LogoBild(Logo::Planer1, b + 20, Ym + 1, b + 28, Ym + 9);
    // The operator's logo is tried only when the firm's was not wanted or LogoBild returned false.
    const bool pvLogo = pvFirma || p.LogoBild(Logo::Betreiber, b + 20, Ym + 1, b + 28, Ym + 7);
    // Texts beside a logo end before it; the firm's logo reaches further down.
    p.Text(b + 2, Ym + 1, 2, kLinks, "Planverfasser");
    p.TextIn(b + 2, Ym + 5, 2, kLinks, s.Planverfasser1, b, pvLogo ? b + 20 : c);
    // This row starts at Ym + 8, below the operator's logo (to Ym + 7) but still beside the firm's
    // (to Ym + 9), so only pvFirma narrows it.
    p.TextIn(b + 2, Ym + 8, 2.5, kLinks, s.Planverfasser2, b, pvFirma ? b + 20 : c);
    p.TextIn(b + 2, Ym + 11, 2, kLinks, s.Planverfasser3, b, c);

    // Signatures.
    static constexpr double kZeile[4] = {32.3, 35.8, 39.3, 43};
    static constexpr const char* kRolle[4] = {"Bearb.", "Gepr.", "Gez.", "Über."};
    const std::string* namen[4] = {&s.Bearbeiter, &s.Pruefer, &s.Zeichner, &s.Einsteller};
    for (int k = 0; k < 4; ++k) p.Text(b + 1, Y0 + kZeile[k], kSchrift, kLinks, kRolle[k]);
    p.Text(b + 15, Y0 + 28.8, kSchrift, kMitte, "Datum");
    // The fourth row's date cell stays blank while Einsteller is empty; the other three are filled
    // regardless of the names.
    for (int k = 0; k < 4; ++k)
        if (k < 3 || !s.Einsteller.empty()) p.Text(b + 15, Y0 + kZeile[k], kSchrift, kMitte, "XE");
    p.Text(b + 25, Y0 + 28.8, kSchrift, kMitte, "Name");
    for (int k = 0; k < 4; ++k) p.TextIn(b + 25, Y0 + kZeile[k], kSchrift, kMitte, *namen[k], b + 20, c);

    // Contractor.
    const bool auftragFirma1 = s.Auftragnehmer2 == kPlanerFirmen[0];
    const bool anFirma = auftragFirma1 && p.LogoBild(Logo::Auftragnehmer1, b + 20, Yu + 1, b + 28, Yu + 9);
    const bool anLogo = anFirma || p.LogoBild(Logo::Betreiber, b + 20, Yu + 1, b + 28, Yu + 7);
    const double anRechts = anLogo ? b + 20 : c;
    p.Text(b + 2, Yu + 1, kSchrift, kLinks, "Auftragnehmer");
    p.TextIn(b + 2, Yu + 3.5, kSchrift, kLinks, s.Auftragnehmer1, b, anRechts);
    p.TextIn(b + 2, Yu + 8.5, kSchrift, kLinks, s.Auftragnehmer3, b, anFirma ? b + 20 : c);
    // Slanted like a signature, between the rows above and below it (the
    // caption's row when the first row is empty).
    const double anOben = s.Auftragnehmer1.empty() ? Yu + 1 + kSchrift : Yu + 3.5 + kSchrift;
    // The upper limit is Yu + 5.375, or Yu + 2.875 when Auftragnehmer1 is empty; the lower one is
    // where the Auftragnehmer3 row begins.
    p.GedrehtIn(b + 2, Yu + 6, 2, 5, s.Auftragnehmer2, anOben, anRechts, Yu + 8.5, s.SchFarbe, s.SchriftHFarbe);
    p.Text(b + 2, B - 3, kSchrift, kLinks, "Ürspr.");

    // Revisions and project.
    p.Text(R - 6, Y0 + 1, 4, kLinks, s.EntwurfBest ? "E" : "B");
    p.Text(c + 1, Y0 + 7.5, kSchrift, kLinks, "Ausgabe");
    p.Text(c + 1, Y0 + 11, kSchrift, kLinks, "Datum");
    for (int k = 1; k <= 7; ++k) {
        // Both the count and the vector's size bound the loop, since either may be the smaller.
        if (s.IndexAnzahl < k || std::size_t(k) > s.Indexx.size()) break;
        const TIndexSpalte& ix = s.Indexx[std::size_t(k - 1)];
        // An empty entry leaves its cell blank; later revisions keep their own columns.
        if (ix.IndexText.empty()) continue;
        p.TextIn(c + 9.75 * k + 4, Y0 + 7.5, kSchrift, kLinks, ix.IndexText, c + 9.75 * k, c + 9.75 * (k + 1));
        p.Text(c + 9.75 * k + 1, Y0 + 11, kSchrift, kLinks, "XE");
    }
    p.Text(c + 1, Ym + 0.75, kSchrift, kLinks, "ohne Maßstab");
    p.Text(c + 1, Ym + 4.25, kSchrift, kLinks, "Grundschaltung");
    p.Text(R - 19, Ym + 4.25, kSchrift, kLinks, "Ausgabe");
    p.Text(R - 8, Ym + 4.25, kSchrift, kLinks, "Datum");
    p.TextIn(c + 39, Y0 + 29.5, 3.3, kMitte, s.Bahnhof1.t, c, R);
    p.TextIn(c + 39, Y0 + 33.7, 5, kMitte, s.Bahnhof2.t, c, R);
    p.Text(c + 39, Y0 + 39.5, 2, kMitte, "Übersichtsplan der");
    p.Text(c + 39, Y0 + 42, 2, kMitte, "galvanisch durchgeschalteten Verbindungen");
    // Centred between c and the sheet cell's left line, hence c + 34 and not the column's middle
    // at c + 39.
    p.TextIn(c + 34, Y0 + 48, 5, kMitte, s.Plannummer.t, c, R - 9.75);
    p.Text(R - 8, Yu + 1, 2.5, kLinks, "Blatt");
    p.TextIn(R - 6, Yu + 4, 2.5, kLinks, s.Blatt.t, R - 9.75, R);
    p.TextIn(R - 8.5, Yu + 8.25, 2, kLinks, IntToStr(s.Blattzahl) + " Blatt:", R - 9.75, R);
    p.Text(c + 1, B - 3, 2, kLinks, "Ersatz für:");
    p.Text(R - 37.5, B - 3, 2, kLinks, "Ersetzt durch:");

    // Change table: head, then up to seven rows stacked upward from it.
    p.Text(X0 + 1, B - 3, kSchrift, kLinks, "Nr");
    p.Text(X0 + 10, B - 3, kSchrift, kLinks, "Änderung");
    p.Text(b - 27, B - 3, kSchrift, kLinks, "Bearb.");
    p.Text(b - 20, B - 3, kSchrift, kLinks, "Gepr.");
    p.Text(b - 13, B - 3, kSchrift, kLinks, "Abnah.");
    p.Text(b - 6, B - 3, kSchrift, kLinks, "Übern.");
    for (int k = 1; k <= 7; ++k) {
        if (s.AendAnzahl < k || std::size_t(k) > s.Aend.size()) break;
        const TAendZeile& a = s.Aend[std::size_t(k - 1)];
        // Without a first line the whole row is left out, second line, names and dates included.
        // The rows above keep their place and number.
        if (a.AendZeile1.empty()) continue;
        // Row k spans B - 7k - 4 to B - 7k + 3, so the texts start 1 and 4.5 mm below its top. For
        // k = 1 the band is B - 11 to B - 4, with texts at B - 10 and B - 6.5.
        const double y1 = B - 7 * k - 3, y2 = B - 7 * k + 0.5;
        p.TextIn(X0 + 1.5, y1, kSchrift, kLinks, IntToStr(k), X0, X0 + 4);
        p.TextIn(X0 + 5, y1, kSchrift, kLinks, a.AendZeile1, X0 + 4, b - 28);
        p.TextIn(X0 + 5, y2, kSchrift, kLinks, a.AendZeile2, X0 + 4, b - 28);
        // Four columns of 7 mm: name over date.
        const std::string* spalten[4][2] = {
            {&a.Bearber, &a.AendBeDatum}, {&a.Prafer, &a.AendPrDatum}, {&a.Abnahme, &a.AendAbDatum},
            {&a.UebereinS, &a.AendUeDatum}};
        for (int j = 0; j < 4; ++j) {
            const double links = b - 28 + 7 * j;
            p.TextIn(links + 1, y1, kSchrift, kLinks, *spalten[j][0], links, links + 7);
            p.TextIn(links + 1, y2, kSchrift, kLinks, *spalten[j][1], links, links + 7);
        }
    }
}

} // namespace beb::sheetpaint
