"""Loads DXF files with ezdxf and audits them.

Usage: ezdxf_audit.py FILE...
Lines per file: FILE path / ERROR code message / FIX code message /
COUNT type n (entities of model and paper space).
"""
import collections
import sys

import ezdxf


def main():
    for path in sys.argv[1:]:
        print("FILE", path)
        doc = ezdxf.readfile(path)
        auditor = doc.audit()
        for error in auditor.errors:
            print("ERROR", error.code, error.message)
        for fix in auditor.fixes:
            print("FIX", fix.code, fix.message)
        layouts = [doc.modelspace(), doc.layouts.active_layout()]
        counts = collections.Counter(e.dxftype() for layout in layouts for e in layout)
        for kind, n in sorted(counts.items()):
            print("COUNT", kind, n)


if __name__ == "__main__":
    main()
