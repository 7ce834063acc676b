/*
 * Lays out the formula editor's form and ties each control to the FormulaEditor through a binder.
 * Formula, limit and table go into the editor by prepare, which then has the binder show the state
 * in the widgets; the closing ways ask the editor through tryClose. Edit runs the modal loop
 * between the two and takes the result out of the editor after an accepted close. The widgets hold
 * no result of their own, so a change of the editor from outside needs another show.
 */
#include "gui/calc/formula_editor_dialog.h"

#include "gui/services/messages.h"
#include "gui/controls/caption.h"
#include "gui/controls/control_binder.h"
#include "gui/controls/qstr.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <initializer_list>
#include <utility>

namespace beb::gui {

namespace {

// A label of fixed height 17; text wider than w is cut, as nothing here adjusts the size.
QLabel* label(QWidget* p, const QString& text, int x, int y, int w) {
    auto* l = new QLabel(text, p);
    l->setGeometry(x, y, w, 17);
    return l;
}

} // namespace

TFormel::TFormel(QWidget* parent) : QDialog(parent) {
    using C = FormelCtl;
    setObjectName(QStringLiteral("Formel"));
    setWindowTitle(qs(FormulaEditor::kCaption));
    setFixedSize(769, 632);
    setModal(true);
    // The binder works on editor_ itself, so prepare can refill the editor without binding anew.
    binder_ = std::make_unique<EditorBinder<FormulaEditor>>(editor_);
    binder_->showMessage = [this](const EditorMessage& m) { showEditorMessage(this, m); };
    // A close that comes from the binder goes straight to QDialog::done. Calling accept() or
    // reject() here would ask the editor through tryClose a second time.
    binder_->close = [this](bool accepted) { QDialog::done(accepted ? Accepted : Rejected); };

    label(this, QStringLiteral("Orginalformel"), 8, 8, 90);
    org_ = label(this, QString(), 100, 8, 660);
    label(this, QStringLiteral("Änderung"), 8, 28, 90);
    aend_ = label(this, QString(), 100, 28, 660);
    label(this, QStringLiteral("neue Formel"), 8, 48, 90);
    neu_ = label(this, QString(), 100, 48, 660);
    ber_ = label(this, QString(), 8, 72, 400);
    gvBer_ = label(this, QString(), 8, 92, 750);
    gv3Ber_ = label(this, QString(), 8, 110, 750);
    fehler_ = label(this, QString(), 420, 72, 340);
    fehler_->setStyleSheet(QStringLiteral("color: red;"));

    auto* geo = new QGroupBox(QStringLiteral("Addition der Gesamtverbindung"), this);
    geo->setGeometry(8, 132, 400, 44);
    // The button ids 0 and 1 are the entry numbers that bindRadio works with; the buttons stand at
    // x = 8 and x = 188.
    geoAdd_ = new QButtonGroup(geo);
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(geo);
        r->setGeometry(8 + i * 180, 20, 200, 17);
        geoAdd_->addButton(r, i);
    }
    orgButton_ = new QPushButton(QStringLiteral("Originalformel wiederherstellen"), this);
    orgButton_->setGeometry(420, 140, 200, 25);
    ok_ = new QPushButton(QStringLiteral("alles klar"), this);
    ok_->setGeometry(660, 140, 100, 25);
    // Return in the dialog presses this button.
    ok_->setDefault(true);

    auto* einfBox = new QGroupBox(QStringLiteral("Teilverbindung einfügen"), this);
    einfBox->setObjectName(QStringLiteral("GroupBox1"));
    einfBox->setGeometry(8, 182, 372, 110);
    xx_ = new QComboBox(einfBox);
    xx_->setGeometry(8, 20, 50, 21);
    einf_ = new QComboBox(einfBox);
    einf_->setGeometry(62, 20, 302, 21);
    einfButton_ = new QPushButton(einfBox);
    einfButton_->setGeometry(8, 48, 356, 23);
    einfButton_->hide();

    auto* loeBox = new QGroupBox(QStringLiteral("v"), this);
    loeBox->setObjectName(QStringLiteral("GroupBoxAdd"));
    loeBox->setGeometry(388, 182, 372, 110);
    loe_ = new QListWidget(loeBox);
    loe_->setGeometry(8, 18, 170, 86);
    loeButton_ = new QPushButton(loeBox);
    loeButton_->setGeometry(182, 18, 184, 40);
    loeButton_->hide();
    neuFormel_ = new QPushButton(QStringLiteral("gesamte Formel löschen"), loeBox);
    neuFormel_->setGeometry(182, 64, 184, 23);

    auto* wich = new QGroupBox(QStringLiteral("Wichtung der Fahrströme"), this);
    wich->setObjectName(QStringLiteral("GroupBoxWichZ"));
    wich->setGeometry(8, 298, 560, 250);
    // Index 0 becomes ZNetzG and index 1 DNetzGitter in the binding table below. Both start with
    // no rows and seven columns.
    for (int g = 0; g < 2; ++g) {
        auto* t = new QTableWidget(0, 7, wich);
        t->verticalHeader()->setVisible(false);
        t->verticalHeader()->setDefaultSectionSize(18);
        t->horizontalHeader()->setFixedHeight(18);
        // The column widths were made for the forms' small sans-serif face.
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(11);
        t->setFont(f);
        t->horizontalHeader()->setFont(f);
        t->setTextElideMode(Qt::ElideNone);
        // Both grids shown, one above the other; the first takes the whole
        // box while the second is hidden.
        t->setGeometry(8, g == 0 ? 18 : 130, 544, 105);
        grid_[g] = t;
    }

    label(this, QStringLiteral("Fehlerliste der Teilverbindungen"), 576, 298, 190);
    fehlerListe_ = new QListWidget(this);
    fehlerListe_->setGeometry(576, 316, 184, 232);
    label(this, QStringLiteral("sqrt() = Wurzel aus ()"), 8, 560, 300);
    label(this, QStringLiteral("T - Teilverbindung +  F = Fahrstrom /  K = Kurzschluß + TV Nummer"), 8, 580, 600);

    // One table gives each widget its object name and its binding, so the two can't drift apart.
    // It copies the pointers, so it must stay behind the creation of all the widgets it lists; a
    // new control needs its line here, or the binder knows nothing of it.
    for (const auto& [c, w] : std::initializer_list<std::pair<C, QWidget*>>{
             {C::LabelGVOrg, org_},           {C::LabelGVAend, aend_},       {C::LabelGVNeu, neu_},
             {C::LabelBer, ber_},             {C::LabelGVBer, gvBer_},       {C::LabelGV3Ber, gv3Ber_},
             {C::LabelGVFehler, fehler_},     {C::LBTVFehler, fehlerListe_}, {C::OKButton, ok_},
             {C::ButtonOrgFormel, orgButton_}, {C::LBBKLoe, loe_},           {C::ButtonBKLoe, loeButton_},
             {C::ButtonNeuFormel, neuFormel_}, {C::CBBKXX, xx_},             {C::CBBKEinf, einf_},
             {C::ButtonBKEinf, einfButton_},  {C::ZNetzG, grid_[0]},        {C::DNetzGitter, grid_[1]}}) {
        w->setObjectName(qs(std::string(CtlName(c))));
        binder_->bind(int(c), w);
    }
    // The radio group is bound apart from the table, because it needs the box and its button group
    // together.
    geo->setObjectName(qs(std::string(CtlName(C::RadioGroupGeoAdd))));
    binder_->bindRadio(int(C::RadioGroupGeoAdd), geo, geoAdd_);
    // Set before the first show() below, so that the first display already gets fitted captions
    // and the right grid height.
    binder_->shown = [this](const FormelView& v) {
        // The captions name terms of any length: the buttons show what fits.
        setFittedCaption(einfButton_, qs(v[FormelCtl::ButtonBKEinf].text));
        setFittedCaption(loeButton_, qs(v[FormelCtl::ButtonBKLoe].text));
        // The first grid starts at y = 18: with 105 it ends at 123, above the second grid at 130;
        // with 225 it ends at 243, still inside the box of height 250.
        grid_[0]->resize(grid_[0]->width(), v[FormelCtl::DNetzGitter].visible ? 105 : 225);
    };
    binder_->show();
}

// Defined here because the header merely declares EditorBinder, and deleting through the
// unique_ptr needs the complete type.
TFormel::~TFormel() = default;

// The editor decides: when tryClose answers false the dialog stays open and the modal loop goes
// on.
void TFormel::accept() {
    if (binder_->tryClose(CloseWay::Ok)) QDialog::accept();
}

void TFormel::reject() {
    if (binder_->tryClose(CloseWay::Cancel)) QDialog::reject();
}

// The editor is loaded first and shown second; in the other order the widgets would keep the state
// of the previous formula.
void TFormel::prepare(const TSchriftfeld& s, const std::string& FFF, std::int32_t Soll, std::int32_t ID,
                      bool GVKurz) {
    editor_.Oeffnen(s.TVTT, s.TVAnzahl, FFF, Soll, ID, GVKurz);
    binder_->show();
}

bool TFormel::Edit(const TSchriftfeld& s, double& IIst, std::string& FFF, std::int32_t Soll, std::int32_t ID,
                   bool GVKurz) {
    prepare(s, FFF, Soll, ID, GVKurz);
    // Any other outcome returns before the assignments, which is what leaves IIst and FFF
    // untouched.
    if (exec() != QDialog::Accepted) return false;
    // The dialog is hidden by now but not destroyed, so the editor still holds the value and the
    // formula.
    IIst = editor_.Ergebnis();
    FFF = editor_.NeueFormel();
    return true;
}

} // namespace beb::gui
