#pragma once
#include "core/line/kappa_table.h"

#include <string>
#include <vector>

namespace beb {

// The rules of the reduction-factor cable chooser. It reads the line table
// as the soil-conductivity chooser does but shows none of it; its cable
// choice is kept for the next opening and read by nothing, and closing hands
// back the 16,7 Hz value it was opened with.
class RfKabelChooser {
public:
    struct View {
        int quelle = 0;
        int frequenz = 0;
        std::string filter;
        std::string vorgabe;
        int kabel = -1; // CBRfKabel2: -1 shows its text "ohne"
    };

    explicit RfKabelChooser(KappaDatei datei);

    void Oeffnen(double Kappavergabe, bool K16);
    double Ergebnis() const { return EKappa; }

    void QuelleWaehlen(int item);
    void FrequenzWaehlen(int item);
    void FilterAendern(std::string text);
    void VorgabeAendern(std::string text);
    void KabelWaehlen(int index);

    const View& view() const { return view_; }
    const KappaDatei& Datei() const { return datei_; }
    // The 35 cable names of the combo box.
    static const std::vector<std::string>& KabelNamen();

    double EKappa = 0;
    double Ekappa50 = 0;
    bool EK16 = true;

private:
    KappaDatei datei_;
    View view_;
};

} // namespace beb
