#pragma once
#include "core/base/host.h"
#include "core/dialogs/control_view.h"

#include <QString>

class QFontMetrics;
class QWidget;

namespace beb::gui {

// Message boxes in German with German button captions.
class QtMessages : public MessageService {
public:
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    MsgAnswer show(const std::string& text, MsgKind kind) override;

private:
    QWidget* parent_;
};

// text with every word wider than width pixels elided in its middle.
QString ElideLongWords(const QString& text, const QFontMetrics& fm, int width);
// One box with the given kind, centred on parent (the active window when
// none is named); the caption follows the kind ("Bestätigen",
// "Warnung", "Fehler", the application title for plain information).
MsgAnswer showMessageBox(QWidget* parent, const QString& text, MsgKind kind);
// The box for an error that reached the application: the text and "OK".
void showErrorBox(QWidget* parent, const QString& text);
// The box for a dialog editor's message, by its kind.
void showEditorMessage(QWidget* parent, const EditorMessage& m);

} // namespace beb::gui
