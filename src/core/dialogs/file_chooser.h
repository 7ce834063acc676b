#pragma once
// The program's file choosers ("Öffnen", "Speichern unter", the picture and
// PDF choosers): one editor of the dialog protocol. Names are the file
// system's bytes from the listing to the answer; a name that is no UTF-8
// shows with a replacement character and is still the file chosen. A typed
// name follows one rule: no control characters, and what the folder cannot
// hold (too long for it, or for the longest path) is refused with a message,
// told before the name is typed where the folder leaves little room.
#include "core/base/files.h"
#include "core/base/host.h"
#include "core/dialogs/control_view.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace beb {

#define BEB_FILE_CHOOSER_CONTROLS(X)                                                                                  \
    X(LabelOrdner, Label) X(Ordner, Combo) X(Hoch, Button) X(Liste, Grid) X(LabelDateiname, Label)                    \
    X(Dateiname, Edit) X(LabelDateityp, Label) X(Dateityp, Combo) X(LabelHinweis, Label) X(ButtonOk, Button)          \
    X(ButtonAbbrechen, Button)
BEB_CONTROLS(FileCtl, std::uint8_t, BEB_FILE_CHOOSER_CONTROLS)

struct FileChooserSetup {
    std::string caption;
    bool save = false;
    std::string folder;               // where it starts, in the file system's bytes ("": the working folder)
    std::string name;                 // the name it proposes, bare, in bytes
    std::vector<std::string> filters; // "Beeinflussungsdatei (*.beb)", "Alle Dateien (*.*)"
    std::string suffix;               // "beb": added to a typed name that does not end in ".beb"
    bool confirmOverwrite = true;
};

class FileChooser : public DialogEditor {
public:
    using Ctl = FileCtl;

    // ask: the question before a file is replaced (Yes replaces).
    FileChooser(FileChooserSetup setup, MessageService& ask);

    // --- the verbs of the dialog protocol ---
    // The name typed, or a folder typed into the folder box.
    void Text(FileCtl c, const EditText& e);
    void Check(FileCtl, bool) {}
    void Color(FileCtl, TColor) {}
    // The folder box: a folder of the path above (its index) or a typed one
    // (-1, its text: Return there opens it). The list: an entry (its grid
    // row, from 1). The type box: a filter.
    void Choose(FileCtl c, int index, const std::string& text);
    // "Hoch": the folder above; the OK button: takes the name.
    void Click(FileCtl c);
    void Leave(FileCtl) {}
    // OK and Return take what is in hand: Return on a folder of the list or
    // on a typed folder opens it, on a file or a typed name takes it. Esc
    // and "Abbrechen" close without a file.
    void Close(CloseWay how);
    EditorView<FileCtl> View() const;

    const FileChooserSetup& Setup() const { return setup_; }
    const std::string& Folder() const { return folder_; }
    // The file taken, as the file system's bytes; empty until one is.
    const std::string& Chosen() const { return chosen_; }
    // The names listed, as shown, folders first.
    std::vector<std::string> ShownNames() const;

private:
    struct Entry {
        std::string raw;
        std::string shown;
        bool folder = false;
        long long size = 0;
        long long mtime = 0;
    };
    void OpenFolder(const std::string& folder);
    void Fill();
    bool Matches(const std::string& raw) const;
    // Takes the name in the field (or the entry it shows); false when the
    // dialog stays open.
    void TakeName();
    void TakeEntry(const Entry& e);
    void Take(std::string path, bool typed);
    // The name field's rule: what the folder takes for a name.
    FieldRule NameRule() const;
    std::string Absolute(const std::string& p) const;

    FileChooserSetup setup_;
    MessageService& ask_;
    std::string folder_;
    std::vector<Entry> entries_;
    std::vector<std::string> patterns_;
    int filter_ = 0;
    std::string name_;         // what the name field shows
    std::string pickedRaw_;    // the entry (or proposed name) the field shows, as bytes
    std::string pickedShown_;
    std::optional<std::string> folderTyped_; // the folder box while typed into
    int row_ = 0;                            // the list's entry in hand (grid row, 0: none)
    FileCtl inHand_ = FileCtl::Dateiname;    // where Return acts
    std::size_t room_ = 0;                   // the longest name the folder takes (saving)
    bool writable_ = true;
    std::string chosen_;
    bool close_ = false;
    bool accepted_ = false;
};

// A name as a person reads it: a byte that is no part of a UTF-8 character
// shows as U+FFFD.
std::string ShownFileName(const std::string& bytes);

} // namespace beb
