# Independent reference for lag_polynomials_test.cpp (LagPolynomialsTest, the seasonal ARIMA
# operator): the product (1 - 0.5B)(1 - 0.3B^4)(1 - B)(1 - B^4) expanded in exact fractions.
# Run: python3 lag_polynomials_reference.py
from fractions import Fraction as F


def multiply(a, b):
    out = [F(0)] * (len(a) + len(b) - 1)
    for i, x in enumerate(a):
        for j, y in enumerate(b):
            out[i + j] += x * y
    return out


def lag_polynomial(terms):
    """1 + sum of c B^k over the (k, c) terms."""
    degree = max(k for k, _ in terms)
    out = [F(0)] * (degree + 1)
    out[0] = F(1)
    for k, c in terms:
        out[k] += c
    return out


factors = [
    lag_polynomial([(1, -F(1, 2))]),   # 1 - 0.5B
    lag_polynomial([(4, -F(3, 10))]),  # 1 - 0.3B^4
    lag_polynomial([(1, F(-1))]),      # 1 - B
    lag_polynomial([(4, F(-1))]),      # 1 - B^4
]
product = [F(1)]
for factor in factors:
    product = multiply(product, factor)
print(", ".join(repr(float(c)) for c in product))
