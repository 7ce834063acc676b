#pragma once
// A plan opened from the test plans as the program opens it, with what a
// dialog is opened with; "" is a new plan.
#include "core/app/editor_registry.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "plan_test_support.h"
#include "recording_messages.h"

#include <filesystem>
#include <string>

namespace beb::test {

struct Geoeffnet {
    DefaultHost host = FixedHost();
    RecordingMessages msg;
    PrintSettings settings = kStandardPrintSettings;
    PlanDocument doc{host};
    EditorContext ctx{doc, host, msg, settings, {}, {}};

    explicit Geoeffnet(const std::string& plan) {
        if (plan.empty()) doc.NeuesModell();
        else LoadFromFile(doc, (std::filesystem::path(BEB_TEST_DATA) / "plans" / plan).string(), msg);
    }
};

} // namespace beb::test
