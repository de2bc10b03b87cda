"""The actors: the heroine's craft, the enemy drone, the boss and the two
walking figures. Each builder returns frames (with meshes) and the tracks
that animate them, so the films can place the same shapes in their scenes.

Model axes of the flying actors, as the stages show them: x to the right,
y forward (up the screen), z away from the viewer, so the top of a craft is
its -z side.
"""
import math

from model_maths import (chain, look_at_world, quaternion_of, rotation_x, rotation_y, rotation_z, scaling,
                         translation)
from model_mesh import Material, Part, box, build_mesh, extrude, lathe, prism_between, sphere, wing
from model_xfile import Frame, Track

CRAFT_TEXTURE = "data/graphics/craft.bmp"

# ---------------------------------------------------------------- palette

HULL_WHITE = Material((0.86, 0.88, 0.92), specular=(0.3, 0.3, 0.3), power=12.0, texture=CRAFT_TEXTURE, uv_scale=1.6)
HULL_BLUE = Material((0.22, 0.42, 0.86), texture=CRAFT_TEXTURE, uv_scale=1.6)
ACCENT_RED = Material((0.9, 0.18, 0.16))
CANOPY = Material((0.25, 0.75, 0.95), emissive=(0.05, 0.2, 0.3), specular=(0.8, 0.8, 0.8), power=30.0)
NOZZLE = Material((0.3, 0.3, 0.34))
FLAME = Material((1.0, 0.6, 0.2), emissive=(1.0, 0.55, 0.15))

DRONE_HULL = Material((0.85, 0.2, 0.22), texture=CRAFT_TEXTURE, uv_scale=2.0)
DRONE_DARK = Material((0.34, 0.3, 0.42))
DRONE_RING = Material((0.7, 0.68, 0.6), specular=(0.5, 0.5, 0.5), power=20.0)
DRONE_EYE = Material((0.9, 1.0, 0.3), emissive=(0.7, 0.9, 0.1))

BOSS_HULL = Material((0.46, 0.4, 0.6), texture=CRAFT_TEXTURE, uv_scale=0.8)
BOSS_ARMOUR = Material((0.3, 0.26, 0.4), texture=CRAFT_TEXTURE, uv_scale=0.8)
BOSS_GOLD = Material((0.9, 0.7, 0.25), specular=(0.6, 0.5, 0.3), power=16.0)
BOSS_EYE = Material((1.0, 0.2, 0.15), emissive=(0.9, 0.1, 0.05))
ENGINE_GLOW = Material((0.4, 0.7, 1.0), emissive=(0.3, 0.6, 1.0))


def spin_keys(axis, turns, period, step):
    """Rotation keys of an even number of turns about a model axis over one
    period (the last key stands one step short of the period, so the wrap
    back to the first key continues the turn)."""
    assert turns % 2 == 0
    rot = {"x": rotation_x, "y": rotation_y, "z": rotation_z}[axis]
    keys = []
    t = 0
    while t < period:
        keys.append((t, quaternion_of(rot(2.0 * math.pi * turns * t / period))))
        t += step
    return keys


def pulse_keys(low, high, pulses, period, step):
    """Uniform scale keys swinging between low and high."""
    keys = []
    t = 0
    while t < period:
        s = low + (high - low) * (0.5 - 0.5 * math.cos(2.0 * math.pi * pulses * t / period))
        keys.append((t, (s, s, s)))
        t += step
    return keys


def frame(name, parts, matrix=None, children=()):
    """A frame holding one mesh per (mesh name, part) pair."""
    meshes = [build_mesh(mesh_name, part) for mesh_name, part in parts]
    return Frame(name, matrix or translation(0.0, 0.0, 0.0), meshes, children)

# ---------------------------------------------------------------- the heroine's craft

CRAFT_PERIOD = 12  # flame flicker, shown at 1.2 units per frame


def craft(prefix="Kirra"):
    fuselage = lathe([(0.0, -0.46), (0.12, -0.44), (0.17, -0.2), (0.17, 0.2), (0.12, 0.62), (0.05, 0.92), (0.0, 1.04)],
                     8, HULL_WHITE, smooth=False).transformed(scaling(1.0, 1.0, 0.7))
    spine = extrude([(-0.05, -0.4), (0.05, -0.4), (0.03, 0.2), (-0.03, 0.2)], -0.16, -0.09, HULL_BLUE)
    canopy = sphere((0.0, 0.36, -0.11), 0.1, CANOPY, segments=8, rings=4, stretch=(0.9, 2.2, 0.8))
    wings = wing((0.14, 0.28, 0.02), (0.14, -0.34, 0.02), (0.74, -0.26, 0.03), (0.8, -0.44, 0.03), 0.06,
                 HULL_BLUE, edge_material=HULL_WHITE).mirrored_x()
    tips = prism_between((0.77, -0.46, 0.02), (0.75, -0.16, 0.02),
                         [(-0.02, -0.02), (0.02, -0.02), (0.02, 0.12), (-0.02, 0.1)], ACCENT_RED).mirrored_x()
    canards = wing((0.08, 0.72, 0.0), (0.1, 0.52, 0.0), (0.3, 0.52, 0.0), (0.32, 0.44, 0.0), 0.04,
                   ACCENT_RED).mirrored_x()
    fins = wing((0.09, -0.08, -0.08), (0.09, -0.44, -0.08), (0.18, -0.34, -0.34), (0.2, -0.48, -0.34), 0.04,
                HULL_WHITE, edge_material=ACCENT_RED).mirrored_x()
    nozzle = lathe([(0.0, -0.5), (0.1, -0.5), (0.12, -0.42), (0.0, -0.42)], 8, NOZZLE, smooth=False)
    flame = lathe([(0.0, -0.38), (0.08, -0.02), (0.0, 0.0)], 6, FLAME, smooth=False).transformed(
        rotation_z(math.pi))
    body = Part().extend(fuselage, spine, wings, tips, canards, fins, nozzle)
    # The parts above are laid out at 1.25 times the size the craft flies at.
    size = scaling(0.8)
    flame_frame = frame(prefix + "Flame", [("Mesh_flame", flame.transformed(size))], translation(0.0, -0.4, 0.0))
    root = frame(prefix, [("Mesh_body", body.transformed(size)), ("Mesh_canopy", canopy.transformed(size))],
                 children=[flame_frame])
    flicker = [(t, (0.9 + 0.15 * math.sin(t * 2.1), 0.75 + 0.5 * (0.5 + 0.5 * math.sin(t * 1.3 + 0.5 * t * t)), 0.9))
               for t in range(CRAFT_PERIOD)]
    return root, [Track(prefix + "Flame", scales=flicker)]

# ---------------------------------------------------------------- the enemy drone
# Axis along y with its nose and eye at -y: upright it shows a spindle with
# fins and a spinning ring, lying flat it shows the ring, a cross of fins and
# the glowing eye.

DRONE_PERIOD = 120  # shown at 2 units per frame: the ring turns twice a second


def drone(prefix="Drone"):
    body = lathe([(0.0, -0.72), (0.17, -0.5), (0.3, -0.14), (0.32, 0.08), (0.22, 0.36), (0.1, 0.5), (0.0, 0.56)],
                 8, DRONE_HULL, smooth=False)
    fin = wing((0.2, 0.04, 0.0), (0.16, 0.46, 0.0), (0.5, 0.3, 0.0), (0.46, 0.56, 0.0), 0.05, DRONE_DARK)
    fins = Part()
    for k in range(4):
        fins.extend(fin.transformed(chain(rotation_x(math.pi / 2.0), rotation_y(math.pi / 4.0 + k * math.pi / 2.0))))
    ring = lathe([(0.56, -0.1), (0.68, -0.1), (0.68, 0.02), (0.56, 0.02)], 12, DRONE_RING, smooth=False, closed=True)
    for k in range(3):
        a = k * 2.0 * math.pi / 3.0
        ring.extend(box((0.0, -0.04, 0.0), (0.14, 0.16, 0.14), DRONE_DARK).transformed(
            chain(translation(0.72, 0.0, 0.0), rotation_y(a))))
    eye = sphere((0.0, 0.0, 0.0), 0.13, DRONE_EYE, segments=6, rings=4)
    ring_frame = frame(prefix + "Ring", [("Mesh_ring", ring)])
    eye_frame = frame(prefix + "Eye", [("Mesh_eye", eye)], translation(0.0, -0.64, 0.0))
    root = frame(prefix, [("Mesh_body", Part().extend(body, fins))], children=[ring_frame, eye_frame])
    tracks = [Track(prefix + "Ring", rotations=spin_keys("y", 2, DRONE_PERIOD, 10)),
              Track(prefix + "Eye", scales=pulse_keys(0.8, 1.25, 4, DRONE_PERIOD, 5))]
    return root, tracks

# ---------------------------------------------------------------- the boss
# About five units across, seen from above with its jaw towards the player
# (-y). Its attack cycle lasts 540 units (shown at 0.7 units per frame): the
# wings swing forward to open the missile pods for the volleys.

BOSS_CYCLE = 540


def boss(prefix="Boss"):
    hexagon = [(0.0, -1.25), (0.95, -0.7), (1.0, 0.55), (0.0, 1.3), (-1.0, 0.55), (-0.95, -0.7)]
    core = extrude(hexagon, -0.55, 0.45, BOSS_HULL, scale1=0.72, cap_material=BOSS_ARMOUR)
    core.extend(extrude([(-0.55, -0.6), (0.55, -0.6), (0.7, 0.7), (-0.7, 0.7)], -0.75, -0.5, BOSS_ARMOUR))
    engines = Part()
    for x in (-0.55, 0.55):
        engines.extend(lathe([(0.0, 0.6), (0.26, 0.7), (0.3, 1.3), (0.22, 1.55), (0.0, 1.55)], 8, BOSS_ARMOUR,
                             smooth=False).transformed(translation(x, 0.0, 0.1)))
        engines.extend(lathe([(0.0, 1.5), (0.18, 1.5), (0.0, 1.62)], 8, ENGINE_GLOW, smooth=False).transformed(
            translation(x, 0.0, 0.1)))
    jaw = extrude([(-0.8, -0.9), (0.8, -0.9), (0.45, -1.7), (-0.45, -1.7)], -0.35, 0.3, BOSS_ARMOUR, scale1=0.8)
    for x in (-0.42, 0.42):
        jaw.extend(prism_between((x, -1.2, -0.2), (x, -2.1, -0.2),
                                 [(-0.09, -0.09), (0.09, -0.09), (0.09, 0.09), (-0.09, 0.09)], BOSS_GOLD))
    eye = sphere((0.0, 0.0, 0.0), 0.28, BOSS_EYE, segments=8, rings=5)
    ring = lathe([(0.42, -0.06), (0.62, -0.06), (0.62, 0.06), (0.42, 0.06)], 12, BOSS_GOLD, smooth=False,
                 closed=True)
    for k in range(6):
        ring.extend(box((0.0, 0.0, 0.0), (0.14, 0.16, 0.14), BOSS_ARMOUR).transformed(
            chain(translation(0.66, 0.0, 0.0), rotation_y(k * math.pi / 3.0))))
    ring = ring.transformed(rotation_x(math.pi / 2.0))  # turn about the view axis
    children = [frame(prefix + "Ring", [("Mesh_ring", ring)], translation(0.0, 0.35, -0.72)),
                frame(prefix + "Eye", [("Mesh_eye", eye)], translation(0.0, -0.45, -0.62))]
    tracks = [Track(prefix + "Ring", rotations=spin_keys("z", 4, BOSS_CYCLE, 15)),
              Track(prefix + "Eye", scales=pulse_keys(0.85, 1.2, 12, BOSS_CYCLE, 9))]
    for side, sign in (("L", -1.0), ("R", 1.0)):
        blade = wing((0.0, 0.75, 0.0), (0.0, -0.75, 0.0), (1.45, -0.4, 0.15), (1.4, -1.05, 0.15), 0.3,
                     BOSS_HULL, edge_material=BOSS_GOLD)
        blade.extend(wing((0.2, 0.5, -0.2), (0.2, -0.5, -0.2), (1.1, -0.5, -0.05), (1.1, -0.9, -0.05), 0.12,
                          BOSS_ARMOUR))
        pod = lathe([(0.0, -1.45), (0.2, -1.25), (0.3, -0.7), (0.28, 0.1), (0.16, 0.3), (0.0, 0.32)], 8,
                    BOSS_ARMOUR, smooth=False).transformed(translation(1.6, 0.0, 0.12))
        pod.extend(lathe([(0.0, -1.52), (0.12, -1.4), (0.0, -1.38)], 6, BOSS_EYE, smooth=False).transformed(
            translation(1.6, 0.0, 0.12)))
        mirror = scaling(sign, 1.0, 1.0)
        children.append(frame(prefix + "Wing" + side,
                              [("Mesh_wing_" + side.lower(), blade.transformed(mirror)),
                               ("Mesh_pod_" + side.lower(), pod.transformed(mirror))],
                              translation(sign * 0.85, 0.25, 0.05)))
        tracks.append(Track(prefix + "Wing" + side, rotations=_wing_keys(sign)))
    root = frame(prefix, [("Mesh_core", core), ("Mesh_jaw", jaw), ("Mesh_engines", engines)], children=children)
    return root, tracks


def _wing_keys(sign):
    """Wings at rest, swung forward (tips towards the player) for the three
    missile volleys at 294, 336 and 378, folded back in between and at the
    end of the cycle."""
    open_angle = 0.42
    plan = [(0, 0.0), (250, 0.0), (285, open_angle), (304, open_angle), (318, 0.15), (328, open_angle),
            (346, open_angle), (358, 0.15), (370, open_angle), (390, open_angle), (440, 0.0), (BOSS_CYCLE - 1, 0.0)]
    return [(t, quaternion_of(rotation_z(-sign * a))) for t, a in plan]

# ---------------------------------------------------------------- walking figures
# Standing on their feet at the origin, up +y, facing -z. The walk cycle
# repeats every WALK_PERIOD units of animation time.

WALK_PERIOD = 40
SUIT_WHITE = Material((0.9, 0.9, 0.95))
SUIT_BLUE = Material((0.2, 0.35, 0.8))
SKIN = Material((0.95, 0.78, 0.66))
HAIR_ORANGE = Material((0.95, 0.45, 0.15))
COAT_BROWN = Material((0.5, 0.32, 0.2))
TROUSERS = Material((0.3, 0.3, 0.36))
BEARD = Material((0.75, 0.72, 0.7))
BOOTS = Material((0.15, 0.12, 0.12))


def _limb(top, bottom, width, depth, material):
    return prism_between(top, bottom, [(-width, -depth), (width, -depth), (width, depth), (-width, depth)],
                         material, twist_up=(0.0, 0.0, -1.0), taper=0.8)


class Figure:
    """Proportions and colours of one walker."""

    def __init__(self, height, shoulders, hips, limb, suit, trim, legs, head_material, hair, stride, bulk):
        self.height, self.shoulders, self.hips, self.limb = height, shoulders, hips, limb
        self.suit, self.trim, self.legs, self.head, self.hair = suit, trim, legs, head_material, hair
        self.stride, self.bulk = stride, bulk


KIRRA = Figure(1.0, 0.15, 0.09, 0.045, SUIT_WHITE, SUIT_BLUE, SUIT_WHITE, SKIN, HAIR_ORANGE, 0.5, 0.8)
PAPA = Figure(1.15, 0.25, 0.13, 0.07, COAT_BROWN, BEARD, TROUSERS, SKIN, BEARD, 0.35, 1.3)


def walker(name, fig):
    h = fig.height
    hip_y, leg = 0.48 * h, 0.24 * h
    torso_len = 0.3 * h
    torso = extrude([(-fig.hips, 0.0), (fig.hips, 0.0), (fig.shoulders, torso_len), (-fig.shoulders, torso_len)],
                    -0.07 * fig.bulk, 0.07 * fig.bulk, fig.suit)
    torso.extend(box((0.0, torso_len * 0.55, -0.075 * fig.bulk), (fig.shoulders * 0.9, torso_len * 0.5, 0.02),
                     fig.trim))
    head = sphere((0.0, 0.1 * h, 0.0), 0.085 * h, fig.head, segments=8, rings=5)
    hair = sphere((0.0, 0.13 * h, 0.02 * h), 0.09 * h, fig.hair, segments=8, rings=4, stretch=(1.05, 0.8, 1.0))
    if fig is KIRRA:
        hair.extend(_limb((0.0, 0.14 * h, 0.07 * h), (0.0, -0.04 * h, 0.16 * h), 0.03, 0.025, fig.hair))
    else:
        hair.extend(sphere((0.0, 0.05 * h, -0.05 * h), 0.07 * h, fig.hair, segments=6, rings=3,
                           stretch=(1.0, 1.1, 0.7)))
    w = fig.limb
    upper_arm = _limb((0.0, 0.0, 0.0), (0.0, -0.17 * h, 0.0), w * 0.9, w * 0.9, fig.suit)
    lower_arm = _limb((0.0, 0.0, 0.0), (0.0, -0.16 * h, 0.0), w * 0.8, w * 0.8, fig.trim)
    thigh = _limb((0.0, 0.0, 0.0), (0.0, -leg, 0.0), w * 1.2, w * 1.2, fig.legs)
    shin = _limb((0.0, 0.0, 0.0), (0.0, -leg, 0.0), w, w, fig.legs)
    shin.extend(box((0.0, -leg + 0.02, -0.04), (w * 2.2, 0.05, 0.14), BOOTS))
    def joint(joint_name, parts, offset, children=()):
        return frame(name + joint_name, parts, translation(*offset), children)

    arms, legs = [], []
    for side, sign in (("L", -1.0), ("R", 1.0)):
        arms.append(joint("Arm" + side, [("Mesh_upperarm_" + side.lower(), upper_arm)],
                          (sign * (fig.shoulders + w), torso_len * 0.95, 0.0),
                          [joint("Elbow" + side, [("Mesh_forearm_" + side.lower(), lower_arm)], (0.0, -0.17 * h, 0.0))]))
        legs.append(joint("Leg" + side, [("Mesh_thigh_" + side.lower(), thigh)], (sign * fig.hips * 0.6, 0.0, 0.0),
                          [joint("Knee" + side, [("Mesh_shin_" + side.lower(), shin)], (0.0, -leg, 0.0))]))
    neck = joint("Head", [("Mesh_head", head), ("Mesh_hair", hair)], (0.0, torso_len, 0.0))
    chest = joint("Torso", [("Mesh_torso", torso)], (0.0, 0.0, 0.0), [neck] + arms)
    pelvis = joint("Pelvis", [("Mesh_hips", box((0.0, 0.0, 0.0), (fig.hips * 2.2, 0.08 * h, 0.12 * fig.bulk),
                                                  fig.legs))], (0.0, hip_y, 0.0), [chest] + legs)
    root = Frame(name, translation(0.0, 0.0, 0.0), [], [pelvis])
    return root, _walk_tracks(name, fig, hip_y)


def _walk_tracks(name, fig, hip_y):
    """One stride cycle: legs swing against the arms, knees bend on the way
    forward, the body bobs twice and sways a little."""
    def phase_keys(angle_of, axis=rotation_x):
        return [(t, quaternion_of(axis(angle_of(2.0 * math.pi * t / WALK_PERIOD)))) for t in range(0, WALK_PERIOD, 4)]

    s = fig.stride
    tracks = [
        Track(name + "Pelvis", rotations=phase_keys(lambda p: 0.08 * math.sin(p), rotation_y),
              positions=[(t, (0.0, hip_y + 0.02 * math.cos(4.0 * math.pi * t / WALK_PERIOD), 0.0))
                         for t in range(0, WALK_PERIOD, 4)]),
        Track(name + "Torso", rotations=phase_keys(lambda p: -0.14 * math.sin(p), rotation_y)),
    ]
    for side, sign in (("L", 1.0), ("R", -1.0)):
        tracks += [
            Track(name + "Leg" + side, rotations=phase_keys(lambda p, g=sign: g * s * math.sin(p))),
            Track(name + "Knee" + side, rotations=phase_keys(lambda p, g=sign: -0.9 * max(0.0, g * math.cos(p)) ** 1.5 - 0.08)),
            Track(name + "Arm" + side, rotations=phase_keys(lambda p, g=sign: -g * s * 0.8 * math.sin(p))),
            Track(name + "Elbow" + side, rotations=phase_keys(lambda p, g=sign: 0.35 + 0.2 * g * math.sin(p))),
        ]
    return tracks


def camera_frame(name, eye, at, up):
    """A static camera: the game sets the view from a frame whose name ends in Camera."""
    return Frame(name, look_at_world(eye, at, up))
