#include "core/base/files.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace beb {

bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    fs::path tmp = target;
    tmp += ".tmp~";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "Die Datei " + path + " kann nicht erstellt werden.";
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(tmp, ec);
            error = "Fehler beim Schreiben der Datei " + path + ".";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        error = "Die Datei " + path + " kann nicht geschrieben werden.";
        return false;
    }
    return true;
}

} // namespace beb
