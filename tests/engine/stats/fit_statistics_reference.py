# Independent reference for the fit statistics: textbook definitions written directly
# (sample statistics, Durbin-Watson, Ljung-Box with uncentred residual autocorrelations,
# Box-Cox likelihood Jacobian as a power of the geometric mean), in mpmath at 30 digits.
import mpmath as mp
mp.mp.dps = 30
CAP = mp.mpf('3.4028234663852886e38')
def bc(y, lam):
    y = mp.mpf(y)
    if lam == 1: return y
    if lam == 0: return mp.log(y)
    return (y**lam - 1) / lam
def inv(f, lam):
    if lam == 1: return min(f, CAP)
    if lam == 0: return CAP if f > 100 else min(mp.e**f, CAP)
    b = lam * f + 1
    return mp.mpf(0) if b <= 0 else min(b**(1/mp.mpf(lam)), CAP)
def stats(A, e, k, lam, L=48, R=5):
    A = [mp.mpf(a) for a in A]; e = [mp.mpf(x) for x in e]; n = len(A)
    F = [inv(bc(a, lam) - x, lam) for a, x in zip(A, e)]
    d = [a - f for a, f in zip(A, F)]
    out = {}
    pct = [abs(x / a) for x, a in zip(d, A) if abs(a) > 1e-25]
    sym = [2 * abs(a - f) / (abs(f) + abs(a)) for a, f in zip(A, F) if abs(f) + abs(a) > 1e-25]
    out['mape'] = sum(pct) / len(pct) if pct else 0
    out['maxape'] = max(pct) if pct else 0
    out['smape'] = sum(sym) / len(sym) if sym else 0
    out['maxabserr'] = max(abs(x) for x in d)
    out['mad'] = sum(abs(x) for x in d) / n
    out['rawerr'] = mp.sqrt(sum(x * x for x in d) / n)
    out['dErrorMean'] = sum(d) / n
    out['dErrorStdDev'] = mp.sqrt(sum((x - out['dErrorMean'])**2 for x in d) / (n - 1))
    out['madmeanrat'] = -9999 if sum(A) == 0 else out['mad'] / (sum(A) / n)
    y = [bc(a, lam) for a in A]
    out['ymean'] = sum(y) / n
    out['tss'] = sum((v - out['ymean'])**2 for v in y)
    out['ess'] = sum(x * x for x in e)
    out['ysdev'] = mp.sqrt(out['tss'] / (n - 1))
    out['rmserr'] = mp.sqrt(out['ess'] / n)
    out['sigma'] = mp.sqrt(out['ess'] / (n - k)) if n - k >= 1 else mp.sqrt(out['ess'])
    rsq = 1 - out['ess'] / out['tss']
    out['rsq'] = max(rsq, 0)
    out['adjrsq'] = max(1 - (1 - rsq) * (n - 1) / (n - k), 0)
    out['fstat'] = 0 if k == 0 else (out['rsq'] / k) / ((1 - out['rsq']) / (n - k))
    out['dw'] = sum((e[t] - e[t - 1])**2 for t in range(1, n)) / sum(x * x for x in e)
    h = min(L, n - R)
    c0 = sum(x * x for x in e)
    r = [sum(e[t] * e[t - l] for t in range(l, n)) / c0 for l in range(h + 1)]
    lags = [l for l in range(1, h + 1) if l <= k + 18]
    out['neacf'] = h; out['lbdf'] = len(lags) - k
    out['lbox'] = n * (n + 2) * sum(r[l]**2 / (n - l) for l in lags)
    out['eacf1'] = r[1]; out['eacf2'] = r[2]; out['eacf3'] = r[3]
    gm = mp.e**(sum(mp.log(a) for a in A) / n) if all(a > 0 for a in A) else None
    J = 1 if lam == 1 else gm**(2 * (lam - 1))
    V = out['ess'] / J / n
    out['aic'] = mp.sqrt(mp.e**(mp.mpf(2) * k / n) * V)
    out['bic'] = mp.sqrt(mp.mpf(n)**(mp.mpf(k) / n) * V)
    return out
cases = {
 'linear': ([12, 15, 14, 18, 21, 19, 24, 26, 25, 30, 31, 33],
            [0.5, -1.2, 0.8, 0.3, -0.7, 1.1, -0.4, -0.9, 0.6, 0.2, -0.5, 0.1], 2, 1),
 'sqrt': ([20, 25, 22, 30, 28, 35, 33, 40, 38, 45],
          [0.12, -0.2, 0.31, -0.05, 0.18, -0.27, 0.09, 0.14, -0.22, 0.06], 3, 0.5),
 'log': ([5, 8, 6, 9, 12, 10, 14, 13, 17, 16, 20],
         [0.05, -0.08, 0.11, -0.02, 0.07, -0.1, 0.04, 0.09, -0.06, 0.03, -0.01], 0, 0),
}
for name, (A, e, k, lam) in cases.items():
    o = stats(A, e, k, lam)
    print(name, k, lam)
    for key in ['ymean','ysdev','sigma','rmserr','tss','ess','rsq','adjrsq','fstat','dw','lbox','lbdf','neacf','aic','bic','mape','smape','rawerr','mad','madmeanrat','maxape','maxabserr','dErrorMean','dErrorStdDev','eacf1','eacf2','eacf3']:
        print('   %s %s' % (key, mp.nstr(o[key], 15)))
print('bic_score', mp.nstr(mp.mpf(100)/100 * mp.mpf(100)**(mp.mpf(2)/100), 15))
