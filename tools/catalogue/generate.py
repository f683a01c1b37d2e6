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

The tables name slots and channels, not satellites, so a second stage
(reconcile) makes it one entry a satellite, by these rules:
- a slot label (a family name and a slot, "Astra 19.2E") is dropped where the
  slot holds a satellite of that family (or of the family it was renamed to);
  a family of one satellite ("BRIsat") is that satellite's name;
- satellites out of service before the tables' date are dropped;
- a name joined with "/" is one satellite with two names ("EchoStar 9/Galaxy
  23"), merged into the entry of either name at its slot; one joined with "+"
  is two satellites ("Echostar 10+11"), each merged into its own entry;
- an earlier name of a renamed satellite is merged into its current one.
Every name an entry loses in a merge is kept as one of its aliases.
"""
import os
import re
import subprocess
import sys
import unicodedata

TABLES = "/usr/share/dvb/dvb-s"
PACKAGE = "dtv-scan-tables"

C_BAND_KHZ = (3_700_000, 4_200_000)
KU_BAND_KHZ = (10_700_000, 12_750_000)

FILE_NAME = re.compile(r"^(?P<name>.+?)[-_](?P<deg>\d+(?:\.\d+)?)(?P<side>[EW])$")
TITLE = re.compile(r"^#\s*Channel table for (?P<name>.+?) at [\d.]+\s*°?\s*[EW]\s*$")
FREQUENCY = re.compile(r"^\s*FREQUENCY\s*=\s*(\d+)\s*$")

# Two entries closer than this stand at the same slot (tables round slots
# differently: Astra 4A at 4.8E is the one of the "Sirius 5.0E" table).
SAME_SLOT_DEG = 0.5

# Earlier name -> current name, as the operators renamed them.
RENAMED = {
    "IA 7": "Galaxy 27",
    "Satmex 6": "Eutelsat 113 West A",
}
# Families renamed as a whole: a slot label of the earlier one stands for a
# satellite of the later one.
FAMILY_RENAMED = {"pas": "intelsat", "sirius": "astra", "estrela do sul": "telstar"}
# Families of one satellite: the bare name is that satellite, not a slot.
ONE_SATELLITE = {"BRIsat", "Palapa D", "TurkmenÄlem/MonacoSat"}
# Out of service before the tables were made: their tables outlived them.
RETIRED = {"Intelsat 705", "BrasilSat B1", "BrasilSat B2", "BrasilSat B4", "Telecom 2", "Thaicom 1A"}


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


def folded(name):
    # "Türksat" and "Turksat" are one family.
    plain = unicodedata.normalize("NFKD", name)
    return "".join(c for c in plain if not unicodedata.combining(c)).lower()


def key_of(name):
    return re.sub(r"[^a-z0-9]", "", folded(name))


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
    # A bare family name ("Astra", "Hotbird") stands for the slot, not one
    # satellite; reconcile() names or drops it.
    family = None
    if not re.search(r"\d", name):
        family = name
        name = f"{name} {format_longitude(longitude)}"
    return {"name": name, "titled": title is not None, "longitude": longitude,
            "c": c_band, "ku": ku_band, "transponders": transponders, "family": family}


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
                           "ku": any(t["ku"] for t in same_slot),
                           "family": slot["family"], "aliases": []})
    return [s for s in satellites if s["c"] or s["ku"]]


def same_slot(a, b):
    return abs(a["longitude"] - b["longitude"]) < SAME_SLOT_DEG


def add_alias(satellite, name):
    known = [key_of(satellite["name"])] + [key_of(a) for a in satellite["aliases"]]
    if key_of(name) not in known:
        satellite["aliases"].append(name)


def merge_into(target, names, bands_from):
    for name in names:
        add_alias(target, name)
    target["c"] |= bands_from["c"]
    target["ku"] |= bands_from["ku"]


def entry_named(satellites, name, near, skip):
    for s in satellites:
        if s is not skip and key_of(s["name"]) == key_of(name) and same_slot(s, near):
            return s
    return None


def reconcile(satellites, log):
    kept = []
    for s in satellites:
        family = s["family"]
        if family is None:
            kept.append(s)
            continue
        if family in ONE_SATELLITE:
            s["name"], s["family"] = family, None
            kept.append(s)
            continue
        families = {folded(family)} | {FAMILY_RENAMED.get(folded(family), folded(family))}
        if not any(o["family"] is None and same_slot(o, s) and
                   any(folded(o["name"]).startswith(f + " ") or key_of(o["name"]).startswith(key_of(f))
                       for f in families) for o in satellites):
            log(f"slot label without a satellite of its family, dropped: {s['name']}")
    satellites = [s for s in kept if s["name"] not in RETIRED]

    out = []
    for s in satellites:
        name = s["name"]
        if "/" in name:
            parts = [p.strip() for p in name.split("/")]
            target = next((t for p in parts for t in [entry_named(satellites, p, s, s)] if t), None)
            if target:
                merge_into(target, parts + [name], s)
                continue
            s["name"] = parts[0]
            for alias in parts[1:] + [name]:
                add_alias(s, alias)
            out.append(s)
            continue
        joined = re.match(r"^(?P<prefix>.*?[^\d\s])\s*(?P<first>\d+\w*)\+(?P<second>\d+\w*)$", name)
        if joined:
            for number in (joined["first"], joined["second"]):
                part = f"{joined['prefix']} {number}"
                target = entry_named(satellites, part, s, s)
                if target:
                    merge_into(target, [name], s)
                else:
                    out.append({**s, "name": part, "aliases": [name]})
            continue
        out.append(s)

    satellites = out
    out = []
    renamed_keys = {key_of(k): v for k, v in RENAMED.items()}
    for s in satellites:
        current = renamed_keys.get(key_of(s["name"]))
        if current:
            target = entry_named(satellites, current, s, s)
            if target:
                merge_into(target, [s["name"]] + s["aliases"], s)
                continue
            earlier = s["name"]
            s["name"] = current
            add_alias(s, earlier)
        out.append(s)
    return out


def check_unique(satellites):
    # No name or alias of one entry is a name of another.
    owner = {}
    for index, s in enumerate(satellites):
        key = key_of(s["name"])
        if key in owner:
            sys.exit(f"generate.py: two satellites named {s['name']}")
        owner[key] = index
    for index, s in enumerate(satellites):
        for alias in s["aliases"]:
            if owner.get(key_of(alias), index) != index:
                sys.exit(f"generate.py: the alias {alias} of {s['name']} names another satellite")


def catalogue_date(version):
    found = re.search(r"git(\d{4})(\d{2})(\d{2})", version)
    return f"{found[1]}-{found[2]}-{found[3]}" if found else "unknown"


def main():
    tables = []
    folder = sys.argv[1] if len(sys.argv) > 1 else TABLES
    for file_name in sorted(os.listdir(folder)):
        table = read_table(os.path.join(folder, file_name), file_name)
        if table:
            tables.append(table)
    satellites = reconcile(merge(tables), lambda text: print(f"generate.py: {text}", file=sys.stderr))
    satellites.sort(key=lambda s: (-s["longitude"], s["name"].lower()))
    check_unique(satellites)
    version = package_version()
    out = sys.stdout
    out.write(f"# Source: the DVB-S tables of Debian's {PACKAGE} package, version {version}\n")
    out.write(f"# Date: {catalogue_date(version)}\n")
    out.write("#\n")
    out.write("# Satellite catalogue: one satellite a line.\n")
    out.write("# Fields: orbital longitude (97.0W, 61.5E, or signed degrees, east positive),\n")
    out.write("# band (C, Ku or C,Ku), optionally i=DEG (the orbit's inclination in degrees;\n")
    out.write("# above 0.5 marks a satellite as inclined), then the name: the rest of the line,\n")
    out.write("# where \" | \" parts the satellite's other names (earlier or combined ones)\n")
    out.write("# from its current one. Lines starting with # are comments.\n")
    out.write("#\n")
    out.write(f"# Made by tools/catalogue/generate.py from the DVB-S tables of Debian's {PACKAGE}\n")
    out.write(f"# package (LGPL-2.1+): the orbital positions and transponder frequencies\n")
    out.write("# (C band 3.7-4.2 GHz, Ku band 10.7-12.75 GHz), one entry a satellite.\n")
    out.write(f"# {len(satellites)} satellites, east to west.\n")
    for s in satellites:
        band = ",".join(b for b, on in (("C", s["c"]), ("Ku", s["ku"])) if on)
        names = " | ".join([s["name"]] + s["aliases"])
        out.write(f"{format_longitude(s['longitude']):>7}  {band:<5} {names}\n")


if __name__ == "__main__":
    main()
