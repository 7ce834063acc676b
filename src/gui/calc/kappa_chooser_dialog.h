#pragma once
#include "core/line/kappa_chooser.h"
#include "gui/calc/choosercontrols.h"

#include <QDialog>

#include <memory>

class QKeyEvent;
class QTableWidget;

namespace beb::gui {

// The soil-conductivity chooser: a form over KappaChooser. One instance
// lives from start-up to exit.
class TKappaDialog : public QDialog {
    Q_OBJECT
public:
    // datei is the line table read at start-up; its reading error, if any, is
    // shown through messages (a box when messages is null).
    TKappaDialog(QWidget* parent, KappaDatei datei, MessageService* messages = nullptr);
    ~TKappaDialog() override;

    // Opens the chooser modally for the 16,7 Hz system (K16) or 50 Hz with the
    // given value; a confirmed close returns the value its take-over button
    // names, a cancelled one leaves Kappavergabe as it was.
    void Edit(double& Kappavergabe, bool K16);
    // Opening without the modal loop (tests drive the form through it).
    void Oeffnen(double Kappavergabe, bool K16);

    KappaChooser& chooser() { return chooser_; }
    const ChooserControls& controls() const { return c_; }
    QTableWidget* KappaStrGitter() const { return strGitter_; }
    QTableWidget* KappaErdreichGitter() const { return erdGitter_; }

public slots:
    // The take-over button, Return and a double click on a row confirm;
    // Esc and the close box cancel. The chooser answers whether it closes.
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    KappaChooser chooser_;
    ChooserControls c_;
    QTableWidget* strGitter_ = nullptr;
    QTableWidget* erdGitter_ = nullptr;
    // After the chooser: no connection outlives it.
    std::unique_ptr<EditorBinder<KappaChooser>> binder_;
};

// The registry's factory: reads the table, shows its error, and gives the
// main window's "Kappa aus Liste wählen" its chooser.
QWidget* createKappaDialog(QWidget* owner);

} // namespace beb::gui
