#include "gui/tv/tv_editor_dialog.h"
#include "gui/print/print_settings.h"

#include "core/plan/plan_document.h"
#include "gui/app/messages.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/controls/colorcombo.h"
#include "gui/controls/numedit.h"
#include "gui/controls/qstr.h"

#include <QApplication>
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
#include <optional>

namespace beb::gui {

using C = TVCtl;

namespace {

constexpr C kCellEditors[] = {C::EditBezAE, C::EditkmAb, C::EditAbstand};

} // namespace

TTVElemEdit::TTVElemEdit(QWidget* parent) : TQuellEdit(parent) {
    editor_.SetPrintSettings(&GlobalPrintSettings()); // the application's, as the options dialog sets them
    // The editor says which refused values it holds; a field left outside its
    // bounds goes back without a word of its own.
    binder_ = std::make_unique<EditorBinder<TVEditor>>(editor_, FieldCheck::Restore);
    binder_->showMessage = [this](const EditorMessage& m) { showEditorMessage(this, m); };
    binder_->showError = [this](const QString& text) { showErrorBox(this, text); };
    binder_->shown = [this](const TVView& v) { showRest(v); };
    binder_->close = [this](bool) {
        if (isVisible()) OKButton()->click();
    };
    binder_->active = [this] { return open_ && editor_.IsOpen(); };
    setObjectName(QStringLiteral("TVElemEdit"));
    resize(1128, 535);
    QFont f(resolveFontFamily("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    build();
    bindAll();
}

QWidget* TTVElemEdit::Control(const std::string& name) const {
    const std::optional<TVCtl> c = TVCtlByName(name);
    return c ? Control(*c) : nullptr;
}

// ---- building ----

namespace {

// Builds the widgets in place; a widget named as one of the editor's
// controls becomes that control's.
struct Builder {
    std::array<QWidget*, std::size_t(TVCtl::Count)>& widgets;
    std::array<TNumUpDown*, std::size_t(TVCtl::Count)>& upDowns;

    template <class W> W* reg(W* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        if (const std::optional<TVCtl> c = TVCtlByName(name)) widgets[std::size_t(*c)] = w;
        return w;
    }
    QLabel* label(QWidget* p, const char* name, const char* text, int x, int y, int w = 0) {
        auto* l = reg(new QLabel(QString::fromUtf8(text), p), name);
        l->move(x, y);
        if (w > 0)
            l->resize(w, 14);
        else
            l->adjustSize();
        return l;
    }
    QPushButton* button(QWidget* p, const char* name, const char* text, QRect g) {
        auto* b = reg(new QPushButton(QString::fromUtf8(text), p), name);
        b->setGeometry(g);
        b->setAutoDefault(false);
        return b;
    }
    QCheckBox* check(QWidget* p, const char* name, const char* text, int x, int y, int w = 0) {
        auto* c = reg(new QCheckBox(QString::fromUtf8(text), p), name);
        c->move(x, y);
        if (w > 0)
            c->resize(w, 17);
        else
            c->adjustSize();
        return c;
    }
    QComboBox* combo(QWidget* p, const char* name, QRect g, bool editable = false) {
        auto* c = reg(new QComboBox(p), name);
        c->setGeometry(g);
        c->setEditable(editable);
        return c;
    }
    QLineEdit* edit(QWidget* p, const char* name, QRect g) {
        auto* e = reg(new QLineEdit(p), name);
        e->setGeometry(g);
        return e;
    }
    // A whole-number edit with its up-down on the right; the range is the view's.
    TNumEdit* number(QWidget* p, const char* name, int x, int y, int w) {
        auto* e = reg(new TNumEdit(p), name);
        e->setGeometry(x, y, w, 19);
        auto* ud = new TNumUpDown(e, p);
        ud->setObjectName(QString::fromLatin1(name).replace(0, 2, QStringLiteral("UpD")));
        ud->setGeometry(x + w, y, 13, 19);
        ud->Up()->setGeometry(0, 0, 13, 10);
        ud->Down()->setGeometry(0, 10, 13, 9);
        if (const std::optional<TVCtl> c = TVCtlByName(name)) upDowns[std::size_t(*c)] = ud;
        return e;
    }
    QGroupBox* radio(QWidget* p, const char* name, const char* title, QRect g, std::initializer_list<const char*> items,
                     int columns) {
        auto* box = reg(new QGroupBox(QString::fromUtf8(title), p), name);
        box->setGeometry(g);
        auto* group = new QButtonGroup(box);
        group->setObjectName(QStringLiteral("buttons"));
        int i = 0;
        const int n = int(items.size());
        const int rows = (n + columns - 1) / columns;
        const int cw = (g.width() - 12) / columns;
        const int rh = std::max(15, (g.height() - 18) / std::max(1, rows));
        for (const char* t : items) {
            auto* r = new QRadioButton(QString::fromUtf8(t), box);
            r->setGeometry(6 + (i / rows) * cw, 15 + (i % rows) * rh, cw, 16);
            group->addButton(r, i);
            ++i;
        }
        return box;
    }
};

void BuildMark(Builder& b, QWidget* p, int x, int y, const char* const* n);

} // namespace

void TTVElemEdit::build() {
    Builder b{widgets_, upDowns_};
    b.label(this, "LabelFehlerliste", "Fehlerliste", 655, 4);
    auto* fehler = b.reg(new QListWidget(this), "ListBoxFehler");
    fehler->setGeometry(655, 18, 329, 129);
    fehler->setProperty("helpContext", 402);

    auto* erg = b.reg(new QGroupBox(this), "GBUErg");
    erg->setGeometry(512, 150, 472, 200);
    b.label(erg, "LabelAbsAnz", "", 8, 16, 220);
    b.label(erg, "LabelAbverhAnz", "", 8, 30, 220);
    b.label(erg, "LabelXAnz", "", 240, 16, 220);
    b.label(erg, "LabelMAnz", "", 240, 30, 220);
    b.label(erg, "LabelRfKennzahl", "", 8, 46, 456);
    b.label(erg, "LabelRfAbschnitte", "", 8, 60, 300);
    b.label(erg, "LabelFeldstark", "", 8, 74, 300);
    auto* rf = b.label(erg, "LabelrFFehlerAnz", "", 8, 88, 456);
    rf->hide();
    results_ = b.reg(new QTableWidget(4, 10, erg), "SpannungsGrid");
    results_->setGeometry(6, 108, 460, 4 * 16 + 4);
    results_->horizontalHeader()->hide();
    results_->horizontalHeader()->setDefaultSectionSize(40);
    results_->verticalHeader()->hide();
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setSelectionMode(QAbstractItemView::NoSelection);
    results_->setProperty("helpContext", 401);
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

    b.label(this, "LabelTVEnde", "", 512, 352, 200);
    auto* fs = b.label(this, "LabelFehlerStrom", "", 720, 352, 260);
    QFont bold = fs->font();
    bold.setBold(true);
    fs->setFont(bold);

    pages_ = b.reg(new QTabWidget(this), "PageControlTV");
    pages_->setGeometry(8, 364, 1113, 169);
    pages_->setProperty("helpContext", 400);
    auto page = [&](const char* name, const char* caption) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        pages_->addTab(w, QString::fromUtf8(caption));
        return w;
    };
    buildAnordnung(page("TVAnordnung", "Anordnung"));
    buildFahrstrom(page("TVFahrstrom", "Fahrstrom/Ufw"));
    buildKurzschluss(page("TVKurzschluss", "Kurzschluss"));
    buildAbstand(page("TVAbstand", "Abstand"));
}

void TTVElemEdit::buildAnordnung(QWidget* p) {
    Builder b{widgets_, upDowns_};
    b.label(p, "StrnrLabel", "Teilverbindung", 8, 4);
    b.edit(p, "TVNameEdit", {8, 18, 160, 20});
    b.label(p, "LabelBezx", "x TeilVerbindung y", 8, 42);
    b.number(p, "NETextX", 8, 56, 45);
    b.number(p, "NETextY", 80, 56, 45);
    b.label(p, "LabelWeite", "Weite", 8, 80);
    b.number(p, "NETextW", 8, 94, 45);
    b.label(p, "Label7", "Farbe   Hint", 80, 80);
    b.reg(new TColorCombo(p), "ColorTV")->setGeometry(80, 94, 40, 20);
    b.reg(new TColorCombo(p), "ColorTVHint")->setGeometry(124, 94, 40, 20);

    b.label(p, "LabelTVNr", "TV Nummer", 180, 4, 170);
    b.combo(p, "CBTVNr", {180, 18, 100, 20});
    b.edit(p, "EditTVNr", {290, 18, 40, 20})->hide();
    b.combo(p, "CBTVStreckeBezug", {180, 42, 200, 20});
    b.button(p, "StreckenwahlButton", "Streckenwahl", {180, 42, 200, 22})
        ->setStyleSheet(QStringLiteral("padding: 0px"));
    b.button(p, "ButtonTVLoe", "", {180, 70, 200, 22});
    b.button(p, "ButtonTVAus", "Aus", {180, 96, 200, 22});

    b.label(p, "LabelSigElem", "Signale, Stellwerke, Achszähler der Teilverbindung", 388, 4, 248);
    b.reg(new QListWidget(p), "ListBoxSignal")->setGeometry(388, 18, 140, 66);
    b.button(p, "SignallosButton", "löschen", {532, 18, 82, 40})->hide();
    b.label(p, "LabelSigneu", "neue Sign. usw hinzufügen", 388, 88, 230);
    auto* frei = b.combo(p, "CBSignalFrei", {388, 102, 150, 20});
    frei->setMaxVisibleItems(12);
    b.label(p, "LabelSigSteig", "", 388, 125, 230);

    auto* g = b.reg(new QGroupBox(QStringLiteral("Feldstärkeberechnung mehrerer TV "), p), "GBreTVli");
    // Wide enough for its title with the network ("..., TV1 vom zenralen Netz").
    g->setGeometry(636, 0, 312, 142);
    b.label(g, "LabelTVLinks", "linken Erdpunkt hinzufügen", 6, 14, 300);
    b.label(g, "LabelliErderg", "nichts gewählt", 6, 28, 80);
    b.combo(g, "CBTVLinks", {6, 42, 130, 20});
    b.button(g, "ButtonTVLinksLoe", "loe", {6, 42, 188, 20});
    // Tall enough for both choices below its title.
    b.radio(g, "RGLangPlus", "Kabelreduktionslänge", {6, 62, 188, 46},
            {"Addition der TV-Länge", "parallele TV ohne Addition"}, 1);
    b.check(g, "CBTVrechts", "rechter Erdpunkt außerhalb der TV vorhanden", 6, 108, 300);
    b.check(g, "CBGegenlauf", "Strom gegenläufig", 6, 124, 190);

    auto* gt = b.reg(new QGroupBox(QStringLiteral("Grafik ändern "), p), "GBgrafTabelle");
    gt->setGeometry(952, 0, 154, 74);
    b.label(gt, "LabelTabHoehe", "Tabellenhöhe", 6, 16);
    b.number(gt, "NEzwgraf", 90, 13, 40);
    b.label(gt, "LabelSpaltBreit", "Spaltenbreite", 6, 36);
    b.number(gt, "NEzwschritt", 90, 33, 40);
    b.label(gt, "LabelBezGleis", "Bezugsgleis", 6, 56);
    b.button(gt, "SBGleisRunter", "▼", {90, 53, 20, 18});
    b.button(gt, "SBGleisRauf", "▲", {112, 53, 20, 18});
    b.radio(p, "RBTVTextAnzeige", "Textanzeige", {952, 76, 154, 48}, {"vor d. Gleislinie", "unter der GL"}, 1);
    b.check(p, "CBStreckeinTV", "Strecke in Tabelle anzeigen", 952, 126, 156);
}

void TTVElemEdit::buildFahrstrom(QWidget* p) {
    Builder b{widgets_, upDowns_};
    b.check(p, "CBBStrom", "Fahrstrom", 8, 4);
    b.combo(p, "CBBildIB", {8, 22, 170, 20});
    b.label(p, "LabelIFF", "IF", 8, 50);
    b.edit(p, "EditIB", {30, 47, 60, 19});
    b.label(p, "LabelIB", "kA", 95, 50);
    b.label(p, "LabelIBOrt", "Ort", 8, 74);
    b.edit(p, "EditkmIB", {30, 71, 60, 19});
    b.label(p, "LabelIBkm", "km", 95, 74);
    b.edit(p, "EditIB2", {120, 47, 50, 19})->hide();
    b.label(p, "LabelIFF2", "", 120, 70)->hide();
    b.label(p, "LabelIB2", "", 120, 70)->hide();
    b.check(p, "CCBKoppelF", "Koppelfaktor", 120, 74)->hide();
    b.label(p, "LabelKoppel", "", 120, 90)->hide();
    b.label(p, "LabelIFKopp", "", 120, 90)->hide();
    b.label(p, "LabelFahrleitung", "Fahrleitung", 8, 98);
    b.combo(p, "CBTVFahrleitung", {8, 112, 170, 20}, true);
    b.edit(p, "EditFahrleitung", {8, 112, 10, 19})->hide();

    auto* g = b.reg(new QGroupBox(QStringLiteral("x Stromtabelle y"), p), "GBStromAnz");
    g->setGeometry(190, 0, 150, 66);
    b.check(g, "CBStromZeigen", "", 6, 20);
    b.number(g, "NENAxStrom", 28, 18, 45);
    b.number(g, "NENAyStrom", 88, 18, 45);
    b.label(p, "LabelykmNahBereich", "y km Plan Nahbereiche", 190, 74);
    b.number(p, "NENAykmNahBereich", 190, 88, 45);

    static const char* const ufw[] = {
        "CBUfw", "Standort Ufw", "EditkmUfw", nullptr, "CCBLinieUfw", "Anzeige NahbereichsabstandLinie Ufw",
        "LabelkmNahUfwli", "LabelkmNahUfwre", "LabelxPlanMiUfw", "LabelxPlanUfw", "x Plan Ufw",
        "LabelVersatzlinksUfw", "NENAxliVersatzUfw", "LabelVersatzmitteUfw", "NENAxMiVersatzUfw",
        "LabelVersatzmitteUfw2", "LabelVersatzrechtsUfw", "NENAxreVersatzUfw", "LabelyPlanUfw", "y Plan Ufw",
        "NENAyVersatzUfw", "CCBSSSUfw", "Anzeige Ufw", "LabelySSSUfw", "y Plan Anzeige Ufw", "NENAySSSUfw", nullptr,
        "LabelUfwkm", "km", nullptr, nullptr, nullptr, nullptr};
    BuildMark(b, p, 360, 0, ufw);
}

void TTVElemEdit::buildKurzschluss(QWidget* p) {
    Builder b{widgets_, upDowns_};
    static const char* const ks1[] = {
        "CBKS1", "Kurzschlußstrom", "EditkmIK", "EditIK", "CCBLinieKS1", "Anzeige NahbereichsabstandLinie KS1",
        "LabelkmNahKS1li", "LabelkmNahKS1re", "LabelxMPlanKS1", "LabelxPlanNahKS1", "xPlan 1.KS",
        "LabelVersatzlinksKS1", "NENAxliVersatzKS1", "LabelVersatzMitteKS1", "NENAxMiVersatzKS1",
        "LabelVersatzMitteKS12", "LabelVersatzrechtsKS1", "NENAxreVersatzKS1", "LabelyPlanKS1", "y Plan KS1",
        "NENAyVersatzKS1", "CCBBlitzKS1", "Blitz", "LabelyBlitzKS1", "y Plan", "NENAyBlitzKS1", "CBoxBlitzKS1",
        "LabelOrtKS1", "Ort:", "LabelkmKS1", "km", "LabelIK", "IK:", "LabelkAIK", "kA", "CBBildIK"};
    static const char* const ks2[] = {
        "CBKS2", "2. Kurzschlußstrom", "EditkmIK3", "EditIK3", "CCBLinieKS2", "Anzeige NahbereichsabstandLinie KS2",
        "LabelkmNahKS2li", "LabelkmNahKS2re", "LabelxMiPlanKS2", "LabelxPlanNahKS2", "xPlan 2.KS",
        "LabelVersatzlinksKS2", "NENAxliVersatzKS2", "LabelVersatzMitteKS2", "NENAxMiVersatzKS2",
        "LabelVersatzMitteKS22", "LabelVersatzrechtsKS2", "NENAxreVersatzKS2", "LabelyPlanKS2", "y Plan KS2",
        "NENAyVersatzKS2", "CCBBlitzKS2", "Blitz", "LabelyBlitzKS2", "y Plan", "NENAyBlitzKS2", "CBoxBlitzKS2",
        "LabelOrtKS2", "Ort:", "LabelkmKS2", "km", "LabelIK3", "IK:", "LabelkAIK3", "kA", "CBBildIK3"};
    BuildMark(b, p, 4, 0, ks1);
    BuildMark(b, p, 488, 0, ks2);
    b.radio(p, "RGStromAnzeige", "Teilstromanzeige im Profil", {4, 104, 300, 36}, {"Fahrstrom", "Kurzschluß", "Kurz+3km"},
            3);
    b.check(p, "CBNahbereich", "Nahbereiche in der Mehrleiterberechnung berücksichtigen", 312, 120, 330);
    b.label(p, "LabelykmNahbereich2", "y km Plan Nahb.", 660, 122);
    b.number(p, "NENAykmNahbereich2", 750, 119, 45);
}

namespace {

// One mark's block: switch, place (and current), lines, offsets, y and symbol.
void BuildMark(Builder& b, QWidget* p, int x, int y, const char* const* n) {
    const bool ks = n[3] != nullptr; // has a current
    b.check(p, n[0], n[1], x, y + 4, 150);
    if (ks) {
        b.label(p, n[27], n[28], x, y + 26);
        b.edit(p, n[2], {x + 28, y + 23, 60, 19});
        b.label(p, n[29], n[30], x + 92, y + 26);
        b.label(p, n[31], n[32], x, y + 48);
        b.edit(p, n[3], {x + 28, y + 45, 60, 19});
        b.label(p, n[33], n[34], x + 92, y + 48);
        b.combo(p, n[35], {x, y + 68, 150, 20});
    } else {
        b.edit(p, n[2], {x, y + 23, 60, 19});
        b.label(p, n[27], n[28], x + 64, y + 26);
    }
    const int c2 = x + 156;
    b.check(p, n[4], n[5], c2, y + 4, 215);
    b.label(p, n[6], "", c2, y + 24, 200);
    b.label(p, n[7], "", c2, y + 38, 200);
    b.label(p, n[8], "", c2, y + 52, 200);
    b.label(p, n[9], n[10], c2, y + 68);
    b.label(p, n[11], "", c2, y + 86, 50);
    b.number(p, n[12], c2 + 50, y + 83, 42);
    b.label(p, n[13], "", c2 + 110, y + 70, 50);
    b.number(p, n[14], c2 + 110, y + 83, 42);
    b.label(p, n[15], "", c2 + 110, y + 104, 50);
    b.label(p, n[16], "", c2, y + 106, 50);
    b.number(p, n[17], c2 + 50, y + 103, 42);
    const int c3 = x + 380;
    b.label(p, n[18], n[19], c3, y + 4);
    b.number(p, n[20], c3, y + 18, 42);
    b.check(p, n[21], n[22], c3, y + 42, 100);
    b.label(p, n[23], n[24], c3, y + 60, 100);
    b.number(p, n[25], c3, y + 74, 42);
    if (n[26]) b.reg(new TColorCombo(p), n[26])->setGeometry(c3 + 58, y + 74, 40, 20);
}

} // namespace

void TTVElemEdit::buildAbstand(QWidget* p) {
    Builder b{widgets_, upDowns_};
    grid_ = b.reg(new QTableWidget(p), "KabelAbstand");
    grid_->setGeometry(4, 2, 724, 112);
    grid_->setColumnCount(26);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setMinimumSectionSize(16);
    grid_->verticalHeader()->setDefaultSectionSize(18);
    grid_->horizontalHeader()->setMinimumSectionSize(0);
    grid_->horizontalHeader()->setFixedHeight(18);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setTextElideMode(Qt::ElideNone);
    grid_->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px; }"));
    b.button(p, "ButtonTeilen", "", {4, 118, 110, 22});
    b.button(p, "ButtonZusamm", "", {118, 118, 130, 22});
    auto* ab = b.label(p, "LabelAbAnzeige", "", 256, 122, 200);
    QFont bold = ab->font();
    bold.setBold(true);
    ab->setFont(bold);

    auto* g = b.reg(new QGroupBox(QStringLiteral("x Teilergebnisse y"), p), "GBTVAnz");
    g->setGeometry(734, 0, 134, 44);
    b.check(g, "CBNAxyZeigen", "", 6, 20);
    b.number(g, "NENAxZW", 26, 18, 38);
    b.number(g, "NENAyZW", 80, 18, 38);
    b.label(p, "LabelkmY", "y km Plan", 870, 4);
    b.number(p, "NENAykmKabel", 870, 20, 45);
    b.button(p, "ButtonAbgleich", "Abgleich y km der TV", {734, 48, 115, 22});
    b.button(p, "ButtonStreckenAbgelich", "Abgleich xPlan Strecke", {852, 48, 118, 22});
    b.label(p, "LabelTVBezug", "Bezugssignal", 734, 78);
    b.combo(p, "CBSignalStart", {806, 74, 164, 20});
    b.label(p, "LabelTVSort", "Schrittweite", 734, 100);
    b.number(p, "NETVSchritt", 806, 97, 40);
    b.button(p, "ButtonTVSort", "TV sortieren", {866, 96, 104, 22});
    b.button(p, "ButtonMatrix", "Matrix", {734, 120, 70, 22});

    // The cell editors lie hidden on the page (sky blue, see showRest).
    for (const char* name : {"EditBezAE", "EditkmAb", "EditAbstand"}) b.edit(p, name, {0, 0, 40, 18})->hide();
}

void TTVElemEdit::bindAll() {
    // The section cells are judged by the section rules when they are left.
    for (C c : kCellEditors) binder_->setCheck(int(c), FieldCheck::Chars);
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        QWidget* w = widgets_[i];
        // The page control and the result grid are the form's to show.
        if (!w || C(i) == C::PageControlTV || C(i) == C::SpannungsGrid) continue;
        if (auto* box = qobject_cast<QGroupBox*>(w); box && box->findChild<QButtonGroup*>(QStringLiteral("buttons")))
            binder_->bindRadio(int(i), box, box->findChild<QButtonGroup*>(QStringLiteral("buttons")));
        else
            binder_->bind(int(i), w);
        if (TNumUpDown* ud = upDowns_[i]) binder_->bindUpDown(int(i), ud);
    }
    connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
        binder_->act(C::PageControlTV, [&] { editor_.Choose(C::PageControlTV, i, us(pages_->tabText(i))); });
    });
    // A click into the grid chooses its row (the binder's), then the column,
    // which opens that cell's editor over it.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        binder_->act(C::KabelAbstandSpalte, [&] { editor_.Choose(C::KabelAbstandSpalte, column, ""); });
        placeCellEditor(row, column);
    });
}

void TTVElemEdit::placeCellEditor(int row, int column) {
    for (C c : kCellEditors) {
        QWidget* e = Control(c);
        if (!e || e->isHidden()) continue;
        const QRect cell = grid_->visualRect(grid_->model()->index(row, column));
        const QPoint at = grid_->viewport()->mapTo(e->parentWidget(), cell.topLeft()) + QPoint(8, 8);
        e->move(at);
        e->raise();
        e->setFocus();
    }
}

void TTVElemEdit::Edit(PlanDocument& doc, TTeilVerb& tv, std::int32_t TX, std::int32_t TY) {
    GFlaecheSetzen(5, doc, TX, TY, PreviewEdited{nullptr, nullptr, &tv, nullptr, nullptr});
    try {
        editor_.Open(doc.TVDialogRefs(), tv);
    } catch (const std::exception& e) {
        showErrorBox(this, qs(e.what()));
    }
    open_ = true;
    if (editor_.IsOpen()) binder_->show();
    exec();
    open_ = false;
    editor_.Close();
    for (C c : kCellEditors) Control(c)->hide();
    grid_->setRowCount(1);
}

void TTVElemEdit::showRest(const TVView& v) {
    setWindowTitle(qs(v.caption));
    {
        const QSignalBlocker block(pages_);
        pages_->setCurrentIndex(v[C::PageControlTV].itemIndex);
    }
    // Label colours: a red note, else the window's own.
    for (std::size_t i = 0; i < widgets_.size(); ++i)
        if (auto* l = qobject_cast<QLabel*>(widgets_[i])) {
            const TColor c = v.ctl[i].color;
            const QColor want = c ? toQColor(c) : QApplication::palette(l).color(QPalette::WindowText);
            if (l->palette().color(QPalette::WindowText) != want) {
                QPalette pal = l->palette();
                pal.setColor(QPalette::WindowText, want);
                l->setPalette(pal);
            }
        }
    // The cell editors stand out from the grid.
    for (C c : kCellEditors) {
        QWidget* e = Control(c);
        QPalette pal = e->palette();
        if (pal.color(QPalette::Base) != toQColor(clSkyBlue)) {
            pal.setColor(QPalette::Base, toQColor(clSkyBlue));
            e->setPalette(pal);
        }
    }
    // Narrow columns widen to what they hold, as Qt's cells need more margin
    // than the original's; a header caption shows whole; hidden columns stay 0.
    const GridView& g = v[C::KabelAbstand].grid;
    for (int c = 0; c < int(g.widths.size()) && c < grid_->columnCount(); ++c) {
        int w = g.widths[std::size_t(c)];
        if (w > 0) {
            for (int r = 1; r < g.rows(); ++r)
                if (const auto& row = g.cells[std::size_t(r)]; std::size_t(c) < row.size())
                    w = std::max(w, grid_->fontMetrics().horizontalAdvance(qs(row[std::size_t(c)])) + 8);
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
        const int cols = int(r.widths.size());
        results_->setColumnCount(cols);
        results_->setRowCount(r.rows());
        for (int c = 0; c < cols; ++c) {
            int w = r.widths[std::size_t(c)];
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
        const bool scrolls = total > results_->width() - frame;
        const int bar = scrolls ? results_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, results_) : 0;
        results_->resize(results_->width(), std::max(rowsHeight, 4 * 16 + 4) + bar);
        for (int row = 0; row < r.rows(); ++row)
            for (int c = 0; c < cols && c < int(r.cells[std::size_t(row)].size()); ++c) {
                const QString text = qs(r.cells[std::size_t(row)][std::size_t(c)]);
                QTableWidgetItem* item = results_->item(row, c);
                if (!item) {
                    item = new QTableWidgetItem;
                    results_->setItem(row, c, item);
                }
                if (item->text() != text) item->setText(text);
                if (row == 0 || c == 0) item->setBackground(palette().color(QPalette::Button));
            }
    }
    GrundFlaeche()->update();
    if (editor_.MatrixSection() > 0 && openMatrix) openMatrix(editor_.TV(), editor_.MatrixSection());
}

void TTVElemEdit::keyPressEvent(QKeyEvent* e) {
    // While a kilometre field holds the close back, Enter does nothing.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && editor_.IsOpen() && !editor_.OkCloses()) {
        e->accept();
        return;
    }
    TQuellEdit::keyPressEvent(e);
}

} // namespace beb::gui
