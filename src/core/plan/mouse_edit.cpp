#include "core/plan/mouse_edit.h"

#include "core/plan/zoom.h"
#include "core/base/cp1252.h"
#include "core/base/binstream.h"
#include "core/dialogs/chooser.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/rescue_writer.h"
#include "core/plan/sheet_bounds.h"
#include "core/plan/ufw_import.h"
#include "core/sheet/sheet_tools.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <optional>
#include <string>
#include <vector>

namespace beb {

namespace {
template <class T> void toggle(T* e) {
    if (e) e->SetMarked(!e->Marked());
}
} // namespace

PlanInteraction::PlanInteraction(PlanDocument& doc, PlanUi& ui, ElementDialogs& dialogs, MessageService& msg)
    : doc_(doc), ui_(ui), dialogs_(dialogs), msg_(msg) {}

// --- mouse down ---------------------------------------------------------------

void PlanInteraction::MouseDown(MouseButton b, bool alt, std::int32_t X, std::int32_t Y) {
    const double zoom = doc_.FPlanZoom;
    doc_.DragMode = TDragModes::dmNichts;
    nurMarke_ = false;
    if (!ziehSprung_) {
        sel_ = PlanSelection{};
        const TitleBlockDragAreas areas =
            TitelblockZiehbereiche(*doc_.Schriftfeld, MapMousePos(X, zoom), MapMousePos(Y, zoom));
        findGVTab_ = areas.FindGVTab;
        findOSA_ = areas.FindOSA;
        if (BrauchtAuswahl(hit_, einf_)) {
            if (!KandidatWaehlen(hit_, ui_.Mehrfachauswahl(MehrfachauswahlDialog(hit_)))) return;
        }
        sel_ = KandidatAufloesen(doc_, hit_);
        if (alt && hit_.MFAnzahl >= 2) {
            // Pre-selection: the next press acts on this candidate.
            ziehSprung_ = true;
            hint_ = VorgewaehltHinweis(hit_);
            return;
        }
    }
    const std::int32_t x = MapMousePos(X, zoom), y = MapMousePos(Y, zoom);
    mausStartX_ = lastX_ = x;
    mausStartY_ = lastY_ = y;

    if (einf_) {
        // The move tool: lines through the pressed point.
        doc_.DragMode = TDragModes::dmSchieben;
        overlay_ = DragOverlay{};
        overlay_.Aktiv = true;
        overlay_.Schieben = true;
        overlay_.X = x;
        overlay_.Y = y;
        overlay_.dx = x;
        overlay_.dy = y;
        neuzeichnen();
        return;
    }
    if (b == MouseButton::Right) {
        if (sel_.PlanObjekt == TElement::Nichts) {
            doc_.DragMode = TDragModes::dmNeu;
            TElement gruppe = TElement::Nichts;
            TEArt art = doc_.WeSiBe;
            std::string t;
            if (ui_.NeuObjektAuswahl(gruppe, art, t)) {
                sel_.PlanObjekt = gruppe;
                doc_.WeSiBe = art;
            }
            MausNeu(lastX_, lastY_, t);
        }
        MausEdit(x, y);
    } else if (b == MouseButton::Left && alt) {
        ZiehStart();
        return;
    }
    nurMarke_ = b != MouseButton::Right;
    toggleMarked();
}

void PlanInteraction::toggleMarked() {
    // The title block, signals, lines and stamps are drawn anew every time;
    // a TV only when its fingerprint (its line's and signals' included)
    // changed, which a mark changes only for the TVs drawing the element.
    TAtom* e = nullptr;
    switch (sel_.PlanObjekt) {
    case TElement::Gleis: e = sel_.MausGleis; break;
    case TElement::Signal: e = sel_.MausSig; break;
    case TElement::Strecke: e = sel_.MausStrecke; break;
    case TElement::TVerb: e = sel_.MausTV; break;
    case TElement::Stemp: e = sel_.MausStempel; break;
    default: break;
    }
    const std::vector<TTeilVerb*> tvs = doc_.TVsMit(e);
    const PlanDocument::TVAbdruecke vorher = doc_.TVZeichenAbdruecke(tvs);
    toggle(e);
    doc_.NachAbdruckMarkieren(vorher, tvs);
    if (sel_.PlanObjekt == TElement::TVerb && sel_.MausTV) doc_.Geaendert(*sel_.MausTV);
    // A mark is no input of the calculation.
    if (!std::exchange(nachgezogen_, false)) doc_.NachziehenOhneEingaben();
    doc_.NurMarkierteGeaendert();
    ui_.Neuzeichnen();
}

void PlanInteraction::neuzeichnen() {
    if (!std::exchange(nachgezogen_, false)) doc_.Nachziehen();
    aufsBlatt();
    doc_.AllesGeaendert();
    ui_.Neuzeichnen();
}

void PlanInteraction::neuzeichnenNur(TTeilVerb* tv, const PlanDocument::TVAbdruecke* vorher, bool eingaben) {
    if (vorher) doc_.NachAbdruckMarkieren(*vorher);
    if (tv) doc_.Geaendert(*tv);
    if (!std::exchange(nachgezogen_, false)) {
        if (eingaben)
            doc_.Nachziehen();
        else
            doc_.NachziehenOhneEingaben();
    }
    if (eingaben) aufsBlatt();
    doc_.NurMarkierteGeaendert();
    ui_.Neuzeichnen();
}

void PlanInteraction::aufsBlatt() {
    // As opening the plan's file places them: an element an edit left
    // wholly off the sheet, and a box it left partly off it (a place typed
    // in a dialog, a smaller sheet, a table grown with its results), is
    // moved onto it now, not first when the file is opened again, and the
    // user is told.
    std::vector<std::string> hinweise;
    // A drag and the move tool hold the elements' frames on the sheet; a
    // dialog's places are typed.
    if (std::exchange(nachDialog_, false)) ElementeAufsBlatt(doc_, hinweise);
    if (!hinweise.empty()) {
        // A moved element's places, as after a move (the calculation puts a
        // TV's boundaries at its signals again).
        if (doc_.DatenRechnen || !doc_.DatenSetzen) doc_.Recalculate();
        else doc_.Nachziehen();
    }
    KaestenAufsBlatt(doc_, hinweise);
    if (hinweise.empty()) return;
    for (TTeilVerb* t = doc_.TVKette; t; t = t->FTVNachF) doc_.Geaendert(*t);
    std::string text;
    for (const std::string& h : hinweise) text += (text.empty() ? "" : "\n") + h;
    ui_.Hinweis(text);
}

TTeilVerb* PlanInteraction::gezogenerTV() const {
    // A TV's drawing reads only the TV (and its line and signals); the title
    // block is drawn anew every time.
    if (!sel_.MausTV || sel_.MausSig || sel_.MausStrecke || sel_.MausStempel || sel_.MausGleis) return nullptr;
    return sel_.MausTV;
}

// --- mouse move ---------------------------------------------------------------

void PlanInteraction::HinweisAuffrischen() {
    if (ziehSprung_ || doc_.DragMode == TDragModes::dmZiehen || doc_.DragMode == TDragModes::dmSchieben) return;
    ObjekteDrunter(doc_, hit_, mausPixX_, mausPixY_, mausAlt_, false);
    doc_.QuerAnTV = hit_.QuerAnTV;
    hint_ = KandidatenHinweis(hit_);
    cursor_ = FlaechenCursor(hit_, false, mausAlt_);
}

void PlanInteraction::MouseMove(bool alt, std::int32_t X, std::int32_t Y) {
    ObjekteDrunter(doc_, hit_, X, Y, alt, ziehSprung_);
    // The TV frame under the mouse is the one whose cross-section shows and
    // whose current case Shift steps.
    doc_.QuerAnTV = hit_.QuerAnTV;
    mausPixX_ = X;
    mausPixY_ = Y;
    mausAlt_ = alt;
    if (!ziehSprung_) hint_ = KandidatenHinweis(hit_);
    const double zoom = doc_.FPlanZoom;
    X = MapMousePos(X, zoom);
    Y = MapMousePos(Y, zoom);
    cursor_ = FlaechenCursor(hit_, ziehSprung_, alt);
    mausX_ = X;
    mausY_ = Y;
    std::int32_t dx = X - mausStartX_, dy = Y - mausStartY_;

    if (doc_.DragMode == TDragModes::dmZiehen) {
        doc_.Changed = true;
        bool senkrecht = false;
        if (sel_.MausSig && (sel_.MausSig->ZiehSigkm || sel_.MausSig->ZiehrFKabel)) senkrecht = true;
        if (sel_.MausTV && sel_.MausTV->ZiehTVAbschnitt) senkrecht = true;
        if (senkrecht) {
            dx = 0;
            X = mausStartX_;
        }
        overlay_.X = X;
        overlay_.Y = Y;
        overlay_.dx = overlay_.NurSenkrecht ? 0 : dx;
        overlay_.dy = dy;
    } else if (doc_.DragMode == TDragModes::dmSchieben) {
        // One axis only: the larger offset wins, a tie moves vertically.
        if (std::abs(dx) > std::abs(dy)) {
            dy = 0;
            Y = mausStartY_;
        } else {
            dx = 0;
            X = mausStartX_;
        }
        overlay_.X = X;
        overlay_.Y = Y;
        overlay_.dx = dx;
        overlay_.dy = dy;
    }
    lastX_ = X;
    lastY_ = Y;
    ui_.OverlayNeuzeichnen();
}

// --- mouse up -----------------------------------------------------------------

void PlanInteraction::MouseUp(std::int32_t X, std::int32_t Y) {
    ui_.Timer(false);
    const double zoom = doc_.FPlanZoom;
    X = MapMousePos(X, zoom);
    Y = MapMousePos(Y, zoom);
    ziehSprung_ = false;
    const TDragModes mode = doc_.DragMode;
    const bool bewegt = X != mausStartX_ || Y != mausStartY_;
    // A drop of another element than a TV changes the TVs it draws with.
    PlanDocument::TVAbdruecke vorher;
    if (mode == TDragModes::dmZiehen && !gezogenerTV()) vorher = doc_.TVZeichenAbdruecke();
    // A signal moved sideways moves the boundaries of the TVs bound to it.
    TSignal* const seitlich = mode == TDragModes::dmZiehen && sel_.MausSig && sel_.MausSig->ZiehSigStandort &&
                                      X != mausStartX_ ? sel_.MausSig : nullptr;
    if (mode == TDragModes::dmZiehen) ZiehEnde(X - mausStartX_, Y - mausStartY_);
    if (seitlich) {
        // What the drop reaches is calculated, as after the signal's dialog:
        // the TVs that read the signal, with the calculation's switches.
        nachgezogen_ = false;
        doc_.RecalculateSignale({TVCalcContext::NameVon(*seitlich)}, {seitlich});
        nachgezogen_ = true;
    }
    if (mode == TDragModes::dmSchieben) SchiebenEnde(X, Y);
    doc_.DragMode = TDragModes::dmNichts;
    overlay_ = DragOverlay{};
    // A drop that moved something is an edit like a dialog's OK: a crash
    // after it must not lose the move.
    if ((mode == TDragModes::dmZiehen || mode == TDragModes::dmSchieben) && bewegt) rettungSchreiben();
    // A click that marks, or a drag let go where it began, changes nothing
    // the calculation reads: the plan stays calculated as it stands, and the
    // next dialog need not compute it whole.
    const bool eingaben = mode == TDragModes::dmZiehen ? bewegt : !(mode == TDragModes::dmNichts && nurMarke_);
    if (mode == TDragModes::dmSchieben)
        neuzeichnen();
    else if (mode == TDragModes::dmZiehen && !gezogenerTV())
        neuzeichnenNur(nullptr, &vorher, eingaben);
    else
        neuzeichnenNur(mode == TDragModes::dmZiehen ? gezogenerTV() : nullptr, nullptr, eingaben);
}

// --- creating -----------------------------------------------------------------

void PlanInteraction::MausNeu(std::int32_t x, std::int32_t y, const std::string& t0) {
    // As the chooser's field shows it: a name from elsewhere is held to the
    // same rule, so the window never keeps a name its file cannot store.
    const std::string t = FieldEnter(kChooserNameRule, t0).text;
    neuCaption_.clear();
    switch (sel_.PlanObjekt) {
    case TElement::Gleis: {
        TGleis* g = doc_.NewGleis();
        g->SetMarked(true);
        g->Null = {x, y};
        g->BezText.t = t;
        g->WeArt = doc_.WeSiBe;
        g->SetFFIndex(doc_.NeuerGleisIndex());
        g->WeichenArtSetzen();
        sel_.MausGleis = g;
        break;
    }
    case TElement::Signal: {
        TSignal* s = doc_.NewSignal();
        s->SetMarked(true);
        s->Null = {x, y};
        s->BezText.t = t;
        s->SiArt = doc_.WeSiBe;
        s->SetFFIndex(doc_.NeuerSignalIndex());
        neuCaption_ = "Signal/KV/Achszähler " + s->FIndex + " " + s->BezText.t + " ändern" + " (" +
                      std::to_string(doc_.SignalZaehler) + ")";
        s->SignalArtSetzen();
        sel_.MausSig = s;
        break;
    }
    case TElement::Strecke: {
        TStrecke* s = doc_.NewStrecke();
        s->BezText.x = 30;
        s->BezText.y = y;
        s->SetFFIndex(doc_.NeuerStreckeIndex());
        // Its frame where it stands, as reading the plan sets it: the window
        // hits and highlights it there.
        s->RahmenSetzNeu();
        neuCaption_ = "Strecke " + s->FIndex + " " + s->BezText.t + " ändern " + " (" +
                      std::to_string(doc_.StreckeZaehler) + ")";
        sel_.MausStrecke = s;
        break;
    }
    case TElement::TVerb: {
        TTeilVerb* v = doc_.NewTV();
        v->ZiehTVAbschnitt = v->ZiehTVZWerte = v->ZiehTVStrom = false;
        v->BezText.t = t;
        v->BezText.x = 30;
        v->BezText.y = y;
        v->SetFFIndex(doc_.NeuerTVIndex());
        neuCaption_ = "Teilverbindung " + v->FIndex + " " + v->BezText.t + " ändern" + " (" +
                      std::to_string(doc_.TVZaehler) + ")";
        v->StrombilderIst = true;
        ++doc_.TVNrmax;
        doc_.TVIst.resize(std::size_t(std::max(doc_.TVNrmax, 0)), false);
        if (!doc_.TVIst.empty()) doc_.TVIst.back() = true;
        v->TV = cutChars(std::to_string(doc_.TVNrmax), 4);
        v->RahmenSetzNeu();
        sel_.MausTV = v;
        break;
    }
    case TElement::Stemp: {
        TStempel* z = doc_.NewStempel();
        z->Null = {x, y};
        z->BezText.x = x;
        z->BezText.y = y;
        z->ZeiArt = doc_.WeSiBe;
        z->SetFFIndex(doc_.NeuerStempelIndex());
        neuCaption_ = "Stempel " + z->FIndex + " " + z->BezText.t + " ändern " + " (" +
                      std::to_string(doc_.StempelZaehler) + ")";
        switch (z->ZeiArt) {
        case TEArt::Anmerkung: z->BezText.t = "Anmerkung-" + std::to_string(doc_.StempelZaehler); break;
        case TEArt::UfwGleis: z->BezText.t = cutChars("OltgGleis-" + t, kChooserNameRule.capacity); break;
        case TEArt::UfwSp: z->BezText.t = cutChars("Speiseltg-" + t, kChooserNameRule.capacity); break;
        case TEArt::Sammelschiene: z->BezText.t = cutChars("SSS-" + t, kChooserNameRule.capacity); break;
        default: break;
        }
        z->StempelArtSetzen();
        sel_.MausStempel = z;
        break;
    }
    case TElement::UfwRein: {
        // No element of its own: the sketch's stamps join the stamp chain.
        doc_.DragMode = TDragModes::dmNichts;
        const std::string path = ui_.SkizzeDateiWaehlen();
        if (path.empty()) break;
        std::string error;
        std::vector<std::string> hinweise;
        if (!SkizzeLaden(doc_, path, TPoint{x, y}, error, hinweise)) {
            ui_.Fehler(error);
            break;
        }
        if (!hinweise.empty()) msg_.show(SkizzeHinweisText(path, hinweise), MsgKind::Warning);
        rettungSchreiben();
        neuzeichnen();
        break;
    }
    case TElement::Nichts: doc_.DragMode = TDragModes::dmNichts; break;
    default: break;
    }
}

// --- editing ------------------------------------------------------------------

std::vector<std::string> OberleitungsListe(const PlanDocument& doc) {
    std::vector<std::string> l;
    for (const TTeilVerb* v = doc.TVKette; v; v = v->FTVNachF)
        if (std::find(l.begin(), l.end(), v->FahrltgKBez) == l.end()) l.push_back(v->FahrltgKBez);
    return l;
}

bool RettungsdateiSchreiben(PlanDocument& doc, std::string& error) {
    if (doc.Dateiretter.empty()) return true; // no place for one: said once at start-up
    // The plan's own save state must not change: the rescue file is no save.
    const bool changed = doc.Changed;
    // The rescue file's name is fixed and its folder may be shared: a link
    // planted there is replaced, never written through.
    const bool ok = DateiAbSpeichern(doc, doc.Dateiretter, error, Links::Replace);
    doc.Changed = changed;
    return ok;
}

void PlanInteraction::rettungSchreiben() {
    // Edits before the window is idle again share one write.
    rettungOffen_ = true;
    if (!ui_.RettungImLeerlauf()) RettungJetzt();
    doc_.Changed = true;
}

void PlanInteraction::RettungJetzt() {
    if (!rettungOffen_) return;
    rettungOffen_ = false;
    if (doc_.Dateiretter.empty()) return; // no place for one: said once at start-up
    std::string error;
    if (!schreiber_) {
        rettungMelden(RettungsdateiSchreiben(doc_, error) ? std::string() : error);
        return;
    }
    // The bytes are made here, where the plan is edited; the disk is the
    // writer's.
    std::vector<std::uint8_t> bytes;
    try {
        bytes = WritePlan(doc_, schreiber_->Raum());
    } catch (const std::exception& e) {
        rettungMelden(e.what());
        return;
    }
    schreiber_->Schreiben(doc_.Dateiretter, std::move(bytes));
}

void PlanInteraction::RettungsErgebnis() {
    if (!schreiber_) return;
    if (const std::optional<std::string> e = schreiber_->Ergebnis()) rettungMelden(*e);
}

void PlanInteraction::RettungAbschliessen(bool melden) {
    RettungJetzt();
    if (!schreiber_) return;
    schreiber_->Warten();
    if (melden) RettungsErgebnis();
}

void PlanInteraction::rettungMelden(const std::string& error) {
    if (error.empty()) {
        rettungsFehler_.clear();
    } else if (error != rettungsFehler_) {
        // Told once; the same failure after every dialog would only nag.
        rettungsFehler_ = error;
        ui_.Fehler("Rettungsdatei " + doc_.Dateiretter + ": " + error);
    }
}

// The dialogs compute what they show with the calculation on; the plan
// follows unless the user switched the calculation off.
void PlanInteraction::recalcIfOn() {
    if (doc_.DatenRechnen || !doc_.DatenSetzen) rechnen();
}

void PlanInteraction::rechnen() {
    nachgezogen_ = false;
    doc_.Recalculate();
    nachgezogen_ = true;
}

namespace {
// Appends a new element, unlinks one marked for deletion.
template <class T, class Add, class Raus>
void nachDialogKette(PlanDocument& doc, T* e, bool tot, Add add, Raus raus) {
    if (doc.DragMode == TDragModes::dmNeu) {
        if (!tot) add(e);
    } else if (doc.DragMode == TDragModes::dmNichts && tot) {
        raus(e);
    }
}
} // namespace

void PlanInteraction::MausEdit(std::int32_t x, std::int32_t y) {
    nachDialog_ = true;
    DialogRequest r;
    r.Caption = neuCaption_;
    neuCaption_.clear();
    r.x = x;
    r.y = y;
    r.Neu = doc_.DragMode == TDragModes::dmNeu;
    PlanDocument& d = doc_;
    switch (sel_.PlanObjekt) {
    case TElement::Gleis: {
        TGleis* g = sel_.MausGleis;
        if (!g) return;
        r.Zaehler = d.GleisZaehler;
        if (!dialogs_.editGleis(*g, d, r)) return;
        if (d.DragMode == TDragModes::dmNeu && g->FIndex != "tot") d.GEAdd(g);
        rettungSchreiben();
        if (d.DragMode == TDragModes::dmNichts && g->BezText.t == "tot") d.GEListeRaus(g);
        d.DatenSetzen = false;
        break;
    }
    case TElement::Signal: {
        TSignal* s = sel_.MausSig;
        if (!s) return;
        r.Zaehler = d.SignalZaehler;
        // The signal is drawn anew every time; the TVs whose drawing the
        // dialog and the calculation changed show against their fingerprints.
        // A plan calculated as it stands needs after the dialog only the TVs
        // that read the signal (under its names before and after) and those
        // their cables reach, and only those and the TVs drawing the signal
        // can change; otherwise every TV is calculated and compared.
        const bool eng = d.RechnungAktuell();
        std::vector<TVCalcContext::SignalName> namen{TVCalcContext::NameVon(*s)};
        auto betroffen = [&] {
            std::vector<TTeilVerb*> v = TVCalcContext::TVsDieLesen(namen, d.TVKette, d.Signalkette);
            for (TTeilVerb* t : d.TVsMit(s)) v.push_back(t);
            return v;
        };
        const PlanDocument::TVAbdruecke vorher = eng ? d.TVZeichenAbdruecke(betroffen()) : d.TVZeichenAbdruecke();
        const SignalEingaben eingabenVorher = SignalEingabenVon(*s);
        if (!dialogs_.editSignal(*s, d, r)) return;
        nachDialogKette(d, s, s->Signaltot, [&](TSignal* e) { d.SIAdd(e, msg_); },
                        [&](TSignal* e) { d.SIListeRaus(e); });
        if (!eng) {
            recalcIfOn();
            rettungSchreiben();
            neuzeichnenNur(nullptr, &vorher);
            return;
        }
        namen.push_back(TVCalcContext::NameVon(*s));
        const bool gleich =
            !s->Signaltot && d.DragMode != TDragModes::dmNeu && SignalEingabenVon(*s) == eingabenVorher;
        std::vector<TTeilVerb*> gerechnet;
        if ((d.DatenRechnen || !d.DatenSetzen) && !(gleich && d.RechnungAktuell())) {
            nachgezogen_ = false;
            const auto v = d.RecalculateSignale(namen, {s});
            nachgezogen_ = true;
            if (!v) {
                // The whole plan was calculated: every TV may have changed.
                if (!gleich) rettungSchreiben();
                neuzeichnen();
                return;
            }
            gerechnet = *v;
        } else if (!d.RechnungAktuell()) {
            // The dialog's own calculations (with the calculation on, while
            // the plan has it off) changed what every TV holds.
            if (!gleich) rettungSchreiben();
            neuzeichnen();
            return;
        }
        std::vector<TTeilVerb*> nun = betroffen();
        nun.insert(nun.end(), gerechnet.begin(), gerechnet.end());
        d.NachAbdruckMarkieren(vorher, nun);
        // A dialog left with nothing changed writes no rescue file, and the
        // plan is not called changed; its calculation still holds.
        if (!gleich) rettungSchreiben();
        if (gleich && !nachgezogen_) {
            d.NachziehenOhneEingaben();
            nachgezogen_ = true;
        }
        neuzeichnenNur(nullptr);
        return;
    }
    case TElement::Strecke: {
        TStrecke* s = sel_.MausStrecke;
        if (!s) return;
        r.Zaehler = d.StreckeZaehler;
        const PlanDocument::TVAbdruecke vorher = d.TVZeichenAbdruecke();
        if (!dialogs_.editStrecke(*s, d, r)) return;
        nachDialogKette(d, s, s->Strecketot, [&](TStrecke* e) { d.StreckeAdd(e); },
                        [&](TStrecke* e) { d.StreckeListeRaus(e); });
        recalcIfOn();
        rettungSchreiben();
        neuzeichnenNur(nullptr, &vorher);
        return;
    }
    case TElement::TVerb: {
        TTeilVerb* v = sel_.MausTV;
        if (!v) return;
        r.Zaehler = d.TVZaehler;
        // Which TVs' drawings the dialog and the calculation change shows
        // against their fingerprints from before the dialog. On a plan
        // calculated as it stands, the dialog's whole calculation at its
        // opening changes no other TV's results, and after an edit of the TV
        // alone only the TVs computed with it can change: only its own print
        // is taken, and those computed are marked.
        const bool nurTV = d.DragMode == TDragModes::dmNichts;
        const bool eng = nurTV && d.RechnungAktuell();
        PlanDocument::TVAbdruecke vorher;
        if (nurTV) vorher = eng ? d.TVZeichenAbdruecke(std::vector<TTeilVerb*>{v}) : d.TVZeichenAbdruecke();
        const std::uint64_t oeffnungen = d.TVDialogOeffnungen();
        if (!dialogs_.editTV(*v, d, r, OberleitungsListe(d))) return;
        const bool dieserDialog = d.TVDialogOeffnungen() == oeffnungen + 1;
        const bool rechnen = d.DatenRechnen || !d.DatenSetzen;
        // gerechnet: the TVs computed after the dialog, none where the whole
        // plan was.
        auto markieren = [&](const std::optional<std::vector<TTeilVerb*>>& gerechnet) {
            if (!eng) {
                neuzeichnenNur(v, &vorher);
            } else if (!gerechnet || !d.RechnungAktuell()) {
                // The whole plan calculated, or the dialog's calculation with
                // other switches than the plan's left in it.
                neuzeichnen();
            } else {
                std::vector<TTeilVerb*> nun{v};
                nun.insert(nun.end(), gerechnet->begin(), gerechnet->end());
                d.NachAbdruckMarkieren(vorher, nun);
                neuzeichnenNur(v);
            }
        };
        if (nurTV && dieserDialog && d.TVDialogUnveraendert()) {
            // Left with nothing changed: no rescue file, and the plan is not
            // called changed. The TV went back to what it held before the
            // dialog's calculation: on a plan calculated as it stands, what
            // the whole calculation gives; otherwise (a drag calculates
            // nothing) it is computed with its reach as after an edit.
            std::optional<std::vector<TTeilVerb*>> gerechnet = std::vector<TTeilVerb*>{};
            if (rechnen && !(eng && d.RechnungAktuell())) {
                nachgezogen_ = false;
                gerechnet = d.RecalculateTV(*v);
                nachgezogen_ = true;
            } else if (eng && !nachgezogen_) {
                d.NachziehenOhneEingaben();
                nachgezogen_ = true;
            }
            markieren(gerechnet);
            return;
        }
        nachDialogKette(d, v, v->TVtot, [&](TTeilVerb* e) { d.TVAdd(e); }, [&](TTeilVerb* e) { d.TVListeRaus(e); });
        rettungSchreiben();
        // The dialog calculated the whole plan when it opened and kept it as
        // OK gives it since: after an edit of the TV alone, computing the TV
        // with the TVs its edits can reach gives what the whole calculation
        // gives. A TV added, deleted or edited with other elements (its
        // signals moved) is calculated with the whole plan.
        std::optional<std::vector<TTeilVerb*>> gerechnet;
        if (nurTV && !v->TVtot && dieserDialog && d.TVDialogNurTV()) {
            if (rechnen) {
                nachgezogen_ = false;
                gerechnet = d.RecalculateTV(*v);
                nachgezogen_ = true;
            }
        } else {
            recalcIfOn();
        }
        if (nurTV && !v->TVtot) {
            markieren(gerechnet);
            return;
        }
        break;
    }
    case TElement::SSSfeld: {
        std::int32_t cx = x, cy = y;
        if (!dialogs_.editSchriftfeld(d, cx, cy)) return;
        ui_.Flaechengroesse();
        rettungSchreiben();
        recalcIfOn();
        break;
    }
    case TElement::Stemp: {
        TStempel* z = sel_.MausStempel;
        if (!z) return;
        for (TStempel* p = d.StempelKette; p; p = p->FStempelNachF)
            if (p->Marked()) p->SetMarked(false);
        r.Zaehler = d.StempelZaehler;
        if (!dialogs_.editStempel(*z, d, r)) return;
        nachDialogKette(d, z, z->Stempeltot, [&](TStempel* e) { d.StempelAdd(e); },
                        [&](TStempel* e) { d.StempelListeRaus(e); });
        rettungSchreiben();
        // Stamps are drawn anew every time, and no TV draws one.
        neuzeichnenNur(nullptr);
        return;
    }
    default: return;
    }
    neuzeichnen();
}

// --- overlay ------------------------------------------------------------------

void PlanInteraction::PaintOverlay(Canvas& c, double zoom, std::int32_t xPos, std::int32_t yPos,
                                   std::int32_t xPosQuer) const {
    const TSchriftfeld& s = *doc_.Schriftfeld;
    Zeiger(s, c, TDarstellung::stPlan, mausX_, mausY_, xPos, yPos, gvAnzeige_, doc_.DatenSetzen, doc_.DatenRechnen);
    if (TTeilVerb* q = doc_.QuerAnTV; q && profilanzeige_ && q->Marked())
        q->QuerfeldZeiger(c, zoom, TDarstellung::stPlan, mausPixX_, mausPixY_, xPosQuer, yPos, gvAnzeige_, 5);
    if (!overlay_.Aktiv) return;
    const std::int32_t b = doc_.PlanmaxBreite, h = doc_.PlanmaxHoehe;
    if (overlay_.Schieben) {
        Schieben(s, c, zoom, TDarstellung::stPlan, overlay_.X, overlay_.Y, overlay_.dx, overlay_.dy, mausStartX_,
                 mausStartY_, b, h);
    } else if (overlay_.NurSenkrecht) {
        Ziehen(s, c, zoom, overlay_.Ziel, overlay_.X, overlay_.Y, 0, overlay_.dy, overlay_.X, mausStartY_, b, h,
               overlay_.ZP);
    } else {
        Ziehen(s, c, zoom, overlay_.Ziel, overlay_.X, overlay_.Y, overlay_.dx, overlay_.dy, mausStartX_, mausStartY_,
               b, h, overlay_.ZP);
    }
}

} // namespace beb
