#!/usr/bin/env python3
"""Writes the shipped level set: content/levels/maps/Level_<n>_<m>.json and LevelConfig.tsv.

Each map is drawn below as rows of cell tokens, top row first, separated by spaces. A cell holds
up to one token per board layer, joined with '+':

  .            empty
  Cv2 P^1 H>3  an animal's head: C cow, P pig, H horse; facing v (down), ^ (up), > (right),
               < (left); then its length in cells
  c p h        a body cell of that kind of animal (behind its head, against its facing)
  gr bg fb     food: grass (cows eat it), bag of food (pigs), fruit basket (horses)
  uf           a UFO booster: tapped, then tapped on an animal or food, it takes that away
  #            fence nothing crosses; = fence crossed left and right; | crossed up and down
  Gv G^ G> G<  barn gate; animals walk through it in that direction into the barn behind it
  kr kb ky ks kn      key: red, blue, yellow, silver, brown
  Lr Lb Ly Ls Ln      lock of that colour, put on a gate's cell ("Gv+Lr")

A barn is a gate, the cells behind it and a fence at the grid edge; its lane is the row or column
in front of the gate to the other edge. The ids are the item catalogue's (content/configs/
mapitems.json).

The boards of the tutorial levels (1, 2, 3, 4, 6, 8, 9, 12, 14, 15 and 17) are what their scripts
point at (docs/levels.md); after the first two levels each map brings at most one piece a player
has not met, and each range of five levels is harder than the one before (the tests check both).

Usage: make-levels.py [--content DIR]   (default: the content folder beside this script's repo)
The sheet is written before the maps, each file by a rename, so the folder always loads.
"""
import argparse
import math
import os
import sys

ANIMAL_KIND = {'C': 0, 'P': 1, 'H': 2}
BODY_KIND = {'c': 'C', 'p': 'P', 'h': 'H'}
# Direction digit of animal and gate ids: 1 TopToBottom, 2 BottomToTop, 3 LeftToRight,
# 4 RightToLeft.
DIRECTION_DIGIT = {'v': 1, '^': 2, '>': 3, '<': 4}
STEP = {'v': (0, -1), '^': (0, 1), '>': (1, 0), '<': (-1, 0)}
FOOD = {'gr': 20, 'bg': 21, 'fb': 22}
BOOSTER_UFO = 30
FENCE = {'#': 40, '=': 41, '|': 42}
COLOURS = 'rbysn'
KEY_FIRST, LOCK_FIRST, GATE_FIRST = 61, 71, 51
# Board layer of each kind of token: animals and food, fences and gates, keys and locks.
LAYER_ITEMS, LAYER_CONSTRUCTIONS, LAYER_ATTACHABLES = 0, 1, 2
LAYER_NAMES = ['Items', 'Constructions', 'Attachables']

# One row per level: clock seconds, then the two maps.
LEVELS = []


def level(seconds, map1, map2):
    LEVELS.append((seconds, map1, map2))


# 1: every animal walks straight into its barn.
level(60, """
.   c    .
.   Cv2  .
.   .    .
.   Gv   .
.   .    .
.   .    .
.   #    .
""", """
.   c    .   p    .
.   Cv2  .   Pv2  .
.   .    .   .    .
.   Gv   .   Gv   .
.   .    .   .    .
.   .    .   .    .
.   #    .   #    .
""")

# 2: map 1 needs a reverse move: the cow walks up to the fence, then backwards into its barn.
level(90, """
.   #    .
.   .    .
.   C^2  .
.   c    .
.   Gv   .
.   .    .
.   .    .
.   #    .
""", """
.   .    .   .    .
#   .    G<  H>1  #
.   .    .   p    .
.   .    .   Pv2  .
.   .    .   .    .
.   .    .   Gv   .
.   .    .   .    .
.   .    .   .    .
.   .    .   #    .
""")

# 3: grass; nobody but a cow passes it, so here it stops animals walking out of a lane.
level(120, """
.   .    .   .    .
.   Cv1  .   .    .
.   .    .   .    .
.   P>1  .   gr   .
.   Gv   .   .    .
.   .    .   .    .
.   #    .   .    .
""", """
.   Cv1  .   .    Pv1
.   .    .   .    .
gr  H<1  .   gr   .
.   .    .   .    .
.   Gv   .   .    Gv
.   .    .   .    .
.   #    .   .    #
""")

# 4: a barn on the side: its gate faces right, and the pig goes in before the cow can pass; map 2:
# grass in the pig's way, which the cow eats or the UFO help takes away (the UFO tutorial).
level(120, """
.    .    .    .    .    .    .
.    .    Cv1  .    .    .    .
.    .    .    .    .    .    .
.    .    .    .    .    .    .
H>1  .    P>1  G>   .    .    #
.    .    .    .    .    .    .
.    .    Gv   .    .    .    .
.    .    .    .    .    .    .
.    .    #    .    .    .    .
""", """
.    .    .    .    .
.    Pv1  .    .    .
.    .    .    .    .
.    gr   .    .    C<1
.    .    .    .    .
.    .    .    Hv1  .
.    Gv   .    .    .
.    .    .    Gv   .
.    #    .    .    .
.    .    .    #    .
""")

# 5: barns at the top: their gates face up, and the horse steps out of the cow's way first; map 2:
# animals three cells long, and a horse that has to stand in the cow's row to stop it.
level(120, """
.    #    .    .    #    .
.    .    .    .    .    .
.    .    .    .    .    .
.    .    .    .    G^   .
.    G^   .    .    .    .
.    P^1  .    .    .    .
.    .    .    .    C^1  .
.    H>1  .    #    .    .
.    C^2  .    .    .    .
.    c    .    .    Pv1  .
""", """
.    c    .    .    .    .    .    .
.    c    .    .    .    h    .    .
.    Cv3  .    .    .    h    .    .
p    p    P>3  G>   .    Hv3  .    #
.    .    .    .    .    .    .    .
P^1  C>1  .    .    .    .    .    .
.    Gv   .    .    .    .    .    .
Gv   .    .    .    .    .    .    .
.    .    .    .    .    .    .    .
.    .    .    .    .    #    .    .
#    #    .    .    .    .    .    .
""")

# 6: a cow eats the grass in its way.
level(120, """

.   c    .   .   .    .
.   Cv2  .   .   p    .
.   .    .   .   Pv2  .
.   gr   .   .   .    .
gr  H>1  .   gr  .    .
.   .    .   .   .    .
.   Gv   .   .   Gv   .
.   .    .   .   .    .
.   .    .   .   .    .
.   #    .   .   #    .

""", """
P^1  #    .    .    #
.    .    .    .    .
gr   .    .    .    .
C<2  c    .    .    G^
.    .    .    .    .
Cv1  gr   .    .    H^2
Gv   .    .    .    h
.    .    .    .    .
.    .    .    .    .
#    .    .    .    .
""")

# 7: fences only some animals cross: = lets animals walking left or right through and stops those
# walking up or down, so the cow and the horse stop short of the horse's row; map 2: | the other
# way round.
level(150, """
.      .      c      .      .      .      .
P>1    Hv1    Cv2    G>     .      .      #
.      .      .      .      .      .      .
.      .      .      .      .      .      .
H>1    =      C>1+=  G>     .      .      #
.      .      .      .      .      .      .
""", """
.    #    .    .    #    .
.    .    .    .    .    .
.    .    .    .    .    .
.    G^   .    .    G^   .
.    |    .    .    C<2  c
.    |    .    .    H<1  .
.    C^1  .    .    P^1  .
.    |    .    .    |    .
.    H^1  .    .    C^1  .
""")

# 8: a locked barn: tap its key (map 1), or walk an animal over it (map 2).
level(150, """

.   c      .   .    .
.   Cv2    .   .    kr
.   .      .   .    .
.   .      .   Pv1  .
.   Gv+Lr  .   .    .
.   .      .   Gv   .
.   .      .   .    .
.   #      .   #    .

""", """
.       #       .       #       Pv1     .
.       .       .       .       H<2     h
.       .       .       .       .       .
.       .       .       .       h       .
.       G^      .       .       Hv2+kr  .
.       .       .       .       Gv+Lr   .
.       Hv1     .       .       .       .
.       .       .       .       .       .
.       P^2     .       .       .       .
.       p       .       .       #       gr
""")

# 9: bags of food: pigs eat them, the others cannot pass them.
level(150, """
#    #    .    .    c    .
.    .    .    .    Cv2  .
G^   .    .    .    .    .
.    .    bg   .    H^1  .
.    G^   .    .    .    .
H>1  H^1  .    .    Gv   .
Cv1  C^2  #    .    .    .
.    c    .    .    .    .
bg   .    .    .    .    .
.    .    .    .    #    .
""", """
.    .    .    h    #    .
H^3  .    .    Hv2  .    .
h    gr   .    h    G^   .
h    .    .    Hv2  C<1  .
.    .    .    Gv   .    bg
Gv   .    .    .    .    .
.    .    .    .    .    .
.    .    .    .    C<2  c
.    .    .    .    Hv1  .
#    #    bg   #    .    .
""")

# 10: a UFO booster on the board: tapped, then tapped on the bag, it takes both out of the way; map 2:
# a silver lock, one key under the grass and one under the horse.
level(150, """
.    #    .    .    #    .
.    .    .    .    .    .
.    .    .    .    .    .
.    G^   .    .    G^   .
.    bg   .    .    uf   .
.    P>1  .    .    H^2  .
.    C^1  .    .    h    .
.    .    .    .    .    .
.    C^1  .    .    .    .
.    .    .    .    .    .
""", """
.      #      .      .      .      .
.      .      .      .      .      .
.      .      .      .      Pv1    .
.      .      .      .      .      .
.      G^+Ls  .      .      .      .
.      P^1    .      gr+ks  C<1    .
.      .      .      .      .      .
.      H^2    .      .      Gv     .
.      h+ks   .      .      .      .
.      .      .      .      #      .
""")

# 11: animals four cells long, and a horse that must not park in front of the long horse's barn;
# map 2: all the pieces so far, and a silver lock.
level(180, """
c    .    .    #    .    .    p
c    .    .    .    .    .    p
c    .    .    .    .    .    p
Cv4  .    .    .    .    .    Pv4
.    #    .    .    .    H<2  h
.    .    .    G^   .    .    .
Gv   .    .    .    .    .    Gv
.    .    .    C>1  .    #    .
.    .    .    H^4  .    .    .
.    .    .    h    .    .    .
.    .    .    h    .    .    .
#    .    .    h    .    .    #
""", """
.      H^2    .      .      .      #      .
.      h      .      .      .      .      .
.      C<3    c      c      .      .      ks
.      .      .      .      .      .      .
#      .      .      G<     .      G^+Ls  .
.      .      c      C>2    .      .      .
.      .      .      .      .      p      .
.      Gv     .      .      .      Pv2    .
.      .      .      .      Cv1    .      .
.      .      .      .      H^2    bg     .
.      #      .      .      h      C<2    c
""")

# 12: a pig eats the bag in its way.
level(180, """
.    .    .    .    .    #
#    .    Hv1  .    .    .
.    .    .    .    .    .
.    .    .    .    bg   .
.    bg   .    .    P^2  G^
.    .    C^1  .    p    C<1
.    .    Gv   .    Gv   .
.    gr   .    .    .    Hv1
.    .    .    .    .    c
.    .    #    .    #    Cv2
""", """
.      .      #      .      .      #
.      .      .      .      .      .
.      .      .      .      #      .
.      .      .      .      .      .
.      bg     G^     gr     .      G^+Ls
ks     .      P>1    C^1    .      H^2
gr     .      c      Pv1    .      h
.      .      Cv2    Gv     .      P^1
.      .      Pv1    .      .      P>1
.      .      .      .      .      .
.      .      .      #      .      .
""")

# 13: a yellow lock; map 2: two colours of lock.
level(180, """
bg     #      .      .      .      .      .
.      .      .      .      .      .      .
.      .      .      .      P^1    P>1    .
.      G^     .      .      .      C^1    h
.      .      .      .      .      .      Hv2
c      C>2    .      .      .      .      .
c      H<2    h      .      .      Gv+Ly  ky
c      H<3    h      h      .      .      .
Cv3    .      .      .      .      .      .
.      .      .      .      .      .      .
.      .      .      .      .      #      .
""", """
h      h      H>3    Pv1    .      #      .
.      .      .      H>1    ky     .      .
.      .      .      .      .      .      .
.      gr     .      .      .      .      .
#      .      .      G<     .      G^+Lr  .
.      H^2    .      .      .      kr     .
.      h      .      .      .      bg     .
.      Gv+Ly  .      .      C<3    c      c
.      .      .      h      c      C>2    .
.      .      .      Hv2    .      P^1    .
.      #      .      .      .      .      .
""")

# 14: long maps against the clock, map 2 the longest yet (the freeze tutorial: a freeze lasts 15 s
# here).
level(180, """
.      #      .      H^3    .      H^2    .
.      .      .      h      .      h      .
.      .      .      h      ks     P>1    .
.      G^+Ly  .      .      C<3    c      c
.      P>1    H^1    .      =      .      .
.      .      .      .      .      .      gr
.      C<1    .      .      .      Gv     gr
#      .      .      G<+Ls  Hv1    .      c+ky
.      .      .      .      .      .      Cv2
.      .      .      .      .      .      .
.      .      .      .      .      #      .
""", """
.       .       .       #       kr      .       #
.       Hv1+kr  P^2     .       .       .       .
h       H>2     p       .       .       .       .
.       .       .       G^      .       .       G^+Ly
#       .       .       G<      Cv1     .       .
ky      .       .       .       h       H>2     .
.       .       .       .       .       .       .
.       Gv+Lr   .       .       .       .       .
H^4     .       .       .       .       .       .
h       .       .       .       .       .       .
h       .       .       .       .       .       Pv1
h       #       .       .       .       .       Pv1
""")

# 15: fruit baskets: horses eat them, the others cannot pass them.
level(180, """
.    .    .    #    .    .    c
.    .    c    .    .    .    Cv2
.    .    c    .    .    .    c
.    .    Cv3  G^   .    .    Cv2
.    gr   C<1  .    .    .    Gv
.    #    Gv   Cv1  .    .    .
.    .    .    .    .    .    .
.    .    .    P<2  p    .    .
fb   .    .    Cv1  .    gr   .
.    .    #    .    .    .    #
""", """
.      #      .      C<2    c      .      #
.      .      .      C^2    .      .      .
#      .      .      c      fb     .      .
.      .      .      c      .      .      .
.      .      .      Cv2    .      .      .
.      G^+Ly  .      Gv     #      .      G^
.      .      .      .      .      .      c
.      C^2    bg     .      .      .      Cv2
.      c      .      .      ky     .      P^2
.      C^2    .      .      .      .      p
.      c      .      #      .      gr     C>1
""")

# 16: a blue lock; map 2: blue and silver locks.
level(210, """
.      #      .      .      .      .      .
.      .      .      .      C^4    Hv1    .
.      .      |      C^2    c      c      C>2
.      G^+Lb  .      c      c      .      .
.      P>1    .      .      c      .      .
.      C<1    .      =      .      .      .
.      H<2    h      .      .      Gv     bg
#      .      .      G<     .      .      .
.      C<4    c      c+kb   c      .      |
C<3    c      c      .      .      .      .
.      C^1    .      .      .      #      .
""", """
.       #       .       .       .       #       h
.       .       .       .       .       .       h+ks
.       .       .       .       .       .       Hv3
.       G^+Lb   .       .       .       .       .
.       .       .       .       .       G^+Ls   .
.       H^1+kb  .       .       .       gr      .
.       fb      .       .       .       .       .
.       .       .       .       .       .       .
.       .       .       G>      .       .       #
h       H>2     .       .       .       C<1     .
.       C>1     .       .       .       C^1     .
.       .       .       .       .       .       .
""")

# 17: a horse eats the fruit basket in its way.
level(210, """
#    .    .    .    .    p    .
.    .    .    .    fb   Pv2  .
.    .    .    .    .    P<2  p
.    .    .    .    .    h    .
G^   Hv1  .    .    .    Hv2  .
.    fb   .    .    #    Gv   .
P^1  .    .    .    .    .    .
C^2  C<1  .    fb   .    .    .
c    Gv   .    .    .    .    .
.    .    .    .    .    .    .
.    #    .    .    .    #    .
""", """
.       #       .       .       h       .       Cv1
c       .       gr      .       Hv2     .       P^3
c       .       .       .       .       .       p
Cv3+kb  G^      .       .       P^1     .       p
.       .       .       #       .       .       P<1
.       C^2     .       .       .       .       Gv
Gv      c       .       .       Gv+Lb   gr      .
.       .       .       #       .       .       .
.       .       fb      .       .       .       .
.       .       .       .       .       gr      .
#       C<1     .       .       #       .       #
""")

# 18: a brown lock; map 2: three colours of lock.
level(210, """
.      #      .      .      .      .      .
.      .      .      .      .      .      C^1
.      .      .      .      =      .      .
.      G^+Ln  .      .      p      P>2    .
.      Pv1    .      .      h      .      kn
.      P<1    P<2    p      Hv2    .      .
.      Pv1    .      .      C<3    c      c
.      P<3    p      p      .      Gv     .
#      .      .      G<     .      .      .
.      .      .      .      .      .      .
.      .      .      .      .      .      .
.      .      .      .      .      #      .
""", """
.       .       .       .       .       #       .
.       =       .       .       .       .       .
.       .       .       .       .       .       .
.       bg      .       .       .       .       .
.       P^1+ky  .       .       .       G^+Ly   .
#       .       .       G<+Lb   P>1     .       .
.       C>1     .       .       H<2+kb  h       .
.       .       .       .       .       Cv1     .
.       Gv+Ln   .       H^2     .       .       .
.       .       .       h+kn    .       .       .
.       .       .       .       .       .       .
.       #       .       .       .       .       .
""")

# 19: everything together, a UFO booster on map 2; more taps to win and more first taps that lose the
# map than before.
level(240, """
.      .      .      #      .      .      #
.      .      h      .      .      .      .
.      .      h      .      ky     .      .
.      P<1    Hv3    G^+Ln  .      .      G^+Ly
#      .      .      G<     .      .      .
.      p+kn   .      .      .      .      .
.      Pv2    fb     .      .      .      .
.      Gv+Lr  .      .      H<1    .      .
kr     .      .      P>1    .      .      .
.      .      .      P^1    .      .      H^2
.      .      .      .      .      .      h
.      #      .      .      .      .      .
""", """
.      .      .      .      .      #      .
.      .      .      .      .      .      .
.      .      .      .      .      .      .
.      .      P^1    .      .      .      .
.      C<4    c      c      c      G^     .
.      .      C>1    .      .      P>1    .
uf     .      Gv+Ls  .      .      bg     .
.      .      .      .      C<2    c      .
.      .      .      .      .      Pv1    H^2
.      .      .      .      .      .      h
.      .      .      .      .      H^1    .
.      .      #      .      .      .      ks
""")

# 20: everything together; more taps to win and more first taps that lose the map than before.
level(240, """
#       .       .       #       .       ky      .
.       .       .       .       .       .       .
.       .       .       .       .       .       C<1
G^      .       H^3+kr  .       .       .       .
H^1     .       h       G^+Ly   .       .       .
.       .       h       .       .       .       .
.       .       .       G>+Lr   .       .       #
H^1     .       .       P^1+ky  .       .       .
.       C<2     c       gr      .       #       Gv
#       .       .       G<      .       .       .
.       .       .       .       .       .       .
.       .       .       .       .       .       #
""", """
#       .       .       #       .       .       .
.       .       .       .       C<3     c       c
.       .       .       .       P<3     p+ks    p
G^+Lb   .       .       .       .       .       .
p       .       .       G^+Ln   c       h       H>2
Pv2+kb  .       .       bg      Cv2     p       P>2
#       .       .       G>+Ls   .       .       #
.       Cv1     .       Cv1     .       .       .
.       .       h       H>2     .       kn      Gv
#       .       .       G<      .       .       .
.       .       .       .       .       .       .
.       fb      .       .       .       .       #
""")

# 21: everything together; more taps to win and more first taps that lose the map than before.
level(240, """
.       .       .       #       .       .       #
.       H<2     h       .       .       .       .
.       c+kn    .       .       .       .       .
.       Cv2+kr  .       G^      .       .       G^+Ls
#       .       .       G<+Ln   .       .       bg
.       .       .       p       .       .       Pv1
.       .       .       Pv2     .       .       .
.       Gv+Lr   .       .       .       .       .
.       .       .       ks      .       .       P^1
.       .       .       .       .       .       .
.       .       .       .       .       .       .
.       #       .       .       .       .       .
""", """
.      #      .      .      .      #      .
.      .      .      .      .      .      .
fb     .      p+kb   p      P>3    .      .
.      G^     .      .      .      .      .
.      P^1    c      c      C>3    G^+Ly  .
.      .      .      .      .      ky     .
.      .      .      bg     .      P<2    p
.      bg     .      .      .      Cv1    .
.      .      H<1    G>+Lb  .      .      #
.      .      .      .      .      .      .
h+ky   =      .      .      .      .      .
Hv2    .      .      .      .      .      .
""")

# 22: everything together; more taps to win and more first taps that lose the map than before.
level(240, """
C^1     .       #       .       .       .       .
bg      .       .       .       .       .       .
.       .       .       .       .       .       .
.       .       G^+Lr   .       .       .       kr
.       .       H>1     .       .       fb      .
.       .       c       G>      .       .       #
.       P<1     Cv2     .       .       c       C>2+kr
P^1     .       .       .       Gv      .       .
Gv+Ln   .       .       .       .       .       .
.       .       .       .       .       .       .
.       .       .       .       .       .       .
#       .       .       .       #       H<1     kn
""", """
#       .       .       #       .       .       .
.       .       .       .       .       .       .
.       .       .       .       .       .       .
G^+Ls   .       .       .       .       .       .
.       H<2     h       G^+Lb   .       H^1+kb  .
fb      .       .       .       .       .       .
C<2     c       .       .       .       .       .
h       .       .       G>      .       .       #
Hv2     .       .       Hv1     .       .       .
.       .       .       .       .       .       Gv+Ly
#       .       .       G<      Hv1     Hv1+ky  .
.       .       .       .       .       fb      .
.       .       .       ks      .       .       #
""")

# 23: everything together, a UFO booster on map 1; more taps to win and more first taps that lose the
# map than before.
level(270, """
.       #       .       .       .       #       .
.       .       .       .       .       .       .
.       .       .       .       .       .       .
.       G^      .       .       .       .       .
.       .       .       .       .       G^+Lb   .
.       .       .       .       .       .       .
.       gr      .       .       .       H^2+kb  .
.       c       .       .       uf      h       .
.       Cv2     P^1     G>      .       .       #
.       gr      H<1     .       .       .       .
P<3     p       p       C^1     bg      .       .
.       .       .       .       .       H>1     .
""", """
.      .      c+kn   .      .      #      .
.      .      Cv2    h      .      .      .
.      .      gr     h      .      .      .
.      .      C>1    Hv3    .      .      .
.      h      H>2    .      .      G^+Ln  .
.      .      C<1    fb     .      .      .
.      kr     .      C>1    .      .      .
.      .      Gv+Lr  .      .      C>1    .
.      C^1    .      fb+kn  .      c      .
.      .      .      .      .      c      .
.      .      .      .      .      Cv3    .
.      .      .      .      .      .      .
.      .      #      .      .      .      .
""")

# 24: everything together; more taps to win and more first taps that lose the map than before.
level(270, """
.       .       #       .       Pv1     .       .
.       .       .       .       H>1     .       .
C^1     .       .       .       .       .       .
bg      ky      G^+Lr   .       .       .       gr+kb
.       .       .       .       C^2     .       .
P^1     .       .       .       c       H<1     .
.       H^1+kr  C^2     G>+Lb   .       .       #
.       .       c       .       .       .       .
C>1     .       .       .       Gv      .       .
Gv+Ly   .       .       .       .       .       .
.       .       .       .       .       .       .
.       .       .       .       .       .       .
#       .       .       .       #       .       .
""", """
#       .       .       #       .       .       .
.       .       .       .       p       p       P>3
.       .       .       .       .       .       .
G^      P<2     p       .       c       c+ks    C>3
.       .       .       G^+Ls   .       .       .
.       .       .       .       .       h       H>2
.       .       .       P<1     .       .       C<1
Pv1+kn  .       .       G>      .       .       #
.       .       .       Pv1+ky  .       .       .
bg      .       .       bg      .       .       Gv+Ln
#       .       .       G<+Ly   .       .       .
.       .       .       .       .       .       .
.       .       .       .       .       .       #
""")

# 25: everything together; more taps to win and more first taps that lose the map than before.
level(270, """
.       .       .       #       .       .       .
.       .       .       .       .       .       .
.       .       .       .       .       .       .
.       P^1     .       .       .       h+kn    .
.       .       .       G^+Ln   .       h       .
#       .       .       G<      .       Hv3     .
.       .       .       Cv1     C<1     .       .
.       P<1+kr  bg      .       .       .       .
.       Gv+Lb   .       .       .       .       .
.       .       .       #       Gv+Lr   .       .
gr      .       C<2     c       .       .       C^1
.       .       .       H<1     .       =       kb
.       #       .       .       #       .       .
""", """
.      .      .      #      .      .      #
.      H<1    .      .      .      .      .
P<2    p      kr     .      .      .      .
.      .      .      G^+Ls  .      fb+kb  G^+Lr
h      H>2    P^1    .      .      .      .
#      .      .      G<+Lb  .      .      bg
.      .      .      .      .      .      Pv1
.      .      .      .      .      .      .
.      Gv+Ly  .      .      gr     .      .
.      .      .      .      c+ky   c+ks   .
.      .      h      H>2    c      c      .
.      .      .      .      c      Cv3    Pv1
.      #      .      .      Cv4    .      .
""")

# 26: everything together; more taps to win and more first taps that lose the map than before.
level(300, """
.       #       .       .       .       #       .
.       .       .       .       .       .       .
|+kb    .       .       C>1     ky      .       .
H>1     G^+Ly   .       fb      .       G^      .
P<1     .       .       .       .       .       .
.       .       .       .       .       .       .
.       Hv1+ky  .       .       .       .       .
.       .       fb      .       .       H<1     .
.       .       .       Gv+Lb   .       .       .
Gv+Ln   .       .       .       .       .       Gv
.       Cv1+kn  .       .       H^2     .       .
.       .       .       .       h       .       .
#       =       .       #       .       .       #
""", """
.       .       .       #       .       .       .
.       .       .       .       .       =+kb    .
.       .       .       .       .       .       .
.       .       .       .       .       .       .
.       Hv1     .       G^+Lb   .       .       .
#       .       .       G<+Ln   H>1     .       kr
.       H<1+ks  fb      .       |       .       .
.       .       .       P>1     bg      .       .
.       Gv+Lr   #       .       .       .       .
.       .       .       P>1     Gv+Ls   .       .
gr      .       C>1     .       .       kn      .
.       .       Pv1     C>1     .       .       .
.       #       .       .       #       .       Pv1
""")

# 27: everything together, a UFO booster on map 2; more taps to win and more first taps that lose the
# map than before.
level(300, """
.       #       .       H^1     .       #       .
.       .       kr      C<1     .       .       .
.       .       .       C<1     .       .       #
.       G^      .       .       .       G^+Lr   .
.       .       .       .       .       .       .
.       .       .       H>1     c       Hv1+kb  .
.       .       .       fb+ky   c       .       .
C^1     .       .       .       c       .       .
C^1     .       .       Gv      Cv4     fb      .
Gv+Ly   .       c       .       gr      .       Gv+Lb
.       .       Cv2     .       .       .       .
.       c       C>2     .       .       .       .
#       .       .       #       .       Cv1     #
""", """
.       #       .       .       .       #       .
.       .       .       .       .       .       .
.       .       .       .       uf      .       .
.       G^+Ls   .       .       .       .       .
.       .       .       .       .       G^+Ln   .
.       H^1+ks  .       .       .       .       =+kn
.       fb      .       .       .       .       .
.       .       .       .       H<2     h       .
.       C>1     .       |       .       .       .
#       H<1     .       G>      .       .       #
.       .       .       H^3     H<2     h       .
.       .       .       h       C<3     c       c
.       bg      .       h       .       .       .
""")

# 28: everything together; more taps to win and more first taps that lose the map than before.
level(300, """
.      .      Pv1    .      .      #      .
.      .      .      .      .      .      .
.      .      .      .      .      .      .
.      .      P^1    P<1    kb     .      .
bg     .      P<2    p      .      G^+Lr  .
.      .      .      .      H^1    P<2    p
.      .      kr     .      H>1    .      .
.      .      Gv+Lb  .      .      .      .
.      .      .      .      .      P>1    .
.      .      .      .      P>1    P>1    .
.      .      .      .      .      .      .
.      .      .      .      .      .      .
.      .      #      .      .      C<1    .
""", """
c      C>2    .      .      c      #      .
.      .      P^2    .      Cv2    .      .
.      .      p      .      gr     .      .
.      .      .      Cv1    .      .      .
.      h      H>2    H^2    .      G^+Ly  .
.      .      bg     h      .      .      .
ky     .      .      .      C<2    c      .
.      .      Gv+Ln  .      .      Cv1    .
.      .      .      kn     C<2    c      .
.      .      .      .      H>1    P<1    .
.      .      .      .      .      P^2    .
.      .      .      .      .      p      .
.      .      #      .      .      .      .
""")

# 29: everything together; more taps to win and more first taps that lose the map than before.
level(300, """
.       .       .       #       .       .       .
.       .       .       .       .       p+kb    .
.       .       .       .       .       p       .
.       .       .       .       .       Pv3     .
.       .       .       G^+Ln   .       bg      .
#       .       .       G<+Lr   .       .       .
.       .       H<1     .       H^1     .       p+kn
.       .       .       Pv1     bg      .       Pv2
.       Gv+Ls   .       .       P^1+ks  .       kr
.       .       .       .       Gv+Lb   .       =
.       .       .       |       .       .       H<1
.       .       .       .       .       .       .
.       #       .       .       #       .       .
""", """
bg     #      .      .      .      #      .
P^2    .      .      kn     .      .      .
p+ks   .      .      .      .      .      .
C<1    G^+Ls  .      .      .      G^     .
.      .      ky     c      .      .      .
.      .      .      c      .      p      C^2
bg     .      .      Cv3    .      Pv2    c+kb
.      .      .      C>1    #      bg     .
.      .      .      Gv+Ln  .      .      .
Gv+Ly  .      h      .      .      .      Gv+Lb
.      .      h      .      .      .      .
.      .      h      .      .      #      .
#      H<1    Hv4    #      .      .      #
""")

# 30: everything together, map 1 with every kind of piece at once (the UFO booster too);
# more taps to win and more first taps that lose the map than before.
level(300, """
P<1+kn  .       kb      #       |+kr    .       #
.       C<1     P^1     .       .       .       .
.       P<2     p       .       .       .       .
.       .       .       G^+Ly   .       .       G^+Lb
.       .       .       C<1     uf      .       .
#       .       .       G<+Ln   .       .       H<1
.       .       .       P<2     p       .       .
.       .       .       .       h       h       H>3
.       Gv+Lr   .       .       .       .       Cv1
.       .       .       .       .       .       gr
.       .       .       .       |+ky    =       .
fb      .       .       .       .       .       gr
.       #       .       .       bg      .       #
""", """
.       h       .       #       #       .       .
.       Hv2     .       .       .       C^3     .
.       gr      .       .       .       c       C<1
kb      .       .       .       H<1     c       .
.       fb      .       G^+Ly   .       .       .
#       .       .       G<+Lr   .       .       .
.       fb      =+kr    .       .       .       H>1
.       .       .       .       Hv1+ks  .       .
.       Gv+Lb   .       .       .       .       .
.       .       .       P^3     Gv+Ls   .       .
.       .       .       p+ky    .       .       .
.       .       .       p       .       .       .
.       #       .       .       #       =       .
""")

# --- Writing the files. ---


class MapError(Exception):
    pass


def parse_map(text, name):
    """The map's grid: width, height and cells {(x, y): [token dicts]}, y counted from the bottom."""
    rows = [line.split() for line in text.strip('\n').split('\n')]
    height, width = len(rows), len(rows[0])
    cells = {}
    for r, row in enumerate(rows):
        if len(row) != width:
            raise MapError(f'{name}: row {r + 1} has {len(row)} cells, the first row {width}')
        for x, token in enumerate(row):
            y = height - 1 - r
            if token != '.':
                cells[(x, y)] = [parse_token(part, name, x, y) for part in token.split('+')]
    grid = {'name': name, 'width': width, 'height': height, 'cells': cells}
    check_bodies(grid)
    return grid


def parse_token(part, name, x, y):
    where = f'{name}: cell ({x}, {y})'
    if len(part) == 3 and part[0] in ANIMAL_KIND and part[1] in DIRECTION_DIGIT and part[2].isdigit():
        return {'kind': 'animal', 'animal': part[0], 'dir': part[1], 'len': int(part[2]), 'layer': LAYER_ITEMS,
                'id': 1000 + ANIMAL_KIND[part[0]] * 100 + DIRECTION_DIGIT[part[1]] * 10 + int(part[2])}
    if part in BODY_KIND:
        return {'kind': 'body', 'animal': BODY_KIND[part], 'layer': LAYER_ITEMS, 'id': 0}
    if part in FOOD:
        return {'kind': 'food', 'eater': 'CPH'[FOOD[part] - 20], 'layer': LAYER_ITEMS, 'id': FOOD[part]}
    if part == 'uf':
        return {'kind': 'booster', 'layer': LAYER_ITEMS, 'id': BOOSTER_UFO}
    if part in FENCE:
        cross = {'#': '', '=': '<>', '|': 'v^'}[part]
        return {'kind': 'fence', 'cross': cross, 'layer': LAYER_CONSTRUCTIONS, 'id': FENCE[part]}
    if len(part) == 2 and part[0] == 'G' and part[1] in DIRECTION_DIGIT:
        return {'kind': 'gate', 'dir': part[1], 'layer': LAYER_CONSTRUCTIONS,
                'id': GATE_FIRST + DIRECTION_DIGIT[part[1]] - 1}
    if len(part) == 2 and part[0] in 'kL' and part[1] in COLOURS:
        first = KEY_FIRST if part[0] == 'k' else LOCK_FIRST
        return {'kind': 'key' if part[0] == 'k' else 'lock', 'colour': part[1], 'layer': LAYER_ATTACHABLES,
                'id': first + COLOURS.index(part[1])}
    raise MapError(f'{where}: unknown token "{part}"')


def check_bodies(grid):
    """Every body cell belongs to exactly one animal behind its head, and every animal has its body."""
    cells, name = grid['cells'], grid['name']
    claimed = set()
    for (x, y), tokens in cells.items():
        layers = [t['layer'] for t in tokens]
        if len(set(layers)) != len(layers):
            raise MapError(f'{name}: cell ({x}, {y}) holds two tokens of one layer')
        for t in tokens:
            if t['kind'] != 'animal':
                continue
            dx, dy = STEP[t['dir']]
            for i in range(1, t['len']):
                cell = (x - dx * i, y - dy * i)
                body = [b for b in cells.get(cell, []) if b['kind'] == 'body' and b['animal'] == t['animal']]
                if not body:
                    raise MapError(f'{name}: the animal at ({x}, {y}) has no body cell at {cell}')
                claimed.add(cell)
    for cell, tokens in cells.items():
        if any(t['kind'] == 'body' for t in tokens) and cell not in claimed:
            raise MapError(f'{name}: the body cell at {cell} belongs to no animal')
    for cell, tokens in cells.items():
        for t in tokens:
            if t['kind'] == 'lock' and not any(g['kind'] == 'gate' for g in tokens):
                raise MapError(f'{name}: the lock at {cell} is not on a gate')


def map_json(grid):
    """The map in the tile-map JSON layout the shipped maps use, one line per row of data."""
    width, height = grid['width'], grid['height']
    layers = []
    for layer, layer_name in enumerate(LAYER_NAMES):
        rows = []
        for r in range(height):
            y = height - 1 - r
            ids = []
            for x in range(width):
                tokens = [t for t in grid['cells'].get((x, y), []) if t['layer'] == layer]
                ids.append(str(tokens[0]['id']) if tokens else '0')
            rows.append('        ' + ', '.join(ids))
        layers.append('\n'.join([
            '    {',
            '      "data": [',
            ',\n'.join(rows),
            '      ],',
            f'      "height": {height},',
            f'      "id": {layer + 1},',
            f'      "name": "{layer_name}",',
            '      "opacity": 1,',
            '      "type": "tilelayer",',
            '      "visible": true,',
            f'      "width": {width},',
            '      "x": 0,',
            '      "y": 0',
            '    }']))
    return '\n'.join([
        '{',
        '  "compressionlevel": -1,',
        f'  "height": {height},',
        '  "infinite": false,',
        '  "layers": [',
        ',\n'.join(layers),
        '  ],',
        f'  "nextlayerid": {len(LAYER_NAMES) + 1},',
        '  "nextobjectid": 1,',
        '  "orientation": "orthogonal",',
        '  "renderorder": "right-down",',
        '  "tileheight": 1,',
        '  "tilewidth": 1,',
        '  "tilesets": [],',
        '  "type": "map",',
        '  "version": "1.10",',
        f'  "width": {width}',
        '}',
        ''])


# How the gameplay scene looks at the board (shell/app/PennfoldGame.cpp): the camera sits on a root
# the sheet places over the board, pitched down by CAMERA_PITCH degrees, CAMERA_DISTANCE away from
# the root, with the sheet's vertical field of view. Cell (x, y) lies at (x, 0, y), one unit square,
# and the hedge round the field reaches HEDGE beyond the outer cells (gameplay/effects/BoardField.h).
CAMERA_PITCH = 70
CAMERA_DISTANCE = 11
HEDGE = 0.4
# The screen the board is framed on: the reference resolution (the narrowest shape the game is laid
# out for; wider windows only add room at the sides), the in-level screen's top bar, which ends
# TOP_BAR_BOTTOM units below the top, the row of help buttons, which ends HELP_ROW_TOP units above
# the bottom (shell/screens/InLevelScreenSettings.h), and the margin kept around the board.
SCREEN_WIDTH, SCREEN_HEIGHT = 1080, 2340
TOP_BAR_BOTTOM = 240
HELP_ROW_TOP = 270
MARGIN = 30
# Small boards are not blown up beyond this field of view; the search widens it in these steps.
NARROWEST_VIEW = 55
WIDEST_VIEW = 120
VIEW_STEP = 0.5


def project(point_x, point_z, cam_x, cam_z, view_degrees):
    """Where a point of the board (height 0) lands, in normalised screen coordinates (-1 to 1 across
    and up the reference screen), for the camera root at (cam_x, 0, cam_z)."""
    pitch = math.radians(CAMERA_PITCH)
    dx = point_x - cam_x
    dy = -CAMERA_DISTANCE * math.sin(pitch)
    dz = point_z - (cam_z - CAMERA_DISTANCE * math.cos(pitch))
    depth = -dy * math.sin(pitch) + dz * math.cos(pitch)
    up = dy * math.cos(pitch) + dz * math.sin(pitch)
    half_height = math.tan(math.radians(view_degrees) / 2)
    half_width = half_height * SCREEN_WIDTH / SCREEN_HEIGHT
    return dx / (depth * half_width), up / (depth * half_height)


def board_extent(width, height, cam_x, cam_z, view_degrees):
    """(left, right, bottom, top) of the projection of the board with its hedge. That is a flat
    rectangle, so its four outer corners bound every cell's projected rectangle."""
    edge = 0.5 + HEDGE
    corners = [project(x, z, cam_x, cam_z, view_degrees)
               for x in (-edge, width - 1 + edge) for z in (-edge, height - 1 + edge)]
    return (min(c[0] for c in corners), max(c[0] for c in corners),
            min(c[1] for c in corners), max(c[1] for c in corners))


def frame_board(width, height):
    """The camera for a board of width x height cells: (camX, camZ, camSize). The camera looks at
    the middle column; camSize is the narrowest field of view (from NARROWEST_VIEW) at which the
    whole board and its hedge fit, with the margin, between the top bar and the help buttons, and
    camZ centres them in that space."""
    left_edge = -1 + 2 * MARGIN / SCREEN_WIDTH
    bottom_edge = -1 + 2 * (HELP_ROW_TOP + MARGIN) / SCREEN_HEIGHT
    top_edge = 1 - 2 * (TOP_BAR_BOTTOM + MARGIN) / SCREEN_HEIGHT
    middle = (bottom_edge + top_edge) / 2
    cam_x = (width - 1) / 2
    view_degrees = NARROWEST_VIEW
    while view_degrees <= WIDEST_VIEW:
        # Moving the root forward moves the board down the screen: halve towards the centred place.
        low, high = -height, 2 * height
        for _ in range(60):
            cam_z = (low + high) / 2
            _, _, bottom, top = board_extent(width, height, cam_x, cam_z, view_degrees)
            if (bottom + top) / 2 > middle:
                low = cam_z
            else:
                high = cam_z
        cam_z = round((low + high) / 2, 2)
        left, right, bottom, top = board_extent(width, height, cam_x, cam_z, view_degrees)
        if left >= left_edge and right <= -left_edge and bottom >= bottom_edge and top <= top_edge:
            return cam_x, cam_z, view_degrees
        view_degrees += VIEW_STEP
    raise MapError(f'a board of {width} x {height} cells cannot be framed with a view up to {WIDEST_VIEW} degrees')


def view(grid):
    """Camera and background for a board: the camera from frame_board; the background grows with
    the view once it is wider than 60 degrees."""
    cam_x, cam_z, size = frame_board(grid['width'], grid['height'])
    bg_scale = 0.5 if size <= 60 else round(0.5 * size / 60, 2)
    return {'camX': cam_x, 'camZ': cam_z, 'camSize': size,
            'bgX': 0, 'bgZ': 0, 'bgScale': bg_scale, 'bgEulerY': 90}


def number(value):
    return str(int(value)) if float(value).is_integer() else f'{value:g}'


SHEET_COLUMNS = ['ID', 'linkJson1', 'linkJson2', 'timeInSeconds', 'reviveBonusTime', 'helpBonusTime',
                 'helpFreezeTime', 'camX1', 'camZ1', 'camSize1', 'camX2', 'camZ2', 'camSize2', 'bgX1', 'bgZ1',
                 'bgScale1', 'bgEulerY1', 'bgX2', 'bgZ2', 'bgScale2', 'bgEulerY2']
LINK = 'https://cdn.pennfold.example/levels/Level_{n}_{m}.json?v=1'


def sheet_row(n, seconds, grids):
    # Longer clocks get longer helps: a quarter of the clock for the revive and the added time, a
    # twelfth for the freeze, never below 30 and 10 seconds.
    bonus = max(30, 15 * math.floor(seconds / 4 / 15 + 0.5))
    freeze = max(10, 5 * math.floor(seconds / 12 / 5 + 0.5))
    cells = [n, LINK.format(n=n, m=1), LINK.format(n=n, m=2), seconds, bonus, bonus, freeze]
    views = [view(g) for g in grids]
    for v in views:
        cells += [v['camX'], v['camZ'], v['camSize']]
    for v in views:
        cells += [v['bgX'], v['bgZ'], v['bgScale'], v['bgEulerY']]
    return '\t'.join(c if isinstance(c, str) else number(c) for c in cells)


def build():
    """The sheet text and {file name: map text} of the whole set."""
    rows, maps = ['\t'.join(SHEET_COLUMNS)], {}
    for n, (seconds, *texts) in enumerate(LEVELS, start=1):
        grids = [parse_map(text, f'Level_{n}_{m}') for m, text in enumerate(texts, start=1)]
        rows.append(sheet_row(n, seconds, grids))
        for g in grids:
            maps[g['name'] + '.json'] = map_json(g)
    return '\n'.join(rows) + '\n', maps


def grids():
    """Every map's parsed grid, in level order (for checking tools)."""
    return [parse_map(text, f'Level_{n}_{m}') for n, (_, *texts) in enumerate(LEVELS, start=1)
            for m, text in enumerate(texts, start=1)]


def write(path, text):
    temporary = path + '.tmp'
    with open(temporary, 'w', encoding='utf-8', newline='\n') as out:
        out.write(text)
    os.replace(temporary, path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--content', default=os.path.join(here, '..', '..', 'content'),
                        help='the content folder to write levels/ into')
    args = parser.parse_args()
    try:
        sheet, maps = build()
    except MapError as fault:
        print(f'make-levels: {fault}', file=sys.stderr)
        return 1
    folder = os.path.join(args.content, 'levels')
    os.makedirs(os.path.join(folder, 'maps'), exist_ok=True)
    # The sheet may hold more rows than there are maps, never fewer: it goes first.
    write(os.path.join(folder, 'LevelConfig.tsv'), sheet)
    for name, text in maps.items():
        write(os.path.join(folder, 'maps', name), text)
    print(f'make-levels: {len(LEVELS)} levels, {len(maps)} maps written to {folder}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
