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

def vignette():
    # the tunnel's dusk closing in at the edges of the view, so the eye stays on her
    d = rad('vg', 0.5, 0.46, 0.72, [(0, '#1a0b24', 0), (0.55, '#1a0b24', 0), (0.85, '#1a0b24', 0.28), (1, '#12071a', 0.5)])
    return svg(90, 160, '<rect x="0" y="0" width="90" height="160" fill="url(#vg)"/>', d)

def build():
    write('mirel/bubble.svg', bubble())
    write('mirel/splash_pickup.svg', sparkle_burst(['#ffe27a', '#ffb3d9', '#b7f0ff']))
    write('mirel/mirel_fastfall.svg', fastfall())
    write('tunnel/vignette.svg', vignette())

if __name__ == '__main__':
    build()
