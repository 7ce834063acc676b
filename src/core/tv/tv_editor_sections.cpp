#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/line/strecke.h"
#include "core/signal/signal.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_context.h"
#include "core/tv/tv_context.h"
#include "core/tv/tv_editor.h"

#include <array>

namespace beb {

namespace {

constexpr const char* kSignalFehlt = "Signal fehlt";
constexpr std::size_t kBezCap = TAbschnitt::kBezCap;

constexpr std::array<const char*, 26> kHeader = {
    "TV1",   "Bezeichnung", "von km",  "Abs.",    "Bezeichnung", "bis km",  "Abs.",     "AFlg",   "Profil",
    "Länge", "Fehler",      "Istlänge", "xPlan",  "Art",         "Kappa",   "Gleise",   "rf L+",  "rfIndex",
    "rfStart", "rfZiel",    "Kennzahl", "rf von", "rf bis",      "SigBezug", "AnfBkm",  "EndBkm"};
constexpr std::array<int, 26> kWidth = {35, 70, 45, 30, 70, 45, 30, 30, 30, 38, 38, 44, 30,
                                        40, 40, 40, 35, 50, 50, 50, 50, 45, 45, 50, 45, 45};

std::string ArtText(TAbschnittArt a) {
    switch (a) {
    case TAbschnittArt::NSignal: return "Signal";
    case TAbschnittArt::NFehlt: return "fehlt";
    case TAbschnittArt::NAbstand: return "Abst";
    case TAbschnittArt::NKappa: return "Kappa";
    case TAbschnittArt::NUfwA: return "UfwA";
    case TAbschnittArt::NUfwE: return "UfwE";
    case TAbschnittArt::NKS1A: return "KurzA";
    case TAbschnittArt::NKS1E: return "KurzE";
    case TAbschnittArt::NKS2A: return "K3kmA";
    case TAbschnittArt::NKS2E: return "K3kmE";
    case TAbschnittArt::NGleis: return "Gleis";
    case TAbschnittArt::NSeileA: return "SeilA";
    case TAbschnittArt::NSeileE: return "SeilE";
    case TAbschnittArt::NErder: return "Erder";
    default: return "";
    }
}

std::string GleiseText(std::int32_t g) {
    switch (g) {
    case 0: return "zweigl.";
    case 1: return "3-6 Gl";
    case 2: return " >7 Gl";
    case 3: return "eingl.";
    default: return "";
    }
}

std::string Km(double v) { return FormatFloat("#,##0.000", v); }

bool IstAbst(const TTeilVerb& t, int r) {
    return r >= 1 && std::size_t(r) < t.TVAbschnitt.size() && t.TVAbschnitt[std::size_t(r)].Typ == TAbschnittArt::NAbstand;
}

// A new signal boundary in entry e.
void SignalGrenze(TAbschnitt& e, const std::string& designation, double km, const TIDText& id) {
    e.Typ = TAbschnittArt::NSignal;
    e.AnfBez = cutChars(designation, kBezCap);
    e.Anfkm = km;
    e.AnfAbstand = 3;
    e.TVBezugSignaltext = cutChars(id, kIDTextCap);
}

std::string KabelAbstandCell(const TTeilVerb& t, const TAbBeleg& R, int r, int col) {
    const TAbschnitt& S = t.TVAbschnitt[std::size_t(r)];
    switch (col) {
    case 0: return (R.KrNa ? "K" : "N") + t.TV + "." + std::to_string(r);
    case 1: return S.AnfBez;
    case 2: return Km(S.Anfkm);
    case 3: return IntToStr(S.AnfAbstand);
    case 4: return S.EndBez;
    case 5: return Km(S.Endkm);
    case 6: return IntToStr(S.EndAbstand);
    case 7: return IntToStr(t.NAxME1);
    // The profile the calculation took; drawing the sheet clears repeats in
    // OBild, which must not change what the grid says.
    case 8: return IntToStr(R.ABild);
    case 9: return FormatFloat("#0.000", R.NAELaenge);
    case 10: return FormatFloat("#0.000", R.NLaengeFehler);
    case 11: return FormatFloat("#0.000", R.NLaenge);
    case 12: return IntToStr(S.NAxKabel);
    case 13: return ArtText(S.Typ);
    case 14: return FloatToStr(R.KappaTV);
    case 15: return GleiseText(R.Gleise);
    case 16: return FormatFloat("#0.000", R.rFLaenge);
    case 17: return IntToStr(R.FaktrF);
    case 18: return R.rFStart;
    case 19: return R.rFZiel;
    case 20: return R.Reduktion;
    case 21: return IntToStr(R.Anfrf);
    case 22: return IntToStr(R.EndrF);
    case 24: return Km(S.AnfBkm);
    case 25: return Km(S.EndBkm);
    default: return "";
    }
}

} // namespace

void TVEditor::ViewSections(TVNamedView& v) const {
    const TTeilVerb& t = *tv_;
    const int n = int(t.TVAbschnitt.size());
    GridView& g = v.KabelAbstand;
    g.cells.assign(std::size_t(std::max(n, 2)), std::vector<std::string>(kHeader.size()));
    for (std::size_t c = 0; c < kHeader.size(); ++c) g.cells[0][c] = kHeader[c];
    for (int r = 1; r < n; ++r)
        for (int c = 0; c < int(kHeader.size()); ++c) g.cells[std::size_t(r)][std::size_t(c)] = KabelAbstandCell(t, Rech(r), r, c);
    g.widths.assign(kWidth.begin(), kWidth.end());
    g.widths[7] = 0;
    // The profile column shows when the last section uses the multi-conductor result.
    g.widths[8] = Rech(n - 1).TVRail ? 30 : 0;
}

TVCellEditorPlace TVEditor::KabelAbstandSelectCell(int col, int row) {
    TVCellEditorPlace p;
    cellEditor_ = TVCellEditor::None;
    const int n = int(tv_->TVAbschnitt.size());
    if (row < 1 || row >= n) return p;
    row_ = row;
    const TTeilVerb& t = *tv_;
    const int r = row;
    auto place = [&](TVCellEditor e, int w, int h) {
        p.editor = e;
        p.width = w;
        p.height = h;
    };
    if ((col == 1 && r > 1 && IstAbst(t, r)) || (col == 4 && r < n - 1 && IstAbst(t, r + 1)))
        place(TVCellEditor::EditBezAE, 74, 18);
    else if (col == 12 && !TVGrafListe_ && t.TVAbschnitt[std::size_t(r)].Typ != TAbschnittArt::NFehlt)
        place(TVCellEditor::EditAbstand, 35, 18);
    else if (col == 3 || col == 6 || col == 7)
        place(TVCellEditor::EditAbstand, 36, 19);
    else if (col == 15 && !TVGrafListe_)
        place(TVCellEditor::EditAbstand, 45, 19);
    else if ((col == 2 && r > 1 && IstAbst(t, r)) || (col == 5 && r < n - 1 && IstAbst(t, r + 1)))
        place(TVCellEditor::EditkmAb, 50, 18);
    if (p.editor != TVCellEditor::None) {
        p.text = KabelAbstandCell(t, Rech(r), r, col);
        cellEditor_ = p.editor;
        cellCol_ = col;
        cellRow_ = r;
    }
    return p;
}

void TVEditor::CellEditorExit(const std::string& text) {
    const TVCellEditor e = cellEditor_;
    cellEditor_ = TVCellEditor::None;
    TTeilVerb& t = *tv_;
    const int n = int(t.TVAbschnitt.size());
    const int r = cellRow_, col = cellCol_;
    if (e == TVCellEditor::None || r < 1 || r >= n) return;
    TAbschnitt& S = t.TVAbschnitt[std::size_t(r)];
    TAbschnitt* next = r < n - 1 ? &t.TVAbschnitt[std::size_t(r) + 1] : nullptr;
    switch (e) {
    case TVCellEditor::EditBezAE:
        if (col == 1) S.AnfBez = cutChars(text, kBezCap);
        if (col == 4) {
            S.EndBez = cutChars(text, kBezCap);
            if (next) next->AnfBez = cutChars(text, kBezCap);
        }
        break;
    case TVCellEditor::EditkmAb: {
        double km = 0;
        if (!TryStrToFloat(text.empty() ? "0" : text, km)) {
            SayError("'" + text + "' ist kein gültiger Gleitkommawert");
            return;
        }
        // A boundary stays between its neighbours, in the line's direction:
        // a section that ran backwards would count a stretch twice.
        const TAbschnitt* vor = col == 2 ? &t.TVAbschnitt[std::size_t(r) - 1] : &S;
        const TAbschnitt* nach = col == 2 ? &S : next;
        if (col == 2 && r <= 1) vor = nullptr;
        if (vor && nach) {
            const bool steigt = t.StrBezugSystem ? t.StrBezugSystem->PlanStrecke.Steigung : t.kmSteig;
            const double lo = vor->Anfkm, hi = nach->Endkm;
            const bool dazwischen = steigt ? (lo <= km && km <= hi) : (hi <= km && km <= lo);
            if (!dazwischen) {
                SayError("km " + Km(km) + " liegt nicht zwischen km " + Km(lo) + " und km " + Km(hi) +
                         (steigt ? " (Kilometrierung steigend)" : " (Kilometrierung fallend)"));
                return;
            }
        }
        if (col == 2) S.Anfkm = km;
        if (col == 5) {
            S.Endkm = km;
            if (next) next->Anfkm = km;
        }
        break;
    }
    case TVCellEditor::EditAbstand: {
        int z = 0;
        if (!TryStrToInt(text.empty() ? "0" : text, z)) {
            SayError("'" + text + "' ist kein gültiger Integerwert");
            return;
        }
        if (col == 3) S.AnfAbstand = z;
        if (col == 6) S.EndAbstand = z;
        if (col == 7) t.NAxME1 = z;
        // The end of a section lies on the side of the track its start lies on.
        if ((S.AnfAbstand < 0 && S.EndAbstand >= 0) || (S.AnfAbstand > 0 && S.EndAbstand <= 0))
            S.EndAbstand = -S.EndAbstand;
        if (col == 6 && next) next->AnfAbstand = z;
        if (col == 12) {
            switch (S.Typ) {
            case TAbschnittArt::NSignal:
                for (TSignal* s : Signale(S.AnfBez)) s->Null.X = z;
                break;
            case TAbschnittArt::NAbstand:
            case TAbschnittArt::NUfwA:
            case TAbschnittArt::NUfwE:
            case TAbschnittArt::NKS1A:
            case TAbschnittArt::NKS1E:
            case TAbschnittArt::NKS2A:
            case TAbschnittArt::NKS2E: S.NAxKabel = z; break;
            default: break;
            }
        }
        break;
    }
    case TVCellEditor::None: break;
    }
    return Full();
}

void TVEditor::KabelAbstandClick(int row) {
    row_ = ClampRow(row);
    return;
}

void TVEditor::CBSignalFreiChange(const std::string& designation) {
    TTeilVerb& t = *tv_;
    const TSignal* sig = Signal(designation);
    const TStrecke* line = t.StrBezugSystem;
    if (!sig || !line) return;
    const double km = sig->kmText.km;
    const TIDText id = sig->FIndex;
    const bool steigt = line->PlanStrecke.Steigung;
    t.kmSteig = steigt;
    const double A = line->PlanStrecke.Anfkm, B = line->PlanStrecke.Endekm;
    const bool imBereich = steigt ? (A <= km && km <= B) : (B <= km && km <= A);
    if (!imBereich)
        return InsertRefused(designation + " am km " + Km(km) + " ist außerhalb der Kilometrieung der Bezugstrecke " +
                             Km(A) + " - " + Km(B) +
                             (steigt ? " (Kilometrierung steigend)" : " (Kilometrierung fallend)"));
    const std::string vorn = "Das " + designation + " am km " + Km(km);
    const std::string hinten = std::string(" angeordnet. ") + "\n\r" + "Das Signal wird nicht eingefügt!";
    auto abschnitte = [&] { return int(t.TVAbschnitt.size()); };
    auto clearMarks = [&] {
        t.TUfw = false;
        t.TKS1 = false;
        t.TKS2 = false;
    };
    std::vector<TAbschnitt>& a = t.TVAbschnitt;
    const bool startFehlt = a[1].Typ == TAbschnittArt::NFehlt;
    const bool endeFehlt = a[0].Typ == TAbschnittArt::NFehlt;

    if (startFehlt) {
        if (!(endeFehlt && abschnitte() == 2)) {
            const double E = a[std::size_t(abschnitte() - 1)].Endkm;
            if (steigt ? !(E >= km) : !(E <= km))
                return InsertRefused(vorn + " ist nach dem Ende der Teilverbindung " + FormatFloat("(km #,##0.000)", E) +
                                     hinten);
            // Sections that end at or before the new start go.
            for (;;) {
                clearMarks();
                const double e1 = t.TVAbschnitt[1].Endkm;
                if (abschnitte() <= 2 || !(steigt ? e1 <= km : e1 >= km)) break;
                ZusammenTV(t, 1);
            }
        }
        SignalGrenze(t.TVAbschnitt[1], designation, km, id);
        return Full();
    }
    if (endeFehlt) {
        const double S = a[1].Anfkm;
        if (steigt ? !(S <= km) : !(S >= km))
            return InsertRefused(vorn +
                                 (steigt ? " ist vor Anfang  der Teilverbindung " : " ist vor dem Anfang der Teilverbindung ") +
                                 FormatFloat("(km #,##0.000)", S) + hinten);
        for (;;) {
            clearMarks();
            const double al = t.TVAbschnitt[std::size_t(abschnitte() - 1)].Anfkm;
            if (abschnitte() <= 2 || !(steigt ? al > km : al <= km)) break;
            ZusammenTV(t, abschnitte() - 2);
        }
        TAbschnitt& e0 = t.TVAbschnitt[0];
        SignalGrenze(e0, designation, km, id);
        TAbschnitt& last = t.TVAbschnitt[std::size_t(abschnitte() - 1)];
        last.EndBez = e0.AnfBez;
        last.Endkm = e0.Anfkm;
        last.EndAbstand = e0.AnfAbstand;
        return Full();
    }

    // Start and end present: the signal goes inside.
    const int n = abschnitte();
    const double S = a[1].Anfkm, E = a[std::size_t(n - 1)].Endkm;
    if (steigt) {
        if (S > km)
            return InsertRefused(vorn + " ist vor dem Anfang der Teilverbindung " + FormatFloat("(km #,##0.000)", S) + hinten);
        if (km > E)
            return InsertRefused(vorn + " ist nach dem Ende der Teilverbindung " + FormatFloat("(km #,##0.000)", E) + hinten);
    } else {
        if (S <= km)
            return InsertRefused(vorn + " ist vor dem Anfang der Teilverbindung " + FormatFloat("(km#,##0.000)", S) + hinten);
        if (E >= km)
            return InsertRefused(vorn + " ist nach dem Ende der Teilverbindung " + FormatFloat("(#,##0.000)", E) + hinten);
    }
    int f = 0;
    for (int i = 1; i < n; ++i) {
        const TAbschnitt& s = a[std::size_t(i)];
        if (steigt ? (s.Anfkm < km && km <= s.Endkm) : (s.Anfkm > km && km >= s.Endkm)) f = i;
    }
    const std::string belegt = "Das Signal " + designation +
                               " kann nicht eingefügt werden, weil bereits ein Signal am gleichem Kilomerter in der "
                               "Teilverbindung besteht";
    // At the start's or the end's kilometre a signal stands already.
    if (f == 0 || (f == n - 1 && a[std::size_t(f)].Endkm == km)) {
        Full();
        SayNote(belegt);
        return;
    }
    if (a[std::size_t(f)].Endkm != km) {
        TeileAb(t, f);
        SignalGrenze(t.TVAbschnitt[std::size_t(f) + 1], designation, km, id);
        TAbschnitt& s = t.TVAbschnitt[std::size_t(f)];
        s.EndBez = cutChars(designation, kBezCap);
        s.Endkm = km;
        s.EndAbstand = 3;
        return Full();
    }
    TAbschnitt& folge = a[std::size_t(f) + 1];
    if (folge.Typ != TAbschnittArt::NSignal) {
        a[std::size_t(f)].EndBez = cutChars(designation, kBezCap);
        folge.AnfBez = cutChars(designation, kBezCap);
        folge.Typ = TAbschnittArt::NSignal;
        return Full();
    }
    Full();
    SayNote(belegt);
}

void TVEditor::ListBoxSignalClick(int item) {
    const std::vector<std::string>& liste = calc_->Randsignale();
    // The error list passes the signal list's selection; with none there is nothing to remove.
    if (item < 0 || std::size_t(item) >= liste.size()) return;
    SignalBezz_ = liste[std::size_t(item)];
    signallosShown_ = true;
    return;
}

void TVEditor::SignallosButtonClick() {
    for (TAbschnitt& e : tv_->TVAbschnitt)
        if (e.Typ == TAbschnittArt::NSignal && e.AnfBez == SignalBezz_) {
            e.AnfBez = kSignalFehlt;
            e.Typ = TAbschnittArt::NFehlt;
        }
    signallosShown_ = false;
    return Full();
}

void TVEditor::ButtonTeilenClick() {
    TTeilVerb& t = *tv_;
    const int r = row_;
    if (r < 1 || std::size_t(r) >= t.TVAbschnitt.size()) return;
    TeileAb(t, r);
    TAbschnitt& a = t.TVAbschnitt[std::size_t(r)];
    TAbschnitt& b = t.TVAbschnitt[std::size_t(r) + 1];
    a.EndBez = "Abst (n)";
    b.AnfBez = "Abst neu";
    b.Typ = TAbschnittArt::NAbstand;
    b.NAxKabel = AddChecked(a.NAxKabel, 20);
    a.Endkm = a.Anfkm + (b.Endkm - a.Anfkm) / 2;
    b.Anfkm = a.Endkm;
    return Full();
}

void TVEditor::ButtonZusammClick() {
    ZusammenTV(*tv_, row_);
    return Full();
}

} // namespace beb
