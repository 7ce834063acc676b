#include "core/dialogs/value_rules.h"
#include "core/base/cp1252.h"
#include "core/base/numtext.h"
#include "core/signal/rf_curves.h"
#include "core/signal/signal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace beb {

namespace {

void SetCurve(std::vector<std::int32_t>& xs, std::vector<double>& ys, std::int32_t& n, const RfPoint* p,
              std::size_t count) {
    xs.assign(count, 0);
    ys.assign(count, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        xs[i] = p[i].x;
        ys[i] = p[i].y;
    }
    n = std::int32_t(count);
}

void SetFlat(std::vector<std::int32_t>& xs, std::vector<double>& ys, std::int32_t& n, double y) {
    const RfPoint flat[2] = {{10, y}, {800, y}};
    SetCurve(xs, ys, n, flat, 2);
}

} // namespace

void TSignal::Prf(std::int32_t r, bool) {
    const bool bekannt = r >= 0 && r <= kRfKabelMax;
    const std::uint64_t mitlauf = r == 0 ? std::bit_cast<std::uint64_t>(SKabel.Mitlauf) : 0;
    if (bekannt && r == rfKurveFuer_ && mitlauf == rfKurveMitlauf_) return;
    rfKurveFuer_ = -1;
    SetFlat(rfxWert5, rfyWert5, rfAnz5, 1.0);
    if (bekannt) {
        if (r == 0) {
            const double rK = SKabel.Mitlauf;
            SetFlat(rfxWerte, rfyWerte, rfAnzahl, rK);
            rfFName = rK == 1.0 ? std::string("ohne rF") : cutChars("konst.rF=" + FloatToStr(rK), 50);
        } else if (const RfCurveData* c = RfCurve(r)) {
            SetCurve(rfxWerte, rfyWerte, rfAnzahl, c->pts, c->n);
            if (c->pts50) SetCurve(rfxWert5, rfyWert5, rfAnz5, c->pts50, c->n50);
            rfFName = c->name;
        } else {
            SetFlat(rfxWerte, rfyWerte, rfAnzahl, 1.0);
            rfFName = "Kurve fehlt";
        }
    }
    rfSortiert_ = std::is_sorted(rfxWerte.begin(), rfxWerte.end());
    rf5Sortiert_ = std::is_sorted(rfxWert5.begin(), rfxWert5.end());
    if (!bekannt) return;
    rfKurveFuer_ = r;
    rfKurveMitlauf_ = mitlauf;
}

namespace {

double Interpolate(const std::vector<std::int32_t>& x, const std::vector<double>& y, double e, bool sortiert) {
    const std::size_t n = x.size() < y.size() ? x.size() : y.size();
    // No curve means no reduction: a factor of 0 would wipe out the voltage
    // and let a limit check pass.
    if (n == 0) return 1.0;
    if (n == 1) return y[0];
    if (!std::isfinite(e)) return 1.0;
    if (e < x[0]) return y[0];
    if (e > x[n - 1]) return y[n - 1];
    if (sortiert) {
        // The same answers as the search below, found in one walk: the points
        // on e lie together, and without one e lies between the last point
        // below it and the first above it (x[0] < e <= x[n - 1] here).
        std::size_t i = 0;
        while (x[i] < e) ++i;
        if (double(x[i]) == e) {
            double best = y[i];
            for (++i; i < n && double(x[i]) == e; ++i) best = std::fmax(best, y[i]);
            return best;
        }
        const std::size_t k = i - 1;
        return double(((long double)y[k + 1] - y[k]) * ((long double)e - x[k]) / ((long double)x[k + 1] - x[k]) +
                      y[k]);
    }
    // On a vertical step two points share x: take the larger factor, so a
    // limit check errs on the safe side.
    bool onPoint = false;
    double best = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (double(x[i]) == e) {
            best = onPoint ? std::fmax(best, y[i]) : y[i];
            onPoint = true;
        }
    }
    if (onPoint) return best;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (x[i] < e && e < x[i + 1]) {
            const long double v = ((long double)y[i + 1] - y[i]) * ((long double)e - x[i]) /
                                      ((long double)x[i + 1] - x[i]) +
                                  y[i];
            return double(v);
        }
    }
    return 1.0; // x values out of order; built-in curves never are
}

} // namespace

double TSignal::rFFF(double e, std::int32_t r, bool f) {
    Prf(r, f);
    // A constant factor outside 0 < rK <= 1 (from a file) reduces nothing:
    // 0 would wipe out the voltage, a negative one turn it over, 5 multiply it.
    if (r == 0 && f && !RegelHaelt(regel::kRK, SKabel.Mitlauf)) return 1.0;
    const double v =
        f ? Interpolate(rfxWerte, rfyWerte, e, rfSortiert_) : Interpolate(rfxWert5, rfyWert5, e, rf5Sortiert_);
    // A damaged constant factor (rK from a file) must not turn a voltage into NaN.
    return std::isfinite(v) ? v : 1.0;
}

} // namespace beb
