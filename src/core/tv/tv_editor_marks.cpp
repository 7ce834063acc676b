#include "core/base/atom.h"
#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/dialogs/controls.h"
#include "core/line/strecke.h"
#include "core/signal/signal.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_context.h"
#include "core/tv/tv_editor.h"

#include <array>

namespace beb {

namespace {

using I = std::int32_t TTeilVerb::*;
using D = double TTeilVerb::*;
using B = bool TTeilVerb::*;

// The three marks (feeding station, short circuit, short circuit 3 km on)
// share their rules; each names its fields and controls here.
struct Mark {
    int id; // 0 Ufw, 1 KS1, 2 KS2
    B sw, zeigen, symbol;
    D Mkm, Anfkm, Endkm, MBkm, kmli, kmre, strom;
    I nah, nah1, nah2, NAx1, NAx2, NAxli, NAxM, NAxre, liV, MV, reV, NAy, NAyV, symY, bild;
    std::int32_t yOffDefault;
    const char *cSwitch, *cKm, *cStrom, *cBild, *cLinie;
    const char *cLi, *cMi, *cRe, *lLi, *lMi, *lMi2, *lRe, *cY;
    const char *lKmLi, *lKmRe, *lMitte, *mitteText, *lX, *lY;
    const char *cSym, *cSymY, *lSymY, *cColor;
    std::array<const char*, 4> labels; // enabled with the switch
};

const std::array<Mark, 3>& Marks() {
    static const std::array<Mark, 3> m{{
        {0, &TTeilVerb::TUfw, &TTeilVerb::UfwZeigen, &TTeilVerb::SSSUfw, &TTeilVerb::MkmUfw, &TTeilVerb::AnfkmUfw,
         &TTeilVerb::EndkmUfw, &TTeilVerb::MBkmUfw, &TTeilVerb::kmNahUfwli, &TTeilVerb::kmNahUfwre, nullptr,
         &TTeilVerb::NahUfw, &TTeilVerb::NahUfw1, &TTeilVerb::NahUfw2, &TTeilVerb::NAx1Ufw, &TTeilVerb::NAx2Ufw,
         &TTeilVerb::NAxliUfw, &TTeilVerb::NAxMUfw, &TTeilVerb::NAxreUfw, &TTeilVerb::NAxliVersatzUfw,
         &TTeilVerb::NAxMVersatzUfw, &TTeilVerb::NAxreVersatzUfw, &TTeilVerb::NAyUfw, &TTeilVerb::NAyVersatzUfw,
         &TTeilVerb::NAySSSUfw, nullptr, 5, "CBUfw", "EditkmUfw", nullptr, nullptr, "CCBLinieUfw",
         "NENAxliVersatzUfw", "NENAxMiVersatzUfw", "NENAxreVersatzUfw", "LabelVersatzlinksUfw",
         "LabelVersatzmitteUfw", "LabelVersatzmitteUfw2", "LabelVersatzrechtsUfw", "NENAyVersatzUfw",
         "LabelkmNahUfwli", "LabelkmNahUfwre", "LabelxPlanMiUfw", "Ufw km=", "LabelxPlanUfw", "LabelyPlanUfw",
         "CCBSSSUfw", "NENAySSSUfw", "LabelySSSUfw", nullptr, {"LabelUfwkm", nullptr, nullptr, nullptr}},
        {1, &TTeilVerb::TKS1, &TTeilVerb::KS1Zeigen, &TTeilVerb::BlitzKS1, &TTeilVerb::MkmKS1, &TTeilVerb::AnfkmKS1,
         &TTeilVerb::EndkmKS1, &TTeilVerb::MBkmKS1, &TTeilVerb::kmNahKS1li, &TTeilVerb::kmNahKS1re, &TTeilVerb::ITVK,
         &TTeilVerb::NahKS1, &TTeilVerb::NahKS11, &TTeilVerb::NahKS12, &TTeilVerb::NAx1KS1, &TTeilVerb::NAx2KS1,
         &TTeilVerb::NAxliKS1, &TTeilVerb::NAxMKS1, &TTeilVerb::NAxreKS1, &TTeilVerb::NAxliVersatzKS1,
         &TTeilVerb::NAxMVersatzKS1, &TTeilVerb::NAxreVersatzKS1, &TTeilVerb::NAyKS1, &TTeilVerb::NAyVersatzKS1,
         &TTeilVerb::NAyBlitzKS1, &TTeilVerb::BildIK, 10, "CBKS1", "EditkmIK", "EditIK", "CBBildIK", "CCBLinieKS1",
         "NENAxliVersatzKS1", "NENAxMiVersatzKS1", "NENAxreVersatzKS1", "LabelVersatzlinksKS1",
         "LabelVersatzMitteKS1", "LabelVersatzMitteKS12", "LabelVersatzrechtsKS1", "NENAyVersatzKS1",
         "LabelkmNahKS1li", "LabelkmNahKS1re", "LabelxMPlanKS1", "1.KS km=", "LabelxPlanNahKS1", "LabelyPlanKS1",
         "CCBBlitzKS1", "NENAyBlitzKS1", "LabelyBlitzKS1", "CBoxBlitzKS1",
         {"LabelOrtKS1", "LabelkmKS1", "LabelIK", "LabelkAIK"}},
        {2, &TTeilVerb::TKS2, &TTeilVerb::KS2Zeigen, &TTeilVerb::BlitzKS2, &TTeilVerb::MkmKS2, &TTeilVerb::AnfkmKS2,
         &TTeilVerb::EndkmKS2, &TTeilVerb::MBkmKS2, &TTeilVerb::kmNahKS2li, &TTeilVerb::kmNahKS2re, &TTeilVerb::ITVK3,
         &TTeilVerb::NahKS2, &TTeilVerb::NahKS21, &TTeilVerb::NahKS22, &TTeilVerb::NAx1KS2, &TTeilVerb::NAx2KS2,
         &TTeilVerb::NAxliKS2, &TTeilVerb::NAxMKS2, &TTeilVerb::NAxreKS2, &TTeilVerb::NAxliVersatzKS2,
         &TTeilVerb::NAxMVersatzKS2, &TTeilVerb::NAxreVersatzKS2, &TTeilVerb::NAyKS2, &TTeilVerb::NAyVersatzKS2,
         &TTeilVerb::NAyBlitzKS2, &TTeilVerb::BildIK3, 10, "CBKS2", "EditkmIK3", "EditIK3", "CBBildIK3",
         "CCBLinieKS2", "NENAxliVersatzKS2", "NENAxMiVersatzKS2", "NENAxreVersatzKS2", "LabelVersatzlinksKS2",
         "LabelVersatzMitteKS2", "LabelVersatzMitteKS22", "LabelVersatzrechtsKS2", "NENAyVersatzKS2",
         "LabelkmNahKS2li", "LabelkmNahKS2re", "LabelxMiPlanKS2", "2.KS km=", "LabelxPlanNahKS2", "LabelyPlanKS2",
         "CCBBlitzKS2", "NENAyBlitzKS2", "LabelyBlitzKS2", "CBoxBlitzKS2",
         {"LabelOrtKS2", "LabelkmKS2", "LabelIK3", "LabelkAIK3"}},
    }};
    return m;
}

bool Aussen(std::int32_t nah) { return nah == 4 || nah == 5; }

std::string Drei(double v) { return FormatFloat("##0.000", v); }

const std::vector<std::string> kBilderIB = {"Ansatz 819.0803 Bild 11", "Ansatz 819.0803 Bild 12",
                                            "Ansatz 819.0803 Bild 13", "Ansatz 819.0803 Bild 14",
                                            "prozentuale Aufteilung"};
const std::vector<std::string> kBilderIK = {"Ansatz 819.0803 Bild 15", "Ansatz 819.0803 Bild 16",
                                            "Ansatz 819.0803 Bild 17", "prozentuale Aufteilung"};

} // namespace

// ---- refresh ----

void TVEditor::ResetMarkOffsets() {
    TTeilVerb& t = *tv_;
    for (const Mark& m : Marks()) {
        const bool on = t.*m.sw;
        if (!on) t.*m.zeigen = false;
        const bool lines = on && t.*m.zeigen;
        if (!(lines && Aussen(t.*m.nah1))) t.*m.liV = 0;
        if (!(lines && Aussen(t.*m.nah2))) t.*m.reV = 0;
        const bool mitte = t.*m.nah == 3;
        switch (m.id) {
        case 0:
            if (!(lines && mitte)) t.*m.MV = 0;
            break;
        case 1:
            if (!(on && mitte)) t.*m.MV = 0;
            break;
        default:
            if (lines && !mitte) t.*m.MV = 0;
            break;
        }
    }
}

void TVEditor::ClampShownValues() {
    // The fields clamp what they show as they clamp what is typed.
    TTeilVerb& t = *tv_;
    const std::int32_t maxX = PlotX();
    const std::int32_t maxY = PlotY();
    if (t.zwgraf < 12) t.zwgraf = 12;
    if (t.NAxIA > maxX) t.NAxIA = maxX;
    if (t.NAyIA > maxY) t.NAyIA = maxY;
    if (t.NAykmNahBereich > maxY) t.NAykmNahBereich = maxY;
    const std::int32_t x0 = t.TVAbschnitt[0].NAxKabel, x1 = t.TVAbschnitt[1].NAxKabel;
    for (const Mark& m : Marks()) {
        if (t.*m.symY > maxY) t.*m.symY = maxY;
        if (AddChecked(t.*m.NAyV, t.*m.NAy) > maxY) t.*m.NAyV = SubChecked(maxY, t.*m.NAy);
        const bool lines = t.*m.sw && t.*m.zeigen;
        if (!lines) continue;
        auto seite = [&](std::int32_t nah, I line, I off) {
            const std::int32_t v = AddChecked(t.*line, t.*off);
            if (nah == 4 && v > SubChecked(x1, 5)) t.*off = SubChecked(SubChecked(x1, 5), t.*line);
            if (nah == 5 && v < AddChecked(x0, 5)) t.*off = SubChecked(AddChecked(x0, 5), t.*line);
        };
        seite(t.*m.nah1, m.NAxli, m.liV);
        seite(t.*m.nah2, m.NAxre, m.reV);
        if (t.*m.nah == 3) {
            std::int32_t v = AddChecked(t.*m.NAxM, t.*m.MV);
            if (v < t.*m.NAx1) v = t.*m.NAx1;
            if (v > t.*m.NAx2) v = t.*m.NAx2;
            t.*m.MV = SubChecked(v, t.*m.NAxM);
        }
    }
}

void TVEditor::SetMarkTexts() {
    TTeilVerb& t = *tv_;
    // A field whose shown value changes runs its check, which takes back a
    // rejected value's silver and message, or clamps a value too large.
    auto zeige = [&](const char* field, double& value) {
        const std::string s = Drei(value);
        auto it = texts_.find(field);
        if (it != texts_.end() && it->second == s) return;
        texts_[field] = s;
        CheckValue(field, value);
    };
    zeige("EditIB", t.ITVB);
    zeige("EditkmIB", t.kmTVB);
    for (const Mark& m : Marks()) {
        zeige(m.cKm, t.*m.Mkm);
        if (m.strom) zeige(m.cStrom, t.*m.strom);
        texts_[m.cSymY] = NumEditText(t.*m.symY);
        texts_[m.cY] = NumEditText(AddChecked(t.*m.NAyV, t.*m.NAy));
        texts_[m.cLi] = NumEditText(AddChecked(t.*m.NAxli, t.*m.liV));
        texts_[m.cMi] = NumEditText(AddChecked(t.*m.NAxM, t.*m.MV));
        texts_[m.cRe] = NumEditText(AddChecked(t.*m.NAxre, t.*m.reV));
    }
}

// ---- views ----

void TVEditor::ViewCurrents(TVNamedView& v) const {
    const TTeilVerb& t = *tv_;
    v.at("CBBStrom").checked = t.BStrom;
    TVControl& bildIB = v.at("CBBildIB");
    bildIB.items = kBilderIB;
    bildIB.index = t.BildIB;
    bildIB.visible = t.BStrom;
    for (const char* c :
         {"EditIB2", "LabelIFF2", "LabelIB2", "CCBKoppelF", "LabelKoppel", "LabelIFKopp", "EditFahrleitung"})
        v.at(c).visible = false;
    v.at("LabelIFF").text = "IF";
    const bool rail = Rech(row_).TVRail;
    TVControl& rg = v.at("RGStromAnzeige");
    TVControl& nahb = v.at("CBNahbereich");
    rg.visible = rail;
    nahb.visible = rail;
    v.at("CCBLinieKS1").enabled = !rail || t.NahbereichAn;
    v.at("CCBLinieKS2").enabled = !rail || t.NahbereichAn;
    nahb.checked = t.NahbereichAn;
    rg.index = t.FahrKurz3;
    for (const char* c : {"EditkmIB", "EditIB", "LabelIBkm", "LabelIB"}) v.at(c).enabled = t.BStrom;
    v.at("CBTVFahrleitung").items = fahrleitungen_;
    v.at("CBStromZeigen").checked = t.StromZeigen;
    v.at("GBStromAnz").visible = !TVGrafListe_;
}

void TVEditor::ViewMarks(TVNamedView& v) const {
    const TTeilVerb& t = *tv_;
    const std::int32_t x0 = t.TVAbschnitt[0].NAxKabel, x1 = t.TVAbschnitt[1].NAxKabel;
    for (const Mark& m : Marks()) {
        const bool on = t.*m.sw;
        const bool lines = on && t.*m.zeigen;
        v.at(m.cSwitch).checked = on;
        if (m.bild) {
            TVControl& b = v.at(m.cBild);
            b.items = kBilderIK;
            b.index = t.*m.bild;
            b.enabled = on;
        }
        v.at(m.cSym).checked = t.*m.symbol;
        if (m.cColor) v.at(m.cColor).color = m.id == 1 ? t.BlitzKS1Color : t.BlitzKS2Color;
        TVControl& linie = v.at(m.cLinie);
        linie.visible = on;
        linie.checked = t.*m.zeigen;
        for (const char* l : m.labels)
            if (l) v.at(l).enabled = on;

        // Near-zone kilometres; a TV that takes its current elsewhere shows none for KS1 and KS2.
        const bool km = on && (m.id == 0 || !t.StromKNehmer);
        TVControl& li = v.at(m.lKmLi);
        TVControl& re = v.at(m.lKmRe);
        li.visible = km;
        re.visible = km;
        li.text = "links km=" + Drei(t.*m.kmli) + "/xPlan=" + IntToStr(std::int64_t(t.*m.NAxli) + t.*m.liV);
        re.text = "rechts km=" + Drei(t.*m.kmre) + "/xPlan=" + IntToStr(std::int64_t(t.*m.NAxre) + t.*m.reV);
        if (m.id == 1) v.at(m.lX).visible = km;

        TVControl& mitte = v.at(m.lMitte);
        mitte.visible = on && t.*m.nah == 3;
        mitte.text = std::string(m.mitteText) + Drei(t.*m.MBkm) + "/xPlan=" + IntToStr(std::int64_t(t.*m.NAxM) + t.*m.MV);

        const std::vector<const char*> step6 = {m.lX,  m.lY,  m.cY,  m.cSym, m.cSymY, m.lSymY, m.lLi,
                                                m.cLi, m.lRe, m.cRe, m.lMi,  m.lMi2,  m.cMi};
        if (!lines) {
            for (const char* c : step6) v.at(c).visible = false;
            if (m.cColor) v.at(m.cColor).visible = false;
            continue;
        }
        for (const char* c : {m.lX, m.lY, m.cY, m.cSym}) v.at(c).visible = true;
        v.at(m.cSymY).visible = t.*m.symbol;
        v.at(m.lSymY).visible = t.*m.symbol;
        if (m.cColor) v.at(m.cColor).visible = t.*m.symbol;
        auto seite = [&](std::int32_t nah, const char* label, const char* editor) {
            const bool aussen = Aussen(nah);
            v.at(label).visible = aussen;
            v.at(editor).visible = aussen;
            if (nah == 5) v.at(label).text = "min " + IntToStr(std::int64_t(x0) + 5);
            if (nah == 4) v.at(label).text = "max " + IntToStr(std::int64_t(x1) - 5);
        };
        seite(t.*m.nah1, m.lLi, m.cLi);
        seite(t.*m.nah2, m.lRe, m.cRe);
        const bool mi = t.*m.nah == 3;
        for (const char* c : {m.lMi, m.lMi2, m.cMi}) v.at(c).visible = mi;
        v.at(m.lMi).text = "min " + IntToStr(t.*m.NAxli);
        v.at(m.lMi2).text = "max " + IntToStr(t.*m.NAxre);
    }
}

// ---- operations ----

void TVEditor::CheckValue(const std::string& field, double& value) {
    if (value > kMaxEingabe) {
        value = kMaxEingabe;
        texts_[field] = "999,999";
        fehlerStrom_ = kEingabeZuGross;
        silver_.insert(field);
    } else {
        fehlerStrom_.clear();
        silver_.erase(field);
    }
}

bool TVEditor::ParseNumber(const std::string& field, const std::string& text, double& value) {
    EditText e{text, int(charCount(text)), 0, 0};
    TAtom::Komma2(e);
    texts_[field] = e.text;
    if (TryStrToFloat(e.text, value)) return true;
    // A minus sign or a comma is how a number begins: nothing is stored yet,
    // and the field says so itself.
    if (e.text == "-" || e.text == "," || e.text == "-,") return false;
    SayError("'" + e.text + "' ist kein gültiger Gleitkommawert");
    return false;
}

bool TVEditor::CurrentChange(const std::string& field, const std::string& text, double& target) {
    double v = 0;
    const std::size_t said = Messages().size();
    if (!ParseNumber(field, text, v)) return Messages().size() == said;
    target = v;
    CheckValue(field, target);
    return true;
}

void TVEditor::FieldExit(const std::string& field, double value) {
    texts_[field] = FormatFloat("#,##0.000", value);
    return Full();
}

void TVEditor::SetWindow(int mark, bool asIfOn) {
    TTeilVerb& t = *tv_;
    const Mark& m = Marks()[std::size_t(mark)];
    if (!asIfOn && !(t.*m.sw)) {
        // A switched-off mark parks its window far outside every line.
        t.*m.Anfkm = -1100;
        t.*m.Endkm = 1100;
        return;
    }
    // The direction of the reference line, also while a boundary signal is
    // missing (the calculation copies it only for complete TVs).
    const bool steigt = t.StrBezugSystem ? t.StrBezugSystem->PlanStrecke.Steigung : t.kmSteig;
    const double M = t.*m.Mkm;
    t.*m.Anfkm = steigt ? M - 3 : M + 3;
    t.*m.Endkm = steigt ? M + 3 : M - 3;
}

void TVEditor::CBBStromClick(bool on) {
    tv_->BStrom = on;
    return Full();
}

void TVEditor::CBBildIBChange(int item) {
    tv_->BildIB = item;
    return Full();
}

void TVEditor::CBBildIKChange(int item) {
    tv_->BildIK = item;
    return Full();
}

void TVEditor::CBBildIK3Change(int item) {
    tv_->BildIK3 = item;
    return Full();
}

void TVEditor::EditIBChange(const std::string& text) { CurrentChange("EditIB", text, tv_->ITVB); }
void TVEditor::EditIBExit() { return FieldExit("EditIB", tv_->ITVB); }
void TVEditor::EditkmIBChange(const std::string& text) { CurrentChange("EditkmIB", text, tv_->kmTVB); }
// Leaving the traction-current kilometre shows it again; the short
// circuit's window stays as it is.
void TVEditor::EditkmIBExit() { return FieldExit("EditkmIB", tv_->kmTVB); }

void TVEditor::EditkmUfwChange(const std::string& text) {
    EditText e{text, int(charCount(text)), 0, 0};
    TAtom::Komma2(e);
    texts_["EditkmUfw"] = e.text;
    if (e.text == "-") {
        CheckValue("EditkmUfw", tv_->MkmUfw);
    } else {
        double v = 0;
        if (!TryStrToFloat(e.text, v)) {
            SayError("'" + e.text + "' ist kein gültiger Gleitkommawert");
            return;
        }
        tv_->MkmUfw = v;
        CheckValue("EditkmUfw", tv_->MkmUfw);
    }
    okCloses_ = false;
    Recalc();
}

void TVEditor::EditkmUfwExit() {
    SetWindow(0, true);
    return FieldExit("EditkmUfw", tv_->MkmUfw);
}

void TVEditor::EditIKChange(const std::string& text) { CurrentChange("EditIK", text, tv_->ITVK); }
void TVEditor::EditIKExit() { return FieldExit("EditIK", tv_->ITVK); }

void TVEditor::EditkmIKChange(const std::string& text) {
    if (!CurrentChange("EditkmIK", text, tv_->MkmKS1)) return;
    okCloses_ = false;
    SetWindow(1, false);
    Recalc();
}

void TVEditor::EditkmIKExit() {
    SetWindow(1, true);
    return FieldExit("EditkmIK", tv_->MkmKS1);
}

void TVEditor::EditIK3Change(const std::string& text) {
    if (CurrentChange("EditIK3", text, tv_->ITVK3)) okCloses_ = false;
}

void TVEditor::EditIK3Exit() {
    SetWindow(2, true);
    return FieldExit("EditIK3", tv_->ITVK3);
}

void TVEditor::EditkmIK3Change(const std::string& text) {
    if (!CurrentChange("EditkmIK3", text, tv_->MkmKS2)) return;
    okCloses_ = false;
    SetWindow(2, false);
    Recalc();
}

void TVEditor::EditkmIK3Exit() { return FieldExit("EditkmIK3", tv_->MkmKS2); }

namespace {
void Schalten(TTeilVerb& t, const Mark& m, bool on) {
    t.*m.sw = on;
    if (t.*m.NAyV == 0) t.*m.NAyV = m.yOffDefault;
}
} // namespace

void TVEditor::CBUfwClick(bool on) {
    Schalten(*tv_, Marks()[0], on);
    SetWindow(0, false);
    return Full();
}

void TVEditor::CBKS1Click(bool on) {
    Schalten(*tv_, Marks()[1], on);
    SetWindow(1, false);
    return Full();
}

void TVEditor::CBKS2Click(bool on) {
    Schalten(*tv_, Marks()[2], on);
    SetWindow(2, false);
    return Full();
}

void TVEditor::CCBLinieUfwClick(bool on) {
    tv_->UfwZeigen = on;
    return Full();
}

void TVEditor::CCBLinieKS1Click(bool on) {
    tv_->KS1Zeigen = on;
    return Full();
}

void TVEditor::CCBLinieKS2Click(bool on) {
    tv_->KS2Zeigen = on;
    return Full();
}

void TVEditor::CCBSSSUfwClick(bool on) {
    tv_->SSSUfw = on;
    Full();
    // Shown at the next refresh, as the field was filled before.
    if (tv_->StrBezugSystem && tv_->NAySSSUfw == 0)
        tv_->NAySSSUfw = SubChecked(tv_->StrBezugSystem->PlanStrecke.GleisY, 20);
}

void TVEditor::CCBBlitzKS1Click(bool on) {
    tv_->BlitzKS1 = on;
    if (tv_->NAyBlitzKS1 == 0) tv_->NAyBlitzKS1 = SubChecked(tv_->NAyKS1, 15);
    return Full();
}

void TVEditor::CCBBlitzKS2Click(bool on) {
    tv_->BlitzKS2 = on;
    if (tv_->NAyBlitzKS2 == 0) tv_->NAyBlitzKS2 = SubChecked(tv_->NAyKS2, 20);
    return Full();
}

void TVEditor::CBoxBlitzKS1Change(TColor c) {
    tv_->BlitzKS1Color = c;
    tv_->RahmenSetzNeu();
    return Light();
}

void TVEditor::CBoxBlitzKS2Change(TColor c) {
    tv_->BlitzKS2Color = c;
    tv_->RahmenSetzNeu();
    return Light();
}

void TVEditor::CBNahbereichClick(bool on) {
    tv_->NahbereichAn = on;
    if (!on) {
        tv_->KS1Zeigen = false;
        tv_->KS2Zeigen = false;
    }
    return Full();
}

void TVEditor::RGStromAnzeigeClick(int item) {
    tv_->FahrKurz3 = item;
    return;
}

void TVEditor::CBStromZeigenClick(bool on) {
    tv_->StromZeigen = on;
    return Full();
}

void TVEditor::CBTVFahrleitungChange(const std::string& item) {
    tv_->FahrltgKBez = cutChars(item, TTeilVerb::kFahrltgKBezCap);
    texts_["CBTVFahrleitung"] = item;
    return;
}

void TVEditor::CBTVFahrleitungExit(const std::string& typed) {
    tv_->FahrltgKBez = cutChars(typed, TTeilVerb::kFahrltgKBezCap);
    return Full();
}

void TVEditor::PositionChange(std::string_view editor, const std::string& text) {
    TTeilVerb& t = *tv_;
    const std::string field(editor);
    const std::int32_t maxX = PlotX();
    const std::int32_t maxY = PlotY();
    std::int32_t v = NumberOf(field, text);
    auto bisY = [&](std::int32_t& target) {
        target = std::min(v, maxY);
        return Full();
    };
    if (field == "NENAxStrom") {
        t.NAxIA = std::min(v, maxX);
        return Full();
    }
    if (field == "NENAyStrom") return bisY(t.NAyIA);
    if (field == "NENAykmNahBereich" || field == "NENAykmNahbereich2") return bisY(t.NAykmNahBereich);
    const std::int32_t x0 = t.TVAbschnitt[0].NAxKabel, x1 = t.TVAbschnitt[1].NAxKabel;
    for (const Mark& m : Marks()) {
        if (field == m.cSymY) return bisY(t.*m.symY);
        if (field == m.cY) {
            t.*m.NAyV = SubChecked(std::min(v, maxY), t.*m.NAy);
            return Full();
        }
        auto seite = [&](std::int32_t nah, I line, I off) {
            if (nah == 4 && v > SubChecked(x1, 5)) v = SubChecked(x1, 5);
            if (nah == 5 && v < AddChecked(x0, 5)) v = AddChecked(x0, 5);
            t.*off = SubChecked(v, t.*line);
            return Full();
        };
        if (field == m.cLi) return seite(t.*m.nah1, m.NAxli, m.liV);
        if (field == m.cRe) return seite(t.*m.nah2, m.NAxre, m.reV);
        if (field == m.cMi) {
            if (!(t.*m.sw)) return;
            if (v < t.*m.NAx1) v = t.*m.NAx1;
            if (v > t.*m.NAx2) v = t.*m.NAx2;
            t.*m.MV = SubChecked(v, t.*m.NAxM);
            return Full();
        }
    }
    return;
}

} // namespace beb
