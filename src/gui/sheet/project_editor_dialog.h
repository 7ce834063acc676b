#pragma once
#include "core/sheet/project_editor.h"
#include "gui/plan/dialogbase.h"

#include <QDateEdit>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QButtonGroup;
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

class TColorCombo;
class TNumEdit;
class TNumUpDown;
template <class Editor>
class EditorBinder;

// The project dialog "Planbezeichnung": the layout of ProjectEditor's controls,
// each bound to its control through an EditorBinder; it edits a plan's title
// block in place, with the plan preview above its tabs.
// One instance lives from start-up to exit.
class TPlanbez : public TQuellEdit {
    Q_OBJECT
public:
    explicit TPlanbez(QWidget* parent = nullptr, const HostServices* host = nullptr);
    ~TPlanbez() override;

    // Opens the dialog modally on the plan's title block; the tab comes from
    // the title block's SchriftfeldAnzeige. True when closed with "alles klar";
    // then YBreite and Yhoehe hold the title block's sheet size.
    bool Edit(PlanDocument& doc, std::int32_t& YBreite, std::int32_t& Yhoehe, std::int32_t x, std::int32_t y,
              bool Anzeige);
    // Edit without the modal loop (Edit itself and the tests).
    void prepare(PlanDocument& doc, std::int32_t YBreite, std::int32_t Yhoehe, std::int32_t x, std::int32_t y,
                 bool Anzeige);

    // The formula editor: edits formula FFF of row ID with limit Soll; true
    // with the new formula and its value on OK. Unset, the formula buttons do
    // nothing.
    std::function<bool(QWidget* parent, double& IIst, std::string& FFF, std::int32_t Soll, std::int32_t ID,
                       bool GVKurz)>
        formulaEditor;

    ProjectEditor& editor() { return editor_; }
    QTabWidget* PageControlPlan() const { return pages_; }

    // Controls the tests reach.
    QButtonGroup* PlanMax() const { return planMax_; }
    QLineEdit* EditBSZeile(int i) const { return bsZeile_[std::size_t(i)]; }
    QLineEdit* EditBlattzahl() const { return blattzahl_; }
    QLabel* Labelbarcodefehler() const { return barcodeFehler_; }
    QComboBox* CBGVNr() const { return gvNr_; }
    QComboBox* CBGrenze() const { return grenze_; }
    QComboBox* CBGVAnfang() const { return gvAnfang_; }
    QComboBox* CBGVEnde() const { return gvEnde_; }
    QPushButton* ButtonGVNeu() const { return gvNeu_; }
    QPushButton* ButtonGVLoe() const { return gvLoe_; }
    QPushButton* ButtonGVB() const { return gvB_; }
    QLabel* LabelAddB() const { return addB_; }
    QLabel* LabelBetrieb() const { return betrieb_; }
    QLabel* LabelFehlerBI() const { return fehlerBI_; }

    QButtonGroup* RGsfFormat() const { return sfFormat_; }
    QButtonGroup* EntwurfRadioG() const { return entwurf_; }
    QCheckBox* CBSchriftrot() const { return schriftrot_; }
    QCheckBox* CBBilddatei() const { return bilddatei_; }
    QCheckBox* CBGelbunter() const { return gelbunter_; }
    QPushButton* ButtonIndex(int n) const { return indexKnopf_[std::size_t(n - 1)]; }
    QPushButton* ButtonAend(int n) const { return aendKnopf_[std::size_t(n - 1)]; }
    QPushButton* ButtonSchAnf() const { return schAnf_; }
    QTableWidget* SchAendGitter() const { return schGitter_; }
    QPushButton* ButtonSchLoe() const { return schLoe_; }
    QPushButton* ButtonSchUeber() const { return schUeber_; }
    QLineEdit* EditBarcode() const { return barcode_; }
    QComboBox* CBblauStempelWahl() const { return blauStempel_; }
    // The picture file chosen in the file dialog ("" for none).
    void bildWahl(const QString& pfad);
    // A grid cell chosen (zeile 1 = first entry): its editor is laid over it.
    void gitterZelle(int zeile, int spalte);

private:
    void build();
    void buildGV(QWidget* tab);
    void bindControls();
    void connectActions();
    void formelButton(bool kurz);

    std::unique_ptr<HostServices> ownHost_;
    ProjectEditor editor_;
    // After the editor: gone, with its connections, before it.
    std::unique_ptr<EditorBinder<ProjectEditor>> binder_;
    std::vector<std::pair<ProjCtl, TNumUpDown*>> upDowns_;

    QTabWidget* pages_ = nullptr;
    QButtonGroup* planMax_ = nullptr;
    QButtonGroup* sfFormat_ = nullptr;
    QCheckBox* schriftrot_ = nullptr;
    QCheckBox* gelbunter_ = nullptr;
    QCheckBox* durchst_ = nullptr;
    QCheckBox* schNeben_ = nullptr;
    QCheckBox* bilddatei_ = nullptr;
    QPushButton* bildButton_ = nullptr;
    QLabel* bildLabel_ = nullptr;
    std::array<QLineEdit*, 4> bsZeile_{};
    QLineEdit* plannummer_ = nullptr;
    QLineEdit* blatt_ = nullptr;
    QLineEdit* blattzahl_ = nullptr;
    QLineEdit* bauvorhaben_ = nullptr;
    QLineEdit* beruhend_ = nullptr;
    QLineEdit* ersatzfuer_ = nullptr;
    QLineEdit* ersatzdurch_ = nullptr;
    std::array<QDateEdit*, 4> datum_{};
    std::array<QLineEdit*, 4> namen_{};
    QLineEdit* barcode_ = nullptr;
    QLabel* barcodeLabel_ = nullptr;
    QLabel* barcodeFehler_ = nullptr;
    QCheckBox* mehrseite_ = nullptr;
    std::array<QLineEdit*, 3> verfasser_{}, auftragnehmer_{}, bauherr_{};
    QButtonGroup* seilFaktor_ = nullptr;
    QButtonGroup* entwurf_ = nullptr;

    // Change rows and revision index.
    QLabel* labelAendZeile_ = nullptr;
    QLineEdit* aendZeile1_ = nullptr;
    QLineEdit* aendZeile2_ = nullptr;
    QPushButton* aendLoe_ = nullptr;
    std::array<QLabel*, 4> labelAend_{};
    std::array<QLineEdit*, 4> aendName_{}, aendDatum_{};
    QCheckBox* aendRot_ = nullptr;
    QPushButton* einzLoe_ = nullptr;
    std::array<QPushButton*, 8> aendKnopf_{}, indexKnopf_{};
    QLineEdit* indexText_ = nullptr;
    QDateEdit* indexDatum_ = nullptr;
    QLabel* labelIndexSpalte_ = nullptr;
    QPushButton* indexLoe_ = nullptr;
    QCheckBox* indexRot_ = nullptr;
    // Change entries.
    QLabel* labelSchAnlass_ = nullptr;
    QLineEdit* schAnlass_ = nullptr;
    QTableWidget* schGitter_ = nullptr;
    QLineEdit* bezSch_ = nullptr;
    QLineEdit* abstandSch_ = nullptr;
    QComboBox* schArt_ = nullptr;
    QLabel *labelSchAend1_ = nullptr, *labelSchAend2_ = nullptr;
    QLineEdit *schAend1_ = nullptr, *schAend2_ = nullptr;
    QPushButton *schAnf_ = nullptr, *schLoe_ = nullptr, *schUeber_ = nullptr;
    QLabel *labelSchBe_ = nullptr, *labelSchPr_ = nullptr;
    QLineEdit *schBe_ = nullptr, *schBeDatum_ = nullptr, *schPr_ = nullptr, *schPrDatum_ = nullptr;
    QLabel *labelSchVorn_ = nullptr, *labelSchHinten_ = nullptr;
    TColorCombo *schVorn_ = nullptr, *schHinten_ = nullptr;
    // Stamps.
    QCheckBox* neuRotPlan_ = nullptr;
    QComboBox* blauStempel_ = nullptr;

    QComboBox* gvNr_ = nullptr;
    QLabel* gvBez_ = nullptr;
    QLabel* gvxPlan_ = nullptr;
    QCheckBox* gwZeigen_ = nullptr;
    TNumEdit* naxGW_ = nullptr;
    TNumEdit* nayGW_ = nullptr;
    QComboBox* gvAnzeige_ = nullptr;
    QCheckBox* gvZeile2_ = nullptr;
    TColorCombo* colorGV_ = nullptr;
    TColorCombo* colorGVHint_ = nullptr;
    QLabel* gvyANLabel_ = nullptr;
    TNumEdit* gvyAN_ = nullptr;
    QPushButton* gvNeu_ = nullptr;
    QPushButton* gvLoe_ = nullptr;
    TNumEdit* aeBreit_ = nullptr;
    TNumEdit* teBreit_ = nullptr;
    TNumEdit* fbBreit_ = nullptr;
    TNumEdit* fkBreit_ = nullptr;
    QComboBox* gvAnfang_ = nullptr;
    QComboBox* gvEnde_ = nullptr;
    QLineEdit* gvBezEdit_ = nullptr;
    QComboBox* grenze_ = nullptr;
    QLabel* addB_ = nullptr;
    QLabel* betrieb_ = nullptr;
    QLabel* fehlerBS_ = nullptr;
    QLabel* fehlerBI_ = nullptr;
    QLabel* addK_ = nullptr;
    QLabel* kurz_ = nullptr;
    QLabel* fehlerKS_ = nullptr;
    QLabel* fehlerKI_ = nullptr;
    QPushButton* gvB_ = nullptr;
    QPushButton* gvK_ = nullptr;
};

// The entry the plan window calls for the title block: opens the
// application's project dialog on the plan. SchriftfeldAnzeige chooses the
// tab (1 "Bearbeitung", 2 and 4 "Gesamtverbindung", 3 "Verfasser", 5
// "Format", 0 the tab last used); tab other than 0 is stored there first.
// On "alles klar" the plan's size (PlanmaxBreite, PlanmaxHoehe) becomes the
// title block's sheet size. The title block is changed in place either way
// and the plan is marked changed; the caller resizes and repaints.
bool editTitleBlock(QWidget* parent, PlanDocument& doc, int tab);

} // namespace beb::gui
