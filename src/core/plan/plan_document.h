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

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace beb {

struct TVPlanRefs;
class PlanState;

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
    // The rescue file this plan's edits are written to; "" for none. The
    // plan window gives each window a place of its own (RettungsPlatz).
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
    // A plan read from a file before version 17, which kept no label and
    // sketch switches: every label shown where the graphic list shows, else
    // the site sketch on. The reader sets them once.
    void AlteSchalterSetzen();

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
    // chains, title block and calculation switch), then Nachziehen.
    void Recalculate();
    // The same with the calculation on, whatever the plan window's switch
    // says: what a dialog shows while it is open, as OK would give it. It
    // starts every time from the TVs' sections as the last commit left them
    // (SektionenZurueck), so that what a half-typed entry made of them
    // (sections joined away at a kilometre passed through) never outlives it.
    void RecalculateForDialog();
    // The TVs' section tables as the last commit (a calculation of the plan,
    // an edit of the window) left them: kept at the first call after it,
    // given back at every later one. An open dialog calls it before each
    // action it calculates.
    void SektionenZurueck();
    // A dialog committed an action (the TV dialog does at every action but
    // typing): the sections as they are now are the ones to start from.
    void SektionenUebernommen() { sektionen_.reset(); }
    // After the TV dialog changed t alone (TVDialogNurTV): what Recalculate
    // gives, computing t with the TVs its edits can reach; the dialog has
    // calculated the whole plan since it opened. Then Nachziehen.
    // The TVs computed; none where the whole plan was.
    std::optional<std::vector<TTeilVerb*>> RecalculateTV(TTeilVerb& t);
    // After the signal dialog changed the signals given alone (namen: what
    // they were called at the last calculation and what they are called
    // now, TVCalcContext::DatenSignalNeu): what Recalculate gives, computing
    // the TVs that read them with those their cables reach, where the plan
    // was calculated as it stood (RechnungAktuell) before the dialog. Then
    // Nachziehen. The TVs computed; none where the whole plan was.
    std::optional<std::vector<TTeilVerb*>> RecalculateSignale(const std::vector<TVCalcContext::SignalName>& namen,
                                                              const std::vector<TSignal*>& signale);
    // Whether the plan's results are what Recalculate would give now: after
    // a calculation of the plan (whole or narrow), until a change reaches
    // the drawing without one (Nachziehen: a drag, an edit with the
    // calculation off) or a switch of the calculation changes.
    bool RechnungAktuell() const;
    // Brings what the plan derives from its elements up to date, as the
    // drawing shows it and the file keeps it: the title block's sketch and
    // list switches (and an old file's labels or sketches), linked stamp
    // ends following their partners, the total connections evaluated, every
    // TV laid out for the window's target (TTeilVerb::Anordnen). Run where
    // the plan changes (reading, an edit, the calculation, printing), so that
    // painting writes nothing. Elements whose drawing it changed are marked.
    void Nachziehen();
    // The same after a change that no calculation reads (an element marked).
    void NachziehenOhneEingaben();
    // The target TVs and lines are drawn for in the window.
    TDarstellung PlanZiel() const { return GrafListe ? TDarstellung::stListe : TDarstellung::stPlan; }

    // Change marks of what the plan window keeps of its drawing. An edit
    // ends in the window's redraw; there everything is recorded anew unless
    // the edit said that it marked every element whose drawing it changed
    // (NurMarkierteGeaendert), and then only those elements.
    // (Also from the threads drawing the plan, each for its own element.)
    static void Geaendert(TAtom& e) { e.Zeichenmarke = NeueZeichenmarke(); }
    void AllesGeaendert() {
        zeichenAlle_ = NeueZeichenmarke();
        nurMarkierte_ = false;
    }
    void NurMarkierteGeaendert() { nurMarkierte_ = true; }
    // For the window's redraw after an edit: whether the edit marked what it
    // changed; if not, everything is marked.
    bool ZeichnenNachEdit() {
        const bool nur = nurMarkierte_;
        if (!nur) AllesGeaendert();
        nurMarkierte_ = false;
        return nur;
    }
    // Each TV's drawing fingerprint (ZeichenAbdruck), taken before an edit
    // and its calculation, so that afterwards the TVs whose drawing changed
    // are marked: a calculation changes other TVs' results too.
    // A TV's print includes its line's and boundary signals'.
    using TVAbdruecke = std::vector<std::pair<TTeilVerb*, std::uint64_t>>;
    TVAbdruecke TVZeichenAbdruecke();
    // The prints of the TVs given alone (with their lines' and signals').
    TVAbdruecke TVZeichenAbdruecke(const std::vector<TTeilVerb*>& nur);
    // Runs job(0) .. job(n - 1) and returns when all are done: the window
    // gives its worker threads here; without, one after the other. The
    // fingerprints above are taken on it.
    std::function<void(int n, const std::function<void(int)>& job)> Parallel;
    // Marks every TV whose fingerprint differs from before, or that is new.
    void NachAbdruckMarkieren(const TVAbdruecke& vorher);
    // The TVs whose drawing reads e: e itself, or those whose line or
    // boundary signal it is (as their prints take them).
    std::vector<TTeilVerb*> TVsMit(const TAtom* e) const;
    // Marks every TV of nun still in the chain whose fingerprint differs
    // from its print in vorher, or that has none there.
    void NachAbdruckMarkieren(const TVAbdruecke& vorher, const std::vector<TTeilVerb*>& nun);
    // Stepped by every AllesGeaendert: a drawing kept from before it is out of date.
    std::uint64_t ZeichenStandAlle() const { return zeichenAlle_; }
    // What the plan keeps of its last calculation besides the elements'
    // results: the work area's lists and what the calculation was of.
    struct RechenStand {
        TVCalcContext::Stand calc;
        bool aktuell = false, setzen = false, rE2018 = false;
    };
    RechenStand RechnungSichern() const { return {calc_.Sichern(), rechnungAktuell_, rechnungSetzen_, rechnungRE2018_}; }
    void RechnungTauschen(RechenStand& r) {
        calc_.Tauschen(r.calc);
        std::swap(rechnungAktuell_, r.aktuell);
        std::swap(rechnungSetzen_, r.setzen);
        std::swap(rechnungRE2018_, r.rE2018);
    }
    void RechnungZurueck(const RechenStand& r) {
        calc_.Zurueck(r.calc);
        rechnungAktuell_ = r.aktuell;
        rechnungSetzen_ = r.setzen;
        rechnungRE2018_ = r.rE2018;
    }
    // The plan's calculation work area: error lists, the dialog's lists and
    // the entry for recalculating one partial connection.
    TVCalcContext& Berechnung() { return calc_; }
    const TVCalcContext& Berechnung() const { return calc_; }
    // The narrow view of this plan the TV dialog works on.
    TVPlanRefs TVDialogRefs();
    // How often TVDialogRefs was handed out, and whether the dialog that
    // took them last changed other elements than its TV (signals, lines):
    // the plan window computes only the TV's reach after a dialog that
    // took them and changed its TV alone.
    std::uint64_t TVDialogOeffnungen() const { return tvDialogOeffnungen_; }
    bool TVDialogNurTV() const { return !tvDialogAndere_; }
    // Whether it closed with nothing changed.
    bool TVDialogUnveraendert() const { return tvDialogUnveraendert_; }
    // The room the last dialog's working copy held, kept for the next
    // one (see WorkingCopy): given back while idle, it would be faulted in
    // again page by page at the next opening (about 70 ms for a plan of a
    // thousand TVs on the machine measured).
    std::shared_ptr<PlanState> SpareWorkingState;

private:
    const HostServices& host_;
    TVCalcContext calc_;
    std::uint64_t tvDialogOeffnungen_ = 0;
    bool tvDialogAndere_ = false;
    bool tvDialogUnveraendert_ = false;
    // Set by a calculation of the plan, with the switches it ran with.
    bool rechnungAktuell_ = false;
    bool rechnungSetzen_ = false, rechnungRE2018_ = false;
    void Berechnet();
    std::vector<std::unique_ptr<TAtom>> owned_;
    // The TVs' sections as the last commit left them, once a dialog calculated.
    std::optional<std::vector<std::pair<TTeilVerb*, std::vector<TAbschnitt>>>> sektionen_;
    void SektionenVergessen() { SektionenUebernommen(); }
    // The TVs' prints; nurIhre: with only their own lines' and signals'.
    TVAbdruecke Abdruecke(const std::vector<TTeilVerb*>& tvs, bool nurIhre);
    // Marks are unique in the process: a drawing kept for one document or
    // plan can never pass for another's.
    static std::uint64_t NeueZeichenmarke();
    std::uint64_t zeichenAlle_ = NeueZeichenmarke();
    bool nurMarkierte_ = false;
};

} // namespace beb
