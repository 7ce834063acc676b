#pragma once
#include <QDialog>

class QLabel;
class QTimer;

namespace beb::gui {

// The splash window: shown modally at start-up, it closes itself after 2 s.
class TStartbildForm : public QDialog {
    Q_OBJECT
public:
    explicit TStartbildForm(QWidget* parent = nullptr);
    QTimer* TimerStart() const { return timer_; }
    QLabel* VersionLabel() const { return version_; }

public slots:
    void TimerStartTimer();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QTimer* timer_;
    QLabel* version_;
};

} // namespace beb::gui
