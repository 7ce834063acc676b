#include "core/base/numtext.h"
#include "core/line/line_editor.h"
#include "core/line/line_profile_edit.h"
#include "core/line/strecke.h"

#include <algorithm>

// What the line dialog shows, computed from the line and the editor's state.

namespace beb {

namespace {

std::string Km(double v) { return FormatFloat("#,##0.000", v); }
std::string Int(std::int64_t v) { return IntToStr(v); }

std::string KlassenText(std::int32_t k) {
    switch (k) {
    case kGleisZweigleisig: return "zweigl.";
    case kGleis3bis6: return "3-6 Gl";
    case kGleisAb7: return " >7 Gl";
    case kGleisEingleisig: return "eingl.";
    default: return IntToStr(k); // what the class chooser wrote into the cell
    }
}

std::vector<std::string> Kopf(std::initializer_list<const char*> k) { return {k.begin(), k.end()}; }

} // namespace

void LineEditor::TablePage(TablePageView& v, LineGrid g) const {
    const TStrecke& s = *EKO_;
    const std::int32_t zeilen = GridZeilen(g);
    const std::int32_t row = Row(g);
    const std::int32_t x = StrGrafListe_ ? 0 : 35;
    GridView& gr = v.grid;
    gr.row = row;
    v.positionen = !StrGrafListe_;
    v.cbBezug.visible = v.cbAnf.visible = v.cbEnde.visible = !StrGrafListe_;
    v.neX1.visible = v.neYkm.visible = !StrGrafListe_;
    v.btnTeilen.visible = v.btnZusam.visible = v.btnAnf.visible = v.btnEinf.visible = v.btnLoe.visible = false;

    const std::string R = FormatFloat("#,##0.0", s.PlanStrecke.Anfkm) + " - " + FormatFloat("#,##0.0", s.PlanStrecke.Endekm);
    v.steig = "Kilometrierung " + R + (s.PlanStrecke.Steigung ? " steigend" : " fallend");

    auto teilenZusam = [&] {
        v.btnTeilen = {"Zeile " + Int(row) + " teilen", true};
        v.btnZusam = {"Zeile " + Int(row) + "+" + Int(row + 1) + " vereinen", row < zeilen - 1};
    };
    auto anfEinfLoe = [&](std::int32_t zahl) {
        v.btnAnf = {row == 0 ? "neue Zeile beginnen" : "nach Zeile " + Int(zeilen - 1) + " anfügen", true};
        v.btnLoe = {"Zeile " + Int(row) + " löschen", row != 0};
        v.btnEinf = {"vor Zeile " + Int(row) + " einfügen", !(zahl < 2 || row == 0)};
    };

    switch (g) {
    case LineGrid::Kappa:
        gr.cells.push_back(Kopf({"Nr", "Bezeichnung", "von km", "Bezeichnung", "bis km", "Kappa", "x2Plan"}));
        gr.widths = {20, 70, 45, 70, 45, 40, x};
        for (std::size_t r = 1; r < s.Kappa.size(); ++r) {
            const TKappaDaten& z = s.Kappa[r];
            gr.cells.push_back({Int(std::int64_t(r)), z.AnfBez, Km(z.Anfkm), z.EndBez, Km(z.Endkm), FloatToStr(z.Kappa),
                                Int(z.NAx2Kappa)});
        }
        v.fehler = meldungen_.Kappa;
        v.cbBezug.checked = s.KappakmBezZeigen;
        v.cbAnf.checked = s.KakmAnfZeigen;
        v.cbEnde.checked = s.KakmEndeZeigen;
        teilenZusam();
        v.neX1.value = s.NAx1Kappa;
        v.neYkm.value = s.NAykmKappa;
        break;
    case LineGrid::Gleis:
        gr.cells.push_back(
            Kopf({"Nr", "Bezeichnung", "von km", "Bezeichnung", "bis km", "Gleise", "Fahrltg", "x2Plan"}));
        gr.widths = {20, 70, 45, 70, 45, 48, s.Beproo ? 40 : 0, x}; // "zweigl." whole
        for (std::size_t r = 1; r < s.Gleis.size(); ++r) {
            const TGleisDaten& z = s.Gleis[r];
            const std::string leiter = r < s.GlOLA.size() ? Int(s.GlOLA[r].OLALtgZahl) : "";
            gr.cells.push_back({Int(std::int64_t(r)), z.AnfBez, Km(z.Anfkm), z.EndBez, Km(z.Endkm),
                                KlassenText(z.GleisAnzahl), leiter, Int(z.NAx2Gleis)});
        }
        v.fehler = meldungen_.Gleis;
        v.cbBezug.checked = s.GleiskmBezZeigen;
        v.cbAnf.checked = s.GlkmAnfZeigen;
        v.cbEnde.checked = s.GlkmEndeZeigen;
        teilenZusam();
        v.neX1.value = s.NAx1Gleise;
        v.neYkm.value = s.NAykmGleise;
        break;
    case LineGrid::Seil:
        gr.cells.push_back(Kopf({"Nr", "Bezeichnung", "von km", "Bezeichnung", "bis km", "x1Plan", "x2Plan"}));
        gr.widths = {20, 70, 45, 70, 45, x, x};
        for (std::size_t r = 1; r < s.Seil.size(); ++r) {
            const TSeilDaten& z = s.Seil[r];
            gr.cells.push_back({Int(std::int64_t(r)), z.AnfBez, Km(z.Anfkm), z.EndBez, Km(z.Endkm), Int(z.NAx1Seil),
                                Int(z.NAx2Seil)});
        }
        v.fehler = meldungen_.Seil;
        v.cbBezug.checked = s.SeilkmBezZeigen;
        v.cbAnf.checked = s.SeilkmAnfZeigen;
        v.cbEnde.checked = s.SeilkmEndeZeigen;
        // A single rope shows both its ends.
        v.cbAnf.enabled = v.cbEnde.enabled = s.SeilZahl() != 2;
        anfEinfLoe(s.SeilZahl());
        v.neX1.visible = false;
        v.neYkm.value = s.NAykmSeile;
        break;
    case LineGrid::Erder:
        gr.cells.push_back(Kopf({"Nr", "Bezeichnung", "von km", "Bezeichnung", "bis km", "rX", "x2Plan"}));
        gr.widths = {20, 70, 45, 70, 45, 30, x};
        for (std::size_t r = 1; r < s.Erder.size(); ++r) {
            const TErderDaten& z = s.Erder[r];
            gr.cells.push_back({Int(std::int64_t(r)), z.AnfBez, Km(z.Anfkm), z.EndBez, Km(z.Endkm),
                                FormatFloat("0.00", z.rXX), Int(z.NAx2Erder)});
        }
        v.fehler = meldungen_.Erder;
        v.cbBezug.checked = s.ErderkmBezZeigen;
        v.cbAnf.checked = s.ErderkmAnfZeigen;
        v.cbEnde.checked = s.ErderkmEndeZeigen;
        teilenZusam();
        v.neX1.value = s.NAx1Erder;
        v.neYkm.value = s.NAykmErder;
        break;
    case LineGrid::Fehl:
        gr.cells.push_back(Kopf({"Nr", "Bezeichnung", "am km", "Differenz (km)", "xPlan"}));
        gr.widths = {20, 70, 45, 70, 35};
        for (std::size_t r = 1; r < s.Fehler.size(); ++r) {
            const TkmFehler& z = s.Fehler[r];
            gr.cells.push_back(
                {Int(std::int64_t(r)), z.FehlerBez, Km(z.Fehlkm), Km(z.Differenzkm), Int(z.NAxFehler)});
        }
        v.fehler = meldungen_.Fehler;
        v.cbBezug.checked = s.FehlerkmBezZeigen;
        v.cbBezug.visible = true;
        v.cbAnf.visible = v.cbEnde.visible = false;
        anfEinfLoe(s.FehlerZahl());
        v.positionen = true;
        v.neX1.visible = false;
        v.neYkm = {s.NAykmFehler, true};
        break;
    case LineGrid::OLA: break;
    }
}

LineDialogView LineEditor::View() const {
    LineDialogView v;
    if (!EKO_) return v;
    const TStrecke& s = *EKO_;
    const TStrecke* R = s.StreckeBezugObj;

    v.caption = "Strecke " + s.BezText.t + " ändern (Objekt: " + s.FIndex + ")" + " max Anzahl [" +
                Int(MaxKTZahl_) + "]";
    v.pageCaptions = {"Anordnung", "Kappa", "Gleise", tabOLACaption_, "Rückleiterseile", "Erdung rX",
                      "Fehlstelle", "Strecke"};
    v.activePage = page_;
    v.okCloses = okModal_;

    // "Anordnung"
    v.strName = s.BezText.t;
    v.strTextColor = s.BezText.Farbe;
    v.strTextColorHint = s.BezText.HFarbe;
    v.textX = s.BezText.x;
    v.textY = s.BezText.y;
    v.textHoehe = s.BezText.h;
    v.weite = s.BezText.w;
    v.kmTexts = kmTexts_;
    v.kmSilver = kmSilver_;
    v.labelFehler = labelFehler_;
    v.kmLauf = s.PlanStrecke.Steigung ? 0 : 1;
    for (const TStrecke* k = StreckeKette_; k; k = k->FStreckeNachF)
        if (k->FIndex != s.FIndex && !BezugFuehrtZurueck(s, k)) v.bezugItems.push_back(k->BezText.t);
    v.bezugComboVisible = R == nullptr;
    v.bezugText = R ? R->BezText.t : "keine Bezugsstrecke";
    v.bezugButton = {R ? "Bezugsstrecke " + R->BezText.t + " verlassen" : "", R != nullptr};
    v.streckeAusCaption = s.BezText.t + (s.BezText.ist ? " Aus" : " An");
    v.strLoeCaption = s.BezText.t + " löschen";

    // Table pages
    TablePage(v.kappa, LineGrid::Kappa);
    TablePage(v.gleis, LineGrid::Gleis);
    TablePage(v.seil, LineGrid::Seil);
    TablePage(v.erder, LineGrid::Erder);
    TablePage(v.fehl, LineGrid::Fehl);
    v.freq = s.Frequenz ? 0 : 1;
    v.system = s.OLSystem;
    v.systemzeile = s.SystemzeileAn;
    v.mehrleiter = s.Beproo;

    // "Fahrleitung" and the profile panel
    v.panelVisible = page_ == LinePage::OLA;
    v.ola.widths = {36, 159, 50, 55, 55, 55, 20, 20, 52, 65}; // "(12B)" whole, same total
    v.ola.cells.push_back(Kopf({"Nr", "Leitungsart", "Gleisbez.", "Gleisabst.", "Gleishöhe", "Ltgshöhe", "xB.", "yB.",
                                "Glversatz", "Bezeichnung"}));
    v.ola.row = Row(LineGrid::OLA);
    v.kopieItems.push_back("kein");
    for (std::int32_t i = 1; i < s.GleisZahl(); ++i) v.kopieItems.push_back("Profil " + Int(i));
    v.kopieText = s.BildAk < 2 ? "-" : "Profil " + Int(s.BildAk - 1);
    if (s.BildAk >= 1 && s.BildAk < std::int32_t(s.GlOLA.size())) {
        const TGlOLA& P = s.GlOLA[std::size_t(s.BildAk)];
        const std::int32_t n = std::clamp(P.OLALtgZahl, 0, kMaxLeiter);
        for (std::int32_t k = 1; k <= n; ++k) {
            const TOLALeiter& z = P.OLALtg[std::size_t(k)];
            const std::string mark = z.Uebernommen ? "B" : "";
            v.ola.cells.push_back({IstBegleiter(z.LtgArt) ? "(" + Int(k) + mark + ")" : " " + Int(k) + mark,
                                   std::string(LtgArtText(z.LtgArt)), z.Gleisbez,
                                   FormatFloat("#,##0.0", z.Gleisabstand), FormatFloat("#,##0.0", z.Gleishoehe),
                                   FormatFloat("#,##0.0", z.Ltgshoehe), FormatFloat("#,##0", z.xB),
                                   FormatFloat("#,##0", z.yB), FormatFloat("#,##0.000", z.Glversatz), z.Bezeichnung});
        }
        const std::int32_t row = v.ola.row;
        const bool uebernommen = row >= 0 && row <= kMaxLeiter && P.OLALtg[std::size_t(row)].Uebernommen;
        v.quelleLoe = {"Zeile " + Int(row) + " löschen", !uebernommen && !(row == 1 && n == 1)};
        v.quelleAnf = {"nach Zeile " + Int(P.OLALtgZahl) + " anfügen", P.OLALtgZahl <= 28};
        v.runter = row > 1;
        v.rauf = row <= n - 2;
        v.leiterZahl = Int(P.OLALtgZahl) + " Einzeleiter";
        v.seilZahl = Int(P.SeilOLAzahl) + " Seil(e)";
        v.kabeltiefe = dezimal_[0];
        v.kabelAn = P.KabelAN;

        v.olaBreite = P.OLABreite;
        v.olaHoehe = P.OLAHoehe;
        v.olaGleis = P.OLAGleis;
        v.olaAbstand = P.OLAAbstand;
        v.fensterVisible = P.IstBild;
        v.bildFinden = P.IstBild;
        v.naxOLA = {P.NAxOLA, P.IstBild};
        v.nayOLA = {P.NAyOLA, P.IstBild};
        v.bildNull = P.IstBild;
        v.olaVFarbe = P.VOLABildFarbe;
        v.verbVisible = s.BildAk > 1 && P.IstBild;
        v.verbIndex = verbIndex_;
        const std::string klasse =
            std::size_t(s.BildAk) < s.Gleis.size() ? KlassenText(s.Gleis[std::size_t(s.BildAk)].GleisAnzahl) : "";
        v.labelBild = "Zeile/Bild " + Int(s.BildAk) + " (" + klasse + ")";
        v.bildAuf = s.BildAk < s.GleisZahl() - 1;
        v.bildAb = s.BildAk > 1;

        if (R) {
            v.spiegelCaption = R->BezText.t;
            v.spiegelItems.push_back("keines");
            for (std::int32_t i = 1; i < R->GleisZahl(); ++i) v.spiegelItems.push_back("Profil " + Int(i));
            v.spiegelVisible = R->Beproo;
            v.versatzVisible = P.BildBezug1 >= 1;
            v.labelBildBezug =
                P.BildBezug1 < 1 ? "kein Verknüpfung" : "mit Profil " + Int(P.BildBezug1) + " verknüpft";
        }
        v.spiegelText = P.BildBezug1 < 1 ? "-" : "Profil " + Int(P.BildBezug1);
        v.xBezug = dezimal_[1];
        v.yBezug = dezimal_[2];
    }

    // "Strecke"
    const TPlanStrecke& p = s.PlanStrecke;
    v.streckeLi = p.StreckeLi;
    v.streckeLi2 = p.StreckeLi2;
    v.streckeRe = p.StreckeRe;
    v.streckeRe2 = p.StreckeRe2;
    v.planX = p.GleisX;
    v.planY = p.GleisY;
    v.planW = p.GleisW;
    v.planA = p.GleisA;
    v.planV = p.VFarbe;
    v.planH = p.HFarbe;
    v.liBezug = s.BezLinieLi;
    v.reBezug = s.BezLinieRe;
    return v;
}

} // namespace beb
