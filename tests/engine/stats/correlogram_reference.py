# Independent reference for the correlogram: plain sample autocorrelations of the demeaned,
# differenced, Box-Cox transformed series (as R's acf with demean=TRUE), and partial
# autocorrelations by solving each Yule-Walker system with mpmath (not Durbin-Levinson).
import mpmath
mpmath.mp.dps = 40
def boxcox(y, lam):
    if lam == 1: return [mpmath.mpf(v) for v in y]
    if lam == 0: return [mpmath.log(v) for v in y]
    return [(mpmath.mpf(v)**lam - 1)/lam for v in y]
def diff(x, lag): return [x[i]-x[i-lag] for i in range(lag, len(x))]
def acf(y, lam, d, D, s, nl):
    x = boxcox(y, lam)
    for _ in range(d): x = diff(x, 1)
    for _ in range(D): x = diff(x, s)
    m = sum(x)/len(x); x = [v-m for v in x]
    c = [sum(x[t]*x[t-k] for t in range(k, len(x))) for k in range(nl+1)]
    return c[0], [c[k]/c[0] for k in range(1, nl+1)]
def pacf(r, nl):
    out = []
    for k in range(1, nl+1):
        R = mpmath.matrix(k, k)
        for i in range(k):
            for j in range(k): R[i, j] = 1 if i == j else r[abs(i-j)-1]
        b = mpmath.matrix([r[i] for i in range(k)])
        out.append(mpmath.lu_solve(R, b)[k-1])
    return out
x10 = [5,7,6,9,8,11,10,13,12,15]
c0, r = acf(x10, 1, 0, 0, 1, 9)
print('x10 c0', float(c0), [('%.8f' % v) for v in r[:5]], [('%.8f' % v) for v in pacf(r, 5)])
series = [112,118,132,129,121,135,148,148,136,119,104,118,115,126,141,135,125,149,170,170,158,133,114,140,145,150,178,163,172,178,199,199,184,162,146,166]
for lam, d, D, s in [(1,0,0,1),(0.5,1,0,1),(0,1,1,12),(0,0,1,4),(0.3,2,0,1)]:
    c0, r = acf(series, lam, d, D, s, 10)
    p = pacf(r, 10)
    print('case', lam, d, D, s, '%.12g' % c0)
    print('  acf', ', '.join('%.12g' % v for v in r))
    print('  pacf', ', '.join('%.12g' % v for v in p))
