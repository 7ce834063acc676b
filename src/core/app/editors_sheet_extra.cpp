#include "core/app/editor_registry.h"
#include "core/base/cp1252.h"
#include "core/base/printer.h"
#include "core/plan/plan_document.h"
#include "core/sheet/cover.h"
#include "core/sheet/formula_editor.h"
#include "core/sheet/sheet_eval.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace beb {

namespace {

// The cover sheet on the plan's title block, as the plan window's
// "Inhaltsverzeichnis" opens it; the page of a printer that prints it whole
// stands for the printer the form asks. The contents stand as they were
// edited however the dialog closes, and the plan counts as changed.
class CoverSession final : public PlanEditSession {
public:
    CoverSession(EditorContext& ctx) : PlanEditSession(ctx.doc, {}, true, 0, PreviewEdited{}), any_(editor_) {
        Bind(any_);
        editor_.SetPrintSettings(&ctx.settings);
        Within([&] {
            editor_.Edit(*doc_.Schriftfeld,
                         FullPageCaps(CoverSheetEditor::kBlattBreite, CoverSheetEditor::kBlattHoehe, 600, "PDF-Datei"));
        });
    }
    bool Vorschau(Canvas& c) override {
        Within([&] { editor_.PaintPreview(c); });
        return true;
    }

private:
    void Ended(bool) override { doc_.Changed = true; }
    CoverSheetEditor editor_;
    AnyEditorOf<CoverSheetEditor> any_;
};

// The formula editor on one formula of a total-connection row, as the
// project dialog's two formula buttons open it: over the TV table its
// refresh builds from the plan's TVs; confirmed, the row takes the formula
// and its value.
class FormulaSession final : public EditorSession {
public:
    FormulaSession(EditorContext& ctx, std::size_t row, bool kurz) : doc_(ctx.doc), row_(row), kurz_(kurz), any_(editor_) {
        TSchriftfeld& s = *doc_.Schriftfeld;
        editor_.SetPrintSettings(&ctx.settings);
        TVTTSetzen(s, doc_.TVKette);
        const TGesamtVerb& g = s.GV[row_];
        editor_.Oeffnen(s.TVTT, s.TVAnzahl, kurz_ ? g.GVAddK : g.GVAddB, kurz_ ? g.GVKurz : g.GVBetrieb,
                        std::int32_t(row_), kurz_);
    }
    AnyEditor& Editor() override { return any_; }
    void End(bool accepted) override {
        if (!accepted) return;
        const std::string formel = editor_.NeueFormel();
        // The editor hands back only formulas that fit the record.
        if (charCount(formel) > FormulaEditor::kFormelCap) return;
        TGesamtVerb& g = doc_.Schriftfeld->GV[row_];
        (kurz_ ? g.GVAddK : g.GVAddB) = formel;
        (kurz_ ? g.GVKK : g.GVBB) = editor_.Ergebnis();
        // The row as the window evaluates it: a TV in error names its
        // reason instead of adding a value.
        EvaluateTotalConnections(*doc_.Schriftfeld, doc_.TVKette);
        doc_.Changed = true;
    }

private:
    PlanDocument& doc_;
    std::size_t row_;
    bool kurz_;
    FormulaEditor editor_;
    AnyEditorOf<FormulaEditor> any_;
};

} // namespace

void AddSheetExtraEditors(std::vector<EditorEntry>& v) {
    v.push_back({"Inhaltsverzeichnis Blatt 1", "TDeckBlatt", [](EditorContext& ctx) -> std::unique_ptr<EditorSession> {
                     if (!ctx.doc.Schriftfeld) return nullptr;
                     return std::make_unique<CoverSession>(ctx);
                 }});
    v.push_back({"Formel", "TFormel", [](EditorContext& ctx) -> std::unique_ptr<EditorSession> {
                     if (!ctx.doc.Schriftfeld) return nullptr;
                     const TSchriftfeld& s = *ctx.doc.Schriftfeld;
                     // Rows 1 .. GVAnzahl - 1, each with its operating and its
                     // short-circuit formula.
                     const std::size_t rows =
                         std::min(s.GV.size(), std::size_t(std::max<std::int32_t>(s.GVAnzahl, 0)));
                     if (rows < 2) return nullptr;
                     const std::uint32_t n = std::uint32_t(2 * (rows - 1));
                     const std::uint32_t k = ctx.pick(n) % n;
                     return std::make_unique<FormulaSession>(ctx, std::size_t(k / 2 + 1), k % 2 == 1);
                 }});
}

} // namespace beb
