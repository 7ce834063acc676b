/*
 * Lets a user build and change the total-connection formula of one connection from a table of
 * partial connections. The formula is held as component texts plus a flag for geometric addition.
 * An event clears the old messages, edits those texts, and Formelsetzen then evaluates the whole
 * formula again and rebuilds the lists, labels and grids. View only copies that prepared display,
 * together with the pending choice, into controls. Edits that can lengthen the formula first take
 * a snapshot, and Passt puts it back when a text would exceed its capacity. Oeffnen must run
 * first, since it supplies the table and formula.
 */
#include "core/sheet/formula_editor.h"
#include "core/sheet/sheet_eval.h"

#include "core/base/cp1252.h"
#include "core/base/numtext.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace beb {

namespace {

std::string volt(double v) { return FormatFloat("#,##0.0V", v); }

// The value a voltage shows as, read back from its text: the sums of the
// weighting grids add what the user sees, not the unrounded values.
double gezeigt(double v) {
    // "#,##0.0V": thousands points, one decimal after the comma.
    long long zehntel = 0;
    // Only the digits are gathered, so thousands points and the comma drop out and the number
    // comes out in tenths: 1234.56 shows as "1.234,6V", gathers 12346 and returns 1234.6.
    bool minus = false, ziffer = false;
    for (char c : volt(v)) {
        if (c == '-') minus = true;
        else if (c >= '0' && c <= '9') {
            zehntel = zehntel * 10 + (c - '0');
            ziffer = true;
        }
    }
    // A text without any digit, as for a value that is no number, hands the value back unchanged,
    // so it is not turned into 0.
    if (!ziffer) return v;
    return (minus ? -1.0 : 1.0) * double(zehntel) / 10.0;
}

// Takes the first word of a list entry. The insert and delete lists put the term first, so
// "TF1*0,8 12,0V ..." gives "TF1*0,8"; a text without a blank comes back whole.
std::string bisLeer(std::string_view s) {
    const std::size_t p = s.find(' ');
    return std::string(p == std::string_view::npos ? s : s.substr(0, p));
}

// Used to open a component again by taking off its closing parenthesis: "(+TF1)" becomes "(+TF1".
// Bytes of the form 10xxxxxx continue a UTF-8 character, so the loop steps back to its first byte
// before erasing.
std::string ohneLetztes(const std::string& s) {
    std::string t = s;
    if (!t.empty()) {
        // Remove one whole character, also when it is not plain ASCII.
        std::size_t i = t.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
        t.erase(i);
    }
    return t;
}

// Characters that may follow a TV number in a formula. The check keeps "TF1" from matching the
// start of "TF12"; "*" counts too, because a weighted term is still a term of that TV.
bool termEnde(char c) { return c == '+' || c == '-' || c == ')' || c == '*'; }

// The codes are those of TVFormelMarks::Wichtung. This function, gewichtText and prozent must
// agree code by code, or the grid would show another weight than the one written into the formula.
double gewicht(std::int32_t w) {
    switch (w) {
    case 1: return 0.8;
    case 2: return 0.6;
    case 3: return 0.5;
    default: return 1.0;
    }
}

// The index chosen in the grid's "%" column comes here directly, so the order of kWichtungen must
// match these codes. Code 0 yields no text, which is how choosing 100% removes a weight.
const char* gewichtText(std::int32_t w) {
    switch (w) {
    case 1: return "*0,8";
    case 2: return "*0,6";
    case 3: return "*0,5";
    default: return "";
    }
}

const char* prozent(std::int32_t w) {
    switch (w) {
    case 1: return "80";
    case 2: return "60";
    case 3: return "50";
    default: return "100";
    }
}

} // namespace

namespace {

// The formula of the components as OK hands it back (alle: with every
// component, also the empty ones, as the label shows it).
std::string Verbinden(const std::vector<std::string>& anteile, bool wurzel, bool alle) {
    // For {"(+TF1)", "()"} with geometric addition, alle gives "sqrt((+TF1)²+()²)", while without
    // it the empty component drops out and "sqrt((+TF1)²)" remains.
    std::string r;
    for (std::size_t h = 0; h < anteile.size(); ++h) {
        const std::string& t = anteile[h];
        if (h == 0) {
            if (alle || (!t.empty() && t != "()")) r += t + (wurzel ? "²" : "");
        } else if (alle || t != "()") {
            r += "+" + t + "²";
        }
    }
    // The check for an empty result keeps a formula without any kept component from becoming
    // "sqrt()".
    if (wurzel && !r.empty()) r = "sqrt(" + r + ")";
    return r;
}

} // namespace

std::string FormulaEditor::Verbunden(bool alle) const { return Verbinden(anteile_, wurzel_, alle); }

std::string FormulaEditor::NeueFormel() const { return Verbunden(false); }

// Called after an edit, with the state from before it. If a limit is exceeded it restores the
// components, the geometric flag and the insert position together, reports the reason and returns
// false. Callers rebuild the display in either case.
bool FormulaEditor::Passt(const Stand& vorher, const std::string& was) {
    std::string grund;
    for (std::size_t h = 0; h < anteile_.size() && grund.empty(); ++h) {
        const std::size_t n = charCount(anteile_[h]);
        const std::size_t alt = h < vorher.anteile.size() ? charCount(vorher.anteile[h]) : 0;
        // A text is refused only if it is over the limit and also longer than before. A formula
        // that was already too long when opened can therefore still be shortened step by step.
        if (n > kAnteilCap && n > alt)
            grund = "der Bereich X" + IntToStr(std::int64_t(h)) + " hielte " + IntToStr(std::int64_t(n)) +
                    " Zeichen, er fasst höchstens " + IntToStr(std::int64_t(kAnteilCap)) + ".";
    }
    // The whole formula is measured as it would be handed back, without empty components. It can
    // be too long although each component fits, because "sqrt(", "+" and "²" count as well.
    if (grund.empty()) {
        const std::size_t n = charCount(NeueFormel());
        if (n > kFormelCap && n > charCount(Verbinden(vorher.anteile, vorher.wurzel, false)))
            grund = "die Formel hielte " + IntToStr(std::int64_t(n)) + " Zeichen, sie fasst höchstens " +
                    IntToStr(std::int64_t(kFormelCap)) + ".";
    }
    if (grund.empty()) return true;
    anteile_ = vorher.anteile;
    wurzel_ = vorher.wurzel;
    einfugBer_ = vorher.einfugBer;
    SayError(was + ": " + grund);
    return false;
}

std::string FormulaEditor::EinfCaption() const {
    return "Teilverbindung " + einfugTV_ + " im Bereich X" + IntToStr(einfugBer_) + " einfügen";
}

void FormulaEditor::Oeffnen(const std::vector<TAntVerb>& TVTT, std::int32_t TVAnzahl, std::string_view FFF,
                            std::int32_t Soll, std::int32_t ID, bool GVKurz) {
    // The editor works on its own copy of the table, so the marks that Formelsetzen writes do not
    // reach the caller's rows.
    tv_ = TVTT;
    // Row 0 is unused but has to exist: without it the upper bound of the clamp below would be -1,
    // less than its lower bound 0.
    if (tv_.empty()) tv_.resize(1);
    tvAnzahl_ = std::clamp<std::int32_t>(TVAnzahl, 0, std::int32_t(tv_.size()) - 1);
    org_ = std::string(FFF);
    grenze_ = Soll;
    fid_ = ID;
    kurz_ = GVKurz;
    // A term chosen in an earlier opening is no choice for this formula.
    einfSichtbar_ = loeSichtbar_ = false;
    tvbkBezz_.clear();
    // Messages are cleared before the formula is loaded, and the load comes last because it
    // evaluates against the table, limit and kind set above.
    Fresh();
    OrgFormelClick();
}

// Start state of every event: no messages, not closing, accepted. The OK button relies on it, as
// it sets only the closing flag and leaves accepted_ true.
void FormulaEditor::Fresh() {
    ClearMessages();
    close_ = false;
    accepted_ = true;
}

// Loads the formula given at opening and so discards all edits. org_ itself is not changed by
// editing, which lets the user return to it at any time.
void FormulaEditor::OrgFormelClick() {
    wurzel_ = false;
    anteile_ = org_.empty() ? std::vector<std::string>{""} : Formelzerlegen(org_, wurzel_);
    // At least one component must remain, because the linear paths below read anteile_[0] without
    // a check.
    if (anteile_.empty()) anteile_.push_back("");
    einfugBer_ = std::min<int>(einfugBer_, int(anteile_.size()));
    Formelsetzen();
}

// Must run after each change to the components or the geometric flag: lists, labels and grids are
// all derived here, and later choices are looked up in these lists by index.
void FormulaEditor::Formelsetzen() {
    Anzeige& v = anz_;
    // The lists are about to be rebuilt, so an old selection index could point at a different
    // entry.
    einfIndex_ = loeIndex_ = -1;
    const int ant = int(anteile_.size());
    // With geometric addition the position may equal the number of components, which stands for a
    // new component to be added. A linear formula has only X0.
    einfugBer_ = std::clamp(einfugBer_, 0, wurzel_ ? ant : 0);

    // Evaluate the formula as it stands; an empty component counts as "()".
    std::string rechen;
    if (!wurzel_) rechen = anteile_[0];
    else {
        std::vector<std::string> teile = anteile_;
        for (auto& t : teile)
            if (t.empty()) t = "()";
        for (std::size_t h = 0; h < teile.size(); ++h) rechen += (h ? "+" : "") + teile[h] + "²";
        rechen = "sqrt(" + rechen + ")";
    }
    erg_ = AkkuGV(rechen, tv_, tvAnzahl_, kurz_);
    // The marks have to be in the rows before the lists are built: markB and markK decide whether
    // a term is offered for insertion or deletion, and Wichtung supplies its weight.
    ApplyMarks(tv_, erg_);

    v.bereichSichtbar = wurzel_;
    v.bereiche.clear();
    // One area more than there are components: with two of them the list runs X0, X1, X2, and
    // choosing X2 opens a third.
    for (int i = 0; i <= ant; ++i) v.bereiche.push_back("X" + IntToStr(i));
    v.geoAdd = wurzel_ ? 0 : 1;

    v.einfuegen.clear();
    v.loeschen.clear();
    v.fehlerliste.clear();
    for (std::int32_t k = 1; k <= tvAnzahl_; ++k) {
        const TAntVerb& a = tv_[std::size_t(k)];
        // A reason that holds for the whole TV replaces the separate lines for its F and K cases.
        if (!a.Grund.empty()) {
            v.fehlerliste.push_back("TV" + a.TVText + " " + a.Grund);
            continue;
        }
        // A case switched off says so; one computed as 0 V is listed as ever.
        if (!a.AusB.empty())
            v.fehlerliste.push_back("TF" + a.TVText + " " + a.AusB);
        else if (a.TVVB == 0)
            v.fehlerliste.push_back("TF" + a.TVText + " 0V+");
        if (!a.AusK.empty())
            v.fehlerliste.push_back("TK" + a.TVText + " " + a.AusK);
        else if (a.TVVK == 0 && a.TVVK3 == 0)
            v.fehlerliste.push_back("TK" + a.TVText + " 0V+");
    }
    for (const std::string& f : erg_.fehlt) {
        // A term whose TV is missing has no table row to list it, so it is offered for deletion
        // from here. The first word, as in "TF7 fehlt", is the term to remove.
        v.loeschen.push_back(f);
        v.fehlerliste.push_back(f);
    }
    // A TV without a valid result, or a case it does not compute, offers its
    // reason, never a value.
    const auto grundVon = [](const TAntVerb& a, const std::string& aus) -> const std::string& {
        // The reason for the whole TV goes before the one for a single case. The reference points
        // into the caller's arguments, so it may not outlive them.
        return a.Grund.empty() ? aus : a.Grund;
    };
    const auto tvVolt = [&](const TAntVerb& a, const std::string& aus, double u) {
        const std::string& g = grundVon(a, aus);
        return g.empty() ? volt(u) : "(" + g + ")";
    };
    const auto beitrag = [&](const TAntVerb& a, const std::string& aus, bool minus, double u) {
        const std::string& g = grundVon(a, aus);
        return g.empty() ? BeitragText(minus, u) : "(" + g + ")";
    };

    static const char* systeme[5] = {" ein Oberleitungs/Starkstromsystem", " zentrales Netz", " dezentrales Netz",
                                     " Starkstromanlage 50Hz", " 4.System"};
    std::string system;
    for (std::int32_t k = 1; k <= tvAnzahl_; ++k) {
        const TAntVerb& a = tv_[std::size_t(k)];
        if (a.OSys >= 0 && a.OSys <= 4) system = systeme[a.OSys];
        const std::string nr = a.TVText;
        // The table has no F term of this TV in the formula when markB is set, so both signs are
        // offered for insertion; otherwise the term is offered for deletion, with its weight,
        // because deletion searches for that exact text.
        if (a.markB) {
            v.einfuegen.push_back("+TF" + nr + " " + beitrag(a, a.AusB, false, a.TVVB) + " TV" + a.TezText + system);
            v.einfuegen.push_back("-TF" + nr + "   " + beitrag(a, a.AusB, true, a.TVVB) + " TV" + a.TezText + system);
        } else {
            v.loeschen.push_back("TF" + nr + gewichtText(a.Wichtung) + " " +
                                 tvVolt(a, a.AusB, gewicht(a.Wichtung) * a.TVVB) + " TV" + a.TezText);
        }
        // K terms are offered only for a short-circuit formula, each with its voltage and the one
        // 3 km further on.
        if (kurz_) {
            const std::string k3 = tvVolt(a, a.AusK3, a.TVVK3);
            if (a.markK) {
                v.einfuegen.push_back("+TK" + nr + " " + beitrag(a, a.AusK, false, a.TVVK) + " / " + k3 +
                                      " (+3 km) TV" + a.TezText + system);
                v.einfuegen.push_back("-TK" + nr + "   " + beitrag(a, a.AusK, true, a.TVVK) + " / " + k3 +
                                      " (+3 km) TV" + a.TezText + system);
            } else {
                v.loeschen.push_back("TK" + nr + " " + tvVolt(a, a.AusK, a.TVVK) + " / " + k3 + " TV" + a.TezText);
            }
        }
    }

    const std::string gv = "GV " + IntToStr(fid_) + " = ";
    v.labelGVOrg = gv + org_;
    std::string aend;
    if (wurzel_) {
        for (std::size_t h = 0; h < anteile_.size(); ++h) {
            const std::string t = anteile_[h].empty() ? "()" : anteile_[h];
            // Shows where an inserted term would go. For the single component "(+TF1)" the label
            // reads "sqrt((+TF1 +/-X0 )²+( X1 )²)", X1 being the component not yet there.
            aend += (h ? "+" : "") + ohneLetztes(t) + " +/-X" + IntToStr(std::int64_t(h)) + " )²";
        }
        aend = "sqrt(" + aend + "+( X" + IntToStr(ant) + " )²)";
    } else {
        const std::string t = anteile_[0].empty() ? "()" : anteile_[0];
        aend = ohneLetztes(t) + " +/-X0 )";
    }
    v.labelGVAend = gv + aend;
    v.labelGVNeu = gv + Verbunden(true);
    const std::string grund = erg_.Grund();
    v.labelBer = "Berechnung GV " + IntToStr(fid_) + " Ist= " + (grund.empty() ? VoltGegenGrenze(erg_.SummNeu, grenze_) : grund) +
                 " Soll= " + IntToStr(grenze_) + "V";
    std::string berE, ber3;
    for (std::size_t h = 0; h < erg_.FAnt.size(); ++h) {
        // A linear formula evaluates component 0 only, so no further component may appear in its
        // breakdown.
        if (!wurzel_ && h > 0) break;
        const std::string sq = wurzel_ ? "²" : "";
        berE += (h ? "+" : "") + erg_.FAnt[h].BerTextE + sq;
        ber3 += (h ? "+" : "") + erg_.FAnt[h].BerText3 + sq;
    }
    if (wurzel_) {
        berE = "sqrt(" + berE + ")";
        ber3 = "sqrt(" + ber3 + ")";
    }
    v.labelGVBer = gv + berE + " = " + (grund.empty() ? volt(erg_.SummeE) : grund);
    v.gv3Sichtbar = kurz_;
    // A 3 km sum no term computes is none, not 0 V.
    const std::string grund3 = !grund.empty() ? grund : erg_.Ohne3 && !erg_.Mit3 ? std::string(kKurzschluss3Aus) : "";
    v.labelGV3Ber = gv + ber3 + " = " + (grund3.empty() ? volt(erg_.Summe3) : grund3) + " (+3km)";
    // Written as "not within" so that a result that is no number fails too.
    v.labelGVFehler = grund.empty() && !(erg_.SummNeu <= double(grenze_)) ? "Grenzwert überschritten" : "";
    if (!grund.empty()) v.labelGVFehler += " eine TV fehlt oder ist nicht berechnet: " + grund;
    v.neuFormelSichtbar = erg_.SummNeu != 0;
    // The way back to the opening formula is shown only while the current text differs from it.
    // The labels compared include empty components, so adding "()" would count as a difference.
    v.orgSichtbar = v.labelGVOrg != v.labelGVNeu;

    // Weighting grids; the sums run over the rows of one supply system.
    v.grid1Sichtbar = erg_.FInAnt0;
    v.grid2Sichtbar = erg_.FInAnt1;
    for (int g = 0; g < 2; ++g) {
        std::vector<GridRow>& rows = g == 0 ? v.grid1 : v.grid2;
        std::vector<std::int32_t>& rowTV = g == 0 ? v.grid1TV : v.grid2TV;
        rows.clear();
        rowTV.clear();
        rows.push_back({"TV", "red.Teilsp.", "%", "Teilsp.", "Summe", "Name",
                        g == 0 ? "FahrleitungsSpeisesystem 1" : "FahrleitungsSpeisesystem 2"});
        // Sums are kept per supply system name and gathered in a first pass, because each row
        // shows the total of its whole system, including rows further down.
        std::map<std::string, double> summe;
        std::map<std::string, TAntVerb> ohneSumme; // a TV of the system without a result
        std::vector<std::int32_t> welche;
        for (std::int32_t k = 1; k <= tvAnzahl_; ++k) {
            const TAntVerb& a = tv_[std::size_t(k)];
            if (!(g == 0 ? a.markW1 : a.markW2)) continue;
            welche.push_back(k);
            // Adds the unweighted voltages as displayed: 10.04 V and 20.04 V show as 10,0 and 20,0
            // and sum to 30,0, where the unrounded sum would show 30,1.
            summe[a.OText] += gezeigt(a.TVVB);
            // One TV without a result is enough to replace the total by its reason in all rows of
            // that system, since a partial sum would look like a complete one.
            if (!grundVon(a, a.AusB).empty()) ohneSumme[a.OText] = a;
        }
        for (std::int32_t k : welche) {
            const TAntVerb& a = tv_[std::size_t(k)];
            // Holds the table row behind each grid row, without the heading: entry 0 belongs to
            // grid row 1. WichtungWahl finds the TV through it.
            rowTV.push_back(k);
            const auto ohne = ohneSumme.find(a.OText);
            rows.push_back({a.TW, tvVolt(a, a.AusB, gewicht(a.Wichtung) * a.TVVB) + " ", prozent(a.Wichtung),
                            tvVolt(a, a.AusB, a.TVVB) + " ",
                            (ohne != ohneSumme.end() ? tvVolt(ohne->second, ohne->second.AusB, 0) : volt(summe[a.OText])) +
                                " ",
                            " " + a.TezText, " " + a.OText});
        }
    }
}

void FormulaEditor::GeoAddClick(int item) {
    // The snapshot is needed because switching to geometric addition also lengthens the formula:
    // "sqrt(", "²" and ")" add seven characters to a single component.
    const Stand vorher = Merken();
    if (item == 0) wurzel_ = true;
    else if (item == 1) {
        wurzel_ = false;
        einfugBer_ = 0;
        // Going back to linear addition drops the terms of every component after the first;
        // switching to geometric again does not bring them back.
        anteile_.resize(1);
    }
    Passt(vorher, "Geometrische Anteile nicht gewählt");
    Formelsetzen();
}

void FormulaEditor::LoeschWahl(int index, std::string_view eintrag) {
    // The weight stays in the search text, since LoeschClick must find the term as it is written,
    // but is left out of the button caption: "TF1*0,8" is announced as "TF1".
    tvbkBezz_ = bisLeer(eintrag);
    std::string ohne = tvbkBezz_;
    if (const std::size_t p = ohne.find('*'); p != std::string::npos) ohne.erase(p);
    loeCaption_ = ohne + " aus GesamtVerbindung löschen";
    loeSichtbar_ = !tvbkBezz_.empty();
    loeIndex_ = index;
    // Choosing a term to delete withdraws a pending insertion, and EinfuegWahl does the reverse,
    // so only one of the two buttons is offered at a time.
    einfSichtbar_ = false;
}

void FormulaEditor::LoeschClick() {
    if (!loeSichtbar_ || tvbkBezz_.empty()) return;
    for (std::string& t : anteile_) {
        // Only a whole term: TF1 inside TF12 is not it.
        for (std::size_t p = t.find(tvbkBezz_); p != std::string::npos; p = t.find(tvbkBezz_, p + 1)) {
            const std::size_t e = p + tvbkBezz_.size();
            // For TF1 in "(+TF12+TF1)" the first hit is followed by "2" and skipped; the second is
            // followed by ")" and accepted. A hit at position 0 is passed over because it has no
            // sign before it to erase.
            if (p == 0 || e >= t.size() || !(t[e] == '+' || t[e] == '-' || t[e] == ')')) continue;
            // Erases the sign along with the term, so the example becomes "(+TF12)". At most one
            // occurrence is removed from each component.
            t.erase(p - 1, tvbkBezz_.size() + 1);
            break;
        }
        if (t.find('(') == std::string::npos) t.insert(0, "(");
    }
    loeSichtbar_ = false;
    Formelsetzen();
}

void FormulaEditor::EinfuegWahl(int index, std::string_view eintrag) {
    // The sign belongs to the chosen term, so "-TK5" can be appended as it stands.
    einfugTV_ = bisLeer(eintrag);
    einfSichtbar_ = true;
    einfIndex_ = index;
    loeSichtbar_ = false;
}

void FormulaEditor::BereichWahl(int index) {
    // An index equal to the number of components is allowed and means a new one, but only with
    // geometric addition. The component itself is created on insertion, not here.
    if (index < 0 || index > int(anteile_.size()) || (!wurzel_ && index > 0)) return;
    einfugBer_ = index;
}

void FormulaEditor::EinfuegClick() {
    if (!einfSichtbar_ || einfugTV_.empty() || einfugTV_ == "h") return;
    const Stand vorher = Merken();
    if (einfugBer_ >= int(anteile_.size())) {
        einfugBer_ = int(anteile_.size());
        // Appending may move the strings in memory, so the reference t is taken only afterwards.
        // If the term does not fit, Passt removes this new component again.
        anteile_.push_back("");
    }
    std::string& t = anteile_[std::size_t(einfugBer_)];
    // Opens the component, appends the term and closes it: "(+TF1)" with "-TK5" becomes
    // "(+TF1-TK5)". An empty component starts with "(" and becomes "(-TK5)".
    t = ohneLetztes(t);
    if (t.empty()) t = "(";
    t += einfugTV_ + ")";
    // A term that does not fit is not cut into pieces, nor the formula on OK.
    Passt(vorher, "Teilverbindung " + einfugTV_ + " nicht eingefügt");
    einfSichtbar_ = false;
    Formelsetzen();
}

void FormulaEditor::NeuFormelClick() {
    // Leaves one empty component rather than none, which keeps component 0 readable. The opening
    // formula stays available.
    anteile_ = {""};
    wurzel_ = false;
    einfugBer_ = 0;
    Formelsetzen();
}

void FormulaEditor::WichtungWahl(int grid, int zeile, int k) {
    const std::vector<std::int32_t>& rowTV = grid == 0 ? anz_.grid1TV : anz_.grid2TV;
    // The grid number is also the component number: the first grid lists F terms of component 0,
    // the second those of component 1. All indexes are checked before a row or component is read.
    if (grid < 0 || grid > 1 || zeile < 0 || std::size_t(zeile) >= rowTV.size() || std::size_t(grid) >= anteile_.size()) {
        SayError("Wichtung nicht gesetzt: in dieser Zeile steht keine Teilverbindung.");
        return;
    }
    if (k < 0 || k >= int(kWichtungen.size())) {
        SayError("Wichtung nicht gesetzt: nur 100%, 80%, 60% und 50% stehen zur Wahl.");
        return;
    }
    // The supply system of the row's own TV (its name as stored, blanks and
    // all): one choice weights every TV of it in that component.
    const TAntVerb& gewaehlt = tv_[std::size_t(rowTV[std::size_t(zeile)])];
    const Stand vorher = Merken();
    std::string& t = anteile_[std::size_t(grid)];
    bool gesetzt = false;
    for (std::int32_t r = 1; r <= tvAnzahl_; ++r) {
        const TAntVerb& a = tv_[std::size_t(r)];
        // All table rows of the system are visited; those without an F term in this component find
        // no match and change nothing.
        if (a.OText != gewaehlt.OText) continue;
        // The term names the TV by the number the evaluation matches.
        const std::string term = "TF" + a.TVText;
        for (std::size_t p = t.find(term); p != std::string::npos; p = t.find(term, p + 1)) {
            const std::size_t e = p + term.size();
            if (e >= t.size() || !termEnde(t[e])) continue;
            // An old weight is "*" and three characters, so four are erased before the new one
            // goes in: code 2 turns "(+TF1*0,8+TF3)" into "(+TF1*0,6+TF3)". The minimum keeps the
            // count within the text.
            if (t[e] == '*') t.erase(e, std::min<std::size_t>(4, t.size() - e));
            t.insert(e, gewichtText(k));
            gesetzt = true;
            break;
        }
    }
    if (!gesetzt) {
        // A term the evaluation reads as this TV's but written otherwise
        // ("+T3" of a formula from a file): there is no weight to rewrite.
        SayError("Wichtung nicht gesetzt: im Bereich X" + IntToStr(grid) + " steht die Teilverbindung " +
                 gewaehlt.TVText + " nicht als Term TF" + gewaehlt.TVText + ".");
        // Nothing has been changed at this point, so neither a restore nor a new evaluation is
        // needed.
        return;
    }
    Passt(vorher, "Wichtung nicht gesetzt");
    Formelsetzen();
}

void FormulaEditor::Choose(FormelCtl c, int index, const std::string&) {
    // Clearing comes first, so that messages raised by the action below survive until View reads
    // them.
    Fresh();
    switch (c) {
    case FormelCtl::RadioGroupGeoAdd: GeoAddClick(index); break;
    case FormelCtl::LBBKLoe:
        // The entry is taken from the list built by the last Formelsetzen, not from the text
        // passed in. An index outside the list, such as -1 for no selection, is ignored.
        if (index >= 0 && std::size_t(index) < anz_.loeschen.size()) LoeschWahl(index, anz_.loeschen[std::size_t(index)]);
        break;
    case FormelCtl::CBBKEinf:
        if (index >= 0 && std::size_t(index) < anz_.einfuegen.size()) EinfuegWahl(index, anz_.einfuegen[std::size_t(index)]);
        break;
    case FormelCtl::CBBKXX: BereichWahl(index); break;
    default: break;
    }
}

void FormulaEditor::Click(FormelCtl c) {
    Fresh();
    switch (c) {
    case FormelCtl::ButtonBKEinf: EinfuegClick(); break;
    case FormelCtl::ButtonBKLoe: LoeschClick(); break;
    case FormelCtl::ButtonNeuFormel:
        // Checked here as well as in the display, so a click on the hidden button does not discard
        // the formula.
        if (anz_.neuFormelSichtbar) NeuFormelClick();
        break;
    case FormelCtl::ButtonOrgFormel: OrgFormelClick(); break;
    case FormelCtl::OKButton: close_ = true; break;
    default: break;
    }
}

void FormulaEditor::Cell(FormelCtl c, int row, int col, int index, const std::string&) {
    Fresh();
    if (c != FormelCtl::ZNetzG && c != FormelCtl::DNetzGitter) return;
    // Only the "%" column chooses; a chooser left without a choice changes nothing.
    if (col != 2 || index < 0) return;
    // Grid row 0 is the heading, hence row - 1; a choice made on the heading gives -1, which
    // WichtungWahl answers with an error message.
    WichtungWahl(c == FormelCtl::ZNetzG ? 0 : 1, row - 1, index);
}

void FormulaEditor::Close(CloseWay how) {
    Fresh();
    close_ = true;
    // Any way of closing other than OK or Enter counts as rejected; the edited texts are left as
    // they are.
    accepted_ = how == CloseWay::Ok || how == CloseWay::Enter;
}

// Changes nothing in the editor. Button visibility and list selection come from the live members
// rather than from anz_, because choosing an entry does not run Formelsetzen.
FormelView FormulaEditor::View() const {
    using C = FormelCtl;
    const Anzeige& a = anz_;
    FormelView v;
    v.caption = kCaption;
    v.messages = Messages();
    v.close = close_;
    v.accepted = accepted_;
    v[C::LabelGVOrg].text = a.labelGVOrg;
    v[C::LabelGVAend].text = a.labelGVAend;
    v[C::LabelGVNeu].text = a.labelGVNeu;
    v[C::LabelBer].text = a.labelBer;
    v[C::LabelGVBer].text = a.labelGVBer;
    v[C::LabelGV3Ber].text = a.labelGV3Ber;
    v[C::LabelGV3Ber].visible = a.gv3Sichtbar;
    v[C::LabelGVFehler].text = a.labelGVFehler;
    v[C::LBTVFehler].items = a.fehlerliste;
    v[C::ButtonOrgFormel].visible = a.orgSichtbar;
    v[C::RadioGroupGeoAdd].items = {"geometrische Anteile", "keine geometrischen Anteile"};
    v[C::RadioGroupGeoAdd].itemIndex = a.geoAdd;
    v[C::LBBKLoe].items = a.loeschen;
    v[C::LBBKLoe].itemIndex = loeIndex_;
    v[C::ButtonBKLoe].visible = loeSichtbar_;
    v[C::ButtonBKLoe].text = loeCaption_;
    v[C::ButtonNeuFormel].visible = a.neuFormelSichtbar;
    v[C::CBBKXX].visible = a.bereichSichtbar;
    v[C::CBBKXX].items = a.bereiche;
    v[C::CBBKXX].itemIndex = einfugBer_;
    v[C::CBBKXX].text = "X" + IntToStr(einfugBer_);
    v[C::CBBKEinf].items = a.einfuegen;
    v[C::CBBKEinf].itemIndex = einfIndex_;
    v[C::ButtonBKEinf].visible = einfSichtbar_;
    v[C::ButtonBKEinf].text = EinfCaption();
    const CellEdit wichtung{CellEdit::Kind::Choice, {}, {kWichtungen.begin(), kWichtungen.end()}};
    for (const auto& [c, rows, sichtbar] : {std::tuple{C::ZNetzG, &a.grid1, a.grid1Sichtbar},
                                            std::tuple{C::DNetzGitter, &a.grid2, a.grid2Sichtbar}}) {
        ControlView& cv = v[c];
        cv.visible = sichtbar;
        GridView& g = cv.grid;
        g.widths = {22, 55, 25, 50, 50, 100, 300};
        for (const GridRow& r : *rows) g.cells.emplace_back(r.begin(), r.end());
        // The heading row is left out, and only column 2 gets the weight chooser, the same column
        // that Cell accepts.
        for (int r = 1; r < g.rows(); ++r) g.SetEdit(r, 2, wichtung);
    }
    return v;
}

} // namespace beb
