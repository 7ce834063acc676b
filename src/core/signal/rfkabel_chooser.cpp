#include "core/signal/rfkabel_chooser.h"

#include "core/signal/rf_curves.h"

namespace beb {

RfKabelChooser::RfKabelChooser(KappaDatei datei) : KappaWahl(std::move(datei)) {
    // Its soil values are never set: nothing of the 50 Hz system is chosen.
    EK16 = true;
    Ekappa50 = 0;
}

const std::vector<std::string>& RfKabelChooser::KabelNamen() {
    static const std::vector<std::string> namen = RfKabelListe();
    return namen;
}

void RfKabelChooser::KabelWaehlen(int index) {
    if (index >= 0 && std::size_t(index) < KabelNamen().size()) kabel_ = index;
}

void RfKabelChooser::Text(Ctl c, const EditText& e) {
    NeueAktion();
    // The filter and the free entry take what their rules let in; nothing
    // here shows the lines or takes the value typed, but an entry that is no
    // value is refused as in the soil chooser.
    if (c == Ctl::EditStreckeVorwahl) FilterAendern(e);
    else if (c == Ctl::EditKappavorgabe) VorgabeAendern(e, false);
}

void RfKabelChooser::Choose(Ctl c, int index, const std::string&) {
    NeueAktion();
    switch (c) {
    case Ctl::RGKappawahl: QuelleWaehlen(index); break;
    case Ctl::RGFrequenz: FrequenzWaehlen(index); break;
    case Ctl::CBRfKabel2: KabelWaehlen(index); break;
    default: break;
    }
}

void RfKabelChooser::Click(Ctl c) {
    NeueAktion();
    if (c == Ctl::ButtonKappa) Schliessen(CloseWay::Ok);
}

EditorView<RfKabelCtl> RfKabelChooser::View() const {
    EditorView<Ctl> v;
    v.caption = "rF-Kabel wählen";
    GemeinsamZeigen(v);
    // Nothing hides a group: the line filter and the free entry both show,
    // and the labels keep the captions they were built with.
    v[Ctl::LabelStreckeWahl].text = "Strecke";
    v[Ctl::LabelKappaWahl].text = "Kappa";
    v[Ctl::LabelAnzahl].text = "Strecke";
    v[Ctl::Label13].text = "Kennzahl Reduktionsfaktor";
    ControlView& kabel = v[Ctl::CBRfKabel2];
    kabel.items = KabelNamen();
    kabel.itemIndex = kabel_;
    kabel.placeholder = "ohne";
    return v;
}

} // namespace beb
