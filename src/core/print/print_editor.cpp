#include "core/print/print_editor.h"

#include "core/base/numeric.h"
#include "core/base/numtext.h"

#include <algorithm>

namespace beb {

std::int32_t NumEditNumber(std::string& text) {
    if (text.empty()) text = "0";
    if (const auto dot = text.find('.'); dot != std::string::npos) text.erase(dot, 1);
    int v = 0;
    return TryStrToInt(text, v) ? v : 0;
}

std::int32_t PlotLimitChange(std::string& text, std::int32_t limit) {
    std::int32_t n = NumEditNumber(text);
    // A run of digits too long for an integer is simply too big.
    const bool digitsOnly = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    int probe = 0;
    if (digitsOnly && !TryStrToInt(text, probe)) n = limit + 1;
    if (n > limit) {
        n = limit;
        text = IntToStr(limit);
    }
    return n;
}

void PrinterKindChosen(int item, PrintSettings& settings) {
    if (item == 0) {
        settings.DruckerArt = 2;
        settings.SchriftFaktor = 2.3;
    } else if (item == 1) {
        settings.DruckerArt = 1;
        settings.SchriftFaktor = 1.2;
    }
}

PrintDialogEditor::PrintDialogEditor(PrintSettings& settings) : settings_(settings) {}

void PrintDialogEditor::Edit(std::int32_t planBreite, std::int32_t planHoehe, bool anzeige, const PrinterCaps& caps) {
    PlanBreite = planBreite;
    PlanHoehe = planHoehe;
    DrGrafListe = anzeige;
    PreviewGrafListe = anzeige;
    DruckerAbfrage(caps);
}

void PrintDialogEditor::DruckerAbfrage(const PrinterCaps& caps) {
    // A printer that reports no resolution is taken as a 600 dpi device.
    const std::int32_t dx = caps.LogPixelsX > 0 ? caps.LogPixelsX : 600;
    const std::int32_t dy = caps.LogPixelsY > 0 ? caps.LogPixelsY : 600;
    MMproPixelX = float(25.4 / dx);
    MMproPixelY = float(25.4 / dy);
    BlattBreite = Round((long double)caps.PhysicalWidth * MMproPixelX);
    BlattHoehe = Round((long double)caps.PhysicalHeight * MMproPixelY);
    DruckBreite = caps.HorzSize;
    DruckHoehe = caps.VertSize;
    dpih = dx;
    dpiv = dy;
    // The offsets are in printer pixels, divided by 25.4 as they always were.
    linkerRand = Round((long double)caps.PhysicalOffsetX / 25.4L);
    obererRand = Round((long double)caps.PhysicalOffsetY / 25.4L);

    const auto i = [](long long v) { return IntToStr(v); };
    view_.DruckButton = "vom Plan " + i(PlanBreite) + "x" + i(PlanHoehe) + " Bereich " + i(BlattBreite) + "x" +
                        i(BlattHoehe) + " plotten";
    view_.Blattgroesse = "Blattgröße: " + i(BlattBreite) + "x" + i(BlattHoehe);
    view_.Druckbereich = "Druckbereich: " + i(PlanBreite) + "x" + i(PlanHoehe);
    view_.Aufloesung = "Auflösung: " + i(dpih) + "x" + i(dpiv) + "dpi";
    view_.RandLinks = "Rand links: " + i(linkerRand);
    view_.RandOben = "Rand oben: " + i(obererRand);
    view_.MaxDruckbreite = "max Druckbreite: " + i(DruckBreite);
    view_.MaxDruckhoehe = "max Druckhöhe: " + i(DruckHoehe);
    view_.DruckerEinrichten = caps.Name + " Plottformat einrichten oder Drucker wählen";

    // Margins: never inside what the printer cannot reach.
    HeftRand = HeftRandNumEdit;
    BlattRand = BlattrandNumEdit;
    VSRand = TRect{HeftRand, BlattRand, BlattRand, BlattRand};
    if (HeftRand < linkerRand) {
        HeftRand = AddChecked(linkerRand, 1);
        VSRand.Left = HeftRand;
    }
    if (BlattRand < obererRand) VSRand.Top = obererRand;
    const long long right = (long long)BlattBreite - DruckBreite - linkerRand;
    const long long bottom = (long long)BlattHoehe - DruckHoehe - obererRand;
    VSRand.Right = right > BlattRand ? std::int32_t(std::min<long long>(right, INT32_MAX)) : BlattRand;
    VSRand.Bottom = bottom > BlattRand ? std::int32_t(std::min<long long>(bottom, INT32_MAX)) : BlattRand;
    HeftRandNumEdit = HeftRand;
    view_.RandObenVS = "Rand oben " + i(VSRand.Top);
    view_.RandRechtsVS = "Rand rechts " + i(VSRand.Right);
    view_.RandUntenVS = "Rand unten " + i(VSRand.Bottom);

    view_.SchriftFaktor = FloatToStr(settings_.SchriftFaktor);
    view_.SchriftFaktorOk = true;

    // The radio group shows the kind; moving its selection runs its click.
    const int item = std::clamp(2 - int(settings_.DruckerArt), -1, 1);
    if (item != view_.RGDrucker) {
        view_.RGDrucker = item;
        RGDruckerClick(item, caps);
    }

    plotLimits();
}

void PrintDialogEditor::plotLimits() {
    std::string x = IntToStr(settings_.maxGrenzeX == 0 ? kMaxPlotX : settings_.maxGrenzeX);
    std::string y = IntToStr(settings_.maxGrenzeY == 0 ? kMaxPlotY : settings_.maxGrenzeY);
    NEmaxGrenzeXChange(x);
    NEmaxGrenzeYChange(y);
}

void PrintDialogEditor::RGDruckerClick(int item, const PrinterCaps& caps) {
    view_.RGDrucker = item;
    PrinterKindChosen(item, settings_);
    DruckerAbfrage(caps);
}

void PrintDialogEditor::DruckerEingerichtet(const PrinterCaps& caps) {
    DruckerAbfrage(caps);
    PreviewGrafListe = true;
}

bool PrintDialogEditor::EditSchriftFaktorChange(std::string_view text) {
    view_.SchriftFaktor = std::string(text);
    double v = 0;
    view_.SchriftFaktorOk = TryStrToFloat(text, v) && v > 0 && v < 1000;
    if (view_.SchriftFaktorOk) settings_.SchriftFaktor = v;
    return view_.SchriftFaktorOk;
}

void PrintDialogEditor::NEmaxGrenzeXChange(std::string_view text) {
    std::string t(text);
    settings_.maxGrenzeX = PlotLimitChange(t, kMaxPlotX);
    view_.maxGrenzeX = t;
}

void PrintDialogEditor::NEmaxGrenzeYChange(std::string_view text) {
    std::string t(text);
    settings_.maxGrenzeY = PlotLimitChange(t, kMaxPlotY);
    view_.maxGrenzeY = t;
}

PrintLayout PrintDialogEditor::Layout() const {
    PrintLayout l;
    l.VSRand = VSRand;
    l.PlanBreite = PlanBreite;
    l.PlanHoehe = PlanHoehe;
    l.linkerRand = linkerRand;
    l.obererRand = obererRand;
    l.BlattBreite = BlattBreite;
    l.BlattHoehe = BlattHoehe;
    l.RandstifB = RandstifB;
    l.ARand = ARand;
    l.DrGrafListe = DrGrafListe;
    l.SchriftFaktor = settings_.SchriftFaktor;
    return l;
}

} // namespace beb
