#include "gui/plan/multiselect_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace beb::gui {

TMfach::TMfach(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Mfach"));
    setWindowTitle(QStringLiteral("Mehrfachauswahl"));
    setFixedSize(838, 560);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    signal_ = liste(QStringLiteral("Signale"), 8, 24, 200, 489, 8, 8, TElement::Signal);
    strecke_ = liste(QStringLiteral("Strecken"), 216, 24, 409, 233, 216, 8, TElement::Strecke);
    tv_ = liste(QStringLiteral("TV"), 216, 280, 200, 233, 218, 264, TElement::TVerb);
    gleis_ = liste(QStringLiteral("Gleise, Weichen (deaktiviert)"), 424, 280, 200, 233, 424, 264, TElement::Gleis);
    stempel_ = liste(QStringLiteral("Anmerkung, Linien und Vierecke"), 632, 24, 200, 489, 632, 8, TElement::Stemp);
    ok_ = new QPushButton(QStringLiteral("Element auswählen"), this);
    ok_->setObjectName(QStringLiteral("ButtonWahlOk"));
    ok_->setGeometry(0, 520, 825, 33);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

QListWidget* TMfach::liste(const QString& label, int x, int y, int w, int h, int lx, int ly, TElement gruppe) {
    auto* l = new QLabel(label, this);
    l->move(lx, ly);
    auto* lb = new QListWidget(this);
    lb->setGeometry(x, y, w, h);
    connect(lb, &QListWidget::itemClicked, this, [this, gruppe](QListWidgetItem* item) {
        MfachKlick(auswahl_, gruppe, item->text().toStdString());
        ok_->setText(QString::fromStdString(auswahl_.Knopf));
    });
    return lb;
}

void TMfach::Fuellen(const PlanDocument& doc) {
    const MfachListen l = MfachFuellen(doc);
    auto fill = [](QListWidget* lb, const std::vector<std::string>& items) {
        lb->clear();
        for (const std::string& s : items) lb->addItem(QString::fromStdString(s));
    };
    fill(tv_, l.TV);
    fill(gleis_, l.Gleis);
    fill(signal_, l.Signal);
    fill(strecke_, l.Strecke);
    fill(stempel_, l.Stempel);
    ok_->setText(QStringLiteral("Element auswählen"));
}

void TMfach::EditAll(const PlanDocument& doc, TElement& AEA, TIDText& AET) {
    Fuellen(doc);
    if (exec() != QDialog::Accepted) {
        AEA = TElement::Nichts;
        AET.clear();
        return;
    }
    AEA = auswahl_.MAuswahl;
    AET = auswahl_.MBez;
}

} // namespace beb::gui
