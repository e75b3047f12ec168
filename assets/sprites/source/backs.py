from common import *
BW = 1090
HEIGHTS = (1200, 1400)

def base(c_edge, c_mid, extra=''):
    return lin('bg', 0, 0, 1, 0, [(0, c_edge), (0.3, c_mid), (0.7, c_mid), (1, c_edge)]) + extra

def wave_band(y0, t, amp, ph, col, op):
    top = [(x, y0 + amp * math.sin(x / 160 + ph)) for x in range(0, BW + 1, 30)]
    bot = [(x, y0 + t + amp * 0.7 * math.sin(x / 130 + ph + 1)) for x in range(BW, -1, -30)]
    return f'<polygon points="{pts(top + bot)}" fill="{col}" opacity="{op}"/>'

def spots(rnd, n, h, xr=(60, BW - 60), margin=60, mind=70):
    out = []
    for _ in range(n * 30):
        if len(out) >= n:
            break
        x, y = rnd.uniform(*xr), rnd.uniform(margin, h - margin)
        if all((x - a) ** 2 + (y - b) ** 2 > mind ** 2 for a, b in out):
            out.append((x, y))
    return out

def glow(id, col):
    return rad(id, 0.5, 0.5, 0.5, [(0, col, 0.55), (0.4, col, 0.18), (1, col, 0)])

def ice(h, rnd, v):
    shaft = lin('sh', 0, 0, 1, 0, [(0, '#8fd6ff', 0), (0.5, '#8fd6ff', 0.07), (1, '#8fd6ff', 0)])
    d = base('#11163a', '#1f3466', glow('gl', '#9fe6ff') + shaft)
    b = f'<rect x="0" y="0" width="{BW}" height="{h}" fill="url(#bg)"/>'
    # soft shafts of light: each fades to nothing at its sides and runs the full
    # height, so no edge shows within a piece or where pieces meet
    for x, w in ((330, 260), (600, 320), (120, 160), (820, 200)):
        b += f'<rect x="{x}" y="0" width="{w}" height="{h}" fill="url(#sh)"/>'
    for (x, y) in spots(rnd, 9, h, mind=160, margin=120):
        r = rnd.uniform(40, 90)
        for k in range(3):
            a = (k - 1) * 0.5 + rnd.uniform(-0.1, 0.1)
            L = r * (1.3 if k == 1 else 0.9)
            tip = (x + L * math.sin(a), y - L * math.cos(a))
            wdt = r * 0.22
            p = [(x - wdt * math.cos(a), y - wdt * math.sin(a)), tip, (x + wdt * math.cos(a), y + wdt * math.sin(a)), (x, y + r * 0.25)]
            b += f'<polygon points="{pts(p)}" fill="#37609f" opacity="0.45" stroke="#6a9fd6" stroke-width="3" stroke-linejoin="round"/>'
            b += f'<polygon points="{pts([p[0], tip, (x, y)])}" fill="#9fd2ff" opacity="0.25"/>'
    for (x, y) in spots(rnd, 5, h, xr=(300, 790), mind=200, margin=150):
        r = rnd.uniform(18, 30)
        b += f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r * 3)}" fill="url(#gl)"/>'
        for k in range(3):
            a = k * math.pi / 3
            dx, dy = r * math.cos(a), r * math.sin(a)
            b += f'<path d="M{f(x - dx)},{f(y - dy)} L{f(x + dx)},{f(y + dy)}" stroke="#dff6ff" stroke-width="3" stroke-linecap="round" opacity="0.7"/>'
    for (x, y) in spots(rnd, 40, h, margin=20, mind=40):
        s = rnd.uniform(3, 8)
        b += f'<polygon points="{pts(star(x, y, s, s * 0.3))}" fill="#e6f7ff" opacity="{rnd.uniform(0.3, 0.7):.2f}"/>'
    return b, d

def grass(h, rnd, v):
    d = base('#0f1e1a', '#1f3a2e', glow('gl', '#e8ff8a'))
    b = f'<rect x="0" y="0" width="{BW}" height="{h}" fill="url(#bg)"/>'
    # vines run the full height at the same places in every piece so pieces join
    for x in (300, 790):
        b += f'<path d="M{x},0 ' + ' '.join(f'Q{x + (18 if k % 2 else -18)},{k * 100 + 50} {x},{(k + 1) * 100}' for k in range(h // 100)) + f'" fill="none" stroke="#2f5a3a" stroke-width="7"/>'
        for k in range(h // 100):
            y = k * 100 + 50
            sgn = 1 if k % 2 else -1
            b += f'<path d="M{x + sgn * 14},{y} q{sgn * 22},-16 {sgn * 40},-4 q{-sgn * 18},16 {-sgn * 40},4Z" fill="#3d7447"/>'
    for (x, y) in spots(rnd, 6, h, xr=(120, 970), mind=220, margin=140):
        w = rnd.uniform(110, 180)
        b += f'<path d="M{f(x - w)},{f(y)} Q{f(x)},{f(y - 24)} {f(x + w)},{f(y)} Q{f(x)},{f(y + 46)} {f(x - w)},{f(y)}Z" fill="#2a1d18" opacity="0.85"/>'
        for k in range(rnd.randint(2, 4)):
            mx = x + rnd.uniform(-w * 0.6, w * 0.6)
            s = rnd.uniform(12, 22)
            col = rnd.choice(['#d9a7b0', '#e8d6b0', '#b7a4d6'])
            b += f'<rect x="{f(mx - s * 0.18)}" y="{f(y - s * 1.1)}" width="{f(s * 0.36)}" height="{f(s * 1.1)}" fill="#cfc2a8" opacity="0.8"/>'
            b += f'<path d="M{f(mx - s)},{f(y - s)} Q{f(mx)},{f(y - s * 2)} {f(mx + s)},{f(y - s)}Z" fill="{col}" opacity="0.85"/>'
        for k in range(3):
            rx = x + rnd.uniform(-w * 0.7, w * 0.7)
            b += f'<path d="M{f(rx)},{f(y + 10)} q{rnd.uniform(-20, 20):.0f},40 {rnd.uniform(-10, 10):.0f},{rnd.uniform(60, 120):.0f}" fill="none" stroke="#3b2a22" stroke-width="4" stroke-linecap="round"/>'
    for (x, y) in spots(rnd, 18, h, xr=(200, 890), margin=40, mind=60):
        r = rnd.uniform(4, 7)
        b += f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r * 5)}" fill="url(#gl)"/>'
        b += f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r * 0.6)}" fill="#f4ffc0"/>'
    return b, d

def rocks(h, rnd, v):
    d = base('#1b1924', '#34303f', glow('gl', '#c59cff'))
    b = f'<rect x="0" y="0" width="{BW}" height="{h}" fill="url(#bg)"/>'
    y = 90
    while y < h - 150:
        t = rnd.uniform(40, 90)
        b += wave_band(y, t, rnd.uniform(10, 25), rnd.uniform(0, 6), rnd.choice(['#443e52', '#2a2634', '#3d3749']), 0.7)
        y += t + rnd.uniform(60, 130)
    for (x, y) in spots(rnd, 4, h, xr=(300, 790), mind=260, margin=160):
        r = rnd.uniform(45, 65)
        b += f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r * 2.2)}" fill="url(#gl)"/>'
        b += f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(r)}" ry="{f(r * 0.8)}" fill="#2a2436" stroke="#4c4560" stroke-width="6"/>'
        for k in range(6):
            a = -math.pi / 2 + (k - 2.5) * 0.45
            L = r * rnd.uniform(0.5, 0.8)
            bx, by = x + (k - 2.5) * r * 0.22, y + r * 0.45
            tip = (bx + L * math.cos(a) * 0.5, by - L)
            p = [(bx - 9, by), (bx - 8, by - L * 0.6), tip, (bx + 8, by - L * 0.6), (bx + 9, by)]
            b += f'<polygon points="{pts(p)}" fill="{rnd.choice(["#8a63c9", "#a57ce0", "#7150b0"])}" stroke="#cdb4ff" stroke-width="2" stroke-linejoin="round" opacity="0.85"/>'
    for (x, y) in spots(rnd, 25, h, margin=50, mind=50):
        r = rnd.uniform(8, 20)
        b += f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(r * 1.3)}" ry="{f(r)}" fill="#4a4459" opacity="0.6"/>'
    return b, d

def dungeon(h, rnd, v):
    d = base('#120f17', '#221d2b', glow('gl', '#ffb25a') + glow('gm', '#b8d0ff'))
    b = f'<rect x="0" y="0" width="{BW}" height="{h}" fill="#17131d"/>'
    row = 50
    cols = ['#2b2535', '#302a3b', '#27212f', '#342d3f']
    for r in range(h // row):
        off = 0 if r % 2 == 0 else 55
        for k in range(-1, BW // 110 + 1):
            x = k * 110 + off
            b += f'<rect x="{x + 3}" y="{r * row + 3}" width="104" height="44" rx="4" fill="{rnd.choice(cols)}"/>'
    b += f'<rect x="0" y="0" width="{BW}" height="{h}" fill="url(#bg)" opacity="0.55"/>'
    # an arched, barred window with moonlight, the centre of interest
    wy = 250 if v == 0 else 380
    b += f'<circle cx="545" cy="{wy + 60}" r="260" fill="url(#gm)" opacity="0.6"/>'
    b += f'<path d="M465,{wy + 170} L465,{wy + 40} A80,80 0 0 1 625,{wy + 40} L625,{wy + 170}Z" fill="#3c4a78" stroke="#4a4058" stroke-width="14"/>'
    b += f'<circle cx="575" cy="{wy + 30}" r="24" fill="#e6ecff" opacity="0.8"/>'
    for x in (505, 545, 585):
        b += f'<rect x="{x - 4}" y="{wy - 30}" width="8" height="200" fill="#1b1722"/>'
    b += f'<rect x="460" y="{wy + 90}" width="170" height="8" fill="#1b1722"/>'
    # torches on both sides, warm pools of light
    for (x, y) in ((330, wy + 120), (760, wy + 120), (330 if v else 760, wy + 620), (545, wy + 760 if v else wy + 700)):
        if y > h - 120:
            continue
        b += f'<circle cx="{x}" cy="{y - 20}" r="150" fill="url(#gl)"/>'
        b += f'<path d="M{x - 16},{y} L{x + 16},{y} L{x + 8},{y + 50} L{x - 8},{y + 50}Z" fill="#4a3a3a" stroke="#1b1722" stroke-width="3"/>'
        b += f'<path d="M{x},{y - 55} Q{x + 22},{y - 20} {x + 12},{y} L{x - 12},{y} Q{x - 22},{y - 20} {x},{y - 55}Z" fill="#ff9a3c"/>'
        b += f'<path d="M{x},{y - 35} Q{x + 10},{y - 12} {x + 5},{y} L{x - 5},{y} Q{x - 10},{y - 12} {x},{y - 35}Z" fill="#ffe27a"/>'
    # hanging chains
    for x in ((200, 900) if v == 0 else (180, 420, 880)):
        top = rnd.randint(60, 200)
        L = rnd.randint(300, 600)
        for k in range(L // 24):
            yy = top + k * 24
            if k % 2:
                b += f'<rect x="{x - 3}" y="{yy}" width="6" height="26" rx="3" fill="#5a5064"/>'
            else:
                b += f'<ellipse cx="{x}" cy="{yy + 12}" rx="8" ry="14" fill="none" stroke="#5a5064" stroke-width="4"/>'
    # a banner with our rose emblem
    by = h - 420
    b += f'<path d="M480,{by} L610,{by} L610,{by + 200} L545,{by + 170} L480,{by + 200}Z" fill="#5a2440" stroke="#2a1424" stroke-width="5"/>'
    b += f'<circle cx="545" cy="{by + 80}" r="28" fill="#b9425a"/><circle cx="545" cy="{by + 80}" r="15" fill="#e4577a"/><circle cx="545" cy="{by + 80}" r="6" fill="#b9425a"/>'
    b += f'<path d="M545,{by + 108} q-20,10 -32,0 q14,-14 32,0Z" fill="#4f7a45"/>'
    return b, d

def dryhills(h, rnd, v):
    d = base('#2e1a27', '#4e2c38', glow('gl', '#ffb36b'))
    b = f'<rect x="0" y="0" width="{BW}" height="{h}" fill="url(#bg)"/>'
    y = 70
    while y < h - 140:
        t = rnd.uniform(50, 110)
        b += wave_band(y, t, rnd.uniform(15, 35), rnd.uniform(0, 6), rnd.choice(['#5c3340', '#6b3d42', '#40242f', '#5a3a3a']), 0.75)
        y += t + rnd.uniform(40, 110)
    for (x, y) in spots(rnd, 4, h, xr=(300, 790), mind=280, margin=150):
        r = rnd.uniform(38, 56)
        b += f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r * 1.8)}" fill="url(#gl)" opacity="0.5"/>'
        dd = f'M{f(x)},{f(y)}'
        for k in range(1, 40):
            a = k * 0.45
            rr = r * k / 40
            dd += f' L{f(x + rr * math.cos(a))},{f(y + rr * math.sin(a))}'
        b += f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r * 1.05)}" fill="#6e4644" opacity="0.8"/>'
        b += f'<path d="{dd}" fill="none" stroke="#a87458" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
        for k in range(12):
            a = k * math.pi / 6
            b += f'<path d="M{f(x + r * 0.7 * math.cos(a))},{f(y + r * 0.7 * math.sin(a))} L{f(x + r * math.cos(a))},{f(y + r * math.sin(a))}" stroke="#a87458" stroke-width="3"/>'
    for (x, y) in spots(rnd, 10, h, margin=80, mind=120):
        p = f'M{f(x)},{f(y)}'
        for k in range(5):
            p += f' l{rnd.uniform(10, 30):.0f},{rnd.uniform(-18, 18):.0f}'
        b += f'<path d="{p}" fill="none" stroke="#24131c" stroke-width="4" stroke-linejoin="round" opacity="0.8"/>'
    for (x, y) in spots(rnd, 30, h, margin=30, mind=40):
        r = rnd.uniform(4, 10)
        b += f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(r * 1.4)}" ry="{f(r)}" fill="#7a4a48" opacity="0.6"/>'
    return b, d

THEMES = {'ice': ice, 'grass': grass, 'rocks': rocks, 'dungeon': dungeon, 'dryhills': dryhills}

def build():
    for ti, (name, fn) in enumerate(THEMES.items()):
        for v, h in enumerate(HEIGHTS):
            body, d = fn(h, random.Random(1000 + 10 * ti + v), v)
            write(f'tunnel/{name}/back_{v}.svg', svg(BW, h, body, d))

if __name__ == '__main__':
    build()
