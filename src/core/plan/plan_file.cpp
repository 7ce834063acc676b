#include "core/plan/plan_file.h"

#include "core/base/binstream.h"
#include "core/base/cp1252.h"
#include "core/base/errors.h"
#include "core/base/files.h"
#include "core/base/numtext.h"
#include "core/plan/plan_document.h"
#include "core/signal/signal_chain.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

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

void ReadSignals(PlanDocument& doc, BinReader& r, MessageService& msg, bool& endedEarly) {
    for (;;) {
        TSignal* s = doc.NewSignal();
        s->LadenSignalDaten(r, doc.BEBDateiStatus);
        if (s->FIndex == "tot") {
            // Every signal whose designation was cleared carries this name;
            // each one is a signal of the plan all the same.
            SignalChain::Add(doc.Signalkette, s);
        } else {
            doc.SIAdd(s, msg);
        }
        ZaehlerNachfuehren(doc.SignalZaehler, s->FIndex);
        if (!Follows(s->NachFSpeicher, r, endedEarly)) break;
    }
}

void ReadTVs(PlanDocument& doc, BinReader& r, bool& endedEarly) {
    for (;;) {
        TTeilVerb* t = doc.NewTV();
        t->LadenTVDaten(r, doc.BEBDateiStatus);
        doc.TVAdd(t);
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
    for (;;) {
        TStrecke* s = doc.NewStrecke();
        s->LadenStreckeDaten(r, doc.BEBDateiStatus);
        doc.StreckeAdd(s);
        ZaehlerNachfuehren(doc.StreckeZaehler, s->FIndex);
        if (!Follows(s->NachFSpeicher, r, endedEarly)) break;
    }
}

void ReadStamps(PlanDocument& doc, BinReader& r, bool& endedEarly) {
    for (;;) {
        TStempel* s = doc.NewStempel();
        s->LadenStempelDaten(r, doc.BEBDateiStatus);
        doc.StempelAdd(s);
        ZaehlerNachfuehren(doc.StempelZaehler, s->FIndex);
        if (!Follows(s->NachFSpeicher, r, endedEarly)) break;
    }
}

void ResolveLinks(PlanDocument& doc, MessageService& msg) {
    // Tracks are never kept, so there are no leg links to resolve.
    KabelNachbarnAufloesen(doc.Signalkette);

    for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF) {
        if (s->StreckeBezugtext.empty()) continue;
        for (TStrecke* p = doc.StreckeKette; p; p = p->FStreckeNachF)
            if (p->FIndex == s->StreckeBezugtext) s->StreckeBezugObj = p;
    }

    if (doc.TVKette) {
        for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
            if (t->StrBezugSystemt.empty()) continue;
            for (TStrecke* p = doc.StreckeKette; p; p = p->FStreckeNachF)
                if (p->FIndex == t->StrBezugSystemt) {
                    t->StrBezugSystem = p;
                    break;
                }
        }
        for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
            int n = 0;
            if (TryStrToInt(t->TV, n) && n >= 1 && std::size_t(n) <= doc.TVIst.size()) doc.TVIst[std::size_t(n - 1)] = true;
        }
        if (doc.Signalkette) {
            for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
                const std::size_t count = std::min<std::size_t>(t->TVAbschnitt.size(),
                                                                std::size_t(std::max(0, t->TVAbschnittZahl)));
                for (std::size_t i = 0; i < count; ++i) {
                    TAbschnitt& a = t->TVAbschnitt[i];
                    if (a.Typ != TAbschnittArt::NSignal) continue;
                    for (TSignal* s = doc.Signalkette; s; s = s->FSINachF)
                        if (s->SignalKey() == a.AnfBez) a.TVBezugSignaltext = s->FIndex;
                }
            }
        }
    }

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
            TStempel* found = doc.ZEESuchen(*e.text, true);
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

    bool successorMissing = false;
    if (ReadPresence(r)) res.droppedTracks = ReadTracks(doc, r, successorMissing);
    if (ReadPresence(r)) ReadSignals(doc, r, msg, successorMissing);
    doc.TVBuchstabe = false;
    if (ReadPresence(r)) ReadTVs(doc, r, successorMissing);
    if (ReadPresence(r)) ReadLines(doc, r, successorMissing);
    std::uint8_t strom = 0;
    r.readU8(strom); // the current chain was never written with records
    if (ReadPresence(r)) ReadStamps(doc, r, successorMissing);

    res.endedEarly = r.hitEnd() || successorMissing;
    res.nonFinite = r.nonFinite();
    ResolveLinks(doc, msg);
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
