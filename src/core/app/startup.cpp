#include "core/app/startup.h"

#include "core/base/files.h"

namespace beb {

int ApplicationFormIndex(std::string_view formName) {
    for (std::size_t i = 0; i < ApplicationFormOrder.size(); ++i)
        if (ApplicationFormOrder[i] == formName) return int(i);
    return -1;
}

StartDecision DecideStart(const std::vector<std::string>& args, const HostServices& host) {
    StartDecision d;
    if (args.empty() || args.front().empty()) return d;
    const std::string& a = args.front();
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

bool HelpNoticeAtStart(const HostServices& host, const std::string& helpPath, const std::string& userDir) {
    if (host.fileExists(helpPath)) return false;
    // Without a folder of the user's own nothing is remembered: the notice
    // comes at every start rather than leave a mark anywhere else.
    if (userDir.empty()) return true;
    const std::string mark = JoinPath(userDir, HelpNoticeMarkName);
    if (IsRegularFile(mark)) return false;
    const std::string text = HelpMissingText(helpPath) + "\n";
    std::string error;
    // A link planted at the mark's name is replaced, never written through.
    WriteFileAtomic(mark, std::vector<std::uint8_t>(text.begin(), text.end()), error, Links::Replace);
    return true;
}

std::string OnlineText(bool online) {
    return online ? "Internetstatus: am Netz" : "Internetstatus: kein Netz";
}

std::string AboutVersionText() { return "Version: " + std::string(ProgrammVersion); }

std::string ProgramPathText(const std::string& programFile) { return "Programmpfad: " + programFile; }

std::string SplashVersionText() { return "Version " + std::string(ProgrammVersion); }

std::string FileNameCaption(const std::string& fileName) { return fileName.empty() ? "unbenannt" : fileName; }

std::string LoadedCaption(const std::string& fileName, int fileVersion) {
    return FileNameCaption(fileName) + " Status:" + std::to_string(fileVersion);
}

} // namespace beb
