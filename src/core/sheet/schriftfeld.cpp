/*
 * Fills a new title block with its defaults and looks up sheet sizes and technique limits by table
 * index. The constructor reads today's date from the host once, forms a full date and a
 * month-and-year text from it, and passes these to the static row builders. The lists of
 * connections, index columns, change rows and change entries have a separate count and selected
 * index, which must be set together with the rows. The builders touch no member, so they can also
 * refill a list later.
 */
#include "core/sheet/schriftfeld.h"

#include "core/base/cp1252.h"
#include "core/base/numtext.h"
#include "core/sheet/sheet_tables.h"

namespace beb {

namespace {
// Matches the string[20] noted for the stored date fields.
constexpr std::size_t kDatumCap = 20;
} // namespace

TGesamtVerb TSchriftfeld::NeueGVZeile(std::size_t index) {
    TGesamtVerb g;
    g.ist = true;
    // Row 0 returns early, so its limits and colours stay at the struct's zeros; every higher
    // index gives the same row.
    if (index == 0) {
        g.AnfBez = "Signal fehlt";
        g.EndBez = "Signal fehlt";
        return g;
    }
    g.GVText = "1";
    g.GVTechnik = "Auswahl treffen";
    g.GVGrenze = 1;
    // The limits are written out here, not fetched through GG. Only a greater result is over: a
    // GVBB of 250 is within, 250.5 is not.
    g.GVBetrieb = 250;
    g.GVKurz = 1500;
    g.GVyAN = 150;
    g.AnfBez = "Auswahl   treffen";
    g.EndBez = "Auswahl treffen";
    g.VGVFarbe = clMaroon;
    g.HGVFarbe = clWhite;
    return g;
}

TIndexSpalte TSchriftfeld::NeueIndexSpalte(const std::string& datum) {
    TIndexSpalte s;
    s.ist = true;
    s.IndexDatum = cutChars(datum, kDatumCap);
    s.IndexVFarbe = clRed;
    return s;
}

TAendZeile TSchriftfeld::NeueAendZeile(const std::string& monatJahr) {
    TAendZeile a;
    a.ist = true;
    a.Bearber = "BB";
    a.AendBeDatum = cutChars(monatJahr, kDatumCap);
    a.AendVFarbe = clBlue;
    return a;
}

TAendSchrift TSchriftfeld::NeueAendSchrift(const std::string& monatJahr) {
    TAendSchrift s;
    // The entry counts in the list but starts undrawn; the dialog sets ist when "x" is entered in
    // its grid.
    s.ist = false;
    s.Durch = false;
    s.SchBearber = "SB";
    s.SchPrafer = "SP";
    s.SchBeDatum = cutChars(monatJahr, kDatumCap);
    s.SchPrDatum = s.SchBeDatum;
    s.SchAnlass = "Änderung 1";
    s.VSchFarbe = clBlack;
    s.HSchFarbe = clWhite;
    return s;
}

TSchriftfeld::TSchriftfeld(const HostServices& host) : host_(&host) {
    const TDate heute = host.today();
    const std::string datum = cutChars(DateToStr(heute), kDatumCap);
    const std::string monatJahr = cutChars(MonthYearText(heute), kDatumCap);

    // Base fields.
    FElement = TElement::SSSfeld;
    FIndex = "SS01";
    BezText.y = -15;
    BezText.h = 10;
    SchriftfeldAnzeige = 0;

    // Project texts.
    Blatt.t = "2-";
    Blattzahl = 2;
    Bahnhof1.t = "Bf A-Dorf";
    Bahnhof2.t = "BÜ 111,1";
    Bahnhof3.t = "Übersichtsplan der";
    Bahnhof4.t = "galvanisch durchgeschalteten Verbindungen";
    BauStrecke.t = "Elektrifizierung Nordbahn";
    Plannummer.t = "7111.213-00912";

    // Signatures.
    Bearbeiter = std::string(kDefaultBearbeiter);
    Pruefer = "Prüf";
    Zeichner = "Zei";
    BearbDatum = PruefDatum = ZeichDatum = UebereinDatum = datum;

    // Parties.
    Planverfasser1 = std::string(kDefaultPlanerFirma);
    Auftragnehmer2 = std::string(kDefaultPlanerFirma);
    Auftragnehmer1 = std::string(kDefaultAuftragnehmer);
    Auftragnehmer3 = "OE";
    Bauherr1 = std::string(kDefaultBauherr1);
    Bauherr2 = std::string(kDefaultBauherr2);
    Bauherr3 = "OE";
    ANFirmenIndex = 0;
    PlanerFirmenIndex = 0;
    BueroIndex = 2;

    // Sheet.
    PlanGrenze = 1;
    // PG sets the width and height but not PlanGrenze, so both need the same index.
    PG(1);

    // Colours.
    SchFarbe = clBlack;
    RandFarbe = clBlack;
    SchiebeFarbe = clBlue;
    GVFarbe = clBlack;
    SchriftHFarbe = clWhite;

    // Total-connection table.
    GWZeigen = false;
    NAxGW = 250;
    NAyGW = 200;
    NAxFB = NAxFK = NAxAE = NAxFT = 30;
    GV = {NeueGVZeile(0), NeueGVZeile(1)};
    // Includes the placeholder, so 2 means one real connection, the one at index 1.
    GVAnzahl = 2;
    GVIndex = 1;

    EntwurfBest = true;

    Indexx = {NeueIndexSpalte(datum)};
    IndexAnzahl = 1;
    // Here row 0 is a real column. The dialog indexes Indexx directly with this value, so the list
    // needs at least one entry.
    Indexzahl = 0;

    Aend = {NeueAendZeile(monatJahr)};
    AendAnzahl = 1;
    AendZahl = 0;

    SchAD = {NeueAendSchrift(monatJahr)};
    SchAnzahl = 1;
    SchZahl = 0;

    Barcode = "012...";
    BlauStX = 100;
    BlauStY = 200;
    BlauInfo = 0;
    MehrSeite = 0;
    NeuRotPlan = false;

    // Contents list.
    Inhalt.clear();
    for (const auto& d : kDefaultContents) {
        TInhaltZeile z;
        z.Ist = true;
        z.InhText = std::string(d.InhText);
        z.Nummer = d.Nummer;
        z.InhDatum = d.dateToday ? datum : std::string();
        z.InhAnlage = std::string(d.InhAnlage);
        z.Seitenzahl = d.Seitenzahl;
        z.IArt = 0;
        z.InhaltVFarbe = clBlack;
        z.InhaltHFarbe = clWhite;
        Inhalt.push_back(z);
    }
    // Taken from the filled list, so the count follows kDefaultContents when its rows change.
    InhaltZahl = std::int32_t(Inhalt.size());
    NAxInh = 50;
    NAyInh = 50;

    // Switches.
    EPSchriftfeld = SchriffeldRot = SchGelbunterlegen = SchDurchst = false;
    ZiehGVTab = ZiehGVAnzeige = false;
    SchBildneben = true;
    schDarst = 1;
    GVAnzeige = 0;
    rE2018 = true;

    SetMarked(true);
}

void TSchriftfeld::RahmenSetzNeu() { RahmenSetzen(1, 1, 1, 1); }

void TSchriftfeld::PG(std::int32_t G) {
    if (G < 0 || std::size_t(G) >= kSheetFormats.size()) return;
    PlanBreite = kSheetFormats[std::size_t(G)].Breite;
    Planhoehe = kSheetFormats[std::size_t(G)].Hoehe;
}

// For an index outside the table the caller's b, k and t keep their old values, so they need to be
// set beforehand.
void TSchriftfeld::GG(std::int32_t G, std::int32_t& b, std::int32_t& k, std::string& t) {
    if (G < 0 || std::size_t(G) >= kTechniqueLimits.size()) return;
    const auto& row = kTechniqueLimits[std::size_t(G)];
    b = row.b;
    k = row.k;
    t = std::string(row.text);
}

} // namespace beb
