/*
 * Collects the entries that the Add functions append into one list, built on the first call of
 * Editors, and finds an entry by its form.
 */
#include "core/app/editor_registry.h"

namespace beb {

// Each group of dialogs registers its editors in a file of its own.
void AddSheetExtraEditors(std::vector<EditorEntry>&);
void AddPrintEditors(std::vector<EditorEntry>&);
void AddPlanEditors(std::vector<EditorEntry>& v);
void AddTVEditors(std::vector<EditorEntry>& v);
void AddCalcEditors(std::vector<EditorEntry>&);
void AddLineProjectEditors(std::vector<EditorEntry>&);
void AddElementEditors(std::vector<EditorEntry>&);

const std::vector<EditorEntry>& Editors() {
    // Built once and const from then on, so the pointers EditorByForm hands out into it stay valid
    // until the program ends.
    static const std::vector<EditorEntry> all = [] {
        std::vector<EditorEntry> v;
        // The order of these calls is the order of the entries in the list.
        AddSheetExtraEditors(v);
        AddPrintEditors(v);
        AddPlanEditors(v);
        AddTVEditors(v);
        AddCalcEditors(v);
        AddLineProjectEditors(v);
        AddElementEditors(v);
        return v;
    }();
    return all;
}

// Searches from the front: the first entry with exactly this form wins, and an unknown form gives
// null.
const EditorEntry* EditorByForm(std::string_view form) {
    for (const EditorEntry& e : Editors())
        if (e.form == form) return &e;
    return nullptr;
}

const std::vector<UneditedForm>& FormsWithoutEditor() {
    static const std::vector<UneditedForm> all = {
        {"TStartbildForm", "the splash shows a picture and closes itself"},
        {"TAboutBox", "the about box only shows the program's version and state"},
        {"TQuellEdit", "the base of the element dialogs, never shown on its own"},
        {"THilfeFenster", "the help window only shows the help file; it takes no entries"},
    };
    return all;
}

} // namespace beb
