#pragma once
#include <array>
#include "core/sheet/project_editor.h"
#include "gui/plan/dialogbase.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QButtonGroup;
class QKeyEvent;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace beb {
class PlanDocument;
}

namespace beb::gui {

template <class Editor>
class EditorBinder;

// The project dialog "Planbezeichnung": the layout of ProjectEditor's controls,
// each named after its control and bound to it through an EditorBinder (the
// change grid's cells included); it edits a plan's title block in place,
// with the plan preview above its tabs. One instance lives from start-up to
// exit.
class TPlanbez : public TQuellEdit {
    Q_OBJECT
public:
    explicit TPlanbez(QWidget* parent = nullptr, const HostServices* host = nullptr);
    ~TPlanbez() override;

    // Opens the dialog modally on the plan's title block; the tab comes from
    // the title block's SchriftfeldAnzeige. True when closed as confirmed
    // ("alles klar", Return, Esc); then YBreite and Yhoehe hold the title
    // block's sheet size.
    bool Edit(PlanDocument& doc, std::int32_t& YBreite, std::int32_t& Yhoehe, std::int32_t x, std::int32_t y,
              bool Anzeige);
    // Edit without the modal loop (Edit itself and the tests).
    void prepare(PlanDocument& doc, std::int32_t YBreite, std::int32_t Yhoehe, std::int32_t x, std::int32_t y,
                 bool Anzeige);

    // The formula editor: edits formula FFF of row ID with limit Soll; true
    // with the new formula and its value on OK. Unset, the application's.
    std::function<bool(QWidget* parent, double& IIst, std::string& FFF, std::int32_t Soll, std::int32_t ID,
                       bool GVKurz)>
        formulaEditor;

    ProjectEditor& editor() { return editor_; }
    QTabWidget* PageControlPlan() const { return pages_; }
    // The widget of a control.
    QWidget* Control(ProjCtl c) const;

    // Controls the tests reach.
    QButtonGroup* PlanMax() const { return planMax_; }
    QLineEdit* EditBSZeile(int i) const;
    QComboBox* CBGVNr() const;
    QComboBox* CBGrenze() const;
    QComboBox* CBGVAnfang() const;
    QPushButton* ButtonGVNeu() const;
    QPushButton* ButtonGVLoe() const;
    QPushButton* ButtonGVB() const;
    QLabel* LabelAddB() const;
    QButtonGroup* RGsfFormat() const { return sfFormat_; }
    QButtonGroup* EntwurfRadioG() const { return entwurf_; }
    QCheckBox* CBSchriftrot() const;
    QCheckBox* CBBilddatei() const;
    QCheckBox* CBGelbunter() const;
    QPushButton* ButtonIndex(int n) const;
    QPushButton* ButtonAend(int n) const;
    QPushButton* ButtonSchAnf() const;
    QTableWidget* SchAendGitter() const { return schGitter_; }
    QPushButton* ButtonSchLoe() const;
    QLineEdit* EditBarcode() const;
    QComboBox* CBblauStempelWahl() const;
    // The picture file chosen in the file dialog ("" for none).
    void bildWahl(const QString& pfad);

public slots:
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    void buildGV(QWidget* tab);
    // Places a row of results side by side as wide as their texts.
    static void ergebnisZeile(const std::array<QLabel*, 4>& l, int y);
    void connectActions();
    void formelButton();
    // The user asks to close; the editor's view says whether it does.
    void closeBy(CloseWay how);
    // A widget for control c: named after it, placed, bound.
    template <class W> W* add(ProjCtl c, W* w, QRect geo);
    // A radio group for control c: its box and buttons, bound.
    QButtonGroup* radios(ProjCtl c, QWidget* p, const QString& title, const QStringList& items, int cols,
                         const QRect& geo);

    std::unique_ptr<HostServices> ownHost_;
    ProjectEditor editor_;
    // After the editor: gone, with its connections, before it.
    std::unique_ptr<EditorBinder<ProjectEditor>> binder_;

    QTabWidget* pages_ = nullptr;
    QButtonGroup* planMax_ = nullptr;
    QButtonGroup* sfFormat_ = nullptr;
    QButtonGroup* entwurf_ = nullptr;
    QTableWidget* schGitter_ = nullptr;
    QPushButton* gvB_ = nullptr;
    QPushButton* gvK_ = nullptr;
    std::array<QLabel*, 4> zeileB_{}, zeileK_{}; // Ist, Soll, missing limit, result message
    QComboBox* grenze_ = nullptr;
    bool showing_ = false;
};

} // namespace beb::gui
