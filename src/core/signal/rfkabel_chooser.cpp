#include "core/signal/rfkabel_chooser.h"

#include "core/base/numtext.h"
#include "core/signal/rf_curves.h"

#include <algorithm>

namespace beb {

RfKabelChooser::RfKabelChooser(KappaDatei datei) : datei_(std::move(datei)) {
    if (datei_.KEE.size() != std::size_t(kKappaZeilen)) datei_.KEE.resize(std::size_t(kKappaZeilen));
    datei_.EGAnzahl = std::clamp<std::int32_t>(datei_.EGAnzahl, 0, kKappaZeilen);
}

const std::vector<std::string>& RfKabelChooser::KabelNamen() {
    static const std::vector<std::string> namen = RfKabelListe();
    return namen;
}

void RfKabelChooser::Oeffnen(double Kappavergabe, bool K16) {
    EK16 = K16;
    EKappa = Kappavergabe;
    view_.frequenz = K16 ? 0 : 1;
    if (!K16) Ekappa50 = Kappavergabe;
    view_.vorgabe = FormatFloat("#,##0.000", Kappavergabe);
}

void RfKabelChooser::QuelleWaehlen(int item) {
    if (item >= 0 && item <= 2) view_.quelle = item;
}

void RfKabelChooser::FrequenzWaehlen(int item) {
    if (item < 0 || item > 1) return;
    view_.frequenz = item;
    EK16 = item == 0;
}

void RfKabelChooser::FilterAendern(std::string text) { view_.filter = KappaFiltern(datei_, std::move(text)); }

void RfKabelChooser::VorgabeAendern(std::string text) { view_.vorgabe = std::move(text); }

void RfKabelChooser::KabelWaehlen(int index) {
    if (index >= 0 && std::size_t(index) < KabelNamen().size()) view_.kabel = index;
}

} // namespace beb
