#!/usr/bin/env python3
"""Checks assets/data/walls.json against the wall pictures.

For every shape index i: each polygon is convex, counter-clockwise (y up) and
has at most 8 vertices; every theme's wall_i.svg has the size given in the
json and the same inner-edge silhouette; the silhouette meets the top and
bottom borders at x = 270; and the union of the polygons matches the solid
part of the picture to within 0.05 world units everywhere.
"""
import json
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets')
THEMES = ('ice', 'grass', 'rocks', 'dungeon', 'dryhills')
JOIN_X = 270
TOLERANCE = 5.0  # svg units = 0.05 world units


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
        ref = None
        for theme in THEMES:
            path = os.path.join(ROOT, 'sprites', 'tunnel', theme, f'wall_{i}.svg')
            size, edge = silhouette(path)
            if abs(size[0] - w * 100) > 0.01 or abs(size[1] - h * 100) > 0.01:
                fail(f'{path}: viewBox {size} does not match size {w}x{h}')
            if abs(edge[0][0] - JOIN_X) > 0.01 or abs(edge[-1][0] - JOIN_X) > 0.01 or edge[0][1] != 0 or edge[-1][1] != size[1]:
                fail(f'{path}: inner edge does not meet the borders at x = {JOIN_X}')
            if ref is None:
                ref = edge
            elif edge != ref:
                fail(f'{path}: silhouette differs from the other themes')
        worst = 0.0
        for yi in range(0, int(h * 100) + 1, 2):
            y = float(yi)
            ex = edge_x(ref, y)
            for xi in range(0, int(w * 100) + 1, 2):
                x = float(xi)
                covered = any(inside(p, x, y) for p in sp)
                if covered != (x <= ex) and abs(x - ex) > TOLERANCE:
                    fail(f'{shape["id"]}: at svg ({x},{y}) polygons {"cover" if covered else "miss"} (edge at {ex:.1f})')
                if covered != (x <= ex):
                    worst = max(worst, abs(x - ex))
        print(f'{shape["id"]}: size {w}x{h}, {len(polys)} convex CCW polygons, worst edge deviation {worst / 100:.3f} units; 5 themes share the silhouette')
    print('walls.json OK')


if __name__ == '__main__':
    main()
