from common import *
import json
W = 320
JOIN = 270
# The inner edge lies prof / 100 world units from the wall's anchor line. Items are placed
# with their centres from -0.45 W rc (the left bound) to +0.225 W rc; the left anchor is
# at -(2.5 + 0.525 W rc), so the left wall's rock stays clear of every placed centre when
# prof / 100 <= 2.5 + 0.075 W rc - margin. W rc is at least 4.5 on the screens the game
# fits (about 9:20 phones; tablets give 4.69), so with a margin of 0.05 the inner edge
# may reach 278 at most: the walls are carved outwards into pockets and bulge inwards
# only a little.
INNER_LIMIT = 278
SHAPES = [  # height, bumps (centre y, half width, amplitude in x)
    (400, [(72, 58, -40), (200, 62, 8), (305, 78, -58)]),
    (320, [(62, 48, -30), (170, 70, 8), (262, 46, -22)]),
    (480, [(100, 78, -48), (238, 60, 8), (372, 86, -36)]),
]

def prof(shape, y):
    h, bumps = SHAPES[shape]
    x = JOIN
    for c, w, a in bumps:
        t = (y - c) / w
        if abs(t) < 1:
            x += a * math.cos(t * math.pi / 2) ** 2
    return x

def samples(shape, dy=2):
    h = SHAPES[shape][0]
    return [(prof(shape, y), y) for y in range(0, h + 1, dy)]

def simplify(p, tol):
    out = [p[0]]
    i = 0
    while i < len(p) - 1:
        j = i + 2
        while j < len(p):
            ax, ay = p[i]; bx, by = p[j]
            ok = True
            for k in range(i + 1, j):
                px, py = p[k]
                t = (py - ay) / (by - ay)
                if abs(ax + (bx - ax) * t - px) > tol:
                    ok = False; break
            if not ok:
                break
            j += 1
        i = j - 1
        out.append(p[i])
    return out

def cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

def convex(poly):
    n = len(poly)
    sgn = 0
    for i in range(n):
        c = cross(poly[i], poly[(i + 1) % n], poly[(i + 2) % n])
        if abs(c) < 1e-9:
            continue
        if sgn == 0:
            sgn = 1 if c > 0 else -1
        elif (c > 0) != (sgn > 0):
            return False
    return True

def polygons(shape):
    """Convex pieces covering x in [0, profile(y)]; each is a run of the
    simplified inner edge closed against the outer edge."""
    h = SHAPES[shape][0]
    chain = simplify(samples(shape, 1), 2.5)
    polys = []
    i = 0
    while i < len(chain) - 1:
        j = i + 1
        while j + 1 < len(chain):
            cand = [(0, chain[i][1])] + chain[i:j + 2] + [(0, chain[j + 1][1])]
            if len(cand) > 8 or not convex(cand):
                break
            j += 1
        polys.append([(0, chain[i][1])] + chain[i:j + 1] + [(0, chain[j][1])])
        i = j
    return chain, polys

def to_world(poly, h):
    out = [[round(x / 100 - W / 200, 4), round((h / 2 - y) / 100, 4)] for x, y in poly]
    # drop duplicate closing points, make counter-clockwise (y up)
    area = sum(out[k][0] * out[(k + 1) % len(out)][1] - out[(k + 1) % len(out)][0] * out[k][1] for k in range(len(out)))
    if area < 0:
        out.reverse()
    return out

def write_json():
    shapes = []
    for s in range(3):
        h = SHAPES[s][0]
        assert max(prof(s, y) for y in range(h + 1)) <= INNER_LIMIT, f'wall {s} bulges into the placement range'
        assert prof(s, 0) == JOIN and prof(s, h) == JOIN, f'wall {s} does not meet its neighbours at JOIN'
        chain, polys = polygons(s)
        wp = [to_world(p, h) for p in polys]
        for p in wp:
            assert len(p) <= 8 and convex(p), p
        shapes.append({"id": f"TunnelWall{s}", "size": [W / 100, h / 100], "polygons": wp})
    p = os.path.join(ROOT, '..', 'data', 'walls.json')
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, 'w') as fh:
        fh.write('{"wallShapes": [\n' + ',\n'.join('  ' + json.dumps(x) for x in shapes) + '\n]}\n')

# ---------- drawing helpers ----------
# Each theme draws its inner edge a little inside the shared collision outline, cut in
# its own way (icicles, tufts, chips, brick ends, cracks), so the themes differ in
# silhouette while every piece keeps the same collider. The cut fades out towards the
# top and bottom borders, where the pieces meet at exactly JOIN.
CARVE_FADE = (12, 30)

def no_cut(y):
    return 0.0

CUT = [no_cut]

def taper(shape, y):
    h = SHAPES[shape][0]
    d = min(y, h - y)
    lo, hi = CARVE_FADE
    return 0.0 if d <= lo else 1.0 if d >= hi else (d - lo) / (hi - lo)

def edge(shape, y):
    """The drawn inner edge: the collision profile less the theme's cut."""
    return prof(shape, y) - CUT[0](y) * taper(shape, y)

def edge_samples(shape, dy=2):
    h = SHAPES[shape][0]
    return [(edge(shape, y), y) for y in range(0, h + 1, dy)]

def silhouette(shape, inset=0.0, x0=0):
    h = SHAPES[shape][0]
    pp = [(x0, 0)] + [(max(x0, x - inset), y) for x, y in edge_samples(shape, 2)] + [(x0, h)]
    return pts(pp)

def rim_band(shape, w0, w1):
    """Band between edge-w0 and edge-w1 (w0 < w1)."""
    s = edge_samples(shape, 2)
    a = [(x - w0, y) for x, y in s]
    b = [(x - w1, y) for x, y in reversed(s)]
    return pts(a + b)

def icicles(y):
    # crystal teeth, each sloping down to a sharp tip
    return 11 * ((y % 26) / 26)

def tufts(y):
    # rounded tufts of turf
    return 7 * (1 - abs(math.sin(y * math.pi / 18)))

def chips(rnd_seed):
    knots = random.Random(rnd_seed)
    heights = [knots.uniform(0, 11) for _ in range(40)]
    def cut(y):
        i, t = int(y // 24), (y % 24) / 24
        return heights[i] * (1 - t) + heights[i + 1] * t
    return cut

def brick_ends(y):
    # every other 40-unit row of bricks stops short of the edge
    return 8.0 if int(y // 40) % 2 else 0.0

def cracks(rnd_seed):
    notches = random.Random(rnd_seed)
    at = sorted(notches.uniform(30, 450) for _ in range(6))
    def cut(y):
        return max([0.0] + [12 * (1 - abs(y - c) / 8) for c in at if abs(y - c) < 8])
    return cut

def fits(shape, x, y, r, margin=4):
    h = SHAPES[shape][0]
    if y - r < margin or y + r > h - margin:
        return False
    lo = min(edge(shape, yy) for yy in range(int(y - r), int(y + r) + 1))
    return x + r < lo - margin

def band(shape, y0, y1, inset=0):
    s = [(edge(shape, y) - inset, y) for y in range(int(y0), int(y1) + 1, 3)] + [(edge(shape, y1) - inset, y1)]
    return pts([(0, y0)] + s + [(0, y1)])

def blob(cx, cy, rx, ry, rnd, n=7):
    p = []
    for i in range(n):
        a = 2 * math.pi * i / n + rnd.random() * 0.3
        k = 0.82 + rnd.random() * 0.3
        p.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return smooth_closed(p)

def scatter(shape, rnd, count, rmin, rmax, xmin=20, tries=400):
    h = SHAPES[shape][0]
    out = []
    for _ in range(tries):
        if len(out) >= count:
            break
        r = rnd.uniform(rmin, rmax)
        x = rnd.uniform(xmin, 320)
        y = rnd.uniform(0, h)
        if not fits(shape, x, y, r):
            continue
        if any((x - a) ** 2 + (y - b) ** 2 < (r + c + 3) ** 2 for a, b, c in out):
            continue
        out.append((x, y, r))
    return out

# ---------- themes ----------
def ice(shape, rnd):
    h = SHAPES[shape][0]
    d = lin('wg', 0, 0, 1, 0, [(0, '#3e5f9a'), (0.55, '#6f9fd6'), (0.85, '#a9d3f5'), (1, '#d8f0ff')])
    b = f'<polygon points="{silhouette(shape)}" fill="url(#wg)"/>'
    for (x, y, r) in scatter(shape, rnd, 14, 14, 34, xmin=60):
        k = rnd.random()
        c = '#bfe3ff' if k > 0.5 else '#8ab8e8'
        p = [(x, y - r), (x + r * 0.55, y - r * 0.2), (x + r * 0.4, y + r * 0.8), (x - r * 0.35, y + r), (x - r * 0.6, y)]
        b += f'<polygon points="{pts(p)}" fill="{c}" opacity="0.55" stroke="#e9f7ff" stroke-width="2" stroke-linejoin="round"/>'
        b += f'<polygon points="{pts([(x, y - r), (x + r * 0.55, y - r * 0.2), (x, y)])}" fill="#ffffff" opacity="0.35"/>'
    b += f'<polygon points="{rim_band(shape, 0, 14)}" fill="#eaf8ff"/>'
    b += f'<polygon points="{rim_band(shape, 14, 22)}" fill="#9fcdf2" opacity="0.8"/>'
    # icicle drips inside the rim
    for y in range(30, h - 40, 38):
        y2 = y + rnd.uniform(-8, 8)
        x = edge(shape, y2) - 14
        L = rnd.uniform(22, 40)
        if fits(shape, x - 6, y2 + L / 2, L / 2 + 2, 0):
            b += f'<polygon points="{pts([(x - 12, y2), (x, y2), (x - 7, y2 + L)])}" fill="#eaf8ff"/>'
    for (x, y, r) in scatter(shape, rnd, 6, 5, 7, xmin=200):
        b += f'<polygon points="{pts(star(x, y, r * 1.6, r * 0.35))}" fill="#ffffff" opacity="0.9"/>'
    return b, d

def grass(shape, rnd):
    h = SHAPES[shape][0]
    d = lin('wg', 0, 0, 1, 0, [(0, '#3a2520'), (0.6, '#5e3b2c'), (1, '#7a4e36')])
    b = f'<polygon points="{silhouette(shape)}" fill="url(#wg)"/>'
    for (x, y, r) in scatter(shape, rnd, 12, 8, 20, xmin=40):
        b += f'<path d="{blob(x, y, r * 1.3, r, rnd)}" fill="#8a6a55" stroke="#3a2520" stroke-width="2"/>'
        b += f'<ellipse cx="{f(x - r * 0.35)}" cy="{f(y - r * 0.35)}" rx="{f(r * 0.45)}" ry="{f(r * 0.25)}" fill="#b0917a" opacity="0.7"/>'
    # roots wandering through the soil
    for k in range(3):
        y = rnd.uniform(40, h - 40)
        x = prof(shape, y) - 40
        b += (f'<path d="M{f(x)},{f(y)} C{f(x - 40)},{f(y + 20)} {f(x - 70)},{f(y - 25)} {f(x - 120)},{f(y + 10)}" fill="none" '
              f'stroke="#a57a52" stroke-width="5" stroke-linecap="round" opacity="0.8"/>')
        b += (f'<path d="M{f(x - 60)},{f(y)} q-12,14 -26,12" fill="none" stroke="#a57a52" stroke-width="3" stroke-linecap="round" opacity="0.8"/>')
    b += f'<polygon points="{rim_band(shape, 0, 16)}" fill="#5c9a48"/>'
    b += f'<polygon points="{rim_band(shape, 0, 6)}" fill="#8cc860"/>'
    # grass blades along the edge (they lean out of the wall a little)
    for y in range(14, h - 14, 9):
        x = edge(shape, y)
        # blades stay within the collider's outline
        L = min(5 + 4 * rnd.random(), max(0.0, prof(shape, y) - x - 1))
        b += f'<path d="M{f(x - 8)},{y - 5} L{f(x)},{y - 5} Q{f(x + L)},{f(y - 4)} {f(x + L * 0.8)},{f(y + 2)} Q{f(x + 1)},{y + 3} {f(x)},{y + 5} L{f(x - 8)},{y + 5}Z" fill="#7cbf55"/>'
    for y in range(40, h - 30, 57):
        x = edge(shape, y) - 9
        col = rnd.choice(['#ffffff', '#ffb6d0', '#ffe27a'])
        for a in range(5):
            t = a * 2 * math.pi / 5
            b += f'<circle cx="{f(x + 3.5 * math.cos(t))}" cy="{f(y + 3.5 * math.sin(t))}" r="2.6" fill="{col}"/>'
        b += f'<circle cx="{f(x)}" cy="{y}" r="2" fill="#f0a030"/>'
    return b, d

def rocks(shape, rnd):
    h = SHAPES[shape][0]
    d = lin('wg', 0, 0, 1, 0, [(0, '#3d3a4a'), (0.6, '#5d5970'), (1, '#7c7792')])
    b = f'<polygon points="{silhouette(shape)}" fill="url(#wg)"/>'
    cols = ['#6f6a84', '#817b96', '#5f5a73', '#8d86a0']
    for (x, y, r) in scatter(shape, rnd, 16, 18, 40, xmin=10, tries=900):
        b += f'<path d="{blob(x, y, r * 1.15, r, rnd, 6)}" fill="{rnd.choice(cols)}" stroke="#2e2b3a" stroke-width="3"/>'
        b += f'<path d="M{f(x - r * 0.6)},{f(y - r * 0.4)} Q{f(x - r * 0.1)},{f(y - r * 0.8)} {f(x + r * 0.5)},{f(y - r * 0.5)}" fill="none" stroke="#b8b2cc" stroke-width="3" stroke-linecap="round" opacity="0.7"/>'
        if rnd.random() < 0.4:
            b += f'<path d="M{f(x)},{f(y - r * 0.3)} l{f(r * 0.2)},{f(r * 0.3)} l{f(-r * 0.15)},{f(r * 0.3)}" fill="none" stroke="#2e2b3a" stroke-width="2"/>'
    b += f'<polygon points="{rim_band(shape, 0, 10)}" fill="#a9a3bf"/>'
    b += f'<polygon points="{rim_band(shape, 10, 16)}" fill="#2e2b3a" opacity="0.5"/>'
    return b, d

def dungeon(shape, rnd):
    h = SHAPES[shape][0]
    d = lin('wg', 0, 0, 1, 0, [(0, '#2a2433'), (1, '#3a3145')])
    b = f'<polygon points="{silhouette(shape)}" fill="url(#wg)"/>'
    row = 40
    cols = ['#6b5a70', '#76657c', '#5f4f66', '#817087']
    for r in range(h // row):
        y0, y1 = r * row + 3, (r + 1) * row - 3
        off = 0 if r % 2 == 0 else 45
        x = -off
        while True:
            wdt = 90
            xa, xb = max(x + 3, 0), x + wdt - 3
            lim = min(edge(shape, y) for y in range(y0, y1 + 1)) - 4
            if xa >= lim - 10:
                break
            col = rnd.choice(cols)
            if xb >= lim - 10:
                # the last brick of the row follows the wall's edge
                s = [(edge(shape, y) - 4, y) for y in range(y0, y1 + 1, 4)] + [(edge(shape, y1) - 4, y1)]
                b += f'<polygon points="{pts([(xa, y0)] + s + [(xa, y1)])}" fill="{col}"/>'
                b += f'<rect x="{f(xa)}" y="{y0}" width="{f(lim - xa)}" height="5" fill="#a493a8" opacity="0.45"/>'
                break
            b += f'<rect x="{f(xa)}" y="{y0}" width="{f(xb - xa)}" height="{y1 - y0}" rx="3" fill="{col}"/>'
            b += f'<rect x="{f(xa)}" y="{y0}" width="{f(xb - xa)}" height="5" rx="2" fill="#a493a8" opacity="0.45"/>'
            if rnd.random() < 0.15:
                mx = (xa + xb) / 2
                b += f'<path d="M{f(mx)},{y0 + 4} l6,10 l-5,9 l4,12" fill="none" stroke="#2a2433" stroke-width="2"/>'
            x += wdt
    # moss creeping along the edge
    b += f'<polygon points="{rim_band(shape, 0, 5)}" fill="#4a3f55"/>'
    for (x, y, r) in scatter(shape, rnd, 6, 7, 10, xmin=235):
        # moss tufts: a few overlapping leaves of two greens
        for k, (dx, dy, rr, col) in enumerate(((-0.4, 0.2, 0.6, '#4f7a45'), (0.3, 0.3, 0.55, '#4f7a45'), (0, -0.2, 0.5, '#6f9e5a'), (-0.2, 0.1, 0.3, '#8cbf6a'))):
            b += f'<ellipse cx="{f(x + dx * r)}" cy="{f(y + dy * r)}" rx="{f(rr * r)}" ry="{f(rr * r * 0.7)}" fill="{col}"/>'
    return b, d

def dryhills(shape, rnd):
    h = SHAPES[shape][0]
    d = lin('wg', 0, 0, 1, 0, [(0, '#7a3d2c'), (0.6, '#ab5d3a'), (1, '#cf8250')])
    b = f'<polygon points="{silhouette(shape)}" fill="url(#wg)"/>'
    y = 12
    while y < h - 40:
        t = rnd.uniform(14, 36)
        if y + t > h - 12:
            break
        col = rnd.choice(['#c06c42', '#94492f', '#d99060', '#b5603c'])
        b += f'<polygon points="{band(shape, y, y + t, 0)}" fill="{col}" opacity="0.55"/>'
        y += t + rnd.uniform(10, 30)
    # cracks in the dry clay
    for (x, yy, r) in scatter(shape, rnd, 7, 20, 30, xmin=80):
        p = f'M{f(x - r)},{f(yy - r * 0.3)}'
        for k in range(4):
            p += f' l{f(r * 0.5)},{f(rnd.uniform(-r * 0.35, r * 0.35))}'
        b += f'<path d="{p}" fill="none" stroke="#5a2a1e" stroke-width="2.6" stroke-linejoin="round" stroke-linecap="round"/>'
        b += f'<path d="M{f(x)},{f(yy)} l{f(r * 0.2)},{f(r * 0.5)}" fill="none" stroke="#5a2a1e" stroke-width="2" stroke-linecap="round"/>'
    for (x, yy, r) in scatter(shape, rnd, 8, 4, 8, xmin=150):
        b += f'<ellipse cx="{f(x)}" cy="{f(yy)}" rx="{f(r * 1.3)}" ry="{f(r)}" fill="#e8b07a" stroke="#7a3d2c" stroke-width="1.5"/>'
    b += f'<polygon points="{rim_band(shape, 0, 12)}" fill="#efbc82"/>'
    b += f'<polygon points="{rim_band(shape, 12, 17)}" fill="#7a3d2c" opacity="0.45"/>'
    return b, d

THEMES = {'ice': ice, 'grass': grass, 'rocks': rocks, 'dungeon': dungeon, 'dryhills': dryhills}
CUTS = {'ice': lambda s: icicles, 'grass': lambda s: tufts, 'rocks': lambda s: chips(700 + s),
        'dungeon': lambda s: brick_ends, 'dryhills': lambda s: cracks(900 + s)}

def build():
    write_json()
    for ti, (name, fn) in enumerate(THEMES.items()):
        for s in range(3):
            rnd = random.Random(100 * ti + s)
            CUT[0] = CUTS[name](s)
            body, d = fn(s, rnd)
            CUT[0] = no_cut
            write(f'tunnel/{name}/wall_{s}.svg', svg(W, SHAPES[s][0], body, d))

if __name__ == '__main__':
    build()
