#pragma once
#include "core/base/files.h"
#include "core/base/host.h"
#include "core/base/types.h"
#include "core/plan/chain.h"
#include "core/line/strecke.h"
#include "core/sheet/schriftfeld.h"
#include "core/signal/signal.h"
#include "core/stamp/stamp.h"
#include "core/track/track.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_context.h"

#include <memory>
#include <string>
#include <vector>

namespace beb {

struct TVPlanRefs;

using GleisChain = Chain<TGleis, &TGleis::FGENachF, &TGleis::FGEVorG>;
using SignalChain = Chain<TSignal, &TSignal::FSINachF, &TSignal::FSIVorG>;
using TVChain = Chain<TTeilVerb, &TTeilVerb::FTVNachF, &TTeilVerb::FTVVorG>;
using StreckeChain = Chain<TStrecke, &TStrecke::FStreckeNachF, &TStrecke::FStreckeVorG>;
using StempelChain = Chain<TStempel, &TStempel::FStempelNachF, &TStempel::FStempelVorG>;

// One plan: the title block, the five element chains, the kind counters and
// the state the plan window keeps about its file. The document owns every
// element it ever created or read; elements leave their chain by unlinking
// but live until the document goes, so no link can dangle.
class PlanDocument {
public:
    explicit PlanDocument(const HostServices& host);
    ~PlanDocument();
    PlanDocument(const PlanDocument&) = delete;
    PlanDocument& operator=(const PlanDocument&) = delete;

    const HostServices& host() const { return host_; }

    // File state.
    std::string FFileName;
    std::string Caption;
    std::string Dateiretter;
    // The file as this document last loaded or saved it, to notice a save by
    // another window or program before overwriting it.
    FileStamp DiskStamp;
    // Bytes the file held after its last record when it was loaded: saving
    // over that file drops them, so "Speichern" asks first.
    std::size_t RestBytes = 0;
    double FPlanZoom = 3.0;
    TEArt WeSiBe = TEArt::Weiche;
    std::int32_t PlanmaxBreite = 420;
    std::int32_t PlanmaxHoehe = 297;

    std::int32_t StreckeZaehler = 0;
    std::int32_t TVZaehler = 0;
    std::int32_t GleisZaehler = 0;
    std::int32_t SignalZaehler = 0;
    std::int32_t StempelZaehler = 0;
    std::int32_t ETVNr = 0;

    std::unique_ptr<TSchriftfeld> Schriftfeld;

    bool GleisKetteSpeichern = false;
    bool SignalKetteSpeichern = false;
    bool TVKetteSpeichern = false;
    bool StreckeKetteSpeichern = false;
    bool StempelKetteSpeichern = false;
    bool StromketteSpeichern = false;
    bool Skizze = true;

    TGleis* GleisKette = nullptr;
    TSignal* Signalkette = nullptr;
    TTeilVerb* TVKette = nullptr;
    TStrecke* StreckeKette = nullptr;
    TStempel* StempelKette = nullptr;
    // The TV element whose cross-section display is shown, if any.
    TTeilVerb* QuerAnTV = nullptr;

    bool Changed = false;
    bool TVBuchstabe = false;
    std::int32_t TVNrmax = 0;
    std::int32_t BEBDateiStatus = 20;
    std::int32_t BEBUfwDateiStatus = 20;
    TDragModes DragMode = TDragModes::dmNichts;
    bool GrafListe = false;
    bool DatenSetzen = false;
    bool DatenRechnen = false;
    std::vector<bool> TVIst;

    // Creating elements: the document keeps them alive.
    TGleis* NewGleis();
    TSignal* NewSignal();
    TTeilVerb* NewTV();
    TStrecke* NewStrecke();
    TStempel* NewStempel();
    // Takes a stamp made elsewhere (a current sketch read from its file).
    TStempel* AdoptStempel(std::unique_ptr<TStempel> s);

    // Chain operations.
    void GEAdd(TGleis* e) { GleisChain::Add(GleisKette, e); }
    // Refused with "Signal <name> doppelt" when the identifier is in the chain.
    bool SIAdd(TSignal* e, MessageService& msg);
    void TVAdd(TTeilVerb* e) { TVChain::Add(TVKette, e); }
    void StreckeAdd(TStrecke* e) { StreckeChain::Add(StreckeKette, e); }
    void StempelAdd(TStempel* e) { StempelChain::Add(StempelKette, e); }

    void GEListeRaus(TGleis* e) { GleisChain::Remove(GleisKette, e); }
    void TVListeRaus(TTeilVerb* e) { TVChain::Remove(TVKette, e); }
    // Also clears the cable partner links that other signals hold to it.
    void SIListeRaus(TSignal* e);
    // Also clears the reference-line links that other lines hold to it.
    void StreckeListeRaus(TStrecke* e);
    void StempelListeRaus(TStempel* e) { StempelChain::Remove(StempelKette, e); }

    // The track named by a leg link text ("A-GL3" → GL3); the last match wins.
    TGleis* GEESuchen(const std::string& s) const;
    // The stamp named by s, without its first character when st; the last match wins.
    TStempel* ZEESuchen(const std::string& s, bool st) const;

    // Sketch and label switches over whole chains.
    void SkizzeZeigenSetzenAlle(bool a);
    void BezTextZeigenSetzenAlle(bool a);

    // The identifier for a new element of a kind: the counter steps on until
    // the identifier is unused in its chain (a file may hold higher numbers
    // than its last record).
    TIDText NeuerSignalIndex();
    TIDText NeuerStreckeIndex();
    TIDText NeuerTVIndex();
    TIDText NeuerStempelIndex();
    TIDText NeuerGleisIndex();

    // Fills an empty plan with the starter model.
    void NeuesModell();

    // Write side of FileName: the caption is the name, or "unbenannt".
    void SetFileName(const std::string& name);

    // Recalculates every partial connection (DatenAktu with the plan's
    // chains, title block and calculation switch).
    void Recalculate();
    // The plan's calculation work area: error lists, the dialog's lists and
    // the entry for recalculating one partial connection.
    TVCalcContext& Berechnung() { return calc_; }
    const TVCalcContext& Berechnung() const { return calc_; }
    // The narrow view of this plan the TV dialog works on.
    TVPlanRefs TVDialogRefs();

private:
    const HostServices& host_;
    TVCalcContext calc_;
    std::vector<std::unique_ptr<TAtom>> owned_;
};

} // namespace beb
