/*
 * Builds the fixed-size tabbed dialog for a plan's title block and keeps it in step with a
 * ProjectEditor, which decides what the controls show. A handler typically passes the user's input
 * to editor_ and then calls changed(), and applyView() rewrites the widgets from editor_.view().
 * The applying_ flag and a set of signal blockers keep that rewriting from being taken for new
 * input. editTitleBlock() finds or creates a dialog and runs Edit(), which loads the document
 * through prepare(), runs the modal loop, closes the editor and hands back the sheet size only if
 * the dialog was accepted.
 */
#include "gui/sheet/projektdialog.h"

#include "core/plan/plan_document.h"
#include "gui/app/mainwindow.h"
#include "gui/app/messages.h"
#include "gui/app/qthost.h"
#include "gui/calc/formeleditor.h"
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

namespace beb::gui {

namespace {

// The editor's strings are UTF-8 in std::string, the widgets' are QString; q() and s() convert at
// that border, so umlauts survive both ways.
QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }

// Without a width the size stays unset and Qt fits the label to its text when it is first shown.
// Labels whose text changes later are mostly given a width, because nothing refits them
// afterwards.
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

// Fills the box column by column, with the number of rows rounded up: 5 items in 2 columns give (5
// + 1) / 2 = 3 rows, so items 0 to 2 stand on the left and 3 and 4 on the right. A button's id is
// its index in items, which is the number the click handlers pass to the editor. cols must be at
// least 1. The group is a child of its box, so group->parent() reaches the box when the whole
// group has to be disabled.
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

// An id without a button means that no choice is to be shown.
void setChecked(QButtonGroup* g, int id) {
    if (QAbstractButton* b = g->button(id)) b->setChecked(true);
    else if (QAbstractButton* c = g->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity has to be off
        // for a moment to clear the selection.
        g->setExclusive(false);
        c->setChecked(false);
        g->setExclusive(true);
    }
}

// Writing equal text would still move the cursor to the end. Since applyView() runs after each
// accepted keystroke, the field being typed in would otherwise lose its cursor position.
void setText(QLineEdit* e, const std::string& t) {
    if (e->text() != q(t)) e->setText(q(t));
}

// Shows text even if it is missing from items, provided that the combo is editable; setEditText
// then changes only the shown text, not the current index. A combo that is not editable shows
// nothing in that case, which needs the explicit -1 because Qt selects the first entry added to an
// empty combo.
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

// A QtHost is created only if the caller passes no host; a host passed in stays the caller's.
// ownHost_ has to be initialised before editor_, whose initialiser may dereference it. build() has
// to come before applyView(), which uses the widgets without null checks. That first applyView()
// runs before a plan is opened, so editor_.view() must already be usable on a newly constructed
// editor.
TPlanbez::TPlanbez(QWidget* parent, const HostServices* host)
    : TQuellEdit(parent), ownHost_(host ? nullptr : std::make_unique<QtHost>()),
      editor_(host ? *host : *ownHost_) {
    setObjectName(QStringLiteral("Planbez"));
    setWindowTitle(QStringLiteral("Planbezeichnung"));
    // CustomizeWindowHint with only the title hint leaves the title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The controls are placed by absolute coordinates with no layout, so the window must not be
    // resizable. Moving or widening a control means checking its neighbours' numbers by hand.
    setFixedSize(830, 535);
    build();
    applyView();
}

TPlanbez::~TPlanbez() = default;

// Creates the widgets first and connects them afterwards, so that setting them up triggers no
// handler. The "Gesamtverbindung" tab, with its own connections, comes from buildGV().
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
    // The pages have no parent here; addTab() hands them to the tab widget, which then deletes
    // them together with their controls.
    auto* format = new QWidget;
    auto* bau = new QWidget;
    auto* bearb = new QWidget;
    auto* verf = new QWidget;
    auto* gv = new QWidget;
    auto* sa = new QWidget;
    // The order of the tabs is a contract: page indexes are cast to PlanbezTab and back in the tab
    // handler, prepare(), Edit() and applyView(). Inserting or moving a page requires the same
    // change in the enum.
    pages_->addTab(format, QStringLiteral("Format"));
    pages_->addTab(bau, QStringLiteral("Bauvorhaben"));
    pages_->addTab(bearb, QStringLiteral("Bearbeitung"));
    pages_->addTab(verf, QStringLiteral("Verfasser"));
    pages_->addTab(gv, QStringLiteral("Gesamtverbindung"));
    pages_->addTab(sa, QStringLiteral("a.B."));

    // "Format"
    QStringList plan;
    // The position in PlanMaxListe() becomes the button id, which goes to PlanMaxClick() and is
    // compared with the view's planMax. The list's order therefore carries meaning.
    for (const char* t : ProjectEditor::PlanMaxListe()) plan << QString::fromUtf8(t);
    planMax_ = radioGroup(format, "PlanMax", QStringLiteral("Plangröße"), plan, 2, QRect(4, 2, 190, 136));
    sfFormat_ = radioGroup(format, "RGsfFormat", QStringLiteral("Schriftfeld"),
                           {QStringLiteral("Ril 819.0103 Stand 01.08.2006"),
                            QStringLiteral("Ril 819.0103 Stand 01.03.2005"), QStringLiteral("ohne")},
                           1, QRect(200, 2, 200, 72));
    schriftrot_ = check(format, "CBSchriftrot", QStringLiteral("Schriftfeld rot"), 410, 6, 160);
    gelbunter_ = check(format, "CBGelbunter", QStringLiteral("gelb unterlegen"), 410, 26, 160);
    durchst_ = check(format, "CBDurchst", QStringLiteral("durchgestrichen"), 410, 46, 160);
    schNeben_ = check(format, "CBSchNeben", QStringLiteral("Bild neben Schriftfeld"), 410, 66, 160);
    bilddatei_ = check(format, "CBBilddatei", QStringLiteral("Bilddatei"), 200, 80, 100);
    bildButton_ = new QPushButton(QStringLiteral("Bild wählen"), format);
    bildButton_->setGeometry(300, 78, 100, 23);
    bildLabel_ = label(format, QString(), 200, 106, 400);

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
    bauvorhaben_ = edit(bau, "EditBauvorhaben", 440, 44, 280);
    label(bau, QStringLiteral("Beruhend auf:"), 360, 72);
    beruhend_ = edit(bau, "EditBeruhend", 440, 70, 280);
    label(bau, QStringLiteral("Ersatz für:"), 360, 96);
    ersatzfuer_ = edit(bau, "EditErsatzfuer", 440, 94, 280);
    label(bau, QStringLiteral("Ersatz durch:"), 360, 120);
    ersatzdurch_ = edit(bau, "EditErsatzdurch", 440, 118, 280);

    // "Bearbeitung"
    static const char* zeilen[4] = {"Bearbeitung", "Prüfung", "Gezeichnet", "Überpüfung"};
    static const char* datumNamen[4] = {"DateTPBearb", "DateTPPruef", "DateTPZeich", "DateTPUeberp"};
    static const char* nameNamen[4] = {"EditBearb", "EditPruef", "EditZeich", "EditUeberp"};
    for (int i = 0; i < 4; ++i) {
        label(bearb, QString::fromUtf8(zeilen[i]), 8, 10 + i * 26);
        auto* d = new QDateEdit(bearb);
        d->setObjectName(QString::fromLatin1(datumNamen[i]));
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        d->setGeometry(90, 8 + i * 26, 100, 21);
        datum_[std::size_t(i)] = d;
        namen_[std::size_t(i)] = edit(bearb, nameNamen[i], 196, 8 + i * 26, 150);
    }
    barcodeLabel_ = label(bearb, QStringLiteral("Barcode"), 370, 10);
    barcode_ = edit(bearb, "EditBarcode", 430, 8, 120);
    barcode_->setReadOnly(true);
    barcodeFehler_ = label(bearb, QStringLiteral("Fehler"), 560, 10, 200);
    barcodeFehler_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    mehrseite_ = check(bearb, "CBMehrseite", QStringLiteral("Mehrseitendoku"), 370, 36, 150);
    // Display only: applyView() sets the check mark and no handler is connected.
    mehrseite_->setEnabled(false);

    // "Verfasser"
    label(verf, QStringLiteral("Planverfasser"), 8, 4);
    label(verf, QStringLiteral("Auftragnehmer"), 276, 4);
    label(verf, QStringLiteral("Bauherr"), 544, 4);
    // The three rows of a column share one object name, so a lookup by name cannot tell them
    // apart; use the arrays and their index instead.
    for (int i = 0; i < 3; ++i) {
        verfasser_[std::size_t(i)] = edit(verf, "EditVerf", 8, 22 + i * 24, 260);
        auftragnehmer_[std::size_t(i)] = edit(verf, "EditAuftragnehmer", 276, 22 + i * 24, 260);
        bauherr_[std::size_t(i)] = edit(verf, "EditBauherr", 544, 22 + i * 24, 260);
    }
    entwurf_ = radioGroup(verf, "EntwurfRadioG", QString(), {QStringLiteral("Entwurf"), QStringLiteral("Bestand")},
                          2, QRect(8, 96, 200, 40));

    buildGV(gv);

    // What other tabs edit is shown here but not yet editable.
    for (QWidget* w : std::initializer_list<QWidget*>{static_cast<QWidget*>(sfFormat_->parent()), schriftrot_,
                                                     gelbunter_, durchst_, schNeben_, bilddatei_, bildButton_,
                                                     static_cast<QWidget*>(entwurf_->parent())})
        w->setEnabled(false);
    // idClicked reports clicks and not setChecked(), so showing a stored choice does not come back
    // here as input.
    connect(seilFaktor_, &QButtonGroup::idClicked, this, [this](int id) {
        editor_.SeilFaktorClick(id);
        changed();
    });
    for (int i = 0; i < 3; ++i) {
        // textChanged, unlike idClicked, also fires when the program sets the text. It is the
        // signal blockers in applyView() that keep such text from being written back to the
        // editor.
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
    // BlattzahlChange() can refuse the text. Then the message it left in fehler is shown and the
    // view is not refreshed, so the field keeps what the user typed and it can be corrected.
    connect(blattzahl_, &QLineEdit::textChanged, this, [this](const QString& t) {
        std::string fehler;
        if (editor_.BlattzahlChange(s(t), fehler)) changed();
        else showErrorBox(this, q(fehler));
    });
    // The editor may answer with a tab other than the one clicked, and that one is then selected.
    // Selecting it emits currentChanged again, so applying_ is set around the call to make the
    // nested run return at once. The flag must be cleared before changed(), which does nothing
    // while it is set.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
        if (applying_) return;
        const PlanbezTab tab = editor_.TabWechsel(PlanbezTab(i));
        applying_ = true;
        pages_->setCurrentIndex(int(tab));
        applying_ = false;
        changed();
    });
}

// Builds the "Gesamtverbindung" tab and its connections. Captions such as "Summe B" or "xPlan" are
// placeholders that applyView() replaces with the editor's texts, while the column headings stay
// as they are.
void TPlanbez::buildGV(QWidget* t) {
    label(t, QStringLiteral("Nummer"), 4, 2);
    gvNr_ = combo(t, "CBGVNr", 4, 18, 50);
    gvBez_ = label(t, QStringLiteral("Nummer"), 60, 2, 260);
    gvxPlan_ = label(t, QStringLiteral("xPlan"), 60, 20, 260);
    for (QLabel* l : {gvBez_, gvxPlan_}) l->setStyleSheet(QStringLiteral("color: blue;"));
    gwZeigen_ = check(t, "CBGWZeigen", QStringLiteral("x Gesamtergebnis y"), 4, 44, 130);
    naxGW_ = numEdit(t, "NENAxGW", 136, 42);
    nayGW_ = numEdit(t, "NENAyGW", 190, 42);
    label(t, QStringLiteral("Anzeige"), 4, 70);
    gvAnzeige_ = combo(t, "CBGVAnzeige", 50, 68, 120);
    // The index of an entry goes to GVAnzeigeChange() and comes back as the view's anzeige, so
    // entries may be reworded but not reordered without changing the editor.
    for (const char* e : {"keine Anzeige", "Gesamtverbindung", "GV+Technik", "GV+Ergebniss", "GV komplett"})
        gvAnzeige_->addItem(QString::fromUtf8(e));
    gvZeile2_ = check(t, "CBGVZeile2", QStringLiteral("2.Zeile "), 176, 70, 70);
    colorGV_ = new TColorCombo(t);
    colorGV_->setGeometry(4, 94, 40, 21);
    colorGVHint_ = new TColorCombo(t);
    colorGVHint_->setGeometry(48, 94, 40, 21);
    gvyANLabel_ = label(t, QStringLiteral("y Plan GV"), 94, 96, 70);
    gvyAN_ = numEdit(t, "NEGVyAN", 166, 94);
    gvNeu_ = new QPushButton(QStringLiteral("neue Gesamtverbindung"), t);
    gvNeu_->setGeometry(4, 120, 150, 23);
    gvLoe_ = new QPushButton(QStringLiteral("Gesamtverbindung löschen"), t);
    gvLoe_->setGeometry(158, 120, 170, 23);

    label(t, QStringLiteral("Anfang  Gesamtverbundung  Ende"), 336, 2);
    aeBreit_ = numEdit(t, "NEGVAEBreit", 540, 0, 40);
    gvAnfang_ = combo(t, "CBGVAnfang", 336, 18, 120);
    gvEnde_ = combo(t, "CBGVEnde", 460, 18, 120);
    label(t, QStringLiteral("GV-Bez."), 586, 2);
    gvBezEdit_ = edit(t, "EditGVBez", 586, 18, 40);
    label(t, QStringLiteral("eingesetze Technik"), 336, 44);
    grenze_ = combo(t, "CBGrenze", 336, 60, 420);
    for (const char* g : ProjectEditor::GrenzeListe()) grenze_->addItem(QString::fromUtf8(g));
    teBreit_ = numEdit(t, "NEGVTEBreit", 760, 60, 40);

    label(t, QStringLiteral("ständig:"), 336, 88);
    addB_ = label(t, QStringLiteral("Summe B"), 390, 88, 90);
    betrieb_ = label(t, QStringLiteral("Soll B"), 480, 88, 90);
    fehlerBS_ = label(t, QString(), 570, 88, 230);
    fehlerBI_ = label(t, QString(), 570, 88, 230);
    label(t, QStringLiteral("kurzzeitig:"), 336, 106);
    addK_ = label(t, QStringLiteral("Summe K"), 390, 106, 90);
    kurz_ = label(t, QStringLiteral("SollK"), 480, 106, 90);
    fehlerKS_ = label(t, QString(), 570, 106, 230);
    fehlerKI_ = label(t, QString(), 570, 106, 230);
    for (QLabel* l : {fehlerBS_, fehlerBI_, fehlerKS_, fehlerKI_}) l->setStyleSheet(QStringLiteral("color: red;"));
    // The missing limit and the result message share a place: the limit first.
    QFont klein = font();
    klein.setPixelSize(10);
    for (QLabel* l : {fehlerBS_, fehlerBI_, fehlerKS_, fehlerKI_}) l->setFont(klein);
    // These positions replace the ones given at creation, where both labels of a row lay on top of
    // each other. Now the first covers x 560 to 700 and the second 700 to 812, so both can be read
    // at once.
    fehlerBS_->setGeometry(560, 88, 140, 17);
    fehlerKS_->setGeometry(560, 106, 140, 17);
    fehlerBI_->setGeometry(700, 88, 112, 17);
    fehlerKI_->setGeometry(700, 106, 112, 17);

    gvB_ = new QPushButton(QStringLiteral("Formel GV Betrieb"), t);
    // The row is tightly packed: the first button ends at 336 + 196 = 532 with its width field at
    // 534 to 568, and the second runs from 572 to 776 with its field at 778 to 810. The tab widget
    // is 817 wide, so there is no room to widen anything here.
    gvB_->setGeometry(336, 124, 196, 21);
    fbBreit_ = numEdit(t, "NEGVFBBreit", 534, 124, 34);
    gvK_ = new QPushButton(QStringLiteral("Formel GV Kurzschluss"), t);
    gvK_->setGeometry(572, 124, 204, 21);
    fkBreit_ = numEdit(t, "NEGVFKBreit", 778, 124, 32);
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

    // Key filter of the position edits: digits and backspace only.
    for (TNumEdit* e : {naxGW_, nayGW_, gvyAN_, aeBreit_, teBreit_, fbBreit_, fkBreit_})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));

    // activated reports only a choice made by the user, even one of the entry already selected.
    // Refilling the lists or calling setCurrentIndex() in applyView() does not set it off.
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
    // A colour change only repaints the preview; the combo already shows the new colour, so the
    // view is not applied again.
    connect(colorGV_, &TColorCombo::OnChange, this, [this] {
        editor_.ColorGVChange(colorGV_->Color());
        GrundFlaeche()->update();
    });
    connect(colorGVHint_, &TColorCombo::OnChange, this, [this] {
        editor_.ColorGVHintChange(colorGVHint_->Color());
        GrundFlaeche()->update();
    });
    // Connects a number field to one editor operation. The inner lambda holds copies of e and op,
    // because this helper is gone when buildGV() returns while the connections live on.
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
        editor_.GVNeuClick();
        changed();
    });
    connect(gvLoe_, &QPushButton::clicked, this, [this] {
        editor_.GVLoeClick();
        changed();
    });
    // The flag passed on selects the formula: false for "Betrieb", true for "Kurzschluss".
    connect(gvB_, &QPushButton::clicked, this, [this] { formelButton(false); });
    connect(gvK_, &QPushButton::clicked, this, [this] { formelButton(true); });
}

// Lets the user edit one of the two formulas. If formulaEditor is unset, the first click looks for
// a TFormel in the main window's dialogs, then among this dialog's children, and creates one as a
// last resort. The result is kept in formulaEditor for later clicks, so the TFormel found must
// live as long as this dialog uses it. Setting formulaEditor beforehand skips the search entirely.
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
    // ist and formel are local copies that the formula editor fills in. They reach the title block
    // only through GVFormelUebernehmen() after an OK, so a cancelled edit simply drops them.
    double ist = 0;
    std::string formel = editor_.GVFormel(kurz);
    if (formulaEditor(this, ist, formel, editor_.GVSoll(kurz), editor_.Schriftfeld().GVIndex, kurz))
        editor_.GVFormelUebernehmen(kurz, formel, ist);
    else editor_.Refresh();
    changed();
}

// Refreshes the dialog after an editor operation. The check keeps a handler that runs during
// applyView() or a tab switch made by the program from starting another refresh.
void TPlanbez::changed() {
    if (applying_) return;
    applyView();
}

// Copies the editor's whole view into the widgets, so a handler need not know which other controls
// its change affects. A new control must be set here as well, or it will keep showing the previous
// state.
void TPlanbez::applyView() {
    applying_ = true;
    const ProjectEditor::View& v = editor_.view();
    // Collected anew on each call and at every depth, so widgets created later are blocked too, as
    // are the line edits inside the editable combos.
    const QList<QWidget*> all = findChildren<QWidget*>();
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QWidget* w : all) blockers.push_back(std::make_unique<QSignalBlocker>(w));
    // Button groups are not widgets, so findChildren<QWidget*>() misses them and they need
    // blockers of their own. A further group has to be added here by hand.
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
    // Array indexes start at 0, so bsZeile_[2] and bsZeile_[3] are the fields labelled "Zeile 3"
    // and "Zeile 4". The first two lines stay editable whatever projektEditsAn says.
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
    pages_->setTabText(int(PlanbezTab::SA), q(v.tabSACaption));

    const ProjectEditor::GVView& g = v.gv;
    setList(gvNr_, g.nrListe, g.nrText);
    gvZeile2_->setChecked(g.zeile2);
    gvAnzeige_->setCurrentIndex(g.anzeige);
    gvBez_->setText(q(g.labelGVBez));
    gvxPlan_->setText(q(g.labelGVxPlan));
    gvyANLabel_->setText(q(g.labelGVyAN));
    setText(gvBezEdit_, g.editGVBez);
    // An unlisted text gives index -1, which clears the box, and setEditText() then shows it all
    // the same. The order matters, because setCurrentIndex() overwrites the edit text. The tooltip
    // repeats the text in case it is wider than the box.
    grenze_->setCurrentIndex(grenze_->findText(q(g.grenzeText)));
    grenze_->setEditText(q(g.grenzeText));
    grenze_->setToolTip(q(g.grenzeText));
    gvB_->setText(q(g.buttonGVB));
    gvK_->setText(q(g.buttonGVK));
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
    // Writing only on a difference leaves the cursor alone while the user types. The test for
    // empty text is needed as well: a blank field whose Number() happens to equal the stored value
    // would otherwise stay blank.
    if (gvyAN_->Number() != g.gvyAN || gvyAN_->text().isEmpty()) gvyAN_->setNumber(g.gvyAN);
    colorGV_->setColor(g.colorGV);
    colorGVHint_->setColor(g.colorGVHint);
    for (QWidget* w : std::initializer_list<QWidget*>{gvyANLabel_, gvyAN_, gvZeile2_}) w->setVisible(g.yANSichtbar);
    gwZeigen_->setChecked(g.gwZeigen);
    // The remaining number fields follow the same rule as gvyAN_ above; a new one needs only
    // another pair in this table.
    const std::pair<TNumEdit*, std::int32_t> zahlen[] = {{naxGW_, g.naxGW},   {nayGW_, g.nayGW},
                                                         {aeBreit_, g.aeBreit}, {teBreit_, g.teBreit},
                                                         {fbBreit_, g.fbBreit}, {fkBreit_, g.fkBreit}};
    for (const auto& [e, n] : zahlen)
        if (e->Number() != n || e->text().isEmpty()) e->setNumber(n);
    gvLoe_->setVisible(g.loeSichtbar);
    gvLoe_->setText(q(g.loeCaption));
    gvNeu_->setText(q(g.neuCaption));

    // Signals are released before applying_ is cleared, so a handler set off in between would
    // still find the flag set.
    blockers.clear();
    applying_ = false;
    GrundFlaeche()->update();
}

// Loads doc into the preview and the editor without showing the dialog. doc.Schriftfeld must not
// be null, since it is dereferenced here, and doc has to stay alive while the dialog works on it.
// Oeffnen() has to precede applyView(), which would otherwise show the plan opened before.
void TPlanbez::prepare(PlanDocument& doc, std::int32_t YBreite, std::int32_t Yhoehe, std::int32_t x,
                       std::int32_t y, bool Anzeige) {
    PreviewChains chains = PreviewChains::Of(doc);
    GFlaecheSetzen(4, YBreite, Yhoehe, x, y, Anzeige, PreviewEdited{}, chains);
    const PlanbezTab tab = editor_.Oeffnen(*doc.Schriftfeld, doc.TVKette);
    applyView();
    // The opening tab was chosen by the editor itself, so selecting it must not go through
    // TabWechsel() as if the user had clicked it.
    applying_ = true;
    pages_->setCurrentIndex(int(tab));
    applying_ = false;
}

// YBreite and Yhoehe are both input and output: they size the preview, and after acceptance they
// receive the title block's sheet size. When the dialog is rejected they keep the caller's values.
bool TPlanbez::Edit(PlanDocument& doc, std::int32_t& YBreite, std::int32_t& Yhoehe, std::int32_t x, std::int32_t y,
                    bool Anzeige) {
    prepare(doc, YBreite, Yhoehe, x, y, Anzeige);
    const int r = exec();
    // Runs however the dialog was closed, so each Oeffnen() gets its Schliessen(), and before the
    // sheet size is read from the title block.
    editor_.Schliessen(PlanbezTab(pages_->currentIndex()));
    if (r != QDialog::Accepted) return false;
    YBreite = doc.Schriftfeld->PlanBreite;
    Yhoehe = doc.Schriftfeld->Planhoehe;
    return true;
}

// Opens the title block dialog for doc. A tab of 0 keeps the stored SchriftfeldAnzeige; another
// value overwrites it before the dialog opens. The main window is sought first among the parent
// and its ancestors, then among all top-level widgets, and its shared "Planbez" dialog is used if
// there is one.
bool editTitleBlock(QWidget* parent, PlanDocument& doc, int tab) {
    if (tab != 0) doc.Schriftfeld->SchriftfeldAnzeige = tab;
    THauptForm* main = nullptr;
    for (QWidget* w = parent; w && !main; w = w->parentWidget()) main = qobject_cast<THauptForm*>(w);
    if (!main)
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((main = qobject_cast<THauptForm*>(w))) break;
    TPlanbez* d = main ? main->dialogs().get<TPlanbez>("Planbez") : nullptr;
    // Declared outside the if so that a temporary dialog lives until Edit() has returned and is
    // deleted on leaving the function. It stays empty when the shared dialog is used.
    std::unique_ptr<TPlanbez> own;
    if (!d) {
        own = std::make_unique<TPlanbez>(parent);
        d = own.get();
    }
    // Works on copies, so the document's sheet limits change only after acceptance. The preview
    // position is the middle of the sheet in whole numbers: a size of 1000 by 601 gives 500 and
    // 300.
    std::int32_t b = doc.PlanmaxBreite, h = doc.PlanmaxHoehe;
    const bool ok = d->Edit(doc, b, h, b / 2, h / 2, doc.GrafListe);
    if (ok) {
        doc.PlanmaxBreite = b;
        doc.PlanmaxHoehe = h;
    }
    // Set after a rejected dialog too, because the title block is edited in place and
    // SchriftfeldAnzeige may already have been overwritten above.
    doc.Changed = true;
    return ok;
}

} // namespace beb::gui
