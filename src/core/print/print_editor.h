#pragma once
#include "core/base/atom.h"
#include "core/base/printer.h"
#include "core/print/print_walk.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace beb {

// Largest plot size in mm that the plot-size fields accept.
inline constexpr std::int32_t kMaxPlotX = 1600;
inline constexpr std::int32_t kMaxPlotY = 1200;

// The number of an integer field as the program's number edit reads it: an
// empty text becomes "0", the first "." is dropped from the text, and a text
// that is no integer gives 0 (the text stays as it is).
std::int32_t NumEditNumber(std::string& text);

// A plot-size field changed to text: a number above limit (or too long to be
// a number at all) is replaced by the limit, in the text too. Returns the
// number that the setting takes.
std::int32_t PlotLimitChange(std::string& text, std::int32_t limit);

// The printer kind chosen in the radio group: item 0 "Plotter" (kind 2, text
// factor 2.3), item 1 "PDF-Datei" (kind 1, text factor 1.2).
void PrinterKindChosen(int item, PrintSettings& settings);

// The rules of the print dialog "Drucken": the printer query with its figures
// and margins, the printer kind, the text factor and the plot size. The
// settings it changes are application-wide and outlive the dialog.
class PrintDialogEditor {
public:
    explicit PrintDialogEditor(PrintSettings& settings);

    PrintSettings& settings() { return settings_; }

    // Opening for a plan: plan size and the plan window's graphic-list switch,
    // then the printer query.
    void Edit(std::int32_t planBreite, std::int32_t planHoehe, bool anzeige, const PrinterCaps& caps);
    // The printer query: figures, captions, margins, and the settings shown again.
    void DruckerAbfrage(const PrinterCaps& caps);
    // Radio group "Druckerart" chose item (0 plotter, 1 PDF file); the printer query follows.
    void RGDruckerClick(int item, const PrinterCaps& caps);
    // After the printer set-up dialog: the printer query, and the preview
    // switches to the graphic-list display.
    void DruckerEingerichtet(const PrinterCaps& caps);
    // Text factor typed. A text that is no number above 0 and below 1000
    // keeps the previous factor and marks the field (returns false).
    bool EditSchriftFaktorChange(std::string_view text);
    // Plot-size fields typed.
    void NEmaxGrenzeXChange(std::string_view text);
    void NEmaxGrenzeYChange(std::string_view text);

    // What PrintPlan needs.
    PrintLayout Layout() const;

    // Figures of the last query.
    float MMproPixelX = 0, MMproPixelY = 0;
    std::int32_t dpih = 0, dpiv = 0;
    std::int32_t BlattBreite = 0, BlattHoehe = 0;
    std::int32_t DruckBreite = 0, DruckHoehe = 0;
    std::int32_t linkerRand = 0, obererRand = 0;
    // Margins: the form's binding and sheet margins; the binding margin field
    // keeps what the query raised it to.
    std::int32_t HeftRand = 20, BlattRand = 5;
    std::int32_t HeftRandNumEdit = 20, BlattrandNumEdit = 5;
    std::int32_t RandstifB = 1;
    bool ARand = false;
    TRect VSRand{20, 5, 5, 5};
    std::int32_t PlanBreite = 420, PlanHoehe = 297;
    bool DrGrafListe = false;
    // The preview shows graphic lists (after the printer set-up: always).
    bool PreviewGrafListe = false;

    // The controls as the form shows them.
    struct View {
        std::string DruckButton = "&Drucken";
        std::string DruckerEinrichten = "Dr&uckereinrichtung fehlt";
        std::string Blattgroesse, Druckbereich, Aufloesung, RandLinks, RandOben, MaxDruckbreite, MaxDruckhoehe;
        std::string RandObenVS, RandRechtsVS, RandUntenVS;
        std::string SchriftFaktor;
        bool SchriftFaktorOk = true;
        int RGDrucker = -1; // no item selected before the first query
        std::string maxGrenzeX, maxGrenzeY;
    };
    const View& view() const { return view_; }

private:
    void plotLimits();

    PrintSettings& settings_;
    View view_;
};

} // namespace beb
