/*
 * Builds the widgets of the file dialog and leaves the decisions to the core chooser. The widgets
 * are bound to it by their object names, and what the user does in the list or the folder box goes
 * through binder_->act to the chooser's Choose. In return the binder's callbacks set the title and
 * icons, show messages and end the dialog. Closing by key or through done goes through closeAs,
 * where the binder may refuse. The free functions at the end run the dialog modally and convert
 * file names between Qt's strings and raw bytes.
 */
#include "gui/services/file_dialog.h"

#include "core/base/file_lookup.h"
#include "gui/services/messages.h"
#include "gui/canvas/localfiles.h"
#include "gui/controls/caption.h"
#include "gui/controls/control_binder.h"
#include "gui/controls/keys.h"
#include "gui/controls/qstr.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace beb::gui {

using C = FileCtl;

// The chooser's question before a file is replaced goes to `confirm`.
class TDateiDialog::Asker : public MessageService {
public:
    explicit Asker(TDateiDialog& d) : d_(d) {}
    MsgAnswer show(const std::string& text, MsgKind kind) override {
        // Anything but a confirmation is only told, and the answer is Ok even when no tell is set.
        if (kind != MsgKind::Confirmation) {
            if (d_.tell) d_.tell(qs(text));
            return MsgAnswer::Ok;
        }
        // Without a confirm function the answer is No, so an unanswerable question never counts as
        // consent.
        return d_.confirm && d_.confirm(qs(text)) ? MsgAnswer::Yes : MsgAnswer::No;
    }

private:
    TDateiDialog& d_;
};

namespace {

// Folder and name are already in the file system's bytes and pass unconverted; only the texts held
// as QString go through us.
FileChooserSetup CoreSetup(const FileDialogSetup& s) {
    FileChooserSetup c;
    c.caption = us(s.caption);
    c.save = s.save;
    c.folder = s.folder;
    c.name = s.name;
    for (const QString& f : s.filters) c.filters.push_back(us(f));
    c.suffix = us(s.defaultSuffix);
    c.confirmOverwrite = s.confirmOverwrite;
    return c;
}

} // namespace

TDateiDialog::TDateiDialog(QWidget* parent, FileDialogSetup setup) : QDialog(parent), setup_(std::move(setup)) {
    setObjectName(QStringLiteral("DateiDialog"));
    setSizeGripEnabled(true);
    // The box also offers Cancel, which counts here like No.
    confirm = [this](const QString& q) { return showMessageBox(this, q, MsgKind::Confirmation) == MsgAnswer::Yes; };
    tell = [this](const QString& t) { showMessageBox(this, t, MsgKind::Error); };
    // The chooser is handed *asker_, so the asker is made first; being declared before editor_, it
    // is also destroyed after it.
    asker_ = std::make_unique<Asker>(*this);
    editor_ = std::make_unique<FileChooser>(CoreSetup(setup_), *asker_);
    binder_ = std::make_unique<EditorBinder<FileChooser>>(*editor_);
    binder_->showMessage = [this](const EditorMessage& m) {
        if (tell) tell(qs(m.text));
    };
    // markFolders reads list_, which is still null at this point, so the binder must not show
    // anything before the table below exists.
    binder_->shown = [this](const EditorView<FileCtl>& v) {
        setShownTitle(this, qs(v.caption));
        markFolders();
    };
    // QDialog::done is called by its full name because this class's own done leads to closeAs and
    // would ask the binder to close once more.
    binder_->close = [this](bool accepted) { QDialog::done(accepted ? Accepted : Rejected); };

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // The object name is more than a label: the loop that binds the controls finds each widget by
    // it.
    const auto named = [](QWidget* w, C c) {
        w->setObjectName(qs(CtlName(c)));
        return w;
    };
    auto* ordnerLabel = new QLabel(this);
    top->addWidget(named(ordnerLabel, C::LabelOrdner));
    folderBox_ = new QComboBox(this);
    folderBox_->setEditable(true);
    folderBox_->setInsertPolicy(QComboBox::NoInsert);
    folderBox_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ordnerLabel->setBuddy(folderBox_);
    top->addWidget(named(folderBox_, C::Ordner), 1);
    auto* up = new QToolButton(this);
    up->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    up->setToolTip(QStringLiteral("Übergeordneter Ordner"));
    top->addWidget(named(up, C::Hoch));
    layout->addLayout(top);

    list_ = new QTableWidget(0, 3, this);
    list_->setShowGrid(false);
    list_->setWordWrap(false);
    list_->verticalHeader()->hide();
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->horizontalHeader()->setStretchLastSection(false);
    list_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // This must follow the call for all columns, which would otherwise overwrite it. The first
    // column takes the spare width while the others fit their contents.
    list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
    layout->addWidget(named(list_, C::Liste), 1);

    auto* grid = new QGridLayout;
    auto* nameLabel = new QLabel(this);
    nameEdit_ = new QLineEdit(this);
    nameLabel->setBuddy(nameEdit_);
    grid->addWidget(named(nameLabel, C::LabelDateiname), 0, 0);
    grid->addWidget(named(nameEdit_, C::Dateiname), 0, 1);
    auto* typLabel = new QLabel(this);
    auto* typ = new QComboBox(this);
    typLabel->setBuddy(typ);
    grid->addWidget(named(typLabel, C::LabelDateityp), 1, 0);
    grid->addWidget(named(typ, C::Dateityp), 1, 1);
    layout->addLayout(grid);
    auto* hinweis = new QLabel(this);
    hinweis->setWordWrap(true);
    QPalette rot = hinweis->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    hinweis->setPalette(rot);
    layout->addWidget(named(hinweis, C::LabelHinweis));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(this);
    auto* abbrechen = new QPushButton(this);
    // No default button: Return acts on the field it is pressed in.
    ok->setAutoDefault(false);
    abbrechen->setAutoDefault(false);
    buttons->addWidget(named(ok, C::ButtonOk));
    buttons->addWidget(named(abbrechen, C::ButtonAbbrechen));
    layout->addLayout(buttons);

    // A control of the enum that has no widget of its name here is skipped. The widgets must all
    // exist and be named before this runs.
    for (int c = 0; c < int(C::Count); ++c)
        if (QWidget* w = findChild<QWidget*>(qs(CtlName(C(c))))) binder_->bind(c, w);
    binder_->setCheck(int(C::Dateiname), FieldCheck::Chars);

    // Return in the folder box opens the folder typed there, and nothing
    // else; in the list it acts on the entry it stands on.
    folderBox_->lineEdit()->installEventFilter(this);
    list_->installEventFilter(this);
    // Table rows count from 0 but the chooser is given row + 1, so a double click on the top row
    // passes 1. The entry is chosen first, then closing is tried as if Enter had been pressed.
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        binder_->act(C::Liste, [&] { editor_->Choose(C::Liste, row + 1, {}); });
        closeAs(CloseWay::Enter);
    });
    connect(list_, &QTableWidget::currentCellChanged, this, [this](int row, int, int was, int) {
        // Three changes are no choice of the user: no current row (-1), a move to another column
        // of the same row, and changes made while the binder is applying its own values.
        if (row >= 0 && row != was && !binder_->applying())
            binder_->act(C::Liste, [&] { editor_->Choose(C::Liste, row + 1, {}); });
    });

    resize(640, 420);
    // Comes last, since it needs the bound controls and the callbacks set above.
    binder_->show();
}

// Defined here because the header only declares Asker and EditorBinder, and the unique_ptr members
// need the complete types to delete them.
TDateiDialog::~TDateiDialog() = default;

const std::string& TDateiDialog::chosen() const { return editor_->Chosen(); }
const std::string& TDateiDialog::folder() const { return editor_->Folder(); }

void TDateiDialog::markFolders() {
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    // The listing's size column is empty for folders alone.
    for (int r = 0; r < list_->rowCount(); ++r)
        if (QTableWidgetItem* it = list_->item(r, 0)) {
            const QTableWidgetItem* size = list_->item(r, 1);
            // A missing size item counts as empty too, so such a row gets the folder icon.
            it->setIcon(size && !size->text().isEmpty() ? fileIcon : folderIcon);
        }
}

void TDateiDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The name is what a person types first.
    nameEdit_->setFocus(Qt::OtherFocusReason);
    // With the whole proposed name selected, the first key typed replaces it.
    nameEdit_->selectAll();
}

bool TDateiDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Enter on the number pad arrives with KeypadModifier set and has to count as plain. With
        // Shift, Ctrl or Alt the key is left to the normal handling.
        const bool plain = k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier;
        if (plain && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            if (watched == folderBox_->lineEdit()) {
                const std::string typed = us(folderBox_->lineEdit()->text());
                binder_->act(C::Ordner, [&] { editor_->Choose(C::Ordner, -1, typed); });
                // Consuming the key keeps it from reaching keyPressEvent, where it could close the
                // dialog after the folder was opened.
                return true;
            }
            if (watched == list_) {
                // The current row is chosen again before closing, so the chooser acts on the entry
                // the user stands on even if another field was edited since. In an empty list the
                // row is -1 and only the closing is tried.
                if (const int row = list_->currentRow(); row >= 0)
                    binder_->act(C::Liste, [&] { editor_->Choose(C::Liste, row + 1, {}); });
                closeAs(CloseWay::Enter);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TDateiDialog::keyPressEvent(QKeyEvent* e) {
    // Closing keys are looked at first, then a press of the focused button; QDialog gets only what
    // neither of them takes.
    if (const auto how = closeWayOfKey(e, focusWidget())) {
        closeAs(*how);
        return;
    }
    if (pressFocusedButton(this, e)) return;
    QDialog::keyPressEvent(e);
}

void TDateiDialog::closeAs(CloseWay how) {
    // The result comes from the chooser's view, not from how the close was asked for. isVisible is
    // false once the close callback has already ended the dialog, which keeps it from being ended
    // twice.
    if (binder_->tryClose(how) && isVisible()) QDialog::done(editor_->View().accepted ? Accepted : Rejected);
}

// QDialog's accept and reject, and with them the window's close button, arrive here, so they
// cannot bypass the binder's check. Any result other than Accepted is treated as Cancel.
void TDateiDialog::done(int r) { closeAs(r == Accepted ? CloseWay::Ok : CloseWay::Cancel); }

void TDateiDialog::openFolder(const std::string& folder) {
    // The folder is passed as text with -1 for the index, just as Return in the folder box does.
    binder_->act(C::Ordner, [&] { editor_->Choose(C::Ordner, -1, folder); });
}

QStringList TDateiDialog::shownNames() const {
    QStringList out;
    for (const std::string& s : editor_->ShownNames()) out << qs(s);
    return out;
}

// Gives -1 when nothing matches. Names with different bytes can look alike once shown, and then
// the first such row is returned.
int TDateiDialog::rowOf(const QString& shown) const { return int(shownNames().indexOf(shown)); }

bool TDateiDialog::pick(const QString& shown) {
    const int r = rowOf(shown);
    if (r < 0) return false;
    binder_->act(C::Liste, [&] { editor_->Choose(C::Liste, r + 1, us(shown)); });
    return true;
}

void TDateiDialog::typeName(const QString& text) { nameEdit_->setText(text); }

bool TDateiDialog::tryAccept() {
    binder_->act(C::ButtonOk, [&] { editor_->Click(C::ButtonOk); });
    // The click may be refused, so success is read back from the chooser: a file must be chosen
    // and the view accepted.
    return !editor_->Chosen().empty() && editor_->View().accepted;
}

namespace {

QString ask(QWidget* parent, FileDialogSetup setup, const QString& start, const QString& filters) {
    // "A (*.a);;B (*)" becomes two filters; empty parts are dropped.
    setup.filters = filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    const std::string raw = fileNameFromQt(start);
    if (!raw.empty()) {
        if (IsFolder(raw)) {
            setup.folder = raw;
        } else {
            // A start that is no folder is split: for "plans/a.beb" the dialog opens in the folder
            // part and proposes "a.beb". With an empty start both fields stay empty.
            setup.folder = FolderOf(raw);
            setup.name = BareName(raw);
        }
    }
    TDateiDialog dlg(parent, std::move(setup));
    // Cancelling gives an empty string, which callers must take as no file.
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
    // confirmOverwrite keeps its default of true, so the chooser is set up to ask before replacing
    // a file.
    FileDialogSetup s;
    s.caption = caption;
    s.save = true;
    s.defaultSuffix = defaultSuffix;
    return ask(parent, std::move(s), start, filters);
}

} // namespace beb::gui
