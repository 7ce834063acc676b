#include "gui/app/helpwindow.h"

#include "gui/controls/qstr.h"

#include <QLineEdit>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

namespace beb::gui {

THilfeFenster::THilfeFenster(QWidget* parent)
    : QDialog(parent), text_(new QTextBrowser(this)), suche_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("HilfeFenster"));
    setWindowTitle(QStringLiteral("Hilfe"));
    setModal(false);
    text_->setObjectName(QStringLiteral("HilfeText"));
    text_->setOpenLinks(false);
    suche_->setObjectName(QStringLiteral("HilfeSuche"));
    suche_->setPlaceholderText(QStringLiteral("Suchen (Eingabe: weiter)"));
    suche_->setClearButtonEnabled(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(suche_);
    l->addWidget(text_, 1);
    connect(suche_, &QLineEdit::textEdited, this, [this] { Weitersuchen(true); });
    connect(suche_, &QLineEdit::returnPressed, this, [this] { Weitersuchen(false); });
    resize(560, 480);
}

void THilfeFenster::Zeige(const std::vector<HelpTopic>& topics) {
    QString html;
    for (const HelpTopic& t : topics) {
        html += QStringLiteral("<h3>Thema ") + qs(t.context).toHtmlEscaped() + QStringLiteral("</h3><p>") +
                qs(t.text).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
                QStringLiteral("</p>");
    }
    if (topics.empty()) html = QStringLiteral("<p>Die Hilfe-Datei enthält keine Themen.</p>");
    text_->setHtml(html);
}

void THilfeFenster::Weitersuchen(bool vonVorn) {
    const QString was = suche_->text();
    if (was.isEmpty()) return;
    if (vonVorn) text_->moveCursor(QTextCursor::Start);
    if (text_->find(was)) return;
    text_->moveCursor(QTextCursor::Start);
    text_->find(was);
}

} // namespace beb::gui
