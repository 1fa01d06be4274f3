#!/usr/bin/env python3
"""Writes the input of the example batch project: monthly demand of end items in a small
hierarchy, one row per item (level columns, DESCRIPTION, Year, Period, PPY, PPC, then one
column per month). The numbers come from a fixed-seed generator, so every run writes the
same file.

    generate_input.py <output.csv> [--fanout 3,4,25] [--years 4] [--first-year 2021]

The default fan-out gives 3 regions x 4 categories x 25 products = 300 end items.
"""
import argparse
import math


class Lcg:
    """A 64-bit linear congruential generator: the same sequence on every machine."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return (self.state >> 11) / float(1 << 53)


LEVEL_NAMES = ["Region", "Category", "Product", "Pack", "Store"]


def item_series(rng, months):
    level = 50 + 450 * rng.next()
    trend = (rng.next() - 0.4) * 0.01 * level
    amplitude = 0.35 * rng.next()
    phase = rng.next() * 12
    intermittent = rng.next() < 0.1
    values = []
    for t in range(months):
        seasonal = 1 + amplitude * math.sin(2 * math.pi * (t + phase) / 12)
        noise = 1 + 0.12 * (rng.next() - 0.5) * 2
        value = max(0.0, (level + trend * t) * seasonal * noise)
        if intermittent and rng.next() < 0.5:
            value = 0.0
        values.append(str(int(round(value))))
    return values


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output")
    parser.add_argument("--fanout", default="3,4,25", help="children per level, top level first")
    parser.add_argument("--years", type=int, default=4)
    parser.add_argument("--first-year", type=int, default=2021)
    args = parser.parse_args()
    fanout = [int(n) for n in args.fanout.split(",")]
    if not 1 <= len(fanout) <= len(LEVEL_NAMES):
        parser.error("between 1 and %d levels" % len(LEVEL_NAMES))
    months = 12 * args.years
    rng = Lcg(20240917)
    header = LEVEL_NAMES[: len(fanout)] + ["DESCRIPTION", "Year", "Period", "PPY", "PPC"]
    header += ["M%d" % (m + 1) for m in range(months)]
    with open(args.output, "w", newline="\n") as out:
        out.write(",".join(header) + "\n")
        total = math.prod(fanout)
        for number in range(total):
            keys = []
            rest = number
            for depth in range(len(fanout) - 1, -1, -1):
                keys.append("%s%d" % (LEVEL_NAMES[depth][0], rest % fanout[depth] + 1))
                rest //= fanout[depth]
            keys.reverse()
            keys[-1] = "%s%04d" % (LEVEL_NAMES[len(fanout) - 1][0], number + 1)  # end items: unique names
            row = keys + ["-".join(keys), str(args.first_year), "1", "12", "12"] + item_series(rng, months)
            out.write(",".join(row) + "\n")


if __name__ == "__main__":
    main()
