#include "gui/controls/field_binding.h"
#include "gui/print/print_settings.h"
#include "gui/tv/tv_editor_dialog.h"

#include "core/plan/plan_document.h"
#include "gui/app/messages.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/controls/colorcombo.h"
#include "gui/controls/numedit.h"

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
#include <QTabWidget>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>

#include <exception>

namespace beb::gui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }

} // namespace

QWidget* TTVElemEdit::own(const std::string& name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

QWidget* TTVElemEdit::Control(const std::string& name) const { return own(name); }

namespace {
// Currents as the calculation takes them (the editor holds them at 999,999);
// km of the current marks, which may lie before the line's start.
constexpr FieldRule kStrom = FieldRule::Decimal(0, 1000, "kA");
constexpr FieldRule kKm = FieldRule::Decimal(-1000, 1000, "km");
} // namespace

TTVElemEdit::TTVElemEdit(QWidget* parent) : TQuellEdit(parent) {
    editor_.SetPrintSettings(&GlobalPrintSettings()); // the application's, as the options dialog sets them
    setObjectName(QStringLiteral("TVElemEdit"));
    resize(1128, 535);
    QFont f(resolveFontFamily("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    build();
    connectAll();
    BindFields(this, {{"EditIB", kStrom}, {"EditIB2", kStrom}, {"EditIK", kStrom}, {"EditIK3", kStrom},
                      {"EditkmIB", kKm}, {"EditkmUfw", kKm}, {"EditkmIK", kKm}, {"EditkmIK3", kKm},
                      {"TVNameEdit", kTextField}},
               FieldCheck::Restore); // the editor judges values with its own one message
    // The section cells are checked by the section rules when they are left.
    BindField(qobject_cast<QLineEdit*>(own("EditkmAb")), FieldRule::Decimal(0, 1000, "km"), FieldCheck::Chars);
    BindField(qobject_cast<QLineEdit*>(own("EditAbstand")), kWholeField, FieldCheck::Chars);
}

// ---- building ----

namespace {

struct Builder {
    TTVElemEdit* form;
    std::map<std::string, QWidget*>& controls;
    std::map<QWidget*, QWidget*>& updowns;
    std::map<QWidget*, QButtonGroup*>& radios;

    template <class W> W* reg(W* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        controls[name] = w;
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
    // A number edit with its up-down on the right.
    TNumEdit* number(QWidget* p, const char* name, int x, int y, int w, int lo, int hi) {
        auto* e = reg(new TNumEdit(p), name);
        e->setGeometry(x, y, w, 19);
        auto* ud = new QWidget(p);
        ud->setObjectName(QString::fromLatin1(name).replace(0, 2, QStringLiteral("UpD")));
        ud->setGeometry(x + w, y, 13, 19);
        auto* up = new QToolButton(ud);
        auto* down = new QToolButton(ud);
        up->setArrowType(Qt::UpArrow);
        down->setArrowType(Qt::DownArrow);
        up->setGeometry(0, 0, 13, 10);
        down->setGeometry(0, 10, 13, 9);
        // The limits live on the edit, so that the plot size can move them.
        e->setProperty("udMin", lo);
        e->setProperty("udMax", hi);
        auto step = [e](int d) {
            const int v = std::clamp(e->Number() + d, e->property("udMin").toInt(), e->property("udMax").toInt());
            e->setText(QString::number(v));
        };
        QObject::connect(up, &QToolButton::clicked, e, [step] { step(1); });
        QObject::connect(down, &QToolButton::clicked, e, [step] { step(-1); });
        updowns[e] = ud;
        return e;
    }
    QGroupBox* radio(QWidget* p, const char* name, const char* title, QRect g, std::initializer_list<const char*> items,
                     int columns) {
        auto* box = reg(new QGroupBox(QString::fromUtf8(title), p), name);
        box->setGeometry(g);
        auto* group = new QButtonGroup(box);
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
        radios[box] = group;
        return box;
    }
};

} // namespace

void TTVElemEdit::build() {
    Builder b{this, controls_, updowns_, radios_};
    b.label(this, "LabelFehlerliste", "Fehlerliste", 655, 4);
    fehler_ = b.reg(new QListWidget(this), "ListBoxFehler");
    fehler_->setGeometry(655, 18, 329, 129);
    fehler_->setProperty("helpContext", 402);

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
    Builder b{this, controls_, updowns_, radios_};
    b.label(p, "StrnrLabel", "Teilverbindung", 8, 4);
    b.edit(p, "TVNameEdit", {8, 18, 160, 20});
    b.label(p, "LabelBezx", "x TeilVerbindung y", 8, 42);
    b.number(p, "NETextX", 8, 56, 45, -1000, 1200);
    b.number(p, "NETextY", 80, 56, 45, -1000, 1000);
    b.label(p, "LabelWeite", "Weite", 8, 80);
    b.number(p, "NETextW", 8, 94, 45, 0, 1200);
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
    b.number(gt, "NEzwgraf", 90, 13, 40, 12, 200);
    b.label(gt, "LabelSpaltBreit", "Spaltenbreite", 6, 36);
    b.number(gt, "NEzwschritt", 90, 33, 40, 0, 200);
    b.label(gt, "LabelBezGleis", "Bezugsgleis", 6, 56);
    b.button(gt, "SBGleisRunter", "▼", {90, 53, 20, 18});
    b.button(gt, "SBGleisRauf", "▲", {112, 53, 20, 18});
    b.radio(p, "RBTVTextAnzeige", "Textanzeige", {952, 76, 154, 48}, {"vor d. Gleislinie", "unter der GL"}, 1);
    b.check(p, "CBStreckeinTV", "Strecke in Tabelle anzeigen", 952, 126, 156);
}

void TTVElemEdit::buildFahrstrom(QWidget* p) {
    Builder b{this, controls_, updowns_, radios_};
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
    b.number(g, "NENAxStrom", 28, 18, 45, -200, 1200);
    b.number(g, "NENAyStrom", 88, 18, 45, -200, 1200);
    b.label(p, "LabelykmNahBereich", "y km Plan Nahbereiche", 190, 74);
    b.number(p, "NENAykmNahBereich", 190, 88, 45, -200, 1200);

    static const char* const ufw[] = {
        "CBUfw", "Standort Ufw", "EditkmUfw", nullptr, "CCBLinieUfw", "Anzeige NahbereichsabstandLinie Ufw",
        "LabelkmNahUfwli", "LabelkmNahUfwre", "LabelxPlanMiUfw", "LabelxPlanUfw", "x Plan Ufw",
        "LabelVersatzlinksUfw", "NENAxliVersatzUfw", "LabelVersatzmitteUfw", "NENAxMiVersatzUfw",
        "LabelVersatzmitteUfw2", "LabelVersatzrechtsUfw", "NENAxreVersatzUfw", "LabelyPlanUfw", "y Plan Ufw",
        "NENAyVersatzUfw", "CCBSSSUfw", "Anzeige Ufw", "LabelySSSUfw", "y Plan Anzeige Ufw", "NENAySSSUfw", nullptr,
        "LabelUfwkm", "km", nullptr, nullptr, nullptr, nullptr};
    buildMark(p, 360, 0, ufw);
}

void TTVElemEdit::buildKurzschluss(QWidget* p) {
    Builder b{this, controls_, updowns_, radios_};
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
    buildMark(p, 4, 0, ks1);
    buildMark(p, 488, 0, ks2);
    b.radio(p, "RGStromAnzeige", "Teilstromanzeige im Profil", {4, 104, 300, 36}, {"Fahrstrom", "Kurzschluß", "Kurz+3km"},
            3);
    b.check(p, "CBNahbereich", "Nahbereiche in der Mehrleiterberechnung berücksichtigen", 312, 120, 330);
    b.label(p, "LabelykmNahbereich2", "y km Plan Nahb.", 660, 122);
    b.number(p, "NENAykmNahbereich2", 750, 119, 45, -200, 1200);
}

// One mark's block: switch, place (and current), lines, offsets, y and symbol.
void TTVElemEdit::buildMark(QWidget* p, int x, int y, const char* const* n) {
    Builder b{this, controls_, updowns_, radios_};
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
    b.number(p, n[12], c2 + 50, y + 83, 42, -200, 1200);
    b.label(p, n[13], "", c2 + 110, y + 70, 50);
    b.number(p, n[14], c2 + 110, y + 83, 42, -200, 1200);
    b.label(p, n[15], "", c2 + 110, y + 104, 50);
    b.label(p, n[16], "", c2, y + 106, 50);
    b.number(p, n[17], c2 + 50, y + 103, 42, -200, 1200);
    const int c3 = x + 380;
    b.label(p, n[18], n[19], c3, y + 4);
    b.number(p, n[20], c3, y + 18, 42, -200, 1200);
    b.check(p, n[21], n[22], c3, y + 42, 100);
    b.label(p, n[23], n[24], c3, y + 60, 100);
    b.number(p, n[25], c3, y + 74, 42, -200, 1200);
    if (n[26]) b.reg(new TColorCombo(p), n[26])->setGeometry(c3 + 58, y + 74, 40, 20);
}

void TTVElemEdit::buildAbstand(QWidget* p) {
    Builder b{this, controls_, updowns_, radios_};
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
    b.number(g, "NENAxZW", 26, 18, 38, 0, 1200);
    b.number(g, "NENAyZW", 80, 18, 38, 0, 1200);
    b.label(p, "LabelkmY", "y km Plan", 870, 4);
    b.number(p, "NENAykmKabel", 870, 20, 45, 0, 1200);
    b.button(p, "ButtonAbgleich", "Abgleich y km der TV", {734, 48, 115, 22});
    b.button(p, "ButtonStreckenAbgelich", "Abgleich xPlan Strecke", {852, 48, 118, 22});
    b.label(p, "LabelTVBezug", "Bezugssignal", 734, 78);
    b.combo(p, "CBSignalStart", {806, 74, 164, 20});
    b.label(p, "LabelTVSort", "Schrittweite", 734, 100);
    b.number(p, "NETVSchritt", 806, 97, 40, 0, 1200);
    b.button(p, "ButtonTVSort", "TV sortieren", {866, 96, 104, 22});
    b.button(p, "ButtonMatrix", "Matrix", {734, 120, 70, 22});

    // The cell editors lie hidden on the page, sky blue.
    QPalette pal;
    pal.setColor(QPalette::Base, toQColor(clSkyBlue));
    for (const char* name : {"EditBezAE", "EditkmAb", "EditAbstand"}) {
        auto* e = b.edit(p, name, {0, 0, 40, 18});
        e->setPalette(pal);
        e->hide();
    }
    filterKeys(static_cast<QLineEdit*>(own("EditkmAb")), TVKeyFilter::kmAbs);
    filterKeys(static_cast<QLineEdit*>(own("EditAbstand")), TVKeyFilter::Abstand);
}

void TTVElemEdit::filterKeys(QLineEdit* e, TVKeyFilter f) {
    filters_[e] = f;
    e->installEventFilter(this);
}

// ---- wiring ----

void TTVElemEdit::connectAll() {
    auto edit = [this](const char* name, auto op) {
        auto* e = qobject_cast<QLineEdit*>(own(name));
        connect(e, &QLineEdit::textChanged, this, [this, op](const QString& t) {
            Run([&] { return (editor_.*op)(ss(t)); });
        });
    };
    auto exit = [this](const char* name, TVOutcome (TVEditor::*op)()) {
        auto* e = qobject_cast<QLineEdit*>(own(name));
        connect(e, &QLineEdit::editingFinished, this, [this, op] { Run([&] { return (editor_.*op)(); }); });
    };
    auto check = [this](const char* name, TVOutcome (TVEditor::*op)(bool)) {
        auto* c = qobject_cast<QAbstractButton*>(own(name));
        connect(c, &QAbstractButton::clicked, this, [this, op](bool on) { Run([&] { return (editor_.*op)(on); }); });
    };
    auto click = [this](const char* name, TVOutcome (TVEditor::*op)()) {
        auto* c = qobject_cast<QAbstractButton*>(own(name));
        connect(c, &QAbstractButton::clicked, this, [this, op] { Run([&] { return (editor_.*op)(); }); });
    };
    auto comboIndex = [this](const char* name, TVOutcome (TVEditor::*op)(int)) {
        auto* c = qobject_cast<QComboBox*>(own(name));
        connect(c, &QComboBox::activated, this, [this, op](int i) { Run([&] { return (editor_.*op)(i); }); });
    };
    auto comboText = [this](const char* name, TVOutcome (TVEditor::*op)(const std::string&)) {
        auto* c = qobject_cast<QComboBox*>(own(name));
        connect(c, &QComboBox::activated, this, [this, op, c](int i) {
            const std::string t = ss(c->itemText(i));
            Run([&] { return (editor_.*op)(t); });
        });
    };
    auto radio = [this](const char* name, TVOutcome (TVEditor::*op)(int)) {
        connect(radios_[own(name)], &QButtonGroup::idClicked, this,
                [this, op](int i) { Run([&] { return (editor_.*op)(i); }); });
    };
    auto color = [this](const char* name, TVOutcome (TVEditor::*op)(TColor)) {
        auto* c = qobject_cast<TColorCombo*>(own(name));
        connect(c, &TColorCombo::OnChange, this, [this, op, c] { Run([&] { return (editor_.*op)(c->Color()); }); });
    };

    connect(pages_, &QTabWidget::currentChanged, this,
            [this](int i) { Run([&] { return editor_.PageControlTVChange(TVPage(i)); }); });

    // Page "Anordnung".
    edit("TVNameEdit", &TVEditor::TVNameEditChange);
    edit("NETextX", &TVEditor::NETextXChange);
    edit("NETextY", &TVEditor::NETextYChange);
    edit("NETextW", &TVEditor::NETextWChange);
    color("ColorTV", &TVEditor::ColorTVChange);
    color("ColorTVHint", &TVEditor::ColorTVHintChange);
    comboIndex("CBTVNr", &TVEditor::CBTVNrChange);
    comboText("CBTVStreckeBezug", &TVEditor::CBTVStreckeBezugChange);
    click("StreckenwahlButton", &TVEditor::StreckenwahlButtonClick);
    click("ButtonTVLoe", &TVEditor::ButtonTVLoeClick);
    click("ButtonTVAus", &TVEditor::ButtonTVAusClick);
    comboText("CBTVLinks", &TVEditor::CBTVLinksChange);
    click("ButtonTVLinksLoe", &TVEditor::ButtonTVLinksLoeClick);
    radio("RGLangPlus", &TVEditor::RGLangPlusClick);
    check("CBTVrechts", &TVEditor::CBTVrechtsClick);
    check("CBGegenlauf", &TVEditor::CBGegenlaufClick);
    edit("NEzwgraf", &TVEditor::NEzwgrafChange);
    edit("NEzwschritt", &TVEditor::NEzwschrittChange);
    click("SBGleisRunter", &TVEditor::SBGleisRunterClick);
    click("SBGleisRauf", &TVEditor::SBGleisRaufClick);
    radio("RBTVTextAnzeige", &TVEditor::RBTVTextAnzeigeClick);
    check("CBStreckeinTV", &TVEditor::CBStreckeinTVClick);

    // Boundary signals.
    comboText("CBSignalFrei", &TVEditor::CBSignalFreiChange);
    auto* signale = qobject_cast<QListWidget*>(own("ListBoxSignal"));
    connect(signale, &QListWidget::itemClicked, this, [this, signale](QListWidgetItem* item) {
        const int row = signale->row(item);
        Run([&] { return editor_.ListBoxSignalClick(row); });
    });
    connect(fehler_, &QListWidget::itemClicked, this, [this, signale] {
        const int row = signale->currentRow();
        Run([&] { return editor_.ListBoxSignalClick(row); });
    });
    click("SignallosButton", &TVEditor::SignallosButtonClick);

    // Page "Abstand".
    connect(grid_, &QTableWidget::cellClicked, this, &TTVElemEdit::cellSelected);
    for (const char* name : {"EditBezAE", "EditkmAb", "EditAbstand"}) {
        auto* e = qobject_cast<QLineEdit*>(own(name));
        connect(e, &QLineEdit::editingFinished, this, [this, e] { cellEditorExit(e); });
    }
    click("ButtonTeilen", &TVEditor::ButtonTeilenClick);
    click("ButtonZusamm", &TVEditor::ButtonZusammClick);
    check("CBNAxyZeigen", &TVEditor::CBNAxyZeigenClick);
    edit("NENAxZW", &TVEditor::NENAxZWChange);
    edit("NENAyZW", &TVEditor::NENAyZWChange);
    edit("NENAykmKabel", &TVEditor::NENAykmKabelChange);
    comboIndex("CBSignalStart", &TVEditor::CBSignalStartChange);
    edit("NETVSchritt", &TVEditor::NETVSchrittChange);
    click("ButtonTVSort", &TVEditor::ButtonTVSortClick);
    click("ButtonAbgleich", &TVEditor::ButtonAbgleichClick);
    click("ButtonStreckenAbgelich", &TVEditor::ButtonStreckenAbgelichClick);
    click("ButtonMatrix", &TVEditor::ButtonMatrixClick);

    // Pages "Fahrstrom/Ufw" and "Kurzschluss".
    check("CBBStrom", &TVEditor::CBBStromClick);
    comboIndex("CBBildIB", &TVEditor::CBBildIBChange);
    comboIndex("CBBildIK", &TVEditor::CBBildIKChange);
    comboIndex("CBBildIK3", &TVEditor::CBBildIK3Change);
    edit("EditIB", &TVEditor::EditIBChange);
    exit("EditIB", &TVEditor::EditIBExit);
    edit("EditkmIB", &TVEditor::EditkmIBChange);
    exit("EditkmIB", &TVEditor::EditkmIBExit);
    edit("EditkmUfw", &TVEditor::EditkmUfwChange);
    exit("EditkmUfw", &TVEditor::EditkmUfwExit);
    edit("EditIK", &TVEditor::EditIKChange);
    exit("EditIK", &TVEditor::EditIKExit);
    edit("EditkmIK", &TVEditor::EditkmIKChange);
    exit("EditkmIK", &TVEditor::EditkmIKExit);
    edit("EditIK3", &TVEditor::EditIK3Change);
    exit("EditIK3", &TVEditor::EditIK3Exit);
    edit("EditkmIK3", &TVEditor::EditkmIK3Change);
    exit("EditkmIK3", &TVEditor::EditkmIK3Exit);
    check("CBUfw", &TVEditor::CBUfwClick);
    check("CBKS1", &TVEditor::CBKS1Click);
    check("CBKS2", &TVEditor::CBKS2Click);
    check("CCBLinieUfw", &TVEditor::CCBLinieUfwClick);
    check("CCBLinieKS1", &TVEditor::CCBLinieKS1Click);
    check("CCBLinieKS2", &TVEditor::CCBLinieKS2Click);
    check("CCBSSSUfw", &TVEditor::CCBSSSUfwClick);
    check("CCBBlitzKS1", &TVEditor::CCBBlitzKS1Click);
    check("CCBBlitzKS2", &TVEditor::CCBBlitzKS2Click);
    color("CBoxBlitzKS1", &TVEditor::CBoxBlitzKS1Change);
    color("CBoxBlitzKS2", &TVEditor::CBoxBlitzKS2Change);
    check("CBNahbereich", &TVEditor::CBNahbereichClick);
    radio("RGStromAnzeige", &TVEditor::RGStromAnzeigeClick);
    check("CBStromZeigen", &TVEditor::CBStromZeigenClick);
    comboText("CBTVFahrleitung", &TVEditor::CBTVFahrleitungChange);
    auto* fl = qobject_cast<QComboBox*>(own("CBTVFahrleitung"));
    connect(fl->lineEdit(), &QLineEdit::editingFinished, this, [this, fl] {
        const std::string t = ss(fl->currentText());
        Run([&] { return editor_.CBTVFahrleitungExit(t); });
    });
    for (const char* name :
         {"NENAxStrom", "NENAyStrom", "NENAykmNahBereich", "NENAykmNahbereich2", "NENAySSSUfw", "NENAyBlitzKS1",
          "NENAyBlitzKS2", "NENAyVersatzUfw", "NENAyVersatzKS1", "NENAyVersatzKS2", "NENAxliVersatzUfw",
          "NENAxMiVersatzUfw", "NENAxreVersatzUfw", "NENAxliVersatzKS1", "NENAxMiVersatzKS1", "NENAxreVersatzKS1",
          "NENAxliVersatzKS2", "NENAxMiVersatzKS2", "NENAxreVersatzKS2"}) {
        auto* e = qobject_cast<QLineEdit*>(own(name));
        const std::string field = name;
        connect(e, &QLineEdit::textChanged, this, [this, field](const QString& t) {
            Run([&] { return editor_.PositionChange(field, ss(t)); });
        });
        filterKeys(e, TVKeyFilter::Integer);
    }
    for (const char* name : {"EditIB", "EditIB2", "EditIK", "EditIK3"})
        filterKeys(qobject_cast<QLineEdit*>(own(name)), TVKeyFilter::kmAbs);
    for (const char* name : {"EditkmIB", "EditkmUfw", "EditkmIK", "EditkmIK3"})
        filterKeys(qobject_cast<QLineEdit*>(own(name)), TVKeyFilter::kmMinus);
}

// ---- running and showing ----

void TTVElemEdit::Run(const std::function<TVOutcome()>& op) {
    if (!open_) return;
    TVOutcome o;
    try {
        o = op();
    } catch (const std::exception& e) {
        // An error the handler cannot mend is reported; the TV keeps what it has.
        showErrorBox(this, QString::fromUtf8(e.what()));
    }
    ApplyView();
    GrundFlaeche()->update();
    if (!o.error.empty()) showErrorBox(this, qs(o.error));
    if (!o.message.empty()) showMessageBox(this, qs(o.message), MsgKind::Information);
    if (o.matrixSection > 0 && openMatrix) openMatrix(editor_.TV(), o.matrixSection);
    if (o.close) OKButton()->click();
}

void TTVElemEdit::Edit(PlanDocument& doc, TTeilVerb& tv, std::int32_t TX, std::int32_t TY) {
    GFlaecheSetzen(5, doc, TX, TY, PreviewEdited{nullptr, nullptr, &tv, nullptr, nullptr});
    try {
        editor_.Open(doc.TVDialogRefs(), tv);
    } catch (const std::exception& e) {
        showErrorBox(this, QString::fromUtf8(e.what()));
    }
    open_ = true;
    ApplyView();
    exec();
    open_ = false;
    cellEditor_ = nullptr;
    for (const char* name : {"EditBezAE", "EditkmAb", "EditAbstand"}) own(name)->hide();
    editor_.Close();
    grid_->setRowCount(1);
}

void TTVElemEdit::ApplyView() {
    if (!editor_.IsOpen()) return;
    const TVEditorView v = editor_.View();
    setWindowTitle(qs(v.caption));
    {
        const QSignalBlocker block(pages_);
        pages_->setCurrentIndex(int(v.page));
    }
    for (const auto& [name, c] : v.controls)
        if (QWidget* w = own(name)) applyControl(w, c);
    applyGrid(grid_, v.KabelAbstand, true);
    {
        const QSignalBlocker block(grid_);
        const int row = v.selectedRow - 1;
        if (row >= 0 && row < grid_->rowCount() && grid_->currentRow() != row)
            grid_->setCurrentCell(row, std::max(0, grid_->currentColumn()));
    }
    applyGrid(results_, v.SpannungsGrid, false);
}

void TTVElemEdit::applyControl(QWidget* w, const TVControl& c) {
    const QSignalBlocker block(w);
    w->setHidden(!c.visible);
    w->setEnabled(c.enabled);
    if (auto it = updowns_.find(w); it != updowns_.end()) {
        it->second->setHidden(!c.visible);
        it->second->setEnabled(c.enabled);
    }
    if (auto* cc = qobject_cast<TColorCombo*>(w)) {
        if (c.color) cc->setColor(*c.color);
        return;
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (c.text) l->setText(qs(*c.text));
        if (c.color) {
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, toQColor(*c.color));
            l->setPalette(pal);
        }
        return;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (c.text) b->setText(qs(*c.text));
        if (c.checked) b->setChecked(*c.checked);
        return;
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (c.text) g->setTitle(qs(*c.text));
        auto it = radios_.find(w);
        if (it != radios_.end() && c.index) {
            const QSignalBlocker bg(it->second);
            if (QAbstractButton* r = it->second->button(*c.index)) r->setChecked(true);
        }
        return;
    }
    if (auto* cb = qobject_cast<QComboBox*>(w)) {
        if (c.items) {
            QStringList items;
            for (const std::string& s : *c.items) items << qs(s);
            QStringList now;
            for (int i = 0; i < cb->count(); ++i) now << cb->itemText(i);
            if (now != items) {
                cb->clear();
                cb->addItems(items);
            }
        }
        if (c.index) cb->setCurrentIndex(*c.index);
        if (c.text) {
            if (cb->isEditable()) {
                if (cb->currentText() != qs(*c.text)) cb->setEditText(qs(*c.text));
            } else {
                cb->setPlaceholderText(qs(*c.text));
            }
        }
        return;
    }
    if (auto* lw = qobject_cast<QListWidget*>(w)) {
        if (c.items) {
            QStringList items;
            for (const std::string& s : *c.items) items << qs(s);
            QStringList now;
            for (int i = 0; i < lw->count(); ++i) now << lw->item(i)->text();
            if (now != items) {
                lw->clear();
                lw->addItems(items);
            }
        }
        if (c.index) lw->setCurrentRow(*c.index);
        return;
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (c.text && e->text() != qs(*c.text)) {
            const int caret = e->cursorPosition();
            e->setText(qs(*c.text));
            e->setCursorPosition(std::min(caret, int(e->text().size())));
        }
        if (c.selectAll) e->selectAll();
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, c.silver ? toQColor(clSilver) : palette().color(QPalette::Base));
        if (e != own("EditBezAE") && e != own("EditkmAb") && e != own("EditAbstand")) e->setPalette(pal);
        return;
    }
}

void TTVElemEdit::applyGrid(QTableWidget* t, const TVGrid& g, bool headerRow) {
    const QSignalBlocker block(t);
    const int cols = g.widths.empty() ? 0 : int(g.widths.size());
    const int first = headerRow ? 1 : 0;
    t->setColumnCount(cols);
    t->setRowCount(std::max(0, g.rows() - first));
    if (headerRow && g.rows() > 0) {
        QStringList head;
        for (const std::string& s : g.cells[0]) head << qs(s);
        t->setHorizontalHeaderLabels(head);
    }
    for (int c = 0; c < cols; ++c) {
        int w = g.widths[std::size_t(c)];
        // Narrow columns widen to what they hold, as Qt's cells need more
        // margin than the original's; hidden columns stay 0.
        if (w > 0)
            for (int r = first; r < g.rows(); ++r)
                if (const auto& row = g.cells[std::size_t(r)]; std::size_t(c) < row.size())
                    w = std::max(w, t->fontMetrics().horizontalAdvance(qs(row[std::size_t(c)])) + 8);
        // A header caption shows whole with the header's own margins.
        if (headerRow && w > 0 && !g.cells.empty() && std::size_t(c) < g.cells[0].size()) {
            const QHeaderView* h = t->horizontalHeader();
            const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            w = std::max(w, h->fontMetrics().horizontalAdvance(qs(g.cells[0][std::size_t(c)])) + margin);
        }
        t->setColumnWidth(c, w);
    }
    if (!headerRow) {
        // Wide voltages need the horizontal scroll bar; it goes below the
        // rows (the panel has room) instead of over the last one.
        int total = 0;
        for (int c = 0; c < cols; ++c) total += t->columnWidth(c);
        const int frame = 2 * t->frameWidth();
        const int rowsHeight = t->rowCount() * t->verticalHeader()->defaultSectionSize() + frame;
        const bool scrolls = total > t->width() - frame;
        const int bar = scrolls ? t->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, t) : 0;
        t->resize(t->width(), std::max(rowsHeight, 4 * 16 + 4) + bar);
    }
    for (int r = first; r < g.rows(); ++r)
        for (int c = 0; c < cols && c < int(g.cells[std::size_t(r)].size()); ++c) {
            const QString text = qs(g.cells[std::size_t(r)][std::size_t(c)]);
            QTableWidgetItem* item = t->item(r - first, c);
            if (!item) {
                item = new QTableWidgetItem;
                t->setItem(r - first, c, item);
            }
            if (item->text() != text) item->setText(text);
            // The fixed row and column of the result grid.
            if (!headerRow && (r == 0 || c == 0)) item->setBackground(palette().color(QPalette::Button));
        }
}

void TTVElemEdit::cellSelected(int row, int col) {
    Run([&] { return editor_.KabelAbstandClick(row + 1); });
    const TVCellEditorPlace p = editor_.KabelAbstandSelectCell(col, row + 1);
    const char* name = p.editor == TVCellEditor::EditBezAE  ? "EditBezAE"
                       : p.editor == TVCellEditor::EditkmAb ? "EditkmAb"
                       : p.editor == TVCellEditor::EditAbstand ? "EditAbstand"
                                                               : nullptr;
    if (!name) return;
    auto* e = qobject_cast<QLineEdit*>(own(name));
    const QRect cell = grid_->visualRect(grid_->model()->index(row, col));
    const QPoint at = grid_->viewport()->mapTo(e->parentWidget(), cell.topLeft()) + QPoint(8, 8);
    {
        const QSignalBlocker block(e);
        e->setGeometry(at.x(), at.y(), p.width, p.height);
        e->setText(qs(p.text));
    }
    cellEditor_ = e;
    e->show();
    e->raise();
    e->setFocus();
}

void TTVElemEdit::cellEditorExit(QLineEdit* e) {
    if (cellEditor_ != e) return;
    cellEditor_ = nullptr;
    const std::string text = ss(e->text());
    e->hide();
    Run([&] { return editor_.CellEditorExit(text); });
}

// ---- keys ----

void TTVElemEdit::keyPressEvent(QKeyEvent* e) {
    // While a kilometre field holds the close back, Enter does nothing.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && editor_.IsOpen() && !editor_.View().okCloses) {
        e->accept();
        return;
    }
    TQuellEdit::keyPressEvent(e);
}

bool TTVElemEdit::eventFilter(QObject* watched, QEvent* e) {
    auto it = filters_.find(watched);
    if (it != filters_.end() && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && editor_.IsOpen() && !editor_.View().okCloses)
            return true;
        const QString t = k->text();
        // Only typed characters are filtered; editing keys pass.
        if (!t.isEmpty() && t.at(0).isPrint() && !TVKeyAccepted(it->second, char32_t(t.at(0).unicode()))) return true;
    }
    return TQuellEdit::eventFilter(watched, e);
}

void TTVElemEdit::resizeEvent(QResizeEvent* e) {
    TQuellEdit::resizeEvent(e);
    // The position up-downs reach as far as the plot.
    for (const char* name : {"NENAxStrom", "NENAxliVersatzUfw", "NENAxreVersatzUfw", "NENAxMiVersatzUfw",
                             "NENAxliVersatzKS1", "NENAxreVersatzKS1", "NENAxMiVersatzKS1", "NENAxliVersatzKS2",
                             "NENAxreVersatzKS2", "NENAxMiVersatzKS2"})
        if (QWidget* w = own(name)) w->setProperty("udMax", GlobalPrintSettings().maxGrenzeX);
    for (const char* name : {"NENAyStrom", "NENAyVersatzUfw", "NENAykmNahBereich", "NENAykmNahbereich2",
                             "NENAySSSUfw", "NENAyVersatzKS1", "NENAyBlitzKS1", "NENAyVersatzKS2"})
        if (QWidget* w = own(name)) w->setProperty("udMax", GlobalPrintSettings().maxGrenzeY);
}

} // namespace beb::gui
