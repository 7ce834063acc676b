/*
 * Lists a folder with the POSIX calls and lets the user choose one file to open or to save,
 * keeping every listed name both as raw bytes and as shown text. openFolder sets the folder and
 * fill reads it into entries_ and the model, whose rows carry an index back into entries_. A
 * double click on a file and the OK button both lead to take, which checks the path, sets chosen_
 * and closes the dialog. chooseOpenFile and chooseSaveFile run all this modally through ask.
 */
#include "gui/app/file_dialog.h"

#include "core/base/file_lookup.h"
#include "gui/app/messages.h"
#include "gui/canvas/localfiles.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace beb::gui {

namespace {

// The name item of a row keeps its index into entries_ under this role. The row's text could not
// serve, as two names with different bytes can show alike.
constexpr int kRawRole = Qt::UserRole + 1;

// Doubles the buffer while getcwd reports ERANGE, from 4096 bytes up to 2 MiB. Any other error,
// such as a current folder that was deleted, gives "/".
std::string currentFolder() {
    std::string buf(4096, '\0');
    while (!::getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE || buf.size() > (1u << 20)) return "/";
        buf.resize(buf.size() * 2);
    }
    // Cuts the string at the NUL getcwd wrote; otherwise the unused zero bytes would stay part of
    // the path.
    buf.resize(std::char_traits<char>::length(buf.c_str()));
    return buf;
}

// stat follows links, so a link to a folder counts as a folder. A path that cannot be examined
// counts as none.
bool isFolder(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Nothing but a leading slash makes a path absolute; "~" is not expanded and is joined to base
// like any other name.
std::string absolute(const std::string& p, const std::string& base) {
    if (!p.empty() && p[0] == '/') return p;
    return JoinPath(base, p);
}

// The patterns of a filter "Name (*.a *.b)"; none for all files.
QStringList patternsOf(const QString& filter) {
    // Reads the first pair of brackets: "Bilder (*.bmp *.png)" gives "*.bmp" and "*.png". A filter
    // without brackets is itself taken as the list of patterns.
    static const QRegularExpression inBrackets(QStringLiteral("\\(([^)]*)\\)"));
    const auto m = inBrackets.match(filter);
    QStringList out = (m.hasMatch() ? m.captured(1) : filter).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // "*.*" names every file, as it did where these filters come from.
    if (out.contains(QStringLiteral("*")) || out.contains(QStringLiteral("*.*"))) return {};
    return out;
}

// KB are rounded up, so 1025 bytes show as 2 KB; MB get one decimal in German notation, so 1572864
// bytes show as 1,5 MB.
QString sizeText(long long bytes) {
    const QLocale de(QLocale::German);
    if (bytes < 1024) return de.toString(bytes) + QStringLiteral(" B");
    if (bytes < 1024 * 1024) return de.toString((bytes + 1023) / 1024) + QStringLiteral(" KB");
    return de.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

} // namespace

TDateiDialog::TDateiDialog(QWidget* parent, FileDialogSetup setup) : QDialog(parent), setup_(std::move(setup)) {
    setObjectName(QStringLiteral("DateiDialog"));
    setWindowTitle(setup_.caption);
    setSizeGripEnabled(true);
    confirm = [this](const QString& q) { return showMessageBox(this, q, MsgKind::Confirmation) == MsgAnswer::Yes; };
    tell = [this](const QString& t) { showMessageBox(this, t, MsgKind::Error); };

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(setup_.save ? QStringLiteral("Speichern in:") : QStringLiteral("Suchen in:"), this));
    folderEdit_ = new QLineEdit(this);
    folderEdit_->setObjectName(QStringLiteral("Ordner"));
    top->addWidget(folderEdit_, 1);
    auto* up = new QToolButton(this);
    up->setObjectName(QStringLiteral("Hoch"));
    up->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    up->setToolTip(QStringLiteral("Übergeordneter Ordner"));
    top->addWidget(up);
    layout->addLayout(top);

    model_ = new QStandardItemModel(this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Größe"), QStringLiteral("Geändert")});
    list_ = new QTreeView(this);
    list_->setObjectName(QStringLiteral("Liste"));
    list_->setModel(model_);
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setUniformRowHeights(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    layout->addWidget(list_, 1);

    auto* form = new QFormLayout;
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("Dateiname"));
    form->addRow(QStringLiteral("Dateiname:"), nameEdit_);
    filterBox_ = new QComboBox(this);
    filterBox_->setObjectName(QStringLiteral("Dateityp"));
    filterBox_->addItems(setup_.filters);
    form->addRow(QStringLiteral("Dateityp:"), filterBox_);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    okButton_ = buttons->addButton(setup_.save ? QStringLiteral("Speichern") : QStringLiteral("Öffnen"),
                                   QDialogButtonBox::AcceptRole);
    okButton_->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    // Not connected to accept itself: the dialog has to stay open when tryAccept takes no file.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { tryAccept(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(up, &QToolButton::clicked, this, [this] { openFolder(FolderOf(folder_)); });
    connect(folderEdit_, &QLineEdit::returnPressed, this, &TDateiDialog::folderTyped);
    // The selection model has to be asked for after setModel, which gives the view a new one.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { entryChanged(i); });
    connect(list_, &QTreeView::activated, this, [this](const QModelIndex& i) { entryActivated(i); });
    // Connected after the box was filled: adding the first filter selects it, and the signal would
    // run fill before there is a folder. The first filter's patterns are therefore set by hand
    // below, ahead of openFolder, which lists by them.
    connect(filterBox_, &QComboBox::currentIndexChanged, this, &TDateiDialog::chooseFilter);

    resize(640, 420);
    patterns_ = setup_.filters.isEmpty() ? QStringList() : patternsOf(setup_.filters.front());
    std::string start = setup_.folder.empty() ? currentFolder() : absolute(setup_.folder, currentFolder());
    // Checked here so that a bad start folder falls back quietly instead of bringing up
    // openFolder's message while the dialog is still being built.
    if (!isFolder(start)) start = currentFolder();
    openFolder(start);
    if (!setup_.name.empty()) {
        const std::string bare = BareName(setup_.name);
        // Selects the proposed name if it is listed and otherwise just writes it into the field,
        // as for a new file. pick may store the bytes of an entry that merely looks the same, so
        // the proposal's own bytes are set after it.
        if (!pick(fileNameShown(bare))) typeName(fileNameShown(bare));
        // The proposed name's own bytes count while the field shows it.
        pickedRaw_ = bare;
        pickedShown_ = fileNameShown(bare);
    }
}

TDateiDialog::~TDateiDialog() = default;

// One matching pattern is enough, and case is ignored: "*.beb" also lists "PLAN.BEB".
bool TDateiDialog::matches(const std::string& raw) const {
    if (patterns_.isEmpty()) return true;
    for (const QString& p : patterns_)
        if (::fnmatch(fileNameFromQt(p).c_str(), raw.c_str(), FNM_CASEFOLD) == 0) return true;
    return false;
}

// On failure folder_ and the list stay as they were, and the field gets the old path back. The
// name field is not cleared here, so that a name to save under can be carried into another folder.
void TDateiDialog::openFolder(const std::string& folder) {
    if (!isFolder(folder)) {
        tell(QStringLiteral("Den Ordner %1 gibt es nicht.").arg(fileNameShown(folder)));
        folderEdit_->setText(fileNameShown(folder_));
        return;
    }
    folder_ = folder;
    folderEdit_->setText(fileNameShown(folder_));
    fill();
}

void TDateiDialog::fill() {
    entries_.clear();
    // A folder that cannot be read shows as an empty list, without a message.
    if (DIR* d = ::opendir(folder_.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name.empty() || name[0] == '.') continue; // ".", ".." and hidden files
            struct stat st {};
            // stat looks through links: a link to a folder is listed as a folder, and a link whose
            // target is missing is left out.
            if (::stat(JoinPath(folder_, name).c_str(), &st) != 0) continue;
            const bool folder = S_ISDIR(st.st_mode);
            // Only what can be opened as a file: no FIFOs or devices.
            if (!folder && (!S_ISREG(st.st_mode) || !matches(name))) continue;
            entries_.push_back({name, fileNameShown(name), folder, (long long)st.st_size, (long long)st.st_mtime});
        }
        ::closedir(d);
    }
    // The raw bytes decide between names that compare equal as shown, such as "a.beb" and "A.beb",
    // so the order does not depend on how readdir delivers them.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.folder != b.folder) return a.folder;
        const int c = QString::compare(a.shown, b.shown, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.raw < b.raw;
    });
    model_->removeRows(0, model_->rowCount());
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        auto* name = new QStandardItem(e.folder ? folderIcon : fileIcon, e.shown);
        // The index is taken after the sort; reordering entries_ without rebuilding the rows would
        // make them point at the wrong files.
        name->setData(int(i), kRawRole);
        auto* size = new QStandardItem(e.folder ? QString() : sizeText(e.size));
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* time = new QStandardItem(
            QLocale(QLocale::German).toString(QDateTime::fromSecsSinceEpoch(e.mtime), QLocale::ShortFormat));
        model_->appendRow({name, size, time});
    }
}

QStringList TDateiDialog::shownNames() const {
    QStringList out;
    for (const Entry& e : entries_) out << e.shown;
    return out;
}

// Among entries that show alike the first row wins. A folder is selected too and gives true, but
// leaves the name field as it is.
bool TDateiDialog::pick(const QString& shown) {
    for (int r = 0; r < model_->rowCount(); ++r) {
        if (model_->item(r, 0)->text() != shown) continue;
        list_->setCurrentIndex(model_->index(r, 0));
        // Called directly as well, because the view sends no change when the row is already
        // current; the name field would then keep whatever was typed since.
        entryChanged(model_->index(r, 0));
        return true;
    }
    return false;
}

// True means the entry was found, not that its file was taken.
bool TDateiDialog::activate(const QString& shown) {
    for (int r = 0; r < model_->rowCount(); ++r) {
        if (model_->item(r, 0)->text() != shown) continue;
        list_->setCurrentIndex(model_->index(r, 0));
        entryActivated(model_->index(r, 0));
        return true;
    }
    return false;
}

void TDateiDialog::entryChanged(const QModelIndex& index) {
    // Emptying the model in fill can report an invalid index as the new current one.
    if (!index.isValid()) return;
    const QModelIndex first = index.siblingAtColumn(0);
    const int i = model_->data(first, kRawRole).toInt();
    // A folder does not replace the name, so one typed for saving survives a click on a folder.
    if (i < 0 || std::size_t(i) >= entries_.size() || entries_[std::size_t(i)].folder) return;
    const Entry& e = entries_[std::size_t(i)];
    pickedRaw_ = e.raw;
    pickedShown_ = e.shown;
    nameEdit_->setText(e.shown);
}

void TDateiDialog::entryActivated(const QModelIndex& index) {
    if (!index.isValid()) return;
    const int i = model_->data(index.siblingAtColumn(0), kRawRole).toInt();
    if (i < 0 || std::size_t(i) >= entries_.size()) return;
    // A copy, because openFolder refills entries_ while this function is still running.
    const Entry e = entries_[std::size_t(i)];
    if (e.folder) {
        openFolder(JoinPath(folder_, e.raw));
        return;
    }
    pickedRaw_ = e.raw;
    pickedShown_ = e.shown;
    nameEdit_->setText(e.shown);
    // Passed as not typed, so a listed file without a suffix keeps its exact name.
    take(JoinPath(folder_, e.raw), false);
}

// Leaves the picked entry alone: typing exactly its shown text still stands for its raw bytes.
void TDateiDialog::typeName(const QString& text) { nameEdit_->setText(text); }

QString TDateiDialog::typedName() const { return nameEdit_->text(); }

void TDateiDialog::chooseFilter(int index) {
    if (index < 0 || index >= setup_.filters.size()) return;
    // A call from code first moves the box, whose signal then does the filtering. A call with the
    // index already selected goes on and reads the filter again, which also drops a pattern typed
    // as a name.
    if (filterBox_->currentIndex() != index) return filterBox_->setCurrentIndex(index); // calls back here
    patterns_ = patternsOf(setup_.filters[index]);
    fill();
}

void TDateiDialog::folderTyped() {
    const QString text = folderEdit_->text().trimmed();
    // The unchanged text means reload. Converting it back to bytes would lose a folder name that
    // is not UTF-8, so folder_ is used as it stands.
    if (text == fileNameShown(folder_)) return fill();
    openFolder(absolute(fileNameFromQt(text), folder_));
}

bool TDateiDialog::tryAccept() {
    const QString text = nameEdit_->text().trimmed();
    if (text.isEmpty()) return false;
    // The entry picked (or the name proposed) keeps its own bytes while the
    // field shows it unchanged; anything else is taken as typed.
    if (!pickedShown_.isEmpty() && nameEdit_->text() == pickedShown_)
        return take(absolute(pickedRaw_, folder_), false);
    // A wildcard filters the list and takes no file: "*.beb *.bak" becomes two patterns. The test
    // for the picked entry comes first, so a listed file with such a character in its name can
    // still be chosen.
    if (text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'))) {
        patterns_ = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        nameEdit_->clear();
        fill();
        return false;
    }
    return take(absolute(fileNameFromQt(text), folder_), true);
}

// Returns true once chosen_ is set and the dialog accepted; after false it stays open. typed tells
// that the name was entered by hand and may get the default suffix.
bool TDateiDialog::take(const std::string& path0, bool typed) {
    std::string path = path0;
    if (isFolder(path)) {
        openFolder(path);
        nameEdit_->clear();
        // Forgets the pick, so that typing the same text in the new folder does not bring back the
        // old entry's bytes.
        pickedShown_.clear();
        return false;
    }
    const std::string bare = BareName(path);
    if (bare.empty()) return false;
    // With the suffix "beb", "plan" becomes "plan.beb", while "plan.v2" has a dot and stays. This
    // comes before the check for an existing file, so the question concerns the final name.
    if (setup_.save && typed && !setup_.defaultSuffix.isEmpty() && bare.find('.') == std::string::npos)
        path += "." + fileNameFromQt(setup_.defaultSuffix);
    struct stat st {};
    // lstat does not follow links, so a link without a target also counts as existing and brings
    // up the question when saving.
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    if (setup_.save) {
        if (!isFolder(FolderOf(path))) {
            tell(QStringLiteral("Den Ordner %1 gibt es nicht.").arg(fileNameShown(FolderOf(path))));
            return false;
        }
        if (exists && setup_.confirmOverwrite &&
            !confirm(QStringLiteral("%1 ist schon vorhanden.\nSoll die Datei ersetzt werden?").arg(fileNameShown(path))))
            return false;
    } else {
        // Here the link's target counts, as this is what gets opened; a link without one is
        // reported as not present.
        struct stat target {};
        if (::stat(path.c_str(), &target) != 0) {
            tell(QStringLiteral("Die Datei %1 ist nicht vorhanden.").arg(fileNameShown(path)));
            return false;
        }
        if (!S_ISREG(target.st_mode)) {
            tell(QStringLiteral("%1 ist keine gewöhnliche Datei.").arg(fileNameShown(path)));
            return false;
        }
    }
    // Set before accept, so that whoever reacts to its signals can already read the path.
    chosen_ = path;
    accept();
    return true;
}

namespace {

// A start that is a folder is opened; otherwise its last part becomes the proposed name, whether
// or not that file exists. An empty start leaves both unset, and the dialog begins in the current
// folder.
QString ask(QWidget* parent, FileDialogSetup setup, const QString& start, const QString& filters) {
    setup.filters = filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    const std::string raw = fileNameFromQt(start);
    if (!raw.empty()) {
        if (isFolder(raw)) {
            setup.folder = raw;
        } else {
            setup.folder = FolderOf(raw);
            setup.name = BareName(raw);
        }
    }
    TDateiDialog dlg(parent, std::move(setup));
    if (dlg.exec() != QDialog::Accepted || dlg.chosen().empty()) return {};
    return fileNameToQt(dlg.chosen());
}

} // namespace

QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& start, const QString& filters) {
    FileDialogSetup s;
    s.caption = caption;
    return ask(parent, std::move(s), start, filters);
}

QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& start, const QString& filters,
                       const QString& defaultSuffix) {
    FileDialogSetup s;
    s.caption = caption;
    s.save = true;
    s.defaultSuffix = defaultSuffix;
    return ask(parent, std::move(s), start, filters);
}

} // namespace beb::gui
