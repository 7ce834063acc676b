#pragma once
#include <string>
#include <string_view>
#include <cstddef>

namespace beb {

// Texts live in memory as UTF-8; files hold Windows-1252. One character of
// the text is one byte in the file, so capacities count characters.

// UTF-8 to Windows-1252 bytes; a character outside the code page becomes '?'.
std::string toCp1252(std::string_view utf8);
// Windows-1252 bytes to UTF-8; the five undefined bytes map to their C1 code points.
std::string fromCp1252(std::string_view bytes);
// The same into an existing string, reusing its storage.
void assignFromCp1252(std::string& out, std::string_view bytes);

// Number of characters (code points) of a UTF-8 text.
std::size_t charCount(std::string_view utf8);
// The text cut to at most n characters, as a short string of capacity n keeps it.
std::string cutChars(std::string_view utf8, std::size_t n);
// 1-based Copy(s, index, count) on characters, as the original string routines.
std::string copyChars(std::string_view utf8, long index, long count);
// 1-based Pos(sub, s) on characters; 0 when absent.
long posChars(std::string_view sub, std::string_view utf8);
// 1-based Delete(s, index, count) on characters.
void deleteChars(std::string& utf8, long index, long count);
// 1-based Insert(sub, s, index) on characters.
void insertChars(std::string_view sub, std::string& utf8, long index);

} // namespace beb
