#!/usr/bin/env python3
"""Reference values for regression_diagnostics_test.cpp.

Exact least squares with rational arithmetic (fractions) on the synthetic fixture of the
test: (n - k) R squared of the auxiliary regression of the model's residuals on a constant,
X1 and the candidate column, R squared centred, and the chi-square(1) probability
P(X <= v) = erf(sqrt(v / 2)). Run: python3 regression_diagnostics_reference.py
"""
from fractions import Fraction as F
import math

N = 36
x1 = [(t * 5 % 13) + 1 for t in range(N)]
x2 = [(t * 3 % 7) + (t % 5) for t in range(N)]
y = [10 + 2 * x1[t] + (t * 11 % 9) for t in range(N)]
u = [F(y[t]) - F(21, 2) - F(19, 10) * x1[t] for t in range(N)]  # dBeta = 10.5, 1.9


def solve(a, b):
    n = len(a)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        p = next(r for r in range(c, n) if m[r][c] != 0)
        m[c], m[p] = m[p], m[c]
        for r in range(n):
            if r != c and m[r][c] != 0:
                f = m[r][c] / m[c][c]
                m[r] = [m[r][j] - f * m[c][j] for j in range(n + 1)]
    return [m[i][n] / m[i][i] for i in range(n)]


def nrsq(dep, cols, rows):
    xs = [[F(c[r]) for c in cols] for r in rows]
    ys = [dep[r] for r in rows]
    k = len(cols)
    xtx = [[sum(x[i] * x[j] for x in xs) for j in range(k)] for i in range(k)]
    xty = [sum(x[i] * yv for x, yv in zip(xs, ys)) for i in range(k)]
    beta = solve(xtx, xty)
    rss = sum((yv - sum(b * xv for b, xv in zip(beta, x))) ** 2 for x, yv in zip(xs, ys))
    mean = sum(ys) / len(ys)
    tss = sum((yv - mean) ** 2 for yv in ys)
    return (len(rows) - k) * (1 - rss / tss)


ones = [1] * N
lag1 = [0] + x1[:-1]
trend = list(range(N))
for name, cols, rows in [
    ("X2 (kind 3)", [ones, x1, x2], range(N)),
    ("X1 lag 1 (kind 5)", [ones, x1, lag1], range(1, N)),
    ("_TREND (kind 4)", [ones, x1, trend], range(N)),
]:
    v = float(nrsq(u, cols, list(rows)))
    print(f"{name}: value {v!r} prob {math.erf(math.sqrt(v / 2))!r}")
