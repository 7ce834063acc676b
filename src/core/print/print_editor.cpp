/*
 * Applies the print dialog's rules to a private copy of the settings. Opening stores the plan's
 * size and then queries the printer; the query computes sheet, printable area and margins and
 * shows the fields afresh. A verb such as Text or Choose first clears the close state, then
 * changes fields and copied settings together, and View builds its whole picture from that state.
 * Fields are settled before a new query or a confirmation, so a refused text is reported rather
 * than lost.
 */
#include "core/print/print_editor.h"

#include "core/base/numeric.h"
#include "core/base/numtext.h"

#include <algorithm>

namespace beb {

PrinterCaps PdfPageCaps(std::int32_t widthMm, std::int32_t heightMm) {
    return FullPageCaps(widthMm, heightMm, kPdfPageDpi, "PDF-Datei");
}

void PrinterKindChosen(int item, PrintSettings& settings) {
    // Item and kind numbers run opposite ways: item 0 is kind 2, item 1 is kind 1. Any other item
    // leaves kind and factor as they are.
    if (item == 0) {
        settings.DruckerArt = 2;
        settings.SchriftFaktor = 2.3;
    } else if (item == 1) {
        settings.DruckerArt = 1;
        settings.SchriftFaktor = 1.2;
    }
}

int PrinterKindItem(std::uint8_t DruckerArt) { return DruckerArt == 2 ? 0 : 1; }

// The round trip through the item also settles an odd kind: a stored 0 gives item 1, which writes
// kind 1 and factor 1.2.
void PrinterKindAtStart(PrintSettings& settings) { PrinterKindChosen(PrinterKindItem(settings.DruckerArt), settings); }

void PrintDialogEditor::Open(const PrintSettings& shared, std::int32_t planBreite, std::int32_t planHoehe,
                             bool anzeige, PrinterQuery query) {
    ClearMessages();
    Begin();
    opened_ = true;
    edited_ = shared;
    query_ = std::move(query);
    planBreite_ = planBreite;
    planHoehe_ = planHoehe;
    // The sheet must be known before the query, because the query shows the plot fields and that
    // clamps them to the sheet.
    plot_.SetBlatt(planBreite, planHoehe);
    drGrafListe_ = anzeige;
    previewGrafListe_ = anzeige;
    DruckerAbfrage();
}

void PrintDialogEditor::Open(const PrintSettings& shared, std::int32_t planBreite, std::int32_t planHoehe,
                             bool anzeige, const PrinterCaps& caps) {
    Open(shared, planBreite, planHoehe, anzeige, [caps](const PrintSettings&) { return caps; });
}

void PrintDialogEditor::Begin() {
    close_ = false;
    accepted_ = false;
}

void PrintDialogEditor::Said(MessageKind kind, std::string message) {
    if (!message.empty()) Say(kind, std::move(message));
}

// Every field is settled even after a first refusal, so one message covers them all. The kept
// values then go into edited_, which agrees with the fields whether the answer is true or false.
bool PrintDialogEditor::SettleAll() {
    std::vector<FieldRefusal> said;
    if (std::string m = faktor_.Settle(); !m.empty()) said.push_back({"Schriftfaktor", std::move(m)});
    for (FieldRefusal& r : plot_.SettleAll()) said.push_back(std::move(r));
    Said(MessageKind::Error, OneMessage(said));
    edited_.SchriftFaktor = faktor_.Value();
    plot_.Into(edited_);
    return said.empty();
}

void PrintDialogEditor::DruckerAbfrage() {
    if (query_) caps_ = query_(edited_);
    const PrinterCaps& caps = caps_;
    // A printer that reports no resolution is taken as a 600 dpi device.
    const std::int32_t dx = caps.LogPixelsX > 0 ? caps.LogPixelsX : 600;
    const std::int32_t dy = caps.LogPixelsY > 0 ? caps.LogPixelsY : 600;
    // Millimetres per pixel: at 600 dpi 25.4 / 600 is about 0.0423, so a sheet 4961 pixels wide
    // comes out as 210 mm.
    MMproPixelX_ = float(25.4 / dx);
    MMproPixelY_ = float(25.4 / dy);
    blattBreite_ = Round((long double)caps.PhysicalWidth * MMproPixelX_);
    blattHoehe_ = Round((long double)caps.PhysicalHeight * MMproPixelY_);
    druckBreite_ = caps.HorzSize;
    druckHoehe_ = caps.VertSize;
    dpih_ = dx;
    dpiv_ = dy;
    // The offsets are in printer pixels, divided by 25.4 as they always were.
    linkerRand_ = Round((long double)caps.PhysicalOffsetX / 25.4L);
    obererRand_ = Round((long double)caps.PhysicalOffsetY / 25.4L);
    printerName_ = caps.Name;

    // Margins: never inside what the printer cannot reach.
    heftRand_ = heftRandNumEdit_;
    blattRand_ = blattrandNumEdit_;
    VSRand_ = TRect{heftRand_, blattRand_, blattRand_, blattRand_};
    if (heftRand_ < linkerRand_) {
        // A left offset of 25 against a binding margin of 20 gives 26, one more than the offset.
        heftRand_ = AddChecked(linkerRand_, 1);
        VSRand_.Left = heftRand_;
    }
    if (blattRand_ < obererRand_) VSRand_.Top = obererRand_;
    // What the sheet has left beyond the printable width and the left offset: 210 - 200 - 4 leaves
    // 6, which replaces a margin of 5. 64 bits keep the subtraction from overflowing, and the
    // result is capped before it is narrowed.
    const long long right = (long long)blattBreite_ - druckBreite_ - linkerRand_;
    const long long bottom = (long long)blattHoehe_ - druckHoehe_ - obererRand_;
    VSRand_.Right = right > blattRand_ ? std::int32_t(std::min<long long>(right, INT32_MAX)) : blattRand_;
    VSRand_.Bottom = bottom > blattRand_ ? std::int32_t(std::min<long long>(bottom, INT32_MAX)) : blattRand_;
    // The raised binding margin is where the next query starts, so it can grow from printer to
    // printer but does not shrink again, not even on a new Open.
    heftRandNumEdit_ = heftRand_;

    // The fields show the settings as edited again.
    faktor_.Show(edited_.SchriftFaktor);
    plot_.Show(edited_);
    // Showing clamps the limits to the plan's sheet, so they are written back at once; otherwise
    // edited_ could hold a limit the fields do not show.
    plot_.Into(edited_);
}

// edited_ follows each change of the text. A refused text brings no message yet: the field falls
// back to its earlier value, edited_ gets that, and the reason is said on leaving.
void PrintDialogEditor::Text(Ctl c, const EditText& e) {
    Begin();
    if (!opened_) return;
    switch (c) {
    case Ctl::EditSchriftFaktor:
        Said(MessageKind::Warning, faktor_.Type(e.text));
        edited_.SchriftFaktor = faktor_.Value();
        break;
    case Ctl::NEmaxGrenzeX:
    case Ctl::NEmaxGrenzeY:
        Said(MessageKind::Warning, plot_.Field(c == Ctl::NEmaxGrenzeY).Type(e.text));
        plot_.Into(edited_);
        break;
    default: break;
    }
}

void PrintDialogEditor::Leave(Ctl c) {
    Begin();
    if (!opened_) return;
    switch (c) {
    case Ctl::EditSchriftFaktor:
        Said(MessageKind::Error, faktor_.Settle());
        edited_.SchriftFaktor = faktor_.Value();
        break;
    case Ctl::NEmaxGrenzeX:
    case Ctl::NEmaxGrenzeY:
        Said(MessageKind::Error, plot_.Field(c == Ctl::NEmaxGrenzeY).Settle());
        plot_.Into(edited_);
        break;
    default: break;
    }
}

void PrintDialogEditor::Choose(Ctl c, int index, const std::string&) {
    Begin();
    if (!opened_ || c != Ctl::RGDrucker || index < 0 || index > 1) return;
    // Comes before the click because the new query shows the fields afresh and would wipe a
    // refused text without a word. The choice goes ahead whatever the answer.
    SettleAll();
    RGDruckerClick(index);
}

void PrintDialogEditor::RGDruckerClick(int item) {
    // The kind goes in first, since the query is handed edited_. The kind's factor comes with it
    // and replaces a typed one, even when the same item is chosen again.
    PrinterKindChosen(item, edited_);
    DruckerAbfrage();
}

void PrintDialogEditor::Click(Ctl c) {
    Begin();
    if (!opened_) return;
    switch (c) {
    case Ctl::DruckButton: Close(CloseWay::Ok); break;
    case Ctl::Cancel: Close(CloseWay::Cancel); break;
    case Ctl::DruckerEinrichten:
        SettleAll();
        DruckerEingerichtet();
        break;
    default: break;
    }
}

void PrintDialogEditor::DruckerEingerichtet() {
    DruckerAbfrage();
    // Only the preview switches; the printout keeps the switch given to Open.
    previewGrafListe_ = true;
}

// A confirmation that meets a refused text leaves the dialog open with the kept values shown, so
// confirming again goes through. Cancelling does not undo edited_, so its values count only when
// accepted_ is set.
void PrintDialogEditor::Close(CloseWay how) {
    Begin();
    if (how == CloseWay::Ok || how == CloseWay::Enter) {
        // A refused entry is put back and said first: what prints is what
        // the fields show.
        if (opened_ && !SettleAll()) return;
        close_ = accepted_ = true;
        return;
    }
    close_ = true;
    accepted_ = false;
}

PrintView PrintDialogEditor::View() const {
    using C = Ctl;
    PrintView v;
    v.caption = kCaption;
    v.messages = Messages();
    v.close = close_;
    v.accepted = accepted_;
    const auto i = [](long long n) { return IntToStr(n); };
    v[C::DruckButton].text = opened_ ? "vom Plan " + i(planBreite_) + "x" + i(planHoehe_) + " Bereich " +
                                           i(blattBreite_) + "x" + i(blattHoehe_) + " plotten"
                                     : "&Drucken";
    v[C::Cancel].text = "&Abbruch";
    if (opened_) NameCaption(v[C::DruckerEinrichten], "", printerName_, " Plottformat einrichten oder Drucker wählen");
    else v[C::DruckerEinrichten].text = "Dr&uckereinrichtung fehlt";
    // Shown by the form only while the platform's set-up dialog is open.
    v[C::LabelDruckTip1].text = "Papiergröße nach Druckerauswahl";
    v[C::LabelDruckTip1].visible = false;
    v[C::LabelDruckTip2].text = "mit Eigenschaften auswählen";
    v[C::LabelDruckTip2].visible = false;
    v[C::GroupBox2].text = "Druckervoreinstellungen";
    ControlView& kind = v[C::RGDrucker];
    kind.text = "Druckerart";
    kind.items = {"Plotter", "PDF-Datei"};
    kind.itemIndex = opened_ ? PrinterKindItem(edited_.DruckerArt) : -1;
    faktor_.ViewInto(v[C::EditSchriftFaktor]);
    plot_.Field(false).ViewInto(v[C::NEmaxGrenzeX]);
    plot_.Field(true).ViewInto(v[C::NEmaxGrenzeY]);

    // The printer's figures, in a group the form keeps hidden.
    v[C::GroupBox1].text = "Ränder nur zur Information";
    v[C::GroupBox1].visible = false;
    v[C::GroupBox1].enabled = false;
    v[C::BlattFormatLabel].text = "Blattgröße: " + i(blattBreite_) + "x" + i(blattHoehe_);
    v[C::PlanFormatLabel].text = "Druckbereich: " + i(planBreite_) + "x" + i(planHoehe_);
    v[C::AufloesungLabel].text = "Auflösung: " + i(dpih_) + "x" + i(dpiv_) + "dpi";
    v[C::DruckerRandminlinksLabel].text = "Rand links: " + i(linkerRand_);
    v[C::DruckerRandminobenLabel].text = "Rand oben: " + i(obererRand_);
    v[C::DruckBreiteLabel].text = "max Druckbreite: " + i(druckBreite_);
    v[C::DruckHoeheLabel].text = "max Druckhöhe: " + i(druckHoehe_);
    v[C::RandobenLabel].text = "Rand oben " + i(VSRand_.Top);
    v[C::RandrechtsLabel].text = "Rand rechts " + i(VSRand_.Right);
    v[C::RanduntenLabel].text = "Rand unten " + i(VSRand_.Bottom);
    return v;
}

PrintLayout PrintDialogEditor::Layout() const {
    PrintLayout l;
    l.VSRand = VSRand_;
    l.PlanBreite = planBreite_;
    l.PlanHoehe = planHoehe_;
    l.linkerRand = linkerRand_;
    l.obererRand = obererRand_;
    l.BlattBreite = blattBreite_;
    l.BlattHoehe = blattHoehe_;
    l.RandstifB = randstifB_;
    l.ARand = aRand_;
    l.DrGrafListe = drGrafListe_;
    l.SchriftFaktor = edited_.SchriftFaktor;
    // The text resolution follows the kind, 300 for kind 2 and 600 otherwise, not the dpi the
    // printer reported.
    l.SchriftDpi = PrintTextDpi(edited_.DruckerArt);
    return l;
}

} // namespace beb
