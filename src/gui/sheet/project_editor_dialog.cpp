#include "gui/canvas/localfiles.h"
#include "gui/canvas/pictures.h"
#include "gui/print/print_settings.h"
#include "gui/sheet/project_editor_dialog.h"

#include "core/dialogs/controls.h"
#include "core/plan/plan_document.h"
#include "core/base/file_lookup.h"
#include "gui/app/file_dialog.h"
#include "gui/app/mainwindow.h"
#include "gui/app/messages.h"
#include "gui/app/qthost.h"
#include "gui/calc/formula_editor_dialog.h"
#include "gui/controls/caption.h"
#include "gui/controls/colorcombo.h"
#include "gui/controls/control_binder.h"
#include "gui/controls/field_binding.h"
#include "gui/controls/numedit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QHeaderView>
#include <QTableWidget>

namespace beb::gui {

using C = ProjCtl;

namespace {

QLabel* label(QWidget* p, const QString& text, int x, int y, int w = 0) {
    auto* l = new QLabel(text, p);
    l->move(x, y);
    if (w > 0) l->resize(w, 17);
    return l;
}

QLineEdit* edit(QWidget* p, const char* name, int x, int y, int w) {
    auto* e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, y, w, 21);
    return e;
}

TNumEdit* numEdit(QWidget* p, const char* name, int x, int y, int w = 50) {
    auto* e = new TNumEdit(p);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, y, w, 21);
    return e;
}

QCheckBox* check(QWidget* p, const char* name, const QString& text, int x, int y, int w) {
    auto* c = new QCheckBox(text, p);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(x, y, w, 17);
    return c;
}

QComboBox* combo(QWidget* p, const char* name, int x, int y, int w) {
    auto* c = new QComboBox(p);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(x, y, w, 21);
    return c;
}

QButtonGroup* radioGroup(QWidget* p, const char* name, const QString& title, const QStringList& items, int cols,
                         const QRect& geo) {
    auto* box = new QGroupBox(title, p);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geo);
    auto* group = new QButtonGroup(box);
    const int rows = (int(items.size()) + cols - 1) / cols;
    const int colW = (geo.width() - 12) / cols;
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], box);
        r->setGeometry(8 + (i / rows) * colW, 18 + (i % rows) * 17, colW - 4, 17);
        group->addButton(r, i);
    }
    return group;
}

} // namespace

TPlanbez::TPlanbez(QWidget* parent, const HostServices* host)
    : TQuellEdit(parent), ownHost_(host ? nullptr : std::make_unique<QtHost>()),
      editor_(host ? *host : *ownHost_) {
    editor_.SetPrintSettings(&GlobalPrintSettings()); // the application's, as the options dialog sets them
    setObjectName(QStringLiteral("Planbez"));
    setWindowTitle(QStringLiteral("Planbezeichnung"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(830, 535);
    // The editor holds every number at its bound; the fields filter what is
    // typed or pasted.
    binder_ = std::make_unique<EditorBinder<ProjectEditor>>(editor_);
    binder_->showMessage = [this](const EditorMessage& m) { showEditorMessage(this, m); };
    binder_->shown = [this](const ProjView& v) {
        setWindowTitle(qs(v.caption));
        pages_->setTabText(int(PlanbezTab::SA), qs(v[C::TabSA].text));
        // The formulas are long: the buttons show as much as fits.
        setFittedCaption(gvB_, qs(v[C::ButtonGVB].text));
        setFittedCaption(gvK_, qs(v[C::ButtonGVK].text));
        grenze_->setToolTip(qs(v[C::CBGrenze].text));
        // Fewer rows can hide the scroll bar: the header and cells take the
        // width at once, not at the next opening.
        schGitter_->doItemsLayout();
        GrundFlaeche()->update();
    };
    build();
    binder_->show();
}

TPlanbez::~TPlanbez() = default;

void TPlanbez::build() {
    auto* hint = label(this, QStringLiteral("Die Textausgabe ist auf den Ausdruck optimiert"), 536, 336);
    hint->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    seilFaktor_ = radioGroup(this, "RGSeilFaktor", QStringLiteral("Reduktionsfaktor rE der Rückleiterseile"),
                             {QStringLiteral("Ril 819.0803 Stand 01.02.2018"),
                              QStringLiteral("Ril 819.0803 Stand 20.12.1996")},
                             1, QRect(608, 248, 217, 58));

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControlPlan"));
    pages_->setGeometry(8, 360, 817, 169);
    auto* format = new QWidget;
    auto* bau = new QWidget;
    auto* bearb = new QWidget;
    auto* verf = new QWidget;
    auto* gv = new QWidget;
    auto* sa = new QWidget;
    pages_->addTab(format, QStringLiteral("Format"));
    pages_->addTab(bau, QStringLiteral("Bauvorhaben"));
    pages_->addTab(bearb, QStringLiteral("Bearbeitung"));
    pages_->addTab(verf, QStringLiteral("Verfasser"));
    pages_->addTab(gv, QStringLiteral("Gesamtverbindung"));
    pages_->addTab(sa, QStringLiteral("a.B."));

    // "Format"
    QStringList plan;
    for (const char* t : ProjectEditor::PlanMaxListe()) plan << qs(t);
    planMax_ = radioGroup(format, "PlanMax", QStringLiteral("Plangröße"), plan, 2, QRect(4, 2, 176, 136));
    labelSchAnlass_ = label(format, QStringLiteral("Änderungsanlaß"), 184, 2, 177);
    schAnlass_ = edit(format, "EditSchAnlass", 184, 16, 177);
    schGitter_ = new QTableWidget(format);
    schGitter_->setObjectName(QStringLiteral("SchAendGitter"));
    schGitter_->setGeometry(184, 40, 177, 97);
    schGitter_->setColumnCount(6);
    schGitter_->verticalHeader()->hide();
    schGitter_->horizontalHeader()->setFixedHeight(16);
    schGitter_->verticalHeader()->setDefaultSectionSize(16);
    schGitter_->verticalHeader()->setMinimumSectionSize(12);
    schGitter_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    schGitter_->setSelectionMode(QAbstractItemView::SingleSelection);
    {
        QFont klein = font();
        klein.setPixelSize(10);
        schGitter_->setFont(klein);
        schGitter_->horizontalHeader()->setFont(klein);
        schGitter_->horizontalHeader()->setMinimumSectionSize(10);
    }
    // The cell editors lie over the grid's cells while they are used.
    bezSch_ = edit(format, "EditBezSch", 164, 88, 22);
    abstandSch_ = edit(format, "EditAbstandSch", 164, 64, 34);
    abstandSch_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), abstandSch_));
    schArt_ = combo(format, "CCBSchArt", 300, 48, 70);
    for (QWidget* w : std::initializer_list<QWidget*>{bezSch_, abstandSch_, schArt_}) {
        w->setStyleSheet(QStringLiteral("background: #A6CAF0;"));
        w->hide();
    }
    labelSchAend1_ = label(format, QStringLiteral("Änderung Zeile 1"), 376, 2);
    schAend1_ = edit(format, "EditSchAend1", 376, 16, 185);
    labelSchAend2_ = label(format, QStringLiteral("Änderung Zeile 2"), 376, 42);
    schAend2_ = edit(format, "EditSchAend2", 376, 56, 185);
    schAnf_ = new QPushButton(QStringLiteral("Änderung anfügen"), format);
    schAnf_->setGeometry(368, 84, 121, 25);
    // The last note's number (two digits) shows whole in both captions:
    // the row starts beside the grid and reaches the signatures.
    schLoe_ = new QPushButton(format);
    schLoe_->setGeometry(364, 116, 58, 25);
    schUeber_ = new QPushButton(format);
    schUeber_->setGeometry(423, 116, 81, 25);
    labelSchBe_ = label(format, QStringLiteral("Bearbeitet"), 504, 80);
    schBe_ = edit(format, "EditSchBe", 504, 96, 50);
    schBeDatum_ = edit(format, "EditSchBeDatum", 504, 120, 50);
    labelSchPr_ = label(format, QStringLiteral("Geprüft"), 558, 80);
    schPr_ = edit(format, "EditSchPr", 558, 96, 50);
    schPrDatum_ = edit(format, "EditSchPrDatum", 558, 120, 50);
    labelSchVorn_ = label(format, QStringLiteral("Farbe"), 568, 0);
    schVorn_ = new TColorCombo(format);
    schVorn_->setObjectName(QStringLiteral("CFarbeSCHvorn"));
    schVorn_->setGeometry(568, 16, 33, 21);
    labelSchHinten_ = label(format, QStringLiteral("Hintergr."), 568, 40);
    schHinten_ = new TColorCombo(format);
    schHinten_->setObjectName(QStringLiteral("CFarbeSchHinten"));
    schHinten_->setGeometry(568, 56, 33, 21);

    sfFormat_ = radioGroup(format, "RGsfFormat", QStringLiteral("Schriftfeld nach"),
                           {QStringLiteral("Ril 819.0103 Stand 01.08.2006"),
                            QStringLiteral("Ril 819.0103 Stand 01.03.2005"), QStringLiteral("ohne")},
                           1, QRect(608, 2, 201, 77));
    // The red switch sits in the frame of the layout choice, beside its
    // title, and the picture's marks beside its last choice, which is only
    // as wide as its text.
    auto* sfBox = static_cast<QWidget*>(sfFormat_->parent());
    if (QAbstractButton* ohne = sfFormat_->button(2)) ohne->resize(ohne->sizeHint().width(), ohne->height());
    schriftrot_ = check(sfBox, "CBSchriftrot", QStringLiteral("rot"), 132, 1, 60);
    gelbunter_ = check(sfBox, "CBGelbunter", QStringLiteral("gelb"), 56, 53, 44);
    durchst_ = check(sfBox, "CBDurchst", QStringLiteral("durchstreichen"), 100, 53, 98);
    bilddatei_ = check(format, "CBBilddatei", QStringLiteral("EP Schriffeld als Bild einfügen"), 608, 82, 170);
    bildButton_ = new QPushButton(QStringLiteral("..."), format);
    bildButton_->setObjectName(QStringLiteral("ButtonBilddatei"));
    bildButton_->setGeometry(780, 82, 25, 17);
    bildLabel_ = label(format, QString(), 608, 104, 200);
    schNeben_ = check(format, "CBSchNeben", QStringLiteral("Bild über dem Schriftfeld"), 608, 123, 200);
    for (QWidget* w : std::initializer_list<QWidget*>{schriftrot_, gelbunter_, durchst_}) w->raise();

    // "Bauvorhaben"
    label(bau, QStringLiteral("Betriebsstelle/Bahnübergang"), 8, 2);
    for (int i = 0; i < 4; ++i) {
        label(bau, QStringLiteral("Zeile %1").arg(i + 1), 8, 24 + i * 24);
        static const char* names[4] = {"EditBSZeile1", "EditBSZeile2", "EditBSZeile3", "EditBSZeile4"};
        bsZeile_[std::size_t(i)] = edit(bau, names[i], 60, 22 + i * 24, 280);
    }
    label(bau, QStringLiteral("Plannummer"), 360, 4);
    plannummer_ = edit(bau, "EditPlannummer", 360, 20, 150);
    label(bau, QStringLiteral("Blatt"), 520, 4);
    blatt_ = edit(bau, "EditBlatt", 520, 20, 60);
    label(bau, QStringLiteral("Blattzahl"), 590, 4);
    blattzahl_ = edit(bau, "EditBlattzahl", 590, 20, 50);
    label(bau, QStringLiteral("Bauvorhaben"), 360, 46);
    bauvorhaben_ = edit(bau, "EditBauvorhaben", 446, 44, 236);
    label(bau, QStringLiteral("Beruhend auf:"), 360, 70);
    beruhend_ = edit(bau, "EditBeruhend", 446, 68, 236);
    label(bau, QStringLiteral("Ersatz für:"), 360, 94);
    ersatzfuer_ = edit(bau, "EditErsatzfuer", 446, 92, 236);
    label(bau, QStringLiteral("Ersatz durch:"), 360, 118);
    ersatzdurch_ = edit(bau, "EditErsatzdurch", 446, 116, 236);
    neuRotPlan_ = check(bau, "CBNeuRotPlan", QStringLiteral("Neuer Plan"), 696, 22, 110);
    label(bau, QStringLiteral("blauer Stempel"), 696, 46);
    blauStempel_ = combo(bau, "CBblauStempelWahl", 696, 64, 112);

    // "Bearbeitung": change rows on the left, the signatures in the middle,
    // status and bar code on the right, the issue index below.
    label(bearb, QStringLiteral("Plangeschichte"), 8, 2);
    label(bearb, QStringLiteral("Änderung Zeile"), 8, 18);
    labelAendZeile_ = label(bearb, QString(), 90, 18, 30);
    aendZeile1_ = edit(bearb, "EditAendZeile1", 120, 0, 185);
    aendZeile2_ = edit(bearb, "EditAendZeile2", 120, 24, 185);
    aendLoe_ = new QPushButton(bearb);
    aendLoe_->setGeometry(8, 36, 110, 17);
    {
        static const char* texte[4] = {"Bearbeitet", "Geprüft", "Abnahme", "Übernahme"};
        static const char* namen[4] = {"EditAendBe", "EditAendPr", "EditAendAb", "EditAendUe"};
        static const char* daten[4] = {"EditAendBeDatum", "EditAendPrDatum", "EditAendAbDatum", "EditAendUeDatum"};
        for (std::size_t i = 0; i < 4; ++i) {
            const int x = 8 + int(i) * 64;
            labelAend_[i] = label(bearb, qs(texte[i]), x, 56, 64);
            aendName_[i] = edit(bearb, namen[i], x, 72, 60);
            aendDatum_[i] = edit(bearb, daten[i], x, 96, 60);
        }
    }
    aendRot_ = check(bearb, "CBAendrot", QStringLiteral("rot"), 264, 56, 50);
    einzLoe_ = new QPushButton(QStringLiteral("1 löschen"), bearb);
    einzLoe_->setGeometry(8 + 4 * 64, 98, 57, 17);
    label(bearb, QStringLiteral("Auswahl"), 8, 122);
    for (int k = 0; k < 8; ++k) {
        aendKnopf_[std::size_t(k)] = new QPushButton(QString::number(k + 1), bearb);
        aendKnopf_[std::size_t(k)]->setGeometry(56 + 32 * k, 120, 30, 19);
    }

    static const char* zeilen[4] = {"Bearbeitung", "Prüfung", "Gezeichnet", "Überpüfung"};
    static const char* datumNamen[4] = {"DateTPBearb", "DateTPPruef", "DateTPZeich", "DateTPUeberp"};
    static const char* nameNamen[4] = {"EditBearb", "EditPruef", "EditZeich", "EditUeberp"};
    for (int i = 0; i < 4; ++i) {
        label(bearb, qs(zeilen[i]), 330, 2 + i * 22);
        auto* d = new QDateEdit(bearb);
        d->setObjectName(QString::fromLatin1(datumNamen[i]));
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        d->setGeometry(400, i * 22, 92, 21);
        datum_[std::size_t(i)] = d;
        namen_[std::size_t(i)] = edit(bearb, nameNamen[i], 496, i * 22, 84);
    }
    entwurf_ = radioGroup(bearb, "EntwurfRadioG", QStringLiteral("Status"),
                          {QStringLiteral("Entwurf"), QStringLiteral("Bestand")}, 1, QRect(588, 0, 89, 57));
    barcodeLabel_ = label(bearb, QStringLiteral("Barcode"), 684, 0);
    barcode_ = edit(bearb, "EditBarcode", 684, 16, 120);
    barcode_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), barcode_));
    barcodeFehler_ = label(bearb, QString(), 684, 40, 128);
    barcodeFehler_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    mehrseite_ = check(bearb, "CBMehrseite", QStringLiteral("Mehrseitendoku"), 588, 62, 130);

    label(bearb, QStringLiteral("Ausgabeindex"), 330, 102);
    indexText_ = edit(bearb, "EditIndexText", 410, 100, 40);
    indexDatum_ = new QDateEdit(bearb);
    indexDatum_->setObjectName(QStringLiteral("DateTPIndexSpalte"));
    indexDatum_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    indexDatum_->setCalendarPopup(true);
    indexDatum_->setGeometry(452, 100, 92, 21);
    labelIndexSpalte_ = label(bearb, QString(), 330, 122, 70);
    for (int k = 0; k < 8; ++k) {
        indexKnopf_[std::size_t(k)] = new QPushButton(QString::number(k + 1), bearb);
        indexKnopf_[std::size_t(k)]->setGeometry(548 + 32 * k, 100, 30, 19);
    }
    // Below the column buttons, clear of the signature rows above.
    indexLoe_ = new QPushButton(bearb);
    indexLoe_->setGeometry(404, 122, 200, 19);
    indexRot_ = check(bearb, "CBIndexrot", QStringLiteral("rot"), 612, 123, 50);

    // "Verfasser"
    label(verf, QStringLiteral("Planverfasser"), 8, 4);
    label(verf, QStringLiteral("Auftragnehmer"), 276, 4);
    label(verf, QStringLiteral("Bauherr"), 544, 4);
    for (int i = 0; i < 3; ++i) {
        verfasser_[std::size_t(i)] = edit(verf, "EditVerf", 8, 22 + i * 24, 260);
        auftragnehmer_[std::size_t(i)] = edit(verf, "EditAuftragnehmer", 276, 22 + i * 24, 260);
        bauherr_[std::size_t(i)] = edit(verf, "EditBauherr", 544, 22 + i * 24, 260);
    }

    // "a.B.": laid out, never reachable (the tab sends the user back).
    {
        auto* osa = new QTableWidget(1, 10, sa);
        osa->setObjectName(QStringLiteral("OSAGrid"));
        osa->setGeometry(4, 4, 480, 136);
        const int breiten[10] = {15, 75, 105, 30, 25, 30, 30, 105, 30, 30};
        for (int c = 0; c < 10; ++c) osa->setColumnWidth(c, breiten[c]);
        (new QPushButton(QStringLiteral("weitere(s) System/Kabel"), sa))->setGeometry(490, 4, 150, 23);
        (new QPushButton(QStringLiteral("System/Kabel löschen"), sa))->setGeometry(490, 30, 150, 23);
        for (int i = 0; i < 4; ++i) numEdit(sa, "NEOSA", 490 + (i % 2) * 54, 60 + (i / 2) * 24);
        auto* ufw = new QGroupBox(QStringLiteral("Ufw"), sa);
        ufw->setGeometry(650, 4, 150, 86);
        check(ufw, "CBEinspeisung", QStringLiteral("Einspeisung"), 8, 18, 130);
        check(ufw, "CBUfwAus", QStringLiteral("Aus"), 8, 38, 130);
        (new TColorCombo(ufw))->setGeometry(8, 58, 33, 21);
        (new TColorCombo(ufw))->setGeometry(48, 58, 33, 21);
        check(sa, "CBStromverteilung", QStringLiteral("Stromverteilung anzeigen aus"), 650, 96, 160);
        // No editor rules reach this page; its fields only filter what is typed.
        BindFields(sa, {}, FieldCheck::Chars);
    }

    buildGV(gv);
    bindControls();
    connectActions();
}

void TPlanbez::bindControls() {
    ControlBinder& b = *binder_;
    auto bind = [&b](C c, QWidget* w) { b.bind(int(c), w); };
    auto radio = [&b](C c, QButtonGroup* g) { b.bindRadio(int(c), static_cast<QWidget*>(g->parent()), g); };
    auto reihe = [&](C erste, const auto& widgets) {
        for (std::size_t i = 0; i < widgets.size(); ++i) bind(C(int(erste) + int(i)), widgets[i]);
    };
    // "Format"
    radio(C::PlanMax, planMax_);
    for (const auto& [c, w] : std::initializer_list<std::pair<C, QWidget*>>{
             {C::LabelSchAnlass, labelSchAnlass_},   {C::EditSchAnlass, schAnlass_},
             {C::SchAendGitter, schGitter_},         {C::EditBezSch, bezSch_},
             {C::EditAbstandSch, abstandSch_},       {C::CCBSchArt, schArt_},
             {C::LabelSchAend1, labelSchAend1_},     {C::EditSchAend1, schAend1_},
             {C::LabelSchAend2, labelSchAend2_},     {C::EditSchAend2, schAend2_},
             {C::ButtonSchAnf, schAnf_},             {C::ButtonSchLoe, schLoe_},
             {C::ButtonSchUeber, schUeber_},         {C::LabelSchBe, labelSchBe_},
             {C::EditSchBe, schBe_},                 {C::EditSchBeDatum, schBeDatum_},
             {C::LabelSchPr, labelSchPr_},           {C::EditSchPr, schPr_},
             {C::EditSchPrDatum, schPrDatum_},       {C::LabelSchVorn, labelSchVorn_},
             {C::CFarbeSCHvorn, schVorn_},           {C::LabelSchHinten, labelSchHinten_},
             {C::CFarbeSchHinten, schHinten_},       {C::CBSchriftrot, schriftrot_},
             {C::CBGelbunter, gelbunter_},           {C::CBDurchst, durchst_},
             {C::CBBilddatei, bilddatei_},           {C::ButtonBilddatei, bildButton_},
             {C::LabelBilddatei, bildLabel_},        {C::CBSchNeben, schNeben_},
             // "Bauvorhaben"
             {C::EditPlannummer, plannummer_},       {C::EditBlatt, blatt_},
             {C::EditBlattzahl, blattzahl_},         {C::EditBauvorhaben, bauvorhaben_},
             {C::EditBeruhend, beruhend_},           {C::EditErsatzfuer, ersatzfuer_},
             {C::EditErsatzdurch, ersatzdurch_},     {C::CBNeuRotPlan, neuRotPlan_},
             {C::CBblauStempelWahl, blauStempel_},
             // "Bearbeitung"
             {C::LabelAendZeile, labelAendZeile_},   {C::EditAendZeile1, aendZeile1_},
             {C::EditAendZeile2, aendZeile2_},       {C::ButtonAendLoe, aendLoe_},
             {C::CBAendrot, aendRot_},               {C::ButtonEinzLoe, einzLoe_},
             {C::LabelBarcode, barcodeLabel_},       {C::EditBarcode, barcode_},
             {C::LabelBarcodeFehler, barcodeFehler_}, {C::CBMehrseite, mehrseite_},
             {C::EditIndexText, indexText_},         {C::DateTPIndexSpalte, indexDatum_},
             {C::LabelIndexSpalte, labelIndexSpalte_}, {C::ButtonIndexLoe, indexLoe_},
             {C::CBIndexrot, indexRot_},
             // "Gesamtverbindung"
             {C::CBGVNr, gvNr_},                     {C::LabelGVBez, gvBez_},
             {C::LabelGVxPlan, gvxPlan_},            {C::CBGWZeigen, gwZeigen_},
             {C::NENAxGW, naxGW_},                   {C::NENAyGW, nayGW_},
             {C::CBGVAnzeige, gvAnzeige_},           {C::CBGVZeile2, gvZeile2_},
             {C::ColorGV, colorGV_},                 {C::ColorGVHint, colorGVHint_},
             {C::LabelGVyAN, gvyANLabel_},           {C::NEGVyAN, gvyAN_},
             {C::ButtonGVNeu, gvNeu_},               {C::ButtonGVLoe, gvLoe_},
             {C::NEGVAEBreit, aeBreit_},             {C::CBGVAnfang, gvAnfang_},
             {C::CBGVEnde, gvEnde_},                 {C::EditGVBez, gvBezEdit_},
             {C::CBGrenze, grenze_},                 {C::NEGVTEBreit, teBreit_},
             {C::LabelAddB, addB_},                  {C::LabelBetrieb, betrieb_},
             {C::LabelFehlerBS, fehlerBS_},          {C::LabelFehlerBI, fehlerBI_},
             {C::LabelAddK, addK_},                  {C::LabelKurz, kurz_},
             {C::LabelFehlerKS, fehlerKS_},          {C::LabelFehlerKI, fehlerKI_},
             {C::NEGVFBBreit, fbBreit_},             {C::NEGVFKBreit, fkBreit_}})
        bind(c, w);
    radio(C::RGsfFormat, sfFormat_);
    radio(C::EntwurfRadioG, entwurf_);
    radio(C::RGSeilFaktor, seilFaktor_);
    reihe(C::EditBSZeile1, bsZeile_);
    reihe(C::LabelAendBe, labelAend_);
    reihe(C::EditAendBe, aendName_);
    reihe(C::EditAendBeDatum, aendDatum_);
    reihe(C::ButtonAend1, aendKnopf_);
    reihe(C::ButtonIndex1, indexKnopf_);
    reihe(C::DateTPBearb, datum_);
    reihe(C::EditBearb, namen_);
    reihe(C::EditVerf1, verfasser_);
    reihe(C::EditAuftragnehmer1, auftragnehmer_);
    reihe(C::EditBauherr1, bauherr_);
    for (const auto& [c, ud] : upDowns_) b.bindUpDown(int(c), ud);
}

// What needs more than the editor: the preview, the page, the file dialog,
// the formula editor and the editors laid over the grid's cells.
void TPlanbez::connectActions() {
    // The plan takes the sheet's size when the dialog closes; the preview shows it now.
    connect(planMax_, &QButtonGroup::idClicked, this, [this] {
        PlanGroesseSetzen(editor_.Schriftfeld().PlanBreite, editor_.Schriftfeld().Planhoehe);
    });
    connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
        if (binder_->applying()) return;
        PlanbezTab tab = PlanbezTab(i);
        binder_->act(C::Count, [&] { tab = editor_.TabWechsel(tab); });
        pages_->setCurrentIndex(int(tab));
    });
    connect(bildButton_, &QPushButton::clicked, this, [this] {
        // Names in the file system's bytes both ways (localfiles).
        const QString start = fileNameToQt(editor_.Schriftfeld().BildPfad());
        const QString f = chooseOpenFile(this, QString(), start, QStringLiteral("Schriftbilddatei (*.bmp);;alle Dateien (*)"));
        if (f.isEmpty()) return;
        RememberPictureFolder(FolderOf(fileNameFromQt(f)));
        bildWahl(f);
    });
    connect(gvB_, &QPushButton::clicked, this, [this] { formelButton(false); });
    connect(gvK_, &QPushButton::clicked, this, [this] { formelButton(true); });
    connect(schGitter_, &QTableWidget::cellClicked, this, [this](int r, int c) { gitterZelle(r + 1, c); });
    // Return in a cell editor takes its text as leaving it does.
    for (const auto& [c, e] : {std::pair{C::EditBezSch, bezSch_}, std::pair{C::EditAbstandSch, abstandSch_}}) {
        const C ctl = c;
        connect(e, &QLineEdit::editingFinished, this, [this, ctl] {
            binder_->act(C::Count, [&] { editor_.Leave(ctl); });
        });
    }
}

void TPlanbez::bildWahl(const QString& pfad) {
    binder_->act(C::ButtonBilddatei, [&] {
        const std::string raw = fileNameFromQt(pfad);
        if (!editor_.BildGewaehlt(raw))
            showErrorBox(this, QStringLiteral("Die Datei %1 ist kein lesbares Bild: %2.")
                                   .arg(fileNameShown(raw), qs(ExaminePicture(raw).cause)));
    });
}

// The editor of a grid cell lies over the cell, as the grid has no editors
// of its own; the number and mark editors take effect when they are left.
void TPlanbez::gitterZelle(int zeile, int spalte) {
    binder_->act(C::SchAendGitter, [&] { editor_.Choose(C::SchAendGitter, zeile, std::string()); });
    if (spalte < 1) return;
    const QRect zelle = schGitter_->visualRect(schGitter_->model()->index(zeile - 1, spalte));
    const QPoint oben = schGitter_->viewport()->mapTo(schGitter_->parentWidget(), zelle.topLeft());
    if (spalte == 5) {
        binder_->act(C::CCBSchArt, [&] { editor_.Click(C::CCBSchArt); });
        schArt_->setGeometry(oben.x(), oben.y(), 70, 20);
        schArt_->raise();
        schArt_->setFocus();
        schArt_->showPopup();
        return;
    }
    const C ctl = spalte == 1 ? C::EditBezSch : C::EditAbstandSch;
    const QTableWidgetItem* item = schGitter_->item(zeile - 1, spalte);
    const std::string inhalt = item ? us(item->text()) : std::string();
    binder_->act(ctl, [&] { editor_.Choose(ctl, spalte, inhalt); });
    QLineEdit* l = spalte == 1 ? bezSch_ : abstandSch_;
    l->setGeometry(oben.x(), oben.y(), spalte == 1 ? 24 : 40, 20);
    l->selectAll();
    l->raise();
    l->setFocus();
}

void TPlanbez::buildGV(QWidget* t) {
    label(t, QStringLiteral("Nummer"), 4, 2);
    gvNr_ = combo(t, "CBGVNr", 4, 18, 50);
    gvBez_ = label(t, QStringLiteral("Nummer"), 60, 2, 260);
    gvxPlan_ = label(t, QStringLiteral("xPlan"), 60, 20, 260);
    for (QLabel* l : {gvBez_, gvxPlan_}) l->setStyleSheet(QStringLiteral("color: blue;"));
    gwZeigen_ = check(t, "CBGWZeigen", QStringLiteral("x Gesamtergebnis y"), 4, 44, 130);
    naxGW_ = numEdit(t, "NENAxGW", 136, 42, 40);
    nayGW_ = numEdit(t, "NENAyGW", 192, 42, 40);
    label(t, QStringLiteral("Anzeige"), 4, 70);
    gvAnzeige_ = combo(t, "CBGVAnzeige", 50, 68, 120);
    gvZeile2_ = check(t, "CBGVZeile2", QStringLiteral("2.Zeile "), 176, 70, 70);
    colorGV_ = new TColorCombo(t);
    colorGV_->setGeometry(4, 94, 40, 21);
    colorGVHint_ = new TColorCombo(t);
    colorGVHint_->setGeometry(48, 94, 40, 21);
    gvyANLabel_ = label(t, QStringLiteral("y Plan GV"), 94, 96, 70);
    gvyAN_ = numEdit(t, "NEGVyAN", 166, 94, 44);
    gvNeu_ = new QPushButton(QStringLiteral("neue Gesamtverbindung"), t);
    gvNeu_->setGeometry(4, 120, 150, 23);
    gvLoe_ = new QPushButton(QStringLiteral("Gesamtverbindung löschen"), t);
    gvLoe_->setGeometry(158, 120, 170, 23);

    label(t, QStringLiteral("Anfang  Gesamtverbundung  Ende"), 336, 2);
    aeBreit_ = numEdit(t, "NEGVAEBreit", 540, 0, 40);
    gvAnfang_ = combo(t, "CBGVAnfang", 336, 18, 120);
    gvEnde_ = combo(t, "CBGVEnde", 460, 18, 120);
    label(t, QStringLiteral("GV-Bez."), 600, 2);
    gvBezEdit_ = edit(t, "EditGVBez", 600, 18, 40);
    label(t, QStringLiteral("eingesetze Technik"), 336, 44);
    grenze_ = combo(t, "CBGrenze", 336, 60, 420);
    teBreit_ = numEdit(t, "NEGVTEBreit", 760, 60, 38);

    label(t, QStringLiteral("ständig:"), 336, 84);
    addB_ = label(t, QStringLiteral("Summe B"), 390, 84, 90);
    betrieb_ = label(t, QStringLiteral("Soll B"), 480, 84, 90);
    fehlerBS_ = label(t, QString(), 570, 88, 230);
    fehlerBI_ = label(t, QString(), 570, 88, 230);
    label(t, QStringLiteral("kurzzeitig:"), 336, 101);
    addK_ = label(t, QStringLiteral("Summe K"), 390, 101, 90);
    kurz_ = label(t, QStringLiteral("SollK"), 480, 101, 90);
    fehlerKS_ = label(t, QString(), 570, 106, 230);
    fehlerKI_ = label(t, QString(), 570, 106, 230);
    for (QLabel* l : {fehlerBS_, fehlerBI_, fehlerKS_, fehlerKI_}) l->setStyleSheet(QStringLiteral("color: red;"));
    // The missing limit and the result message share a place: the limit first.
    QFont klein = font();
    klein.setPixelSize(10);
    for (QLabel* l : {fehlerBS_, fehlerBI_, fehlerKS_, fehlerKI_}) l->setFont(klein);
    fehlerBS_->setGeometry(560, 84, 140, 17);
    fehlerKS_->setGeometry(560, 101, 140, 17);
    fehlerBI_->setGeometry(700, 84, 112, 17);
    fehlerKI_->setGeometry(700, 101, 112, 17);

    // The row ends, up-down and all, inside the page.
    gvB_ = new QPushButton(QStringLiteral("Formel GV Betrieb"), t);
    gvB_->setGeometry(332, 119, 194, 24);
    fbBreit_ = numEdit(t, "NEGVFBBreit", 527, 121, 34);
    gvK_ = new QPushButton(QStringLiteral("Formel GV Kurzschluss"), t);
    gvK_->setGeometry(576, 119, 190, 24);
    fkBreit_ = numEdit(t, "NEGVFKBreit", 767, 121, 32);
    // The formulas and the default captions are long: both default captions
    // show whole in the row beside the two width fields.
    QFont kleiner = klein;
    kleiner.setPixelSize(9);
    for (QPushButton* b : {gvB_, gvK_}) b->setFont(kleiner);

    // Drop-down lists whose text can also be typed; what is shown need not be an entry.
    for (QComboBox* c : {gvNr_, grenze_, gvAnfang_, gvEnde_, gvAnzeige_}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }

    // Positions and widths may be negative (a table left of or above the
    // sheet's origin): a leading minus can be typed; the view gives the
    // up-downs their ranges.
    const std::pair<C, TNumEdit*> zahlen[] = {{C::NENAxGW, naxGW_},     {C::NENAyGW, nayGW_},
                                              {C::NEGVyAN, gvyAN_},     {C::NEGVAEBreit, aeBreit_},
                                              {C::NEGVTEBreit, teBreit_}, {C::NEGVFBBreit, fbBreit_},
                                              {C::NEGVFKBreit, fkBreit_}};
    for (const auto& [c, e] : zahlen) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), e));
        auto* ud = new TNumUpDown(e, t);
        ud->setObjectName(QStringLiteral("UpD") + e->objectName().mid(2));
        upDowns_.emplace_back(c, ud);
    }

}

void TPlanbez::formelButton(bool kurz) {
    if (!formulaEditor) {
        // The application's formula editor, or one of this dialog's own.
        THauptForm* main = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((main = qobject_cast<THauptForm*>(w))) break;
        TFormel* f = main ? main->dialogs().get<TFormel>("Formel") : nullptr;
        if (!f) f = findChild<TFormel*>(QStringLiteral("Formel"));
        if (!f) f = new TFormel(this);
        formulaEditor = [f, this](QWidget*, double& ist, std::string& formel, std::int32_t soll, std::int32_t id,
                                  bool k) { return f->Edit(editor_.Schriftfeld(), ist, formel, soll, id, k); };
    }
    binder_->act(kurz ? C::ButtonGVK : C::ButtonGVB, [&] {
        double ist = 0;
        std::string formel = editor_.GVFormel(kurz);
        if (formulaEditor(this, ist, formel, editor_.GVSoll(kurz), editor_.Schriftfeld().GVIndex, kurz))
            editor_.GVFormelUebernehmen(kurz, formel, ist);
        else editor_.Refresh();
    });
}

void TPlanbez::prepare(PlanDocument& doc, std::int32_t YBreite, std::int32_t Yhoehe, std::int32_t x,
                       std::int32_t y, bool Anzeige) {
    PreviewChains chains = PreviewChains::Of(doc);
    GFlaecheSetzen(4, YBreite, Yhoehe, x, y, Anzeige, PreviewEdited{}, chains);
    const PlanbezTab tab = editor_.Oeffnen(*doc.Schriftfeld, doc.TVKette);
    binder_->show();
    const QSignalBlocker still(pages_);
    pages_->setCurrentIndex(int(tab));
}

bool TPlanbez::Edit(PlanDocument& doc, std::int32_t& YBreite, std::int32_t& Yhoehe, std::int32_t x, std::int32_t y,
                    bool Anzeige) {
    prepare(doc, YBreite, Yhoehe, x, y, Anzeige);
    const int r = exec();
    editor_.Schliessen(PlanbezTab(pages_->currentIndex()));
    if (r != QDialog::Accepted) return false;
    YBreite = doc.Schriftfeld->PlanBreite;
    Yhoehe = doc.Schriftfeld->Planhoehe;
    return true;
}

bool editTitleBlock(QWidget* parent, PlanDocument& doc, int tab) {
    if (tab != 0) doc.Schriftfeld->SchriftfeldAnzeige = tab;
    THauptForm* main = nullptr;
    for (QWidget* w = parent; w && !main; w = w->parentWidget()) main = qobject_cast<THauptForm*>(w);
    if (!main)
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((main = qobject_cast<THauptForm*>(w))) break;
    TPlanbez* d = main ? main->dialogs().get<TPlanbez>("Planbez") : nullptr;
    std::unique_ptr<TPlanbez> own;
    if (!d) {
        own = std::make_unique<TPlanbez>(parent);
        d = own.get();
    }
    std::int32_t b = doc.PlanmaxBreite, h = doc.PlanmaxHoehe;
    const bool ok = d->Edit(doc, b, h, b / 2, h / 2, doc.GrafListe);
    if (ok) {
        doc.PlanmaxBreite = b;
        doc.PlanmaxHoehe = h;
    }
    doc.Changed = true;
    return ok;
}

} // namespace beb::gui
