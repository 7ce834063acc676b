#!/usr/bin/env python3
"""Expected numbers of the coupling-matrix tests (tests/core/calc_matrix_test.cpp).

Written from the formulas alone, in plain Python doubles, with its own
Gauss-Jordan solver, so it shares no code with the engine. Run it and copy
the printed values into the test when a formula changes:

    python3 tests/calc/reference.py
"""
import cmath
import math

PI = 3.1416
MUE0 = 1.25664e-6
KAPPA_CU = 55.99104143337066
KAPPA_BZ = 35.99712023038157
RAILS = {9: (98.7, 175.686), 10: (102.3, 182.094), 11: (107.2, 190.816), 12: (111.4, 198.292)}


def mue_rel(i, rs):
    c = 98.7 * i / rs
    if c < 100:
        return 0.1 * c + 60
    if c < 1600:
        return 0.31 * math.exp(1.2 * math.log(c)) * math.exp(-0.00126 * c)
    if c < 2000:
        return 325 - 0.0236 * c
    if c < 2800:
        return 294 - 0.008 * c
    return 271.6


def rail_z(code, i, f, kappa):
    rs, rq = RAILS[abs(code)]
    mu = mue_rel(i, rs)
    r = math.sqrt(mu * 0.24 * f) * (0.446 / rs) + f * 9.86965056 / 10000
    xi = 0.0027 * ((mu - 6) * f ** 3) ** 0.25 + f * 6.2832 / 10000
    x = math.log(1e7 / (math.sqrt(197.3930112 * f * kappa) * rq)) * (6.2832 * f / 10000 * 2) + xi
    return complex(r, x)


def round_z(s, rc, f, kappa, r=None):
    r = math.sqrt(s / PI) if r is None else r
    re_earth = f * PI * MUE0 / 4 * 1000
    delta = 0.738 / math.sqrt(kappa * MUE0 * f)
    return complex(re_earth + rc, (math.log(delta * 1000 / r) + 0.25) * f * MUE0 * 1000)


def self_z(code, i0, f, kappa):
    if code in (1, 5, 6):
        r = math.sqrt(100 / PI)
        return round_z(100, 1000 / (r * PI * r * 0.7788 * KAPPA_CU), f, kappa), True
    if code == -1:
        r = math.sqrt(50 / PI)
        return round_z(50, 1000 / (r * PI * r * 0.726 * KAPPA_BZ), f, kappa), True
    if abs(code) in RAILS:
        return rail_z(code, i0, f, kappa), False
    raise ValueError(code)


def coupling(a, kappa, f):
    if a == 0:
        a = 0.001
    x = math.sqrt(7.8916806e-6 * f * kappa) * abs(a)
    if x > 10:
        return complex(0, -400 / x ** 2 * 1e-6)
    re = (123.36 - 1.69 * x + 23.937 * x ** 2 + 4.9614 * x ** 3 + 0.44212 * x ** 4 + 0.01526 * x ** 5
          + 0.001215 * math.exp(x) - 200 * math.log(x)) * 1e-6
    im = (-339 + 193.67 * x - 49.77 * x ** 2 - 6.979 * x ** 3 - 0.5243 * x ** 4 + 0.01672 * x ** 5
          + 180.42 * math.exp(-x) - 0.00146 * math.exp(x) - 0.2741 * math.log(x)) * 1e-6
    return complex(re, im)


def solve(a):
    """Gauss-Jordan with full row normalisation; a holds n rows of n+1 entries."""
    n = len(a)
    a = [row[:] for row in a]
    for k in range(n):
        p = max(range(k, n), key=lambda i: abs(a[i][k]))
        a[k], a[p] = a[p], a[k]
        piv = a[k][k]
        a[k] = [v / piv for v in a[k]]
        for i in range(n):
            if i != k:
                q = a[i][k]
                a[i] = [v - q * w for v, w in zip(a[i], a[k])]
    return [a[i][n] for i in range(n)]


def run(conductors, cable_x, cable_depth, length, kappa, f, current_ka):
    """conductors: list of (code, x, height). Returns steps, currents, earth, voltage."""
    n = len(conductors)
    amps = current_ka * 1000
    rails = [k for k, c in enumerate(conductors) if abs(c[0]) in RAILS]
    i0 = amps / 2 / len(rails) if rails else 0.0
    re_earth = f * PI * MUE0 / 4 * 1000
    delta = 0.738 / math.sqrt(kappa * MUE0 * f)
    m = [[0j] * (n + 2) for _ in range(n + 1)]
    y = 0j
    forward = []
    for k, (code, _, _) in enumerate(conductors):
        z, fw = self_z(code, i0, f, kappa)
        m[k][k] = z * length
        forward.append(fw)
        if fw:
            y += 1 / z
    zh = 1 / y
    for k in range(n + 1):
        m[n][k] = 1 + 0j
    for w in range(n):
        for s in range(w + 1, n):
            d = math.hypot(conductors[s][1] - conductors[w][1], conductors[w][2] - conductors[s][2])
            e = complex(re_earth * length, math.log(delta / d) * f * MUE0 * 1000 * length)
            m[s][w] = m[w][s] = e
    for k in range(n):
        m[k][n] = complex(-re_earth * length, 0)
        m[k][n + 1] = zh * amps * length if forward[k] else 0j
    old = {k: i0 for k in rails}
    steps = 0
    while True:
        x = solve(m)
        steps += 1
        done = not rails
        for k in rails:
            c = abs(x[k])
            if abs(old[k] - c) < 0.1:
                done = True
            old[k] = c
            m[k][k] = rail_z(conductors[k][0], c, f, kappa) * length
        if done:
            break
    omega = 104.72 if f == 16.7 else 314.16
    u = 0j
    for k, (_, cx, ch) in enumerate(conductors):
        a = math.hypot(cable_x - cx, ch - cable_depth)
        u += coupling(a, kappa, f) * x[k] * omega * length
    return steps, x[:n], x[n], u, zh


def show(title, res):
    steps, currents, earth, u, zh = res
    print(title)
    print(f"  steps {steps}")
    print(f"  ZH {zh.real:.17g} {zh.imag:.17g}")
    for k, c in enumerate(currents):
        print(f"  I{k + 1} {c.real:.17g} {c.imag:.17g}  |{abs(c):.17g}|")
    print(f"  earth {earth.real:.17g} {earth.imag:.17g}")
    print(f"  U {u.real:.17g} {u.imag:.17g}  |{abs(u):.17g}|  angle {math.degrees(cmath.phase(u)):.17g}")


if __name__ == "__main__":
    # One contact wire over earth: a 2 x 2 system.
    show("contact wire over earth, 16.7 Hz, 1 kA",
         run([(1, 0.0, 6.0)], 5.0, 0.8, 2.0, 0.01, 16.7, 1.0))
    # Contact wire, messenger wire and the two S54 rails of one track.
    catenary = [(1, 0.0, 5.5), (-1, 0.0, 6.9), (10, -0.75, 0.0), (-10, 0.75, 0.0)]
    show("catenary with rails, 16.7 Hz, 0.8 kA", run(catenary, 4.0, 0.8, 1.5, 0.01, 16.7, 0.8))
    show("catenary with rails, 16.7 Hz, short circuit 10 kA * 0.7", run(catenary, 4.0, 0.8, 1.5, 0.01, 16.7, 7.0))
    show("catenary with rails, 50 Hz, 0.8 kA", run(catenary, 4.0, 0.8, 1.5, 0.01, 50, 0.8))
