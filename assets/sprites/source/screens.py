"""The interface pictures: the two tutorial pages and the new-high-score badge."""
from common import *
import mirel
from items import lobes, suit_path, ROSES

OUT = '#3a1f3d'
W, H = 900, 1100

def frame(defs_id):
    d = lin(defs_id, 0, 0, 0, 1, [(0, '#2b2150'), (0.6, '#4a2f6e'), (1, '#6e3a70')])
    b = f'<rect x="10" y="22" width="880" height="1070" rx="60" fill="#140a1a" opacity="0.45"/>'
    b += f'<rect x="6" y="6" width="888" height="1070" rx="60" fill="url(#{defs_id})" stroke="{OUT}" stroke-width="10"/>'
    b += '<rect x="30" y="30" width="840" height="1022" rx="42" fill="none" stroke="#e0b050" stroke-width="5"/>'
    return b, d

def heroine(cx, cy, scale, lean=0):
    body = mirel.figure(0.0, lean, False)
    if lean:
        body = f'<g transform="rotate({-11 * lean} 50 86)">{body}</g>'
    return f'<g transform="translate({f(cx - 50 * scale)} {f(cy - 70 * scale)}) scale({scale})">{body}</g>'

def arrow(cx, cy, direction, col):
    s = -direction
    p = f'M{cx - 60 * s},{cy} L{cx + 10 * s},{cy - 62} L{cx + 10 * s},{cy - 26} L{cx + 70 * s},{cy - 26} L{cx + 70 * s},{cy + 26} L{cx + 10 * s},{cy + 26} L{cx + 10 * s},{cy + 62}Z'
    return f'<path d="{p}" fill="{col}" stroke="{OUT}" stroke-width="7" stroke-linejoin="round"/>'

def finger(cx, cy):
    b = ''
    for r, op in ((86, 0.25), (64, 0.4)):
        b += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="#fff6e6" stroke-width="6" opacity="{op}"/>'
    b += f'<circle cx="{cx}" cy="{cy}" r="40" fill="#fff6e6" stroke="{OUT}" stroke-width="6"/>'
    b += f'<circle cx="{cx - 12}" cy="{cy - 12}" r="10" fill="#ffffff" opacity="0.8"/>'
    return b

def tutorial_steer():
    b, d = frame('tb1')
    d += mirel.defs()
    # the two halves of the screen: hold one to drift that way
    b += '<rect x="36" y="36" width="414" height="1010" rx="36" fill="#31a096" opacity="0.28"/>'
    b += '<rect x="450" y="36" width="414" height="1010" rx="36" fill="#e4577a" opacity="0.28"/>'
    b += '<path d="M450,60 L450,1030" stroke="#fff6e6" stroke-width="6" stroke-dasharray="26 20" opacity="0.7"/>'
    for (x, y, s) in ((120, 120, 12), (780, 170, 10), (640, 90, 8), (240, 260, 7), (820, 420, 9)):
        b += f'<polygon points="{pts(star(x, y, s, s * 0.3))}" fill="#fff3c4" opacity="0.8"/>'
    b += heroine(450, 470, 2.6)
    b += arrow(250, 760, -1, '#7fe0d0') + arrow(650, 760, 1, '#ff9aae')
    b += finger(190, 930) + finger(710, 930)
    return svg(W, H, b, d)

def rose_icon(cx, cy, name, r):
    lt, mn, dk, _ = ROSES[name]
    b = f'<path d="{lobes(cx, cy, r, r * 0.82, 5, -math.pi / 2)}" fill="{dk}" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
    b += f'<path d="{lobes(cx, cy, r * 0.78, r * 0.64, 5, -math.pi / 2 + math.pi / 5)}" fill="{mn}" stroke="{OUT}" stroke-width="3"/>'
    b += f'<path d="{lobes(cx, cy, r * 0.5, r * 0.42, 4, 0.3)}" fill="{lt}" stroke="{OUT}" stroke-width="3"/>'
    return b

def card_icon(cx, cy, suit, rot):
    col = '#d6304a' if suit in ('Hearts', 'Diamonds') else '#2c2340'
    return (f'<g transform="rotate({rot} {cx} {cy})"><rect x="{cx - 62}" y="{cy - 86}" width="124" height="172" rx="14" '
            f'fill="#fff8ec" stroke="{OUT}" stroke-width="6"/><rect x="{cx - 50}" y="{cy - 74}" width="100" height="148" rx="8" '
            f'fill="none" stroke="{col}" stroke-width="3" opacity="0.6"/><g fill="{col}">{suit_path(suit, cx, cy, 34)}</g></g>')

def tick(cx, cy):
    b = f'<circle cx="{cx}" cy="{cy}" r="46" fill="#5da345" stroke="{OUT}" stroke-width="6"/>'
    return b + f'<path d="M{cx - 22},{cy + 2} L{cx - 6},{cy + 20} L{cx + 24},{cy - 18}" fill="none" stroke="#fff6e6" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>'

def cross(cx, cy):
    b = f'<circle cx="{cx}" cy="{cy}" r="46" fill="#c9283f" stroke="{OUT}" stroke-width="6"/>'
    return b + f'<path d="M{cx - 18},{cy - 18} L{cx + 18},{cy + 18} M{cx + 18},{cy - 18} L{cx - 18},{cy + 18}" stroke="#fff6e6" stroke-width="12" stroke-linecap="round"/>'

def tutorial_collect():
    b, d = frame('tb2')
    d += mirel.defs()
    # roses are good: a row of them with a tick
    b += '<rect x="70" y="80" width="760" height="300" rx="40" fill="#fff6e6" opacity="0.14"/>'
    for i, name in enumerate(('Red', 'Orange', 'Blue', 'Purple')):
        b += rose_icon(170 + i * 150, 230, name, 56)
    b += tick(790, 120)
    # cards cost a life: two cards with a cross
    b += '<rect x="70" y="420" width="760" height="300" rx="40" fill="#140a1a" opacity="0.25"/>'
    b += card_icon(300, 570, 'Spades', -12) + card_icon(470, 570, 'Hearts', 9)
    # a heart broken in two: the life a card takes
    b += f'<g transform="rotate(-12 660 620) translate(-12 0)"><path d="M660,518 C646,488 612,488 610,522 C608,552 640,576 660,614 L652,590 L670,560 L648,536 Z" fill="#e23a58" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/></g>'
    b += f'<g transform="rotate(12 660 620) translate(12 0)"><path d="M660,518 C674,488 708,488 710,522 C712,552 680,576 660,614 L652,590 L670,560 L648,536 Z" fill="#c9283f" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/></g>'
    b += cross(790, 460)
    b += heroine(450, 900, 1.8)
    return svg(W, H, b, d)

def badge():
    d = rad('bg', 0.45, 0.4, 0.6, [(0, '#fff6d6'), (0.7, '#ffd46b'), (1, '#e0a43a')])
    b = ''
    for sx in (-1, 1):
        b += f'<path d="M{115 + sx * 20},150 L{115 + sx * 52},226 L{115 + sx * 30},214 L{115 + sx * 18},230 L{115 + sx * 2},160Z" fill="#e4577a" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
    b += f'<polygon points="{pts(star(115, 105, 100, 78, 12))}" fill="#e4577a" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
    b += f'<circle cx="115" cy="105" r="70" fill="url(#bg)" stroke="{OUT}" stroke-width="5"/>'
    b += '<circle cx="115" cy="105" r="56" fill="none" stroke="#e4577a" stroke-width="3" stroke-dasharray="9 7"/>'
    b += f'<polygon points="{pts(star(115, 105, 44, 18, 5, -math.pi / 2))}" fill="#e23a58" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>'
    b += '<path d="M78,78 Q88,58 112,54" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.7"/>'
    return svg(230, 232, b, d)

def build():
    write('ui/tutorial_1.svg', tutorial_steer())
    write('ui/tutorial_2.svg', tutorial_collect())
    write('ui/badge_newhigh.svg', badge())

if __name__ == '__main__':
    build()
