/*
 * Finds the help context of a control and shows the help topics in a window that can be searched.
 * helpContextOf climbs from the control to its window, asking each widget first for its own
 * property and then the table. THilfeFenster joins the topics into one HTML page and searches it
 * while text is typed or on Return.
 */
#include "gui/app/helpwindow.h"

#include "core/app/help_contexts.h"
#include "gui/controls/qstr.h"

#include <QLineEdit>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

namespace beb::gui {

namespace {

// The names a window answers to in the table: its class and the classes it
// derives from, most derived first.
QStringList FormNames(const QWidget* w) {
    QStringList out;
    for (const QMetaObject* m = w->metaObject(); m; m = m->superClass()) {
        const QString c = QString::fromLatin1(m->className());
        // "beb::gui::THilfeFenster" gives "THilfeFenster"; without a colon lastIndexOf gives -1
        // and the whole name is kept.
        out << c.mid(c.lastIndexOf(QLatin1Char(':')) + 1);
    }
    return out;
}

// The classes form the outer loop, so an entry for the derived class wins over one for its base,
// wherever they stand in the table.
int FromTable(const QStringList& forms, const QString& control) {
    for (const QString& form : forms)
        for (const HelpContextOf& h : HelpContexts())
            if (qs(h.form) == form && qs(h.control) == control) return h.context;
    return 0;
}

} // namespace

int helpContextOf(const QWidget* control) {
    if (!control) return 0;
    const QStringList forms = FormNames(control->window());
    for (const QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (const int k = w->property("helpContext").toInt(); k > 0) return k;
        const QString name = w->isWindow() ? QString() : w->objectName();
        // The window itself is looked up with an empty control name. An unnamed child would match
        // that same entry and hide the named groups above it, so it is passed over.
        if (!w->isWindow() && name.isEmpty()) continue;
        if (const int k = FromTable(forms, name); k > 0) return k;
    }
    return 0;
}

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
        // Escaped before the break tags go in, or these would show as text.
        html += QStringLiteral("<h3>") + qs(HelpTopicHeading(t)).toHtmlEscaped() + QStringLiteral("</h3><p>") +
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
    // Wraps round once; if the text occurs nowhere, the cursor stays at the start.
    text_->moveCursor(QTextCursor::Start);
    text_->find(was);
}

} // namespace beb::gui
