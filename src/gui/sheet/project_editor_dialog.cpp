/*
 * Lays out the title block dialog at fixed coordinates and ties its controls to a ProjectEditor,
 * which holds the values. What the user does goes through the binder to the editor, and the
 * editor's view comes back to the binder's shown callback, which sets the tab captions, fitted
 * button texts and result rows. build() has to run before the first show(), because that callback
 * uses widgets made there. Edit() runs the dialog on a working copy of the plan and prepare()
 * fills it. accept(), reject() and the closing keys meet in closeBy(), where the editor can
 * refuse.
 */
#include "core/base/file_lookup.h"
#include "gui/services/file_dialog.h"
#include "gui/canvas/localfiles.h"
#include "gui/canvas/pictures.h"
#include "gui/print/print_settings.h"
#include "gui/sheet/project_editor_dialog.h"
#include "core/app/editor_registry.h"

#include "core/dialogs/controls.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_paint.h"
#include "gui/services/app_services.h"
#include "gui/services/messages.h"
#include "gui/services/qthost.h"
#include "gui/calc/formula_editor_dialog.h"
#include "gui/controls/caption.h"
#include "gui/controls/colorcombo.h"
#include "gui/controls/control_binder.h"
#include "gui/controls/field_binding.h"
#include "gui/controls/keys.h"
#include "gui/controls/numedit.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>

#include <type_traits>

namespace beb::gui {

using C = ProjCtl;

namespace {

QLabel* label(QWidget* p, const QString& text, int x, int y, int w = 0) {
    auto* l = new QLabel(text, p);
    l->move(x, y);
    // Without a width the size is left to Qt; a positive w fixes it, at the 17 pixels of a text
    // line.
    if (w > 0) l->resize(w, 17);
    return l;
}

// The geometry of a one-line control.
QRect at(int x, int y, int w, int h = 21) { return {x, y, w, h}; }

// Where the rows of a total connection's results stand on its page.
constexpr int kZeileX = 390, kZeileBreite = 420;

QDateEdit* datePicker(QWidget* p) {
    auto* d = new QDateEdit(p);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

// Without a host the dialog makes a QtHost and owns it; a host passed in stays the caller's.
// ownHost_ has to be declared before editor_ in the class, since members are initialised in the
// order of their declaration and editor_ is given *ownHost_.
TPlanbez::TPlanbez(QWidget* parent, const HostServices* host)
    : TQuellEdit(parent), ownHost_(host ? nullptr : std::make_unique<QtHost>()),
      editor_(host ? *host : *ownHost_) {
    editor_.SetPrintSettings(&GlobalPrintSettings()); // the application's, as the options dialog sets them
    setObjectName(QStringLiteral("Planbez"));
    setWindowTitle(QStringLiteral("Planbezeichnung"));
    // Asks for a title bar without a close button, so the user leaves by the ways that lead to
    // closeBy().
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Nothing here is held by a layout: all positions are absolute, so the window must not change
    // its size.
    setFixedSize(830, 535);
    // The editor holds or refuses every value by its field's rule; the
    // fields filter what is typed or pasted.
    binder_ = std::make_unique<EditorBinder<ProjectEditor>>(editor_);
    binder_->showMessage = [this](const EditorMessage& m) { showEditorMessage(this, m); };
    binder_->shown = [this](const ProjView& v) {
        // Set while the view is put into the widgets. setCurrentIndex below fires currentChanged,
        // and the handler in connectActions() would otherwise hand that to the editor as a choice
        // of the user.
        showing_ = true;
        setShownTitle(this, qs(v.caption));
        const ControlView& tabs = v[C::PageControlPlan];
        // Stops at the shorter of the two lists: a page beyond the view's captions keeps the one
        // it got in build(), and captions beyond the pages are passed over.
        for (int i = 0; i < pages_->count() && std::size_t(i) < tabs.items.size(); ++i)
            pages_->setTabText(i, qs(tabs.items[std::size_t(i)]));
        pages_->setCurrentIndex(tabs.itemIndex);
        // The formulas are long: the buttons show as much as fits.
        setFittedCaption(gvB_, qs(v[C::ButtonGVB].text));
        setFittedCaption(gvK_, qs(v[C::ButtonGVK].text));
        // The widths are measured from the texts the labels hold at this moment, so both rows are
        // placed anew with each view.
        ergebnisZeile(zeileB_, 84);
        ergebnisZeile(zeileK_, 101);
        grenze_->setToolTip(qs(v[C::CBGrenze].text));
        // Fewer rows can hide the scroll bar: the header and cells take the
        // width at once, not at the next opening.
        schGitter_->doItemsLayout();
        showing_ = false;
        // A new view can mean changed plan data, so the preview is asked to paint again each time.
        GrundFlaeche()->update();
    };
    build();
    binder_->show();
}

// Defined here, where EditorBinder is a complete type, as deleting it through the unique_ptr
// needs.
TPlanbez::~TPlanbez() = default;

// Names w after its control, places it, binds it to the editor's control c and hands it back, so
// that a call can go on with the typed pointer. The decision goes by the static type W: an
// ElidingLabel is no QLabel to is_same_v and keeps the width given in geo, as does a QLabel made
// without text. A number field also gets an up-down with the same parent, bound under the same
// control.
template <class W> W* TPlanbez::add(ProjCtl c, W* w, QRect geo) {
    w->setObjectName(qs(CtlName(c)));
    w->setGeometry(geo);
    // A caption of the form's own takes the room it needs.
    if constexpr (std::is_same_v<W, QLabel>)
        if (!w->text().isEmpty()) w->adjustSize();
    binder_->bind(int(c), w);
    if constexpr (std::is_same_v<W, TNumEdit>) {
        auto* ud = new TNumUpDown(w, w->parentWidget());
        // Drops the first two letters of the field's name: a field named NEGVyAN gets an up-down
        // named UpDGVyAN.
        ud->setObjectName(QStringLiteral("UpD") + w->objectName().mid(2));
        binder_->bindUpDown(int(c), ud);
    }
    return w;
}

// Makes a titled frame with one radio button for each item and binds both as a single control. The
// id of a button is its index in items, so the order of the captions is part of the meaning of the
// value and cannot be changed for looks alone. cols must be at least 1; with no items the loop
// does not run and rows, then 0, is never divided by.
QButtonGroup* TPlanbez::radios(ProjCtl c, QWidget* p, const QString& title, const QStringList& items, int cols,
                               const QRect& geo) {
    auto* box = new QGroupBox(title, p);
    box->setObjectName(qs(CtlName(c)));
    box->setGeometry(geo);
    auto* group = new QButtonGroup(box);
    // Rounded up, and filled column by column: five items in two columns give (5 + 2 - 1) / 2 = 3
    // rows, and item 4 then stands in column 4 / 3 = 1, row 4 % 3 = 1.
    const int rows = (int(items.size()) + cols - 1) / cols;
    const int colW = (geo.width() - 12) / cols;
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], box);
        r->setGeometry(8 + (i / rows) * colW, 18 + (i % rows) * 17, colW - 4, 17);
        group->addButton(r, i);
    }
    binder_->bindRadio(int(c), box, group);
    return group;
}

// Looks the widget up in the binder, so it finds what add() or radios() has bound. A control that
// gets its widget in neither, such as the page control, is reached through its member.
QWidget* TPlanbez::Control(ProjCtl c) const { return binder_->widget(int(c)); }

namespace {
// Null for a null widget and for one of another type, so a getter below answers null rather than a
// wrongly typed pointer.
template <class W> W* as(QWidget* w) { return qobject_cast<W*>(w); }
} // namespace

// i counts from 0, so 0 to 3 stand for the lines captioned 1 to 4. ButtonIndex() and ButtonAend()
// below count from 1 instead.
QLineEdit* TPlanbez::EditBSZeile(int i) const { return as<QLineEdit>(Control(C(int(C::EditBSZeile1) + i))); }
QComboBox* TPlanbez::CBGVNr() const { return as<QComboBox>(Control(C::CBGVNr)); }
QComboBox* TPlanbez::CBGrenze() const { return grenze_; }
QComboBox* TPlanbez::CBGVAnfang() const { return as<QComboBox>(Control(C::CBGVAnfang)); }
QPushButton* TPlanbez::ButtonGVNeu() const { return as<QPushButton>(Control(C::ButtonGVNeu)); }
QPushButton* TPlanbez::ButtonGVLoe() const { return as<QPushButton>(Control(C::ButtonGVLoe)); }
QPushButton* TPlanbez::ButtonGVB() const { return gvB_; }
QLabel* TPlanbez::LabelAddB() const { return as<QLabel>(Control(C::LabelAddB)); }
QCheckBox* TPlanbez::CBSchriftrot() const { return as<QCheckBox>(Control(C::CBSchriftrot)); }
QCheckBox* TPlanbez::CBBilddatei() const { return as<QCheckBox>(Control(C::CBBilddatei)); }
QCheckBox* TPlanbez::CBGelbunter() const { return as<QCheckBox>(Control(C::CBGelbunter)); }
// n runs from 1 to 8 like the captions on the buttons; n = 1 gives ButtonIndex1 itself, hence the
// - 1.
QPushButton* TPlanbez::ButtonIndex(int n) const { return as<QPushButton>(Control(C(int(C::ButtonIndex1) + n - 1))); }
QPushButton* TPlanbez::ButtonAend(int n) const { return as<QPushButton>(Control(C(int(C::ButtonAend1) + n - 1))); }
QPushButton* TPlanbez::ButtonSchAnf() const { return as<QPushButton>(Control(C::ButtonSchAnf)); }
QPushButton* TPlanbez::ButtonSchLoe() const { return as<QPushButton>(Control(C::ButtonSchLoe)); }
QLineEdit* TPlanbez::EditBarcode() const { return as<QLineEdit>(Control(C::EditBarcode)); }
QComboBox* TPlanbez::CBblauStempelWahl() const { return as<QComboBox>(Control(C::CBblauStempelWahl)); }

// Creates the widgets in the order of the pages and binds them as they are made. Many controls are
// reached by adding a loop index to the first enumerator of a run, so each such run in ProjCtl has
// to stay consecutive and in the order of the captions used here.
void TPlanbez::build() {
    auto* hint = label(this, QStringLiteral("Die Textausgabe ist auf den Ausdruck optimiert"), 536, 336);
    hint->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    radios(C::RGSeilFaktor, this, QStringLiteral("Reduktionsfaktor rE der Rückleiterseile"),
           {QStringLiteral("Ril 819.0803 Stand 01.02.2018"), QStringLiteral("Ril 819.0803 Stand 20.12.1996")}, 1,
           QRect(608, 248, 217, 58));

    // Not bound through add(): the shown callback sets its captions and current page, and the
    // handler in connectActions() reports the user's page changes.
    pages_ = new QTabWidget(this);
    pages_->setObjectName(qs(CtlName(C::PageControlPlan)));
    pages_->setGeometry(8, 360, 817, 169);
    // The pages are made without a parent; addTab() below makes them the tab widget's own, which
    // deletes them with itself.
    auto* format = new QWidget;
    auto* bau = new QWidget;
    auto* bearb = new QWidget;
    auto* verf = new QWidget;
    auto* gv = new QWidget;
    auto* sa = new QWidget;
    // The pages by their names, as the help knows them.
    format->setObjectName(QStringLiteral("TabFormat"));
    bau->setObjectName(QStringLiteral("TabBauvorhaben"));
    bearb->setObjectName(QStringLiteral("TabBearbeitung"));
    verf->setObjectName(QStringLiteral("TabVerfasser"));
    gv->setObjectName(QStringLiteral("TabGV"));
    sa->setObjectName(QStringLiteral("TabSA"));
    // The position of a page is the index exchanged with the editor, from 0 for "Format" to 5 for
    // "a.B.". Moving a page here would break that agreement.
    pages_->addTab(format, QStringLiteral("Format"));
    pages_->addTab(bau, QStringLiteral("Bauvorhaben"));
    pages_->addTab(bearb, QStringLiteral("Bearbeitung"));
    pages_->addTab(verf, QStringLiteral("Verfasser"));
    pages_->addTab(gv, QStringLiteral("Gesamtverbindung"));
    pages_->addTab(sa, QStringLiteral("a.B."));

    // "Format"
    QStringList plan;
    // The captions come from the editor's own list, so a button's id is the index in
    // PlanMaxListe().
    for (const char* t : ProjectEditor::PlanMaxListe()) plan << qs(t);
    planMax_ = radios(C::PlanMax, format, QStringLiteral("Plangröße"), plan, 2, QRect(4, 2, 176, 136));
    add(C::LabelSchAnlass, new QLabel(QStringLiteral("Änderungsanlaß"), format), at(184, 2, 177, 17));
    add(C::EditSchAnlass, new QLineEdit(format), at(184, 16, 177));
    schGitter_ = new QTableWidget(format);
    schGitter_->setColumnCount(6);
    schGitter_->verticalHeader()->hide();
    schGitter_->horizontalHeader()->setFixedHeight(16);
    schGitter_->verticalHeader()->setDefaultSectionSize(16);
    schGitter_->verticalHeader()->setMinimumSectionSize(12);
    // No click or key opens a cell by itself; the cellClicked handler in connectActions() does it,
    // after looking at the cell's flags.
    schGitter_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    schGitter_->setSelectionMode(QAbstractItemView::SingleSelection);
    {
        // Sized in pixels, not points, as the rows are: 10 pixels of text go into the 16 of a row
        // whatever the screen's resolution.
        QFont klein = font();
        klein.setPixelSize(10);
        schGitter_->setFont(klein);
        schGitter_->horizontalHeader()->setFont(klein);
        schGitter_->horizontalHeader()->setMinimumSectionSize(10);
    }
    add(C::SchAendGitter, schGitter_, QRect(184, 40, 177, 97));
    add(C::LabelSchAend1, new QLabel(QStringLiteral("Änderung Zeile 1"), format), at(376, 2, 185, 17));
    add(C::EditSchAend1, new QLineEdit(format), at(376, 16, 185));
    add(C::LabelSchAend2, new QLabel(QStringLiteral("Änderung Zeile 2"), format), at(376, 42, 185, 17));
    add(C::EditSchAend2, new QLineEdit(format), at(376, 56, 185));
    add(C::ButtonSchAnf, new QPushButton(QStringLiteral("Änderung anfügen"), format), at(368, 84, 121, 25));
    // The last note's number (two digits) shows whole in both captions:
    // the row starts beside the grid and reaches the signatures.
    add(C::ButtonSchLoe, new QPushButton(format), at(364, 116, 58, 25));
    add(C::ButtonSchUeber, new QPushButton(format), at(423, 116, 81, 25));
    add(C::LabelSchBe, new QLabel(QStringLiteral("Bearbeitet"), format), at(504, 80, 50, 17));
    add(C::EditSchBe, new QLineEdit(format), at(504, 96, 50));
    add(C::EditSchBeDatum, new QLineEdit(format), at(504, 120, 50));
    add(C::LabelSchPr, new QLabel(QStringLiteral("Geprüft"), format), at(558, 80, 50, 17));
    add(C::EditSchPr, new QLineEdit(format), at(558, 96, 50));
    add(C::EditSchPrDatum, new QLineEdit(format), at(558, 120, 50));
    add(C::LabelSchVorn, new QLabel(QStringLiteral("Farbe"), format), at(568, 0, 40, 17));
    add(C::CFarbeSCHvorn, new TColorCombo(format), at(568, 16, 33));
    add(C::LabelSchHinten, new QLabel(QStringLiteral("Hintergr."), format), at(568, 40, 40, 17));
    add(C::CFarbeSchHinten, new TColorCombo(format), at(568, 56, 33));

    sfFormat_ = radios(C::RGsfFormat, format, QStringLiteral("Schriftfeld nach"),
                       {QStringLiteral("Ril 819.0103 Stand 01.08.2006"),
                        QStringLiteral("Ril 819.0103 Stand 01.03.2005"), QStringLiteral("ohne")},
                       1, QRect(608, 2, 201, 77));
    // The red switch sits in the frame of the layout choice, beside its
    // title, and the picture's marks beside its last choice, which is only
    // as wide as its text.
    auto* sfBox = static_cast<QWidget*>(sfFormat_->parent());
    // Button 2 is "ohne", at y = 18 + 2 * 17 = 52. radios() made it 201 - 12 - 4 = 185 wide, which
    // would reach under the two check boxes placed at y 53 and compete with them for clicks.
    if (QAbstractButton* ohne = sfFormat_->button(2)) ohne->resize(ohne->sizeHint().width(), ohne->height());
    auto* rot = add(C::CBSchriftrot, new QCheckBox(QStringLiteral("rot"), sfBox), at(132, 1, 60, 17));
    auto* gelb = add(C::CBGelbunter, new QCheckBox(QStringLiteral("gelb"), sfBox), at(56, 53, 44, 17));
    auto* durch = add(C::CBDurchst, new QCheckBox(QStringLiteral("durchstreichen"), sfBox), at(100, 53, 98, 17));
    // As wide as its caption needs, the file button after it.
    auto* bild = add(C::CBBilddatei, new QCheckBox(QStringLiteral("EP Schriffeld als Bild einfügen"), format),
                     at(608, 82, 170, 17));
    // The given 170 is the least width; a larger font or another style can ask for more.
    bild->resize(std::max(bild->width(), bild->sizeHint().width()), bild->height());
    // With the least width the check box ends at 608 + 170 - 1 = 777, and 777 + 3 is just the
    // usual 780. A wider box pushes the button to the right instead of running under it.
    add(C::ButtonBilddatei, new QPushButton(QStringLiteral("..."), format),
        at(std::max(780, bild->geometry().right() + 3), 82, 25, 17));
    add(C::LabelBilddatei, new QLabel(format), at(608, 104, 200, 17));
    add(C::CBSchNeben, new QCheckBox(QStringLiteral("Bild über dem Schriftfeld"), format), at(608, 123, 200, 17));
    // These share the frame with the radio buttons, and where siblings overlap the topmost gets
    // the click.
    for (QWidget* w : std::initializer_list<QWidget*>{rot, gelb, durch}) w->raise();

    // "Bauvorhaben"
    label(bau, QStringLiteral("Betriebsstelle/Bahnübergang"), 8, 2);
    // One row for each line of the name, 24 pixels apart. The caption counts from 1, the offset
    // from EditBSZeile1 from 0.
    for (int i = 0; i < 4; ++i) {
        label(bau, QStringLiteral("Zeile %1").arg(i + 1), 8, 24 + i * 24);
        add(C(int(C::EditBSZeile1) + i), new QLineEdit(bau), at(60, 22 + i * 24, 280));
    }
    label(bau, QStringLiteral("Plannummer"), 360, 4);
    add(C::EditPlannummer, new QLineEdit(bau), at(360, 20, 150));
    label(bau, QStringLiteral("Blatt"), 520, 4);
    add(C::EditBlatt, new QLineEdit(bau), at(520, 20, 60));
    label(bau, QStringLiteral("Blattzahl"), 590, 4);
    add(C::EditBlattzahl, new QLineEdit(bau), at(590, 20, 50));
    label(bau, QStringLiteral("Bauvorhaben"), 360, 46);
    add(C::EditBauvorhaben, new QLineEdit(bau), at(446, 44, 236));
    label(bau, QStringLiteral("Beruhend auf:"), 360, 70);
    add(C::EditBeruhend, new QLineEdit(bau), at(446, 68, 236));
    label(bau, QStringLiteral("Ersatz für:"), 360, 94);
    add(C::EditErsatzfuer, new QLineEdit(bau), at(446, 92, 236));
    label(bau, QStringLiteral("Ersatz durch:"), 360, 118);
    add(C::EditErsatzdurch, new QLineEdit(bau), at(446, 116, 236));
    add(C::CBNeuRotPlan, new QCheckBox(QStringLiteral("Neuer Plan"), bau), at(696, 22, 110, 17));
    label(bau, QStringLiteral("blauer Stempel"), 696, 46);
    add(C::CBblauStempelWahl, new QComboBox(bau), at(696, 64, 112));

    // "Bearbeitung": change rows on the left, the signatures in the middle,
    // status and bar code on the right, the issue index below.
    label(bearb, QStringLiteral("Plangeschichte"), 8, 2);
    label(bearb, QStringLiteral("Änderung Zeile"), 8, 18);
    add(C::LabelAendZeile, new QLabel(bearb), at(90, 18, 30, 17));
    add(C::EditAendZeile1, new QLineEdit(bearb), at(120, 0, 185));
    add(C::EditAendZeile2, new QLineEdit(bearb), at(120, 24, 185));
    add(C::ButtonAendLoe, new QPushButton(bearb), at(8, 36, 110, 17));
    {
        static const char* texte[4] = {"Bearbeitet", "Geprüft", "Abnahme", "Übernahme"};
        for (int i = 0; i < 4; ++i) {
            const int x = 8 + i * 64;
            // The label, the name and the date of a signature are three separate runs of
            // enumerators, and all three must list the four signatures in the order of texte. The
            // columns are 64 wide and the fields 60, which leaves a gap of 4.
            add(C(int(C::LabelAendBe) + i), new QLabel(qs(texte[i]), bearb), at(x, 56, 64, 17));
            add(C(int(C::EditAendBe) + i), new QLineEdit(bearb), at(x, 72, 60));
            add(C(int(C::EditAendBeDatum) + i), new QLineEdit(bearb), at(x, 96, 60));
        }
    }
    add(C::CBAendrot, new QCheckBox(QStringLiteral("rot"), bearb), at(264, 56, 50, 17));
    // 8 + 4 * 64 = 264 is where a fifth signature column would begin, so the button stands right
    // of the four dates.
    add(C::ButtonEinzLoe, new QPushButton(QStringLiteral("1 löschen"), bearb), at(8 + 4 * 64, 98, 57, 17));
    label(bearb, QStringLiteral("Auswahl"), 8, 122);
    // Button 8 is k = 7 and stands at 56 + 32 * 7 = 280; a step of 32 leaves 2 pixels between
    // buttons.
    for (int k = 0; k < 8; ++k)
        add(C(int(C::ButtonAend1) + k), new QPushButton(QString::number(k + 1), bearb), at(56 + 32 * k, 120, 30, 19));

    static const char* zeilen[4] = {"Bearbeitung", "Prüfung", "Gezeichnet", "Überpüfung"};
    // The date and the name of a row are again two runs in the order of zeilen. The last row lies
    // at 3 * 22 = 66 and ends at 87, above the index fields at 100.
    for (int i = 0; i < 4; ++i) {
        label(bearb, qs(zeilen[i]), 330, 2 + i * 22);
        add(C(int(C::DateTPBearb) + i), datePicker(bearb), at(400, i * 22, 92));
        add(C(int(C::EditBearb) + i), new QLineEdit(bearb), at(496, i * 22, 84));
    }
    entwurf_ = radios(C::EntwurfRadioG, bearb, QStringLiteral("Status"),
                      {QStringLiteral("Entwurf"), QStringLiteral("Bestand")}, 1, QRect(588, 0, 89, 57));
    add(C::LabelBarcode, new QLabel(QStringLiteral("Barcode"), bearb), at(684, 0, 60, 17));
    add(C::EditBarcode, new QLineEdit(bearb), at(684, 16, 120));
    // Made without text, so add() leaves it the width of 128; the message that comes later has
    // that room.
    add(C::LabelBarcodeFehler, new QLabel(bearb), at(684, 40, 128, 17))
        ->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    add(C::CBMehrseite, new QCheckBox(QStringLiteral("Mehrseitendoku"), bearb), at(588, 62, 130, 17));

    label(bearb, QStringLiteral("Ausgabeindex"), 330, 102);
    add(C::EditIndexText, new QLineEdit(bearb), at(410, 100, 40));
    add(C::DateTPIndexSpalte, datePicker(bearb), at(452, 100, 92));
    add(C::LabelIndexSpalte, new QLabel(bearb), at(330, 122, 70, 17));
    // The eighth button ends at 548 + 32 * 7 + 30 = 802, still within the tab widget's width of
    // 817.
    for (int k = 0; k < 8; ++k)
        add(C(int(C::ButtonIndex1) + k), new QPushButton(QString::number(k + 1), bearb), at(548 + 32 * k, 100, 30, 19));
    // Below the column buttons, clear of the signature rows above.
    add(C::ButtonIndexLoe, new QPushButton(bearb), at(404, 122, 200, 19));
    add(C::CBIndexrot, new QCheckBox(QStringLiteral("rot"), bearb), at(612, 123, 50, 17));

    // "Verfasser"
    label(verf, QStringLiteral("Planverfasser"), 8, 4);
    label(verf, QStringLiteral("Auftragnehmer"), 276, 4);
    label(verf, QStringLiteral("Bauherr"), 544, 4);
    // Three parties side by side with three lines each; a turn of the loop lays one line of all
    // three.
    for (int i = 0; i < 3; ++i) {
        add(C(int(C::EditVerf1) + i), new QLineEdit(verf), at(8, 22 + i * 24, 260));
        add(C(int(C::EditAuftragnehmer1) + i), new QLineEdit(verf), at(276, 22 + i * 24, 260));
        add(C(int(C::EditBauherr1) + i), new QLineEdit(verf), at(544, 22 + i * 24, 260));
    }

    // "a.B.": laid out, never reachable (the tab sends the user back); it
    // has no controls of the editor.
    {
        auto* osa = new QTableWidget(1, 10, sa);
        osa->setGeometry(4, 4, 480, 136);
        const int breiten[10] = {15, 75, 105, 30, 25, 30, 30, 105, 30, 30};
        for (int c = 0; c < 10; ++c) osa->setColumnWidth(c, breiten[c]);
        (new QPushButton(QStringLiteral("weitere(s) System/Kabel"), sa))->setGeometry(490, 4, 150, 23);
        (new QPushButton(QStringLiteral("System/Kabel löschen"), sa))->setGeometry(490, 30, 150, 23);
        // Two by two: i % 2 chooses the column at 490 or 544, i / 2 the row at 60 or 84.
        for (int i = 0; i < 4; ++i) (new TNumEdit(sa))->setGeometry(at(490 + (i % 2) * 54, 60 + (i / 2) * 24, 50));
        auto* ufw = new QGroupBox(QStringLiteral("Ufw"), sa);
        ufw->setGeometry(650, 4, 150, 86);
        (new QCheckBox(QStringLiteral("Einspeisung"), ufw))->setGeometry(at(8, 18, 130, 17));
        (new QCheckBox(QStringLiteral("Aus"), ufw))->setGeometry(at(8, 38, 130, 17));
        (new TColorCombo(ufw))->setGeometry(8, 58, 33, 21);
        (new TColorCombo(ufw))->setGeometry(48, 58, 33, 21);
        (new QCheckBox(QStringLiteral("Stromverteilung anzeigen aus"), sa))->setGeometry(at(650, 96, 160, 17));
        // No editor rules reach this page; its fields only filter what is typed.
        BindFields(sa, {}, FieldCheck::Chars);
    }

    buildGV(gv);
    // Comes last, because it connects to the size buttons, the pages, the grid and the formula
    // buttons made above. Qt runs slots in the order they were connected, so what the binder
    // connected while binding runs before the handlers added here.
    connectActions();
}

// What needs more than the binder: the preview, the page, the file dialog,
// the formula editor, and a chosen grid cell opening its editor.
void TPlanbez::connectActions() {
    // The plan takes the sheet's size when the dialog closes; the preview shows it now.
    connect(planMax_, &QButtonGroup::idClicked, this, [this] {
        // Reads the size from the editor's title block, not from the button, so the binder must
        // have passed the choice on before. idClicked comes from a click of the user; a view that
        // merely checks a button does not lead here.
        PlanGroesseSetzen(editor_.Schriftfeld().PlanBreite, editor_.Schriftfeld().Planhoehe);
    });
    connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
        // A page set by the shown callback, or changed while the binder applies a view, is the
        // editor's own doing and must not come back to it as a choice.
        if (showing_ || binder_->applying()) return;
        binder_->act(C::PageControlPlan, [&] { editor_.Choose(C::PageControlPlan, i, us(pages_->tabText(i))); });
    });
    connect(as<QPushButton>(Control(C::ButtonBilddatei)), &QPushButton::clicked, this, [this] {
        // Names in the file system's bytes both ways (localfiles).
        const QString start = fileNameToQt(editor_.Schriftfeld().BildPfad());
        const QString f =
            chooseOpenFile(this, QString(), start, QStringLiteral("Schriftbilddatei (*.bmp);;alle Dateien (*)"));
        // Cancelled: the picture and the remembered folder both stay as they are.
        if (f.isEmpty()) return;
        RememberPictureFolder(FolderOf(fileNameFromQt(f)));
        bildWahl(f);
    });
    // The binder hands the formula buttons to the editor first; the editor
    // then asks for the formula editor.
    connect(gvB_, &QPushButton::clicked, this, [this] { formelButton(); });
    // Both buttons share one handler, which learns from the editor which of them was meant.
    connect(gvK_, &QPushButton::clicked, this, [this] { formelButton(); });
    // Choosing a cell opens its editor.
    connect(schGitter_, &QTableWidget::cellClicked, this, [this](int row, int col) {
        // item() is null for a cell that was never filled, and the flags keep cells that are for
        // reading only from opening.
        if (QTableWidgetItem* it = schGitter_->item(row, col); it && (it->flags() & Qt::ItemIsEditable))
            schGitter_->editItem(it);
    });
}

// Gives the editor the picked file as a choice on the file button, turned back into the file
// system's bytes. Apart from the file dialog, so that a path can be set without opening one.
void TPlanbez::bildWahl(const QString& pfad) {
    binder_->act(C::ButtonBilddatei, [&] { editor_.Choose(C::ButtonBilddatei, 0, fileNameFromQt(pfad)); });
}

// A reason in place of a result pushes the limit to the right instead of
// running into it; what does not fit before the page's edge loses its
// middle (the whole text is the tool tip), the limit never.
void TPlanbez::ergebnisZeile(const std::array<QLabel*, 4>& l, int y) {
    // The labels come in the order result, limit, missing limit, message. The limit, at index 1,
    // gets its full width first, and the other three divide what is left of the row.
    constexpr int kAbstand = 8;
    std::array<int, 4> w{};
    // The gap is part of each width, so labels set edge to edge still show their texts apart. An
    // empty label takes no room at all, not even the gap.
    for (std::size_t i = 0; i < l.size(); ++i)
        w[i] = l[i]->text().isEmpty() ? 0 : l[i]->fontMetrics().horizontalAdvance(l[i]->text()) + kAbstand;
    // The others share what the limit leaves, the narrow ones whole first.
    int rest = kZeileBreite - w[1];
    // The indexes in l of all but the limit; sorting these rather than the labels keeps the order
    // on screen.
    std::array<std::size_t, 3> andere{0, 2, 3};
    std::sort(andere.begin(), andere.end(), [&](std::size_t a, std::size_t b) { return w[a] < w[b]; });
    // Each label gets at most an equal part of the rest, and what a narrow one leaves goes to the
    // wider ones after it. Widths of 100, 90, 0 and 300 leave 420 - 90 = 330: the empty one takes
    // 0, the result its whole 100 (its part would be 165), and the message the remaining 230
    // instead of 300. Without the sorting a wide text coming early would be cut although room
    // stays free.
    for (std::size_t k = 0; k < andere.size(); ++k) {
        const int anteil = rest / int(andere.size() - k);
        w[andere[k]] = std::min(w[andere[k]], anteil);
        rest -= w[andere[k]];
    }
    // Set left to right in the order of l; a label of width 0 leaves the next one at the same x,
    // so no hole appears.
    int x = kZeileX;
    for (std::size_t i = 0; i < l.size(); ++i) {
        l[i]->setGeometry(x, y, w[i], 17);
        x += w[i];
    }
}

// Lays out the page of the total connection on t. What is needed again after building goes into
// members: the limit's list, whose text also becomes its tool tip, the two result rows and the two
// formula buttons.
void TPlanbez::buildGV(QWidget* t) {
    label(t, QStringLiteral("Nummer"), 4, 2);
    auto* nr = add(C::CBGVNr, new QComboBox(t), at(4, 18, 50));
    // Long names of the ends lose their middle, not run over the captions beside.
    auto* bez = add(C::LabelGVBez, new ElidingLabel(QStringLiteral("Nummer"), t, 260), at(60, 2, 260, 17));
    auto* xPlan = add(C::LabelGVxPlan, new ElidingLabel(QStringLiteral("xPlan"), t, 260), at(60, 20, 260, 17));
    for (QLabel* l : {bez, xPlan}) l->setStyleSheet(QStringLiteral("color: blue;"));
    add(C::CBGWZeigen, new QCheckBox(QStringLiteral("x Gesamtergebnis y"), t), at(4, 44, 130, 17));
    add(C::NENAxGW, new TNumEdit(t), at(136, 42, 40));
    add(C::NENAyGW, new TNumEdit(t), at(192, 42, 40));
    label(t, QStringLiteral("Anzeige"), 4, 70);
    auto* anzeige = add(C::CBGVAnzeige, new QComboBox(t), at(50, 68, 120));
    add(C::CBGVZeile2, new QCheckBox(QStringLiteral("2.Zeile "), t), at(176, 70, 70, 17));
    add(C::ColorGV, new TColorCombo(t), at(4, 94, 40));
    add(C::ColorGVHint, new TColorCombo(t), at(48, 94, 40));
    add(C::LabelGVyAN, new QLabel(QStringLiteral("y Plan GV"), t), at(94, 96, 70, 17));
    add(C::NEGVyAN, new TNumEdit(t), at(166, 94, 44));
    add(C::ButtonGVNeu, new QPushButton(QStringLiteral("neue Gesamtverbindung"), t), at(4, 120, 150, 23));
    add(C::ButtonGVLoe, new QPushButton(QStringLiteral("Gesamtverbindung löschen"), t), at(158, 120, 170, 23));

    label(t, QStringLiteral("Anfang  Gesamtverbundung  Ende"), 336, 2);
    add(C::NEGVAEBreit, new TNumEdit(t), at(540, 0, 40));
    auto* anfang = add(C::CBGVAnfang, new QComboBox(t), at(336, 18, 120));
    auto* ende = add(C::CBGVEnde, new QComboBox(t), at(460, 18, 120));
    label(t, QStringLiteral("GV-Bez."), 600, 2);
    add(C::EditGVBez, new QLineEdit(t), at(600, 18, 40));
    label(t, QStringLiteral("eingesetze Technik"), 336, 44);
    grenze_ = add(C::CBGrenze, new QComboBox(t), at(336, 60, 420));
    add(C::NEGVTEBreit, new TNumEdit(t), at(760, 60, 38));

    // Each case's row: its result, its limit, then the missing limit and the
    // result message in red; placed by their texts when shown.
    label(t, QStringLiteral("ständig:"), 336, 84);
    label(t, QStringLiteral("kurzzeitig:"), 336, 101);
    QFont klein = font();
    klein.setPixelSize(10);
    // Makes the four labels of one case in the order ergebnisZeile() counts on, with the limit at
    // index 1. The limit is a plain QLabel because it is never shortened; the others can lose
    // their middle. The positions given here are merely a start, replaced when a view is shown.
    auto zeile = [&](int y, C ist, C soll, C grenze, C meldung) {
        std::array<QLabel*, 4> l{add(ist, new ElidingLabel(QString(), t, kZeileBreite), at(kZeileX, y, 90, 17)),
                                 add(soll, new QLabel(t), at(kZeileX + 90, y, 90, 17)),
                                 add(grenze, new ElidingLabel(QString(), t, kZeileBreite), at(kZeileX + 180, y, 140, 17)),
                                 add(meldung, new ElidingLabel(QString(), t, kZeileBreite), at(kZeileX + 320, y, 100, 17))};
        for (QLabel* r : {l[2], l[3]}) {
            r->setStyleSheet(QStringLiteral("color: red;"));
            r->setFont(klein);
        }
        return l;
    };
    // The heights 84 and 101 stand again in the shown callback and at the captions above; a row
    // that moves has to move in all three places.
    zeileB_ = zeile(84, C::LabelAddB, C::LabelBetrieb, C::LabelFehlerBS, C::LabelFehlerBI);
    zeileK_ = zeile(101, C::LabelAddK, C::LabelKurz, C::LabelFehlerKS, C::LabelFehlerKI);

    // The row ends, up-down and all, inside the page.
    gvB_ = add(C::ButtonGVB, new QPushButton(QStringLiteral("Formel GV Betrieb"), t), at(332, 119, 194, 24));
    add(C::NEGVFBBreit, new TNumEdit(t), at(527, 121, 34));
    // Each button ends one pixel before its width field: 332 + 194 = 526 with the field at 527,
    // and 576 + 190 = 766 with the field at 767.
    gvK_ = add(C::ButtonGVK, new QPushButton(QStringLiteral("Formel GV Kurzschluss"), t), at(576, 119, 190, 24));
    add(C::NEGVFKBreit, new TNumEdit(t), at(767, 121, 32));
    // The formulas and the default captions are long: both default captions
    // show whole in the row beside the two width fields.
    QFont kleiner = klein;
    kleiner.setPixelSize(9);
    for (QPushButton* b : {gvB_, gvK_}) b->setFont(kleiner);

    // Drop-down lists whose text can also be typed; what is shown need not be an entry.
    for (QComboBox* c : {nr, grenze_, anfang, ende, anzeige}) {
        c->setEditable(true);
        // Otherwise Enter would add the typed text to the list as an entry that did not come from
        // the editor.
        c->setInsertPolicy(QComboBox::NoInsert);
    }
}

// Runs after the editor has had the click. FormelGefragt() answers with nothing when no formula is
// asked for, with false for the operating case and true for the short circuit. The formula editor
// works on local copies, and its outcome goes to the editor in a second step.
void TPlanbez::formelButton() {
    const std::optional<bool> kurz = editor_.FormelGefragt();
    if (!kurz) return;
    // Filled at the first use and kept for later clicks; a function put there beforehand is left
    // in place and no TFormel is looked for.
    if (!formulaEditor) {
        // The application's formula editor, or one of this dialog's own.
        TFormel* f = ApplicationDialog<TFormel>(this);
        if (!f) f = findChild<TFormel*>(QStringLiteral("Formel"));
        // The dialog is its parent and deletes it, so the pointer held in formulaEditor lives as
        // long as the dialog does.
        if (!f) f = new TFormel(this);
        formulaEditor = [f, this](QWidget*, double& ist, std::string& formel, std::int32_t soll, std::int32_t id,
                                  bool k) { return f->Edit(editor_.Schriftfeld(), ist, formel, soll, id, k); };
    }
    // Both are passed by reference and written by the formula editor; what they hold afterwards
    // counts only if it returns true.
    double ist = 0;
    std::string formel = editor_.GVFormel(*kurz);
    // The formula editor lists the TVs of the dialog's working copy.
    bool ok = false;
    binder_->runWithin([&] {
        ok = formulaEditor(this, ist, formel, editor_.GVSoll(*kurz), editor_.Schriftfeld().GVIndex, *kurz);
    });
    // Reported under the button that belongs to the case asked for. If the formula editor returned
    // false, neither formel nor ist is taken over and the editor just refreshes.
    binder_->act(*kurz ? C::ButtonGVK : C::ButtonGVB, [&] {
        if (ok) editor_.GVFormelUebernehmen(*kurz, formel, ist);
        else editor_.Refresh();
    });
}

// Fills the dialog for doc without running it. The preview gets its size and position first, then
// the editor is opened on the plan, and show() comes last because it passes on the view of the
// editor as it then stands.
void TPlanbez::prepare(PlanDocument& doc, std::int32_t YBreite, std::int32_t Yhoehe, std::int32_t x,
                       std::int32_t y, bool Anzeige) {
    PreviewChains chains = PreviewChains::Of(doc);
    GFlaecheSetzen(4, YBreite, Yhoehe, x, y, Anzeige, PreviewEdited{}, chains);
    // Bound to the plan as the editor registry opens it.
    ProjectEditorOeffnen(editor_, doc);
    binder_->show();
}

// YBreite and Yhoehe go both ways: on entry they give the preview its size, and after an accepted
// close they carry the sheet size of the edited title block. doc must have a Schriftfeld, as it is
// read without a check.
bool TPlanbez::Edit(PlanDocument& doc, std::int32_t& YBreite, std::int32_t& Yhoehe, std::int32_t x, std::int32_t y,
                    bool Anzeige) {
    // No way to cancel: every close keeps the title block as edited.
    const int r = ExecOnWorkingCopy(
        doc, {}, *binder_, true,
        [&] {
            prepare(doc, YBreite, Yhoehe, x, y, Anzeige);
            return true;
        },
        [] {});
    // The caller's two sizes stay as they were passed in.
    if (r != QDialog::Accepted) return false;
    YBreite = doc.Schriftfeld->PlanBreite;
    Yhoehe = doc.Schriftfeld->Planhoehe;
    return true;
}

// The one way out for accept(), reject() and the closing keys. If the editor refuses, nothing
// happens and the dialog stays open. The result follows the accepted flag of the editor's view and
// not how, so even a Cancel can end as Accepted.
void TPlanbez::closeBy(CloseWay how) {
    if (!binder_->tryClose(how)) return;
    // The base class's done() is called directly, because accept() and reject() lead back into
    // this method.
    QDialog::done(editor_.View().accepted ? Accepted : Rejected);
}

// Overridden so that Qt's own calls, such as reject() on a close event, ask the editor as well.
void TPlanbez::accept() { closeBy(CloseWay::Ok); }
void TPlanbez::reject() { closeBy(CloseWay::Cancel); }

void TPlanbez::keyPressEvent(QKeyEvent* e) {
    // The focused widget is passed along with the key, so the answer can depend on where it was
    // pressed. A key that closes is not handed to the base class, which could otherwise act on it
    // a second time.
    if (const auto how = closeWayOfKey(e, focusWidget())) closeBy(*how);
    else TQuellEdit::keyPressEvent(e);
}

} // namespace beb::gui
