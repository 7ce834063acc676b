/*
 * Builds a fixed-size modal form over chooser_ and lets binder_ link the two. Edit runs one round:
 * Oeffnen loads the value and refreshes the form, then exec waits for the user. Accepting,
 * rejecting and Escape each ask the binder first, and the dialog ends only if it agrees.
 */
#include "gui/calc/rfkabel_chooser_dialog.h"

#include "gui/services/app_services.h"
#include "gui/services/messages.h"
#include "gui/controls/caption.h"
#include "gui/services/qthost.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace beb::gui {

TrfKabelDialog::TrfKabelDialog(QWidget* parent, KappaDatei datei, MessageService* messages)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      chooser_(datei) {
    setFixedSize(905, 606);
    setModal(true);
    c_.build(this, 560);
    // Nothing here hides a group: the line filter and the free entry both show.
    c_.GBEingabe->move(576, 108);

    auto* label13 = new QLabel(this);
    label13->setGeometry(576, 176, 200, 20);
    kabel_ = new QComboBox(this);
    kabel_->setGeometry(576, 196, 220, 24);

    // The cable area: a white surface that shows nothing yet.
    scroll_ = new QScrollArea(this);
    scroll_->setGeometry(8, 228, 889, 370);
    // Larger than the scroll area's 889 by 370, so it scrolls both ways; setWidget below takes
    // ownership of it.
    auto* flaeche = new QWidget;
    flaeche->setFixedSize(1000, 600);
    flaeche->setAutoFillBackground(true);
    QPalette pal = flaeche->palette();
    pal.setColor(QPalette::Window, Qt::white);
    flaeche->setPalette(pal);
    scroll_->setWidget(flaeche);

    using C = RfKabelCtl;
    // The binder is declared after chooser_ in the class, so it is destroyed before the chooser it
    // was built on.
    binder_ = std::make_unique<EditorBinder<RfKabelChooser>>(chooser_);
    c_.bind<C>(*binder_);
    bindNamed(*binder_, C::Label13, label13);
    bindNamed(*binder_, C::CBRfKabel2, kabel_);
    bindNamed(*binder_, C::ScrollBox1, scroll_);
    bindNamed(*binder_, C::Kabelflaeche, flaeche);
    binder_->showMessage = [this](const EditorMessage& m) { showEditorMessage(this, m); };
    binder_->showError = [this](const QString& text) { showErrorBox(this, text); };
    binder_->shown = [this](const EditorView<C>& v) { setShownTitle(this, qs(v.caption)); };
    // Calls done directly: going through accept() or reject() would ask tryClose again.
    binder_->close = [this](bool accepted) { QDialog::done(accepted ? Accepted : Rejected); };
    binder_->show();
    // Shown over parent, as this dialog is not yet visible during construction.
    reportKappaFileError(chooser_.Datei(), messages, parent);
}

TrfKabelDialog::~TrfKabelDialog() = default;

void TrfKabelDialog::Oeffnen(double Kappavergabe, bool K16) {
    chooser_.Oeffnen(Kappavergabe, K16);
    binder_->show();
    scroll_->horizontalScrollBar()->setValue(0);
    scroll_->verticalScrollBar()->setValue(0);
    // On a 1920 by 1080 area at the origin the centres are (959, 539) and (452, 302), so the
    // window goes to (507, 237).
    if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

// Kappavergabe is written only after acceptance; any other ending leaves the caller's value
// untouched.
void TrfKabelDialog::Edit(double& Kappavergabe, bool K16) {
    Oeffnen(Kappavergabe, K16);
    if (exec() == Accepted) Kappavergabe = chooser_.Ergebnis();
}

void TrfKabelDialog::accept() {
    if (binder_->tryClose(CloseWay::Ok)) QDialog::done(Accepted);
}

void TrfKabelDialog::reject() {
    if (binder_->tryClose(CloseWay::Cancel)) QDialog::done(Rejected);
}

// Plain Escape is caught here because QDialog would turn it into reject(), which reports Cancel
// instead of Escape.
void TrfKabelDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (binder_->tryClose(CloseWay::Escape)) QDialog::done(Rejected);
        return;
    }
    QDialog::keyPressEvent(e);
}

QWidget* createRfKabelDialog(QWidget* owner) {
    AppServices* app = ServicesOf(owner);
    // Stands in when the owner yields no services; it need only last until the file is read below.
    const QtHost qtHost;
    const HostServices& host = app ? app->host() : static_cast<const HostServices&>(qtHost);
    return new TrfKabelDialog(owner, readKappaFileAtStartup(host), app ? &app->messages() : nullptr);
}

} // namespace beb::gui
