/*
 * Shows an OptionsEditor as a modal form of fixed size. The editor holds the values and decides
 * about closing, binder_ ties its controls to the widgets made in build(), and finish() is where
 * the dialog really closes. For each use, prepare() opens the editor with the caller's switches,
 * exec() runs the form and result() reads the switches back.
 */
#include "gui/print/options_editor_dialog.h"
#include "gui/print/print_settings.h"

#include "gui/services/messages.h"
#include "gui/controls/numedit.h"
#include "gui/controls/qstr.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace beb::gui {

using C = OptionCtl;

TOption::TOption(QWidget* parent, PrintSettings* settings)
    : QDialog(parent), settings_(settings ? *settings : GlobalPrintSettings()) {
    setObjectName(QStringLiteral("Option"));
    setWindowTitle(qs(OptionsEditor::kCaption));
    setFixedSize(508, 208);
    setModal(true);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    showMessage = [this](const EditorMessage& m) { showEditorMessage(this, m); };

    binder_ = std::make_unique<EditorBinder<OptionsEditor>>(editor_);
    // Asks the member at the time of the message, so a showMessage replaced after construction
    // takes effect and an empty one drops the message.
    binder_->showMessage = [this](const EditorMessage& m) {
        if (showMessage) showMessage(m);
    };
    binder_->close = [this](bool accepted) { finish(accepted); };
    build();
    // Opened only after build(), since show() fills the widgets bound there; prepare() opens the
    // editor again with the real switches.
    editor_.Open(false, false, settings_);
    binder_->show();
}

TOption::~TOption() = default;

void TOption::build() {
    auto bind = [this](C id, QWidget* w) {
        w->setObjectName(qs(CtlName(id)));
        binder_->bind(int(id), w);
        return w;
    };
    const OptionView texts = editor_.View();
    const auto box = [&](C id, int y) {
        auto* c = new QCheckBox(qs(texts[id].text), this);
        c->move(16, y);
        c->adjustSize();
        bind(id, c);
    };
    box(C::CCBGrafListe, 184);
    box(C::CCBSkizzeAn, 160);
    box(C::CCBFahrltgAn, 96);
    box(C::CCBSchienenwiderstandAN, 120);

    auto* ok = new QPushButton(this);
    ok->setGeometry(424, 8, 81, 25);
    bind(C::OkButton, ok);

    auto* group = new QGroupBox(this);
    group->setGeometry(240, 40, 257, 50);
    bind(C::GroupBox2, group);
    (new QLabel(QStringLiteral("x  Plangrenzen  y"), group))->move(8, 22);
    const auto field = [&](C id, int x) {
        auto* e = new TNumEdit(group);
        e->setGeometry(x, 18, 44, 21);
        bind(id, e);
        binder_->bindUpDown(int(id), new TNumUpDown(e, group));
    };
    field(C::NEmaxGrenzeX, 120);
    field(C::NEmaxGrenzeY, 190);
}

QCheckBox* TOption::CCBGrafListe() const { return control<QCheckBox>(C::CCBGrafListe); }

void TOption::prepare(bool GL, bool SAn) {
    editor_.Open(GL, SAn, settings_);
    binder_->show();
}

void TOption::result(bool& GL, bool& SAn) const { editor_.Result(GL, SAn); }

void TOption::Edit(bool& GL, bool& SAn, int) {
    prepare(GL, SAn);
    exec();
    result(GL, SAn);
}

void TOption::finish(bool accepted) {
    // The settings are taken over before the dialog closes, so whoever waits on exec() already
    // finds them changed.
    if (accepted) settings_ = editor_.Edited();
    // While this is set, a done() arriving during the closing goes straight to QDialog instead of
    // asking the editor again.
    finishing_ = true;
    QDialog::done(accepted ? QDialog::Accepted : QDialog::Rejected);
    finishing_ = false;
}

void TOption::done(int r) {
    if (finishing_) {
        QDialog::done(r);
        return;
    }
    // Esc, the close box, or accept()/reject() from elsewhere: the editor
    // says whether and how the dialog closes.
    if (binder_->tryClose(r == QDialog::Accepted ? CloseWay::Ok : CloseWay::Cancel)) finish(editor_.View().accepted);
}

} // namespace beb::gui
