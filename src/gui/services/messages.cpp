#include "gui/services/messages.h"

#include "gui/controls/caption.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QScreen>

#include <algorithm>
#include <QMessageBox>

namespace beb::gui {

QString ElideLongWords(const QString& text, const QFontMetrics& fm, int width) {
    QStringList zeilen = text.split(QLatin1Char('\n'));
    for (QString& zeile : zeilen) {
        QStringList woerter = zeile.split(QLatin1Char(' '));
        for (QString& wort : woerter)
            if (fm.horizontalAdvance(wort) > width) wort = fm.elidedText(wort, Qt::ElideMiddle, width);
        zeile = woerter.join(QLatin1Char(' '));
    }
    return zeilen.join(QLatin1Char('\n'));
}

MsgAnswer showMessageBox(QWidget* parent, const QString& text, MsgKind kind) {
    // Over the window worked in, centred on it, when the caller names none.
    if (!parent) parent = QApplication::activeWindow();
    QMessageBox box(parent);
    // A word that cannot wrap (a file's path) would widen the box past the
    // screen and be cut at its end: it loses its middle instead, and the
    // whole text shows as the tool tip.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int breit = std::max(200, (screen ? screen->availableGeometry().width() : 1024) / 2);
    const QString gezeigt = ElideLongWords(text, QFontMetrics(box.font()), breit);
    // A message names what the user typed (a plan "<h1>Plan</h1>.beb"):
    // shown as it stands, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(gezeigt);
    if (gezeigt != text) box.setToolTip(plainToolTip(text));
    switch (kind) {
    case MsgKind::Information:
        box.setWindowTitle(QApplication::applicationName());
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgKind::Warning:
        box.setWindowTitle(QStringLiteral("Warnung"));
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgKind::Error:
        box.setWindowTitle(QStringLiteral("Fehler"));
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgKind::Confirmation:
        box.setWindowTitle(QStringLiteral("Bestätigen"));
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }
    // Our own captions, not Qt's translated ones with their "&" marks.
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Ok, "OK"}, {QMessageBox::Yes, "Ja"}, {QMessageBox::No, "Nein"}, {QMessageBox::Cancel, "Abbrechen"}};
    for (const auto& [b, caption] : captions)
        if (QAbstractButton* button = box.button(b)) button->setText(QString::fromUtf8(caption));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    default:
        return MsgAnswer::Cancel;
    }
}

void showErrorBox(QWidget* parent, const QString& text) { showMessageBox(parent, text, MsgKind::Error); }

void showEditorMessage(QWidget* parent, const EditorMessage& m) {
    // A line break of the original's message boxes ("\n\r") shows as one.
    const QString text = QString::fromStdString(m.text).remove(QLatin1Char('\r'));
    switch (m.kind) {
    case MessageKind::Error: showMessageBox(parent, text, MsgKind::Error); return;
    case MessageKind::Warning: showMessageBox(parent, text, MsgKind::Warning); return;
    case MessageKind::Note: showMessageBox(parent, text, MsgKind::Information); return;
    }
}

MsgAnswer QtMessages::show(const std::string& text, MsgKind kind) {
    return showMessageBox(parent_, QString::fromStdString(text), kind);
}

} // namespace beb::gui
