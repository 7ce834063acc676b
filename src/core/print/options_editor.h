#pragma once
#include "core/base/atom.h"

#include <string>
#include <string_view>

namespace beb {

// The rules of the options dialog "Optionen setzen": the plan's graphic-list
// and site-sketch switches, and the application-wide plot size. The switches
// are handed back however the dialog was closed.
class OptionsEditor {
public:
    OptionsEditor(bool GL, bool SAn, PrintSettings& settings);

    void CCBGrafListeClick(bool checked) { GLA = checked; }
    void CCBSkizzeAnClick(bool checked) { AAn = checked; }
    // Plot-size fields, the same rule as in the print dialog.
    void NEmaxGrenzeXChange(std::string_view text);
    void NEmaxGrenzeYChange(std::string_view text);

    // What Edit gives back to its var parameters.
    void Result(bool& GL, bool& SAn) const {
        GL = GLA;
        SAn = AAn;
    }

    bool GLA = false;
    bool AAn = false;
    std::string maxGrenzeXText, maxGrenzeYText;

private:
    PrintSettings& settings_;
};

} // namespace beb
