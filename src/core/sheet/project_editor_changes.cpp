/*
 * Edits three lists of the title block in place: index columns (Indexx), change rows (Aend) and
 * change entries (SchAD). Each vector has a separate count and a zero-based current position, and
 * the three must move together. A handler changes them through escho_ and then calls Fertig, which
 * renews the view; a refused press returns before that. Several handlers use the current position
 * unchecked, so it must already be valid when they run. SchUeberClick joins two of the lists by
 * copying a change entry into a new change row.
 */
#include "core/sheet/project_editor.h"

#include "core/base/cp1252.h"
#include "core/base/numtext.h"

#include <algorithm>

// The project dialog's revision index, change rows and title-block change
// entries: the buttons that add, choose and delete them.

namespace beb {

// --- Revision index ---

void ProjectEditor::IndexKnopfClick(int n) {
    TSchriftfeld& s = *escho_;
    if (n < 1 || n > TSchriftfeld::kMaxIndexSpalten) return;
    // A press may skip columns: with 2 present, n = 5 grows count and vector to 5, and columns 3
    // and 4 come in as defaults.
    if (s.IndexAnzahl < n || s.Indexx.size() < std::size_t(n)) {
        s.IndexAnzahl = std::max(s.IndexAnzahl, n);
        s.Indexx.resize(std::max(s.Indexx.size(), std::size_t(s.IndexAnzahl)), TIndexSpalte{});
    }
    TIndexSpalte& c = s.Indexx[std::size_t(n - 1)];
    // Only a column without text is filled, so pressing the button of a used column just selects
    // it.
    if (c.IndexText.empty()) {
        c.ist = true;
        c.IndexText = "0" + IntToStr(n);
        c.IndexDatum = cutChars(DateToStr(host_.today()), kTitelDatumCap);
        c.IndexVFarbe = clRed;
    }
    s.Indexzahl = n - 1;
    Fertig();
}

void ProjectEditor::IndexLoeClick() {
    TSchriftfeld& s = *escho_;
    // Drops every column behind the current one, which itself stays so that Indexzahl remains
    // valid. Its emptied text makes the next press of its button fill it afresh.
    s.IndexAnzahl = s.Indexzahl + 1;
    s.Indexx.resize(std::size_t(s.IndexAnzahl));
    s.Indexx[std::size_t(s.Indexzahl)].IndexText.clear();
    Fertig();
}

void ProjectEditor::IndexDatumChange(const TDate& d) {
    escho_->Indexx[std::size_t(escho_->Indexzahl)].IndexDatum = cutChars(DateToStr(d), kTitelDatumCap);
    Fertig();
}

// --- Change rows ---

void AendZeileVorbelegen(TAendZeile& z, const TDate& heute) {
    z.AendZeile1 = "neue Revision eintragen";
    z.AendZeile2.clear();
    z.Bearber.clear();
    z.Prafer.clear();
    z.Abnahme.clear();
    z.UebereinS.clear();
    z.AendBeDatum = cutChars(MonthYearText(heute), kTitelDatumCap);
}

void ProjectEditor::AendKnopfClick(int n) {
    TSchriftfeld& s = *escho_;
    if (n < 1 || n > TSchriftfeld::kMaxAendZeilen) return;
    // Row 1 is only selected here, neither created nor prefilled.
    if (n >= 2) {
        if (s.AendAnzahl < n || s.Aend.size() < std::size_t(n)) {
            s.AendAnzahl = std::max(s.AendAnzahl, n);
            s.Aend.resize(std::max(s.Aend.size(), std::size_t(s.AendAnzahl)), TAendZeile{});
        }
        TAendZeile& z = s.Aend[std::size_t(n - 1)];
        if (z.AendZeile1.empty()) AendZeileVorbelegen(z, host_.today());
    }
    s.AendZahl = n - 1;
    Fertig();
}

void ProjectEditor::AendLoeClick() {
    TSchriftfeld& s = *escho_;
    s.AendAnzahl = s.AendZahl + 1;
    s.Aend.resize(std::size_t(s.AendAnzahl));
    TAendZeile& z = s.Aend[std::size_t(s.AendZahl)];
    AendZeileVorbelegen(z, host_.today());
    // Cleared after the prefill, because AendKnopfClick takes an empty first line as the sign to
    // prefill a row from the second on.
    z.AendZeile1.clear();
    Fertig();
}

void ProjectEditor::EinzLoeClick() {
    TSchriftfeld& s = *escho_;
    // Works only on the first row, and only while another can move up; AendZahl stays 0 and then
    // means the former second row.
    if (s.AendZahl != 0 || s.AendAnzahl < 2 || s.Aend.size() < 2) return;
    s.Aend.erase(s.Aend.begin());
    s.AendAnzahl = std::int32_t(s.Aend.size());
    Fertig();
}

// --- Title-block change entries ---

const std::array<const char*, 5>& ProjectEditor::SchArtListe() {
    static const std::array<const char*, 5> l = {"neu", "realisiert", "grau", "durchstr.", "grau dur."};
    return l;
}

// The pointer goes into SchAD, so resizing or erasing there invalidates it. Row 0 yields null.
TAendSchrift* ProjectEditor::SchEintrag(int row) {
    TSchriftfeld& s = *escho_;
    if (row < 1 || row >= s.SchAnzahl || std::size_t(row) >= s.SchAD.size()) return nullptr;
    return &s.SchAD[std::size_t(row)];
}

void ProjectEditor::SchAnfClick() {
    TSchriftfeld& s = *escho_;
    // Entry 0 is never shown but counts: a plan holds one entry fewer than the cap.
    if (s.SchAnzahl >= TSchriftfeld::kMaxAendSchriften) {
        SayWarning(SchKappe());
        return;
    }
    if (s.SchAD.empty()) s.SchAD.push_back(TSchriftfeld::NeueAendSchrift(MonthYearText(host_.today())));
    // The old count is the new entry's position: with SchAnzahl 3 the entry goes to position 3, is
    // named "Änderung 3", and the count becomes 4.
    s.SchZahl = s.SchAnzahl;
    s.SchAnzahl += 1;
    s.SchAD.resize(std::size_t(s.SchAnzahl));
    TAendSchrift& e = s.SchAD[std::size_t(s.SchZahl)];
    // Resets an element that resize kept because the vector was longer than the count.
    e = TAendSchrift{};
    e.SchAnlass = "Änderung " + IntToStr(s.SchZahl);
    e.SchBearber = "SB";
    e.SchPrafer = "SP";
    e.SchBeDatum = cutChars(MonthYearText(host_.today()), kTitelDatumCap);
    e.SchPrDatum = e.SchBeDatum;
    e.x = s.PlanBreite - 185;
    e.y = s.Planhoehe - 150;
    e.w = 60;
    e.ist = true;
    e.Durch = false;
    e.VSchFarbe = clRed;
    e.HSchFarbe = clWhite;
    Fertig();
}

void ProjectEditor::SchLoeClick() {
    TSchriftfeld& s = *escho_;
    if (s.SchAnzahl < 2) return;
    s.SchAD.erase(s.SchAD.begin() + s.SchZahl);
    // Compares with the count before it drops: deleting position 3 of 4 moves the selection to 2,
    // while deleting position 1 leaves it on the entry that moved up.
    if (s.SchZahl == s.SchAnzahl - 1) s.SchZahl -= 1;
    s.SchAnzahl -= 1;
    s.SchAD.resize(std::size_t(s.SchAnzahl));
    Fertig();
}

void ProjectEditor::SchUeberClick() {
    TSchriftfeld& s = *escho_;
    TAendSchrift* e = SchEintrag(s.SchZahl);
    if (!e || s.AendAnzahl >= 4) return;
    s.AendAnzahl += 1;
    s.Aend.resize(std::size_t(s.AendAnzahl));
    s.AendZahl = s.AendAnzahl - 1;
    TAendZeile& z = s.Aend[std::size_t(s.AendZahl)];
    // Prefilled first, then overwritten from the entry; what remains of the prefill is the cleared
    // Abnahme and UebereinS.
    AendZeileVorbelegen(z, host_.today());
    z.Bearber = cutChars(e->SchBearber, 8);
    z.AendZeile1 = e->SchZeile1;
    z.AendZeile2 = e->SchZeile2;
    z.Prafer = cutChars(e->SchPrafer, 8);
    z.AendBeDatum = e->SchBeDatum;
    z.AendPrDatum = e->SchPrDatum;
    // The entry stays in SchAD, only its mark is taken away.
    e->ist = false;
    Fertig();
}

void ProjectEditor::SchArtChange(int row, int art) {
    // Same order as SchArtListe, so both must change together: art 4, "grau dur.", gives clGray
    // with Durch set.
    static constexpr struct {
        TColor vorn;
        bool durch;
    } arten[5] = {{clRed, false}, {clBlack, false}, {clGray, false}, {clBlack, true}, {clGray, true}};
    TAendSchrift* e = SchEintrag(row);
    if (!e || art < 0 || art >= 5) return;
    e->VSchFarbe = arten[art].vorn;
    e->HSchFarbe = clWhite;
    e->Durch = arten[art].durch;
    Fertig();
}

} // namespace beb
