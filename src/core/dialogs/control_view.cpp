/*
 * Small helpers for the views that dialogs hand to their forms: whether typed text may stay in a
 * field, bounds-checked access to grid cells and their editors, and captions containing user text.
 * A grid stores each distinct editor once, and its cells refer to it by a small number.
 */
#include "core/dialogs/control_view.h"

namespace beb {

bool KeepsTypedText(const ControlView& v, const std::string& typed) {
    if (v.keepTyped || typed == v.text) return true;
    // An emptied field shows what it is read as.
    if (typed.empty() || !v.rule.Number()) return false;
    // Two spellings of one number count as equal, but only if both can be read.
    const FieldValue a = FieldRead(v.rule, typed);
    const FieldValue b = FieldRead(v.rule, v.text);
    return a.ok && b.ok && a.value == b.value;
}

// Rows may differ in length; a position outside yields a static empty string, so the returned
// reference stays valid.
const std::string& GridView::Cell(int r, int c) const {
    static const std::string kEmpty;
    if (r < 0 || r >= rows()) return kEmpty;
    const auto& row = cells[std::size_t(r)];
    return c >= 0 && std::size_t(c) < row.size() ? row[std::size_t(c)] : kEmpty;
}

// Cells hold the editor's index plus one, with 0 for none: 3 means editors[2]. The pointer can
// dangle after SetEdit adds an editor.
const CellEdit* GridView::EditOf(int r, int c) const {
    if (r < 0 || std::size_t(r) >= edit.size() || c < 0) return nullptr;
    const auto& row = edit[std::size_t(r)];
    if (std::size_t(c) >= row.size() || row[std::size_t(c)] == 0) return nullptr;
    const std::size_t k = row[std::size_t(c)] - 1u;
    return k < editors.size() ? &editors[k] : nullptr;
}

void GridView::SetEdit(int r, int c, const CellEdit& e) {
    if (r < 0 || c < 0) return;
    std::size_t k = 0;
    while (k < editors.size() && !(editors[k] == e)) ++k;
    if (k == editors.size()) {
        // The number must fit a byte: the 255th editor has index 254 and is stored as 255. Editors
        // already listed can still be assigned.
        if (editors.size() >= 255) return; // more kinds of cell than a grid has columns
        editors.push_back(e);
    }
    if (edit.size() <= std::size_t(r)) edit.resize(std::size_t(r) + 1);
    auto& row = edit[std::size_t(r)];
    if (row.size() <= std::size_t(c)) row.resize(std::size_t(c) + 1, 0);
    row[std::size_t(c)] = std::uint8_t(k + 1);
}

std::string CaptionText(std::string_view userText) {
    std::string out;
    out.reserve(userText.size());
    for (const char c : userText) {
        out += c;
        if (c == '&') out += '&';
    }
    return out;
}

// Position and length count bytes after doubling: "Gleis " before "A&B" gives nameAt 6 and
// nameLength 4. The text after the name must not point into v.text, which is overwritten first.
void NameCaption(ControlView& v, std::string_view before, std::string_view name, std::string_view after) {
    const std::string shown = CaptionText(name);
    v.text.assign(before);
    v.nameAt = std::int32_t(v.text.size());
    v.nameLength = std::int32_t(shown.size());
    v.text += shown;
    v.text += after;
}

std::vector<std::string> MessageTexts(const std::vector<EditorMessage>& m) {
    std::vector<std::string> t;
    t.reserve(m.size());
    for (const EditorMessage& x : m) t.push_back(x.text);
    return t;
}

} // namespace beb
