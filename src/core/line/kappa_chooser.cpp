#include "core/line/kappa_chooser.h"

#include "core/base/numtext.h"

#include <algorithm>

namespace beb {

namespace {

constexpr const char* kWaehlen = "Strecke aus der Liste wählen";

} // namespace

// ---- what both choosers share ----

KappaWahl::KappaWahl(KappaDatei datei) : datei_(std::move(datei)) {
    // Never trust the counts of a table handed in.
    if (datei_.KEE.size() != std::size_t(kKappaZeilen)) datei_.KEE.resize(std::size_t(kKappaZeilen));
    datei_.EGAnzahl = std::clamp<std::int32_t>(datei_.EGAnzahl, 0, kKappaZeilen);
}

void KappaWahl::NeueAktion() {
    close_ = false;
    accepted_ = false;
    filterCaret_ = -1;
    vorgabeCaret_ = -1;
}

std::string KappaWahl::VorgabeZeigen(double wert) {
    // No conductivity (the caller's 0 before anything was chosen) leaves the
    // entry empty rather than showing a text its own rule refuses.
    if (!(wert >= kVorgabeRegel.min && wert <= kVorgabeRegel.max)) return {};
    // Three places as the dialog always showed them, or as many as it takes
    // to read back the very value (0,0004 is no 0,000).
    std::string t = FormatFloat("#,##0.000", wert);
    if (const FieldValue back = FieldRead(kVorgabeRegel, t); !back.ok || back.value != wert)
        t = FieldShow(kVorgabeRegel, wert);
    return t;
}

std::string KappaWahl::VorgabeText() const { return VorgabeZeigen(EK16 ? EKappa : Ekappa50); }

void KappaWahl::Oeffnen(double Kappavergabe, bool K16) {
    NeueAktion();
    EK16 = K16;
    EKappa = Kappavergabe;
    frequenz_ = K16 ? 0 : 1;
    if (!K16) Ekappa50 = Kappavergabe;
    vorgabe_ = VorgabeZeigen(Kappavergabe);
    vorgabeGehalten_ = vorgabe_;
    vorgabeAbgelehnt_ = false;
    WahlVergessen();
    // The caption names the value that an accepted close returns, whichever system.
    DialogSetzen();
}

void KappaWahl::QuelleWaehlen(int item) {
    if (item < 0 || item > 2) return;
    quelle_ = item;
    DialogSetzen();
}

void KappaWahl::FrequenzWaehlen(int item) {
    if (item < 0 || item > 1) return;
    frequenz_ = item;
    EK16 = item == 0;
    DialogSetzen();
}

void KappaWahl::FilterAendern(const EditText& e) {
    // A pasted or dropped text passes the same rule as the keys.
    const FieldInput in = FieldEnter(kFilterRegel, e.text);
    if (!in.accepted) {
        SayError(in.message);
        return;
    }
    filter_ = KappaFiltern(datei_, in.text);
    filterCaret_ = std::clamp(e.caret, 0, int(filter_.size()));
    ListeGeaendert();
}

void KappaWahl::VorgabeAendern(const EditText& e, bool takesValue) {
    const FieldInput in = FieldEnter(kVorgabeRegel, e.text);
    if (!in.accepted) {
        SayError(in.message);
        return;
    }
    vorgabe_ = in.text;
    vorgabeCaret_ = std::clamp(e.caret, 0, int(vorgabe_.size()));
    // A typed number becomes the chosen value of the current system; a text
    // that is none (yet) keeps the value and shows silver.
    const FieldValue w = FieldRead(kVorgabeRegel, vorgabe_);
    vorgabeAbgelehnt_ = !w.ok;
    if (!w.ok) return;
    if (!takesValue) {
        vorgabeGehalten_ = vorgabe_;
        return;
    }
    (EK16 ? EKappa : Ekappa50) = w.value;
    vorgabeGehalten_ = VorgabeText();
    WertGeaendert();
}

void KappaWahl::VorgabeVerlassen() {
    if (!vorgabeAbgelehnt_) return;
    SayError(FieldRead(kVorgabeRegel, vorgabe_).message);
    vorgabe_ = vorgabeGehalten_;
    vorgabeAbgelehnt_ = false;
}

void KappaWahl::Schliessen(CloseWay how) {
    if (how == CloseWay::Escape || how == CloseWay::Cancel) {
        close_ = true;
        accepted_ = false;
        return;
    }
    // A free entry that is no value is not taken over: the one message, and
    // the chooser stays open with the value the button names.
    if (vorgabeAbgelehnt_) {
        VorgabeVerlassen();
        return;
    }
    close_ = true;
    accepted_ = true;
}

// ---- the soil-conductivity chooser ----

KappaChooser::KappaChooser(KappaDatei datei) : KappaWahl(std::move(datei)) {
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
    strecken_.clear();
    for (std::int32_t i = 0; i < datei_.EGAnzahl; ++i) {
        TErdort& e = datei_.KEE[std::size_t(i)];
        if (!e.istE) continue;
        strecken_.push_back({IntToStr(i), e.Strecke, FormatFloat("#,##0.000 S/m", e.Kappa),
                             FormatFloat("#,##0.000 S/m", e.Kappa50)});
        e.Zeile = std::int32_t(strecken_.size()); // the grid's title is row 0
    }
    anzahl_ = "ausgewählte Strecken: " + IntToStr(long(strecken_.size()));
    if (strecken_.empty()) {
        // A file that was there but gave no line is not missing.
        const bool fehlt = datei_.EGAnzahl == 0 && !datei_.gefunden;
        strecken_.push_back({"", fehlt ? "die Datei kappa819.csv fehlt" : "keine Strecke vorhanden", "", ""});
    }
    streckeZeile_ = -1;
    streckeWahl_ = kWaehlen;
    kappaWahl_.clear();
    DialogSetzen();
}

void KappaChooser::DialogSetzen() {
    vorgabe_ = VorgabeText();
    vorgabeGehalten_ = vorgabe_;
    vorgabeAbgelehnt_ = false;
    knopf_ = Knopf("#,##0.0000 S/m");
}

void KappaChooser::WertGeaendert() { knopf_ = Knopf("#,##0.0000 S/m"); }

void KappaChooser::WahlVergessen() {
    streckeZeile_ = -1;
    erdreichZeile_ = -1;
    streckeWahl_ = kWaehlen;
    kappaWahl_.clear();
}

void KappaChooser::StreckeWaehlen(int zeile) {
    int n = 0;
    if (zeile >= 0 && std::size_t(zeile) < strecken_.size() && TryStrToInt(strecken_[std::size_t(zeile)][0], n) &&
        n >= 1 && n < datei_.EGAnzahl) {
        const TErdort& e = datei_.KEE[std::size_t(n)];
        streckeZeile_ = zeile;
        streckeWahl_ = e.Strecke;
        EKappa = e.Kappa;
        Ekappa50 = e.Kappa50;
        kappaWahl_ = "Kappa 16,7Hz: " + FormatFloat("#,##0.000 S/m", EKappa) +
                     "  Kappa 50Hz: " + FormatFloat("#,##0.000 S/m", Ekappa50);
        knopf_ = Knopf("#,##0.000 S/m");
        return;
    }
    streckeZeile_ = -1;
    streckeWahl_ = kWaehlen;
    kappaWahl_.clear();
}

void KappaChooser::ErdreichWaehlen(int zeile) {
    // The title row holds no soil: choosing it keeps the values.
    if (zeile < 1 || std::size_t(zeile) >= KEErdTabelle.size()) return;
    erdreichZeile_ = zeile;
    EKappa = KEErdTabelle[std::size_t(zeile)].Kappa;
    Ekappa50 = KEErdTabelle[std::size_t(zeile)].Kappa50;
    DialogSetzen();
}

void KappaChooser::Text(Ctl c, const EditText& e) {
    NeueAktion();
    if (c == Ctl::EditStreckeVorwahl) FilterAendern(e);
    else if (c == Ctl::EditKappavorgabe) VorgabeAendern(e, true);
}

void KappaChooser::Choose(Ctl c, int index, const std::string&) {
    NeueAktion();
    switch (c) {
    case Ctl::RGKappawahl: QuelleWaehlen(index); break;
    case Ctl::RGFrequenz: FrequenzWaehlen(index); break;
    case Ctl::KappaStrGitter: StreckeWaehlen(index - 1); break;
    case Ctl::KappaErdreichGitter: ErdreichWaehlen(index - 1); break;
    default: break;
    }
}

void KappaChooser::Click(Ctl c) {
    NeueAktion();
    if (c == Ctl::ButtonKappa) Schliessen(CloseWay::Ok);
}

void KappaChooser::Leave(Ctl c) {
    NeueAktion();
    if (c == Ctl::EditKappavorgabe) VorgabeVerlassen();
}

EditorView<KappaCtl> KappaChooser::View() const {
    EditorView<Ctl> v;
    v.caption = "Kappa wählen";
    GemeinsamZeigen(v);
    v[Ctl::GBStrecken].visible = quelle_ == 0;
    v[Ctl::KappaStrGitter].visible = quelle_ == 0;
    v[Ctl::KappaErdreichGitter].visible = quelle_ == 1;
    v[Ctl::GBEingabe].visible = quelle_ == 2;
    v[Ctl::LabelStreckeWahl].text = streckeWahl_;
    v[Ctl::LabelKappaWahl].text = kappaWahl_;
    v[Ctl::LabelAnzahl].text = anzahl_;
    v[Ctl::ButtonKappa].text = knopf_;

    GridView& s = v[Ctl::KappaStrGitter].grid;
    const Zeile& kopf = StreckenKopf();
    s.cells.emplace_back(kopf.begin(), kopf.end());
    for (const Zeile& z : strecken_) s.cells.emplace_back(z.begin(), z.end());
    s.widths.assign(StreckenBreiten().begin(), StreckenBreiten().end());
    s.row = streckeZeile_ >= 0 ? streckeZeile_ + 1 : -1;

    // The soil table has no title row of its own: its titles are an ordinary
    // row below the (hidden) header.
    GridView& e = v[Ctl::KappaErdreichGitter].grid;
    const std::vector<Zeile> erde = ErdreichZeilen();
    e.cells.emplace_back(erde.front().begin(), erde.front().end());
    for (const Zeile& z : erde) e.cells.emplace_back(z.begin(), z.end());
    e.widths.assign(ErdreichBreiten().begin(), ErdreichBreiten().end());
    e.row = erdreichZeile_ >= 0 ? erdreichZeile_ + 1 : -1;
    return v;
}

} // namespace beb
