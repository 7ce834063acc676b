#pragma once
// Which topic of the help F1 opens on a control: one table for every dialog,
// read by the forms as they are built and by the check of the help file, so
// that a context without a topic, or a topic naming a control that is not
// where it says, cannot go unnoticed.
#include <cstdint>
#include <string_view>
#include <vector>

namespace beb {

struct HelpContextOf {
    std::string_view form;    // the Qt form, as the editor registry names it (or a base form)
    std::string_view control; // a control or page by its object name; "" for the form itself
    std::int32_t context;
};

// Every entry; F1 on a control without one of its own opens the topic of the
// nearest part holding it (its page, its dialog).
const std::vector<HelpContextOf>& HelpContexts();

} // namespace beb
