/*
 * Lays out the TV dialog in code and joins its controls to the editor through a binder; the rules
 * live in the editor, while the form forwards input and shows results. Widgets are built first and
 * bound afterwards, because binding walks the tables that building fills. While the dialog is
 * open, the view handed back by the binder reaches showRest, which displays what the binder leaves
 * to the form. Closing by button, close box or key first delivers a pending grid entry, then asks
 * the binder, and ends the dialog once it agrees. Two flags guard this: open_ tells the binder
 * whether it may act, and closing_ lets an agreed close through.
 */
#include "gui/tv/tv_editor_dialog.h"
#include "core/app/editor_registry.h"
#include "gui/print/print_settings.h"

#include "core/plan/plan_document.h"
#include "core/plan/plan_paint.h"
#include "gui/services/messages.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/controls/caption.h"
#include "gui/controls/colorcombo.h"
#include "gui/controls/numedit.h"
#include "gui/controls/qstr.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>

namespace beb::gui {

using C = TVCtl;

TTVElemEdit::TTVElemEdit(QWidget* parent) : TQuellEdit(parent) {
    editor_.SetPrintSettings(&GlobalPrintSettings()); // the application's, as the options dialog sets them
    // The editor judges every value and says what it refuses; the fields
    // only filter what is typed.
    binder_ = std::make_unique<EditorBinder<TVEditor>>(editor_, FieldCheck::Chars);
    binder_->showMessage = [this](const EditorMessage& m) { showEditorMessage(this, m); };
    binder_->showError = [this](const QString& text) { showErrorBox(this, text); };
    binder_->shown = [this](const TVView& v) { showRest(v); };
    // An action that ends the dialog (the delete) closes the window.
    binder_->close = [this](bool) {
        // The bool is ignored: finish ends with Accepted for either value. A window that is not
        // visible has no dialog loop to end, so the call then does nothing.
        if (isVisible()) finish();
    };
    // Both conditions are needed. open_ covers the time between the opening and closing steps of
    // Edit, but it is also raised when opening the editor threw, and then the editor itself may
    // not be open.
    binder_->active = [this] { return open_ && editor_.IsOpen(); };
    setObjectName(QStringLiteral("TVElemEdit"));
    // The builders use absolute pixel positions made for this size: the tab control, for example,
    // ends at 8 + 1113 = 1121 across and 364 + 169 = 533 down. A smaller window would cut it off.
    resize(1128, 535);
    QFont f(resolveFontFamily("Tahoma"));
    // A size in pixels keeps the text in step with the pixel layout whatever the screen's
    // resolution. The font must be set before build, because captions without a given width are
    // measured in it.
    f.setPixelSize(11);
    setFont(f);
    build();
    bindAll();
}

// ---- building ----

namespace {

// Builds the widgets in place, each named as its control and registered by it.
struct Builder {
    // Both tables belong to the dialog and are indexed by TVCtl. A control that is never built
    // keeps its null entry, which bindAll skips.
    std::array<QWidget*, std::size_t(TVCtl::Count)>& widgets;
    std::array<TNumUpDown*, std::size_t(TVCtl::Count)>& upDowns;

    // Each control may be registered once: a second widget would take over the slot and the first
    // would stay unbound. C::Count must not be passed, as it lies one past the last slot;
    // BuildMark tests for it before calling.
    template <class W> W* reg(W* w, C c) {
        w->setObjectName(qs(std::string(CtlName(c))));
        widgets[std::size_t(c)] = w;
        return w;
    }
    // Without a width the label shrinks to the caption given here. A label whose text arrives
    // later therefore needs an explicit width, or the new text would be cut.
    QLabel* label(QWidget* p, C c, const char* text, int x, int y, int w = 0) {
        auto* l = reg(new QLabel(QString::fromUtf8(text), p), c);
        l->move(x, y);
        if (w > 0)
            l->resize(w, 14);
        else
            l->adjustSize();
        return l;
    }
    QPushButton* button(QWidget* p, C c, const char* text, QRect g) {
        auto* b = reg(new QPushButton(QString::fromUtf8(text), p), c);
        b->setGeometry(g);
        // Qt makes push buttons in a dialog auto-default, and a focused one would take Enter as a
        // click. Switched off, Enter travels on to keyPressEvent, which closes through the editor.
        b->setAutoDefault(false);
        return b;
    }
    QCheckBox* check(QWidget* p, C c, const char* text, int x, int y, int w = 0) {
        auto* b = reg(new QCheckBox(QString::fromUtf8(text), p), c);
        b->move(x, y);
        if (w > 0)
            b->resize(w, 17);
        else
            b->adjustSize();
        return b;
    }
    QComboBox* combo(QWidget* p, C c, QRect g, bool editable = false) {
        auto* b = reg(new QComboBox(p), c);
        b->setGeometry(g);
        b->setEditable(editable);
        return b;
    }
    QLineEdit* edit(QWidget* p, C c, QRect g) {
        auto* e = reg(new QLineEdit(p), c);
        e->setGeometry(g);
        return e;
    }
    QGroupBox* group(QWidget* p, C c, const char* title, QRect g) {
        auto* box = reg(new QGroupBox(QString::fromUtf8(title), p), c);
        box->setGeometry(g);
        return box;
    }
    // A whole-number edit with its up-down on the right; the range is the view's.
    TNumEdit* number(QWidget* p, C c, int x, int y, int w) {
        auto* e = reg(new TNumEdit(p), c);
        e->setGeometry(x, y, w, 19);
        auto* ud = new TNumUpDown(e, p);
        // The first two letters of the edit's name give way to "UpD", so NETextX gets an up-down
        // called UpDTextX.
        ud->setObjectName(e->objectName().replace(0, 2, QStringLiteral("UpD")));
        // The up-down stands directly against the edit, so a field takes w + 13 pixels in all.
        // NETextX starts at 8 with width 45, ends at 53, and its arrows reach to 66. The two arrow
        // buttons share the height of 19 as 10 and 9.
        ud->setGeometry(x + w, y, 13, 19);
        ud->Up()->setGeometry(0, 0, 13, 10);
        ud->Down()->setGeometry(0, 10, 13, 9);
        // Filed under the edit's control, so that bindAll can pair the two by index.
        upDowns[std::size_t(c)] = ud;
        return e;
    }
    QGroupBox* radio(QWidget* p, C c, const char* title, QRect g, std::initializer_list<const char*> items,
                     int columns) {
        auto* box = group(p, c, title, g);
        auto* buttons = new QButtonGroup(box);
        // bindAll finds the button group again by this name, so the two places must change
        // together.
        buttons->setObjectName(QStringLiteral("buttons"));
        int i = 0;
        const int n = int(items.size());
        // Rounds up, so that a last column may be partly filled; columns must be at least 1. Two
        // items in one column give (2 + 0) / 1 = 2 rows, three items in three columns give (3 + 2)
        // / 3 = 1.
        const int rows = (n + columns - 1) / columns;
        const int cw = (g.width() - 12) / columns;
        // Rows are never closer than 15 pixels. In a box 46 high with two rows, (46 - 18) / 2 = 14
        // is raised to 15, so the buttons sit at 15 and 30 and the second ends exactly at 46.
        const int rh = std::max(15, (g.height() - 18) / std::max(1, rows));
        for (const char* t : items) {
            auto* r = new QRadioButton(QString::fromUtf8(t), box);
            // Fills downwards first, then to the right. With three items in one row and a box 300
            // wide, cw is 288 / 3 = 96 and the buttons start at 6, 102 and 198.
            r->setGeometry(6 + (i / rows) * cw, 15 + (i % rows) * rh, cw, 16);
            // The button's id is its place in the list, from 0, so reordering the items changes
            // what an id stands for.
            buttons->addButton(r, i);
            ++i;
        }
        return box;
    }
};

// One mark's controls with their captions: switch, place (and current),
// lines, offsets, y and symbol. Count: the mark has no such control.
struct MarkWidgets {
    // The tables further down fill these fields by position. Nearly all share one type, so two
    // swapped entries would still compile and put each control in the other's place.
    C sw;
    const char* swText;
    C km, strom, linie;
    const char* linieText;
    C kmLi, kmRe, mitte, xHead;
    const char* xHeadText;
    C lLi, cLi, lMi, cMi, lMi2, lRe, cRe, yHead;
    const char* yHeadText;
    C cY, sym;
    const char* symText;
    C lSymY;
    const char* lSymYText;
    // Tested on its own, apart from strom: C::Count here leaves out the colour box.
    C symY, color, ort;
    const char* ortText;
    C kmLabel;
    C ik, ka, bild;
};

// Lays a mark out in three columns, at x, x + 156 and x + 380. The widest item of the last column
// is 100 pixels, so a mark needs 480 pixels from x.
void BuildMark(Builder& b, QWidget* p, int x, int y, const MarkWidgets& m) {
    b.check(p, m.sw, m.swText, x, y + 4, 150);
    // strom decides the layout of the first column. With a current, the place field moves 28
    // pixels right to make room for its caption, and the current and picture choice follow below.
    // Without one, ort, ik, ka and bild are not read; kmLabel is used in both cases.
    if (m.strom != C::Count) {
        b.label(p, m.ort, m.ortText, x, y + 26);
        b.edit(p, m.km, {x + 28, y + 23, 60, 19});
        b.label(p, m.kmLabel, "km", x + 92, y + 26);
        b.label(p, m.ik, "IK:", x, y + 48);
        b.edit(p, m.strom, {x + 28, y + 45, 60, 19});
        b.label(p, m.ka, "kA", x + 92, y + 48);
        b.combo(p, m.bild, {x, y + 68, 150, 20});
    } else {
        b.edit(p, m.km, {x, y + 23, 60, 19});
        b.label(p, m.kmLabel, "km", x + 64, y + 26);
    }
    const int c2 = x + 156;
    b.check(p, m.linie, m.linieText, c2, y + 4, 215);
    // These labels start empty and get their text later, hence the fixed width: 200 pixels from x
    // + 156 end at x + 356, short of the third column.
    b.label(p, m.kmLi, "", c2, y + 24, 200);
    b.label(p, m.kmRe, "", c2, y + 38, 200);
    b.label(p, m.mitte, "", c2, y + 52, 200);
    b.label(p, m.xHead, m.xHeadText, c2, y + 68);
    b.label(p, m.lLi, "", c2, y + 86, 50);
    b.number(p, m.cLi, c2 + 50, y + 83, 42);
    b.label(p, m.lMi, "", c2 + 110, y + 70, 50);
    b.number(p, m.cMi, c2 + 110, y + 83, 42);
    b.label(p, m.lMi2, "", c2 + 110, y + 104, 50);
    b.label(p, m.lRe, "", c2, y + 106, 50);
    b.number(p, m.cRe, c2 + 50, y + 103, 42);
    const int c3 = x + 380;
    b.label(p, m.yHead, m.yHeadText, c3, y + 4);
    b.number(p, m.cY, c3, y + 18, 42);
    b.check(p, m.sym, m.symText, c3, y + 42, 100);
    b.label(p, m.lSymY, m.lSymYText, c3, y + 60, 100);
    b.number(p, m.symY, c3, y + 74, 42);
    if (m.color != C::Count) b.reg(new TColorCombo(p), m.color)->setGeometry(c3 + 58, y + 74, 40, 20);
}

} // namespace

void TTVElemEdit::build() {
    // The builder holds references to the dialog's tables, so each build method can make its own
    // and all of them fill the same two tables.
    Builder b{widgets_, upDowns_};
    b.label(this, C::LabelFehlerliste, "Fehlerliste", 655, 4);
    auto* fehler = b.reg(new QListWidget(this), C::ListBoxFehler);
    fehler->setGeometry(655, 18, 329, 129);

    auto* erg = b.group(this, C::GBUErg, "", {512, 150, 472, 200});
    b.label(erg, C::LabelAbsAnz, "", 8, 16, 220);
    b.label(erg, C::LabelAbverhAnz, "", 8, 30, 220);
    b.label(erg, C::LabelXAnz, "", 240, 16, 220);
    b.label(erg, C::LabelMAnz, "", 240, 30, 220);
    b.label(erg, C::LabelRfKennzahl, "", 8, 46, 456);
    b.label(erg, C::LabelRfAbschnitte, "", 8, 60, 300);
    b.label(erg, C::LabelFeldstark, "", 8, 74, 300);
    auto* rf = b.label(erg, C::LabelrFFehlerAnz, "", 8, 88, 456);
    rf->hide();
    results_ = b.reg(new QTableWidget(4, 10, erg), C::SpannungsGrid);
    // Four rows of 16 plus 4 for the frame make 68. The grid then ends at 176 in a group 200 high,
    // which leaves 24 pixels below for the scroll bar that showRest may add.
    results_->setGeometry(6, 108, 460, 4 * 16 + 4);
    results_->horizontalHeader()->hide();
    results_->horizontalHeader()->setDefaultSectionSize(40);
    results_->verticalHeader()->hide();
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setSelectionMode(QAbstractItemView::NoSelection);
    // The style's own minimum may be above 16 pixels, so it is lowered together with the default.
    results_->verticalHeader()->setMinimumSectionSize(16);
    results_->verticalHeader()->setDefaultSectionSize(16);
    results_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    results_->setTextElideMode(Qt::ElideNone);
    {
        // The original's metrics: the narrow columns hold "0,50" in a smaller face.
        QFont small = results_->font();
        small.setPixelSize(10);
        results_->setFont(small);
    }
    results_->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px; }"));

    b.label(this, C::LabelTVEnde, "", 512, 352, 200);
    // The red label that says why a value was refused or held at its bound.
    auto* fs = b.label(this, C::LabelFehlerStrom, "", 720, 352, 400);
    QFont bold = fs->font();
    bold.setBold(true);
    fs->setFont(bold);

    pages_ = b.reg(new QTabWidget(this), C::PageControlTV);
    pages_->setGeometry(8, 364, 1113, 169);
    auto page = [&](C c, const char* caption) {
        // Made without a parent; addTab takes ownership. The page joins the window before its
        // content is built, so its captions are measured in the dialog's font.
        auto* w = b.reg(new QWidget, c);
        pages_->addTab(w, QString::fromUtf8(caption));
        return w;
    };
    // The order of these calls sets the tab index, 0 for Anordnung up to 3 for Abstand. That
    // number is exchanged with the editor in both directions, so moving a page changes its meaning
    // there too.
    buildAnordnung(page(C::TVAnordnung, "Anordnung"));
    buildFahrstrom(page(C::TVFahrstrom, "Fahrstrom/Ufw"));
    buildKurzschluss(page(C::TVKurzschluss, "Kurzschluss"));
    buildAbstand(page(C::TVAbstand, "Abstand"));
}

void TTVElemEdit::buildAnordnung(QWidget* p) {
    Builder b{widgets_, upDowns_};
    b.label(p, C::StrnrLabel, "Teilverbindung", 8, 4);
    b.edit(p, C::TVNameEdit, {8, 18, 160, 20});
    b.label(p, C::LabelBezx, "x TeilVerbindung y", 8, 42);
    b.number(p, C::NETextX, 8, 56, 45);
    b.number(p, C::NETextY, 80, 56, 45);
    b.label(p, C::LabelWeite, "Weite", 8, 80);
    b.number(p, C::NETextW, 8, 94, 45);
    b.label(p, C::Label7, "Farbe   Hint", 80, 80);
    b.reg(new TColorCombo(p), C::ColorTV)->setGeometry(80, 94, 40, 20);
    b.reg(new TColorCombo(p), C::ColorTVHint)->setGeometry(124, 94, 40, 20);

    b.label(p, C::LabelTVNr, "TV Nummer", 180, 4, 170);
    b.combo(p, C::CBTVNr, {180, 18, 100, 20});
    b.edit(p, C::EditTVNr, {290, 18, 40, 20})->hide();
    b.combo(p, C::CBTVStreckeBezug, {180, 42, 200, 20});
    // Shares its place with the combo box before it. As the later sibling it lies on top, so while
    // the button is visible the combo cannot be seen or clicked.
    b.button(p, C::StreckenwahlButton, "Streckenwahl", {180, 42, 200, 22})
        ->setStyleSheet(QStringLiteral("padding: 0px"));
    b.button(p, C::ButtonTVLoe, "", {180, 70, 200, 22});
    b.button(p, C::ButtonTVAus, "Aus", {180, 96, 200, 22});

    b.label(p, C::LabelSigElem, "Signale, Stellwerke, Achszähler der Teilverbindung", 388, 4, 248);
    b.reg(new QListWidget(p), C::ListBoxSignal)->setGeometry(388, 18, 140, 66);
    b.button(p, C::SignallosButton, "löschen", {532, 18, 82, 40})->hide();
    b.label(p, C::LabelSigneu, "neue Sign. usw hinzufügen", 388, 88, 230);
    auto* frei = b.combo(p, C::CBSignalFrei, {388, 102, 150, 20});
    frei->setMaxVisibleItems(12);
    b.label(p, C::LabelSigSteig, "", 388, 125, 230);

    // Wide enough for its title with the network ("..., TV1 vom zenralen Netz").
    auto* g = b.group(p, C::GBreTVli, "Feldstärkeberechnung mehrerer TV ", {636, 0, 312, 142});
    b.label(g, C::LabelTVLinks, "linken Erdpunkt hinzufügen", 6, 14, 300);
    b.label(g, C::LabelliErderg, "nichts gewählt", 6, 28, 80);
    b.combo(g, C::CBTVLinks, {6, 42, 130, 20});
    // Again a button over the combo box made just before it: the choice can be reached only while
    // the button is hidden.
    b.button(g, C::ButtonTVLinksLoe, "loe", {6, 42, 188, 20});
    // Tall enough for both choices below its title.
    b.radio(g, C::RGLangPlus, "Kabelreduktionslänge", {6, 62, 188, 46},
            {"Addition der TV-Länge", "parallele TV ohne Addition"}, 1);
    b.check(g, C::CBTVrechts, "rechter Erdpunkt außerhalb der TV vorhanden", 6, 108, 300);
    b.check(g, C::CBGegenlauf, "Strom gegenläufig", 6, 124, 190);

    // The right column as far left as lets its widest caption show whole.
    auto* gt = b.group(p, C::GBgrafTabelle, "Grafik ändern ", {946, 0, 154, 74});
    b.label(gt, C::LabelTabHoehe, "Tabellenhöhe", 6, 16);
    b.number(gt, C::NEzwgraf, 90, 13, 40);
    b.label(gt, C::LabelSpaltBreit, "Spaltenbreite", 6, 36);
    b.number(gt, C::NEzwschritt, 90, 33, 40);
    b.label(gt, C::LabelBezGleis, "Bezugsgleis", 6, 56);
    b.button(gt, C::SBGleisRunter, "▼", {90, 53, 20, 18});
    b.button(gt, C::SBGleisRauf, "▲", {112, 53, 20, 18});
    b.radio(p, C::RBTVTextAnzeige, "Textanzeige", {946, 76, 154, 48}, {"vor d. Gleislinie", "unter der GL"}, 1);
    auto* strecke = b.check(p, C::CBStreckeinTV, "Strecke in Tabelle anzeigen", 946, 126, 156);
    // Keeps the given 156 pixels unless the caption needs more in the font and style in use.
    strecke->resize(std::max(strecke->width(), strecke->sizeHint().width()), strecke->height());
}

void TTVElemEdit::buildFahrstrom(QWidget* p) {
    Builder b{widgets_, upDowns_};
    b.check(p, C::CBBStrom, "Fahrstrom", 8, 4);
    b.combo(p, C::CBBildIB, {8, 22, 170, 20});
    b.label(p, C::LabelIFF, "IF", 8, 50);
    b.edit(p, C::EditIB, {30, 47, 60, 19});
    b.label(p, C::LabelIB, "kA", 95, 50);
    b.label(p, C::LabelIBOrt, "Ort", 8, 74);
    b.edit(p, C::EditkmIB, {30, 71, 60, 19});
    b.label(p, C::LabelIBkm, "km", 95, 74);
    // This field and the five controls after it start hidden. They lie partly over one another
    // around x 120, so showing them all together would overlap their texts.
    b.edit(p, C::EditIB2, {120, 47, 50, 19})->hide();
    b.label(p, C::LabelIFF2, "", 120, 70)->hide();
    b.label(p, C::LabelIB2, "", 120, 70)->hide();
    b.check(p, C::CCBKoppelF, "Koppelfaktor", 120, 74)->hide();
    b.label(p, C::LabelKoppel, "", 120, 90)->hide();
    b.label(p, C::LabelIFKopp, "", 120, 90)->hide();
    b.label(p, C::LabelFahrleitung, "Fahrleitung", 8, 98);
    // Editable, so a text that is not in the list can be typed as well.
    b.combo(p, C::CBTVFahrleitung, {8, 112, 170, 20}, true);
    b.edit(p, C::EditFahrleitung, {8, 112, 10, 19})->hide();

    auto* g = b.group(p, C::GBStromAnz, "x Stromtabelle y", {190, 0, 150, 66});
    b.check(g, C::CBStromZeigen, "", 6, 20);
    b.number(g, C::NENAxStrom, 28, 18, 45);
    b.number(g, C::NENAyStrom, 88, 18, 45);
    b.label(p, C::LabelykmNahBereich, "y km Plan Nahbereiche", 190, 74);
    b.number(p, C::NENAykmNahBereich, 190, 88, 45);

    // The C::Count in fourth place is strom and selects the short first column. The fields for
    // ort, ik, ka and bild are then never read, so they can be C::Count and the caption null. The
    // other C::Count, after NENAySSSUfw, is color and drops the colour box.
    const MarkWidgets ufw{C::CBUfw, "Standort Ufw", C::EditkmUfw, C::Count, C::CCBLinieUfw,
                          "Anzeige NahbereichsabstandLinie Ufw", C::LabelkmNahUfwli, C::LabelkmNahUfwre,
                          C::LabelxPlanMiUfw, C::LabelxPlanUfw, "x Plan Ufw", C::LabelVersatzlinksUfw,
                          C::NENAxliVersatzUfw, C::LabelVersatzmitteUfw, C::NENAxMiVersatzUfw,
                          C::LabelVersatzmitteUfw2, C::LabelVersatzrechtsUfw, C::NENAxreVersatzUfw, C::LabelyPlanUfw,
                          "y Plan Ufw", C::NENAyVersatzUfw, C::CCBSSSUfw, "Anzeige Ufw", C::LabelySSSUfw,
                          "y Plan Anzeige Ufw", C::NENAySSSUfw, C::Count, C::Count, nullptr, C::LabelUfwkm,
                          C::Count, C::Count, C::Count};
    BuildMark(b, p, 360, 0, ufw);
}

void TTVElemEdit::buildKurzschluss(QWidget* p) {
    Builder b{widgets_, upDowns_};
    const MarkWidgets ks1{C::CBKS1, "Kurzschlußstrom", C::EditkmIK, C::EditIK, C::CCBLinieKS1,
                          "Anzeige NahbereichsabstandLinie KS1", C::LabelkmNahKS1li, C::LabelkmNahKS1re,
                          C::LabelxMPlanKS1, C::LabelxPlanNahKS1, "xPlan 1.KS", C::LabelVersatzlinksKS1,
                          C::NENAxliVersatzKS1, C::LabelVersatzMitteKS1, C::NENAxMiVersatzKS1,
                          C::LabelVersatzMitteKS12, C::LabelVersatzrechtsKS1, C::NENAxreVersatzKS1, C::LabelyPlanKS1,
                          "y Plan KS1", C::NENAyVersatzKS1, C::CCBBlitzKS1, "Blitz", C::LabelyBlitzKS1, "y Plan",
                          C::NENAyBlitzKS1, C::CBoxBlitzKS1, C::LabelOrtKS1, "Ort:", C::LabelkmKS1,
                          C::LabelIK, C::LabelkAIK, C::CBBildIK};
    const MarkWidgets ks2{C::CBKS2, "2. Kurzschlußstrom", C::EditkmIK3, C::EditIK3, C::CCBLinieKS2,
                          "Anzeige NahbereichsabstandLinie KS2", C::LabelkmNahKS2li, C::LabelkmNahKS2re,
                          C::LabelxMiPlanKS2, C::LabelxPlanNahKS2, "xPlan 2.KS", C::LabelVersatzlinksKS2,
                          C::NENAxliVersatzKS2, C::LabelVersatzMitteKS2, C::NENAxMiVersatzKS2,
                          C::LabelVersatzMitteKS22, C::LabelVersatzrechtsKS2, C::NENAxreVersatzKS2, C::LabelyPlanKS2,
                          "y Plan KS2", C::NENAyVersatzKS2, C::CCBBlitzKS2, "Blitz", C::LabelyBlitzKS2, "y Plan",
                          C::NENAyBlitzKS2, C::CBoxBlitzKS2, C::LabelOrtKS2, "Ort:", C::LabelkmKS2,
                          C::LabelIK3, C::LabelkAIK3, C::CBBildIK3};
    BuildMark(b, p, 4, 0, ks1);
    // The first mark starts at 4 and needs 480 pixels, so it ends at 484 and this one clears it by
    // 4.
    BuildMark(b, p, 488, 0, ks2);
    b.radio(p, C::RGStromAnzeige, "Teilstromanzeige im Profil", {4, 104, 300, 36},
            {"Fahrstrom", "Kurzschluß", "Kurz+3km"}, 3);
    b.check(p, C::CBNahbereich, "Nahbereiche in der Mehrleiterberechnung berücksichtigen", 312, 120, 330);
    b.label(p, C::LabelykmNahbereich2, "y km Plan Nahb.", 660, 122);
    b.number(p, C::NENAykmNahbereich2, 750, 119, 45);
}

void TTVElemEdit::buildAbstand(QWidget* p) {
    Builder b{widgets_, upDowns_};
    grid_ = b.reg(new QTableWidget(p), C::KabelAbstand);
    grid_->setGeometry(4, 2, 724, 112);
    // showRest sets widths for these columns only and ignores further ones in the view, so a view
    // with more columns needs this number raised.
    grid_->setColumnCount(26);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setMinimumSectionSize(16);
    grid_->verticalHeader()->setDefaultSectionSize(18);
    // Lets a column go below the style's minimum width, since showRest passes on the view's
    // widths, including 0 for a hidden column.
    grid_->horizontalHeader()->setMinimumSectionSize(0);
    grid_->horizontalHeader()->setFixedHeight(18);
    // The binder opens the cell editors the view marks.
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setTextElideMode(Qt::ElideNone);
    // The cells' editors stand out from the grid, sky blue.
    grid_->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px; } QLineEdit { background: %1; }")
                             .arg(toQColor(clSkyBlue).name()));
    b.button(p, C::ButtonTeilen, "", {4, 118, 110, 22});
    b.button(p, C::ButtonZusamm, "", {118, 118, 130, 22});
    auto* ab = b.label(p, C::LabelAbAnzeige, "", 256, 122, 200);
    QFont bold = ab->font();
    bold.setBold(true);
    ab->setFont(bold);

    auto* g = b.group(p, C::GBTVAnz, "x Teilergebnisse y", {734, 0, 134, 44});
    b.check(g, C::CBNAxyZeigen, "", 6, 20);
    b.number(g, C::NENAxZW, 26, 18, 38);
    b.number(g, C::NENAyZW, 80, 18, 38);
    b.label(p, C::LabelkmY, "y km Plan", 870, 4);
    b.number(p, C::NENAykmKabel, 870, 20, 45);
    b.button(p, C::ButtonAbgleich, "Abgleich y km der TV", {734, 48, 115, 22});
    b.button(p, C::ButtonStreckenAbgelich, "Abgleich xPlan Strecke", {852, 48, 118, 22});
    b.label(p, C::LabelTVBezug, "Bezugssignal", 734, 78);
    b.combo(p, C::CBSignalStart, {806, 74, 164, 20});
    b.label(p, C::LabelTVSort, "Schrittweite", 734, 100);
    b.number(p, C::NETVSchritt, 806, 97, 40);
    b.button(p, C::ButtonTVSort, "TV sortieren", {866, 96, 104, 22});
    b.button(p, C::ButtonMatrix, "Matrix", {734, 120, 70, 22});
}

void TTVElemEdit::bindAll() {
    // The index is at once the position in both tables, the TVCtl value and the id under which the
    // binder knows the control.
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        QWidget* w = widgets_[i];
        // The page control, its pages and the result grid are the form's to show.
        const C c = C(i);
        if (!w || c == C::PageControlTV || c == C::TVAnordnung || c == C::TVFahrstrom || c == C::TVKurzschluss ||
            c == C::TVAbstand || c == C::SpannungsGrid)
            continue;
        if (auto* box = qobject_cast<QGroupBox*>(w); box && box->findChild<QButtonGroup*>(QStringLiteral("buttons")))
            binder_->bindRadio(int(i), box, box->findChild<QButtonGroup*>(QStringLiteral("buttons")));
        else
            binder_->bind(int(i), w);
        // Only number fills this table, so other kinds of control have null here.
        if (TNumUpDown* ud = upDowns_[i]) binder_->bindUpDown(int(i), ud);
    }
    // The tab control is not bound, so its changes go to the editor here, with index and caption.
    // Connecting after build matters: adding the first tab already changes the current page, and
    // that signal must not reach the editor as a choice.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
        binder_->act(C::PageControlTV, [&] { editor_.Choose(C::PageControlTV, i, us(pages_->tabText(i))); });
    });
}

// The work is split into two steps handed to ExecOnWorkingCopy. The first prepares preview and
// editor and answers true, even when the editor could not be opened; the second lowers the flag
// and tells the editor it is closed.
void TTVElemEdit::Edit(PlanDocument& doc, TTeilVerb& tv, std::int32_t TX, std::int32_t TY) {
    // Every way of closing confirms.
    ExecOnWorkingCopy(
        doc, &tv, *binder_, true,
        [&] {
            GFlaecheSetzen(5, doc, TX, TY, PreviewEdited{nullptr, nullptr, &tv, nullptr, nullptr});
            editor_.SetBlatt(doc.PlanmaxBreite, doc.PlanmaxHoehe);
            try {
                TVEditorOeffnen(editor_, doc, tv); // as the editor registry opens it
            } catch (const std::exception& e) {
                showErrorBox(this, qs(e.what()));
            }
            // Raised only after the editor has been opened, so that the binder's active check
            // still answers false while the TV is being loaded.
            open_ = true;
            // After a failed opening the editor may have no TV, and then no view is shown.
            if (editor_.IsOpen()) binder_->show();
            return true;
        },
        [&] {
            // Lowered before the editor is closed, so the binder already counts as inactive during
            // Closed.
            open_ = false;
            editor_.Closed();
        });
    // Shrinking to one row makes Qt delete the cells below it, so the entries of this TV do not
    // linger until the next opening.
    grid_->setRowCount(1);
}

void TTVElemEdit::showRest(const TVView& v) {
    setShownTitle(this, qs(v.caption));
    {
        // Without the blocker, setting the page would emit currentChanged and return to the editor
        // as if the user had picked a tab.
        const QSignalBlocker block(pages_);
        pages_->setCurrentIndex(v[C::PageControlTV].itemIndex);
    }
    // Label colours: a red note, else the window's own.
    for (std::size_t i = 0; i < widgets_.size(); ++i)
        if (auto* l = qobject_cast<QLabel*>(widgets_[i])) {
            const TColor c = v.ctl[i].color;
            // A colour of 0 means no note. The default comes from the application's palette for
            // this label and not from the label itself, which may still carry the red of the
            // previous view.
            const QColor want = c ? toQColor(c) : QApplication::palette(l).color(QPalette::WindowText);
            // Compared first, so that unchanged labels are spared a palette change and repaint on
            // every view.
            if (l->palette().color(QPalette::WindowText) != want) {
                QPalette pal = l->palette();
                pal.setColor(QPalette::WindowText, want);
                l->setPalette(pal);
            }
        }
    // Narrow columns widen to what they hold, as Qt's cells need more margin
    // than the original's; a header caption shows whole; hidden columns stay 0.
    const GridView& g = v[C::KabelAbstand].grid;
    // Stops at the shorter of the view's widths and the grid's columns, so a view with fewer
    // columns leaves the rest as they are.
    for (int c = 0; c < int(g.widths.size()) && c < grid_->columnCount(); ++c) {
        int w = g.widths[std::size_t(c)];
        // A width of 0 marks a hidden column and must not grow with its text. Otherwise the widest
        // cell plus 8 pixels counts: a column of 30 holding a text of 41 becomes 49.
        if (w > 0) {
            for (int r = 1; r < g.rows(); ++r)
                if (const auto& row = g.cells[std::size_t(r)]; std::size_t(c) < row.size())
                    w = std::max(w, grid_->fontMetrics().horizontalAdvance(qs(row[std::size_t(c)])) + 8);
            // Row 0 holds the header captions, which is why the loop above starts at 1. They are
            // measured in the header's own font, with the style's margin on both sides.
            if (!g.cells.empty() && std::size_t(c) < g.cells[0].size()) {
                const QHeaderView* h = grid_->horizontalHeader();
                const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
                w = std::max(w, h->fontMetrics().horizontalAdvance(qs(g.cells[0][std::size_t(c)])) + margin);
            }
        }
        if (grid_->columnWidth(c) != w) grid_->setColumnWidth(c, w);
    }
    // The result grid: its first row and column are fixed.
    {
        const GridView& r = v[C::SpannungsGrid].grid;
        const QSignalBlocker block(results_);
        // The number of widths fixes the number of columns; cells beyond it in a row are left out.
        const int cols = int(r.widths.size());
        results_->setColumnCount(cols);
        results_->setRowCount(r.rows());
        for (int c = 0; c < cols; ++c) {
            int w = r.widths[std::size_t(c)];
            // Here row 0 is measured with the others, because this grid's real header is hidden
            // and the captions are ordinary cells.
            if (w > 0)
                for (const auto& row : r.cells)
                    if (std::size_t(c) < row.size())
                        w = std::max(w, results_->fontMetrics().horizontalAdvance(qs(row[std::size_t(c)])) + 8);
            results_->setColumnWidth(c, w);
        }
        // Wide voltages need the horizontal scroll bar; it goes below the
        // rows (the panel has room) instead of over the last one.
        int total = 0;
        for (int c = 0; c < cols; ++c) total += results_->columnWidth(c);
        const int frame = 2 * results_->frameWidth();
        const int rowsHeight = results_->rowCount() * results_->verticalHeader()->defaultSectionSize() + frame;
        // With a frame width of 1 the grid has 460 - 2 = 458 pixels for its columns, so ten
        // columns of 46 already scroll.
        const bool scrolls = total > results_->width() - frame;
        const int bar = scrolls ? results_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, results_) : 0;
        // The height never falls below the 68 set in build. Four rows with a frame width of 1 need
        // 66 and get 68; a scroll bar of 15 makes that 83.
        results_->resize(results_->width(), std::max(rowsHeight, 4 * 16 + 4) + bar);
        for (int row = 0; row < r.rows(); ++row)
            for (int c = 0; c < cols && c < int(r.cells[std::size_t(row)].size()); ++c) {
                const QString text = qs(r.cells[std::size_t(row)][std::size_t(c)]);
                QTableWidgetItem* item = results_->item(row, c);
                // A table widget has no item in a cell until one is set. setItem hands the new one
                // to the table, and later views reuse it.
                if (!item) {
                    item = new QTableWidgetItem;
                    results_->setItem(row, c, item);
                }
                if (item->text() != text) item->setText(text);
                // The real headers are hidden, so the first row and column take the button colour
                // to look fixed.
                if (row == 0 || c == 0) item->setBackground(palette().color(QPalette::Button));
            }
    }
    // The preview draws the TV being edited, so it is repainted with the view.
    GrundFlaeche()->update();
    // A section above 0 asks for the matrix window; without a callback the request is passed over.
    // It comes last so that the form is up to date before the callback takes over.
    if (editor_.MatrixSection() > 0 && openMatrix) openMatrix(editor_.TV(), editor_.MatrixSection());
}

// Calls the base class directly, past the question asked in done. The flag is up meanwhile, so if
// Qt calls done again while closing, the editor is not asked twice. The result is Accepted however
// the dialog was closed.
void TTVElemEdit::finish() {
    closing_ = true;
    QDialog::done(QDialog::Accepted);
    closing_ = false;
}

// Queued calls reach their receiver as MetaCall events. Sending those of the binder now runs them
// before the caller goes on to tryClose; other posted events keep their turn.
void TTVElemEdit::commitCells() {
    // A grid cell left for the button hands its entry on after the click;
    // it belongs to the dialog before it closes.
    QCoreApplication::sendPostedEvents(binder_.get(), QEvent::MetaCall);
}

// A refusal from tryClose simply leaves the window open. Every result other than Accepted is put
// to the editor as Cancel.
void TTVElemEdit::done(int r) {
    if (closing_) return QDialog::done(r);
    commitCells();
    // "alles klar" accepts; the close box rejects. Either asks the editor.
    if (binder_->tryClose(r == QDialog::Accepted ? CloseWay::Ok : CloseWay::Cancel)) finish();
}

void TTVElemEdit::keyPressEvent(QKeyEvent* e) {
    // Enter and Esc close as "alles klar" does, when the editor lets them
    // (Enter in a kilometre field being typed confirms the field instead).
    const bool plain = e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier;
    // Enter on the number pad carries the keypad modifier, so it counts as plain; with Ctrl, Shift
    // or Alt the keys go to the base class.
    if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape)) {
        e->accept();
        commitCells();
        if (binder_->tryClose(e->key() == Qt::Key_Escape ? CloseWay::Escape : CloseWay::Enter)) finish();
        // Returns even when the editor refuses. The base dialog would answer Esc with its own
        // reject, which would ask the editor again through done, this time as Cancel instead of
        // Escape.
        return;
    }
    TQuellEdit::keyPressEvent(e);
}

} // namespace beb::gui
