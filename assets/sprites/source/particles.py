"""The particle sprites (fx/): small white shapes the particle system tints per effect."""
from common import *

def petal():
    d = lin('pg', 0, 0, 1, 0, [(0, '#ffffff', 0.85), (0.6, '#ffffff'), (1, '#f2dde4')])
    b = '<path d="M2 20 C 14 2, 44 0, 58 16 C 50 30, 22 40, 2 20 Z" fill="url(#pg)"/>'
    b += '<path d="M6 20 C 22 16, 40 15, 54 17" stroke="#e8c6d2" stroke-width="2" fill="none" stroke-linecap="round"/>'
    return svg(60, 40, b, d)

def spark():
    d = rad('sg', 0.5, 0.5, 0.5, [(0, '#ffffff'), (0.3, '#ffffff', 0.9), (1, '#ffffff', 0)])
    b = '<circle cx="20" cy="20" r="20" fill="url(#sg)"/>'
    b += f'<polygon points="{pts(star(20, 20, 18, 3, 4))}" fill="#ffffff"/>'
    return svg(40, 40, b, d)

def shard():
    b = ('<path d="M3 30 Q 22 4, 45 6 L 38 16 Q 22 17, 12 33 Z" fill="#ffffff" fill-opacity="0.55" '
         'stroke="#ffffff" stroke-width="2.5" stroke-linejoin="round"/>')
    b += '<path d="M10 26 Q 22 10, 38 9" stroke="#ffffff" stroke-width="3" fill="none" stroke-linecap="round"/>'
    return svg(48, 36, b)

def streak():
    # Bright at the head (the top, where it flies), gone at the tail.
    d = lin('tg', 0, 1, 0, 0, [(0, '#ffffff', 0), (0.55, '#ffffff', 0.7), (1, '#ffffff')])
    return svg(12, 96, '<rect x="3" y="0" width="6" height="96" rx="3" fill="url(#tg)"/>', d)

def confetti():
    b = '<rect x="1" y="1" width="34" height="18" rx="3" fill="#ffffff"/>'
    b += '<rect x="1" y="12" width="34" height="7" rx="3" fill="#d9d9d9"/>'
    return svg(36, 20, b)

def star_glow():
    d = rad('rg', 0.5, 0.5, 0.5, [(0, '#ffffff', 0.95), (0.45, '#ffffff', 0.35), (1, '#ffffff', 0)])
    b = '<circle cx="24" cy="24" r="24" fill="url(#rg)"/>'
    b += '<path d="M24 3 Q 26 22, 45 24 Q 26 26, 24 45 Q 22 26, 3 24 Q 22 22, 24 3 Z" fill="#ffffff"/>'
    return svg(48, 48, b, d)

def build():
    write('fx/petal.svg', petal())
    write('fx/spark.svg', spark())
    write('fx/shard.svg', shard())
    write('fx/streak.svg', streak())
    write('fx/confetti.svg', confetti())
    write('fx/star.svg', star_glow())

if __name__ == '__main__':
    build()
