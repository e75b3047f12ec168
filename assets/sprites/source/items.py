from common import *
OUT = '#3a1f3d'
ROSES = {  # light, main, dark, sparkles
    'White': ('#fffaf3', '#f1e6dc', '#bfa9a2', 0),
    'Green': ('#d8f2a4', '#9fd35e', '#5a8c30', 0),
    'Blue': ('#bfe0ff', '#6fa8f0', '#2f5aa8', 1),
    'Purple': ('#ecc8ff', '#b477e6', '#6a3498', 2),
    'Orange': ('#ffe0a8', '#ff9e45', '#c05a1c', 3),
    'Red': ('#ff9aa5', '#e22a45', '#8c0f28', 4),
}

def lobes(cx, cy, r1, r2, n, rot):
    p = []
    for i in range(2 * n):
        a = rot + math.pi * i / n
        r = r1 if i % 2 == 0 else r2
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return smooth_closed(p)

# Each colour has its own bloom as well as its hue, so the roses are told apart without
# colour too: the number and the tips of the petals, and the mark at the heart.
FORMS = {  # petals, pointed, mark
    'White': (5, False, 'dot'),
    'Green': (4, False, 'leaf'),
    'Blue': (6, True, 'ring'),
    'Purple': (8, False, 'star'),
    'Orange': (5, True, 'bar'),
    'Red': (7, False, 'heart'),
}

def petals(cx, cy, r, n, pointed, rot):
    """A bloom outline: n petals, rounded or pointed at their tips."""
    p = []
    for i in range(2 * n):
        a = rot + math.pi * i / n
        if i % 2 == 0:
            p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        else:
            k = 0.62 if pointed else 0.8
            p.append((cx + r * k * math.cos(a), cy + r * k * math.sin(a)))
    return pts(p) if pointed else smooth_closed(p)

def bloom(cx, cy, r, n, pointed, rot, fill, stroke, width):
    shape = petals(cx, cy, r, n, pointed, rot)
    if pointed:
        return f'<polygon points="{shape}" fill="{fill}" stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round"/>'
    return f'<path d="{shape}" fill="{fill}" stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round"/>'

def mark(kind, cx, cy, col, k=1.0):
    """The colour's mark at the heart, k times its size."""
    S = f'fill="{col}" stroke="{OUT}" stroke-width="{2.5 * k}" stroke-linejoin="round"'
    if k != 1.0:
        return f'<g transform="translate({cx} {cy}) scale({k}) translate({-cx} {-cy})">{mark(kind, cx, cy, col)}</g>'
    if kind == 'dot':
        return f'<circle cx="{cx}" cy="{cy}" r="6" {S}/>'
    if kind == 'leaf':
        return f'<path d="M{cx - 8},{cy + 6} Q{cx - 8},{cy - 8} {cx + 8},{cy - 8} Q{cx + 8},{cy + 6} {cx - 8},{cy + 6}Z" {S}/>'
    if kind == 'ring':
        return f'<circle cx="{cx}" cy="{cy}" r="7" fill="none" stroke="{OUT}" stroke-width="7"/><circle cx="{cx}" cy="{cy}" r="7" fill="none" stroke="{col}" stroke-width="3.5"/>'
    if kind == 'star':
        return f'<polygon points="{pts(star(cx, cy, 10, 4.5, 4))}" {S}/>'
    if kind == 'bar':
        return f'<rect x="{cx - 10}" y="{cy - 4.5}" width="20" height="9" rx="4" {S}/>'
    return f'<path d="{heart_path(cx, cy, 8)}" {S}/>'

def rose(name, strong=False):
    """strong: the colour-blind palette's rose, its outlines thicker, its mark larger
    on a white heart, its leaves darker, so form and mark carry the difference."""
    lt, mn, dk, rare = ROSES[name]
    line = 1.3 if strong else 1.0
    n, pointed, kind = FORMS[name]
    gold = rare >= 4
    d = rad('rg', 0.42, 0.38, 0.65, [(0, lt), (1, mn)]) + rad('rgl', 0.5, 0.5, 0.5, [(0, '#ffe9a0', 0.6), (1, '#ffe9a0', 0)])
    cx, cy = 47, 44
    b = ''
    if gold:
        b += f'<circle cx="{cx}" cy="{cy}" r="46" fill="url(#rgl)"/>'
    # one bold leaf pair and stem: fine veins do not survive at phone size
    b += f'<path d="M58,66 Q66,80 62,96" fill="none" stroke="{OUT}" stroke-width="8" stroke-linecap="round"/>'
    b += f'<path d="M58,66 Q66,80 62,96" fill="none" stroke="#4f8a3c" stroke-width="4" stroke-linecap="round"/>'
    b += f'<path d="M62,78 C72,66 90,68 97,78 C88,90 72,92 62,78Z" fill="#5da345" stroke="{OUT}" stroke-width="3.5" stroke-linejoin="round"/>'
    b += f'<path d="M40,70 C30,64 14,68 9,80 C22,86 36,82 40,70Z" fill="#4f9440" stroke="{OUT}" stroke-width="3.5" stroke-linejoin="round"/>'
    ring = '#f5c542' if gold else OUT
    if strong and gold:
        b += bloom(cx, cy, 38, n, pointed, -math.pi / 2, OUT, OUT, 6)
    b += bloom(cx, cy, 36, n, pointed, -math.pi / 2, dk, ring, (5 if gold else 4.5) * line)
    b += bloom(cx, cy, 26, n, pointed, -math.pi / 2 + math.pi / n, 'url(#rg)', OUT, 3 * line)
    # the heart: a light cup and the colour's own mark
    b += f'<circle cx="{cx}" cy="{cy}" r="{16 if strong else 14}" fill="{"#ffffff" if strong else lt}" stroke="{OUT}" stroke-width="{3 * line}"/>'
    b += mark(kind, cx, cy, OUT if strong else dk, 1.2 if strong else 1.0)
    spark = [(82, 14, 7), (14, 18, 5.5), (86, 46, 5), (22, 6, 4)]
    for (x, y, s) in spark[:rare]:
        b += f'<polygon points="{pts(star(x, y, s * 1.6, s * 0.4))}" fill="{"#ffe27a" if gold else "#ffffff"}" stroke="{OUT}" stroke-width="1.5"/>'
    return svg(100, 100, b, d)

# ---------- cards ----------
RED, BLACK = '#d6304a', '#2c2340'

def suit_path(suit, cx, cy, s):
    if suit == 'Hearts':
        return f'<path d="{heart_path(cx, cy, s)}"/>'
    if suit == 'Diamonds':
        return f'<path d="M{f(cx)},{f(cy - 1.15 * s)} Q{f(cx + 0.45 * s)},{f(cy - 0.4 * s)} {f(cx + 0.85 * s)},{f(cy)} Q{f(cx + 0.45 * s)},{f(cy + 0.4 * s)} {f(cx)},{f(cy + 1.15 * s)} Q{f(cx - 0.45 * s)},{f(cy + 0.4 * s)} {f(cx - 0.85 * s)},{f(cy)} Q{f(cx - 0.45 * s)},{f(cy - 0.4 * s)} {f(cx)},{f(cy - 1.15 * s)}Z"/>'
    if suit == 'Spades':
        return (f'<path d="{heart_path(cx, cy - 0.1 * s, s)}" transform="rotate(180 {f(cx)} {f(cy - 0.1 * s)})"/>'
                f'<path d="M{f(cx)},{f(cy + 0.3 * s)} L{f(cx + 0.35 * s)},{f(cy + 1.1 * s)} L{f(cx - 0.35 * s)},{f(cy + 1.1 * s)}Z"/>')
    r = 0.45 * s
    return (f'<circle cx="{f(cx)}" cy="{f(cy - 0.5 * s)}" r="{f(r)}"/><circle cx="{f(cx - 0.5 * s)}" cy="{f(cy + 0.2 * s)}" r="{f(r)}"/>'
            f'<circle cx="{f(cx + 0.5 * s)}" cy="{f(cy + 0.2 * s)}" r="{f(r)}"/><rect x="{f(cx - 0.25 * s)}" y="{f(cy - 0.3 * s)}" width="{f(0.5 * s)}" height="{f(0.6 * s)}"/>'
            f'<path d="M{f(cx)},{f(cy + 0.1 * s)} L{f(cx + 0.35 * s)},{f(cy + 1.1 * s)} L{f(cx - 0.35 * s)},{f(cy + 1.1 * s)}Z"/>')

def card_frame(fill, border, inner):
    return (f'<rect x="1.5" y="1.5" width="97" height="137" rx="11" fill="{fill}" stroke="{OUT}" stroke-width="3"/>'
            f'<rect x="7" y="7" width="86" height="126" rx="7" fill="none" stroke="{inner}" stroke-width="1.5"/>')

def card(suit):
    col = RED if suit in ('Hearts', 'Diamonds') else BLACK
    d = lin('cf', 0, 0, 0, 1, [(0, '#fffaf0'), (1, '#f1e4cc')])
    b = card_frame('url(#cf)', OUT, col)
    for (x, y, rot) in ((15, 18, 0), (85, 122, 180)):
        b += f'<g fill="{col}" transform="rotate({rot} {x} {y})">{suit_path(suit, x, y, 7)}</g>'
    s = 30 if suit != 'Clubs' else 28
    cy = 70 if suit != 'Spades' else 64
    b += f'<g fill="{col}" stroke="{OUT}" stroke-width="2.5" stroke-linejoin="round">{suit_path(suit, 50, cy, s)}</g>'
    # the face: slanted brows, glinting eyes, a toothy grin
    ey = cy - 4 if suit != 'Clubs' else cy - 5
    dark = col == BLACK
    eye_col = '#ffe27a' if dark else '#fff6d6'
    fc = '#ff7a96' if dark else OUT
    for sx in (-1, 1):
        x = 50 + sx * 10
        b += f'<ellipse cx="{x}" cy="{ey}" rx="6" ry="6.5" fill="{eye_col}" stroke="{OUT}" stroke-width="1.5"/>'
        b += f'<circle cx="{x + sx * -1.5}" cy="{ey + 1.5}" r="3" fill="{OUT}"/>'
        b += f'<circle cx="{x + sx * -1.5 + 1}" cy="{ey + 0.5}" r="1" fill="#ffffff"/>'
        b += f'<path d="M{x - sx * 8},{ey - 7} L{x + sx * 5},{ey - 11}" stroke="{fc}" stroke-width="3.2" stroke-linecap="round"/>'
    my = ey + 13
    b += f'<path d="M35,{my} Q50,{my + 17} 65,{my} Q50,{my + 5} 35,{my}Z" fill="{"#8c1030" if dark else OUT}" stroke="{fc}" stroke-width="1.4" stroke-linejoin="round"/>'
    teeth = ''.join(f'L{40 + 4 * k},{my + (3.5 if k % 2 else 1.5)} ' for k in range(1, 6))
    b += f'<path d="M38,{my + 1} {teeth}L62,{my + 1} Q50,{my + 4} 38,{my + 1}Z" fill="#ffffff"/>'
    return svg(100, 140, b, d)

def card_back():
    d = lin('cb', 0, 0, 0, 1, [(0, '#9a3357'), (1, '#6e1f44')])
    b = card_frame('url(#cb)', OUT, '#f3d38a')
    for i in range(7):
        for j in range(10):
            x, y = 14 + i * 12, 14 + j * 12.5
            if (i + j) % 2 == 0:
                b += f'<polygon points="{pts([(x, y - 5), (x + 4, y), (x, y + 5), (x - 4, y)])}" fill="#c2557a" opacity="0.7"/>'
    b += '<circle cx="50" cy="70" r="24" fill="#6e1f44" stroke="#f3d38a" stroke-width="2.5"/>'
    b += f'<path d="{lobes(50, 70, 16, 12, 5, -math.pi / 2)}" fill="#e4577a" stroke="{OUT}" stroke-width="1.5"/>'
    b += f'<path d="{lobes(50, 70, 10, 8, 4, 0.3)}" fill="#ff8fa3" stroke="{OUT}" stroke-width="1.2"/>'
    b += '<path d="M45,71 C45,65 55,65 55,70 C55,74 49,74 49,70" fill="none" stroke="#8c0f28" stroke-width="1.6"/>'
    for (x, y) in ((50, 40), (50, 100), (26, 70), (74, 70)):
        b += f'<polygon points="{pts(star(x, y, 5, 1.5))}" fill="#f3d38a"/>'
    return svg(100, 140, b, d)

# ---------- bonuses ----------
def glow_ring(col):
    d = rad('gr', 0.5, 0.5, 0.5, [(0, col, 0.0), (0.55, col, 0.12), (0.82, col, 0.55), (1, col, 0)])
    b = '<circle cx="50" cy="50" r="50" fill="url(#gr)"/>'
    b += f'<circle cx="50" cy="50" r="41" fill="none" stroke="#ffffff" stroke-width="1.5" opacity="0.55"/>'
    for k in range(4):
        a = k * math.pi / 2 + 0.6
        b += f'<polygon points="{pts(star(50 + 44 * math.cos(a), 50 + 44 * math.sin(a), 4.5, 1.2))}" fill="#ffffff" opacity="0.9"/>'
    return b, d

def bonus(kind, strong=False):
    """strong: the colour-blind palette's bonus, ringed in a thick dark outline with a
    white rim inside, so its picture stands clear of any tunnel."""
    cols = {'Heart': '#ff7aa0', 'Clock': '#ffd34d', 'Umbrella': '#6fe0d0', 'Bubble': '#8fe6ff',
            'Teapot': '#c9a2ff', 'Potion': '#b98cff', 'Sweet': '#ffb060'}
    b, d = glow_ring(cols[kind])
    S = f'stroke="{OUT}" stroke-width="2.2" stroke-linejoin="round"'
    if kind == 'Heart':
        d += rad('hh', 0.38, 0.3, 0.7, [(0, '#ff9aae'), (1, '#d8284a')])
        b += f'<path d="{heart_path(50, 52, 27)}" fill="url(#hh)" {S}/>'
        b += f'<path d="M32,42 Q34,32 44,32" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.7"/>'
    elif kind == 'Clock':
        d += lin('cg', 0, 0, 1, 1, [(0, '#ffe890'), (1, '#c98a1c')])
        b += f'<circle cx="50" cy="19" r="5" fill="none" stroke="{OUT}" stroke-width="5"/><circle cx="50" cy="19" r="5" fill="none" stroke="#f2c14e" stroke-width="2.6"/>'
        b += f'<rect x="45" y="22" width="10" height="7" rx="2" fill="url(#cg)" {S}/>'
        b += f'<circle cx="50" cy="55" r="27" fill="url(#cg)" {S}/>'
        b += f'<circle cx="50" cy="55" r="21" fill="#fff8e6" stroke="{OUT}" stroke-width="1.5"/>'
        for k in range(12):
            a = k * math.pi / 6
            r0 = 16 if k % 3 else 14
            b += f'<path d="M{f(50 + r0 * math.cos(a))},{f(55 + r0 * math.sin(a))} L{f(50 + 19 * math.cos(a))},{f(55 + 19 * math.sin(a))}" stroke="{OUT}" stroke-width="{2 if k % 3 == 0 else 1.2}"/>'
        b += f'<path d="M50,55 L50,40 M50,55 L60,60" stroke="#b9425a" stroke-width="2.6" stroke-linecap="round"/>'
        b += '<circle cx="50" cy="55" r="2.4" fill="#3a1f3d"/>'
    elif kind == 'Umbrella':
        from mirel import canopy, defs as mdefs
        d += mdefs()
        b += f'<path d="M50,50 L50,74 Q50,80 44,79" fill="none" stroke="{OUT}" stroke-width="5" stroke-linecap="round"/>'
        b += f'<path d="M50,50 L50,74 Q50,80 44,79" fill="none" stroke="#5a2d5e" stroke-width="2.6" stroke-linecap="round"/>'
        b += f'<g transform="translate(50 52) scale(0.9) translate(-50 -30)">{canopy(handle=False)}</g>'
    elif kind == 'Bubble':
        d += rad('bu', 0.5, 0.5, 0.5, [(0, '#e8fbff', 0.2), (0.8, '#a8e6ff', 0.45), (1, '#ffffff', 0.95)])
        b += f'<circle cx="50" cy="50" r="28" fill="url(#bu)" stroke="#ffffff" stroke-width="2"/>'
        b += '<path d="M32,42 Q36,28 50,25" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.8"/>'
        b += '<circle cx="66" cy="64" r="5" fill="#ffd1f0" opacity="0.6"/><circle cx="58" cy="30" r="2.5" fill="#ffffff"/>'
    elif kind == 'Teapot':
        d += lin('tp', 0, 0, 0, 1, [(0, '#f4ecff'), (1, '#b9a6e0')])
        b += f'<path d="M72,52 C84,48 88,62 76,70" fill="none" stroke="{OUT}" stroke-width="7" stroke-linecap="round"/><path d="M72,52 C84,48 88,62 76,70" fill="none" stroke="#d6c8f2" stroke-width="3.5" stroke-linecap="round"/>'
        b += f'<path d="M30,60 C22,58 18,50 14,42 C20,44 26,50 34,52Z" fill="url(#tp)" {S}/>'
        b += f'<path d="M26,56 C26,40 74,40 74,56 C74,74 62,80 50,80 C38,80 26,74 26,56Z" fill="url(#tp)" {S}/>'
        b += f'<path d="M34,44 Q50,36 66,44 Q50,48 34,44Z" fill="#9d86cf" {S}/>'
        b += f'<circle cx="50" cy="37" r="4" fill="#f3c451" {S}/>'
        b += f'<path d="M28,62 Q50,70 72,62" fill="none" stroke="#f3c451" stroke-width="2.4"/>'
        b += f'<circle cx="50" cy="58" r="6" fill="#e4577a" stroke="{OUT}" stroke-width="1.4"/><circle cx="50" cy="58" r="2.6" fill="#ff9aae"/>'
        b += '<path d="M18,36 q-4,-6 2,-10 q6,-4 2,-10" fill="none" stroke="#ffffff" stroke-width="2.6" stroke-linecap="round" opacity="0.8"/>'
    elif kind == 'Potion':
        d += lin('po', 0, 0, 0, 1, [(0, '#9fe6ff'), (1, '#6a3fc9')])
        b += f'<path d="M43,24 L57,24 L57,38 C70,42 76,52 76,62 C76,76 64,84 50,84 C36,84 24,76 24,62 C24,52 30,42 43,38Z" fill="#e9f6ff" opacity="0.9" {S}/>'
        b += f'<path d="M27,60 C36,54 64,66 73,58 C75,74 64,81 50,81 C36,81 26,74 27,60Z" fill="url(#po)"/>'
        b += f'<rect x="41" y="16" width="18" height="10" rx="3" fill="#b07a4a" {S}/>'
        b += '<circle cx="42" cy="70" r="3" fill="#ffffff" opacity="0.6"/><circle cx="56" cy="74" r="2" fill="#ffffff" opacity="0.6"/>'
        b += '<path d="M32,52 Q34,45 40,43" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.8"/>'
        b += f'<path d="M57,32 L68,36" stroke="{OUT}" stroke-width="1.2"/><path d="{heart_path(71, 39, 6)}" fill="#ffd34d" stroke="{OUT}" stroke-width="1.2"/>'
    elif kind == 'Sweet':
        d += rad('sw', 0.4, 0.35, 0.7, [(0, '#fff0d6'), (1, '#ff9e45')])
        for sx in (-1, 1):
            x0 = 50 + sx * 19
            b += f'<path d="M{x0},50 L{x0 + sx * 20},{36} L{x0 + sx * 15},{50} L{x0 + sx * 20},{64}Z" fill="#ffd0e2" {S}/>'
        b += f'<circle cx="50" cy="50" r="21" fill="url(#sw)" {S}/>'
        sp = 'M50,50'
        for k in range(1, 34):
            a = k * 0.42
            r = 18 * k / 33
            sp += f' L{f(50 + r * math.cos(a))},{f(50 + r * math.sin(a))}'
        b += f'<path d="{sp}" fill="none" stroke="#e4577a" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>'
        b += '<path d="M38,40 Q42,33 49,32" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.8"/>'
    if strong:
        b += f'<circle cx="50" cy="50" r="45" fill="none" stroke="{OUT}" stroke-width="6"/>'
        b += '<circle cx="50" cy="50" r="40.5" fill="none" stroke="#ffffff" stroke-width="3"/>'
    return svg(100, 100, b, d)

def petal_burst():
    d = rad('pb', 0.5, 0.5, 0.5, [(0, '#fff2f6', 0.7), (0.5, '#ffc2d6', 0.25), (1, '#ffc2d6', 0)])
    b = '<circle cx="100" cy="100" r="100" fill="url(#pb)"/>'
    rnd = random.Random(7)
    for i in range(10):
        a = 2 * math.pi * i / 10 + rnd.uniform(-0.15, 0.15)
        r = rnd.uniform(50, 80)
        x, y = 100 + r * math.cos(a), 100 + r * math.sin(a)
        ang = math.degrees(a) + 90 + rnd.uniform(-30, 30)
        s = rnd.uniform(9, 14)
        b += f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(s * 0.6)}" ry="{f(s)}" transform="rotate({f(ang)} {f(x)} {f(y)})" fill="{["#ffffff", "#ffd0de", "#ffa6c0"][i % 3]}"/>'
    for i in range(8):
        a = 2 * math.pi * (i + 0.5) / 8
        b += f'<circle cx="{f(100 + 35 * math.cos(a))}" cy="{f(100 + 35 * math.sin(a))}" r="3.5" fill="#ffffff"/>'
    b += f'<polygon points="{pts(star(100, 100, 28, 7, 4))}" fill="#ffffff"/>'
    return svg(200, 200, b, d)

def card_burst():
    d = rad('cbz', 0.5, 0.5, 0.5, [(0, '#ffffff', 0.9), (0.4, '#ff6a7a', 0.5), (1, '#ff6a7a', 0)])
    b = '<circle cx="100" cy="100" r="100" fill="url(#cbz)"/>'
    b += f'<polygon points="{pts(star(100, 100, 78, 34, 9))}" fill="#ffe27a" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>'
    b += f'<polygon points="{pts(star(100, 100, 50, 24, 9, 0.35))}" fill="#ffffff"/>'
    rnd = random.Random(3)
    for i in range(6):
        a = 2 * math.pi * i / 6 + 0.3
        x, y = 100 + 70 * math.cos(a), 100 + 70 * math.sin(a)
        b += f'<rect x="{f(x - 8)}" y="{f(y - 11)}" width="16" height="22" rx="3" transform="rotate({rnd.randint(0, 90)} {f(x)} {f(y)})" fill="#fffaf0" stroke="{OUT}" stroke-width="2.5"/>'
    return svg(200, 200, b, d)

def build():
    for n in ROSES:
        write(f'items/rose_{n}.svg', rose(n))
        write(f'items/strong/rose_{n}.svg', rose(n, strong=True))
    for s in ('Hearts', 'Spades', 'Clubs', 'Diamonds'):
        write(f'items/card_{s}.svg', card(s))
    write('items/card_back.svg', card_back())
    for k in ('Heart', 'Clock', 'Umbrella', 'Bubble', 'Teapot', 'Potion', 'Sweet'):
        write(f'items/bonus_{k}.svg', bonus(k))
        write(f'items/strong/bonus_{k}.svg', bonus(k, strong=True))
    write('items/splash_rose.svg', petal_burst())
    write('items/splash_card.svg', card_burst())
    from effects import sparkle_burst
    write('items/splash_bonus.svg', sparkle_burst(['#ffd34d', '#c9a2ff', '#6fe0d0', '#ff9aae'], n=12, seed=5))

if __name__ == '__main__':
    build()
