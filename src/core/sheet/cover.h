#pragma once
// The cover sheet: an A4 page with the title block in its cover variant and
// the table of contents kept in the title block, and the rules of its dialog.
#include "core/base/canvas.h"
#include "core/base/types.h"
#include "core/base/printer.h"
#include "core/dialogs/control_view.h"
#include "core/sheet/schriftfeld.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace beb {

// The contents table of the title block's Inhalt at scale DeZoom.
void DeckBlatt(TSchriftfeld& s, Canvas& CanvasRefP, double DeZoom, TDarstellung PDarSt);

// Texts of the contents kinds (IArt 0, 1, 2).
inline constexpr std::array<const char*, 3> kInhaltArten = {"Bestand/schwarz", "Einbau/rot", "Ausbau/gelb hinterl."};
// Most rows a contents list reaches through the dialog, heading included.
inline constexpr std::int32_t kMaxInhaltZahl = TSchriftfeld::kMaxInhaltZeilen;

// The controls of the cover-sheet dialog whose look or content the rules decide.
#define BEB_COVER_CONTROLS(X)                                                                                         \
    X(EditUeberschrift, Edit) X(InhaltGitter, Grid) X(ButtonInhaltAnf, Button) X(ButtonInhaltEinf, Button)            \
    X(ButtonInhaltKop, Button) X(ButtonInhaltLoe, Button) X(GBDruckerRand, Group) X(LabelAufloesung, Label)           \
    X(LabelRandLinks, Label) X(LabelRandOben, Label) X(LabelDruckBreite, Label) X(LabelDruckHoehe, Label)             \
    X(LabelHeftRand, Label) X(LabelBlattRandOben, Label) X(LabelRandRechts, Label) X(LabelRandUnten, Label)           \
    X(SEVersatzX, Edit) X(SEVersatzY, Edit) X(ButtonTestSeite, Button) X(DruckerDeckEinrichten, Button)               \
    X(ButtonDeckDruck, Button)
BEB_CONTROLS(CoverCtl, std::uint8_t, BEB_COVER_CONTROLS)

using CoverView = EditorView<CoverCtl>;

// One text of the test page, in 0.1 mm with y up.
struct TestPageText {
    std::int32_t x = 0, y = 0;
    std::string text;
};

// The rules of the cover-sheet dialog. Every edit writes into the title
// block at once; there is no cancel. The texts pass their record's field
// rule as they are typed, pasted or chosen: no control character, only
// Windows-1252 (another character shows as the "?" it is stored as), cut to
// the record's capacity.
class CoverSheetEditor : public DialogEditor {
public:
    using Ctl = CoverCtl;

    static constexpr std::int32_t kBlattBreite = 210;
    static constexpr std::int32_t kBlattHoehe = 297;
    static constexpr const char* kCaption = "Inhaltsverzeichnis Blatt 1";
    // What the texts of a contents row hold (string[100], string[20]).
    static constexpr FieldRule kTextRegel = FieldRule::Text(100);
    static constexpr FieldRule kKurzRegel = FieldRule::Text(20);
    // The printer corrections in mm: far beyond any sheet, as their spin
    // edits always took.
    static constexpr FieldRule kKorrekturRegel = FieldRule::Whole(-10000, 10000, "mm");

    double DeckZoom = 2.0;
    std::int32_t XKorr = 0, YKorr = 0;
    float MMproPixelX = 0, MMproPixelY = 0;
    std::int32_t dpih = 0, dpiv = 0;
    std::int32_t DruckBreite = 0, DruckHoehe = 0;
    std::int32_t BlattBreite = kBlattBreite, BlattHoehe = kBlattHoehe, BlattRand = 5, HeftRand = 20;
    std::int32_t linkerRand = 0, obererRand = 0;
    TRect VSRand{};
    std::string DruckerName;

    // Opens for a title block: scale 2, no corrections, first contents row.
    // Opening writes nothing into the title block.
    void Edit(TSchriftfeld& s, const PrinterCaps& printer);
    // Printer query: figures, margins and the drawing frame. The form calls
    // it when the printer changed (set-up, print dialog); every action
    // queries the printer last handed in.
    void DruckerAbfrage(const PrinterCaps& printer);
    CoverView View() const;

    // --- the verbs of the dialog protocol ---
    // The heading and the two corrections.
    void Text(CoverCtl c, const EditText& e);
    void Check(CoverCtl, bool) {}
    void Color(CoverCtl, TColor) {}
    // A row of the grid (1 = the first contents row).
    void Choose(CoverCtl c, int index, const std::string& text);
    // The row buttons; the print button closes the dialog (the form prints
    // first); the test page and the set-up are the form's.
    void Click(CoverCtl c);
    // Leaving a correction that holds a refused text: it says why and shows
    // the correction in force again.
    void Leave(CoverCtl c);
    // A cell of the grid: columns 1 to 3 its texts, 4 its kind.
    void Cell(CoverCtl c, int row, int col, int index, const std::string& text);
    // The print button or the close box: the dialog closes either way.
    void Close(CloseWay how);

    // The grid's current data row (1 .. InhaltZahl - 1).
    std::int32_t Zeile() const { return zeile_; }

    // The preview at DeckZoom (screen pixels).
    void PaintPreview(Canvas& c) const;
    // The printed cover sheet under the 0.1 mm mapping.
    void PrintPage(Canvas& c) const;
    // The test page under the 0.1 mm mapping.
    void PrintTestPage(Canvas& c) const;
    std::vector<TestPageText> TestSeitenTexte() const;

private:
    void ZeileWaehlen(std::int32_t r);
    void Ueberschrift(const std::string& text);
    void Anfuegen();
    void Einfuegen();
    void Kopieren();
    void Loeschen();
    void Bezeichnung(const std::string& text);
    void Datum(const std::string& text);
    void Anlage(const std::string& text);
    void Art(std::int32_t index);
    void Korrektur(CoverCtl c, const EditText& e);

    // The start of every action: the last one's close, caret and refusal end.
    void Fresh();
    // The contents rows in use: the count, held within the list.
    std::int32_t Zahl() const;
    TInhaltZeile NeueZeile() const;
    TInhaltZeile* Aktuell();
    // Before a row operation: the count and the list are one thing again.
    void Abgleichen();

    TSchriftfeld* feld_ = nullptr;
    std::int32_t zeile_ = 1;
    PrinterCaps drucker_;
    // A correction's text that reads as no value within its rule: shown
    // silver, the correction in force stays, until the field is left.
    std::optional<std::pair<CoverCtl, std::string>> abgelehnt_;
    int ueberCaret_ = -1; // the heading's caret after its text was cleaned
    bool close_ = false, accepted_ = true;
};

} // namespace beb
