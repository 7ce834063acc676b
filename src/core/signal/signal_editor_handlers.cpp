#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/dialogs/controls.h"
#include "core/dialogs/field_rules.h"
#include "core/dialogs/value_rules.h"
#include "core/signal/rf_curves.h"
#include "core/signal/signal_editor.h"

#include <algorithm>
#include <cmath>

// What each control of the signal dialog does to the signal.

namespace beb {

namespace {

using C = SigCtl;

// A typed decimal number. Texts the dialog itself wrote for a kilometre of
// 1000 or more carry thousands points; they read as the number they show.
bool ReadDecimal(const std::string& text, double& v) {
    if (TryStrToFloat(text, v)) return true;
    const std::size_t comma = text.find(',');
    const std::string whole = text.substr(0, comma);
    std::size_t i = 0;
    while (i < whole.size() && whole[i] == ' ') ++i;
    std::string digits;
    int group = 0;
    bool grouped = false;
    for (; i < whole.size(); ++i) {
        const char c = whole[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            ++group;
        } else if (c == '.' && group >= 1 && (grouped ? group == 3 : group <= 3)) {
            grouped = true;
            group = 0;
        } else {
            return false;
        }
    }
    if (!grouped || group != 3) return false;
    return TryStrToFloat(digits + (comma == std::string::npos ? std::string() : text.substr(comma)), v);
}

std::string NotANumber(const std::string& text) { return "'" + text + "' ist kein gültiger Gleitkommawert"; }

} // namespace

// A TV names its boundary signal by kind prefix and designation in 50
// characters: a longer designation could not be found again.
std::size_t SignalEditor::NameCapFor(TEArt kind) { return 50 - TSignal::SigArt(kind).size(); }

bool SignalEditor::KeyPasses(SigCtl c, char32_t ch) {
    switch (c) {
    case C::NETextX: case C::NETextY: case C::NETextHoehe: case C::NETextWinkel: case C::NESMastX:
    case C::NESMastY: case C::NESMastWinkel: case C::EditkmSFuss: case C::NESkmY: case C::NESkmHoehe:
    case C::NESkmWinkel: case C::NESigyRf: case C::NErFxKabel: case C::NErFyKabel: case C::NExFeldstark:
    case C::NEyFeldstark: case C::EditMitlauf:
        return (ch >= U'0' && ch <= U'9') || ch == 8 || ch == U',';
    case C::NENAySigTab: return (ch >= U'0' && ch <= U'9') || ch == 8 || ch == U',' || ch == U'-';
    default: return true;
    }
}

SigCtl SignalEditor::ErrorLabelOf(SigCtl c) {
    return SigControl(c).tab == SigTab::Kabel ? C::LabelFehlerSignal : C::LabelFehler;
}

void SignalEditor::SayInLabel(SigCtl c, std::string text) { said_.emplace(ErrorLabelOf(c), std::move(text)); }

std::optional<std::int32_t> SignalEditor::ReadNumber(SigCtl c, const std::string& text) {
    std::optional<std::int32_t> v = NumEditParse(text);
    SigCtlState& f = S(c);
    f.text = text;
    f.caret = -1;
    // A refused text stays in the field, marked, with one message beside it;
    // the signal keeps the number the field had when the user entered it.
    const std::int32_t kept = entry_ && entry_->first == c ? entry_->second : StoredNumber(c);
    const FieldValue range = FieldRead(FieldRuleOf(c), text);
    if (!v || !range.ok) {
        f.silver = true;
        refused_ = c;
        SayInLabel(c, v ? range.message + "; es bleibt " + IntToStr(kept) : NumEditRefused(text, kept));
        v.reset();
    } else if (refused_ == c) {
        f.silver = false;
        refused_.reset();
    }
    return v;
}

std::int32_t SignalEditor::StoredNumber(SigCtl c) const {
    const TSignal& s = *ESO;
    switch (c) {
    case C::NETextX: return s.BezText.x;
    case C::NETextY: return s.BezText.y;
    case C::NETextHoehe: return s.BezText.h;
    case C::NETextWinkel: return s.BezText.Winkel;
    case C::NESMastX: return s.Null.X;
    case C::NESMastY: return s.Null.Y;
    case C::NESMastWinkel: return s.SMast.Winkel;
    case C::NENAySigTab: return s.NAySigTab;
    case C::NESkmY: return s.kmText.y;
    case C::NESkmHoehe: return s.kmText.h;
    case C::NESkmWinkel: return s.kmText.Winkel;
    case C::NESigyRf: return s.SKabel.SigyRf;
    case C::NErFxKabel: return s.NAxrF;
    case C::NErFyKabel: return s.NAyrF;
    case C::NExFeldstark: return s.NAxFeldStark;
    case C::NEyFeldstark: return s.NAyFeldStark;
    default: return 0;
    }
}

const FieldRule& SignalEditor::FieldRuleOf(SigCtl c) {
    // The rows of the km and of rK: rK is refused below 0,01 (it would be
    // stored as 0) and held at 1 above it.
    static const FieldRule kmRule = ZeilenRegel("Signal", "kmText.km");
    static const FieldRule rkRule = ZeilenRegel("Signal", "SKabel.Mitlauf");
    switch (SigControl(c).kind) {
    case SigCtlKind::NumEdit: return kWholeField;
    case SigCtlKind::Edit: break;
    default: return kTextField;
    }
    if (c == C::EditkmSFuss) return kmRule;
    if (c == C::EditMitlauf) return rkRule;
    return kTextField;
}

void SignalEditor::NumberChange(SigCtl c, const std::string& text) {
    if (!open_) return;
    // The first change of a field remembers what it held on entry.
    if (!entry_ || entry_->first != c) entry_ = std::make_pair(c, StoredNumber(c));
    if (NumEditPending(text)) {
        // No number yet (emptied, a lone minus): nothing is stored, and a
        // refusal told for the text before is taken back. Leaving the field
        // shows the number the signal holds.
        SigCtlState& f = S(c);
        f.text = text;
        f.caret = -1;
        if (refused_ == c) {
            refused_.reset();
            f.silver = false;
        }
        return;
    }
    const std::optional<std::int32_t> read = ReadNumber(c, text);
    if (read) {
        Store(c, *read);
        return;
    }
    // Refused: the signal goes back to the entry's number; the field keeps
    // the refused text and its one message until it is left.
    const SigCtlState shown = S(c);
    if (StoredNumber(c) != entry_->second) Store(c, entry_->second, true);
    // Storing may have refreshed the dialog; the refusal stands until the field is left.
    S(c) = shown;
    refused_ = c;
}

void SignalEditor::Store(SigCtl c, std::int32_t v, bool quiet) {
    TSignal& s = *ESO;
    // Angle rule: folded into 0..359, shown and stored.
    auto angle = [&](std::int32_t& field) {
        TAtom::Winkel360(v);
        ShowNumber(c, v);
        field = v;
    };
    // Every number is kept within its field's range where it is stored, at
    // both ends (the range of its up-down; positions end at the plot-size
    // limit): a number beyond it becomes the bound, which the field shows.
    const SigCtlInfo& info = SigControl(c);
    const std::int32_t hi = info.maxFrom == SigLimit::PlotX   ? BlattX()
                            : info.maxFrom == SigLimit::PlotY ? BlattY()
                                                              : info.max;
    auto bound = [&](std::int32_t& field) {
        const FieldRule limits = FieldRule::Whole(info.min, std::max(info.min, hi));
        const std::int32_t b = std::clamp(v, info.min, std::max(info.min, hi));
        if (b != v) {
            // Held at the limit: the field shows it and the label says why.
            if (!quiet) SayInLabel(c, FieldRead(limits, IntToStr(v)).message);
            v = b;
            ShowNumber(c, v);
        }
        field = v;
    };
    switch (c) {
    case C::NETextX: bound(s.BezText.x); F(); break;
    case C::NETextY: bound(s.BezText.y); F(); break;
    case C::NETextHoehe: bound(s.BezText.h); F(); break;
    case C::NETextWinkel: angle(s.BezText.Winkel); F(); break;
    case C::NESMastX: bound(s.Null.X); F(); break;
    case C::NESMastY: bound(s.Null.Y); F(); break;
    case C::NESMastWinkel: angle(s.SMast.Winkel); F(); break;
    case C::NENAySigTab: bound(s.NAySigTab); F(); break;
    case C::NESkmY: bound(s.kmText.y); F(); Refresh(); break;
    case C::NESkmHoehe:
        bound(s.kmText.h);
        s.kmText.w = MulChecked(5, v);
        F();
        break;
    case C::NESkmWinkel: angle(s.kmText.Winkel); F(); Refresh(); break;
    case C::NESigyRf: bound(s.SKabel.SigyRf); F(); break;
    case C::NErFxKabel: bound(s.NAxrF); F(); break;
    case C::NErFyKabel: bound(s.NAyrF); F(); break;
    case C::NExFeldstark: bound(s.NAxFeldStark); F(); break;
    case C::NEyFeldstark: bound(s.NAyFeldStark); F(); break;
    default: break;
    }
}

void SignalEditor::ColorChange(SigCtl c, TColor color) {
    if (!open_) return;
    TSignal& s = *ESO;
    TSigAntrieb& A = s.SAntrieb;
    S(c).color = color;
    switch (c) {
    case C::STextColor: s.BezText.Farbe = color; break;
    case C::STextColorHint: s.BezText.HFarbe = color; break;
    case C::ColorComboMast: ColorComboMastChange(color); return;
    case C::ColorComboMastHint: s.SMast.HFarbe = color; break;
    case C::ColorSkm: s.kmText.Farbe = color; break;
    case C::ColorSkmHint: s.kmText.HFarbe = color; break;
    case C::ColorF1VFarbe: A.Stellbar.VFarbe = color; break;
    case C::ColorF1HFarbe: A.Stellbar.HFarbe = color; break;
    case C::ColorZFahrtVFarbe: A.ZFahrt.VFarbe = color; break;
    case C::ColorZFahrtHFarbe: A.ZFahrt.HFarbe = color; break;
    case C::ColorKuppl1: A.Kuppl1.VFarbe = A.Kuppl1.HFarbe = color; break;
    case C::ColorKuppl2: A.Kuppl2.VFarbe = A.Kuppl2.HFarbe = color; break;
    case C::ColorVerb: A.Verb3.VFarbe = color; break;
    case C::ColorZs1: A.FZs1.VFarbe = color; break;
    case C::ColorRa12:
    case C::ColorRangSig: A.FRa12.VFarbe = color; break;
    case C::ColorUnKreuz: A.Unkreuz.VFarbe = color; break;
    case C::CRfVFarbe: s.SKabel.VFarbe = color; break;
    default: return;
    }
    F();
}

void SignalEditor::CheckClick(SigCtl c, bool ticked) {
    if (!open_) return;
    TSignal& s = *ESO;
    TSigAntrieb& A = s.SAntrieb;
    S(c).checked = ticked;
    switch (c) {
    case C::CBSTextDurch: s.BezText.durchstr = ticked; F(); break;
    case C::CBkmTextDurch: s.kmText.durchstr = ticked; F(); break;
    case C::CheckBoxSkm:
        s.kmText.ist = ticked;
        S(C::GBPlanDarst).visible = ticked;
        F();
        break;
    case C::CheckBoxZwerg:
    case C::CBStwHoehe: A.Zwerg = ticked; F(); break;
    case C::CheckBoxNachbarB:
        s.SMast.GleisArt = ticked ? TGleisArt::PerspektivGleis : TGleisArt::HauptGleis;
        F();
        break;
    case C::CheckBoxF1Stellbar: CheckBoxF1StellbarClick(ticked); break;
    case C::CheckBoxZFahrt: CheckBoxZFahrtClick(ticked); break;
    case C::CheckBoxKuppl1: CheckBoxKuppl1Click(ticked); break;
    case C::CheckBoxKuppl2: A.Kuppl2.Ist = ticked; F(); ShowColorWhile(c, C::ColorKuppl2, ticked, A.Kuppl2.VFarbe); break;
    case C::CheckBoxVerb: A.Verb3.Ist = ticked; F(); ShowColorWhile(c, C::ColorVerb, ticked, A.Verb3.VFarbe); break;
    case C::CheckBoxZs1: A.FZs1.Ist = ticked; F(); ShowColorWhile(c, C::ColorZs1, ticked, A.FZs1.VFarbe); break;
    case C::CheckBoxRa12: A.FRa12.Ist = ticked; F(); ShowColorWhile(c, C::ColorRa12, ticked, A.FRa12.VFarbe); break;
    case C::CheckBoxRangsig:
        A.FRa12.Ist = ticked;
        F();
        ShowColorWhile(c, C::ColorRangSig, ticked, A.FRa12.VFarbe);
        break;
    case C::CheckBoxUnKreuz:
        A.Unkreuz.Ist = ticked;
        F();
        ShowColorWhile(c, C::ColorUnKreuz, ticked, A.Unkreuz.VFarbe);
        break;
    case C::CBKabelBez: s.KabelBezZeigen = ticked; F(); Refresh(); break;
    case C::CBKennzahl: s.KennzahlZeigen = ticked; F(); break;
    case C::CheckBoxErdF: s.SKabel.ErdFuhlig = ticked; F(); break;
    case C::CheckBoxErdung: s.SKabel.Erdung = ticked; F(); break;
    case C::CBrFKabelZeigen:
        // Switched on, the diagram takes a free place on the sheet; its
        // position fields show where. Its origin lies 10 mm from its left
        // edge and 100 mm below its top.
        if (ticked && !s.rfZeigen) {
            const TRect box = PlatzFuer(s.RFDiagrammBox(), "Das rF-Diagramm");
            s.NAxrF = Saturiert32(std::int64_t(box.Left) + 10);
            s.NAyrF = Saturiert32(std::int64_t(box.Top) + 100);
        }
        s.rfZeigen = ticked;
        S(C::NErFxKabel).visible = ticked;
        S(C::NErFyKabel).visible = ticked;
        F();
        // The position fields show the place taken. Only they: the whole
        // view would show or hide them by the cable partner again.
        ShowNumber(C::NErFxKabel, s.NAxrF);
        ShowNumber(C::NErFyKabel, s.NAyrF);
        break;
    case C::CBFeldstarkZeigen:
        if (ticked && !s.FeldstarkZeigen) {
            const TRect box = PlatzFuer(s.FeldTabelleBox(), "Die Feldstärketabelle");
            s.NAxFeldStark = box.Left;
            s.NAyFeldStark = box.Top;
        }
        s.FeldstarkZeigen = ticked;
        S(C::NExFeldstark).visible = ticked;
        S(C::NEyFeldstark).visible = ticked;
        F();
        Refresh();
        break;
    default: break; // "Blockwerk", "Wärter" and "Zusatzsignal" do nothing
    }
}

void SignalEditor::RadioClick(SigCtl c, int selection) {
    if (!open_) return;
    TSignal& s = *ESO;
    S(c).itemIndex = selection;
    switch (c) {
    case C::RadioGroupStw: s.SAntrieb.Stellbar.Status = selection; F(); break;
    case C::RadioGroupHlSignal: RadioGroupHlSignalClick(selection); break;
    case C::RadioGHVM: RadioGHVMClick(selection); break;
    case C::RGKabelKZ: s.KabelueberKZ = selection == 1; F(); break;
    default: break;
    }
}

void SignalEditor::ButtonClick(SigCtl c) {
    if (!open_) return;
    switch (c) {
    case C::ButtonSignalAus: ButtonSignalAusClick(); break;
    case C::ButtonSigLoe: ButtonSigLoeClick(); break;
    case C::SignalKabelButton: SignalKabelButtonClick(); break;
    case C::ButtonDatenNachbar: ButtonDatenNachbarClick(); break;
    case C::ButtonrFyNachbar: ButtonrFyNachbarClick(); break;
    default: break;
    }
}

void SignalEditor::ComboChoose(SigCtl c, int index) {
    if (!open_) return;
    switch (c) {
    case C::CBSignalart: CBSignalartChange(index); break;
    case C::CBSignalNFrei: CBSignalNFreiChange(index); break;
    case C::CBRfKabel: CBRfKabelChange(index); break;
    default: break;
    }
}

void SignalEditor::TextChange(SigCtl c, const EditText& text) {
    if (!open_) return;
    switch (c) {
    case C::TextEdit: TextEditChange(text); break;
    case C::EditkmSFuss: EditkmSFussChange(text); break;
    case C::EditMitlauf: EditMitlaufChange(text); break;
    case C::EditKabelBez:
        S(c).text = text.text;
        ESO->KabelBez = FieldEnter(kTextField, text.text).text;
        F();
        Refresh();
        break;
    default: break;
    }
}

void SignalEditor::FieldExit(SigCtl c) {
    if (!open_) return;
    if (entry_ && entry_->first == c) entry_.reset();
    if (c == C::TextEdit && nameLeer_) {
        // A signal without designation is dropped when its dialog opens
        // next: the emptied field gets the last designation back.
        nameLeer_ = false;
        ESO->BezText.t = nameBehalten_;
        S(C::TextEdit).text = nameBehalten_;
        S(C::TextEdit).caret = -1;
        DesignationCheck(false);
        SayError("Ein Signal braucht eine Bezeichnung; es bleibt " + nameBehalten_ + ".");
        F();
        return;
    }
    if (refused_ == c) {
        // Leaving a refused number shows the number the signal kept.
        refused_.reset();
        S(c).silver = false;
        Refresh();
        return;
    }
    // Leaving a field that holds no number yet shows the one the signal holds.
    if (SigControl(c).kind == SigCtlKind::NumEdit && NumEditPending(S(c).text)) {
        ShowNumber(c, StoredNumber(c));
        return;
    }
    if (c == C::EditkmSFuss) EditkmSFussExit();
    else if (c == C::EditMitlauf) EditMitlaufExit();
}

void SignalEditor::TextEditChange(const EditText& t) {
    S(C::TextEdit).text = t.text;
    S(C::TextEdit).caret = -1;
    DesignationCheck(true);
    // Control characters never reach a designation (a pasted tab or line
    // break drew the name glued and broke the dump's lines), nor more than a
    // TV can name it by.
    const std::string name = cutChars(FieldEnter(kTextField, t.text).text, NameCapFor(ESO->SiArt));
    // Emptied, the signal keeps its designation until the field is left
    // (which says so): the caption and the preview show what OK gives.
    nameLeer_ = name.empty() && !nameBehalten_.empty();
    if (!nameLeer_) ESO->BezText.t = name;
    // The field shows what is kept.
    if (name != t.text) S(C::TextEdit).text = name;
    if (!name.empty()) nameBehalten_ = name;
    F();
}

void SignalEditor::EditkmSFussChange(const EditText& t) {
    EditText e = t;
    e.text = FieldDecimalComma(e.text);
    TAtom::Komma2(e);
    SigCtlState& f = S(C::EditkmSFuss);
    f.text = e.text;
    f.caret = e.caret;
    f.selStart = e.selStart;
    f.selLength = e.selLength;
    double km = 0;
    if (!ReadDecimal(e.text, km)) {
        // Nothing is stored; the label says why.
        SayInLabel(C::EditkmSFuss, NotANumber(e.text));
        f.silver = true;
        return;
    }
    TBezText& k = ESO->kmText;
    k.km = km;
    if (k.km <= 999.999) {
        f.silver = false;
    } else {
        k.km = 999.999;
        SayInLabel(C::EditkmSFuss, std::string(KmTooLarge));
        f.silver = true;
    }
    // The plan's label shows the km kept, as leaving the field gives it,
    // not the text in the making.
    k.km = KmDreiStellen(k.km);
    k.t = KmText(k.km);
    F();
}

void SignalEditor::EditkmSFussExit() {
    ESO->kmText.km = KmDreiStellen(ESO->kmText.km);
    Refresh();
    F();
}

// Three decimals, as the field shows the kilometre.
double SignalEditor::KmDreiStellen(double km) {
    if (std::isfinite(km)) TryStrToFloat(FormatFloat("0.000", km), km);
    return km;
}

void SignalEditor::EditMitlaufChange(const EditText& t) {
    EditText e = t;
    e.text = FieldDecimalComma(e.text);
    TAtom::Komma2(e);
    SigCtlState& f = S(C::EditMitlauf);
    f.text = e.text;
    f.caret = e.caret;
    f.selStart = e.selStart;
    f.selLength = e.selLength;
    double rK = 0;
    if (!TryStrToFloat(e.text, rK)) {
        SayInLabel(C::EditMitlauf, NotANumber(e.text));
        f.silver = true;
        return;
    }
    // rK is the constant reduction of the cable: 0 (an emptied field) would
    // make every reduced voltage of the signal 0 V. The signal keeps its rK.
    if (!(rK > 0)) {
        SayInLabel(C::EditMitlauf, std::string(RkNotPositive));
        f.silver = true;
        return;
    }
    // The value checked is the one stored: leaving the field keeps two
    // decimals, and 0,004 would become 0 there.
    if (!(StoredRk(rK) > 0)) {
        SayInLabel(C::EditMitlauf, std::string(RkTooSmall));
        f.silver = true;
        return;
    }
    // The dialog shows what leaving the field (and OK) keeps: the factor
    // as stored, the constant curve's name and its points. The field keeps
    // what is typed.
    RkSpeichern(rK);
    Refresh();
    F();
    SigCtlState& g = S(C::EditMitlauf);
    g.text = e.text;
    g.caret = e.caret;
    g.selStart = e.selStart;
    g.selLength = e.selLength;
    // Above 1 it is held at 1 when the field is left; the label says so now.
    const bool tooLarge = rK > 1;
    S(C::LabelFehlerSignal).text.clear();
    if (tooLarge) SayInLabel(C::EditMitlauf, std::string(RkTooLarge));
    g.silver = tooLarge;
}

void SignalEditor::RkSpeichern(double rK) {
    const double stored = StoredRk(rK);
    // The cable's name is what the user chose from the list. Only a name
    // the list made from the constant factor ("konst. Reduktion rF=0,5")
    // follows the factor, so that it never tells an old one; any other name
    // ("ohne", a file's own) stays, and a factor typed and taken back leaves
    // the name as it was.
    const bool nameVomFaktor =
        ESO->rFFaktor == 0 && ESO->SKabel.Kennstzahl == cutChars(NoReductionEntry(ESO->SKabel.Mitlauf), 80);
    // A factor that would round to nothing stays as it was.
    if (stored > 0) ESO->SKabel.Mitlauf = stored;
    if (nameVomFaktor) ESO->SKabel.Kennstzahl = cutChars(NoReductionEntry(ESO->SKabel.Mitlauf), 80);
    ESO->Prf(ESO->rFFaktor, true);
}

double SignalEditor::StoredRk(double rK) {
    if (rK > 1) rK = 1;
    double v = rK;
    if (std::isfinite(v) && TryStrToFloat(FormatFloat("0.00", v), v)) return v;
    return rK;
}

void SignalEditor::EditMitlaufExit() {
    RkSpeichern(ESO->SKabel.Mitlauf);
    Refresh();
}

void SignalEditor::ColorComboMastChange(TColor c) {
    TSigAntrieb& A = ESO->SAntrieb;
    ESO->SMast.VFarbe = c;
    for (TFluegel* f : {&A.Stellbar, &A.ZFahrt, &A.Verb3, &A.Kuppl1, &A.Kuppl2, &A.FZs1, &A.FRa12}) f->VFarbe = c;
    A.FZs1.HFarbe = c;
    A.FRa12.HFarbe = c;
    const TColor fill = A.Stellbar.Ist ? c : clWhite;
    for (TFluegel* f : {&A.Stellbar, &A.ZFahrt, &A.Kuppl1, &A.Kuppl2}) f->HFarbe = fill;
    Refresh();
    F();
}

void SignalEditor::CheckBoxF1StellbarClick(bool ticked) {
    TSigAntrieb& A = ESO->SAntrieb;
    A.Stellbar.Ist = ticked;
    if (ticked) {
        S(C::CheckBoxKuppl1).visible = true;
        S(C::ColorKuppl1).visible = S(C::CheckBoxKuppl1).checked;
        A.Stellbar.HFarbe = A.Stellbar.VFarbe;
        A.ZFahrt.HFarbe = A.ZFahrt.VFarbe;
        A.Kuppl1.HFarbe = A.Kuppl1.VFarbe;
        A.Kuppl2.HFarbe = A.Kuppl2.VFarbe;
    } else {
        S(C::CheckBoxKuppl1).visible = false;
        S(C::ColorKuppl1).visible = false;
        for (TFluegel* f : {&A.Stellbar, &A.ZFahrt, &A.Kuppl1, &A.Kuppl2}) f->HFarbe = clWhite;
    }
    S(C::ColorF1HFarbe).color = A.Stellbar.HFarbe;
    S(C::ColorZFahrtHFarbe).color = A.ZFahrt.HFarbe;
    F();
}

void SignalEditor::CheckBoxZFahrtClick(bool ticked) {
    const TSigAntrieb& A = ESO->SAntrieb;
    ESO->SAntrieb.ZFahrt.Ist = ticked;
    F();
    if (!ticked) {
        for (SigCtl c : {C::ColorZFahrtVFarbe, C::ColorZFahrtHFarbe, C::ColorVerb, C::CheckBoxVerb, C::ColorKuppl2,
                         C::CheckBoxKuppl2})
            S(c).visible = false;
        return;
    }
    S(C::ColorZFahrtVFarbe).visible = true;
    S(C::ColorZFahrtVFarbe).color = A.ZFahrt.VFarbe;
    S(C::ColorZFahrtHFarbe).visible = true;
    S(C::ColorZFahrtHFarbe).color = A.ZFahrt.HFarbe;
    S(C::CheckBoxVerb).visible = true;
    if (S(C::CheckBoxVerb).checked) {
        S(C::ColorVerb).visible = true;
        S(C::ColorVerb).color = A.Verb3.VFarbe;
    }
    if (S(C::CheckBoxKuppl1).checked) {
        S(C::CheckBoxKuppl2).visible = true;
        if (S(C::CheckBoxKuppl2).checked) {
            S(C::ColorKuppl2).visible = true;
            S(C::ColorKuppl2).color = A.Kuppl2.VFarbe;
        }
    }
}

void SignalEditor::CheckBoxKuppl1Click(bool ticked) {
    if (ESO->SiArt != TEArt::FormSignal) return;
    const TSigAntrieb& A = ESO->SAntrieb;
    ESO->SAntrieb.Kuppl1.Ist = ticked;
    F();
    const bool zweiter = S(C::CheckBoxZFahrt).checked;
    if (ticked) {
        S(C::ColorKuppl1).visible = true;
        S(C::ColorKuppl1).color = A.Kuppl1.VFarbe;
        if (zweiter) S(C::CheckBoxKuppl2).visible = true;
        const bool k2 = S(C::CheckBoxKuppl2).checked;
        S(C::ColorKuppl2).visible = k2;
        if (k2) S(C::ColorKuppl2).color = A.Kuppl2.VFarbe;
    } else {
        S(C::ColorKuppl1).visible = false;
        if (zweiter) {
            S(C::CheckBoxKuppl2).visible = false;
            S(C::ColorKuppl2).visible = false;
        }
    }
}

void SignalEditor::RadioGroupHlSignalClick(int sel) {
    TSigAntrieb& A = ESO->SAntrieb;
    if (sel < 0 || sel > 3) return;
    A.Stellbar.Ist = sel == 0;
    A.ZFahrt.Ist = sel == 2;
    A.Verb3.Ist = sel == 3;
    // The wing boxes hold the same flags.
    S(C::CheckBoxF1Stellbar).checked = A.Stellbar.Ist;
    S(C::CheckBoxZFahrt).checked = A.ZFahrt.Ist;
    F();
}

void SignalEditor::RadioGHVMClick(int sel) {
    if (sel < 0 || sel > 2) return;
    ESO->SAntrieb.ZFahrt.Status = 2 + sel;
    F();
}

void SignalEditor::CBSignalartChange(int index) {
    const auto& items = S(C::CBSignalart).items;
    if (index >= 0 && index < int(items.size())) {
        ESO->SiArt = TEArt(12 + index);
        S(C::CBSignalart).text = items[std::size_t(index)];
    }
    SayWarning(std::string(KindChangeMessage));
    ESO->BezText.t = cutChars(ESO->BezText.t, NameCapFor(ESO->SiArt));
    ESO->SignalArtSetzen();
    Refresh();
    F();
}

void SignalEditor::ButtonSignalAusClick() {
    TBezText& b = ESO->BezText;
    b.ist = !b.ist;
    F();
}

void SignalEditor::ButtonSigLoeClick() {
    if (tvGrenzen_ > 0)
        SayWarning("Das Signal begrenzt " + std::to_string(tvGrenzen_) +
                   (tvGrenzen_ == 1 ? " Teilverbindung" : " Teilverbindungen") +
                   ": ihre Grenzen an diesem Signal zeigen nach dem Löschen „Signal fehlt“.");
    ESO->Signaltot = true;
    close_ = true;
}

void SignalEditor::CBSignalNFreiChange(int index) {
    SigCtlState& l = S(C::CBSignalNFrei);
    std::string text;
    if (index >= 0 && index < int(l.items.size())) text = l.items[std::size_t(index)];
    l.text = text;
    l.itemIndex = index;
    KabelNachbarSetzen(text);
    F();
    Refresh();
    // With the plan's calculation at hand the new cable's voltages are
    // computed at once (the action's end does it when the link changed).
    if (rechnen_) {
        if (text.empty() || ESO->KabelNachbar == nullptr) return;
        rechnen_();
        TvGrid();
        FieldStrengthGrid();
        return;
    }
    rFUSumme_.SetRowCount(3);
    rFUSumme_.colWidths[0] = 230;
    rFUSumme_.Set(2, 0, std::string(LinkDataNote));
}

void SignalEditor::KabelNachbarSetzen(const std::string& text) {
    if (text.empty()) return;
    // The last match of the chain wins. The edited signal itself is never its
    // own partner: a cable from a signal to itself would be chosen whenever
    // another signal shares its key and stands earlier in the chain.
    for (TSignal* s = SignalKette; s; s = s->FSINachF) {
        if (s == ESO || KeyText(*s) != text) continue;
        ESO->KabelNachbar = s;
        ESO->NachbarKabt = cutChars(s->FIndex, kIDTextCap);
        ESO->NachbarKabelBez = cutChars(s->BezText.t, 50);
    }
}

void SignalEditor::SignalKabelButtonClick() {
    TSignal& s = *ESO;
    S(C::CBSignalNFrei).visible = true;
    S(C::SignalKabelButton).visible = false;
    s.NachbarKabt.clear();
    s.KabelNachbar = nullptr;
    s.NachbarKabelBez.clear();
    s.rFFaktor = 0;
    s.SKabel.Kennstzahl = "ohne";
    s.Prf(0, false);
    s.KVULeeren();
    Refresh();
    F();
}

void SignalEditor::CBRfKabelChange(int index) {
    const SigCtlState& l = S(C::CBRfKabel);
    // The list offers only its entries; anything else chooses nothing.
    if (index < 0 || index >= int(l.items.size())) return;
    TSignal& s = *ESO;
    S(C::CBRfKabel).itemIndex = index;
    s.rFFaktor = index;
    s.SKabel.Kennstzahl = cutChars(l.items[std::size_t(index)], 80);
    s.Prf(s.rFFaktor, true);
    // Every system takes the new cable's factors: the 16,7 Hz ones from its
    // 16,7 Hz curve, the 50 Hz system from its 50 Hz curve.
    struct Sys {
        double *E[3], *rF[3], *rU[3], *U[3];
        bool f;
    };
    const Sys systems[4] = {
        {{&s.EBZ, &s.EKZ, &s.EK3Z}, {&s.rFKBZ, &s.rFKKZ, &s.rFKK3Z}, {&s.rUBZ, &s.rUKZ, &s.rUK3Z},
         {&s.UBZ, &s.UKZ, &s.UK3Z}, true},
        {{&s.EBD, &s.EKD, &s.EK3D}, {&s.rFKBD, &s.rFKKD, &s.rFKK3D}, {&s.rUBD, &s.rUKD, &s.rUK3D},
         {&s.UBD, &s.UKD, &s.UK3D}, true},
        {{&s.EBS4, &s.EKS4, &s.EK3S4}, {&s.rFKBS4, &s.rFKKS4, &s.rFKK3S4}, {&s.rUBS4, &s.rUKS4, &s.rUK3S4},
         {&s.UBS4, &s.UKS4, &s.UK3S4}, true},
        {{&s.EB50, &s.EK50, &s.EK350}, {&s.rFKB50, &s.rFKK50, &s.rFKK350}, {&s.rUB50, &s.rUK50, &s.rUK350},
         {&s.UB50, &s.UK50, &s.UK350}, false},
    };
    for (const Sys& y : systems) {
        for (int j = 0; j < 3; ++j) *y.rF[j] = s.rFFF(*y.E[j], s.rFFaktor, y.f);
        for (int j = 0; j < 3; ++j) *y.rU[j] = *y.rF[j] * *y.U[j];
    }
    Refresh();
    F();
}

void SignalEditor::ButtonDatenNachbarClick() {
    TSignal& s = *ESO;
    if (const TSignal* p = s.KabelNachbar) {
        s.SKabel.ErdFuhlig = p->SKabel.ErdFuhlig;
        // The cable's name comes with its curve (and constant factor): a
        // name of one cable over another's curve would be computed wrongly.
        s.SKabel.Kennstzahl = cutChars(p->SKabel.Kennstzahl, 80);
        s.SKabel.Mitlauf = p->SKabel.Mitlauf;
        s.rFFaktor = p->rFFaktor;
        s.Prf(s.rFFaktor, true);
        s.SKabel.Erdung = p->SKabel.Erdung;
        s.SKabel.SigyRf = p->SKabel.SigyRf;
        s.SKabel.VFarbe = p->SKabel.VFarbe;
    }
    Refresh();
    F();
}

void SignalEditor::ButtonrFyNachbarClick() {
    TSignal& s = *ESO;
    if (const TSignal* p = s.KabelNachbar) s.SKabel.SigyRf = p->SKabel.SigyRf;
    Refresh();
    F();
}

} // namespace beb
