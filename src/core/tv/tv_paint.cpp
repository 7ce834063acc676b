// Drawing of a partial connection: the frame of Paint (preparation,
// selection frames, sort marks, order of the steps), the plan sketch with its
// cable line, boundaries, distances, section names and kilometres, and the
// warnings drawn last. The other steps live in tv_currentbox.cpp,
// tv_ztable.cpp, tv_list_paint.cpp and tv_nearzone_paint.cpp.
#include "core/base/canvas.h"
#include "core/base/cp1252.h"
#include "core/base/numtext.h"
#include "core/line/strecke.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_calc.h"
#include "core/tv/tv_paint.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace beb {

using namespace tvpaint;

namespace {

using TD = TDarstellung;

constexpr TColor kSelectionFill = TColor(0xF0CAA6); // light blue behind a selected part

// A selection frame: light-blue filled dotted outline; while the part is
// dragged a grey one over it with the corner's coordinates.
void SelectionFrame(const Painter& p, const TRect& R, TColor pen, bool dragging, double textDy) {
    auto outline = [&](std::int32_t width, TColor colour, TColor fill) {
        p.quad(0, 0, R.Left, R.Top, R.Right, R.Top, R.Right, R.Bottom, R.Left, R.Bottom, width, colour,
                  TPenStyle::psDot, fill, TBrushStyle::bsSolid);
    };
    outline(1, pen, kSelectionFill);
    if (!dragging) return;
    outline(2, clMaroon, clGray);
    p.text(R.Left, R.Top, 2, textDy, kTopLeft, 5, std::to_string(R.Left) + "," + std::to_string(R.Top), clRed,
           clWhite);
}

} // namespace

void TTeilVerb::Paint(Canvas& CanvasRef, double InitZoom, TDarstellung DarSt, std::int32_t, std::int32_t) {
    Canvas& c = CanvasRef;
    const double z = InitZoom;

    // 1. Preparation, for every target.
    c.Pen.Width = 1;
    c.Font.Name = "Arial";
    c.Font.Color = clRed;
    // Every drawing relies on the end entry and the first section.
    if (TVAbschnitt.size() < 2 || EntryCount(*this) < 1) return;

    // 2. and 3. Selection frames and sort marks.
    DrawSelection(c, z, DarSt);

    // 4. The steps.
    if ((DarSt == TD::stPlan || DarSt == TD::stDruck) && BezText.ist && SketchDrawn())
        DrawSketch(c, z, DarSt);
    if (DarSt == TD::stListe || DarSt == TD::stListDruck) DrawList(c, z, DarSt);
    DrawNearZones(c, z, DarSt);
    DrawWarnings(c, z, DarSt);
}

bool TTeilVerb::SketchDrawn() const {
    return TVSkizzeZeigen && !TVAbschnitt.empty() && TVAbschnitt[0].Typ == TAbschnittArt::NSignal;
}

void TTeilVerb::DrawSelection(Canvas& c, double z, TDarstellung d) const {
    const Painter p(*this, c, z, d);
    const TVMasse m = Masse(d);
    const TRect& Bereichkm = m.Bereichkm;
    const TRect& Bereich2 = m.Bereich2;
    const bool planOrList = d == TD::stPlan || d == TD::stListe;
    if (planOrList && BezText.ist && TVSkizzeZeigen && Marked())
        SelectionFrame(p, FPoints, clBlue, ZiehTVAbschnitt, 2);
    // On the plan the current box and the table are laid out only where the
    // sketch draws them; elsewhere their sizes would be an earlier layout's.
    const bool boxes = d == TD::stListe || (BezText.ist && SketchDrawn());
    if (d == TD::stPlan && boxes && Marked() && StromZeigen) SelectionFrame(p, Bereichkm, clRed, ZiehTVStrom, -8);
    if (planOrList && boxes && Marked() && ZWZeigen) SelectionFrame(p, Bereich2, clRed, ZiehTVZWerte, -8);

    // Sort marks: the boundary picked as the start of the sorting.
    const std::int32_t s = TVSortStart;
    const std::int64_t n = std::int64_t(EntryCount(*this));
    if (s < 0 || s >= n) return;
    const double px = TVAbschnitt[std::size_t(s)].NAxKabel;
    const double py = BezText.y;
    auto mark = [&](double dx) {
        p.triangle(px, py, 0, 0, 0, -3, dx, 0, 3, clLime, clYellow);
        p.triangle(px, py, 0, 0, 0, 3, dx, 0, 3, clLime, clYellow);
    };
    if (TVSort && s >= 1) mark(15);
    if (s >= 2 || s == 0) mark(-15);
}

void TTeilVerb::DrawSketch(Canvas& c, double z, TDarstellung d) const {
    const Painter p(*this, c, z, d);
    const std::size_t n = EntryCount(*this);
    const double L = d == TD::stDruck ? 15 : 20;
    const double y = BezText.y;
    const double ykm = NAykmZW;

    for (std::size_t i = 1; i < n; ++i) {
        const TAbschnitt& S = TVAbschnitt[i];
        const TAbBeleg& B = TVBRech[i]; // read only: unused conductor values stay unheld
        // A profile picture repeated from the section before is drawn once
        // (Anordnen keeps it so; computed here for a TV not laid out yet).
        const std::int32_t oBild = i >= 2 && B.OBild == TVBRech[i - 1].OBild ? 0 : B.OBild;
        const double xa = S.NAxKabel;
        const double xe = SectionEndX(*this, i, n);

        // Currents of the chosen case in the line's cross-section picture.
        if (StrBezugSystem) {
            switch (FahrKurz3) {
            case 0:
                StrBezugSystem->KabelZeichnen(c, z, d, B.KAOLAAbstand, ITVB, oBild, 0, B.ArtV.rows(), B.ILB.rows(),
                                              B.ErdstromBB);
                break;
            case 1:
                StrBezugSystem->KabelZeichnen(c, z, d, B.KAOLAAbstand, ITVK, oBild, 1, B.ArtV.rows(), B.ILK.rows(),
                                              B.ErdstromKK);
                break;
            case 2:
                StrBezugSystem->KabelZeichnen(c, z, d, B.KAOLAAbstand, ITVK3, oBild, 2, B.ArtV.rows(),
                                              B.ILK3.rows(), B.ErdstromK3);
                break;
            default: break;
            }
        }
        p.line(xa, y, xe, y);
        p.line(xa, y - 5, xa, y + 5);
        // Each text keeps within its section, smaller, then cut with "…":
        // the name takes its width; the two distances too where both fit
        // side by side, else each its half.
        const double mitte = (xa + xe) / 2;
        const bool sichtbar = p.zeigt(std::min(xa, xe) - 1, y - 9, std::max(xa, xe) + 1, y + 5);
        const auto inZelle = [&](double x, double dx, double dy, std::int32_t align, double links, double rechts,
                                 const std::string& t) {
            const double breite = ZellenBreite(x + dx, align, links, rechts);
            // A section out of view is not measured: nothing of it shows.
            if (!sichtbar || p.passtSicher(3, breite, t)) return p.text(x, y, dx, dy, align, 3, t);
            const EingepassterText e = p.eingepasst(3, breite, t);
            if (!e.text.empty()) p.text(x, y, dx, dy, align, e.hoehe, e.text);
        };
        const std::string anf = std::to_string(S.AnfAbstand), ende = std::to_string(S.EndAbstand);
        constexpr double kLuft = 2 + 1.2; // the offsets from the ticks, and air on each side
        const bool nebeneinander = !sichtbar || p.passtSicher(3, xe - xa - kLuft, anf + ende) ||
                                   p.breite(3, anf) + p.breite(3, ende) + kLuft <= xe - xa;
        inZelle(xa, 1, 1, kTopLeft, xa, nebeneinander ? xe : mitte, anf);
        inZelle(xe, -1, 1, kTopRight, nebeneinander ? xa : mitte, xe, ende);
        inZelle(mitte, 0, -5, kTopCentre, xa, xe, SectionName(*this, i));
        p.km(xa, ykm, FormatFloat("#,##0.000", S.Anfkm));
        p.line(xa, ykm, xa, ykm + L);
    }
    const double xEnde = TVAbschnitt[0].NAxKabel;
    p.line(xEnde, y - 5, xEnde, y + 5);

    const std::string name = cutChars("TV " + BezText.t, 53);
    const double x1 = TVAbschnitt[1].NAxKabel;
    if (TVBezeichAnzeige)
        p.text(x1, y, -5, 3, kBottomRight, 3, name);
    else
        p.text(x1, y, 5, 1, kTopLeft, 3, name);

    if (StromZeigen) DrawCurrentBox(c, z, d);
    if (ZWZeigen) DrawIntermediateTable(c, z, d);
}

void TTeilVerb::DrawWarnings(Canvas& c, double z, TDarstellung d) const {
    const Painter p(*this, c, z, d);
    // Each warning one line below the one before, so that all can be read.
    double unten = -3; // the first warning's bottom 6 below the label
    std::vector<std::string> gesagt;
    // What the warnings keep clear of, as drawn just before: the
    // intermediate-values table and the current box. A warning that would
    // cover one goes below it, and the ones after it follow.
    std::vector<TRect> frei;
    if ((d == TD::stPlan || d == TD::stDruck) && BezText.ist && SketchDrawn()) {
        const TVMasse m = Masse(d);
        if (ZWZeigen)
            frei.push_back(TRect{NAxZW, NAyZW, Clamp32(std::int64_t(NAxZW) + m.zwb),
                                 Clamp32(std::int64_t(NAyZW) + m.zwh + m.zwze)});
        if (StromZeigen) frei.push_back(m.Bereichkm);
    }
    auto warn = [&](const std::string& s, double h = 8) {
        if (std::find(gesagt.begin(), gesagt.end(), s) != gesagt.end()) return;
        gesagt.push_back(s);
        unten += h + 1;
        const double links = double(BezText.x) + 20, rechts = links + TextBreite(c, d, h, s, z);
        for (std::size_t n = 0; n <= frei.size(); ++n) {
            bool weiter = false;
            for (const TRect& r : frei) {
                const double oben = double(BezText.y) + unten - h, fuss = double(BezText.y) + unten;
                if (links < r.Right && rechts > r.Left && oben < r.Bottom && fuss > r.Top) {
                    unten = double(r.Bottom) - BezText.y + h + 1;
                    weiter = true;
                }
            }
            if (!weiter) break;
        }
        p.text(BezText.x, BezText.y, 20, unten, kBottomLeft, h, s, clRed, p.bg());
    };
    if (!StrBezugSystem) warn("keine Streckenzuordnung");
    if (TVAbschnitt[0].Typ == TAbschnittArt::NFehlt) warn("kein Signal am Ende zugeordnet");
    if (TVAbschnitt[1].Typ == TAbschnittArt::NFehlt) warn("kein Signal am Anfang zugeordnet");
    // A TV whose voltages are in error says why on the sheet as well, not only
    // "Fehler" in its tables, so that the printout carries the reason; the
    // reasons the warnings above already give are not said twice.
    const std::string& g = Ergebnis.Grund;
    if (Ergebnis.Zustand == ErgebnisZustand::Fehler && !g.empty() && g != kFehlerAnfangssignal &&
        g != kFehlerEndsignal && g != kFehlerBezugsstrecke)
        warn(g, 4); // at the size of the TV's own texts: a reason can be long
}

} // namespace beb
