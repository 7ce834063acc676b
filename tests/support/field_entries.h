#pragma once
// What a user types into a dialog's fields and what the field must show
// after it: hostile entries by field rule, the finding for an entry, and the
// walk over every control a dialog shows on each of its pages.
#include "core/app/editor_registry.h"
#include "core/base/cp1252.h"
#include "core/dialogs/field_rules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace beb::test {

// What a user may type or paste into a field of this rule: both ends of its
// range and one beyond, empty, a lone sign, comma or point, a decimal in a
// whole-number field, a number no field holds, control characters,
// characters outside Windows-1252, a long pasted text and, for a text field,
// its capacity and one more (the last a two-byte character).
inline std::vector<std::string> FeindlicheEingaben(const FieldRule& r) {
    std::vector<std::string> t = {"",   "-",   ",",     ".",         "12.5",           "1,5",
                                  "1E308", "-1E308", "2147483647", "-2147483648", "\t", "\n",
                                  "a\tb\r\nc", "Ω", "\xF0\x9F\x98\x80", std::string(300, 'W')};
    if (r.Number()) {
        for (double v : {r.min, r.max, r.min - 1, r.max + 1})
            if (std::abs(v) < 1e15) t.push_back(FieldShow(r, v));
    } else if (r.capacity > 0 && r.capacity < 1000) {
        t.push_back(std::string(r.capacity, 'K'));
        t.push_back(std::string(r.capacity, 'K') + "L");
        t.push_back(std::string(r.capacity - 1, 'K') + "Ü");
    }
    return t;
}

// Whether a field's text after an entry stands for what the entry asked for
// (the field writes its own form of it: "12,0" for "12", blanks for tabs;
// a field that keeps as many decimals as it shows, the entry rounded to them:
// "1,00" for "0,99505").
inline bool ZeigtEingabe(const FieldRule& r, const std::string& eingabe, const std::string& shown) {
    if (r.Number()) {
        const FieldValue a = FieldRead(r, eingabe), b = FieldRead(r, shown);
        if (!a.ok || !b.ok) return false;
        if (a.value == b.value) return true;
        const std::size_t komma = shown.find(',');
        if (komma == std::string::npos) return false;
        const double stellen = std::pow(10.0, double(shown.size() - komma - 1));
        return std::abs(a.value - b.value) * stellen <= 0.5 + 1e-9;
    }
    return FieldEnter(r, eingabe).text == shown;
}

// What an entry stands for in its field: an angle field (its name ends in
// "Winkel") folds whole turns into 0..359 (5850 is 90), every other field
// takes the entry as it is.
inline std::string Gemeint(std::string_view name, const FieldRule& r, const std::string& eingabe) {
    constexpr std::string_view winkel = "Winkel";
    if (r.kind != FieldKind::Whole || name.size() < winkel.size() || name.substr(name.size() - winkel.size()) != winkel)
        return eingabe;
    const FieldValue v = FieldRead(r, eingabe);
    if (!v.ok) return eingabe;
    const long long w = ((static_cast<long long>(v.value) % 360) + 360) % 360;
    return std::to_string(w);
}

// An entry not yet begun: nothing, or a number's lone minus.
inline bool Unfertig(const FieldRule& r, const std::string& eingabe) {
    std::string_view t = eingabe;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t.empty() || (r.Number() && t == "-");
}

// A text as a finding quotes it: short, control characters visible.
inline std::string Kurz(const std::string& t) {
    std::string k = t.size() > 24 ? t.substr(0, 24) + "…" : t;
    for (char& c : k)
        if (static_cast<unsigned char>(c) < 0x20) c = '~';
    return "'" + k + "'";
}
inline std::string Texte(const std::vector<EditorMessage>& m) {
    std::string t;
    for (const EditorMessage& x : m) t += " [" + x.text + "]";
    return t;
}

// What a field (or grid cell) of rule r did wrong with an entry: it showed
// `vorher`, was given `eingabe` and left, and shows `nachher` with the
// messages m. A refusal says one message (or the dialog's red label says
// why) and shows again what the field had; an entry taken shows what the rule accepts. An emptied field, or one
// left with a lone minus, may show its value again without a word. A field
// that holds no value may stay empty when it says so (leerGesagt: its
// placeholder). A cell that showed the dialog's own text, outside its rule,
// and answers the entry in words of its own (rotGesagt) shows the dialog's
// data again: the coupling-matrix grid notes a typed value and shows the
// calculator's solution.
inline std::vector<std::string> FeldBefund(const FieldRule& r, const std::string& vorher, const std::string& eingabe,
                                           const std::string& nachher, const std::vector<EditorMessage>& m,
                                           bool rotGesagt, bool leerGesagt = false) {
    std::vector<std::string> b;
    if (m.size() > 1) b.push_back(std::to_string(m.size()) + " Meldungen" + Texte(m));
    if (nachher != vorher && !FieldHolds(r, nachher) && !(nachher.empty() && leerGesagt) &&
        !(rotGesagt && !FieldHolds(r, vorher)))
        b.push_back("zeigt " + Kurz(nachher));
    if (nachher == vorher && m.empty() && !rotGesagt && !Unfertig(r, eingabe) && !ZeigtEingabe(r, eingabe, vorher))
        b.push_back("ohne Meldung abgewiesen, zeigt wieder " + Kurz(vorher));
    // A text taken shows as its rule writes it: a field that keeps less than
    // its rule lets it type drops the rest without a word.
    else if (!r.Number() && nachher != vorher && m.empty() && !rotGesagt && !Unfertig(r, eingabe) &&
             !ZeigtEingabe(r, eingabe, nachher))
        b.push_back("ohne Meldung anders genommen, zeigt " + Kurz(nachher));
    return b;
}

// Whether the view says a refusal in a red label of its own (a dialog that
// shows why beside its fields instead of in a message).
inline bool RotGesagt(const AnyView& v) {
    return std::any_of(v.ctl.begin(), v.ctl.end(),
                       [](const ControlView& c) { return c.visible && c.color == clRed && !c.text.empty(); });
}

// Whether the view answers an entry in words of its own elsewhere: a
// control other than the one entered now shows a text that quotes the entry
// (the coupling-matrix window notes a typed value in its memo and shows the
// calculated one again).
inline bool Erwaehnt(const AnyView& vor, const AnyView& nach, std::size_t ausser, const std::string& eingabe) {
    if (eingabe.empty()) return false;
    for (std::size_t k = 0; k < nach.ctl.size() && k < vor.ctl.size(); ++k)
        if (k != ausser && nach.ctl[k].visible && nach.ctl[k].text != vor.ctl[k].text &&
            nach.ctl[k].text.find(eingabe) != std::string::npos)
            return true;
    return false;
}

// What a control is: its kind as its list names it. For a list that names
// no kinds yet, as its view and its name show it (grids, entries, a field
// rule; the prefixes the forms name their widgets with).
inline ControlKind ArtVon(const AnyEditor& ed, std::size_t c, const ControlView& v) {
    if (const ControlKind k = ed.Kind(c); k != ControlKind::Unknown) return k;
    const std::string_view n = ed.Name(c);
    auto vorn = [&](std::string_view p) { return n.substr(0, p.size()) == p; };
    auto drin = [&](std::string_view p) { return n.find(p) != std::string_view::npos; };
    if (!v.grid.cells.empty()) return ControlKind::Grid;
    if (vorn("Page")) return ControlKind::Page;
    if (!v.items.empty() || vorn("RG") || vorn("RB") || vorn("LB") || vorn("ListBox")) return ControlKind::List;
    if (v.rule.Number() || v.rule.capacity != kFreeTextField.capacity || vorn("Edit") || vorn("NE") || vorn("SE"))
        return ControlKind::Edit;
    if (vorn("Color")) return ControlKind::Color;
    if (drin("Button") || drin("Btn") || vorn("SB") || vorn("Kandidat") || vorn("Drucker") || n == "Cancel")
        return ControlKind::Button;
    if (vorn("CB") || vorn("CCB") || vorn("Check")) return ControlKind::Check;
    return ControlKind::Unknown;
}

// Hands f every control the dialog shows and lets act on now, with its
// kind, until the dialog closes; the view is taken anew for each, as f may act.
inline void JedesSichtbare(AnyEditor& ed,
                           const std::function<void(std::size_t, const ControlView&, ControlKind)>& f) {
    for (std::size_t c = 0; c < ed.Count(); ++c) {
        const AnyView v = ed.View();
        if (v.close) return;
        const ControlView& cv = v.ctl[c];
        if (!cv.visible || !cv.enabled) continue;
        f(c, cv, ArtVon(ed, c, cv));
    }
}

// Runs felder on the dialog as it opens and on each page of every page
// control (one that lists no page names: its pages by number), as a walk
// over every field reaches the fields of each page.
inline void AufJederSeite(AnyEditor& ed, const std::function<void()>& felder) {
    felder();
    for (std::size_t p = 0; p < ed.Count(); ++p) {
        if (ArtVon(ed, p, ed.View().ctl[p]) != ControlKind::Page) continue;
        const std::vector<std::string> seiten = ed.View().ctl[p].items;
        for (std::size_t i = 0; i < std::max<std::size_t>(seiten.size(), 8); ++i) {
            ed.ClearMessages();
            ed.Choose(p, int(i), i < seiten.size() ? seiten[i] : std::string());
            felder();
        }
    }
}

// What the binder lets reach the editor of a typed or pasted entry: the
// text as the field's rule takes it, or nothing (the binder refuses it with
// the rule's one message and the field keeps its text).
inline std::optional<std::string> DurchDenBinder(const FieldRule& r, const std::string& eingabe) {
    FieldInput in = FieldEnter(r, eingabe);
    if (!in.accepted) return std::nullopt;
    return std::move(in.text);
}

} // namespace beb::test
