#include "core/plan/ufw_import.h"

#include "core/base/cp1252.h"
#include "core/base/errors.h"
#include "core/plan/plan_document.h"
#include "core/plan/soundness.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <new>
#include <set>

namespace beb {

namespace {

constexpr std::size_t kNameCap = 50;

// The coordinates a stamp keeps in plan millimetres; kmText lies relative to M.
template <class F> void eachPoint(TStempel& s, F f) {
    f(s.ZeiL.ZeiMX, s.ZeiL.ZeiMY);
    f(s.ZeiL.ZeiAX, s.ZeiL.ZeiAY);
    f(s.ZeiL.ZeiCX, s.ZeiL.ZeiCY);
    f(s.BezText.x, s.BezText.y);
    f(s.ZeiT.IndexX, s.ZeiT.IndexY);
    f(s.ZeiT.SchX, s.ZeiT.SchY);
    f(s.Null.X, s.Null.Y);
}

// Within what the drawing takes: a sketch from elsewhere brings nothing further.
bool fits(std::int64_t v) { return v >= -kZeichenGrenze && v <= kZeichenGrenze; }

struct End {
    char letter;
    TIDText* text;
    std::string* bez;
    TStempel** partner;
};

std::array<End, 4> ends(TStempel& s) {
    return {{{'A', &s.StempAFF, &s.StempABez, &s.StempelA},
             {'B', &s.StempBFF, &s.StempBBez, &s.StempelB},
             {'C', &s.StempCFF, &s.StempCBez, &s.StempelC},
             {'D', &s.StempDFF, &s.StempDBez, &s.StempelD}}};
}

// The names the loaded stamps take: unchanged when none is taken in the
// plan, else all with the first suffix that frees every one of them.
std::map<std::string, std::string> neueNamen(const PlanDocument& doc, const Stromskizze& sk) {
    std::set<std::string> vergeben;
    for (const TStempel* p = doc.StempelKette; p; p = p->FStempelNachF) vergeben.insert(p->BezText.t);
    std::set<std::string> alt;
    for (const auto& s : sk.Stempel) alt.insert(s->BezText.t);
    std::map<std::string, std::string> namen;
    bool frei = true;
    for (const std::string& a : alt) frei = frei && !vergeben.count(a);
    if (frei) {
        for (const std::string& a : alt) namen[a] = a;
        return namen;
    }
    // The first suffix that frees every name; names that the cut to 50
    // characters makes alike take the next free suffix each. Every suffix
    // gives a name a different new name, so the search ends.
    for (std::size_t n = 2;; ++n) {
        const std::string suffix = " (" + std::to_string(n) + ")";
        bool ok = true;
        for (const std::string& a : alt)
            if (vergeben.count(cutChars(a, kNameCap - suffix.size()) + suffix)) {
                ok = false;
                break;
            }
        if (!ok) continue;
        namen.clear();
        std::set<std::string> neuVergeben = vergeben;
        for (const std::string& a : alt) {
            for (std::size_t m = n;; ++m) {
                const std::string sx = " (" + std::to_string(m) + ")";
                std::string neu = cutChars(a, kNameCap - sx.size()) + sx;
                if (neuVergeben.insert(neu).second) {
                    namen[a] = std::move(neu);
                    break;
                }
            }
        }
        return namen;
    }
}

// A reference by name (stem reference, link designation after its letter)
// follows the renamed stamp.
void umbenennen(std::string& text, const std::map<std::string, std::string>& namen, std::size_t cap) {
    for (const auto& [alt, neu] : namen)
        if (text == cutChars(alt, cap)) {
            text = cutChars(neu, cap);
            return;
        }
}

// Moves every stamp of the sketch and frames it anew; false when a point
// would leave the drawable range.
bool verschieben(Stromskizze& sk, std::int64_t dx, std::int64_t dy) {
    bool inRange = true;
    for (const auto& s : sk.Stempel)
        eachPoint(*s, [&](std::int32_t& x, std::int32_t& y) { inRange = inRange && fits(x + dx) && fits(y + dy); });
    if (!inRange) return false;
    try {
        for (const auto& s : sk.Stempel) {
            eachPoint(*s, [&](std::int32_t& x, std::int32_t& y) {
                x = std::int32_t(x + dx);
                y = std::int32_t(y + dy);
            });
            s->RahmenSetzNeu();
        }
    } catch (const ERangeError&) {
        return false;
    }
    return true;
}

// The frame around every stamp of the sketch, in plan millimetres.
struct Rahmen {
    std::int64_t Left, Top, Right, Bottom;
};
Rahmen rahmen(const Stromskizze& sk) {
    Rahmen r{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(),
             std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min()};
    for (const auto& s : sk.Stempel) {
        const TRect& f = s->Points();
        r.Left = std::min(r.Left, std::int64_t(f.Left) + s->Null.X);
        r.Top = std::min(r.Top, std::int64_t(f.Top) + s->Null.Y);
        r.Right = std::max(r.Right, std::int64_t(f.Right) + s->Null.X);
        r.Bottom = std::max(r.Bottom, std::int64_t(f.Bottom) + s->Null.Y);
    }
    return r;
}

std::string dateiText(const std::string& path) { return "Die Stromskizzendatei " + path; }

} // namespace

bool SkizzeEinfuegen(PlanDocument& doc, Stromskizze sk, TPoint ziel, const std::string& path, std::string& error,
                     std::vector<std::string>& hinweise) {
    hinweise.clear();
    if (sk.Stempel.empty()) {
        error = dateiText(path) + " enthält keine Stempel.";
        return false;
    }
    // The stem's origin goes to the target point; every point must stay representable.
    const std::int64_t dx = std::int64_t(ziel.X) - sk.UfwXX, dy = std::int64_t(ziel.Y) - sk.UfwYY;
    // The sketch's stamps are still ours alone: moved and framed before the plan sees them.
    if (!verschieben(sk, dx, dy)) {
        error = dateiText(path) + " enthält Koordinaten, die sich hier nicht einfügen lassen.";
        return false;
    }
    // Its frames stay on the sheet: a sketch placed near an edge moves
    // inwards, one larger than the sheet is refused.
    const Rahmen r = rahmen(sk);
    const std::int64_t breite = r.Right - r.Left, hoehe = r.Bottom - r.Top;
    if (breite > doc.PlanmaxBreite || hoehe > doc.PlanmaxHoehe) {
        error = dateiText(path) + " ist mit " + std::to_string(breite) + " × " + std::to_string(hoehe) +
                " mm größer als das Blatt (" + std::to_string(doc.PlanmaxBreite) + " × " +
                std::to_string(doc.PlanmaxHoehe) + " mm) und wurde nicht geladen.";
        return false;
    }
    const auto hinein = [](std::int64_t lo, std::int64_t hi, std::int64_t max) -> std::int64_t {
        if (lo < 0) return -lo;
        if (hi > max) return max - hi;
        return 0;
    };
    const std::int64_t ex = hinein(r.Left, r.Right, doc.PlanmaxBreite), ey = hinein(r.Top, r.Bottom, doc.PlanmaxHoehe);
    if ((ex != 0 || ey != 0) && !verschieben(sk, ex, ey)) {
        error = dateiText(path) + " enthält Koordinaten, die sich hier nicht einfügen lassen.";
        return false;
    }

    // From here nothing can fail.
    if (ex != 0 || ey != 0)
        hinweise.push_back("Die Skizze ist um " + std::to_string(ex) + " mm waagerecht und " + std::to_string(ey) +
                           " mm senkrecht verschoben, damit sie ganz auf dem Blatt liegt.");
    const std::map<std::string, std::string> namen = neueNamen(doc, sk);
    std::vector<std::pair<TIDText, TStempel*>> alteIds; // old identifier and stamp, in file order
    std::vector<TStempel*> neu;
    for (auto& up : sk.Stempel) {
        TStempel* s = doc.AdoptStempel(std::move(up));
        s->FStempelNachF = s->FStempelVorG = nullptr;
        alteIds.emplace_back(s->FIndex, s);
        s->SetFFIndex(doc.NeuerStempelIndex());
        s->BezText.t = namen.at(s->BezText.t);
        if (s->StStammBez != "Stamm" && s->StStammBez != "ohne") umbenennen(s->StStammBez, namen, kNameCap);
        s->StmSkizzeZeigen = doc.Skizze;
        s->SetMarked(false);
        s->ZiehStempel = false;
        s->Stempeltot = false;
        doc.StempelAdd(s);
        neu.push_back(s);
    }

    // The reader's notes name each stamp by its identifier in the file: now
    // by the plan's and its name.
    for (std::string& h : sk.Hinweise) {
        for (const auto& [alt, st] : alteIds) {
            const std::string vorn = "Stempel " + alt + ":";
            if (h.compare(0, vorn.size(), vorn) != 0) continue;
            h.replace(0, vorn.size(), "Stempel " + st->FIndex + " " + st->BezText.t + ":");
            break;
        }
    }
    hinweise.insert(hinweise.begin(), sk.Hinweise.begin(), sk.Hinweise.end());

    // Links: as the plan file resolves them (the last stamp of an identifier
    // wins, the text must be the end letter and that identifier), but only
    // within the sketch.
    auto finde = [&](const TIDText& text) -> TStempel* {
        std::string id = cutChars(text, kIDTextCap);
        deleteChars(id, 1, 1);
        TStempel* found = nullptr;
        for (const auto& [alt, s] : alteIds)
            if (alt == id) found = s;
        return found;
    };
    for (TStempel* s : neu) {
        for (End e : ends(*s)) {
            *e.partner = nullptr;
            if (!e.text->empty()) {
                const char first = (*e.text)[0];
                TStempel* p = finde(*e.text);
                // A link to the stamp itself would chase its own end on every repaint.
                if (p && p != s && first >= 'A' && first <= 'D') {
                    *e.partner = p;
                    *e.text = cutChars(std::string(1, first) + p->FIndex, kIDTextCap);
                } else {
                    e.text->clear();
                }
            }
            if (!*e.partner) {
                // No partner in the sketch: the end is free, and names none.
                e.bez->clear();
            } else if (e.bez->size() > 1) {
                std::string rest = e.bez->substr(1);
                umbenennen(rest, namen, kNameCap - 1);
                *e.bez = cutChars(e.bez->substr(0, 1) + rest, kNameCap);
            }
        }
    }
    return true;
}

bool SkizzeLaden(PlanDocument& doc, const std::string& path, TPoint ziel, std::string& error,
                 std::vector<std::string>& hinweise) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p(path);
    if (!fs::is_regular_file(p, ec)) {
        error = "Die Datei " + path + " kann nicht geöffnet werden.";
        return false;
    }
    const std::uintmax_t size = fs::file_size(p, ec);
    if (ec || size > kSkizzeMaxBytes) {
        error = "Die Datei " + path + " ist keine Stromskizzendatei.";
        return false;
    }
    std::vector<std::uint8_t> bytes(std::size_t(size) + 1);
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        error = "Die Datei " + path + " kann nicht geöffnet werden.";
        return false;
    }
    // One byte more than the size asked for: a file that grew meanwhile is read only so far.
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    if (in.bad()) {
        error = "Fehler beim Lesen der Datei " + path + ".";
        return false;
    }
    bytes.resize(std::size_t(in.gcount()));
    if (!IstSkizze(bytes)) {
        error = "Die Datei " + path + " ist keine Stromskizzendatei.";
        return false;
    }
    Stromskizze sk;
    try {
        sk = SkizzeLesen(bytes);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        error = dateiText(path) + " ist beschädigt und wurde nicht geladen.";
        return false;
    }
    return SkizzeEinfuegen(doc, std::move(sk), ziel, path, error, hinweise);
}

std::string SkizzeHinweisText(const std::string& path, const std::vector<std::string>& hinweise) {
    // A damaged sketch may bring thousands: the first ones and how many more.
    constexpr std::size_t kZeilen = 20;
    std::string t = "Die Skizze " + path + " ist geladen.";
    for (std::size_t i = 0; i < hinweise.size() && i < kZeilen; ++i) t += "\n" + hinweise[i];
    if (hinweise.size() > kZeilen) t += "\n… und " + std::to_string(hinweise.size() - kZeilen) + " weitere.";
    return t;
}

} // namespace beb
