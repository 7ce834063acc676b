#pragma once
#include "core/line/kappa_chooser.h"
#include "gui/calc/choosercontrols.h"

#include <QDialog>

#include <vector>

class QTableWidget;

namespace beb::gui {

// The soil-conductivity chooser: a thin form over KappaChooser. One instance
// lives from start-up to exit.
class TKappaDialog : public QDialog {
    Q_OBJECT
public:
    // datei is the line table read at start-up; its reading error, if any, is
    // shown through messages (a box when messages is null).
    TKappaDialog(QWidget* parent, KappaDatei datei, MessageService* messages = nullptr);

    // Opens the chooser modally for the 16,7 Hz system (K16) or 50 Hz with the
    // given value and returns the value its take-over button names, however
    // it was closed.
    void Edit(double& Kappavergabe, bool K16);
    // Opening without the modal loop (tests drive the form through it).
    void Oeffnen(double Kappavergabe, bool K16);

    KappaChooser& chooser() { return chooser_; }
    const ChooserControls& controls() const { return c_; }
    QTableWidget* KappaStrGitter() const { return strGitter_; }
    QTableWidget* KappaErdreichGitter() const { return erdGitter_; }

public slots:
    // Esc closes like the take-over button.
    void reject() override;

private:
    void refresh();
    void fillLines();

    KappaChooser chooser_;
    ChooserControls c_;
    QTableWidget* strGitter_ = nullptr;
    QTableWidget* erdGitter_ = nullptr;
    std::vector<KappaChooser::Zeile> shownLines_;
};

// The registry's factory: reads the table, shows its error, and gives the
// main window's "Kappa aus Liste wählen" its chooser.
QWidget* createKappaDialog(QWidget* owner);

} // namespace beb::gui
