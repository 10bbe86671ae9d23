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
import bisect
import sys

from ezdxf.math import BSpline, Vec3, fit_points_to_cad_cv


def distance_to_segment(p, a, d):
    t = 0.0 if d.magnitude_square == 0 else max(0.0, min(1.0, (p - a).dot(d) / d.magnitude_square))
    return p.distance(a + d * t)


def distances_to_chain(points, chain):
    """The distance of each point to the chain. Only segments whose x range comes
    within the best distance found so far can come closer: the segments are sorted by
    where their x range starts, and the search starts from the segment nearest to the
    point before, so that each point weighs a few segments instead of all of them."""
    segments = sorted(((min(a.x, b.x), max(a.x, b.x), a, b - a) for a, b in zip(chain, chain[1:])),
                      key=lambda segment: segment[0])
    starts = [s[0] for s in segments]
    widest = max(high - low for low, high, _, _ in segments)
    nearest = 0
    for p in points:
        best = distance_to_segment(p, *segments[nearest][2:])
        first = bisect.bisect_left(starts, p.x - best - widest)
        for i in range(first, bisect.bisect_right(starts, p.x + best)):
            low, high, a, d = segments[i]
            if high < p.x - best or low > p.x + best:
                continue
            distance = distance_to_segment(p, a, d)
            if distance < best:
                best, nearest = distance, i
        yield best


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
            away = max(max(distances_to_chain(drawn, exact)), max(distances_to_chain(exact, drawn)))
            worst = max(worst, away / size)
            box_worst = max(box_worst, max(abs(a - b) for a, b in zip(box(drawn), exact_box)) / size)
            fit, tangents, drawn = [], None, []
    print(f"WORST {worst:.17g}")
    print(f"BOX {box_worst:.17g}")


main()
