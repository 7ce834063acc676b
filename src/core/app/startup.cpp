/*
 * Decides how the program starts from its command line, picks the folder to open plans from, and
 * supplies the help texts and captions shown to the user. Help files pass through HelpBytes and
 * Chars to HelpTopicsOf, which cuts them into topics; a lookup by number then searches those
 * topics. A help file is read and parsed again at each request, as nothing is kept between calls.
 * The one thing written to disk is the mark HelpNoticeAtStart leaves in the user's folder.
 */
#include "core/app/startup.h"

#include "core/base/cp1252.h"
#include "core/base/files.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace beb {

namespace {

// Whether the bytes are well-formed UTF-8 (no overlong forms checked: a
// Windows-1252 text with umlauts is never well-formed).
bool IstUtf8(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size()) {
        // The lead byte tells how many continuation bytes follow. In the Windows-1252 bytes 66 FC
        // 72 ("für"), FC fits none of the patterns, so the text is refused there.
        const unsigned char c = static_cast<unsigned char>(t[i]);
        std::size_t n = 0;
        if (c >= 0x80) {
            if ((c & 0xE0) == 0xC0) n = 1;
            else if ((c & 0xF0) == 0xE0) n = 2;
            else if ((c & 0xF8) == 0xF0) n = 3;
            else return false;
        }
        // A sequence cut off by the end of the text is refused before the loop below could read
        // past it: with 3 bytes, a lead at 1 that wants 2 more gives 1 + 2 >= 3.
        if (n > 0 && i + n >= t.size()) return false;
        for (std::size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

} // namespace

// Only the first argument counts. Without one, or with an empty one, the decision stays as
// StartDecision sets it up.
StartDecision DecideStart(const std::vector<std::string>& args, const HostServices& host) {
    StartDecision d;
    if (args.empty() || args.front().empty()) return d;
    const std::string& a = args.front();
    // Tested before the file system is asked, so a file whose name begins with a dash has to be
    // given with a path, such as ./-a.beb.
    if (a.front() == '-') {
        d.hinweis = "Die Option " + a + " kennt das Programm nicht; sie wird übergangen.";
        return d;
    }
    if (!host.fileExists(a) && a.front() == '/') {
        d.hinweis = "Die Datei " + a + " ist nicht vorhanden (oder keine gewöhnliche Datei); bitte eine Datei wählen.";
        return d;
    }
    d.action = StartDecision::OpenFile;
    d.file = a;
    return d;
}

std::string HelpFilePath(const std::string& programDir) { return JoinPath(programDir, HelpFileName); }

std::string HelpMissingText(const std::string& helpPath) { return "Hilfe-Datei nicht gefunden\r" + helpPath; }

// True means the caller has to show the notice. The mark is not removed here when the help file
// turns up, so a later loss of it stays silent.
bool HelpNoticeAtStart(const HostServices& host, const std::string& helpPath, const std::string& userDir) {
    if (host.fileExists(helpPath)) return false;
    // Without a folder of the user's own nothing is remembered: the notice
    // comes at every start rather than leave a mark anywhere else.
    if (userDir.empty()) return true;
    const std::string mark = JoinPath(userDir, HelpNoticeMarkName);
    if (IsRegularFile(mark)) return false;
    const std::string text = HelpMissingText(helpPath) + "\n";
    // The error is not looked at: if the mark cannot be written, the notice is still shown and
    // comes again at the next start.
    std::string error;
    // A link planted at the mark's name is replaced, never written through.
    WriteFileAtomic(mark, std::vector<std::uint8_t>(text.begin(), text.end()), error, Links::Replace);
    return true;
}

namespace {
bool IstOrdner(const std::string& p) {
    // With an error code the query does not throw; a path that is missing or cannot be examined
    // counts as no folder.
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}
} // namespace

std::string SampleFolder(const HostServices& host) {
    const std::string p = JoinPath(host.programDir(), SampleFolderName);
    return IstOrdner(p) ? p : std::string();
}

// The first folder that exists wins; home is the last resort and is returned unchecked.
std::string StartOpenFolder(const HostServices& host, const std::string& documents, const std::string& home) {
    if (std::string b = SampleFolder(host); !b.empty()) return b;
    if (IstOrdner(documents)) return documents;
    return home;
}

std::string StartOpenHint(const HostServices& host) {
    std::string t = "Einen Plan öffnen, oder mit Esc einen neuen Plan beginnen.";
    if (const std::string b = SampleFolder(host); !b.empty()) t += " Beispielpläne liegen in " + b + ".";
    return t;
}

std::vector<HelpTopic> HelpTopicsOf(std::string_view content) {
    std::vector<HelpTopic> topics;
    std::size_t pos = 0;
    // The test is <= so that the text after the last line break is handled too. After it pos is
    // size + 1, which ends the loop, even for empty content.
    while (pos <= content.size()) {
        std::size_t ende = content.find('\n', pos);
        if (ende == std::string_view::npos) ende = content.size();
        std::string_view zeile = content.substr(pos, ende - pos);
        if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
        pos = ende + 1;
        if (zeile.rfind(".topic", 0) == 0) {
            std::string_view rest = zeile.substr(6);
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
            // For ".topic 100 Neues Element" the number ends at 3, leaving "100" and the title
            // "Neues Element". Without a blank the search gives npos; the minimum turns that into
            // the length, as substr would throw on npos.
            const std::size_t ende = std::min(rest.find_first_of(" \t"), rest.size());
            std::string_view titel = rest.substr(ende);
            while (!titel.empty() && (titel.front() == ' ' || titel.front() == '\t')) titel.remove_prefix(1);
            topics.push_back({std::string(rest.substr(0, ende)), {}, std::string(titel)});
            continue;
        }
        if (topics.empty()) continue; // lines before the first topic belong to none
        std::string& text = topics.back().text;
        // The break goes in front of a line, and only once there is text, so blank lines at the
        // head of a topic vanish.
        if (!text.empty()) text += '\n';
        text += zeile;
    }
    for (HelpTopic& t : topics) {
        while (!t.text.empty() && (t.text.back() == '\n' || t.text.back() == ' ')) t.text.pop_back();
        // Files of the original are Windows-1252; a UTF-8 file stays as it is.
        if (!IstUtf8(t.context)) t.context = fromCp1252(t.context);
        // Each field is judged by itself, so one of them in UTF-8 does not keep the others from
        // being converted.
        if (!IstUtf8(t.text)) t.text = fromCp1252(t.text);
        if (!IstUtf8(t.title)) t.title = fromCp1252(t.title);
    }
    return topics;
}

std::string HelpTopicHeading(const HelpTopic& t) {
    if (!t.title.empty()) return t.title;
    // The text's first line, up to its first colon or full stop.
    std::string h = t.text.substr(0, t.text.find('\n'));
    // A text starting "Kabel: Aufbau" gives the heading "Kabel"; a topic with neither title nor
    // text gives an empty one.
    if (const std::size_t e = h.find_first_of(":."); e != std::string::npos) h.resize(e);
    return cutChars(h, 60);
}

std::string HelpPopupTextOf(std::string_view content, std::int32_t context) {
    const std::string nummer = std::to_string(context);
    // The number is compared as text, so a topic written "0100" is not found for 100. Of topics
    // with the same number the first wins.
    for (const HelpTopic& t : HelpTopicsOf(content))
        if (t.context == nummer) return t.text;
    return {};
}

namespace {
std::optional<std::vector<std::uint8_t>> HelpBytes(const std::string& file) {
    ReadFileError error;
    // 4 MB is the size limit handed to the reader. Its error is dropped here, so callers learn
    // only that there are no bytes.
    constexpr std::size_t kGroesste = 4u << 20;
    return ReadRegularFile(file, kGroesste, error);
}
// The view borrows the vector's bytes, so the vector has to outlive it. Both callers hold it in a
// local while the parser copies what it needs into strings.
std::string_view Chars(const std::vector<std::uint8_t>& b) {
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}
} // namespace

// An unreadable file and an unknown number both give an empty text; the caller cannot tell them
// apart.
std::string HelpPopupText(const std::string& popupFile, std::int32_t context) {
    const auto bytes = HelpBytes(popupFile);
    return bytes ? HelpPopupTextOf(Chars(*bytes), context) : std::string();
}

std::vector<HelpTopic> HelpTopics(const std::string& helpFile) {
    const auto bytes = HelpBytes(helpFile);
    return bytes ? HelpTopicsOf(Chars(*bytes)) : std::vector<HelpTopic>();
}

std::string HelpContextMissingText(std::int32_t context, const std::string& helpPath) {
    return "Keine Hilfe zum Thema " + std::to_string(context) + " gefunden\r" + helpPath;
}

std::string OnlineText(bool online) {
    return online ? "Internetstatus: am Netz" : "Internetstatus: kein Netz";
}

std::string AboutVersionText() { return "Version: " + std::string(ProgrammVersion); }

std::string ProgramPathText(const std::string& programFile) { return "Programmpfad: " + programFile; }

std::string SplashVersionText() { return "Version " + std::string(ProgrammVersion); }

std::string FileNameCaption(const std::string& fileName) { return fileName.empty() ? "unbenannt" : fileName; }

// An unnamed plan of file version 3 reads "unbenannt Status:3".
std::string LoadedCaption(const std::string& fileName, int fileVersion) {
    return FileNameCaption(fileName) + " Status:" + std::to_string(fileVersion);
}

} // namespace beb
