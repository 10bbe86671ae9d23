#!/usr/bin/python3
"""Checks the sizes the sketch model computes for a few outlines against shapely.

Runs the areas test program's outline case, which writes each outline (vertices
with bulges) and its computed size, and measures the same outline with shapely,
its arcs densified. Usage: check_areas_with_shapely.py AREAS_TEST_PROGRAM
"""

import math
import os
import subprocess
import sys
import tempfile

from shapely.geometry import Polygon

SEGMENTS_PER_ARC = 20000
TOLERANCE = 1e-6


def arc_points(p, q, bulge):
    """Points after p on the arc to q of the bulge; the arc turns left for a positive bulge."""
    theta = 4 * math.atan(bulge)
    chord = math.dist(p, q)
    radius = chord / (2 * math.sin(abs(theta) / 2))
    mx, my = (p[0] + q[0]) / 2, (p[1] + q[1]) / 2
    nx, ny = -(q[1] - p[1]) / chord, (q[0] - p[0]) / chord
    offset = (chord / 2) / math.tan(theta / 2)
    cx, cy = mx + nx * offset, my + ny * offset
    start = math.atan2(p[1] - cy, p[0] - cx)
    return [(cx + radius * math.cos(start + theta * i / SEGMENTS_PER_ARC),
             cy + radius * math.sin(start + theta * i / SEGMENTS_PER_ARC))
            for i in range(1, SEGMENTS_PER_ARC)]


def ring(vertices):
    points = []
    for i, (x, y, bulge) in enumerate(vertices):
        nx, ny, _ = vertices[(i + 1) % len(vertices)]
        points.append((x, y))
        if bulge:
            points.extend(arc_points((x, y), (nx, ny), bulge))
    return points


def main():
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "outlines.txt")
        environment = dict(os.environ, VORN_AREA_ORACLE_FILE=path, QT_QPA_PLATFORM="offscreen")
        subprocess.run([sys.argv[1], "--gtest_filter=AreaSizes.OutlinesForTheIndependentCheck"],
                       env=environment, check=True, stdout=subprocess.DEVNULL)
        with open(path) as lines:
            cases = [line.rstrip("\n").rstrip(";").split(";") for line in lines if line.strip()]
    if len(cases) != 3:
        print(f"expected 3 outlines, got {len(cases)}")
        return 1
    failures = 0
    for name, size, *vertices in cases:
        outline = [tuple(float(v) for v in vertex.split()) for vertex in vertices]
        expected = Polygon(ring(outline)).area
        relative = abs(float(size) - expected) / expected
        status = "ok" if relative <= TOLERANCE else "MISMATCH"
        failures += status != "ok"
        print(f"{name}: model {float(size):.9f}, shapely {expected:.9f} ({status})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
