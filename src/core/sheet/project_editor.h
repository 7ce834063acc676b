#pragma once
#include "core/base/atom.h"
#include "core/base/host.h"
#include "core/base/types.h"
#include "core/dialogs/control_view.h"
#include "core/sheet/formula.h"
#include "core/sheet/schriftfeld.h"
#include "core/tv/tv_staende.h"

#include <array>
#include <memory>
#include <optional>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace beb {

class TTeilVerb;

// Tabs of the project dialog, in their order on the form.
enum class PlanbezTab : int { Format = 0, Bauvorhaben, Bearbeitung, Verfasser, GV, SA };

// Every control of the project dialog whose look or content the rules decide.
// PageControlPlan is the page control (items: the tab captions, index: the
// tab shown).
#define BEB_PROJ_CONTROLS(X)                                                                                       \
    X(PageControlPlan, Page)                                                                                       \
    /* "Format" */                                                                                                 \
    X(PlanMax, Radio) X(LabelSchAnlass, Label) X(EditSchAnlass, Edit) X(SchAendGitter, Grid)                       \
    X(LabelSchAend1, Label) X(EditSchAend1, Edit) X(LabelSchAend2, Label) X(EditSchAend2, Edit)                    \
    X(ButtonSchAnf, Button) X(ButtonSchLoe, Button) X(ButtonSchUeber, Button) X(LabelSchBe, Label)                 \
    X(EditSchBe, Edit) X(EditSchBeDatum, Edit) X(LabelSchPr, Label) X(EditSchPr, Edit) X(EditSchPrDatum, Edit)     \
    X(LabelSchVorn, Label) X(CFarbeSCHvorn, Color) X(LabelSchHinten, Label) X(CFarbeSchHinten, Color)              \
    X(RGsfFormat, Radio) X(CBSchriftrot, Check) X(CBGelbunter, Check) X(CBDurchst, Check) X(CBBilddatei, Check)    \
    X(ButtonBilddatei, Button) X(LabelBilddatei, Label) X(CBSchNeben, Check)                                       \
    /* "Bauvorhaben" */                                                                                            \
    X(EditBSZeile1, Edit) X(EditBSZeile2, Edit) X(EditBSZeile3, Edit) X(EditBSZeile4, Edit)                        \
    X(EditPlannummer, Edit) X(EditBlatt, Edit) X(EditBlattzahl, Edit) X(EditBauvorhaben, Edit)                     \
    X(EditBeruhend, Edit) X(EditErsatzfuer, Edit) X(EditErsatzdurch, Edit) X(CBNeuRotPlan, Check)                  \
    X(CBblauStempelWahl, Combo)                                                                                    \
    /* "Bearbeitung" */                                                                                            \
    X(LabelAendZeile, Label) X(EditAendZeile1, Edit) X(EditAendZeile2, Edit) X(ButtonAendLoe, Button)              \
    X(LabelAendBe, Label) X(LabelAendPr, Label) X(LabelAendAb, Label) X(LabelAendUe, Label) X(EditAendBe, Edit)    \
    X(EditAendPr, Edit) X(EditAendAb, Edit) X(EditAendUe, Edit) X(EditAendBeDatum, Edit) X(EditAendPrDatum, Edit)  \
    X(EditAendAbDatum, Edit) X(EditAendUeDatum, Edit) X(CBAendrot, Check) X(ButtonEinzLoe, Button)                 \
    X(ButtonAend1, Button) X(ButtonAend2, Button) X(ButtonAend3, Button) X(ButtonAend4, Button)                    \
    X(ButtonAend5, Button) X(ButtonAend6, Button) X(ButtonAend7, Button) X(ButtonAend8, Button)                    \
    X(DateTPBearb, Date) X(DateTPPruef, Date) X(DateTPZeich, Date) X(DateTPUeberp, Date) X(EditBearb, Edit)        \
    X(EditPruef, Edit) X(EditZeich, Edit) X(EditUeberp, Edit) X(EntwurfRadioG, Radio) X(LabelBarcode, Label)       \
    X(EditBarcode, Edit) X(LabelBarcodeFehler, Label) X(CBMehrseite, Check) X(EditIndexText, Edit)                 \
    X(DateTPIndexSpalte, Date) X(LabelIndexSpalte, Label) X(ButtonIndex1, Button) X(ButtonIndex2, Button)          \
    X(ButtonIndex3, Button) X(ButtonIndex4, Button) X(ButtonIndex5, Button) X(ButtonIndex6, Button)                \
    X(ButtonIndex7, Button) X(ButtonIndex8, Button) X(ButtonIndexLoe, Button) X(CBIndexrot, Check)                 \
    /* "Verfasser" */                                                                                              \
    X(EditVerf1, Edit) X(EditVerf2, Edit) X(EditVerf3, Edit) X(EditAuftragnehmer1, Edit)                           \
    X(EditAuftragnehmer2, Edit) X(EditAuftragnehmer3, Edit) X(EditBauherr1, Edit) X(EditBauherr2, Edit)            \
    X(EditBauherr3, Edit) X(RGSeilFaktor, Radio)                                                                   \
    /* "Gesamtverbindung" */                                                                                       \
    X(CBGVNr, Combo) X(LabelGVBez, Label) X(LabelGVxPlan, Label) X(CBGWZeigen, Check) X(NENAxGW, Edit)             \
    X(NENAyGW, Edit) X(CBGVAnzeige, Combo) X(CBGVZeile2, Check) X(ColorGV, Color) X(ColorGVHint, Color)            \
    X(LabelGVyAN, Label) X(NEGVyAN, Edit) X(ButtonGVNeu, Button) X(ButtonGVLoe, Button) X(NEGVAEBreit, Edit)       \
    X(CBGVAnfang, Combo) X(CBGVEnde, Combo) X(EditGVBez, Edit) X(CBGrenze, Combo) X(NEGVTEBreit, Edit)             \
    X(LabelAddB, Label) X(LabelBetrieb, Label) X(LabelFehlerBS, Label) X(LabelFehlerBI, Label) X(LabelAddK, Label) \
    X(LabelKurz, Label) X(LabelFehlerKS, Label) X(LabelFehlerKI, Label) X(ButtonGVB, Button) X(NEGVFBBreit, Edit)  \
    X(ButtonGVK, Button) X(NEGVFKBreit, Edit)
BEB_CONTROLS(ProjCtl, std::uint16_t, BEB_PROJ_CONTROLS)

using ProjView = EditorView<ProjCtl>;

// Reads a stored short date "d.M.yyyy"; nothing for any other text.
std::optional<TDate> ParseDateText(std::string_view text);

// The rules of the project dialog: it edits the title block in place (every
// action writes its field at once; nothing is undone on closing) and keeps
// the view the form shows. One editor lives from start-up to exit; until the
// first opening it works on a title block of its own.
//
// Opening and the view write nothing into the title block: the view shows
// what the title block holds (a damaged file's lists and indexes read
// safely), and the rules of the controls (the picture switch drops the
// picture, the layout switch its colour, positions stop at the plot limits)
// apply when the user works the control. Every field and grid cell reads its entry through its
// field rule: a number outside it is held at the bound, one that is none is
// refused, each with one message.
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
        int schZahl = 0;                                   // the grid's current row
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
    // Choose(ButtonBilddatei, 0, path) is the picture file chosen in the file
    // dialog the button opens ("" when it confirmed no name).
    void Text(Ctl c, const EditText& t);
    void Check(Ctl c, bool checked);
    void Color(Ctl c, TColor color);
    void Choose(Ctl c, int index, const std::string& text);
    void Click(Ctl c);
    void Leave(Ctl c);
    // The title-block change grid: "Ist" takes "x" as drawn, "xPlan",
    // "yPlan" and "Breite" a whole number held within the sheet's reach,
    // "dur." one of the kinds.
    void Cell(Ctl grid, int row, int col, int index, const std::string& text);
    // Every way closes; "alles klar", Return and Esc close as confirmed
    // (the plan then takes the sheet size), the window's close as cancelled.
    void Close(CloseWay how);
    ProjView View() const;

    // Opening: takes the title block and the TV chain of the plan, builds the
    // TV table the formulas are evaluated with, and shows the title block.
    // Returns the tab to show, from SchriftfeldAnzeige or the tab last used.
    PlanbezTab Oeffnen(TSchriftfeld& s, TTeilVerb* tvKette);
    // The plan's calculation, run when the return-rope factors change (they
    // change every TV's result) and at the opening when the TVs hold no
    // results (the calculation switched off), so that every "Ist" and its
    // verdict show what OK gives. Without it the rows keep the last
    // calculation. Set it before Oeffnen.
    void SetRechnen(std::function<void()> f) { rechnen_ = std::move(f); }

    // The view again, from the title block as it is now (writes nothing).
    void Refresh();
    const Stand& stand() const { return stand_; }
    TSchriftfeld& Schriftfeld() { return *escho_; }
    // The sheet of the title block in hand, as its format makes it: every
    // place the dialog takes stays on it.
    std::int32_t BlattBreite() const;
    std::int32_t BlattHoehe() const;
    const TTeilVerb* TVKette() const { return etoKette_; }
    // The dialog changed the title block since it was opened.
    bool Geaendert() const { return geaendert_; }

    // The warning when the status "Bestand" is not yet allowed.
    static const char* const kBestandWarnung;
    // The kinds of a change entry, as the list over its "dur." cell offers them.
    static const std::array<const char*, 5>& SchArtListe();

    // The formula editor the last action asked for: false for the operating
    // formula, true for the short-circuit one; nothing when none.
    std::optional<bool> FormelGefragt() const { return formelGefragt_; }
    // The formula of the current row and its limit, for the formula editor.
    std::string GVFormel(bool kurz) const;
    std::int32_t GVSoll(bool kurz) const;
    // What the formula editor returned on OK: formula and value.
    void GVFormelUebernehmen(bool kurz, std::string_view formel, double ist);

private:
    // One operation per control, as the verbs hand them on.
    // The current row (element GVIndex of GV), made valid first.
    TGesamtVerb& Zeile();
    // A tab chosen by the user: the "a.B." tab cannot stay open.
    void TabWechsel(PlanbezTab tab);
    // A picture file chosen (full path); "" when the dialog confirmed no
    // name. A file that is no readable picture keeps the name, not the size,
    // and is said.
    void BildGewaehlt(const std::string& pfad);

    // The text field of the title block a text edit writes (the current
    // change row's, entry's and index column's for theirs); null for others.
    std::string* Textfeld(Ctl c);
    // What a field takes: its rule (text capacity or number range).
    FieldRule Regel(Ctl c) const;
    // What the change grid's column takes.
    FieldRule SchZellenRegel(int col) const;

    // "Format", "Bauvorhaben", "Bearbeitung", "Verfasser".
    void PlanMaxClick(int pos);
    void DatumChange(int welches, const TDate& d); // 0 Bearb, 1 Pruef, 2 Zeich, 3 Ueberp
    void SeilFaktorClick(int item);                 // RGSeilFaktor: 0 rE2018

    // Layout and status.
    void SfFormatClick(int item); // RGsfFormat: schDarst 0, 1, 2
    // "Entwurf" (0) or "Bestand" (1); "Bestand" without a full bar code and
    // the 2006 layout is refused with a warning.
    void EntwurfClick(int item);

    // Revision index.
    void IndexKnopfClick(int n); // ButtonIndex1 .. 8
    void IndexLoeClick();
    void IndexDatumChange(const TDate& d);

    // Change rows.
    void AendKnopfClick(int n); // ButtonAend1 .. 8
    void AendLoeClick();
    void EinzLoeClick();

    // Title-block change entries. Appending at the list's cap changes
    // nothing and says so.
    void SchAnfClick();
    void SchLoeClick();
    void SchUeberClick();
    void SchArtChange(int row, int art); // "dur." column: index into SchArtListe

    // Picture, marks and bar code.
    void BilddateiClick(bool checked);
    void BarcodeChange(std::string_view text);

    // "Gesamtverbindung".
    void GrenzeChange(int pos);
    void GVAnfangChange(int pos);
    void GVEndeChange(int pos);
    void GVAnzeigeChange(int pos);
    // A number field's value, as its rule passed it.
    void ZahlChange(Ctl c, std::int32_t v);
    // Appends a row; at the list's cap nothing changes and it says so.
    void GVNeuClick();
    void GVLoeClick();

    // What a press past a list's cap is told.
    static std::string GVKappe();
    static std::string SchKappe();
    void ZeilenSichern();
    // A damaged file's lists and indexes made valid; the first thing every
    // action that writes does.
    void Sichern();
    // The end of every action that wrote: the current row evaluated into the
    // title block, the view again.
    void Fertig();
    void SchalterRegeln();
    TAendSchrift* SchEintrag(int row);
    void GVTabSetzen();

    const HostServices& host_;
    std::unique_ptr<TSchriftfeld> eigener_;
    TSchriftfeld* escho_;
    std::function<void()> rechnen_;
    const TTeilVerb* etoKette_ = nullptr;
    // The TVs as the plan held them before the opening computed them: left
    // without a change, the dialog gives them back.
    TVStaende tvVorOeffnen_;
    PlanbezTab letzterTab_ = PlanbezTab::Format;
    PlanbezTab aktiv_ = PlanbezTab::Format;
    Stand stand_;
    bool geaendert_ = false;
    bool close_ = false;
    bool accepted_ = true;
    std::optional<bool> formelGefragt_;
    // The edit typed into last keeps its text while it reads as the value
    // stored ("-" while a negative number is typed, a refused sheet count).
    Ctl getippt_ = Ctl::Count;
    bool behalten_ = false;
};

// How many characters a date text of the title block holds.
inline constexpr std::size_t kTitelDatumCap = 20;

// A new change row: "neue Revision eintragen", no initials and this month's
// month-and-year text as its first date; the rest of the row is kept.
void AendZeileVorbelegen(TAendZeile& z, const TDate& heute);

// What the plan window runs before it paints a plan with TV elements: the TV
// table rebuilt, every row evaluated and its label placed. Touches neither the
// dialog nor an open formula editor.
void DatenAkku(const TTeilVerb* tvKette, TSchriftfeld& s);

} // namespace beb
