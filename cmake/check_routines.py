"""Fails naming every routine that the code must define and no longer does.

  python3 check_routines.py <folder>...

Each file routines.txt under a folder lists routines that the folder's library code
must define: one a line, `Function` for a free function or `TClass.Method` for a
method of a class, with `#` starting a comment. The sources searched are the C++ files
under the same folder, but for those in a tests, fuzz or benchmarks folder: a test's
helper of the routine's name defines nothing the program has. A free function counts
when it is defined at namespace scope (file-local ones too); a method when it is
defined out of its class (`TClass::Method(...) {`) or in the class's body.
`TClass.Create` and `TClass.Init` are also met by a constructor, `TClass.Destroy` and
`TClass.Done` by a destructor; a method of a class template counts for the template.
A declaration alone does not count: a routine nothing calls links without its body.
"""
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
# Folders whose sources serve the tests, not the program.
NOT_LIBRARY = {"tests", "fuzz", "benchmarks"}
NAME = re.compile(r"^[A-Za-z_]\w*(\.~?[A-Za-z_]\w*)?$")
# A qualifier may name a class template's instance: `CountedString<Char>::Append(`.
IDENTIFIER_CALL = re.compile(
    r"((?:[A-Za-z_]\w*\s*(?:<[^<>(){};]*>)?\s*::\s*)*~?[A-Za-z_]\w*)\s*\(")
TEMPLATE_ARGUMENTS = re.compile(r"<[^<>]*>")
# What may stand between a parameter list and the body of a function: qualifiers, the
# try of a function-try-block, a constructor's initializers.
TRAILER = re.compile(
    r"^(?:\s*(?:const|volatile|noexcept(?:\s*\([^()]*\))?|override|final|&&?"
    r"|->[^:{]*?))*\s*(?:try\b)?\s*(?::(?!:).*)?$", re.S)
CLASS_HEAD = re.compile(r"(?<!enum\s)\b(?:class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?"
                        r"(?:[A-Z_]+\s+)?([A-Za-z_]\w*)[^;{()]*$")
# The names a class's constructor and destructor go by: a component's, and an old-style
# object's.
CONSTRUCTORS = {"Create", "Init"}
DESTRUCTORS = {"Destroy", "Done"}
DEFAULTED = re.compile(r"=\s*default\s*$")


def strip_code(text):
    """The text with comments, string and character literals and preprocessor lines
    blanked, line breaks kept."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and not (text[i] == "\n" and text[i - 1] != "\\"):
                i += 1
            continue
        if c == "\n":
            line_start = True
            out.append(c)
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
            continue
        raw = re.match(r'R"([^(\s]*)\(', text[i:i + 20]) if c == "R" else None
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            closing = ")" + raw.group(1) + '"'
            end = text.find(closing, i + raw.end())
            end = n if end < 0 else end + len(closing)
            out.append('""' + "\n" * text.count("\n", i, end))
            i = end
            continue
        if c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():
                out.append(" ")  # a digit separator
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out)


def matching_paren(text, open_at):
    depth = 0
    for k in range(open_at, len(text)):
        if text[k] == "(":
            depth += 1
        elif text[k] == ")":
            depth -= 1
            if depth == 0:
                return k
    return -1


def defined_function(head, allow_defaulted=False):
    """The (possibly qualified) name of the function whose body or `= default` ends
    the statement head, or None."""
    for match in IDENTIFIER_CALL.finditer(head):
        close = matching_paren(head, match.end() - 1)
        if close < 0:
            return None
        rest = head[close + 1:]
        if allow_defaulted:
            rest = DEFAULTED.sub("", rest)
            if rest == head[close + 1:]:
                continue
        if TRAILER.match(rest):
            return TEMPLATE_ARGUMENTS.sub("", re.sub(r"\s+", "", match.group(1)))
    return None


def definitions(text):
    """The routines a source defines: free function names and `Class.Method` names."""
    found = set()
    scopes = []  # per open brace: "namespace", ("class", name) or "body"
    head_start = 0

    def record(name, enclosing_class):
        parts = name.split("::")
        if len(parts) >= 2:
            found.add(parts[-2] + "." + parts[-1])
        elif enclosing_class:
            found.add(enclosing_class + "." + parts[0])
        else:
            found.add(parts[0])

    def scope_class():
        return scopes[-1][1] if scopes and isinstance(scopes[-1], tuple) else None

    def in_body():
        return "body" in scopes

    for k, c in enumerate(text):
        if c not in "{};":
            continue
        head = text[head_start:k]
        head_start = k + 1
        if c == "}":
            if scopes:
                scopes.pop()
            continue
        if in_body():
            if c == "{":
                scopes.append("body")
            continue
        if c == ";":
            name = defined_function(head, allow_defaulted=True)
            if name:
                record(name, scope_class())
            continue
        if re.search(r"\bnamespace\b[^()]*$", head) or re.fullmatch(r"\s*extern\s*(\"\")?\s*", head):
            scopes.append("namespace")
            continue
        head_class = CLASS_HEAD.search(head)
        if head_class and "(" not in head[head_class.start():]:
            scopes.append(("class", head_class.group(1)))
            continue
        name = defined_function(head)
        if name:
            record(name, scope_class())
        scopes.append("body")
    return found


def met(routine, defined):
    if routine in defined:
        return True
    if "." in routine:
        cls, method = routine.split(".")
        return (method in CONSTRUCTORS and f"{cls}.{cls}" in defined) or \
               (method in DESTRUCTORS and f"{cls}.~{cls}" in defined)
    return False


def library_sources(root):
    for path in sorted(root.rglob("*")):
        if path.suffix in SOURCE_SUFFIXES and path.is_file() and \
                not NOT_LIBRARY.intersection(path.relative_to(root).parts):
            yield path


def check(root):
    """The faults of the lists under the folder, against its library code."""
    defined = set()
    for path in library_sources(root):
        defined |= definitions(strip_code(path.read_text(encoding="utf-8", errors="replace")))
    faults = []
    for listing in sorted(root.rglob("routines.txt")):
        for number, line in enumerate(listing.read_text(encoding="utf-8").splitlines(), 1):
            routine = line.split("#", 1)[0].strip()
            if not routine:
                continue
            where = f"{listing.relative_to(root.parent)}:{number}"
            if not NAME.match(routine):
                faults.append(f"{where}: '{routine}' is not a routine name")
            elif not met(routine, defined):
                faults.append(f"{where}: {routine} is not defined")
    return faults


def main(folders):
    faults = []
    for folder in folders:
        root = pathlib.Path(folder)
        if not any(root.rglob("routines.txt")):
            print(f"no routines.txt under {root}", file=sys.stderr)
            return 2
        faults += check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1:]))
