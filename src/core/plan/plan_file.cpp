#include "core/plan/plan_file.h"

#include "core/base/binstream.h"
#include "core/base/cp1252.h"
#include "core/base/errors.h"
#include "core/base/files.h"
#include "core/base/numtext.h"
#include "core/plan/plan_document.h"
#include "core/signal/signal_chain.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <string_view>
#include <vector>

namespace beb {
namespace {

const std::uint8_t kHeader[7] = {'Q', 'V', 'j', 0xB2, '0', '0', '0'};

// The number an identifier holds behind its two-letter prefix. Identifiers
// without one (a signal whose designation was cleared is named "tot") leave
// the kind's counter as it is: a plan this program saved always loads again.
void ZaehlerNachfuehren(std::int32_t& counter, const TIDText& id) {
    int n = 0;
    if (TryStrToInt(copyChars(id, 3, 0x7FFFFFFF), n)) counter = n;
}

std::string Trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return s.substr(a, b - a);
}

// The value of the digits a text starts with; 0 when there are none.
std::int64_t LeadingNumber(const std::string& s) {
    std::int64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
        if (n > 1000000) break; // a TV number beyond this is no plan's; keeps TVIst bounded
    }
    return n;
}

bool ReadPresence(BinReader& r) {
    std::uint8_t b = 0;
    r.readU8(b);
    return b == 1;
}

// Whether a chain goes on after a record whose successor byte is `more`. A
// successor announced where the data ends is not read (it would be an element
// of defaults alone), but the file has ended early all the same.
bool Follows(bool more, const BinReader& r, bool& endedEarly) {
    if (more && r.atEnd()) endedEarly = true;
    return more && !r.atEnd();
}

// Values by name for one load: open addressing over copies of the names
// kept one after the other. Building and looking up allocate nothing per
// name, and a look-up touches these small tables only, never the elements:
// on a large plan the tables stay in the cache where the elements do not.
// A slot carries the low half of its name's hash, so that probing past other
// names reads the slots alone; entries and names lie in the order added,
// as the look-ups of a plan mostly come.
template <class V> class NameIndex {
public:
    // Adds name → v; where the name is there already, `replace` says whether
    // v takes its place. Returns whether the name was new.
    bool insert(std::string_view name, V v, bool replace) {
        if (2 * (entries_.size() + 1) > slots_.size()) grow();
        const std::uint32_t h = hash(name);
        std::size_t i = h & mask_;
        for (; slots_[i].e; i = (i + 1) & mask_) {
            if (slots_[i].h != h) continue;
            Entry& en = entries_[slots_[i].e - 1];
            if (nameOf(en) == name) {
                if (replace) en.v = v;
                return false;
            }
        }
        entries_.push_back({names_.size(), name.size(), v});
        names_.append(name);
        slots_[i] = {std::uint32_t(entries_.size()), h};
        return true;
    }

    // The value of the name; null where there is none.
    const V* find(std::string_view name) const {
        const std::uint32_t h = hash(name);
        for (std::size_t i = h & mask_; slots_[i].e; i = (i + 1) & mask_) {
            if (slots_[i].h != h) continue;
            const Entry& en = entries_[slots_[i].e - 1];
            if (nameOf(en) == name) return &en.v;
        }
        return nullptr;
    }

private:
    struct Slot {
        std::uint32_t e = 0; // entry number + 1; 0 is free
        std::uint32_t h = 0;
    };
    struct Entry {
        std::size_t off, len; // the name in names_
        V v;
    };

    static std::uint32_t hash(std::string_view name) {
        return std::uint32_t(std::hash<std::string_view>{}(name));
    }
    std::string_view nameOf(const Entry& en) const { return std::string_view(names_).substr(en.off, en.len); }

    void grow() {
        // A load of more names than a slot can number is no plan's.
        if (slots_.size() >= (std::size_t(1) << 31)) throw std::length_error("NameIndex");
        std::vector<Slot> alt(slots_.size() * 2);
        alt.swap(slots_);
        mask_ = slots_.size() - 1;
        for (const Slot& s : alt) {
            if (!s.e) continue;
            std::size_t i = s.h & mask_;
            while (slots_[i].e) i = (i + 1) & mask_;
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_ = std::vector<Slot>(64);
    std::size_t mask_ = 63;
    std::vector<Entry> entries_;
    std::string names_;
};

// The plan's signals in chain order, with what resolving the links needs of
// them, taken while each signal is at hand: its identifier, the cable partner
// it names, and indexes by identifier and by key (kind and label), the last
// of equal names winning as a walk of the chain finds it. Resolving then
// reads no signal again.
struct SignalIndex {
    std::vector<TSignal*> chain;
    std::vector<std::string> ids;
    std::vector<std::string> partners;
    NameIndex<std::size_t> byId; // → place in chain
    NameIndex<std::size_t> byKey;

    void add(TSignal* s) {
        const std::size_t k = chain.size();
        chain.push_back(s);
        ids.push_back(s->FIndex);
        partners.push_back(s->NachbarKabt);
        byId.insert(s->FIndex, k, true);
        byKey.insert(s->SignalKey(), k, true);
    }

    // The identifier of the signal a TV's boundary names by key; null if none.
    const std::string* idOfKey(std::string_view key) const {
        const std::size_t* k = byKey.find(key);
        return k ? &ids[*k] : nullptr;
    }

    // A TV's section entries bound to signals take the identifier of the
    // signal their begin names.
    void bindSections(TTeilVerb& t) const {
        const std::size_t count =
            std::min<std::size_t>(t.TVAbschnitt.size(), std::size_t(std::max(0, t.TVAbschnittZahl)));
        for (std::size_t i = 0; i < count; ++i) {
            TAbschnitt& a = t.TVAbschnitt[i];
            if (a.Typ != TAbschnittArt::NSignal) continue;
            if (const std::string* id = idOfKey(a.AnfBez)) a.TVBezugSignaltext = *id;
        }
    }
};

// Lines by identifier for one load, the first or last of equal names winning.
NameIndex<TStrecke*> LinesByIndex(TStrecke* head, bool last) {
    NameIndex<TStrecke*> m;
    for (TStrecke* p = head; p; p = p->FStreckeNachF) m.insert(p->FIndex, p, last);
    return m;
}

int ReadTracks(PlanDocument& doc, BinReader& r, bool& endedEarly) {
    // Tracks are read and dropped: the plan keeps no track chain.
    int count = 0;
    for (;;) {
        TGleis g;
        g.LadenGleisDaten(r);
        ++count;
        if (doc.BEBDateiStatus < 5) {
            ++doc.GleisZaehler;
            g.FIndex = cutChars("GL" + std::to_string(doc.GleisZaehler), kIDTextCap);
        } else {
            ZaehlerNachfuehren(doc.GleisZaehler, g.FIndex);
        }
        if (!Follows(g.NachFSpeicher, r, endedEarly)) break;
    }
    return count;
}

// Chains are appended at a remembered tail and doubled signal identifiers
// found in the index: reading stays linear in the number of elements.
void ReadSignals(PlanDocument& doc, BinReader& r, MessageService& msg, SignalIndex& index, TSignal* tail,
                 bool& endedEarly) {
    for (;;) {
        TSignal* s = doc.NewSignal();
        s->LadenSignalDaten(r, doc.BEBDateiStatus);
        // Every signal whose designation was cleared is named "tot"; each one
        // is a signal of the plan all the same.
        if (s->FIndex == "tot" || !index.byId.find(s->FIndex)) {
            SignalChain::Append(doc.Signalkette, tail, s);
            index.add(s);
        } else {
            doc.SIAdd(s, msg); // tells the doubled signal and leaves it out
        }
        ZaehlerNachfuehren(doc.SignalZaehler, s->FIndex);
        if (!Follows(s->NachFSpeicher, r, endedEarly)) break;
    }
}

// `chain` holds the TV chain's elements in order and is appended to. The
// signals are all read by now: each TV's sections are bound to them while the
// TV is at hand.
void ReadTVs(PlanDocument& doc, BinReader& r, const SignalIndex& signals, std::vector<TTeilVerb*>& chain,
             bool& endedEarly) {
    TTeilVerb* tail = chain.empty() ? nullptr : chain.back();
    for (;;) {
        TTeilVerb* t = doc.NewTV();
        t->LadenTVDaten(r, doc.BEBDateiStatus);
        TVChain::Append(doc.TVKette, tail, t);
        chain.push_back(t);
        if (doc.Signalkette) signals.bindSections(*t);
        ZaehlerNachfuehren(doc.TVZaehler, t->FIndex);
        const std::string nr = Trim(t->TV);
        int whole = 0;
        if (!TryStrToInt(nr, whole)) {
            doc.TVBuchstabe = true;
            ++doc.TVNrmax;
        }
        const std::int64_t n = TryStrToInt(nr, whole) ? std::int64_t(whole) : LeadingNumber(nr);
        if (doc.TVNrmax < n) doc.TVNrmax = std::int32_t(n + 5);
        if (doc.TVNrmax > 0) doc.TVIst.resize(std::size_t(doc.TVNrmax), false);
        if (!Follows(t->NachFSpeicher, r, endedEarly)) break;
    }
}

void ReadLines(PlanDocument& doc, BinReader& r, bool& endedEarly) {
    TStrecke* tail = nullptr;
    for (;;) {
        TStrecke* s = doc.NewStrecke();
        s->LadenStreckeDaten(r, doc.BEBDateiStatus);
        StreckeChain::Append(doc.StreckeKette, tail, s);
        ZaehlerNachfuehren(doc.StreckeZaehler, s->FIndex);
        if (!Follows(s->NachFSpeicher, r, endedEarly)) break;
    }
}

void ReadStamps(PlanDocument& doc, BinReader& r, bool& endedEarly) {
    TStempel* tail = nullptr;
    for (;;) {
        TStempel* s = doc.NewStempel();
        s->LadenStempelDaten(r, doc.BEBDateiStatus);
        StempelChain::Append(doc.StempelKette, tail, s);
        ZaehlerNachfuehren(doc.StempelZaehler, s->FIndex);
        if (!Follows(s->NachFSpeicher, r, endedEarly)) break;
    }
}

// Where several elements carry the same name, the last one in the chain is
// meant (as a walk that keeps overwriting finds) or the first (as a walk that
// stops at the first match). Of `tvs`, the TV chain in order, the first
// `unboundTVs` were there before reading; the others, read, have their
// sections bound to their signals already.
void ResolveLinks(PlanDocument& doc, MessageService& msg, const SignalIndex& signals,
                  const std::vector<TTeilVerb*>& tvs, std::size_t unboundTVs) {
    // Every lookup goes through a map built once: resolving stays linear.
    // Tracks are never kept, so there are no leg links to resolve.
    for (std::size_t k = 0; k < signals.chain.size(); ++k) {
        const std::string& partner = signals.partners[k];
        const std::size_t* p = partner.empty() ? nullptr : signals.byId.find(partner);
        signals.chain[k]->KabelNachbar = p ? signals.chain[*p] : nullptr;
    }

    const auto linesLast = LinesByIndex(doc.StreckeKette, true);
    for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF) {
        if (s->StreckeBezugtext.empty()) continue;
        if (TStrecke* const* p = linesLast.find(s->StreckeBezugtext)) s->StreckeBezugObj = *p;
    }

    if (doc.TVKette) {
        const auto linesFirst = LinesByIndex(doc.StreckeKette, false);
        for (std::size_t k = 0; k < tvs.size(); ++k) {
            TTeilVerb* t = tvs[k];
            if (!t->StrBezugSystemt.empty())
                if (TStrecke* const* p = linesFirst.find(t->StrBezugSystemt)) t->StrBezugSystem = *p;
            int n = 0;
            if (TryStrToInt(t->TV, n) && n >= 1 && std::size_t(n) <= doc.TVIst.size()) doc.TVIst[std::size_t(n - 1)] = true;
            if (k < unboundTVs && doc.Signalkette) signals.bindSections(*t);
        }
    }

    NameIndex<TStempel*> stamps;
    for (TStempel* p = doc.StempelKette; p; p = p->FStempelNachF) stamps.insert(p->FIndex, p, true);
    for (TStempel* s = doc.StempelKette; s; s = s->FStempelNachF) {
        struct End {
            char letter;
            TIDText* text;
            TStempel** link;
        } ends[4] = {{'A', &s->StempAFF, &s->StempelA},
                     {'B', &s->StempBFF, &s->StempelB},
                     {'C', &s->StempCFF, &s->StempelC},
                     {'D', &s->StempDFF, &s->StempelD}};
        for (End& e : ends) {
            *e.link = nullptr;
            if (e.text->empty()) continue;
            // The stamp the text names behind its end letter (cut as identifiers are).
            std::string id = cutChars(*e.text, kIDTextCap);
            deleteChars(id, 1, 1);
            TStempel* const* f = stamps.find(id);
            TStempel* found = f ? *f : nullptr;
            const char first = (*e.text)[0];
            if (found && first >= 'A' && first <= 'D') {
                if (*e.text == std::string(1, first) + found->FIndex) {
                    *e.link = found;
                } else {
                    msg.show("Verbindung " + std::string(1, first) + " " + s->BezText.t + " nach " + found->FIndex +
                                 " fehlerhaft.",
                             MsgKind::Information);
                }
            }
            if (!*e.link) e.text->clear();
        }
    }
}

} // namespace

int VersionFromChar(std::uint8_t c) {
    if (c >= '2' && c <= '9') return c - '0';
    if (c == '0') return 10;
    if (c >= 'A' && c <= 'J') return 11 + (c - 'A');
    return 21;
}

LoadResult ReadPlan(PlanDocument& doc, const std::vector<std::uint8_t>& bytes, MessageService& msg,
                    const std::string& planDir) {
    LoadResult res;
    // A file shorter than its header is no plan file.
    if (bytes.size() < 8) throw EFileFormatError();
    doc.BEBDateiStatus = VersionFromChar(bytes[7]);
    for (int i = 0; i < 7; ++i)
        if (bytes[std::size_t(i)] != kHeader[i]) throw EFileFormatError();
    if (doc.BEBDateiStatus > 20) {
        msg.show("Die Datei kann das Programm nicht lesen. Zum Lesen der Daten ist die aktuelle Programmversion "
                 "erforderlich",
                 MsgKind::Warning);
        res.refusedVersion = true;
        return res;
    }

    BinReader r(bytes);
    r.skip(8);
    const SheetSize sz = doc.Schriftfeld->LadenProjektDaten(r, doc.BEBDateiStatus, doc.host(), planDir);
    doc.PlanmaxBreite = sz.PBreite;
    doc.PlanmaxHoehe = sz.Phoehe;

    SignalIndex signals;
    TSignal* signalTail = nullptr;
    for (TSignal* p = doc.Signalkette; p; p = p->FSINachF) {
        signals.add(p);
        signalTail = p;
    }

    // TVs of the document before reading (none when opening a file) have
    // their sections bound at the end.
    std::vector<TTeilVerb*> tvs;
    for (TTeilVerb* p = doc.TVKette; p; p = p->FTVNachF) tvs.push_back(p);
    const std::size_t unboundTVs = tvs.size();

    bool successorMissing = false;
    if (ReadPresence(r)) res.droppedTracks = ReadTracks(doc, r, successorMissing);
    if (ReadPresence(r)) ReadSignals(doc, r, msg, signals, signalTail, successorMissing);
    doc.TVBuchstabe = false;
    if (ReadPresence(r)) ReadTVs(doc, r, signals, tvs, successorMissing);
    if (ReadPresence(r)) ReadLines(doc, r, successorMissing);
    std::uint8_t strom = 0;
    r.readU8(strom); // the current chain was never written with records
    if (ReadPresence(r)) ReadStamps(doc, r, successorMissing);

    res.endedEarly = r.hitEnd() || successorMissing;
    res.nonFinite = r.nonFinite();
    ResolveLinks(doc, msg, signals, tvs, unboundTVs);
    return res;
}

std::string GleiseHinweis(int count) {
    const std::string was = count == 1 ? "ein Gleiselement" : std::to_string(count) + " Gleiselemente";
    return "Der Plan enthält " + was +
           " (Weichen, Kreuzungen, Gleissperren) aus einer älteren Programmversion. Gleiselemente werden nicht "
           "mehr angezeigt und beim Speichern nicht mitgeschrieben.";
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    ReadFileError err;
    auto bytes = ReadRegularFile(path, kMaxPlanBytes, err);
    if (!bytes) {
        if (err.kind == ReadFileError::TooLarge)
            throw std::runtime_error("Die Datei " + path + " ist kein Plan: " + err.cause + ".");
        throw std::runtime_error("Die Datei " + path + " kann nicht geöffnet werden: " + err.cause + ".");
    }
    return std::move(*bytes);
}

LoadResult LoadFromFile(PlanDocument& doc, const std::string& path, MessageService& msg) {
    const auto bytes = ReadWholeFile(path);
    const std::string dir = std::filesystem::path(path).parent_path().string();
    LoadResult res = ReadPlan(doc, bytes, msg, dir);
    if (res.refusedVersion) {
        // The window shows the name and version but keeps no file name, so
        // "Speichern" asks for one instead of overwriting the newer file.
        doc.Caption = path + " Status:" + std::to_string(doc.BEBDateiStatus);
        return res;
    }
    doc.FPlanZoom = 3.0;
    doc.Recalculate();
    doc.SetFileName(path);
    doc.DiskStamp = StampOfBytes(bytes);
    doc.Caption += " Status:" + std::to_string(doc.BEBDateiStatus);
    doc.Schriftfeld->PfadDatei = cutChars(doc.FFileName, 255);
    doc.Skizze = doc.Schriftfeld->SkizzeAnSp;
    doc.GrafListe = doc.Schriftfeld->GrafListeSp;
    if (doc.TVBuchstabe)
        msg.show("Die Berechnung enthält in den Teilverbindungdsnummern Buchstaben oder Sonderzeichen. Die Nummern "
                 "sollen zu Prüfzwecken nur Ziffern enthalten. Die betroffenen Teilverbindungen umbenennen. Die "
                 "Gesamtverbindungen anschließend anpassen.",
                 MsgKind::Information);
    if (res.droppedTracks > 0)
        msg.show(GleiseHinweis(res.droppedTracks), MsgKind::Information);
    if (res.endedEarly)
        msg.show("Die Datei endet vorzeitig. Der Plan wurde nur so weit gelesen, wie die Datei reicht; "
                 "fehlende Angaben haben ihre Grundwerte.",
                 MsgKind::Warning);
    if (res.nonFinite > 0)
        msg.show("Die Datei enthält " + std::to_string(res.nonFinite) +
                     " ungültige Zahl(en) (keine Zahl oder unendlich). Sie wurden durch die Grundwerte der Felder "
                     "ersetzt; die Elemente des Plans bitte prüfen.",
                 MsgKind::Warning);
    doc.SkizzeZeigenSetzenAlle(doc.Skizze);
    return res;
}

std::vector<std::uint8_t> WritePlan(PlanDocument& doc) {
    BinWriter w;
    w.write(kHeader, 7);
    w.writeU8('J');
    doc.Schriftfeld->SpeichernProjektDaten(w);
    doc.GleisKetteSpeichern = false;
    w.writeBool(false);
    doc.SignalKetteSpeichern = doc.Signalkette != nullptr;
    w.writeBool(doc.SignalKetteSpeichern);
    for (TSignal* s = doc.Signalkette; s; s = s->FSINachF) s->SpeichernSignalDaten(w);
    doc.TVKetteSpeichern = doc.TVKette != nullptr;
    w.writeBool(doc.TVKetteSpeichern);
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) t->SpeichernTVDaten(w);
    doc.StreckeKetteSpeichern = doc.StreckeKette != nullptr;
    w.writeBool(doc.StreckeKetteSpeichern);
    for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF) s->SpeichernStreckeDaten(w);
    doc.StromketteSpeichern = false;
    w.writeBool(false);
    doc.StempelKetteSpeichern = doc.StempelKette != nullptr;
    w.writeBool(doc.StempelKetteSpeichern);
    for (TStempel* s = doc.StempelKette; s; s = s->FStempelNachF) s->SpeichernStempelDaten(w);
    return std::move(w.bytes());
}

bool DateiAbSpeichern(PlanDocument& doc, const std::string& path, std::string& error) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = WritePlan(doc);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    if (!WriteFileAtomic(path, bytes, error)) return false;
    if (path == doc.FFileName) doc.DiskStamp = StampOfBytes(bytes);
    doc.Changed = false;
    return true;
}

bool ChangedOnDisk(const PlanDocument& doc) {
    if (doc.FFileName.empty()) return false;
    // A file gone meanwhile holds nothing to lose: the save makes it again.
    const FileStamp now = StampOf(doc.FFileName, kMaxPlanBytes);
    return now.exists && now != doc.DiskStamp;
}

bool CmSave(PlanDocument& doc, MessageService& msg, std::string& error, bool& needsName) {
    needsName = doc.FFileName.empty();
    if (needsName) return false;
    if (ChangedOnDisk(doc)) {
        if (msg.show("Die Datei " + doc.FFileName +
                         " wurde seit dem Laden oder letzten Speichern in diesem Fenster von einem anderen Fenster "
                         "oder Programm geändert. Trotzdem speichern und die Datei überschreiben?",
                     MsgKind::Confirmation) != MsgAnswer::Yes) {
            error.clear();
            return false;
        }
    }
    return DateiAbSpeichern(doc, doc.FFileName, error);
}

bool CmSave(PlanDocument& doc, std::string& error, bool& needsName) {
    needsName = doc.FFileName.empty();
    if (needsName) return false;
    return DateiAbSpeichern(doc, doc.FFileName, error);
}

bool SpeichernUnter(PlanDocument& doc, const std::string& path, std::string& error) {
    const std::string oldName = doc.FFileName;
    const std::string oldCaption = doc.Caption;
    doc.SetFileName(path);
    if (!DateiAbSpeichern(doc, path, error)) {
        doc.FFileName = oldName;
        doc.Caption = oldCaption;
        return false;
    }
    return true;
}

} // namespace beb
