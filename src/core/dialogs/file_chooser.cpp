/*
 * Drives the open and save choosers as one editor whose state is changed by verbs and read back
 * through View. Text and Choose note what was typed or picked and which control is in hand; Close
 * sends that on to TakeEntry, TakeName or a change of folder, and a file is accepted in Take
 * alone, after its checks. OpenFolder renews the listing together with the limits that the hints
 * and the name rule use. A name is held as raw bytes for the file system and as UTF-8 for the
 * screen, and the raw bytes count while the field shows the picked name unchanged.
 */
#include "core/dialogs/file_chooser.h"

#include "core/base/cp1252.h"
#include "core/base/file_lookup.h"
#include "core/base/numtext.h"

#include <algorithm>
#include <ctime>

namespace beb {

namespace {

// The length of the UTF-8 character at s[i], 0 where the bytes are none.
std::size_t Utf8At(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = b(0);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) n = 3;
    else if (c >= 0xF0 && c <= 0xF4) n = 4;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((b(k) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and what lies beyond U+10FFFF are none.
    if ((c == 0xE0 && b(1) < 0xA0) || (c == 0xED && b(1) >= 0xA0) || (c == 0xF0 && b(1) < 0x90) ||
        (c == 0xF4 && b(1) >= 0x90))
        return 0;
    return n;
}

std::string Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// Folds A to Z alone: the UTF-8 bytes of an umlaut stay as they are, so "Ü" and "ü" count as
// different wherever names are compared or sorted with it.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EndsWithNoCase(std::string_view s, std::string_view end) {
    if (s.size() < end.size()) return false;
    for (std::size_t i = 0; i < end.size(); ++i)
        if (Lower(s[s.size() - end.size() + i]) != Lower(end[i])) return false;
    return true;
}

// "*" and "?" of a filter, letters compared without case, as the filters
// "*.beb" and "*.BMP" of the original meant.
bool Wildcard(std::string_view p, std::string_view s) {
    // star is the place of the last "*" met, back the place in s up to which it has swallowed. On
    // a mismatch the search returns there and lets the star take one byte more: with "*.beb" on
    // "a.b.beb" the try at the first point fails at the second, and the star grows until it holds
    // "a.b". Since "?" takes one byte, an umlaut needs two.
    std::size_t pi = 0, si = 0, star = std::string_view::npos, back = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == '?' || Lower(p[pi]) == Lower(s[si]))) {
            ++pi;
            ++si;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            back = si;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            si = ++back;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

// The patterns of a filter "Name (*.a *.b)"; none for all files.
std::vector<std::string> PatternsOf(std::string_view filter) {
    // A text without brackets is split as a whole, which lets TakeName pass a pattern typed into
    // the name field, such as "*.bmp *.png".
    const auto open = filter.find('(');
    const auto close = filter.find(')', open == std::string_view::npos ? 0 : open);
    if (open != std::string_view::npos && close != std::string_view::npos) filter = filter.substr(open + 1, close - open - 1);
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < filter.size()) {
        const std::size_t e = std::min(filter.find(' ', i), filter.size());
        if (e > i) out.emplace_back(filter.substr(i, e - i));
        i = e + 1;
    }
    // "*.*" names every file, as it did where these filters come from.
    for (const std::string& p : out)
        if (p == "*" || p == "*.*") return {};
    return out;
}

// KB are rounded up so that a small rest still shows: 1025 bytes are (1025 + 1023) / 1024 = 2 KB.
// MB are rounded to one decimal.
std::string SizeText(long long bytes) {
    if (bytes < 1024) return FormatFloat("#,##0", double(bytes)) + " B";
    if (bytes < 1024 * 1024) return FormatFloat("#,##0", double((bytes + 1023) / 1024)) + " KB";
    return FormatFloat("#,##0.0", double(bytes) / (1024.0 * 1024.0)) + " MB";
}

std::string TimeText(long long t) {
    const std::time_t tt = std::time_t(t);
    std::tm tm{};
    if (!::localtime_r(&tt, &tm)) return {};
    char buf[32];
    std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M", &tm);
    return buf;
}

// The folders from the root down to folder.
std::vector<std::string> Chain(const std::string& folder) {
    // Built from the folder upwards and then turned round. View lists these as the items of the
    // folder box and Choose takes an index into them, so both must go by this one order.
    std::vector<std::string> out;
    for (std::string f = folder;;) {
        out.push_back(f);
        const std::string up = FolderOf(f);
        if (up.empty() || up == f) break;
        f = up;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// Less room than a name and its suffix need: nothing can be saved.
constexpr std::size_t kEnge = 100;

} // namespace

// One bad byte gives one U+FFFD and the walk goes on with the next byte. The way back is lost and
// two raw names may look alike, so whatever touches the disk needs the raw name.
std::string ShownFileName(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = Utf8At(bytes, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(bytes, i, n);
            i += n;
        }
    }
    return out;
}

FileChooser::FileChooser(FileChooserSetup setup, MessageService& ask) : setup_(std::move(setup)), ask_(ask) {
    if (!setup_.filters.empty()) patterns_ = PatternsOf(setup_.filters.front());
    std::string start = setup_.folder.empty() ? CurrentFolder() : Absolute(setup_.folder);
    if (!IsFolder(start)) start = CurrentFolder();
    // Set before OpenFolder so that folder_ holds a path even if that call refuses the folder.
    folder_ = start;
    OpenFolder(start);
    ClearMessages();
    if (const std::string bare = BareName(setup_.name); !bare.empty()) {
        // The proposed name's own bytes count while the field shows it.
        pickedRaw_ = bare;
        pickedShown_ = ShownFileName(bare);
        name_ = pickedShown_;
        // A name the plan keeps as text (a picture's) finds its file also by
        // the Windows-1252 bytes an old Latin-1 name has on disk; a save
        // proposes its own bytes alone, never a file of another name.
        const std::string alt = setup_.save ? bare : toCp1252(bare);
        // An exact match ends the search; a Latin-1 match is taken only while there is no row yet
        // and the search goes on, so an exact name further down still wins. The way back through
        // fromCp1252 must give the name again, or one that loses characters in Windows-1252 could
        // point at a different file.
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].raw == bare || (!row_ && alt != bare && fromCp1252(alt) == bare && entries_[i].raw == alt)) {
                row_ = int(i) + 1;
                pickedRaw_ = entries_[i].raw;
                if (entries_[i].raw == bare) break;
            }
    }
}

std::string FileChooser::Absolute(const std::string& p) const {
    if (!p.empty() && p[0] == '/') return p;
    return JoinPath(folder_.empty() ? CurrentFolder() : folder_, p);
}

bool FileChooser::Matches(const std::string& raw) const {
    if (patterns_.empty()) return true;
    return std::any_of(patterns_.begin(), patterns_.end(), [&](const std::string& p) { return Wildcard(p, raw); });
}

// A folder that is not there changes nothing but the message. A good one drops what belonged to
// the old folder, the typed text and the row in hand, and its limits are read once for NameRule
// and View.
void FileChooser::OpenFolder(const std::string& folder) {
    if (!IsFolder(folder)) {
        SayError("Den Ordner " + ShownFileName(folder) + " gibt es nicht.");
        return;
    }
    folder_ = folder;
    folderTyped_.reset();
    row_ = 0;
    room_ = LongestSaveName(folder_);
    writable_ = !WriteProtected(folder_);
    Fill();
}

void FileChooser::Fill() {
    entries_.clear();
    for (FolderEntry& e : ListFolder(folder_)) {
        // Only what can be opened as a file: no FIFOs or devices.
        if (!e.folder && (!e.regular || !Matches(e.name))) continue;
        Entry x;
        x.shown = ShownFileName(e.name);
        x.raw = std::move(e.name);
        x.folder = e.folder;
        x.size = e.size;
        x.mtime = e.mtime;
        entries_.push_back(std::move(x));
    }
    const auto key = [](const std::string& s) {
        std::string k = s;
        std::transform(k.begin(), k.end(), k.begin(), Lower);
        return k;
    };
    // Folders first, then by name without case. Names alike but for their case are ordered by
    // their bytes, so the result does not hang on the order of the listing.
    std::sort(entries_.begin(), entries_.end(), [&](const Entry& a, const Entry& b) {
        if (a.folder != b.folder) return a.folder;
        const std::string ka = key(a.shown), kb = key(b.shown);
        return ka != kb ? ka < kb : a.raw < b.raw;
    });
    row_ = 0;
}

FieldRule FileChooser::NameRule() const {
    // Typed paths may go elsewhere; in the folder itself a save takes no
    // longer name than it has room for.
    return FieldRule::FileName(setup_.save ? std::max<std::size_t>(room_, 1) : 4095);
}

// FieldEnter cleans and cuts the text before it is kept. The picked name is left alone here:
// TakeName compares it with the field, so typing something and putting the old text back still
// takes the raw bytes.
void FileChooser::Text(FileCtl c, const EditText& e) {
    // Each verb that acts clears this first, so View reports a close only after the verb that
    // brought it.
    close_ = false;
    if (c == FileCtl::Dateiname) {
        name_ = FieldEnter(NameRule(), e.text).text;
        inHand_ = c;
    } else if (c == FileCtl::Ordner) {
        folderTyped_ = FieldEnter(FieldRule::FileName(4095), e.text).text;
        inHand_ = c;
    }
}

void FileChooser::Choose(FileCtl c, int index, const std::string& text) {
    close_ = false;
    switch (c) {
    case FileCtl::Ordner: {
        const std::vector<std::string> chain = Chain(folder_);
        inHand_ = FileCtl::Ordner;
        if (index >= 0 && std::size_t(index) < chain.size()) {
            OpenFolder(chain[std::size_t(index)]);
            return;
        }
        // This copy must come before the reset below: Close passes the string inside folderTyped_
        // itself, which the reset destroys.
        const std::string t = Trim(text);
        folderTyped_.reset();
        // A folder whose name is no UTF-8 could not be found by its shown text, so an unchanged
        // text lists the folder again and is not looked up.
        if (t.empty() || t == ShownFileName(folder_)) return Fill();
        const std::string path = Absolute(t);
        // A file's whole path typed into the folder box: its folder, and its
        // name in the name field.
        if (!IsFolder(path) && IsFolder(FolderOf(path)) && IsRegularFile(path)) {
            OpenFolder(FolderOf(path));
            name_ = ShownFileName(BareName(path));
            // Drops the earlier pick, whose raw bytes belong to another name, so TakeName reads
            // the field as typed. With the name field in hand the next Return takes it.
            pickedShown_.clear();
            inHand_ = FileCtl::Dateiname;
            return;
        }
        OpenFolder(path);
        return;
    }
    case FileCtl::Liste:
        // Row 1 is entries_[0], row 0 the heading. A folder picked here only becomes the entry in
        // hand; the name typed so far stays.
        if (index >= 1 && std::size_t(index) <= entries_.size()) {
            row_ = index;
            inHand_ = FileCtl::Liste;
            const Entry& e = entries_[std::size_t(index) - 1];
            if (!e.folder) {
                pickedRaw_ = e.raw;
                pickedShown_ = e.shown;
                name_ = e.shown;
            }
        }
        return;
    case FileCtl::Dateityp:
        if (index >= 0 && std::size_t(index) < setup_.filters.size()) {
            filter_ = index;
            patterns_ = PatternsOf(setup_.filters[std::size_t(index)]);
            Fill();
        }
        return;
    default: return;
    }
}

void FileChooser::Click(FileCtl c) {
    close_ = false;
    if (c == FileCtl::Hoch) OpenFolder(FolderOf(folder_).empty() ? std::string("/") : FolderOf(folder_));
    else if (c == FileCtl::ButtonOk) Close(CloseWay::Ok);
    else if (c == FileCtl::ButtonAbbrechen) Close(CloseWay::Cancel);
}

// Only Return looks at inHand_; OK goes on to the name field whichever control was used last.
// Return opens a typed folder or takes the list's entry, and what is left falls to TakeName.
void FileChooser::Close(CloseWay how) {
    close_ = false;
    if (how == CloseWay::Escape || how == CloseWay::Cancel) {
        chosen_.clear();
        close_ = true;
        accepted_ = false;
        return;
    }
    if (how == CloseWay::Enter && inHand_ == FileCtl::Ordner && folderTyped_)
        return Choose(FileCtl::Ordner, -1, *folderTyped_);
    if (how == CloseWay::Enter && inHand_ == FileCtl::Liste && row_ >= 1 && std::size_t(row_) <= entries_.size())
        return TakeEntry(entries_[std::size_t(row_) - 1]);
    TakeName();
}

void FileChooser::TakeEntry(const Entry& e) {
    // OpenFolder refills entries_, and e is one of them, so e must not be touched after this call.
    if (e.folder) {
        OpenFolder(JoinPath(folder_, e.raw));
        return;
    }
    pickedRaw_ = e.raw;
    pickedShown_ = e.shown;
    name_ = e.shown;
    Take(JoinPath(folder_, e.raw), false);
}

void FileChooser::TakeName() {
    const std::string text = Trim(name_);
    if (text.empty()) {
        SayError("Bitte einen Dateinamen eingeben.");
        return;
    }
    // The entry picked (or the name proposed) keeps its own bytes while the
    // field shows it unchanged; anything else is taken as typed.
    if (!pickedShown_.empty() && name_ == pickedShown_) return Take(Absolute(pickedRaw_), false);
    // Only a text without "/" counts as a pattern; a path with "*" in it is looked up as a name.
    // The pattern stays in force until a filter is chosen or another one is typed.
    if (text.find('/') == std::string::npos && text.find_first_of("*?") != std::string::npos) {
        // A pattern typed: the list shows what it names.
        patterns_ = PatternsOf(text);
        name_.clear();
        Fill();
        return;
    }
    Take(Absolute(text), true);
}

// typed tells a name from the keyboard, which may gain the suffix, from one picked or proposed,
// whose bytes are taken as they are. Each refusal returns before chosen_ and close_ are set, so
// the dialog stays open.
void FileChooser::Take(std::string path, bool typed) {
    if (IsFolder(path)) {
        OpenFolder(path);
        name_.clear();
        pickedShown_.clear();
        return;
    }
    std::string bare = BareName(path);
    if (bare.empty()) return;
    const std::string suffix = setup_.suffix.empty() ? std::string() : "." + setup_.suffix;
    const std::string folder = FolderOf(path).empty() ? std::string("/") : FolderOf(path);
    if (setup_.save) {
        // A name that does not end in the plan's suffix gets it, whatever
        // dots it holds ("Bahnhof km 12.5" is "Bahnhof km 12.5.beb").
        if (typed && !suffix.empty() && !EndsWithNoCase(bare, suffix)) {
            // Both are extended: path is what gets checked and returned, bare is what is measured
            // below, and the suffix counts towards the length.
            path += suffix;
            bare += suffix;
        }
        if (!IsFolder(folder)) {
            SayError("Den Ordner " + ShownFileName(folder) + " gibt es nicht.");
            return;
        }
        // Asked afresh for the target folder, since a typed path may lead out of the one room_ was
        // read for. Both numbers are bytes.
        const std::size_t room = LongestSaveName(folder);
        if (bare.size() > room) {
            SayError(room == 0 ? "Im Ordner " + ShownFileName(folder) +
                                     " lässt sich keine Datei speichern: sein Pfad ist so lang wie der längste, "
                                     "den das System nimmt."
                               : "Der Name " + ShownFileName(bare) + " ist zu lang: der Ordner " +
                                     ShownFileName(folder) + " nimmt Namen bis zu " + std::to_string(room) +
                                     " Bytes (ein Umlaut zählt zwei).");
            return;
        }
        // Looked up with the suffix already added, so the question names the file that would be
        // replaced. A folder or device of that name is refused without asking.
        const bool da = PathExists(path);
        if (da && !IsRegularFile(path)) {
            SayError(ShownFileName(path) + " ist keine gewöhnliche Datei und kann nicht ersetzt werden.");
            return;
        }
        if (da && setup_.confirmOverwrite) {
            const std::string frage = WriteProtected(path)
                                          ? ShownFileName(path) +
                                                " ist schon vorhanden und schreibgeschützt.\nSoll die Datei trotzdem "
                                                "ersetzt werden?"
                                          : ShownFileName(path) + " ist schon vorhanden.\nSoll die Datei ersetzt werden?";
            if (ask_.show(frage, MsgKind::Confirmation) != MsgAnswer::Yes) return;
        }
    } else {
        // A typed name without the suffix finds the file with it.
        if (typed && !suffix.empty() && !PathExists(path) && !EndsWithNoCase(bare, suffix) &&
            PathExists(path + suffix))
            path += suffix;
        // The name as typed was tried first: "Bahnhof" becomes "Bahnhof.beb" only where the first
        // does not exist and the second does.
        if (!PathExists(path)) {
            SayError("Die Datei " + ShownFileName(path) + " ist nicht vorhanden.");
            return;
        }
        if (!IsRegularFile(path)) {
            SayError(ShownFileName(path) + " ist keine gewöhnliche Datei.");
            return;
        }
    }
    chosen_ = path;
    close_ = accepted_ = true;
}

std::vector<std::string> FileChooser::ShownNames() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) out.push_back(e.shown);
    return out;
}

EditorView<FileCtl> FileChooser::View() const {
    using C = FileCtl;
    EditorView<FileCtl> v;
    v.caption = setup_.caption;
    v.messages = Messages();
    v.close = close_;
    v.accepted = accepted_;
    v[C::LabelOrdner].text = setup_.save ? "Speichern in:" : "Suchen in:";
    ControlView& ordner = v[C::Ordner];
    for (const std::string& f : Chain(folder_)) ordner.items.push_back(ShownFileName(f));
    ordner.itemIndex = int(ordner.items.size()) - 1;
    ordner.text = folderTyped_ ? *folderTyped_ : ShownFileName(folder_);
    ordner.keepTyped = folderTyped_.has_value();
    ordner.rule = FieldRule::FileName(4095);
    v[C::Hoch].enabled = folder_ != "/";
    GridView& g = v[C::Liste].grid;
    g.cells.push_back({"Name", "Größe", "Geändert"});
    for (const Entry& e : entries_) g.cells.push_back({e.shown, e.folder ? std::string() : SizeText(e.size), TimeText(e.mtime)});
    g.row = row_ >= 1 ? row_ : -1;
    v[C::LabelDateiname].text = "Dateiname:";
    v[C::Dateiname].text = name_;
    v[C::Dateiname].rule = NameRule();
    v[C::LabelDateityp].text = "Dateityp:";
    v[C::Dateityp].items = setup_.filters;
    v[C::Dateityp].itemIndex = setup_.filters.empty() ? -1 : filter_;
    ControlView& hinweis = v[C::LabelHinweis];
    if (setup_.save) {
        // One character of a name and the point come on top of the suffix: "beb" needs 3 + 2 = 5
        // bytes. The tests run from the worst case to the mildest, as there is one hint to show:
        // not writable, no room for such a name, then less than kEnge bytes.
        const std::size_t noetig = setup_.suffix.size() + 2;
        if (!writable_)
            hinweis.text = "In diesen Ordner darf nicht geschrieben werden: bitte einen anderen wählen.";
        else if (room_ < noetig)
            hinweis.text = "Der Pfad dieses Ordners ist zu lang, um hier eine Datei zu speichern: bitte einen "
                           "anderen Ordner wählen.";
        else if (room_ < kEnge)
            hinweis.text = "Der Pfad dieses Ordners ist lang: Namen bis zu " + std::to_string(room_) +
                           " Bytes (ein Umlaut zählt zwei).";
    }
    hinweis.visible = !hinweis.text.empty();
    v[C::ButtonOk].text = setup_.save ? "Speichern" : "Öffnen";
    v[C::ButtonAbbrechen].text = "Abbrechen";
    return v;
}

} // namespace beb
