/*
 * Builds and runs the dialog that edits one signal of a plan. Two tables hold the pixel positions,
 * and build() walks them together with the control descriptions from SigControl() to create the
 * widgets, keeping them by control id in widgets_. The binder then links those widgets to editor_:
 * a view is shown through it, and user actions and requests to close go back through it. The
 * constructor has to build before the first show, because the callback run on showing uses the
 * page control and both tables. Edit() opens the editor on a signal, sets up the preview and shows
 * the values, while done() lets the editor refuse to close.
 */
#include "gui/signal/signal_editor_dialog.h"
#include "gui/print/print_settings.h"

#include "gui/controls/caption.h"
#include "gui/controls/owntext_combo.h"

#include "core/app/editor_registry.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_paint.h"
#include "core/tv/teilverb.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/controls/colorcombo.h"
#include "gui/controls/control_binder.h"
#include "gui/controls/numedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <optional>

namespace beb::gui {

namespace {

using C = SigCtl;
using K = SigCtlKind;

// Where a control sits: inside a group box of the dialog or directly on its
// tab (or the form, for the label over the field-strength table).
struct Place {
    // Also the index into widgets_ and upDowns_, and the key for the control's description.
    C id;
    // When empty, the description's tab decides the parent; when set, the group wins over the tab.
    std::optional<C> group;
    // Pixels relative to the parent, so a control in a group box counts from that box's corner.
    // For a number field, w covers the field alone and the up-down is added beyond it.
    int x, y, w, h;
};

constexpr int kNumW = 36; // a whole-number field; its up-down follows on the right
// Field and up-down together take 36 + 14 = 50 pixels: the field at x 8 ends at 58, which leaves 4
// before the next one at 62.
constexpr int kUdW = 14;

// The binding loop at the end of build() takes its widgets from what this table created, so a
// control listed by SigControls() needs a row here. Some rows share a spot on purpose of space,
// such as GroupBoxSignal with GroupBoxStw, or CBSignalNFrei with SignalKabelButton; shown
// together, one would cover the other. Rows may stand in any order relative to their group box,
// since the boxes are created in a pass of their own.
const Place kPlaces[] = {
    // Anordnung
    {C::TextEdit, {}, 8, 20, 120, 21},
    {C::ButtonSignalAus, {}, 136, 20, 124, 23},
    {C::NETextX, {}, 8, 62, kNumW, 21},
    {C::NETextY, {}, 62, 62, kNumW, 21},
    {C::NETextHoehe, {}, 116, 62, kNumW, 21},
    {C::NETextWinkel, {}, 170, 62, kNumW, 21},
    {C::STextColor, {}, 8, 104, 40, 20},
    {C::STextColorHint, {}, 52, 104, 40, 20},
    {C::CBSTextDurch, {}, 100, 106, 100, 17},
    {C::LabelFehler, {}, 8, 132, 800, 16},
    {C::NESMastX, {}, 276, 20, kNumW, 21},
    {C::NESMastY, {}, 330, 20, kNumW, 21},
    {C::NESMastWinkel, {}, 392, 20, kNumW, 21},
    {C::ColorComboMast, {}, 276, 62, 40, 20},
    {C::ColorComboMastHint, {}, 320, 62, 40, 20},
    {C::NENAySigTab, {}, 392, 62, kNumW, 21},
    {C::ButtonSigLoe, {}, 276, 100, 170, 23},
    {C::EditkmSFuss, {}, 530, 20, 90, 21},
    {C::CheckBoxSkm, {}, 628, 22, 40, 17},
    {C::GBPlanDarst, {}, 530, 44, 280, 96},
    {C::LabelkmSX, C::GBPlanDarst, 8, 30, 60, 14},
    {C::LabelkmSY, C::GBPlanDarst, 8, 48, 60, 14},
    {C::NESkmY, C::GBPlanDarst, 76, 28, kNumW, 21},
    {C::NESkmHoehe, C::GBPlanDarst, 134, 28, kNumW, 21},
    {C::NESkmWinkel, C::GBPlanDarst, 192, 28, kNumW, 21},
    {C::ColorSkm, C::GBPlanDarst, 76, 68, 40, 20},
    {C::ColorSkmHint, C::GBPlanDarst, 120, 68, 40, 20},
    {C::CBkmTextDurch, C::GBPlanDarst, 168, 70, 104, 17},
    // Ausruestung
    {C::GroupBoxSignal, {}, 8, 4, 200, 136},
    {C::CheckBoxZwerg, C::GroupBoxSignal, 8, 20, 120, 17},
    {C::CheckBoxNachbarB, C::GroupBoxSignal, 8, 44, 120, 17},
    {C::CheckBoxUnKreuz, C::GroupBoxSignal, 8, 68, 124, 17},
    {C::ColorUnKreuz, C::GroupBoxSignal, 140, 66, 40, 20},
    {C::CheckBoxRangsig, C::GroupBoxSignal, 8, 92, 120, 17},
    {C::ColorRangSig, C::GroupBoxSignal, 140, 90, 40, 20},
    {C::GroupBoxStw, {}, 8, 4, 200, 136},
    {C::CBStwHoehe, C::GroupBoxStw, 8, 20, 120, 17},
    {C::CBBlockwerk, C::GroupBoxStw, 8, 44, 120, 17},
    {C::CBWaerter, C::GroupBoxStw, 8, 68, 120, 17},
    {C::RadioGroupStw, {}, 216, 4, 200, 96},
    {C::RadioGroupHlSignal, {}, 216, 4, 200, 120},
    {C::GroupBoxFluegel, {}, 216, 4, 364, 136},
    {C::CheckBoxF1Stellbar, C::GroupBoxFluegel, 8, 32, 118, 17},
    {C::ColorF1VFarbe, C::GroupBoxFluegel, 128, 30, 40, 20},
    {C::ColorF1HFarbe, C::GroupBoxFluegel, 172, 30, 40, 20},
    {C::CheckBoxKuppl1, C::GroupBoxFluegel, 8, 56, 118, 17},
    {C::ColorKuppl1, C::GroupBoxFluegel, 128, 54, 40, 20},
    {C::CheckBoxZFahrt, C::GroupBoxFluegel, 8, 80, 118, 17},
    {C::ColorZFahrtVFarbe, C::GroupBoxFluegel, 128, 78, 40, 20},
    {C::ColorZFahrtHFarbe, C::GroupBoxFluegel, 172, 78, 40, 20},
    {C::CheckBoxKuppl2, C::GroupBoxFluegel, 8, 104, 118, 17},
    {C::ColorKuppl2, C::GroupBoxFluegel, 128, 102, 40, 20},
    {C::CheckBoxVerb, C::GroupBoxFluegel, 226, 32, 84, 17},
    {C::ColorVerb, C::GroupBoxFluegel, 312, 30, 40, 20},
    {C::CheckBoxZs1, C::GroupBoxFluegel, 226, 56, 84, 17},
    {C::ColorZs1, C::GroupBoxFluegel, 312, 54, 40, 20},
    {C::CheckBoxRa12, C::GroupBoxFluegel, 226, 80, 84, 17},
    {C::ColorRa12, C::GroupBoxFluegel, 312, 78, 40, 20},
    {C::CheckBox18, C::GroupBoxFluegel, 226, 104, 100, 17},
    {C::CBSignalart, {}, 592, 20, 150, 21},
    {C::RadioGHVM, {}, 592, 52, 216, 58},
    // Kabel
    {C::LabelKabeltrenn, {}, 410, 2, 400, 14},
    {C::CBSignalNFrei, {}, 410, 16, 224, 21},
    {C::SignalKabelButton, {}, 410, 16, 190, 23},
    {C::ButtonDatenNachbar, {}, 638, 16, 100, 23},
    {C::CBRfKabel, {}, 550, 42, 156, 21},
    {C::Label10, {}, 712, 46, 96, 14},
    {C::EditKabelBez, {}, 506, 68, 96, 21},
    {C::CBKabelBez, {}, 606, 64, 134, 17},
    {C::CBKennzahl, {}, 606, 80, 134, 17},
    {C::RGKabelKZ, {}, 730, 58, 80, 40},
    {C::CheckBoxErdung, {}, 410, 96, 60, 17},
    {C::CheckBoxErdF, {}, 474, 96, 74, 17},
    {C::EditMitlauf, {}, 640, 94, 50, 21},
    {C::LabelFehlerSignal, {}, 696, 100, 112, 44},
    {C::CBrFKabelZeigen, {}, 410, 122, 146, 17},
    {C::NErFxKabel, {}, 558, 120, kNumW, 21},
    {C::NErFyKabel, {}, 612, 120, kNumW, 21},
    {C::CBFeldstarkZeigen, {}, 410, 146, 146, 17},
    {C::NExFeldstark, {}, 558, 144, kNumW, 21},
    {C::NEyFeldstark, {}, 612, 144, kNumW, 21},
    {C::NESigyRf, {}, 676, 144, kNumW, 21},
    {C::ButtonrFyNachbar, {}, 728, 144, 24, 21},
    {C::CRfVFarbe, {}, 758, 144, 40, 20},
    // Beside the tabs
    {C::LabelKL, {}, 520, 152, 300, 14},
};

// The label beside a field: above it, or left of it where the row is full.
struct Beside {
    // The field the label belongs to; a field without an entry gets the default place above it.
    C id;
    int dx, dy;
};
// Offsets from the field's top left corner, in the same parent. EditMitlauf at (640, 94) with
// (-88, 4) puts its label at (552, 98), left of the field and slightly lower to line up with the
// text.
const Beside kBeside[] = {
    {C::CBRfKabel, -140, 4}, {C::EditKabelBez, -96, 4}, {C::EditMitlauf, -88, 4}, {C::NESigyRf, 0, -16},
};

} // namespace

// The callbacks are set before build() and show(), so the first show already runs through them.
// The one for shown uses pages_, feldstark_ and usumme_, which exist only after build().
TSignalElemEdit::TSignalElemEdit(QWidget* parent) : TQuellEdit(parent) {
    editor_.SetPrintSettings(&GlobalPrintSettings()); // the application's, as the options dialog sets them
    binder_ = std::make_unique<EditorBinder<SignalEditor>>(editor_);
    binder_->showMessage = [this](const EditorMessage& m) { showEditorMessage(this, m); };
    binder_->showError = [this](const QString& text) { showErrorBox(this, text); };
    binder_->shown = [this](const SignalView& v) {
        setShownTitle(this, qs(v.caption));
        // Without the blocker, setting the page would emit currentChanged, and the editor could
        // receive its own state back as if the user had chosen a tab.
        const QSignalBlocker block(pages_);
        pages_->setCurrentIndex(v[C::PageControlSignal].itemIndex);
        // The grids' widths stand; a column whose values are wider (a km of
        // three digits, a voltage in the thousands) grows rather than cut them.
        for (QTableWidget* t : {feldstark_, usumme_})
            for (int c = 0; c < t->columnCount(); ++c) {
                // resizeColumnToContents can shrink as well as widen, so the former width is kept
                // for comparison. A column of 60 whose contents need 45 goes back to 60; one that
                // needs 72 becomes 72 and keeps that width on later shows.
                const int stands = t->columnWidth(c);
                t->resizeColumnToContents(c);
                if (t->columnWidth(c) < stands) t->setColumnWidth(c, stands);
            }
        // update() only queues the repaint, so several shows in quick succession can end in a
        // single painting.
        GrundFlaeche()->update();
    };
    // The editor closed the dialog (the delete button): it goes as "alles klar".
    binder_->close = [this](bool accepted) {
        // Calls the base class directly: the decision came from the editor, and going through this
        // class's done() would ask it again by tryClose. A request that arrives while the dialog
        // is not visible is dropped.
        if (isVisible()) TQuellEdit::done(accepted ? Accepted : Rejected);
    };
    // The title bar carries only the help button: the dialog closes through
    // "alles klar" (Enter, Esc) or the delete button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowContextHelpButtonHint);
    // Leaves 9 pixels around the page control, which ends at 825 across and 601 down.
    resize(834, 610);
    build();
    binder_->show();
}

// Works in a fixed order: tabs, group boxes, the remaining controls with their captions, radio
// buttons, the two tables, and last the binding, which needs all of these widgets to exist.
void TSignalElemEdit::build() {
    pages_ = new QTabWidget(this);
    pages_->setObjectName(qs(CtlName(C::PageControlSignal)));
    pages_->setGeometry(8, 408, 817, 193);
    QWidget* tabs[3];
    // The order must match the values of SigTab, because parentOf uses the tab's value as index
    // into tabs.
    const char* tabNames[3] = {"Anordnung", "Ausruestung", "Kabel"};
    for (int i = 0; i < 3; ++i) {
        // Created without a parent; addTab hands the page over to the tab widget, which then owns
        // it.
        tabs[i] = new QWidget;
        tabs[i]->setObjectName(QString::fromLatin1(tabNames[i]));
        pages_->addTab(tabs[i], QString::fromLatin1(tabNames[i]));
    }
    // Connected after the tabs were added, since inserting the first page already changes the
    // current index. A tab change made while the binder applies a view is not reported; one made
    // by the user goes out like a choice from a list, with index and text.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
        if (!binder_->applying() && binder_->on.choose)
            binder_->on.choose(int(C::PageControlSignal), i, us(pages_->tabText(i)));
    });

    // The Form case has to be tested before tabs is indexed, as it stands for the dialog itself
    // and has no page. For a grouped control the box must already be in widgets_.
    auto parentOf = [&](const SigCtlInfo& info, const Place& p) -> QWidget* {
        if (p.group) return widgets_[std::size_t(*p.group)];
        if (info.tab == SigTab::Form) return this;
        return tabs[int(info.tab)];
    };

    // Group boxes first, so that their contents have a parent.
    for (const Place& p : kPlaces) {
        // Radio groups are a kind of their own and wait for the second pass. A box placed inside
        // another box would have to follow it in kPlaces, because its parent is looked up at once.
        const SigCtlInfo& info = SigControl(p.id);
        if (info.kind != K::GroupBox) continue;
        auto* g = new QGroupBox(qs(info.caption), parentOf(info, p));
        g->setGeometry(p.x, p.y, p.w, p.h);
        widgets_[std::size_t(p.id)] = g;
    }
    // One label heads the columns of the box; at y 16 it sits above the first row of controls,
    // which begins at y 30.
    auto* fl = new QLabel(QStringLiteral("1.Flügel  Farbe   Hint"), widgets_[std::size_t(C::GroupBoxFluegel)]);
    fl->move(8, 16);

    for (const Place& p : kPlaces) {
        const SigCtlInfo& info = SigControl(p.id);
        QWidget* parent = parentOf(info, p);
        QWidget* w = nullptr;
        switch (info.kind) {
        // Takes up the box from the first pass, so that a second one is not created; only its
        // object name is still to be set.
        case K::GroupBox: w = widgets_[std::size_t(p.id)]; break;
        case K::Label: {
            auto* l = new QLabel(parent);
            if (p.id == C::LabelFehler || p.id == C::LabelFehlerSignal) {
                QFont f = l->font();
                f.setBold(true);
                l->setFont(f);
                QPalette pal = l->palette();
                pal.setColor(QPalette::WindowText, Qt::red);
                l->setPalette(pal);
                // A refused entry's message runs over more than one line.
                if (p.id == C::LabelFehlerSignal) {
                    l->setWordWrap(true);
                    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                }
            }
            w = l;
            break;
        }
        case K::Edit: w = new QLineEdit(parent); break;
        case K::NumEdit: {
            auto* e = new TNumEdit(parent);
            e->setGeometry(p.x, p.y, p.w, p.h);
            auto* ud = new TNumUpDown(e, parent);
            // Swaps the first two letters for the prefix, so a name like NETextX would give
            // UpDTextX.
            ud->setObjectName(qs(CtlName(info.id)).replace(0, 2, QStringLiteral("UpD")));
            ud->setGeometry(p.x + p.w, p.y, kUdW, p.h);
            ud->Up()->setGeometry(0, 0, kUdW, p.h / 2);
            // The lower button takes the odd pixel: a height of 21 splits into 10 above and 11
            // below, without a gap.
            ud->Down()->setGeometry(0, p.h / 2, kUdW, p.h - p.h / 2);
            // Filled for number fields only; the binding loop tests this entry to see whether
            // there is an up-down to bind.
            upDowns_[std::size_t(p.id)] = ud;
            w = e;
            break;
        }
        case K::CheckBox: w = new QCheckBox(parent); break;
        case K::Button: {
            auto* b = new QPushButton(parent);
            // Push buttons in a QDialog are auto-default, so Enter could press one of them instead
            // of closing the dialog.
            b->setAutoDefault(false);
            w = b;
            break;
        }
        case K::ColorCombo: w = new TColorCombo(parent); break;
        case K::ComboList:
        case K::ComboText: {
            auto* cb = new QComboBox(parent);
            if (info.kind == K::ComboText) {
                // Shows a text of its own besides the entries; nothing can be typed.
                ShowOwnText(cb);
            }
            cb->setMaxVisibleItems(16);
            w = cb;
            break;
        }
        case K::RadioGroup: {
            auto* g = new QGroupBox(qs(info.caption), parent);
            // Belongs to the box and is found again by its object name, both when the radio
            // buttons are added and when the group is bound. Renaming it here alone would make
            // those lookups return null.
            auto* bg = new QButtonGroup(g);
            bg->setObjectName(QStringLiteral("buttons"));
            w = g;
            break;
        }
        }
        // Group boxes got their geometry in the first pass. For a number field this repeats the
        // rectangle set above and leaves the up-down alone.
        if (info.kind != K::GroupBox) w->setGeometry(p.x, p.y, p.w, p.h);
        w->setObjectName(qs(CtlName(info.id)));
        widgets_[std::size_t(p.id)] = w;

        // The caption beside a field that has one.
        const bool field = info.kind == K::Edit || info.kind == K::NumEdit || info.kind == K::ColorCombo ||
                           info.kind == K::ComboList || info.kind == K::ComboText;
        // Only these kinds get a separate label, and only if their caption is not empty. It shares
        // the field's parent, so both use the same coordinates.
        if (field && !info.caption.empty()) {
            // Directly above the field by default: TextEdit at (8, 20) has its label at (8, 6).
            int dx = 0, dy = -14;
            for (const Beside& b : kBeside)
                if (b.id == p.id) dx = b.dx, dy = b.dy;
            auto* l = new QLabel(qs(info.caption), parent);
            l->move(p.x + dx, p.y + dy);
        }
    }
    // Radio items: the groups' entries do not change.
    const SignalView initial = editor_.View();
    // The cast and the lookup below rely on these four being described as RadioGroup, the kind for
    // which a box with a button group was created.
    for (C c : {C::RadioGroupStw, C::RadioGroupHlSignal, C::RadioGHVM, C::RGKabelKZ}) {
        auto* g = static_cast<QGroupBox*>(widgets_[std::size_t(c)]);
        auto* bg = g->findChild<QButtonGroup*>(QStringLiteral("buttons"));
        const auto& items = initial[c].items;
        // "Hauptsignal" and "Mehrabschnitt" share a row, "Vorsignal" goes below;
        // "vor" and "über" stand side by side, each as wide as it needs.
        const int columns = c == C::RadioGHVM || c == C::RGKabelKZ ? 2 : 1;
        // Keeps 6 pixels free on either side: RadioGHVM is 216 wide, which gives two columns of
        // 102.
        const int colW = (g->width() - 12) / columns;
        int x = 3;
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto* r = new QRadioButton(qs(items[i]), g);
            if (c == C::RGKabelKZ) {
                // Packs the buttons by their own width, as equal columns in an 80 pixel box would
                // leave 34 for each.
                r->setGeometry(x, 18, r->sizeHint().width(), 17);
                x += r->sizeHint().width() + 1;
            } else {
                // Fills row by row. With two columns of 102, items 0, 1 and 2 land at (6, 18),
                // (108, 18) and (6, 37).
                r->setGeometry(6 + int(i) % columns * colW, 18 + int(i) / columns * 19, colW, 17);
            }
            // The button's id is the item's index, so the order of the view's items must be kept.
            bg->addButton(r, int(i));
        }
    }

    feldstark_ = new QTableWidget(this);
    feldstark_->setObjectName(qs(CtlName(C::rFFeldstark)));
    // It ends above the page control rather than reach under it.
    feldstark_->setGeometry(520, 168, 305, 238);
    // A child of the Kabel page, unlike the other table, which sits on the form and stays visible
    // on every tab. It ends at x 401, short of the controls that start at 410.
    usumme_ = new QTableWidget(tabs[int(SigTab::Kabel)]);
    usumme_->setObjectName(qs(CtlName(C::rFUSumme)));
    usumme_->setGeometry(8, 8, 393, 150);
    for (QTableWidget* t : {feldstark_, usumme_}) {
        t->verticalHeader()->hide();
        // Lowers the minimum as well as the default size, since a style's larger minimum could
        // otherwise stand in the way of 16 pixel rows.
        t->verticalHeader()->setMinimumSectionSize(16);
        t->verticalHeader()->setDefaultSectionSize(16);
        t->horizontalHeader()->setMinimumSectionSize(16);
        t->horizontalHeader()->setFixedHeight(18);
        t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Values are not shortened with dots; the widening of columns after each show makes room
        // for them instead.
        t->setTextElideMode(Qt::ElideNone);
        t->setWordWrap(false);
    }
    // The page control lies over the lower end of the table beside it.
    pages_->raise();

    // Runs after the radio buttons were added, so each button group is complete when it is bound.
    for (const SigCtlInfo& info : SigControls()) {
        QWidget* w = widgets_[std::size_t(info.id)];
        if (info.kind == K::RadioGroup)
            binder_->bindRadio(int(info.id), w, w->findChild<QButtonGroup*>(QStringLiteral("buttons")));
        else
            binder_->bind(int(info.id), w);
        if (TNumUpDown* ud = upDowns_[std::size_t(info.id)]) binder_->bindUpDown(int(info.id), ud);
    }
    // The two tables are created by hand rather than from kPlaces, so they are bound and entered
    // in widgets_ separately.
    binder_->bind(int(C::rFFeldstark), feldstark_);
    binder_->bind(int(C::rFUSumme), usumme_);
    widgets_[std::size_t(C::rFFeldstark)] = feldstark_;
    widgets_[std::size_t(C::rFUSumme)] = usumme_;
    // The page control gets no bind call beside the tables: its index is set in the shown
    // callback, and its changes are reported by the connection made above.
    widgets_[std::size_t(C::PageControlSignal)] = pages_;
}

// QDialog's accept() and reject() both end here, so Enter, Esc and closing the window pass the
// same check. If tryClose returns false, the base class is not called and the dialog stays open.
void TSignalElemEdit::done(int r) {
    // Every way out asks the editor, which leaves the field in hand first.
    if (binder_->tryClose(r == Accepted ? CloseWay::Ok : CloseWay::Cancel)) TQuellEdit::done(r);
}

// Does nothing for a null signal. Otherwise the session is passed on as two callbacks, one that
// opens the editor and fills the dialog and one that ends it. They capture SO by reference and so
// read the pointer it holds when they run.
void TSignalElemEdit::Edit(TSignal* SO, PlanDocument& doc, TPoint mouse) {
    if (!SO) return;
    // Every way of closing confirms.
    ExecOnWorkingCopy(
        doc, SO, *binder_, true,
        [&] {
            // Bound to the plan as the editor registry opens it.
            if (!SignalEditorOeffnen(editor_, doc, *SO)) return false;
            // Reached only once the editor has opened; a failed opening returns false before the
            // preview or the widgets are touched. The preview is set up before show(), whose
            // callback asks for a repaint.
            PreviewEdited edited;
            edited.SO = SO;
            GFlaecheSetzen(2, doc.PlanmaxBreite, doc.PlanmaxHoehe, mouse.X, mouse.Y, doc.GrafListe, edited,
                           PreviewChains::Of(doc));
            binder_->show();
            return true;
        },
        [&] { editor_.End(); });
}

} // namespace beb::gui
