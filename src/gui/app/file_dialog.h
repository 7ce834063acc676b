#pragma once
// The program's file dialogs. Qt's own dialogs leave out every name that is
// no UTF-8 (an old plan named in Latin-1 makes its folder look empty) and
// hand back names they cannot encode altered. This dialog lists the folder
// as the file system holds it: each name shows with a replacement character
// where its bytes are no UTF-8, and the entry chosen comes back as its very
// bytes. A typed name is taken as typed (UTF-8); nothing is ever guessed by
// searching the folder for a name that looks alike.
#include <QDialog>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QTreeView;

namespace beb::gui {

struct FileDialogSetup {
    QString caption;
    bool save = false;
    std::string folder;    // where it starts, in the file system's bytes ("" : the current folder)
    std::string name;      // the name it proposes (bare, in the file system's bytes)
    QStringList filters;   // "Beeinflussungsdatei (*.beb)", "Alle Dateien (*.*)"
    QString defaultSuffix; // added to a typed name without one ("beb")
    bool confirmOverwrite = true;
};

class TDateiDialog : public QDialog {
    Q_OBJECT
public:
    TDateiDialog(QWidget* parent, FileDialogSetup setup);
    ~TDateiDialog() override;

    const FileDialogSetup& setup() const { return setup_; }
    // The file chosen, in the file system's bytes (after the dialog was accepted).
    const std::string& chosen() const { return chosen_; }

    // What a person does, for the buttons and the tests.
    const std::string& folder() const { return folder_; }
    void openFolder(const std::string& folder);
    // The names listed, as shown, in their order (folders first).
    QStringList shownNames() const;
    // Selects the entry shown as `shown`, as a click on it does; false when none.
    bool pick(const QString& shown);
    // Double click or Return on the entry: a folder opens, a file is taken.
    bool activate(const QString& shown);
    void typeName(const QString& text);
    QString typedName() const;
    void chooseFilter(int index);
    // The OK button: true when the dialog took a file and closed.
    bool tryAccept();

    // The question before replacing a file and the message for a name that
    // cannot be taken; message boxes unless a test replaces them.
    std::function<bool(const QString& question)> confirm;
    std::function<void(const QString& text)> tell;

private:
    struct Entry {
        std::string raw;
        QString shown;
        bool folder = false;
        long long size = 0;
        long long mtime = 0;
    };
    void fill();
    void entryChanged(const QModelIndex& index);
    void entryActivated(const QModelIndex& index);
    void folderTyped();
    bool matches(const std::string& raw) const;
    bool take(const std::string& path, bool typed);

    FileDialogSetup setup_;
    std::string folder_;
    std::string chosen_;
    std::vector<Entry> entries_;
    QStringList patterns_;
    // The entry last picked and the text that shows it in the name field:
    // while the field still holds that text, the entry's own bytes count.
    std::string pickedRaw_;
    QString pickedShown_;

    QLineEdit* folderEdit_ = nullptr;
    QTreeView* list_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QComboBox* filterBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

// The questions the program asks, in the manner of Qt's static functions:
// start is a folder or a file (a name carried as fileNameToQt gives it),
// filters in Qt's notation ("A (*.a);;B (*)"). The answer is the chosen
// file carried the same way (fileNameFromQt gives its bytes), empty when
// cancelled.
QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& start, const QString& filters);
QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& start, const QString& filters,
                       const QString& defaultSuffix = {});

} // namespace beb::gui
