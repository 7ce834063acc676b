#include "core/base/dump.h"

#include "core/base/atom.h"

#include <charconv>
#include <cstdio>
#include <iterator>

namespace beb {

void DumpWriter::line(std::string_view key, std::string_view value) {
    if (!out_) {
        std::string l;
        l.reserve(key.size() + 1 + value.size());
        l.append(key).append(1, '=').append(value);
        lines_.push_back(std::move(l));
        return;
    }
    std::fwrite(key.data(), 1, key.size(), out_);
    std::fputc('=', out_);
    std::fwrite(value.data(), 1, value.size(), out_);
    std::fputc('\n', out_);
}

namespace {

// The C0 controls and DEL, and the C1 controls (U+0080..U+009F, the five
// bytes Windows-1252 leaves undefined read back as them).
bool ControlAt(std::string_view t, std::size_t i, std::size_t& len) {
    const auto b = static_cast<unsigned char>(t[i]);
    len = 1;
    if (b < 0x20 || b == 0x7F) return true;
    if (b == 0xC2 && i + 1 < t.size()) {
        const auto n = static_cast<unsigned char>(t[i + 1]);
        len = 2;
        if (n >= 0x80 && n <= 0x9F) return true;
    }
    len = 1;
    return false;
}

} // namespace

void DumpWriter::add(const std::string& key, const std::string& value) {
    std::size_t len = 0, i = 0;
    while (i < value.size() && !ControlAt(value, i, len)) ++i;
    if (i == value.size()) {
        line(key, value);
        return;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out(value, 0, i);
    while (i < value.size()) {
        if (!ControlAt(value, i, len)) {
            out.push_back(value[i++]);
            continue;
        }
        const auto b = static_cast<unsigned char>(value[i + len - 1]);
        if (len == 2) out.append("\\u00").append(1, kHex[b >> 4]).append(1, kHex[b & 15]);
        else if (b == '\t') out.append("\\t");
        else if (b == '\n') out.append("\\n");
        else if (b == '\r') out.append("\\r");
        else out.append("\\x").append(1, kHex[b >> 4]).append(1, kHex[b & 15]);
        i += len;
    }
    line(key, out);
}

void DumpWriter::add(const std::string& key, double value) {
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.17g", value);
    line(key, std::string_view(buf, std::size_t(n)));
}

void DumpWriter::add(const std::string& key, std::int32_t value) {
    char buf[24];
    const auto r = std::to_chars(std::begin(buf), std::end(buf), value);
    line(key, std::string_view(buf, std::size_t(r.ptr - buf)));
}
void DumpWriter::add(const std::string& key, std::int64_t value) {
    char buf[24];
    const auto r = std::to_chars(std::begin(buf), std::end(buf), value);
    line(key, std::string_view(buf, std::size_t(r.ptr - buf)));
}
void DumpWriter::add(const std::string& key, bool value) { line(key, value ? "1" : "0"); }

void DumpWriter::addPoint(const std::string& k, const TPoint& p) {
    add(k + ".X", p.X);
    add(k + ".Y", p.Y);
}

void DumpWriter::addRect(const std::string& k, const TRect& r) {
    add(k + ".Left", r.Left);
    add(k + ".Top", r.Top);
    add(k + ".Right", r.Right);
    add(k + ".Bottom", r.Bottom);
}

void DumpWriter::addBezText(const std::string& k, const TBezText& t) {
    add(k + ".ist", t.ist);
    add(k + ".durchstr", t.durchstr);
    add(k + ".t", t.t);
    add(k + ".x", t.x);
    add(k + ".y", t.y);
    add(k + ".w", t.w);
    add(k + ".h", t.h);
    add(k + ".Lang", t.Lang);
    add(k + ".km", t.km);
    add(k + ".Winkel", t.Winkel);
    add(k + ".Farbe", t.Farbe);
    add(k + ".HFarbe", t.HFarbe);
}

void DumpWriter::addFluegel(const std::string& k, const TFluegel& f) {
    add(k + ".Ist", f.Ist);
    add(k + ".Status", f.Status);
    add(k + ".VFarbe", f.VFarbe);
    add(k + ".HFarbe", f.HFarbe);
}

void DumpWriter::addGlSch(const std::string& k, const TGlSch& s) {
    add(k + ".ist", s.ist);
    add(k + ".x", s.x);
    add(k + ".y", s.y);
    add(k + ".echtx", s.echtx);
    add(k + ".echty", s.echty);
    add(k + ".Winkel", s.Winkel);
    add(k + ".Lang", s.Lang);
    add(k + ".GleisArt", s.GleisArt);
    add(k + ".Nachbar", s.Nachbar);
    add(k + ".VFarbe", s.VFarbe);
    add(k + ".HFarbe", s.HFarbe);
    addFluegel(k + ".UnKreuz", s.UnKreuz);
    add(k + ".KMS", s.KMS);
}

std::string DumpWriter::text() const {
    std::string out;
    for (const auto& l : lines_) {
        out += l;
        out += '\n';
    }
    return out;
}

void DumpAtom(DumpWriter& d, const std::string& p, const TAtom& a) {
    d.add(p + ".FElement", a.FElement);
    d.add(p + ".FIndex", a.FIndex);
    d.addBezText(p + ".BezText", a.BezText);
    d.addBezText(p + ".kmText", a.kmText);
    d.addPoint(p + ".Null", a.Null);
}

} // namespace beb
