#pragma once
#include <stdexcept>
#include <string>

namespace beb {

// Raised by every reader that meets a plan file it cannot take.
class EFileFormatError : public std::runtime_error {
public:
    EFileFormatError() : std::runtime_error("Fehler im Beeinflussungsdateiformat") {}
    explicit EFileFormatError(const std::string& m) : std::runtime_error(m) {}
};

// Integer overflow or a real that does not fit an integer, which the original
// platform reported as a run-time error.
class ERangeError : public std::runtime_error {
public:
    explicit ERangeError(const std::string& m = "Bereichsüberschreitung") : std::runtime_error(m) {}
};

} // namespace beb
