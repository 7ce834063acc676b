#include "core/sheet/formula_editor.h"

#include "core/base/cp1252.h"
#include "core/base/numtext.h"

#include <algorithm>
#include <map>

namespace beb {

namespace {

std::string volt(double v) { return FormatFloat("#,##0.0V", v); }

// The value a voltage shows as, read back from its text: the sums of the
// weighting grids add what the user sees, not the unrounded values.
double gezeigt(double v) {
    // "#,##0.0V": thousands points, one decimal after the comma.
    long long zehntel = 0;
    bool minus = false, ziffer = false;
    for (char c : volt(v)) {
        if (c == '-') minus = true;
        else if (c >= '0' && c <= '9') {
            zehntel = zehntel * 10 + (c - '0');
            ziffer = true;
        }
    }
    if (!ziffer) return v;
    return (minus ? -1.0 : 1.0) * double(zehntel) / 10.0;
}

std::string bisLeer(std::string_view s) {
    const std::size_t p = s.find(' ');
    return std::string(p == std::string_view::npos ? s : s.substr(0, p));
}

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

bool termEnde(char c) { return c == '+' || c == '-' || c == ')' || c == '*'; }

double gewicht(std::int32_t w) {
    switch (w) {
    case 1: return 0.8;
    case 2: return 0.6;
    case 3: return 0.5;
    default: return 1.0;
    }
}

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
    std::string r;
    for (std::size_t h = 0; h < anteile.size(); ++h) {
        const std::string& t = anteile[h];
        if (h == 0) {
            if (alle || (!t.empty() && t != "()")) r += t + (wurzel ? "²" : "");
        } else if (alle || t != "()") {
            r += "+" + t + "²";
        }
    }
    if (wurzel && !r.empty()) r = "sqrt(" + r + ")";
    return r;
}

} // namespace

std::string FormulaEditor::Verbunden(bool alle) const { return Verbinden(anteile_, wurzel_, alle); }

std::string FormulaEditor::NeueFormel() const { return Verbunden(false); }

bool FormulaEditor::Passt(const Stand& vorher, const std::string& was) {
    std::string grund;
    for (std::size_t h = 0; h < anteile_.size() && grund.empty(); ++h) {
        const std::size_t n = charCount(anteile_[h]);
        const std::size_t alt = h < vorher.anteile.size() ? charCount(vorher.anteile[h]) : 0;
        if (n > kAnteilCap && n > alt)
            grund = "der Bereich X" + IntToStr(std::int64_t(h)) + " hielte " + IntToStr(std::int64_t(n)) +
                    " Zeichen, er fasst höchstens " + IntToStr(std::int64_t(kAnteilCap)) + ".";
    }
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
    view_.meldung = was + ": " + grund;
    return false;
}

std::string FormulaEditor::EinfCaption() const {
    return "Teilverbindung " + einfugTV_ + " im Bereich X" + IntToStr(einfugBer_) + " einfügen";
}

void FormulaEditor::Oeffnen(const std::vector<TAntVerb>& TVTT, std::int32_t TVAnzahl, std::string_view FFF,
                            std::int32_t Soll, std::int32_t ID, bool GVKurz) {
    tv_ = TVTT;
    if (tv_.empty()) tv_.resize(1);
    tvAnzahl_ = std::clamp<std::int32_t>(TVAnzahl, 0, std::int32_t(tv_.size()) - 1);
    org_ = std::string(FFF);
    grenze_ = Soll;
    fid_ = ID;
    kurz_ = GVKurz;
    OrgFormelClick();
}

void FormulaEditor::OrgFormelClick() {
    view_.meldung.clear();
    wurzel_ = false;
    anteile_ = org_.empty() ? std::vector<std::string>{""} : Formelzerlegen(org_, wurzel_);
    if (anteile_.empty()) anteile_.push_back("");
    einfugBer_ = std::min<int>(einfugBer_, int(anteile_.size()));
    Formelsetzen();
}

void FormulaEditor::Formelsetzen() {
    View& v = view_;
    const int ant = int(anteile_.size());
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
    ApplyMarks(tv_, erg_);

    v.bereichSichtbar = wurzel_;
    v.bereiche.clear();
    for (int i = 0; i <= ant; ++i) v.bereiche.push_back("X" + IntToStr(i));
    v.bereichText = "X" + IntToStr(einfugBer_);
    v.geoAdd = wurzel_ ? 0 : 1;

    v.einfuegen.clear();
    v.loeschen.clear();
    v.fehlerliste.clear();
    for (std::int32_t k = 1; k <= tvAnzahl_; ++k) {
        const TAntVerb& a = tv_[std::size_t(k)];
        if (!a.Grund.empty()) {
            v.fehlerliste.push_back("TV" + a.TVText + " " + a.Grund);
            continue;
        }
        if (a.TVVB == 0) v.fehlerliste.push_back("TF" + a.TVText + " 0V+");
        if (a.TVVK == 0 && a.TVVK3 == 0) v.fehlerliste.push_back("TK" + a.TVText + " 0V+");
    }
    for (const std::string& f : erg_.fehlt) {
        v.loeschen.push_back(f);
        v.fehlerliste.push_back(f);
    }
    // A TV without a valid result offers its reason, never a value.
    const auto tvVolt = [](const TAntVerb& a, double u) { return a.Grund.empty() ? volt(u) : "(" + a.Grund + ")"; };

    static const char* systeme[5] = {" ein Oberleitungs/Starkstromsystem", " zentrales Netz", " dezentrales Netz",
                                     " Starkstromanlage 50Hz", " 4.System"};
    std::string system;
    for (std::int32_t k = 1; k <= tvAnzahl_; ++k) {
        const TAntVerb& a = tv_[std::size_t(k)];
        if (a.OSys >= 0 && a.OSys <= 4) system = systeme[a.OSys];
        const std::string nr = a.TVText;
        if (a.markB) {
            // A TV without a valid result offers its reason, never a value.
            const auto beitrag = [&](bool minus) {
                return a.Grund.empty() ? BeitragText(minus, a.TVVB) : "(" + a.Grund + ")";
            };
            v.einfuegen.push_back("+TF" + nr + " " + beitrag(false) + " TV" + a.TezText + system);
            v.einfuegen.push_back("-TF" + nr + "   " + beitrag(true) + " TV" + a.TezText + system);
        } else {
            v.loeschen.push_back("TF" + nr + gewichtText(a.Wichtung) + " " + tvVolt(a, gewicht(a.Wichtung) * a.TVVB) +
                                 " TV" + a.TezText);
        }
        if (kurz_) {
            if (a.markK) {
                const auto beitragK = [&](bool minus) {
                    return a.Grund.empty() ? BeitragText(minus, a.TVVK) : "(" + a.Grund + ")";
                };
                v.einfuegen.push_back("+TK" + nr + " " + beitragK(false) + " / " + tvVolt(a, a.TVVK3) + " (+3 km) TV" +
                                      a.TezText + system);
                v.einfuegen.push_back("-TK" + nr + "   " + beitragK(true) + " / " + tvVolt(a, a.TVVK3) + " (+3 km) TV" +
                                      a.TezText + system);
            } else {
                v.loeschen.push_back("TK" + nr + " " + tvVolt(a, a.TVVK) + " / " + tvVolt(a, a.TVVK3) + " TV" + a.TezText);
            }
        }
    }

    const std::string gv = "GV " + IntToStr(fid_) + " = ";
    v.labelGVOrg = gv + org_;
    std::string aend;
    if (wurzel_) {
        for (std::size_t h = 0; h < anteile_.size(); ++h) {
            const std::string t = anteile_[h].empty() ? "()" : anteile_[h];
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
    v.labelBer = "Berechnung GV " + IntToStr(fid_) + " Ist= " + (grund.empty() ? volt(erg_.SummNeu) : grund) +
                 " Soll= " + IntToStr(grenze_) + "V";
    std::string berE, ber3;
    for (std::size_t h = 0; h < erg_.FAnt.size(); ++h) {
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
    v.labelGV3Ber = gv + ber3 + " = " + (grund.empty() ? volt(erg_.Summe3) : grund) + " (+3km)";
    // Written as "not within" so that a result that is no number fails too.
    v.labelGVFehler = grund.empty() && !(erg_.SummNeu <= double(grenze_)) ? "Grenzwert überschritten" : "";
    if (!grund.empty()) v.labelGVFehler += " eine TV fehlt oder ist nicht berechnet: " + grund;
    v.neuFormelSichtbar = erg_.SummNeu != 0;
    v.orgSichtbar = v.labelGVOrg != v.labelGVNeu;
    v.einfCaption = EinfCaption();

    // Weighting grids; the sums run over the rows of one supply system.
    v.grid1Sichtbar = erg_.FInAnt0;
    v.grid2Sichtbar = erg_.FInAnt1;
    v.grid1Hoehe = v.grid2Sichtbar ? 105 : 225;
    for (int g = 0; g < 2; ++g) {
        std::vector<GridRow>& rows = g == 0 ? v.grid1 : v.grid2;
        rows.clear();
        rows.push_back({"TV", "red.Teilsp.", "%", "Teilsp.", "Summe", "Name",
                        g == 0 ? "FahrleitungsSpeisesystem 1" : "FahrleitungsSpeisesystem 2"});
        std::map<std::string, double> summe;
        std::map<std::string, TAntVerb> ohneSumme; // a TV of the system without a result
        std::vector<std::int32_t> welche;
        for (std::int32_t k = 1; k <= tvAnzahl_; ++k) {
            const TAntVerb& a = tv_[std::size_t(k)];
            if (!(g == 0 ? a.markW1 : a.markW2)) continue;
            welche.push_back(k);
            summe[a.OText] += gezeigt(a.TVVB);
            if (!a.Grund.empty()) ohneSumme[a.OText] = a;
        }
        for (std::int32_t k : welche) {
            const TAntVerb& a = tv_[std::size_t(k)];
            rows.push_back({a.TW, tvVolt(a, gewicht(a.Wichtung) * a.TVVB) + " ", prozent(a.Wichtung), tvVolt(a, a.TVVB) + " ",
                            (ohneSumme.count(a.OText) ? tvVolt(ohneSumme[a.OText], 0) : volt(summe[a.OText])) + " ",
                            " " + a.TezText, " " + a.OText});
        }
    }
}

void FormulaEditor::GeoAddClick(int item) {
    view_.meldung.clear();
    const Stand vorher = Merken();
    if (item == 0) wurzel_ = true;
    else if (item == 1) {
        wurzel_ = false;
        einfugBer_ = 0;
        anteile_.resize(1);
    }
    Passt(vorher, "Geometrische Anteile nicht gewählt");
    Formelsetzen();
}

void FormulaEditor::LoeschWahl(std::string_view eintrag) {
    view_.meldung.clear();
    tvbkBezz_ = bisLeer(eintrag);
    std::string ohne = tvbkBezz_;
    if (const std::size_t p = ohne.find('*'); p != std::string::npos) ohne.erase(p);
    view_.loeCaption = ohne + " aus GesamtVerbindung löschen";
    view_.loeSichtbar = !tvbkBezz_.empty();
    view_.einfSichtbar = false;
}

void FormulaEditor::LoeschClick() {
    view_.meldung.clear();
    if (tvbkBezz_.empty()) return;
    for (std::string& t : anteile_) {
        // Only a whole term: TF1 inside TF12 is not it.
        for (std::size_t p = t.find(tvbkBezz_); p != std::string::npos; p = t.find(tvbkBezz_, p + 1)) {
            const std::size_t e = p + tvbkBezz_.size();
            if (p == 0 || e >= t.size() || !(t[e] == '+' || t[e] == '-' || t[e] == ')')) continue;
            t.erase(p - 1, tvbkBezz_.size() + 1);
            break;
        }
        if (t.find('(') == std::string::npos) t.insert(0, "(");
    }
    view_.loeSichtbar = false;
    Formelsetzen();
}

void FormulaEditor::EinfuegWahl(std::string_view eintrag) {
    view_.meldung.clear();
    einfugTV_ = bisLeer(eintrag);
    view_.einfCaption = EinfCaption();
    view_.einfSichtbar = true;
    view_.loeSichtbar = false;
}

void FormulaEditor::BereichWahl(int index) {
    view_.meldung.clear();
    if (index < 0 || index > int(anteile_.size())) return;
    einfugBer_ = index;
    view_.einfCaption = EinfCaption();
    view_.bereichText = "X" + IntToStr(einfugBer_);
}

void FormulaEditor::EinfuegClick() {
    view_.meldung.clear();
    if (einfugTV_.empty() || einfugTV_ == "h") return;
    const Stand vorher = Merken();
    if (einfugBer_ >= int(anteile_.size())) {
        einfugBer_ = int(anteile_.size());
        anteile_.push_back("");
    }
    std::string& t = anteile_[std::size_t(einfugBer_)];
    t = ohneLetztes(t);
    if (t.empty()) t = "(";
    t += einfugTV_ + ")";
    // A term that does not fit is not cut into pieces, nor the formula on OK.
    Passt(vorher, "Teilverbindung " + einfugTV_ + " nicht eingefügt");
    view_.einfSichtbar = false;
    Formelsetzen();
}

void FormulaEditor::NeuFormelClick() {
    view_.meldung.clear();
    anteile_ = {""};
    wurzel_ = false;
    einfugBer_ = 0;
    Formelsetzen();
}

void FormulaEditor::WichtungWahl(int grid, int zeile, int k) {
    const std::vector<GridRow>& rows = grid == 0 ? view_.grid1 : view_.grid2;
    if (grid < 0 || grid > 1 || zeile < 0 || std::size_t(zeile) + 1 >= rows.size() || k < 0 || k > 3) return;
    if (std::size_t(grid) >= anteile_.size()) return;
    std::string s = rows[std::size_t(zeile) + 1][6];
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    view_.meldung.clear();
    const Stand vorher = Merken();
    std::string& t = anteile_[std::size_t(grid)];
    for (std::int32_t r = 1; r <= tvAnzahl_; ++r) {
        const TAntVerb& a = tv_[std::size_t(r)];
        if (a.OText != s) continue;
        const std::string term = "TF" + a.TW;
        for (std::size_t p = t.find(term); p != std::string::npos; p = t.find(term, p + 1)) {
            const std::size_t e = p + term.size();
            if (e >= t.size() || !termEnde(t[e])) continue;
            if (t[e] == '*') t.erase(e, std::min<std::size_t>(4, t.size() - e));
            t.insert(e, gewichtText(k));
            break;
        }
    }
    Passt(vorher, "Wichtung nicht gesetzt");
    Formelsetzen();
}

} // namespace beb
