#include "gui/line/line_editor_dialog.h"
#include "gui/print/print_settings.h"

#include "gui/controls/owntext_combo.h"

#include "core/base/atom.h"
#include "core/line/strecke.h"
#include "core/tv/teilverb.h"
#include "core/plan/plan_document.h"
#include "gui/app/messages.h"
#include "gui/controls/colorcombo.h"
#include "gui/controls/field_binding.h"
#include "gui/controls/numedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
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
#include <stdexcept>

namespace beb::gui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

const QString kGleisKlassen[] = {QStringLiteral("zweigl."), QStringLiteral("3-6 Gl"), QStringLiteral(" >7 Gl"),
                                 QStringLiteral("eingl.")};

QLabel* label(QWidget* parent, const QString& text, int x, int y, const char* name = nullptr) {
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(QString::fromLatin1(name));
    l->move(x, y);
    l->adjustSize();
    return l;
}


// What the dialog's fields accept: digits (and a comma, a minus) as the
// line's tables always took them.
constexpr FieldRule kCellKm = FieldRule::Decimal(0, 1000);
constexpr FieldRule kCellWhole = FieldRule::Whole(0, 10000);
constexpr FieldRule kCellSigned = FieldRule::Decimal(-1000, 1000);
constexpr FieldRule kLineKm = FieldRule::Decimal(0, 1000, "km");
constexpr FieldRule kLineKmSigned = FieldRule::Decimal(-1000, 1000, "km");

// A pair of arrow buttons that steps a number edit within a range.
class UpDown : public QWidget {
public:
    UpDown(QWidget* parent, TNumEdit* edit, int min, int max) : QWidget(parent) {
        auto* up = new QToolButton(this);
        auto* down = new QToolButton(this);
        up->setArrowType(Qt::UpArrow);
        down->setArrowType(Qt::DownArrow);
        up->setGeometry(0, 0, 14, 10);
        down->setGeometry(0, 10, 14, 10);
        auto step = [edit, min, max](int d) {
            const std::int32_t v = std::clamp(edit->Number() + d, min, max);
            edit->setNumber(v);
        };
        QObject::connect(up, &QToolButton::clicked, this, [step] { step(1); });
        QObject::connect(down, &QToolButton::clicked, this, [step] { step(-1); });
        resize(14, 20);
    }
};

// Opens the editor each cell asks for and hands the entry back to the form.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(TStreckenElemEdit* form, LineGrid g) : QStyledItemDelegate(form), form_(form), g_(g) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& i) const override {
        const TStrecke* s = form_->Editor().Line();
        if (!s) return nullptr;
        const CellEditor kind = ZellenEditor(*s, g_, i.row() + 1, i.column());
        if (kind == CellEditor::Klasse || kind == CellEditor::LtgArt) {
            auto* cb = new QComboBox(parent);
            if (kind == CellEditor::Klasse) {
                for (const QString& k : kGleisKlassen) cb->addItem(k);
            } else {
                for (int k = 0; k < 15; ++k) cb->addItem(qs(std::string(LtgArtAusAuswahl(k)->chooserText)));
            }
            // A pick applies at once, as the track-class chooser's change did.
            QObject::connect(cb, &QComboBox::activated, cb, [this, cb] {
                auto* self = const_cast<CellDelegate*>(this);
                emit self->commitData(cb);
                emit self->closeEditor(cb);
            });
            return cb;
        }
        auto* e = new QLineEdit(parent);
        // The table's rules hold, refuse or warn with their own message; the
        // cell filters what is typed or pasted ("." is the decimal comma).
        switch (kind) {
        case CellEditor::Km: BindField(e, kCellKm, FieldCheck::Chars); break;
        case CellEditor::Ganzzahl: BindField(e, kCellWhole, FieldCheck::Chars); break;
        case CellEditor::KmNeg:
        case CellEditor::Abstand: BindField(e, kCellSigned, FieldCheck::Chars); break;
        case CellEditor::Text: BindField(e, kTextField, FieldCheck::Chars); break;
        default: delete e; return nullptr;
        }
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
        int index = -1;
        if (auto* cb = qobject_cast<QComboBox*>(editor)) {
            index = cb->currentIndex();
            text = cb->currentText();
        } else if (auto* e = qobject_cast<QLineEdit*>(editor)) {
            text = e->text();
        }
        // The grid is rebuilt by the entry; do it once the editor is gone.
        const LineGrid g = g_;
        const int r = i.row() + 1, c = i.column();
        TStreckenElemEdit* form = form_;
        QMetaObject::invokeMethod(form, [form, g, r, c, text, index] { form->cellCommitted(g, r, c, text, index); },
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
    buildTablePage(page[1], kappa_, LineGrid::Kappa, 342, "KappaGrid", "Kappa");
    buildTablePage(page[2], gleis_, LineGrid::Gleis, 369, "GleisGrid", "Gleis");
    buildOLA(page[3]);
    buildTablePage(page[4], seil_, LineGrid::Seil, 377, "SeilGrid", "Seil");
    buildTablePage(page[5], erder_, LineGrid::Erder, 345, "ErderGrid", "Erder");
    buildTablePage(page[6], fehl_, LineGrid::Fehl, 377, "FehlGrid", "Fehl");
    buildStrecke(page[7]);
    buildPanel();
    pages_->setCurrentIndex(int(LinePage::Rueckleiter));
    connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
        if (!applying_) run([&] { editor_.SeiteWechseln(LinePage(i)); });
    });
}

TNumEdit* TStreckenElemEdit::numEdit(QWidget* parent, const char* name, QRect geo, int min, int max, LineNum f,
                                     std::vector<QWidget*>* group) {
    auto* e = new TNumEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(geo);
    // Typed digits only; the up-down reaches below zero where its range does.
    // The editor refuses a value with its own message.
    BindField(e, FieldRule::Whole(std::min(min, 0), kWholeField.max, "mm"), FieldCheck::Restore);
    auto* ud = new UpDown(parent, e, min, max);
    ud->move(geo.right() + 1, geo.top());
    nums_[f] = e;
    if (group) {
        group->push_back(e);
        group->push_back(ud);
    }
    connect(e, &QLineEdit::textChanged, this, [this, e, f] {
        if (applying_) return;
        run([&] {
            const std::int32_t shown = editor_.ZahlSetzen(f, e->Number());
            if (shown != e->Number()) e->setNumber(shown);
        });
    });
    return e;
}

QCheckBox* TStreckenElemEdit::check(QWidget* parent, const char* name, const QString& text, QRect geo, LineFlag f) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(geo);
    flags_[f] = c;
    connect(c, &QCheckBox::clicked, this, [this, f](bool on) {
        if (!applying_) run([&] { editor_.SchalterSetzen(f, on); });
    });
    return c;
}

QPushButton* TStreckenElemEdit::push(QWidget* parent, const char* name, const QString& text, QRect geo,
                                     void (LineEditor::*op)()) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geo);
    b->setAutoDefault(false);
    if (op) connect(b, &QPushButton::clicked, this, [this, op] { run([&] { (editor_.*op)(); }); });
    return b;
}

QLineEdit* TStreckenElemEdit::kmEdit(QWidget* parent, const char* name, QRect geo, KmFeld f, bool filtered) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(geo);
    // The editor holds a km at 999,999 with its own message.
    BindField(e, filtered ? kLineKm : kLineKmSigned, FieldCheck::Chars);
    kms_[f] = e;
    connect(e, &QLineEdit::textChanged, this, [this, e, f] {
        if (applying_) return;
        run([&] {
            EditText t;
            t.text = e->text().toStdString();
            t.caret = e->cursorPosition();
            editor_.KmTextAendern(f, t);
        });
    });
    e->installEventFilter(this);
    exits_[e] = [this] { editor_.KmVerlassen(); };
    return e;
}

QLineEdit* TStreckenElemEdit::textEdit(QWidget* parent, const char* name, QRect geo, LineText f) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(geo);
    BindField(e, kTextField);
    texts_[f] = e;
    connect(e, &QLineEdit::textChanged, this, [this, e, f] {
        if (applying_) return;
        run([&] {
            EditText t;
            t.text = e->text().toStdString();
            t.caret = e->cursorPosition();
            const EditText r = editor_.TextSetzen(f, t);
            if (r.selLength > 0) {
                applying_ = true;
                e->setText(qs(r.text));
                e->setSelection(r.selStart, r.selLength);
                applying_ = false;
            }
        });
    });
    return e;
}

QLineEdit* TStreckenElemEdit::decimalEdit(QWidget* parent, const char* name, QRect geo, LineDecimal f) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(geo);
    BindField(e, LineEditor::DezimalRegel(f));
    decimals_[f] = e;
    connect(e, &QLineEdit::textChanged, this, [this, e, f] {
        if (applying_) return;
        run([&] {
            EditText t;
            t.text = e->text().toStdString();
            t.caret = e->cursorPosition();
            editor_.DezimalAendern(f, t);
        });
    });
    e->installEventFilter(this);
    exits_[e] = [this, f] { editor_.DezimalVerlassen(f); };
    return e;
}

TColorCombo* TStreckenElemEdit::color(QWidget* parent, const char* name, QRect geo, LineColor f) {
    auto* c = new TColorCombo(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(geo);
    colors_[f] = c;
    connect(c, &TColorCombo::OnChange, this, [this, c, f] {
        if (!applying_) run([&] { editor_.FarbeSetzen(f, c->Color()); });
    });
    return c;
}

QTableWidget* TStreckenElemEdit::makeGrid(QWidget* page, LineGrid g, const char* name, QRect geo) {
    auto* t = new LineGridWidget(page);
    t->setObjectName(QString::fromLatin1(name));
    t->setGeometry(geo);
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
    connect(t, &QTableWidget::currentCellChanged, this, [this, g](int row, int, int prevRow, int) {
        if (applying_ || row < 0 || row == prevRow) return;
        run([&] { editor_.ZeileWaehlen(g, row + 1); });
    });
    connect(t, &QTableWidget::cellClicked, this, [this, g, t](int row, int col) {
        if (applying_) return;
        const TStrecke* s = editor_.Line();
        if (!s) return;
        const CellEditor kind = ZellenEditor(*s, g, row + 1, col);
        if (kind == CellEditor::Profil) {
            run([&] { editor_.GleisProfilOeffnen(row + 1); });
        } else if (kind != CellEditor::Keins) {
            // Selecting a cell opens its editor.
            if (QTableWidgetItem* it = t->item(row, col)) t->editItem(it);
        }
    });
    return t;
}

void TStreckenElemEdit::buildAnordnung(QWidget* p) {
    label(p, QStringLiteral("Strecke/System"), 8, 6);
    textEdit(p, "StrNameEdit", {8, 20, 200, 21}, LineText::Name);
    label(p, QStringLiteral("von Kilometer"), 8, 46);
    kmEdit(p, "kmAnfEdit", {8, 60, 90, 21}, KmFeld::Anfkm, true);
    label(p, QStringLiteral("bis Kilometer"), 110, 46);
    kmEdit(p, "kmEndeEdit", {110, 60, 90, 21}, KmFeld::Endekm, false);
    auto* lauf = new QGroupBox(QStringLiteral("Kilometrierung"), p);
    lauf->setObjectName(QStringLiteral("kmLaufRadioG"));
    lauf->setGeometry(8, 88, 192, 44);
    lauf->setEnabled(false);
    kmLauf_ = new QButtonGroup(this);
    auto* st = new QRadioButton(QStringLiteral("steigend"), lauf);
    auto* fa = new QRadioButton(QStringLiteral("fallend"), lauf);
    st->setGeometry(8, 18, 80, 20);
    fa->setGeometry(96, 18, 80, 20);
    kmLauf_->addButton(st, 0);
    kmLauf_->addButton(fa, 1);
    labelFehler_ = label(p, QString(), 8, 138, "LabelFehler");
    labelFehler_->setFixedWidth(200);
    QFont bold = labelFehler_->font();
    bold.setBold(true);
    labelFehler_->setFont(bold);
    labelFehler_->setStyleSheet(QStringLiteral("color: red"));

    label(p, QStringLiteral("Beszugssystem:"), 220, 6);
    cbBezugStr_ = new QComboBox(p);
    cbBezugStr_->setObjectName(QStringLiteral("CBBezugStr"));
    cbBezugStr_->setGeometry(220, 20, 200, 21);
    connect(cbBezugStr_, &QComboBox::activated, this, [this](int i) {
        if (!applying_) run([&] { editor_.BezugWaehlen(cbBezugStr_->itemText(i).toStdString()); });
    });
    streckeBezugButton_ = push(p, "StreckeBezugButton", QString(), {220, 20, 200, 23}, &LineEditor::BezugVerlassen);
    label(p, QStringLiteral("Bezugskilometer"), 220, 46);
    kmEdit(p, "BezugkmEdit", {220, 60, 90, 21}, KmFeld::Bezugkm, false);
    label(p, QStringLiteral("Startkilometer"), 330, 46);
    kmEdit(p, "StartkmEdit", {330, 60, 90, 21}, KmFeld::Startkm, false);
    buttonStreckeAus_ = push(p, "ButtonStreckeAus", QString(), {220, 96, 200, 23}, &LineEditor::StreckeAus);
    buttonStrLoe_ = push(p, "ButtonStrLoe", QString(), {220, 124, 200, 23}, &LineEditor::StrLoe);

    label(p, QStringLiteral("x    Ursprung   y"), 440, 6);
    numEdit(p, "NEStrTextX", {440, 20, 50, 21}, -2000, 2000, LineNum::StrTextX);
    numEdit(p, "NEStrTextY", {510, 20, 50, 21}, -2000, 2000, LineNum::StrTextY);
    label(p, QStringLiteral("Weite"), 440, 46);
    numEdit(p, "NEStrWeite", {440, 60, 50, 21}, -1000, 2000, LineNum::StrWeite);
    label(p, QStringLiteral("Texthöhe"), 510, 46);
    numEdit(p, "NEStrTextHoehe", {510, 60, 50, 21}, 0, 20, LineNum::StrTextHoehe);
    label(p, QStringLiteral("Farbe   Hint"), 600, 6);
    color(p, "StrTextColor", {600, 20, 40, 20}, LineColor::StrText);
    color(p, "StrTextColorHint", {650, 20, 40, 20}, LineColor::StrTextHint);
}

void TStreckenElemEdit::buildTablePage(QWidget* p, TableWidgets& w, LineGrid g, int gridWidth, const char* gridName,
                                       const char* prefix) {
    const std::string pre = prefix;
    w.grid = g;
    w.table = makeGrid(p, g, gridName, {8, 8, gridWidth, 161});
    const int x = 392;

    const bool deckend = g == LineGrid::Kappa || g == LineGrid::Gleis || g == LineGrid::Erder;
    if (g == LineGrid::Kappa || g == LineGrid::Gleis || g == LineGrid::Erder) {
        const LineNum fx = g == LineGrid::Kappa ? LineNum::NAx1Kappa
                           : g == LineGrid::Gleis ? LineNum::NAx1Gleise
                                                  : LineNum::NAx1Erder;
        w.x1.push_back(label(p, QStringLiteral("x1 Start"), x, 6));
        numEdit(p, ("NENAx1" + std::string(g == LineGrid::Gleis ? "Gleise" : pre)).c_str(), {x + 60, 4, 50, 20}, 0,
                1200, fx, &w.x1);
    }
    const LineNum fy = g == LineGrid::Kappa   ? LineNum::NAykmKappa
                       : g == LineGrid::Gleis ? LineNum::NAykmGleise
                       : g == LineGrid::Seil  ? LineNum::NAykmSeil
                       : g == LineGrid::Erder ? LineNum::NAykmErder
                                              : LineNum::NAykmFehl;
    w.ykm.push_back(label(p, QStringLiteral("y km Plan"), x, 30));
    numEdit(p, ("NENAykm" + std::string(g == LineGrid::Gleis ? "Gleise" : pre)).c_str(), {x + 60, 28, 50, 20},
            g == LineGrid::Kappa ? 0 : -200, 1200, fy, &w.ykm);

    if (deckend) {
        void (LineEditor::*teilen)() = nullptr;
        w.teilen = push(p, ("Button" + pre + "Teilen").c_str(), QString(), {x, 54, 140, 22}, teilen);
        w.zusam = push(p, ("Button" + pre + "Zusam").c_str(), QString(), {x, 78, 140, 22}, teilen);
        connect(w.teilen, &QPushButton::clicked, this, [this, g] { run([&] { editor_.Teilen(g); }); });
        connect(w.zusam, &QPushButton::clicked, this, [this, g] { run([&] { editor_.Zusammen(g); }); });
    } else {
        const bool seil = g == LineGrid::Seil;
        w.anf = push(p, ("Button" + pre + "Anf").c_str(), QString(), {x, 54, 140, 22},
                     seil ? &LineEditor::SeilAnf : &LineEditor::FehlAnf);
        w.einf = push(p, ("Button" + pre + "Einf").c_str(), QString(), {x, 78, 140, 22},
                      seil ? &LineEditor::SeilEinf : &LineEditor::FehlEinf);
        w.loe = push(p, ("Button" + pre + "Loe").c_str(), QString(), {x, 102, 140, 22},
                     seil ? &LineEditor::SeilLoe : &LineEditor::FehlLoe);
    }

    const int cx = 540;
    struct Flags {
        LineFlag bezug, anf, ende;
        const char *nb, *na, *ne;
        QString tb, ta, te;
    };
    Flags f;
    switch (g) {
    case LineGrid::Kappa:
        f = {LineFlag::KappaBezug, LineFlag::KaAnf, LineFlag::KaEnde, "CBKappaBezugZeigen", "CBKaAnfZeigen",
             "CBKaEndeZeigen", QStringLiteral("Bezugskm Kappa zeigen"), QStringLiteral("Anfang km Kappa zeigen"),
             QStringLiteral("Ende km Kappa zeigen")};
        break;
    case LineGrid::Gleis:
        f = {LineFlag::GleisBezug, LineFlag::GlAnf, LineFlag::GlEnde, "CBGleisBezugZeigen", "CBGlAnfZeigen",
             "CBGlEndeZeigen", QStringLiteral("Bezugs km Gleisanzahl zeigen"),
             QStringLiteral("Anfang km Gleisanzahl zeigen"), QStringLiteral("Ende km Gleisanzahl zeigen")};
        break;
    case LineGrid::Seil:
        f = {LineFlag::SeilBezug, LineFlag::SeilAnf, LineFlag::SeilEnde, "CBSeilBezugZeigen", "CBSeilAnfZeigen",
             "CBSeilEndeZeigen", QStringLiteral("Bezugs km Rückleitungsseile zeigen"),
             QStringLiteral("ersten Anfang km Rückleiterseile zeigen"),
             QStringLiteral("letztes Ende km Rückleiterseile zeigen")};
        break;
    case LineGrid::Erder:
        f = {LineFlag::ErderBezug, LineFlag::ErderAnf, LineFlag::ErderEnde, "CBErderBezugZeigen",
             "CBErderAnfZeigen", "CBErderEndeZeigen", QStringLiteral("Bezugs km Erdung zeigen"),
             QStringLiteral("Anfang km Erdung zeigen"), QStringLiteral("Ende km Erdung zeigen")};
        break;
    default:
        f = {LineFlag::FehlBezug, LineFlag::FehlBezug, LineFlag::FehlBezug, "CBFehlBezugZeigen", nullptr, nullptr,
             QStringLiteral("Bezugs km der Fehlstellen zeigen"), {}, {}};
        break;
    }
    w.cbBezug = check(p, f.nb, f.tb, {cx, 2, 250, 20}, f.bezug);
    if (f.na) {
        w.cbAnf = check(p, f.na, f.ta, {cx, 20, 250, 20}, f.anf);
        w.cbEnde = check(p, f.ne, f.te, {cx, 38, 250, 20}, f.ende);
    }
    int listTop = 62;
    if (g == LineGrid::Kappa) {
        auto* freq = new QGroupBox(QStringLiteral("FrequenzSystem"), p);
        freq->setObjectName(QStringLiteral("RadioGroupFreq"));
        freq->setGeometry(x, 104, 140, 40);
        radioFreq_ = new QButtonGroup(this);
        auto* f16 = new QRadioButton(QStringLiteral("16 2/3 Hz"), freq);
        auto* f50 = new QRadioButton(QStringLiteral("50 Hz"), freq);
        f16->setGeometry(6, 16, 72, 20);
        f50->setGeometry(80, 16, 56, 20);
        radioFreq_->addButton(f16, 0);
        radioFreq_->addButton(f50, 1);
        connect(radioFreq_, &QButtonGroup::idClicked, this, [this](int id) {
            if (!applying_) run([&] { editor_.FrequenzWaehlen(id); });
        });
        cbSystem_ = new QComboBox(p);
        cbSystem_->setObjectName(QStringLiteral("CBStreckeSystem"));
        cbSystem_->setGeometry(x, 146, 140, 20);
        for (const char* t : {"ein System", "zentral/16,7Hz", "dezentral/16,7Hz", "3.System/50Hz", "4.System/16,7Hz"})
            cbSystem_->addItem(QString::fromUtf8(t));
        connect(cbSystem_, &QComboBox::activated, this, [this](int i) {
            if (!applying_) run([&] { editor_.SystemWaehlen(i); });
        });
        check(p, "CCBSystemzeileAn", QStringLiteral("Extrazeile"), {cx, 58, 250, 20}, LineFlag::Systemzeile);
        listTop = 80;
    } else if (g == LineGrid::Gleis) {
        check(p, "CCBFahrltgAn", QStringLiteral("Mehrleiterberechnung"), {x, 104, 150, 20}, LineFlag::Mehrleiter);
    }
    w.fehler = new QListWidget(p);
    w.fehler->setObjectName(QString::fromStdString("LB" + std::string(g == LineGrid::Seil ? "Seile" : pre) + "Fehler"));
    w.fehler->setGeometry(cx, listTop, 249, 150 - listTop + 16);
    w.steig = label(p, QString(), 8, 170);
    w.steig->setObjectName(QString::fromStdString("Label" + std::string(g == LineGrid::Seil ? "Seile" : pre) + "Steig"));
    w.steig->setFixedWidth(380);
    QFont bold = w.steig->font();
    bold.setBold(true);
    w.steig->setFont(bold);
    w.steig->setStyleSheet(QStringLiteral("color: blue"));
}

void TStreckenElemEdit::buildOLA(QWidget* p) {
    makeGrid(p, LineGrid::OLA, "OLAGrid", {4, 2, 607, 160});
    const int x = 616;
    quelleAnf_ = push(p, "ButtonQuelleAnf", QString(), {x, 2, 170, 22}, &LineEditor::QuelleAnf);
    quelleLoe_ = push(p, "ButtonQuelleLoe", QString(), {x, 26, 170, 22}, &LineEditor::QuelleLoe);
    rauf_ = new QToolButton(p);
    rauf_->setObjectName(QStringLiteral("SpeedButtonrauf"));
    rauf_->setArrowType(Qt::DownArrow);
    rauf_->setGeometry(x, 50, 22, 22);
    connect(rauf_, &QToolButton::clicked, this, [this] { run([&] { editor_.Rauf(); }); });
    runter_ = new QToolButton(p);
    runter_->setObjectName(QStringLiteral("SpeedButtonrunter"));
    runter_->setArrowType(Qt::UpArrow);
    runter_->setGeometry(x + 24, 50, 22, 22);
    connect(runter_, &QToolButton::clicked, this, [this] { run([&] { editor_.Runter(); }); });
    leiterZahl_ = label(p, QString(), x + 52, 48, "LabelOLALeiterZahl");
    leiterZahl_->setFixedWidth(110);
    seilZahl_ = label(p, QString(), x + 52, 62, "LabelRRuckleiterZahl");
    seilZahl_->setFixedWidth(110);
    label(p, QStringLiteral("Kabeltiefe"), x, 80);
    decimalEdit(p, "EditKabeltiefe", {x + 60, 78, 50, 20}, LineDecimal::Kabeltiefe);
    check(p, "CCBKabelAn", QStringLiteral("Kabel 1. Abschnitt zeigen"), {x, 100, 170, 20}, LineFlag::KabelAn);
    push(p, "ButtonNeuSetzen", QStringLiteral("neu zweigl."), {x, 122, 80, 22}, &LineEditor::NeuSetzen);
    cbKopie_ = new QComboBox(p);
    cbKopie_->setObjectName(QStringLiteral("CBOLAKopie"));
    cbKopie_->setGeometry(x + 86, 122, 84, 22);
    connect(cbKopie_, &QComboBox::activated, this, [this](int i) {
        if (!applying_) run([&] { editor_.KopieWaehlen(i); });
    });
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
    check(p, "CCBBildNull", QStringLiteral("x  Fahrstrom  y"), {6, 4, 120, 20}, LineFlag::BildNull);
    numEdit(p, "NENAxOLA", {6, 26, 46, 20}, -2000, 2000, LineNum::NAxOLA, &fenster_);
    numEdit(p, "NENAyOLA", {70, 26, 46, 20}, -2000, 2000, LineNum::NAyOLA, &fenster_);
    color(p, "ColorOLAVBild", {134, 26, 40, 20}, LineColor::OLAVBild);
    label(p, QStringLiteral("Fahrstrom"), 134, 8);

    rgVerbBild_ = new QGroupBox(QStringLiteral("Profilanzeige verknüpfen"), p);
    rgVerbBild_->setObjectName(QStringLiteral("RGVerbBild"));
    rgVerbBild_->setGeometry(180, 2, 108, 76);
    verbBild_ = new QButtonGroup(this);
    const char* verb[] = {"freie Lage", "horiz. anhängen", "vertikal anhängen"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(verb[i]), rgVerbBild_);
        r->setGeometry(4, 16 + 19 * i, 102, 18);
        verbBild_->addButton(r, i);
    }
    connect(verbBild_, &QButtonGroup::idClicked, this, [this](int id) {
        if (!applying_) run([&] { editor_.VerbBildWaehlen(id); });
    });

    auto* fenster = new QGroupBox(p);
    fenster->setObjectName(QStringLiteral("GBOLAFenster"));
    fenster->setGeometry(4, 50, 172, 64);
    fenster_.push_back(fenster);
    label(fenster, QStringLiteral("Fensterhöhe"), 4, 4);
    numEdit(fenster, "NEOLAHoehe", {4, 18, 30, 18}, 0, 50, LineNum::OLAHoehe);
    label(fenster, QStringLiteral("Breite"), 72, 4);
    numEdit(fenster, "NEOLABreite", {72, 18, 30, 18}, 0, 130, LineNum::OLABreite);
    label(fenster, QStringLiteral("Abstand"), 124, 4);
    numEdit(fenster, "NEOLAAbstand", {124, 18, 30, 18}, 0, 100, LineNum::OLAAbstand);
    label(fenster, QStringLiteral("Horizonthöhe"), 4, 42);
    numEdit(fenster, "NEOLAGleis", {76, 40, 34, 18}, 0, 30, LineNum::OLAGleis);

    labelBild_ = label(p, QString(), 6, 118, "LabelBild");
    labelBild_->setFixedWidth(160);
    bildAb_ = new QToolButton(p);
    bildAb_->setObjectName(QStringLiteral("SBBildAb"));
    bildAb_->setArrowType(Qt::LeftArrow);
    bildAb_->setGeometry(170, 116, 22, 20);
    connect(bildAb_, &QToolButton::clicked, this, [this] { run([&] { editor_.BildAb(); }); });
    bildAuf_ = new QToolButton(p);
    bildAuf_->setObjectName(QStringLiteral("SBBildAuf"));
    bildAuf_->setArrowType(Qt::RightArrow);
    bildAuf_->setGeometry(194, 116, 22, 20);
    connect(bildAuf_, &QToolButton::clicked, this, [this] { run([&] { editor_.BildAuf(); }); });
    bildFinden_ = push(p, "ButtonBildFinden", QStringLiteral("Profil finden"), {6, 134, 90, 20},
                       &LineEditor::BildFinden);
    auto* trog = push(p, "Button1", QStringLiteral("Tunnel/Trog"), {100, 134, 90, 20}, nullptr);
    connect(trog, &QPushButton::clicked, this, [this] { TrogDialog(this)->show(); });

    gbSpiegel_ = new QGroupBox(p);
    gbSpiegel_->setObjectName(QStringLiteral("GBOLASpiegel"));
    gbSpiegel_->setGeometry(4, 154, 284, 52);
    cbSpiegel_ = new QComboBox(gbSpiegel_);
    cbSpiegel_->setObjectName(QStringLiteral("CBOLASpiegel"));
    cbSpiegel_->setGeometry(4, 14, 80, 18);
    connect(cbSpiegel_, &QComboBox::activated, this, [this](int i) {
        if (!applying_) run([&] { editor_.SpiegelWaehlen(i); });
    });
    push(gbSpiegel_, "ButtonBildVersatzfinden", QStringLiteral("finden"), {88, 14, 44, 18},
         &LineEditor::BildVersatzFinden);
    labelBildBezug_ = label(gbSpiegel_, QString(), 138, 16, "LabelBildBezug");
    labelBildBezug_->setFixedWidth(142);
    versatz_.push_back(label(gbSpiegel_, QStringLiteral("Seitenversatz"), 4, 34, "LabelAbstandBezug"));
    versatz_.push_back(decimalEdit(gbSpiegel_, "EditxOLABezug", {76, 32, 44, 17}, LineDecimal::xOLABezug));
    versatz_.push_back(label(gbSpiegel_, QStringLiteral("Höhenversatz"), 138, 34, "LabelhoeheBezug"));
    versatz_.push_back(decimalEdit(gbSpiegel_, "EdityOLABezug", {210, 32, 44, 17}, LineDecimal::yOLABezug));
    p->hide();
}

void TStreckenElemEdit::buildStrecke(QWidget* p) {
    label(p, QStringLiteral("Strecke links"), 8, 6);
    textEdit(p, "EditStreckeLi", {8, 20, 160, 21}, LineText::StreckeLi);
    textEdit(p, "EditStreckeLi2", {8, 44, 160, 21}, LineText::StreckeLi2);
    label(p, QStringLiteral("Strecke rechts"), 180, 6);
    textEdit(p, "EditStreckeRe", {180, 20, 160, 21}, LineText::StreckeRe);
    textEdit(p, "EditStreckeRe2", {180, 44, 160, 21}, LineText::StreckeRe2);
    label(p, QStringLiteral("StreckeX"), 360, 6);
    numEdit(p, "NEPlanStrX", {360, 20, 50, 21}, -1000, 1200, LineNum::PlanStrX);
    label(p, QStringLiteral("StreckeY"), 440, 6);
    numEdit(p, "NEPlanStrY", {440, 20, 50, 21}, -1000, 1000, LineNum::PlanStrY);
    label(p, QStringLiteral("Streckenlänge"), 360, 48);
    numEdit(p, "NEPlanStrW", {360, 62, 50, 21}, -1200, 1200, LineNum::PlanStrW);
    // The second column clears the first one's longer caption.
    label(p, QStringLiteral("Abstand Rand"), 440, 48);
    numEdit(p, "NEPlanStrA", {440, 62, 50, 21}, -1000, 1200, LineNum::PlanStrA);
    label(p, QStringLiteral("Farbe   Hint"), 510, 6);
    color(p, "ColorPlanStrecke", {510, 20, 40, 20}, LineColor::PlanStrecke);
    color(p, "ColorPlanStreckH", {560, 20, 40, 20}, LineColor::PlanStreckH);
    check(p, "CBliBezugLinie", QStringLiteral("linke Bezugslinie"), {8, 80, 160, 20}, LineFlag::liBezugLinie);
    check(p, "CBreBezugLinie", QStringLiteral("rechte Bezugslinie"), {180, 80, 160, 20}, LineFlag::reBezugLinie);
}

// ---------------------------------------------------------------- opening and closing

void TStreckenElemEdit::Edit(TStrecke* FO, TStrecke* FStrecke, TSignal* SKette, TGleis* GKette, TTeilVerb* TKette,
                             TStempel* ZKette, TSchriftfeld* YSchrift, std::int32_t SBreite, std::int32_t Shoehe,
                             std::int32_t SX, std::int32_t SY, std::int32_t KTMZ, bool Anzeige,
                             LineEditor::TVAktu tvAktu) {
    editor_.maxGrenzeX = GlobalPrintSettings().maxGrenzeX;
    editor_.maxGrenzeY = GlobalPrintSettings().maxGrenzeY;
    PreviewEdited edited;
    edited.KO = FO;
    PreviewChains chains;
    chains.GPette = GKette;
    chains.SPette = SKette;
    chains.TPette = TKette;
    chains.FPette = FStrecke;
    chains.ZPette = ZKette;
    chains.YSch = YSchrift;
    GFlaecheSetzen(6, SBreite, Shoehe, SX, SY, Anzeige, edited, chains);
    run([&] {
        editor_.Begin(FO, FStrecke, KTMZ, Anzeige, [TKette, tvAktu = std::move(tvAktu)](const TStrecke& s) {
            if (tvAktu) TVsDerStrecke(TKette, s.FIndex, tvAktu);
        });
    });
    exec();
    Close();
}

void TStreckenElemEdit::Open(TStrecke* FO, PlanDocument& doc, std::int32_t SX, std::int32_t SY) {
    editor_.maxGrenzeX = GlobalPrintSettings().maxGrenzeX;
    editor_.maxGrenzeY = GlobalPrintSettings().maxGrenzeY;
    PreviewEdited edited;
    edited.KO = FO;
    GFlaecheSetzen(6, doc, SX, SY, edited);
    run([&] {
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
    run([&] { editor_.End(); });
}

void TStreckenElemEdit::accept() {
    // "alles klar" does not close while a km is being typed.
    if (!editor_.View().okCloses && !editor_.CloseRequested()) return;
    TQuellEdit::accept();
}

bool TStreckenElemEdit::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        auto it = exits_.find(watched);
        if (it != exits_.end() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            auto op = it->second;
            run(op);
        }
    }
    return TQuellEdit::eventFilter(watched, e);
}

// ---------------------------------------------------------------- operations and view

void TStreckenElemEdit::run(const std::function<void()>& op) {
    try {
        op();
    } catch (const std::exception& ex) {
        applying_ = true;
        apply();
        applying_ = false;
        showErrorBox(this, QString::fromStdString(ex.what()));
        return;
    }
    apply();
    if (auto r = editor_.TakePreviewRequest()) GFlaecheVerschieben(r->zoom, r->centre.X, r->centre.Y);
    GrundFlaeche()->update();
    if (editor_.CloseRequested() && isVisible()) TQuellEdit::accept();
}

void TStreckenElemEdit::cellCommitted(LineGrid g, int row, int col, const QString& text, int index) {
    std::string hinweis;
    run([&] {
        const TStrecke* s = editor_.Line();
        if (!s) return;
        switch (ZellenEditor(*s, g, row, col)) {
        case CellEditor::Klasse: editor_.GleisKlasseWaehlen(row, index); break;
        case CellEditor::LtgArt: editor_.LeiterTypWaehlen(row, index); break;
        default: hinweis = editor_.ZelleSetzen(g, row, col, text.toStdString()); break;
        }
    });
    if (!hinweis.empty()) showErrorBox(this, qs(hinweis));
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
    const TStrecke* s = editor_.Line();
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
            const CellEditor kind = s ? ZellenEditor(*s, g, r, c) : CellEditor::Keins;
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

void TStreckenElemEdit::applyTable(TableWidgets& w, const TablePageView& v) {
    applyGrid(w.table, w.grid, v.grid);
    QStringList fehler;
    for (const std::string& f : v.fehler) fehler << qs(f);
    w.fehler->clear();
    w.fehler->addItems(fehler);
    w.steig->setText(qs(v.steig));
    auto cb = [](QCheckBox* c, const CheckView& cv) {
        if (!c) return;
        c->setChecked(cv.checked);
        c->setVisible(cv.visible);
        c->setEnabled(cv.enabled);
    };
    cb(w.cbBezug, v.cbBezug);
    cb(w.cbAnf, v.cbAnf);
    cb(w.cbEnde, v.cbEnde);
    auto bt = [](QPushButton* b, const ButtonView& bv) {
        if (!b) return;
        b->setText(qs(bv.caption));
        b->setVisible(bv.visible);
    };
    bt(w.teilen, v.btnTeilen);
    bt(w.zusam, v.btnZusam);
    bt(w.anf, v.btnAnf);
    bt(w.einf, v.btnEinf);
    bt(w.loe, v.btnLoe);
    for (QWidget* x : w.x1) x->setVisible(v.neX1.visible);
    for (QWidget* y : w.ykm) y->setVisible(v.neYkm.visible);
}

void TStreckenElemEdit::apply() {
    const bool was = applying_;
    applying_ = true;
    const LineDialogView v = editor_.View();
    setWindowTitle(qs(v.caption));
    for (int i = 0; i < kLinePageCount; ++i) pages_->setTabText(i, qs(v.pageCaptions[std::size_t(i)]));
    pages_->setCurrentIndex(int(v.activePage));

    // A number edit keeps its text while it reads as the value shown.
    auto setNum = [&](LineNum f, std::int32_t value) {
        TNumEdit* e = nums_.at(f);
        std::string t = e->text().toStdString();
        // A refused text stays while the kept number is the one shown.
        const std::int32_t shown = e->Refused() ? e->LastGood() : NumEditRead(t);
        if (e->text().isEmpty() || shown != value) e->setNumber(value);
    };
    auto setText = [](QLineEdit* e, const std::string& s) {
        if (e->text() != qs(s)) e->setText(qs(s));
    };
    auto setEdit = [](QLineEdit* e, const EditText& t, bool silver = false) {
        if (e->text() != qs(t.text)) {
            e->setText(qs(t.text));
            e->setCursorPosition(t.caret);
        }
        e->setStyleSheet(silver ? QStringLiteral("background: silver") : QString());
    };
    auto setFlag = [&](LineFlag f, bool on) { flags_.at(f)->setChecked(on); };

    // "Anordnung"
    setText(texts_.at(LineText::Name), v.strName);
    colors_.at(LineColor::StrText)->setColor(v.strTextColor);
    colors_.at(LineColor::StrTextHint)->setColor(v.strTextColorHint);
    setNum(LineNum::StrTextX, v.textX);
    setNum(LineNum::StrTextY, v.textY);
    setNum(LineNum::StrTextHoehe, v.textHoehe);
    setNum(LineNum::StrWeite, v.weite);
    const KmFeld km[] = {KmFeld::Anfkm, KmFeld::Endekm, KmFeld::Startkm, KmFeld::Bezugkm};
    for (int i = 0; i < 4; ++i) setEdit(kms_.at(km[i]), v.kmTexts[std::size_t(i)], v.kmSilver[std::size_t(i)]);
    labelFehler_->setText(qs(v.labelFehler));
    kmLauf_->button(v.kmLauf)->setChecked(true);
    cbBezugStr_->clear();
    for (const std::string& b : v.bezugItems) cbBezugStr_->addItem(qs(b));
    ShowOwnText(cbBezugStr_);
    cbBezugStr_->setEditText(qs(v.bezugText));
    cbBezugStr_->setVisible(v.bezugComboVisible);
    streckeBezugButton_->setText(qs(v.bezugButton.caption));
    streckeBezugButton_->setVisible(v.bezugButton.visible);
    buttonStreckeAus_->setText(qs(v.streckeAusCaption));
    buttonStrLoe_->setText(qs(v.strLoeCaption));

    // Table pages
    applyTable(kappa_, v.kappa);
    applyTable(gleis_, v.gleis);
    applyTable(seil_, v.seil);
    applyTable(erder_, v.erder);
    applyTable(fehl_, v.fehl);
    setNum(LineNum::NAx1Kappa, v.kappa.neX1.value);
    setNum(LineNum::NAykmKappa, v.kappa.neYkm.value);
    setNum(LineNum::NAx1Gleise, v.gleis.neX1.value);
    setNum(LineNum::NAykmGleise, v.gleis.neYkm.value);
    setNum(LineNum::NAykmSeil, v.seil.neYkm.value);
    setNum(LineNum::NAx1Erder, v.erder.neX1.value);
    setNum(LineNum::NAykmErder, v.erder.neYkm.value);
    setNum(LineNum::NAykmFehl, v.fehl.neYkm.value);
    if (QAbstractButton* b = radioFreq_->button(v.freq)) b->setChecked(true);
    cbSystem_->setCurrentIndex(v.system);
    setFlag(LineFlag::Systemzeile, v.systemzeile);
    setFlag(LineFlag::Mehrleiter, v.mehrleiter);

    // "Fahrleitung"
    applyGrid(grids_.at(LineGrid::OLA), LineGrid::OLA, v.ola);
    quelleLoe_->setText(qs(v.quelleLoe.caption));
    quelleLoe_->setVisible(v.quelleLoe.visible);
    quelleAnf_->setText(qs(v.quelleAnf.caption));
    quelleAnf_->setVisible(v.quelleAnf.visible);
    rauf_->setVisible(v.rauf);
    runter_->setVisible(v.runter);
    leiterZahl_->setText(qs(v.leiterZahl));
    seilZahl_->setText(qs(v.seilZahl));
    setEdit(decimals_.at(LineDecimal::Kabeltiefe), v.kabeltiefe);
    setFlag(LineFlag::KabelAn, v.kabelAn);
    cbKopie_->clear();
    for (const std::string& k : v.kopieItems) cbKopie_->addItem(qs(k));
    ShowOwnText(cbKopie_);
    cbKopie_->setEditText(qs(v.kopieText));

    // Panel
    panelOLA_->setVisible(v.panelVisible);
    if (v.panelVisible) panelOLA_->raise();
    setFlag(LineFlag::BildNull, v.bildNull);
    setNum(LineNum::NAxOLA, v.naxOLA.value);
    setNum(LineNum::NAyOLA, v.nayOLA.value);
    for (QWidget* w : fenster_) w->setVisible(v.fensterVisible);
    setNum(LineNum::OLAHoehe, v.olaHoehe);
    setNum(LineNum::OLABreite, v.olaBreite);
    setNum(LineNum::OLAGleis, v.olaGleis);
    setNum(LineNum::OLAAbstand, v.olaAbstand);
    rgVerbBild_->setVisible(v.verbVisible);
    if (QAbstractButton* b = verbBild_->button(v.verbIndex)) b->setChecked(true);
    labelBild_->setText(qs(v.labelBild));
    bildAb_->setVisible(v.bildAb);
    bildAuf_->setVisible(v.bildAuf);
    bildFinden_->setVisible(v.bildFinden);
    colors_.at(LineColor::OLAVBild)->setColor(v.olaVFarbe);
    gbSpiegel_->setVisible(v.spiegelVisible);
    gbSpiegel_->setTitle(qs(v.spiegelCaption));
    cbSpiegel_->clear();
    for (const std::string& k : v.spiegelItems) cbSpiegel_->addItem(qs(k));
    ShowOwnText(cbSpiegel_);
    cbSpiegel_->setEditText(qs(v.spiegelText));
    labelBildBezug_->setText(qs(v.labelBildBezug));
    for (QWidget* w : versatz_) w->setVisible(v.versatzVisible);
    setEdit(decimals_.at(LineDecimal::xOLABezug), v.xBezug);
    setEdit(decimals_.at(LineDecimal::yOLABezug), v.yBezug);

    // "Strecke"
    setText(texts_.at(LineText::StreckeLi), v.streckeLi);
    setText(texts_.at(LineText::StreckeLi2), v.streckeLi2);
    setText(texts_.at(LineText::StreckeRe), v.streckeRe);
    setText(texts_.at(LineText::StreckeRe2), v.streckeRe2);
    setNum(LineNum::PlanStrX, v.planX);
    setNum(LineNum::PlanStrY, v.planY);
    setNum(LineNum::PlanStrW, v.planW);
    setNum(LineNum::PlanStrA, v.planA);
    colors_.at(LineColor::PlanStrecke)->setColor(v.planV);
    colors_.at(LineColor::PlanStreckH)->setColor(v.planH);
    setFlag(LineFlag::liBezugLinie, v.liBezug);
    setFlag(LineFlag::reBezugLinie, v.reBezug);
    applying_ = was;
}

} // namespace beb::gui
