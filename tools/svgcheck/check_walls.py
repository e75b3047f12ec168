#!/usr/bin/env python3
"""Checks assets/data/walls.json against the wall pictures.

For every shape index i: each polygon is convex, counter-clockwise (y up) and
has at most 8 vertices; the polygons cover the piece solidly from its outer edge
to their own inner edge; every theme's wall_i.svg has the size given in the
json, meets the top and bottom borders at x = 270, and draws its inner edge
(its own cut: icicles, tufts, chips, brick ends, cracks) inside the collision
outline, never more than 0.05 world units beyond it nor more than MAX_CUT
inside it, so a touch always looks like one.
"""
import json
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets')
THEMES = ('ice', 'grass', 'rocks', 'dungeon', 'dryhills')
JOIN_X = 270
TOLERANCE = 5.0  # svg units = 0.05 world units
MAX_CUT = 14.0  # svg units: how far a theme's drawn edge may lie inside the outline


def fail(msg):
    print('FAIL:', msg)
    sys.exit(1)


def silhouette(path):
    text = open(path).read()
    vb = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', text)
    first = re.search(r'<polygon points="([^"]+)"', text)
    if not vb or not first:
        fail(f'{path}: no viewBox or no silhouette polygon')
    pts = [tuple(map(float, p.split(','))) for p in first.group(1).split()]
    return (float(vb.group(1)), float(vb.group(2))), pts[1:-1]  # drop the two outer-edge corners


def edge_x(edge, y):
    for (x0, y0), (x1, y1) in zip(edge, edge[1:]):
        if y0 <= y <= y1 and y1 > y0:
            return x0 + (x1 - x0) * (y - y0) / (y1 - y0)
    return edge[-1][0]


def inside(poly, x, y):
    n = len(poly)
    for i in range(n):
        (ax, ay), (bx, by) = poly[i], poly[(i + 1) % n]
        if (bx - ax) * (y - ay) - (by - ay) * (x - ax) < -1e-9:
            return False
    return True


def main():
    data = json.load(open(os.path.join(ROOT, 'data', 'walls.json')))
    for i, shape in enumerate(data['wallShapes']):
        if shape['id'] != f'TunnelWall{i}':
            fail(f'shape {i} has id {shape["id"]}')
        w, h = shape['size']
        polys = shape['polygons']
        for p in polys:
            n = len(p)
            if n > 8 or n < 3:
                fail(f'{shape["id"]}: polygon with {n} vertices')
            area = sum(p[k][0] * p[(k + 1) % n][1] - p[(k + 1) % n][0] * p[k][1] for k in range(n)) / 2
            if area <= 0:
                fail(f'{shape["id"]}: polygon not counter-clockwise')
            if not all(inside(p, *q) for q in p) or not all(
                    (p[(k + 1) % n][0] - p[k][0]) * (p[(k + 2) % n][1] - p[k][1]) - (p[(k + 1) % n][1] - p[k][1]) * (p[(k + 2) % n][0] - p[k][0]) >= -1e-9
                    for k in range(n)):
                fail(f'{shape["id"]}: polygon not convex')
        # svg-space polygons (y down from the top border) for the coverage test
        sp = [[((x + w / 2) * 100, (h / 2 - y) * 100) for x, y in p] for p in polys]
        sp = [list(reversed(p)) for p in sp]  # flipping y flips the winding
        def outline_x(y):
            """The collision outline's inner edge at height y (svg units, y down)."""
            xs = [x for x in range(0, int(w * 100) + 1) if any(inside(p, float(x), y) for p in sp)]
            if not xs or xs[0] != 0 or len(xs) != xs[-1] + 1:
                fail(f'{shape["id"]}: the polygons do not cover the piece solidly at svg y {y}')
            return float(xs[-1])
        outline = {yi: outline_x(float(yi)) for yi in range(0, int(h * 100) + 1, 2)}
        deepest = {}
        for theme in THEMES:
            path = os.path.join(ROOT, 'sprites', 'tunnel', theme, f'wall_{i}.svg')
            size, edge = silhouette(path)
            if abs(size[0] - w * 100) > 0.01 or abs(size[1] - h * 100) > 0.01:
                fail(f'{path}: viewBox {size} does not match size {w}x{h}')
            if abs(edge[0][0] - JOIN_X) > 0.01 or abs(edge[-1][0] - JOIN_X) > 0.01 or edge[0][1] != 0 or edge[-1][1] != size[1]:
                fail(f'{path}: inner edge does not meet the borders at x = {JOIN_X}')
            cut = 0.0
            for yi, ox in outline.items():
                ex = edge_x(edge, float(yi))
                if ex > ox + TOLERANCE:
                    fail(f'{path}: at svg y {yi} the picture reaches x {ex:.1f}, past the outline at {ox:.1f}')
                if ox - ex > MAX_CUT + TOLERANCE:
                    fail(f'{path}: at svg y {yi} the picture stops at x {ex:.1f}, {ox - ex:.1f} inside the outline')
                cut = max(cut, ox - ex)
            deepest[theme] = cut
        cuts = ', '.join(f'{t} {c / 100:.3f}' for t, c in deepest.items())
        print(f'{shape["id"]}: size {w}x{h}, {len(polys)} convex CCW polygons; deepest cut inside the outline: {cuts} units')
    print('walls.json OK')


if __name__ == '__main__':
    main()
