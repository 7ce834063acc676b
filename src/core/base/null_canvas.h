#pragma once
// A canvas that draws nothing: painting walks the plan and measures text as
// the recording canvas does, but keeps nothing, so painting a large plan costs
// no memory. For the fuzz target and the painting benchmarks.
#include "core/base/canvas.h"
#include "core/base/cp1252.h"

namespace beb {

class NullCanvas : public Canvas {
public:
    std::int32_t PixelsPerInch() const override { return 96; }
    void Polyline(const std::vector<TPoint>&) override {}
    void Polygon(const std::vector<TPoint>&) override {}
    void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void FillRect(const TRect&) override {}
    void Ellipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void Pie(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
             std::int32_t) override {}
    void Arc(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
             std::int32_t) override {}
    void TextOut(std::int32_t, std::int32_t, const std::string&) override {}
    void StretchDraw(const TRect&, const std::string&) override {}
    TSize TextExtent(const std::string& text) override {
        const std::int32_t em = FontEmHeight();
        const std::int32_t advance = Font.Width > 0 ? Font.Width : em / 2;
        return {std::int32_t(charCount(text)) * advance, em};
    }

protected:
    void DoLine(TPoint, TPoint) override {}
};

} // namespace beb
