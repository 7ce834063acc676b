/*
 * Walks the plan's element chains and its title block and gathers each finding as a German line in
 * a single collector that every check receives by reference. A templated pass first covers what
 * the four chains have in common, then a function per element kind looks at the fields of that
 * kind. Rules about links between elements come from link_rules, and their lines join the same
 * list. No check stops at a finding or relies on an earlier one having passed, so a single run
 * reports everything, in the fixed order of the calls. The chains are followed to their null end.
 */
#include "core/plan/soundness.h"

#include "core/line/strecke.h"
#include "core/plan/link_rules.h"
#include "core/plan/plan_document.h"
#include "core/sheet/schriftfeld.h"
#include "core/signal/signal.h"
#include "core/stamp/stamp.h"
#include "core/tv/teilverb.h"

#include <cstdlib>
#include <set>
#include <unordered_set>

namespace beb {

namespace {

// Call it with a text to record that text unconditionally; zahl and text test first and record
// nothing for values in range.
class Befund {
public:
    std::vector<std::string> zeilen;
    void operator()(std::string text) { zeilen.push_back(std::move(text)); }
    // A position or size the drawing cannot take.
    void zahl(const std::string& wer, const char* feld, std::int64_t v) {
        // The limit itself still passes: 100000 and -100000 are accepted, 100001 gives a line.
        // Taking v as 64 bits keeps the absolute value of the lowest 32-bit number representable.
        if (std::llabs(v) > kZeichenGrenze) zeilen.push_back(wer + ": " + feld + " " + std::to_string(v) + " außerhalb der Zeichenfläche");
    }
    // Place and size share the one label, so a line tells the value but not which of the four it
    // was.
    void text(const std::string& wer, const char* feld, const TBezText& t) {
        zahl(wer, feld, t.x);
        zahl(wer, feld, t.y);
        zahl(wer, feld, t.h);
        zahl(wer, feld, t.w);
    }
};

template <class T, T* T::*Nach> std::unordered_set<const T*> Glieder(const T* kopf) {
    std::unordered_set<const T*> s;
    for (const T* e = kopf; e && !s.count(e); e = e->*Nach) s.insert(e);
    return s;
}

// Identifiers unique in their chain; the common fields of every element.
template <class T, T* T::*Nach> void Gemeinsam(Befund& b, const T* kopf, const char* art) {
    // A fresh set for each call makes identifiers unique within one chain only; elements of
    // different chains may share one.
    std::set<std::string> ids;
    for (const T* e = kopf; e; e = e->*Nach) {
        const std::string wer = std::string(art) + " " + e->FIndex;
        // Every signal whose designation was cleared is named "tot": those may repeat.
        if (e->FIndex != "tot" && !ids.insert(e->FIndex).second) b(wer + ": Kennung doppelt");
        b.zahl(wer, "Ursprung", e->Null.X);
        b.zahl(wer, "Ursprung", e->Null.Y);
        b.text(wer, "Bezeichnung", e->BezText);
        b.text(wer, "km-Text", e->kmText);
    }
}

// Ends are numbered 0 to 3 for A to D, in the same order as in Partner, so that one index gives
// the text and the pointer of the same end. The index is not checked; the caller keeps it in that
// range.
const TIDText& LinkText(const TStempel& s, int i) {
    const TIDText* t[4] = {&s.StempAFF, &s.StempBFF, &s.StempCFF, &s.StempDFF};
    return *t[i];
}
// Null for an end that has no partner.
const TStempel* Partner(const TStempel& s, int i) {
    const TStempel* p[4] = {s.StempelA, s.StempelB, s.StempelC, s.StempelD};
    return p[i];
}

void Stempel(Befund& b, const PlanDocument& doc) {
    std::set<std::string> namen;
    for (const TStempel* s = doc.StempelKette; s; s = s->FStempelNachF) {
        const std::string wer = "Stempel " + s->FIndex + " (" + s->BezText.t + ")";
        // The first stamp of a name passes and each later one is reported, so three alike give two
        // lines.
        if (!namen.insert(s->BezText.t).second) b(wer + ": Bezeichnung doppelt");
        const TZeiLi& z = s->ZeiL;
        for (std::int32_t v : {z.ZeiAX, z.ZeiAY, z.ZeiMX, z.ZeiMY, z.ZeiCX, z.ZeiCY, z.ZeiAB, z.ZeiCD})
            b.zahl(wer, "Linienpunkt", v);
        for (std::int32_t v : {s->ZeiT.IndexX, s->ZeiT.IndexY, s->ZeiT.SchX, s->ZeiT.SchY, s->ZeiT.PfeilAbsX,
                               s->ZeiT.PfeilAbsY})
            b.zahl(wer, "Textort", v);
        // Self links, partners outside the plan, mirrors and rings: the link rules.
        for (int i = 0; i < 4; ++i) {
            const char end = char('A' + i);
            const TStempel* p = Partner(*s, i);
            const TIDText& t = LinkText(*s, i);
            if (!p || p == s) continue;
            // The text must be a letter from A to D followed by the partner's identifier: for a
            // partner "X7", "BX7" passes, while "X7" and "EX7" are reported. Which of the four
            // letters it is does not matter here. The test for empty comes first because the later
            // ones read the first character.
            if (t.empty() || t[0] < 'A' || t[0] > 'D' || t != std::string(1, t[0]) + p->FIndex)
                b(wer + " Ende " + end + ": Verbindungstext " + t + " nennt nicht " + p->FIndex);
        }
    }
}

void Signale(Befund& b, const PlanDocument& doc) {
    for (const TSignal* s = doc.Signalkette; s; s = s->FSINachF) {
        const std::string wer = "Signal " + s->FIndex;
        // Stored places are checked whether or not the box they belong to is switched on, so a bad
        // one is found before it is shown.
        for (std::int32_t v : {s->NAxrF, s->NAyrF, s->NAxFeldStark, s->NAyFeldStark, s->NAySigTab, s->SKabel.SigyRf})
            b.zahl(wer, "Position", v);
    }
}

void Strecken(Befund& b, const PlanDocument& doc) {
    for (const TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF) {
        const std::string wer = "Strecke " + s->FIndex;
        for (std::int32_t v : {s->NAx1Kappa, s->NAykmKappa, s->NAx1Gleise, s->NAykmGleise, s->NAyBezug,
                               s->NAykmSeile, s->NAx1Erder, s->NAykmErder, s->NAykmFehler})
            b.zahl(wer, "Position", v);
    }
}

void TVs(Befund& b, const PlanDocument& doc) {
    for (const TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
        const std::string wer = "TV " + t->FIndex;
        // Independent of the count check below: one entry with a count of 2 gives both lines, one
        // entry with a count of 1 only this one.
        if (t->TVAbschnitt.size() < 2) b(wer + ": weniger als zwei Grenzen");
        if (t->TVAbschnittZahl != std::int32_t(t->TVAbschnitt.size()))
            b(wer + ": Abschnittszahl " + std::to_string(t->TVAbschnittZahl) + " bei " +
              std::to_string(t->TVAbschnitt.size()) + " Einträgen");
        for (const TAbschnitt& a : t->TVAbschnitt) b.zahl(wer, "Grenze x", a.NAxKabel);
        for (std::int32_t v : {t->NAxZeiger, t->NAyZeiger, t->NAxZW, t->NAyZW, t->NAykmZW, t->NAxIA, t->NAyIA,
                               t->NAyUfw, t->NAyKS1, t->NAyKS2, t->NAxGL, t->NAyGL})
            b.zahl(wer, "Position", v);
    }
}

// Compares the stored count with the real length, then the real length with its bounds, both ends
// allowed. A wrong count alone therefore never gives the second line.
template <class R>
void Liste(Befund& b, const std::vector<R>& liste, std::int32_t anzahl, std::size_t mindestens,
           std::int32_t hoechstens, const char* was) {
    if (std::int32_t(liste.size()) != anzahl)
        b(std::string("Schriftfeld: ") + was + " zählt " + std::to_string(anzahl) + " bei " +
          std::to_string(liste.size()) + " Einträgen");
    if (liste.size() < mindestens || liste.size() > std::size_t(hoechstens))
        b(std::string("Schriftfeld: ") + std::to_string(liste.size()) + " " + was + ", erlaubt " +
          std::to_string(mindestens) + " bis " + std::to_string(hoechstens));
}

void Schriftfeld(Befund& b, const TSchriftfeld& s) {
    // The lengths include entry 0, which the position loops below leave out; the minimum of 2 here
    // means at least one entry from index 1 on.
    Liste(b, s.GV, s.GVAnzahl, 2, TSchriftfeld::kMaxGVZeilen, "Gesamtverbindungen");
    Liste(b, s.Indexx, s.IndexAnzahl, 1, TSchriftfeld::kMaxIndexSpalten, "Indexspalten");
    Liste(b, s.Aend, s.AendAnzahl, 1, TSchriftfeld::kMaxAendZeilen, "Änderungszeilen");
    Liste(b, s.SchAD, s.SchAnzahl, 1, TSchriftfeld::kMaxAendSchriften, "Änderungseinträge");
    Liste(b, s.Inhalt, s.InhaltZahl, 1, TSchriftfeld::kMaxInhaltZeilen, "Inhaltszeilen");
    const std::string wer = "Schriftfeld";
    for (std::int32_t v : {s.NAxGW, s.NAyGW, s.NAxAE, s.NAxFT, s.NAxFB, s.NAxFK, s.NAxInh, s.NAyInh})
        b.zahl(wer, "Position", v);
    // Starts at 1, so the number in the message is the index in the list. An empty or one-entry
    // list runs no round.
    for (std::size_t i = 1; i < s.GV.size(); ++i) {
        const TGesamtVerb& g = s.GV[i];
        const std::string gv = wer + " GV " + std::to_string(i);
        for (std::int32_t v : {g.GVyAN, g.GVx1AN, g.GVx2AN}) b.zahl(gv, "Position", v);
    }
    for (std::size_t i = 1; i < s.SchAD.size(); ++i) {
        const TAendSchrift& e = s.SchAD[i];
        const std::string ae = wer + " Änderungseintrag " + std::to_string(i);
        for (std::int32_t v : {e.x, e.y, e.w}) b.zahl(ae, "Position", v);
    }
}

} // namespace

std::vector<std::string> PlanPruefen(const PlanDocument& doc) {
    Befund b;
    // Each element type names its successor field differently, so the field is passed as a
    // template argument along with the type.
    Gemeinsam<TSignal, &TSignal::FSINachF>(b, doc.Signalkette, "Signal");
    Gemeinsam<TTeilVerb, &TTeilVerb::FTVNachF>(b, doc.TVKette, "TV");
    Gemeinsam<TStrecke, &TStrecke::FStreckeNachF>(b, doc.StreckeKette, "Strecke");
    Gemeinsam<TStempel, &TStempel::FStempelNachF>(b, doc.StempelKette, "Stempel");
    Signale(b, doc);
    TVs(b, doc);
    Strecken(b, doc);
    Stempel(b, doc);
    for (std::string& f : VerbindungenPruefen(doc)) b(std::move(f));
    // A plan without a title block is no finding; its checks are just skipped.
    if (doc.Schriftfeld) Schriftfeld(b, *doc.Schriftfeld);
    // The list is a member of a local object, which a plain return would copy; the move hands it
    // over instead.
    return std::move(b.zeilen);
}

} // namespace beb
