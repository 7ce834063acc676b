#pragma once
#include "core/base/file_lookup.h"
#include "core/base/host.h"
#include "core/base/version.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace beb {

// What start-up does with the command line.
struct StartDecision {
    enum Action { OpenFile, AskForFile } action = AskForFile;
    std::string file; // the plan file to open for OpenFile
    std::string hinweis; // why the argument was not opened, shown before asking for a file
};

// args are the arguments after the program name. Only the first one counts.
// An argument naming an existing file is opened whatever its first character
// (every absolute path starts with "/"); "-" marks an option, which is ignored.
// A name that exists nowhere is still handed to the plan window, which reports
// it, unless it starts with "/" (that was an option switch once). An ignored
// argument is told in hinweis.
StartDecision DecideStart(const std::vector<std::string>& args, const HostServices& host);

// The help is the topics file shipped beside the program: the index shows
// all of it, F1 on a control the topic of its help context.
inline constexpr std::string_view HelpFileName = "Kelvor.txt";
std::string HelpFilePath(const std::string& programDir);
// Told when the help file is missing: once per user at start-up, and
// whenever help is asked for.
std::string HelpMissingText(const std::string& helpPath);
// The mark in the user's folder that the missing help file was told.
inline constexpr std::string_view HelpNoticeMarkName = "hilfe-hinweis";
// Whether start-up tells that the help file at helpPath is missing: only
// when it is, and only at the first such start of the user whose own folder
// is userDir. Telling it leaves the mark there; a mark that cannot be
// written, or no userDir (""), only lets the notice come again.
bool HelpNoticeAtStart(const HostServices& host, const std::string& helpPath, const std::string& userDir);

// The open dialog at start-up (no plan named on the command line): it
// opens where a user keeps plans, not in the program's folder: in the
// sample plans beside the program when there are any, else in the user's
// documents (documents: that folder, "" when the system names none, then
// the home folder). It says that Esc gives a new plan, and where the sample
// plans are.
inline constexpr std::string_view SampleFolderName = "Beispiele";
std::string SampleFolder(const HostServices& host); // "" when there is none
std::string StartOpenFolder(const HostServices& host, const std::string& documents, const std::string& home);
inline constexpr std::string_view StartOpenCaption = "Plan öffnen – Esc oder Abbrechen: neuer Plan";
std::string StartOpenHint(const HostServices& host);

// The help's text popups: a text file of the program's folder in which each
// help context's text follows a line ".topic <number> <title>" up to the
// next such line. The text of one context, "" when the file holds none for it or
// cannot be read (bounded in size). Texts in Windows-1252 or UTF-8 alike.
inline constexpr std::string_view HelpPopupFileName = HelpFileName;
std::string HelpPopupText(const std::string& popupFile, std::int32_t context);
std::string HelpPopupTextOf(std::string_view content, std::int32_t context);
// Every topic of the file in its order, as the help index lists them; empty
// when the file cannot be read.
struct HelpTopic {
    std::string context; // the number after ".topic"
    std::string text;
    std::string title;   // what follows the number; empty where the line has none
    bool operator==(const HelpTopic&) const = default;
};
std::vector<HelpTopic> HelpTopicsOf(std::string_view content);
std::vector<HelpTopic> HelpTopics(const std::string& helpFile);
// What the help window heads a topic with: its title, or where the file gives
// none, the start of its text.
std::string HelpTopicHeading(const HelpTopic& t);
// What F1 in a dialog says when no help exists for the control: its help
// context and where the help would be.
std::string HelpContextMissingText(std::int32_t context, const std::string& helpPath);

// Texts of the about box.
std::string OnlineText(bool online);
std::string AboutVersionText();
std::string ProgramPathText(const std::string& programFile);
// Text of the splash window's version label.
std::string SplashVersionText();

// Captions of a plan window.
inline constexpr std::string_view WaitingCaption =
    "Warte, bis diese Zeile verschwindet, das Laden der Datei und die erste Berechnung "
    "erfordert bei dieser Datenmenge etwas Zeit.";
inline constexpr std::string_view NewPlanCaption = "neue Datei";
// The caption after SetFileName: the name, or "unbenannt" when it is empty.
std::string FileNameCaption(const std::string& fileName);
// The caption after reading a file: the name and the version read.
std::string LoadedCaption(const std::string& fileName, int fileVersion);

// The open dialog's filter in Qt's notation.
inline constexpr std::string_view PlanFileFilter = "Beeinflussungsdatei (*.beb);;Alle Dateien (*.*)";

} // namespace beb
