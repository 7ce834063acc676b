#include "core/plan/plan_file.h"

#include "core/base/binstream.h"
#include "core/base/cp1252.h"
#include "core/base/errors.h"
#include "core/base/files.h"
#include "core/base/numtext.h"
#include "core/line/line_profile_edit.h"
#include "core/base/file_lookup.h"
#include "core/plan/plan_document.h"
#include "core/plan/post_read.h"
#include "core/plan/sheet_bounds.h"
#include "core/plan/rescue_writer.h"
#include "core/signal/signal_chain.h"
#include "core/stamp/stamp_links.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <utility>
#include <string_view>
#include <vector>

namespace beb {
namespace {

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

// The byte before each chain says whether its records follow: 1 or 0. Any
// other value is damage; taking it as "none" would drop the chain, and with
// it every chain after it, without a word.
bool ReadPresence(BinReader& r, const char* kette) {
    const std::size_t at = r.pos();
    std::uint8_t b = 0;
    r.readU8(b);
    if (b > 1)
        throw EFileFormatError("Fehler im Beeinflussungsdateiformat: das Kennbyte der " + std::string(kette) +
                               " an Byte " + std::to_string(at) + " ist " + std::to_string(b) +
                               " (erlaubt sind 0 und 1).");
    return b == 1;
}

// The cause a record reader gave, without the common head of the message.
std::string Ursache(const std::exception& e) {
    static constexpr std::string_view kKopf = "Fehler im Beeinflussungsdateiformat";
    std::string_view t = e.what();
    if (t.substr(0, kKopf.size()) == kKopf) t.remove_prefix(kKopf.size());
    while (!t.empty() && (t.front() == ':' || t.front() == ' ')) t.remove_prefix(1);
    return std::string(t);
}

// A damaged record is told with the element it belongs to (its identifier,
// once the base record is read), its place in the chain and where it starts
// in the file, so that the user can find what is damaged.
[[noreturn]] void RecordFehler(const std::exception& e, const std::string& element, const std::string& id,
                               std::size_t nummer, const char* kette, std::size_t ab) {
    std::string t = "Fehler im Beeinflussungsdateiformat: " + element;
    if (!id.empty()) t += " " + id;
    t += " (";
    if (nummer > 0) t += "Datensatz " + std::to_string(nummer) + " der " + kette + ", ";
    t += "ab Byte " + std::to_string(ab) + ")";
    const std::string ursache = Ursache(e);
    t += ursache.empty() ? "." : ": " + ursache;
    throw EFileFormatError(t);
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
// name, and a look-up touches these small tables only, never the elements.
// On a large plan the slots are where a look-up goes at random, so they are
// kept small enough to stay in the processor's cache: four bytes each (the
// entry's number and eight bits of its name's hash, so that probing past
// other names mostly reads the slots alone), at most three quarters in use.
// Entries and names lie in the order added, as the look-ups of a plan mostly
// come.
template <class V> class NameIndex {
public:
    // The hash by which a name is filed.
    static std::uint32_t hash(std::string_view name) {
        return std::uint32_t(std::hash<std::string_view>{}(name));
    }

    // Asks the processor to fetch the slots a name of hash h starts at, for a
    // look-up or insertion a little later.
    void prefetch(std::uint32_t h) const { __builtin_prefetch(&slots_[h & mask_]); }

    // Adds name → v (h its hash); where the name is there already, `replace`
    // says whether v takes its place. Returns the name's entry and whether it
    // was new.
    std::pair<std::uint32_t, bool> insert(std::string_view name, std::uint32_t h, V v, bool replace) {
        if (4 * (entries_.size() + 1) > 3 * slots_.size()) grow();
        const std::uint32_t t = tag(h);
        std::size_t i = h & mask_;
        for (; slots_[i]; i = (i + 1) & mask_) {
            if ((slots_[i] & kTagMask) != t) continue;
            Entry& en = entries_[(slots_[i] & kEntryMask) - 1];
            if (nameOf(en) == name) {
                if (replace) en.v = v;
                return {(slots_[i] & kEntryMask) - 1, false};
            }
        }
        // Names come from a plan file: offsets fit in 32 bits, and entries in
        // the slots' 24 bits, with room to spare (grow checks).
        if (names_.size() + name.size() > 0xFFFFFFFFu) throw std::length_error("NameIndex");
        entries_.push_back({std::uint32_t(names_.size()), std::uint32_t(name.size()), h, v});
        names_.append(name);
        slots_[i] = std::uint32_t(entries_.size()) | t;
        return {std::uint32_t(entries_.size() - 1), true};
    }
    std::pair<std::uint32_t, bool> insert(std::string_view name, V v, bool replace) {
        return insert(name, hash(name), v, replace);
    }

    // The entry of the name (h its hash); kNone where there is none.
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    std::uint32_t entryOf(std::string_view name, std::uint32_t h) const {
        const std::uint32_t t = tag(h);
        for (std::size_t i = h & mask_; slots_[i]; i = (i + 1) & mask_) {
            if ((slots_[i] & kTagMask) != t) continue;
            const std::uint32_t e = (slots_[i] & kEntryMask) - 1;
            if (nameOf(entries_[e]) == name) return e;
        }
        return kNone;
    }

    // The value of the name; null where there is none.
    const V* find(std::string_view name) const {
        const std::uint32_t e = entryOf(name, hash(name));
        return e == kNone ? nullptr : &entries_[e].v;
    }

    // The name and value of an entry; entries are numbered 0 .. size() - 1
    // in the order their names were first added.
    std::string_view name(std::uint32_t entry) const { return nameOf(entries_[entry]); }
    const V& value(std::uint32_t entry) const { return entries_[entry].v; }
    std::size_t size() const { return entries_.size(); }

private:
    // A slot: 0 is free, else the entry's number + 1 and the tag of its hash.
    static constexpr std::uint32_t kEntryMask = 0x00FFFFFFu;
    static constexpr std::uint32_t kTagMask = 0xFF000000u;
    struct Entry {
        std::uint32_t off, len; // the name in names_
        std::uint32_t h;        // its hash, for growing
        V v;
    };

    // The hash's top bits; the slot's place comes from its low bits.
    static std::uint32_t tag(std::uint32_t h) { return h & kTagMask; }
    std::string_view nameOf(const Entry& en) const { return std::string_view(names_).substr(en.off, en.len); }

    void grow() {
        // A load of more names than a slot can number is no plan's.
        if (entries_.size() + 1 >= kEntryMask) throw std::length_error("NameIndex");
        std::vector<std::uint32_t>(slots_.size() * 2, 0).swap(slots_);
        mask_ = slots_.size() - 1;
        for (std::size_t e = 0; e < entries_.size(); ++e) {
            std::size_t i = entries_[e].h & mask_;
            while (slots_[i]) i = (i + 1) & mask_;
            slots_[i] = std::uint32_t(e + 1) | tag(entries_[e].h);
        }
    }

    std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(64, 0);
    std::size_t mask_ = 63;
    std::vector<Entry> entries_;
    std::string names_;
};

// The plan's signals in chain order, with what resolving the links needs of
// them, taken while each signal is at hand: its identifier, indexes by
// identifier and by key (kind and label), the last of equal names winning as
// a walk of the chain finds it. Resolving then reads no signal again, and a
// read signal is written again only where its cable partner could not be
// settled while it was at hand.
class SignalIndex {
public:
    // Adds a signal of the document before reading: its partner is settled
    // at the end (resolvePartners).
    void addKept(TSignal* s) {
        const std::uint32_t k = add(s);
        later(k, s->NachbarKabt);
    }

    // Adds a signal just read (its link to the partner still null, as new
    // signals have it) and settles the links that can be settled now: its own
    // partner when that is known already, and the partners of the signals
    // shortly before it that name it. An identifier other than "tot" keeps
    // the signal it first named (a doubled one is never added), so the
    // signal found now is the one the end would find.
    void addRead(TSignal* s) {
        const std::uint32_t k = add(s);
        const std::string_view id = byId_.name(idEntry_[k]);
        if (id != kTot) {
            for (Waiting& w : waiting_) {
                if (w.used && std::string_view(partners_).substr(w.off, w.len) == id) {
                    chain[w.k]->KabelNachbar = s;
                    w.used = false;
                }
            }
        }
        const std::string& partner = s->NachbarKabt;
        if (partner.empty()) return;
        if (partner != kTot) {
            if (const std::uint32_t* p = byId_.find(partner)) {
                s->KabelNachbar = chain[*p];
                return;
            }
            // Not read yet: partners mostly follow each other in the chain.
            Waiting& w = waiting_[next_];
            next_ = (next_ + 1) % waiting_.size();
            if (w.used) later_.push_back({w.k, w.off, w.len});
            w = {k, std::uint32_t(partners_.size()), std::uint32_t(partner.size()), true};
            partners_.append(partner);
            return;
        }
        later(k, partner);
    }

    // Works out where the signal's identifier and key are filed and asks
    // the processor to fetch those slots, so that taking the signal in (taken,
    // addRead) a little later, after the next one is read, finds them at hand:
    // on a large plan they have left the caches.
    void prepare(const TSignal& s) {
        prepared_ = &s;
        idHash_ = decltype(byId_)::hash(s.FIndex);
        key_.assign(TSignal::SigArt(s.SiArt));
        key_ += s.BezText.t;
        // A TV holds the key cut to its boundary's capacity.
        if (key_.size() > TAbschnitt::kBezCap) key_ = cutChars(key_, TAbschnitt::kBezCap);
        keyHash_ = decltype(byKey_)::hash(key_);
        byId_.prefetch(idHash_);
        byKey_.prefetch(keyHash_);
    }

    // Whether the signal's identifier is taken; "tot" never is (every signal
    // whose designation was cleared carries it).
    bool taken(const TSignal& s) {
        if (s.FIndex == kTot) return false;
        if (prepared_ != &s) prepare(s);
        return byId_.entryOf(s.FIndex, idHash_) != decltype(byId_)::kNone;
    }

    // A TV's section entries bound to signals keep the identifier they
    // store where that signal is the only one of the identifier and still
    // bears the entry's name; the others take the identifier of the signal
    // their begin names (the last of equal names). A name that several
    // signals bear is noted for ambiguous().
    void bindSections(TTeilVerb& t) {
        const std::size_t count =
            std::min<std::size_t>(t.TVAbschnitt.size(), std::size_t(std::max(0, t.TVAbschnittZahl)));
        for (std::size_t i = 0; i < count; ++i) {
            TAbschnitt& a = t.TVAbschnitt[i];
            if (a.Typ != TAbschnittArt::NSignal) continue;
            if (!a.TVBezugSignaltext.empty()) {
                const std::uint32_t ie = byId_.entryOf(a.TVBezugSignaltext, decltype(byId_)::hash(a.TVBezugSignaltext));
                if (ie != decltype(byId_)::kNone && !mehrfach(idDoppelt_, ie) &&
                    byKey_.name(keyEntryOf_[byId_.value(ie)]) == a.AnfBez)
                    continue;
            }
            const std::uint32_t e = keyEntry(a.AnfBez);
            if (e == decltype(byKey_)::kNone) continue;
            const std::string_view id = byId_.name(idEntry_[byKey_.value(e)]);
            a.TVBezugSignaltext.assign(id.data(), id.size());
            if (mehrfach(keyDoppelt_, e)) ambiguous_.push_back({a.AnfBez, t.TV});
        }
    }

    // Boundary names that several signals bear, with the TV that names
    // each, in reading order.
    struct Ambiguous {
        std::string name, tv;
    };
    const std::vector<Ambiguous>& ambiguous() const { return ambiguous_; }

    // Links the cable partners left open while reading.
    void resolvePartners() {
        for (Waiting& w : waiting_)
            if (w.used) later_.push_back({w.k, w.off, w.len});
        for (const Later& l : later_) {
            const std::string_view name = std::string_view(partners_).substr(l.off, l.len);
            const std::uint32_t* p = name.empty() ? nullptr : byId_.find(name);
            chain[l.k]->KabelNachbar = p ? chain[*p] : nullptr;
        }
    }

    std::vector<TSignal*> chain;

private:
    static constexpr std::string_view kTot = "tot";

    struct Waiting {
        std::uint32_t k = 0, off = 0, len = 0;
        bool used = false;
    };
    struct Later {
        std::uint32_t k, off, len;
    };

    std::uint32_t add(TSignal* s) {
        // A place beyond 32 bits would take more signals than a plan file holds.
        if (chain.size() >= 0xFFFFFFFFu) throw std::length_error("SignalIndex");
        if (prepared_ != s) prepare(*s);
        prepared_ = nullptr;
        const std::uint32_t k = std::uint32_t(chain.size());
        chain.push_back(s);
        const auto id = byId_.insert(s->FIndex, idHash_, k, true);
        idEntry_.push_back(id.first);
        if (!id.second) markiere(idDoppelt_, id.first);
        const auto key = byKey_.insert(key_, keyHash_, k, true);
        keyEntryOf_.push_back(key.first);
        if (!key.second) markiere(keyDoppelt_, key.first);
        return k;
    }

    static void markiere(std::vector<bool>& v, std::uint32_t e) {
        if (v.size() <= e) v.resize(std::size_t(e) + 1, false);
        v[e] = true;
    }
    static bool mehrfach(const std::vector<bool>& v, std::uint32_t e) { return e < v.size() && v[e]; }

    // The entry of a key in byKey_. TVs mostly name the signals in the order
    // they were read, so the entries beside the last one found are tried
    // first (an entry holds one name: the one found is the one the hash
    // would find); the look-up by hash goes to memory a large plan no
    // longer holds in the caches.
    std::uint32_t keyEntry(std::string_view key) {
        const std::uint32_t n = std::uint32_t(byKey_.size());
        if (n > 0) {
            const std::uint32_t c = std::min(cursor_, n - 1);
            for (std::uint32_t e = c + 1; e < n && e <= c + 4; ++e)
                if (byKey_.name(e) == key) return cursor_ = e;
            for (std::uint32_t e = c + 1; e-- > 0 && e + 3 > c;)
                if (byKey_.name(e) == key) return cursor_ = e;
        }
        const std::uint32_t e = byKey_.entryOf(key, decltype(byKey_)::hash(key));
        if (e != decltype(byKey_)::kNone) cursor_ = e;
        return e;
    }

    void later(std::uint32_t k, std::string_view partner) {
        const std::uint32_t off = std::uint32_t(partners_.size());
        partners_.append(partner);
        later_.push_back({k, off, std::uint32_t(partner.size())});
    }

    NameIndex<std::uint32_t> byId_; // → place in chain
    NameIndex<std::uint32_t> byKey_;
    std::vector<std::uint32_t> idEntry_; // per place, its identifier in byId_
    std::vector<std::uint32_t> keyEntryOf_; // per place, its key in byKey_
    // Entries of byId_ and byKey_ that more than one signal bears.
    std::vector<bool> idDoppelt_, keyDoppelt_;
    std::vector<Ambiguous> ambiguous_;
    // What prepare worked out, for the signal prepared_.
    const TSignal* prepared_ = nullptr;
    std::uint32_t idHash_ = 0, keyHash_ = 0;
    std::string key_;
    std::uint32_t cursor_ = 0; // the entry of byKey_ keyEntry found last
    std::string partners_; // partner names of waiting_ and later_
    std::array<Waiting, 8> waiting_{};
    std::size_t next_ = 0;
    std::vector<Later> later_;
};

// Lines by identifier for one load, the first or last of equal names winning.
NameIndex<TStrecke*> LinesByIndex(TStrecke* head, bool last) {
    NameIndex<TStrecke*> m;
    for (TStrecke* p = head; p; p = p->FStreckeNachF) m.insert(p->FIndex, p, last);
    return m;
}

int ReadTracks(BinReader& r, bool& endedEarly) {
    // Tracks are read and dropped: the plan keeps no track chain.
    int count = 0;
    for (;;) {
        TGleis g;
        const std::size_t ab = r.pos();
        try {
            g.LadenGleisDaten(r);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            RecordFehler(e, "Gleiselement", g.FIndex, std::size_t(count) + 1, "Gleiskette", ab);
        }
        ++count;
        // The track counter stays as it was: the dropped tracks are not
        // saved, and the saved plan must read back with the same counter.
        if (!Follows(g.NachFSpeicher, r, endedEarly)) break;
    }
    return count;
}

// Chains are appended at a remembered tail and doubled signal identifiers
// found in the index: reading stays linear in the number of elements. Each
// signal is taken in (chained and indexed) once the next one is read, while
// the index's slots for it are fetched; whatever ends the reading, every
// signal read whole is taken in, in order.
void ReadSignals(PlanDocument& doc, BinReader& r, MessageService& msg, SignalIndex& index, TSignal* tail,
                 bool& endedEarly) {
    auto takeIn = [&](TSignal* s) {
        // Every signal whose designation was cleared is named "tot"; each one
        // is a signal of the plan all the same.
        if (!index.taken(*s)) {
            SignalChain::Append(doc.Signalkette, tail, s);
            index.addRead(s);
        } else if (!doc.SIAdd(s, msg)) {
            // A doubled signal is told and left out; the counter follows the
            // signals kept, as it will when the saved plan is read again.
            return;
        }
        ZaehlerNachfuehren(doc.SignalZaehler, s->FIndex);
    };
    TSignal* read = nullptr; // read whole, not yet taken in
    for (std::size_t nummer = 1;; ++nummer) {
        TSignal* s = nullptr;
        const std::size_t ab = r.pos();
        try {
            s = doc.NewSignal();
            s->LadenSignalDaten(r, doc.BEBDateiStatus);
        } catch (const std::bad_alloc&) {
            if (read) takeIn(std::exchange(read, nullptr));
            throw;
        } catch (const std::exception& e) {
            if (read) takeIn(std::exchange(read, nullptr));
            RecordFehler(e, "Signal", s ? s->FIndex : std::string(), nummer, "Signalkette", ab);
        } catch (...) {
            if (read) takeIn(std::exchange(read, nullptr));
            throw;
        }
        if (read) takeIn(std::exchange(read, nullptr));
        index.prepare(*s);
        read = s;
        if (!Follows(s->NachFSpeicher, r, endedEarly)) break;
    }
    takeIn(read);
}

// The plan's TVs in chain order, with what resolving their links needs of
// them, taken while each TV is at hand: its number and the name of its line.
// Resolving then reads no TV again.
class TVIndex {
public:
    void add(TTeilVerb* t) {
        int n = 0;
        add(t, TryStrToInt(t->TV, n) && n >= 1 ? n : 0);
    }
    // As above, with the number the TV's text gives (0 for none).
    void add(TTeilVerb* t, int number) {
        chain.push_back(t);
        number_.push_back(number);
        // TVs mostly name the line of the TV before them.
        const std::string& name = t->StrBezugSystemt;
        if (name.empty()) {
            line_.push_back(0);
        } else {
            if (!lastLine_ || lineNames_.name(lastLine_ - 1) != name)
                lastLine_ = lineNames_.insert(name, 0, false).first + 1;
            line_.push_back(lastLine_);
        }
    }

    // Links every TV to the first line of the name it gives, and marks the
    // numbers in use.
    void resolve(PlanDocument& doc) const {
        const auto linesFirst = LinesByIndex(doc.StreckeKette, false);
        std::vector<TStrecke*> lines(lineNames_.size() + 1, nullptr);
        for (std::uint32_t e = 0; e < lineNames_.size(); ++e)
            if (TStrecke* const* p = linesFirst.find(lineNames_.name(e))) lines[e + 1] = *p;
        for (std::size_t k = 0; k < chain.size(); ++k) {
            if (TStrecke* line = lines[line_[k]]) chain[k]->StrBezugSystem = line;
            const int n = number_[k];
            if (n >= 1 && std::size_t(n) <= doc.TVIst.size()) doc.TVIst[std::size_t(n - 1)] = true;
        }
    }

    std::vector<TTeilVerb*> chain;

private:
    std::vector<int> number_;        // per TV, its number; 0 where it has none
    std::vector<std::uint32_t> line_; // per TV, its line's name in lineNames_ + 1; 0 for none
    NameIndex<int> lineNames_;
    std::uint32_t lastLine_ = 0; // as in line_, for the TV added last
};

// The signals are all read by now: each TV's sections are bound to them
// while the TV is at hand.
void ReadTVs(PlanDocument& doc, BinReader& r, SignalIndex& signals, TVIndex& tvs, bool& endedEarly) {
    TTeilVerb* tail = tvs.chain.empty() ? nullptr : tvs.chain.back();
    for (std::size_t nummer = 1;; ++nummer) {
        TTeilVerb* t = doc.NewTV();
        const std::size_t ab = r.pos();
        try {
            t->LadenTVDaten(r, doc.BEBDateiStatus);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            RecordFehler(e, "Teilverbindung", t->FIndex, nummer, "Teilverbindungskette", ab);
        }
        TVChain::Append(doc.TVKette, tail, t);
        if (doc.Signalkette) signals.bindSections(*t);
        ZaehlerNachfuehren(doc.TVZaehler, t->FIndex);
        const std::string nr = Trim(t->TV);
        int whole = 0;
        const bool ganz = TryStrToInt(nr, whole);
        if (!ganz) {
            doc.TVBuchstabe = true;
            ++doc.TVNrmax;
        }
        // The number in use is the one of the text as it stands.
        if (nr.size() == t->TV.size())
            tvs.add(t, ganz && whole >= 1 ? whole : 0);
        else
            tvs.add(t);
        const std::int64_t n = ganz ? std::int64_t(whole) : LeadingNumber(nr);
        if (doc.TVNrmax < n) doc.TVNrmax = std::int32_t(n + 5);
        if (doc.TVNrmax > 0) doc.TVIst.resize(std::size_t(doc.TVNrmax), false);
        if (!Follows(t->NachFSpeicher, r, endedEarly)) break;
    }
}

void ReadLines(PlanDocument& doc, BinReader& r, bool& endedEarly) {
    TStrecke* tail = nullptr;
    for (std::size_t nummer = 1;; ++nummer) {
        TStrecke* s = doc.NewStrecke();
        const std::size_t ab = r.pos();
        try {
            s->LadenStreckeDaten(r, doc.BEBDateiStatus);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            RecordFehler(e, "Strecke", s->FIndex, nummer, "Streckenkette", ab);
        }
        StreckeChain::Append(doc.StreckeKette, tail, s);
        ZaehlerNachfuehren(doc.StreckeZaehler, s->FIndex);
        if (!Follows(s->NachFSpeicher, r, endedEarly)) break;
    }
}

void ReadStamps(PlanDocument& doc, BinReader& r, bool& endedEarly) {
    TStempel* tail = nullptr;
    for (std::size_t nummer = 1;; ++nummer) {
        TStempel* s = doc.NewStempel();
        const std::size_t ab = r.pos();
        try {
            s->LadenStempelDaten(r, doc.BEBDateiStatus);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            RecordFehler(e, "Stempel", s->FIndex, nummer, "Stempelkette", ab);
        }
        StempelChain::Append(doc.StempelKette, tail, s);
        ZaehlerNachfuehren(doc.StempelZaehler, s->FIndex);
        if (!Follows(s->NachFSpeicher, r, endedEarly)) break;
    }
}

// One message for the boundary names that several signals bear: each name
// once, with the numbers of the TVs that name it (the first few).
template <class Liste> std::string MehrdeutigeGrenzen(const Liste& l) {
    std::vector<std::pair<std::string, std::vector<std::string>>> namen;
    for (const auto& a : l) {
        auto it = std::find_if(namen.begin(), namen.end(), [&](const auto& n) { return n.first == a.name; });
        if (it == namen.end()) {
            if (namen.size() == 10) continue;
            namen.push_back({a.name, {}});
            it = namen.end() - 1;
        }
        if (it->second.size() < 5 && std::find(it->second.begin(), it->second.end(), a.tv) == it->second.end())
            it->second.push_back(a.tv);
    }
    std::string text = "Mehrere Signale tragen denselben Namen:";
    for (const auto& [name, tvs] : namen) {
        text += " \"" + name + "\" (TV";
        for (std::size_t i = 0; i < tvs.size(); ++i) text += (i ? ", " : " ") + tvs[i];
        text += ")";
    }
    return text + ". Die Teilverbindungen sind mit dem letzten Signal des Namens verknüpft; bitte prüfen.";
}

// Where several elements carry the same name, the last one in the chain is
// meant (as a walk that keeps overwriting finds) or the first (as a walk that
// stops at the first match). Of the TV chain, the first `unboundTVs` were
// there before reading; the others, read, have their sections bound to their
// signals already.
void ResolveLinks(PlanDocument& doc, MessageService& msg, SignalIndex& signals, const TVIndex& tvs,
                  std::size_t unboundTVs) {
    // Every lookup goes through a map built once: resolving stays linear.
    // Tracks are never kept, so there are no leg links to resolve.
    signals.resolvePartners();

    const auto linesLast = LinesByIndex(doc.StreckeKette, true);
    for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF) {
        if (s->StreckeBezugtext.empty()) continue;
        if (TStrecke* const* p = linesLast.find(s->StreckeBezugtext)) s->StreckeBezugObj = *p;
    }
    // References that run in a loop would copy the copied rails on every
    // close of a line dialog: the first line of each loop has none.
    for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF) {
        if (!BezugFuehrtZurueck(*s, s->StreckeBezugObj)) continue;
        std::string kreis = s->BezText.t;
        for (const TStrecke* k = s->StreckeBezugObj; k && k != s; k = k->StreckeBezugObj) kreis += " → " + k->BezText.t;
        msg.show("Die Bezugsstrecken " + kreis + " → " + s->BezText.t +
                     " verweisen im Kreis aufeinander. Die Strecke " + s->BezText.t +
                     " hat nun keine Bezugsstrecke; ihre übernommenen Leiter sind entfernt.",
                 MsgKind::Warning);
        BezugStreckeVerlassen(*s);
    }

    if (doc.TVKette) {
        tvs.resolve(doc);
        if (doc.Signalkette)
            for (std::size_t k = 0; k < unboundTVs; ++k) signals.bindSections(*tvs.chain[k]);
        if (!signals.ambiguous().empty()) msg.show(MehrdeutigeGrenzen(signals.ambiguous()), MsgKind::Warning);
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
            // A link to the stamp itself stands until the check after
            // reading drops it with a note (NachLesenPruefen).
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
    // Whatever was kept of the plan's drawing is drawn anew.
    doc.AllesGeaendert();
    // A file shorter than its header is no plan file.
    if (bytes.size() < 8) throw EFileFormatError();
    doc.BEBDateiStatus = VersionFromChar(bytes[7]);
    for (int i = 0; i < 7; ++i)
        if (bytes[std::size_t(i)] != PlanFileHeader[i]) throw EFileFormatError();
    if (doc.BEBDateiStatus > 20) {
        msg.show("Die Datei kann das Programm nicht lesen. Zum Lesen der Daten ist die aktuelle Programmversion "
                 "erforderlich",
                 MsgKind::Warning);
        res.refusedVersion = true;
        return res;
    }

    BinReader r(bytes);
    r.skip(8);
    SheetSize sz;
    try {
        sz = doc.Schriftfeld->LadenProjektDaten(r, doc.BEBDateiStatus, doc.host(), planDir, &res.gekuerzteListen);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        RecordFehler(e, "Schriftfeld", {}, 0, "", 8);
    }
    doc.PlanmaxBreite = sz.PBreite;
    doc.PlanmaxHoehe = sz.Phoehe;

    SignalIndex signals;
    TSignal* signalTail = nullptr;
    for (TSignal* p = doc.Signalkette; p; p = p->FSINachF) {
        signals.addKept(p);
        signalTail = p;
    }

    // TVs of the document before reading (none when opening a file) have
    // their sections bound at the end.
    TVIndex tvs;
    for (TTeilVerb* p = doc.TVKette; p; p = p->FTVNachF) tvs.add(p);
    const std::size_t unboundTVs = tvs.chain.size();

    bool successorMissing = false;
    if (ReadPresence(r, "Gleiskette")) res.droppedTracks = ReadTracks(r, successorMissing);
    if (ReadPresence(r, "Signalkette")) ReadSignals(doc, r, msg, signals, signalTail, successorMissing);
    doc.TVBuchstabe = false;
    if (ReadPresence(r, "Teilverbindungskette")) ReadTVs(doc, r, signals, tvs, successorMissing);
    if (ReadPresence(r, "Streckenkette")) ReadLines(doc, r, successorMissing);
    // The current chain was never written with records; its byte is a
    // presence byte all the same, and anything but 0 or 1 there is damage.
    (void)ReadPresence(r, "Stromkette");
    if (ReadPresence(r, "Stempelkette")) ReadStamps(doc, r, successorMissing);

    res.endedEarly = r.hitEnd() || successorMissing;
    // Nothing follows the stamps: bytes after them belong to no plan, and
    // saving would drop them.
    res.trailingBytes = r.remaining();
    res.regelHinweise = std::move(r.Hinweise());
    ResolveLinks(doc, msg, signals, tvs, unboundTVs);
    NachLesenPruefen(doc, msg);
    // Linked ends follow their partners now, so that a place they take
    // beyond its row is noted with the values read.
    if (doc.StempelKette) DatenStempelAktu(doc.StempelKette, &res.regelHinweise);
    // An element off its sheet could not be reached with the mouse.
    ElementeAufsBlatt(doc, res.regelHinweise);
    doc.AlteSchalterSetzen();
    return res;
}

std::string RegelHinweisText(const std::vector<std::string>& hinweise) {
    // Each value once, but a damaged plan may hold thousands: the first ones
    // and how many more.
    constexpr std::size_t kZeilen = 20;
    std::string t = hinweise.size() == 1 ? "Ein Wert der Datei lag außerhalb seines Bereichs:"
                                         : GroupedCount(hinweise.size()) + " Werte der Datei lagen außerhalb ihres Bereichs:";
    for (std::size_t i = 0; i < hinweise.size() && i < kZeilen; ++i) t += "\n" + hinweise[i];
    if (hinweise.size() > kZeilen) t += "\n… und " + GroupedCount(hinweise.size() - kZeilen) + " weitere.";
    return t + "\nDie Elemente des Plans bitte prüfen.";
}

std::string GleiseHinweis(int count) {
    const std::string was = count == 1 ? "ein Gleiselement" : std::to_string(count) + " Gleiselemente";
    return "Der Plan enthält " + was +
           " (Weichen, Kreuzungen, Gleissperren) aus einer älteren Programmversion. Gleiselemente werden nicht "
           "mehr angezeigt und beim Speichern nicht mitgeschrieben.";
}

std::string GerettetCaption(const std::string& path, int fileVersion) {
    return "unbenannt (aus der Rettungsdatei " + path + ") Status:" + std::to_string(fileVersion);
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

LoadResult LoadFromBytes(PlanDocument& doc, const std::vector<std::uint8_t>& bytes, MessageService& msg,
                         const std::string& planDir) {
    LoadResult res = ReadPlan(doc, bytes, msg, planDir);
    if (res.refusedVersion) return res;
    doc.FPlanZoom = 3.0;
    doc.Recalculate();
    doc.Skizze = doc.Schriftfeld->SkizzeAnSp;
    doc.GrafListe = doc.Schriftfeld->GrafListeSp;
    // A box partly off its sheet loses texts on paper. Its size follows the
    // results, so it is placed after the calculation; one on the sheet stays.
    KaestenAufsBlatt(doc, res.regelHinweise);
    doc.RestBytes = res.trailingBytes;
    // The sketches shown are no input of the calculation: the plan stays
    // calculated as it stands.
    doc.SkizzeZeigenSetzenAlle(doc.Skizze);
    doc.NachziehenOhneEingaben();
    return res;
}

LoadResult LoadFromFile(PlanDocument& doc, const std::string& path, MessageService& msg) {
    const auto bytes = ReadWholeFile(path);
    const std::string dir = std::filesystem::path(path).parent_path().string();
    LoadResult res = LoadFromBytes(doc, bytes, msg, dir);
    if (res.refusedVersion) {
        // The window shows the name and version but keeps no file name, so
        // "Speichern" asks for one instead of overwriting the newer file.
        doc.Caption = path + " Status:" + std::to_string(doc.BEBDateiStatus);
        return res;
    }
    if (IstRettungsdatei(path, FolderOf(doc.Dateiretter))) {
        // A rescue file is the program's own, replaced by a window's next
        // edit: the plan opens without a name, as unsaved, and keeps the
        // title block's own path for its pictures.
        doc.SetFileName({});
        doc.Caption = GerettetCaption(path, doc.BEBDateiStatus);
        doc.Changed = true;
        msg.show("Die Datei " + path +
                     " ist eine Rettungsdatei. Der Plan darin ist geöffnet, aber noch nicht gespeichert: "
                     "„Speichern“ fragt nach dem Namen, unter dem er bleiben soll.",
                 MsgKind::Information);
    } else {
        doc.SetFileName(path);
        doc.DiskStamp = StampOfBytes(bytes);
        doc.Caption += " Status:" + std::to_string(doc.BEBDateiStatus);
    }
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
    if (res.trailingBytes > 0)
        msg.show("Nach dem Ende des Plans folgen in der Datei noch " + GroupedCount(res.trailingBytes) +
                     " Byte, die zu keinem Element gehören. Der Plan wurde gelesen, so weit er stimmig ist; "
                     "beim Speichern fehlen diese Bytes.",
                 MsgKind::Warning);
    for (const std::string& hinweis : res.gekuerzteListen) msg.show(hinweis, MsgKind::Warning);
    if (!res.regelHinweise.empty()) msg.show(RegelHinweisText(res.regelHinweise), MsgKind::Warning);
    return res;
}

} // namespace beb
