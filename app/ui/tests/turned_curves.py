"""Where ezdxf puts the arcs, ellipses and circles of a drawing turned or mirrored.

turned_curves.py FILE CHORDS MOVE... where each MOVE is one word of three numbers:
  flip-x:MIN:MAX   every x becomes MIN + MAX - x
  flip-y:MIN:MAX   every y becomes MIN + MAX - y
  turn:X:Y:DEGREES counter-clockwise about (X, Y)
For each move, each arc and ellipse of the file in its order gives one line of
CHORDS + 1 world points "x y x y ...", evenly spaced along the curve and running
counter-clockwise seen from above, and each circle one line of its world centre "x y";
a line "MOVE" begins each move's lines.
"""

import math
import sys

import ezdxf
from ezdxf.math import Matrix44


def matrix(move):
    kind, *numbers = move.split(":")
    values = [float(n) for n in numbers]
    if kind == "flip-x":
        return Matrix44.chain(Matrix44.scale(-1, 1, 1), Matrix44.translate(sum(values), 0, 0))
    if kind == "flip-y":
        return Matrix44.chain(Matrix44.scale(1, -1, 1), Matrix44.translate(0, sum(values), 0))
    x, y, degrees = values
    return Matrix44.chain(
        Matrix44.translate(-x, -y, 0),
        Matrix44.z_rotate(math.radians(degrees)),
        Matrix44.translate(x, y, 0),
    )


def points(curve, count):
    if curve.dxftype() == "CIRCLE":
        return [curve.ocs().to_wcs(curve.dxf.center)]
    along = curve.angles(count) if curve.dxftype() == "ARC" else curve.params(count)
    found = list(curve.vertices(along))
    # A mirror may leave the curve seen from below, running clockwise from above.
    return found[::-1] if curve.dxf.extrusion.z < 0 else found


def main(path, chords, moves):
    for move in moves:
        print("MOVE")
        for curve in ezdxf.readfile(path).modelspace().query("ARC ELLIPSE CIRCLE"):
            curve.transform(matrix(move))
            print(" ".join(f"{p.x:.12f} {p.y:.12f}" for p in points(curve, int(chords) + 1)))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
