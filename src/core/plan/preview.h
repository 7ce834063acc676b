#pragma once
#include "core/base/types.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace beb {

class Canvas;
class PictureFinder;
class PlanDocument;
class TGleis;
class TSignal;
class TTeilVerb;
class TStrecke;
class TStempel;
class TSchriftfeld;

// Which dialog a preview serves; chooses the preview box, the start zoom and
// which edited element is taken.
enum class PreviewKind : int { Gleis = 1, Signal = 2, Druck = 3, Schriftfeld = 4, TV = 5, Strecke = 6, Stempel = 7 };

// The chain heads and title block the preview draws. Borrowed from the plan
// window's document; never freed here.
struct PreviewChains {
    TGleis* GPette = nullptr;
    TSignal* SPette = nullptr;
    TTeilVerb* TPette = nullptr;
    TStrecke* FPette = nullptr;
    TStempel* ZPette = nullptr;
    TSchriftfeld* YSch = nullptr;

    static PreviewChains Of(PlanDocument& doc);
};

// The element a dialog edits; only the one of the dialog's kind is taken.
struct PreviewEdited {
    TGleis* GO = nullptr;
    TSignal* SO = nullptr;
    TTeilVerb* TT = nullptr;
    TStrecke* KO = nullptr;
    TStempel* ZO = nullptr;
};

// What the preview widgets show after a layout: the paint box size, both
// scroll bars of the box, the zoom bar and the zoom label.
struct PreviewLayout {
    std::int32_t paintWidth = 0;
    std::int32_t paintHeight = 0;
    std::int32_t horzRange = 0;
    std::int32_t horzPosition = 0; // before the scroll bar clamps it
    std::int32_t vertRange = 0;
    std::int32_t vertPosition = 0;
    std::int32_t zoomBar = 1;
    std::string zoomLabel = "1";
};

// Mouse cursor over the preview.
enum class PreviewCursor { Default, Cross, Drag, SizeAll };

// The state and rules of the dialog base's plan preview: plan size, centre,
// plot frame, zoom with its scroll bar, the box the preview sits in, the
// chains and the element being edited. The form shows what this computes.
class PreviewModel {
public:
    static constexpr double ZoomMin = 0.3;
    static constexpr double ZoomMax = 8;
    static constexpr std::int32_t BarMin = 1;
    static constexpr std::int32_t BarMax = 8;

    std::int32_t GrundmaxBreite = 0;
    std::int32_t GrundmaxHoehe = 0;
    std::int32_t ZentrumX = 0;
    std::int32_t ZentrumY = 0;
    std::int32_t FensterX = 0;
    std::int32_t FensterY = 0;
    std::int32_t PlottX = 0;
    std::int32_t PlottY = 0;
    std::int32_t VOffX = 0;
    std::int32_t VOffY = 0;
    PreviewChains Chains;
    TGleis* GPO = nullptr;
    TSignal* SPO = nullptr;
    TTeilVerb* TPV = nullptr;
    TStrecke* FPO = nullptr;
    TStempel* ZPO = nullptr;
    bool Gr1Liste = true;
    double FGrundZoom = 1.0;
    double GRolle = 1.0;
    // Place and size of the preview's scroll box on the form.
    TRect Box{0, 0, 500, 400}; // Left, Top, Right = width, Bottom = height
    std::int32_t BoxWidth() const { return Box.Right; }
    std::int32_t BoxHeight() const { return Box.Bottom; }

    // Sets the preview up for one opening of a dialog of kind F (1..7; other
    // values keep box, zoom and edited elements). For F = 3 (print) GX, GY
    // are the plot size and the centre is the origin.
    void GFlaecheSetzen(int F, std::int32_t BB, std::int32_t HH, std::int32_t GX, std::int32_t GY, bool DD,
                        const PreviewEdited& edited, const PreviewChains& chains);
    // The plan's size changed while the dialog is open (the project dialog's
    // sheet size): the preview shows the new sheet at once, at its zoom and
    // centre.
    void PlanGroesseSetzen(std::int32_t BB, std::int32_t HH);
    // Zoom and centre on a plan point (the line dialog brings a profile into view).
    void GFlaecheVerschieben(std::int32_t Z, std::int32_t GX, std::int32_t GY);
    // Clamps the zoom to 0.3 .. 8.
    void SetGrundZoomFactor(double v);
    // Lays the preview out for the current zoom and centre. Moving the zoom
    // bar to the rounded zoom runs the bar's change, which snaps the zoom to
    // that whole number.
    const PreviewLayout& EditGFlaecheMax();
    const PreviewLayout& Layout() const { return layout_; }

    // The zoom controls; each ends with a layout.
    void PlusButtonClick();
    void MinusButtonClick();
    void ZoomEinsButtonClick();
    void GZoomScrollBarChange(std::int32_t position);

    // Pixels a wheel notch moves the vertical scroll bar (down positive).
    std::int32_t WheelStep(bool down) const;
    // Paint-box pixel to plan millimetres.
    TPoint PlanPoint(std::int32_t X, std::int32_t Y) const;
    // Cursor at plan point p: drag near the title block's km-frame corner,
    // cross inside that frame.
    PreviewCursor CursorAt(TPoint p) const;

    // Label texts.
    std::string BreiteHoehenText() const;
    std::string MitteText() const;
    static std::string PointText(TPoint p);
    // The hidden diagnostic label after a mouse move and a mouse press.
    static std::string MoveDiagnostic(TPoint p);
    static std::string DownDiagnostic(TPoint p);

private:
    PreviewLayout layout_;
};

// A scroll bar position as the bar keeps it: within 0 .. range - visible.
std::int32_t ClampScrollPosition(std::int32_t position, std::int32_t range, std::int32_t visible);

// One drawing of the preview, in order.
struct PreviewStep {
    using Target = std::variant<TSchriftfeld*, TGleis*, TSignal*, TTeilVerb*, TStrecke*, TStempel*>;
    enum class What { TitleBlock, Element, PrintFrame } what = What::Element;
    Target target{};
    TDarstellung darst = TDarstellung::stPlan;
    // The identifier of the element drawn (empty for the title block and frame).
    std::string Id() const;
};

// The paint order of the preview: the title block, then the TV, line, track,
// signal and stamp chains, each from its tail to its head and each followed
// by the edited element of its kind (again, when it is in the chain), then
// the print-area frame.
std::vector<PreviewStep> PreviewPaintOrder(const PreviewModel& m);

// Paints the preview at the model's zoom.
void PaintPreview(const PreviewModel& m, Canvas& canvas);

// PaintPreview in three pieces, so that the TVs of the chain, most of a
// large plan, can be drawn apart and joined in order: Begin (the canvas set
// up, the title block), Part(i) for each of the chain's TVs, End (the rest).
// Drawn on one canvas in that order it is PaintPreview.
class PreviewDrawing {
public:
    explicit PreviewDrawing(const PreviewModel& m);
    ~PreviewDrawing();
    PreviewDrawing(const PreviewDrawing&) = delete;
    PreviewDrawing& operator=(const PreviewDrawing&) = delete;

    void Begin(Canvas& canvas);
    std::size_t Parts() const { return tvBis_ - tvAb_; }
    void Part(Canvas& canvas, std::size_t i) const;
    // Gives the canvas back the picture finder it had before Begin.
    void End(Canvas& canvas);

private:
    void Step(Canvas& canvas, const PreviewStep& s) const;
    const PreviewModel& m_;
    std::vector<PreviewStep> steps_;
    std::size_t tvAb_ = 0, tvBis_ = 0;
    std::unique_ptr<PictureFinder> bilder_;
    const PictureFinder* vorher_ = nullptr;
};

// The print area on the plan: a red, dashed, cross-hatched rectangle from the
// origin over the plot size.
void Druckbereich(const TSchriftfeld& y, Canvas& canvas, double PZoom, std::int32_t PlottX, std::int32_t PlottY);

} // namespace beb
