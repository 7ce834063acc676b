/*
 * Draws the table of contents of an A4 cover page and keeps the rules of the dialog that edits it.
 * Actions arrive through Text, Choose, Click, Cell, Leave and Close; each starts with Fresh and
 * writes accepted edits straight into the title block held by feld_, and View then builds the
 * dialog's picture from the resulting state. DruckerAbfrage turns the printer's figures and the
 * two corrections into the margins and the frame VSRand, which the preview, the printed page and
 * the test page share. Index 0 of Inhalt is the heading and the contents rows start at 1, so Edit
 * has to set feld_ before rows can be edited.
 */
#include "core/sheet/cover.h"

#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/base/text_fit.h"
#include "core/dialogs/field_rules.h"

#include <algorithm>

namespace beb {

namespace {

constexpr std::int32_t kLinksOben = 2; // text primitive: left end, top
// A TColor keeps red in its lowest byte, then green, then blue: 0x0000FFFF is red plus green, thus
// yellow, and 0x000000FF is pure red.
constexpr TColor kGelb = 0x0000FFFF;
constexpr TColor kRot = 0x000000FF;

std::string Int(long long v) { return IntToStr(v); }

void Linie(TSchriftfeld& s, Canvas& c, TDarstellung d, double z, double x1, double y1, double x2, double y2) {
    s.FigurZeichnen(c, 0, d, clWhite, TBrushStyle::bsClear, clBlack, TPenStyle::psSolid, 1, 0, 0, x1, y1, x2, y2, 0,
                    0, 0, 0, {}, z);
}

// A text of the table within its column, up to rechts (mm): smaller, then
// cut with "…", as the title block's texts.
void Schrift(TSchriftfeld& s, Canvas& c, TDarstellung d, double z, double x, double y, double h,
             const std::string& t, TColor farbe, TColor hinter, bool durch, double rechts) {
    // The height may shrink to 70 % of h before the text is cut. The 0.6 mm keeps it off the
    // column line: from x = 32 to rechts = 150 a text gets 117.4 mm. The max keeps the width from
    // going negative.
    const EingepassterText e = TextEinpassen(c, d, h, h * 0.7, std::max(0.0, rechts - x - 0.6), t, z);
    // An empty cell draws nothing at all, so it gets no coloured background either.
    if (e.text.empty()) return;
    // The primitive turns by angle + 180 and this alignment does not turn
    // text over, so 180 is what writes it upright (0 would stand it on its head).
    s.TextZeichnen(c, 10, d, hinter, TBrushStyle::bsSolid, farbe, TPenStyle::psSolid, kLinksOben, durch, 0, 0, x, y,
                   e.hoehe, 180, e.text, z);
}

// The title block's paint leaves, for the plan window's hit tests and its
// next drawing, where its block and stamps stood and in which colour it was
// drawn (BlauStX and BlauStY are even saved with the plan). The cover's page
// is no sheet of the plan: drawing it puts all that back.
class PlanStand {
public:
    // Takes the snapshot, so it must be constructed before the first Paint call. It keeps a
    // reference: the title block has to outlive this object.
    explicit PlanStand(TSchriftfeld& s)
        : s_(s), points_(s.FPoints), bereich2_(s.Bereich2), blauX_(s.BlauStX), blauY_(s.BlauStY),
          farbe_(s.SchFarbe), hinter_(s.SchriftHFarbe) {}
    // Restores at the end of the scope. The object therefore needs a name in the calling method;
    // an unnamed temporary would put the values back before anything was drawn.
    ~PlanStand() {
        s_.FPoints = points_;
        s_.Bereich2 = bereich2_;
        s_.BlauStX = blauX_;
        s_.BlauStY = blauY_;
        s_.SchFarbe = farbe_;
        s_.SchriftHFarbe = hinter_;
    }
    // A copy would write the same snapshot back a second time, at a moment of its own.
    PlanStand(const PlanStand&) = delete;
    PlanStand& operator=(const PlanStand&) = delete;

private:
    TSchriftfeld& s_;
    TRect points_, bereich2_;
    std::int32_t blauX_, blauY_;
    TColor farbe_, hinter_;
};

} // namespace

void DeckBlatt(TSchriftfeld& s, Canvas& c, double z, TDarstellung d) {
    // The smaller of count and list size, so a count larger than the list never reads past its
    // end. A negative count passes through; the loop below then does not run.
    const std::int32_t n = std::min<std::int32_t>(s.InhaltZahl, std::int32_t(s.Inhalt.size()));
    const std::string kopf = n > 0 ? s.Inhalt[0].InhText : std::string();
    // The heading starts at 50 mm and may reach the table's right edge at 194 mm, so it has 144
    // mm. Its height shrinks from 5 to 3.5 at the least, the same 70 % as in the table.
    const EingepassterText k = TextEinpassen(c, d, 5, 3.5, 194 - 50, kopf, z);
    s.TextZeichnen(c, 9, d, clWhite, TBrushStyle::bsSolid, clBlack, TPenStyle::psSolid, kLinksOben, false, 0, 0, 50,
                   25, k.hoehe, 0, k.text, z);
    Linie(s, c, d, z, 22, 40, 194, 40);
    // The band from 40 to 46 mm belongs to the column titles, so row 1 starts at 46 and row i at
    // 40 + 6i. With n = 4 the rows start at 46, 52 and 58, and the bottom line lies at 64.
    for (std::int32_t i = 1; i < n; ++i) {
        const TInhaltZeile& r = s.Inhalt[std::size_t(i)];
        const double y = 40 + 6.0 * i;
        Linie(s, c, d, z, 22, y, 194, y);
        // Kind 1 prints red, kind 2 black on yellow with durch set; every other value falls back
        // to black on white.
        const TColor farbe = r.IArt == 1 ? kRot : clBlack;
        const bool aus = r.IArt == 2;
        const TColor hinter = aus ? kGelb : clWhite;
        // The number printed is the row's position, not its stored Nummer, so the numbering stays
        // consecutive after rows are inserted or deleted.
        Schrift(s, c, d, z, 26, y + 1, 3, Int(i), farbe, hinter, aus, 30);
        Schrift(s, c, d, z, 32, y + 1, 3, r.InhText, farbe, hinter, aus, 150);
        Schrift(s, c, d, z, 152, y + 1, 3, r.InhDatum, farbe, hinter, aus, 172);
        Schrift(s, c, d, z, 174, y + 1, 3, r.InhAnlage, farbe, hinter, aus, 194);
    }
    // The bottom line and the columns follow the count, as the table always did.
    const double unten = 40 + 6.0 * std::max<std::int32_t>(n, 0);
    Linie(s, c, d, z, 22, unten, 194, unten);
    Schrift(s, c, d, z, 25, 41, 3, "Nr.", clBlack, clWhite, false, 30);
    Schrift(s, c, d, z, 32, 41, 3, "Bezeichnung", clBlack, clWhite, false, 150);
    Schrift(s, c, d, z, 152, 41, 3, "Stand", clBlack, clWhite, false, 172);
    Schrift(s, c, d, z, 174, 41, 3, "Anlage/Blatt", clBlack, clWhite, false, 194);
    for (double x : {22.0, 30.0, 150.0, 172.0, 194.0}) Linie(s, c, d, z, x, 40, x, unten);
}

// Fresh keeps a refused correction, so a new title block has to clear it here. The query comes
// last because it adds the corrections to the margins and clamps zeile_ against the rows of feld_.
// Only the pointer is kept: the title block must live as long as the editor works on it.
void CoverSheetEditor::Edit(TSchriftfeld& s, const PrinterCaps& printer) {
    Fresh();
    abgelehnt_.reset();
    DeckZoom = 2.0;
    XKorr = 0;
    YKorr = 0;
    feld_ = &s;
    zeile_ = 1;
    DruckerAbfrage(printer);
}

// Text, Click and Cell pass drucker_ itself, so p can be the member: clearing drucker_ before
// reading p would lose the figures.
void CoverSheetEditor::DruckerAbfrage(const PrinterCaps& p) {
    drucker_ = p;
    DruckerName = p.Name;
    dpih = p.LogPixelsX;
    dpiv = p.LogPixelsY;
    // A printer that reports no resolution gives 0 instead of a division by zero. At 600 dpi a
    // pixel is about 0.042 mm.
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
    // Both offsets were computed afresh just above, so repeated queries do not add the correction
    // up.
    linkerRand += XKorr;
    obererRand += YKorr;
    // VSRand counts from the corner of the printable area, not from the paper's edge, hence the
    // subtraction: a binding margin of 20 with an offset of 4 gives Left = 16.
    VSRand.Left = HeftRand < linkerRand ? linkerRand : HeftRand - linkerRand;
    VSRand.Top = BlattRand < obererRand ? obererRand : BlattRand - obererRand;
    // The nearer limit wins. With an offset of 4 and a printable width of 200 the printer ends at
    // 204, before the margin at 205, so Right is 200. With a width of 202 it would reach 206, so
    // the margin decides and Right is 205 - 4 = 201. Bottom follows the same rule with 292.
    VSRand.Right = BlattBreite - BlattRand > DruckBreite + linkerRand ? DruckBreite
                                                                      : BlattBreite - BlattRand - linkerRand;
    VSRand.Bottom = BlattHoehe - BlattRand > DruckHoehe + obererRand ? DruckHoehe
                                                                     : BlattHoehe - BlattRand - obererRand;
    // The inner max keeps the upper bound at 1 or more; std::clamp is undefined when its upper
    // bound lies below the lower one. Without any contents row zeile_ is therefore 1, though no
    // such row exists.
    zeile_ = std::clamp(zeile_, 1, std::max(1, Zahl() - 1));
}

// The reading counterpart of Abgleichen: it bounds a mismatched count without repairing it, so
// View and the opening of the dialog leave the title block untouched.
std::int32_t CoverSheetEditor::Zahl() const {
    if (!feld_) return 0;
    return std::clamp<std::int32_t>(feld_->InhaltZahl, 0, std::int32_t(feld_->Inhalt.size()));
}

// The list decides, not the count: a count of 7 with five entries becomes 5. Row operations call
// this before, to get valid indexes, and again after, because inserting and erasing change only
// the list and the count has to follow.
void CoverSheetEditor::Abgleichen() {
    if (!feld_) return;
    TSchriftfeld& s = *feld_;
    // The count and the list are one thing; a damaged pair is evened out.
    if (std::int32_t(s.Inhalt.size()) != s.InhaltZahl) s.InhaltZahl = std::int32_t(s.Inhalt.size());
    zeile_ = std::clamp(zeile_, 1, std::max(1, s.InhaltZahl - 1));
}

void CoverSheetEditor::ZeileWaehlen(std::int32_t r) { zeile_ = std::clamp(r, 1, std::max(1, Zahl() - 1)); }

// abgelehnt_ is left alone, since Leave calls this first and still needs the refused text.
// accepted_ returns to true, which is what the print button relies on: its click sets only close_.
void CoverSheetEditor::Fresh() {
    ClearMessages();
    close_ = false;
    accepted_ = true;
    ueberCaret_ = -1;
}

// Changes no state, so it can be called at any time. Without a title block it returns early, with
// just the grid's title row and an empty heading.
CoverView CoverSheetEditor::View() const {
    using C = CoverCtl;
    CoverView v;
    v.caption = kCaption;
    v.messages = Messages();
    v.close = close_;
    v.accepted = accepted_;
    NameCaption(v[C::ButtonDeckDruck], "Deckblatt auf  ", DruckerName, " drucken");
    v[C::DruckerDeckEinrichten].text = "anderen Drucker wählen";
    v[C::LabelAufloesung].text = "Auflösung: " + Int(dpih) + "x" + Int(dpiv) + "dpi";
    v[C::LabelRandLinks].text = "Rand links: " + Int(linkerRand);
    v[C::LabelRandOben].text = "Rand oben: " + Int(obererRand);
    v[C::LabelDruckBreite].text = "max Druckbreite: " + Int(DruckBreite);
    v[C::LabelDruckHoehe].text = "max Druckhöhe: " + Int(DruckHoehe);
    NameCaption(v[C::GBDruckerRand], "druckbarer Bereich von ", DruckerName);
    // Labels measure from the paper's edge, unlike VSRand: with a binding margin of 20 and an
    // offset of 4 this shows 20 while VSRand.Left is 16.
    v[C::LabelHeftRand].text = "HeftRand " + Int(HeftRand < linkerRand ? linkerRand : HeftRand);
    v[C::LabelBlattRandOben].text = "Rand oben " + Int(BlattRand < obererRand ? obererRand : BlattRand);
    // "++" means the printer's reach is the limit, "--" the sheet's own margin: a width of 200 and
    // an offset of 4 give "++Rand rechts 204". The condition is the one that chooses VSRand.Right
    // and has to change together with it.
    v[C::LabelRandRechts].text = BlattBreite - BlattRand > DruckBreite + linkerRand
                                     ? "++Rand rechts " + Int(DruckBreite + linkerRand)
                                     : "--Rand rechts " + Int(BlattBreite - BlattRand);
    v[C::LabelRandUnten].text = BlattHoehe - BlattRand > DruckHoehe + obererRand
                                    ? "++Rand unten " + Int(DruckHoehe + obererRand)
                                    : "--Rand unten " + Int(BlattHoehe - BlattRand);
    for (const auto& [c, wert] : {std::pair{C::SEVersatzX, XKorr}, std::pair{C::SEVersatzY, YKorr}}) {
        ControlView& e = v[c];
        e.rule = kKorrekturRegel;
        e.upDown = true;
        e.upDownMin = std::int32_t(kKorrekturRegel.min);
        e.upDownMax = std::int32_t(kKorrekturRegel.max);
        e.text = Int(wert);
        // The refused text stays visible in place of the value in force, so typing can go on from
        // it.
        if (abgelehnt_ && abgelehnt_->first == c) {
            e.text = abgelehnt_->second;
            e.silver = true;
        }
    }
    v[C::EditUeberschrift].rule = kTextRegel;
    // -1 unless the last action was a heading text that cleaning changed.
    v[C::EditUeberschrift].caret = ueberCaret_;
    GridView& g = v[C::InhaltGitter].grid;
    g.cells.push_back({"Nr", "Bezeichnung", "Datum", "Anlage/Blatt", "Art"});
    const std::int32_t c = Zahl();
    const std::int32_t r = zeile_;
    // c includes the heading, so both buttons still show with 17 contents rows and disappear with
    // 18. This number stands apart from kMaxInhaltZahl, which Anfuegen and Einfuegen check.
    if (c > 18) {
        v[C::ButtonInhaltAnf].visible = v[C::ButtonInhaltEinf].visible = false;
    } else {
        v[C::ButtonInhaltAnf].text = "nach Zeile " + Int(c - 1) + " anfügen";
        // Inserting is offered from row 2 on; Einfuegen itself would also accept row 1.
        v[C::ButtonInhaltEinf].visible = r >= 2;
        if (r >= 2) v[C::ButtonInhaltEinf].text = "vor Zeile " + Int(r) + " einfügen";
    }
    // The same minimum as in Loeschen: the heading and two contents rows.
    v[C::ButtonInhaltLoe].visible = c >= 3;
    v[C::ButtonInhaltLoe].text = "Zeile " + Int(r) + " löschen";
    v[C::ButtonInhaltKop].text = "Zeile " + Int(r) + " kopieren";
    if (!feld_) return v;
    const TSchriftfeld& s = *feld_;
    if (!s.Inhalt.empty()) v[C::EditUeberschrift].text = s.Inhalt[0].InhText;
    const CellEdit text{CellEdit::Kind::Text, kTextRegel, {}};
    const CellEdit kurz{CellEdit::Kind::Text, kKurzRegel, {}};
    const CellEdit art{CellEdit::Kind::Choice, {}, {kInhaltArten.begin(), kInhaltArten.end()}};
    // The grid's title row takes the place of the heading, so grid row i is Inhalt[i]. Choose and
    // Cell rely on this and use the grid's row without converting it.
    for (std::int32_t i = 1; i < c; ++i) {
        const TInhaltZeile& z = s.Inhalt[std::size_t(i)];
        std::vector<std::string> zeile{Int(i), z.InhText, z.InhDatum, z.InhAnlage, {}};
        // A kind outside 0 to 2 leaves the cell empty instead of reading past kInhaltArten.
        if (z.IArt >= 0 && z.IArt <= 2) zeile[4] = kInhaltArten[std::size_t(z.IArt)];
        g.cells.push_back(std::move(zeile));
        g.SetEdit(i, 1, text);
        g.SetEdit(i, 2, kurz);
        g.SetEdit(i, 3, kurz);
        g.SetEdit(i, 4, art);
    }
    if (c > 1) g.row = r;
    return v;
}

// The query at the end brings a changed correction into the margins and VSRand.
void CoverSheetEditor::Text(CoverCtl c, const EditText& e) {
    Fresh();
    if (c == CoverCtl::EditUeberschrift) {
        const std::string stored = FieldEnter(kTextRegel, e.text).text;
        if (stored != e.text) {
            // Cleaning shortens the text before the caret as much as overall at most.
            const int weg = int(charCount(e.text)) - int(charCount(stored));
            // Example: 103 characters with the caret at the end are cut to 100; weg is 3 and the
            // caret lands at 100. If characters were only replaced, weg is 0 and the caret stays.
            ueberCaret_ = std::clamp(e.caret - std::max(weg, 0), 0, int(charCount(stored)));
        }
        Ueberschrift(stored);
    } else if (c == CoverCtl::SEVersatzX || c == CoverCtl::SEVersatzY) {
        Korrektur(c, e);
    }
    DruckerAbfrage(drucker_);
}

// There is one slot for a refused text: a refusal in one field replaces that of the other, while
// an accepted value clears only its own field's. 20000, for example, lies outside the rule and
// leaves XKorr or YKorr as it was.
void CoverSheetEditor::Korrektur(CoverCtl c, const EditText& e) {
    const FieldValue wert = FieldRead(kKorrekturRegel, e.text);
    if (!wert.ok) {
        abgelehnt_ = {c, e.text};
        return;
    }
    if (abgelehnt_ && abgelehnt_->first == c) abgelehnt_.reset();
    (c == CoverCtl::SEVersatzX ? XKorr : YKorr) = std::int32_t(wert.value);
}

void CoverSheetEditor::Leave(CoverCtl c) {
    Fresh();
    if (!abgelehnt_ || abgelehnt_->first != c) return;
    // Only the text was kept, so it is read again to get the reason. The correction never changed,
    // which is why no printer query follows.
    const FieldValue wert = FieldRead(kKorrekturRegel, abgelehnt_->second);
    const std::int32_t gilt = c == CoverCtl::SEVersatzX ? XKorr : YKorr;
    SayError(wert.message + "; es bleibt " + Int(gilt));
    abgelehnt_.reset();
}

void CoverSheetEditor::Choose(CoverCtl c, int index, const std::string&) {
    Fresh();
    // Index 0 is the grid's title row. An index beyond the last row is clamped by ZeileWaehlen.
    if (c != CoverCtl::InhaltGitter || index < 1) return;
    ZeileWaehlen(index);
}

void CoverSheetEditor::Click(CoverCtl c) {
    Fresh();
    switch (c) {
    case CoverCtl::ButtonInhaltAnf: Anfuegen(); break;
    case CoverCtl::ButtonInhaltEinf: Einfuegen(); break;
    case CoverCtl::ButtonInhaltKop: Kopieren(); break;
    case CoverCtl::ButtonInhaltLoe: Loeschen(); break;
    // Printed or not, the print button closes the dialog.
    case CoverCtl::ButtonDeckDruck: close_ = true; break;
    default: break;
    }
    DruckerAbfrage(drucker_);
}

void CoverSheetEditor::Cell(CoverCtl c, int row, int col, int index, const std::string& text) {
    Fresh();
    // The row must be checked before it is selected: ZeileWaehlen clamps, so with five entries an
    // edit for row 9 would otherwise land in row 4.
    if (c != CoverCtl::InhaltGitter || row < 1 || row >= Zahl()) return;
    ZeileWaehlen(row);
    switch (col) {
    case 1: Bezeichnung(FieldEnter(kTextRegel, text).text); break;
    case 2: Datum(FieldEnter(kKurzRegel, text).text); break;
    case 3: Anlage(FieldEnter(kKurzRegel, text).text); break;
    case 4: Art(index); break;
    default: break;
    }
    DruckerAbfrage(drucker_);
}

void CoverSheetEditor::Close(CloseWay how) {
    Fresh();
    // The contents are written as they are edited: there is nothing to
    // take back, the close box closes as the print button does.
    close_ = true;
    // Tells only how the dialog was closed; false undoes no edit.
    accepted_ = how == CloseWay::Ok || how == CloseWay::Enter;
}

// Needs feld_ to be set, as the date comes from its host; the callers check that first.
TInhaltZeile CoverSheetEditor::NeueZeile() const {
    TInhaltZeile z;
    z.Ist = true;
    z.Nummer = 0;
    z.IArt = 0;
    z.InhText = "Beeinflussungsdiagramm";
    // Cut to the 20 characters the date field holds, the limit kKurzRegel applies to typed dates.
    z.InhDatum = cutChars(DateToStr(feld_->Host().today()), 20);
    z.InhAnlage = "Anlage 1.1";
    z.Seitenzahl = 3;
    z.InhaltVFarbe = clBlack;
    z.InhaltHFarbe = clWhite;
    return z;
}

// The pointer goes into the vector and is valid only until a row is added or removed. With the
// heading alone zeile_ is 1 and so is the count, which gives null, and the cell setters then do
// nothing.
TInhaltZeile* CoverSheetEditor::Aktuell() {
    if (!feld_) return nullptr;
    Abgleichen();
    if (zeile_ < 1 || zeile_ >= feld_->InhaltZahl) return nullptr;
    return &feld_->Inhalt[std::size_t(zeile_)];
}

void CoverSheetEditor::Ueberschrift(const std::string& text) {
    if (!feld_) return;
    // An empty list gets its entry 0 here, so that the heading has a place; the count is set along
    // with it.
    if (feld_->Inhalt.empty()) {
        feld_->Inhalt.push_back(NeueZeile());
        feld_->InhaltZahl = 1;
    }
    feld_->Inhalt[0].InhText = text;
}

void CoverSheetEditor::Anfuegen() {
    if (!feld_) return;
    Abgleichen();
    if (feld_->InhaltZahl >= kMaxInhaltZahl) return;
    // The new row goes to the end and the selection stays where it was.
    feld_->Inhalt.push_back(NeueZeile());
    Abgleichen();
}

void CoverSheetEditor::Einfuegen() {
    if (!feld_) return;
    Abgleichen();
    // The button is hidden at the limit; the operation keeps it too.
    if (feld_->InhaltZahl >= kMaxInhaltZahl || zeile_ < 1 || zeile_ >= feld_->InhaltZahl) return;
    // The new row takes the selected index and so becomes the current one: with zeile_ = 3 it is
    // row 3 and the former row 3 moves to 4.
    feld_->Inhalt.insert(feld_->Inhalt.begin() + zeile_, NeueZeile());
    Abgleichen();
}

void CoverSheetEditor::Kopieren() {
    if (!feld_) return;
    Abgleichen();
    if (feld_->InhaltZahl >= kMaxInhaltZahl || zeile_ < 1 || zeile_ >= feld_->InhaltZahl) return;
    const TInhaltZeile kopie = feld_->Inhalt[std::size_t(zeile_)];
    // The copy goes directly behind its source, and the selection stays on the source.
    feld_->Inhalt.insert(feld_->Inhalt.begin() + zeile_ + 1, kopie);
    Abgleichen();
}

void CoverSheetEditor::Loeschen() {
    if (!feld_) return;
    Abgleichen();
    // The heading and at least one contents row stay.
    if (feld_->InhaltZahl < 3 || zeile_ < 1 || zeile_ >= feld_->InhaltZahl) return;
    // The selection then stands on the following row. After deleting the last one, row 3 of a
    // count of 4, Abgleichen moves it back to 2.
    feld_->Inhalt.erase(feld_->Inhalt.begin() + zeile_);
    Abgleichen();
}

void CoverSheetEditor::Bezeichnung(const std::string& text) {
    if (TInhaltZeile* z = Aktuell()) z->InhText = text;
}
void CoverSheetEditor::Datum(const std::string& text) {
    if (TInhaltZeile* z = Aktuell()) z->InhDatum = text;
}
void CoverSheetEditor::Anlage(const std::string& text) {
    if (TInhaltZeile* z = Aktuell()) z->InhAnlage = text;
}
void CoverSheetEditor::Art(std::int32_t index) {
    // Keeps a choice without a valid entry, such as -1, out of the record.
    if (index < 0 || index > 2) return;
    if (TInhaltZeile* z = Aktuell()) z->IArt = index;
}

void CoverSheetEditor::PaintPreview(Canvas& c) const {
    if (!feld_) return;
    c.Pen.Width = 1;
    c.Pen.Color = kRot;
    c.Pen.Style = TPenStyle::psSolid;
    c.Font.Name = "Arial";
    c.Font.Size = Round((long double)DeckZoom * 5);
    // The method is const, but feld_ points to a changeable title block that Paint writes to. The
    // snapshot lasts until the method ends and so covers the table drawn after Paint as well.
    const PlanStand stand(*feld_);
    feld_->Paint(c, DeckZoom, TDarstellung::stDeckBlatt, VSRand, kBlattBreite, kBlattHoehe, 0, 0, false,
                 TDragModes::dmNichts);
    DeckBlatt(*feld_, c, DeckZoom, TDarstellung::stPlan);
}

void CoverSheetEditor::PrintPage(Canvas& c) const {
    if (!feld_) return;
    c.Pen.Style = TPenStyle::psSolid;
    c.Pen.Width = 1;
    c.Pen.Color = clBlack;
    // An angle with legs of 10 mm at the origin, one down and one to the right; y grows upwards,
    // so down is negative.
    c.MoveTo(0, -100);
    c.LineTo(0, 0);
    c.LineTo(100, 0);
    c.Pen.Width = 2;
    c.Font.Name = "Arial";
    c.Font.Size = 4;
    const PlanStand stand(*feld_);
    // Scale 10 means ten units per millimetre. Unlike the preview, the print passes the printer's
    // offsets on to Paint.
    feld_->Paint(c, 10, TDarstellung::stDeckDruck, VSRand, kBlattBreite, kBlattHoehe, linkerRand, obererRand, false,
                 TDragModes::dmNichts);
    DeckBlatt(*feld_, c, 10, TDarstellung::stDruck);
}

// Takes the sums of DruckerAbfrage apart again: with a printer offset of 4 and a correction of 2,
// linkerRand is 6 and the line shows 4 and 2. Adding linkerRand to VSRand leads back to the
// paper's edge: 14 + 6 gives the binding margin of 20.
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
    // A triangle in the corner of the printable area, 25 mm down and 15 mm across.
    c.Polyline({{0, 0}, {0, -250}, {150, 0}, {0, 0}});
    c.Pen.Color = kRot;
    // Millimetres to units of 0.1 mm: 16 becomes 160. The frame below negates its y values because
    // y grows upwards, and repeats its first point because a polyline does not close itself.
    const auto z = [](std::int32_t v) { return Round((long double)v * 10); };
    c.Polyline({{z(VSRand.Left), -z(VSRand.Top)},
                {z(VSRand.Right), -z(VSRand.Top)},
                {z(VSRand.Right), -z(VSRand.Bottom)},
                {z(VSRand.Left), -z(VSRand.Bottom)},
                {z(VSRand.Left), -z(VSRand.Top)}});
    for (const TestPageText& t : TestSeitenTexte()) c.TextOut(t.x, t.y, t.text);
}

} // namespace beb
