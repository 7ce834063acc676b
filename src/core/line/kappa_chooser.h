#pragma once
#include "core/line/kappa_table.h"

#include <array>
#include <string>
#include <vector>

namespace beb {

// The rules of the soil-conductivity chooser: three sources (the line table
// of the file, the built-in soil table, a free entry), the supply system, and
// the value the take-over button names. The form shows view() and calls one
// operation per user action. One chooser lives from start-up to exit, so its
// choices stay from one opening to the next.
class KappaChooser {
public:
    using Zeile = std::array<std::string, 4>; // Nr, text, Kappa 16,7 Hz, Kappa 50 Hz

    struct View {
        int quelle = 0;   // RGKappawahl: 0 line table, 1 soil table, 2 free entry
        int frequenz = 0; // RGFrequenz: 0 "16 2/3 Hz", 1 "50 Hz"
        bool streckenSichtbar = true; // the line grid and its group
        bool erdreichSichtbar = false;
        bool eingabeSichtbar = false;
        std::vector<Zeile> strecken;  // the line grid below its title row
        std::string anzahl;           // LabelAnzahl
        std::string streckeWahl;      // LabelStreckeWahl
        std::string kappaWahl;        // LabelKappaWahl
        std::string filter;           // EditStreckeVorwahl
        std::string vorgabe;          // EditKappavorgabe
        std::string knopf;            // ButtonKappa
    };

    // Creation: the file's lines (as read at start-up) go into the list.
    explicit KappaChooser(KappaDatei datei);

    // Opening: K16 chooses the 16,7 Hz system, else 50 Hz, with the given value.
    void Oeffnen(double Kappavergabe, bool K16);
    // The value the take-over button names, returned however the form closes.
    double Ergebnis() const { return EK16 ? EKappa : Ekappa50; }

    void QuelleWaehlen(int item);        // RGKappawahlClick
    void FrequenzWaehlen(int item);      // RGFrequenzClick
    void FilterAendern(std::string text); // EditStreckeVorwahlChange
    void VorgabeAendern(std::string text); // the free entry typed
    void StreckeWaehlen(int zeile);      // a row of the line grid, 0 = first below the title
    void ErdreichWaehlen(int zeile);     // a row of the soil grid, 0 = its title row

    const View& view() const { return view_; }

    // Both grids' fixed texts.
    static const Zeile& StreckenKopf();
    static const std::array<int, 4>& StreckenBreiten();
    static const std::array<int, 4>& ErdreichBreiten();
    // The soil grid: row 0 holds the titles as an ordinary row, rows 1 to 10 the table.
    static std::vector<Zeile> ErdreichZeilen();

    const KappaDatei& Datei() const { return datei_; }
    double EKappa = 0;
    double Ekappa50 = 0.02;
    bool EK16 = false;

private:
    void StreckeSetzen();  // KappaStreckeSetzen
    void DialogSetzen();   // KappaDialogSetzen
    std::string Knopf(const char* muster) const;

    KappaDatei datei_;
    View view_;
};

} // namespace beb
