#!/usr/bin/env python3
"""The translation check refuses a catalogue that would show the player a
Japanese line or broken markup: each damage below, done to the shipped English
catalogue, must make `catalogue.py check` fail and name the fault, while the
catalogue as shipped passes.

    catalogue_check_test.py CATALOGUE_PY SRC_DIR LANG.po
"""
import subprocess
import sys
import tempfile
from pathlib import Path


def check(tool, src, text):
    with tempfile.TemporaryDirectory() as folder:
        po = Path(folder) / "damaged.po"
        po.write_text(text, encoding="utf-8")
        run = subprocess.run([sys.executable, tool, "check", src, str(po)],
                             capture_output=True, text=True)
        return run.returncode, run.stderr


def entry_of(text, msgid_line):
    """The span of the entry whose msgid line is `msgid_line`, with its comments."""
    at = text.index(msgid_line)
    start = text.rfind("\n\n", 0, at) + 2
    end = text.find("\n\n", at)
    return start, (len(text) if end < 0 else end + 2)


def main(tool, src, po_path):
    shipped = Path(po_path).read_text(encoding="utf-8")
    code, errors = check(tool, src, shipped)
    if code != 0:
        print("the shipped catalogue fails:\n" + errors)
        return 1

    tutorial = 'msgid "$<COLOR:120,120,150>〔部屋の中をクリックすることで、その場所まで移動できます。〕"'
    start, end = entry_of(shipped, tutorial)
    translated = shipped[start:end]
    cases = {
        "a removed entry": (shipped[:start] + shipped[end:], "missing:"),
        "an empty translation": (
            shipped.replace(translated, translated.split("msgstr")[0] + 'msgstr ""\n\n'),
            "not translated:"),
        "markup lost": (shipped.replace("$<COLOR:120,120,150>[Click a spot",
                                        "[Click a spot", 1), "markup differs:"),
        "a line no longer in the game": (
            shipped + '\nmsgid "もう使わない台詞。"\nmsgstr "A line long gone."\n',
            "no longer in the game:"),
        "an entry twice": (shipped + "\n" + translated, "twice:"),
        "a fuzzy entry": (shipped.replace(translated, "#, fuzzy\n" + translated),
                          "marked fuzzy"),
        "an unreadable line": (shipped + "\nmsgctxt?\n", "cannot read"),
    }
    failed = 0
    for name, (text, fault) in cases.items():
        code, errors = check(tool, src, text)
        if code == 0 or fault not in errors:
            print(f"{name}: check gave {code}, expected a fault naming '{fault}':\n{errors}")
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
