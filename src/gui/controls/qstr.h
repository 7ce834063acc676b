#pragma once
#include <QString>

#include <string>
#include <string_view>

namespace beb::gui {

// Texts cross between core (UTF-8 std::string) and Qt only through these.
inline QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string us(const QString& s) { return s.toStdString(); }

} // namespace beb::gui
