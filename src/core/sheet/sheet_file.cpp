// The title-block record of the plan file: the current layout is written,
// every older layout is read and brought up to the current model.
#include "core/base/cp1252.h"
#include "core/base/errors.h"
#include "core/base/numtext.h"
#include "core/base/record_io.h"
#include "core/dialogs/value_rules.h"
#include "core/sheet/schriftfeld.h"
#include "core/sheet/sheet_dump.h"
#include "core/base/file_lookup.h"
#include "core/sheet/sheet_tables.h"

#include <algorithm>

namespace beb {

namespace {

// Reads a list: an Integer count, then that many records. A count from the
// file is never trusted: negative is a format error, and no more records are
// taken than the bytes left can hold. A stream already at its end leaves the
// list as it was, as with every other field. A list longer than the program
// holds (hoechstens, row 0 included; a plan from elsewhere) keeps its first
// rows: the others are skipped and named in hinweise, so the rest of the plan
// still opens. versteckt is 1 for lists whose row 0 is never shown, so that
// the note counts what the user sees.
template <class R>
void ListeLesen(BinReader& r, std::vector<R>& liste, std::int32_t& anzahl, std::int32_t hoechstens,
                const char* was, int versteckt, std::vector<std::string>& hinweise) {
    if (r.atEnd()) return;
    std::int32_t n = std::int32_t(liste.size());
    r.readI32(n);
    if (n < 0) throw EFileFormatError();
    const std::size_t passt = r.remaining() / R::kSize;
    if (n > hoechstens && std::size_t(n) <= passt) {
        liste.resize(std::size_t(hoechstens));
        for (auto& zeile : liste) ReadRecord(r, zeile);
        r.skip(std::size_t(n - hoechstens) * R::kSize);
        anzahl = hoechstens;
        hinweise.push_back("Der Plan enthält " + std::to_string(n - versteckt) + " " + was +
                           " im Schriftfeld, höchstens " + std::to_string(hoechstens - versteckt) +
                           ": die ersten wurden gelesen, die übrigen " + std::to_string(n - hoechstens) +
                           " fehlen beim Speichern.");
        return;
    }
    if (std::size_t(n) > passt) {
        // The file ends inside this list: keep the whole records (no more
        // than the list can hold) and let everything after them read as
        // missing, so the early end is noticed.
        n = std::int32_t(std::min<std::size_t>(passt, std::size_t(hoechstens)));
        liste.resize(std::size_t(n));
        for (auto& zeile : liste) ReadRecord(r, zeile);
        anzahl = n;
        r.skip(r.remaining() + 1);
        return;
    }
    liste.resize(std::size_t(n));
    for (auto& zeile : liste) ReadRecord(r, zeile);
    anzahl = n;
}

// Never more rows than the reader takes: what is saved opens again whole.
template <class IO, class R>
void Liste(const IO& io, std::string_view anzahl, std::string_view name, const std::vector<R>& liste,
           std::int32_t hoechstens) {
    record_io::List(io, anzahl, name, liste, std::min(liste.size(), std::size_t(hoechstens)));
}

// The title block after the element base, in the newest layout: what is
// written and what the dump lists. LadenProjektDaten reads this and every
// older layout.
template <class IO, class S> void projektLayout(const IO& io, S& s) {
    io.boolean(BEB_FIELD(s, GWZeigen));
    io.i32(BEB_FIELD(s, NAxGW));
    io.i32(BEB_FIELD(s, NAyGW));
    io.i32(BEB_FIELD(s, NAxFB));
    io.i32(BEB_FIELD(s, NAxFK));
    io.i32(BEB_FIELD(s, NAxAE));
    io.i32(BEB_FIELD(s, NAxFT));
    io.rec(BEB_FIELD(s, Bahnhof1));
    io.rec(BEB_FIELD(s, Bahnhof2));
    io.rec(BEB_FIELD(s, BauStrecke));
    io.rec(BEB_FIELD(s, Plannummer));
    io.rec(BEB_FIELD(s, Blatt));
    io.i32(BEB_FIELD(s, Blattzahl));
    io.str(50, BEB_FIELD(s, Bearbeiter));
    io.str(50, BEB_FIELD(s, Pruefer));
    io.str(50, BEB_FIELD(s, Zeichner));
    io.str(50, BEB_FIELD(s, Einsteller));
    io.str(20, BEB_FIELD(s, BearbDatum));
    io.str(20, BEB_FIELD(s, PruefDatum));
    io.str(20, BEB_FIELD(s, ZeichDatum));
    io.str(20, BEB_FIELD(s, UebereinDatum));
    io.str(50, BEB_FIELD(s, Auftragnehmer1));
    io.str(50, BEB_FIELD(s, Auftragnehmer2));
    io.str(50, BEB_FIELD(s, Auftragnehmer3));
    io.str(50, BEB_FIELD(s, Planverfasser1));
    io.str(50, BEB_FIELD(s, Planverfasser2));
    io.str(50, BEB_FIELD(s, Planverfasser3));
    Liste(io, "GVAnzahl", "GV", s.GV, TSchriftfeld::kMaxGVZeilen);
    io.i32(BEB_FIELD(s, PlanGrenze));
    io.boolean(BEB_FIELD(s, EntwurfBest));
    Liste(io, "IndexAnzahl", "Indexx", s.Indexx, TSchriftfeld::kMaxIndexSpalten);
    Liste(io, "AendAnzahl", "Aend", s.Aend, TSchriftfeld::kMaxAendZeilen);
    io.i32(BEB_FIELD(s, schDarst));
    io.rec(BEB_FIELD(s, Bahnhof3));
    io.rec(BEB_FIELD(s, Bahnhof4));
    io.str(50, BEB_FIELD(s, Bauherr1));
    io.str(50, BEB_FIELD(s, Bauherr2));
    io.str(50, BEB_FIELD(s, Bauherr3));
    io.str(50, BEB_FIELD(s, Beruhend));
    io.str(50, BEB_FIELD(s, Ersatzfuer));
    io.str(50, BEB_FIELD(s, Ersatzdurch));
    io.i32(BEB_FIELD(s, GVAnzeige));
    io.boolean(BEB_FIELD(s, SkizzeAnSp));
    io.boolean(BEB_FIELD(s, GrafListeSp));
    io.str(10, BEB_FIELD(s, Barcode));
    Liste(io, "SchAnzahl", "SchAD", s.SchAD, TSchriftfeld::kMaxAendSchriften);
    io.str(255, BEB_FIELD(s, SchriftBild));
    io.i32(BEB_FIELD(s, BlauStX));
    io.i32(BEB_FIELD(s, BlauStY));
    io.i32(BEB_FIELD(s, BlauInfo));
    io.i32(BEB_FIELD(s, MehrSeite));
    io.boolean(BEB_FIELD(s, SchriffeldRot));
    io.boolean(BEB_FIELD(s, SchGelbunterlegen));
    io.boolean(BEB_FIELD(s, SchDurchst));
    io.boolean(BEB_FIELD(s, SchBildneben));
    Liste(io, "InhaltZahl", "Inhalt", s.Inhalt, TSchriftfeld::kMaxInhaltZeilen);
    io.i32(BEB_FIELD(s, NAxInh));
    io.i32(BEB_FIELD(s, NAyInh));
    io.boolean(BEB_FIELD(s, NeuRotPlan));
    io.i32(BEB_FIELD(s, BueroIndex));
    io.i32(BEB_FIELD(s, ANFirmenIndex));
    io.i32(BEB_FIELD(s, PlanerFirmenIndex));
    io.i32(BEB_FIELD(s, Indexzahl));
    io.i32(BEB_FIELD(s, AendZahl));
    io.boolean(BEB_FIELD(s, rE2018));
    io.i32(BEB_FIELD(s, Reserve1111));
    io.boolean(BEB_FIELD(s, ReserveBool11));
}

void BezLesen(BinReader& r, TBezText& t) { ReadRecord(r, t); }

} // namespace

SheetSize TSchriftfeld::LadenProjektDaten(BinReader& r, std::int32_t DateiStatus, const HostServices& host,
                                          const std::string& planDir, std::vector<std::string>* hinweise) {
    if (DateiStatus < 1 || DateiStatus > kNeuesteVersion) throw EFileFormatError();
    const std::int32_t v = DateiStatus;

    LadenAtomDaten(r);
    r.readBool(GWZeigen);
    r.readI32(NAxGW);
    r.readI32(NAyGW);
    r.readI32(NAxFB);
    r.readI32(NAxFK);
    r.readI32(NAxAE);
    r.readI32(NAxFT);
    BezLesen(r, Bahnhof1);
    BezLesen(r, Bahnhof2);
    BezLesen(r, BauStrecke);
    BezLesen(r, Plannummer);
    BezLesen(r, Blatt);
    r.readI32(Blattzahl);
    r.readShortString(Bearbeiter, 50);
    r.readShortString(Pruefer, 50);
    r.readShortString(Zeichner, 50);
    r.readShortString(Einsteller, 50);
    r.readShortString(BearbDatum, 20);
    r.readShortString(PruefDatum, 20);
    r.readShortString(ZeichDatum, 20);
    r.readShortString(UebereinDatum, 20);
    r.readShortString(Auftragnehmer1, 50);
    r.readShortString(Auftragnehmer2, 50);
    r.readShortString(Auftragnehmer3, 50);
    r.readShortString(Planverfasser1, 50);
    r.readShortString(Planverfasser2, 50);
    r.readShortString(Planverfasser3, 50);
    std::vector<std::string> verworfen; // notes nobody asked for
    std::vector<std::string>& notizen = hinweise ? *hinweise : verworfen;
    ListeLesen(r, GV, GVAnzahl, kMaxGVZeilen, "Gesamtverbindungen", 1, notizen);
    if (v < 12) {
        // Older files named the operation case "B"; the formula evaluator knows "F".
        for (auto& g : GV) std::replace(g.GVAddB.begin(), g.GVAddB.end(), 'B', 'F');
    }

    r.readI32(PlanGrenze);
    if (v >= 3) {
        r.readBool(EntwurfBest);
        ListeLesen(r, Indexx, IndexAnzahl, kMaxIndexSpalten, "Indexspalten", 0, notizen);
        ListeLesen(r, Aend, AendAnzahl, kMaxAendZeilen, "Änderungszeilen", 0, notizen);
    }
    if (v >= 4) {
        r.readI32(schDarst);
        BezLesen(r, Bahnhof3);
        BezLesen(r, Bahnhof4);
        r.readShortString(Bauherr1, 50);
        r.readShortString(Bauherr2, 50);
        r.readShortString(Bauherr3, 50);
        r.readShortString(Beruhend, 50);
        r.readShortString(Ersatzfuer, 50);
        r.readShortString(Ersatzdurch, 50);
    } else {
        schDarst = 1;
    }
    if (v >= 6)
        r.readI32(GVAnzeige);
    else
        GVAnzeige = 0;
    if (v >= 13) {
        r.readBool(SkizzeAnSp);
        r.readBool(GrafListeSp);
    } else {
        SkizzeAnSp = true;
        GrafListeSp = false;
    }
    if (v >= 15) {
        r.readShortString(Barcode, 10);
        ListeLesen(r, SchAD, SchAnzahl, kMaxAendSchriften, "Änderungseinträge", 1, notizen);
        r.readShortString(SchriftBild, 255);
        r.readI32(BlauStX);
        r.readI32(BlauStY);
        r.readI32(BlauInfo);
        r.readI32(MehrSeite);
    }
    if (v >= 16) {
        r.readBool(SchriffeldRot);
        r.readBool(SchGelbunterlegen);
        r.readBool(SchDurchst);
        r.readBool(SchBildneben);
    }
    if (v >= 18) {
        ListeLesen(r, Inhalt, InhaltZahl, kMaxInhaltZeilen, "Zeilen des Inhaltsverzeichnisses", 0,
                   notizen);
        r.readI32(NAxInh);
        r.readI32(NAyInh);
        r.readBool(NeuRotPlan);
        r.readI32(BueroIndex);
        r.readI32(ANFirmenIndex);
        r.readI32(PlanerFirmenIndex);
    } else {
        for (std::size_t i = 0; i < kPlanerFirmen.size(); ++i)
            if (Planverfasser1 == kPlanerFirmen[i]) {
                PlanerFirmenIndex = std::int32_t(i + 1);
                break;
            }
    }
    if (v >= 19) {
        r.readI32(Indexzahl);
        r.readI32(AendZahl);
    }
    if (v >= 20) {
        r.readBool(rE2018);
        r.readI32(Reserve1111);
        r.readBool(ReserveBool11);
    } else {
        rE2018 = false;
    }

    RegelHalter("Schriftfeld", FIndex, "Schriftfeld", r.Hinweise()).Halten([&](DumpWriter& d) {
        DumpSchriftfeld(d, *this);
    });
    NachLesen(v, host, planDir);
    return SheetSize{PlanBreite, Planhoehe};
}

void TSchriftfeld::ListenMindestens(const HostServices& host) {
    // The dialogs and the drawing rely on GV rows 0 and 1 and on one entry of
    // every other list; a damaged file may have left fewer.
    const TDate heute = host.today();
    while (GV.size() < 2) GV.push_back(NeueGVZeile(GV.size()));
    if (Indexx.empty()) Indexx.push_back(NeueIndexSpalte(DateToStr(heute)));
    if (Aend.empty()) Aend.push_back(NeueAendZeile(MonthYearText(heute)));
    if (SchAD.empty()) SchAD.push_back(NeueAendSchrift(MonthYearText(heute)));
    if (Inhalt.empty()) {
        TInhaltZeile kopf;
        kopf.Ist = true;
        kopf.InhText = std::string(kDefaultContents[0].InhText);
        kopf.Nummer = kDefaultContents[0].Nummer;
        kopf.InhAnlage = std::string(kDefaultContents[0].InhAnlage);
        kopf.Seitenzahl = kDefaultContents[0].Seitenzahl;
        kopf.InhaltVFarbe = clBlack;
        kopf.InhaltHFarbe = clWhite;
        Inhalt.push_back(kopf);
    }
    GVAnzahl = std::int32_t(GV.size());
    IndexAnzahl = std::int32_t(Indexx.size());
    AendAnzahl = std::int32_t(Aend.size());
    SchAnzahl = std::int32_t(SchAD.size());
    InhaltZahl = std::int32_t(Inhalt.size());
    Indexzahl = std::clamp(Indexzahl, 0, IndexAnzahl - 1);
    AendZahl = std::clamp(AendZahl, 0, AendAnzahl - 1);
    GVIndex = std::clamp(GVIndex, 1, GVAnzahl - 1);
}

PictureLookup TSchriftfeld::BildNachschlagen(const HostServices& host, const std::string& planDir) const {
    // Beside where it was chosen first, then where every picture of a plan
    // is looked for. A file that is no readable picture counts as missing.
    return LookUpPicture(host, SchriftBild, planDir, RememberedPictureFolders(), SchriftBildOrdner);
}

std::optional<TSchriftfeld::Bilddatei> TSchriftfeld::BildSuchen(const HostServices& host,
                                                                 const std::string& planDir) const {
    const PictureLookup l = BildNachschlagen(host, planDir);
    if (l.state != PictureLookup::Found) return std::nullopt;
    return Bilddatei{l.path, l.size};
}

std::string TSchriftfeld::BildPfad() const {
    const auto bild = BildSuchen(Host(), FolderOf(PfadDatei));
    return bild ? bild->pfad : std::string();
}

void TSchriftfeld::BildMessen(const HostServices& host, const std::string& planDir) {
    if (SchriftBild.empty()) {
        EPSchriftfeld = false;
        return;
    }
    EPSchriftfeld = true;
    if (const auto bild = BildSuchen(host, planDir)) {
        SchriftBildBreite = bild->groesse.width;
        SchriftBildHoehe = bild->groesse.height;
        return;
    }
    // Missing: the place the picture would take, where the sheet says so.
    SchriftBildBreite = kBildErsatzBreite;
    SchriftBildHoehe = kBildErsatzHoehe;
}

void TSchriftfeld::NachLesen(std::int32_t, const HostServices& host, const std::string& planDir) {
    ListenMindestens(host);

    PG(PlanGrenze);

    for (auto& g : GV) {
        // A row whose technique was never chosen keeps the limits it was made
        // with (250 V / 1500 V), so that a new plan reopens as it was saved;
        // a chosen technique's limits come from the table.
        if (g.GVTechnik == "Auswahl treffen") continue;
        GG(g.GVGrenze, g.GVBetrieb, g.GVKurz, g.GVTechnik);
        g.GVTechnik = cutChars(g.GVTechnik, 120);
    }

    if (Auftragnehmer1 == kAuftragnehmerFirmen[0]) ANFirmenIndex = 1;

    if (SchAnzahl > 1) SchZahl = 1;

    BildMessen(host, planDir);

    if (GVAnzeige > 0) {
        for (std::size_t i = 1; i < GV.size(); ++i) GV[i].EAnzeige = "komplett";
        GVAnzeige = 0;
    }

    SchFarbeSetzen();
}

void TSchriftfeld::SpeichernProjektDaten(BinWriter& w) const {
    SpeichernAtomDaten(w);
    projektLayout(record_io::Write{w}, *this);
}

void DumpSchriftfeld(DumpWriter& d, const TSchriftfeld& s) {
    DumpAtom(d, s.FIndex, s);
    projektLayout(record_io::Dump{d, s.FIndex}, s);
}

} // namespace beb
