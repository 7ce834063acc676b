#pragma once
#include "core/line/kappa_table.h"

#include <QObject>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace beb {
class HostServices;
class MessageService;
} // namespace beb

namespace beb::gui {

// The controls both choosers share: the source and supply-system groups,
// the line-filter group, the free-entry group and the take-over button.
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
    // Sets a text only when it differs, so typing keeps its cursor.
    static void setText(QLineEdit* e, const std::string& text);
    static void setText(QLabel* l, const std::string& text);
    static void check(QButtonGroup* g, int id);
};

// Drops the keys an edit does not take (key filters of the two edits);
// control keys (Enter, Esc, Tab, the arrows) pass.
class KeyFilter : public QObject {
public:
    KeyFilter(QObject* parent, bool (*allowed)(char32_t)) : QObject(parent), allowed_(allowed) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool (*allowed_)(char32_t);
};

// The line table as start-up reads it: "kappa819.csv" in the current folder,
// beside the plan named on the command line, or beside the program.
KappaDatei readKappaFileAtStartup(const HostServices& host);
// Shows the reading error, if there was one, through messages or a box.
void reportKappaFileError(const KappaDatei& d, MessageService* messages, QWidget* parent);

} // namespace beb::gui
