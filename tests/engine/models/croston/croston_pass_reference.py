# Independent reference for CrostonPass (croston_test.cpp, TwelvePointsWithWeightsOfOneFifth):
# Croston's smoothing of demand sizes and intervals written directly, in exact fractions for
# everything rational (start values, start-up, fitted values, residuals, sum of squares) and
# in mpmath at 30 digits for the log errors and square roots. Run: python3 croston_pass_reference.py
from fractions import Fraction as F
import mpmath as mp

mp.mp.dps = 30


def croston_pass(x, alpha, beta):
    n = len(x)
    demands = [(t, v) for t, v in enumerate(x) if v != 0]
    # Start values: the mean demand size and the mean interval n / (number of demands).
    s = sum(F(v) for _, v in demands) / len(demands)
    p = F(n, len(demands))
    # Backward start-up over the demands, latest first.
    later = None
    for t in range(n - 1, -1, -1):
        if x[t] > 0:
            s += alpha * (x[t] - s)
            if later is not None:
                p += beta * ((later - t) - p)
            later = t
    start = (s, p)
    # Forward pass: fitted value s / p before each period's update.
    fitted, sse, earlier = [], F(0), None
    size_errors, log_errors = [], []
    for t in range(n):
        f = s / p
        fitted.append(f)
        sse += (x[t] - f) ** 2
        if x[t] != 0:
            m = s
            log_errors.append(mp.log(x[t]) - mp.log(mp.mpf(m.numerator) / m.denominator))
            size_errors.append(x[t] - m)
            s += alpha * (x[t] - m)
            if earlier is not None:
                p += beta * ((t - earlier) - p)
            earlier = t

    def deviation(errors):
        c = len(errors)
        mean = sum(errors) / c
        return mp.sqrt(sum(e * e for e in errors) / c - mean * mean)

    sigma_x = deviation([mp.mpf(e.numerator) / e.denominator for e in size_errors])
    return start, fitted, sse, s, p, earlier, deviation(log_errors), sigma_x


def main():
    x = [0, 3, 0, 0, 5, 0, 2, 0, 0, 0, 4, 0]
    start, fitted, sse, s, p, last, sigma_log, sigma_x = croston_pass(x, F(1, 5), F(1, 5))
    print("start-up: size", start[0], "=", float(start[0]), "interval", start[1], "=", float(start[1]))
    print("fitted:", ", ".join(repr(float(f)) for f in fitted))
    print("sse:", repr(float(sse)))
    print("dMeanX:", s, "=", repr(float(s)), " dMeanT:", p, "=", repr(float(p)), " tLast:", last)
    print("dSigmaLogX:", mp.nstr(sigma_log, 20), " dSigmaX:", mp.nstr(sigma_x, 20))


if __name__ == "__main__":
    main()
