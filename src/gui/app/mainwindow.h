#pragma once
#include <QMainWindow>

class QMdiArea;

namespace beb::gui {

// The program's main window: a multiple-document frame for plan windows.
class THauptForm : public QMainWindow {
    Q_OBJECT
public:
    explicit THauptForm(QWidget* parent = nullptr);
    QMdiArea* mdiArea() const { return mdi_; }

private:
    QMdiArea* mdi_;
};

} // namespace beb::gui
