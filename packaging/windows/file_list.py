"""Writes the NSIS include that installs and removes the files of a folder.

    file_list.py FOLDER OUT.nsh

OUT.nsh defines the macros InstallFiles (each file of FOLDER put in the same
place under $INSTDIR) and RemoveFiles (each of those files deleted, then each
folder removed when it is empty, deepest first), and SIZE_KB, what the files
take. The uninstaller so removes exactly what the installer put there.
"""

import pathlib
import sys


def windows(relative):
    return str(relative).replace("/", "\\")


def main():
    folder, out = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2])
    files = sorted(p for p in folder.rglob("*") if p.is_file())
    folders = {parent for p in files for parent in p.parents if folder in parent.parents}
    for name in [folder, *files]:
        # Each name goes between double quotes, where NSIS also reads $ as its own.
        if '"' in str(name) or "$" in str(name):
            sys.exit(f"file_list.py: cannot name {name} in the installer")
    lines = ["!macro InstallFiles"]
    current = None
    for path in files:
        relative = path.relative_to(folder)
        if relative.parent != current:
            current = relative.parent
            target = "$INSTDIR" if str(current) == "." else f"$INSTDIR\\{windows(current)}"
            lines.append(f'  SetOutPath "{target}"')
        lines.append(f'  File "{path}"')
    lines.append("!macroend")
    lines.append("!macro RemoveFiles")
    for path in files:
        lines.append(f'  Delete "$INSTDIR\\{windows(path.relative_to(folder))}"')
    for sub in sorted(folders, key=lambda p: len(p.parts), reverse=True):
        lines.append(f'  RMDir "$INSTDIR\\{windows(sub.relative_to(folder))}"')
    lines.append("!macroend")
    size = sum(p.stat().st_size for p in files)
    lines.append(f"!define SIZE_KB {(size + 1023) // 1024}")
    out.write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
