#pragma once
#include "core/dialogs/control_view.h"
#include "core/dialogs/value_rules.h"
#include "core/line/kappa_table.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace beb {

// The controls the soil-conductivity chooser and the cable chooser (built as
// a copy of it) share: the source and supply-system groups, the line filter,
// the free entry and the take-over button.
#define BEB_KAPPA_WAHL_CONTROLS(X)                                                                               \
    X(RGKappawahl, Radio) X(RGFrequenz, Radio) X(GBStrecken, Group) X(LabelVorwahl, Label)                        \
    X(EditStreckeVorwahl, Edit) X(LabelStreckeWahl, Label) X(LabelKappaWahl, Label) X(LabelAnzahl, Label)         \
    X(GBEingabe, Group) X(LabelKappavorgabe, Label) X(EditKappavorgabe, Edit) X(LabelSiemens, Label)              \
    X(ButtonKappa, Button)

// What both choosers share: the line table of the file, the source, the
// supply system, the filter and the free entry, the values chosen for both
// systems, and how the chooser closes. Whatever is chosen reaches the caller
// only through an accepted close (the take-over button, Return, a double
// click on a row); Esc and the close box cancel.
class KappaWahl : public DialogEditor {
public:
    // The filter takes letters, of which the first four count.
    static constexpr FieldRule kFilterRegel = FieldRule::Letters(50);
    // A soil conductivity: the row of the band's value it becomes.
    static constexpr FieldRule kVorgabeRegel = regel::kKappa;

    // Opening: K16 chooses the 16,7 Hz system, else 50 Hz, with the given value.
    void Oeffnen(double Kappavergabe, bool K16);
    // The dialog closed as confirmed: what the caller may take.
    bool Angenommen() const { return accepted_; }

    const KappaDatei& Datei() const { return datei_; }
    double EKappa = 0;
    double Ekappa50 = 0.02;
    bool EK16 = false;

protected:
    explicit KappaWahl(KappaDatei datei);

    // The start of every action: no close, no caret asked for.
    void NeueAktion();
    void QuelleWaehlen(int item);
    void FrequenzWaehlen(int item);
    // The filter typed: refused when the rule refuses it, else filtered.
    void FilterAendern(const EditText& e);
    // The free entry typed: its characters pass the rule, and a text that is
    // no value within it shows silver; takesValue says whether a value read
    // becomes the chosen value of the system.
    void VorgabeAendern(const EditText& e, bool takesValue);
    // The free entry left: a text that is no value goes, with one message,
    // and the entry shows again the value it held last.
    void VorgabeVerlassen();
    // The user asks to close; a confirmation waits for a refused entry.
    void Schliessen(CloseWay how);

    // The shared controls' views.
    template <class Ctl> void GemeinsamZeigen(EditorView<Ctl>& v) const;
    // What the free entry shows for a value: a text its rule reads back as
    // that value, or nothing for a value outside the rule.
    static std::string VorgabeZeigen(double wert);
    // What the free entry shows for the chosen value.
    std::string VorgabeText() const;

    // Hooks of the chooser: the value chosen changed, the source or the
    // system changed (KappaDialogSetzen), the filter changed the list.
    virtual void WertGeaendert() {}
    virtual void DialogSetzen() {}
    virtual void ListeGeaendert() {}
    // Opening hands a value in: no row chosen before stays marked as chosen.
    virtual void WahlVergessen() {}

    KappaDatei datei_;
    int quelle_ = 0;   // RGKappawahl: 0 line table, 1 soil table, 2 free entry
    int frequenz_ = 0; // RGFrequenz: 0 "16 2/3 Hz", 1 "50 Hz"
    std::string filter_;
    std::string vorgabe_;
    std::string vorgabeGehalten_;    // the last text of the free entry that was a value
    bool vorgabeAbgelehnt_ = false; // the free entry holds a text that is no value
    // Where the caret goes after the editor cleaned a typed text, -1 leaves it.
    int filterCaret_ = -1;
    int vorgabeCaret_ = -1;
    bool close_ = false;
    bool accepted_ = false;
};

// The soil-conductivity chooser "Kappa wählen": three sources (the line
// table of the file, the built-in soil table, a free entry), the supply
// system, and the value the take-over button names. One chooser lives from
// start-up to exit, so its choices stay from one opening to the next.
#define BEB_KAPPA_CONTROLS(X) BEB_KAPPA_WAHL_CONTROLS(X) X(KappaStrGitter, Grid) X(KappaErdreichGitter, Grid)
BEB_CONTROLS(KappaCtl, std::uint8_t, BEB_KAPPA_CONTROLS)

class KappaChooser : public KappaWahl {
public:
    using Ctl = KappaCtl;
    using Zeile = std::array<std::string, 4>; // Nr, text, Kappa 16,7 Hz, Kappa 50 Hz

    // Creation: the file's lines (as read at start-up) go into the list.
    explicit KappaChooser(KappaDatei datei);

    // The value the take-over button names: what an accepted close hands back.
    double Ergebnis() const { return EK16 ? EKappa : Ekappa50; }

    // --- the verbs of the dialog protocol ---
    void Text(Ctl c, const EditText& e);
    void Check(Ctl, bool) {}
    void Color(Ctl, TColor) {}
    // The radio groups, and a row of either grid (1 for the first row below
    // the header).
    void Choose(Ctl c, int index, const std::string& text);
    void Click(Ctl c);
    void Leave(Ctl c);
    void Close(CloseWay how) {
        NeueAktion();
        Schliessen(how);
    }
    EditorView<Ctl> View() const;

    // Both grids' fixed texts.
    static const Zeile& StreckenKopf();
    static const std::array<int, 4>& StreckenBreiten();
    static const std::array<int, 4>& ErdreichBreiten();
    // The soil table: row 0 holds the titles as an ordinary row, rows 1 to 10 the table.
    static std::vector<Zeile> ErdreichZeilen();

private:
    void StreckeSetzen();         // KappaStreckeSetzen
    void DialogSetzen() override; // KappaDialogSetzen
    void WertGeaendert() override;
    void ListeGeaendert() override { StreckeSetzen(); }
    void WahlVergessen() override;
    void StreckeWaehlen(int zeile); // a row of the line list, 0 = the first
    void ErdreichWaehlen(int zeile); // a row of the soil table, 0 = its title row
    std::string Knopf(const char* muster) const;

    std::vector<Zeile> strecken_; // the line list below its title row
    int streckeZeile_ = -1;       // the line list's chosen row, -1 for none
    int erdreichZeile_ = -1;      // the soil table's chosen row
    std::string anzahl_;          // LabelAnzahl
    std::string streckeWahl_;     // LabelStreckeWahl
    std::string kappaWahl_;       // LabelKappaWahl
    std::string knopf_;           // ButtonKappa
};

template <class Ctl> void KappaWahl::GemeinsamZeigen(EditorView<Ctl>& v) const {
    v.close = close_;
    v.accepted = accepted_;
    v.messages = Messages();
    ControlView& quelle = v[Ctl::RGKappawahl];
    quelle.text = "Auswahl";
    // The file names no operator regions, so the first source is the table as such.
    quelle.items = {"Tabelle", "Tabele Erdreich/Versorgungsgebiet", "freie Eingabe"};
    quelle.itemIndex = quelle_;
    ControlView& frequenz = v[Ctl::RGFrequenz];
    frequenz.text = "FrequenzSystem/3.Netz";
    frequenz.items = {"16 2/3 Hz", "50 Hz"};
    frequenz.itemIndex = frequenz_;
    v[Ctl::GBStrecken].text = "Strecken";
    v[Ctl::LabelVorwahl].text = "Vorwahl";
    ControlView& filter = v[Ctl::EditStreckeVorwahl];
    filter.text = filter_;
    filter.rule = kFilterRegel;
    filter.caret = filterCaret_;
    v[Ctl::GBEingabe].text = "freie Eingabe";
    v[Ctl::LabelKappavorgabe].text = "Vorgabe";
    ControlView& vorgabe = v[Ctl::EditKappavorgabe];
    vorgabe.text = vorgabe_;
    vorgabe.rule = kVorgabeRegel;
    vorgabe.silver = vorgabeAbgelehnt_;
    vorgabe.caret = vorgabeCaret_;
    // Nothing chosen yet: the empty entry says so.
    if (vorgabeGehalten_.empty()) vorgabe.placeholder = "kein Wert";
    v[Ctl::LabelSiemens].text = "S/m";
    v[Ctl::ButtonKappa].text = "Übergabe";
}

} // namespace beb
