#include "core/sheet/cover.h"

#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"

#include <algorithm>

namespace beb {

namespace {

constexpr std::int32_t kLinksOben = 2; // text primitive: left end, top
constexpr TColor kGelb = 0x0000FFFF;
constexpr TColor kRot = 0x000000FF;

std::string Int(long long v) { return IntToStr(v); }

void Linie(TSchriftfeld& s, Canvas& c, TDarstellung d, double z, double x1, double y1, double x2, double y2) {
    s.FigurZeichnen(c, 0, d, clWhite, TBrushStyle::bsClear, clBlack, TPenStyle::psSolid, 1, 0, 0, x1, y1, x2, y2, 0,
                    0, 0, 0, {}, z);
}

void Schrift(TSchriftfeld& s, Canvas& c, TDarstellung d, double z, double x, double y, double h,
             const std::string& t, TColor farbe, TColor hinter, bool durch) {
    // The primitive turns by angle + 180 and this alignment does not turn
    // text over, so 180 is what writes it upright (0 would stand it on its head).
    s.TextZeichnen(c, 10, d, hinter, TBrushStyle::bsSolid, farbe, TPenStyle::psSolid, kLinksOben, durch, 0, 0, x, y,
                   h, 180, t, z);
}

} // namespace

void DeckBlatt(TSchriftfeld& s, Canvas& c, double z, TDarstellung d) {
    const std::int32_t n = std::min<std::int32_t>(s.InhaltZahl, std::int32_t(s.Inhalt.size()));
    const std::string kopf = n > 0 ? s.Inhalt[0].InhText : std::string();
    s.TextZeichnen(c, 9, d, clWhite, TBrushStyle::bsSolid, clBlack, TPenStyle::psSolid, kLinksOben, false, 0, 0, 50,
                   25, 5, 0, kopf, z);
    Linie(s, c, d, z, 22, 40, 194, 40);
    for (std::int32_t i = 1; i < n; ++i) {
        const TInhaltZeile& r = s.Inhalt[std::size_t(i)];
        const double y = 40 + 6.0 * i;
        Linie(s, c, d, z, 22, y, 194, y);
        const TColor farbe = r.IArt == 1 ? kRot : clBlack;
        const bool aus = r.IArt == 2;
        const TColor hinter = aus ? kGelb : clWhite;
        Schrift(s, c, d, z, 26, y + 1, 3, Int(i), farbe, hinter, aus);
        Schrift(s, c, d, z, 32, y + 1, 3, r.InhText, farbe, hinter, aus);
        Schrift(s, c, d, z, 152, y + 1, 3, r.InhDatum, farbe, hinter, aus);
        Schrift(s, c, d, z, 174, y + 1, 3, r.InhAnlage, farbe, hinter, aus);
    }
    // The bottom line and the columns follow the count, as the table always did.
    const double unten = 40 + 6.0 * std::max<std::int32_t>(n, 0);
    Linie(s, c, d, z, 22, unten, 194, unten);
    Schrift(s, c, d, z, 25, 41, 3, "Nr.", clBlack, clWhite, false);
    Schrift(s, c, d, z, 32, 41, 3, "Bezeichnung", clBlack, clWhite, false);
    Schrift(s, c, d, z, 152, 41, 3, "Stand", clBlack, clWhite, false);
    Schrift(s, c, d, z, 174, 41, 3, "Anlage/Blatt", clBlack, clWhite, false);
    for (double x : {22.0, 30.0, 150.0, 172.0, 194.0}) Linie(s, c, d, z, x, 40, x, unten);
}

void CoverSheetEditor::Edit(TSchriftfeld& s, const PrinterCaps& printer) {
    DeckZoom = 2.0;
    XKorr = 0;
    YKorr = 0;
    feld_ = &s;
    zeile_ = 1;
    DruckerAbfrage(printer);
}

void CoverSheetEditor::DruckerAbfrage(const PrinterCaps& p) {
    DruckerName = p.Name;
    dpih = p.LogPixelsX;
    dpiv = p.LogPixelsY;
    MMproPixelX = dpih > 0 ? float(25.4 / dpih) : 0.0f;
    MMproPixelY = dpiv > 0 ? float(25.4 / dpiv) : 0.0f;
    DruckBreite = p.HorzSize;
    DruckHoehe = p.VertSize;
    // The pixel offsets divided by 25.4, as the print dialog's query does.
    linkerRand = Round((long double)p.PhysicalOffsetX / 25.4L);
    obererRand = Round((long double)p.PhysicalOffsetY / 25.4L);
    HeftRand = 20;
    BlattBreite = kBlattBreite;
    BlattRand = 5;
    BlattHoehe = kBlattHoehe;
    linkerRand += XKorr;
    obererRand += YKorr;
    VSRand.Left = HeftRand < linkerRand ? linkerRand : HeftRand - linkerRand;
    VSRand.Top = BlattRand < obererRand ? obererRand : BlattRand - obererRand;
    VSRand.Right = BlattBreite - BlattRand > DruckBreite + linkerRand ? DruckBreite
                                                                      : BlattBreite - BlattRand - linkerRand;
    VSRand.Bottom = BlattHoehe - BlattRand > DruckHoehe + obererRand ? DruckHoehe
                                                                     : BlattHoehe - BlattRand - obererRand;
    Abgleichen();
}

void CoverSheetEditor::Abgleichen() {
    if (!feld_) return;
    TSchriftfeld& s = *feld_;
    // The count and the list are one thing; a damaged pair is evened out.
    if (std::int32_t(s.Inhalt.size()) != s.InhaltZahl) s.InhaltZahl = std::int32_t(s.Inhalt.size());
    zeile_ = std::clamp(zeile_, 1, std::max(1, s.InhaltZahl - 1));
}

void CoverSheetEditor::ZeileWaehlen(std::int32_t r) {
    zeile_ = r;
    Abgleichen();
}

CoverSheetView CoverSheetEditor::View() const {
    CoverSheetView v;
    v.druckCaption = "Deckblatt auf  " + DruckerName + " drucken";
    v.einrichtenCaption = "anderen Drucker wählen";
    v.aufloesung = "Auflösung: " + Int(dpih) + "x" + Int(dpiv) + "dpi";
    v.randLinks = "Rand links: " + Int(linkerRand);
    v.randOben = "Rand oben: " + Int(obererRand);
    v.maxBreite = "max Druckbreite: " + Int(DruckBreite);
    v.maxHoehe = "max Druckhöhe: " + Int(DruckHoehe);
    v.gruppe = "druckbarer Bereich von " + DruckerName;
    v.heftRandLabel = "HeftRand " + Int(HeftRand < linkerRand ? linkerRand : HeftRand);
    v.randObenLabel = "Rand oben " + Int(BlattRand < obererRand ? obererRand : BlattRand);
    v.randRechtsLabel = BlattBreite - BlattRand > DruckBreite + linkerRand
                            ? "++Rand rechts " + Int(DruckBreite + linkerRand)
                            : "--Rand rechts " + Int(BlattBreite - BlattRand);
    v.randUntenLabel = BlattHoehe - BlattRand > DruckHoehe + obererRand
                           ? "++Rand unten " + Int(DruckHoehe + obererRand)
                           : "--Rand unten " + Int(BlattHoehe - BlattRand);
    v.XKorr = XKorr;
    v.YKorr = YKorr;
    v.gitter.push_back({"Nr", "Bezeichnung", "Datum", "Anlage/Blatt", "Art"});
    if (!feld_) return v;
    const TSchriftfeld& s = *feld_;
    const std::int32_t c = s.InhaltZahl;
    const std::int32_t r = zeile_;
    if (c > 18) {
        v.anfuegenSichtbar = v.einfuegenSichtbar = false;
    } else {
        v.anfuegenSichtbar = true;
        v.anfuegenCaption = "nach Zeile " + Int(c - 1) + " anfügen";
        v.einfuegenSichtbar = r >= 2;
        if (v.einfuegenSichtbar) v.einfuegenCaption = "vor Zeile " + Int(r) + " einfügen";
    }
    v.einfuegenCaption = v.einfuegenCaption.empty() ? "Inhaltszeile einfügen" : v.einfuegenCaption;
    v.loeschenSichtbar = c >= 3;
    v.loeschenCaption = "Zeile " + Int(r) + " löschen";
    v.kopierenCaption = "Zeile " + Int(r) + " kopieren";
    if (!s.Inhalt.empty()) v.ueberschrift = s.Inhalt[0].InhText;
    for (std::int32_t i = 1; i < c && std::size_t(i) < s.Inhalt.size(); ++i) {
        const TInhaltZeile& z = s.Inhalt[std::size_t(i)];
        std::array<std::string, 5> zeile{Int(i), z.InhText, z.InhDatum, z.InhAnlage, {}};
        if (z.IArt >= 0 && z.IArt <= 2) zeile[4] = kInhaltArten[std::size_t(z.IArt)];
        v.gitter.push_back(std::move(zeile));
    }
    return v;
}

TInhaltZeile CoverSheetEditor::NeueZeile() const {
    TInhaltZeile z;
    z.Ist = true;
    z.Nummer = 0;
    z.IArt = 0;
    z.InhText = "Beeinflussungsdiagramm";
    z.InhDatum = cutChars(DateToStr(feld_->Host().today()), 20);
    z.InhAnlage = "Anlage 1.1";
    z.Seitenzahl = 3;
    z.InhaltVFarbe = clBlack;
    z.InhaltHFarbe = clWhite;
    return z;
}

TInhaltZeile* CoverSheetEditor::Aktuell() {
    if (!feld_) return nullptr;
    Abgleichen();
    if (zeile_ < 1 || zeile_ >= feld_->InhaltZahl) return nullptr;
    return &feld_->Inhalt[std::size_t(zeile_)];
}

void CoverSheetEditor::Ueberschrift(const std::string& text) {
    if (!feld_) return;
    if (feld_->Inhalt.empty()) {
        feld_->Inhalt.push_back(NeueZeile());
        feld_->InhaltZahl = 1;
    }
    feld_->Inhalt[0].InhText = cutChars(text, 100);
}

void CoverSheetEditor::Anfuegen() {
    if (!feld_) return;
    Abgleichen();
    if (feld_->InhaltZahl >= kMaxInhaltZahl) return;
    feld_->Inhalt.push_back(NeueZeile());
    Abgleichen();
}

void CoverSheetEditor::Einfuegen() {
    if (!feld_) return;
    Abgleichen();
    // The button is hidden at the limit; the operation keeps it too.
    if (feld_->InhaltZahl >= kMaxInhaltZahl || zeile_ < 1 || zeile_ >= feld_->InhaltZahl) return;
    feld_->Inhalt.insert(feld_->Inhalt.begin() + zeile_, NeueZeile());
    Abgleichen();
}

void CoverSheetEditor::Kopieren() {
    if (!feld_) return;
    Abgleichen();
    if (feld_->InhaltZahl >= kMaxInhaltZahl || zeile_ < 1 || zeile_ >= feld_->InhaltZahl) return;
    const TInhaltZeile kopie = feld_->Inhalt[std::size_t(zeile_)];
    feld_->Inhalt.insert(feld_->Inhalt.begin() + zeile_ + 1, kopie);
    Abgleichen();
}

void CoverSheetEditor::Loeschen() {
    if (!feld_) return;
    Abgleichen();
    // The heading and at least one contents row stay.
    if (feld_->InhaltZahl < 3 || zeile_ < 1 || zeile_ >= feld_->InhaltZahl) return;
    feld_->Inhalt.erase(feld_->Inhalt.begin() + zeile_);
    Abgleichen();
}

void CoverSheetEditor::Bezeichnung(const std::string& text) {
    if (TInhaltZeile* z = Aktuell()) z->InhText = cutChars(text, 100);
}
void CoverSheetEditor::Datum(const std::string& text) {
    if (TInhaltZeile* z = Aktuell()) z->InhDatum = cutChars(text, 20);
}
void CoverSheetEditor::Anlage(const std::string& text) {
    if (TInhaltZeile* z = Aktuell()) z->InhAnlage = cutChars(text, 20);
}
void CoverSheetEditor::Art(std::int32_t index) {
    if (index < 0 || index > 2) return;
    if (TInhaltZeile* z = Aktuell()) z->IArt = index;
}
void CoverSheetEditor::Seitenzahl(const std::string& digits) {
    int v = 0;
    if (TInhaltZeile* z = Aktuell()) z->Seitenzahl = TryStrToInt(digits, v) ? v : 0;
}

void CoverSheetEditor::PaintPreview(Canvas& c) const {
    if (!feld_) return;
    c.Pen.Width = 1;
    c.Pen.Color = kRot;
    c.Pen.Style = TPenStyle::psSolid;
    c.Font.Name = "Arial";
    c.Font.Size = Round((long double)DeckZoom * 5);
    feld_->Paint(c, DeckZoom, TDarstellung::stDeckBlatt, VSRand, kBlattBreite, kBlattHoehe, 0, 0, false,
                 TDragModes::dmNichts);
    DeckBlatt(*feld_, c, DeckZoom, TDarstellung::stPlan);
}

void CoverSheetEditor::PrintPage(Canvas& c) const {
    if (!feld_) return;
    c.Pen.Style = TPenStyle::psSolid;
    c.Pen.Width = 1;
    c.Pen.Color = clBlack;
    c.MoveTo(0, -100);
    c.LineTo(0, 0);
    c.LineTo(100, 0);
    c.Pen.Width = 2;
    c.Font.Name = "Arial";
    c.Font.Size = 4;
    feld_->Paint(c, 10, TDarstellung::stDeckDruck, VSRand, kBlattBreite, kBlattHoehe, linkerRand, obererRand, false,
                 TDragModes::dmNichts);
    DeckBlatt(*feld_, c, 10, TDarstellung::stDruck);
}

std::vector<TestPageText> CoverSheetEditor::TestSeitenTexte() const {
    return {
        {150, -70, "Der Rand links vom Winkel und über dem Winkel ist der nicht druckbare Druckbereich des Druckers"},
        {300, -300, "Testseite, zur Kontrolle"},
        {300, -500, "nicht druckbarer Bereich oben und rechts"},
        {300, -600, "Versatz am linken Blattrand nach rechts: " + Int(linkerRand - XKorr) + " mm  Korrektur: " +
                        Int(XKorr) + " mm"},
        {300, -700, "Versatz am oberen Blattrand  nach unten: " + Int(obererRand - YKorr) + " mm  Korrektur: " +
                        Int(YKorr) + " mm"},
        {300, -1000, "max Druckbreite: " + Int(DruckBreite) + " mm  max Druckhöhe: " + Int(DruckHoehe) + " mm"},
        {300, -1100, "Ränder gemessen ab der Blattkante"},
        {300, -1200, "Heftrand: " + Int(VSRand.Left + linkerRand) + " mm,   Blattrand oben: " +
                         Int(VSRand.Top + obererRand) + " mm"},
        {300, -1300, "rechter Blattrand: " + Int(VSRand.Right + linkerRand) + " mm,    Blattrand unten: " +
                         Int(VSRand.Bottom + obererRand) + " mm"},
        {300, -1800, "Bitte alles nachmessen, denn auch Drucker schwindeln!!! "},
        {300, -1900, "Leider."},
    };
}

void CoverSheetEditor::PrintTestPage(Canvas& c) const {
    c.Font.Name = "Arial";
    c.Font.Size = 4;
    c.Pen.Style = TPenStyle::psSolid;
    c.Pen.Width = 5;
    c.Pen.Color = 0x000080;
    c.Polyline({{0, 0}, {0, -250}, {150, 0}, {0, 0}});
    c.Pen.Color = kRot;
    const auto z = [](std::int32_t v) { return Round((long double)v * 10); };
    c.Polyline({{z(VSRand.Left), -z(VSRand.Top)},
                {z(VSRand.Right), -z(VSRand.Top)},
                {z(VSRand.Right), -z(VSRand.Bottom)},
                {z(VSRand.Left), -z(VSRand.Bottom)},
                {z(VSRand.Left), -z(VSRand.Top)}});
    for (const TestPageText& t : TestSeitenTexte()) c.TextOut(t.x, t.y, t.text);
}

} // namespace beb
