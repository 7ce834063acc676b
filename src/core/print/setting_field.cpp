/*
 * Keeps a number field's text and value apart, so that a wrong or half-typed text can stay visible
 * while the value remains usable. Typing updates both or marks the text as refused; settling ends
 * the entry and puts the kept value back on show. The plot limits are two such fields, whose lower
 * bound is the plan's sheet.
 */
#include "core/print/setting_field.h"

#include <algorithm>
#include <cmath>

namespace beb {

namespace {

// A run of digits too long to read is a number beyond any bound.
bool LongDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

void SettingField::Show(double value) {
    value_ = value;
    text_ = FieldShow(rule_, value);
    refused_ = false;
    refusal_.clear();
    typing_ = false;
}

std::string SettingField::Type(std::string_view text) {
    // Fixed at the first key only: with a minimum of 420 and a value of 1000, typing 500 passes
    // through 5 and 50, and both fall back to 1000.
    if (!typing_) {
        typing_ = true;
        entry_ = value_;
    }
    const FieldInput in = FieldEnter(rule_, text);
    text_ = in.accepted ? in.text : std::string(text);
    FieldValue v;
    if (in.accepted) v = FieldRead(rule_, text_);
    if (v.ok) {
        value_ = v.value;
        refused_ = false;
        refusal_.clear();
        return {};
    }
    const bool above = in.accepted && (v.number ? v.value >= rule_.max && rule_.max > rule_.min : LongDigits(text_));
    if (clampHigh_ && above) {
        Show(rule_.max);
        // Show ended the entry; it goes on here so that entry_ stays the value from before the
        // first key and does not become the maximum.
        typing_ = true;
        return FieldRead(rule_, FieldShow(rule_, rule_.max + 1)).message;
    }
    refused_ = true;
    refusal_ = in.accepted ? v.message : in.message;
    value_ = entry_;
    return {};
}

std::string SettingField::Settle() {
    typing_ = false;
    if (!refused_) {
        text_ = FieldShow(rule_, value_);
        return {};
    }
    // Built before Show, which clears refusal_.
    const std::string message = refusal_ + "; es bleibt " + FieldShow(rule_, value_);
    Show(value_);
    return message;
}

void SettingField::ViewInto(ControlView& v) const {
    v.text = text_;
    v.rule = rule_;
    v.silver = refused_;
    if (rule_.kind == FieldKind::Whole) {
        v.upDown = true;
        v.upDownMin = std::int32_t(rule_.min);
        v.upDownMax = std::int32_t(rule_.max);
    }
}

void PlotLimitFields::SetBlatt(std::int32_t breite, std::int32_t hoehe) {
    // Changes only the rule; text and value stay until Show is called. An unknown sheet of 0 gives
    // a minimum of 1.
    x_.SetRule(FieldRule::Whole(std::clamp(breite, 1, kMaxPlotX), kMaxPlotX, "mm"));
    y_.SetRule(FieldRule::Whole(std::clamp(hoehe, 1, kMaxPlotY), kMaxPlotY, "mm"));
}

void PlotLimitFields::Show(const PrintSettings& s) {
    const auto zeigen = [](SettingField& f, std::int32_t v) {
        const FieldRule& r = f.Rule();
        // With a sheet 420 wide, 300 shows as 420, and 0 as the largest plot.
        f.Show(v > 0 ? std::clamp(double(v), r.min, r.max) : r.max);
    };
    zeigen(x_, s.maxGrenzeX);
    zeigen(y_, s.maxGrenzeY);
}

void PlotLimitFields::Into(PrintSettings& s) const {
    s.maxGrenzeX = std::int32_t(std::lround(x_.Value()));
    s.maxGrenzeY = std::int32_t(std::lround(y_.Value()));
}

std::vector<FieldRefusal> PlotLimitFields::SettleAll() {
    std::vector<FieldRefusal> said;
    if (std::string m = x_.Settle(); !m.empty()) said.push_back({"Plangrenze x", std::move(m)});
    if (std::string m = y_.Settle(); !m.empty()) said.push_back({"Plangrenze y", std::move(m)});
    return said;
}

std::string OneMessage(const std::vector<FieldRefusal>& refused) {
    if (refused.size() == 1) return refused.front().message;
    std::string t;
    for (const FieldRefusal& r : refused) {
        if (!t.empty()) t += "\n";
        t += std::string(r.field) + ": " + r.message;
    }
    return t;
}

} // namespace beb
