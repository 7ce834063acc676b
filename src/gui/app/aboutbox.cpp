/*
 * Builds a modal box of fixed size whose picture and model line are set once in the constructor,
 * while the labels for connection, version and program path stay blank until FormUpdate fills
 * them. FormUpdate runs from showEvent and again on each WindowActivate, so the box shows the
 * state of the moment. It asks onlineProbe, which by default is internetOnline and so Qt's network
 * information.
 */
#include "gui/app/aboutbox.h"

#include "core/app/startup.h"
#include "gui/app/picture.h"
#include "gui/services/qthost.h"
#include "gui/controls/caption.h"

#include <QEvent>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QNetworkInformation>
#include <QPushButton>
#include <QScreen>

namespace beb::gui {

bool internetOnline() {
    // A backend is loaded only while no instance exists; if none offers reachability, the answer
    // is offline.
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return false;
    const QNetworkInformation* info = QNetworkInformation::instance();
    // A connection that reaches only the local net or site, or an unknown state, counts as
    // offline.
    return info && info->reachability() == QNetworkInformation::Reachability::Online;
}

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowContextHelpButtonHint) {
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(434, 257);
    setModal(true);

    auto* panel = new BevelPanel(this, 0, false);
    panel->setGeometry(8, 8, 418, 206);

    auto* picture = new QLabel(panel);
    picture->setGeometry(8, 8, 401, 105);
    picture->setPixmap(programPicture(QSize(401, 105)));

    auto* bez = new QLabel(QStringLiteral("Erstellen eines Beeinflussungsmodells"), panel);
    bez->setGeometry(8, 120, 401, 18);
    online_ = new QLabel(panel);
    online_->setObjectName(QStringLiteral("OnlineLabel"));
    online_->setGeometry(8, 140, 401, 18);
    version_ = new QLabel(panel);
    version_->setObjectName(QStringLiteral("VersionLabel"));
    version_->setGeometry(8, 160, 401, 18);
    path_ = new QLabel(panel);
    path_->setObjectName(QStringLiteral("LabelPfad"));
    path_->setGeometry(8, 180, 401, 18);

    ok_ = new QPushButton(QStringLiteral("alles klar"), this);
    ok_->setObjectName(QStringLiteral("Buttonok"));
    ok_->setGeometry(179, 222, 75, 25);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::FormUpdate() {
    // An empty probe counts as offline; calling it would throw.
    online_->setText(QString::fromUtf8(OnlineText(onlineProbe && onlineProbe())));
    version_->setText(QString::fromUtf8(AboutVersionText()));
    // A deep folder would run past the box: the middle gives way, so that
    // both the start and the program's name stay; the whole path is the tip.
    const QString pfad = QString::fromStdString(ProgramPathText(QtHost().programFile()));
    // Markup characters in a folder name must show literally, not be taken as rich text.
    path_->setTextFormat(Qt::PlainText);
    path_->setText(QFontMetrics(path_->font()).elidedText(pfad, Qt::ElideMiddle, path_->width()));
    path_->setToolTip(plainToolTip(pfad));
}

bool TAboutBox::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormUpdate();
    return QDialog::event(e);
}

void TAboutBox::showEvent(QShowEvent* e) {
    FormUpdate();
    // With a free area of 1920 by 1040 at the origin the centres are (959, 519) and (216, 128), so
    // the box moves to (743, 391).
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(e);
}

} // namespace beb::gui
