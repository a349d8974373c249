#!/usr/bin/env python3
"""Writes random but realistic input data files of pile groups, for measuring
how often the engine completes its analyses (bench/robustness.sh).

Each file is a rigid pile cap on 2 to 16 piles in layered soil, loaded at the
cap. The choices are drawn from a random.Random(SEED), so a seed and a count
always give the same files:

  dimension     2-D (pile rows of identical piles) or 3-D (one pile per group)
  piles         2 to 16: 2-D rows of 1 to 4 piles; 3-D lines, grids, a
                triangle, a square with a centre pile and rings
  pile type     steel pipe, H pile bent about its strong or its weak axis,
                square prestressed concrete (all driven), round reinforced
                concrete drilled shaft
  soil          soft clay, stiff clay with free water, stiff clay without
                free water, sand, a soil cover on weak rock, or 2 to 3 layers
                of clays and sands
  cap           above the ground (a free length of pile), at the ground, below
                the ground, or embedded (passive resistance of the soil in
                front of the cap; in 3-D half of them as the cap member on
                p-y springs)
  load level    20, 50 or 80 % of a rough lateral capacity of the group
  batter        outer piles battered outward (1H:6V to 1H:3V) or all vertical
  rotated       3-D only: pile sections turned about their axis
  cyclic        a static case, a cyclic case with the lateral loads reversed
                and a combination of the two; or static only: one case, or
                two cases (the second reversed) and their combination
  units         SI, or English (about one file in four)

The loads come from rough capacities worked out here:

  - axial, per pile: side friction and tip resistance by simple rules (alpha
    and beta methods, rock from the values the file gives), on the smaller
    of the real shaft perimeter and that of the width, and of the bearing
    area and the section area (as the engine takes them), limited by the
    material strength of the section; uplift 0.7 of the side friction. The
    vertical load is 15, 22.5 or 30 % of it per pile at the load levels 20,
    50 and 80 %; the axial reserve R of a pile is the smaller of what is left
    in compression and in uplift.
  - lateral, per pile: a plastic (Broms-type) capacity of a fixed-head pile,
    the smaller of the long-pile mechanism (a hinge at the head and one at
    the depth where the shear is zero, at the yield moment of the section;
    in 3-D the smaller of its two) and the short-pile translation, with the
    ultimate soil resistance p_u along depth (clays: Matlock's form, stiff
    clay with free water at the peak of its softening curve; sands:
    3 Kp s'v b; weak rock: Reese's form), lowered for cyclic loading.
  - lateral, of the group: the pile capacity times the pile count and a
    group efficiency of 0.75 to 0.9 by the spacing, but no more than what
    0.4 R of the outermost piles allows: the push-pull that balances the
    fixed-end moments of the pile heads, and in a battered group the axial
    forces of the battered piles carrying what the vertical piles do not.
    The horizontal load of the cases is the load level times this (in 3-D
    in a random direction, with 5 to 20 % of it given as a torque about the
    vertical instead).
  - the moments at the cap add the load level times 0.25 R on the outermost
    pile (in 3-D shared between the two axes).

Every soil profile reaches at least 3 m below the deepest pile tip; the files
use the tolerances of the shipped examples.

Besides the files, OUTDIR/categories.tsv gets one line per file: its name and
its labels, tab-separated, each as key=value (dim, piles, type, soil, cap,
load, batter, rotated, cyclic, then units and capmember).

--mix load-path writes inputs for following the load path to the limit of
the foundation (bench/load-path.py): a third of them 3-D groups on an
embedded cap modelled as a member on p-y springs (general option 3 = 2) with
a static case, a cyclic case with the lateral loads reversed and the
combination of half of each (a vertical load alone); a third battered 3-D
groups; mostly clays and cyclic cases; lateral load levels of 30, 60, 100,
150, 220 and 300 % of the rough capacity (which takes the yield moment of
the sections as plastic hinges; the engine's elastic sections have none, so
their limit lies above it); and in half the files a vertical load of 90,
100, 110, 120 or 130 % of the sum of the piles' rough axial capacities.
With the engine of 2026-12-13 a third of the files end some analysis below
the full load, most of them at the limit of the foundation. Every file with two cases combines half of each. Their
categories.tsv lines add the labels scenario (cap-member, battered-3d,
vertical-3d, 2-d) and vertical (level: the load level's rule; or the per
cent of the axial capacities). The default mix writes the same files as
before for a seed and a count.

--mix close-spacing writes inputs that use the reduction for closely spaced
piles (general option 8): half of them 2-D and half 3-D, and in each half
option 8 = 1, 2, 3 and 4 in equal shares; options 3 and 4 add the predefined
movement record, the direction of the horizontal load of the first case (in
3-D the direction drawn for it, also in a case that has no horizontal load;
in 2-D the sense of the load along Y, and 0 along Z). The piles stand 2,
2.5, 3, 3.5 or 4 diameters apart (the width of the section; no 0.75 m least
spacing as in the other mixes). In 3-D a quarter of the files carry the
loads of the default mix ("ordinary") and three quarters a torque about the
vertical axis that carries the whole lateral demand (level x the group's
lateral capacity, as a force of its share on every pile at its radius) with
a vertical load and horizontal loads of none ("torque"), a hundredth
("torque+0.01") or a tenth ("torque+0.1") of that demand in the direction
drawn, and no moments about the horizontal axes; 2-D files carry ordinary
loads. The rest is drawn as in the default mix. Their categories.tsv lines
add the labels option8 (the value written), loads (the kind above) and
spacing (in diameters, e.g. 2.5D).

--force-option8 K writes general option 8 = K (0 to 4) in every file of any
mix, with the predefined movement record for 3 and 4, and everything else as
the seed and the count draw it: the same run with --force-option8 0 writes
the twins of the close-spacing files without the reduction, to compare the
completion rates side by side. The names end in -optK (realistic-001-opt0.inp);
the categories.tsv lines have option8=K and the loads label (ordinary in the
default and load-path mixes) and end with drawn-option8, the option the mix
drew (0 in the default and load-path mixes).

--loads vertical writes the vertical load alone in every case of any mix:
the same files as the seed and the count draw them (general option 8 too),
with the horizontal loads, the moments and the torque set to 0 (the cases
"with the lateral loads reversed" then carry the same load as the first).
The names end in -vert (after -optK), and the categories.tsv lines have
loads=vertical (and option8=K, from the mix or from --force-option8). Without
it every mix writes the same bytes as before for a seed and a count.

Usage: make-realistic-inputs.py OUTDIR [--count N] [--seed S]
           [--mix default|load-path|close-spacing] [--force-option8 K]
           [--loads drawn|vertical]
"""
import argparse
import math
import os
import random
import sys

# --- Units: everything is worked out in SI (kN, m, mm, kPa) and converted for
# English files at the moment a value is written.
FT = 0.3048          # m per ft
IN = 25.4            # mm per in
LB = 4.4482216152605e-3   # kN per lb
PSF_PER_KPA = 1000.0 / 47.880258980336   # lb/ft2 per kPa
PSI_PER_KPA = 1.0 / 6.894757293168       # lb/in2 per kPa
PCF_PER_KNM3 = 1000.0 / 157.08746384      # lb/ft3 per kN/m3
LBIN_PER_KNM = 1.0 / (LB * 0.0254)       # lb-in per kN-m
LBIN2_PER_KNM2 = 1.0 / (LB * 0.0254 ** 2)  # lb-in2 per kN-m2

STEEL_E = 2.0e8      # kPa
STEEL_G = 7.7e7      # kPa


def fmt(x):
    """A real for a data record: 6 significant digits; the round-off of a
    coordinate that should be 0 (as cos 90 degrees) is written as 0."""
    if abs(x) < 1e-9:
        return "0.0"
    return "%.6g" % x


class Units:
    def __init__(self, english):
        self.english = english

    def length(self, m):        # ft / m
        return m / FT if self.english else m

    def dim(self, mm):          # in / mm
        return mm / IN if self.english else mm

    def area(self, mm2):
        return mm2 / IN ** 2 if self.english else mm2

    def inertia(self, mm4):
        return mm4 / IN ** 4 if self.english else mm4

    def modulus(self, kpa):     # lb/in2 / kN/m2 (E, G, rock strength, ER)
        return kpa * PSI_PER_KPA if self.english else kpa

    def stress(self, kpa):      # lb/ft2 / kPa (cohesion, side, tip)
        return kpa * PSF_PER_KPA if self.english else kpa

    def unit_weight(self, knm3):
        return knm3 * PCF_PER_KNM3 if self.english else knm3

    def force(self, kn):
        return kn / LB if self.english else kn

    def moment(self, knm):
        return knm * LBIN_PER_KNM if self.english else knm

    def rigidity(self, knm2):
        return knm2 * LBIN2_PER_KNM2 if self.english else knm2

    def wall(self, mm):         # record 7 of a section: in / m
        return mm / IN if self.english else mm / 1000.0


# --- Cross sections ---------------------------------------------------------

# H piles: depth d, flange width bf, flange and web thickness (mm).
H_SHAPES = [
    ("HP200X53", 204.0, 207.0, 11.3, 11.3),
    ("HP250X85", 254.0, 260.0, 14.4, 14.4),
    ("HP310X79", 299.0, 306.0, 11.0, 11.0),
    ("HP310X110", 308.0, 310.0, 15.4, 15.4),
    ("HP360X132", 351.0, 373.0, 15.6, 15.6),
    ("HP360X174", 361.0, 378.0, 20.4, 20.4),
]

PILE_TYPES = ["pipe", "h-strong", "h-weak", "psc-square", "drilled-shaft"]


def make_section(rng, kind):
    """Returns the section of a pile type as a dict in SI units: diameter (mm,
    the width for the p-y curves), area (mm2), Iz, Iy (mm4), GJ (kN-m2), E and
    G (kPa), yield moments about z and y (kN-m), Mn, Vn, the axial strength
    (kN), the perimeter (m) and the bearing area (m2) for the axial rules."""
    s = {"kind": kind}
    if kind == "pipe":
        D = rng.choice([324.0, 356.0, 406.0, 457.0, 508.0, 610.0, 762.0])
        walls = [t for t in (9.5, 12.7, 15.9, 19.1, 22.2) if 30.0 <= D / t <= 60.0]
        t = rng.choice(walls)
        d = D - 2.0 * t
        fy = rng.choice([240.0e3, 350.0e3])
        A = math.pi / 4.0 * (D ** 2 - d ** 2)
        I = math.pi / 64.0 * (D ** 4 - d ** 4)
        Z = (D ** 3 - d ** 3) / 6.0 * 1e-9          # m3
        s.update(name="%d-MM X %.1f-MM STEEL PIPE" % (D, t), shape=1,
                 diameter=D, d2=d, width=0.0, depth=0.0, tf=0.0, tw=0.0, wall=t,
                 area=A, iz=I, iy=I, gj=STEEL_G * 2.0 * I * 1e-12, e=STEEL_E, g=STEEL_G,
                 myz=fy * Z, myy=fy * Z, vn=0.6 * fy * 0.5 * A * 1e-6,
                 pstruct=fy * A * 1e-6, perimeter=math.pi * D / 1000.0,
                 bearing=0.5 * math.pi / 4.0 * (D / 1000.0) ** 2, ptype=1)
    elif kind in ("h-strong", "h-weak"):
        name, d, bf, tf, tw = rng.choice(H_SHAPES)
        hw = d - 2.0 * tf
        A = 2.0 * bf * tf + hw * tw
        ix = (bf * d ** 3 - (bf - tw) * hw ** 3) / 12.0
        iy = (2.0 * tf * bf ** 3 + hw * tw ** 3) / 12.0
        j = (2.0 * bf * tf ** 3 + (d - tf) * tw ** 3) / 3.0
        zx = (bf * tf * (d - tf) + tw * hw ** 2 / 4.0) * 1e-9
        zy = (tf * bf ** 2 / 2.0 + hw * tw ** 2 / 4.0) * 1e-9
        fy = 350.0e3
        strong = kind == "h-strong"
        s.update(name="%s H PILE (%s AXIS)" % (name, "STRONG" if strong else "WEAK"),
                 shape=4, diameter=bf if strong else d, d2=0.0, width=bf, depth=d,
                 tf=tf, tw=tw, wall=0.0, area=A,
                 iz=ix if strong else iy, iy=iy if strong else ix,
                 gj=STEEL_G * j * 1e-12, e=STEEL_E, g=STEEL_G,
                 myz=fy * (zx if strong else zy), myy=fy * (zy if strong else zx),
                 vn=0.6 * fy * (d * tw if strong else 2.0 * bf * tf) * 1e-6,
                 pstruct=fy * A * 1e-6, perimeter=2.0 * (bf + d) / 1000.0,
                 bearing=0.5 * bf * d * 1e-6, ptype=1)
    elif kind == "psc-square":
        b = rng.choice([305.0, 356.0, 406.0, 457.0, 508.0, 610.0])
        fc = rng.choice([41.0, 48.0, 55.0])              # MPa
        E = 4700.0 * math.sqrt(fc) * 1000.0              # kPa
        A = b * b
        I = b ** 4 / 12.0
        mn = 0.08 * fc * 1000.0 * (b / 1000.0) ** 3
        s.update(name="%d-MM SQUARE PRESTRESSED CONCRETE PILE" % b, shape=0,
                 diameter=b, d2=0.0, width=b, depth=b, tf=0.0, tw=0.0, wall=0.0,
                 area=A, iz=I, iy=I, gj=E / 2.4 * 0.1406 * b ** 4 * 1e-12, e=E, g=E / 2.4,
                 myz=mn, myy=mn, vn=0.17 * math.sqrt(fc) * 0.8 * A / 1000.0,
                 pstruct=0.5 * fc * 1000.0 * A * 1e-6, perimeter=4.0 * b / 1000.0,
                 bearing=A * 1e-6, ptype=1)
    else:
        D = rng.choice([610.0, 762.0, 914.0, 1067.0, 1219.0, 1372.0, 1524.0])
        fc = rng.choice([28.0, 31.0, 35.0])
        E = 4700.0 * math.sqrt(fc) * 1000.0
        A = math.pi / 4.0 * D ** 2
        I = math.pi / 64.0 * D ** 4
        rho = rng.choice([0.0075, 0.01, 0.0125, 0.015])
        mn = 0.35 * rho * (A * 1e-6) * 420.0e3 * D / 1000.0
        s.update(name="%d-MM REINFORCED CONCRETE DRILLED SHAFT" % D, shape=0,
                 diameter=D, d2=0.0, width=0.0, depth=0.0, tf=0.0, tw=0.0, wall=0.0,
                 area=A, iz=I, iy=I, gj=E / 2.4 * 2.0 * I * 1e-12, e=E, g=E / 2.4,
                 myz=mn, myy=mn, vn=0.17 * math.sqrt(fc) * 0.8 * A / 1000.0,
                 pstruct=0.45 * fc * 1000.0 * A * 1e-6, perimeter=math.pi * D / 1000.0,
                 bearing=A * 1e-6, ptype=2)
    return s


# --- Soil profiles ----------------------------------------------------------
# A layer is a dict with its type code, top and bottom depths below the ground
# (m), its unit weight and the values of its items at the top and the bottom.

SOILS = ["soft-clay", "stiff-clay-fw", "stiff-clay-nw", "sand", "weak-rock", "layered"]


def clay_layer(rng, code, top, bottom, gamma, c0, grad):
    return {"code": code, "top": top, "bottom": bottom, "gamma": gamma,
            "c": (c0 + grad * top, c0 + grad * bottom)}


def soft_clay(rng, top, bottom):
    return clay_layer(rng, 1, top, bottom, rng.uniform(5.5, 7.5),
                      rng.uniform(10.0, 25.0), rng.uniform(1.0, 2.0))


def stiff_clay(rng, code, top, bottom, dry):
    gamma = rng.uniform(17.5, 20.0) if dry else rng.uniform(8.0, 10.0)
    return clay_layer(rng, code, top, bottom, gamma,
                      rng.uniform(60.0, 150.0), rng.uniform(2.0, 5.0))


def sand_layer(rng, top, bottom, dry):
    phi = rng.uniform(29.0, 36.0)
    return {"code": 4, "top": top, "bottom": bottom,
            "gamma": rng.uniform(16.5, 18.5) if dry else rng.uniform(9.0, 10.5),
            "phi": (phi, min(40.0, phi + rng.uniform(0.0, 3.0)))}


def rock_layer(rng, top, bottom, driven):
    qu = rng.uniform(800.0, 2500.0) if driven else rng.uniform(1000.0, 8000.0)
    return {"code": 9, "top": top, "bottom": bottom, "gamma": rng.uniform(11.0, 14.0),
            "qu": qu, "er": qu * rng.uniform(100.0, 400.0),
            "krm": rng.choice([5.0e-5, 1.0e-4, 2.0e-4, 5.0e-4]),
            "rqd": rng.uniform(0.0, 60.0),
            "fs": 0.05 * qu, "qb": min(2.5 * qu, 10000.0)}


# Layered profiles: (first layer, second, third), top down. "crust" is a
# stiff clay above the water table.
LAYER_SEQUENCES = [
    ("soft", "sand"),
    ("soft", "sand", "stiff"),
    ("sand", "soft", "sand"),
    ("crust", "sand"),
    ("crust", "soft"),
    ("crust", "soft", "sand"),
    ("sand", "stiff"),
    ("soft", "stiff", "sand"),
    ("drysand", "sand", "stiff"),
]


def make_profile(rng, soil, d0, lb, bottom):
    """Layers from the ground down to depth `bottom`, for piles whose top is
    at depth d0 with an embedded length lb (every profile but weak rock, which
    generate() lays out with the pile length)."""
    if soil == "soft-clay":
        return [soft_clay(rng, 0.0, bottom)]
    if soil == "stiff-clay-fw":
        return [stiff_clay(rng, 2, 0.0, bottom, False)]
    if soil == "stiff-clay-nw":
        return [stiff_clay(rng, 3, 0.0, bottom, True)]
    if soil == "sand":
        return [sand_layer(rng, 0.0, bottom, rng.random() < 0.3)]
    seq = rng.choice(LAYER_SEQUENCES)
    depths = [0.0]
    if seq[0] == "crust":
        depths.append(max(d0 + 1.0, rng.uniform(1.5, 3.0)))
    else:
        depths.append(d0 + max(1.0, rng.uniform(0.15, 0.4) * lb))
    if len(seq) == 3:
        depths.append(depths[1] + max(1.5, rng.uniform(0.2, 0.4) * lb))
    depths.append(bottom)
    if depths[-2] > bottom - 2.0:          # keep the last layer below the tips
        return make_profile(rng, soil, d0, lb, depths[-2] + 4.0)
    layers = []
    for i, what in enumerate(seq):
        top, bot = depths[i], depths[i + 1]
        if what == "soft":
            layers.append(soft_clay(rng, top, bot))
        elif what == "stiff":
            layers.append(stiff_clay(rng, 2, top, bot, False))
        elif what == "crust":
            layers.append(stiff_clay(rng, 3, top, bot, True))
        elif what == "drysand":
            layers.append(sand_layer(rng, top, bot, True))
        else:
            layers.append(sand_layer(rng, top, bot, False))
    return layers


def layer_at(layers, z):
    for lay in layers:
        if z <= lay["bottom"]:
            return lay
    return layers[-1]


def interp(lay, pair, z):
    t = (z - lay["top"]) / (lay["bottom"] - lay["top"])
    return pair[0] + (pair[1] - pair[0]) * min(1.0, max(0.0, t))


def effective_stress(layers, z):
    s = 0.0
    for lay in layers:
        if z <= lay["top"]:
            break
        s += lay["gamma"] * (min(z, lay["bottom"]) - lay["top"])
    return s


def p_ult(layers, z, b, cyclic):
    """Rough ultimate lateral soil resistance (kN/m) at depth z (m) below the
    ground on a pile of width b (m)."""
    lay = layer_at(layers, z)
    sv = effective_stress(layers, z)
    code = lay["code"]
    if code in (1, 2, 3):
        c = interp(lay, lay["c"], z)
        np_ = min(3.0 + sv / c + 0.5 * z / b, 9.0)
        p = np_ * c * b
        if code == 2:                      # the peak of the softening curve
            p *= 0.3 if cyclic else 0.45
        elif code == 1 and cyclic:
            p *= 0.6
        return p
    if code == 4:
        phi = math.radians(interp(lay, lay["phi"], z))
        kp = math.tan(math.pi / 4.0 + phi / 2.0) ** 2
        return 3.0 * kp * sv * b * (0.9 if cyclic else 1.0)
    zr = z - lay["top"]
    ar = 1.0 - 2.0 / 3.0 * lay["rqd"] / 100.0
    if zr <= 3.0 * b:
        return ar * lay["qu"] * b * (1.0 + 1.4 * zr / b)
    return 5.2 * ar * lay["qu"] * b


def lateral_capacity(layers, sec, my, e, d0, lb, cyclic):
    """Plastic lateral capacity (kN) of one fixed-head pile: the smaller of the
    long-pile mechanism (hinges at the head and at the depth of zero shear,
    2 My = H e + integral of p_u times the distance below the pile's first
    soil) and the short-pile translation over the embedded length lb. e: free
    length above the ground; d0: depth of the pile top below the ground."""
    b = sec["diameter"] / 1000.0
    dz = 0.02
    h = 0.0
    m = 0.0
    zeta = 0.0
    while zeta < lb:
        p = p_ult(layers, d0 + zeta + 0.5 * dz, b, cyclic)
        h += p * dz
        m += p * dz * (zeta + 0.5 * dz)
        zeta += dz
        if h * e + m >= 2.0 * my:
            return h
    return h


def axial_capacity(layers, sec, d0, lb):
    """Rough ultimate compression and uplift capacity (kN) of one pile."""
    driven = sec["ptype"] == 1
    # The engine takes the width as the diameter of the shaft and the area of
    # the section as the tip: the smaller of those and the real ones count.
    perimeter = min(sec["perimeter"], math.pi * sec["diameter"] / 1000.0)
    bearing = min(sec["bearing"], sec["area"] * 1e-6)
    dz = 0.05
    side = 0.0
    z = d0
    while z < d0 + lb:
        zm = z + 0.5 * dz
        lay = layer_at(layers, zm)
        sv = max(effective_stress(layers, zm), 1.0)
        if lay["code"] in (1, 2, 3):
            c = interp(lay, lay["c"], zm)
            if driven:
                psi = c / sv
                alpha = 0.5 * psi ** -0.5 if psi <= 1.0 else 0.5 * psi ** -0.25
                alpha = min(alpha, 1.0)
            else:
                alpha = 0.55
            fs = alpha * c
        elif lay["code"] == 4:
            phi = interp(lay, lay["phi"], zm)
            fs = min((0.8 * math.tan(math.radians(phi - 5.0)) if driven else 0.5) * sv, 96.0)
        else:
            fs = lay["fs"]
        side += fs * perimeter * dz
        z += dz
    ztip = d0 + lb
    lay = layer_at(layers, ztip)
    sv = effective_stress(layers, ztip)
    if lay["code"] in (1, 2, 3):
        q = 9.0 * interp(lay, lay["c"], ztip)
    elif lay["code"] == 4:
        phi = interp(lay, lay["phi"], ztip)
        nq = 20.0 + 30.0 * min(1.0, max(0.0, (phi - 30.0) / 5.0))
        q = min(nq * sv, 10000.0) * (1.0 if driven else 0.4)
    else:
        q = lay["qb"]
    comp = min(side + q * bearing, sec["pstruct"])
    return comp, 0.7 * side


# --- Pile layouts -------------------------------------------------------------

def layout_3d(rng, s):
    """Pile head positions (y, z) of a 3-D group at spacing s, centred on the
    cap origin, and the outward batter direction of each (degrees from +Y
    towards +Z, None for a pile that stays vertical)."""
    kind = rng.choice(["line", "grid", "grid", "grid", "triangle", "quincunx", "ring"])
    pts = []
    if kind == "line":
        n = rng.choice([2, 3])
        along_y = rng.random() < 0.5
        for i in range(n):
            u = s * (i - (n - 1) / 2.0)
            pts.append((u, 0.0) if along_y else (0.0, u))
    elif kind == "grid":
        rows, cols = rng.choice([(2, 2), (2, 3), (3, 3), (2, 4), (3, 4), (2, 5), (4, 4), (3, 5)])
        if rng.random() < 0.5:
            rows, cols = cols, rows
        for i in range(rows):
            for j in range(cols):
                pts.append((s * (i - (rows - 1) / 2.0), s * (j - (cols - 1) / 2.0)))
    elif kind == "triangle":
        r = s / math.sqrt(3.0)
        for k in range(3):
            a = math.radians(90.0 + 120.0 * k)
            pts.append((r * math.cos(a), r * math.sin(a)))
    elif kind == "quincunx":
        for y in (-s, s):
            for z in (-s, s):
                pts.append((y / math.sqrt(2.0), z / math.sqrt(2.0)))
        pts.append((0.0, 0.0))
    else:
        n = rng.choice([5, 6, 7, 8])
        r = s / (2.0 * math.sin(math.pi / n))
        for k in range(n):
            a = 2.0 * math.pi * k / n
            pts.append((r * math.cos(a), r * math.sin(a)))
        if rng.random() < 0.5 and r >= s:
            pts.append((0.0, 0.0))
    ymax = max(abs(p[0]) for p in pts)
    zmax = max(abs(p[1]) for p in pts)
    dirs = []
    for y, z in pts:
        if math.hypot(y, z) < 0.05 * s:
            dirs.append(None)
            continue
        if kind in ("grid", "line"):
            on_y = ymax > 0 and abs(abs(y) - ymax) < 1e-9
            on_z = zmax > 0 and abs(abs(z) - zmax) < 1e-9
            if not (on_y or on_z):
                dirs.append(None)
                continue
            dy = math.copysign(1.0, y) if on_y else 0.0
            dz = math.copysign(1.0, z) if on_z else 0.0
            dirs.append(math.degrees(math.atan2(dz, dy)))
        else:
            dirs.append(math.degrees(math.atan2(z, y)))
    return pts, dirs


def sums_about(coords):
    """Sum of squares and the largest distance of a list of coordinates."""
    ss = sum(c * c for c in coords)
    return ss, max(abs(c) for c in coords)


# --- One input file -------------------------------------------------------------

# The loads of the close-spacing mix in 3-D: "ordinary" as in the default mix,
# or a torque about the vertical axis that carries the whole lateral demand
# with horizontal loads of none, a hundredth or a tenth of it.
TORQUE_LATERAL = {"torque": 0.0, "torque+0.01": 0.01, "torque+0.1": 0.1}


def generate(rng, number, attrs, path=None, force8=None, vertical_only=False):
    """One input file and its labels. `path` (the load-path and the
    close-spacing mixes) may ask for the cap member on an embedded 3-D cap
    ("member"), a vertical load of a fraction of the sum of the piles' axial
    capacities ("vertical", None for the load level's rule), a combination of
    half of each case ("half"), the spacing in pile diameters ("spacing"),
    general option 8 ("option8") and the kind of loads ("loads": ordinary or
    a key of TORQUE_LATERAL). `force8`, when not None, is written as option 8
    in place of the one drawn; the rest of the file stays as drawn.
    `vertical_only` writes the vertical load alone, after every drawing."""
    dim, kind, soil, cap, level, batter, cyclic, english, rotated = attrs
    path = path or {}
    u = Units(english)
    sec = make_section(rng, kind)
    D = sec["diameter"] / 1000.0                       # m
    three_d = dim == "3-D"
    if path.get("spacing"):
        s = D * path["spacing"]                          # spacing, m: as many diameters as asked
    else:
        s = D * rng.choice([2.5, 3.0, 3.0, 3.5, 4.0])    # spacing, m
        s = max(s, 0.75)
    efficiency = min(0.9, 0.5 + 0.1 * s / D)

    # Pile heads: y (and z) of every group, the piles a group stands for, and
    # the batter of each group (2-D: signed angle; 3-D: angle and direction).
    batter_angle = rng.choice([9.46, 11.31, 14.04, 18.43]) if batter else 0.0
    groups = []
    if three_d:
        pts, dirs = layout_3d(rng, s)
        turns = None
        if rotated:
            turns = [rng.choice([90.0, 45.0, 30.0, 60.0])] if rng.random() < 0.5 else \
                [rng.choice([0.0, 30.0, 45.0, 90.0]) for _ in pts]
            if len(set(turns)) == 1 and turns[0] == 0.0:
                turns = [90.0]
        for i, ((y, z), d) in enumerate(zip(pts, dirs)):
            theta = 0.0
            if turns is not None:
                theta = turns[i % len(turns)]
            if batter and d is not None:
                groups.append({"y": y, "z": z, "alpha": d, "beta": 90.0 - batter_angle,
                               "theta": theta, "n": 1})
            else:
                groups.append({"y": y, "z": z, "alpha": 0.0, "beta": 90.0, "theta": theta, "n": 1})
        if batter and all(g["beta"] == 90.0 for g in groups):
            groups[0]["beta"] = 90.0 - batter_angle
            groups[0]["alpha"] = 0.0 if groups[0]["y"] >= 0 else 180.0
    else:
        combos = [(r, p) for r in range(2, 6) for p in range(1, 5) if r * p <= 16]
        rows, per_row = rng.choice(combos)
        outward = rng.random() < 0.7
        for r in range(rows):
            y = s * (r - (rows - 1) / 2.0)
            ang = 0.0
            if batter:
                if outward:
                    if r == 0:
                        ang = -batter_angle
                    elif r == rows - 1:
                        ang = batter_angle
                elif r == rows - 1:
                    ang = batter_angle
            groups.append({"y": y, "z": 0.0, "batter": ang, "n": per_row})
    npiles = sum(g["n"] for g in groups)
    per_row = groups[0]["n"]

    # Cap size and position against the ground.
    edge = max(0.3, 0.75 * D) + 0.3
    ys = [g["y"] for g in groups]
    cap_yy = max(ys) - min(ys) + 2.0 * edge
    if three_d:
        zs = [g["z"] for g in groups]
        cap_zz = max(zs) - min(zs) + 2.0 * edge
    else:
        cap_zz = (per_row - 1) * s + 2.0 * edge
    cap_t = min(3.0, max(0.9, (0.6 + 1.5 * D + 0.04 * npiles) * rng.uniform(0.9, 1.15)))
    if cap == "above":
        ground = rng.uniform(0.3, min(3.0, max(1.0, 8.0 * D)))
    elif cap == "at":
        ground = -0.003048 if english else -0.003
    elif cap == "below":
        ground = -rng.uniform(0.5, 2.0)
    else:
        ground = -cap_t * rng.uniform(0.85, 1.0)
    e = max(ground, 0.0)              # free length above the ground
    d0 = max(-ground, 0.0)            # depth of the pile heads below it
    cap_member = three_d and cap == "embedded" and (rng.random() < 0.5 or path.get("member", False))

    # Pile length: embedded length lb by pile type and soil.
    driven = sec["ptype"] == 1
    if soil == "weak-rock":
        lb = None
    elif driven:
        lb = rng.uniform(max(12.0, 25.0 * D), max(14.0, min(40.0, 70.0 * D)))
    else:
        lb = rng.uniform(max(8.0, 10.0 * D), max(10.0, min(35.0, 30.0 * D)))
    margin = rng.uniform(3.0, 8.0)
    if soil == "weak-rock":
        # A soil cover, then a socket (drilled) or a short driven penetration.
        cover = rng.uniform(2.0, 6.0)
        socket = rng.uniform(max(1.5, 2.0 * D), max(2.0, 5.0 * D)) if not driven else \
            rng.uniform(1.0, 3.0)
        lb = cover + socket
        rock_top = d0 + cover
        bottom = d0 + lb + margin
        over = soft_clay(rng, 0.0, rock_top) if rng.random() < 0.5 else \
            sand_layer(rng, 0.0, rock_top, False)
        layers = [over, rock_layer(rng, rock_top, bottom, driven)]
    else:
        bottom = d0 + lb + margin
        layers = make_profile(rng, soil, d0, lb, bottom)
        bottom = layers[-1]["bottom"]
    length = lb + e
    increments = rng.choice([60, 80, 100, 100])

    # Capacities and loads.
    my = min(sec["myz"], sec["myy"]) if three_d else sec["myz"]
    h_pile = lateral_capacity(layers, sec, my, e, d0, lb, cyclic)
    q_comp, q_up = axial_capacity(layers, sec, d0, lb)
    vp = (0.1 + 0.25 * level) * q_comp          # vertical load per pile
    reserve = max(0.0, min(q_comp - vp, q_up + vp))

    ys_all, zs_all = [], []
    for g in groups:
        ys_all += [g["y"]] * g["n"]
        zs_all += [g["z"]] * g["n"]
    syy, ymx = sums_about(ys_all)
    szz, zmx = sums_about(zs_all)
    direction = math.radians(rng.uniform(0.0, 360.0)) if three_d else 0.0

    # Lateral capacity of the group: the piles in bending, then two limits
    # through the axial reserve of the outermost piles (0.4 of it at the full
    # capacity): the push-pull that balances the fixed-end moments of the pile
    # heads (at most the yield moment each), and for a battered group the
    # axial forces of the battered piles if they took all the lateral load
    # that the vertical piles do not take in bending.
    h_bend = efficiency * npiles * h_pile
    h_cap = h_bend
    couple = 0.0
    if ymx > 1e-9:
        couple += abs(math.cos(direction)) * ymx / syy
    if zmx > 1e-9:
        couple += abs(math.sin(direction)) * zmx / szz
    head_push = npiles * efficiency * my * couple
    if head_push > 0.0:
        h_cap = min(h_cap, h_bend * 0.4 * reserve / head_push)
    if batter:
        if three_d:
            carry = sum(math.cos(math.radians(g["beta"])) *
                        abs(math.cos(math.radians(g["alpha"]) - direction))
                        for g in groups if g["beta"] < 90.0)
        else:
            carry = sum(g["n"] * math.sin(math.radians(abs(g["batter"])))
                        for g in groups if g["batter"] != 0.0)
        vertical = sum(g["n"] for g in groups
                       if (g["beta"] == 90.0 if three_d else g["batter"] == 0.0))
        h_cap = min(h_cap, 0.4 * reserve * carry + h_cap * vertical / npiles)
    extra = 0.25 * level * reserve      # axial force the moments add on the outermost pile

    v_share = path.get("vertical")
    load_kind = path.get("loads", "ordinary")
    loads = {"fx": (v_share * q_comp if v_share else vp) * npiles}
    if three_d and load_kind != "ordinary":
        # The torque carries the lateral demand, as a force of level x h_cap /
        # npiles on every pile at its radius; the horizontal loads, if any,
        # are a fraction of that demand; no moments about the horizontal axes.
        radii = [math.hypot(y, z) for y, z in zip(ys_all, zs_all)]
        lateral = TORQUE_LATERAL[load_kind] * level * h_cap
        loads["fy"] = lateral * math.cos(direction)
        loads["fz"] = lateral * math.sin(direction)
        loads["mx"] = rng.choice([-1.0, 1.0]) * level * h_cap / npiles * sum(radii)
        loads["mz"] = loads["my"] = 0.0
    elif three_d:
        share_y = rng.uniform(0.3, 0.7)
        if ymx < 1e-9:
            share_y = 0.0
        if zmx < 1e-9:
            share_y = 1.0
        tors = rng.uniform(0.05, 0.2)
        hres = level * (1.0 - tors) * h_cap
        radii = [math.hypot(y, z) for y, z in zip(ys_all, zs_all)]
        loads["fy"] = hres * math.cos(direction)
        loads["fz"] = hres * math.sin(direction)
        loads["mx"] = rng.choice([-1.0, 1.0]) * level * tors * h_cap / npiles * sum(radii)
        loads["mz"] = (rng.choice([-1.0, 1.0]) * share_y * extra * syy / ymx) if ymx > 1e-9 else 0.0
        loads["my"] = (rng.choice([-1.0, 1.0]) * (1.0 - share_y) * extra * szz / zmx) if zmx > 1e-9 else 0.0
    else:
        loads["fy"] = level * h_cap * rng.choice([-1.0, 1.0])
        loads["fz"] = loads["my"] = loads["mx"] = 0.0
        loads["mz"] = rng.choice([-1.0, 1.0]) * extra * syy / ymx
    drawn_fy = loads["fy"]
    if vertical_only:
        # Every value is drawn as before, so that the rest of the file is the
        # twin of the one with lateral loads.
        for key in ("fy", "fz", "mx", "my", "mz"):
            loads[key] = 0.0
    cycles = rng.choice([10, 50, 100, 100]) if cyclic else 1
    two_cases = cyclic or rng.random() < 0.5
    comb_first = rng.choice([0.6, 0.75, 0.9])
    if path.get("half"):
        comb_first = 0.5

    # --- The file.
    out = []
    w = out.append
    unit_name = "ENGLISH" if english else "SI"
    title = "REALISTIC %03d: %s, %d PILES, %s, %s" % (
        number, dim, npiles, soil.upper(), sec["name"])
    w(title[:80])
    # Line 2 (kept, not printed) holds the basis of the loads, in kN.
    w(("LOAD %d %% OF H %.0f KN (GROUP); QULT %.0f KN/PILE; CAP %s; %s" % (
        round(level * 100), h_cap, q_comp, cap.upper(), unit_name))[:80])
    w("GENERAL OPTIONS")
    embedded_opt = 0
    if cap == "embedded":
        embedded_opt = 2 if cap_member else 1
    drawn8 = path.get("option8", 0)
    option8 = drawn8 if force8 is None else force8
    opts = [1 if english else 2, 3 if three_d else 2, embedded_opt] + [0] * 11 + \
        [1, 1, 1 if english else 0, 0, 0, 0, 0]
    opts[7] = option8
    w(" ".join(str(o) for o in opts))
    if option8 in (3, 4):
        # The predefined movement: the direction of the horizontal load of the
        # first case (in 3-D the direction drawn for it, also when the case
        # has no horizontal load; in 2-D the sense of the load along Y).
        if three_d:
            w("%s %s" % (fmt(math.cos(direction)), fmt(math.sin(direction))))
        else:
            w("%s 0.0" % ("1.0" if drawn_fy >= 0.0 else "-1.0"))
    w("PILE CAP")
    w("%s %s %s 0.0 0.0 0" % (fmt(u.length(cap_yy)), fmt(u.length(cap_zz)), fmt(u.length(cap_t))))
    if cap_member:
        w("1 0 %d 0.0 0.0 0.0" % rng.choice([5, 10, 10, 20]))
    tol = "1.0E-5 1.0E-5 0.25 0.01" if english else "1.0E-5 1.0E-6 0.25 0.01"
    w("LOAD CASES")
    w("%d 0 0 0 0" % (2 if two_cases else 1))
    what = "VERTICAL, LATERAL, MOMENT" + (", TORSION" if three_d else "")
    if three_d and load_kind != "ordinary":
        what = "VERTICAL, TORSION" + {"torque": "", "torque+0.01": ", LATERAL 0.01 OF IT",
                                      "torque+0.1": ", LATERAL 0.1 OF IT"}[load_kind]
    if vertical_only:
        what = "VERTICAL ONLY"

    def load_line(sign):
        vals = [u.force(loads["fx"]), sign * u.force(loads["fy"]), sign * u.moment(loads["mz"]),
                sign * u.force(loads["fz"]), sign * u.moment(loads["my"]), sign * u.moment(loads["mx"])]
        return " ".join(fmt(v) if v != 0 else "0" for v in vals) + " 0.0 0.0 0.0"

    def case(static, ncycles, name, load_type, sign):
        w("0 0 1 %d %d 100 100" % (1 if static else 0, ncycles))
        w(tol)
        w(name)
        w("%d 0 0 0 0 0 0 0" % load_type)
        w("0 5 1.0 0 0.0 0.0 0 0 0")
        w("0")
        w("25*1")
        w("1")
        w(load_line(sign))
        w("0")
        w("0")

    case(True, 1, "STATIC: " + what, 0, 1.0)
    if cyclic:
        case(False, cycles, "CYCLIC (%d CYCLES): SAME LOADS, LATERAL REVERSED" % cycles, 4, -1.0)
    elif two_cases:
        case(True, 1, "STATIC: SAME LOADS, LATERAL REVERSED", 4, -1.0)
    w("LOAD COMBINATIONS")
    if two_cases:
        w("1 0 0 0 0")
        w("0 0 1 %d %d 100 100" % (0 if cyclic else 1, cycles))
        w(tol)
        second = round(1.0 - comb_first, 2)
        w("COMBINATION: %.2f x CASE 1 + %.2f x CASE 2 (%s)" % (
            comb_first, second, "CYCLIC" if cyclic else "STATIC"))
        w("1.0 1.0 2")
        w("0 5 0 0.0 0.0 0 0 0")
        w("0")
        w("25*1")
        w("0")
        w("1 %s" % fmt(comb_first))
        w("2 %s" % fmt(second))
    else:
        w("0 0 0 0 0")
    w("DISTRIBUTED LOAD SETS")
    w("0")
    w("ARRANGEMENT OF PILE GROUPS")
    w("%d" % len(groups))
    for i, g in enumerate(groups, 1):
        if three_d:
            w("2 2 1 0 0 0 0 0 %d %d" % (i, i))
            w("0.0 0.0 1.0 1.0 1.0 1.0 1.0")
            w("0.0 %s %s %s %s %s %s" % (fmt(u.length(g["y"])), fmt(u.length(g["z"])),
                                         fmt(g["alpha"]), fmt(g["beta"]), fmt(g["theta"]),
                                         fmt(u.length(ground))))
        else:
            w("2 %d 1 0 0 0 %d" % (g["n"], i))
            w("0.0 %s 1.0 1.0 1.0" % fmt(u.length(s)))
            w("0.0 %s %s %s" % (fmt(u.length(g["y"])), fmt(g["batter"]), fmt(u.length(ground))))
    w("PILE GEOMETRY AND PROPERTIES")
    w("1")
    w("1 1")
    w("%d %s %d" % (increments, fmt(u.length(length)), sec["ptype"]))
    w("0.0 %s 1" % fmt(u.length(length)))
    w("PILE CROSS SECTIONS")
    w("1")
    w("1 0 %d 0" % sec["shape"])
    w("'%s'" % sec["name"])
    w(" ".join(fmt(u.dim(v)) for v in (sec["diameter"], sec["d2"], sec["width"], sec["depth"],
                                       0.0, 0.0, sec["tf"], sec["tw"])))
    w("%s %s %s %s 0.0 %s %s %s %s 0.0 0" % (
        fmt(u.modulus(sec["g"])), fmt(u.area(sec["area"])), fmt(u.inertia(sec["iz"])),
        fmt(u.inertia(sec["iy"])), fmt(u.rigidity(sec["gj"])), fmt(u.moment(my)),
        fmt(u.force(sec["vn"])), fmt(u.modulus(sec["e"]))))
    w("0 0 %s 0 0" % fmt(u.wall(sec["wall"])))
    w("'NONE'")
    w("SOIL LAYERS")
    w("%d" % len(layers))
    for i, lay in enumerate(layers, 1):
        w("%d %d" % (i, lay["code"]))
        w("%s %s" % (fmt(u.length(lay["top"] + ground)), fmt(u.length(lay["bottom"] + ground))))
        w("2 9")
        for end in (0, 1):
            items = [u.unit_weight(lay["gamma"])] + [0.0] * 8
            if lay["code"] in (1, 2, 3):
                items[1] = u.stress(lay["c"][end])
            elif lay["code"] == 4:
                items[2] = lay["phi"][end]
            else:
                items[1] = u.modulus(lay["qu"])
                items[4] = u.modulus(lay["er"])
                items[5] = lay["krm"]
                items[6] = lay["rqd"]
                items[7] = u.stress(lay["fs"])
                items[8] = u.stress(lay["qb"])
            w(" ".join(fmt(v) if v != 0 else "0" for v in items))
    w("GENERATED LOAD-SETTLEMENT CURVES")
    w("%d" % len(groups))
    for i in range(1, len(groups) + 1):
        w("%d" % i)
    if three_d:
        w("GENERATED TORQUE-ROTATION CURVES")
        w("%d" % len(groups))
        for i in range(1, len(groups) + 1):
            w("%d" % i)
    w("MOMENT-CURVATURE CURVES OF CROSS SECTIONS")
    w("0")

    # Checks of what the file must hold.
    assert bottom + ground >= length + 1.0, "soil ends above a pile tip"
    assert all(lay["bottom"] > lay["top"] for lay in layers)
    assert 2 <= npiles <= 16
    assert h_pile > 0 and q_comp > 0 and vp > 0

    labels = [
        "dim=" + dim,
        "piles=%d" % npiles,
        "type=" + kind,
        "soil=" + soil,
        "cap=" + cap,
        "load=%d%%" % round(level * 100),
        "batter=" + ("yes" if batter else "no"),
        "rotated=" + ("yes" if rotated else "no"),
        "cyclic=" + ("yes" if cyclic else "no"),
        "units=" + ("EN" if english else "SI"),
        "capmember=" + ("yes" if cap_member else "no"),
    ]
    if path.get("scenario"):
        labels += ["scenario=" + path["scenario"],
                   "vertical=" + ("%d%%" % round(v_share * 100) if v_share else "level")]
    if path.get("spacing") or force8 is not None or vertical_only:
        labels += ["option8=%d" % option8, "loads=" + ("vertical" if vertical_only else load_kind)]
        if path.get("spacing"):
            labels.append("spacing=%.1fD" % path["spacing"])
        if force8 is not None:
            labels.append("drawn-option8=%d" % drawn8)
    return "\n".join(out) + "\n", labels


def deck(rng, values, count):
    """`count` values, each of `values` as often as the count allows, in a
    random order: balanced categories."""
    d = [values[i % len(values)] for i in range(count)]
    rng.shuffle(d)
    return d


# The load-path mix: what each scenario fixes of an input (dimension, cap,
# batter, cyclic case); the rest is drawn as in the default mix.
SCENARIOS = {
    "cap-member": {"dim": "3-D", "cap": "embedded", "member": True, "cyclic": True},
    "battered-3d": {"dim": "3-D", "batter": True},
    "vertical-3d": {"dim": "3-D", "batter": False},
    "2-d": {"dim": "2-D"},
}


def load_path_drawings(rng, n):
    """The drawings of the load-path mix, one (attrs, path) per file: a third
    of the files are 3-D groups on an embedded cap modelled as a member on p-y
    springs, with a static and a reversed cyclic case; a third are battered
    3-D groups; the lateral load levels run from 0.3 to 3 times the rough
    capacity, and half the files carry a vertical load of 0.9 to 1.3 times
    the sum of the piles' rough axial capacities. Every file with two cases
    combines half of each (the laterals cancel: a vertical combination)."""
    scenarios = deck(rng, ["cap-member", "cap-member", "battered-3d", "battered-3d",
                           "vertical-3d", "2-d"], n)
    kinds = deck(rng, PILE_TYPES, n)
    soils = deck(rng, ["soft-clay", "soft-clay", "stiff-clay-fw", "stiff-clay-fw",
                       "stiff-clay-nw", "sand", "weak-rock", "layered", "layered"], n)
    caps = deck(rng, ["above", "at", "below", "embedded"], n)
    levels = deck(rng, [0.3, 0.6, 1.0, 1.5, 2.2, 3.0], n)
    verticals = deck(rng, [None] * 5 + [0.9, 1.0, 1.1, 1.2, 1.3], n)
    cyclics = deck(rng, [True, True, False], n)
    units = deck(rng, [False, False, False, True], n)
    rotations = deck(rng, [False, True], n)
    batters = deck(rng, [False, True], n)
    drawn = []
    for i in range(n):
        sc = SCENARIOS[scenarios[i]]
        dim = sc["dim"]
        attrs = (dim, kinds[i], soils[i], sc.get("cap", caps[i]), levels[i],
                 sc.get("batter", batters[i]), sc.get("cyclic", cyclics[i]), units[i],
                 rotations[i] if dim == "3-D" else False)
        path = {"scenario": scenarios[i], "member": sc.get("member", False),
                "vertical": verticals[i], "half": True}
        drawn.append((attrs, path))
    return drawn


def default_drawings(rng, n):
    """The drawings of the default mix, one (attrs, None) per file."""
    dims = deck(rng, ["2-D", "3-D"], n)
    kinds = deck(rng, PILE_TYPES, n)
    soils = deck(rng, SOILS, n)
    caps = deck(rng, ["above", "at", "below", "embedded"], n)
    levels = deck(rng, [0.2, 0.5, 0.8], n)
    batters = deck(rng, [False, True], n)
    cyclics = deck(rng, [False, True], n)
    units = deck(rng, [False, False, False, True], n)
    rotations = deck(rng, [False, True], n)
    drawn = []
    k3 = 0
    for i in range(n):
        rotated = False
        if dims[i] == "3-D":
            rotated = rotations[k3]
            k3 += 1
        drawn.append(((dims[i], kinds[i], soils[i], caps[i], levels[i], batters[i], cyclics[i],
                       units[i], rotated), None))
    return drawn


def close_spacing_drawings(rng, n):
    """The drawings of the close-spacing mix, one (attrs, path) per file: half
    2-D and half 3-D, general option 8 = 1, 2, 3 and 4 in equal shares in
    each; in 3-D a quarter each of ordinary loads, a torque alone, a torque
    with horizontal loads of a hundredth and of a tenth of its share; the
    piles 2, 2.5, 3, 3.5 or 4 diameters apart; the rest as in the default
    mix."""
    setups = [("2-D", opt, "ordinary") for opt in (1, 2, 3, 4) for _ in range(4)] + \
        [("3-D", opt, loads) for opt in (1, 2, 3, 4)
         for loads in ("ordinary", "torque", "torque+0.01", "torque+0.1")]
    setups = deck(rng, setups, n)
    spacings = deck(rng, [2.0, 2.5, 3.0, 3.5, 4.0], n)
    kinds = deck(rng, PILE_TYPES, n)
    soils = deck(rng, SOILS, n)
    caps = deck(rng, ["above", "at", "below", "embedded"], n)
    levels = deck(rng, [0.2, 0.5, 0.8], n)
    batters = deck(rng, [False, True], n)
    cyclics = deck(rng, [False, True], n)
    units = deck(rng, [False, False, False, True], n)
    rotations = deck(rng, [False, True], n)
    drawn = []
    for i in range(n):
        dim, opt, loads = setups[i]
        attrs = (dim, kinds[i], soils[i], caps[i], levels[i], batters[i], cyclics[i], units[i],
                 rotations[i] if dim == "3-D" else False)
        drawn.append((attrs, {"spacing": spacings[i], "option8": opt, "loads": loads}))
    return drawn


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("outdir")
    ap.add_argument("--count", type=int, default=320)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--mix", choices=["default", "load-path", "close-spacing"], default="default")
    ap.add_argument("--force-option8", type=int, choices=[0, 1, 2, 3, 4], default=None,
                    metavar="K", help="write general option 8 = K (0 to 4) in every file, "
                    "everything else as drawn; the names end in -optK")
    ap.add_argument("--loads", choices=["drawn", "vertical"], default="drawn",
                    help="vertical: the vertical load alone in every case, everything else as "
                    "drawn; the names end in -vert")
    args = ap.parse_args(argv)
    if args.count < 1:
        ap.error("--count must be at least 1")
    rng = random.Random(args.seed)
    n = args.count
    if args.mix == "load-path":
        drawn = load_path_drawings(rng, n)
    elif args.mix == "close-spacing":
        drawn = close_spacing_drawings(rng, n)
    else:
        drawn = default_drawings(rng, n)
    os.makedirs(args.outdir, exist_ok=True)
    cat_lines = []
    suffix = "" if args.force_option8 is None else "-opt%d" % args.force_option8
    vertical_only = args.loads == "vertical"
    if vertical_only:
        suffix += "-vert"
    for i, (attrs, path) in enumerate(drawn):
        text, labels = generate(rng, i + 1, attrs, path, args.force_option8, vertical_only)
        name = "realistic-%03d%s.inp" % (i + 1, suffix)
        with open(os.path.join(args.outdir, name), "w", newline="\n") as f:
            f.write(text)
        cat_lines.append(name + "\t" + "\t".join(labels))
    with open(os.path.join(args.outdir, "categories.tsv"), "w", newline="\n") as f:
        f.write("\n".join(cat_lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
