// The plan window's menu and tool-bar commands that decide something.
#include "core/plan/mouse_edit.h"

#include "core/plan/plan_document.h"

namespace beb {

void PlanInteraction::BerechnungAktiv() {
    // While the plan needs no multi-conductor calculation the switch stays on.
    // The check mark is !DatenSetzen, so the document holds the one truth.
    const bool checked = doc_.DatenRechnen ? true : doc_.DatenSetzen;
    // With DatenRechnen set, DatenSetzen ends up false whatever it was. Otherwise it flips: true
    // (calculation off) becomes false, and the rechnen() below then runs with the new value.
    doc_.DatenSetzen = !checked;
    if (!doc_.DatenRechnen) ui_.Pausenbild();
    rechnen();
    ui_.SchalterGeaendert();
    neuzeichnen();
}

void PlanInteraction::DruckGleis() {
    // A plan whose calculation is switched off is switched on and calculated before it prints.
    // From DatenSetzen true, BerechnungAktiv reaches false under either value of DatenRechnen, so
    // this call cannot switch the calculation off.
    if (doc_.DatenSetzen) BerechnungAktiv();
    ui_.Drucken();
}

void PlanInteraction::ProjekFormat() {
    doc_.Schriftfeld->SchriftfeldAnzeige = 5;
    // The preview centres on the sheet's lower right corner, where the title block lies.
    std::int32_t x = doc_.PlanmaxBreite, y = doc_.PlanmaxHoehe;
    // A cancelled dialog leaves before Changed is set and before a recalculation; only
    // SchriftfeldAnzeige keeps its 5.
    if (!dialogs_.editSchriftfeld(doc_, x, y)) return;
    nachDialog_ = true;
    ui_.Flaechengroesse();
    doc_.Changed = true;
    rechnen();
    neuzeichnen();
}

void PlanInteraction::ObjekteAlle() {
    sel_ = PlanSelection{};
    TElement gruppe = TElement::Nichts;
    TIDText id;
    ui_.AlleObjekte(doc_, gruppe, id);
    auto find = [&](auto* head, auto next) {
        for (auto* p = head; p; p = p->*next)
            if (p->FIndex == id) return p;
        // The null is cast to the pointer type of head because both returns of the lambda must
        // deduce the same type.
        return decltype(head)(nullptr);
    };
    TPoint at{};
    TAtom* e = nullptr;
    switch (gruppe) {
    case TElement::Gleis: e = sel_.MausGleis = find(doc_.GleisKette, &TGleis::FGENachF); break;
    case TElement::Signal: e = sel_.MausSig = find(doc_.Signalkette, &TSignal::FSINachF); break;
    case TElement::Strecke: e = sel_.MausStrecke = find(doc_.StreckeKette, &TStrecke::FStreckeNachF); break;
    case TElement::TVerb: e = sel_.MausTV = find(doc_.TVKette, &TTeilVerb::FTVNachF); break;
    case TElement::Stemp: e = sel_.MausStempel = find(doc_.StempelKette, &TStempel::FStempelNachF); break;
    default: break;
    }
    // Without a choice or a matching identifier the selection stays empty, as it was cleared at
    // the start.
    if (!e) return;
    sel_.PlanObjekt = gruppe;
    at = e->Null;
    doc_.DragMode = TDragModes::dmNichts;
    MausEdit(at.X, at.Y);
}

void PlanInteraction::ToolButtonSchieben() {
    einf_ = !einf_;
    ui_.Timer(einf_);
    ui_.SchalterGeaendert();
    if (einf_) neuzeichnen();
}

bool PlanInteraction::BerechnungAktivChecked() const { return !doc_.DatenSetzen; }

bool PlanInteraction::LageplanVisible() const { return doc_.GrafListe; }
bool PlanInteraction::LageplanChecked() const { return doc_.Skizze; }

void PlanInteraction::LageplanAnAus() { doc_.SkizzeZeigenSetzenAlle(doc_.Skizze); }

void PlanInteraction::GrafischeListe() {
    doc_.GrafListe = !doc_.GrafListe;
    doc_.Schriftfeld->GrafListeSp = doc_.GrafListe;
    doc_.Changed = true;
    // Switching the list in either direction also turns Skizze on, so leaving the list never ends
    // with the layout hidden. LageplanAnAus must come after this, since it hands the current
    // Skizze on to the elements.
    doc_.Skizze = true;
    doc_.Schriftfeld->SkizzeAnSp = true;
    LageplanAnAus();
    ui_.SchalterGeaendert();
    neuzeichnen();
}

void PlanInteraction::Lageplan() {
    doc_.Skizze = !doc_.Skizze;
    doc_.Schriftfeld->SkizzeAnSp = doc_.Skizze;
    doc_.Changed = true;
    LageplanAnAus();
    ui_.SchalterGeaendert();
    neuzeichnen();
}

void PlanInteraction::Geamtverbindungsanzeige() {
    // A view switch only: unlike Lageplan it leaves Changed alone.
    gvAnzeige_ = !gvAnzeige_;
    ui_.SchalterGeaendert();
    neuzeichnen();
}

void PlanInteraction::Profilanzeige() {
    profilanzeige_ = !profilanzeige_;
    ui_.SchalterGeaendert();
    neuzeichnen();
}

} // namespace beb
