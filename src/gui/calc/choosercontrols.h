#pragma once
#include "core/line/kappa_table.h"
#include "gui/controls/qstr.h"

#include <QButtonGroup>
#include <QDialog>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QSignalBlocker>
#include <QString>

#include <functional>
#include <string>

class QGroupBox;
class QLabel;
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
    // Hands what the shared controls are given to the chooser, each followed
    // by the dialog's refresh; the take-over button closes the dialog.
    template <class Chooser>
    void connectTo(QDialog* dialog, Chooser& chooser, const std::function<void()>& refresh) {
        QObject::connect(quelle, &QButtonGroup::idClicked, dialog, [&chooser, refresh](int id) {
            chooser.QuelleWaehlen(id);
            refresh();
        });
        QObject::connect(frequenz, &QButtonGroup::idClicked, dialog, [&chooser, refresh](int id) {
            chooser.FrequenzWaehlen(id);
            refresh();
        });
        QObject::connect(EditStreckeVorwahl, &QLineEdit::textChanged, dialog, [&chooser, refresh](const QString& t) {
            chooser.FilterAendern(us(t));
            refresh();
        });
        QObject::connect(EditKappavorgabe, &QLineEdit::textChanged, dialog, [&chooser, refresh](const QString& t) {
            chooser.VorgabeAendern(us(t));
            refresh();
        });
        QObject::connect(ButtonKappa, &QPushButton::clicked, dialog, &QDialog::accept);
    }
    // Shows the shared part of a chooser's view, without signals.
    template <class View>
    void show(const View& v) {
        const QSignalBlocker b1(quelle), b2(frequenz), b3(EditStreckeVorwahl), b4(EditKappavorgabe);
        check(quelle, v.quelle);
        check(frequenz, v.frequenz);
        setText(EditStreckeVorwahl, v.filter);
        setText(EditKappavorgabe, v.vorgabe);
    }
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
