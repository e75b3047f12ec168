from common import *

def bubble():
    d = (rad('bb', 0.5, 0.5, 0.5, [(0, '#bff3ff', 0.05), (0.72, '#a8e6ff', 0.12), (0.9, '#9fd8ff', 0.45), (0.97, '#ffffff', 0.8), (1, '#ffffff', 0)]) +
         lin('bbrim', 0, 0, 1, 1, [(0, '#ffd1f0'), (0.5, '#a9f0ff'), (1, '#d2b8ff')]))
    b = '<circle cx="100" cy="100" r="97" fill="url(#bb)"/>'
    b += '<circle cx="100" cy="100" r="94" fill="none" stroke="url(#bbrim)" stroke-width="3" opacity="0.7"/>'
    b += '<path d="M38,62 Q58,30 96,24" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round" opacity="0.55"/>'
    b += '<circle cx="112" cy="22" r="5" fill="#ffffff" opacity="0.6"/>'
    b += '<path d="M160,140 Q148,162 124,172" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.35"/>'
    return svg(200, 200, b, d)

def sparkle_burst(colors, n=8, seed=1, w=200):
    random.seed(seed)
    c = w / 2
    d = rad('spg', 0.5, 0.5, 0.5, [(0, '#fffbe8', 0.9), (0.35, colors[0], 0.45), (1, colors[0], 0)])
    b = f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#spg)"/>'
    for i in range(n):
        a = 2 * math.pi * i / n
        r = c * (0.62 + 0.18 * (i % 2))
        x, y = c + r * math.cos(a), c + r * math.sin(a)
        s = c * (0.13 if i % 2 == 0 else 0.09)
        b += f'<polygon points="{pts(star(x, y, s, s * 0.3, 4, a))}" fill="{colors[i % len(colors)]}"/>'
    for i in range(n):
        a = 2 * math.pi * (i + 0.5) / n
        r = c * 0.42
        b += f'<circle cx="{f(c + r * math.cos(a))}" cy="{f(c + r * math.sin(a))}" r="{f(c * 0.035)}" fill="#ffffff"/>'
    b += f'<polygon points="{pts(star(c, c, c * 0.36, c * 0.07, 4))}" fill="#ffffff"/>'
    b += f'<polygon points="{pts(star(c, c, c * 0.2, c * 0.05, 4, math.pi / 4))}" fill="#fff3c4"/>'
    return svg(w, w, b, d)

def fastfall():
    # streaks trail above her: she falls downwards, so the air rushes up past her
    d = lin('ff', 0, 0, 0, 1, [(0, '#ffffff', 0), (0.7, '#ffffff', 0.55), (1, '#ffffff', 0)])
    b = ''
    for x, y0, y1, wd in ((8, 0, 70, 2.5), (20, 10, 95, 3.5), (31, 0, 55, 2), (69, 0, 60, 2), (80, 12, 98, 3.5), (92, 2, 72, 2.5), (44, 0, 30, 1.8), (57, 0, 34, 1.8)):
        b += f'<rect x="{x - wd / 2}" y="{y0}" width="{wd}" height="{y1 - y0}" rx="{wd / 2}" fill="url(#ff)"/>'
    return svg(100, 140, b, d)

def ring_stars(c, r, n, phase, size, waist, colour, turned=False):
    """n four-pointed glints evenly round a circle of radius r about (c, c)."""
    out = ''
    for i in range(n):
        a = 2 * math.pi * i / n + phase
        x, y = c + r * math.cos(a), c + r * math.sin(a)
        out += f'<polygon points="{pts(star(x, y, size, waist, 4, a if turned else 0))}" fill="{colour}"/>'
    return out

def bubble_pop():
    # the shield bursting: the rim torn into arcs flying outwards, droplets between them
    d = lin('bprim', 0, 0, 1, 1, [(0, '#ffd1f0'), (0.5, '#a9f0ff'), (1, '#d2b8ff')])
    d += rad('bpg', 0.5, 0.5, 0.5, [(0, '#e8fbff', 0.0), (0.7, '#bdf0ff', 0.18), (1, '#bdf0ff', 0)])
    b = '<circle cx="100" cy="100" r="98" fill="url(#bpg)"/>'
    rnd = random.Random(11)
    arcs = 7
    for i in range(arcs):
        a0 = 2 * math.pi * i / arcs + rnd.uniform(-0.1, 0.1)
        a1 = a0 + 2 * math.pi / arcs * rnd.uniform(0.35, 0.55)
        r = rnd.uniform(78, 90)
        x0, y0 = 100 + r * math.cos(a0), 100 + r * math.sin(a0)
        x1, y1 = 100 + r * math.cos(a1), 100 + r * math.sin(a1)
        b += (f'<path d="M{f(x0)},{f(y0)} A{f(r)},{f(r)} 0 0 1 {f(x1)},{f(y1)}" fill="none" stroke="url(#bprim)" '
              f'stroke-width="{f(rnd.uniform(3.5, 5.5))}" stroke-linecap="round" opacity="0.85"/>')
        b += (f'<path d="M{f(x0)},{f(y0)} A{f(r)},{f(r)} 0 0 1 {f(x1)},{f(y1)}" fill="none" stroke="#ffffff" '
              f'stroke-width="1.4" stroke-linecap="round" opacity="0.9"/>')
    for i in range(12):
        a = 2 * math.pi * (i + 0.5) / 12 + rnd.uniform(-0.12, 0.12)
        r = rnd.uniform(60, 94)
        x, y = 100 + r * math.cos(a), 100 + r * math.sin(a)
        s = rnd.uniform(2.5, 5.5)
        b += f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(s)}" fill="#e6fbff" stroke="#8fd6f5" stroke-width="1"/>'
        b += f'<circle cx="{f(x - s * 0.35)}" cy="{f(y - s * 0.35)}" r="{f(s * 0.3)}" fill="#ffffff"/>'
    b += ring_stars(100, 58, 4, 0.4, 9, 2.2, '#ffffff', turned=True)
    return svg(200, 200, b, d)

def roses_ring():
    # the combo rose shower starting: a wreath of petals and small blooms around her
    from items import ROSES
    d = rad('rrg', 0.5, 0.5, 0.5, [(0, '#fff0f5', 0), (0.62, '#ffc2d6', 0.0), (0.8, '#ffb0c8', 0.35), (1, '#ffb0c8', 0)])
    b = '<circle cx="150" cy="150" r="148" fill="url(#rrg)"/>'
    rnd = random.Random(23)
    colours = [ROSES[k] for k in ('Red', 'White', 'Orange', 'Purple', 'Blue', 'Green')]
    blooms = 8
    for i in range(blooms):
        a = 2 * math.pi * i / blooms
        x, y = 150 + 118 * math.cos(a), 150 + 118 * math.sin(a)
        lt, mn, dk, _ = colours[i % len(colours)]
        b += f'<circle cx="{f(x)}" cy="{f(y)}" r="19" fill="{dk}" stroke="#3a1f3d" stroke-width="2"/>'
        for k in range(5):
            pa = a + 2 * math.pi * k / 5
            px, py = x + 9 * math.cos(pa), y + 9 * math.sin(pa)
            b += f'<circle cx="{f(px)}" cy="{f(py)}" r="8.5" fill="{mn}" stroke="#3a1f3d" stroke-width="1.2"/>'
        b += f'<circle cx="{f(x)}" cy="{f(y)}" r="7" fill="{lt}" stroke="#3a1f3d" stroke-width="1.2"/>'
        b += f'<circle cx="{f(x)}" cy="{f(y - 1)}" r="3" fill="{dk}"/>'
    for i in range(16):
        a = 2 * math.pi * (i + 0.5) / 16 + rnd.uniform(-0.08, 0.08)
        r = rnd.uniform(96, 136)
        x, y = 150 + r * math.cos(a), 150 + r * math.sin(a)
        ang = math.degrees(a) + rnd.uniform(-40, 40)
        sz = rnd.uniform(6, 10)
        b += (f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(sz * 0.55)}" ry="{f(sz)}" transform="rotate({f(ang)} {f(x)} {f(y)})" '
              f'fill="{["#ffd0de", "#ffa6c0", "#ffffff", "#ff7f9e"][i % 4]}"/>')
    b += ring_stars(150, 92, 6, 0.25, 8, 2, '#ffe27a')
    return svg(300, 300, b, d)

def build():
    write('mirel/bubble.svg', bubble())
    write('mirel/bubble_pop.svg', bubble_pop())
    write('mirel/roses_ring.svg', roses_ring())
    write('mirel/splash_pickup.svg', sparkle_burst(['#ffe27a', '#ffb3d9', '#b7f0ff']))
    write('mirel/mirel_fastfall.svg', fastfall())

if __name__ == '__main__':
    build()
