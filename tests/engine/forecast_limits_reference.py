# Hand computation of the transformed safety-stock rule, power 0.5, no differencing.
import math
z = 1.959963984540054  # exact 97.5 % normal quantile
lam = 0.5
T = lambda v: (v**lam - 1) / lam if v > 0 else -1/lam
Ti = lambda x: (lam*x + 1)**(1/lam) if lam*x + 1 > 0 else 0.0
def run(y, pts_model, psi, first, nLen, N):
    point = [Ti(p) for p in pts_model]          # data scale
    Psi = [sum(psi[:k+1]) for k in range(N - nLen)]
    stocks = []; cums = []; alt = []; c2 = []
    r = math.sqrt(sum((point[t] - y[t])**2 for t in range(first, nLen)) / (nLen - first))
    S = 0; U = 0
    for t in range(nLen, N):
        w = t - nLen
        S += point[t]; U += T(point[t])
        F = math.sqrt(sum(Psi[k]**2 for k in range(0, t - nLen + 1)))
        M = Ti(U/(w+1)); q = S/M
        stocks.append(Ti((z*F + U)/(w+1))*q - S)
        cums.append(F)
        F2 = r * math.sqrt(w + 1); c2.append(F2); alt.append(z*F2)
    return point, stocks, cums, r, alt, c2
y = [16, 25, 20, 30, 24, 28]
for name, pts, psi in [('rising', [3.9, 4.1, 6.0, 7.0, 8.5, 8.0, 8.8, 9.0, 9.5], [0.3, 0.1, 0.05, 0.02]),
                       ('declining', [3.9, 4.1, 6.0, 7.0, 8.5, 8.0, 4.0, 1.0, 1.0], [0.3, -0.2, 0.0, 0.0])]:
    point, stocks, cums, r, alt, c2 = run(y, pts, psi, 1, 6, 9)
    print(name, 'points', [repr(p) for p in point[6:]])
    print('  stocks', [repr(s) for s in stocks], 'cum', [repr(c) for c in cums])
    print('  r', repr(r), 'alt', [repr(a) for a in alt], 'c2', [repr(c) for c in c2])
    sds = [math.sqrt(sum(psi[k]**2 for k in range(0, w+1))) for w in range(3)]
    print('  upper', [repr(Ti(T(point[6+w]) + z*sds[w])) for w in range(3)], 'lower', [repr(Ti(T(point[6+w]) - z*sds[w])) for w in range(3)])
