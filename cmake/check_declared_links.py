"""Fails naming every use of a library's symbol by a library that does not link it.

The manifest has one line a library: its name, then the files of its link closure,
its own first, separated by tabs. A symbol that a library leaves undefined is a fault
when another library of the manifest defines it and no file of the closure does.
"""
import subprocess
import sys
from collections import defaultdict

# nm's types of a definition that a linker takes over any other: weak and unique
# symbols (inline functions, template instances) are defined wherever they are used.
STRONG = set("TDBRGSCI")
UNDEFINED = {"U"}
WEAK_UNDEFINED = {"w", "v"}


def symbols(path):
    """The names the file defines, those it defines strongly, and those it leaves undefined."""
    dynamic = ["-D"] if ".so" in path.rsplit("/", 1)[-1] else []
    listing = subprocess.run(["nm", "-g", "-P", *dynamic, path], check=True,
                             capture_output=True, text=True).stdout
    defined, strong, undefined = set(), set(), set()
    for line in listing.splitlines():
        fields = line.split()
        if len(fields) < 2 or fields[0].endswith(":"):
            continue
        name, kind = fields[0], fields[1]
        if kind in UNDEFINED:
            undefined.add(name)
        elif kind not in WEAK_UNDEFINED:
            defined.add(name)
            if kind in STRONG:
                strong.add(name)
    return defined, strong, undefined - defined


def main(manifest_path):
    closures = {}
    for line in open(manifest_path, encoding="utf-8"):
        fields = line.rstrip("\n").split("\t")
        if len(fields) >= 2:
            closures[fields[0]] = fields[1:]
    files = {closure[0]: name for name, closure in closures.items()}
    table = {path: symbols(path) for path in {f for c in closures.values() for f in c}}
    owners = defaultdict(list)
    for path, (_, strong, _) in table.items():
        if path in files:
            for symbol in strong:
                owners[symbol].append(files[path])
    faults = []
    for name, closure in sorted(closures.items()):
        reachable = set().union(*(table[path][0] for path in closure))
        for symbol in sorted(table[closure[0]][2] - reachable):
            if owners.get(symbol):
                faults.append((name, symbol, owners[symbol]))
    if faults:
        names = subprocess.run(["c++filt"], input="\n".join(f[1] for f in faults),
                               capture_output=True, text=True).stdout.splitlines()
        for (name, _, owner), readable in zip(faults, names):
            print(f"{name} uses {readable} of {', '.join(owner)} without linking it")
        sys.exit(1)
    print(f"{len(closures)} libraries use only what they link")


if __name__ == "__main__":
    main(sys.argv[1])
