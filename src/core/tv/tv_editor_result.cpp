/*
 * Shows the results of the selected section: its heading, the labels, a grid with one row for each
 * current case, and the buttons to split or join sections. ViewResult reads the section's values
 * through Rech(row_) and those of the whole TV from tv_. Being const it cannot remember anything,
 * so two labels come from members that RememberResultLabels has to fill beforehand. WechselText
 * adds to the heading what changes at the start of the section.
 */
#include "core/base/numtext.h"
#include "core/line/strecke.h"
#include "core/signal/signal.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_context.h"
#include "core/tv/tv_editor.h"

#include <algorithm>
#include <array>

namespace beb {

namespace {
constexpr const char* kEndeFehlt = "Ende der Verbindung fehlt";

// A null result tells RememberResultLabels that the number has no text, so the label keeps its
// earlier one.
const char* FeldstarkText(std::int32_t sys) {
    switch (sys) {
    case 0: return " ein Oberleitungs/Starkstromsystem";
    case 1: return " Feldstärke zentrales Netz";
    case 2: return " Feldstärke dezentrales Netz";
    case 3: return " Feldstärke Starkstromanlage 50Hz";
    case 4: return " Feldstärke 4.System";
    default: return nullptr;
    }
}

std::string RfFehlerText(const std::string& signal) {
    return "ein Reduktionsfaktorkabel hat keine 2. Erde.  Signal " + signal + " fehlt in der TV";
}
} // namespace

// Has to run before ViewResult, which prints these members as they stand. Without a reference line
// the reduction-factor message stays as it was when there last was one.
void TVEditor::RememberResultLabels() {
    // Two labels keep what they showed when a TV gives them nothing new.
    if (tv_->StrBezugSystem) {
        rfFehlerShown_ = calc_->rFEndeFehlt;
        rfFehlerText_ = RfFehlerText(calc_->rFEndeFehler);
    }
    if (const char* f = FeldstarkText(tv_->TVOLSystem)) feldstarkText_ = f;
}

// Describes what changes at the start of section a: first whether it is a grounding point, then
// the differences from the section before. A signal where kappa and tracks change gives "
// Erdungspunkt,Wechsel Kappa Gleise". An index outside the sections gives an empty text.
std::string WechselText(const TTeilVerb& tv, int a) {
    std::string s;
    const auto& S = tv.TVAbschnitt;
    if (a < 0 || std::size_t(a) >= S.size()) return s;
    if (a == 1 || S[std::size_t(a)].Typ == TAbschnittArt::NSignal) s = " Erdungspunkt";
    // Section 1 has no predecessor to compare with, as entry 0 is the TV's end. The second test
    // keeps out a section for which TVBRech holds no entry.
    if (a <= 1 || std::size_t(a) >= tv.TVBRech.size()) return s;
    const TAbBeleg& R = tv.TVBRech[std::size_t(a)];
    const TAbBeleg& V = tv.TVBRech[std::size_t(a) - 1];
    bool erstes = true;
    // Puts ",Wechsel" in front of the first word only, so a section without differences gets no
    // such word at all.
    auto add = [&](const std::string& w) {
        if (erstes) s += ",Wechsel";
        erstes = false;
        s += w;
    };
    // This test looks at one section alone, its distance at the start against that at the end. The
    // tests below compare with the section before.
    if (S[std::size_t(a)].AnfAbstand != S[std::size_t(a)].EndAbstand) add(" Kabelabtand,");
    if (R.KappaTV != V.KappaTV) add(" Kappa");
    if (R.Gleise != V.Gleise) add(" Gleise");
    // Conductors are numbered from 1; a profile has at most 30.
    const int leiter = std::clamp(R.OLAZahl, 0, TLeiterFeld<double>::kMax);
    // The clamp above keeps i within 1 to kMax whatever number OLAZahl holds.
    for (int i = 1; i <= leiter; ++i)
        if (R.aV[i] != V.aV[i] || R.aH[i] != V.aH[i] || R.ArtV[i] != V.ArtV[i]) add(" OLA");
    if (R.Seile != V.Seile) add(" Seile");
    if (R.rX != V.rX) add(" rX");
    bool nah = true;
    // Writes " Nahbereich" once for up to three marks: Ufw and KS2 changing together give "
    // Nahbereich Ufw KS2".
    auto nahWort = [&](bool differs, const char* w) {
        if (!differs) return;
        add(std::string(nah ? " Nahbereich" : "") + w);
        nah = false;
    };
    nahWort(R.NahbereichB != V.NahbereichB, " Ufw");
    nahWort(R.NahbereichK != V.NahbereichK, " KS1");
    nahWort(R.NahbereichK3 != V.NahbereichK3, " KS2");
    return s;
}

void TVEditor::ViewResult(TVView& v) const {
    const TTeilVerb& t = *tv_;
    const int r = row_;
    const int n = int(t.TVAbschnitt.size());
    const TAbBeleg& R = Rech(r);

    // With t.TV = 12 and section 3 the heading begins with N12.3, or K12.3 for a crossing, and the
    // changes follow.
    v[TVCtl::GBUErg].text = std::string(R.KrNa ? "Kreuzungsabschnitt: K" : "Näherungsabschnitt: N") + t.TV + "." +
                          std::to_string(r) + WechselText(t, r);
    v[TVCtl::LabelAbsAnz].text = "Abstand = " + FormatFloat("##0.00", R.NKAbstand) + " m";
    v[TVCtl::LabelAbverhAnz].text = "Abstandsverhältnis = " + FormatFloat("0.00", R.Abstandverh);
    v[TVCtl::LabelXAnz].text = "X = " + FormatFloat("0.0000", R.NXX);
    v[TVCtl::LabelMAnz].text = "Gegeninduktivität = " + FormatFloat("#,##0.0 μH/km", R.NMM);

    ControlView& rf = v[TVCtl::LabelrFFehlerAnz];
    rf.color = clRed;
    rf.visible = rfFehlerShown_;
    rf.text = rfFehlerText_;
    v[TVCtl::LabelRfKennzahl].text = R.Reduktion.empty() ? std::string("keine Kabelreduktion")
                                                       : "Reduktionsfaktorkabel " + R.Reduktion + "  Kabellänge = " +
                                                             FormatFloat("#0.000 km", R.rFLaenge);
    // An Anfrf below 1 means there is no range, and the label is emptied.
    v[TVCtl::LabelRfAbschnitte].text =
        R.Anfrf >= 1 ? "Reduktionsbereich der Abschnitte " + std::to_string(R.Anfrf) + " - " + std::to_string(R.EndrF)
                     : std::string();
    v[TVCtl::LabelFeldstark].text = feldstarkText_;
    // Entry 0 of the sections holds the end of the TV, whichever section is selected.
    v[TVCtl::LabelTVEnde].text = "xPlan TVEnde = " + std::to_string(t.TVAbschnitt[0].NAxKabel);

    // Result grid.
    GridView& g = v[TVCtl::SpannungsGrid].grid;
    // Ten widths for ten columns. The head, the result rows and the row of a switched-off case
    // must all keep that number.
    g.widths = {60, 25, 26, 26, 50, 55, 55, 30, 55, 55};
    g.cells.assign(4, std::vector<std::string>(10));
    const std::array<const char*, 10> head = {"",      "Nah",        "rS", "rE",   "Strom",
                                              "Spannung", "Feldstärke", "rK", "Ured", "Ured TV"};
    for (std::size_t c = 0; c < head.size(); ++c) g.cells[0][c] = head[c];
    // Gathers one case, so that a single loop can fill all three rows. UTV is the voltage of the
    // whole TV, while U and Ur belong to the section.
    struct Fall {
        const char* titel;
        bool an; // the case's current is switched on
        bool nah;
        double rS, rE, I, U, E, rK, Ur, UTV;
    };
    const std::array<Fall, 3> faelle = {{
        {"Fahrstrom", t.BStrom, R.NahbereichB, R.rSB, R.rEB, t.ITVB, R.UB, R.EB, R.rKB, R.URB, t.UTVRB},
        {"Kurzschluß", t.TKS1, R.NahbereichK, R.rSK, R.rEK, t.ITVK, R.UK, R.EK, R.rKK, R.URK, t.UTVRK},
        {"Kurz + 3km", t.TKS2, R.NahbereichK3, R.rSK3, R.rEK3, t.ITVK3, R.UK3, R.EK3, R.rKK3, R.URK3, t.UTVRK3},
    }};
    // Voltages, field strengths and reduction factors only where they are a
    // result of the inputs shown; the error list says why not.
    const TErgebnis& ab = R.Ergebnis;
    // Case i goes to row i + 1, since row 0 is the head.
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        const Fall& f = faelle[i];
        std::vector<std::string>& row = g.cells[i + 1];
        // A case whose current is switched off has no result: its row says
        // so instead of showing its current and 0 V as if computed.
        if (!f.an) {
            row = {f.titel, "", "", "", kStromAus, kStromAus, kStromAus, kStromAus, kStromAus, kStromAus};
            continue;
        }
        // Zelle is handed the formatting as a callable, so it decides whether the number is used.
        // The section's Ergebnis governs the section's cells and the TV's own governs the last
        // column, so one can show a number where the other does not.
        row = {f.titel,
               f.nah ? "X" : "",
               FormatFloat("0.00", f.rS),
               FormatFloat("0.00", f.rE),
               FormatFloat("##0.000 kA", f.I),
               ab.Zelle([&] { return FormatFloat("#,##0.0 V", f.U); }),
               ab.Zelle([&] { return FormatFloat("##0 V/km", f.E); }),
               ab.Zelle([&] { return FormatFloat("0.00", f.rK); }),
               ab.Zelle([&] { return FormatFloat("#,##0.0 V", f.Ur); }),
               t.Ergebnis.Zelle([&] { return FormatFloat("#,##0.0 V", f.UTV); })};
    }

    // Split and join.
    const bool endeFehlt = t.TVAbschnitt[0].Typ == TAbschnittArt::NFehlt;
    ControlView& abAnz = v[TVCtl::LabelAbAnzeige];
    abAnz.text = endeFehlt ? kEndeFehlt : "";
    abAnz.color = clRed;
    ControlView& teilen = v[TVCtl::ButtonTeilen];
    ControlView& zus = v[TVCtl::ButtonZusamm];
    teilen.text = "N" + std::to_string(r) + " teilen";
    zus.text = "N" + std::to_string(r) + "+" + "N" + std::to_string(r + 1) + " vereinen";
    // While the TV has no end, neither splitting nor joining is offered.
    if (endeFehlt) {
        teilen.visible = false;
        zus.visible = false;
        // Listed once, however often the panel is shown.
        std::vector<std::string>& fehler = v[TVCtl::ListBoxFehler].items;
        if (std::find(fehler.begin(), fehler.end(), kEndeFehlt) == fehler.end()) fehler.push_back(kEndeFehlt);
    } else {
        teilen.visible = true;
        // The range test comes first, so the next entry is read only if there is one. Joining
        // needs a following section of type NAbstand; with n = 4, section 3 has none and the
        // button stays hidden.
        zus.visible = r < n - 1 && t.TVAbschnitt[std::size_t(r) + 1].Typ == TAbschnittArt::NAbstand;
    }
}

} // namespace beb
