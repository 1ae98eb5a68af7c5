#!/usr/bin/env python3
"""Checks that each folder of src/ includes only the folders below it, and that the libraries
which speak to the machine stay in the folders meant for them."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[1]
LAYERS = re.findall(r"^wendrel_layer\((\w+)", (ROOT / "CMakeLists.txt").read_text(), re.M)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)', re.M)
CONFINED_LIBRARIES = [
    (re.compile(r"Q[A-Zt]"), ("platform/", "system/dialogs/")),
    (re.compile(r"(epoxy|E?GL|curl)/|SDL"), ("platform/",)),
]


def fault_in_include(file, bracket, header):
    if bracket == "<":
        for pattern, homes in CONFINED_LIBRARIES:
            if pattern.match(header) and not file.startswith(homes):
                return f"only {' and '.join(homes)} may include <{header}>"
        return None
    own, other = file.split("/")[0], header.split("/")[0]
    if other not in LAYERS or ".." in header:
        return f'"{header}" is not written as a path from src/'
    if LAYERS.index(other) > LAYERS.index(own):
        return f'"{header}" lies above {own}/'
    return None


def faults():
    for path in sorted((ROOT / "src").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        file = path.relative_to(ROOT / "src").as_posix()
        if file.split("/")[0] not in LAYERS:
            yield f"src/{file}: its folder is not listed in CMakeLists.txt"
            continue
        for bracket, header in INCLUDE.findall(path.read_text()):
            if fault := fault_in_include(file, bracket, header):
                yield f"src/{file}: {fault}"


if __name__ == "__main__":
    sys.exit("\n".join(faults()) or 0)
