#include "gui/line/line_editor_dialog.h"
#include "gui/print/print_settings.h"

#include "core/base/numtext.h"
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "core/tv/teilverb.h"
#include "gui/app/messages.h"
#include "gui/controls/colorcombo.h"
#include "gui/controls/control_binder.h"
#include "gui/controls/field_binding.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace beb::gui {

using C = LineCtl;

namespace {

QLabel* label(QWidget* parent, const QString& text, int x, int y, const char* name = nullptr) {
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(QString::fromLatin1(name));
    l->move(x, y);
    l->adjustSize();
    return l;
}

template <class W> W* named(W* w, const char* name, QRect geo) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geo);
    return w;
}

// Opens the editor each cell asks for and hands the entry back to the form.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(TStreckenElemEdit* form, LineGrid g) : QStyledItemDelegate(form), form_(form), g_(g) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& i) const override {
        const CellEditor kind = form_->Editor().CellKind(g_, i.row() + 1, i.column());
        if (kind == CellEditor::Klasse || kind == CellEditor::LtgArt) {
            auto* cb = new QComboBox(parent);
            for (const std::string& item : LineEditor::CellItems(kind)) cb->addItem(qs(item));
            // A pick applies at once, as the track-class chooser's change did.
            QObject::connect(cb, &QComboBox::activated, cb, [this, cb] {
                auto* self = const_cast<CellDelegate*>(this);
                emit self->commitData(cb);
                emit self->closeEditor(cb);
            });
            return cb;
        }
        if (kind == CellEditor::Keins || kind == CellEditor::Profil) return nullptr;
        auto* e = new QLineEdit(parent);
        // The cell filters what is typed or pasted; the table's rules hold,
        // refuse or warn with their own message.
        BindField(e, LineEditor::CellRule(kind), FieldCheck::Chars);
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        const QString text = i.data().toString();
        if (auto* cb = qobject_cast<QComboBox*>(editor)) {
            cb->setCurrentIndex(cb->findText(text));
            QMetaObject::invokeMethod(cb, &QComboBox::showPopup, Qt::QueuedConnection);
        } else if (auto* e = qobject_cast<QLineEdit*>(editor)) {
            e->setText(text);
            e->selectAll();
        }
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& i) const override {
        QString text;
        if (auto* cb = qobject_cast<QComboBox*>(editor)) text = cb->currentText();
        else if (auto* e = qobject_cast<QLineEdit*>(editor)) text = e->text();
        // The grid is rebuilt by the entry; do it once the editor is gone.
        const LineGrid g = g_;
        const int r = i.row() + 1, c = i.column();
        TStreckenElemEdit* form = form_;
        QMetaObject::invokeMethod(form, [form, g, r, c, text] { form->cellCommitted(g, r, c, text); },
                                  Qt::QueuedConnection);
    }

private:
    TStreckenElemEdit* form_;
    LineGrid g_;
};

// A grid that tells whether a cell editor is open.
class LineGridWidget : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    bool editing() const { return state() == QAbstractItemView::EditingState; }
};

// The placeholder behind "Tunnel/Trog".
QDialog* TrogDialog(QWidget* parent) {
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

} // namespace

// ---------------------------------------------------------------- building

TStreckenElemEdit::TStreckenElemEdit(QWidget* parent) : TQuellEdit(parent) {
    setObjectName(QStringLiteral("StreckenElemEdit"));
    setProperty("helpContext", 200);
    resize(817, 575);
    editor_.SetPrintSettings(&GlobalPrintSettings()); // the application's, as the options dialog sets them
    binder_ = std::make_unique<EditorBinder<LineEditor>>(editor_, FieldCheck::Restore);
    binder_->showMessage = [this](const EditorMessage& m) { showEditorMessage(this, m); };
    binder_->showError = [this](const QString& text) { showErrorBox(this, text); };
    binder_->shown = [this](const LineView& v) { shown(v); };
    binder_->close = [this](bool) {
        if (isVisible()) TQuellEdit::accept();
    };

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControlStrecke"));
    pages_->setProperty("helpContext", 201);
    pages_->setGeometry(8, 360, 798, 209);
    const char* names[] = {"Anordnung", "TabKappa", "TabGleise", "TabOLA", "TabRueckleiter", "TabErdung",
                           "TabFehlstelle", "TabStrecke"};
    std::vector<QWidget*> page;
    for (const char* n : names) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(n));
        page.push_back(w);
        pages_->addTab(w, QString());
    }
    buildAnordnung(page[0]);
    buildTablePage(page[1], LineGrid::Kappa, 342, "KappaGrid", "Kappa");
    buildTablePage(page[2], LineGrid::Gleis, 369, "GleisGrid", "Gleis");
    buildOLA(page[3]);
    buildTablePage(page[4], LineGrid::Seil, 377, "SeilGrid", "Seil");
    buildTablePage(page[5], LineGrid::Erder, 345, "ErderGrid", "Erder");
    buildTablePage(page[6], LineGrid::Fehl, 377, "FehlGrid", "Fehl");
    buildStrecke(page[7]);
    buildPanel();
    pages_->setCurrentIndex(int(LinePage::Rueckleiter));
    connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
        if (!showing_) binder_->act(C::Pages, [&] { editor_.Choose(C::Pages, i, us(pages_->tabText(i))); });
    });
}

TStreckenElemEdit::~TStreckenElemEdit() = default;

QWidget* TStreckenElemEdit::add(LineCtl c, QWidget* w) {
    if (auto* e = qobject_cast<TNumEdit*>(w)) {
        const LineNumInfo* n = LineNumber(c);
        auto* ud = new TNumUpDown(e, e->parentWidget(), n ? n->lo : 0, n ? n->hi : 0);
        binder_->bind(int(c), w);
        binder_->bindUpDown(int(c), ud);
        return w;
    }
    if (auto* b = qobject_cast<QPushButton*>(w)) b->setAutoDefault(false);
    if (qobject_cast<QLineEdit*>(w)) {
        // The km fields' editor says what it refuses; names, texts and
        // decimals are judged by the field itself when it is left.
        const bool km = c == C::kmAnfEdit || c == C::kmEndeEdit || c == C::BezugkmEdit || c == C::StartkmEdit;
        binder_->bind(int(c), w);
        binder_->setCheck(int(c), km ? FieldCheck::Chars : FieldCheck::Value);
        return w;
    }
    binder_->bind(int(c), w);
    return w;
}

namespace {

// A radio group: its box with the buttons as items (the button ids).
QGroupBox* radios(QWidget* parent, const char* name, const QString& title, QRect geo,
                  std::initializer_list<std::pair<const char*, QRect>> buttons, QButtonGroup*& group) {
    auto* box = named(new QGroupBox(title, parent), name, geo);
    group = new QButtonGroup(box);
    int id = 0;
    for (const auto& [text, g] : buttons) {
        auto* r = new QRadioButton(QString::fromUtf8(text), box);
        r->setGeometry(g);
        group->addButton(r, id++);
    }
    return box;
}

} // namespace

void TStreckenElemEdit::buildAnordnung(QWidget* p) {
    label(p, QStringLiteral("Strecke/System"), 8, 6);
    add(C::StrNameEdit, named(new QLineEdit(p), "StrNameEdit", {8, 20, 200, 21}));
    label(p, QStringLiteral("von Kilometer"), 8, 46);
    add(C::kmAnfEdit, named(new QLineEdit(p), "kmAnfEdit", {8, 60, 90, 21}));
    label(p, QStringLiteral("bis Kilometer"), 110, 46);
    add(C::kmEndeEdit, named(new QLineEdit(p), "kmEndeEdit", {110, 60, 90, 21}));
    QButtonGroup* lauf = nullptr;
    QGroupBox* laufBox = radios(p, "kmLaufRadioG", QStringLiteral("Kilometrierung"), {8, 88, 192, 44},
                                {{"steigend", {8, 18, 80, 20}}, {"fallend", {96, 18, 80, 20}}}, lauf);
    binder_->bindRadio(int(C::kmLaufRadioG), laufBox, lauf);
    QLabel* fehler = label(p, QString(), 8, 138, "LabelFehler");
    fehler->setFixedWidth(200);
    QFont bold = fehler->font();
    bold.setBold(true);
    fehler->setFont(bold);
    fehler->setStyleSheet(QStringLiteral("color: red"));
    add(C::LabelFehler, fehler);

    label(p, QStringLiteral("Beszugssystem:"), 220, 6);
    auto* bezug = named(new QComboBox(p), "CBBezugStr", {220, 20, 200, 21});
    ShowOwnText(bezug);
    add(C::CBBezugStr, bezug);
    add(C::StreckeBezugButton, named(new QPushButton(p), "StreckeBezugButton", {220, 20, 200, 23}));
    label(p, QStringLiteral("Bezugskilometer"), 220, 46);
    add(C::BezugkmEdit, named(new QLineEdit(p), "BezugkmEdit", {220, 60, 90, 21}));
    label(p, QStringLiteral("Startkilometer"), 330, 46);
    add(C::StartkmEdit, named(new QLineEdit(p), "StartkmEdit", {330, 60, 90, 21}));
    add(C::ButtonStreckeAus, named(new QPushButton(p), "ButtonStreckeAus", {220, 96, 200, 23}));
    add(C::ButtonStrLoe, named(new QPushButton(p), "ButtonStrLoe", {220, 124, 200, 23}));

    label(p, QStringLiteral("x    Ursprung   y"), 440, 6);
    add(C::NEStrTextX, named(new TNumEdit(p), "NEStrTextX", {440, 20, 50, 21}));
    add(C::NEStrTextY, named(new TNumEdit(p), "NEStrTextY", {510, 20, 50, 21}));
    label(p, QStringLiteral("Weite"), 440, 46);
    add(C::NEStrWeite, named(new TNumEdit(p), "NEStrWeite", {440, 60, 50, 21}));
    label(p, QStringLiteral("Texthöhe"), 510, 46);
    add(C::NEStrTextHoehe, named(new TNumEdit(p), "NEStrTextHoehe", {510, 60, 50, 21}));
    label(p, QStringLiteral("Farbe   Hint"), 600, 6);
    add(C::StrTextColor, named(new TColorCombo(p), "StrTextColor", {600, 20, 40, 20}));
    add(C::StrTextColorHint, named(new TColorCombo(p), "StrTextColorHint", {650, 20, 40, 20}));
}

namespace {

// The controls of one table page, with the names and captions they carry.
struct TablePage {
    LineGrid g;
    C grid, fehler, steig, bezug, anf, ende, eins, zwei, drei, x1Label, x1, ykmLabel, ykm;
    const char *eins_, *zwei_, *drei_; // the row buttons' names
    const char *x1_, *ykm_;
    int ykmMin;
    const char *nb, *na, *ne;
    const char *tb, *ta, *te;
};
constexpr C kNo = C::Count;
const TablePage kPages[] = {
    {LineGrid::Kappa, C::KappaGrid, C::LBKappaFehler, C::LabelKappaSteig, C::CBKappaBezugZeigen, C::CBKaAnfZeigen,
     C::CBKaEndeZeigen, C::ButtonKappaTeilen, C::ButtonKappaZusam, kNo, C::LabelKappaX1, C::NENAx1Kappa,
     C::LabelKappaYkm, C::NENAykmKappa, "ButtonKappaTeilen", "ButtonKappaZusam", nullptr, "NENAx1Kappa",
     "NENAykmKappa", 0, "CBKappaBezugZeigen", "CBKaAnfZeigen", "CBKaEndeZeigen", "Bezugskm Kappa zeigen",
     "Anfang km Kappa zeigen", "Ende km Kappa zeigen"},
    {LineGrid::Gleis, C::GleisGrid, C::LBGleisFehler, C::LabelGleisSteig, C::CBGleisBezugZeigen, C::CBGlAnfZeigen,
     C::CBGlEndeZeigen, C::ButtonGleisTeilen, C::ButtonGleisZusam, kNo, C::LabelGleisX1, C::NENAx1Gleise,
     C::LabelGleisYkm, C::NENAykmGleise, "ButtonGleisTeilen", "ButtonGleisZusam", nullptr, "NENAx1Gleise",
     "NENAykmGleise", -200, "CBGleisBezugZeigen", "CBGlAnfZeigen", "CBGlEndeZeigen", "Bezugs km Gleisanzahl zeigen",
     "Anfang km Gleisanzahl zeigen", "Ende km Gleisanzahl zeigen"},
    {LineGrid::Seil, C::SeilGrid, C::LBSeileFehler, C::LabelSeileSteig, C::CBSeilBezugZeigen, C::CBSeilAnfZeigen,
     C::CBSeilEndeZeigen, C::ButtonSeilAnf, C::ButtonSeilEinf, C::ButtonSeilLoe, kNo, kNo, C::LabelSeilYkm,
     C::NENAykmSeil, "ButtonSeilAnf", "ButtonSeilEinf", "ButtonSeilLoe", nullptr, "NENAykmSeil", -200,
     "CBSeilBezugZeigen", "CBSeilAnfZeigen", "CBSeilEndeZeigen", "Bezugs km Rückleitungsseile zeigen",
     "ersten Anfang km Rückleiterseile zeigen", "letztes Ende km Rückleiterseile zeigen"},
    {LineGrid::Erder, C::ErderGrid, C::LBErderFehler, C::LabelErderSteig, C::CBErderBezugZeigen, C::CBErderAnfZeigen,
     C::CBErderEndeZeigen, C::ButtonErderTeilen, C::ButtonErderZusam, kNo, C::LabelErderX1, C::NENAx1Erder,
     C::LabelErderYkm, C::NENAykmErder, "ButtonErderTeilen", "ButtonErderZusam", nullptr, "NENAx1Erder",
     "NENAykmErder", -200, "CBErderBezugZeigen", "CBErderAnfZeigen", "CBErderEndeZeigen", "Bezugs km Erdung zeigen",
     "Anfang km Erdung zeigen", "Ende km Erdung zeigen"},
    {LineGrid::Fehl, C::FehlGrid, C::LBFehlFehler, C::LabelFehlSteig, C::CBFehlBezugZeigen, kNo, kNo, C::ButtonFehlAnf,
     C::ButtonFehlEinf, C::ButtonFehlLoe, kNo, kNo, C::LabelFehlYkm, C::NENAykmFehl, "ButtonFehlAnf",
     "ButtonFehlEinf", "ButtonFehlLoe", nullptr, "NENAykmFehl", -200, "CBFehlBezugZeigen", nullptr, nullptr,
     "Bezugs km der Fehlstellen zeigen", nullptr, nullptr},
};

} // namespace

void TStreckenElemEdit::buildTablePage(QWidget* p, LineGrid g, int gridWidth, const char* gridName,
                                       const char* prefix) {
    const TablePage& t = *std::find_if(std::begin(kPages), std::end(kPages), [g](const TablePage& k) { return k.g == g; });
    makeGrid(p, g, gridName, {8, 8, gridWidth, 161});
    const int x = 392;
    if (t.x1 != kNo) {
        add(t.x1Label, label(p, QStringLiteral("x1 Start"), x, 6));
        add(t.x1, named(new TNumEdit(p), t.x1_, {x + 60, 4, 50, 20}));
    }
    add(t.ykmLabel, label(p, QStringLiteral("y km Plan"), x, 30));
    add(t.ykm, named(new TNumEdit(p), t.ykm_, {x + 60, 28, 50, 20}));
    add(t.eins, named(new QPushButton(p), t.eins_, {x, 54, 140, 22}));
    add(t.zwei, named(new QPushButton(p), t.zwei_, {x, 78, 140, 22}));
    if (t.drei != kNo) add(t.drei, named(new QPushButton(p), t.drei_, {x, 102, 140, 22}));

    const int cx = 540;
    add(t.bezug, named(new QCheckBox(QString::fromUtf8(t.tb), p), t.nb, {cx, 2, 250, 20}));
    if (t.na) {
        add(t.anf, named(new QCheckBox(QString::fromUtf8(t.ta), p), t.na, {cx, 20, 250, 20}));
        add(t.ende, named(new QCheckBox(QString::fromUtf8(t.te), p), t.ne, {cx, 38, 250, 20}));
    }
    int listTop = 62;
    if (g == LineGrid::Kappa) {
        QButtonGroup* freq = nullptr;
        QGroupBox* box = radios(p, "RadioGroupFreq", QStringLiteral("FrequenzSystem"), {x, 104, 140, 40},
                                {{"16 2/3 Hz", {6, 16, 72, 20}}, {"50 Hz", {80, 16, 56, 20}}}, freq);
        binder_->bindRadio(int(C::RadioGroupFreq), box, freq);
        add(C::CBStreckeSystem, named(new QComboBox(p), "CBStreckeSystem", {x, 146, 140, 20}));
        add(C::CCBSystemzeileAn, named(new QCheckBox(QStringLiteral("Extrazeile"), p), "CCBSystemzeileAn",
                                       {cx, 58, 250, 20}));
        listTop = 80;
    } else if (g == LineGrid::Gleis) {
        add(C::CCBFahrltgAn, named(new QCheckBox(QStringLiteral("Mehrleiterberechnung"), p), "CCBFahrltgAn",
                                   {x, 104, 150, 20}));
    }
    const std::string pre = g == LineGrid::Seil ? "Seile" : prefix;
    auto* fehler = named(new QListWidget(p), ("LB" + pre + "Fehler").c_str(), {cx, listTop, 249, 150 - listTop + 16});
    add(t.fehler, fehler);
    QLabel* steig = label(p, QString(), 8, 170, ("Label" + pre + "Steig").c_str());
    steig->setFixedWidth(380);
    QFont bold = steig->font();
    bold.setBold(true);
    steig->setFont(bold);
    steig->setStyleSheet(QStringLiteral("color: blue"));
    add(t.steig, steig);
}

QTableWidget* TStreckenElemEdit::makeGrid(QWidget* page, LineGrid g, const char* name, QRect geo) {
    auto* t = named(new LineGridWidget(page), name, geo);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(16);
    t->horizontalHeader()->setDefaultSectionSize(40);
    t->horizontalHeader()->setMinimumSectionSize(0);
    t->horizontalHeader()->setHighlightSections(false);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                       QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    t->setItemDelegate(new CellDelegate(this, g));
    // The columns are as narrow as the original's small font allowed.
    QFont small = t->font();
    small.setPixelSize(10);
    t->setFont(small);
    t->horizontalHeader()->setFont(small);
    t->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px; } QHeaderView::section { padding: 0px; }"));
    grids_[g] = t;
    const C ctl = GridCtl(g);
    // Rows count from the header (row 0); a click picks the cell too.
    connect(t, &QTableWidget::currentCellChanged, this, [this, ctl](int row, int, int prevRow, int) {
        if (showing_ || row < 0 || row == prevRow) return;
        binder_->act(ctl, [&] { editor_.Choose(ctl, row + 1, std::string()); });
    });
    connect(t, &QTableWidget::cellClicked, this, [this, ctl, t](int row, int col) {
        if (showing_) return;
        binder_->act(ctl, [&] { editor_.Choose(ctl, row + 1, IntToStr(col)); });
        // Selecting a cell opens its editor.
        if (QTableWidgetItem* it = t->item(row, col); it && (it->flags() & Qt::ItemIsEditable)) t->editItem(it);
    });
    return t;
}

void TStreckenElemEdit::buildOLA(QWidget* p) {
    makeGrid(p, LineGrid::OLA, "OLAGrid", {4, 2, 607, 160});
    const int x = 616;
    add(C::ButtonQuelleAnf, named(new QPushButton(p), "ButtonQuelleAnf", {x, 2, 170, 22}));
    add(C::ButtonQuelleLoe, named(new QPushButton(p), "ButtonQuelleLoe", {x, 26, 170, 22}));
    auto* rauf = named(new QToolButton(p), "SpeedButtonrauf", {x, 50, 22, 22});
    rauf->setArrowType(Qt::DownArrow);
    add(C::SpeedButtonrauf, rauf);
    auto* runter = named(new QToolButton(p), "SpeedButtonrunter", {x + 24, 50, 22, 22});
    runter->setArrowType(Qt::UpArrow);
    add(C::SpeedButtonrunter, runter);
    for (auto [c, name, y] : {std::tuple{C::LabelOLALeiterZahl, "LabelOLALeiterZahl", 48},
                              std::tuple{C::LabelRRuckleiterZahl, "LabelRRuckleiterZahl", 62}}) {
        QLabel* l = label(p, QString(), x + 52, y, name);
        l->setFixedWidth(110);
        add(c, l);
    }
    label(p, QStringLiteral("Kabeltiefe"), x, 80);
    add(C::EditKabeltiefe, named(new QLineEdit(p), "EditKabeltiefe", {x + 60, 78, 50, 20}));
    add(C::CCBKabelAn,
        named(new QCheckBox(QStringLiteral("Kabel 1. Abschnitt zeigen"), p), "CCBKabelAn", {x, 100, 170, 20}));
    add(C::ButtonNeuSetzen, named(new QPushButton(QStringLiteral("neu zweigl."), p), "ButtonNeuSetzen", {x, 122, 80, 22}));
    auto* kopie = named(new QComboBox(p), "CBOLAKopie", {x + 86, 122, 84, 22});
    ShowOwnText(kopie);
    add(C::CBOLAKopie, kopie);
}

void TStreckenElemEdit::buildPanel() {
    auto* p = new QFrame(this);
    panelOLA_ = p;
    p->setObjectName(QStringLiteral("PanelOLA"));
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    // Ends above the page control's tabs (the original's reached over them).
    p->setGeometry(514, 149, 292, 209);
    p->setAutoFillBackground(true);
    add(C::CCBBildNull, named(new QCheckBox(QStringLiteral("x  Fahrstrom  y"), p), "CCBBildNull", {6, 4, 120, 20}));
    add(C::NENAxOLA, named(new TNumEdit(p), "NENAxOLA", {6, 26, 46, 20}));
    add(C::NENAyOLA, named(new TNumEdit(p), "NENAyOLA", {70, 26, 46, 20}));
    add(C::ColorOLAVBild, named(new TColorCombo(p), "ColorOLAVBild", {134, 26, 40, 20}));
    label(p, QStringLiteral("Fahrstrom"), 134, 8);

    QButtonGroup* verb = nullptr;
    QGroupBox* verbBox = radios(p, "RGVerbBild", QStringLiteral("Profilanzeige verknüpfen"), {180, 2, 108, 76},
                                {{"freie Lage", {4, 16, 102, 18}},
                                 {"horiz. anhängen", {4, 35, 102, 18}},
                                 {"vertikal anhängen", {4, 54, 102, 18}}},
                                verb);
    binder_->bindRadio(int(C::RGVerbBild), verbBox, verb);

    auto* fenster = named(new QGroupBox(p), "GBOLAFenster", {4, 50, 172, 64});
    add(C::GBOLAFenster, fenster);
    label(fenster, QStringLiteral("Fensterhöhe"), 4, 4);
    add(C::NEOLAHoehe, named(new TNumEdit(fenster), "NEOLAHoehe", {4, 18, 30, 18}));
    label(fenster, QStringLiteral("Breite"), 72, 4);
    add(C::NEOLABreite, named(new TNumEdit(fenster), "NEOLABreite", {72, 18, 30, 18}));
    label(fenster, QStringLiteral("Abstand"), 124, 4);
    add(C::NEOLAAbstand, named(new TNumEdit(fenster), "NEOLAAbstand", {124, 18, 30, 18}));
    label(fenster, QStringLiteral("Horizonthöhe"), 4, 42);
    add(C::NEOLAGleis, named(new TNumEdit(fenster), "NEOLAGleis", {76, 40, 34, 18}));

    QLabel* bild = label(p, QString(), 6, 118, "LabelBild");
    bild->setFixedWidth(160);
    add(C::LabelBild, bild);
    auto* ab = named(new QToolButton(p), "SBBildAb", {170, 116, 22, 20});
    ab->setArrowType(Qt::LeftArrow);
    add(C::SBBildAb, ab);
    auto* auf = named(new QToolButton(p), "SBBildAuf", {194, 116, 22, 20});
    auf->setArrowType(Qt::RightArrow);
    add(C::SBBildAuf, auf);
    add(C::ButtonBildFinden,
        named(new QPushButton(QStringLiteral("Profil finden"), p), "ButtonBildFinden", {6, 134, 90, 20}));
    auto* trog = named(new QPushButton(QStringLiteral("Tunnel/Trog"), p), "Button1", {100, 134, 90, 20});
    trog->setAutoDefault(false);
    connect(trog, &QPushButton::clicked, this, [this] { TrogDialog(this)->show(); });

    auto* spiegel = named(new QGroupBox(p), "GBOLASpiegel", {4, 154, 284, 52});
    add(C::GBOLASpiegel, spiegel);
    auto* cbSpiegel = named(new QComboBox(spiegel), "CBOLASpiegel", {4, 14, 80, 18});
    ShowOwnText(cbSpiegel);
    add(C::CBOLASpiegel, cbSpiegel);
    add(C::ButtonBildVersatzfinden,
        named(new QPushButton(QStringLiteral("finden"), spiegel), "ButtonBildVersatzfinden", {88, 14, 44, 18}));
    QLabel* bezug = label(spiegel, QString(), 138, 16, "LabelBildBezug");
    bezug->setFixedWidth(142);
    add(C::LabelBildBezug, bezug);
    add(C::LabelAbstandBezug, label(spiegel, QStringLiteral("Seitenversatz"), 4, 34, "LabelAbstandBezug"));
    add(C::EditxOLABezug, named(new QLineEdit(spiegel), "EditxOLABezug", {76, 32, 44, 17}));
    add(C::LabelhoeheBezug, label(spiegel, QStringLiteral("Höhenversatz"), 138, 34, "LabelhoeheBezug"));
    add(C::EdityOLABezug, named(new QLineEdit(spiegel), "EdityOLABezug", {210, 32, 44, 17}));
    add(C::PanelOLA, p);
    p->hide();
}

void TStreckenElemEdit::buildStrecke(QWidget* p) {
    label(p, QStringLiteral("Strecke links"), 8, 6);
    add(C::EditStreckeLi, named(new QLineEdit(p), "EditStreckeLi", {8, 20, 160, 21}));
    add(C::EditStreckeLi2, named(new QLineEdit(p), "EditStreckeLi2", {8, 44, 160, 21}));
    label(p, QStringLiteral("Strecke rechts"), 180, 6);
    add(C::EditStreckeRe, named(new QLineEdit(p), "EditStreckeRe", {180, 20, 160, 21}));
    add(C::EditStreckeRe2, named(new QLineEdit(p), "EditStreckeRe2", {180, 44, 160, 21}));
    label(p, QStringLiteral("StreckeX"), 360, 6);
    add(C::NEPlanStrX, named(new TNumEdit(p), "NEPlanStrX", {360, 20, 50, 21}));
    label(p, QStringLiteral("StreckeY"), 440, 6);
    add(C::NEPlanStrY, named(new TNumEdit(p), "NEPlanStrY", {440, 20, 50, 21}));
    label(p, QStringLiteral("Streckenlänge"), 360, 48);
    add(C::NEPlanStrW, named(new TNumEdit(p), "NEPlanStrW", {360, 62, 50, 21}));
    // The second column clears the first one's longer caption.
    label(p, QStringLiteral("Abstand Rand"), 440, 48);
    add(C::NEPlanStrA, named(new TNumEdit(p), "NEPlanStrA", {440, 62, 50, 21}));
    label(p, QStringLiteral("Farbe   Hint"), 510, 6);
    add(C::ColorPlanStrecke, named(new TColorCombo(p), "ColorPlanStrecke", {510, 20, 40, 20}));
    add(C::ColorPlanStreckH, named(new TColorCombo(p), "ColorPlanStreckH", {560, 20, 40, 20}));
    add(C::CBliBezugLinie,
        named(new QCheckBox(QStringLiteral("linke Bezugslinie"), p), "CBliBezugLinie", {8, 80, 160, 20}));
    add(C::CBreBezugLinie,
        named(new QCheckBox(QStringLiteral("rechte Bezugslinie"), p), "CBreBezugLinie", {180, 80, 160, 20}));
}

QTableWidget* TStreckenElemEdit::Grid(LineGrid g) const { return grids_.at(g); }

// ---------------------------------------------------------------- opening and closing

void TStreckenElemEdit::Edit(TStrecke* FO, TStrecke* FStrecke, TSignal* SKette, TGleis* GKette, TTeilVerb* TKette,
                             TStempel* ZKette, TSchriftfeld* YSchrift, std::int32_t SBreite, std::int32_t Shoehe,
                             std::int32_t SX, std::int32_t SY, std::int32_t KTMZ, bool Anzeige,
                             LineEditor::TVAktu tvAktu) {
    PreviewEdited edited;
    edited.KO = FO;
    const PreviewChains chains{GKette, SKette, TKette, FStrecke, ZKette, YSchrift};
    GFlaecheSetzen(6, SBreite, Shoehe, SX, SY, Anzeige, edited, chains);
    binder_->act(C::Count, [&] {
        editor_.Begin(FO, FStrecke, KTMZ, Anzeige, [TKette, tvAktu = std::move(tvAktu)](const TStrecke& s) {
            if (tvAktu) TVsDerStrecke(TKette, s.FIndex, tvAktu);
        });
    });
    exec();
    Close();
}

void TStreckenElemEdit::Open(TStrecke* FO, PlanDocument& doc, std::int32_t SX, std::int32_t SY) {
    PreviewEdited edited;
    edited.KO = FO;
    GFlaecheSetzen(6, doc, SX, SY, edited);
    binder_->act(C::Count, [&] {
        editor_.Begin(FO, doc.StreckeKette, doc.StreckeZaehler, doc.GrafListe, [&doc](const TStrecke& s) {
            TVsDerStrecke(doc.TVKette, s.FIndex, [&doc](TTeilVerb& t) {
                doc.Berechnung().DatenTVAktu(&t, doc.StreckeKette, doc.Signalkette, doc.TVKette);
            });
        });
    });
}

void TStreckenElemEdit::Edit(TStrecke* FO, PlanDocument& doc, std::int32_t SX, std::int32_t SY) {
    Open(FO, doc, SX, SY);
    exec();
    Close();
}

void TStreckenElemEdit::Close() {
    binder_->act(C::Count, [&] { editor_.End(); });
}

void TStreckenElemEdit::accept() {
    // "alles klar" does not close while a km is being typed.
    if (!editor_.OkCloses() && !editor_.CloseRequested()) return;
    TQuellEdit::accept();
}

// ---------------------------------------------------------------- the view

void TStreckenElemEdit::cellCommitted(LineGrid g, int row, int col, const QString& text) {
    const C ctl = GridCtl(g);
    binder_->act(ctl, [&] {
        editor_.Choose(ctl, row, IntToStr(col));
        const std::string t = us(text);
        editor_.Text(ctl, EditText{t, int(t.size()), 0, 0});
    });
}

// What the binder leaves to the form: the caption, the pages, the grids
// with their cell editors and the message lists, then the preview.
void TStreckenElemEdit::shown(const LineView& v) {
    showing_ = true;
    setWindowTitle(qs(v.caption));
    const ControlView& pages = v[C::Pages];
    for (int i = 0; i < pages_->count() && std::size_t(i) < pages.items.size(); ++i)
        pages_->setTabText(i, qs(pages.items[std::size_t(i)]));
    pages_->setCurrentIndex(pages.itemIndex);
    for (const auto& [g, t] : grids_) applyGrid(t, g, v[GridCtl(g)].grid);
    if (v[C::PanelOLA].visible) panelOLA_->raise();
    showing_ = false;
    if (auto r = editor_.TakePreviewRequest()) GFlaecheVerschieben(r->zoom, r->centre.X, r->centre.Y);
    GrundFlaeche()->update();
}

void TStreckenElemEdit::applyGrid(QTableWidget* t, LineGrid g, const GridView& v) {
    const int cols = v.cells.empty() ? 0 : int(v.cells[0].size());
    const int rows = std::max(0, int(v.cells.size()) - 1);
    // An entry confirmed with Tab arrives while the next cell's editor is
    // open: every cell is rewritten except the one being edited, whose text
    // the open editor applies when it closes.
    const bool editing = static_cast<LineGridWidget*>(t)->editing();
    const QModelIndex edited = editing ? t->currentIndex() : QModelIndex();
    if (!editing || (t->columnCount() == cols && t->rowCount() == rows)) {
        t->setColumnCount(cols);
        t->setRowCount(rows);
    }
    QStringList header;
    if (!v.cells.empty())
        for (const std::string& h : v.cells[0]) header << qs(h);
    t->setHorizontalHeaderLabels(header);
    for (int r = 1; r <= std::min(rows, t->rowCount()); ++r) {
        for (int c = 0; c < std::min(cols, t->columnCount()); ++c) {
            if (editing && edited.row() == r - 1 && edited.column() == c) continue;
            QTableWidgetItem* it = t->item(r - 1, c);
            if (!it) {
                it = new QTableWidgetItem;
                t->setItem(r - 1, c, it);
            }
            const std::string& text = v.cells[std::size_t(r)][std::size_t(c)];
            if (it->text() != qs(text)) it->setText(qs(text));
            const CellEditor kind = editor_.CellKind(g, r, c);
            Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (kind != CellEditor::Keins && kind != CellEditor::Profil) fl |= Qt::ItemIsEditable;
            it->setFlags(fl);
        }
    }
    for (int c = 0; c < cols && c < int(v.widths.size()); ++c) {
        const int w = v.widths[std::size_t(c)];
        t->setColumnHidden(c, w == 0);
        if (w > 0) t->setColumnWidth(c, w);
    }
    if (!editing && v.row >= 1 && v.row <= rows && t->currentRow() != v.row - 1)
        t->setCurrentCell(v.row - 1, std::max(0, t->currentColumn()));
}

} // namespace beb::gui
