"""Fails naming every include of a library's family that its README's order forbids.

  python3 check_families.py <root> <library folder>...

A library whose sources sit by family lists its families in its README.md, bottom to
top, one bullet a family that starts with the family's folder in backquotes
(- `lists/` - ...). A family's files, its tests among them, include headers of the
families listed before it and of its own, the library's root headers and other
libraries' headers; never a header of a family listed after it. Headers are included
by their path from the root (<root>), as every include of the tree names them.

Libraries made of one library per family have their order held by the layer check,
which reads what the compiler resolved; this check serves the libraries whose
families are folders of one library, built together.
"""
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
FAMILY_BULLET = re.compile(r"^- `([A-Za-z0-9_]+)/`")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def families(readme):
    """The family folders the README lists, bottom to top."""
    order = []
    for line in readme.read_text(encoding="utf-8").splitlines():
        match = FAMILY_BULLET.match(line)
        if match:
            order.append(match.group(1))
    return order


def faults(root, library):
    folder = root / library
    readme = folder / "README.md"
    if not readme.is_file():
        return [f"{library}: no README.md lists its families"]
    order = families(readme)
    if not order:
        return [f"{readme.relative_to(root)}: lists no families"]
    found = []
    for family in order:
        if not (folder / family).is_dir():
            found.append(f"{readme.relative_to(root)}: {family}/ is not a folder of {library}")
    rank = {family: index for index, family in enumerate(order)}
    own = pathlib.PurePosixPath(library).parts
    for index, family in enumerate(order):
        for path in sorted((folder / family).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for included in INCLUDE.findall(text):
                parts = pathlib.PurePosixPath(included).parts
                if len(parts) <= len(own) + 1 or parts[:len(own)] != own:
                    continue
                used = parts[len(own)]
                if used in rank and rank[used] > index:
                    found.append(f"{path.relative_to(root)} includes {included}, "
                                 f"of {used}/, which {library}/README.md lists after {family}/")
    return found


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    found = [fault for library in sys.argv[2:] for fault in faults(root, library)]
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
