/*
 * Ties a dialog's Qt widgets to numbered controls and carries data both ways. User input reaches
 * the callbacks in on through the connections made by bind, bindRadio and bindUpDown; apply goes
 * the other way and writes an array of ControlView into the widgets. While apply runs, applying_
 * is true, so changes it makes are not reported back as the user's. The control id indexes all the
 * per-control vectors, and a widget has to be bound before apply can reach it. Editable grid cells
 * go through a delegate that asks the binder for the cell's rule.
 */
#include "gui/controls/control_binder.h"

#include "core/base/color.h"
#include "core/dialogs/controls.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/controls/caption.h"
#include "gui/controls/colorcombo.h"
#include "gui/controls/numedit.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyleOptionGroupBox>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace beb::gui {

// Changes only the Base role of the widget's palette, to silver or back to what the application
// gives this kind of widget. The comparison spares a palette change and repaint when the colour
// already fits.
void PaintSilver(QWidget* w, bool silver) {
    if (!w) return;
    QPalette p = w->palette();
    const QColor base = silver ? toQColor(clSilver) : QApplication::palette(w).color(QPalette::Base);
    if (p.color(QPalette::Base) == base) return;
    p.setColor(QPalette::Base, base);
    w->setPalette(p);
}

namespace {

// Lets applyOne see whether a field must be bound again. A member added to FieldRule has to be
// compared here too, or a change in it alone would go unnoticed.
bool SameRule(const FieldRule& a, const FieldRule& b) {
    return a.kind == b.kind && a.unit == b.unit && a.min == b.min && a.max == b.max && a.capacity == b.capacity;
}

QStringList Items(const std::vector<std::string>& items) {
    QStringList l;
    l.reserve(qsizetype(items.size()));
    for (const std::string& s : items) l << qs(s);
    return l;
}

// The one way a grid cell is edited: the editor the view gives the cell
// (an edit with the cell's field rule, or a chooser with its entries) opens
// over it, and leaving it hands the entry to the dialog's Cell verb. The
// grid is rebuilt by the entry, so the verb runs once the editor is gone.
class GridCellDelegate : public QStyledItemDelegate {
public:
    GridCellDelegate(ControlBinder* binder, int id, QObject* parent)
        : QStyledItemDelegate(parent), binder_(binder), id_(id) {}

    // Returning null for a cell without a CellEdit makes the view open no editor there.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& i) const override {
        const CellEdit* e = Edit(i);
        if (!e) return nullptr;
        if (e->kind == CellEdit::Kind::Choice) {
            auto* cb = new QComboBox(parent);
            for (const std::string& item : e->items) cb->addItem(qs(item));
            // A pick applies at once.
            QObject::connect(cb, &QComboBox::activated, cb, [this, cb] {
                // createEditor is const but the signals are not, hence the cast. commitData makes
                // the view call setModelData and has to come before closeEditor, which lets the
                // view dispose of the box.
                auto* self = const_cast<GridCellDelegate*>(this);
                emit self->commitData(cb);
                emit self->closeEditor(cb);
            });
            return cb;
        }
        auto* l = new QLineEdit(parent);
        // The dialog judges the value and says what it refuses; the cell
        // filters what is typed or pasted.
        BindField(l, e->rule, FieldCheck::Chars);
        return l;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        const QString text = i.data().toString();
        if (auto* cb = qobject_cast<QComboBox*>(editor)) {
            // findText gives -1 for a text that is not among the entries, and the box then opens
            // with nothing chosen.
            cb->setCurrentIndex(cb->findText(text));
            // Queued because the view shows the editor only after this method has returned, and
            // the list should open over a visible box.
            QMetaObject::invokeMethod(cb, &QComboBox::showPopup, Qt::QueuedConnection);
        } else if (auto* l = qobject_cast<QLineEdit*>(editor)) {
            l->setText(text);
            l->selectAll();
        }
    }
    // Leaves the model untouched: the entry goes to on.cell, and the cell gets its new text from a
    // later apply.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& i) const override {
        int index = -1;
        QString text;
        if (auto* cb = qobject_cast<QComboBox*>(editor)) {
            index = cb->currentIndex();
            text = cb->currentText();
        } else if (auto* l = qobject_cast<QLineEdit*>(editor)) {
            text = l->text();
        }
        // index stays -1 for a line edit and for a box with nothing chosen, and then an unchanged
        // text is dropped. A box with a chosen entry is reported even when its text equals the
        // cell's.
        if (i.data().toString() == text && index < 0) return; // left as it was
        ControlBinder* b = binder_;
        // Row 0 of the model is row 1 of the grid, which counts its header as row 0. The values
        // are copied because the index and the editor may be gone when the queued call runs.
        const int id = id_, row = i.row() + 1, col = i.column();
        const std::string entry = us(text);
        // With b as the context object, Qt drops the call if the binder is destroyed first.
        // applying() is asked when the call runs, not when it is queued.
        QMetaObject::invokeMethod(
            b, [b, id, row, col, index, entry] {
                if (b->on.cell && !b->applying()) b->on.cell(id, row, col, index, entry);
            },
            Qt::QueuedConnection);
    }

private:
    // The result is used at once and not stored, since applyOne replaces the grid with each new
    // view.
    const CellEdit* Edit(const QModelIndex& i) const {
        const GridView* g = binder_->grid(id_);
        return g ? g->EditOf(i.row() + 1, i.column()) : nullptr;
    }
    ControlBinder* binder_;
    int id_;
};

} // namespace

// All per-control vectors get count entries, and no method below resizes them, so an id checked
// against one of them fits the others. In listChosen_ -1 stands for no remembered row.
ControlBinder::ControlBinder(std::size_t count, FieldCheck check)
    : checks_(count, check), widgets_(count, nullptr), upDowns_(count, nullptr),
      radios_(count, nullptr), builtCaptions_(count), stepFrom_(count), stepLo_(count, 0), stepHi_(count, 0), rules_(count), ruled_(count, false), grids_(count), listChosen_(count, -1), nameCaptions_(count) {}

// A null widget or an id out of range is ignored. The caption the widget has at this moment is
// what applyOne falls back to when a view brings no text, so the form must have set its captions
// before.
void ControlBinder::bind(int id, QWidget* w) {
    if (!w || id < 0 || std::size_t(id) >= widgets_.size()) return;
    widgets_[id] = w;
    // A label may show a user's text ("<b>" in a name): never as markup.
    if (auto* l = qobject_cast<QLabel*>(w)) l->setTextFormat(Qt::PlainText);
    if (auto* l = qobject_cast<QLabel*>(w)) builtCaptions_[id] = l->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w)) builtCaptions_[id] = g->title();
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) builtCaptions_[id] = b->text();
    connectWidget(id, w);
}

// applyOne passes the check to BindField only at a field's first view or when its rule changes, so
// it should be set before the first apply; later it waits for the next change of rule.
void ControlBinder::setCheck(int id, FieldCheck check) {
    if (id >= 0 && std::size_t(id) < checks_.size()) checks_[std::size_t(id)] = check;
}

// The arrows share the id of their line edit. applyOne updates both from one view, and a step is
// reported through on.text as if the new number had been typed.
void ControlBinder::bindUpDown(int id, TNumUpDown* upDown) {
    if (!upDown || id < 0 || std::size_t(id) >= upDowns_.size()) return;
    upDowns_[id] = upDown;
    // A step starts from the value the view shows (not from a refused text
    // the field may hold) and stays within the view's range.
    upDown->onStep = [this, id](int delta) {
        if (applying_ || !on.text) return;
        std::string shown = stepFrom_[id];
        // The sum is taken in 64 bits, so a step at the end of the 32-bit range cannot wrap before
        // the clamp. With 98 shown, a range of 0 to 100 and a delta of 5, 103 becomes 100. The
        // inner max keeps the upper bound from falling below the lower one, which std::clamp does
        // not allow.
        const std::int64_t next = std::clamp<std::int64_t>(std::int64_t(NumEditRead(shown)) + delta, stepLo_[id],
                                                           std::max(stepLo_[id], stepHi_[id]));
        const std::string text = NumEditText(std::int32_t(next));
        // Nothing is written into the field here; it shows the new number once apply brings it.
        on.text(id, EditText{text, int(text.size()), 0, 0});
    };
}

// Binds a group of radio buttons as one control: the box takes title, width and visibility, the
// group takes the choice. The button ids in the group must be the item indices, because idClicked
// hands them on as the item. This path does not use bind, so no built caption is kept for the box.
void ControlBinder::bindRadio(int id, QWidget* box, QButtonGroup* group) {
    if (!box || !group || id < 0 || std::size_t(id) >= widgets_.size()) return;
    widgets_[id] = box;
    radios_[id] = group;
    connect(group, &QButtonGroup::idClicked, this, [this, id, group](int item) {
        if (applying_ || !on.choose) return;
        QAbstractButton* b = group->button(item);
        on.choose(id, item, b ? us(b->text()) : std::string());
    });
}

// The first matching type wins, so derived types stand before their bases: TColorCombo before
// QPushButton, and check box, radio button and push button before QAbstractButton. Signals such as
// clicked and activated come from the user alone; textChanged, valueChanged and the like also
// follow changes made by code, and there applying_ tells the two apart.
void ControlBinder::connectWidget(int id, QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        connect(e, &QLineEdit::textChanged, this, [this, id, e](const QString& text) {
            if (applying_ || !on.text) return;
            // A whole-number field emptied (or holding a lone minus) holds no
            // number yet: nothing reaches the dialog, and leaving the field
            // shows the value it holds again.
            if (ruled_[std::size_t(id)] && rules_[std::size_t(id)].kind == FieldKind::Whole &&
                NumEditPending(us(text)))
                return;
            EditText t{us(text), int(e->cursorPosition()), 0, 0};
            if (e->hasSelectedText()) {
                t.selStart = int(e->selectionStart());
                t.selLength = int(e->selectedText().size());
            }
            on.text(id, t);
        });
        // Lets eventFilter see the focus leave the field and call on.leave.
        e->installEventFilter(this);
    } else if (auto* c = qobject_cast<TColorCombo*>(w)) {
        connect(c, &TColorCombo::OnChange, this, [this, id, c] {
            if (!applying_ && on.color) on.color(id, c->Color());
        });
    } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
        connect(b, &QCheckBox::clicked, this, [this, id](bool checked) {
            if (!applying_ && on.check) on.check(id, checked);
        });
    } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
        connect(r, &QRadioButton::clicked, this, [this, id](bool checked) {
            if (!applying_ && on.check) on.check(id, checked);
        });
    } else if (auto* p = qobject_cast<QPushButton*>(w)) {
        connect(p, &QPushButton::clicked, this, [this, id] {
            if (!applying_ && on.click) on.click(id);
        });
    } else if (auto* a = qobject_cast<QAbstractButton*>(w)) {
        connect(a, &QAbstractButton::clicked, this, [this, id] {
            if (!applying_ && on.click) on.click(id);
        });
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        connect(cb, &QComboBox::activated, this, [this, id, cb](int item) {
            if (!applying_ && on.choose) on.choose(id, item, us(cb->itemText(item)));
        });
        if (cb->isEditable() && cb->lineEdit()) {
            QLineEdit* e = cb->lineEdit();
            // Unlike textChanged, textEdited stays silent when a pick from the list fills the line
            // edit; that pick is already reported through on.choose.
            connect(e, &QLineEdit::textEdited, this, [this, id, e](const QString& text) {
                if (applying_ || !on.text) return;
                on.text(id, EditText{us(text), int(e->cursorPosition()), 0, 0});
            });
            e->installEventFilter(this);
        }
        cb->installEventFilter(this);
    } else if (auto* d = qobject_cast<QDateEdit*>(w)) {
        // A date picker's date reaches the editor as its short text.
        connect(d, &QDateEdit::dateChanged, this, [this, id](QDate date) {
            if (applying_ || !on.text) return;
            // applyOne parses the same dd.MM.yyyy, so the two formats have to change together.
            const std::string text = us(date.toString(QStringLiteral("dd.MM.yyyy")));
            on.text(id, EditText{text, int(text.size()), 0, 0});
        });
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        // An entry reached with the keyboard is chosen as a clicked one is.
        // A press selects the entry before its click comes: that click
        // chooses it only once; a click on the chosen entry chooses it again.
        connect(l, &QListWidget::itemSelectionChanged, this, [this, id, l] {
            const int row = l->currentRow();
            // Clearing the selection raises this signal too, with the old row still current;
            // isSelected drops that case.
            if (applying_ || !on.choose || row < 0 || !l->item(row)->isSelected()) return;
            listChosen_[std::size_t(id)] = row;
            on.choose(id, row, us(l->item(row)->text()));
        });
        connect(l, &QListWidget::itemClicked, this, [this, id, l](QListWidgetItem* item) {
            const int row = l->row(item);
            // The exchange forgets the remembered row in any case. Pressing row 3 selects it and
            // stores 3, so the click that follows finds 3 and is dropped; a second click on row 3
            // finds -1 and is reported.
            if (std::exchange(listChosen_[std::size_t(id)], -1) == row) return;
            if (!applying_ && on.choose) on.choose(id, row, us(item->text()));
        });
        // A list gets its mouse events through its viewport, so the filter has to sit there to see
        // the press.
        l->viewport()->installEventFilter(this);
    } else if (auto* s = qobject_cast<QAbstractSlider*>(w)) {
        connect(s, &QAbstractSlider::valueChanged, this, [this, id](int value) {
            if (!applying_ && on.choose) on.choose(id, value, std::string());
        });
    } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
        connect(t, &QTableWidget::cellClicked, this, [this, id, t](int row, int column) {
            if (applying_ || !on.choose) return;
            const QTableWidgetItem* item = t->item(row, column);
            // The grid's rows count from its header.
            on.choose(id, row + 1, item ? us(item->text()) : std::string());
        });
    }
}

// Serves three purposes: a resize refits a caption that holds a name, a press on a list forgets
// its remembered row, and a lost focus becomes on.leave. It only looks at the event and passes it
// on, so the widget still handles it.
bool ControlBinder::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Resize)
        for (std::size_t i = 0; i < widgets_.size(); ++i)
            if (watched == widgets_[i] && nameCaptions_[i].at >= 0) fitCaption(int(i));
    // A row reached with the keyboard is remembered without a click to use it up. If the mouse
    // then presses that same row, the selection does not change, and without this reset its click
    // would be taken for the one already reported.
    if (e->type() == QEvent::MouseButtonPress)
        for (std::size_t i = 0; i < widgets_.size(); ++i)
            if (auto* l = qobject_cast<QListWidget*>(widgets_[i]); l && watched == l->viewport()) listChosen_[i] = -1;
    // A popup opening (a combo box's list, a menu) is no leaving of the
    // field: the focus comes back to it when the popup closes.
    const auto leaving = [e] {
        return e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason;
    };
    // Hiding or disabling the focused widget during apply takes its focus away as well; applying_
    // keeps that from counting as the user leaving the field.
    if (!applying_ && on.leave && leaving()) {
        for (std::size_t i = 0; i < widgets_.size(); ++i) {
            QWidget* w = widgets_[i];
            if (!w) continue;
            const auto* cb = qobject_cast<QComboBox*>(w);
            // For an editable combo box the event may come from the line edit inside it, which is
            // not in widgets_ itself.
            if (watched == w || (cb && watched == cb->lineEdit())) {
                on.leave(int(i));
                break;
            }
        }
    }
    return QObject::eventFilter(watched, e);
}

// Records the whole caption and where the name lies in it, so that fitCaption can start afresh at
// each resize. The record is cleared first; it must be renewed before the caller looks at it to
// choose between a fitted and a plain caption.
void ControlBinder::keepNameCaption(int id, QWidget* w, const QString& caption, const ControlView& v) {
    NameCaptionOf& n = nameCaptions_[std::size_t(id)];
    const bool had = n.at >= 0;
    n = {};
    // Without a name, without a text of the view's own, or with a range that runs past the text,
    // the record stays cleared and the caller sets the caption as it is.
    if (v.nameAt < 0 || v.text.empty() || std::size_t(v.nameAt) + std::size_t(v.nameLength) > v.text.size()) return;
    n.caption = caption;
    // The view counts bytes of its text, while QString counts UTF-16 units, so the position is
    // measured on the converted piece. In UTF-8 the four letters and blanks of "für " take five
    // bytes: nameAt 5 becomes at 4.
    n.at = int(qs(std::string_view(v.text).substr(0, std::size_t(v.nameAt))).size());
    n.length = int(qs(std::string_view(v.text).substr(std::size_t(v.nameAt), std::size_t(v.nameLength))).size());
    // The filter brings the resize events. It is installed when a control goes from no name to a
    // name, not again at each view.
    if (!had) w->installEventFilter(this);
}

// Works from the stored caption, not from the text on show, so a widget that grows gets back what
// was cut. Setting an equal text is avoided because it can cause a new layout, and a resize from
// that would lead back here.
void ControlBinder::fitCaption(int id) {
    const NameCaptionOf& n = nameCaptions_[std::size_t(id)];
    QWidget* w = widgets_[std::size_t(id)];
    if (!w || n.at < 0) return;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const QString shown = fitNameCaption(b->fontMetrics(), n.caption, n.at, n.length, captionRoom(b));
        if (b->text() != shown) b->setText(shown);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        // Where the title starts depends on the style, so the style is asked, with an option that
        // carries the whole caption.
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = n.caption;
        o.subControls = QStyle::SC_GroupBoxLabel;
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        // The space left of the title is kept free on its right as well: a box 200 wide with its
        // title at 9 has room for 182.
        const int room = g->width() - std::max(0, label.left()) - label.left();
        const QString shown = fitNameCaption(g->fontMetrics(), n.caption, n.at, n.length, room);
        if (g->title() != shown) g->setTitle(shown);
        // The tip appears only while the title is cut; an empty string takes it away again.
        const QString tip = shown == n.caption ? QString() : plainToolTip(captionShown(n.caption));
        if (g->toolTip() != tip) g->setToolTip(tip);
    }
}

// views is indexed by id and must reach at least to the highest bound one. sender is the id of the
// control whose typed text and caret deserve care; a number that is no id, such as -1, treats all
// controls alike.
void ControlBinder::apply(const ControlView* views, int sender) {
    applying_ = true;
    for (std::size_t i = 0; i < widgets_.size(); ++i)
        if (QWidget* w = widgets_[i]) applyOne(int(i), w, views[i], int(i) == sender);
    applying_ = false;
}

// Brings one widget to the state of its view. The radio group is asked for first, because its box
// would otherwise be taken for a plain group box; the type tests then run from derived to base as
// in connectWidget. Comparing before setting spares repaints and keeps caret, selection and undo
// history when nothing has changed.
void ControlBinder::applyOne(int id, QWidget* w, const ControlView& v, bool sender) {
    // This silences the widget's own signals, for other listeners too. Objects inside it, such as
    // the line edit of a combo box, are not covered and rely on applying_.
    const QSignalBlocker block(w);
    const QString text = qs(v.text);
    if (QButtonGroup* group = radios_[id]) {
        const QSignalBlocker blockGroup(group);
        const QList<QAbstractButton*> buttons = group->buttons();
        for (QAbstractButton* b : buttons) {
            const int item = group->id(b);
            // With three buttons and two items, ids 0 and 1 get their texts and id 2 is hidden. An
            // empty list leaves the captions and visibility the buttons already have.
            if (item >= 0 && std::size_t(item) < v.items.size()) b->setText(qs(v.items[std::size_t(item)]));
            if (!v.items.empty()) b->setVisible(item >= 0 && std::size_t(item) < v.items.size());
        }
        // No button checked for -1: the group is exclusive only while one is.
        group->setExclusive(false);
        for (QAbstractButton* b : buttons) b->setChecked(group->id(b) == v.itemIndex);
        group->setExclusive(true);
        if (auto* g = qobject_cast<QGroupBox*>(w); g && !text.isEmpty()) g->setTitle(text);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // ruled_ is needed beside rules_, since the default rule stored there could equal the
        // first one a view brings, and the field would then never be bound.
        if (!ruled_[id] || !SameRule(rules_[id], v.rule)) {
            BindField(e, v.rule, checks_[std::size_t(id)]);
            rules_[id] = v.rule;
            ruled_[id] = true;
        }
        // In the field being typed in, a text that differs from the view may stand if
        // KeepsTypedText allows it; other fields take the view's text at once.
        if (e->text() != text && !(sender && KeepsTypedText(v, us(e->text())))) {
            e->setText(text);
            // A long name reads from its start, not from its end.
            if (!e->hasFocus()) e->setCursorPosition(0);
        }
        // setText moves the caret to the end, so the view's caret is put back after it. A
        // selection takes precedence over the caret, and a negative caret leaves both alone.
        if (sender && v.caret >= 0) {
            if (v.selLength > 0) e->setSelection(v.selStart, v.selLength);
            else e->setCursorPosition(v.caret);
        }
        PaintSilver(e, v.silver);
        if (e->placeholderText() != qs(v.placeholder)) e->setPlaceholderText(qs(v.placeholder));
        if (TNumUpDown* ud = upDowns_[id]) {
            if (v.upDown) ud->setRange(v.upDownMin, v.upDownMax);
            // Refreshed even when the field keeps a different typed text, because onStep counts
            // from the view's value and range.
            stepFrom_[id] = v.text;
            stepLo_[id] = v.upDownMin;
            stepHi_[id] = v.upDownMax;
            if (ud->isHidden() == v.visible) ud->setVisible(v.visible);
            ud->setEnabled(v.enabled);
        }
    } else if (auto* c = qobject_cast<TColorCombo*>(w)) {
        c->setColor(v.color);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (b->isCheckable()) b->setChecked(v.checked);
        const QString caption = text.isEmpty() ? builtCaptions_[id] : text;
        keepNameCaption(id, w, caption, v);
        if (nameCaptions_[id].at >= 0) {
            fitCaption(id);
        } else if (b->text() != caption) {
            b->setText(caption);
            // A check box grows to its new caption; its row height stays.
            if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
                b->resize(b->sizeHint().width(), b->height());
        }
        // Long names do not fit the button: the whole caption, as it reads.
        if (qobject_cast<QPushButton*>(w)) {
            const QString tip = plainToolTip(captionShown(caption));
            if (b->toolTip() != tip) b->setToolTip(tip);
        }
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        const QStringList items = Items(v.items);
        QStringList now;
        for (int k = 0; k < cb->count(); ++k) now << cb->itemText(k);
        // clear() would also drop the current entry and the text being edited, so the list is
        // rebuilt only when an entry differs.
        if (now != items) {
            cb->clear();
            cb->addItems(items);
        }
        // Setting the entry again would put its text over what is being typed.
        if (cb->currentIndex() != v.itemIndex || !cb->isEditable()) cb->setCurrentIndex(v.itemIndex);
        if (cb->isEditable()) {
            // A text of the box's own stands beside a chosen entry too.
            const bool keep = sender && KeepsTypedText(v, us(cb->currentText()));
            // An empty text beside a chosen entry means that the entry's own text stands. With
            // itemIndex -1 an empty text does empty the box, unless the user's typing is to be
            // kept.
            if ((!text.isEmpty() || v.itemIndex < 0) && cb->currentText() != text && !keep) cb->setEditText(text);
            if (QLineEdit* e = cb->lineEdit()) {
                // A long text reads from its start, not from its end.
                if (!cb->hasFocus()) e->setCursorPosition(0);
                PaintSilver(e, v.silver);
            }
        }
        cb->setPlaceholderText(qs(v.placeholder));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        const QString caption = text.isEmpty() ? builtCaptions_[id] : text;
        keepNameCaption(id, w, caption, v);
        if (nameCaptions_[id].at >= 0) fitCaption(id);
        else if (g->title() != caption) g->setTitle(caption);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        const QString caption = text.isEmpty() ? builtCaptions_[id] : text;
        if (l->text() != caption) {
            l->setText(caption);
            if (!l->wordWrap()) l->adjustSize();
        }
    } else if (auto* d = qobject_cast<QDateEdit*>(w)) {
        const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        // A text that is no date, an empty one included, leaves the picker at its last date.
        if (date.isValid() && d->date() != date) d->setDate(date);
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        const QStringList items = Items(v.items);
        QStringList now;
        for (int k = 0; k < l->count(); ++k) now << l->item(k)->text();
        if (now != items) {
            l->clear();
            l->addItems(items);
        }
        if (l->currentRow() != v.itemIndex) l->setCurrentRow(v.itemIndex);
        // No entry chosen: none shows as chosen either.
        if (v.itemIndex < 0 && !l->selectedItems().isEmpty()) l->clearSelection();
    } else if (auto* s = qobject_cast<QAbstractSlider*>(w)) {
        // The range has to come before the value, which a slider clamps: 80 set while the range is
        // still 0 to 50 would end as 50. Without upDown the slider keeps the range it has.
        if (v.upDown && (s->minimum() != v.upDownMin || s->maximum() != v.upDownMax))
            s->setRange(v.upDownMin, v.upDownMax);
        if (s->value() != v.itemIndex) s->setValue(v.itemIndex);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        // setPlainText throws away the undo history and the cursor position, so an equal text is
        // not set again.
        if (m->toPlainText() != text) m->setPlainText(text);
    } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
        // Row 0 of the grid is the header, the rows below it the table's.
        const GridView& g = v.grid;
        // Kept as a copy, because editors open long after this call and the view may be gone by
        // then.
        grids_[std::size_t(id)] = g;
        // Cells the view lets be edited open their editor on a click, a
        // double click or a key, as the original's grids did.
        if (!g.edit.empty() && !dynamic_cast<GridCellDelegate*>(t->itemDelegate())) {
            // Installed once, at the first view that has an editable cell. The table is the
            // delegate's parent and deletes it.
            t->setItemDelegate(new GridCellDelegate(this, id, t));
            t->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        }
        const int rows = std::max(0, g.rows() - 1);
        // The widest of the width list and the rows decides: three widths and a row of five cells
        // give five columns.
        int columns = int(g.widths.size());
        for (const auto& r : g.cells) columns = std::max(columns, int(r.size()));
        if (t->columnCount() != columns) t->setColumnCount(columns);
        if (t->rowCount() != rows) t->setRowCount(rows);
        // Rows may be shorter than the table; cells past their end read as empty.
        auto cell = [&](int r, int c) {
            const auto& row = g.cells[std::size_t(r)];
            return std::size_t(c) < row.size() ? qs(row[std::size_t(c)]) : QString();
        };
        if (g.rows() > 0) {
            QStringList header;
            for (int c = 0; c < columns; ++c) header << cell(0, c);
            QStringList now;
            for (int c = 0; c < columns; ++c)
                now << (t->horizontalHeaderItem(c) ? t->horizontalHeaderItem(c)->text() : QString());
            if (now != header) t->setHorizontalHeaderLabels(header);
        }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const QString text = cell(r + 1, c);
                QTableWidgetItem* item = t->item(r, c);
                // Items are created once and then reused, so an apply that changes a few texts
                // leaves selection and current cell in place.
                if (!item) {
                    item = new QTableWidgetItem(text);
                    t->setItem(r, c, item);
                } else if (item->text() != text) {
                    item->setText(text);
                }
                // A new QTableWidgetItem is editable by default, so the flag has to be taken from
                // cells without an edit rule, or the view would ask the delegate about them.
                const Qt::ItemFlags flags = g.EditOf(r + 1, c) ? item->flags() | Qt::ItemIsEditable
                                                               : item->flags() & ~Qt::ItemIsEditable;
                if (item->flags() != flags) item->setFlags(flags);
            }
        // Widths are set before the heights below, which depend on the room the text has for
        // wrapping. A width of 0 leaves the column as it is.
        for (int c = 0; c < int(g.widths.size()); ++c)
            if (g.widths[std::size_t(c)] > 0 && t->columnWidth(c) != g.widths[std::size_t(c)])
                t->setColumnWidth(c, g.widths[std::size_t(c)]);
        // A cell whose text wraps to more lines than its row holds (a long
        // name) makes its row that much higher, never cut at its foot.
        if (t->wordWrap()) {
            const int margin = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
            const int base = t->verticalHeader()->defaultSectionSize();
            for (int r = 0; r < rows; ++r) {
                int need = base;
                for (int c = 0; c < columns; ++c) {
                    const QTableWidgetItem* it = t->item(r, c);
                    // Room is what Qt leaves for the text: a column of 100 with a grid line and a
                    // margin of 3 on both sides has 93.
                    const int room = t->columnWidth(c) - (t->showGrid() ? 1 : 0) - 2 * margin;
                    if (!it || it->text().isEmpty() || t->isColumnHidden(c) || room <= 0) continue;
                    const QFontMetrics fm(it->font().resolve(t->font()));
                    // 10000 is just a height that does not limit the text; the result is the
                    // height its wrapped lines take.
                    need = std::max(need, fm.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, it->text()).height());
                }
                // A row changes only if its text needs more than the default height or if it still
                // stands higher from an earlier text. With a default of 24, a need of 48 raises
                // the row, and a later need of 24 lowers it again; a row at 20 is left alone.
                if (t->rowHeight(r) != need && (need > base || t->rowHeight(r) > base)) t->setRowHeight(r, need);
            }
        }
        // g.row counts the header, so 1 is the first row of the table, and 0 or a row past the end
        // keeps the current cell. currentColumn is -1 when there is no current cell, hence the
        // max.
        if (g.row >= 1 && g.row <= rows && t->currentRow() != g.row - 1)
            t->setCurrentCell(g.row - 1, std::max(0, t->currentColumn()));
    }
    // A width of 0 leaves the widget's own. The resize also reaches eventFilter, which fits a
    // caption with a name to the new width.
    if (v.width > 0 && w->width() != v.width) w->resize(v.width, w->height());
    // The two are equal just when the widget is in the wrong state. isVisible() would not serve
    // here, as it is also false while the dialog itself is not yet shown.
    if (w->isHidden() == v.visible) w->setVisible(v.visible);
    if (w->isEnabled() != v.enabled) w->setEnabled(v.enabled);
}

} // namespace beb::gui
