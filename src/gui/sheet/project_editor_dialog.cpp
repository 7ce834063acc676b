#include "gui/canvas/pictures.h"
#include "gui/print/print_settings.h"
#include "gui/controls/field_binding.h"
#include "gui/sheet/project_editor_dialog.h"

#include "core/dialogs/controls.h"
#include "core/plan/plan_document.h"
#include "gui/app/mainwindow.h"
#include "gui/app/messages.h"
#include "gui/app/qthost.h"
#include "gui/calc/formula_editor_dialog.h"
#include "gui/controls/caption.h"
#include "gui/controls/colorcombo.h"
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
#include <QFileDialog>
#include <QHeaderView>
#include <QTableWidget>

namespace beb::gui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }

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

void setChecked(QButtonGroup* g, int id) {
    if (QAbstractButton* b = g->button(id)) b->setChecked(true);
    else if (QAbstractButton* c = g->checkedButton()) {
        g->setExclusive(false);
        c->setChecked(false);
        g->setExclusive(true);
    }
}

void setText(QLineEdit* e, const std::string& t) {
    if (e->text() != q(t)) e->setText(q(t));
}

void setList(QComboBox* c, const std::vector<std::string>& items, const std::string& text) {
    c->clear();
    for (const auto& i : items) c->addItem(q(i));
    const int at = c->findText(q(text));
    if (at >= 0) c->setCurrentIndex(at);
    else if (c->isEditable()) c->setEditText(q(text));
    else c->setCurrentIndex(-1);
}

QDate qdate(const TDate& d) { return QDate(d.year, d.month, d.day); }

} // namespace

TPlanbez::TPlanbez(QWidget* parent, const HostServices* host)
    : TQuellEdit(parent), ownHost_(host ? nullptr : std::make_unique<QtHost>()),
      editor_(host ? *host : *ownHost_) {
    editor_.SetPrintSettings(&GlobalPrintSettings()); // the application's, as the options dialog sets them
    setObjectName(QStringLiteral("Planbez"));
    setWindowTitle(QStringLiteral("Planbezeichnung"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(830, 535);
    build();
    // The editor holds every number at its bound; the fields filter what is
    // typed or pasted.
    BindFields(this, {}, FieldCheck::Chars);
    applyView();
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
    for (const char* t : ProjectEditor::PlanMaxListe()) plan << QString::fromUtf8(t);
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
        // The number column holds two digits whole.
        const int breiten[6] = {19, 20, 35, 35, 35, 30};
        for (int c = 0; c < 6; ++c) schGitter_->setColumnWidth(c, breiten[c]);
        schGitter_->horizontalHeader()->setMinimumSectionSize(10);
    }
    // The cell editors lie over the grid's cells while they are used.
    bezSch_ = edit(format, "EditBezSch", 164, 88, 22);
    abstandSch_ = edit(format, "EditAbstandSch", 164, 64, 34);
    abstandSch_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), abstandSch_));
    schArt_ = combo(format, "CCBSchArt", 300, 48, 70);
    for (const char* a : ProjectEditor::SchArtListe()) schArt_->addItem(QString::fromUtf8(a));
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
    for (const char* b : ProjectEditor::BlauStempelListe()) blauStempel_->addItem(QString::fromUtf8(b));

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
            labelAend_[i] = label(bearb, QString::fromUtf8(texte[i]), x, 56, 64);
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
        label(bearb, QString::fromUtf8(zeilen[i]), 330, 2 + i * 22);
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
    barcodeFehler_ = label(bearb, QStringLiteral("Fehler"), 684, 40, 128);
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
    }

    buildGV(gv);
    buildHandlers();
    connect(seilFaktor_, &QButtonGroup::idClicked, this, [this](int id) {
        editor_.SeilFaktorClick(id);
        changed();
    });
    for (int i = 0; i < 3; ++i) {
        connect(verfasser_[std::size_t(i)], &QLineEdit::textChanged, this, [this, i](const QString& t) {
            editor_.VerfasserChange(i, s(t));
            changed();
        });
        connect(auftragnehmer_[std::size_t(i)], &QLineEdit::textChanged, this, [this, i](const QString& t) {
            editor_.AuftragnehmerChange(i, s(t));
            changed();
        });
        connect(bauherr_[std::size_t(i)], &QLineEdit::textChanged, this, [this, i](const QString& t) {
            editor_.BauherrChange(i, s(t));
            changed();
        });
    }
    connect(beruhend_, &QLineEdit::textChanged, this, [this](const QString& t) {
        editor_.BeruhendChange(s(t));
        changed();
    });
    connect(ersatzfuer_, &QLineEdit::textChanged, this, [this](const QString& t) {
        editor_.ErsatzfuerChange(s(t));
        changed();
    });
    connect(ersatzdurch_, &QLineEdit::textChanged, this, [this](const QString& t) {
        editor_.ErsatzdurchChange(s(t));
        changed();
    });

    // One operation per control.
    connect(planMax_, &QButtonGroup::idClicked, this, [this](int id) {
        editor_.PlanMaxClick(id);
        // The plan takes the sheet's size when the dialog closes; the
        // preview shows it now.
        PlanGroesseSetzen(editor_.Schriftfeld().PlanBreite, editor_.Schriftfeld().Planhoehe);
        changed();
    });
    for (int i = 0; i < 4; ++i) {
        connect(bsZeile_[std::size_t(i)], &QLineEdit::textChanged, this, [this, i](const QString& t) {
            editor_.BSZeileChange(i, s(t));
            changed();
        });
        connect(datum_[std::size_t(i)], &QDateEdit::dateChanged, this, [this, i](QDate d) {
            editor_.DatumChange(i, TDate{d.year(), d.month(), d.day()});
            changed();
        });
        connect(namen_[std::size_t(i)], &QLineEdit::textChanged, this, [this, i](const QString& t) {
            editor_.NameChange(i, s(t));
            changed();
        });
    }
    connect(plannummer_, &QLineEdit::textChanged, this, [this](const QString& t) {
        editor_.PlannummerChange(s(t));
        changed();
    });
    connect(blatt_, &QLineEdit::textChanged, this, [this](const QString& t) {
        editor_.BlattChange(s(t));
        changed();
    });
    connect(bauvorhaben_, &QLineEdit::textChanged, this, [this](const QString& t) {
        editor_.BauvorhabenChange(s(t));
        changed();
    });
    connect(blattzahl_, &QLineEdit::textChanged, this, [this](const QString& t) {
        std::string fehler;
        if (editor_.BlattzahlChange(s(t), fehler)) changed();
        else showErrorBox(this, q(fehler));
    });
    connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
        if (applying_) return;
        const PlanbezTab tab = editor_.TabWechsel(PlanbezTab(i));
        applying_ = true;
        pages_->setCurrentIndex(int(tab));
        applying_ = false;
        changed();
    });
}

void TPlanbez::buildHandlers() {
    auto text = [this](QLineEdit* e, auto op) {
        connect(e, &QLineEdit::textChanged, this, [this, op](const QString& t) {
            if (applying_) return;
            op(s(t));
            changed();
        });
    };
    auto click = [this](QAbstractButton* b, auto op) {
        connect(b, &QAbstractButton::clicked, this, [this, op](bool c) {
            op(c);
            changed();
        });
    };
    connect(sfFormat_, &QButtonGroup::idClicked, this, [this](int id) {
        editor_.SfFormatClick(id);
        changed();
    });
    connect(entwurf_, &QButtonGroup::idClicked, this, [this](int id) {
        const auto warnung = editor_.EntwurfClick(id);
        changed();
        if (warnung) showMessageBox(this, q(*warnung).remove(QLatin1Char('\r')), MsgKind::Warning);
    });

    // Revision index and change rows.
    for (int k = 0; k < 8; ++k) {
        click(indexKnopf_[std::size_t(k)], [this, k](bool) { editor_.IndexKnopfClick(k + 1); });
        click(aendKnopf_[std::size_t(k)], [this, k](bool) { editor_.AendKnopfClick(k + 1); });
    }
    click(indexLoe_, [this](bool) { editor_.IndexLoeClick(); });
    click(indexRot_, [this](bool c) { editor_.IndexRotClick(c); });
    text(indexText_, [this](const std::string& t) { editor_.IndexTextChange(t); });
    connect(indexDatum_, &QDateEdit::dateChanged, this, [this](QDate d) {
        if (applying_) return;
        editor_.IndexDatumChange(TDate{d.year(), d.month(), d.day()});
        changed();
    });
    click(aendLoe_, [this](bool) { editor_.AendLoeClick(); });
    click(einzLoe_, [this](bool) { editor_.EinzLoeClick(); });
    click(aendRot_, [this](bool c) { editor_.AendRotClick(c); });
    using AF = ProjectEditor::AendFeld;
    text(aendZeile1_, [this](const std::string& t) { editor_.AendFeldChange(AF::Zeile1, t); });
    text(aendZeile2_, [this](const std::string& t) { editor_.AendFeldChange(AF::Zeile2, t); });
    const AF namen[4] = {AF::Be, AF::Pr, AF::Ab, AF::Ue};
    const AF daten[4] = {AF::BeDatum, AF::PrDatum, AF::AbDatum, AF::UeDatum};
    for (std::size_t i = 0; i < 4; ++i) {
        const AF n = namen[i], d = daten[i];
        text(aendName_[i], [this, n](const std::string& t) { editor_.AendFeldChange(n, t); });
        text(aendDatum_[i], [this, d](const std::string& t) { editor_.AendFeldChange(d, t); });
    }

    // Change entries.
    click(schAnf_, [this](bool) {
        if (const auto meldung = editor_.SchAnfClick()) showMessageBox(this, q(*meldung), MsgKind::Warning);
    });
    click(schLoe_, [this](bool) { editor_.SchLoeClick(); });
    click(schUeber_, [this](bool) { editor_.SchUeberClick(); });
    using SF = ProjectEditor::SchFeld;
    const std::pair<QLineEdit*, SF> felder[] = {{schAnlass_, SF::Anlass}, {schAend1_, SF::Zeile1},
                                                {schAend2_, SF::Zeile2},  {schBe_, SF::Be},
                                                {schBeDatum_, SF::BeDatum}, {schPr_, SF::Pr},
                                                {schPrDatum_, SF::PrDatum}};
    for (const auto& [e, f] : felder) {
        const SF feld = f;
        text(e, [this, feld](const std::string& t) { editor_.SchFeldChange(feld, t); });
    }
    connect(schVorn_, &TColorCombo::OnChange, this, [this] {
        if (applying_) return;
        editor_.SchVornChange(schVorn_->Color());
        GrundFlaeche()->update();
    });
    connect(schHinten_, &TColorCombo::OnChange, this, [this] {
        if (applying_) return;
        editor_.SchHintenChange(schHinten_->Color());
        GrundFlaeche()->update();
    });
    connect(schGitter_, &QTableWidget::cellClicked, this, [this](int r, int c) { gitterZelle(r + 1, c); });
    auto zelleFertig = [this](QLineEdit* e) {
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (e->isHidden()) return; // the editor already left
            e->hide();
            std::string fehler;
            const bool ok = editor_.SchZelleChange(gitterZeile_, gitterSpalte_, s(e->text()), fehler);
            changed();
            if (!ok) showErrorBox(this, q(fehler));
        });
    };
    zelleFertig(bezSch_);
    zelleFertig(abstandSch_);
    connect(schArt_, &QComboBox::activated, this, [this](int i) {
        schArt_->hide();
        editor_.SchArtChange(gitterZeile_, i);
        changed();
    });

    // Picture, marks, bar code and stamps.
    click(schriftrot_, [this](bool c) { editor_.SchriftrotClick(c); });
    click(bilddatei_, [this](bool c) { editor_.BilddateiClick(c); });
    click(gelbunter_, [this](bool c) { editor_.GelbunterClick(c); });
    click(durchst_, [this](bool c) { editor_.DurchstClick(c); });
    click(schNeben_, [this](bool c) { editor_.SchNebenClick(c); });
    click(mehrseite_, [this](bool c) { editor_.MehrseiteClick(c); });
    click(neuRotPlan_, [this](bool c) { editor_.NeuRotPlanClick(c); });
    text(barcode_, [this](const std::string& t) { editor_.BarcodeChange(t); });
    connect(blauStempel_, &QComboBox::activated, this, [this](int i) {
        editor_.BlauStempelChange(i);
        changed();
    });
    connect(bildButton_, &QPushButton::clicked, this, [this] {
        const QString start = q(editor_.Schriftfeld().BildPfad());
        QFileDialog dlg(this, QString(), start,
                        QStringLiteral("Schriftbilddatei (*.bmp);;alle Dateien (*)"));
        dlg.setDefaultSuffix(QStringLiteral("bmp"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        if (dlg.exec() != QDialog::Accepted) return;
        const QStringList l = dlg.selectedFiles();
        bildWahl(l.isEmpty() ? QString() : l.first());
    });
}

void TPlanbez::bildWahl(const QString& pfad) {
    if (!editor_.BildGewaehlt(s(pfad)))
        showErrorBox(this, QStringLiteral("Die Datei %1 ist kein lesbares Bild: %2.")
                               .arg(pfad, QString::fromStdString(ExaminePicture(s(pfad)).cause)));
    bildLabel_->setText(q(editor_.view().labelBilddatei));
    GrundFlaeche()->update();
}

// The editor of a grid cell lies over the cell, as the grid has no editors
// of its own; the number and mark editors take effect when they lose focus.
void TPlanbez::gitterZelle(int zeile, int spalte) {
    editor_.SchGitterClick(zeile);
    changed();
    gitterZeile_ = zeile;
    gitterSpalte_ = spalte;
    if (spalte < 1) return;
    const QRect zelle = schGitter_->visualRect(schGitter_->model()->index(zeile - 1, spalte));
    const QPoint oben = schGitter_->viewport()->mapTo(schGitter_->parentWidget(), zelle.topLeft());
    const QString inhalt = schGitter_->item(zeile - 1, spalte) ? schGitter_->item(zeile - 1, spalte)->text() : QString();
    QWidget* e = nullptr;
    if (spalte == 5) {
        schArt_->setGeometry(oben.x(), oben.y(), 70, 20);
        e = schArt_;
    } else {
        QLineEdit* l = spalte == 1 ? bezSch_ : abstandSch_;
        l->setGeometry(oben.x(), oben.y(), spalte == 1 ? 24 : 40, 20);
        l->setText(inhalt);
        l->selectAll();
        e = l;
    }
    e->show();
    e->raise();
    e->setFocus();
    if (spalte == 5) schArt_->showPopup();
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
    for (const char* e : {"keine Anzeige", "Gesamtverbindung", "GV+Technik", "GV+Ergebniss", "GV komplett"})
        gvAnzeige_->addItem(QString::fromUtf8(e));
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
    for (const char* g : ProjectEditor::GrenzeListe()) grenze_->addItem(QString::fromUtf8(g));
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
    // sheet's origin): a leading minus can be typed, and the up-downs step
    // from -1200 to the plot limit and from -1000 to 1000.
    const PrintSettings& ps = GlobalPrintSettings();
    const std::pair<TNumEdit*, std::pair<std::int32_t, std::int32_t>> bereiche[] = {
        {naxGW_, {-1200, ps.maxGrenzeX}}, {nayGW_, {-1200, ps.maxGrenzeY}}, {gvyAN_, {-1200, ps.maxGrenzeY}},
        {aeBreit_, {-1000, 1000}},        {teBreit_, {-1000, 1000}},        {fbBreit_, {-1000, 1000}},
        {fkBreit_, {-1000, 1000}}};
    for (const auto& [e, b] : bereiche) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), e));
        auto* ud = new TNumUpDown(e, t, b.first, b.second);
        ud->setObjectName(QStringLiteral("UpD") + e->objectName().mid(2));
        if (e == gvyAN_) gvyANAufAb_ = ud;
    }

    connect(gvNr_, &QComboBox::activated, this, [this](int i) {
        editor_.GVNrChange(i);
        changed();
    });
    connect(grenze_, &QComboBox::activated, this, [this](int i) {
        editor_.GrenzeChange(i);
        changed();
    });
    connect(gvAnfang_, &QComboBox::activated, this, [this](int i) {
        editor_.GVAnfangChange(i);
        changed();
    });
    connect(gvEnde_, &QComboBox::activated, this, [this](int i) {
        editor_.GVEndeChange(i);
        changed();
    });
    connect(gvAnzeige_, &QComboBox::activated, this, [this](int i) {
        editor_.GVAnzeigeChange(i);
        changed();
    });
    connect(gvZeile2_, &QCheckBox::clicked, this, [this](bool c) {
        editor_.GVZeile2Click(c);
        changed();
    });
    connect(gwZeigen_, &QCheckBox::clicked, this, [this](bool c) {
        editor_.GWZeigenClick(c);
        changed();
    });
    connect(gvBezEdit_, &QLineEdit::textChanged, this, [this](const QString& x) {
        editor_.GVBezChange(s(x));
        changed();
    });
    connect(colorGV_, &TColorCombo::OnChange, this, [this] {
        editor_.ColorGVChange(colorGV_->Color());
        GrundFlaeche()->update();
    });
    connect(colorGVHint_, &TColorCombo::OnChange, this, [this] {
        editor_.ColorGVHintChange(colorGVHint_->Color());
        GrundFlaeche()->update();
    });
    auto number = [this](TNumEdit* e, auto op) {
        connect(e, &QLineEdit::textChanged, this, [this, e, op] {
            op(e->Number());
            changed();
        });
    };
    number(gvyAN_, [this](std::int32_t v) { editor_.GVyANChange(v); });
    number(naxGW_, [this](std::int32_t v) { editor_.NAxGWChange(v); });
    number(nayGW_, [this](std::int32_t v) { editor_.NAyGWChange(v); });
    number(aeBreit_, [this](std::int32_t v) { editor_.GVAEBreitChange(v); });
    number(teBreit_, [this](std::int32_t v) { editor_.GVTEBreitChange(v); });
    number(fbBreit_, [this](std::int32_t v) { editor_.GVFBBreitChange(v); });
    number(fkBreit_, [this](std::int32_t v) { editor_.GVFKBreitChange(v); });
    connect(gvNeu_, &QPushButton::clicked, this, [this] {
        const auto meldung = editor_.GVNeuClick();
        changed();
        if (meldung) showMessageBox(this, q(*meldung), MsgKind::Warning);
    });
    connect(gvLoe_, &QPushButton::clicked, this, [this] {
        editor_.GVLoeClick();
        changed();
    });
    connect(gvB_, &QPushButton::clicked, this, [this] { formelButton(false); });
    connect(gvK_, &QPushButton::clicked, this, [this] { formelButton(true); });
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
    double ist = 0;
    std::string formel = editor_.GVFormel(kurz);
    if (formulaEditor(this, ist, formel, editor_.GVSoll(kurz), editor_.Schriftfeld().GVIndex, kurz))
        editor_.GVFormelUebernehmen(kurz, formel, ist);
    else editor_.Refresh();
    changed();
}

void TPlanbez::changed() {
    if (applying_) return;
    applyView();
}

void TPlanbez::applyView() {
    applying_ = true;
    const ProjectEditor::View& v = editor_.view();
    const QList<QWidget*> all = findChildren<QWidget*>();
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QWidget* w : all) blockers.push_back(std::make_unique<QSignalBlocker>(w));
    QSignalBlocker b1(planMax_), b2(sfFormat_), b3(seilFaktor_), b4(entwurf_);

    setWindowTitle(q(v.caption));
    setChecked(planMax_, v.planMax);
    schriftrot_->setChecked(v.schriftrot);
    gelbunter_->setChecked(v.gelbunter);
    durchst_->setChecked(v.durchst);
    schNeben_->setChecked(v.schNeben);
    bilddatei_->setChecked(v.bilddatei);
    bildButton_->setVisible(v.bildSichtbar);
    bildLabel_->setVisible(v.bildSichtbar);
    bildLabel_->setText(q(v.labelBilddatei));
    setChecked(sfFormat_, v.sfFormat);
    for (QLineEdit* e : {bsZeile_[2], bsZeile_[3], bauvorhaben_, blattzahl_, bauherr_[0], bauherr_[1], bauherr_[2]})
        e->setEnabled(v.projektEditsAn);
    barcode_->setVisible(v.barcodeSichtbar);
    barcodeLabel_->setVisible(v.barcodeSichtbar);
    setText(barcode_, v.barcode);
    barcode_->setStyleSheet(v.barcodeSilber ? QStringLiteral("background: silver;") : QString());
    barcodeFehler_->setText(q(v.barcodeFehler));
    mehrseite_->setChecked(v.mehrseite);

    for (std::size_t i = 0; i < 4; ++i) {
        setText(bsZeile_[i], v.bsZeile[i]);
        datum_[i]->setDate(qdate(v.datum[i]));
        setText(namen_[i], v.namen[i]);
    }
    setText(plannummer_, v.plannummer);
    setText(bauvorhaben_, v.bauvorhaben);
    setText(blatt_, v.blatt);
    setText(blattzahl_, v.blattzahl);
    setText(beruhend_, v.beruhend);
    setText(ersatzfuer_, v.ersatzfuer);
    setText(ersatzdurch_, v.ersatzdurch);
    for (std::size_t i = 0; i < 3; ++i) {
        setText(verfasser_[i], v.verfasser[i]);
        setText(auftragnehmer_[i], v.auftragnehmer[i]);
        setText(bauherr_[i], v.bauherr[i]);
    }
    setChecked(entwurf_, v.entwurf);
    setChecked(seilFaktor_, v.seilFaktor);

    // Picture and layout switches.
    schriftrot_->setVisible(v.schriftrotSichtbar);
    for (QWidget* w : std::initializer_list<QWidget*>{gelbunter_, durchst_, schNeben_})
        w->setVisible(v.bildSchalterSichtbar);

    // Revision index.
    labelIndexSpalte_->setText(q(v.labelIndexSpalte));
    indexLoe_->setVisible(v.indexLoeSichtbar);
    indexRot_->setVisible(v.indexLoeSichtbar);
    indexLoe_->setText(q(v.indexLoeCaption));
    setText(indexText_, v.indexText);
    indexRot_->setChecked(v.indexRot);
    indexDatum_->setVisible(v.indexDatumSichtbar);
    indexDatum_->setDate(qdate(v.indexDatum));
    for (std::size_t k = 0; k < 7; ++k) indexKnopf_[k + 1]->setVisible(v.indexKnopf[k]);

    // Change rows.
    labelAendZeile_->setText(q(v.labelAendZeile));
    aendLoe_->setVisible(v.aendLoeSichtbar);
    aendRot_->setVisible(v.aendLoeSichtbar);
    aendLoe_->setText(q(v.aendLoeCaption));
    aendRot_->setChecked(v.aendRot);
    setText(aendZeile1_, v.aendZeile1);
    setText(aendZeile2_, v.aendZeile2);
    const std::string* namen[4] = {&v.aendBe, &v.aendPr, &v.aendAb, &v.aendUe};
    const std::string* daten[4] = {&v.aendBeDatum, &v.aendPrDatum, &v.aendAbDatum, &v.aendUeDatum};
    aendZeile2_->setVisible(v.aendDetails);
    for (std::size_t i = 0; i < 4; ++i) {
        setText(aendName_[i], *namen[i]);
        setText(aendDatum_[i], *daten[i]);
        for (QWidget* w : std::initializer_list<QWidget*>{labelAend_[i], aendName_[i], aendDatum_[i]})
            w->setVisible(v.aendDetails);
    }
    for (std::size_t k = 0; k < 7; ++k) aendKnopf_[k + 1]->setVisible(v.aendKnopf[k]);
    einzLoe_->setVisible(v.einzLoeSichtbar);

    // Change entries.
    for (QWidget* w : std::initializer_list<QWidget*>{
             schGitter_, schLoe_, schAnlass_, labelSchAnlass_, schAend1_, labelSchAend1_, schAend2_, labelSchAend2_,
             schVorn_, schHinten_, labelSchVorn_, labelSchHinten_, labelSchBe_, labelSchPr_, schBe_, schBeDatum_,
             schPr_, schPrDatum_})
        w->setVisible(v.schSichtbar);
    schUeber_->setVisible(v.schSichtbar && v.schUeberSichtbar);
    if (!v.schSichtbar)
        for (QWidget* w : std::initializer_list<QWidget*>{bezSch_, abstandSch_, schArt_}) w->hide();
    schUeber_->setText(q(v.schUeberCaption));
    schLoe_->setText(q(v.schLoeCaption));
    labelSchAnlass_->setText(q(v.labelSchAnlass));
    setText(schAnlass_, v.schAnlass);
    setText(schAend1_, v.schAend1);
    setText(schAend2_, v.schAend2);
    setText(schBe_, v.schBe);
    setText(schBeDatum_, v.schBeDatum);
    setText(schPr_, v.schPr);
    setText(schPrDatum_, v.schPrDatum);
    schVorn_->setColor(v.schVorn);
    schHinten_->setColor(v.schHinten);
    if (!v.schGitter.empty()) {
        QStringList kopf;
        for (const auto& c : v.schGitter[0]) kopf << q(c);
        schGitter_->setHorizontalHeaderLabels(kopf);
        schGitter_->setRowCount(int(v.schGitter.size()) - 1);
        for (std::size_t r = 1; r < v.schGitter.size(); ++r)
            for (std::size_t c = 0; c < 6; ++c) {
                auto* item = schGitter_->item(int(r) - 1, int(c));
                if (!item) schGitter_->setItem(int(r) - 1, int(c), item = new QTableWidgetItem);
                item->setText(q(v.schGitter[r][c]));
            }
        // Fewer rows can hide the scroll bar: the header and cells take the
        // width at once, not at the next opening.
        schGitter_->doItemsLayout();
        const int zeile = editor_.Schriftfeld().SchZahl - 1;
        if (zeile >= 0 && zeile < schGitter_->rowCount())
            schGitter_->setCurrentCell(zeile, std::max(0, schGitter_->currentColumn()));
    } else {
        schGitter_->setRowCount(0);
    }

    // Stamps.
    neuRotPlan_->setChecked(v.neuRotPlan);
    blauStempel_->setCurrentIndex(v.blauStempel >= 0 && v.blauStempel < 8 ? v.blauStempel : -1);
    pages_->setTabText(int(PlanbezTab::SA), q(v.tabSACaption));

    const ProjectEditor::GVView& g = v.gv;
    setList(gvNr_, g.nrListe, g.nrText);
    gvZeile2_->setChecked(g.zeile2);
    gvAnzeige_->setCurrentIndex(g.anzeige);
    gvBez_->setText(q(g.labelGVBez));
    gvxPlan_->setText(q(g.labelGVxPlan));
    gvyANLabel_->setText(q(g.labelGVyAN));
    setText(gvBezEdit_, g.editGVBez);
    grenze_->setCurrentIndex(grenze_->findText(q(g.grenzeText)));
    grenze_->setEditText(q(g.grenzeText));
    grenze_->setToolTip(q(g.grenzeText));
    setFittedCaption(gvB_, q(g.buttonGVB));
    setFittedCaption(gvK_, q(g.buttonGVK));
    setList(gvAnfang_, g.anfangListe, g.anfangText);
    setList(gvEnde_, g.endeListe, g.endeText);
    addB_->setText(q(g.labelAddB));
    betrieb_->setText(q(g.labelBetrieb));
    addK_->setText(q(g.labelAddK));
    kurz_->setText(q(g.labelKurz));
    fehlerBS_->setText(q(g.fehlerBS));
    fehlerKS_->setText(q(g.fehlerKS));
    fehlerBI_->setText(q(g.fehlerBI));
    fehlerKI_->setText(q(g.fehlerKI));
    if (gvyAN_->Number() != g.gvyAN || gvyAN_->text().isEmpty()) gvyAN_->setNumber(g.gvyAN);
    colorGV_->setColor(g.colorGV);
    colorGVHint_->setColor(g.colorGVHint);
    for (QWidget* w : std::initializer_list<QWidget*>{gvyANLabel_, gvyAN_, gvyANAufAb_, gvZeile2_})
        w->setVisible(g.yANSichtbar);
    gwZeigen_->setChecked(g.gwZeigen);
    const std::pair<TNumEdit*, std::int32_t> zahlen[] = {{naxGW_, g.naxGW},   {nayGW_, g.nayGW},
                                                         {aeBreit_, g.aeBreit}, {teBreit_, g.teBreit},
                                                         {fbBreit_, g.fbBreit}, {fkBreit_, g.fkBreit}};
    for (const auto& [e, n] : zahlen)
        if (e->Number() != n || e->text().isEmpty()) e->setNumber(n);
    gvLoe_->setVisible(g.loeSichtbar);
    gvLoe_->setText(q(g.loeCaption));
    gvNeu_->setText(q(g.neuCaption));

    blockers.clear();
    applying_ = false;
    GrundFlaeche()->update();
}

void TPlanbez::prepare(PlanDocument& doc, std::int32_t YBreite, std::int32_t Yhoehe, std::int32_t x,
                       std::int32_t y, bool Anzeige) {
    PreviewChains chains = PreviewChains::Of(doc);
    GFlaecheSetzen(4, YBreite, Yhoehe, x, y, Anzeige, PreviewEdited{}, chains);
    const PlanbezTab tab = editor_.Oeffnen(*doc.Schriftfeld, doc.TVKette);
    applyView();
    applying_ = true;
    pages_->setCurrentIndex(int(tab));
    applying_ = false;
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
