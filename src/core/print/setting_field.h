#pragma once
#include "core/base/atom.h"
#include "core/dialogs/control_view.h"
#include "core/dialogs/field_rules.h"
#include "core/dialogs/value_rules.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace beb {

// Largest plot size in mm that the plot-size fields accept.
inline constexpr std::int32_t kMaxPlotX = regel::kPlotBreiteMax;
inline constexpr std::int32_t kMaxPlotY = regel::kPlotHoeheMax;

// The plot-size fields: a plot limit bounds every position of the element
// dialogs, so it is a size, never 0 or less.
inline constexpr FieldRule kPlotXRule = FieldRule::Whole(1, kMaxPlotX, "mm");
inline constexpr FieldRule kPlotYRule = FieldRule::Whole(1, kMaxPlotY, "mm");

// One number field of the print settings, from the user's first key to
// leaving it. The value follows every text that reads within the rule. A text
// that does not stays in the field, marked, while the value goes back to the
// one it had when the user began typing; leaving the field (or confirming
// the dialog) shows that value again, with one message.
class SettingField {
public:
    // clampHigh: a number above the maximum is taken as the maximum at once,
    // which the field then shows (the plot-size fields).
    SettingField(const FieldRule& rule, bool clampHigh) : rule_(rule), clampHigh_(clampHigh) {}

    const FieldRule& Rule() const { return rule_; }
    void SetRule(const FieldRule& r) { rule_ = r; }
    double Value() const { return value_; }
    bool Refused() const { return refused_; }

    // The field shows value (an opening, the program setting it).
    void Show(double value);
    // The user changed the text. Answers the message to say now (empty: none).
    std::string Type(std::string_view text);
    // The field is left: a refused text gives way to the value kept, and the
    // message says so (empty: the text was sound).
    std::string Settle();
    // What the control shows.
    void ViewInto(ControlView& v) const;

private:
    FieldRule rule_;
    bool clampHigh_;
    double value_ = 0;
    std::string text_;
    bool refused_ = false;
    std::string refusal_; // why the text is refused
    bool typing_ = false; // the user has typed since the field was last settled
    double entry_ = 0;    // the value when the typing began
};

// A field put back when its dialog was confirmed: its name and why.
struct FieldRefusal {
    std::string_view field;
    std::string message;
};
// A confirmation refused says so once: the one field's message as it is, or
// each field's with its name, one a line. Empty when nothing was put back.
std::string OneMessage(const std::vector<FieldRefusal>& refused);

// The two plot-size fields the print and the options dialog hold.
class PlotLimitFields {
public:
    // The plan's sheet, in mm: a plot limit holds the sheet, so it is never
    // set below it (0: no sheet known, any size).
    void SetBlatt(std::int32_t breite, std::int32_t hoehe);
    // Shows the limits of s; one that is no size shows as the largest plot,
    // one below the sheet as the sheet.
    void Show(const PrintSettings& s);
    // Writes the limits the fields hold into s.
    void Into(PrintSettings& s) const;
    SettingField& Field(bool y) { return y ? y_ : x_; }
    const SettingField& Field(bool y) const { return y ? y_ : x_; }
    // Settles both fields; the messages of those put back, with their names.
    std::vector<FieldRefusal> SettleAll();

private:
    SettingField x_{kPlotXRule, true};
    SettingField y_{kPlotYRule, true};
};

} // namespace beb
