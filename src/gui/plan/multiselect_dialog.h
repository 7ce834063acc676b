#pragma once
#include "core/plan/multiselect.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace beb {
class PlanDocument;
}

namespace beb::gui {

// "Mehrfachauswahl": every element of the plan by kind; the user picks one by
// its identifier and name. The choice survives between openings.
class TMfach : public QDialog {
    Q_OBJECT
public:
    explicit TMfach(QWidget* parent = nullptr);

    // Fills the lists, shows the form modally and returns the choice;
    // closed by its close box: Nichts and an empty identifier.
    void EditAll(const PlanDocument& doc, TElement& AEA, TIDText& AET);
    // Fills the lists without showing the form (also used by EditAll).
    void Fuellen(const PlanDocument& doc);

    QListWidget* LBSignal() const { return signal_; }
    QListWidget* LBStrecke() const { return strecke_; }
    QListWidget* LBTV() const { return tv_; }
    QListWidget* LBGleis() const { return gleis_; }
    QListWidget* LBStempel() const { return stempel_; }
    QPushButton* ButtonWahlOk() const { return ok_; }
    const MfachAuswahl& Auswahl() const { return auswahl_; }

private:
    QListWidget* liste(const QString& label, int x, int y, int w, int h, int lx, int ly, TElement gruppe);

    MfachAuswahl auswahl_;
    QListWidget* signal_ = nullptr;
    QListWidget* strecke_ = nullptr;
    QListWidget* tv_ = nullptr;
    QListWidget* gleis_ = nullptr;
    QListWidget* stempel_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace beb::gui
