#pragma once
#include "core/line/kappa_table.h"
#include "gui/controls/control_binder.h"
#include "gui/controls/qstr.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

class QTableWidget;

namespace beb {
class HostServices;
class MessageService;
} // namespace beb

namespace beb::gui {

// The controls both choosers share: the source and supply-system groups,
// the line-filter group, the free-entry group and the take-over button. Their
// captions, entries and rules come from the chooser's view.
struct ChooserControls {
    QGroupBox* RGKappawahl = nullptr;
    QButtonGroup* quelle = nullptr;
    QGroupBox* RGFrequenz = nullptr;
    QButtonGroup* frequenz = nullptr;
    QGroupBox* GBStrecken = nullptr;
    QLabel* LabelVorwahl = nullptr;
    QLineEdit* EditStreckeVorwahl = nullptr;
    QLabel* LabelStreckeWahl = nullptr;
    QLabel* LabelKappaWahl = nullptr;
    QLabel* LabelAnzahl = nullptr;
    QGroupBox* GBEingabe = nullptr;
    QLabel* LabelKappavorgabe = nullptr;
    QLineEdit* EditKappavorgabe = nullptr;
    QLabel* LabelSiemens = nullptr;
    QPushButton* ButtonKappa = nullptr;

    // Builds them on form; streckenBreite is the width of the filter group.
    void build(QWidget* form, int streckenBreite);
    // Binds each to the chooser's control of its name.
    template <class Ctl> void bind(ControlBinder& b) const {
        b.bindRadio(int(Ctl::RGKappawahl), RGKappawahl, quelle);
        RGKappawahl->setObjectName(qs(CtlName(Ctl::RGKappawahl)));
        b.bindRadio(int(Ctl::RGFrequenz), RGFrequenz, frequenz);
        RGFrequenz->setObjectName(qs(CtlName(Ctl::RGFrequenz)));
        bindNamed(b, Ctl::GBStrecken, GBStrecken);
        bindNamed(b, Ctl::LabelVorwahl, LabelVorwahl);
        bindNamed(b, Ctl::EditStreckeVorwahl, EditStreckeVorwahl);
        bindNamed(b, Ctl::LabelStreckeWahl, LabelStreckeWahl);
        bindNamed(b, Ctl::LabelKappaWahl, LabelKappaWahl);
        bindNamed(b, Ctl::LabelAnzahl, LabelAnzahl);
        bindNamed(b, Ctl::GBEingabe, GBEingabe);
        bindNamed(b, Ctl::LabelKappavorgabe, LabelKappavorgabe);
        bindNamed(b, Ctl::EditKappavorgabe, EditKappavorgabe);
        bindNamed(b, Ctl::LabelSiemens, LabelSiemens);
        bindNamed(b, Ctl::ButtonKappa, ButtonKappa);
    }
};

// Names a widget after its control and binds it.
template <class Ctl> void bindNamed(ControlBinder& b, Ctl c, QWidget* w) {
    w->setObjectName(qs(CtlName(c)));
    b.bind(int(c), w);
}

// A grid whose rows are chosen: the arrow keys choose as a click does (the
// binder hands clicks on), and a double click chooses and confirms.
void chooseRowsByKeys(ControlBinder& b, int id, QTableWidget* grid, const std::function<void()>& confirm);

// The line table as start-up reads it: "kappa819.csv" in the current folder,
// beside the plan named on the command line, or beside the program.
KappaDatei readKappaFileAtStartup(const HostServices& host);
// Shows the reading error, if there was one, through messages or a box.
void reportKappaFileError(const KappaDatei& d, MessageService* messages, QWidget* parent);

} // namespace beb::gui
