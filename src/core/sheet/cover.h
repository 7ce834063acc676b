#pragma once
// The cover sheet: an A4 page with the title block in its cover variant and
// the table of contents kept in the title block, and the rules of its dialog.
#include "core/base/canvas.h"
#include "core/base/types.h"
#include "core/base/printer.h"
#include "core/sheet/schriftfeld.h"

#include <array>
#include <string>
#include <vector>

namespace beb {

// The contents table of the title block's Inhalt at scale DeZoom.
void DeckBlatt(TSchriftfeld& s, Canvas& CanvasRefP, double DeZoom, TDarstellung PDarSt);

// Texts of the contents kinds (IArt 0, 1, 2).
inline constexpr std::array<const char*, 3> kInhaltArten = {"Bestand/schwarz", "Einbau/rot", "Ausbau/gelb hinterl."};
// Most rows a contents list reaches through the dialog, heading included.
inline constexpr std::int32_t kMaxInhaltZahl = TSchriftfeld::kMaxInhaltZeilen;

// What the cover-sheet dialog shows, computed from the title block and the printer.
struct CoverSheetView {
    std::string druckCaption;     // ButtonDeckDruck
    std::string einrichtenCaption; // DruckerDeckEinrichten
    std::string aufloesung, randLinks, randOben, maxBreite, maxHoehe, gruppe;
    std::string heftRandLabel, randObenLabel, randRechtsLabel, randUntenLabel;
    bool anfuegenSichtbar = false, einfuegenSichtbar = false, loeschenSichtbar = false;
    std::string anfuegenCaption, einfuegenCaption, loeschenCaption, kopierenCaption;
    std::string ueberschrift;
    std::int32_t XKorr = 0, YKorr = 0;
    // Grid rows; row 0 the headings.
    std::vector<std::array<std::string, 5>> gitter;
};

// One text of the test page, in 0.1 mm with y up.
struct TestPageText {
    std::int32_t x = 0, y = 0;
    std::string text;
};

// The rules of the cover-sheet dialog. Every edit writes into the title
// block at once; there is no cancel.
class CoverSheetEditor {
public:
    static constexpr std::int32_t kBlattBreite = 210;
    static constexpr std::int32_t kBlattHoehe = 297;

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
    void Edit(TSchriftfeld& s, const PrinterCaps& printer);
    // Printer query: figures, margins and the drawing frame.
    void DruckerAbfrage(const PrinterCaps& printer);
    CoverSheetView View() const;

    TSchriftfeld* DeckFeld() const { return feld_; }
    // The grid's current data row (1 .. InhaltZahl - 1).
    std::int32_t Zeile() const { return zeile_; }
    void ZeileWaehlen(std::int32_t r);

    void SetXKorr(std::int32_t v) { XKorr = v; }
    void SetYKorr(std::int32_t v) { YKorr = v; }
    void Ueberschrift(const std::string& text);
    void Anfuegen();
    void Einfuegen();
    void Kopieren();
    void Loeschen();
    // Cell edits of the current row: column 1 text, 2 date, 3 annex, 4 kind index.
    void Bezeichnung(const std::string& text);
    void Datum(const std::string& text);
    void Anlage(const std::string& text);
    void Art(std::int32_t index);
    void Seitenzahl(const std::string& digits);

    // The preview at DeckZoom (screen pixels).
    void PaintPreview(Canvas& c) const;
    // The printed cover sheet under the 0.1 mm mapping.
    void PrintPage(Canvas& c) const;
    // The test page under the 0.1 mm mapping.
    void PrintTestPage(Canvas& c) const;
    std::vector<TestPageText> TestSeitenTexte() const;

private:
    TInhaltZeile NeueZeile() const;
    TInhaltZeile* Aktuell();
    void Abgleichen();

    TSchriftfeld* feld_ = nullptr;
    std::int32_t zeile_ = 1;
};

} // namespace beb
