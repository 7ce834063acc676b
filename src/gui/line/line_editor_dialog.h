#pragma once
#include "core/line/line_editor.h"
#include "gui/plan/dialogbase.h"

#include <functional>
#include <map>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QWidget;

namespace beb {
class PlanDocument;
class TGleis;
class TSchriftfeld;
class TSignal;
class TStempel;
class TStrecke;
class TTeilVerb;
} // namespace beb

namespace beb::gui {

class TColorCombo;
class TNumEdit;

// The line dialog: a thin form over LineEditor. Each control calls one
// operation of the editor; after every operation the form shows the
// editor's view again (with its own handlers silent) and follows the
// preview moves the editor asks for.
class TStreckenElemEdit : public TQuellEdit {
    Q_OBJECT
public:
    explicit TStreckenElemEdit(QWidget* parent = nullptr);

    // Opens the dialog modally on line FO and returns when it closes. FStrecke,
    // SKette, GKette, TKette, ZKette: the chain heads of the plan (any may be
    // null); YSchrift: its title block; SBreite x Shoehe the plan size; (SX,
    // SY) the plan point the preview centres on; KTMZ the line counter;
    // Anzeige the graphic list. tvAktu recalculates one partial connection.
    void Edit(TStrecke* FO, TStrecke* FStrecke, TSignal* SKette, TGleis* GKette, TTeilVerb* TKette,
              TStempel* ZKette, TSchriftfeld* YSchrift, std::int32_t SBreite, std::int32_t Shoehe, std::int32_t SX,
              std::int32_t SY, std::int32_t KTMZ, bool Anzeige, LineEditor::TVAktu tvAktu);
    // The same with everything taken from the plan: its chains, title block,
    // plan size, line counter, graphic-list switch and TV calculation.
    void Edit(TStrecke* FO, PlanDocument& doc, std::int32_t SX, std::int32_t SY);

    // What a modal opening does between showing and closing; tests use it to
    // drive the dialog without exec().
    void Open(TStrecke* FO, PlanDocument& doc, std::int32_t SX, std::int32_t SY);
    void Close();

    LineEditor& Editor() { return editor_; }
    QTabWidget* PageControlStrecke() const { return pages_; }
    QWidget* PanelOLA() const { return panelOLA_; }

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct TableWidgets {
        LineGrid grid{};
        QTableWidget* table = nullptr;
        QListWidget* fehler = nullptr;
        QLabel* steig = nullptr;
        QCheckBox* cbBezug = nullptr;
        QCheckBox* cbAnf = nullptr;
        QCheckBox* cbEnde = nullptr;
        QPushButton* teilen = nullptr;
        QPushButton* zusam = nullptr;
        QPushButton* anf = nullptr;
        QPushButton* einf = nullptr;
        QPushButton* loe = nullptr;
        std::vector<QWidget*> x1;  // label, edit, up-down
        std::vector<QWidget*> ykm;
    };

    void buildAnordnung(QWidget* page);
    void buildTablePage(QWidget* page, TableWidgets& w, LineGrid g, int gridWidth, const char* gridName,
                        const char* prefix);
    void buildOLA(QWidget* page);
    void buildPanel();
    void buildStrecke(QWidget* page);
    QTableWidget* makeGrid(QWidget* page, LineGrid g, const char* name, QRect geo);

    TNumEdit* numEdit(QWidget* parent, const char* name, QRect geo, int min, int max, LineNum f,
                      std::vector<QWidget*>* group = nullptr);
    QCheckBox* check(QWidget* parent, const char* name, const QString& text, QRect geo, LineFlag f);
    QPushButton* push(QWidget* parent, const char* name, const QString& text, QRect geo, void (LineEditor::*op)());
    QLineEdit* kmEdit(QWidget* parent, const char* name, QRect geo, KmFeld f, bool filtered);
    QLineEdit* textEdit(QWidget* parent, const char* name, QRect geo, LineText f);
    QLineEdit* decimalEdit(QWidget* parent, const char* name, QRect geo, LineDecimal f);
    TColorCombo* color(QWidget* parent, const char* name, QRect geo, LineColor f);

    // Runs one operation of the editor; an error is shown in a box and leaves
    // the line as the operation left it. Then the view is shown again.
    void run(const std::function<void()>& op);
    void apply();
    void applyTable(TableWidgets& w, const TablePageView& v);
    void applyGrid(QTableWidget* t, LineGrid g, const GridView& v);

public:
    // A grid cell editor was left with text (or item index for choosers).
    void cellCommitted(LineGrid g, int row, int col, const QString& text, int index);
    QTableWidget* Grid(LineGrid g) const { return grids_.at(g); }

private:
    LineEditor editor_;
    bool applying_ = false;

    QTabWidget* pages_ = nullptr;
    QWidget* panelOLA_ = nullptr;
    std::map<LineGrid, QTableWidget*> grids_;
    TableWidgets kappa_, gleis_, seil_, erder_, fehl_;

    std::map<LineNum, TNumEdit*> nums_;
    std::map<LineFlag, QCheckBox*> flags_;
    std::map<LineText, QLineEdit*> texts_;
    std::map<LineColor, TColorCombo*> colors_;
    std::map<KmFeld, QLineEdit*> kms_;
    std::map<LineDecimal, QLineEdit*> decimals_;
    std::map<QObject*, std::function<void()>> exits_;

    // "Anordnung"
    QLabel* labelFehler_ = nullptr;
    QButtonGroup* kmLauf_ = nullptr;
    QComboBox* cbBezugStr_ = nullptr;
    QPushButton* streckeBezugButton_ = nullptr;
    QPushButton* buttonStreckeAus_ = nullptr;
    QPushButton* buttonStrLoe_ = nullptr;
    // "Kappa"
    QButtonGroup* radioFreq_ = nullptr;
    QComboBox* cbSystem_ = nullptr;
    // "Fahrleitung"
    QPushButton* quelleAnf_ = nullptr;
    QPushButton* quelleLoe_ = nullptr;
    QToolButton* rauf_ = nullptr;
    QToolButton* runter_ = nullptr;
    QLabel* leiterZahl_ = nullptr;
    QLabel* seilZahl_ = nullptr;
    QComboBox* cbKopie_ = nullptr;
    // Panel
    std::vector<QWidget*> fenster_; // GBOLAFenster and the window position controls
    QGroupBox* rgVerbBild_ = nullptr;
    QButtonGroup* verbBild_ = nullptr;
    QLabel* labelBild_ = nullptr;
    QToolButton* bildAb_ = nullptr;
    QToolButton* bildAuf_ = nullptr;
    QPushButton* bildFinden_ = nullptr;
    QGroupBox* gbSpiegel_ = nullptr;
    QComboBox* cbSpiegel_ = nullptr;
    QLabel* labelBildBezug_ = nullptr;
    std::vector<QWidget*> versatz_;
};

} // namespace beb::gui
