#pragma once
#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace beb::gui {

// A control's hint: the text the status bar shows while the mouse is over it.
void setHint(QWidget* w, const QString& hint);
// The hint of w, or of the nearest parent that has one.
QString hintAt(const QWidget* w);

// Watches the mouse entering and leaving widgets of one window and reports
// the hint under the mouse.
class HintWatcher : public QObject {
public:
    HintWatcher(QWidget* window, std::function<void(const QString&)> show);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<void(const QString&)> show_;
};

} // namespace beb::gui
