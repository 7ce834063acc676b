#pragma once
#include "core/base/atom.h"
#include "core/base/host.h"
#include "core/base/types.h"
#include "core/dialogs/control_view.h"
#include "core/sheet/formula.h"
#include "core/sheet/schriftfeld.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beb {

class TTeilVerb;

// Tabs of the project dialog, in their order on the form.
enum class PlanbezTab : int { Format = 0, Bauvorhaben, Bearbeitung, Verfasser, GV, SA };

// Every control of the project dialog whose look or content the rules decide.
enum class ProjCtl : int {
    // "Format"
    PlanMax, LabelSchAnlass, EditSchAnlass, SchAendGitter, EditBezSch, EditAbstandSch, CCBSchArt,
    LabelSchAend1, EditSchAend1, LabelSchAend2, EditSchAend2, ButtonSchAnf, ButtonSchLoe, ButtonSchUeber,
    LabelSchBe, EditSchBe, EditSchBeDatum, LabelSchPr, EditSchPr, EditSchPrDatum,
    LabelSchVorn, CFarbeSCHvorn, LabelSchHinten, CFarbeSchHinten,
    RGsfFormat, CBSchriftrot, CBGelbunter, CBDurchst, CBBilddatei, ButtonBilddatei, LabelBilddatei, CBSchNeben,
    // "Bauvorhaben"
    EditBSZeile1, EditBSZeile2, EditBSZeile3, EditBSZeile4, EditPlannummer, EditBlatt, EditBlattzahl,
    EditBauvorhaben, EditBeruhend, EditErsatzfuer, EditErsatzdurch, CBNeuRotPlan, CBblauStempelWahl,
    // "Bearbeitung"
    LabelAendZeile, EditAendZeile1, EditAendZeile2, ButtonAendLoe,
    LabelAendBe, LabelAendPr, LabelAendAb, LabelAendUe, EditAendBe, EditAendPr, EditAendAb, EditAendUe,
    EditAendBeDatum, EditAendPrDatum, EditAendAbDatum, EditAendUeDatum, CBAendrot, ButtonEinzLoe,
    ButtonAend1, ButtonAend2, ButtonAend3, ButtonAend4, ButtonAend5, ButtonAend6, ButtonAend7, ButtonAend8,
    DateTPBearb, DateTPPruef, DateTPZeich, DateTPUeberp, EditBearb, EditPruef, EditZeich, EditUeberp,
    EntwurfRadioG, LabelBarcode, EditBarcode, LabelBarcodeFehler, CBMehrseite,
    EditIndexText, DateTPIndexSpalte, LabelIndexSpalte,
    ButtonIndex1, ButtonIndex2, ButtonIndex3, ButtonIndex4, ButtonIndex5, ButtonIndex6, ButtonIndex7, ButtonIndex8,
    ButtonIndexLoe, CBIndexrot,
    // "Verfasser"
    EditVerf1, EditVerf2, EditVerf3, EditAuftragnehmer1, EditAuftragnehmer2, EditAuftragnehmer3,
    EditBauherr1, EditBauherr2, EditBauherr3, RGSeilFaktor,
    // "Gesamtverbindung"
    CBGVNr, LabelGVBez, LabelGVxPlan, CBGWZeigen, NENAxGW, NENAyGW, CBGVAnzeige, CBGVZeile2, ColorGV, ColorGVHint,
    LabelGVyAN, NEGVyAN, ButtonGVNeu, ButtonGVLoe, NEGVAEBreit, CBGVAnfang, CBGVEnde, EditGVBez, CBGrenze,
    NEGVTEBreit, LabelAddB, LabelBetrieb, LabelFehlerBS, LabelFehlerBI, LabelAddK, LabelKurz, LabelFehlerKS,
    LabelFehlerKI, ButtonGVB, NEGVFBBreit, ButtonGVK, NEGVFKBreit,
    // The caption of the "a.B." tab.
    TabSA,
    Count
};

using ProjView = EditorView<ProjCtl>;

// Reads a stored short date "d.M.yyyy"; nothing for any other text.
std::optional<TDate> ParseDateText(std::string_view text);

// The rules of the project dialog: it edits the title block in place (every
// operation writes its field at once; nothing is undone on closing) and keeps
// the view the form shows. One editor lives from start-up to exit; until the
// first opening it works on a title block of its own.
//
// The refresh is one deterministic pass: it applies the rules that the change
// events of the controls would apply on opening (the picture switch drops the
// picture, positions are clamped to the plot size) and then fills the view.
class ProjectEditor : public DialogEditor {
public:
    using Ctl = ProjCtl;

    // The "Gesamtverbindung" tab.
    struct GVView {
        std::vector<std::string> nrListe; // CBGVNr: "1" .. GVAnzahl - 1
        std::string nrText;               // CBGVNr text: GVIndex
        bool zeile2 = false;              // CBGVZeile2
        int anzeige = 0;                  // CBGVAnzeige position
        std::string labelGVBez, labelGVxPlan, labelGVyAN;
        std::string editGVBez;  // EditGVBez
        std::string grenzeText; // CBGrenze text
        std::string buttonGVB, buttonGVK;
        std::vector<std::string> anfangListe, endeListe; // CBGVAnfang, CBGVEnde
        std::string anfangText, endeText;
        std::string labelAddB, labelBetrieb, labelAddK, labelKurz;
        std::string fehlerBS, fehlerKS, fehlerBI, fehlerKI;
        std::int32_t gvyAN = 0;
        TColor colorGV = 0, colorGVHint = 0;
        bool yANSichtbar = false; // LabelGVyAN, NEGVyAN, UpDGVyAN, CBGVZeile2
        bool gwZeigen = false;
        std::int32_t naxGW = 0, nayGW = 0;
        std::int32_t aeBreit = 0, teBreit = 0, fbBreit = 0, fkBreit = 0;
        bool loeSichtbar = false;
        std::string loeCaption, neuCaption;
    };

    // What the refresh decided for every control, by topic.
    struct Stand {
        std::string caption;
        int planMax = 0;
        // "Format"
        bool schriftrot = false, gelbunter = false, durchst = false, schNeben = false, bilddatei = false;
        bool bildSichtbar = false; // ButtonBilddatei, LabelBilddatei
        // CBSchriftrot: hidden with a picture or the 2005 layout; "ohne" leaves it.
        bool schriftrotSichtbar = true;
        bool bildSchalterSichtbar = false; // CBGelbunter, CBDurchst, CBSchNeben
        std::string labelBilddatei;
        int sfFormat = 0;
        // Enabled by the layout; layout 2 leaves them as they were.
        bool projektEditsAn = false; // EditBSZeile3/4, EditBauvorhaben, EditBlattzahl, EditBauherr1..3
        bool barcodeSichtbar = true; // EditBarcode, LabelBarcode
        std::string barcode;
        bool mehrseite = false;
        std::string barcodeFehler;
        bool barcodeSilber = false;
        // "Bauvorhaben"
        std::array<std::string, 4> bsZeile;
        std::string plannummer, bauvorhaben, blatt, blattzahl;
        std::string beruhend, ersatzfuer, ersatzdurch;
        // "Bearbeitung": dates of the pickers (Bearb, Pruef, Zeich, Ueberp) and names.
        std::array<TDate, 4> datum{};
        std::array<std::string, 4> namen;
        // "Verfasser"
        std::array<std::string, 3> verfasser, auftragnehmer, bauherr;
        int entwurf = 0;    // EntwurfRadioG
        int seilFaktor = 0; // RGSeilFaktor
        // Revision index.
        std::string labelIndexSpalte;
        bool indexLoeSichtbar = false; // ButtonIndexLoe, CBIndexrot
        std::string indexLoeCaption;
        std::string indexText;
        bool indexRot = false;
        bool indexDatumSichtbar = false;
        TDate indexDatum{};
        std::array<bool, 7> indexKnopf{}; // ButtonIndex2 .. ButtonIndex8
        // Change rows.
        std::string labelAendZeile;
        bool aendLoeSichtbar = false; // ButtonAendLoe, CBAendrot
        std::string aendLoeCaption;
        bool aendRot = false;
        std::string aendZeile1;
        bool aendDetails = false; // the labels and edits of the row's signatures
        std::string aendZeile2, aendBe, aendBeDatum, aendPr, aendPrDatum, aendAb, aendAbDatum, aendUe, aendUeDatum;
        std::array<bool, 7> aendKnopf{}; // ButtonAend2 .. ButtonAend8
        bool einzLoeSichtbar = false;
        // Title-block change grid.
        bool schSichtbar = false;
        bool schUeberSichtbar = false;
        std::string schUeberCaption, schLoeCaption;
        std::string schAnlass, labelSchAnlass, schAend1, schAend2, schBe, schBeDatum, schPr, schPrDatum;
        TColor schVorn = 0, schHinten = 0;
        std::vector<std::array<std::string, 6>> schGitter; // row 0 is the header
        // Stamps.
        bool neuRotPlan = false;
        int blauStempel = 0;
        std::int32_t blauStX = 0, blauStY = 0;
        // Tab captions that change.
        std::string tabSACaption = "a.B.";

        GVView gv;
    };

    // The limits of the 128 signalling techniques as the list shows them.
    static const std::array<const char*, 128>& GrenzeListe();
    static const std::array<const char*, 8>& BlauStempelListe();
    static const std::array<const char*, 12>& PlanMaxListe();

    explicit ProjectEditor(const HostServices& host);
    ~ProjectEditor();

    // The dialog's verbs (control_view.h). A refused entry says why.
    void Text(Ctl c, const EditText& t);
    void Check(Ctl c, bool checked);
    void Color(Ctl c, TColor color);
    void Choose(Ctl c, int index, const std::string& text);
    void Click(Ctl c);
    void Leave(Ctl c);
    ProjView View() const;

    // Opening: takes the title block and the TV chain of the plan, and
    // refreshes. Returns the tab to show, from SchriftfeldAnzeige or the tab
    // last used.
    PlanbezTab Oeffnen(TSchriftfeld& s, const TTeilVerb* tvKette);
    // The dialog closed on this tab.
    void Schliessen(PlanbezTab aktiv) { letzterTab_ = aktiv; }
    // A tab chosen by the user: the "a.B." tab cannot stay open.
    PlanbezTab TabWechsel(PlanbezTab tab);

    // Refresh of every control from the title block.
    void Refresh();
    const Stand& stand() const { return stand_; }
    TSchriftfeld& Schriftfeld() { return *escho_; }
    const TTeilVerb* TVKette() const { return etoKette_; }

    // The warning when the status "Bestand" is not yet allowed.
    static const char* const kBestandWarnung;
    // The kinds of a change entry, as the list over its "dur." cell offers them.
    static const std::array<const char*, 5>& SchArtListe();
    // A picture file chosen (full path); "" when the dialog confirmed no
    // name. False when the file is no readable picture: the name is kept and
    // the size is not.
    bool BildGewaehlt(const std::string& pfad);
    // The formula of the current row and its limit, for the formula editor.
    std::string GVFormel(bool kurz) const;
    std::int32_t GVSoll(bool kurz) const;
    // What the formula editor returned on OK: formula and value.
    void GVFormelUebernehmen(bool kurz, std::string_view formel, double ist);

    // The current row (element GVIndex of GV), made valid first.
    TGesamtVerb& Zeile();

private:
    // One operation per control, as the verbs hand them on.
    // "Format", "Bauvorhaben", "Bearbeitung".
    void PlanMaxClick(int pos);
    void BSZeileChange(int zeile, std::string_view text); // zeile 0..3
    void BauvorhabenChange(std::string_view text);
    void PlannummerChange(std::string_view text);
    void BlattChange(std::string_view text);
    // False with the conversion error when the text is no whole number: then
    // nothing changes.
    bool BlattzahlChange(std::string_view text, std::string& fehler);
    void DatumChange(int welches, const TDate& d); // 0 Bearb, 1 Pruef, 2 Zeich, 3 Ueberp
    void NameChange(int welches, std::string_view text);

    // "Verfasser" and the project references.
    void VerfasserChange(int zeile, std::string_view text);      // Planverfasser1..3
    // Line 1 also chooses the contractor's logo when it names a preset firm.
    void AuftragnehmerChange(int zeile, std::string_view text);  // Auftragnehmer1..3
    void BauherrChange(int zeile, std::string_view text);        // Bauherr1..3
    void BeruhendChange(std::string_view text);
    void ErsatzfuerChange(std::string_view text);
    void ErsatzdurchChange(std::string_view text);
    void SeilFaktorClick(int item); // RGSeilFaktor: 0 rE2018

    // Layout and status.
    void SfFormatClick(int item); // RGsfFormat: schDarst 0, 1, 2
    // "Entwurf" (0) or "Bestand" (1). Nothing when allowed, else the warning
    // to show; the status then stays "Entwurf".
    std::optional<std::string> EntwurfClick(int item);

    // Revision index.
    void IndexKnopfClick(int n); // ButtonIndex1 .. 8
    void IndexLoeClick();
    void IndexRotClick(bool checked);
    void IndexTextChange(std::string_view text);
    void IndexDatumChange(const TDate& d);

    // Change rows.
    void AendKnopfClick(int n); // ButtonAend1 .. 8
    void AendLoeClick();
    void EinzLoeClick();
    void AendRotClick(bool checked);
    enum class AendFeld { Zeile1, Zeile2, Be, Pr, Ab, Ue, BeDatum, PrDatum, AbDatum, UeDatum };
    void AendFeldChange(AendFeld f, std::string_view text);

    // Title-block change entries.
    // Appends a change entry; at the list's cap nothing changes and the
    // message to show is returned.
    std::optional<std::string> SchAnfClick();
    void SchLoeClick();
    void SchUeberClick();
    void SchGitterClick(int row);
    // A grid cell edited: column 1 ("Ist") takes "x" as drawn, columns 2..4
    // the position and width. False with the conversion error for a number
    // that is none; the entry then keeps its value.
    bool SchZelleChange(int row, int col, std::string_view text, std::string& fehler);
    void SchArtChange(int row, int art); // "dur." column: index into SchArtListe
    enum class SchFeld { Anlass, Zeile1, Zeile2, Be, BeDatum, Pr, PrDatum };
    void SchFeldChange(SchFeld f, std::string_view text);
    void SchVornChange(TColor c);   // preview repaint only
    void SchHintenChange(TColor c); // preview repaint only

    // Picture, marks, bar code and stamps.
    void SchriftrotClick(bool checked);
    void BilddateiClick(bool checked);
    void GelbunterClick(bool checked);
    void DurchstClick(bool checked);
    void SchNebenClick(bool checked);
    void BarcodeChange(std::string_view text);
    void MehrseiteClick(bool checked);
    void BlauStempelChange(int pos);
    void NeuRotPlanClick(bool checked);

    // "Gesamtverbindung".
    void GVNrChange(int pos);
    void GrenzeChange(int pos);
    void GVAnfangChange(int pos);
    void GVEndeChange(int pos);
    void GVZeile2Click(bool checked);
    void GVAnzeigeChange(int pos);
    void GVBezChange(std::string_view text);
    // Returns the value the edit must show (clamped to the plot height).
    std::int32_t GVyANChange(std::int32_t v);
    void ColorGVChange(TColor c);
    void ColorGVHintChange(TColor c);
    void GWZeigenClick(bool checked);
    std::int32_t NAxGWChange(std::int32_t v);
    std::int32_t NAyGWChange(std::int32_t v);
    void GVAEBreitChange(std::int32_t v);
    void GVTEBreitChange(std::int32_t v);
    void GVFBBreitChange(std::int32_t v);
    void GVFKBreitChange(std::int32_t v);
    // Appends a row; at the list's cap nothing changes and the message to
    // show is returned.
    std::optional<std::string> GVNeuClick();
    void GVLoeClick();


    // What a press past a list's cap is told.
    static std::string GVKappe();
    static std::string SchKappe();
    void ZeilenSichern();
    void SchalterRegeln();
    TAendSchrift* SchEintrag(int row);
    void GVTabSetzen();

    const HostServices& host_;
    std::unique_ptr<TSchriftfeld> eigener_;
    TSchriftfeld* escho_;
    const TTeilVerb* etoKette_ = nullptr;
    PlanbezTab letzterTab_ = PlanbezTab::Format;
    Stand stand_;
    // The grid cell the cell editors work on (row 1 = first entry) and
    // whether one lies over it.
    int zelleZeile_ = 0, zelleSpalte_ = 0;
    bool zelleOffen_ = false;
    std::string zelleText_;
    // The edit typed into last keeps its text while it reads as the value
    // stored ("-" while a negative number is typed, a refused sheet count).
    Ctl getippt_ = Ctl::Count;
    bool behalten_ = false;
};

// A new change row: "neue Revision eintragen", no initials and this month's
// month-and-year text as its first date; the rest of the row is kept.
void AendZeileVorbelegen(TAendZeile& z, const TDate& heute);

// What the plan window runs before it paints a plan with TV elements: the TV
// table rebuilt, every row evaluated and its label placed. Touches neither the
// dialog nor an open formula editor.
void DatenAkku(const TTeilVerb* tvKette, TSchriftfeld& s);

} // namespace beb
