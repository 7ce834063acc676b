#pragma once
#include "core/signal/rfkabel_chooser.h"
#include "gui/calc/choosercontrols.h"

#include <QDialog>

class QComboBox;
class QScrollArea;

namespace beb::gui {

// The reduction-factor cable chooser: a thin form over RfKabelChooser. Its
// cable choice is kept and read by nothing; closing returns the value it was
// opened with.
class TrfKabelDialog : public QDialog {
    Q_OBJECT
public:
    TrfKabelDialog(QWidget* parent, KappaDatei datei, MessageService* messages = nullptr);

    void Edit(double& Kappavergabe, bool K16);
    void Oeffnen(double Kappavergabe, bool K16);

    RfKabelChooser& chooser() { return chooser_; }
    const ChooserControls& controls() const { return c_; }
    QComboBox* CBRfKabel2() const { return kabel_; }

public slots:
    void reject() override;

private:
    void refresh();

    RfKabelChooser chooser_;
    ChooserControls c_;
    QComboBox* kabel_ = nullptr;
    QScrollArea* scroll_ = nullptr;
};

QWidget* createRfKabelDialog(QWidget* owner);

} // namespace beb::gui
