#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace beb::gui {

// A control's hint: the text the status bar shows while the mouse is over it.
void setHint(QWidget* w, const QString& hint);
// The hint of w, or of the nearest parent that has one.
QString hintAt(const QWidget* w);

// Watches the mouse entering and leaving widgets of one window and reports
// the hint under the mouse; a control that changes its hint while the mouse
// is over it (the drawing area at every mouse move) is reported again.
class HintWatcher : public QObject {
public:
    HintWatcher(QWidget* window, std::function<void(const QString&)> show);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QPointer<QWidget> under_; // the widget the mouse entered last
    std::function<void(const QString&)> show_;
};

} // namespace beb::gui
