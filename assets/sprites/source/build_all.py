#!/usr/bin/env python3
"""Regenerates every SVG sprite and assets/data/walls.json (deterministic).

usage: python3 assets/sprites/source/build_all.py
"""
import backs
import effects
import hudui
import items
import mirel
import particles
import screens
import startup
import walls

for module in (mirel, effects, particles, walls, backs, items, hudui, screens, startup):
    module.build()
print('sprites written')
