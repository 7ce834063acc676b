// Writing a plan file: the bytes, the atomic write, and the questions the
// window asks before it replaces a file.
#include "core/plan/plan_file.h"

#include "core/base/binstream.h"
#include "core/base/file_lookup.h"
#include "core/base/files.h"
#include "core/base/numtext.h"
#include "core/plan/plan_document.h"
#include "core/plan/rescue_writer.h"

#include <cerrno>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace beb {

std::string RettungsnameText(const std::string& path) {
    return "Unter dem Namen " + path +
           " schreibt das Programm seine Rettungsdatei, die das nächste Bearbeiten ersetzt. Bitte einen anderen "
           "Namen oder Ordner wählen.";
}

std::vector<std::uint8_t> WritePlan(PlanDocument& doc, std::vector<std::uint8_t> room) {
    BinWriter w(std::move(room));
    w.write(PlanFileHeader, sizeof PlanFileHeader);
    // The eighth header byte: 'J' is the tenth letter, which VersionFromChar maps to 10 + 10 = 20.
    w.writeU8('J');
    doc.Schriftfeld->SpeichernProjektDaten(w);
    // The false takes the place of the track chain in the file, so the sections after it keep
    // their positions although no track is written.
    doc.GleisKetteSpeichern = false;
    w.writeBool(false);
    // Each chain is preceded by a flag telling whether records follow; an empty chain writes just
    // false. Records go out from head to tail, and the order of the sections is part of the file
    // format.
    doc.SignalKetteSpeichern = doc.Signalkette != nullptr;
    w.writeBool(doc.SignalKetteSpeichern);
    for (TSignal* s = doc.Signalkette; s; s = s->FSINachF) s->SpeichernSignalDaten(w);
    doc.TVKetteSpeichern = doc.TVKette != nullptr;
    w.writeBool(doc.TVKetteSpeichern);
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) t->SpeichernTVDaten(w);
    doc.StreckeKetteSpeichern = doc.StreckeKette != nullptr;
    w.writeBool(doc.StreckeKetteSpeichern);
    for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF) s->SpeichernStreckeDaten(w);
    doc.StromketteSpeichern = false;
    w.writeBool(false);
    doc.StempelKetteSpeichern = doc.StempelKette != nullptr;
    w.writeBool(doc.StempelKetteSpeichern);
    for (TStempel* s = doc.StempelKette; s; s = s->FStempelNachF) s->SpeichernStempelDaten(w);
    return std::move(w.bytes());
}

bool DateiAbSpeichern(PlanDocument& doc, const std::string& path, std::string& error, Links links) {
    std::vector<std::uint8_t> bytes;
    try {
        // The whole plan is turned into bytes before the disk is touched, so an exception here
        // becomes an error text and leaves the existing file alone.
        bytes = WritePlan(doc);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    if (!WriteFileAtomic(path, bytes, error, links)) return false;
    // Writing to another path leaves the stamp and the rest count alone, since both describe the
    // document's own file. The stamp comes from the bytes just written, not from reading the file
    // back, so a later write by another program still shows in ChangedOnDisk. The new file ends
    // with the plan, so no rest remains to ask about.
    if (path == doc.FFileName) {
        doc.DiskStamp = StampOfBytes(bytes);
        doc.RestBytes = 0;
    }
    doc.Changed = false;
    return true;
}

bool ChangedOnDisk(const PlanDocument& doc) {
    if (doc.FFileName.empty()) return false;
    // A file gone meanwhile holds nothing to lose: the save makes it again.
    const FileStamp now = StampOf(doc.FFileName, kMaxPlanBytes);
    return now.exists && now != doc.DiskStamp;
}

bool CmSave(PlanDocument& doc, MessageService& msg, std::string& error, bool& needsName) {
    needsName = doc.FFileName.empty();
    if (needsName) return false;
    // Cleared so that a false return with an empty text can mean that the user declined, while a
    // failed write returns with a text.
    error.clear();
    // An answer other than Yes counts as a refusal.
    const auto gefragt = [&msg](const std::string& frage) {
        return msg.show(frage, MsgKind::Confirmation) == MsgAnswer::Yes;
    };
    // A save writes a new file beside the old one and renames it: without
    // the right to the folder it cannot, however writable the file is.
    const std::string ziel = SaveTarget(doc.FFileName);
    std::string ordner = std::filesystem::path(ziel).parent_path().string();
    // A bare file name has no parent path, and stat on an empty string would fail as if the folder
    // were missing.
    if (ordner.empty()) ordner = ".";
    // Returns false whatever the answer is; Yes sets needsName, which sends the caller on to ask
    // for a new name.
    const auto anderswo = [&](const std::string& warum) {
        needsName = gefragt(warum + ": der Plan kann dort nicht gespeichert werden. Den Plan mit "
                                    "„Speichern unter“ an einer anderen Stelle speichern?");
        return false;
    };
    struct stat st {};
    if (::stat(ordner.c_str(), &st) != 0) {
        // ENOTDIR means that a part of the path above the folder is no longer a directory, so it
        // is told like a missing folder.
        if (errno == ENOENT || errno == ENOTDIR)
            return anderswo("Der Ordner " + ordner + " ist nicht mehr vorhanden (umbenannt oder gelöscht)");
        return anderswo("Der Ordner " + ordner + " ist nicht erreichbar (" + SystemFehlerText(errno) + ")");
    }
    if (!S_ISDIR(st.st_mode)) return anderswo(ordner + " ist kein Ordner mehr");
    // What stands at the name is told as what it is, before the folder's
    // rights (a device's folder is rarely writable).
    const bool da = ::stat(ziel.c_str(), &st) == 0;
    if (da && !S_ISREG(st.st_mode))
        return anderswo("Unter dem Namen " + doc.FFileName +
                        " steht keine gewöhnliche Datei, sondern ein Ordner, ein Gerät, eine Pipe oder ein Socket");
    if (WriteProtected(ordner)) return anderswo("Der Ordner " + ordner + " ist schreibgeschützt");
    // The new file takes this name alone: other names of the old file
    // (hard links) keep the plan as it was.
    if (da && st.st_nlink > 1 &&
        !gefragt("Die Datei " + doc.FFileName + " hat noch " + std::to_string(st.st_nlink - 1) +
                 " weitere(n) Namen (harte Verknüpfung). Speichern legt unter diesem Namen eine neue Datei an; "
                 "unter den anderen Namen bleibt der Plan, wie er war. Trotzdem speichern?"))
        return false;
    // From here each question stands for a separate loss, so several can appear in one save; the
    // first refusal ends it before anything is written.
    if (ChangedOnDisk(doc) &&
        !gefragt("Die Datei " + doc.FFileName +
                 " wurde seit dem Laden oder letzten Speichern in diesem Fenster von einem anderen Fenster "
                 "oder Programm geändert. Trotzdem speichern und die Datei überschreiben?"))
        return false;
    if (WriteProtected(ziel) &&
        !gefragt("Die Datei " + doc.FFileName + " ist schreibgeschützt. Trotzdem speichern und die Datei ersetzen?"))
        return false;
    if (doc.RestBytes > 0 &&
        !gefragt("Die Datei " + doc.FFileName + " enthielt beim Laden nach dem Ende des Plans noch " +
                 GroupedCount(doc.RestBytes) +
                 " Byte, die nicht gelesen wurden. Speichern ersetzt die Datei ohne sie. Trotzdem speichern?"))
        return false;
    return DateiAbSpeichern(doc, doc.FFileName, error);
}

bool CmSave(PlanDocument& doc, std::string& error, bool& needsName) {
    needsName = doc.FFileName.empty();
    if (needsName) return false;
    // Asks nothing before replacing the file; the overload with a MessageService holds the
    // questions.
    return DateiAbSpeichern(doc, doc.FFileName, error);
}

bool SpeichernUnter(PlanDocument& doc, const std::string& path, std::string& error) {
    // Checked before the document is touched, so a refusal needs no rollback.
    if (IstRettungsdatei(path, FolderOf(doc.Dateiretter))) {
        error = RettungsnameText(path);
        return false;
    }
    const std::string oldName = doc.FFileName;
    const std::string oldCaption = doc.Caption;
    const std::string oldPfad = doc.Schriftfeld->PfadDatei;
    // The name is set before writing so that DateiAbSpeichern finds path equal to FFileName and
    // renews the stamp and rest count for the new file.
    doc.SetFileName(path);
    if (!DateiAbSpeichern(doc, path, error)) {
        // After a failed write the document goes on under its old name. DiskStamp, RestBytes and
        // Changed need no restoring, as DateiAbSpeichern sets them after a successful write.
        doc.FFileName = oldName;
        doc.Caption = oldCaption;
        doc.Schriftfeld->PfadDatei = oldPfad;
        return false;
    }
    return true;
}

} // namespace beb
