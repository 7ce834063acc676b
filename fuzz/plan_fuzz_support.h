#pragma once
// Host and message service for reading untrusted plans: nothing is looked up
// on disk and nothing is printed, so a run depends on the input bytes alone.
#include "core/base/canvas.h"
#include "core/base/cp1252.h"
#include "core/base/host.h"

#include <optional>
#include <string>

namespace beb::fuzz {

class QuietHost : public HostServices {
public:
    TDate today() const override { return {2026, 12, 12}; }
    std::optional<Size> pictureSize(const std::string&) const override { return std::nullopt; }
    bool fileExists(const std::string&) const override { return false; }
    std::string programDir() const override { return "."; }
    std::string writableDir() const override { return "."; }
};

class QuietMessages : public MessageService {
public:
    int count = 0;
    MsgAnswer show(const std::string&, MsgKind) override {
        ++count;
        return MsgAnswer::Ok;
    }
};

// Takes every drawing call and keeps nothing, so painting a large plan costs
// no memory; text is measured as the recording canvas measures it.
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

} // namespace beb::fuzz
