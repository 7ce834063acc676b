#include "gui/print/options_editor_dialog.h"
#include "gui/print/print_settings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace beb::gui {

TOption::TOption(QWidget* parent, PrintSettings* settings)
    : QDialog(parent), settings_(settings ? *settings : GlobalPrintSettings()) {
    setWindowTitle(QStringLiteral("Optionen setzen"));
    setFixedSize(508, 208);
    setModal(true);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);

    const auto box = [this](const char* name, const char* text, int y) {
        auto* c = new QCheckBox(QString::fromUtf8(text), this);
        c->setObjectName(QString::fromUtf8(name));
        c->move(16, y);
        c->adjustSize();
        return c;
    };
    grafListe_ = box("CCBGrafListe", "Liste der Teilverbindung grafisch mit Signal- und Streckendaten anzeigen", 184);
    skizze_ = box("CCBSkizzeAn", "Lageplanskizze anzeigen", 160);
    box("CCBFahrltgAn", "Anwendung des M*rg-Korrekturfaktors außerhalb des Nahbereichs", 96);
    box("CCBSchienenwiderstandAN",
        "Längsimpedanz des Schiene/Erde-Kreises bei zweigleisiger Strecke berücksichtigen", 120)
        ->hide();
    connect(grafListe_, &QCheckBox::toggled, this, [this](bool on) {
        if (editor_) editor_->CCBGrafListeClick(on);
    });
    connect(skizze_, &QCheckBox::toggled, this, [this](bool on) {
        if (editor_) editor_->CCBSkizzeAnClick(on);
    });

    auto* ok = new QPushButton(QStringLiteral("alles klar"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setGeometry(424, 8, 81, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The plot size is set in the print dialog; this group stays hidden.
    auto* group = new QGroupBox(QStringLiteral("Druckervoreinstellungen"), this);
    group->setObjectName(QStringLiteral("GroupBox2"));
    group->setGeometry(240, 40, 257, 50);
    (new QLabel(QStringLiteral("x  Plangrenzen  y"), group))->move(8, 22);
    const auto field = [group](int x) {
        auto* e = new QLineEdit(group);
        e->setGeometry(x, 18, 56, 21);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        return e;
    };
    maxX_ = field(120);
    maxY_ = field(190);
    connect(maxX_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!editor_) return;
        editor_->NEmaxGrenzeXChange(t.toStdString());
        const QSignalBlocker b(maxX_);
        if (maxX_->text() != QString::fromStdString(editor_->maxGrenzeXText))
            maxX_->setText(QString::fromStdString(editor_->maxGrenzeXText));
    });
    connect(maxY_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!editor_) return;
        editor_->NEmaxGrenzeYChange(t.toStdString());
        const QSignalBlocker b(maxY_);
        if (maxY_->text() != QString::fromStdString(editor_->maxGrenzeYText))
            maxY_->setText(QString::fromStdString(editor_->maxGrenzeYText));
    });
    group->hide();
}

void TOption::prepare(bool GL, bool SAn) {
    editor_.emplace(GL, SAn, settings_);
    const QSignalBlocker a(grafListe_), b(skizze_), c(maxX_), d(maxY_);
    grafListe_->setChecked(editor_->GLA);
    skizze_->setChecked(editor_->AAn);
    maxX_->setText(QString::fromStdString(editor_->maxGrenzeXText));
    maxY_->setText(QString::fromStdString(editor_->maxGrenzeYText));
}

void TOption::result(bool& GL, bool& SAn) const {
    if (editor_) editor_->Result(GL, SAn);
}

void TOption::Edit(bool& GL, bool& SAn, int) {
    prepare(GL, SAn);
    exec();
    result(GL, SAn);
}

} // namespace beb::gui
