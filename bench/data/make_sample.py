#!/usr/bin/env python3
"""Writes the benchmark's small synthetic sample (sample_train.csv, sample_test.csv).

The series are made here from trend, seasonal and noise terms with a fixed seed, so the
sample is free of any outside data and the same on every run."""
import math
import random

random.seed(20261216)
KINDS = [  # period, frequency, horizon, length, count
    ("YEARLY", 1, 6, 28, 12),
    ("QUARTERLY", 4, 8, 44, 12),
    ("MONTHLY", 12, 18, 84, 12),
    ("OTHER", 1, 8, 60, 8),
]


def make(period, freq, total, k):
    level = random.uniform(50, 500)
    slope = random.uniform(-0.5, 2.0) * level / 100
    amplitude = random.uniform(0.05, 0.3) * level if freq > 1 else 0.0
    noise = random.uniform(0.02, 0.1) * level
    values = []
    for t in range(total):
        if period == "OTHER" and k % 2 == 1:  # intermittent counts
            values.append(float(random.choice([0, 0, 0, 0, 1, 2, 3, 5])))
            continue
        season = amplitude * math.sin(2 * math.pi * t / freq) if freq > 1 else 0.0
        v = level + slope * t + season + random.gauss(0, noise)
        values.append(round(max(v, 0.0), 1))
    return values


def line(sid, period, freq, h, vals):
    return ",".join([sid, period, str(freq), str(h), str(len(vals))] + [repr(v) for v in vals])


with open("sample_train.csv", "w") as train, open("sample_test.csv", "w") as test:
    for out in (train, test):
        out.write("id,period,frequency,horizon,n,values...\n")
    for period, freq, h, n, count in KINDS:
        for k in range(count):
            vals = make(period, freq, n + h, k)
            sid = f"{period[0]}{k + 1}"
            train.write(line(sid, period, freq, h, vals[:n]) + "\n")
            test.write(line(sid, period, freq, h, vals[n:]) + "\n")
