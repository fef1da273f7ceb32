#!/usr/bin/env python3
"""Lets `apt-get source` reach Debian's archive.

For every enabled `deb` entry of Debian's own archive (an origin of "Debian" in
`apt-cache policy`) that has no `deb-src` twin, writes a `deb-src` entry with the
same address, suites, components and signing key into one file of our own,
/etc/apt/sources.list.d/mirelune-deb-src.sources. Other repositories are left
alone: many publish no sources, and an entry for them would make `apt-get update`
fail. Reads both the one-line format (*.list) and the deb822 format (*.sources).

Prints how many entries it wrote (0 when the file was already as it should be) and
exits 0; exits 1
when apt knows no Debian archive at all (run `apt-get update` first).
"""
import glob
import os
import re
import subprocess
import sys

APT_DIR = "/etc/apt"
OUR_FILE = os.path.join(APT_DIR, "sources.list.d", "mirelune-deb-src.sources")


def debian_sites():
    """(address, suite) pairs whose Release file names Debian as its origin."""
    out = subprocess.run(["apt-cache", "policy"], capture_output=True, text=True, check=True).stdout
    sites = set()
    site = None
    for line in out.splitlines():
        m = re.match(r"\s*-?\d+\s+(\S+://\S+)\s+(\S+?)/\S+\s", line)
        if m:
            site = (m.group(1).rstrip("/"), m.group(2))
            continue
        if site and line.strip().startswith("release ") and ",o=Debian," in line.replace(" ", ","):
            sites.add(site)
            site = None
    return sites


def one_line_entries(path):
    """Entries of a sources.list file: dicts of types, uris, suites, components, signed_by."""
    entries = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            m = re.match(r"(deb|deb-src)\s+(?:\[([^\]]*)\]\s+)?(\S+)\s+(\S+)\s*(.*)", line)
            if not m:
                continue
            options = dict(o.split("=", 1) for o in (m.group(2) or "").split() if "=" in o)
            entries.append(
                {
                    "types": [m.group(1)],
                    "uris": [m.group(3)],
                    "suites": [m.group(4)],
                    "components": m.group(5).split(),
                    "signed_by": options.get("signed-by", ""),
                    "enabled": True,
                }
            )
    return entries


def deb822_entries(path):
    """Entries of a deb822 .sources file (stanzas separated by blank lines)."""
    entries = []
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for stanza in re.split(r"\n\s*\n", text):
        fields = {}
        key = None
        for line in stanza.splitlines():
            if line.startswith("#"):
                continue
            if line[:1].isspace() and key:  # a continued value (a multi-line key block)
                fields[key] += "\n" + line.strip()
                continue
            if ":" in line:
                key, value = line.split(":", 1)
                key = key.strip().lower()
                fields[key] = value.strip()
        if "types" not in fields:
            continue
        entries.append(
            {
                "types": fields["types"].split(),
                "uris": fields.get("uris", "").split(),
                "suites": fields.get("suites", "").split(),
                "components": fields.get("components", "").split(),
                "signed_by": fields.get("signed-by", ""),
                "enabled": fields.get("enabled", "yes").lower() != "no",
            }
        )
    return entries


def all_entries():
    entries = []
    lists = [os.path.join(APT_DIR, "sources.list")] + sorted(
        glob.glob(os.path.join(APT_DIR, "sources.list.d", "*.list"))
    )
    for path in lists:
        if os.path.isfile(path):
            entries += one_line_entries(path)
    for path in sorted(glob.glob(os.path.join(APT_DIR, "sources.list.d", "*.sources"))):
        if path != OUR_FILE:
            entries += deb822_entries(path)
    return entries


def main():
    sites = debian_sites()
    if not sites:
        print("apt knows no Debian archive: run apt-get update first", file=sys.stderr)
        return 1
    entries = [e for e in all_entries() if e["enabled"]]

    def pairs(entry):
        return {(u.rstrip("/"), s) for u in entry["uris"] for s in entry["suites"]}

    have_src = set().union(*(pairs(e) for e in entries if "deb-src" in e["types"]))
    stanzas = []
    for entry in entries:
        if "deb" not in entry["types"]:
            continue
        for uri in entry["uris"]:
            suites = [
                s
                for s in entry["suites"]
                if (uri.rstrip("/"), s) in sites and (uri.rstrip("/"), s) not in have_src
            ]
            if not suites:
                continue
            stanza = ["Types: deb-src", f"URIs: {uri}", f"Suites: {' '.join(suites)}"]
            stanza.append(f"Components: {' '.join(entry['components'])}")
            if entry["signed_by"] and "\n" not in entry["signed_by"]:
                stanza.append(f"Signed-By: {entry['signed_by']}")
            stanzas.append("\n".join(stanza))
            have_src |= {(uri.rstrip("/"), s) for s in suites}
    content = ""
    if stanzas:
        content = (
            "# Source entries for Debian's archive, written by Mirelune's scripts/add-deb-src.py\n"
            "# so that `apt-get source` works; deleting this file is harmless.\n\n"
            + "\n\n".join(stanzas)
            + "\n"
        )
    try:
        with open(OUR_FILE, encoding="utf-8") as f:
            old = f.read()
    except FileNotFoundError:
        old = ""
    if content == old:
        print(0)
        return 0
    if content:
        with open(OUR_FILE, "w", encoding="utf-8") as f:
            f.write(content)
    else:  # the system has its own deb-src entries now
        os.remove(OUR_FILE)
    print(len(stanzas))
    return 0


if __name__ == "__main__":
    sys.exit(main())
