#pragma once
// The program's file dialogs: a thin form over the file chooser of core
// (core/dialogs/file_chooser.h), which lists the folder as the file system
// holds it (each name shows with a replacement character where its bytes
// are no UTF-8, and the entry chosen comes back as its very bytes) and
// judges every name typed. Return in the folder box opens the folder typed
// there; the name field has the focus when the dialog opens.
#include "core/dialogs/file_chooser.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace beb::gui {

template <class Editor> class EditorBinder;

struct FileDialogSetup {
    QString caption;
    bool save = false;
    std::string folder;    // where it starts, in the file system's bytes ("" : the current folder)
    std::string name;      // the name it proposes (bare, in the file system's bytes)
    QStringList filters;   // "Beeinflussungsdatei (*.beb)", "Alle Dateien (*.*)"
    QString defaultSuffix; // added to a typed name that does not end with it ("beb")
    bool confirmOverwrite = true;
};

class TDateiDialog : public QDialog {
    Q_OBJECT
public:
    TDateiDialog(QWidget* parent, FileDialogSetup setup);
    ~TDateiDialog() override;

    const FileDialogSetup& setup() const { return setup_; }
    // The file chosen, in the file system's bytes (after the dialog was accepted).
    const std::string& chosen() const;
    const FileChooser& editor() const { return *editor_; }

    // What a person does, for the buttons and the tests.
    const std::string& folder() const;
    void openFolder(const std::string& folder);
    // The names listed, as shown, in their order (folders first).
    QStringList shownNames() const;
    // Selects the entry shown as `shown`, as a click on it does; false when none.
    bool pick(const QString& shown);
    void typeName(const QString& text);
    // The OK button: true when the dialog took a file and closed.
    bool tryAccept();

    // The question before replacing a file and the message for a name that
    // cannot be taken; message boxes unless a test replaces them.
    std::function<bool(const QString& question)> confirm;
    std::function<void(const QString& text)> tell;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void done(int r) override;

private:
    class Asker;
    int rowOf(const QString& shown) const;
    void closeAs(CloseWay how);
    void markFolders();

    FileDialogSetup setup_;
    std::unique_ptr<Asker> asker_;
    std::unique_ptr<FileChooser> editor_;
    // After the editor: no connection outlives it.
    std::unique_ptr<EditorBinder<FileChooser>> binder_;
    QComboBox* folderBox_ = nullptr;
    QTableWidget* list_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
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
