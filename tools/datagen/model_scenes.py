"""Scenery and films: the stage 1 sea with its approach and departure, the
stage 2 ground tiles and clouds, the opening film, the boss's entrance film
and the title emblem.
"""
import math
import random

from model_actors import boss, camera_frame, craft, drone, frame
from model_maths import (IDENTITY, add, basis, chain, cross, look_at_world, normalize, quaternion_of,
                         rotation_x, rotation_y, rotation_z, scale, sub, translation)
from model_mesh import Material, Part, box, extrude, icosphere, lathe
from model_xfile import Frame, Track

GROUND_TEXTURE = "data/graphics/ground.bmp"
CLOUD_TEXTURE = "data/graphics/cloud.bmp"
CRAFT_TEXTURE = "data/graphics/craft.bmp"

# The stages' camera: behind the near end of the playfield, above the plane.
STAGE_EYE, STAGE_AT, STAGE_UP = (0.0, -2.0, -6.5), (0.0, 2.0, 0.0), (0.0, 1.0, 0.0)

# ---------------------------------------------------------------- animation helpers


def smoothstep(a, b, t):
    if t <= a:
        return 0.0
    if t >= b:
        return 1.0
    u = (t - a) / (b - a)
    return u * u * (3.0 - 2.0 * u)


def spline(keys):
    """Catmull-Rom curve through (time, point) keys, held at both ends."""
    times = [t for t, _ in keys]
    points = [p for _, p in keys]

    def at(t):
        if t <= times[0]:
            return points[0]
        if t >= times[-1]:
            return points[-1]
        i = max(k for k in range(len(times) - 1) if times[k] <= t)
        p0, p1 = points[max(i - 1, 0)], points[i]
        p2, p3 = points[i + 1], points[min(i + 2, len(points) - 1)]
        u = (t - times[i]) / (times[i + 1] - times[i])
        return tuple(0.5 * (2 * b + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u * u + (-a + 3 * b - 3 * c + d) * u ** 3)
                     for a, b, c, d in zip(p0, p1, p2, p3))
    return at


def blend(a, b, f):
    return tuple(x + (y - x) * f for x, y in zip(a, b))


def flyer_matrix(heading, bank=0.0, down=(0.0, 0.0, 1.0)):
    """Orientation whose model y axis points along heading, level with the
    world (down is +z), banked about the heading."""
    y_axis = normalize(heading)
    x_axis = normalize(cross(y_axis, down))
    z_axis = cross(x_axis, y_axis)
    return chain(rotation_y(bank), basis(x_axis, y_axis, z_axis))


def sampled_track(name, times, position=None, rotation=None, scale_of=None):
    """Keys of a frame sampled from functions of time (rotation returns a matrix)."""
    return Track(name,
                 rotations=[(t, quaternion_of(rotation(t))) for t in times] if rotation else (),
                 scales=[(t, scale_of(t)) for t in times] if scale_of else (),
                 positions=[(t, position(t)) for t in times] if position else ())


def camera_track(name, times, eye, at, up):
    return Track(name,
                 rotations=[(t, quaternion_of(look_at_world(eye(t), at(t), up))) for t in times],
                 positions=[(t, eye(t)) for t in times])


def flight_tracks(name, times, path, nose=1.0, bank_gain=0.0, heading_hint=(0.0, 1.0, 0.0)):
    """Position and orientation keys of something flying along path; the
    model's +y (nose 1) or -y (nose -1) leads, banking into turns."""
    def heading(t):
        h = sub(path(t + 0.75), path(t - 0.75))
        return h if sum(c * c for c in h) > 1e-8 else heading_hint

    def orientation(t):
        h0, h1 = normalize(heading(t - 2.0)), normalize(heading(t + 2.0))
        turn = cross(h0, h1)[2]
        bank = max(-1.0, min(1.0, bank_gain * turn))
        return flyer_matrix(scale(heading(t), nose), bank)
    return sampled_track(name, times, position=path, rotation=orientation)


def hold_scale_keys(events, period_end):
    """Uniform scale keys: 1 normally, vanishing at each (start) event."""
    keys = [(0, (1.0, 1.0, 1.0))]
    for start in events:
        keys += [(start - 1, (1.0, 1.0, 1.0)), (start, (0.001, 0.001, 0.001))]
    keys.append((period_end, keys[-1][1]))
    return keys

# ---------------------------------------------------------------- the carrier


HULL_GREY = Material((0.5, 0.52, 0.58), texture=CRAFT_TEXTURE, uv_scale=0.25)
DECK_DARK = Material((0.22, 0.24, 0.28), texture=CRAFT_TEXTURE, uv_scale=0.2)
DECK_LIGHT = Material((0.3, 0.9, 1.0), emissive=(0.2, 0.7, 0.9))
WARNING = Material((0.95, 0.7, 0.15), emissive=(0.3, 0.2, 0.0))
TOWER = Material((0.62, 0.64, 0.7), texture=CRAFT_TEXTURE, uv_scale=0.5)
WINDOW = Material((1.0, 0.9, 0.5), emissive=(0.9, 0.8, 0.4))


def carrier_parts(length=60.0, width=9.0):
    """A flat-topped launch ship, deck top at z = 0, bow towards +y."""
    half = length / 2.0
    hull = extrude([(-width / 2, -half), (width / 2, -half), (width / 2, half - 6.0), (1.0, half), (-1.0, half),
                    (-width / 2, half - 6.0)], 0.0, 3.5, HULL_GREY, scale1=0.8, cap_material=DECK_DARK)
    rail = Part()
    for k in range(int(length / 4.0) - 1):
        y = -half + 3.0 + k * 4.0
        rail.extend(box((-0.9, y, -0.02), (0.16, 1.4, 0.04), DECK_LIGHT), box((0.9, y, -0.02), (0.16, 1.4, 0.04),
                                                                              DECK_LIGHT))
    rail.extend(box((0.0, -half + 1.0, -0.02), (width * 0.8, 0.5, 0.04), WARNING))
    tower = box((width / 2 - 1.2, -4.0, -2.5), (1.6, 9.0, 5.0), TOWER)
    tower.extend(box((width / 2 - 1.2, -4.0, -5.3), (1.0, 5.0, 0.6), TOWER),
                 box((width / 2 - 2.02, -1.5, -3.8), (0.04, 3.0, 0.5), WINDOW),
                 box((width / 2 - 2.02, -6.0, -3.8), (0.04, 2.0, 0.5), WINDOW))
    return [("Mesh_hull", hull), ("Mesh_deck", rail), ("Mesh_tower", tower)]

# ---------------------------------------------------------------- stage 1: the sea
# The sea frame scrolls towards the bottom of the picture; its rigs repeat
# every SEA_PERIOD units along y, and the loop moves it by exactly one period
# between times 40 and 60, so the loop model's segment joins end to start.

SEA_PERIOD = 60.0
SEA_DEPTH = 30.0
LOOP_START, LOOP_END, DEPARTURE_END = 40, 60, 106
SEA_WATER = Material((0.06, 0.16, 0.34))
WAVE = Material((0.3, 0.45, 0.62), emissive=(0.05, 0.08, 0.12))
RIG_STEEL = Material((0.3, 0.32, 0.38), texture=CRAFT_TEXTURE, uv_scale=0.5)
RIG_RED = Material((0.45, 0.16, 0.14))
BEACON = Material((1.0, 0.4, 0.3), emissive=(1.0, 0.3, 0.2))


def _rig(x, y, size):
    """An ocean platform on four legs standing on the water (z = 0)."""
    h = size * 0.8
    part = box((x, y, -h - size * 0.08), (size, size, size * 0.16), RIG_STEEL)
    for dx in (-0.35, 0.35):
        for dy in (-0.35, 0.35):
            part.extend(box((x + dx * size, y + dy * size, -h / 2.0), (size * 0.1, size * 0.1, h), RIG_RED))
    part.extend(box((x + size * 0.2, y - size * 0.15, -h - size * 0.4), (size * 0.3, size * 0.3, size * 0.5), RIG_STEEL),
                box((x - size * 0.25, y + size * 0.2, -h - size * 0.24), (size * 0.08, size * 0.08, size * 0.22), BEACON))
    return part


def sea_frame(periods):
    """The sea with its rigs and waves over the given number of periods from
    one period before y = 0: the approach and departure see far more of it
    than the loop does."""
    water = Part()
    for gx in range(-100, 100, 40):
        for gy in range(-60, int(SEA_PERIOD * (periods - 1)), 30):
            water.add([(gx, gy, 0.0), (gx, gy + 30, 0.0), (gx + 40, gy + 30, 0.0), (gx + 40, gy, 0.0)], SEA_WATER)
    rng = random.Random(5)
    waves = [(rng.uniform(-90.0, 90.0), rng.uniform(0.0, SEA_PERIOD), rng.uniform(3.0, 9.0)) for _ in range(16)]
    rigs = Part()
    for k in range(-1, periods - 1):
        base = k * SEA_PERIOD
        rigs.extend(_rig(-14.0, base + 20.0, 5.0), _rig(19.0, base + 48.0, 6.5), _rig(3.0, base + 5.0, 3.0))
        for x, y, length in waves:
            y0, y1 = base + y - length / 2.0, base + y + length / 2.0
            water.add([(x - 0.2, y0, -0.05), (x - 0.2, y1, -0.05), (x + 0.2, y1, -0.05), (x + 0.2, y0, -0.05)], WAVE)
    return frame("Sea", [("Mesh_water", water), ("Mesh_rigs", rigs)], translation(0.0, 0.0, SEA_DEPTH))


def _sea_position(t):
    """Where the sea stands at time t: it gathers speed during the approach,
    scrolls evenly through the loop, then slows and drops away."""
    speed = SEA_PERIOD / (LOOP_END - LOOP_START)
    if t <= LOOP_START:
        return (0.0, speed * (LOOP_START - t) ** 2 / (2.0 * LOOP_START), SEA_DEPTH)
    if t <= LOOP_END:
        return (0.0, -speed * (t - LOOP_START), SEA_DEPTH)
    u = t - LOOP_END
    y = -SEA_PERIOD - speed * u + speed * 0.6 * u * u / (2.0 * (DEPARTURE_END - LOOP_END))
    return (0.0, y, SEA_DEPTH + 55.0 * smoothstep(LOOP_END, DEPARTURE_END, t))


def _deck_position(t):
    """The launch deck slides away under the player, faster after the boost at 12."""
    if t < 12:
        y = -0.3 * t
    else:
        u = t - 12
        y = -3.6 - 0.3 * u - 0.1 * u * u
    return (0.0, max(y, -90.0), 3.0)


def stage1():
    deck = frame("Deck", carrier_parts(100.0, 14.0), translation(0.0, 0.0, 3.0))
    approach = list(range(0, LOOP_START + 1))
    departure = list(range(LOOP_END + 1, DEPARTURE_END + 1))
    sea_keys = [(t, _sea_position(t)) for t in approach + [LOOP_END] + departure]
    deck_keys = [(t, _deck_position(t)) for t in range(0, LOOP_START)] + [(LOOP_START, (0.0, -200.0, 3.0)),
                                                                          (DEPARTURE_END, (0.0, -200.0, 3.0))]
    return [sea_frame(7), deck], [Track("Sea", positions=sea_keys), Track("Deck", positions=deck_keys)]


def stage1_mini():
    keys = [(t, _sea_position(t)) for t in (LOOP_START, LOOP_END)]
    return [sea_frame(4)], [Track("Sea", positions=keys)]

# ---------------------------------------------------------------- stage 2: ground tiles
# Three 200-unit tiles cut from one terrain that repeats every 600 units along
# y, so tile k's top edge meets tile k+1's bottom edge and tile 2 meets tile 0.

TILE_LENGTH = 200.0
TERRAIN_PERIOD = 600.0
TILE_HALF_WIDTH = 120.0
CELL = 10.0
GRASS = Material((0.42, 0.62, 0.3), texture=GROUND_TEXTURE, uv_scale=1.0 / 20.0)
FOREST = Material((0.25, 0.45, 0.22), texture=GROUND_TEXTURE, uv_scale=1.0 / 20.0)
ROCK = Material((0.55, 0.5, 0.42), texture=GROUND_TEXTURE, uv_scale=1.0 / 20.0)
SNOW = Material((0.9, 0.92, 0.95), texture=GROUND_TEXTURE, uv_scale=1.0 / 20.0)
WATER = Material((0.2, 0.35, 0.65), texture=GROUND_TEXTURE, uv_scale=1.0 / 20.0)


def terrain_height(x, y):
    """Height above the ground plane (towards the viewer) at world (x, y);
    periodic in y. A river winds along y; hills rise on both sides."""
    w = 2.0 * math.pi / TERRAIN_PERIOD
    river_x = 25.0 * math.sin(w * y) + 12.0 * math.sin(3.0 * w * y + 1.0)
    hills = (3.5 * math.sin(0.045 * x + 2.0 * math.sin(2.0 * w * y)) * math.sin(5.0 * w * y + 0.3)
             + 2.0 * math.sin(0.11 * x + 1.7) * math.sin(9.0 * w * y + 0.9)
             + 2.0 * math.cos(0.07 * x - 0.5) * math.cos(4.0 * w * y))
    valley = min(1.0, abs(x - river_x) / 30.0)
    return max(-0.5, (hills + 5.0) * valley * valley - 1.0)


def _terrain_material(h):
    if h < 0.0:
        return WATER
    if h < 2.5:
        return GRASS
    if h < 6.0:
        return FOREST
    if h < 9.0:
        return ROCK
    return SNOW


def ground_tile(index, cell=CELL, half_width=TILE_HALF_WIDTH):
    """Tile index covers world y from 200 * index - 100 to 200 * index + 100 of the terrain."""
    offset = index * TILE_LENGTH
    nx = int(2 * half_width / cell)
    ny = int(TILE_LENGTH / cell)

    def point(i, j):
        x = -half_width + i * cell
        y = -TILE_LENGTH / 2.0 + j * cell
        return (x, y, -max(0.0, terrain_height(x, y + offset)))

    def normal(i, j):
        x, y, _ = point(i, j)
        e = 1.0
        hx = max(0.0, terrain_height(x + e, y + offset)) - max(0.0, terrain_height(x - e, y + offset))
        hy = max(0.0, terrain_height(x, y + e + offset)) - max(0.0, terrain_height(x, y - e + offset))
        return normalize((hx / (2 * e), hy / (2 * e), -1.0))

    def uv(i, j):
        x, y, _ = point(i, j)
        return (x / 20.0, -(y + offset) / 20.0)

    part = Part()
    for i in range(nx):
        for j in range(ny):
            corners = [(i, j), (i, j + 1), (i + 1, j + 1), (i + 1, j)]
            for tri in ((corners[0], corners[1], corners[2]), (corners[0], corners[2], corners[3])):
                heights = [terrain_height(point(*c)[0], point(*c)[1] + offset) for c in tri]
                part.add([point(*c) for c in tri], _terrain_material(sum(heights) / 3.0),
                         uvs=[uv(*c) for c in tri], smooth=True, normals=[normal(*c) for c in tri])
    return [frame("Ground", [("Mesh_ground", part)])], []

# ---------------------------------------------------------------- stage 2: clouds
# Puffs around the cloud layer's turning axis (y), within 24 units along y of
# the centre so the two layers, 48 apart, follow each other without a gap.
# They keep well away from the axis, so they mostly drift by beneath the play
# plane and at the sides, and only now and then sweep past in front.

CLOUD = Material((0.2, 0.2, 0.24), emissive=(0.05, 0.05, 0.06), texture=CLOUD_TEXTURE)


def cloud(seed):
    rng = random.Random(seed)
    part = Part()
    for _ in range(18):
        y = rng.uniform(-21.0, 21.0)
        angle = rng.uniform(0.0, 2.0 * math.pi)
        radius = rng.uniform(5.0, 11.0)
        centre = (radius * math.cos(angle), y, radius * math.sin(angle))
        size = rng.uniform(2.5, 4.5)
        for k in range(3):
            a = angle + k * math.pi / 3.0
            across = (math.cos(a) * size, 0.0, math.sin(a) * size)
            along = (0.0, size * 0.6, 0.0)
            corners = [sub(sub(centre, across), along), add(sub(centre, across), along),
                       add(add(centre, across), along), sub(add(centre, across), along)]
            part.add(corners, CLOUD, uvs=[(0.0, 1.0), (0.0, 0.0), (1.0, 0.0), (1.0, 1.0)])
    return [frame("Cloud", [("Mesh_cloud", part)])], []

# ---------------------------------------------------------------- the title emblem
# Two blades cross into an X behind the logo; the title turns them red at the
# end. Its camera is the stages' view, so the walkers and the emblem stand the
# same way whichever scene came before.

TITLE_LENGTH = 73
BLADE = Material((0.75, 0.8, 0.9), specular=(0.9, 0.9, 0.9), power=24.0, texture=CRAFT_TEXTURE, uv_scale=0.6)
BLADE_EDGE = Material((0.6, 0.85, 1.0), emissive=(0.25, 0.45, 0.7))
RING = Material((0.55, 0.75, 1.0), emissive=(0.3, 0.5, 0.9))


def _blade(angle):
    """A long bevelled bar through the centre of the emblem plane (z = 0), at
    angle from the x axis."""
    profile = [(-2.6, -0.18), (-2.3, -0.34), (2.3, -0.34), (2.6, -0.18), (2.6, 0.18), (2.3, 0.34), (-2.3, 0.34),
               (-2.6, 0.18)]
    bar = extrude(profile, -0.12, 0.12, BLADE, cap_material=BLADE)
    bar.extend(box((0.0, 0.0, -0.13), (4.4, 0.1, 0.02), BLADE_EDGE))
    return bar.transformed(rotation_z(angle))


def title():
    z_axis = normalize(sub(STAGE_AT, STAGE_EYE))
    x_axis = normalize(cross(STAGE_UP, z_axis))
    y_axis = cross(z_axis, x_axis)
    emblem_at = add(STAGE_AT, scale(z_axis, 1.5))
    facing = basis(x_axis, y_axis, z_axis)  # the emblem plane faces the camera
    ring = lathe([(2.1, -0.05), (2.3, -0.05), (2.3, 0.05), (2.1, 0.05)], 24, RING, smooth=False,
                 closed=True).transformed(rotation_x(math.pi / 2.0))
    blade_r = frame("X_r", [("Mesh_X_r", _blade(0.85))])
    blade_l = frame("X_l", [("Mesh_X_l", _blade(math.pi - 0.85))])
    ring_frame = frame("Ring", [("Mesh_ring", ring)])
    emblem = Frame("Emblem", chain(facing, translation(*emblem_at)), [], [blade_r, blade_l, ring_frame])
    cam = camera_frame("TitleCamera", STAGE_EYE, STAGE_AT, STAGE_UP)
    times = list(range(0, TITLE_LENGTH + 1))

    def blade_position(sign):
        def at(t):
            f = smoothstep(0, 24, t)
            return (sign * 9.0 * (1.0 - f), 0.0, -3.0 * (1.0 - f))
        return at

    def blade_rotation(sign):
        return lambda t: rotation_z(sign * 2.5 * (1.0 - smoothstep(0, 24, t)) ** 2)

    def ring_scale(t):
        s = 0.001 + smoothstep(24, 36, t) * (1.0 + 0.15 * math.sin(0.3 * max(0.0, t - 36.0)) * (1 - smoothstep(36, 73, t)))
        return (s, s, s)

    tracks = [sampled_track("X_r", times, position=blade_position(1.0), rotation=blade_rotation(1.0)),
              sampled_track("X_l", times, position=blade_position(-1.0), rotation=blade_rotation(-1.0)),
              sampled_track("Ring", times, scale_of=ring_scale)]
    return [cam, emblem], tracks

# ---------------------------------------------------------------- the opening film
# Night over the sea before sunrise: an alarm, three drones sweep over the
# launch ship, the heroine's craft launches, hunts two of them down
# (explosions at 206 and 278), boosts at 306 and climbs towards the rising
# sun; the picture then fades to white.

OPENING_LENGTH = 410
BOMB = Material((1.0, 0.6, 0.25), emissive=(1.0, 0.55, 0.2))
SUN = Material((1.0, 0.55, 0.3), emissive=(0.95, 0.45, 0.2))
BURSTS = (206, 278)
SEA_NIGHT = Material((0.18, 0.3, 0.5), texture=GROUND_TEXTURE, uv_scale=1.0 / 25.0)

_craft_path = spline([(0, (0.0, -14.0, -0.35)), (42, (0.0, -14.0, -0.35)), (60, (0.0, -8.0, -0.36)),
                      (75, (0.0, 8.0, -0.4)), (86, (0.0, 28.0, -1.6)), (100, (0.0, 50.0, -5.0)),
                      (130, (5.0, 84.0, -8.0)), (160, (-3.0, 118.0, -10.0)), (190, (3.0, 152.0, -9.0)),
                      (220, (-4.0, 186.0, -11.0)), (250, (3.0, 220.0, -10.0)), (280, (0.0, 254.0, -12.0)),
                      (306, (0.0, 284.0, -13.0)), (330, (0.0, 340.0, -22.0)), (360, (0.0, 420.0, -40.0)),
                      (410, (0.0, 560.0, -75.0))])


def _drone_path(k):
    lane = (-5.0, 0.0, 5.0)[k]
    sweep = spline([(0, (lane, 75.0 + 4 * abs(lane), -6.0 - k)), (25, (lane * 0.6, -8.0, -4.0 - k * 0.5)),
                    (40, (lane * 0.4, -45.0, -5.0))])

    def ahead(t):
        c = _craft_path(t)
        return (c[0] + 3.0 * math.sin(0.05 * t + 2.0 * k) + (k - 1) * 2.5, c[1] + 11.0 + 3.0 * k,
                c[2] - 0.5 + 1.2 * math.cos(0.07 * t + k))

    def at(t):
        if t <= 40:
            return sweep(t)
        if t < 95:
            return (lane * 6.0, -60.0, -20.0)  # out of sight, circling back
        p = ahead(t)
        if k == 2 and t > 285:
            p = add(p, (0.0, 0.05 * (t - 285) ** 2, -0.04 * (t - 285) ** 2))  # the last one escapes
        return p
    return at


def _opening_camera(t):
    """Eye and look-at point of the film's camera at time t."""
    c = _craft_path(t)
    shots = [
        ((10.0 - 0.1 * t, -42.0 + 0.3 * t, -9.0 + 0.05 * t), (0.0, 10.0 - 0.3 * t, -2.0)),
        ((-3.4, c[1] - 8.0, -3.0), add(c, (0.0, 5.0, 0.0))),
        (add(c, (-2.5 * math.sin(t / 35.0), -7.5, -2.4)), add(c, (0.0, 9.0, 0.5))),
        ((0.0, 250.0, -9.0), add(c, (0.0, 0.0, 0.0))),
    ]
    weights = [1.0 - smoothstep(34, 48, t), smoothstep(34, 48, t) * (1.0 - smoothstep(84, 98, t)),
               smoothstep(84, 98, t) * (1.0 - smoothstep(300, 330, t)), smoothstep(300, 330, t)]
    eye = (0.0, 0.0, 0.0)
    at = (0.0, 0.0, 0.0)
    for (e, a), w in zip(shots, weights):
        eye = add(eye, scale(e, w))
        at = add(at, scale(a, w))
    return eye, at


def _bomb_tracks():
    """The explosion mesh: hidden but at each burst, where it swells and
    fades while drifting on along the lost drone's path."""
    positions, scales = [(0, (0.0, -100.0, 0.0))], [(0, (0.001, 0.001, 0.001))]
    for k, start in enumerate(BURSTS):
        path = _drone_path(k)
        positions += [(start - 1, path(start))] + [(t, path(t)) for t in range(start, start + 21, 2)]
        for dt, s in ((-1, 0.001), (0, 0.3), (4, 1.4), (10, 2.1), (16, 1.4), (20, 0.001)):
            scales.append((start + dt, (s, s, s)))
    positions.append((OPENING_LENGTH, positions[-1][1]))
    scales.append((OPENING_LENGTH, (0.001, 0.001, 0.001)))
    return Track("Bomb", scales=scales, positions=positions)


def opening():
    times = list(range(0, OPENING_LENGTH + 1, 3)) + [OPENING_LENGTH]
    cam = Frame("OpeningCamera")
    ground = Part().add([(-400.0, -150.0, 40.0), (-400.0, 650.0, 40.0), (400.0, 650.0, 40.0), (400.0, -150.0, 40.0)],
                        SEA_NIGHT)
    # The rising sun, its lower part still below the far edge of the sea.
    sun = lathe([(0.0, 0.0), (45.0, 0.0)], 20, SUN, smooth=False).transformed(translation(0.0, 645.0, 12.0))
    world = frame("World", [("Mesh_sea", ground), ("Mesh_sun", sun)])
    ship = frame("Carrier", carrier_parts(), translation(0.0, 0.0, 0.0))
    heroine, heroine_tracks = craft("Kirra")
    drones, drone_tracks = [], []
    for k in range(3):
        root, tracks = drone("Drone%d" % k)
        drones.append(root)
        drone_tracks += tracks
        drone_tracks.append(flight_tracks("Drone%d" % k, times, _drone_path(k), nose=-1.0, bank_gain=6.0))
        if k < len(BURSTS):
            drone_tracks.append(Track("Drone%d" % k, scales=hold_scale_keys([BURSTS[k]], OPENING_LENGTH)))
    bomb = frame("Bomb", [("Mesh_bomb", icosphere(1.0, BOMB, 1))])
    tracks = [camera_track("OpeningCamera", times, lambda t: _opening_camera(t)[0], lambda t: _opening_camera(t)[1],
                           (0.0, 0.0, -1.0)),
              flight_tracks("Kirra", times, _craft_path, nose=1.0, bank_gain=8.0)]
    tracks += heroine_tracks + drone_tracks + [_bomb_tracks()]
    return [cam, world, ship, heroine] + drones + [bomb], _merge(tracks)


def _merge(tracks):
    """One track per frame: keys of several tracks for the same frame joined."""
    merged = {}
    order = []
    for t in tracks:
        if t.frame not in merged:
            merged[t.frame] = Track(t.frame)
            order.append(t.frame)
        m = merged[t.frame]
        m.rotations += t.rotations
        m.scales += t.scales
        m.positions += t.positions
    return [merged[name] for name in order]

# ---------------------------------------------------------------- the boss's entrance film
# Over the stage 2 ground: the boss rises from the far end, passes over the
# camera with its wings open, and the camera comes round to the stage view as
# the boss climbs out of the top of the picture, where the fight begins.

BOSSDEMO_LENGTH = 181


def _boss_path(t):
    return spline([(0, (0.0, 110.0, -12.0)), (50, (0.0, 35.0, -6.0)), (85, (0.0, 4.0, -4.0)),
                   (120, (0.0, 4.0, 0.0)), (150, (0.0, 5.0, 0.0)), (181, (0.0, 16.0, 0.0))])(t)


def _demo_camera(t):
    low = ((0.0, 6.0, 2.0), _boss_path(t))
    under = ((3.0, -3.0, -2.5), _boss_path(t))
    stage = (STAGE_EYE, STAGE_AT)
    w1 = smoothstep(40, 90, t)
    w2 = smoothstep(110, 160, t)
    eye = blend(blend(low[0], under[0], w1), stage[0], w2)
    at = blend(blend(low[1], under[1], w1), stage[1], w2)
    return eye, at


def bossdemo():
    times = list(range(0, BOSSDEMO_LENGTH + 1, 3))
    cam = Frame("DemoCamera")
    tiles = []
    for k in range(3):
        tile_frames, _ = ground_tile(k, cell=4 * CELL, half_width=4 * TILE_HALF_WIDTH)
        tiles.append(Frame("GroundTile%d" % k, translation(0.0, 50.0 + 200.0 * k, 100.0), tile_frames[0].meshes))
    ground = Frame("Ground", IDENTITY, [], tiles)
    the_boss, boss_tracks = boss("DemoBoss")
    up = (0.0, 0.0, -1.0)

    def boss_rotation(t):
        # lying flat facing the camera all the way, with a slow roll in the approach
        return rotation_y(0.6 * (1.0 - smoothstep(20, 110, t)) * math.sin(0.08 * t))

    tracks = [camera_track("DemoCamera", times, lambda t: _demo_camera(t)[0], lambda t: _demo_camera(t)[1], up),
              Track("Ground", positions=[(0, (0.0, 0.0, 0.0)), (BOSSDEMO_LENGTH, (0.0, -BOSSDEMO_LENGTH / 3.0, 0.0))]),
              sampled_track("DemoBoss", times, position=_boss_path, rotation=boss_rotation)]
    return [cam, ground, the_boss], tracks + boss_tracks
