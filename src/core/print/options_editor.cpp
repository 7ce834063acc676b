#include "core/print/options_editor.h"

#include "core/base/numtext.h"
#include "core/print/print_editor.h"

namespace beb {

OptionsEditor::OptionsEditor(bool GL, bool SAn, PrintSettings& settings)
    : GLA(GL), AAn(SAn), maxGrenzeXText(IntToStr(settings.maxGrenzeX)), maxGrenzeYText(IntToStr(settings.maxGrenzeY)),
      settings_(settings) {}

void OptionsEditor::NEmaxGrenzeXChange(std::string_view text) {
    maxGrenzeXText = std::string(text);
    settings_.maxGrenzeX = PlotLimitChange(maxGrenzeXText, kMaxPlotX);
}

void OptionsEditor::NEmaxGrenzeYChange(std::string_view text) {
    maxGrenzeYText = std::string(text);
    settings_.maxGrenzeY = PlotLimitChange(maxGrenzeYText, kMaxPlotY);
}

} // namespace beb
