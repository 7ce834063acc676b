#include "core/plan/multiselect.h"

#include "core/base/cp1252.h"
#include "core/plan/plan_document.h"

namespace beb {

namespace {
std::string nummer(const TAtom& e) { return copyChars(e.FIndex, 3, 1000); }

// The list's kind prefix: as the signal's own, but a cable distributor's
// "KV" runs into the name.
std::string artText(TEArt a) { return a == TEArt::Kabelvert ? std::string("KV") : TSignal::SigArt(a); }
} // namespace

MfachListen MfachFuellen(const PlanDocument& doc) {
    MfachListen l;
    for (const TTeilVerb* p = doc.TVKette; p; p = p->FTVNachF) l.TV.push_back(nummer(*p) + " - TV " + p->BezText.t);
    for (const TGleis* p = doc.GleisKette; p; p = p->FGENachF) l.Gleis.push_back(nummer(*p) + " - " + p->BezText.t);
    for (const TSignal* p = doc.Signalkette; p; p = p->FSINachF)
        l.Signal.push_back(nummer(*p) + " - " + artText(p->SiArt) + p->BezText.t);
    for (const TStrecke* p = doc.StreckeKette; p; p = p->FStreckeNachF)
        l.Strecke.push_back(nummer(*p) + " - " + p->BezText.t);
    for (const TStempel* p = doc.StempelKette; p; p = p->FStempelNachF) {
        std::string t = nummer(*p) + " - ";
        if (p->BezText.ist)
            t += p->BezText.t;
        else if (p->StStammBez == "Stamm")
            t += "ausgeschaltet (" + p->BezText.t + ")";
        else
            t += "(" + p->BezText.t + ")";
        l.Stempel.push_back(t);
    }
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
    if (strich > 0) deleteChars(bez, strich - 1, 10);
    a.MBez = cutChars(prefix + bez, kIDTextCap);
    const long p = posChars("-", a.MWahl);
    deleteChars(a.MWahl, 1, p + 1);
    a.Knopf = vor + a.MWahl + " ändern";
}

} // namespace beb
