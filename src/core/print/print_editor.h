#pragma once
#include "core/base/atom.h"
#include "core/base/printer.h"
#include "core/dialogs/control_view.h"
#include "core/print/print_walk.h"
#include "core/print/setting_field.h"

#include <cstdint>
#include <functional>
#include <string>

namespace beb {

// The text factor field: the factor multiplies every printed text size. The
// kinds set 1,2 (PDF) and 2,3 (plotter); a factor beyond 5 covers the sheet
// with text, one below 0,1 makes it unreadable.
inline constexpr FieldRule kSchriftFaktorRule = FieldRule::Decimal(0.1, 5);

// Resolution of a PDF printout.
inline constexpr std::int32_t kPdfPageDpi = 600;
// A PDF page of widthMm x heightMm as the printer query sees it.
PrinterCaps PdfPageCaps(std::int32_t widthMm, std::int32_t heightMm);

// The printer kind chosen in the radio group: item 0 "Plotter" (kind 2, text
// factor 2.3), item 1 "PDF-Datei" (kind 1, text factor 1.2).
void PrinterKindChosen(int item, PrintSettings& settings);
// The radio group's item for a kind: 2 is "Plotter", any other "PDF-Datei".
int PrinterKindItem(std::uint8_t DruckerArt);
// The print dialog's creation at start-up selects the kind's item in the
// radio group, whose click sets the kind's text factor: after start-up the
// factor is the kind's, whatever it was before.
void PrinterKindAtStart(PrintSettings& settings);

#define BEB_PRINT_CONTROLS(X)                                                                                         \
    X(DruckButton, Button) X(Cancel, Button) X(DruckerEinrichten, Button) X(LabelDruckTip1, Label)                    \
    X(LabelDruckTip2, Label) X(GroupBox2, Group) X(RGDrucker, Radio) X(EditSchriftFaktor, Edit)                       \
    X(NEmaxGrenzeX, Edit) X(NEmaxGrenzeY, Edit) X(GroupBox1, Group) X(BlattFormatLabel, Label)                        \
    X(PlanFormatLabel, Label) X(AufloesungLabel, Label) X(DruckerRandminlinksLabel, Label)                            \
    X(DruckerRandminobenLabel, Label) X(DruckBreiteLabel, Label) X(DruckHoeheLabel, Label) X(RandobenLabel, Label)    \
    X(RandrechtsLabel, Label) X(RanduntenLabel, Label)
BEB_CONTROLS(PrintCtl, std::uint8_t, BEB_PRINT_CONTROLS)

using PrintView = EditorView<PrintCtl>;

// The rules of the print dialog "Drucken": the printer query with its figures
// and margins, the printer kind, the text factor and the plot size. The
// dialog works on a copy of the application's settings; they take it only
// when the user confirms ("Drucken"), see ConfirmPrintSettings.
class PrintDialogEditor : public DialogEditor {
public:
    using Ctl = PrintCtl;
    // What the current printer reports, for the settings as edited (the
    // kind decides the device).
    using PrinterQuery = std::function<PrinterCaps(const PrintSettings&)>;

    static constexpr const char* kCaption = "Drucken";

    // Opening for a plan: a copy of the application's settings, the plan
    // size and the plan window's graphic-list switch, then the printer query.
    void Open(const PrintSettings& shared, std::int32_t planBreite, std::int32_t planHoehe, bool anzeige,
              PrinterQuery query);
    // The same on one printer that does not change.
    void Open(const PrintSettings& shared, std::int32_t planBreite, std::int32_t planHoehe, bool anzeige,
              const PrinterCaps& caps);

    // --- the verbs of the dialog protocol ---
    // The text factor and the plot-size fields.
    void Text(Ctl c, const EditText& e);
    void Check(Ctl, bool) {}
    void Color(Ctl, TColor) {}
    // "Druckerart": 0 plotter, 1 PDF file; the printer query follows.
    void Choose(Ctl c, int index, const std::string& text);
    // "Drucken" closes as confirmed once every field holds a sound value
    // (the form prints before it closes); "Abbruch" closes as cancelled;
    // the printer set-up (the form runs the platform's dialog first) queries
    // the printer again and switches the preview to the graphic list.
    void Click(Ctl c);
    void Leave(Ctl c);
    void Close(CloseWay how);
    PrintView View() const;

    // The settings as edited.
    const PrintSettings& Edited() const { return edited_; }
    // What PrintPlan needs.
    PrintLayout Layout() const;
    std::int32_t PlanBreite() const { return planBreite_; }
    std::int32_t PlanHoehe() const { return planHoehe_; }
    // The preview shows graphic lists (after the printer set-up: always).
    bool PreviewGrafListe() const { return previewGrafListe_; }

private:
    void Begin();
    // The printer query: figures, captions, margins, and the fields shown again.
    void DruckerAbfrage();
    // Settles every field; false when one held a refused text (its message said).
    bool SettleAll();
    // Says a message of the fields, if there is one.
    void Said(MessageKind kind, std::string message);
    void RGDruckerClick(int item);
    void DruckerEingerichtet();

    PrintSettings edited_;
    PrinterQuery query_;
    PrinterCaps caps_;
    SettingField faktor_{kSchriftFaktorRule, false};
    PlotLimitFields plot_;
    bool opened_ = false;
    bool close_ = false;
    bool accepted_ = false;

    // Figures of the last query.
    float MMproPixelX_ = 0, MMproPixelY_ = 0;
    std::int32_t dpih_ = 0, dpiv_ = 0;
    std::int32_t blattBreite_ = 0, blattHoehe_ = 0;
    std::int32_t druckBreite_ = 0, druckHoehe_ = 0;
    std::int32_t linkerRand_ = 0, obererRand_ = 0;
    // Margins: the form's binding and sheet margins; the binding margin field
    // keeps what the query raised it to.
    std::int32_t heftRand_ = 20, blattRand_ = 5;
    std::int32_t heftRandNumEdit_ = 20, blattrandNumEdit_ = 5;
    std::int32_t randstifB_ = 1;
    bool aRand_ = false;
    TRect VSRand_{20, 5, 5, 5};
    std::int32_t planBreite_ = 420, planHoehe_ = 297;
    bool drGrafListe_ = false;
    bool previewGrafListe_ = false;
    std::string printerName_;
};

} // namespace beb
