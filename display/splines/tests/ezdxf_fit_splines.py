"""Checks the points drawn for splines given by fit points alone against the
curve ezdxf builds from the same fit points and end tangents. Reads blocks:

  FIT x y z                 (a fit point of the spline below)
  TANGENTS sx sy sz ex ey ez  (its end tangents, zero when not given)
  P x y z                   (a drawn point of the spline)
  END                       (closes the spline)

and prints WORST followed by the largest distance between the drawn chain and
ezdxf's curve, either way round, and BOX followed by the largest difference
between the corners of their bounding boxes, both as parts of the size of
ezdxf's curve (the diagonal of its box).
"""
import sys

from ezdxf.math import BSpline, Vec3, fit_points_to_cad_cv


def distance_to_chain(p, chain):
    best = float("inf")
    for a, b in zip(chain, chain[1:]):
        d = b - a
        t = 0.0 if d.magnitude_square == 0 else max(0.0, min(1.0, (p - a).dot(d) / d.magnitude_square))
        best = min(best, p.distance(a + d * t))
    return best


def box(points):
    return [min(p[i] for p in points) for i in range(3)] + [max(p[i] for p in points) for i in range(3)]


def main():
    worst, box_worst = 0.0, 0.0
    fit, tangents, drawn = [], None, []
    for line in sys.stdin:
        fields = line.split()
        if not fields:
            continue
        values = [float(v) for v in fields[1:]]
        if fields[0] == "FIT":
            fit.append(Vec3(values))
        elif fields[0] == "TANGENTS":
            start, end = Vec3(values[0:3]), Vec3(values[3:6])
            tangents = [start, end] if not start.is_null and not end.is_null else None
        elif fields[0] == "P":
            drawn.append(Vec3(values))
        elif fields[0] == "END":
            curve: BSpline = fit_points_to_cad_cv(fit, tangents=tangents)
            exact = list(curve.approximate(1000))
            exact_box = box(exact)
            size = Vec3(exact_box[3:]).distance(Vec3(exact_box[:3]))
            away = max(max(distance_to_chain(p, exact) for p in drawn),
                       max(distance_to_chain(p, drawn) for p in exact))
            worst = max(worst, away / size)
            box_worst = max(box_worst, max(abs(a - b) for a, b in zip(box(drawn), exact_box)) / size)
            fit, tangents, drawn = [], None, []
    print(f"WORST {worst:.17g}")
    print(f"BOX {box_worst:.17g}")


main()
