#!/usr/bin/env python3
"""Checks that each folder of src/ includes only the folders below it, and that the libraries
which speak to the machine stay in the folders meant for them. The tests, their fixtures and the
benchmarks of a folder are held to the same order: they see that folder and those below it."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[1]
LAYERS = re.findall(r"^wendrel_layer\((\w+)", (ROOT / "CMakeLists.txt").read_text(), re.M)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)', re.M)
FUZZ_TARGET = re.compile(r"^FUZZ_TARGET\((\w+), (\w+)\)", re.M)
QT = re.compile(r"Q[A-Zt]")
MACHINE = re.compile(r"(epoxy|E?GL|curl)/|SDL")
OPENGL = re.compile(r"epoxy/")

# Where each library of the machine may be included, as paths from the project's root.
CONFINED_LIBRARIES = [
    (QT, ("src/platform/", "src/system/dialogs/", "tests/platform/", "tests/support/platform/",
          "tests/system/dialogs/", "tests/support/system/dialogs/")),
    (MACHINE, ("src/platform/", "tests/platform/", "tests/support/platform/")),
    # Benchmarks weigh the device against bare OpenGL, and link it for that.
    (OPENGL, ("bench/",)),
]


class Source:
    """A file to check: where it lies, the highest folder of src/ it may see, and the folders
    outside src/ and tests/support/ it may include from."""

    def __init__(self, path, layer, also=()):
        self.path = path
        self.name = path.relative_to(ROOT).as_posix()
        self.layer = layer
        self.also = also


def machine_fault(source, header):
    matches = [homes for pattern, homes in CONFINED_LIBRARIES if pattern.match(header)]
    if matches and not any(source.name.startswith(homes) for homes in matches):
        return f"<{header}> is for {', '.join(matches[0])} only"
    return None


def folder_fault(source, header):
    """A fault in a quoted include, or None."""
    parts = header.split("/")
    if ".." in parts or parts[0] not in LAYERS + ["support"] + list(source.also):
        # A file beside this one, or reached from it: it must lie in the same tree of tests.
        if source.name.startswith("src/"):
            return f'"{header}" is not written as a path from src/'
        beside = (source.path.parent / header).resolve()
        if not beside.is_file():
            return f'"{header}" is neither beside it nor a path from src/ or tests/'
        return layer_fault(source, header, owner(beside))
    if parts[0] == "support":
        if len(parts) < 3 or parts[1] not in LAYERS:
            return f'"{header}" names no fixtures of a folder of src/'
        return layer_fault(source, header, parts[1])
    if parts[0] in source.also:
        return None
    return layer_fault(source, header, parts[0])


def layer_fault(source, header, other):
    if other is None:
        return f'"{header}" lies outside the folders it may use'
    if LAYERS.index(other) > LAYERS.index(source.layer):
        return f'"{header}" lies above {source.layer}/'
    return None


def owner(path):
    """The folder of src/ that a file in the tree belongs to, or None."""
    parts = path.relative_to(ROOT).parts
    if parts[0] == "src" or parts[0] == "bench":
        return parts[1] if parts[1] in LAYERS else None
    if parts[0] == "tests":
        folder = parts[2] if parts[1] == "support" else parts[1]
        return folder if folder in LAYERS else None
    return None


def sources_in(folder, layer_of):
    for path in sorted((ROOT / folder).rglob("*")):
        if path.suffix in (".h", ".cpp"):
            yield path, layer_of(path)


def fuzz_layers():
    """The folder of src/ that each fuzz target needs; the harness needs corex."""
    table = (ROOT / "tests/fuzz/targets.def").read_text()
    return dict(FUZZ_TARGET.findall(table))


def sources():
    for path, layer in sources_in("src", lambda path: owner(path)):
        yield path, layer, ()
    for path, layer in sources_in("bench", lambda path: owner(path)):
        yield path, layer, ()
    targets = fuzz_layers()
    for path in sorted((ROOT / "tests").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(ROOT / "tests").parts[0]
        if folder == "fuzz":
            yield path, targets.get(path.stem, "corex") if path.parent.name == "targets" else (
                "corex"), ("fuzz",)
        elif folder == "data_compiler":
            yield path, "corex", ("data_compiler",)
        else:
            yield path, owner(path), ()


def faults():
    for path, layer, also in sources():
        source = Source(path, layer, also)
        if layer is None:
            yield f"{source.name}: its folder is not listed in CMakeLists.txt"
            continue
        for bracket, header in INCLUDE.findall(path.read_text()):
            fault = machine_fault(source, header) if bracket == "<" else folder_fault(source,
                                                                                      header)
            if fault:
                yield f"{source.name}: {fault}"


if __name__ == "__main__":
    sys.exit("\n".join(faults()) or 0)
