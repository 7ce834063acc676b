/*
 * Builds the entry texts for the five element chains of a plan and keeps track of the one entry
 * chosen among them. Opening the editor walks the chains once and stores texts and identifiers in
 * parallel lists, so later clicks work on that snapshot and not on the plan. A click records list,
 * row and identifier and derives the button caption from the entry text. The view is rebuilt from
 * this state on request, and the result is handed out only after an accepting close.
 */
#include "core/plan/multiselect.h"

#include "core/base/cp1252.h"
#include "core/plan/plan_document.h"

namespace beb {

namespace {
std::string nummer(const TAtom& e) { return copyChars(e.FIndex, 3, 1000); }

// The list's kind prefix: as the signal's own, but a cable distributor's
// "KV" runs into the name.
std::string artText(TEArt a) { return a == TEArt::Kabelvert ? std::string("KV") : TSignal::SigArt(a); }

// The entries of every list and, row by row, the identifiers of their elements.
void Fuellen(const PlanDocument& doc, MfachListen& l, MfachListen& ids) {
    // Text and identifier are pushed in the same pass, so a row number means the same element in
    // both lists; skipping or sorting entries in only one of them would make a click choose the
    // wrong element.
    for (const TTeilVerb* p = doc.TVKette; p; p = p->FTVNachF) {
        l.TV.push_back(nummer(*p) + " - TV " + p->BezText.t);
        ids.TV.push_back(p->FIndex);
    }
    for (const TGleis* p = doc.GleisKette; p; p = p->FGENachF) {
        l.Gleis.push_back(nummer(*p) + " - " + p->BezText.t);
        ids.Gleis.push_back(p->FIndex);
    }
    for (const TSignal* p = doc.Signalkette; p; p = p->FSINachF) {
        l.Signal.push_back(nummer(*p) + " - " + artText(p->SiArt) + p->BezText.t);
        ids.Signal.push_back(p->FIndex);
    }
    for (const TStrecke* p = doc.StreckeKette; p; p = p->FStreckeNachF) {
        l.Strecke.push_back(nummer(*p) + " - " + p->BezText.t);
        ids.Strecke.push_back(p->FIndex);
    }
    for (const TStempel* p = doc.StempelKette; p; p = p->FStempelNachF) {
        // Three forms, for number 012 and text Abc: "012 - Abc" when BezText.ist is set, otherwise
        // "012 - ausgeschaltet (Abc)" for a "Stamm", and "012 - (Abc)" for the rest.
        std::string t = nummer(*p) + " - ";
        if (p->BezText.ist)
            t += p->BezText.t;
        else if (p->StStammBez == "Stamm")
            t += "ausgeschaltet (" + p->BezText.t + ")";
        else
            t += "(" + p->BezText.t + ")";
        l.Stempel.push_back(t);
        ids.Stempel.push_back(p->FIndex);
    }
}

// Each list with its group and its entries among the lists.
struct Liste {
    MfachCtl ctl;
    MfachCtl label;
    const char* text;
    TElement gruppe;
    // A member pointer, so that one table row reaches the texts in listen_ and the identifiers in
    // ids_ alike.
    std::vector<std::string> MfachListen::*eintraege;
};
constexpr Liste kListen[] = {
    {MfachCtl::LBSignal, MfachCtl::LabelSignale, "Signale", TElement::Signal, &MfachListen::Signal},
    {MfachCtl::LBStrecke, MfachCtl::LabelStrecken, "Strecken", TElement::Strecke, &MfachListen::Strecke},
    {MfachCtl::LBTV, MfachCtl::LabelTV, "TV", TElement::TVerb, &MfachListen::TV},
    {MfachCtl::LBGleis, MfachCtl::LabelGleise, "Gleise, Weichen (deaktiviert)", TElement::Gleis, &MfachListen::Gleis},
    {MfachCtl::LBStempel, MfachCtl::LabelStempel, "Anmerkung, Linien und Vierecke", TElement::Stemp,
     &MfachListen::Stempel},
};

// Null for labels, the button and Count; Klick dereferences the result unchecked, so Choose tests
// it first.
const Liste* ListeVon(MfachCtl c) {
    for (const Liste& l : kListen)
        if (l.ctl == c) return &l;
    return nullptr;
}
} // namespace

MfachListen MfachFuellen(const PlanDocument& doc) {
    MfachListen l, ids;
    Fuellen(doc, l, ids);
    return l;
}

void MfachKlick(MfachAuswahl& a, TElement gruppe, const std::string& text) {
    const char* prefix = "";
    std::string vor;
    switch (gruppe) {
    case TElement::Signal: prefix = "SI"; break;
    case TElement::Strecke: prefix = "ST"; vor = "Strecke "; break;
    case TElement::TVerb: prefix = "TV"; vor = "Teilverbindung "; break;
    case TElement::Gleis: prefix = "GL"; vor = "Gleis oder Weiche "; break;
    case TElement::Stemp: prefix = "ZE"; vor = "Anmerkung, Linie oder Viereck "; break;
    default: return;
    }
    a.MWahl = text;
    a.MAuswahl = gruppe;
    std::string bez = cutChars(a.MWahl, kIDTextCap);
    const long strich = posChars("-", bez);
    // With "012 - TV Abc" the hyphen is character 5, so deletion starts at the blank before it and
    // leaves "012"; the prefix then makes MBez "TV012".
    if (strich > 0) deleteChars(bez, strich - 1, 10);
    a.MBez = cutChars(prefix + bez, kIDTextCap);
    const long p = posChars("-", a.MWahl);
    // Removes number, hyphen and the blank after it: "012 - TV Abc" loses 6 characters and the
    // caption becomes "Teilverbindung TV Abc ändern".
    deleteChars(a.MWahl, 1, p + 1);
    a.Knopf = vor + a.MWahl + " ändern";
}

// --- the editor ---------------------------------------------------------------

void MfachEditor::Open(const PlanDocument& doc) {
    listen_ = {};
    ids_ = {};
    Fuellen(doc, listen_, ids_);
    auswahl_ = {};
    list_ = MfachCtl::Count;
    row_ = -1;
    id_.clear();
    close_ = accepted_ = false;
}

void MfachEditor::Choose(MfachCtl c, int index, const std::string&) {
    close_ = false;
    if (ListeVon(c)) Klick(c, index);
}

void MfachEditor::Klick(MfachCtl list, int row) {
    const Liste& l = *ListeVon(list);
    const std::vector<std::string>& eintraege = listen_.*l.eintraege;
    // A row outside the list, such as -1, leaves the earlier choice standing.
    if (row < 0 || std::size_t(row) >= eintraege.size()) return;
    MfachKlick(auswahl_, l.gruppe, eintraege[std::size_t(row)]);
    list_ = list;
    row_ = row;
    // The element itself, not the number read back from its entry: the
    // entry shows only the number, whatever the identifier's prefix.
    id_ = (ids_.*l.eintraege)[std::size_t(row)];
}

void MfachEditor::Click(MfachCtl c) {
    close_ = false;
    if (c == MfachCtl::ButtonWahlOk) Close(CloseWay::Ok);
}

void MfachEditor::Close(CloseWay how) {
    close_ = true;
    accepted_ = how == CloseWay::Ok || how == CloseWay::Enter;
}

EditorView<MfachCtl> MfachEditor::View() const {
    EditorView<MfachCtl> v;
    v.caption = kCaption;
    v.messages = Messages();
    v.close = close_;
    v.accepted = accepted_;
    for (const Liste& l : kListen) {
        v[l.label].text = l.text;
        v[l.ctl].items = listen_.*l.eintraege;
        // Only the list clicked last shows a selected row, which keeps the choice single across
        // all lists.
        v[l.ctl].itemIndex = l.ctl == list_ ? row_ : -1;
    }
    v[MfachCtl::ButtonWahlOk].text = auswahl_.Knopf;
    return v;
}

MfachErgebnis MfachEditor::Result() const {
    // The button also closes as accepted when nothing was clicked; list_ is then still Count and
    // the result stays empty.
    if (!accepted_ || list_ == MfachCtl::Count) return {};
    return {auswahl_.MAuswahl, id_};
}

} // namespace beb
