#!/usr/bin/env python3
"""Every include of another folder follows a CMake link.

    python3 tools/check-includes.py BUILD_DIR

reads BUILD_DIR/target-map.txt (written by cmake/libraries.cmake) and every
source and header of the tree. A file belongs to the targets that list it, a
header also to those that list its .cpp (list a header without a .cpp among
its library's sources; one not listed belongs to the targets of its folder
that include it). An include of a listed header, or of an unlisted one of
another folder, is allowed when a target of the including file is, or reaches through its links,
a target that owns the header, as the compiler sees include directories: a
library's own links, then the PUBLIC links of those, and so on. The compiler
already refuses a folder that is not linked at all; this also catches a
header of the right folder but another library, and a header that compiles
only because the file that includes it happens to link more.
Exit status 1 with one line per wrong include; 0 when all are right.
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
LINK_ONLY = re.compile(r"^\$<LINK_ONLY:(.*)>$")


def split(field):
    return [item for item in field.split(";") if item]


def read_targets(build_dir, root):
    """name -> {folder, sources (paths relative to root), links, usage}."""
    targets = {}
    with open(os.path.join(build_dir, "target-map.txt"), encoding="utf-8") as table:
        for line in table:
            name, kind, folder, sources, links, usage = (line.rstrip("\n").split("\t") + [""] * 6)[:6]
            files = []
            for source in split(sources):
                path = os.path.normpath(os.path.join(root, folder, source))
                if path.startswith(build_dir + os.sep):  # made at build time
                    path = os.path.join(root, os.path.relpath(path, build_dir))
                if path.startswith(root + os.sep):
                    files.append(os.path.relpath(path, root))
            # A PRIVATE link of a static library reaches its users only as
            # $<LINK_ONLY:...>, which gives them no include directory.
            public = [item for item in split(usage) if not LINK_ONLY.match(item)]
            targets[name] = {"folder": folder, "sources": files, "links": split(links), "usage": public}
    return targets


def reachable(targets):
    """name -> the targets whose include directories it sees."""
    usage_memo = {}

    def usage(name):
        if name not in usage_memo:
            usage_memo[name] = {name}
            for item in targets.get(name, {}).get("usage", []):
                if item in targets:
                    usage_memo[name] |= usage(item)
        return usage_memo[name]

    seen = {}
    for name, target in targets.items():
        seen[name] = set(usage(name))
        for item in target["links"]:
            if item in targets:
                seen[name] |= usage(item)
    return seen


def includes_of(root, path):
    found = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match:
                found.append((number, match.group(1)))
    return found


def main():
    if len(sys.argv) != 2:
        print("usage: check-includes.py BUILD_DIR", file=sys.stderr)
        return 2
    root = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
    build_dir = os.path.realpath(sys.argv[1])
    targets = read_targets(build_dir, root)
    sees = reachable(targets)

    # A file belongs to the targets that list it; a header also to those
    # that list its .cpp (a source made at build time counts as in the
    # folder of its target).
    owners = defaultdict(set)  # file -> targets
    for name, target in targets.items():
        for source in target["sources"]:
            owners[source].add(name)
            stem, extension = os.path.splitext(source)
            if extension == ".cpp" and os.path.exists(os.path.join(root, stem + ".h")):
                owners[stem + ".h"].add(name)
    listed = set(owners)

    # Other headers belong to the targets of their folder whose files include
    # them, until nothing more is learnt.
    folder_of = os.path.dirname
    includes = {}
    changed = True
    while changed:
        changed = False
        for path in list(owners):
            if path not in includes:
                includes[path] = includes_of(root, path) if os.path.exists(os.path.join(root, path)) else []
            for _, header in includes[path]:
                if header in listed or folder_of(header) != folder_of(path):
                    continue
                if os.path.exists(os.path.join(root, header)) and not owners[path] <= owners[header]:
                    owners[header] |= owners[path]
                    changed = True

    folder_targets = defaultdict(set)
    for name, target in targets.items():
        for source in target["sources"]:
            folder_targets[folder_of(source)].add(name)

    wrong = []
    for path in sorted(owners):
        for number, header in includes[path]:
            if "/" not in header or not os.path.exists(os.path.join(root, header)):
                continue  # a system header, or one made at build time
            if header in listed:
                wanted = owners[header]
            elif folder_of(header) != folder_of(path):
                wanted = owners.get(header) or folder_targets.get(folder_of(header), set())
            else:
                continue
            for name in sorted(owners[path]):
                if not sees[name] & wanted:
                    wrong.append(f"{path}:{number}: includes {header} (of {', '.join(sorted(wanted)) or 'no target'}),"
                                 f" but {name} does not link it")
    for line in wrong:
        print(line, flush=True)
    if wrong:
        print(f"{len(wrong)} include(s) that do not follow a link", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
