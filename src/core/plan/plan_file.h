#pragma once
#include "core/base/files.h"
#include "core/base/host.h"

#include <cstdint>
#include <string>
#include <vector>

namespace beb {

class PlanDocument;

// The first seven bytes of every plan file; the eighth gives the version.
inline constexpr std::uint8_t PlanFileHeader[7] = {'Q', 'V', 'j', 0xB2, '0', '0', '0'};

// The version a plan file's eighth byte gives: "2".."9" → 2..9, "0" → 10,
// "A".."J" → 11..20, anything else 21 (newer than this program reads).
int VersionFromChar(std::uint8_t c);

struct LoadResult {
    bool refusedVersion = false; // version above 20: nothing but the header was read
    bool endedEarly = false;     // the data ended inside the plan
    int droppedTracks = 0;       // track records read and not kept (never saved again)
    std::size_t trailingBytes = 0; // bytes after the last record, belonging to no plan
    // Title-block lists longer than the program keeps, cut to their first rows: one note each.
    std::vector<std::string> gekuerzteListen;
    // Values outside their rule or no number: one note each (element, field,
    // the value read and what became of it).
    std::vector<std::string> regelHinweise;
};

// The one message for the values a plan held outside their rules.
std::string RegelHinweisText(const std::vector<std::string>& hinweise);

// Reads a plan from bytes into an empty document: header, title block,
// chains, link resolution. Throws EFileFormatError for a wrong header or a
// damaged record. Messages the program shows go to msg.
LoadResult ReadPlan(PlanDocument& doc, const std::vector<std::uint8_t>& bytes, MessageService& msg,
                    const std::string& planDir = {});

// The plan in bytes as opening its file leaves it: read, resolved, zoom 3,
// calculated, the boxes held on the sheet, the switches set and laid out
// (the messages of the result are the caller's to show).
LoadResult LoadFromBytes(PlanDocument& doc, const std::vector<std::uint8_t>& bytes, MessageService& msg,
                         const std::string& planDir = {});

// The whole opening of a plan file as the plan window does it:
// LoadFromBytes, then caption and messages. A rescue file (one of the folder
// of doc.Dateiretter) opens without a name and as changed. Throws on a file
// that cannot be opened (std::runtime_error) or is not a plan
// (EFileFormatError).
LoadResult LoadFromFile(PlanDocument& doc, const std::string& path, MessageService& msg);

// The plan file's bytes as "Speichern" writes them (version 20).
std::vector<std::uint8_t> WritePlan(PlanDocument& doc, std::vector<std::uint8_t> room = {});

// Writes the plan to a temporary file beside the target and renames it over
// the target, so a failed save never destroys the previous file. Changed is
// cleared only after success. Returns false with a German error text.
// The rescue file is written with Links::Replace: whatever stands at its
// name is replaced, and nothing is written into a link's target.
bool DateiAbSpeichern(PlanDocument& doc, const std::string& path, std::string& error,
                      Links links = Links::WriteThrough);

// The "Speichern" command's engine side: false when the plan has no name yet
// (the caller asks for one and goes through SpeichernUnter).
bool CmSave(PlanDocument& doc, std::string& error, bool& needsName);
// The same for the window, with the questions before writing: a folder
// where the file cannot be saved (write-protected, renamed or deleted) and a
// name where no regular file stands any more (a FIFO, a device) offer
// "Speichern unter" ("Ja" returns false with needsName); a file with other
// names (hard links), which the save would part from, a file changed on disk since this document loaded
// or saved it (another window or program saved it), a write-protected file
// and a file that held bytes after its plan are replaced only after asking.
// "Nein" returns false with an empty error.
bool CmSave(PlanDocument& doc, MessageService& msg, std::string& error, bool& needsName);
// Whether the document's file is no longer the one it loaded or last saved
// (a file that is gone counts as unchanged: there is nothing to overwrite).
bool ChangedOnDisk(const PlanDocument& doc);
// "Speichern unter": the plan takes the new name once it is written there.
// The name of a rescue file is refused (RettungsnameText): the next rescue
// write would replace the plan saved there.
bool SpeichernUnter(PlanDocument& doc, const std::string& path, std::string& error);
std::string RettungsnameText(const std::string& path);
// The caption of a plan opened from a rescue file: no name of its own yet.
std::string GerettetCaption(const std::string& path, int fileVersion);

// No plan comes near this size; a larger file is refused before it is read.
inline constexpr std::size_t kMaxPlanBytes = std::size_t(64) << 20;

// A plan file's bytes, read in one block. Throws std::runtime_error with a
// German text naming the file and the cause (missing, a folder, a FIFO, no
// permission, larger than kMaxPlanBytes, ...).
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

// The notice shown once after opening a plan that held track records: the
// plan keeps no tracks, so saving it leaves them out.
std::string GleiseHinweis(int count);

} // namespace beb
