#pragma once
// The plan window's interaction: what a mouse press, move or release, a menu
// command or a tool button does to the plan. The window forwards its events
// here and shows what this decides; whatever needs a person (the new-element
// chooser, an element dialog, the overlap dialog, the list of all elements)
// goes back to the window through PlanUi and ElementDialogs.
#include "core/base/types.h"
#include "core/plan/hittest.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace beb {

class Canvas;
class MessageService;
class PlanDocument;
class RettungsSchreiber;
class TGleis;
class TSignal;
class TTeilVerb;
class TStrecke;
class TStempel;

enum class MouseButton : std::uint8_t { Left, Right, Middle };

// What an element dialog is opened with besides the element and the plan.
struct DialogRequest {
    std::string Caption;      // caption for a new element; empty keeps the dialog's own
    std::int32_t Zaehler = 0; // counter of the kind
    std::int32_t x = 0;       // plan point the preview centres on
    std::int32_t y = 0;
    bool Neu = false;         // the element is not in its chain yet
};

// The element dialogs. Each returns false when it could not be shown; the
// element is then left as it is and nothing follows.
class ElementDialogs {
public:
    virtual ~ElementDialogs() = default;
    virtual bool editGleis(TGleis& e, PlanDocument& doc, const DialogRequest& r) = 0;
    virtual bool editSignal(TSignal& e, PlanDocument& doc, const DialogRequest& r) = 0;
    virtual bool editStrecke(TStrecke& e, PlanDocument& doc, const DialogRequest& r) = 0;
    // olListe: the distinct overhead-line names of the TV chain, in order of
    // first appearance, for the dialog's overhead-line list.
    virtual bool editTV(TTeilVerb& e, PlanDocument& doc, const DialogRequest& r,
                        const std::vector<std::string>& olListe) = 0;
    virtual bool editStempel(TStempel& e, PlanDocument& doc, const DialogRequest& r) = 0;
    // The project dialog on the tab the title block's SchriftfeldAnzeige names;
    // it may change the sheet size in the document and the centre (x, y).
    virtual bool editSchriftfeld(PlanDocument& doc, std::int32_t& x, std::int32_t& y) = 0;
};

// The window side of the interaction.
class PlanUi {
public:
    virtual ~PlanUi() = default;
    // The new-element chooser; false when closed without a choice.
    virtual bool NeuObjektAuswahl(TElement& gruppe, TEArt& art, std::string& name) = 0;
    // The overlap dialog; returns its modal result.
    virtual std::int32_t Mehrfachauswahl(const OverlapDialog& d) = 0;
    // The list of all elements; the chosen group and identifier (Nichts when cancelled).
    virtual void AlleObjekte(PlanDocument& doc, TElement& gruppe, TIDText& id) = 0;
    // The print dialog.
    virtual void Drucken() = 0;
    // Repaint the drawing area soon: the plan may look different.
    virtual void Neuzeichnen() = 0;
    // Repaint soon where only the mouse's overlays moved (hovering,
    // dragging); the plan itself looks as before.
    virtual void OverlayNeuzeichnen() { Neuzeichnen(); }
    // Show the waiting picture at once, before a long calculation.
    virtual void Pausenbild() = 0;
    // Start or stop the repaint timer of drags and the move tool.
    virtual void Timer(bool an) = 0;
    // The sheet size may have changed: size the drawing area and repaint.
    virtual void Flaechengroesse() = 0;
    // The state of the menu check marks and tool buttons changed.
    virtual void SchalterGeaendert() = 0;
    // A failure the user must know of.
    virtual void Fehler(const std::string& text) = 0;
    // What the user should know of an edit done otherwise than asked (a move
    // held at the sheet's edge); a failure's box where the window has no other.
    virtual void Hinweis(const std::string& text) { Fehler(text); }
    // The current-sketch file to load ("Ufw Datei laden"); empty when cancelled.
    virtual std::string SkizzeDateiWaehlen() { return {}; }
    // An edit wants the rescue file written: true when the window calls
    // PlanInteraction::RettungJetzt once it is idle (after the repaint the
    // edit asked for); false, and it is written at once.
    virtual bool RettungImLeerlauf() { return false; }
};

// The part being dragged and the frame drawn for it.
struct DragOverlay {
    bool Aktiv = false;   // a drag frame is shown
    bool Schieben = false; // the move tool's lines instead of a frame
    TRect ZP;             // frame at the start of the drag
    TDarstellung Ziel = TDarstellung::stPlan;
    bool NurSenkrecht = false; // a total-connection row: moves only up and down
    std::int32_t X = 0, Y = 0, dx = 0, dy = 0; // current (restricted) point and offset
};

class PlanInteraction {
public:
    PlanInteraction(PlanDocument& doc, PlanUi& ui, ElementDialogs& dialogs, MessageService& msg);

    // Mouse events of the drawing area, points in pixels of the area.
    void MouseDown(MouseButton b, bool alt, std::int32_t X, std::int32_t Y);
    void MouseMove(bool alt, std::int32_t X, std::int32_t Y);
    void MouseUp(std::int32_t X, std::int32_t Y);
    // What lies under the mouse, taken afresh where it moved last (the hint
    // and the candidates): after an edit, an element renamed or deleted is
    // named as it is now, not as it was when the mouse came to it. Nothing
    // while a drag or a pre-selection runs.
    void HinweisAuffrischen();
    // A change made to the plan outside the interaction (a tool, a test):
    // the plan is brought up to date and drawn anew as a whole. The window
    // itself brings nothing up to date; every change comes through here.
    void PlanGeaendert() { neuzeichnen(); }

    // Creates the element of group PlanObjekt and kind WeSiBe at (x, y) named t.
    void MausNeu(std::int32_t x, std::int32_t y, const std::string& t);
    // Opens the dialog of the chosen element and applies its outcome.
    void MausEdit(std::int32_t x, std::int32_t y);

    // Commands.
    void BerechnungAktiv();        // F9
    void DruckGleis();             // print
    void ProjekFormat();           // F10 and the title-block button
    void ObjekteAlle();            // F11 "alle Objekte"
    void ToolButtonSchieben();     // arms or disarms the move tool
    void GrafischeListe();         // "grafische Liste"
    void Lageplan();               // "Lageplanskizze"
    void Geamtverbindungsanzeige(); // F7
    void Profilanzeige();          // F8
    // Copies the site-sketch switch into every element.
    void LageplanAnAus();

    // Drawn over the plan after each paint: the status strip, the
    // cross-section pop-up of the TV frame under the mouse (while
    // "Profilanzeige" is on and that TV is highlighted) and the frame or
    // lines of a drag. xPos, yPos: the visible part's top-left corner in
    // units of two pixels; xPosQuer: the pop-up's reference point in the
    // same units (its frame ends 60 units to the right of it).
    void PaintOverlay(Canvas& c, double zoom, std::int32_t xPos, std::int32_t yPos, std::int32_t xPosQuer) const;

    // State the window shows.
    const PlanHitState& Hit() const { return hit_; }
    const PlanSelection& Auswahl() const { return sel_; }
    PlanCursor Cursor() const { return cursor_; }
    const std::string& Hinweis() const { return hint_; }
    const DragOverlay& Overlay() const { return overlay_; }
    bool Einf() const { return einf_; }
    bool ZiehSprung() const { return ziehSprung_; }
    bool BerechnungAktivChecked() const;
    bool GVAnzeigeChecked() const { return gvAnzeige_; }
    bool ProfilanzeigeChecked() const { return profilanzeige_; }
    bool LageplanVisible() const;
    bool LageplanChecked() const;
    // The failure of the last rescue-file write, empty after success.
    const std::string& RettungsFehler() const { return rettungsFehler_; }

    // The rescue file: writes what the edits since the last write asked for
    // (the window calls it when idle). With a writer set, the plan's bytes
    // are made here and written and synced on the writer's thread.
    void RettungJetzt();
    void RettungImHintergrund(RettungsSchreiber* w) { schreiber_ = w; }
    // Tells the failure of a write on the writer's thread (once, as after a
    // write at once); the window calls it when the writer reports.
    void RettungsErgebnis();
    // Writes what is asked for and waits until it is on disk (closing;
    // melden: tell a failure).
    void RettungAbschliessen(bool melden = true);
    bool RettungOffen() const { return rettungOffen_; }

private:
    void toggleMarked();
    bool ZiehStart();
    void ZiehEnde(std::int32_t dx, std::int32_t dy);
    void SchiebenEnde(std::int32_t X, std::int32_t Y);
    void rettungSchreiben();
    void rettungMelden(const std::string& error);
    void recalcIfOn();
    // The calculation, which brings the plan up to date too: the redraw
    // that follows it need not do that again.
    void rechnen();
    // Asks the window to draw the plan again, the change marks set first:
    // anything may have changed (the whole plan is recorded anew), or only
    // the drawing of tv (none when null), each TV's calculated results
    // compared against vorher when given.
    void neuzeichnen();
    // eingaben: what changed may be read by the calculation (false: a mark
    // toggled, a drag begun or let go where it began, which move nothing).
    void neuzeichnenNur(TTeilVerb* tv, const std::vector<std::pair<TTeilVerb*, std::uint64_t>>* vorher = nullptr,
                        bool eingaben = true);
    // Moves every element an edit left wholly off the sheet and every shown
    // box it left partly off it onto the sheet, as opening the file would,
    // and tells the user.
    void aufsBlatt();
    // A dialog was opened since the last edit was drawn.
    bool nachDialog_ = false;
    // The TV whose drawing alone the drag of sel_ changes; null when the
    // drag changes another element's (then everything is marked).
    TTeilVerb* gezogenerTV() const;

    PlanDocument& doc_;
    PlanUi& ui_;
    ElementDialogs& dialogs_;
    MessageService& msg_;

    PlanHitState hit_;
    PlanSelection sel_;
    PlanCursor cursor_ = PlanCursor::Default;
    std::string hint_;
    DragOverlay overlay_;
    bool ziehSprung_ = false;
    bool nachgezogen_ = false; // the plan was brought up to date since the last change
    bool nurMarke_ = false;    // the last press only toggled a mark
    bool einf_ = false;
    bool findGVTab_ = false, findOSA_ = false;
    std::int32_t mausStartX_ = 0, mausStartY_ = 0, lastX_ = 0, lastY_ = 0;
    std::int32_t mausX_ = 0, mausY_ = 0;
    std::int32_t mausPixX_ = 0, mausPixY_ = 0; // the last move in pixels of the drawing area
    bool mausAlt_ = false;                     // and whether Alt was held then
    bool gvAnzeige_ = false;
    bool profilanzeige_ = true;
    std::string neuCaption_;
    std::string rettungsFehler_;
    bool rettungOffen_ = false;
    RettungsSchreiber* schreiber_ = nullptr;
};

// The distinct overhead-line names of the TV chain in order of first appearance.
std::vector<std::string> OberleitungsListe(const PlanDocument& doc);

// Rescue-file write: the whole plan, leaving its name and Changed alone.
bool RettungsdateiSchreiben(PlanDocument& doc, std::string& error);

} // namespace beb
