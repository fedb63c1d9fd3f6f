#!/usr/bin/python3
"""Checks a machine-readable copyright file (DEP-5) against the source tree.

Usage: check-copyright.py COPYRIGHT SOURCE-FOLDER

Beyond what lintian can see in a binary package: the file parses strictly;
every Files pattern names at least one file of the source tree; every
license it names (in the header, a Files paragraph or a License field's
expression) has its text, in place or in a standalone License paragraph;
and every standalone License paragraph is named somewhere. Prints each
fault and fails if there is one.
"""

import fnmatch
import os
import re
import subprocess
import sys

from debian.copyright import Copyright


def source_files(folder):
    """The files of the source tree, relative to it: git's list in a checkout."""
    try:
        out = subprocess.run(["git", "-C", folder, "ls-files", "-z"], check=True, capture_output=True).stdout
        files = [f for f in out.decode().split("\0") if f]
        if files:
            return files
    except (OSError, subprocess.CalledProcessError):
        pass
    files = []
    for root, dirs, names in os.walk(folder):
        dirs[:] = [d for d in dirs if not d.startswith(".") and not d.startswith("build")]
        files += [os.path.relpath(os.path.join(root, n), folder) for n in names]
    return files


def names_in(synopsis):
    """The license short names in a License field's first line ("A and B or C")."""
    return [n.strip() for n in re.split(r"\s+(?:and|or)\s+|,\s*", synopsis) if n.strip()]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    path, folder = sys.argv[1], sys.argv[2]
    faults = []
    with open(path, encoding="utf-8") as f:
        try:
            copyright = Copyright(f, strict=True)
        except Exception as e:  # the parser's own errors name the fault
            sys.exit(f"{path}: not a valid machine-readable copyright file: {e}")

    files = source_files(folder)
    standalone = {}
    for paragraph in copyright.all_license_paragraphs():
        license = paragraph.license
        if not license.text.strip():
            faults.append(f"the License paragraph {license.synopsis!r} has no text")
        if license.synopsis in standalone:
            faults.append(f"two License paragraphs for {license.synopsis!r}")
        standalone[license.synopsis] = license

    named = set()

    def need(license, where):
        for name in names_in(license.synopsis):
            named.add(name)
            # A single license may carry its text in place.
            if name not in standalone and not (name == license.synopsis and license.text.strip()):
                faults.append(f"{where}: the license {name!r} has neither its text there nor a License paragraph")

    if copyright.header.license is not None:
        need(copyright.header.license, "the header")
    for paragraph in copyright.all_files_paragraphs():
        where = "Files: " + " ".join(paragraph.files)
        for pattern in paragraph.files:
            # In these patterns * and ? match across folders too.
            if not fnmatch.filter(files, pattern):
                faults.append(f"{where}: {pattern!r} names no file of the source tree")
        if paragraph.license is None:
            faults.append(f"{where}: no License field")
        else:
            need(paragraph.license, where)
    for name in standalone:
        if name not in named:
            faults.append(f"the License paragraph {name!r} is named nowhere")

    for fault in faults:
        print(f"{path}: {fault}", file=sys.stderr)
    if faults:
        sys.exit(1)
    print(f"{path}: {len(list(copyright.all_files_paragraphs()))} Files paragraphs, "
          f"{len(standalone)} License paragraphs, all in order")


if __name__ == "__main__":
    main()
