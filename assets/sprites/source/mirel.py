from common import *
OUT = '#3a1f3d'
HAIR, HAIR_HI, HAIR_DK = '#b9482e', '#e07850', '#7a2a24'
SKIN, SKIN_SH, BLUSH = '#f8d6be', '#e9b59b', '#f28a8e'
DRESS, DRESS_HI, DRESS_DK = '#31a096', '#68cdbd', '#22707a'
CREAM, GOLD = '#fbf1db', '#f3c451'
SASH, SASH_DK = '#ee6a6f', '#b9425a'
PLUM = '#5a2d5e'
SW = 'stroke="%s" stroke-width="1.3" stroke-linejoin="round"' % OUT

def defs():
    return (lin('mdress', 0, 0, 1, 0, [(0, DRESS_HI), (0.45, DRESS), (1, DRESS_DK)]) +
            lin('mhair', 0, 0, 0, 1, [(0, HAIR_HI), (0.55, HAIR), (1, HAIR_DK)]) +
            rad('mface', 0.4, 0.35, 0.7, [(0, '#fde6d4'), (1, SKIN)]) +
            lin('mcan', 0, 0, 0, 1, [(0, '#f58a8b'), (1, SASH_DK)]) +
            lin('mcream', 0, 0, 0, 1, [(0, '#fffaf0'), (1, '#efd9b8')]))

def hair_back(ph, lean, short):
    # locks stream upwards because she is falling head-up
    tips = [(30, 33), (40, 28), (48, 25), (56, 27), (65, 31)]
    k = 0.55 if short else 1.0
    out = [(38.5, 61), (35, 51)]
    for i, (tx, ty) in enumerate(tips):
        w = 2.2 * math.sin(ph + i * 1.3) + lean * 5
        ty2 = 56 - (56 - ty) * k
        tx2 = 50 + (tx - 50) * (0.8 + 0.2 * k) + w
        # rounded lock ends read as soft hair rather than flames
        out.append((tx2 - 2.2, ty2 + 1.6))
        out.append((tx2 + 0.3, ty2 - 0.4))
        out.append((tx2 + 2.4, ty2 + 1.8))
        if i < len(tips) - 1:
            mx = (tx + tips[i + 1][0]) / 2 + lean * 2
            out.append((mx, 56 - (56 - 38) * k + 2 * (i % 2)))
    out += [(66, 43 if not short else 47), (65, 52), (61.5, 61)]
    return f'<path d="{smooth_closed(out)}" fill="url(#mhair)" {SW}/>'

def strands(ph, lean, short):
    k = 0.55 if short else 1.0
    s = ''
    for i, x in enumerate((42, 50, 57)):
        w = 1.8 * math.sin(ph + i * 1.7) + lean * 4
        s += (f'<path d="M{x},{50} Q{f(x - 3 + w)},{f(56 - 16 * k)} {f(x + w)},{f(56 - 24 * k)}" fill="none" '
              f'stroke="{HAIR_HI}" stroke-width="1.2" stroke-linecap="round" opacity="0.8"/>')
    return s

def head():
    s = f'<rect x="47.3" y="66" width="5.4" height="6" fill="{SKIN_SH}"/>'
    s += f'<ellipse cx="50" cy="57" rx="11.5" ry="12" fill="url(#mface)" {SW}/>'
    # bangs
    s += (f'<path d="M38.4,58 C37.5,47 44,43.6 50,44 C56.5,43.6 62.6,47 61.6,58 C60,53 57.5,50.5 54,51.5 '
          f'C52,49.5 48.5,52.5 46,51.2 C43,51 40,53.5 38.4,58Z" fill="url(#mhair)" {SW}/>')
    # eyes, blush, mouth
    for x in (45.4, 54.6):
        s += f'<ellipse cx="{x}" cy="58.6" rx="1.7" ry="2.3" fill="{OUT}"/>'
        s += f'<circle cx="{x + 0.6}" cy="57.8" r="0.6" fill="#ffffff"/>'
    for x in (42.4, 57.6):
        s += f'<ellipse cx="{x}" cy="62.2" rx="2.5" ry="1.5" fill="{BLUSH}" opacity="0.55"/>'
    s += f'<ellipse cx="50" cy="64.4" rx="1.5" ry="1.7" fill="#b24a5c"/>'
    # bow with a little rose knot: her signature
    s += (f'<path d="M41,47 C35,41 33,49 36.5,50.5 C38.5,51.5 40.5,49 41,47Z" fill="{SASH}" {SW}/>'
          f'<path d="M41,47 C43,40 49,42 46.5,46 C45.5,47.6 42.6,48 41,47Z" fill="{SASH}" {SW}/>'
          f'<circle cx="41" cy="47.2" r="2.4" fill="{SASH_DK}" {SW}/>'
          f'<path d="M40,47 Q41,45.8 42,47" fill="none" stroke="#ffd0c8" stroke-width="0.7"/>')
    return s

def arm(x0, y0, x1, y1, ex=None, ey=None):
    d = f'M{f(x0)},{f(y0)} ' + (f'Q{f(ex)},{f(ey)} ' if ex is not None else '') + f'{f(x1)},{f(y1)}'
    if ex is None:
        d = f'M{f(x0)},{f(y0)} L{f(x1)},{f(y1)}'
    return (f'<path d="{d}" fill="none" stroke="{OUT}" stroke-width="6.4" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="{SKIN}" stroke-width="4" stroke-linecap="round"/>'
            f'<circle cx="{f(x1)}" cy="{f(y1)}" r="3.1" fill="{SKIN}" {SW}/>')

def legs(ph):
    s = ''
    k = math.sin(ph)
    for (x0, x1, y1, kk) in ((45.5, 41.5, 131, k), (54.5, 58.5, 129.5, -k)):
        x1b = x1 + kk * 1.2
        d = f'M{x0},109 L{f(x1b)},{f(y1 - kk)}'
        s += f'<path d="{d}" fill="none" stroke="{OUT}" stroke-width="6.6" stroke-linecap="round"/>'
        s += f'<path d="{d}" fill="none" stroke="{CREAM}" stroke-width="4.2" stroke-linecap="round"/>'
        s += f'<path d="{d}" fill="none" stroke="{PLUM}" stroke-width="4.2" stroke-dasharray="2.2 2.2"/>'
        sx = x1b + (-1.2 if x1 < 50 else 1.2)
        s += f'<ellipse cx="{f(sx)}" cy="{f(y1 - kk + 2.2)}" rx="4.2" ry="2.6" fill="{PLUM}" {SW}/>'
        s += f'<ellipse cx="{f(sx - 1)}" cy="{f(y1 - kk + 1.4)}" rx="1.5" ry="0.7" fill="#a070a8"/>'
    return s

def skirt(ph, lean):
    # bell skirt blown upwards; hem scallops breathe with the frame phase
    w = [1.6 * math.sin(ph + i * 1.1) for i in range(7)]
    L = (23 - lean * 2 + w[0], 102 + w[0] - lean * 3)
    R = (77 - lean * 2 + w[6], 102 + w[6] + lean * 3)
    hem = [L, (31, 109.5 + w[1]), (40.5, 112 + w[2]), (50, 113 + w[3]), (59.5, 112 + w[4]), (69, 109.5 + w[5]), R]
    # petticoat lace peeking below the hem
    lace = ''
    for i in range(len(hem) - 1):
        (ax, ay), (bx, by) = hem[i], hem[i + 1]
        for t in (0.25, 0.75):
            lace += f'<circle cx="{f(ax + (bx - ax) * t)}" cy="{f(ay + (by - ay) * t + 2.2)}" r="3" fill="url(#mcream)" {SW}/>'
    d = f'M43.6,87 C38,92 30,96 {f(L[0])},{f(L[1])}'
    for i in range(1, len(hem)):
        (ax, ay), (bx, by) = hem[i - 1], hem[i]
        d += f' Q{f((ax + bx) / 2)},{f(max(ay, by) + 3.2)} {f(bx)},{f(by)}'
    d += f' C70,96 62,92 56.4,87Z'
    s = lace + f'<path d="{d}" fill="url(#mdress)" {SW}/>'
    # folds and a golden hem band
    for (x0, x1) in ((46, 36), (50, 50), (54, 64)):
        s += f'<path d="M{x0},90 Q{f((x0 + x1) / 2 + w[3])},100 {x1},{f(109 + w[3])}" fill="none" stroke="{DRESS_DK}" stroke-width="1" opacity="0.6"/>'
    band = f'M{f(L[0] + 3)},{f(L[1] + 1)}'
    for i in range(1, len(hem) - 1):
        band += f' L{f(hem[i][0])},{f(hem[i][1] - 3)}'
    band += f' L{f(R[0] - 3)},{f(R[1] + 1)}'
    s += f'<path d="{band}" fill="none" stroke="{GOLD}" stroke-width="1.8" stroke-linejoin="round"/>'
    for (x, y) in ((36, 100), (45, 104), (56, 103), (63, 98), (50, 95)):
        s += f'<circle cx="{x}" cy="{y}" r="1" fill="{GOLD}"/>'
    return s

def bodice(ph):
    s = f'<path d="M42,71.5 L58,71.5 L56.6,88 L43.4,88Z" fill="url(#mdress)" {SW}/>'
    s += f'<ellipse cx="46.4" cy="72.6" rx="4.3" ry="2.6" fill="{CREAM}" {SW}/>'
    s += f'<ellipse cx="53.6" cy="72.6" rx="4.3" ry="2.6" fill="{CREAM}" {SW}/>'
    s += f'<circle cx="50" cy="74.6" r="1.8" fill="{SASH}" {SW}/>'
    # sash with fluttering tails
    t = 1.5 * math.sin(ph * 1.3)
    s += (f'<path d="M56,87 C60,84 61,80 {f(64 + t)},{f(77 - t)} L{f(66.5 + t)},{f(80 - t)} C63,82 61,86 57,89Z" fill="{SASH}" {SW}/>'
          f'<path d="M56,88 C61,87 64,86 {f(68 - t)},{f(83 + t)} L{f(69 - t)},{f(86.5 + t)} C65,88 61,89 56.5,89.5Z" fill="{SASH_DK}" {SW}/>')
    s += f'<rect x="43" y="85.5" width="14" height="3.8" rx="1.2" fill="{SASH}" {SW}/>'
    return s

def puffs():
    return (f'<ellipse cx="41.8" cy="74.5" rx="4.6" ry="3.8" fill="{DRESS_HI}" {SW}/>'
            f'<ellipse cx="58.2" cy="74.5" rx="4.6" ry="3.8" fill="{DRESS}" {SW}/>')

UMB_PIVOT = (50, 72)

def canopy(ox=0, oy=0, handle=True):
    def P(x, y):
        return f'{f(x + ox)},{f(y + oy)}'
    d = f'M{P(12, 30)} C{P(12, 12)} {P(30, 3)} {P(50, 3)} C{P(70, 3)} {P(88, 12)} {P(88, 30)}'
    for x in (69, 50, 31, 12):
        d += f' Q{P(x + 9.5, 23)} {P(x, 30)}'
    s = ''
    if handle:
        s += f'<path d="M{P(50, 30)} L{P(50, 44)} Q{P(50, 49)} {P(54.5, 48)}" fill="none" stroke="{PLUM}" stroke-width="2.4" stroke-linecap="round"/>'
    s += f'<path d="{d}Z" fill="url(#mcan)" {SW}/>'
    s += f'<path d="M{P(50, 3)} C{P(30, 3)} {P(12, 12)} {P(12, 30)} Q{P(21.5, 23)} {P(31, 30)} Q{P(35, 12)} {P(50, 3)}Z" fill="url(#mcream)" {SW}/>'
    s += f'<path d="M{P(50, 3)} Q{P(63, 12)} {P(69, 30)} Q{P(59.5, 23)} {P(50, 30)}Z" fill="url(#mcream)" {SW}/>'
    for x in (12, 31, 50, 69, 88):
        s += f'<circle cx="{f(x + ox)}" cy="{f(30 + oy)}" r="1.6" fill="{GOLD}" {SW}/>'
    s += f'<circle cx="{f(50 + ox)}" cy="{f(2.6 + oy)}" r="2" fill="{GOLD}" {SW}/>'
    # a little rose on the canopy
    s += f'<circle cx="{f(78 + ox)}" cy="{f(18 + oy)}" r="2.2" fill="{SASH}" {SW}/>'
    s += f'<circle cx="{f(22 + ox)}" cy="{f(18 + oy)}" r="2.2" fill="{SASH}" {SW}/>'
    return s

def figure(ph, lean, umbrella):
    s = hair_back(ph, lean, umbrella)
    s += strands(ph, lean, umbrella)
    a = 1.2 * math.sin(ph + 0.7)
    if umbrella:
        s += canopy(0, 1.5)
        s += arm(43, 74, 15, 74 + a, None, None)
        s += arm(57.5, 74, 55, 46, 69, 60)
    else:
        s += arm(43, 74, 15.5, 65 + a)
        s += arm(57, 74, 84.5, 65 - a)
    s += legs(ph)
    s += skirt(ph, lean)
    s += bodice(ph)
    s += puffs()
    s += head()
    if umbrella:
        # her fist closes over the handle, drawn last so it sits in front of it
        s += f'<circle cx="55" cy="46" r="3.1" fill="{SKIN}" {SW}/>'
    return s

def mirel(ph, lean, umbrella):
    ang = -11 * lean
    pv = UMB_PIVOT if umbrella else (50, 86)
    body = figure(ph, lean, umbrella)
    if lean:
        body = f'<g transform="rotate({ang} {pv[0]} {pv[1]})">{body}</g>'
    return svg(100, 140, body, defs())

def build():
    for name, lean in (('straight', 0), ('left', -1), ('right', 1)):
        for umb in (False, True):
            for i in range(3):
                ph = i * 2 * math.pi / 3
                nm = f'mirel/mirel_{name}{"_umbrella" if umb else ""}_{i}.svg'
                # lean=-1 tilts her top to the left (negative x)
                write(nm, mirel(ph, lean, umb))
    write('mirel/umbrella.svg', svg(84, 52, f'<g transform="translate(-8 1)">{canopy()}</g>', defs()))

if __name__ == '__main__':
    build()
