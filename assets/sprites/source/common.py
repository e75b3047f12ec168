"""Shared helpers of the sprite generator: SVG wrapping, gradients (in the form
nanosvg reads correctly), smooth outlines, stars and hearts."""
import math, os, random
# sprites are written next to this folder, whatever the checkout's location
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')

def svg(w, h, body, defs=''):
    d = f'<defs>{defs}</defs>\n' if defs else ''
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{d}{body}\n</svg>\n')

def write(rel, text):
    p = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, 'w') as f:
        f.write(text)

def f(v):
    s = f'{v:.1f}'
    return s[:-2] if s.endswith('.0') else s

def pts(points):
    return ' '.join(f'{f(x)},{f(y)}' for x, y in points)

def _u(v, units):
    # nanosvg reads unitless bounding-box fractions as user units: use percentages
    return f'{v * 100:g}%' if units == 'objectBoundingBox' else f'{v:g}'

def lin(id, x1, y1, x2, y2, stops, units='objectBoundingBox'):
    x1, y1, x2, y2 = (_u(v, units) for v in (x1, y1, x2, y2))
    s = ''.join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a != 1 else '') + '/>'
                for o, c, *rest in stops for a in [rest[0] if rest else 1])
    return f'<linearGradient id="{id}" gradientUnits="{units}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'

def rad(id, cx, cy, r, stops, units='objectBoundingBox', fx=None, fy=None):
    cx, cy, r = (_u(v, units) for v in (cx, cy, r))
    if fx is not None:
        fx, fy = _u(fx, units), _u(fy, units)
    s = ''.join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a != 1 else '') + '/>'
                for o, c, *rest in stops for a in [rest[0] if rest else 1])
    fxy = f' fx="{fx}" fy="{fy}"' if fx is not None else ''
    return f'<radialGradient id="{id}" gradientUnits="{units}" cx="{cx}" cy="{cy}" r="{r}"{fxy}>{s}</radialGradient>'

def smooth_closed(points):
    """Closed Catmull-Rom curve through points as a cubic path."""
    n = len(points)
    d = f'M{f(points[0][0])},{f(points[0][1])}'
    for i in range(n):
        p0, p1, p2, p3 = points[i-1], points[i], points[(i+1) % n], points[(i+2) % n]
        c1 = (p1[0] + (p2[0]-p0[0])/6, p1[1] + (p2[1]-p0[1])/6)
        c2 = (p2[0] - (p3[0]-p1[0])/6, p2[1] - (p3[1]-p1[1])/6)
        d += f' C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}'
    return d + 'Z'

def star(cx, cy, r1, r2, n=4, rot=0):
    p = []
    for i in range(2*n):
        a = math.pi*i/n + rot - math.pi/2
        r = r1 if i % 2 == 0 else r2
        p.append((cx + r*math.cos(a), cy + r*math.sin(a)))
    return p

def heart_path(cx, cy, s):
    # heart of width ~2s, tip at bottom
    return (f'M{f(cx)},{f(cy+0.95*s)} C{f(cx-0.35*s)},{f(cy+0.6*s)} {f(cx-1.05*s)},{f(cy+0.2*s)} {f(cx-1.0*s)},{f(cy-0.3*s)} '
            f'C{f(cx-0.95*s)},{f(cy-0.85*s)} {f(cx-0.2*s)},{f(cy-0.95*s)} {f(cx)},{f(cy-0.45*s)} '
            f'C{f(cx+0.2*s)},{f(cy-0.95*s)} {f(cx+0.95*s)},{f(cy-0.85*s)} {f(cx+1.0*s)},{f(cy-0.3*s)} '
            f'C{f(cx+1.05*s)},{f(cy+0.2*s)} {f(cx+0.35*s)},{f(cy+0.6*s)} {f(cx)},{f(cy+0.95*s)}Z')
