#!/usr/bin/env python3
"""The layers of src/: which folder may include which, as the table under
"## Layers" in docs/architecture.md sets it out.

    check_layers.py check SRC_DIR ARCHITECTURE_MD
        Reads every #include of the .h and .cpp files under SRC_DIR and names,
        file and line, each one the table does not allow: a folder included
        from one listed above it, or from one whose row does not list it; a
        header from outside the C++ standard library in a folder whose row does
        not admit it; a folder missing from the table. Exit code 1 on any.

    check_layers.py graph SRC_DIR
        The folder graph as the includes draw it, table or not: the include
        lines from each folder to each other one, and the pairs of folders
        that reach each other, directly or through others.

The table's rows are in order from the bottom layer up. Its columns are, by
their headings: "Folder" (`kit/`), "May include" (`above`: every folder in
the rows above; else the folders named, such as `kit/`, `app/`; else nothing)
and "Other headers": what a folder may include from outside the C++ standard
library, any of `SDL` (SDL2 and its libraries), `fontconfig` and `system` (any
other header: the operating system's, the compiler's).
"""
import itertools
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')

# The headers of the C++20 standard library, with the C library's as <cname>.
STANDARD = set("""
algorithm any array atomic barrier bit bitset charconv chrono codecvt compare
complex concepts condition_variable coroutine deque exception execution expected
filesystem format forward_list fstream functional future initializer_list iomanip
ios iosfwd iostream istream iterator latch limits list locale map memory
memory_resource mutex new numbers numeric optional ostream queue random ranges
ratio regex scoped_allocator semaphore set shared_mutex source_location span
sstream stack stdexcept stop_token streambuf string string_view syncstream
system_error thread tuple type_traits typeindex typeinfo unordered_map
unordered_set utility valarray variant vector version
cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp
csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
cwctype
""".split())
HEADER_KINDS = ("SDL", "fontconfig", "system")


def header_kind(name):
    """None for the standard library, else the kind the table admits it by."""
    if name in STANDARD:
        return None
    if name.startswith("SDL"):
        return "SDL"
    if name.startswith("fontconfig/"):
        return "fontconfig"
    return "system"


def folders_of(src):
    return sorted(p.name for p in src.iterdir() if p.is_dir())


def includes(src):
    """(file, line number, quoted or angled, target) for every #include."""
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        lines = path.read_text(encoding="utf-8").splitlines()
        for number, line in enumerate(lines, 1):
            found = INCLUDE.match(line)
            if found:
                yield path, number, found.group(1) == '"', found.group(2)


def target_folder(src, path, quoted, target, folders):
    """The src/ folder a quoted include names, or None for an outside header."""
    if not quoted:
        return None
    first = target.split("/")[0]
    if "/" in target and first in folders:
        return first
    if (path.parent / target).is_file():
        return path.relative_to(src).parts[0]
    return None


class TableError(Exception):
    pass


def read_table(markdown):
    """[(folder, set of folders it may include, set of header kinds)], bottom up."""
    section = re.search(r"^## Layers\s*$(.*?)(?=^## |\Z)", markdown, re.M | re.S)
    if not section:
        raise TableError('no "## Layers" section')
    rows = [line.strip() for line in section.group(1).splitlines()
            if line.strip().startswith("|")]
    if len(rows) < 3:
        raise TableError("no table under ## Layers")
    cells = [[c.strip() for c in row.strip("|").split("|")] for row in rows]
    heads = [h.lower() for h in cells[0]]
    try:
        col_folder = heads.index("folder")
        col_include = heads.index("may include")
        col_headers = heads.index("other headers")
    except ValueError:
        raise TableError('the table needs the columns "Folder", "May include" and '
                         f'"Other headers"; it has {cells[0]}')
    layers = []
    for row in cells[2:]:
        if len(row) != len(heads):
            raise TableError(f"a row with {len(row)} cells: {row}")
        name = re.fullmatch(r"`([a-z_]+)/`", row[col_folder])
        if not name:
            raise TableError(f"not a folder: {row[col_folder]}")
        folder = name.group(1)
        above = [f for f, _, _ in layers]
        named = re.findall(r"`([a-z_]+)/`", row[col_include])
        if named:
            for other in named:
                if other not in above:
                    raise TableError(f"{folder}/ may include {other}/, which is not above it")
            allowed = set(named)
        elif re.search(r"\babove\b", row[col_include]):
            allowed = set(above)
        else:
            allowed = set()
        kinds = set(re.findall(r"`([A-Za-z]+)`", row[col_headers]))
        unknown = kinds - set(HEADER_KINDS)
        if unknown:
            raise TableError(f"{folder}/: unknown kinds of header {sorted(unknown)}")
        layers.append((folder, allowed, kinds))
    return layers


def check(src, architecture):
    try:
        layers = read_table(architecture.read_text(encoding="utf-8"))
    except TableError as error:
        print(f"{architecture}: {error}", file=sys.stderr)
        return 1
    order = [f for f, _, _ in layers]
    rules = {f: (allowed, kinds) for f, allowed, kinds in layers}
    folders = folders_of(src)
    faults = []
    for folder in folders:
        if folder not in rules:
            faults.append(f"{src / folder}/: a folder the table in {architecture} does not list")
    for folder in order:
        if folder not in folders:
            faults.append(f"{architecture}: the table lists {folder}/, which {src} does not have")
    for path, number, quoted, target in includes(src):
        folder = path.relative_to(src).parts[0]
        if folder not in rules:
            continue
        allowed, kinds = rules[folder]
        shown = f'"{target}"' if quoted else f"<{target}>"
        where = f"{path}:{number}: includes {shown}"
        other = target_folder(src, path, quoted, target, folders)
        if other is not None:
            if other == folder or other in allowed:
                continue
            if other not in rules:
                faults.append(f"{where}: {other}/ is not in the table")
            elif order.index(other) > order.index(folder):
                faults.append(f"{where}: {other}/ is above {folder}/ in the table; "
                              "a folder includes only folders below it")
            else:
                faults.append(f"{where}: {folder}/ may include only "
                              + (", ".join(f"{f}/" for f in order if f in allowed) or "no folder"))
            continue
        kind = header_kind(target)
        if kind is not None and kind not in kinds:
            faults.append(f"{where}: a header outside the standard library ({kind}), "
                          f"which {folder}/ may not include")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"{len(faults)} fault(s) against the layers of {architecture}", file=sys.stderr)
        return 1
    return 0


def graph(src):
    folders = folders_of(src)
    counts = {}
    for path, _, quoted, target in includes(src):
        folder = path.relative_to(src).parts[0]
        other = target_folder(src, path, quoted, target, folders)
        if other is not None and other != folder:
            counts[folder, other] = counts.get((folder, other), 0) + 1
    reach = {f: {t for (s, t) in counts if s == f} for f in folders}
    changed = True
    while changed:
        changed = False
        for f in folders:
            more = set().union(*(reach[t] for t in reach[f])) - reach[f]
            if more:
                reach[f] |= more
                changed = True
    width = max(len(f) for f in folders)
    print("Include lines from each folder (rows) to each other one (columns):")
    print(" " * width + "".join(f"{f[:7]:>8}" for f in folders))
    for f in folders:
        print(f"{f:<{width}}" + "".join(
            f"{(counts.get((f, t), '') if t != f else '.'):>8}" for t in folders))
    pairs = [(a, b) for a, b in itertools.combinations(folders, 2)
             if b in reach[a] and a in reach[b]]
    total = len(folders) * (len(folders) - 1) // 2
    print(f"\nPairs of folders that reach each other: {len(pairs)} of {total}")
    for a, b in pairs:
        direct = [f"{a}->{b}"] * ((a, b) in counts) + [f"{b}->{a}"] * ((b, a) in counts)
        print(f"  {a} <-> {b}" + (f"  (directly: {', '.join(direct)})" if direct else ""))
    print(f"Include lines between folders: {sum(counts.values())} "
          f"over {len(counts)} ordered pairs")
    return 0


def main(argv):
    if len(argv) == 4 and argv[1] == "check":
        return check(Path(argv[2]), Path(argv[3]))
    if len(argv) == 3 and argv[1] == "graph":
        return graph(Path(argv[2]))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
