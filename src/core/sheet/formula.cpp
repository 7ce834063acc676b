#include "core/sheet/formula.h"

#include "core/base/cp1252.h"
#include "core/base/numtext.h"

#include <algorithm>
#include <cmath>

namespace beb {

namespace {

// The formula is taken apart in the code page of the plan file, where every
// character is one byte and "²" is 0xB2, so that positions count characters.
constexpr char kQuadrat = '\xB2';

bool StartsWith(const std::string& s, char c) { return !s.empty() && s.front() == c; }

} // namespace

std::string BeitragText(bool negativ, double v) {
    const std::string betrag = FormatFloat("#,##0.0V", v);
    // A contribution that shows as 0,0 V adds nothing: with a minus it read
    // as a negative zero.
    const bool null = std::none_of(betrag.begin(), betrag.end(), [](char c) { return c >= '1' && c <= '9'; });
    return (negativ && !null ? "-" : "+") + betrag;
}

namespace {

std::vector<std::string> SplitBytes(std::string s, bool& Wurzel) {
    std::vector<std::string> ant;
    Wurzel = false;
    if (s.empty()) {
        ant.emplace_back();
        return ant;
    }
    if (s.front() == 's') {
        Wurzel = true;
        s.erase(0, std::min<std::size_t>(5, s.size())); // "sqrt("
        if (!s.empty()) s.pop_back();                   // its ")"
        const auto p = s.find(kQuadrat);
        if (p == std::string::npos) {
            // A root without any square: the whole rest is the one component,
            // whose square root of the square is its own magnitude.
            ant.push_back(s);
            s.clear();
        } else {
            ant.push_back(s.substr(0, p));
            s.erase(0, p + 1);
        }
    } else {
        ant.push_back(s);
    }
    for (auto p = s.find(kQuadrat); p != std::string::npos; p = s.find(kQuadrat)) {
        std::string t = s.substr(0, p);
        if (!t.empty()) t.erase(0, 1); // the "+" between the squares
        ant.push_back(std::move(t));
        s.erase(0, p + 1);
    }
    return ant;
}

std::int32_t WichtungKlasse(const std::string& w) {
    if (w == "0,8") return 1;
    if (w == "0,6") return 2;
    if (w == "0,5") return 3;
    return 0;
}

struct TVZeile {
    std::string nummer; // TVText in the file's code page
    double TVVB, TVVK, TVVK3;
    std::string grund; // empty when the voltages are a result
    bool fehler;
    std::string ausB, ausK, ausK3; // a case switched off: its voltage is none
};

// Evaluates component h; its text is given with its parentheses.
void TeilFormelRechnen(const std::string& teilText, std::size_t h, const std::vector<TVZeile>& tv,
                       FormelErgebnis& e, TAntGeo& ant) {
    std::string s = teilText;
    if (s.empty())
        s = "(";
    else
        s.pop_back(); // the closing parenthesis
    if (StartsWith(s, '+')) s.erase(0, 1);
    if (StartsWith(s, '-')) s.erase(0, 1);
    if (StartsWith(s, '(')) s.erase(0, 1);

    std::string textE, text3;
    double sumE = 0.0, sum3 = 0.0;
    char art = 'F'; // the first term of a component counts as traction current
    while (!s.empty()) {
        bool negativ = false;
        if (StartsWith(s, '+')) s.erase(0, 1);
        if (StartsWith(s, '-')) {
            negativ = true;
            s.erase(0, 1);
        }
        if (!s.empty()) s.erase(0, 1); // the "T"

        // The term ends before the sign of the next term; each pass removes
        // at least the "T", so the loop always ends.
        std::string term;
        const auto p = s.find('T');
        if (p != std::string::npos) {
            const std::size_t n = p >= 1 ? p - 1 : 0;
            term = s.substr(0, n);
            s.erase(0, n);
        } else {
            term = s;
            s.clear();
        }

        std::string wText = "1";
        if (const auto stern = term.find('*'); stern != std::string::npos) {
            wText = term.substr(stern + 1, 3);
            term.erase(stern, 4);
        }
        if (const auto f = term.find('F'); f != std::string::npos) {
            term.erase(0, f + 1);
            art = 'F';
        }
        if (const auto k = term.find('K'); k != std::string::npos) {
            term.erase(0, k + 1);
            art = 'K';
        }
        const std::string nummer = fromCp1252(term);

        // Only the weights the formula editor writes count; any other (a
        // point for the comma, a factor of its own) counts 1, so that the
        // total never comes out low, and is an error of the formula.
        double w = 1.0;
        if (wText != "1" && !WichtungKlasse(wText)) {
            e.fehler.push_back(std::string("T") + art + nummer + "*" + fromCp1252(wText) + " Wichtung ungültig");
        } else if (!TryStrToFloat(fromCp1252(wText), w) || !std::isfinite(w)) {
            w = 1.0;
        }

        const TVZeile* treffer = nullptr;
        std::size_t trefferZahl = 0;
        for (std::size_t r = 1; r < tv.size(); ++r) {
            if (tv[r].nummer != term) continue;
            treffer = &tv[r];
            ++trefferZahl;
            TVFormelMarks& m = e.marks[r];
            m.Wichtung = WichtungKlasse(wText);
            if (art == 'F') {
                m.markB = false;
                if (h == 0) {
                    m.markW1 = true;
                    e.FInAnt0 = true;
                } else if (h == 1) {
                    m.markW2 = true;
                    e.FInAnt1 = true;
                }
            } else {
                m.markK = false;
            }
        }

        if (!treffer) {
            textE += std::string("+") + art + nummer + "fehlt";
            e.fehlt.push_back(std::string("T") + art + nummer + " fehlt");
            e.TV0FE = true;
            continue;
        }
        // A number several TVs hold names none of them for sure: the last
        // one counts, as ever, but the row's result is no result.
        if (trefferZahl > 1)
            e.ungueltig.push_back(std::string("T") + art + nummer + " mehrdeutig: " + std::to_string(trefferZahl) +
                                  " Teilverbindungen tragen die Nummer " + nummer);
        // A TV whose voltages are not a result counts with what it holds, but
        // the formula's result is then no result either.
        if (!treffer->grund.empty())
            e.ungueltig.push_back(std::string("T") + art + nummer + (treffer->fehler ? " Fehler: " : " ") +
                                  treffer->grund);
        const double d = art == 'F' ? treffer->TVVB : treffer->TVVK;
        const double c = art == 'F' ? treffer->TVVB : treffer->TVVK3;
        const double faktor = negativ ? -w : w;
        if (!treffer->grund.empty()) {
            // The breakdown shows no value for it but the reason.
            const std::string warum = std::string(negativ ? "-" : "+") + "T" + art + nummer + " " + treffer->grund;
            sumE += faktor * d;
            sum3 += faktor * c;
            textE += warum;
            text3 += warum;
            ++e.Mit3;
            continue;
        }
        // A case switched off in the TV has no voltage: its term adds
        // nothing and says so, and the result is none (a total without
        // the term would read low). The 3 km case is one a TV may well
        // leave off: its sum goes without the term, marked in the breakdown.
        const std::string& ausE = art == 'F' ? treffer->ausB : treffer->ausK;
        const std::string& aus3 = art == 'F' ? treffer->ausB : treffer->ausK3;
        const std::string nichtBerechnet = std::string("+") + art + nummer + " " + kTermNichtBerechnet;
        if (!ausE.empty()) e.ungueltig.push_back(std::string("T") + art + nummer + " " + ausE);
        if (ausE.empty()) {
            sumE += faktor * d;
            textE += BeitragText(negativ, w * d);
        } else {
            textE += nichtBerechnet;
        }
        if (aus3.empty()) {
            sum3 += faktor * c;
            text3 += BeitragText(negativ, w * c);
            ++e.Mit3;
        } else {
            text3 += nichtBerechnet;
            ++e.Ohne3;
        }
    }

    ant.TeilUE = sumE;
    ant.TeilU3 = sum3;
    ant.fullBerTextE = "(" + textE + ")";
    ant.fullBerText3 = "(" + text3 + ")";
    ant.BerTextE = cutChars(ant.fullBerTextE, kFormelAnzeigeCap);
    ant.BerText3 = cutChars(ant.fullBerText3, kFormelAnzeigeCap);
}

// Reads the form the editor writes; pos_ is where it stops fitting.
class FormLeser {
public:
    explicit FormLeser(std::string s) : s_(std::move(s)) {}

    bool Formel() {
        if (s_.empty()) return true;
        if (s_.compare(0, 5, "sqrt(") == 0) {
            p_ = 5;
            bool erste = true;
            // The editor leaves an empty first component out.
            do {
                if (!erste || Ist('+')) {
                    if (!Nimm('+')) return false;
                }
                erste = false;
                if (!Anteil() || !Nimm(kQuadrat)) return false;
            } while (Ist('+'));
            return Nimm(')') && Ende();
        }
        return Anteil() && Ende();
    }
    std::size_t Stelle() const { return p_; }

private:
    bool Ist(char c) const { return p_ < s_.size() && s_[p_] == c; }
    bool Nimm(char c) {
        if (!Ist(c)) return false;
        ++p_;
        return true;
    }
    bool Ende() const { return p_ == s_.size(); }
    bool Anteil() {
        if (!Nimm('(')) return false;
        while (Ist('+') || Ist('-')) {
            ++p_;
            if (!Nimm('T') || !(Nimm('F') || Nimm('K'))) return false;
            const std::size_t anfang = p_;
            while (p_ < s_.size() && std::string_view("+-*()T").find(s_[p_]) == std::string_view::npos &&
                   s_[p_] != kQuadrat)
                ++p_;
            if (p_ == anfang) return false;
            if (Nimm('*')) {
                if (s_.size() - p_ < 3) return false;
                p_ += 3;
            }
        }
        return Nimm(')');
    }

    std::string s_;
    std::size_t p_ = 0;
};

} // namespace

std::string FormelFormFehler(std::string_view formel) {
    FormLeser l(toCp1252(formel));
    if (l.Formel()) return {};
    return "Formel ungültig ab Zeichen " + std::to_string(l.Stelle() + 1);
}

std::vector<std::string> Formelzerlegen(std::string_view FForO, bool& Wurzel) {
    std::vector<std::string> ant = SplitBytes(toCp1252(FForO), Wurzel);
    for (auto& a : ant) a = fromCp1252(a);
    return ant;
}

FormelErgebnis AkkuGV(std::string_view FFF, const std::vector<TAntVerb>& TVTT, std::int32_t TVAnzahl,
                      bool GVKurz) {
    FormelErgebnis e;
    e.Kurz1 = GVKurz;

    const std::size_t n =
        TVTT.empty() ? 0 : std::min<std::size_t>(std::size_t(std::max<std::int32_t>(TVAnzahl, 0)), TVTT.size() - 1);
    std::vector<TVZeile> tv(n + 1);
    e.marks.resize(n + 1);
    for (std::size_t r = 1; r <= n; ++r) {
        const TAntVerb& a = TVTT[r];
        tv[r] = TVZeile{toCp1252(a.TVText), a.TVVB, a.TVVK, a.TVVK3, a.Grund, a.Fehler, a.AusB, a.AusK, a.AusK3};
        TVFormelMarks& m = e.marks[r];
        m.markB = true;
        m.markK = GVKurz ? true : a.markK; // an operation formula leaves markK as it was
    }

    bool wurzel = false;
    const std::vector<std::string> teile = SplitBytes(toCp1252(FFF), wurzel);
    e.Wurzel = wurzel;
    e.FAnt.resize(teile.size());
    for (std::size_t h = 0; h < teile.size(); ++h) {
        e.FAnt[h].fullTeilText = fromCp1252(teile[h]);
        e.FAnt[h].TeilText = cutChars(e.FAnt[h].fullTeilText, kFormelAnzeigeCap);
    }
    if (FFF.empty()) return e;
    if (std::string f = FormelFormFehler(FFF); !f.empty()) e.fehler.push_back(std::move(f));

    if (!e.Wurzel) {
        TeilFormelRechnen(teile[0], 0, tv, e, e.FAnt[0]);
        e.SummeE = e.FAnt[0].TeilUE;
        e.Summe3 = e.FAnt[0].TeilU3;
    } else {
        double qE = 0.0, q3 = 0.0;
        for (std::size_t h = 0; h < teile.size(); ++h) {
            TeilFormelRechnen(teile[h], h, tv, e, e.FAnt[h]);
            qE += e.FAnt[h].TeilUE * e.FAnt[h].TeilUE;
            q3 += e.FAnt[h].TeilU3 * e.FAnt[h].TeilU3;
        }
        e.SummeE = std::sqrt(qE);
        e.Summe3 = std::sqrt(q3);
    }
    const double aE = std::fabs(e.SummeE);
    const double a3 = std::fabs(e.Summe3);
    // A voltage that is no number stays one, so that no limit check can pass it.
    if (std::isnan(aE) || std::isnan(a3))
        e.SummNeu = std::isnan(aE) ? aE : a3;
    else
        e.SummNeu = aE >= a3 ? aE : a3;
    return e;
}

void ApplyMarks(std::vector<TAntVerb>& TVTT, const FormelErgebnis& e) {
    const std::size_t n = std::min(TVTT.size(), e.marks.size());
    for (std::size_t r = 1; r < n; ++r) {
        const TVFormelMarks& m = e.marks[r];
        TVTT[r].markB = m.markB;
        TVTT[r].markK = m.markK;
        TVTT[r].markW1 = m.markW1;
        TVTT[r].markW2 = m.markW2;
        TVTT[r].Wichtung = m.Wichtung;
    }
}

} // namespace beb
