/*
 * Builds and drives the dialog that edits one line (TStrecke) of a plan: eight tab pages, five of
 * them laid out from one table, and a panel that floats above them. Controls are bound to the
 * binder under their LineCtl number; user actions then run through its act to the LineEditor,
 * whose view comes back to the controls. After each view shown fills in what the binder leaves
 * out, with showing_ set so that its changes start no new action. Open prepares the preview and
 * then the editor, Edit runs both on a working copy, and OK, cancel and closing keys ask the
 * editor first.
 */
#include "gui/line/line_editor_dialog.h"
#include "core/app/editor_registry.h"
#include "gui/print/print_settings.h"

#include "core/base/numtext.h"
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "core/tv/teilverb.h"
#include "gui/services/messages.h"
#include "gui/controls/caption.h"
#include "gui/controls/colorcombo.h"
#include "gui/controls/control_binder.h"
#include "gui/controls/field_binding.h"
#include "gui/controls/keys.h"
#include "gui/controls/numedit.h"
#include "gui/controls/owntext_combo.h"
#include "gui/controls/qstr.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <type_traits>

namespace beb::gui {

using C = LineCtl;

namespace {

// For fixed captions that are not bound to the binder. No layout manages these widgets, so
// adjustSize gives the label the room its text needs; without it a long caption could be cut off.
QLabel* label(QWidget* parent, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// A label the rules write into, with a fixed width.
QLabel* textLabel(QWidget* parent, int width, const char* colour = nullptr) {
    // The text is still empty, which matters in add: that resizes only labels that already have a
    // text, so this one keeps the geometry given there. The fixed width keeps a long text from
    // widening the label into its neighbours.
    auto* l = new QLabel(parent);
    l->setFixedWidth(width);
    if (colour) {
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        l->setStyleSheet(QStringLiteral("color: ") + QLatin1String(colour));
    }
    return l;
}

// A radio group: its box with the buttons as items (the button ids).
QGroupBox* radios(QWidget* parent, const QString& title, std::initializer_list<std::pair<const char*, QRect>> buttons,
                  QButtonGroup*& group) {
    // The group is a child of the box and goes with it. The ids count up from 0 in list order and
    // are the item indexes the editor works with: steigend before fallend means 0 and 1, so
    // reordering a list changes what a choice means.
    auto* box = new QGroupBox(title, parent);
    group = new QButtonGroup(box);
    int id = 0;
    for (const auto& [text, g] : buttons) {
        auto* r = new QRadioButton(QString::fromUtf8(text), box);
        r->setGeometry(g);
        group->addButton(r, id++);
    }
    return box;
}

// The placeholder behind "Tunnel/Trog".
QDialog* TrogDialog(QWidget* parent) {
    // The caller uses show, which returns at once, so nobody waits to delete the dialog;
    // WA_DeleteOnClose frees it when either button ends it. It has no tie to the editor or the
    // binder, so its OK changes nothing in the line.
    auto* d = new QDialog(parent);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(QStringLiteral("Dialog"));
    auto* l = new QVBoxLayout(d);
    auto* bevel = new QFrame(d);
    bevel->setFrameShape(QFrame::StyledPanel);
    bevel->setMinimumSize(280, 160);
    l->addWidget(bevel);
    auto* box = new QDialogButtonBox(d);
    box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    box->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    QObject::connect(box, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, d, &QDialog::reject);
    l->addWidget(box);
    return d;
}

// The controls of one table page, with the captions of its show-flags.
struct TablePage {
    LineGrid g;
    // eins, zwei and drei are the page's buttons from top to bottom. kNo stands where a page lacks
    // a control. The pair anf and ende is tested through anf alone, x1Label and x1 through x1
    // alone, so both of a pair must be present or absent together.
    C grid, fehler, steig, bezug, anf, ende, eins, zwei, drei, x1Label, x1, ykmLabel, ykm;
    // Captions of the check boxes bezug, anf and ende, in that order and as UTF-8. ta and te are
    // null on the Fehl page, which lacks those two boxes, and are not read there.
    const char *tb, *ta, *te;
};
// Count lies past the last control number, so it cannot name a real control. The binder uses the
// same value for an action without a sender.
constexpr C kNo = C::Count;
// The rows are filled by position, so a new member of TablePage needs its value at the same place
// in every row. Most members share the type C, and the compiler does not notice when two of them
// are swapped.
const TablePage kPages[] = {
    {LineGrid::Kappa, C::KappaGrid, C::LBKappaFehler, C::LabelKappaSteig, C::CBKappaBezugZeigen, C::CBKaAnfZeigen,
     C::CBKaEndeZeigen, C::ButtonKappaTeilen, C::ButtonKappaZusam, kNo, C::LabelKappaX1, C::NENAx1Kappa,
     C::LabelKappaYkm, C::NENAykmKappa, "Bezugskm Kappa zeigen", "Anfang km Kappa zeigen", "Ende km Kappa zeigen"},
    {LineGrid::Gleis, C::GleisGrid, C::LBGleisFehler, C::LabelGleisSteig, C::CBGleisBezugZeigen, C::CBGlAnfZeigen,
     C::CBGlEndeZeigen, C::ButtonGleisTeilen, C::ButtonGleisZusam, kNo, C::LabelGleisX1, C::NENAx1Gleise,
     C::LabelGleisYkm, C::NENAykmGleise, "Bezugs km Gleisanzahl zeigen", "Anfang km Gleisanzahl zeigen",
     "Ende km Gleisanzahl zeigen"},
    {LineGrid::Seil, C::SeilGrid, C::LBSeileFehler, C::LabelSeileSteig, C::CBSeilBezugZeigen, C::CBSeilAnfZeigen,
     C::CBSeilEndeZeigen, C::ButtonSeilAnf, C::ButtonSeilEinf, C::ButtonSeilLoe, kNo, kNo, C::LabelSeilYkm,
     C::NENAykmSeil, "Bezugs km Rückleitungsseile zeigen", "ersten Anfang km Rückleiterseile zeigen",
     "letztes Ende km Rückleiterseile zeigen"},
    {LineGrid::Erder, C::ErderGrid, C::LBErderFehler, C::LabelErderSteig, C::CBErderBezugZeigen, C::CBErderAnfZeigen,
     C::CBErderEndeZeigen, C::ButtonErderTeilen, C::ButtonErderZusam, kNo, C::LabelErderX1, C::NENAx1Erder,
     C::LabelErderYkm, C::NENAykmErder, "Bezugs km Erdung zeigen", "Anfang km Erdung zeigen",
     "Ende km Erdung zeigen"},
    {LineGrid::Fehl, C::FehlGrid, C::LBFehlFehler, C::LabelFehlSteig, C::CBFehlBezugZeigen, kNo, kNo, C::ButtonFehlAnf,
     C::ButtonFehlEinf, C::ButtonFehlLoe, kNo, kNo, C::LabelFehlYkm, C::NENAykmFehl,
     "Bezugs km der Fehlstellen zeigen", nullptr, nullptr},
};

} // namespace

// ---------------------------------------------------------------- building

TStreckenElemEdit::TStreckenElemEdit(QWidget* parent) : TQuellEdit(parent) {
    setObjectName(QStringLiteral("StreckenElemEdit"));
    resize(817, 575);
    editor_.SetPrintSettings(&GlobalPrintSettings()); // the application's, as the options dialog sets them
    // Restore holds for every field that add does not set otherwise: a text outside its bounds
    // goes back when the field is left, without a message from the field itself.
    binder_ = std::make_unique<EditorBinder<LineEditor>>(editor_, FieldCheck::Restore);
    binder_->showMessage = [this](const EditorMessage& m) { showEditorMessage(this, m); };
    binder_->showError = [this](const QString& text) { showErrorBox(this, text); };
    binder_->shown = [this](const LineView& v) { shown(v); };
    // An action that ends the dialog (the line deleted) closes it as "alles klar".
    binder_->close = [this](bool accepted) {
        // This calls QDialog's done because accept and reject are overridden below and would ask
        // the editor once more. Open and Close run as actions too, possibly while the window is
        // not on screen, and then there is nothing to close.
        if (isVisible()) QDialog::done(accepted ? Accepted : Rejected);
    };

    pages_ = new QTabWidget(this);
    pages_->setObjectName(qs(CtlName(C::Pages)));
    pages_->setGeometry(8, 360, 798, 209);
    // The order is the page index. The build calls below pick their page by number, the view's tab
    // captions are matched by position, and the index is what the editor receives when a tab is
    // chosen.
    const char* names[] = {"Anordnung", "TabKappa", "TabGleise", "TabOLA", "TabRueckleiter", "TabErdung",
                           "TabFehlstelle", "TabStrecke"};
    std::vector<QWidget*> page;
    for (const char* n : names) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(n));
        page.push_back(w);
        // The caption stays empty until shown writes it from the first view. addTab also takes
        // ownership of the page, which was created without a parent.
        pages_->addTab(w, QString());
    }
    buildAnordnung(page[0]);
    buildTablePage(page[1], LineGrid::Kappa, 342);
    buildTablePage(page[2], LineGrid::Gleis, 369);
    buildOLA(page[3]);
    buildTablePage(page[4], LineGrid::Seil, 377);
    buildTablePage(page[5], LineGrid::Erder, 345);
    buildTablePage(page[6], LineGrid::Fehl, 377);
    buildStrecke(page[7]);
    buildPanel();
    // Set before currentChanged is connected, so the starting page does not reach the editor as a
    // choice of the user.
    pages_->setCurrentIndex(int(LinePage::Rueckleiter));
    connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
        if (!showing_) binder_->act(C::Pages, [&] { editor_.Choose(C::Pages, i, us(pages_->tabText(i))); });
    });
}

TStreckenElemEdit::~TStreckenElemEdit() = default;

// Names, places and binds one control and returns it for further settings. The control must
// already have its final parent, because the geometry is relative to it and a number edit's
// up-down is created in the same parent.
template <class W> W* TStreckenElemEdit::add(LineCtl c, W* w, QRect geo) {
    w->setObjectName(qs(CtlName(c)));
    if (!geo.isNull()) w->setGeometry(geo);
    // A caption of the form's own takes the room it needs.
    if constexpr (std::is_same_v<W, QLabel>)
        if (!w->text().isEmpty()) w->adjustSize();
    // Qt makes push buttons in a dialog auto-default, which would let Return press one of them.
    // Here Return in an edit field asks to close the dialog, see keyPressEvent.
    if constexpr (std::is_base_of_v<QPushButton, W>) w->setAutoDefault(false);
    if constexpr (std::is_same_v<W, TNumEdit>) {
        const LineNumInfo* n = LineNumber(c);
        // The up-down reads the edit's geometry in its constructor, so setGeometry has to come
        // first. An edit at x 440, 50 wide, ends at 489; the arrows take 490 to 502 and leave the
        // next edit at 510 clear. A control without number info starts with the range 0 to 0.
        auto* ud = new TNumUpDown(w, w->parentWidget(), n ? n->lo : 0, n ? n->hi : 0);
        binder_->bind(int(c), w);
        binder_->bindUpDown(int(c), ud);
        return w;
    }
    binder_->bind(int(c), w);
    // The km fields' editor says what it refuses beside them; names, texts
    // and the profile's decimals are judged by the editor and go back to the
    // value held when they are left.
    if (c == C::kmAnfEdit || c == C::kmEndeEdit || c == C::BezugkmEdit || c == C::StartkmEdit)
        binder_->setCheck(int(c), FieldCheck::Chars);
    return w;
}

void TStreckenElemEdit::buildAnordnung(QWidget* p) {
    label(p, QStringLiteral("Strecke/System"), 8, 6);
    add(C::StrNameEdit, new QLineEdit(p), {8, 20, 200, 21});
    label(p, QStringLiteral("von Kilometer"), 8, 46);
    add(C::kmAnfEdit, new QLineEdit(p), {8, 60, 90, 21});
    label(p, QStringLiteral("bis Kilometer"), 110, 46);
    add(C::kmEndeEdit, new QLineEdit(p), {110, 60, 90, 21});
    QButtonGroup* lauf = nullptr;
    // Radio groups do not go through add, because the binder needs the button group besides the
    // box. Name, place and binding are therefore set by hand.
    QGroupBox* laufBox = radios(p, QStringLiteral("Kilometrierung"),
                                {{"steigend", {8, 18, 80, 20}}, {"fallend", {96, 18, 80, 20}}}, lauf);
    laufBox->setObjectName(qs(CtlName(C::kmLaufRadioG)));
    laufBox->setGeometry(8, 88, 192, 44);
    binder_->bindRadio(int(C::kmLaufRadioG), laufBox, lauf);
    add(C::LabelFehler, textLabel(p, 200, "red"), {8, 138, 200, 17});

    label(p, QStringLiteral("Beszugssystem:"), 220, 6);
    auto* bezug = new QComboBox(p);
    ShowOwnText(bezug);
    add(C::CBBezugStr, bezug, {220, 20, 200, 21});
    // Stands on the same spot as the combo box CBBezugStr. Created later, it lies above the box
    // whenever both are visible.
    add(C::StreckeBezugButton, new QPushButton(p), {220, 20, 200, 23});
    label(p, QStringLiteral("Bezugskilometer"), 220, 46);
    add(C::BezugkmEdit, new QLineEdit(p), {220, 60, 90, 21});
    label(p, QStringLiteral("Startkilometer"), 330, 46);
    add(C::StartkmEdit, new QLineEdit(p), {330, 60, 90, 21});
    add(C::ButtonStreckeAus, new QPushButton(p), {220, 96, 200, 23});
    add(C::ButtonStrLoe, new QPushButton(p), {220, 124, 200, 23});

    label(p, QStringLiteral("x    Ursprung   y"), 440, 6);
    add(C::NEStrTextX, new TNumEdit(p), {440, 20, 50, 21});
    add(C::NEStrTextY, new TNumEdit(p), {510, 20, 50, 21});
    label(p, QStringLiteral("Weite"), 440, 46);
    add(C::NEStrWeite, new TNumEdit(p), {440, 60, 50, 21});
    label(p, QStringLiteral("Texthöhe"), 510, 46);
    add(C::NEStrTextHoehe, new TNumEdit(p), {510, 60, 50, 21});
    label(p, QStringLiteral("Farbe   Hint"), 600, 6);
    add(C::StrTextColor, new TColorCombo(p), {600, 20, 40, 20});
    add(C::StrTextColorHint, new TColorCombo(p), {650, 20, 40, 20});
}

void TStreckenElemEdit::buildTablePage(QWidget* p, LineGrid g, int gridWidth) {
    // The result is used without a check for a miss, so g must have a row in kPages. LineGrid::OLA
    // has none; its page is built by buildOLA.
    const TablePage& t = *std::find_if(std::begin(kPages), std::end(kPages), [g](const TablePage& k) { return k.g == g; });
    makeGrid(p, g, {8, 8, gridWidth, 161});
    const int x = 392;
    if (t.x1 != kNo) {
        // Only the position counts here: the label has a text already, so add replaces the 56 by
        // 17 with the size that text needs.
        add(t.x1Label, new QLabel(QStringLiteral("x1 Start"), p), {x, 6, 56, 17});
        add(t.x1, new TNumEdit(p), {x + 60, 4, 50, 20});
    }
    add(t.ykmLabel, new QLabel(QStringLiteral("y km Plan"), p), {x, 30, 56, 17});
    add(t.ykm, new TNumEdit(p), {x + 60, 28, 50, 20});
    add(t.eins, new QPushButton(p), {x, 54, 140, 22});
    add(t.zwei, new QPushButton(p), {x, 78, 140, 22});
    if (t.drei != kNo) add(t.drei, new QPushButton(p), {x, 102, 140, 22});

    const int cx = 540;
    add(t.bezug, new QCheckBox(QString::fromUtf8(t.tb), p), {cx, 2, 250, 20});
    if (t.anf != kNo) {
        add(t.anf, new QCheckBox(QString::fromUtf8(t.ta), p), {cx, 20, 250, 20});
        add(t.ende, new QCheckBox(QString::fromUtf8(t.te), p), {cx, 38, 250, 20});
    }
    // The check boxes above the list reach down to 58 at most, on the Kappa page to 78 because of
    // its extra one. The list's lower edge stays at 166 either way: 62 + 104 or 80 + 86.
    int listTop = 62;
    if (g == LineGrid::Kappa) {
        QButtonGroup* freq = nullptr;
        QGroupBox* box = radios(p, QStringLiteral("FrequenzSystem"),
                                {{"16 2/3 Hz", {6, 16, 72, 20}}, {"50 Hz", {80, 16, 56, 20}}}, freq);
        box->setObjectName(qs(CtlName(C::RadioGroupFreq)));
        box->setGeometry(x, 104, 140, 40);
        binder_->bindRadio(int(C::RadioGroupFreq), box, freq);
        add(C::CBStreckeSystem, new QComboBox(p), {x, 146, 140, 20});
        add(C::CCBSystemzeileAn, new QCheckBox(QStringLiteral("Extrazeile"), p), {cx, 58, 250, 20});
        listTop = 80;
    } else if (g == LineGrid::Gleis) {
        add(C::CCBFahrltgAn, new QCheckBox(QStringLiteral("Mehrleiterberechnung"), p), {x, 104, 150, 20});
        auto* hinweis = textLabel(p, 140, "red");
        // The label is 140 wide but 40 high, so a longer notice wraps onto further lines instead
        // of being cut off at the right.
        hinweis->setWordWrap(true);
        add(C::LabelProfilHinweis, hinweis, {x, 126, 140, 40});
    }
    add(t.fehler, new QListWidget(p), {cx, listTop, 249, 150 - listTop + 16});
    add(t.steig, textLabel(p, 380, "blue"), {8, 170, 380, 17});
}

QTableWidget* TStreckenElemEdit::makeGrid(QWidget* page, LineGrid g, QRect geo) {
    auto* t = new QTableWidget(page);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(16);
    t->horizontalHeader()->setDefaultSectionSize(40);
    // Without this the style's minimum section width would keep columns wider than a narrow grid
    // needs.
    t->horizontalHeader()->setMinimumSectionSize(0);
    t->horizontalHeader()->setHighlightSections(false);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // The columns are as narrow as a small font allows.
    QFont small = t->font();
    small.setPixelSize(10);
    t->setFont(small);
    t->horizontalHeader()->setFont(small);
    t->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px; } QHeaderView::section { padding: 0px; }"));
    const C ctl = GridCtl(g);
    add(ctl, t, geo);
    // shown walks this map to hide columns and Grid answers from it, so a table that is not
    // entered here takes part in neither.
    grids_[g] = t;
    // A row reached by the keys is the current row too (clicks choose it
    // through the binder); rows count from the header (row 0).
    connect(t, &QTableWidget::currentCellChanged, this, [this, ctl](int row, int, int prevRow, int) {
        // Showing a view can move the current cell too, and that must not come back as a user's
        // choice. The row is -1 when no cell is current, and a move within one row changes only
        // the column.
        if (showing_ || binder_->applying() || row < 0 || row == prevRow) return;
        // The table's own rows start at 0 below the header, so moving to table row 2 sends 3.
        binder_->act(ctl, [&] { editor_.Choose(ctl, row + 1, std::string()); });
    });
    // On the track grid the column of every click is sent, counted from 0, and the editor decides
    // what it means. The item is looked up only after that action, so the editable flag tested
    // belongs to the view shown last.
    connect(t, &QTableWidget::cellClicked, this, [this, g, t](int row, int col) {
        // The track grid's profile column opens that profile.
        if (g == LineGrid::Gleis)
            binder_->act(C::GleisGridSpalte, [&] { editor_.Choose(C::GleisGridSpalte, col, std::string()); });
        // Choosing a cell opens its editor.
        if (QTableWidgetItem* it = t->item(row, col); it && (it->flags() & Qt::ItemIsEditable)) t->editItem(it);
    });
    return t;
}

void TStreckenElemEdit::buildOLA(QWidget* p) {
    // This page has no row in kPages, so it calls makeGrid itself and places its other controls
    // one by one.
    makeGrid(p, LineGrid::OLA, {4, 2, 607, 160});
    const int x = 616;
    add(C::ButtonQuelleAnf, new QPushButton(p), {x, 2, 170, 22});
    add(C::ButtonQuelleLoe, new QPushButton(p), {x, 26, 170, 22});
    auto* rauf = add(C::SpeedButtonrauf, new QToolButton(p), {x, 50, 22, 22});
    rauf->setArrowType(Qt::DownArrow);
    auto* runter = add(C::SpeedButtonrunter, new QToolButton(p), {x + 24, 50, 22, 22});
    runter->setArrowType(Qt::UpArrow);
    add(C::LabelOLALeiterZahl, textLabel(p, 110), {x + 52, 48, 110, 14});
    add(C::LabelRRuckleiterZahl, textLabel(p, 110), {x + 52, 62, 110, 14});
    label(p, QStringLiteral("Kabeltiefe"), x, 80);
    add(C::EditKabeltiefe, new QLineEdit(p), {x + 60, 78, 50, 20});
    add(C::CCBKabelAn, new QCheckBox(QStringLiteral("Kabel 1. Abschnitt zeigen"), p), {x, 100, 170, 20});
    add(C::ButtonNeuSetzen, new QPushButton(QStringLiteral("neu zweigl."), p), {x, 122, 80, 22});
    auto* kopie = new QComboBox(p);
    ShowOwnText(kopie);
    add(C::CBOLAKopie, kopie, {x + 86, 122, 84, 22});
}

void TStreckenElemEdit::buildPanel() {
    // A child of the dialog and not of a tab page, so it does not vanish when the page changes.
    // With its top at 149 and a height of 209 it ends at 358, and the tab control begins at 360.
    auto* p = new QFrame(this);
    panelOLA_ = p;
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    // A plain child widget lets what lies under it show through; the filled background covers any
    // sibling behind the panel.
    p->setAutoFillBackground(true);
    add(C::CCBBildNull, new QCheckBox(QStringLiteral("x  Fahrstrom  y"), p), {6, 4, 120, 20});
    add(C::NENAxOLA, new TNumEdit(p), {6, 26, 46, 20});
    add(C::NENAyOLA, new TNumEdit(p), {70, 26, 46, 20});
    add(C::ColorOLAVBild, new TColorCombo(p), {134, 26, 40, 20});
    label(p, QStringLiteral("Fahrstrom"), 134, 8);

    QButtonGroup* verb = nullptr;
    QGroupBox* verbBox = radios(p, QStringLiteral("Profilanzeige verknüpfen"),
                                {{"freie Lage", {4, 16, 102, 18}},
                                 {"horiz. anhängen", {4, 35, 102, 18}},
                                 {"vertikal anhängen", {4, 54, 102, 18}}},
                                verb);
    verbBox->setObjectName(qs(CtlName(C::RGVerbBild)));
    verbBox->setGeometry(180, 2, 108, 76);
    binder_->bindRadio(int(C::RGVerbBild), verbBox, verb);

    // The edits below have this group box as their parent, so their positions count from its
    // corner, and add puts their up-downs inside it as well.
    auto* fenster = add(C::GBOLAFenster, new QGroupBox(p), {4, 50, 172, 64});
    label(fenster, QStringLiteral("Fensterhöhe"), 4, 4);
    add(C::NEOLAHoehe, new TNumEdit(fenster), {4, 18, 30, 18});
    label(fenster, QStringLiteral("Breite"), 72, 4);
    add(C::NEOLABreite, new TNumEdit(fenster), {72, 18, 30, 18});
    label(fenster, QStringLiteral("Abstand"), 124, 4);
    add(C::NEOLAAbstand, new TNumEdit(fenster), {124, 18, 30, 18});
    label(fenster, QStringLiteral("Horizonthöhe"), 4, 42);
    add(C::NEOLAGleis, new TNumEdit(fenster), {76, 40, 34, 18});

    add(C::LabelBild, textLabel(p, 160), {6, 118, 160, 14});
    auto* ab = add(C::SBBildAb, new QToolButton(p), {170, 116, 22, 20});
    ab->setArrowType(Qt::LeftArrow);
    auto* auf = add(C::SBBildAuf, new QToolButton(p), {194, 116, 22, 20});
    auf->setArrowType(Qt::RightArrow);
    add(C::ButtonBildFinden, new QPushButton(QStringLiteral("Profil finden"), p), {6, 134, 90, 20});
    auto* trog = add(C::Button1, new QPushButton(QStringLiteral("Tunnel/Trog"), p), {100, 134, 90, 20});
    // The button is bound to the binder besides this connection, which only opens the separate
    // window, a new one for each click.
    connect(trog, &QPushButton::clicked, this, [this] { TrogDialog(this)->show(); });

    auto* spiegel = add(C::GBOLASpiegel, new QGroupBox(p), {4, 154, 284, 52});
    auto* cbSpiegel = new QComboBox(spiegel);
    ShowOwnText(cbSpiegel);
    add(C::CBOLASpiegel, cbSpiegel, {4, 14, 80, 18});
    add(C::ButtonBildVersatzfinden, new QPushButton(QStringLiteral("finden"), spiegel), {88, 14, 44, 18});
    add(C::LabelBildBezug, textLabel(spiegel, 142), {138, 16, 142, 14});
    add(C::LabelAbstandBezug, new QLabel(QStringLiteral("Seitenversatz"), spiegel), {4, 34, 70, 14});
    add(C::EditxOLABezug, new QLineEdit(spiegel), {76, 32, 44, 17});
    add(C::LabelhoeheBezug, new QLabel(QStringLiteral("Höhenversatz"), spiegel), {138, 34, 70, 14});
    add(C::EdityOLABezug, new QLineEdit(spiegel), {210, 32, 44, 17});
    // Ends above the page control's tabs.
    add(C::PanelOLA, p, {514, 149, 292, 209});
    // A child hidden explicitly stays hidden when the dialog itself is shown, so the panel does
    // not appear merely because the window opens.
    p->hide();
}

void TStreckenElemEdit::buildStrecke(QWidget* p) {
    label(p, QStringLiteral("Strecke links"), 8, 6);
    add(C::EditStreckeLi, new QLineEdit(p), {8, 20, 160, 21});
    add(C::EditStreckeLi2, new QLineEdit(p), {8, 44, 160, 21});
    label(p, QStringLiteral("Strecke rechts"), 180, 6);
    add(C::EditStreckeRe, new QLineEdit(p), {180, 20, 160, 21});
    add(C::EditStreckeRe2, new QLineEdit(p), {180, 44, 160, 21});
    label(p, QStringLiteral("StreckeX"), 360, 6);
    add(C::NEPlanStrX, new TNumEdit(p), {360, 20, 50, 21});
    label(p, QStringLiteral("StreckeY"), 440, 6);
    add(C::NEPlanStrY, new TNumEdit(p), {440, 20, 50, 21});
    label(p, QStringLiteral("Streckenlänge"), 360, 48);
    add(C::NEPlanStrW, new TNumEdit(p), {360, 62, 50, 21});
    // The second column clears the first one's longer caption.
    label(p, QStringLiteral("Abstand Rand"), 440, 48);
    add(C::NEPlanStrA, new TNumEdit(p), {440, 62, 50, 21});
    label(p, QStringLiteral("Farbe   Hint"), 510, 6);
    add(C::ColorPlanStrecke, new TColorCombo(p), {510, 20, 40, 20});
    add(C::ColorPlanStreckH, new TColorCombo(p), {560, 20, 40, 20});
    add(C::CBliBezugLinie, new QCheckBox(QStringLiteral("linke Bezugslinie"), p), {8, 80, 160, 20});
    add(C::CBreBezugLinie, new QCheckBox(QStringLiteral("rechte Bezugslinie"), p), {180, 80, 160, 20});
}

// at throws std::out_of_range for a grid that makeGrid has not built, where a plain lookup with []
// would enter a null pointer.
QTableWidget* TStreckenElemEdit::Grid(LineGrid g) const { return grids_.at(g); }

// ---------------------------------------------------------------- opening and closing

void TStreckenElemEdit::Open(TStrecke* FO, PlanDocument& doc, std::int32_t SX, std::int32_t SY) {
    PreviewEdited edited;
    edited.KO = FO;
    // The action below ends in shown, which moves and repaints the preview, so the preview gets
    // its plan and line first.
    GFlaecheSetzen(6, doc, SX, SY, edited);
    // The sheet size goes in before the line is opened, so that the opening and the first view
    // find it set.
    editor_.SetBlatt(doc.PlanmaxBreite, doc.PlanmaxHoehe);
    // Opening runs as an action, so its messages, an exception from a rule and the first view are
    // handled like those of any other. C::Count names no sender, so no field is treated as one the
    // user is typing in.
    binder_->act(C::Count, [&] {
        // Bound to the plan as the editor registry opens it.
        LineEditorOeffnen(editor_, doc, *FO);
    });
}

// The run itself belongs to ExecOnWorkingCopy, which gets the binder and two callbacks: one opens
// the editor on the line and answers true, the other ends it through Close.
void TStreckenElemEdit::Edit(TStrecke* FO, PlanDocument& doc, std::int32_t SX, std::int32_t SY) {
    // Every way of closing ends alike: the line keeps what was done.
    ExecOnWorkingCopy(
        doc, FO, *binder_, true,
        [&] {
            Open(FO, doc, SX, SY);
            return true;
        },
        [&] { Close(); });
}

void TStreckenElemEdit::Close() {
    // End runs through act so that what it reports still reaches the user. Like every action it is
    // skipped while a view is being applied or when the binder's active answers no.
    binder_->act(C::Count, [&] { editor_.End(); });
}

void TStreckenElemEdit::closeBy(CloseWay how) {
    // On false the editor has refused: its view and messages have been shown and the dialog stays
    // open. tryClose also answers true when actions do not reach the editor, so the window can
    // still be closed then.
    if (!binder_->tryClose(how)) return;
    // tryClose tells only whether to close, so the result code is read from a fresh view. done
    // does not lead back here, as accept and reject would.
    QDialog::done(editor_.View().accepted ? Accepted : Rejected);
}

void TStreckenElemEdit::accept() { closeBy(CloseWay::Ok); }
// QDialog calls reject by default when the window is closed from its frame, so that counts as
// Cancel. Esc that reaches keyPressEvent is told apart there as CloseWay::Escape.
void TStreckenElemEdit::reject() { closeBy(CloseWay::Cancel); }

void TStreckenElemEdit::keyPressEvent(QKeyEvent* e) {
    // focusWidget decides about Return and Enter: they close only from a line edit, number edits
    // included. From other widgets they go on to the base class.
    if (const auto how = closeWayOfKey(e, focusWidget())) closeBy(*how);
    else TQuellEdit::keyPressEvent(e);
}

// ---------------------------------------------------------------- the view

// What the binder leaves to the form: the caption, the pages, the hidden
// grid columns, then the preview.
void TStreckenElemEdit::shown(const LineView& v) {
    // The binder calls this after apply has run, so the form needs a flag of its own. Without it
    // setCurrentIndex below would emit currentChanged and start a new action in the middle of
    // showing this one.
    showing_ = true;
    setShownTitle(this, qs(v.caption));
    const ControlView& pages = v[C::Pages];
    // Stops at the shorter of the two, so a view with fewer captions leaves the remaining tabs as
    // they are.
    for (int i = 0; i < pages_->count() && std::size_t(i) < pages.items.size(); ++i)
        pages_->setTabText(i, qs(pages.items[std::size_t(i)]));
    pages_->setCurrentIndex(pages.itemIndex);
    // A width of 0 in the view means a hidden column: with widths 40, 0, 60 column 1 is hidden,
    // and columns 0 and 2 are shown again if they were hidden before. Columns without a width keep
    // their state.
    for (const auto& [g, t] : grids_) {
        const GridView& gv = v[GridCtl(g)].grid;
        for (int c = 0; c < t->columnCount() && c < int(gv.widths.size()); ++c)
            t->setColumnHidden(c, gv.widths[std::size_t(c)] == 0);
    }
    // Brought to the front on each view in which it is visible, so no sibling widget covers it.
    if (v[C::PanelOLA].visible) panelOLA_->raise();
    showing_ = false;
    // The preview moves only when the editor has asked for it; otherwise it keeps its zoom and
    // centre and is just repainted below.
    if (auto r = editor_.TakePreviewRequest()) GFlaecheVerschieben(r->zoom, r->centre.X, r->centre.Y);
    GrundFlaeche()->update();
}

} // namespace beb::gui
