/*
 * Creates and places the controls that the choosers have in common, and hands grid rows picked by
 * key or double click to the binder's choose callback. It also finds and reads the line table for
 * start-up and reports a reading error. Captions are left empty here, since build sets geometry
 * and no text.
 */
#include "gui/calc/choosercontrols.h"

#include "core/app/startup.h"
#include "core/base/file_lookup.h"
#include "gui/services/messages.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace beb::gui {

namespace {

// The buttons fill column by column, with the row count rounded up. Two items in two columns give
// (2 + 2 - 1) / 2 = 1 row, and at width 344 a column takes (344 - 16) / 2 = 164, so the second
// button stands at x = 172. The group's ids are the entry indices from 0; box owns the group
// handed back through the reference.
QGroupBox* radioGroup(QWidget* form, int items, int columns, const QRect& geo, QButtonGroup*& group) {
    auto* box = new QGroupBox(form);
    box->setGeometry(geo);
    group = new QButtonGroup(box);
    const int rows = (items + columns - 1) / columns;
    const int colW = (geo.width() - 16) / columns;
    for (int i = 0; i < items; ++i) {
        auto* b = new QRadioButton(box);
        b->setGeometry(8 + (i / rows) * colW, 20 + (i % rows) * 22, colW - 4, 20);
        group->addButton(b, i);
    }
    return box;
}

QLabel* label(QWidget* parent, const QRect& geo) {
    auto* l = new QLabel(parent);
    l->setGeometry(geo);
    return l;
}

} // namespace

void ChooserControls::build(QWidget* form, int streckenBreite) {
    RGKappawahl = radioGroup(form, 3, 1, QRect(8, 8, 350, 92), quelle);
    RGFrequenz = radioGroup(form, 2, 2, QRect(366, 8, 344, 48), frequenz);

    ButtonKappa = new QPushButton(form);
    ButtonKappa->setGeometry(366, 64, 344, 36);
    ButtonKappa->setDefault(true);

    GBStrecken = new QGroupBox(form);
    // This group and GBEingabe share the corner (8, 108), so the two overlap if both are visible.
    GBStrecken->setGeometry(8, 108, streckenBreite, 84);
    LabelVorwahl = label(GBStrecken, QRect(10, 26, 56, 20));
    EditStreckeVorwahl = new QLineEdit(GBStrecken);
    EditStreckeVorwahl->setGeometry(68, 24, 120, 24);
    LabelAnzahl = label(GBStrecken, QRect(204, 26, 240, 20));
    // The widths depend on streckenBreite, which must be above 340. At 702 this label runs from 10
    // to 372 and the next from 376 to 694.
    LabelStreckeWahl = label(GBStrecken, QRect(10, 54, streckenBreite - 340, 20));
    LabelKappaWahl = label(GBStrecken, QRect(streckenBreite - 326, 54, 318, 20));

    GBEingabe = new QGroupBox(form);
    GBEingabe->setGeometry(8, 108, 300, 64);
    LabelKappavorgabe = label(GBEingabe, QRect(10, 30, 56, 20));
    EditKappavorgabe = new QLineEdit(GBEingabe);
    EditKappavorgabe->setGeometry(68, 28, 120, 24);
    LabelSiemens = label(GBEingabe, QRect(196, 30, 40, 20));
}

void chooseRowsByKeys(ControlBinder& b, int id, QTableWidget* grid, const std::function<void()>& confirm) {
    // A row the keys make current, and select, is chosen; the current row
    // that the focus alone sets (tabbing into the grid) selects nothing and
    // chooses nothing.
    QObject::connect(grid, &QTableWidget::currentCellChanged, &b, [&b, id, grid](int row, int column) {
        // Grid rows count from 0 and choose counts from 1, so row 0 goes out as 1. A cleared
        // current cell arrives as -1 and is dropped.
        if (b.applying() || !b.on.choose || row < 0 || !grid->selectionModel()->isRowSelected(row, {})) return;
        const QTableWidgetItem* item = grid->item(row, column);
        b.on.choose(id, row + 1, item ? us(item->text()) : std::string());
    });
    // The row is chosen before confirm runs, so that the confirmation meets the new choice. With b
    // as the context object, the connection ends with the binder.
    QObject::connect(grid, &QTableWidget::cellDoubleClicked, &b, [&b, id, grid, confirm](int row, int column) {
        if (b.applying() || !b.on.choose) return;
        const QTableWidgetItem* item = grid->item(row, column);
        b.on.choose(id, row + 1, item ? us(item->text()) : std::string());
        confirm();
    });
}

KappaDatei readKappaFileAtStartup(const HostServices& host) {
    std::string planDir;
    std::vector<std::string> args;
    // The first argument is the program's own name and is skipped.
    for (const QString& a : QCoreApplication::arguments().mid(1)) args.push_back(us(a));
    const StartDecision start = DecideStart(args, host);
    if (start.action == StartDecision::OpenFile) planDir = FolderOf(start.file);
    const std::string path = FindKappaDatei(host, planDir);
    // With no table found nothing is read, and the caller gets a default KappaDatei.
    if (path.empty()) return KappaDatei{};
    return LeseKappaDatei(path);
}

void reportKappaFileError(const KappaDatei& d, MessageService* messages, QWidget* parent) {
    if (!d.fehler) return;
    if (messages)
        messages->show(std::string(KappaLeseFehler), MsgKind::Error);
    else
        showErrorBox(parent, qs(KappaLeseFehler));
}

} // namespace beb::gui
