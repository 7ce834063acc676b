#pragma once

namespace beb {

// The polynomial of KoppelImpedanzErde follows the earth-return coupling it
// stands for only up to this x (within 4 %); above it, up to 10, it grows
// with the distance instead of falling (at x = 3 it is ten times too large).
// Beyond 10 the far-field term holds again.
inline constexpr double kKoppelNaeherungMaxX = 0.8;
// Whether the coupling of a conductor at distance a (m) from the cable lies
// where the approximation of KoppelImpedanzErde holds.
bool KoppelNaeherungGilt(double a, double kappa, double f);

// The radius (m) by which the impedances take a conductor of the code: the
// equivalent radius of a rail, the radius of a round conductor's
// cross-section; 0 for a code without an impedance.
double LeiterRadius(int code);

} // namespace beb
