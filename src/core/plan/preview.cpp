/*
 * Computes zoom, scroll geometry and cursor of a plan preview and paints the plan as an ordered
 * list of steps. GFlaecheSetzen prepares the model; SetGrundZoomFactor only stores a clamped zoom,
 * and its callers then run EditGFlaecheMax, which refills the layout and can re-enter itself
 * through the zoom bar. Painting leaves the model unchanged: PreviewPaintOrder flattens the chains
 * into steps, and PreviewDrawing cuts that list around the TV chain. The steps hold borrowed
 * pointers, so the elements must stay in place until End has run.
 */
#include "core/plan/preview.h"

#include "core/plan/chain.h"

#include "core/base/canvas.h"
#include "core/base/figure_guard.h"
#include "core/base/file_lookup.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/plan/plan_document.h"

#include <algorithm>

namespace beb {

PreviewChains PreviewChains::Of(PlanDocument& doc) {
    // The values are matched to the fields of PreviewChains by position, so their order must
    // follow the declaration. The title block may be null, which later drops both its own step and
    // the print frame.
    return {doc.GleisKette, doc.Signalkette, doc.TVKette, doc.StreckeKette, doc.StempelKette, doc.Schriftfeld.get()};
}

void PreviewModel::PlanGroesseSetzen(std::int32_t BB, std::int32_t HH) {
    GrundmaxBreite = BB;
    GrundmaxHoehe = HH;
    // Each axis takes the larger of plot and plan, so a plot bigger than the sheet can still be
    // scrolled to in full.
    FensterX = PlottX > GrundmaxBreite ? PlottX : GrundmaxBreite;
    FensterY = PlottY > GrundmaxHoehe ? PlottY : GrundmaxHoehe;
    EditGFlaecheMax();
}

void PreviewModel::GFlaecheSetzen(int F, std::int32_t BB, std::int32_t HH, std::int32_t GX, std::int32_t GY, bool DD,
                                  const PreviewEdited& edited, const PreviewChains& chains) {
    Chains = chains;
    PlottX = 0;
    PlottY = 0;
    GrundmaxBreite = BB;
    GrundmaxHoehe = HH;
    Gr1Liste = DD;
    // For print, GX and GY carry the plot size; they are moved over and zeroed here because they
    // are stored as the centre further down.
    if (F == int(PreviewKind::Druck)) {
        PlottX = GX;
        PlottY = GY;
        GX = 0;
        GY = 0;
    }
    FensterX = PlottX > GrundmaxBreite ? PlottX : GrundmaxBreite;
    FensterY = PlottY > GrundmaxHoehe ? PlottY : GrundmaxHoehe;
    ZentrumX = GX;
    ZentrumY = GY;
    VOffX = 0;
    VOffY = 0;

    switch (F) {
    case 1:
        Box = {8, 8, 500, 300};
        GPO = edited.GO;
        SetGrundZoomFactor(5);
        break;
    case 2:
        Box = {10, 10, 500, 400};
        SPO = edited.SO;
        SetGrundZoomFactor(5);
        break;
    case 3: {
        // The box is set before the zoom is worked out, since BoxWidth and BoxHeight read it.
        Box = {10, 10, 500, 400};
        const long double w = BoxWidth();
        const long double h = BoxHeight();
        // A plan and plot without extent leave nothing to fit: keep the zoom.
        if (FensterX > 0 || FensterY > 0) {
            // The box is wider than high, so dividing its height by the plan's width still fits:
            // 1000 by 400 gives 400 / 1000 = 0.4, which is 400 of the 500 pixels. A width of 2000
            // gives 0.2, which the clamp raises to 0.3, and the preview has to scroll.
            if (FensterY / h >= FensterX / w)
                SetGrundZoomFactor(double(h / FensterY));
            else
                SetGrundZoomFactor(double(h / FensterX)); // the box height on both branches
        }
        break;
    }
    case 4:
        Box = {10, 10, 500, 350};
        SetGrundZoomFactor(3);
        break;
    case 5:
        Box = {10, 10, 500, 350};
        TPV = edited.TT;
        SetGrundZoomFactor(2);
        break;
    case 6:
        Box = {10, 10, 500, 350};
        FPO = edited.KO;
        SetGrundZoomFactor(2);
        break;
    case 7:
        Box = {10, 10, 500, 400};
        ZPO = edited.ZO;
        SetGrundZoomFactor(3);
        break;
    default:
        break;
    }
    EditGFlaecheMax();
}

void PreviewModel::GFlaecheVerschieben(std::int32_t Z, std::int32_t GX, std::int32_t GY) {
    SetGrundZoomFactor(Z);
    ZentrumX = GX;
    ZentrumY = GY;
    EditGFlaecheMax();
}

void PreviewModel::SetGrundZoomFactor(double v) {
    if (v <= ZoomMin) v = ZoomMin;
    if (v >= ZoomMax) v = ZoomMax;
    FGrundZoom = v;
    // GRolle must follow the zoom, because the layout derives the bar's position from it.
    GRolle = v;
}

const PreviewLayout& PreviewModel::EditGFlaecheMax() {
    const long double z = FGrundZoom;
    layout_.paintWidth = Trunc(FensterX * z);
    layout_.paintHeight = Trunc(FensterY * z);
    layout_.vertRange = layout_.paintHeight;
    // Puts the centre in the middle of the box: centre 300 at zoom 2 with a box height of 400
    // gives 600 - 200 = 400. A centre near the origin gives a negative position.
    layout_.vertPosition = Trunc(ZentrumY * z - BoxHeight() / 2.0L);
    layout_.horzRange = layout_.paintWidth;
    layout_.horzPosition = Trunc(ZentrumX * z - BoxWidth() / 2.0L);
    // The zoom bar keeps its position within its range; a position that
    // actually moves runs the bar's change, which lays out again.
    const std::int32_t bar = std::clamp(Round(GRolle), BarMin, BarMax);
    // The nested layout finds the bar already in place, so the recursion ends after one level.
    // With the bar at 3, a zoom of 2.9 stays, while 2.4 moves the bar to 2 and the zoom becomes 2.
    // Zooms below 1 survive only if the bar already stands at 1.
    if (bar != layout_.zoomBar) {
        layout_.zoomBar = bar;
        GZoomScrollBarChange(bar);
    }
    layout_.zoomLabel = FormatFloat("#,##0.0", FGrundZoom);
    return layout_;
}

void PreviewModel::PlusButtonClick() {
    FGrundZoom = double(static_cast<long double>(FGrundZoom) + 0.1L);
    SetGrundZoomFactor(FGrundZoom);
    EditGFlaecheMax();
}

void PreviewModel::MinusButtonClick() {
    FGrundZoom = double(static_cast<long double>(FGrundZoom) - 0.1L);
    SetGrundZoomFactor(FGrundZoom);
    EditGFlaecheMax();
}

void PreviewModel::ZoomEinsButtonClick() {
    SetGrundZoomFactor(1);
    EditGFlaecheMax();
}

void PreviewModel::GZoomScrollBarChange(std::int32_t position) {
    // The bar is stored before the layout runs; otherwise the layout would see a moved bar and
    // call back here.
    layout_.zoomBar = std::clamp(position, BarMin, BarMax);
    SetGrundZoomFactor(layout_.zoomBar);
    EditGFlaecheMax();
}

std::int32_t PreviewModel::WheelStep(bool down) const {
    // The step grows with the zoom, so a notch covers about 10 plan units at any zoom: 20 pixels
    // at zoom 2.
    const std::int32_t step = Round(static_cast<long double>(FGrundZoom) * 10);
    return down ? step : -step;
}

TPoint PreviewModel::PlanPoint(std::int32_t X, std::int32_t Y) const {
    const long double z = FGrundZoom;
    return {Round(X / z), Round(Y / z)};
}

namespace {
bool InRect(TPoint p, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    // Left and top edges belong to the rectangle, right and bottom do not, so adjoining rectangles
    // share no point.
    return p.X >= l && p.X < r && p.Y >= t && p.Y < b;
}
} // namespace

PreviewCursor PreviewModel::CursorAt(TPoint p) const {
    if (!Chains.YSch) return PreviewCursor::Default;
    const TRect& k = Chains.YSch->Bereichkm;
    // Tested before the frame, because the corner square overlaps it and would otherwise show the
    // cross there.
    if (InRect(p, k.Left - 2, k.Top - 2, k.Left + 2, k.Top + 2)) return PreviewCursor::Drag;
    if (InRect(p, k.Left, k.Top, k.Right, k.Bottom)) return PreviewCursor::Cross;
    return PreviewCursor::Default;
}

std::string PreviewModel::PointText(TPoint p) { return IntToStr(p.X) + "," + IntToStr(p.Y); }

std::string PreviewModel::BreiteHoehenText() const { return PointText({GrundmaxBreite, GrundmaxHoehe}); }

std::string PreviewModel::MitteText() const { return PointText({ZentrumX, ZentrumY}); }

std::string PreviewModel::MoveDiagnostic(TPoint p) { return PointText(p) + " A:"; }

std::string PreviewModel::DownDiagnostic(TPoint p) {
    // The values of the last OSA element visited; the walk finds none.
    return PointText(p) + " A:" + PointText({0, 0}) + "  draußen a:0 b:0 c:0 d:0 T ";
}

std::int32_t ClampScrollPosition(std::int32_t position, std::int32_t range, std::int32_t visible) {
    // When everything fits, range - visible is negative and the only position left is 0. It also
    // keeps the bounds of clamp in order.
    const std::int32_t max = std::max(0, range - visible);
    return std::clamp(position, 0, max);
}

std::string PreviewStep::Id() const {
    return std::visit(
        [](auto* e) -> std::string {
            if constexpr (std::is_same_v<decltype(e), TSchriftfeld*>)
                return {};
            else
                return e ? e->FIndex : std::string();
        },
        target);
}

namespace {
template <class T, T* T::*Next>
void ChainThenEdited(std::vector<PreviewStep>& out, T* head, T* edited, TDarstellung darst) {
    // The edited element comes after its whole chain, so it is painted over the others of its
    // kind.
    TailFirst<T, Next>(head, [&](T& e) { out.push_back({PreviewStep::What::Element, &e, darst}); });
    if (edited) out.push_back({PreviewStep::What::Element, edited, darst});
}
} // namespace

std::vector<PreviewStep> PreviewPaintOrder(const PreviewModel& m) {
    std::vector<PreviewStep> out;
    const PreviewChains& c = m.Chains;
    if (c.YSch) out.push_back({PreviewStep::What::TitleBlock, c.YSch, TDarstellung::stPlan});
    // Only TVs and lines follow the list setting; the other kinds are drawn in plan form
    // regardless.
    const TDarstellung lil = m.Gr1Liste ? TDarstellung::stListe : TDarstellung::stPlan;
    ChainThenEdited<TTeilVerb, &TTeilVerb::FTVNachF>(out, c.TPette, m.TPV, lil);
    ChainThenEdited<TStrecke, &TStrecke::FStreckeNachF>(out, c.FPette, m.FPO, lil);
    ChainThenEdited<TGleis, &TGleis::FGENachF>(out, c.GPette, m.GPO, TDarstellung::stPlan);
    ChainThenEdited<TSignal, &TSignal::FSINachF>(out, c.SPette, m.SPO, TDarstellung::stPlan);
    ChainThenEdited<TStempel, &TStempel::FStempelNachF>(out, c.ZPette, m.ZPO, TDarstellung::stPlan);
    if (c.YSch) out.push_back({PreviewStep::What::PrintFrame, c.YSch, TDarstellung::stPlan});
    return out;
}

PreviewDrawing::PreviewDrawing(const PreviewModel& m) : m_(m), steps_(PreviewPaintOrder(m)) {
    const PreviewChains& c = m.Chains;
    // These indices rely on PreviewPaintOrder putting the title block first and the TV chain right
    // after it. With a title block and 3 TVs the parts are steps 1 to 3, and an edited TV at step
    // 4 falls to End.
    tvAb_ = c.YSch ? 1 : 0;
    tvBis_ = tvAb_;
    for (const TTeilVerb* t = c.TPette; t; t = t->FTVNachF) ++tvBis_;
    // Pictures are found where the plan's title block finds its own.
    if (const TSchriftfeld* s = c.YSch)
        bilder_ = std::make_unique<HostPictureFinder>(s->Host(), FolderOf(s->PfadDatei));
}

// Defined here because the header only declares PictureFinder, and the unique_ptr needs the
// complete type to delete it.
PreviewDrawing::~PreviewDrawing() = default;

void PreviewDrawing::Begin(Canvas& canvas) {
    canvas.Font.Name = "Arial";
    // End must run before this object goes, since the canvas borrows the finder that bilder_ owns.
    vorher_ = canvas.Bilder;
    if (bilder_) canvas.Bilder = bilder_.get();
    for (std::size_t i = 0; i < tvAb_; ++i) Step(canvas, steps_[i]);
}

// Requires i < Parts(), which is not checked. Font and picture finder are used as the canvas has
// them, so a canvas other than the one given to Begin needs its own set-up.
void PreviewDrawing::Part(Canvas& canvas, std::size_t i) const { Step(canvas, steps_[tvAb_ + i]); }

void PreviewDrawing::End(Canvas& canvas) {
    for (std::size_t i = tvBis_; i < steps_.size(); ++i) Step(canvas, steps_[i]);
    canvas.Bilder = vorher_;
}

void PreviewDrawing::Step(Canvas& canvas, const PreviewStep& s) const {
    const PreviewModel& m = m_;
    const double z = m.FGrundZoom;
    // A figure that overflows the device is left out; the rest is drawn.
    FigurOhneUeberlauf([&] {
        if (s.what == PreviewStep::What::TitleBlock) {
            // Drawn as a copy: the title block lays itself out while it
            // draws, and a preview writes nothing.
            TSchriftfeld blatt(*std::get<TSchriftfeld*>(s.target));
            blatt.Paint(canvas, z, TDarstellung::stPlan, TRect{20, 5, 5, 5}, m.GrundmaxBreite, m.GrundmaxHoehe,
                        m.VOffX, m.VOffY, false, TDragModes::dmNichts);
        } else if (s.what == PreviewStep::What::PrintFrame) {
            Druckbereich(*std::get<TSchriftfeld*>(s.target), canvas, z, m.PlottX, m.PlottY);
        } else {
            // The title block's Paint takes other arguments, so the visitor must exclude that type
            // at compile time for the shared call to compile.
            std::visit(
                [&](auto* e) {
                    if constexpr (!std::is_same_v<decltype(e), TSchriftfeld*>) e->Paint(canvas, z, s.darst, m.VOffX, m.VOffY);
                },
                s.target);
        }
    });
}

void PaintPreview(const PreviewModel& m, Canvas& canvas) {
    PreviewDrawing d(m);
    d.Begin(canvas);
    for (std::size_t i = 0; i < d.Parts(); ++i) d.Part(canvas, i);
    d.End(canvas);
}

void Druckbereich(const TSchriftfeld& y, Canvas& canvas, double PZoom, std::int32_t PlottX, std::int32_t PlottY) {
    // The plot height is passed before the width, the reverse of this function's own parameters.
    y.FigurZeichnen(canvas, 7, TDarstellung::stPlan, clRed, TBrushStyle::bsCross, clRed, TPenStyle::psDash, 3, 0, 0, 0,
                    0, 0, PlottY, PlottX, PlottY, PlottX, 0, "", PZoom);
}

} // namespace beb
