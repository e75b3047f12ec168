from common import *
from mirel import hair_back, head, defs as mdefs, OUT
from items import lobes, suit_path

def life(full):
    if full:
        d = rad('lh', 0.38, 0.3, 0.75, [(0, '#ff9fb2'), (0.6, '#e23a58'), (1, '#a8163a')])
        b = f'<path d="{heart_path(50, 46, 43)}" fill="url(#lh)" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
        b += f'<path d="{heart_path(50, 46, 35)}" fill="none" stroke="#ffd46b" stroke-width="2.5" opacity="0.8"/>'
        b += '<path d="M24,33 Q27,20 40,19" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.7"/>'
        b += '<circle cx="23" cy="43" r="3" fill="#ffffff" opacity="0.7"/>'
        return svg(100, 90, b, d)
    b = f'<path d="{heart_path(50, 46, 43)}" fill="#3a1f3d" opacity="0.45" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
    b += f'<path d="{heart_path(50, 46, 34)}" fill="none" stroke="#cdb6d8" stroke-width="3" stroke-dasharray="7 6" opacity="0.8"/>'
    return svg(100, 90, b)

# The opaque plates the HUD sits on, so it reads on the brightest and the darkest
# tunnel alike: a dark plum body inside a cream ring inside a thin dark edge (the ring
# stands out from dark pictures, the edge from light ones).
PLATE, RING, EDGE = '#2a1530', '#fbf1db', '#140a1a'

def plate(w, h, r):
    b = f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{r}" fill="{EDGE}"/>'
    b += f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="{r - 4}" fill="{RING}"/>'
    b += f'<rect x="12" y="12" width="{w - 24}" height="{h - 24}" rx="{max(2, r - 10)}" fill="{PLATE}"/>'
    return svg(w, h, b)

def progress_track():
    # opaque: the untravelled part, a lighter plum with a cream rim on the dark plate
    b = f'<rect x="3" y="3" width="34" height="534" rx="17" fill="#6b4a78" stroke="{RING}" stroke-width="4"/>'
    b += '<rect x="13" y="18" width="14" height="504" rx="7" fill="#4a2d56"/>'
    return svg(40, 540, b)

def progress_travelled():
    d = lin('pf', 0, 0, 0, 1, [(0, '#fff0a0'), (0.5, '#ffd46b'), (1, '#ffb347')])
    b = f'<rect x="3" y="3" width="34" height="534" rx="17" fill="url(#pf)" stroke="{RING}" stroke-width="4"/>'
    b += '<rect x="10" y="14" width="8" height="512" rx="4" fill="#ffffff" opacity="0.55"/>'
    return svg(40, 540, b, d)

def progress_flag():
    # the finish: a chequered flag on a pole, cream and plum so it reads on the plate
    b = f'<rect x="14" y="6" width="7" height="86" rx="3" fill="{RING}" stroke="{EDGE}" stroke-width="2"/>'
    b += f'<circle cx="17.5" cy="7" r="6" fill="#ffd46b" stroke="{EDGE}" stroke-width="2"/>'
    b += f'<path d="M21,12 Q44,4 66,14 Q80,20 92,14 L92,54 Q80,60 66,54 Q44,44 21,52Z" fill="{RING}" stroke="{EDGE}" stroke-width="3" stroke-linejoin="round"/>'
    for i in range(4):
        for j in range(2):
            if (i + j) % 2 == 0:
                x, y = 23 + i * 17, 15 + j * 18 - (4 if i in (1, 2) else 0)
                b += f'<rect x="{x}" y="{y}" width="17" height="18" fill="{EDGE}"/>'
    return svg(100, 100, b)

def marker():
    d = mdefs() + rad('mk', 0.5, 0.5, 0.5, [(0, '#fff6d6'), (0.8, '#ffd46b'), (1, '#e0a43a')])
    b = f'<circle cx="30" cy="30" r="28" fill="url(#mk)" stroke="{OUT}" stroke-width="3"/>'
    b += f'<g transform="translate(-32.5 -39.5) scale(1.25)">{hair_back(0, 0, True)}{head()}</g>'
    return svg(60, 60, b, d)

def finish_line():
    d = lin('fr', 0, 0, 0, 1, [(0, '#ff8fa3'), (0.5, '#e23a58'), (1, '#a8163a')])
    b = f'<path d="M4,6 L40,6 L40,54 L4,54 L18,30Z" fill="#a8163a" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>'
    b += f'<path d="M596,6 L560,6 L560,54 L596,54 L582,30Z" fill="#a8163a" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>'
    b += f'<rect x="30" y="3" width="540" height="54" rx="6" fill="url(#fr)" stroke="{OUT}" stroke-width="3"/>'
    for i in range(26):
        for j in range(2):
            if (i + j) % 2 == 0:
                b += f'<rect x="{42 + i * 20}" y="{16 + j * 14}" width="20" height="14" fill="#fff1dc"/>'
            else:
                b += f'<rect x="{42 + i * 20}" y="{16 + j * 14}" width="20" height="14" fill="#3a1f3d"/>'
    b += '<rect x="30" y="8" width="540" height="3" fill="#ffd46b"/><rect x="30" y="49" width="540" height="3" fill="#ffd46b"/>'
    for x in (300,):
        b += f'<circle cx="{x}" cy="30" r="22" fill="#ffd46b" stroke="{OUT}" stroke-width="3"/>'
        b += f'<path d="{lobes(x, 30, 16, 12, 5, -math.pi / 2)}" fill="#e4577a" stroke="{OUT}" stroke-width="1.6"/>'
        b += f'<path d="{lobes(x, 30, 9, 7, 4, 0.3)}" fill="#ff9aae" stroke="{OUT}" stroke-width="1.2"/>'
    return svg(600, 60, b, d)

CAT_DEFS = (rad('ch', 0.45, 0.4, 0.65, [(0, '#5a4a9a'), (1, '#2e2660')]) + rad('ce', 0.5, 0.5, 0.5, [(0, '#fff3a0'), (1, '#f0a020')]) +
            rad('cs', 0.5, 0.5, 0.5, [(0, '#fff6c8', 0), (0.62, '#ffe27a', 0), (0.8, '#ffe27a', 0.55), (1, '#ffe27a', 0)]))
CAT_S = f'stroke="{OUT}" stroke-width="4" stroke-linejoin="round"'

def cat_ears():
    b = ''
    for sx in (-1, 1):
        b += f'<path d="M{100 + sx * 30},52 L{100 + sx * 74},6 L{100 + sx * 82},74Z" fill="#2e2660" {CAT_S}/>'
        b += f'<path d="M{100 + sx * 42},52 L{100 + sx * 70},20 L{100 + sx * 74},62Z" fill="#e887b0"/>'
    return b

def cat_head():
    b = ''
    for sx in (-1, 1):
        b += f'<path d="M{100 + sx * 70},96 L{100 + sx * 94},110 L{100 + sx * 78},122 L{100 + sx * 92},140 L{100 + sx * 66},146Z" fill="#2e2660" {CAT_S}/>'
    b += f'<ellipse cx="100" cy="106" rx="82" ry="70" fill="url(#ch)" {CAT_S}/>'
    # teal stripes, kept inside the head
    for (x0, y0, x1, y1, cx, cy) in ((100, 40, 100, 66, 106, 52), (76, 44, 82, 66, 74, 56), (124, 44, 118, 66, 126, 56),
                                      (24, 96, 48, 100, 34, 90), (26, 120, 50, 118, 36, 126), (176, 96, 152, 100, 166, 90), (174, 120, 150, 118, 164, 126)):
        b += f'<path d="M{x0},{y0} Q{cx},{cy} {x1},{y1}" fill="none" stroke="#45c4b4" stroke-width="7" stroke-linecap="round"/>'
    b += f'<path d="M92,100 L108,100 L100,109Z" fill="#e887b0" stroke="{OUT}" stroke-width="2.5" stroke-linejoin="round"/>'
    for sx in (-1, 1):
        for k, dy in enumerate((-8, 0, 8)):
            b += f'<path d="M{100 + sx * 44},{108 + dy} Q{100 + sx * 70},{104 + dy * 1.6} {100 + sx * 96},{100 + dy * 2.4}" fill="none" stroke="#f1e6ff" stroke-width="2" stroke-linecap="round" opacity="0.85"/>'
    return b

def cat_eyes():
    # amber crescents with slit pupils
    b = ''
    for sx in (-1, 1):
        x = 100 + sx * 32
        b += f'<path d="M{x - 20},88 Q{x},60 {x + 20},88 Q{x},98 {x - 20},88Z" fill="url(#ce)" stroke="{OUT}" stroke-width="3"/>'
        b += f'<ellipse cx="{x + sx * 2}" cy="82" rx="3.2" ry="11" fill="{OUT}"/>'
        b += f'<circle cx="{x - 7}" cy="78" r="2.5" fill="#ffffff"/>'
    return b

def cat_mouth():
    # the enormous grin, which shows first
    b = f'<path d="M34,118 Q100,186 166,118 Q100,142 34,118Z" fill="#5a1036" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>'
    b += '<path d="M40,122 Q100,144 160,122 Q100,168 40,122Z" fill="#fffaf0"/>'
    for k in range(1, 12):
        x = 40 + k * 10
        y = 122 + 22 * (1 - ((x - 100) / 60) ** 2)
        y2 = 122 + 42 * (1 - ((x - 100) / 60) ** 2) * 0.95
        b += f'<path d="M{x},{f(y - 1)} L{x},{f(y2 - 2)}" stroke="#c9b8c4" stroke-width="1.6"/>'
    return b

def cat_shine():
    # a golden halo with sparkles: the combo is at its best
    b = '<circle cx="100" cy="100" r="100" fill="url(#cs)"/>'
    for i in range(8):
        a = 2 * math.pi * i / 8 + 0.2
        r = 90 if i % 2 == 0 else 80
        b += f'<polygon points="{pts(star(100 + r * math.cos(a), 100 + r * math.sin(a), 11 if i % 2 == 0 else 7, 2.5, 4, a))}" fill="#fff3c4" stroke="{OUT}" stroke-width="1"/>'
    return b

def magnet_field():
    # the combo magnet's reach: a soft blue glow with two dashed rings, unlike the bubble
    d = rad('mf', 0.5, 0.5, 0.5, [(0, '#9fd0ff', 0), (0.75, '#7fb8ff', 0.12), (0.96, '#cfe6ff', 0.5), (1, '#cfe6ff', 0)])
    b = '<circle cx="100" cy="100" r="100" fill="url(#mf)"/>'
    b += '<circle cx="100" cy="100" r="95" fill="none" stroke="#e6f2ff" stroke-width="2.5" stroke-dasharray="10 8" opacity="0.8"/>'
    b += '<circle cx="100" cy="100" r="80" fill="none" stroke="#a9d2ff" stroke-width="1.8" stroke-dasharray="4 10" opacity="0.6"/>'
    return svg(200, 200, b, d)

def blast_wave():
    # the combo blast: a bright golden ring fading inwards
    d = rad('bw', 0.5, 0.5, 0.5, [(0, '#fff3c4', 0), (0.7, '#ffd46b', 0.1), (0.92, '#ffb347', 0.75), (0.98, '#fff8e0', 0.9), (1, '#fff8e0', 0)])
    return svg(200, 200, '<circle cx="100" cy="100" r="100" fill="url(#bw)"/>', d)

CAT_PARTS = {'ears': cat_ears, 'head': cat_head, 'eyes': cat_eyes, 'mouth': cat_mouth, 'shine': cat_shine}

def cat():
    return svg(200, 200, cat_ears() + cat_head() + cat_eyes() + cat_mouth(), CAT_DEFS)

# ---------- UI ----------
BTN = {
    'normal': ('#ff9aac', '#e4577a', '#a8284e', '#ffd46b', 1, 0),
    'highlighted': ('#ffc0cc', '#f57792', '#c23a62', '#fff0a0', 1, 0),
    'pressed': ('#d9587a', '#b93a60', '#7e1a3e', '#e0b050', 1, 6),
    'selected': ('#8ff0dc', '#38b6a4', '#1d6f70', '#ffd46b', 1, 0),
    'disabled': ('#c9bccf', '#9c8ea6', '#6d6178', '#c9bccf', 1, 0),
}

def button(state):
    top, mid, bot, rim, op, dy = BTN[state]
    d = lin('bf', 0, 0, 0, 1, [(0, top), (0.55, mid), (1, bot)]) + lin('bgl', 0, 0, 0, 1, [(0, '#ffffff', 0.75), (1, '#ffffff', 0.05)])
    b = ''
    if state == 'highlighted':
        b += '<rect x="0" y="0" width="400" height="140" rx="70" fill="#ffd46b" opacity="0.55"/>'
    if dy == 0:
        b += '<rect x="8" y="18" width="384" height="116" rx="58" fill="#2a1630" opacity="0.45"/>'
    y = 8 + dy
    b += f'<rect x="8" y="{y}" width="384" height="116" rx="58" fill="url(#bf)" stroke="{OUT}" stroke-width="5"/>'
    b += f'<rect x="18" y="{y + 9}" width="364" height="98" rx="49" fill="none" stroke="{rim}" stroke-width="3.5"/>'
    if state != 'disabled':
        b += f'<rect x="40" y="{y + 14}" width="320" height="38" rx="19" fill="url(#bgl)" opacity="{0.5 if state == "pressed" else 1}"/>'
    if state == 'selected':
        for (x, yy) in ((34, y + 58), (366, y + 58)):
            b += f'<polygon points="{pts(star(x, yy, 12, 3.5))}" fill="#fff3c4" stroke="{OUT}" stroke-width="1.5"/>'
    if state == 'disabled':
        b += '<rect x="8" y="8" width="384" height="116" rx="58" fill="#3a1f3d" opacity="0.15"/>'
    return svg(400, 140, b, d)

# The combo bonus button: one colour per bonus on offer, its icon at the left end (the
# caption is drawn over the rest), and a pushed-down pressed face.
COMBO = {
    'magnet': ('#a9d8ff', '#4f8fe0', '#274c9a', '#ffd46b'),
    'roses': ('#ffc2d6', '#ec5f8c', '#a8284e', '#fff0a0'),
    'life': ('#ff9f9f', '#e23a3a', '#8e1424', '#ffd46b'),
    'blast': ('#fff0a0', '#f3a93a', '#b0581a', '#ffffff'),
}

def combo_icon(kind, y):
    cx, cy = 78, y + 58
    S = f'stroke="{OUT}" stroke-width="3" stroke-linejoin="round"'
    if kind == 'magnet':
        b = f'<path d="M{cx - 26},{cy - 26} L{cx - 26},{cy + 2} Q{cx - 26},{cy + 30} {cx},{cy + 30} Q{cx + 26},{cy + 30} {cx + 26},{cy + 2} L{cx + 26},{cy - 26} L{cx + 12},{cy - 26} L{cx + 12},{cy + 2} Q{cx + 12},{cy + 16} {cx},{cy + 16} Q{cx - 12},{cy + 16} {cx - 12},{cy + 2} L{cx - 12},{cy - 26}Z" fill="#e23a58" {S}/>'
        b += f'<rect x="{cx - 26}" y="{cy - 26}" width="14" height="12" fill="#f1f1f1" {S}/><rect x="{cx + 12}" y="{cy - 26}" width="14" height="12" fill="#f1f1f1" {S}/>'
        return b
    if kind == 'roses':
        b = ''
        for dx, dy, r in ((-14, 8, 13), (14, 8, 13), (0, -12, 15)):
            b += f'<path d="{lobes(cx + dx, cy + dy, r, r * 0.75, 5, -math.pi / 2)}" fill="#e4577a" {S}/>'
            b += f'<path d="{lobes(cx + dx, cy + dy, r * 0.55, r * 0.42, 4, 0.3)}" fill="#ff9aae" stroke="{OUT}" stroke-width="1.4"/>'
        return b
    if kind == 'life':
        return (f'<path d="{heart_path(cx, cy, 27)}" fill="#ff5a72" {S}/>'
                f'<path d="M{cx - 6},{cy - 2} L{cx + 6},{cy - 2} M{cx},{cy - 8} L{cx},{cy + 4}" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>')
    return (f'<polygon points="{pts(star(cx, cy, 34, 14, 8))}" fill="#ffd46b" {S}/>'
            f'<polygon points="{pts(star(cx, cy, 18, 7, 8, math.pi / 8))}" fill="#ffffff"/>')

def combo_button(kind, pressed):
    top, mid, bot, rim = COMBO[kind]
    dy = 6 if pressed else 0
    if pressed:
        top, mid, bot = mid, bot, bot
    d = lin('bf', 0, 0, 0, 1, [(0, top), (0.55, mid), (1, bot)]) + lin('bgl', 0, 0, 0, 1, [(0, '#ffffff', 0.75), (1, '#ffffff', 0.05)])
    # wide enough for the longest caption at the smallest text size
    b = '' if pressed else '<rect x="8" y="18" width="544" height="116" rx="58" fill="#2a1630" opacity="0.45"/>'
    y = 8 + dy
    b += f'<rect x="8" y="{y}" width="544" height="116" rx="58" fill="url(#bf)" stroke="{OUT}" stroke-width="5"/>'
    b += f'<rect x="18" y="{y + 9}" width="524" height="98" rx="49" fill="none" stroke="{rim}" stroke-width="3.5"/>'
    b += f'<rect x="40" y="{y + 14}" width="480" height="38" rx="19" fill="url(#bgl)" opacity="{0.5 if pressed else 1}"/>'
    b += f'<circle cx="78" cy="{y + 58}" r="44" fill="#fff8ea" stroke="{OUT}" stroke-width="4"/>'
    b += combo_icon(kind, y)
    return svg(560, 140, b, d)

def panel(w=800, h=900):
    d = lin('pp', 0, 0, 0, 1, [(0, '#fff8ea'), (1, '#f1dcc0')]) + lin('ph', 0, 0, 0, 1, [(0, '#f57792'), (1, '#b93a60')])
    b = f'<rect x="10" y="22" width="{w - 20}" height="{h - 30}" rx="56" fill="#2a1630" opacity="0.4"/>'
    b += f'<rect x="6" y="6" width="{w - 12}" height="{h - 30}" rx="56" fill="url(#pp)" stroke="{OUT}" stroke-width="8"/>'
    b += f'<rect x="30" y="30" width="{w - 60}" height="{h - 78}" rx="38" fill="none" stroke="#e0b050" stroke-width="4"/>'
    b += f'<rect x="44" y="44" width="{w - 88}" height="{h - 106}" rx="28" fill="none" stroke="#e4577a" stroke-width="2" stroke-dasharray="14 10" opacity="0.6"/>'
    for (x, y) in ((70, 70), (w - 70, 70), (70, h - 88), (w - 70, h - 88)):
        b += f'<path d="{lobes(x, y, 22, 17, 5, -math.pi / 2)}" fill="#e4577a" stroke="{OUT}" stroke-width="3"/>'
        b += f'<path d="{lobes(x, y, 12, 10, 4, 0.3)}" fill="#ff9aae" stroke="{OUT}" stroke-width="2"/>'
    for x in range(140, w - 120, 60):
        b += f'<polygon points="{pts(star(x, h - 70, 0.0001, 0.0001))}" fill="none"/>'
    return svg(w, h, b, d)

def icon_badge():
    d = lin('ib', 0, 0, 0, 1, [(0, '#ff9aac'), (1, '#b93a60')])
    b = f'<circle cx="50" cy="50" r="46" fill="url(#ib)" stroke="{OUT}" stroke-width="4"/>'
    b += '<circle cx="50" cy="50" r="38" fill="none" stroke="#ffd46b" stroke-width="2.5"/>'
    b += '<path d="M24,40 Q30,20 52,16" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.55"/>'
    return b, d

def icons():
    b, d = icon_badge()
    g = f'stroke="{OUT}" stroke-width="3"'
    pause = b + f'<rect x="33" y="30" width="12" height="40" rx="4" fill="#fff6e6" {g}/><rect x="55" y="30" width="12" height="40" rx="4" fill="#fff6e6" {g}/>'
    write('ui/icon_pause.svg', svg(100, 100, pause, d))
    spk = f'<path d="M26,41 L38,41 L52,28 L52,72 L38,59 L26,59Z" fill="#fff6e6" {g} stroke-linejoin="round"/>'
    on = b + spk + f'<path d="M60,40 Q66,50 60,60" fill="none" stroke="#fff6e6" stroke-width="5" stroke-linecap="round"/><path d="M66,32 Q78,50 66,68" fill="none" stroke="#fff6e6" stroke-width="5" stroke-linecap="round"/>'
    write('ui/icon_sound_on.svg', svg(100, 100, on, d))
    off = b + spk + f'<path d="M60,40 L76,60 M76,40 L60,60" stroke="{OUT}" stroke-width="9" stroke-linecap="round"/><path d="M60,40 L76,60 M76,40 L60,60" stroke="#fff6e6" stroke-width="5" stroke-linecap="round"/>'
    write('ui/icon_sound_off.svg', svg(100, 100, off, d))

# ---------- logo ----------
LETTERS = {  # stroke paths in a letter box, baseline 210, x-height 140, cap 90; advance
    'R': ('M8,210 L8,92 L36,92 C74,92 74,150 36,150 L10,150 M34,150 L70,210', 78),
    's': ('M56,150 C48,136 16,136 14,158 C12,178 58,172 58,192 C58,214 18,216 8,200', 66),
    'e': ('M12,176 L60,176 C60,150 46,140 36,140 C18,140 8,158 8,176 C8,198 22,210 38,210 C48,210 56,206 62,198', 70),
    'f': ('M56,98 C46,86 24,88 24,112 L24,210 M4,146 L50,146', 56),
    'a': ('M62,142 L62,210 M62,176 C62,150 50,140 36,140 C18,140 8,158 8,176 C8,196 20,210 36,210 C52,210 62,196 62,176', 74),
    'l': ('M12,86 L12,194 C12,206 18,212 28,210', 34),
}

def logo():
    d = (lin('lf', 0, 80, 0, 215, [(0, '#ffe08a'), (0.45, '#ff9aac'), (1, '#d83a62')], units='userSpaceOnUse') +
         rad('lg', 0.5, 0.5, 0.5, [(0, '#ffd0e0', 0.55), (0.6, '#ff9ab8', 0.2), (1, '#ff9ab8', 0)]))
    word = ['R', 'o', 's', 'e', 'f', 'a', 'l', 'l']
    x = 0
    parts = []
    for ch in word:
        if ch == 'o':
            parts.append(('rose', x + 46))
            x += 94
        else:
            parts.append((LETTERS[ch][0], x))
            x += LETTERS[ch][1] + 4
    total = x
    sc = 1.28
    ox = (800 - total * sc) / 2
    oy = -45
    b = '<ellipse cx="400" cy="150" rx="400" ry="150" fill="url(#lg)"/>'
    layers = [('#2a1630', 34, 5, 7, 0.5), (OUT, 32, 0, 0, 1), ('url(#lf)', 20, 0, 0, 1), ('#ffffff', 5, -3, -4, 0.45)]
    for col, w, dx, dy, op in layers:
        g = ''
        for p, px in parts:
            if p == 'rose':
                continue
            g += f'<path d="{p}" transform="translate({px} 0)"/>'
        b += (f'<g transform="translate({f(ox + dx)} {f(oy + dy)}) scale({sc})" fill="none" stroke="{col}" stroke-width="{w}" '
              f'stroke-linecap="round" stroke-linejoin="round" opacity="{op}">{g}</g>')
    # the "o" is a rose
    for p, px in parts:
        if p == 'rose':
            cx, cy = ox + px * sc, oy + 175 * sc
            b += f'<path d="{lobes(cx, cy, 54, 45, 5, -math.pi / 2)}" fill="#a8163a" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
            b += f'<path d="{lobes(cx, cy, 43, 35, 5, -math.pi / 2 + math.pi / 5)}" fill="#e23a58" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>'
            b += f'<path d="{lobes(cx, cy, 29, 24, 4, 0.3)}" fill="#ff8fa3" stroke="{OUT}" stroke-width="3"/>'
            b += (f'<path d="M{f(cx - 11)},{f(cy + 2)} C{f(cx - 11)},{f(cy - 13)} {f(cx + 12)},{f(cy - 13)} {f(cx + 12)},{f(cy)} '
                  f'C{f(cx + 12)},{f(cy + 10)} {f(cx - 4)},{f(cy + 11)} {f(cx - 5)},{f(cy + 1)}" fill="none" stroke="#a8163a" stroke-width="4" stroke-linecap="round"/>')
            b += f'<path d="M{f(cx + 30)},{f(cy + 28)} C{f(cx + 44)},{f(cy + 22)} {f(cx + 58)},{f(cy + 34)} {f(cx + 60)},{f(cy + 44)} C{f(cx + 46)},{f(cy + 46)} {f(cx + 34)},{f(cy + 40)} {f(cx + 30)},{f(cy + 28)}Z" fill="#5da345" stroke="{OUT}" stroke-width="3"/>'
    for (x, y, s) in ((60, 60, 14), (740, 70, 12), (700, 250, 9), (110, 255, 8), (420, 30, 9)):
        b += f'<polygon points="{pts(star(x, y, s, s * 0.3))}" fill="#fff3c4" stroke="{OUT}" stroke-width="1.5"/>'
    return svg(800, 300, b, d)

def menu_background():
    W, H = 1080, 1920
    d = (lin('mb', 0, 0, 0, 1, [(0, '#1b1840'), (0.45, '#3d2a66'), (0.8, '#7a3a72'), (1, '#2a1a3a')]) +
         rad('mg', 0.5, 0.5, 0.5, [(0, '#ffe6c0', 0.9), (0.3, '#ff9ab8', 0.45), (1, '#ff9ab8', 0)]))
    b = f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#mb)"/>'
    # a tunnel mouth of receding rings, glowing at its heart
    cols = ['#2a1f4f', '#35276070', '#44306e', '#553a7a', '#6a4386', '#825092', '#a0609c']
    for i in range(12):
        k = 1 - i / 12
        rx, ry = 620 * k + 60, 420 * k + 40
        col = ['#2a1f4f', '#33265a', '#3d2d66', '#493572', '#563d7c', '#654686', '#755090', '#875a98', '#9a66a0', '#ae74a8', '#c586b0', '#dc9ab8'][i]
        b += f'<ellipse cx="540" cy="{1180 - i * 6}" rx="{f(rx)}" ry="{f(ry)}" fill="{col}"/>'
    b += '<circle cx="540" cy="1110" r="420" fill="url(#mg)"/>'
    rnd = random.Random(11)
    for _ in range(70):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 900)
        s = rnd.uniform(3, 9)
        b += f'<polygon points="{pts(star(x, y, s, s * 0.3))}" fill="#fff6dc" opacity="{rnd.uniform(0.4, 0.9):.2f}"/>'
    # petals and cards drifting down the hole
    for _ in range(26):
        x, y = rnd.uniform(40, W - 40), rnd.uniform(300, H - 80)
        s = rnd.uniform(10, 22)
        b += f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(s * 0.6)}" ry="{f(s)}" transform="rotate({rnd.randint(0, 180)} {f(x)} {f(y)})" fill="{rnd.choice(["#ff9aae", "#ffd0de", "#e4577a", "#fff2f6"])}" opacity="0.85"/>'
    for (x, y, rot, suit) in ((170, 1420, -20, 'Hearts'), (900, 1300, 25, 'Spades'), (260, 760, 15, 'Diamonds'), (850, 1680, -12, 'Clubs')):
        col = '#d6304a' if suit in ('Hearts', 'Diamonds') else '#2c2340'
        b += (f'<g transform="rotate({rot} {x} {y})" opacity="0.8"><rect x="{x - 50}" y="{y - 70}" width="100" height="140" rx="11" fill="#fff8ec" stroke="{OUT}" stroke-width="4"/>'
              f'<g fill="{col}">{suit_path(suit, x, y, 26)}</g></g>')
    for (x, y, c) in ((120, 1100, '#e22a45'), (960, 950, '#b477e6'), (700, 1750, '#6fa8f0'), (380, 1600, '#ff9e45')):
        b += f'<path d="{lobes(x, y, 30, 24, 5, -math.pi / 2)}" fill="{c}" stroke="{OUT}" stroke-width="4"/>'
        b += f'<path d="{lobes(x, y, 17, 14, 4, 0.3)}" fill="#ffffff" opacity="0.4"/>'
    # storybook vines framing the sides
    for sx in (0, 1):
        x0 = 30 if sx == 0 else W - 30
        dd = f'M{x0},0'
        for k in range(10):
            dd += f' Q{x0 + (60 if (k + sx) % 2 else -20) * (1 if sx == 0 else -1)},{k * 192 + 96} {x0},{(k + 1) * 192}'
        b += f'<path d="{dd}" fill="none" stroke="#24402f" stroke-width="16"/>'
        for k in range(10):
            y = k * 192 + 96
            xx = x0 + (40 if sx == 0 else -40)
            b += f'<path d="M{x0},{y} q{30 if sx == 0 else -30},-30 {70 if sx == 0 else -70},-10 q-40,30 {-70 if sx == 0 else 70},10Z" fill="#3d7447"/>'
            if k % 3 == 1:
                b += f'<path d="{lobes(xx, y + 40, 20, 16, 5, -math.pi / 2)}" fill="#e4577a" stroke="{OUT}" stroke-width="3"/>'
    return svg(W, H, b, d)

def build():
    write('hud/life_full.svg', life(True))
    write('hud/life_empty.svg', life(False))
    write('hud/progress_bg.svg', progress_track())
    write('hud/progress_fill.svg', progress_travelled())
    write('hud/progress_flag.svg', progress_flag())
    write('hud/plate_progress.svg', plate(120, 800, 60))
    write('hud/plate_score.svg', plate(420, 104, 40))
    write('hud/plate_lives.svg', plate(420, 124, 46))
    write('hud/progress_marker.svg', marker())
    write('hud/finish_line.svg', finish_line())
    write('hud/cheshire_cat.svg', cat())
    for part, draw in CAT_PARTS.items():
        write(f'hud/cheshire_{part}.svg', svg(200, 200, draw(), CAT_DEFS))
    write('hud/magnet_field.svg', magnet_field())
    write('hud/blast_wave.svg', blast_wave())
    for kind in COMBO:
        write(f'hud/combo_{kind}.svg', combo_button(kind, False))
        write(f'hud/combo_{kind}_pressed.svg', combo_button(kind, True))
    for s in BTN:
        write(f'ui/button_{s}.svg', button(s))
    write('ui/panel.svg', panel())
    icons()
    write('ui/logo.svg', logo())
    write('ui/background_menu.svg', menu_background())

if __name__ == '__main__':
    build()
