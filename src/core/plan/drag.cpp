// Dragging one part of an element with Alt and the left button, and the
// move-plan-part tool.
#include "core/plan/mouse_edit.h"

#include "core/plan/plan_document.h"
#include "core/plan/sheet_bounds.h"
#include "core/sheet/sheet_tools.h"

namespace beb {

namespace {
// Turns a rectangle stored relative to an element's origin into sheet coordinates; callers pass
// the element's Null as p.
TRect shifted(const TRect& r, const TPoint& p) { return {r.Left + p.X, r.Top + p.Y, r.Right + p.X, r.Bottom + p.Y}; }
} // namespace

// Chooses the one part to drag from the part number that the hit test left in the selected
// element, raises that part's Zieh flag and fills the overlay with its frame. ZiehEnde later finds
// the part by the same flag. Title block areas are considered only when no line, signal, TV or
// stamp is selected. Returns false when nothing can be dragged.
bool PlanInteraction::ZiehStart() {
    TSchriftfeld& sf = *doc_.Schriftfeld;
    const bool liste = doc_.GrafListe;
    bool* flag = nullptr;
    TAtom* element = nullptr;
    DragOverlay o;
    o.Ziel = TDarstellung::stPlan;

    const bool hatElement = sel_.MausStrecke || sel_.MausSig || sel_.MausTV || sel_.MausStempel;
    if (TStrecke* s = sel_.MausStrecke) {
        element = s;
        if (s->StreckeAnzeige == 1 && !liste) {
            flag = &s->ZiehStreckenDaten;
            o.ZP = s->FPoints;
        } else if (s->StreckeAnzeige == 3) {
            flag = &s->ZiehStreckenAnzeige;
            o.ZP = s->Bereich2;
        } else if (s->StreckeAnzeige == 4 && s->BildAk >= 0 && std::size_t(s->BildAk) < s->GlOLA.size()) {
            // BildAk is checked against GlOLA first, as it may point at no profile. The frame
            // spans three widths and three heights from the anchor: NAxOLA 100 with OLABreite 50
            // gives a right edge of 250.
            const TGlOLA& P = s->GlOLA[std::size_t(s->BildAk)];
            flag = &s->ZiehStreckenQuerprofil;
            o.ZP = {P.NAxOLA, P.NAyOLA, P.NAxOLA + 3 * P.OLABreite, P.NAyOLA + 3 * P.OLAHoehe};
        }
    } else if (TSignal* s = sel_.MausSig) {
        element = s;
        switch (s->SignalAnzeige) {
        case 1: flag = &s->ZiehSigStandort; o.ZP = shifted(s->FPoints, s->Null); break;
        case 2: flag = &s->ZiehSigkm; o.ZP = shifted(s->Bereichkm, s->Null); break;
        case 3: flag = &s->ZiehSigrFKurve; o.ZP = shifted(s->Bereich2, s->Null); break;
        // Bereich3 is taken as it stands, without adding Null; Ueberlappungen treats it the same
        // way.
        case 4: flag = &s->ZiehrFKabel; o.ZP = s->Bereich3; break;
        default: break;
        }
    } else if (TTeilVerb* v = sel_.MausTV) {
        element = v;
        // The frames the plan keeps for its layout (TTeilVerb::Anordnen).
        if (v->TVAnzeige == 1) {
            flag = &v->ZiehTVAbschnitt;
            o.ZP = v->FPoints;
        } else if (v->TVAnzeige == 2 && !liste) {
            flag = &v->ZiehTVStrom;
            o.ZP = v->Bereichkm;
        } else if (v->TVAnzeige == 3) {
            flag = &v->ZiehTVZWerte;
            o.ZP = v->Bereich2;
            // The same values have separate positions in the list and on the plan, so the overlay
            // must know which of the two is being dragged.
            o.Ziel = liste ? TDarstellung::stListe : TDarstellung::stPlan;
        }
    } else if (TStempel* z = sel_.MausStempel) {
        element = z;
        flag = &z->ZiehStempel;
        o.ZP = shifted(z->FPoints, z->Null);
    } else if (findGVTab_) {
        // The find mark is used up here, so the next start drags the table only if a mouse-down
        // has found it again.
        findGVTab_ = false;
        flag = &sf.ZiehGVTab;
        o.ZP = sf.Bereich2;
    } else if (findOSA_) {
        findOSA_ = false;
        flag = &sf.ZiehOSA;
        o.ZP = sf.Bereichkm;
    } else if (sf.SchriftfeldAnzeige == 4 && sf.GVIndex >= 0 && std::size_t(sf.GVIndex) < sf.GV.size()) {
        const TGesamtVerb& r = sf.GV[std::size_t(sf.GVIndex)];
        flag = &sf.ZiehGVAnzeige;
        // The row is a line at GVyAN, widened by 10 to both sides for a visible frame: GVyAN 200
        // gives 190 to 210. It moves only vertically because ZiehEnde adds nothing but dy to it.
        o.ZP = {r.GVx1AN, r.GVyAN - 10, r.GVx2AN, r.GVyAN + 10};
        o.NurSenkrecht = true;
    }
    // Clears title block flags that may still be set; otherwise ZiehEnde would shift the table or
    // the current-split area together with the element.
    if (hatElement) sf.ZiehGVTab = sf.ZiehOSA = false;
    if (!flag) {
        if (!hatElement) ui_.Timer(true);
        return false;
    }
    PlanDocument::TVAbdruecke vorher;
    // Must be taken before the drag mode, the mark and the flag change below, because
    // neuzeichnenNur is given it as the earlier state.
    if (!gezogenerTV()) vorher = doc_.TVZeichenAbdruecke();
    doc_.DragMode = TDragModes::dmZiehen;
    if (element && !element->Marked()) element->SetMarked(true);
    *flag = true;
    o.Aktiv = true;
    o.X = mausStartX_;
    o.Y = mausStartY_;
    overlay_ = o;
    ui_.Timer(true);
    // The drag mode changes how the dragged element draws, and nothing the
    // calculation reads.
    if (TTeilVerb* tv = gezogenerTV())
        neuzeichnenNur(tv, nullptr, false);
    else
        neuzeichnenNur(nullptr, &vorher, false);
    return true;
}

// Adds the drag distance to the anchor of the part whose Zieh flag is set and lowers that flag, so
// a second call moves nothing more. Parts limited to up and down movement ignore dx.
void PlanInteraction::ZiehEnde(std::int32_t dx, std::int32_t dy) {
    TSchriftfeld& sf = *doc_.Schriftfeld;
    // What is dragged stays on the sheet.
    const Blatt blatt{doc_.PlanmaxBreite, doc_.PlanmaxHoehe};
    // This has to run before the anchors change, so that they are moved by dx and dy as they stand
    // after the check.
    if (overlay_.Aktiv && AufBlattHalten(overlay_.ZP, blatt, dx, dy)) ui_.Hinweis(AmBlattrandGehalten(blatt));
    if (sf.ZiehGVTab) {
        sf.ZiehGVTab = false;
        sf.NAxGW += dx;
        sf.NAyGW += dy;
    }
    if (sf.ZiehOSA) {
        sf.ZiehOSA = false;
        // Both anchor pairs, SA and SB, move by the same distance, which keeps their position to
        // one another.
        sf.NAxSA += dx;
        sf.NAySA += dy;
        sf.NAxSB += dx;
        sf.NAySB += dy;
    }
    if (sf.ZiehGVAnzeige) {
        sf.ZiehGVAnzeige = false;
        if (sf.GVIndex >= 0 && std::size_t(sf.GVIndex) < sf.GV.size()) sf.GV[std::size_t(sf.GVIndex)].GVyAN += dy;
    }
    if (TStrecke* s = sel_.MausStrecke) {
        if (s->ZiehStreckenDaten) {
            s->ZiehStreckenDaten = false;
            s->BezText.x += dx;
            s->BezText.y += dy;
            s->RahmenSetzNeu();
        }
        if (s->ZiehStreckenAnzeige) {
            s->ZiehStreckenAnzeige = false;
            s->PlanStrecke.GleisX += dx;
            s->PlanStrecke.GleisY += dy;
            // GleisW moves along with GleisX, so the distance between them is kept: 100 and 300
            // with dx 20 become 120 and 320.
            s->PlanStrecke.GleisW += dx;
            s->RahmenSetzNeu();
        }
        if (s->ZiehStreckenQuerprofil) {
            s->ZiehStreckenQuerprofil = false;
            if (s->BildAk >= 0 && std::size_t(s->BildAk) < s->GlOLA.size()) {
                TGlOLA& P = s->GlOLA[std::size_t(s->BildAk)];
                P.NAxOLA += dx;
                P.NAyOLA += dy;
            }
        }
    }
    if (TSignal* s = sel_.MausSig) {
        if (s->ZiehSigStandort) {
            s->ZiehSigStandort = false;
            s->Null.X += dx;
            s->Null.Y += dy;
            s->RahmenSetzNeu();
        }
        if (s->ZiehSigkm) {
            s->ZiehSigkm = false;
            // Only the height changes, matching the up-and-down cursor that the hit test gives
            // this part.
            s->kmText.y += dy;
            s->RahmenSetzNeu();
        }
        if (s->ZiehSigrFKurve) {
            s->ZiehSigrFKurve = false;
            s->NAxrF += dx;
            s->NAyrF += dy;
            // The field strength shares the drag of the rF curve, so its anchor follows by the
            // same amount.
            s->NAxFeldStark += dx;
            s->NAyFeldStark += dy;
        }
        if (s->ZiehrFKabel) {
            s->ZiehrFKabel = false;
            s->SKabel.SigyRf += dy;
        }
    }
    if (TTeilVerb* v = sel_.MausTV) {
        if (v->ZiehTVAbschnitt) {
            v->ZiehTVAbschnitt = false;
            v->BezText.y += dy;
            v->RahmenSetzNeu();
        }
        if (v->ZiehTVStrom) {
            v->ZiehTVStrom = false;
            v->NAxIA += dx;
            v->NAyIA += dy;
        }
        if (v->ZiehTVZWerte) {
            v->ZiehTVZWerte = false;
            // Must agree with the target that ZiehStart chose: a drag in the list leaves the plan
            // position NAxZW, NAyZW alone, and the other way round.
            if (doc_.GrafListe) {
                v->NAxGL += dx;
                v->NAyGL += dy;
            } else {
                v->NAxZW += dx;
                v->NAyZW += dy;
            }
        }
    }
    if (TStempel* z = sel_.MausStempel) {
        if (z->ZiehStempel) {
            z->ZiehStempel = false;
            // The three ZeiL points, the origin and the text all get the same offset, so the stamp
            // keeps its shape. Leaving one out would distort it.
            z->ZeiL.ZeiMX += dx;
            z->ZeiL.ZeiMY += dy;
            z->ZeiL.ZeiAX += dx;
            z->ZeiL.ZeiAY += dy;
            z->ZeiL.ZeiCX += dx;
            z->ZeiL.ZeiCY += dy;
            z->Null.X += dx;
            z->Null.Y += dy;
            z->BezText.x += dx;
            z->BezText.y += dy;
            z->RahmenSetzNeu();
        }
    }
}

void PlanInteraction::SchiebenEnde(std::int32_t X, std::int32_t Y) {
    std::int32_t dx = X - mausStartX_, dy = Y - mausStartY_;
    // The move follows one axis only, the one with the longer distance: 30 and -12 become 30 and
    // 0. Equal distances such as 20 and 20 count as vertical and become 0 and 20.
    if (std::abs(dx) > std::abs(dy))
        dy = 0;
    else
        dx = 0;
    const std::int32_t x0 = mausStartX_, y0 = mausStartY_;
    // Every point beyond the cut moves; an overflowing title block stays
    // where it was (told when `fehler` is given), the elements still move.
    const auto schieben = [this, x0, y0](std::int32_t mx, std::int32_t my, std::string* fehler) {
        // The catch encloses only the title block, so the chains below are still moved after its
        // exception.
        try {
            GWSchieben(*doc_.Schriftfeld, x0, y0, mx, my);
        } catch (const std::exception& e) {
            if (fehler) *fehler = e.what();
        }
        for (TTeilVerb* p = TVChain::Tail(doc_.TVKette); p; p = p->FTVVorG) p->Schieben(x0, y0, mx, my);
        for (TGleis* p = GleisChain::Tail(doc_.GleisKette); p; p = p->FGEVorG) p->Schieben(x0, y0, mx, my);
        for (TSignal* p = SignalChain::Tail(doc_.Signalkette); p; p = p->FSIVorG) p->Schieben(x0, y0, mx, my);
        for (TStrecke* p = StreckeChain::Tail(doc_.StreckeKette); p; p = p->FStreckeVorG) p->Schieben(x0, y0, mx, my);
        for (TStempel* p = StempelChain::Tail(doc_.StempelKette); p; p = p->FStempelVorG) p->Schieben(x0, y0, mx, my);
    };
    // Nothing on the sheet is pushed off it, no part of an element either.
    if (SchiebenAufBlattHalten(doc_, [&](std::int32_t mx, std::int32_t my) { schieben(mx, my, nullptr); }, dx, dy))
        ui_.Hinweis(AmBlattrandGehalten({doc_.PlanmaxBreite, doc_.PlanmaxHoehe}));
    std::string fehler;
    schieben(dx, dy, &fehler);
    if (!fehler.empty()) ui_.Fehler(fehler);
    if (dx != 0 || dy != 0) {
        doc_.Changed = true;
        // What the move reaches is calculated, as after a drag: a TV's marks
        // lie where their kilometres fall between its boundaries as they
        // stand now, not shifted with them where only some of them moved.
        if (doc_.DatenRechnen || !doc_.DatenSetzen) {
            doc_.Recalculate();
            nachgezogen_ = true;
        }
    }
    // The tool switches itself off after one move, even one of zero length.
    einf_ = false;
    ui_.SchalterGeaendert();
}

} // namespace beb
