#pragma once
#include "core/signal/rfkabel_chooser.h"
#include "gui/calc/choosercontrols.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QKeyEvent;
class QScrollArea;

namespace beb::gui {

// The reduction-factor cable chooser: a form over RfKabelChooser. Its cable
// choice is kept and read by nothing; a confirmed close returns the value it
// was opened with, a cancelled one leaves it alone.
class TrfKabelDialog : public QDialog {
    Q_OBJECT
public:
    TrfKabelDialog(QWidget* parent, KappaDatei datei, MessageService* messages = nullptr);
    ~TrfKabelDialog() override;

    void Edit(double& Kappavergabe, bool K16);
    void Oeffnen(double Kappavergabe, bool K16);

    RfKabelChooser& chooser() { return chooser_; }
    const ChooserControls& controls() const { return c_; }
    QComboBox* CBRfKabel2() const { return kabel_; }

public slots:
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    RfKabelChooser chooser_;
    ChooserControls c_;
    QComboBox* kabel_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    std::unique_ptr<EditorBinder<RfKabelChooser>> binder_;
};

QWidget* createRfKabelDialog(QWidget* owner);

} // namespace beb::gui
