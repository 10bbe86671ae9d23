"""Fails naming every use of a library against the order of the tree's layers.

The order file lists every library of the tree bottom to top, one level a line. A
token ending in '/' names a folder, and the library names after it are the libraries
made from that folder, bottom to top; two folders on one line stand side by side and
use nothing of each other. A folder inside another listed folder is one of its
families: it may use the families listed before it and its parent's own headers, and
only its parent's families see its headers.

The manifest, written by the build, has one line a fact, fields separated by tabs:
"library" name type folder; "links" name and the libraries it declares; "closure" name
and the libraries its links bring, itself first; "objects" name and its object files.

A library may use what a library at or below it in the order holds. The check reads
what the compiler and the linker read, not the sources' text:
- every header the compiler resolved for the library's objects (ninja's dependency
  log), whatever spelling or macro named it;
- every library it declares it links;
- every symbol its objects leave undefined that a library of the order defines; and a
  library that is linked (static or shared) finds each such symbol in what its links
  bring, so that it links alone.
"""
import argparse
import os
import subprocess
import sys
from collections import defaultdict

# nm's types of a definition that a linker takes over any other: weak and unique
# symbols (inline functions, template instances) are defined wherever they are used.
STRONG = set("TDBRGSCI")
UNDEFINED = {"U"}
WEAK_UNDEFINED = {"w", "v"}
LINKED_TYPES = {"STATIC_LIBRARY", "SHARED_LIBRARY", "MODULE_LIBRARY"}


class Order:
    """Where each folder and library stands."""

    def __init__(self, path):
        self.path = path
        self.level = {}  # folder -> level
        self.position = {}  # library -> (level, index in its folder)
        self.folder_of = {}  # library -> folder
        self.faults = []
        for number, line in enumerate(open(path, encoding="utf-8"), 1):
            tokens = line.split("#", 1)[0].split()
            if not tokens:
                continue
            level = len(set(self.level.values()))
            folder = None
            for token in tokens:
                if token.endswith("/"):
                    folder = token.rstrip("/")
                    if folder in self.level:
                        self.faults.append(f"{path}:{number}: {folder}/ is listed twice")
                    self.level[folder] = level
                elif folder is None:
                    self.faults.append(f"{path}:{number}: {token} follows no folder")
                else:
                    if token in self.position:
                        self.faults.append(f"{path}:{number}: {token} is listed twice")
                    index = sum(1 for f in self.folder_of.values() if f == folder)
                    self.position[token] = (level, index)
                    self.folder_of[token] = folder

    def folder_holding(self, path):
        """The deepest listed folder holding the path (relative to the root), or None."""
        while path:
            path = os.path.dirname(path)
            if path in self.level:
                return path
        return "" if "" in self.level else None

    def parent(self, folder):
        return self.folder_holding(folder) if folder else None

    def may_see(self, user, owner):
        """Whether the folder `user` may include a header of the folder `owner`."""
        if owner == user or self._is_ancestor(owner, user):
            return True
        owner_parent = self.parent(owner)
        # Another library's families are its own business.
        if owner_parent is not None and not self._within(user, owner_parent):
            return False
        return self.level[owner] < self.level[user]

    def may_use(self, user, used):
        """Whether the library `user` may link or call the library `used`."""
        user_folder, used_folder = self.folder_of[user], self.folder_of[used]
        if user_folder == used_folder:
            return self.position[used][1] <= self.position[user][1]
        if self._is_ancestor(used_folder, user_folder):
            return True
        # Another library's family is used as part of that library.
        used_parent = self.parent(used_folder)
        if used_parent is not None and not self._within(user_folder, used_parent):
            used_folder = used_parent
        return self.level[used_folder] < self.level[user_folder]

    @staticmethod
    def _is_ancestor(folder, inner):
        return folder == "" or inner.startswith(folder + "/")

    def _within(self, folder, outer):
        return folder == outer or self._is_ancestor(outer, folder)


def read_manifest(path):
    libraries, links, closures, objects = {}, {}, {}, {}
    for line in open(path, encoding="utf-8"):
        fields = line.rstrip("\n").split("\t")
        kind, name, rest = fields[0], fields[1], [f for f in fields[2:] if f]
        if kind == "library":
            libraries[name] = {"type": rest[0], "folder": rest[1] if len(rest) > 1 else ""}
        elif kind == "links":
            links[name] = rest
        elif kind == "closure":
            closures[name] = rest
        elif kind == "objects":
            objects[name] = [os.path.normpath(path) for path in rest]
    return libraries, links, closures, objects


def read_deps(ninja, build, paths):
    """The dependencies ninja recorded for each of the object files, as absolute paths;
    an object without a record is left out."""
    paths = sorted(os.path.relpath(path, build) for path in paths)
    deps, current = {}, None
    for start in range(0, len(paths), 500):
        listing = subprocess.run([ninja, "-C", build, "-t", "deps", *paths[start:start + 500]],
                                 check=True, capture_output=True, text=True).stdout
        for line in listing.splitlines():
            if not line.strip():
                current = None
            elif not line[0].isspace():
                target, _, record = line.partition(": ")
                current = None
                if record.startswith("#deps"):
                    current = deps.setdefault(os.path.normpath(os.path.join(build, target)), [])
            elif current is not None:
                current.append(os.path.normpath(os.path.join(build, line.strip())))
    return deps


def symbols(paths):
    """For each object file: the names it defines, those it defines strongly, and
    those it leaves undefined."""
    table = {path: (set(), set(), set()) for path in paths}
    paths = sorted(paths)
    for start in range(0, len(paths), 200):
        listing = subprocess.run(["nm", "-g", "-P", "-A", *paths[start:start + 200]],
                                 check=True, capture_output=True, text=True).stdout
        for line in listing.splitlines():
            where, _, entry = line.partition(": ")
            fields = entry.split()
            if len(fields) < 2:
                continue
            defined, strong, undefined = table[where]
            name, kind = fields[0], fields[1]
            if kind in UNDEFINED:
                undefined.add(name)
            elif kind not in WEAK_UNDEFINED:
                defined.add(name)
                if kind in STRONG:
                    strong.add(name)
    return table


def demangled(names):
    return subprocess.run(["c++filt"], input="\n".join(names), capture_output=True,
                          text=True).stdout.splitlines()


def check(order, root, build, ninja, manifest):
    libraries, links, closures, objects = read_manifest(manifest)
    faults = list(order.faults)

    listed = [name for name in libraries if name in order.position]
    for name, library in sorted(libraries.items()):
        if name not in order.position:
            faults.append(f"{name} ({library['folder']}/) is in no layer of {order.path}")
        elif order.folder_holding(library["folder"] + "/") != order.folder_of[name]:
            faults.append(f"{name} is made in {library['folder']}/ but listed under "
                          f"{order.folder_of[name]}/")
    for name in sorted(set(order.position) - set(libraries)):
        faults.append(f"{order.path} lists {name}, which the tree does not make")

    for name in sorted(listed):
        for used in links.get(name, []):
            if used in order.position and not order.may_use(name, used):
                faults.append(f"{name} links {used}, which is not below it")

    deps = read_deps(ninja, build, {path for name in listed for path in objects.get(name, [])})
    build_prefix = os.path.realpath(build) + os.sep
    for name in sorted(listed):
        folder, seen = order.folder_of[name], set()
        for path in objects.get(name, []):
            if path not in deps:
                faults.append(f"{name}: no record of the headers of {path}; build it first")
                continue
            for header in deps[path]:
                if header in seen or header.startswith(build_prefix):
                    continue
                seen.add(header)
                relative = os.path.relpath(header, root)
                if relative.startswith(".."):
                    continue
                owner = order.folder_holding(relative)
                if owner is None:
                    faults.append(f"{name} includes {relative}, which is in no layer")
                elif not order.may_see(folder, owner):
                    faults.append(f"{name} includes {relative}, which is not below it")

    table = symbols({path for name in listed for path in objects.get(name, []) if path in deps and os.path.exists(path)})
    defined, strong, undefined = {}, {}, {}
    for name in listed:
        parts = [table[path] for path in objects.get(name, []) if path in table]
        defined[name] = set().union(*(p[0] for p in parts))
        strong[name] = set().union(*(p[1] for p in parts))
        undefined[name] = set().union(*(p[2] for p in parts)) - defined[name]
    owners = defaultdict(list)
    for name in listed:
        for symbol in strong[name]:
            owners[symbol].append(name)
    uses = []
    for name in sorted(listed):
        reachable = None
        if libraries[name]["type"] in LINKED_TYPES:
            reachable = set().union(*(defined.get(member, set())
                                      for member in closures.get(name, [name])))
        for symbol in sorted(undefined[name]):
            if not owners.get(symbol):
                continue
            lowest = min(owners[symbol], key=lambda owner: order.position[owner])
            if not order.may_use(name, lowest):
                uses.append((name, symbol, f"of {lowest}, which is not below it"))
            elif reachable is not None and symbol not in reachable:
                uses.append((name, symbol,
                             f"of {', '.join(sorted(owners[symbol]))} without linking it"))
    for (name, _, what), readable in zip(uses, demangled([use[1] for use in uses])):
        faults.append(f"{name} uses {readable} {what}")

    return sorted(faults), len(listed)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("order")
    parser.add_argument("manifest")
    parser.add_argument("--root", required=True, help="the source tree")
    parser.add_argument("--build", required=True, help="the build tree, built")
    parser.add_argument("--ninja", default="ninja", help="the ninja that built it")
    arguments = parser.parse_args()
    order = Order(arguments.order)
    faults, count = check(order, os.path.realpath(arguments.root),
                          os.path.realpath(arguments.build), arguments.ninja,
                          arguments.manifest)
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(f"{count} libraries use only what stands below them and what they link")


if __name__ == "__main__":
    main()
