#!/usr/bin/env python3
"""Checks that the libraries of the program include only what they declare.

A part is a library and the folder its sources come from:
  - app/<...>/CMakeLists.txt with add_library(<name> ...) or add_executable(<name> ...):
    the folder of that file, minus the folders of deeper parts;
  - platform/<folder>: vantrel_platform_<folder>, declared in platform/CMakeLists.txt by
    vantrel_platform_area(<folder> USES ...);
  - engine/: the engine library, Vantrel, whose public headers are included as "vantrel/...".

A part declares the parts it uses with target_link_libraries (USES for the platform). The
check fails when
  - a source of a part includes a header of a part that is not among the parts it declares,
    directly or through them, or
  - the declared parts form a cycle, or
  - a source outside app/ui/**/wx/ (tests: outside tests/app/ui/**/wx/) includes a header of
    the window toolkit (<wx/...>): everything else runs without a display, or
  - the folders inside one part form a cycle of includes (below).

Folders inside a part. Within a folder F of a part (the part's own folder included), F's own
files are one unit and each of its subfolders, with everything below it, is another. An
include from a source in unit X to a header in unit Y of the same F is an edge X -> Y; the
units of F, not deeper folders, are the ends, so a file deep in F/a/b that includes F/c/d.h
makes the edge F/a -> F/c. Each pair of folders has one such F, the deepest folder holding
both, and so each include makes at most one edge. A folder's own files may therefore build on
its subfolders (a facade over them) or its subfolders may build on its own files (a base
they share), not both; sibling folders may depend on each other one way only. A cycle of
such edges fails the check with the folders and, for each edge, one include (file:line).
Files of a deeper part belong to that part, not to its outer one.

  scripts/check-parts.py                 check, print each fault
  scripts/check-parts.py --list          print the parts and what each declares
  scripts/check-parts.py --root <tree>   check another source tree (the script's tests)
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))  # --root replaces it
SOURCE_SUFFIXES = (".cpp", ".h")
ENGINE_PART = "Vantrel"


def cmake_commands(path):
    """The commands of a CMake file as (name, arguments), comments and quotes handled."""
    with open(path, encoding="utf-8") as file:
        text = file.read()
    text = re.sub(r"#[^\n]*", "", text)
    commands = []
    for match in re.finditer(r"([A-Za-z_][A-Za-z0-9_]*)\s*\(", text):
        depth, position = 1, match.end()
        while depth > 0 and position < len(text):
            depth += {"(": 1, ")": -1}.get(text[position], 0)
            position += 1
        arguments = re.findall(r'"[^"]*"|[^\s()]+', text[match.end() : position - 1])
        commands.append((match.group(1), [a.strip('"') for a in arguments]))
    return commands


class Parts:
    def __init__(self):
        self.folder_of = {}  # part name -> folder relative to ROOT
        self.declared = {}  # part name -> set of part names it links

    def add(self, name, folder):
        self.folder_of[name] = folder
        self.declared.setdefault(name, set())

    def owner_of(self, relative_path):
        """The part whose folder holds the path most closely; None outside every part."""
        best = None
        for name, folder in self.folder_of.items():
            if relative_path.startswith(folder + "/") and (
                best is None or len(folder) > len(self.folder_of[best])
            ):
                best = name
        return best

    def reachable(self, name):
        seen, stack = set(), [name]
        while stack:
            for used in self.declared.get(stack.pop(), ()):
                if used not in seen:
                    seen.add(used)
                    stack.append(used)
        return seen

    def cycles(self):
        """Each cycle of the declared graph once, as the list of its parts."""
        found, state, path = [], {}, []

        def visit(name):
            state[name] = "open"
            path.append(name)
            for used in sorted(self.declared.get(name, ())):
                if state.get(used) == "open":
                    found.append(path[path.index(used) :] + [used])
                elif used not in state:
                    visit(used)
            path.pop()
            state[name] = "done"

        for name in sorted(self.declared):
            if name not in state:
                visit(name)
        return found


def read_parts():
    parts = Parts()
    links = []
    for folder, _, files in os.walk(os.path.join(ROOT, "app")):
        if "CMakeLists.txt" not in files:
            continue
        relative = os.path.relpath(folder, ROOT)
        for command, arguments in cmake_commands(os.path.join(folder, "CMakeLists.txt")):
            if command in ("add_library", "add_executable") and arguments:
                parts.add(arguments[0], relative)
            elif command == "target_link_libraries" and arguments:
                links.append((arguments[0], arguments[1:]))
    for command, arguments in cmake_commands(os.path.join(ROOT, "platform", "CMakeLists.txt")):
        if command == "vantrel_platform_area" and arguments:
            name = "vantrel_platform_" + arguments[0]
            parts.add(name, "platform/" + arguments[0])
            uses = arguments[arguments.index("USES") + 1 :] if "USES" in arguments else []
            for used in uses:
                if used == "PACKAGES":
                    break
                parts.declared[name].add("vantrel_platform_" + used)
    parts.add(ENGINE_PART, "engine")
    for name, linked in links:
        if name in parts.declared:
            parts.declared[name].update(l for l in linked if l in parts.folder_of)
    return parts


def included_part(parts, header):
    if header.startswith("vantrel/"):
        return ENGINE_PART
    if header.startswith(("app/", "platform/")):
        return parts.owner_of(header)
    return None


def part_includes(parts, name, folder):
    """The quoted includes of the part's own sources as (source, line number, header), in a
    fixed order; the files of a deeper part are that part's."""
    for directory, subfolders, files in os.walk(os.path.join(ROOT, folder)):
        subfolders.sort()
        for file_name in sorted(files):
            if not file_name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.relpath(os.path.join(directory, file_name), ROOT)
            if parts.owner_of(path) != name:
                continue  # a deeper part's file
            with open(os.path.join(ROOT, path), encoding="utf-8") as source:
                for number, line in enumerate(source, 1):
                    match = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
                    if match:
                        yield path, number, match.group(1)


def check(parts):
    faults = []
    for cycle in parts.cycles():
        faults.append("the parts form a cycle: " + " -> ".join(cycle))
    for name, folder in sorted(parts.folder_of.items()):
        if name == ENGINE_PART:
            continue
        allowed = parts.reachable(name) | {name}
        for path, number, header in part_includes(parts, name, folder):
            used = included_part(parts, header)
            if used is not None and used not in allowed:
                faults.append(f"{path}:{number}: includes {header} of {used}, which {name} does not declare")
    return faults


def own_files(folder):
    """The unit of a folder's own files, as the folder checks name it."""
    return folder + "/*"


def folder_units(part_folder, source, header):
    """The edge an include makes between the units of the deepest folder holding both files,
    as (from, to), or None when both files sit in the same folder."""
    source_folders = os.path.dirname(source).split("/")
    header_folders = os.path.dirname(header).split("/")
    common = 0
    while (
        common < min(len(source_folders), len(header_folders))
        and source_folders[common] == header_folders[common]
    ):
        common += 1
    if common < len(part_folder.split("/")):
        return None  # not inside the part's folder
    if common == len(source_folders) and common == len(header_folders):
        return None
    shared = "/".join(source_folders[:common])

    def unit(folders):
        return own_files(shared) if len(folders) == common else "/".join(folders[: common + 1])

    return unit(source_folders), unit(header_folders)


def strong_components(edges):
    """The strongly connected components of a graph {node: {node: ...}} with more than one
    node, each as a sorted list."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for used in sorted(edges.get(node, ())):
            if used not in index:
                visit(used)
                low[node] = min(low[node], low[used])
            elif used in on_stack:
                low[node] = min(low[node], index[used])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return found


def shortest_cycle(edges, members):
    """A shortest cycle through the first of the members, inside them, as its nodes."""
    start, members = members[0], set(members)
    previous, queue = {start: None}, [start]
    for node in queue:
        for used in sorted(edges.get(node, ())):
            if used == start:
                cycle = [node]
                while previous[cycle[-1]] is not None:
                    cycle.append(previous[cycle[-1]])
                return list(reversed(cycle)) + [start]
            if used in members and used not in previous:
                previous[used] = node
                queue.append(used)
    return [start]


def check_folders(parts):
    """The folder cycles inside each part, one fault per knot of folders."""
    faults = []
    for name, folder in sorted(parts.folder_of.items()):
        edges = {}  # unit -> {unit: first include as "file:line: header"}
        for path, number, header in part_includes(parts, name, folder):
            if parts.owner_of(header) != name:
                continue
            edge = folder_units(folder, path, header)
            if edge is not None:
                edges.setdefault(edge[0], {}).setdefault(edge[1], f"{path}:{number} includes {header}")
        for members in strong_components(edges):
            cycle = shortest_cycle(edges, members)
            lines = [f"the folders of {name} form a cycle: " + " -> ".join(cycle)]
            for start, end in zip(cycle, cycle[1:]):
                lines.append(f"  {start} -> {end}: {edges[start][end]}")
            if len(members) > len(cycle) - 1:
                lines.append("  the cycle is one of those among " + ", ".join(members))
            faults.append("\n".join(lines))
    return faults


TOOLKIT_INCLUDE = re.compile(r'\s*#\s*include\s*[<"]wx/')


def may_include_toolkit(path):
    """Only the window folders app/ui/**/wx/ and their tests include <wx/...>."""
    folders = path.split(os.sep)[:-1]
    if folders[:2] == ["app", "ui"] or folders[:3] == ["tests", "app", "ui"]:
        return "wx" in folders
    return False


def check_toolkit_includes():
    faults = []
    for top in ("app", "platform", "engine", "tests"):
        for directory, _, files in os.walk(os.path.join(ROOT, top)):
            for file_name in sorted(files):
                if not file_name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(directory, file_name), ROOT)
                if may_include_toolkit(path):
                    continue
                with open(os.path.join(ROOT, path), encoding="utf-8") as source:
                    for number, line in enumerate(source, 1):
                        if TOOLKIT_INCLUDE.match(line):
                            faults.append(f"{path}:{number}: includes a window toolkit header outside app/ui/**/wx/")
    return faults


def main():
    global ROOT
    if "--root" in sys.argv[1:]:
        ROOT = os.path.abspath(sys.argv[sys.argv.index("--root") + 1])
    parts = read_parts()
    if "--list" in sys.argv[1:]:
        for name in sorted(parts.folder_of):
            used = ", ".join(sorted(parts.declared[name])) or "-"
            print(f"{name} ({parts.folder_of[name]}): {used}")
        return 0
    faults = check(parts) + check_toolkit_includes() + check_folders(parts)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check-parts: {len(faults)} faults", file=sys.stderr)
        return 1
    print(
        f"check-parts: {len(parts.folder_of)} parts include only what they declare, "
        "without cycles between parts or between the folders inside them"
    )
    return 0


if __name__ == "__main__":
    sys.exit(main())
