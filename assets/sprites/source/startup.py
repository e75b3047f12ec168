"""The start-up's art: the consent notice's tall panel, and the sponsored screen of
our rewarded-video network (the clip's stage, the sun rays behind its star, the close
button and the reward badge)."""
from common import *
from hudui import panel

OUT = '#3a1f3d'

def stage():
    d = (lin('sky', 0, 0, 0, 1, [(0, '#5fc3c8'), (0.55, '#bfe8df'), (1, '#fbf1db')]) +
         lin('h1', 0, 0, 0, 1, [(0, '#8fd17a'), (1, '#4f9a4a')]) +
         lin('h2', 0, 0, 0, 1, [(0, '#6cb865'), (1, '#31804a')]))
    b = f'<rect x="4" y="4" width="892" height="892" rx="48" fill="url(#sky)" stroke="{OUT}" stroke-width="8"/>'
    for x, y, w in ((140, 150, 120), (620, 110, 150), (420, 230, 90)):
        b += (f'<ellipse cx="{x}" cy="{y}" rx="{w}" ry="{w * 0.32:g}" fill="#ffffff" opacity="0.85"/>'
              f'<ellipse cx="{x + w * 0.35:g}" cy="{y - w * 0.16:g}" rx="{w * 0.55:g}" ry="{w * 0.3:g}" fill="#ffffff" opacity="0.85"/>')
    b += '<path d="M8,640 C200,540 360,600 500,650 C640,700 760,600 892,620 L892,850 Q892,892 850,892 L50,892 Q8,892 8,850Z" fill="url(#h1)"/>'
    b += '<path d="M8,760 C180,700 380,720 520,770 C660,820 780,760 892,770 L892,850 Q892,892 850,892 L50,892 Q8,892 8,850Z" fill="url(#h2)"/>'
    for x, y in ((110, 700), (260, 740), (700, 690), (820, 760), (480, 820)):
        b += f'<circle cx="{x}" cy="{y}" r="9" fill="#e4577a" stroke="{OUT}" stroke-width="2"/><circle cx="{x}" cy="{y}" r="3.5" fill="#ffd46b"/>'
    b += f'<rect x="28" y="28" width="844" height="844" rx="30" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.5"/>'
    return svg(900, 900, b, d)

def rays():
    d = rad('rg', 0.5, 0.5, 0.5, [(0, '#fff6c8', 0.95), (0.6, '#ffd46b', 0.5), (1, '#ffd46b', 0)])
    b = ''
    for i in range(12):
        a0 = 2 * math.pi * i / 12
        a1 = a0 + math.pi / 12
        p = [(200, 200), (200 + 196 * math.cos(a0), 200 + 196 * math.sin(a0)), (200 + 196 * math.cos(a1), 200 + 196 * math.sin(a1))]
        b += f'<polygon points="{pts(p)}" fill="url(#rg)"/>'
    b += '<circle cx="200" cy="200" r="70" fill="url(#rg)"/>'
    return svg(400, 400, b, d)

def close_button():
    b = f'<circle cx="50" cy="50" r="44" fill="#fbf1db" stroke="{OUT}" stroke-width="6"/>'
    b += f'<path d="M32,32 L68,68 M68,32 L32,68" stroke="{OUT}" stroke-width="10" stroke-linecap="round"/>'
    return svg(100, 100, b)

def badge():
    d = (rad('bg', 0.45, 0.4, 0.6, [(0, '#fff3b0'), (0.7, '#f3c451'), (1, '#d8962a')]) +
         rad('bh', 0.38, 0.3, 0.75, [(0, '#ff9fb2'), (0.6, '#e23a58'), (1, '#a8163a')]))
    b = f'<path d="M110,190 L80,290 L120,270 L140,300 L150,200Z" fill="#e4577a" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
    b += f'<path d="M190,190 L220,290 L180,270 L160,300 L150,200Z" fill="#31a096" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
    b += f'<polygon points="{pts(star(150, 135, 128, 98, 12))}" fill="url(#bg)" stroke="{OUT}" stroke-width="6" stroke-linejoin="round"/>'
    b += f'<circle cx="150" cy="135" r="82" fill="none" stroke="#fff6d6" stroke-width="4" stroke-dasharray="10 8"/>'
    b += f'<path d="{heart_path(150, 132, 48)}" fill="url(#bh)" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
    b += '<path d="M118,112 Q122,96 138,95" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.7"/>'
    return svg(300, 310, b, d)

def build():
    write('ui/panel_tall.svg', panel(800, 1400))
    write('ads/stage.svg', stage())
    write('ads/rays.svg', rays())
    write('ads/close.svg', close_button())
    write('ads/badge.svg', badge())

if __name__ == '__main__':
    build()
