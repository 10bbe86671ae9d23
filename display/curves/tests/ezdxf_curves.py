"""Checks curve points against ezdxf's entity coordinate systems and
construction ellipse. Reads blocks of lines:

  CIRCLE ex ey ez cx cy cz r            (points of a whole circle)
  ARC ex ey ez cx cy cz r start end     (degrees)
  ELLIPSE ex ey ez cx cy cz ax ay az ratio start end   (radians; centre and
                                                        axis in the WCS)
  P x y z                               (a world point of the curve above)

and prints WORST followed by the largest distance of a point from its curve
(or from its sweep).
"""
import math
import sys

from ezdxf.math import OCS, ConstructionEllipse, Vec3


def in_sweep(angle, start, end):
    """Distance in radians of an angle outside the counter-clockwise sweep."""
    turn = 2 * math.pi
    sweep = (end - start) % turn or turn
    offset = (angle - start) % turn
    if offset <= sweep + 1e-12 or offset >= turn - 1e-12:
        return 0.0
    return min(offset - sweep, turn - offset)


def circle_error(curve, p, arc):
    ocs = OCS(Vec3(curve[0:3]))
    q = ocs.from_wcs(Vec3(p))
    cx, cy, cz, r = curve[3:7]
    error = max(abs(math.hypot(q.x - cx, q.y - cy) - r), abs(q.z - cz))
    if arc:
        angle = math.atan2(q.y - cy, q.x - cx)
        error = max(error, r * in_sweep(angle, math.radians(curve[7]), math.radians(curve[8])))
    return error


def ellipse_error(curve, p):
    extrusion = Vec3(curve[0:3])
    ellipse = ConstructionEllipse(center=Vec3(curve[3:6]), major_axis=Vec3(curve[6:9]),
                                  extrusion=extrusion, ratio=curve[9],
                                  start_param=curve[10], end_param=curve[11])
    d = Vec3(p) - ellipse.center
    major, minor = ellipse.major_axis, ellipse.minor_axis
    u = d.dot(major) / major.magnitude_square
    v = d.dot(minor) / minor.magnitude_square
    error = max(abs(math.hypot(u, v) - 1) * major.magnitude, abs(d.dot(extrusion.normalize())))
    whole = abs(curve[10]) < 1e-7 and abs(curve[11] - 2 * math.pi) < 1e-6
    if not whole:
        error = max(error, major.magnitude * in_sweep(math.atan2(v, u), curve[10], curve[11]))
    return error


def main():
    worst = 0.0
    kind, curve = None, None
    for line in sys.stdin:
        fields = line.split()
        if not fields:
            continue
        if fields[0] != "P":
            kind, curve = fields[0], [float(f) for f in fields[1:]]
            continue
        p = [float(f) for f in fields[1:4]]
        if kind == "ELLIPSE":
            worst = max(worst, ellipse_error(curve, p))
        else:
            worst = max(worst, circle_error(curve, p, kind == "ARC"))
    print(f"WORST {worst:.3e}")


main()
