#include "gui/calc/formula_editor_dialog.h"

#include "gui/app/messages.h"
#include "gui/controls/caption.h"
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

namespace beb::gui {

namespace {

QLabel* label(QWidget* p, const QString& text, int x, int y, int w) {
    auto* l = new QLabel(text, p);
    l->setGeometry(x, y, w, 17);
    return l;
}

} // namespace

TFormel::TFormel(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Formel"));
    setWindowTitle(QStringLiteral("Formel"));
    setFixedSize(769, 632);
    setModal(true);

    label(this, QStringLiteral("Orginalformel"), 8, 8, 90);
    org_ = label(this, QString(), 100, 8, 660);
    label(this, QStringLiteral("Änderung"), 8, 28, 90);
    aend_ = label(this, QString(), 100, 28, 660);
    label(this, QStringLiteral("neue Formel"), 8, 48, 90);
    neu_ = label(this, QString(), 100, 48, 660);
    ber_ = label(this, QStringLiteral("Berechnung"), 8, 72, 400);
    gvBer_ = label(this, QString(), 8, 92, 750);
    gv3Ber_ = label(this, QString(), 8, 110, 750);
    fehler_ = label(this, QStringLiteral("Fehler"), 420, 72, 340);
    fehler_->setStyleSheet(QStringLiteral("color: red;"));

    auto* geo = new QGroupBox(QStringLiteral("Addition der Gesamtverbindung"), this);
    geo->setGeometry(8, 132, 400, 44);
    geoAdd_ = new QButtonGroup(geo);
    const char* geoItems[2] = {"geometrische Anteile", "keine geometrischen Anteile"};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(geoItems[i]), geo);
        r->setGeometry(8 + i * 180, 20, 200, 17);
        geoAdd_->addButton(r, i);
    }
    orgButton_ = new QPushButton(QStringLiteral("Originalformel wiederherstellen"), this);
    orgButton_->setGeometry(420, 140, 200, 25);
    auto* ok = new QPushButton(QStringLiteral("alles klar"), this);
    ok->setGeometry(660, 140, 100, 25);
    ok->setDefault(true);

    auto* einfBox = new QGroupBox(QStringLiteral("Teilverbindung einfügen"), this);
    einfBox->setGeometry(8, 182, 372, 110);
    xx_ = new QComboBox(einfBox);
    xx_->setGeometry(8, 20, 50, 21);
    einf_ = new QComboBox(einfBox);
    einf_->setGeometry(62, 20, 302, 21);
    einfButton_ = new QPushButton(einfBox);
    einfButton_->setGeometry(8, 48, 356, 23);
    einfButton_->hide();

    auto* loeBox = new QGroupBox(QStringLiteral("v"), this);
    loeBox->setGeometry(388, 182, 372, 110);
    loe_ = new QListWidget(loeBox);
    loe_->setGeometry(8, 18, 170, 86);
    loeButton_ = new QPushButton(loeBox);
    loeButton_->setGeometry(182, 18, 184, 40);
    loeButton_->hide();
    neuFormel_ = new QPushButton(QStringLiteral("gesamte Formel löschen"), loeBox);
    neuFormel_->setGeometry(182, 64, 184, 23);

    auto* wich = new QGroupBox(QStringLiteral("Wichtung der Fahrströme"), this);
    wich->setGeometry(8, 298, 560, 250);
    for (int g = 0; g < 2; ++g) {
        auto* t = new QTableWidget(0, 7, wich);
        t->setObjectName(g == 0 ? QStringLiteral("ZNetzG") : QStringLiteral("DNetzGitter"));
        t->verticalHeader()->setVisible(false);
        t->horizontalHeader()->setVisible(false);
        t->verticalHeader()->setDefaultSectionSize(18);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The column widths were made for the forms' small sans-serif face.
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(11);
        t->setFont(f);
        t->setTextElideMode(Qt::ElideNone);
        const int w[7] = {22, 55, 25, 50, 50, 100, 300};
        for (int c = 0; c < 7; ++c) t->setColumnWidth(c, w[c]);
        // Both grids shown, one above the other; the refresh gives the
        // first the whole box when the second is hidden.
        t->setGeometry(8, g == 0 ? 18 : 130, 544, 105);
        grid_[g] = t;
        auto* cb = new QComboBox(t->viewport());
        for (const char* i : {"100%", " 80%", " 60%", " 50%"}) cb->addItem(QString::fromLatin1(i));
        cb->hide();
        wichtung_[g] = cb;
        connect(t, &QTableWidget::cellClicked, this, [this, g](int row, int col) {
            if (col != 2 || row < 1) return;
            wichtungZeile_[g] = row - 1;
            QComboBox* c = wichtung_[g];
            const QRect r = grid_[g]->visualRect(grid_[g]->model()->index(row, col));
            c->setGeometry(r.x(), r.y(), 50, 18);
            {
                QSignalBlocker b(c);
                c->setCurrentIndex(-1);
            }
            c->show();
            c->raise();
            c->setFocus();
            c->showPopup();
        });
        connect(cb, &QComboBox::activated, this, [this, g](int k) {
            wichtung_[g]->hide();
            editor_.WichtungWahl(g, wichtungZeile_[g], k);
            applyView();
        });
    }

    label(this, QStringLiteral("Fehlerliste der Teilverbindungen"), 576, 298, 190);
    fehlerListe_ = new QListWidget(this);
    fehlerListe_->setGeometry(576, 316, 184, 232);
    label(this, QStringLiteral("sqrt() = Wurzel aus ()"), 8, 560, 300);
    label(this, QStringLiteral("T - Teilverbindung +  F = Fahrstrom /  K = Kurzschluß + TV Nummer"), 8, 580, 600);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(geoAdd_, &QButtonGroup::idClicked, this, [this](int id) {
        editor_.GeoAddClick(id);
        applyView();
    });
    connect(orgButton_, &QPushButton::clicked, this, [this] {
        editor_.OrgFormelClick();
        applyView();
    });
    connect(neuFormel_, &QPushButton::clicked, this, [this] {
        editor_.NeuFormelClick();
        applyView();
    });
    connect(xx_, &QComboBox::activated, this, [this](int i) {
        editor_.BereichWahl(i);
        applyView();
    });
    connect(einf_, &QComboBox::activated, this, [this](int i) {
        editor_.EinfuegWahl(einf_->itemText(i).toStdString());
        applyView();
    });
    connect(einfButton_, &QPushButton::clicked, this, [this] {
        editor_.EinfuegClick();
        applyView();
    });
    connect(loe_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        editor_.LoeschWahl(it->text().toStdString());
        applyView();
    });
    connect(loeButton_, &QPushButton::clicked, this, [this] {
        editor_.LoeschClick();
        applyView();
    });
}

void TFormel::applyView() {
    const FormulaEditor::View& v = editor_.view();
    QSignalBlocker b1(xx_), b2(einf_), b3(loe_), b4(geoAdd_);
    org_->setText(qs(v.labelGVOrg));
    aend_->setText(qs(v.labelGVAend));
    neu_->setText(qs(v.labelGVNeu));
    ber_->setText(qs(v.labelBer));
    gvBer_->setText(qs(v.labelGVBer));
    gv3Ber_->setText(qs(v.labelGV3Ber));
    gv3Ber_->setVisible(v.gv3Sichtbar);
    fehler_->setText(qs(v.labelGVFehler));
    if (QAbstractButton* r = geoAdd_->button(v.geoAdd)) r->setChecked(true);
    orgButton_->setVisible(v.orgSichtbar);
    neuFormel_->setVisible(v.neuFormelSichtbar);
    xx_->setVisible(v.bereichSichtbar);
    xx_->clear();
    for (const auto& s : v.bereiche) xx_->addItem(qs(s));
    xx_->setCurrentIndex(xx_->findText(qs(v.bereichText)));
    einf_->clear();
    for (const auto& s : v.einfuegen) einf_->addItem(qs(s));
    einf_->setCurrentIndex(-1);
    setFittedCaption(einfButton_, qs(v.einfCaption));
    einfButton_->setVisible(v.einfSichtbar);
    loe_->clear();
    for (const auto& s : v.loeschen) loe_->addItem(qs(s));
    setFittedCaption(loeButton_, qs(v.loeCaption));
    loeButton_->setVisible(v.loeSichtbar);
    fehlerListe_->clear();
    for (const auto& s : v.fehlerliste) fehlerListe_->addItem(qs(s));
    const std::vector<FormulaEditor::GridRow>* rows[2] = {&v.grid1, &v.grid2};
    for (int g = 0; g < 2; ++g) {
        QTableWidget* t = grid_[g];
        t->setRowCount(int(rows[g]->size()));
        for (int r = 0; r < int(rows[g]->size()); ++r)
            for (int c = 0; c < 7; ++c)
                t->setItem(r, c, new QTableWidgetItem(qs((*rows[g])[std::size_t(r)][std::size_t(c)])));
    }
    grid_[0]->setVisible(v.grid1Sichtbar);
    grid_[1]->setVisible(v.grid2Sichtbar);
    grid_[0]->resize(grid_[0]->width(), v.grid1Hoehe);
    // An action that changed nothing says why.
    if (!v.meldung.empty()) showMessageBox(this, qs(v.meldung), MsgKind::Information);
}

void TFormel::prepare(const TSchriftfeld& s, const std::string& FFF, std::int32_t Soll, std::int32_t ID,
                      bool GVKurz) {
    editor_.Oeffnen(s.TVTT, s.TVAnzahl, FFF, Soll, ID, GVKurz);
    for (QComboBox* c : wichtung_) c->hide();
    applyView();
}

bool TFormel::Edit(const TSchriftfeld& s, double& IIst, std::string& FFF, std::int32_t Soll, std::int32_t ID,
                   bool GVKurz) {
    prepare(s, FFF, Soll, ID, GVKurz);
    if (exec() != QDialog::Accepted) return false;
    IIst = editor_.Ergebnis();
    FFF = editor_.NeueFormel();
    return true;
}

} // namespace beb::gui
