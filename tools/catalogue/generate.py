#!/usr/bin/env python3
"""Writes the shipped satellite catalogue from Debian's DVB-S scan tables.

    tools/catalogue/generate.sh     (installs the tables, then runs this)
    python3 tools/catalogue/generate.py [TABLES_FOLDER] > satellites.txt

Each table file of /usr/share/dvb/dvb-s is one satellite at one orbital slot
(its name ends in the slot, "AMC-11-131.0W"); its transponder frequencies say
the bands: C for 3.7 to 4.2 GHz, Ku for 10.7 to 12.75 GHz. Tables of the same
satellite (a "_C" file beside the Ku one, "Galaxy19" beside "Galaxy-19") are
merged; a satellite listed at two slots keeps the one with more transponders.
Satellites with neither band are left out. The output is sorted east to west.
"""
import os
import re
import subprocess
import sys

TABLES = "/usr/share/dvb/dvb-s"
PACKAGE = "dtv-scan-tables"

C_BAND_KHZ = (3_700_000, 4_200_000)
KU_BAND_KHZ = (10_700_000, 12_750_000)

FILE_NAME = re.compile(r"^(?P<name>.+?)[-_](?P<deg>\d+(?:\.\d+)?)(?P<side>[EW])$")
TITLE = re.compile(r"^#\s*Channel table for (?P<name>.+?) at [\d.]+\s*°?\s*[EW]\s*$")
FREQUENCY = re.compile(r"^\s*FREQUENCY\s*=\s*(\d+)\s*$")


def package_version():
    # The tests give a version of their own.
    if "CATALOGUE_PACKAGE_VERSION" in os.environ:
        return os.environ["CATALOGUE_PACKAGE_VERSION"]
    try:
        out = subprocess.run(["dpkg-query", "-W", "-f=${Version}", PACKAGE],
                             capture_output=True, text=True, check=True)
        return out.stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "unknown"


def key_of(name):
    return re.sub(r"[^a-z0-9]", "", name.lower())


def read_table(path, file_name):
    match = FILE_NAME.match(file_name)
    if not match:
        return None
    longitude = float(match["deg"]) * (1 if match["side"] == "E" else -1)
    name_from_file = match["name"]
    if name_from_file.endswith("_C"):
        name_from_file = name_from_file[:-2]
    name_from_file = name_from_file.replace("-", " ").replace("_", " ").strip()
    # "Galaxy19" and "AMC6" read as "Galaxy 19" and "AMC 6".
    name_from_file = re.sub(r"^([A-Z][a-z]+|[A-Z]+)(\d+[A-Za-z]?)$", r"\1 \2", name_from_file)
    title = None
    c_band = ku_band = False
    transponders = 0
    with open(path, encoding="utf-8", errors="replace") as table:
        for line in table:
            found = TITLE.match(line)
            if found and title is None:
                title = found["name"].strip()
            found = FREQUENCY.match(line)
            if found:
                khz = int(found[1])
                if khz < 100_000:  # a few tables give megahertz
                    khz *= 1000
                transponders += 1
                c_band |= C_BAND_KHZ[0] <= khz <= C_BAND_KHZ[1]
                ku_band |= KU_BAND_KHZ[0] <= khz <= KU_BAND_KHZ[1]
    name = title or name_from_file
    # A bare family name ("Astra", "Hotbird") stands for the slot, not one satellite.
    if not re.search(r"\d", name):
        name = f"{name} {format_longitude(longitude)}"
    return {"name": name, "titled": title is not None, "longitude": longitude,
            "c": c_band, "ku": ku_band, "transponders": transponders}


def format_longitude(longitude):
    return f"{abs(longitude):.1f}{'E' if longitude >= 0 else 'W'}"


def merge(tables):
    groups = {}
    for table in tables:
        groups.setdefault(key_of(table["name"]), []).append(table)
    satellites = []
    for group in groups.values():
        # The slot of the table with the most transponders; a title over a file name.
        slot = max(group, key=lambda t: t["transponders"])
        titled = [t for t in group if t["titled"]]
        name = (titled[0] if titled else group[0])["name"]
        same_slot = [t for t in group if abs(t["longitude"] - slot["longitude"]) < 0.05]
        satellites.append({"name": name, "longitude": slot["longitude"],
                           "c": any(t["c"] for t in same_slot),
                           "ku": any(t["ku"] for t in same_slot)})
    return [s for s in satellites if s["c"] or s["ku"]]


def main():
    tables = []
    folder = sys.argv[1] if len(sys.argv) > 1 else TABLES
    for file_name in sorted(os.listdir(folder)):
        table = read_table(os.path.join(folder, file_name), file_name)
        if table:
            tables.append(table)
    satellites = merge(tables)
    satellites.sort(key=lambda s: (-s["longitude"], s["name"].lower()))
    names = [s["name"].lower() for s in satellites]
    if len(names) != len(set(names)):
        sys.exit("generate.py: two satellites got the same name")
    out = sys.stdout
    out.write("# Satellite catalogue: one satellite a line.\n")
    out.write("# Fields: orbital longitude (97.0W, 61.5E, or signed degrees, east positive),\n")
    out.write("# band (C, Ku or C,Ku), optionally i=DEG (the orbit's inclination in degrees;\n")
    out.write("# above 2 marks a satellite as inclined), then the name: the rest of the line.\n")
    out.write("# Lines starting with # are comments.\n")
    out.write("#\n")
    out.write(f"# Made by tools/catalogue/generate.py from the DVB-S tables of Debian's {PACKAGE}\n")
    out.write(f"# package, version {package_version()} (LGPL-2.1+): the orbital positions and\n")
    out.write("# transponder frequencies (C band 3.7-4.2 GHz, Ku band 10.7-12.75 GHz).\n")
    out.write(f"# {len(satellites)} satellites, east to west.\n")
    for s in satellites:
        band = ",".join(b for b, on in (("C", s["c"]), ("Ku", s["ku"])) if on)
        out.write(f"{format_longitude(s['longitude']):>7}  {band:<5} {s['name']}\n")


if __name__ == "__main__":
    main()
