#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/dialogs/value_rules.h"
#include "core/line/strecke.h"
#include "core/signal/signal.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_context.h"
#include "core/tv/tv_editor.h"

#include <cmath>
#include <algorithm>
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

// A distance in metres; the sign gives the side of the track.
const FieldRule kAbstand = ZeilenRegel("TV", "TVAbschnitt[].AnfAbstand");

// Boundary kinds whose plan x the grid stores: a signal's (through its
// signal) and those the user places. The calculation places the others.
bool XGespeichert(TAbschnittArt a) {
    switch (a) {
    case TAbschnittArt::NSignal:
    case TAbschnittArt::NAbstand:
    case TAbschnittArt::NUfwA:
    case TAbschnittArt::NUfwE:
    case TAbschnittArt::NKS1A:
    case TAbschnittArt::NKS1E:
    case TAbschnittArt::NKS2A:
    case TAbschnittArt::NKS2E: return true;
    default: return false;
    }
}

bool IstAbst(const TTeilVerb& t, int r) {
    return r >= 1 && std::size_t(r) < t.TVAbschnitt.size() && t.TVAbschnitt[std::size_t(r)].Typ == TAbschnittArt::NAbstand;
}

// A boundary's name or kilometre: the start's column sets the section's
// start; the end's column its end and the next section's start, where one
// follows.
template <class T>
void Grenze(std::vector<TAbschnitt>& a, std::size_t i, bool anfang, T TAbschnitt::*anf, T TAbschnitt::*end,
            const T& v) {
    if (anfang) {
        a[i].*anf = v;
        return;
    }
    a[i].*end = v;
    if (i + 1 < a.size()) a[i + 1].*anf = v;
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

// The grid's cells that can be edited, each with its rule: names and
// kilometres only at distance boundaries (a signal boundary takes both from
// its signal), distances everywhere, the plan x where it is stored.
CellEdit TVEditor::CellEditOf(int r, int col) const {
    const TTeilVerb& t = *tv_;
    const int n = int(t.TVAbschnitt.size());
    if (r < 1 || r >= n) return {};
    const auto text = [](FieldRule rule) { return CellEdit{CellEdit::Kind::Text, rule, {}}; };
    // A boundary's kilometre takes its field's row; between its neighbours
    // is what Cell judges.
    static const FieldRule kmRegel = ZeilenRegel("TV", "TVAbschnitt[].Anfkm");
    const TAbschnitt& S = t.TVAbschnitt[std::size_t(r)];
    const bool anfAbst = r > 1 && IstAbst(t, r);
    const bool endAbst = r < n - 1 && IstAbst(t, r + 1);
    switch (col) {
    case 1:
        if (anfAbst) return text(FieldRule::Text(kBezCap));
        break;
    case 4:
        if (endAbst) return text(FieldRule::Text(kBezCap));
        break;
    case 2:
        if (anfAbst) return text(kmRegel);
        break;
    case 5:
        if (endAbst) return text(kmRegel);
        break;
    case 3:
    case 6: return text(kAbstand);
    case 7: return text(kWholeField);
    case 12:
        if (!TVGrafListe_ && XGespeichert(S.Typ)) return text(FieldRule::Whole(kXPlanMin, BlattX()));
        break;
    default: break;
    }
    return {};
}

void TVEditor::ViewSections(TVView& v) const {
    const TTeilVerb& t = *tv_;
    const int n = int(t.TVAbschnitt.size());
    GridView& g = v[TVCtl::KabelAbstand].grid;
    g.cells.assign(std::size_t(std::max(n, 2)), std::vector<std::string>(kHeader.size()));
    for (std::size_t c = 0; c < kHeader.size(); ++c) g.cells[0][c] = kHeader[c];
    for (int r = 1; r < n; ++r)
        for (int c = 0; c < int(kHeader.size()); ++c) {
            g.cells[std::size_t(r)][std::size_t(c)] = KabelAbstandCell(t, Rech(r), r, c);
            if (const CellEdit e = CellEditOf(r, c); e.kind != CellEdit::Kind::None) g.SetEdit(r, c, e);
        }
    g.widths.assign(kWidth.begin(), kWidth.end());
    g.widths[7] = 0;
    // The profile column shows when the last section uses the multi-conductor result.
    g.widths[8] = Rech(n - 1).TVRail ? 30 : 0;
}

void TVEditor::Cell(TVCtl c, int row, int col, int index, const std::string& text) {
    if (!tv_ || c != TVCtl::KabelAbstand) return;
    CellEntered(row, col, index, text);
    Uebernehmen();
}

void TVEditor::CellEntered(int row, int col, int, const std::string& text) {
    BeginAction();
    const CellEdit e = CellEditOf(row, col);
    if (e.kind != CellEdit::Kind::Text) return;
    row_ = row;
    if (e.rule.kind == FieldKind::Text) return StoreName(row, col, FieldEnter(e.rule, text).text);
    // The value is judged whole before anything is written: a refused one
    // changes nothing, and the cell shows the plan's value again.
    const FieldValue v = FieldRead(e.rule, text);
    if (!v.ok) {
        const std::string shown = KabelAbstandCell(*tv_, Rech(row), row, col);
        return SayError(v.message + "; es bleibt " + (shown.empty() ? "0" : shown));
    }
    if (e.rule.kind == FieldKind::Decimal) {
        // A boundary's kilometre stays between its neighbours' in the line's
        // direction: a section that ran backwards would count a stretch twice.
        const TTeilVerb& t = *tv_;
        const std::size_t i = std::size_t(row);
        const double a = col == 2 ? t.TVAbschnitt[i - 1].Anfkm : t.TVAbschnitt[i].Anfkm;
        const double b = col == 2 ? t.TVAbschnitt[i].Endkm : t.TVAbschnitt[i + 1].Endkm;
        const bool steigt = t.StrBezugSystem ? t.StrBezugSystem->PlanStrecke.Steigung : t.kmSteig;
        const double lo = steigt ? a : b, hi = steigt ? b : a;
        if (!(v.value >= lo && v.value <= hi)) {
            const std::string shown = KabelAbstandCell(*tv_, Rech(row), row, col);
            return SayError("Eingabe " + Km(v.value) + " km liegt nicht zwischen den Nachbargrenzen " + Km(lo) +
                            " und " + Km(hi) + " km; es bleibt " + (shown.empty() ? "0" : shown));
        }
        StoreKm(row, col, v.value);
    } else {
        StoreWhole(row, col, std::int32_t(v.value));
    }
    // Where the TV's sections take the value from elsewhere (a boundary's
    // signal), the cell shows the value kept: the user hears why the entry
    // did not stay. (An end moved to its start's side of the track is the
    // side rule, which the grid shows at once.)
    if (row >= int(tv_->TVAbschnitt.size())) return;
    const std::string shown = KabelAbstandCell(*tv_, Rech(row), row, col);
    const FieldValue now = FieldRead(e.rule, shown);
    if (now.ok && std::abs(now.value) != std::abs(v.value))
        SayWarning("Eingabe " + text + " nicht übernommen: die Teilverbindung bestimmt diesen Wert; es bleibt " +
                   shown);
}

void TVEditor::StoreName(int r, int col, const std::string& name) {
    Grenze(tv_->TVAbschnitt, std::size_t(r), col == 1, &TAbschnitt::AnfBez, &TAbschnitt::EndBez, name);
    return Full();
}

void TVEditor::StoreKm(int r, int col, double km) {
    Grenze(tv_->TVAbschnitt, std::size_t(r), col == 2, &TAbschnitt::Anfkm, &TAbschnitt::Endkm, km);
    return Full();
}

void TVEditor::StoreWhole(int r, int col, std::int32_t z) {
    TTeilVerb& t = *tv_;
    const std::size_t i = std::size_t(r);
    TAbschnitt& S = t.TVAbschnitt[i];
    if (col == 3) S.AnfAbstand = z;
    if (col == 6) S.EndAbstand = z;
    if (col == 7) t.NAxME1 = z;
    // The end of a section lies on the side of the track its start lies on
    // (an end distance read from a file may be the Integer's least).
    if ((S.AnfAbstand < 0 && S.EndAbstand >= 0) || (S.AnfAbstand > 0 && S.EndAbstand <= 0))
        S.EndAbstand = Sat(-std::int64_t(S.EndAbstand));
    if (col == 6 && i + 1 < t.TVAbschnitt.size()) t.TVAbschnitt[i + 1].AnfAbstand = z;
    if (col == 12) {
        // A signal boundary's x is its signal's place; the calculation takes
        // it from there. The other kinds with a place of their own keep it.
        if (S.Typ == TAbschnittArt::NSignal) {
            AndereAendern();
            for (TSignal* s : Signale(S.AnfBez)) s->Null.X = z;
        }
        else
            S.NAxKabel = z;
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
        // The boundary is bound to the signal by its identifier: the one it
        // held came with the split that made it (the section's start signal).
        folge.TVBezugSignaltext = cutChars(id, kIDTextCap);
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
    // Offered only while the TV has its end.
    if (r < 1 || std::size_t(r) >= t.TVAbschnitt.size() || t.TVAbschnitt[0].Typ == TAbschnittArt::NFehlt) return;
    // The new boundary lies 20 mm right of the section's start, on the sheet.
    const std::int32_t x = std::int32_t(std::clamp<std::int64_t>(std::int64_t(t.TVAbschnitt[std::size_t(r)].NAxKabel) + 20,
                                                                 kXPlanMin, std::max(kXPlanMin, BlattX())));
    TeileAb(t, r);
    TAbschnitt& a = t.TVAbschnitt[std::size_t(r)];
    TAbschnitt& b = t.TVAbschnitt[std::size_t(r) + 1];
    a.EndBez = "Abst (n)";
    b.AnfBez = "Abst neu";
    b.Typ = TAbschnittArt::NAbstand;
    b.NAxKabel = x;
    a.Endkm = a.Anfkm + (b.Endkm - a.Anfkm) / 2;
    b.Anfkm = a.Endkm;
    return Full();
}

void TVEditor::ButtonZusammClick() {
    // Only a distance boundary goes: a signal's stays.
    if (!IstAbst(*tv_, row_ + 1) || tv_->TVAbschnitt[0].Typ == TAbschnittArt::NFehlt) return;
    ZusammenTV(*tv_, row_);
    return Full();
}

} // namespace beb
