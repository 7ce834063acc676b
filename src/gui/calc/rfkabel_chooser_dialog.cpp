#include "gui/calc/rfkabel_chooser_dialog.h"

#include "gui/app/mainwindow.h"
#include "gui/app/qthost.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>

namespace beb::gui {

TrfKabelDialog::TrfKabelDialog(QWidget* parent, KappaDatei datei, MessageService* messages)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      chooser_(datei) {
    setWindowTitle(QStringLiteral("rF-Kabel wählen"));
    setFixedSize(905, 606);
    setModal(true);
    c_.build(this, 560);
    // Nothing here hides a group: the line filter and the free entry both show.
    c_.GBEingabe->move(576, 108);

    auto* label13 = new QLabel(QStringLiteral("Kennzahl Reduktionsfaktor"), this);
    label13->setObjectName(QStringLiteral("Label13"));
    label13->setGeometry(576, 176, 200, 20);
    kabel_ = new QComboBox(this);
    kabel_->setObjectName(QStringLiteral("CBRfKabel2"));
    kabel_->setGeometry(576, 196, 220, 24);
    for (const std::string& n : RfKabelChooser::KabelNamen()) kabel_->addItem(qs(n));
    kabel_->setPlaceholderText(QStringLiteral("ohne"));
    kabel_->setCurrentIndex(-1);

    // The cable area: a white surface that shows nothing yet.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ScrollBox1"));
    scroll_->setGeometry(8, 228, 889, 370);
    auto* flaeche = new QWidget;
    flaeche->setObjectName(QStringLiteral("Kabelflaeche"));
    flaeche->setFixedSize(1000, 600);
    flaeche->setAutoFillBackground(true);
    QPalette pal = flaeche->palette();
    pal.setColor(QPalette::Window, Qt::white);
    flaeche->setPalette(pal);
    scroll_->setWidget(flaeche);

    c_.connectTo(this, chooser_, [this] { refresh(); });
    connect(kabel_, &QComboBox::activated, this, [this](int i) {
        chooser_.KabelWaehlen(i);
        refresh();
    });

    refresh();
    reportKappaFileError(chooser_.Datei(), messages, parent);
}

void TrfKabelDialog::refresh() {
    const RfKabelChooser::View& v = chooser_.view();
    const QSignalBlocker b1(kabel_);
    c_.show(v);
    if (kabel_->currentIndex() != v.kabel) kabel_->setCurrentIndex(v.kabel);
}

void TrfKabelDialog::Oeffnen(double Kappavergabe, bool K16) {
    chooser_.Oeffnen(Kappavergabe, K16);
    refresh();
    scroll_->horizontalScrollBar()->setValue(0);
    scroll_->verticalScrollBar()->setValue(0);
    if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void TrfKabelDialog::Edit(double& Kappavergabe, bool K16) {
    Oeffnen(Kappavergabe, K16);
    exec();
    Kappavergabe = chooser_.Ergebnis();
}

void TrfKabelDialog::reject() { accept(); }

QWidget* createRfKabelDialog(QWidget* owner) {
    auto* main = qobject_cast<THauptForm*>(owner);
    const QtHost qtHost;
    const HostServices& host = main ? main->host() : static_cast<const HostServices&>(qtHost);
    return new TrfKabelDialog(owner, readKappaFileAtStartup(host), main ? &main->messages() : nullptr);
}

} // namespace beb::gui
