#pragma once
// Free room on the sheet for a box that a switch shows (a table, a diagram):
// where a drawing inks, kept on a grid of whole plan millimetres, and the
// place nearest to the one asked for where the box meets none of it.
#include "core/base/canvas.h"
#include "core/base/types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace beb {

// A canvas that draws nothing and marks every plan millimetre of the sheet
// (breiteMm x hoeheMm from the origin) that a drawing at zoom (device units
// per plan millimetre, y down, the window's target) inks: the cells of texts,
// filled figures and pictures whole (but the sheet's ground: a filled figure
// over half the sheet counts by its outline), unfilled figures and lines
// along their outlines. Texts are measured as the recording canvas measures them, a
// little wider (most faces' letters are wider than half an em).
class Belegung : public Canvas {
public:
    Belegung(std::int32_t breiteMm, std::int32_t hoeheMm, double zoom);

    std::int32_t PixelsPerInch() const override { return 96; }
    void Polyline(const std::vector<TPoint>& pts) override;
    void Polygon(const std::vector<TPoint>& pts) override;
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void FillRect(const TRect& r) override;
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void Pie(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3, std::int32_t y3,
             std::int32_t x4, std::int32_t y4) override;
    void Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3, std::int32_t y3,
             std::int32_t x4, std::int32_t y4) override;
    void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override;
    void StretchDraw(const TRect& r, const std::string& fileName) override;
    TSize TextExtent(const std::string& text) override;

    // Marks a rectangle of plan millimetres as taken.
    void Belegen(const TRect& mm);
    // Whether any millimetre of r (plan millimetres, Right and Bottom
    // excluded) is taken.
    bool Belegt(const TRect& mm) const;

    // The place nearest to box (its corner moved by whole millimetres) that
    // lies within innerhalb and keeps luft millimetres clear of everything
    // taken; nothing when there is none.
    std::optional<TRect> FreierPlatz(const TRect& box, const TRect& innerhalb, std::int32_t luft = 1) const;

protected:
    void DoLine(TPoint from, TPoint to) override;

private:
    void zelle(double x, double y);
    void strecke(TPoint a, TPoint b);
    void umriss(const std::vector<TPoint>& pts);
    void flaeche(double x1, double y1, double x2, double y2);
    bool gefuellt() const { return Brush.Style != TBrushStyle::bsClear; }
    // A filled figure over half the sheet or more is the sheet's ground,
    // not a part of the plan: only its outline counts.
    bool grund(double x1, double y1, double x2, double y2) const;

    std::int32_t w_, h_;
    double zoom_;
    std::vector<std::uint8_t> belegt_;
};

// Where a box a switch shows goes: where it is asked for when that place is
// on the sheet and free, else the nearest free place, said in hinweis.
struct Platzwahl {
    TRect box;
    std::string hinweis; // empty when the box stays where asked
};
// The place for box (plan millimetres) on a sheet whose drawing area is
// innerhalb, given what the rest of the plan inks; was names the box in the
// note ("Die Tabelle der Gesamtverbindungen"). Where no place is free, the
// box keeps to the sheet as near as it can and the note says it meets
// other parts.
Platzwahl PlatzWaehlen(const Belegung& belegung, const TRect& box, const TRect& innerhalb, const std::string& was);

} // namespace beb
