#!/usr/bin/env python3
"""Checks a catalogue written by `skyvane5 catalogue update` against an
independent propagation of the same two-line element sets: SGP4/SDP4 (the
python3-sgp4 package) gives each object's position at its epoch in the TEME
frame, turned into the earth-fixed frame by the Greenwich sidereal angle.

    catalogue_update_reference.py ELEMENTS.tle WRITTEN.txt NUMBER...

NUMBER: the catalogue numbers the written file must hold (the latest set of
each is the one compared). Longitudes within 0.05 degrees; drifts within
0.01 degrees a day of the mean over ten sidereal days (the program leaves
out the Moon's and the Sun's share, SDP4 holds it)."""
import math
import re
import sys

from sgp4.api import Satrec
from sgp4.propagation import gstime


def longitude(sat, jd, fraction):
    error, r, _ = sat.sgp4(jd, fraction)
    if error:
        sys.exit(f"sgp4 error {error} for {sat.satnum}")
    angle = gstime(jd + fraction)
    x = r[0] * math.cos(angle) + r[1] * math.sin(angle)
    y = -r[0] * math.sin(angle) + r[1] * math.cos(angle)
    return math.degrees(math.atan2(y, x))


def wrapped(degrees):
    return (degrees + 180.0) % 360.0 - 180.0


def main():
    tle_path, written_path, *numbers = sys.argv[1:]
    lines = [line.rstrip() for line in open(tle_path) if line.strip()]
    latest = {}
    for i, line in enumerate(lines):
        if line.startswith("1 ") and i + 1 < len(lines):
            sat = Satrec.twoline2rv(line, lines[i + 1])
            epoch = sat.jdsatepoch + sat.jdsatepochF
            if sat.satnum not in latest or epoch > latest[sat.satnum][0]:
                latest[sat.satnum] = (epoch, sat)
    written = {}
    for line in open(written_path, encoding="utf-8"):
        found = re.match(r"^\s*([\d.]+)([EW])\s+\S+\s+n=(\d+)\s+i=\S+\s+drift=(\S+)\s+(.*)$", line)
        if found:
            east = float(found[1]) * (1 if found[2] == "E" else -1)
            written[int(found[3])] = (east, float(found[4]), found[5])
    failures = 0
    if sorted(written) != sorted(int(n) for n in numbers):
        print(f"FAIL: written numbers {sorted(written)}, expected {sorted(int(n) for n in numbers)}")
        failures += 1
    sidereal_day = 1.0 / 1.00273790935
    for number in sorted(written):
        if number not in latest:
            continue
        _, sat = latest[number]
        at_epoch = longitude(sat, sat.jdsatepoch, sat.jdsatepochF)
        later = longitude(sat, sat.jdsatepoch, sat.jdsatepochF + 10 * sidereal_day)
        drift = wrapped(later - at_epoch) / (10 * sidereal_day)
        east, written_drift, name = written[number]
        off = abs(wrapped(east - at_epoch))
        drift_off = abs(written_drift - drift)
        verdict = "ok" if off <= 0.05 and drift_off <= 0.01 else "FAIL"
        failures += verdict != "ok"
        print(f"{verdict}: {number} {name}: longitude {east:.2f} (sgp4 {at_epoch:.3f}, off {off:.3f}), "
              f"drift {written_drift:.3f} (sgp4 {drift:.4f} a day)")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
