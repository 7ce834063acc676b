#include "core/line/kappa_chooser.h"

#include "core/base/numtext.h"

#include <algorithm>

namespace beb {

namespace {

constexpr const char* kWaehlen = "Strecke aus der Liste wählen";

} // namespace

KappaChooser::KappaChooser(KappaDatei datei) : datei_(std::move(datei)) {
    // Never trust the counts of a table handed in.
    if (datei_.KEE.size() != std::size_t(kKappaZeilen)) datei_.KEE.resize(std::size_t(kKappaZeilen));
    datei_.EGAnzahl = std::clamp<std::int32_t>(datei_.EGAnzahl, 0, kKappaZeilen);
    // The form shows the 16,7 Hz system after creation; the flag agrees.
    EK16 = true;
    StreckeSetzen();
}

const KappaChooser::Zeile& KappaChooser::StreckenKopf() {
    static const Zeile kopf = {"Nr", "Strecke", "Kappa 16,7Hz", "Kappa 50Hz"};
    return kopf;
}

const std::array<int, 4>& KappaChooser::StreckenBreiten() {
    static const std::array<int, 4> b = {25, 290, 80, 80};
    return b;
}

const std::array<int, 4>& KappaChooser::ErdreichBreiten() {
    static const std::array<int, 4> b = {25, 390, 80, 80};
    return b;
}

std::vector<KappaChooser::Zeile> KappaChooser::ErdreichZeilen() {
    std::vector<Zeile> z;
    z.push_back({"Nr", "Art des Erdreichs", "Kappa 16,7Hz", "Kappa 50Hz"});
    for (std::size_t i = 1; i < KEErdTabelle.size(); ++i) {
        const KappaErdreich& e = KEErdTabelle[i];
        z.push_back({IntToStr(long(i)), e.Art, FormatFloat("#,##0.0000 S/m", e.Kappa),
                     FormatFloat("#,##0.0000 S/m", e.Kappa50)});
    }
    return z;
}

std::string KappaChooser::Knopf(const char* muster) const {
    return EK16 ? "Kappa 16,7Hz: " + FormatFloat(muster, EKappa) + " übernehmen"
                : "Kappa 50Hz: " + FormatFloat(muster, Ekappa50) + " übernehmen";
}

void KappaChooser::StreckeSetzen() {
    view_.strecken.clear();
    for (std::int32_t i = 0; i < datei_.EGAnzahl; ++i) {
        TErdort& e = datei_.KEE[std::size_t(i)];
        if (!e.istE) continue;
        view_.strecken.push_back({IntToStr(i), e.Strecke, FormatFloat("#,##0.000 S/m", e.Kappa),
                                  FormatFloat("#,##0.000 S/m", e.Kappa50)});
        e.Zeile = std::int32_t(view_.strecken.size()); // the grid's title is row 0
    }
    view_.anzahl = "ausgewählte Strecken: " + IntToStr(long(view_.strecken.size()));
    if (view_.strecken.empty()) {
        // A file that was there but gave no line is not missing.
        const bool fehlt = datei_.EGAnzahl == 0 && !datei_.gefunden;
        view_.strecken.push_back({"", fehlt ? "die Datei kappa819.csv fehlt" : "keine Strecke vorhanden", "", ""});
    }
    view_.streckeWahl = kWaehlen;
    view_.kappaWahl.clear();
    DialogSetzen();
}

void KappaChooser::DialogSetzen() {
    view_.streckenSichtbar = view_.quelle == 0;
    view_.erdreichSichtbar = view_.quelle == 1;
    view_.eingabeSichtbar = view_.quelle == 2;
    view_.vorgabe = FormatFloat("#,##0.000", EK16 ? EKappa : Ekappa50);
    view_.knopf = Knopf("#,##0.0000 S/m");
}

void KappaChooser::Oeffnen(double Kappavergabe, bool K16) {
    EK16 = K16;
    EKappa = Kappavergabe;
    view_.frequenz = K16 ? 0 : 1;
    if (!K16) Ekappa50 = Kappavergabe;
    // The caption names the value that closing returns, whichever system.
    DialogSetzen();
}

void KappaChooser::QuelleWaehlen(int item) {
    if (item < 0 || item > 2) return;
    view_.quelle = item;
    DialogSetzen();
}

void KappaChooser::FrequenzWaehlen(int item) {
    if (item < 0 || item > 1) return;
    view_.frequenz = item;
    EK16 = item == 0;
    DialogSetzen();
}

void KappaChooser::FilterAendern(std::string text) {
    view_.filter = KappaFiltern(datei_, std::move(text));
    StreckeSetzen();
}

void KappaChooser::VorgabeAendern(std::string text) {
    view_.vorgabe = std::move(text);
    // A typed number becomes the chosen value of the current system.
    double v = 0;
    if (!TryStrToFloat(view_.vorgabe, v)) return;
    (EK16 ? EKappa : Ekappa50) = v;
    view_.knopf = Knopf("#,##0.0000 S/m");
}

void KappaChooser::StreckeWaehlen(int zeile) {
    int n = 0;
    if (zeile >= 0 && std::size_t(zeile) < view_.strecken.size() && TryStrToInt(view_.strecken[std::size_t(zeile)][0], n) &&
        n >= 1 && n < datei_.EGAnzahl) {
        const TErdort& e = datei_.KEE[std::size_t(n)];
        view_.streckeWahl = e.Strecke;
        EKappa = e.Kappa;
        Ekappa50 = e.Kappa50;
        view_.kappaWahl = "Kappa 16,7Hz: " + FormatFloat("#,##0.000 S/m", EKappa) +
                          "  Kappa 50Hz: " + FormatFloat("#,##0.000 S/m", Ekappa50);
        view_.knopf = Knopf("#,##0.000 S/m");
        return;
    }
    view_.streckeWahl = kWaehlen;
    view_.kappaWahl.clear();
}

void KappaChooser::ErdreichWaehlen(int zeile) {
    // The title row holds no soil: choosing it keeps the values.
    if (zeile < 1 || std::size_t(zeile) >= KEErdTabelle.size()) return;
    EKappa = KEErdTabelle[std::size_t(zeile)].Kappa;
    Ekappa50 = KEErdTabelle[std::size_t(zeile)].Kappa50;
    DialogSetzen();
}

} // namespace beb
