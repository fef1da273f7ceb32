#!/usr/bin/env python3
"""The game's lines and their translations.

Every line the player reads is written in Japanese in the game's sources, as a
string literal; a translation is a gettext catalogue (content/lang/<lang>.po)
keyed by the Japanese line. This tool finds the lines, writes the template a
translator starts from, checks a catalogue against the sources and compiles
it for the game.

    catalogue.py pot SRC_DIR OUT.pot          the template of every line
    catalogue.py check SRC_DIR LANG.po        is every line there, none stale,
                                              markup kept, nothing empty?
    catalogue.py build SRC_DIR LANG.po OUT.mo check, then compile with msgfmt

A line is any string literal in SRC_DIR/**/*.cpp with a character outside
ASCII, but for the font face names below; literals side by side are one.
"""
import re
import subprocess
import sys
from pathlib import Path

# Literals with Japanese in them that are not lines to translate: a font face,
# the arrows of the settings panel, and the language's own name in its list.
NOT_LINES = {"メイリオ", "◀", "▶", "日本語"}

_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
_ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}
_TAG = re.compile(r"\$<[^>]*>")


def _unescape(text: str) -> str:
    return re.sub(r"\\(.)", lambda m: _ESCAPES.get(m.group(1), m.group(1)), text)


def _literals(code: str):
    """The string literals of C++ code, those side by side joined."""
    # Comments hold no lines.
    code = re.sub(r"//[^\n]*|/\*.*?\*/", lambda m: " " * len(m.group(0)), code, flags=re.S)
    pieces, end = [], None
    for m in _LITERAL.finditer(code):
        if pieces and code[end:m.start()].strip() == "":
            pieces[-1] += _unescape(m.group(1))
        else:
            pieces.append(_unescape(m.group(1)))
        end = m.end()
    return pieces


# The story's files first, in the order it is played, then the rest by name.
_STORY_ORDER = ["stage1_daytime", "stage1_night", "stage2_daytime", "stage2_night",
                "stage2_fatality", "stage3_daytime", "stage3_night", "stage3_fatality",
                "stage4_daytime", "stage4_night", "stage5_daytime", "stage5_night",
                "stage5_fatality"]


def _file_order(path: Path):
    stem = path.stem
    return (_STORY_ORDER.index(stem), "") if stem in _STORY_ORDER else (len(_STORY_ORDER), str(path))


def source_lines(src: Path):
    """Every line, once, in order of first appearance: (line, file)."""
    seen, lines = set(), []
    for path in sorted(src.rglob("*.cpp"), key=_file_order):
        for text in _literals(path.read_text(encoding="utf-8")):
            if text in NOT_LINES or text in seen or all(ord(c) < 128 for c in text):
                continue
            seen.add(text)
            lines.append((text, str(path.relative_to(src.parent))))
    return lines


def markup(line: str):
    """The markup tags of a line, in order."""
    return _TAG.findall(line)


def _quote(text: str) -> str:
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def write_pot(src: Path, out: Path) -> None:
    parts = ['msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n']
    for line, where in source_lines(src):
        parts.append(f"#: {where}\nmsgid {_quote(line)}\nmsgstr \"\"\n")
    out.write_text("\n".join(parts), encoding="utf-8")


def read_po(path: Path):
    """The entries of a catalogue: [(msgid, msgstr, line number, fuzzy)], header
    left out. A fuzzy entry is one a tool guessed and nobody has checked since."""
    entries, field, start, fuzzy = [], None, 0, False
    current = {"msgid": None, "msgstr": None}

    def finish():
        if current["msgid"] is not None and current["msgid"] != "":
            entries.append((current["msgid"], current["msgstr"] or "", start, fuzzy))
        current["msgid"] = current["msgstr"] = None

    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if line.startswith("#,"):
            finish()
            fuzzy = "fuzzy" in line
            continue
        if not line or line.startswith("#"):
            continue
        if line.startswith("msgid "):
            if current["msgid"] is not None:
                finish()
                fuzzy = False
            field, start = "msgid", number
            current["msgid"] = _unescape(line[len("msgid "):].strip()[1:-1])
        elif line.startswith("msgstr "):
            field = "msgstr"
            current["msgstr"] = _unescape(line[len("msgstr "):].strip()[1:-1])
        elif line.startswith('"') and field:
            current[field] += _unescape(line[1:-1])
        else:
            raise ValueError(f"{path}:{number}: cannot read: {raw}")
    finish()
    return entries


def problems(src: Path, po: Path):
    """What is wrong with a catalogue, one message each; empty when nothing."""
    wanted = [line for line, _ in source_lines(src)]
    try:
        entries = read_po(po)
    except (OSError, ValueError) as error:
        return [str(error)]
    found, faults = {}, []
    for msgid, msgstr, number, fuzzy in entries:
        if msgid in found:
            faults.append(f"{po}:{number}: twice: {msgid}")
        found[msgid] = msgstr
        if msgid not in wanted:
            faults.append(f"{po}:{number}: no longer in the game: {msgid}")
        elif not msgstr:
            faults.append(f"{po}:{number}: not translated: {msgid}")
        elif fuzzy:
            # The compiler leaves fuzzy entries out: the game would show Japanese.
            faults.append(f"{po}:{number}: marked fuzzy, to be checked: {msgid}")
        elif markup(msgstr) != markup(msgid):
            faults.append(f"{po}:{number}: markup differs: {markup(msgid)} -> {markup(msgstr)}")
    for line in wanted:
        if line not in found:
            faults.append(f"{po}: missing: {line}")
    return faults


def build(src: Path, po: Path, out: Path) -> None:
    faults = problems(src, po)
    if faults:
        raise SystemExit("catalogue refused:\n  " + "\n  ".join(faults))
    out.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["msgfmt", "--no-hash", "-o", str(out), str(po)], check=True)


def main(argv) -> int:
    if len(argv) >= 3 and argv[0] == "pot":
        write_pot(Path(argv[1]), Path(argv[2]))
    elif len(argv) >= 3 and argv[0] == "check":
        faults = problems(Path(argv[1]), Path(argv[2]))
        for fault in faults:
            print(fault, file=sys.stderr)
        return 1 if faults else 0
    elif len(argv) >= 4 and argv[0] == "build":
        build(Path(argv[1]), Path(argv[2]), Path(argv[3]))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
