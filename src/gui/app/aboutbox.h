#pragma once
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace beb::gui {

// Whether the system reports a connection to the Internet.
bool internetOnline();

// The about box: program picture, version, program path and the Internet state,
// refreshed each time the box is activated.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // Asked at every activation; tests replace it.
    std::function<bool()> onlineProbe = internetOnline;

    void FormUpdate();
    QLabel* OnlineLabel() const { return online_; }
    QLabel* VersionLabel() const { return version_; }
    QLabel* LabelPfad() const { return path_; }
    QPushButton* Buttonok() const { return ok_; }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QLabel* online_;
    QLabel* version_;
    QLabel* path_;
    QPushButton* ok_;
};

} // namespace beb::gui
