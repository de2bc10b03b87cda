"""Writes every model and film of data/xfile/ as text X files, then reads
them back and checks what the game relies on: mesh and frame names, camera
frames, animation lengths, vertex formats, the break-apart twins, the loops
and seams of the scenery, and the triangle budget of each scene.
"""
import math

import model_actors as actors
import model_scenes as scenes
from model_maths import transform_point
from model_mesh import broken_twin
from model_xfile import Frame, LoadedModel, Model, write_model

TEXTURES = {"data/graphics/ground.bmp", "data/graphics/cloud.bmp", "data/graphics/craft.bmp"}
SCENE_TRIANGLE_LIMIT = 20000

# Largest piece edge of each twin: the break-apart flies triangle by triangle.
TWIN_PIECE = {"GameKirraBomb.x": 0.4, "enemy_bomb.x": 0.4, "bossBomb.x": 0.9}
TWIN_GLOW = 0.35


def models():
    """File name -> (frames, tracks) for every file the game loads."""
    kirra, kirra_tracks = actors.craft()
    enemy, enemy_tracks = actors.drone()
    the_boss, boss_tracks = actors.boss()
    files = {
        "GameKirra.x": ([kirra], kirra_tracks),
        "enemy.x": ([enemy], enemy_tracks),
        "bosspapa.x": ([the_boss], boss_tracks),
        "stage1.x": scenes.stage1(),
        "stage1_mini.x": scenes.stage1_mini(),
        "cloud0.x": scenes.cloud(11),
        "cloud1.x": scenes.cloud(23),
        "opening.X": scenes.opening(),
        "bossdemo.X": scenes.bossdemo(),
        "title.x": scenes.title(),
    }
    for k in range(3):
        files["ground%d.x" % k] = scenes.ground_tile(k)
    for name, figure in (("kirrawalk.x", actors.KIRRA), ("papawalk.x", actors.PAPA)):
        root, tracks = actors.walker("Walker", figure)
        files[name] = ([root], tracks)
    for whole, twin in (("GameKirra.x", "GameKirraBomb.x"), ("enemy.x", "enemy_bomb.x"), ("bosspapa.x", "bossBomb.x")):
        frames, tracks = files[whole]
        files[twin] = ([_twin_frame(f, TWIN_PIECE[twin]) for f in frames], tracks)
    return files


def _twin_frame(frame, piece):
    return Frame(frame.name, frame.matrix, [broken_twin(m, piece, TWIN_GLOW) for m in frame.meshes],
                 [_twin_frame(c, piece) for c in frame.children])


def generate(root):
    folder = root / "data" / "xfile"
    folder.mkdir(parents=True, exist_ok=True)
    written = {}
    for name, (frames, tracks) in sorted(models().items()):
        text = write_model(Model(frames, tracks))
        (folder / name).write_text(text, encoding="ascii", newline="\n")
        written[name] = LoadedModel(text)
    check(written)

# ---------------------------------------------------------------- checks


class ContentError(Exception):
    pass


def require(condition, message):
    if not condition:
        raise ContentError(message)


def check(loaded):
    for name, model in loaded.items():
        check_structure(name, model)
    for name, mesh_names in (("opening.X", ["Mesh_bomb"]), ("title.x", ["Mesh_X_r", "Mesh_X_l"])):
        have = [m.name for m in loaded[name].meshes()]
        for mesh in mesh_names:
            require(mesh in have, "%s has no mesh %s" % (name, mesh))
    for name in ("opening.X", "bossdemo.X", "title.x"):
        cameras = [f for f in loaded[name].frames if is_camera(f.name)]
        require(len(cameras) == 1 and loaded[name].frames[0] is cameras[0],
                "%s must start with its one camera frame" % name)
    for name, low, high in (("opening.X", 405, 415), ("bossdemo.X", 180, 10 ** 6), ("title.x", 72, 75),
                            ("stage1.x", 105, 10 ** 6), ("stage1_mini.x", 60, 10 ** 6),
                            ("enemy.x", 1, 10 ** 6), ("bosspapa.x", 539, 539),
                            ("kirrawalk.x", 20, 10 ** 6), ("papawalk.x", 20, 10 ** 6)):
        require(low <= loaded[name].length() <= high, "%s animation lasts %d" % (name, loaded[name].length()))
    for whole, twin in (("GameKirra.x", "GameKirraBomb.x"), ("enemy.x", "enemy_bomb.x"), ("bosspapa.x", "bossBomb.x")):
        check_twin(twin, loaded[whole], loaded[twin])
    check_loop(loaded["stage1_mini.x"])
    for t in (40.1, 45.0, 52.5, 60.0):
        check_same_pose("stage1.x loop", loaded["stage1.x"], t, loaded["stage1_mini.x"], t, frames=("Sea",))
    check_ground_seams([loaded["ground%d.x" % k] for k in range(3)])
    width = bounding_width(loaded["bosspapa.x"])
    require(4.5 <= width <= 6.0, "the boss is %.2f units across" % width)
    check_budget(loaded)


def is_camera(name):
    return name.find("Camera") == len(name) - len("Camera") and name.endswith("Camera")


def check_structure(name, model):
    require(model.frames, "%s has no frames" % name)
    require(not model.dropped_tracks, "%s animates unknown frames %s" % (name, model.dropped_tracks))
    frame_names = [f.name for f in model.frames if f.animated]
    require(len(frame_names) == len(set(frame_names)), "%s animates two frames of one name" % name)
    for frame in model.frames:
        for keys in (frame.rotations, frame.scales, frame.positions):
            times = [t for t, _ in keys]
            require(times == sorted(set(times)), "%s: keys of %s out of order" % (name, frame.name))
        if frame.animated:
            m = frame.matrix
            require(all(abs(m[i] - (1.0 if i in (0, 5, 10, 15) else 0.0)) < 1e-6 for i in range(12)),
                    "%s: animated frame %s has a rotating or scaling matrix" % (name, frame.name))
    for mesh in model.meshes():
        n = len(mesh.positions)
        require(mesh.name, "%s has an unnamed mesh" % name)
        require(all(len(f) == 3 and all(0 <= i < n for i in f) for f in mesh.faces), "%s/%s: bad faces" % (name, mesh.name))
        require(mesh.normals is not None and len(mesh.normals) == n and mesh.normal_faces == mesh.faces,
                "%s/%s: normals must follow the vertices" % (name, mesh.name))
        require(mesh.uvs is None or len(mesh.uvs) == n, "%s/%s: texture coordinates" % (name, mesh.name))
        require(len(mesh.face_materials) == len(mesh.faces) and mesh.face_materials == sorted(mesh.face_materials)
                and all(0 <= m < len(mesh.materials) for m in mesh.face_materials),
                "%s/%s: material list" % (name, mesh.name))
        for material in mesh.materials:
            require(material["texture"] in TEXTURES | {None}, "%s names texture %s" % (name, material["texture"]))
            require(material["diffuse"][3] == 1.0, "%s/%s: translucent material" % (name, mesh.name))
        require((mesh.uvs is not None) == any(m["texture"] for m in mesh.materials),
                "%s/%s: texture coordinates without a texture or the other way round" % (name, mesh.name))


def check_twin(name, whole, twin):
    require([f.name for f in whole.frames] == [f.name for f in twin.frames], "%s: frames differ from the model" % name)
    for a, b in zip(whole.frames, twin.frames):
        require(a.matrix == b.matrix and a.rotations == b.rotations and a.scales == b.scales
                and a.positions == b.positions, "%s: frame %s moves unlike the model" % (name, a.name))
        require([m.name for m in a.meshes] == [m.name for m in b.meshes], "%s: meshes differ" % name)
        for ma, mb in zip(a.meshes, b.meshes):
            n = len(mb.positions)
            require(mb.vertex_bytes() == 24, "%s/%s: vertices must be position + normal" % (name, mb.name))
            require(n % 3 == 0 and mb.faces == [(3 * k, 3 * k + 1, 3 * k + 2) for k in range(n // 3)],
                    "%s/%s: triangles must own their vertices" % (name, mb.name))
            area = lambda mesh: sum(_triangle_area([mesh.positions[i] for i in f]) for f in mesh.faces)
            require(abs(area(ma) - area(mb)) < 1e-3 * max(1.0, area(ma)), "%s/%s: shape differs" % (name, mb.name))


def _triangle_area(p):
    a = [p[1][i] - p[0][i] for i in range(3)]
    b = [p[2][i] - p[0][i] for i in range(3)]
    c = (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
    return 0.5 * math.sqrt(sum(x * x for x in c))


def check_same_pose(label, a, ta, b, tb, frames=None):
    wa = dict(zip([f.name for f in a.frames], a.world_matrices(ta)))
    wb = dict(zip([f.name for f in b.frames], b.world_matrices(tb)))
    for name in frames or wa:
        require(all(abs(x - y) < 1e-3 for x, y in zip(wa[name], wb[name])),
                "%s: frame %s at %.1f and %.1f differ" % (label, name, ta, tb))


def check_loop(model):
    """The loop segment joins end to start: between its ends the sea has
    moved by exactly one period of its repeating pattern."""
    sea = next(f for f in model.frames if f.name == "Sea")
    start, end = (dict(zip(model.frames, model.world_matrices(t)))[sea] for t in (scenes.LOOP_START, scenes.LOOP_END))
    shift = [b - a for a, b in zip(start, end)]
    require(all(abs(d) < 1e-4 for d in shift[:13] + shift[14:]) and abs(shift[13] + scenes.SEA_PERIOD) < 1e-4,
            "stage1_mini.x: the loop does not move the sea by one period")
    for mesh in sea.meshes:
        window = lambda y0, y1: sorted((round(p[0], 2), round(p[1] - y0, 2), round(p[2], 2))
                                       for p in set(mesh.positions) if y0 + 0.01 <= p[1] < y1 - 0.01)
        # What the stage camera sees of the sea at the start of the loop, and
        # one period further on, where it looks at the loop's end.
        here, there = window(-10.0, 70.0), window(scenes.SEA_PERIOD - 10.0, scenes.SEA_PERIOD + 70.0)
        require(len(here) == len(there) and all(max(abs(a - b) for a, b in zip(p, q)) < 0.02 for p, q in zip(here, there)),
                "stage1_mini.x: %s does not repeat along the loop" % mesh.name)


def check_ground_seams(tiles):
    """Tile k's far edge must match tile k+1's near edge, and tile 2 meet tile 0."""
    def edge(tile, y):
        mesh = tile.meshes()[0]
        return sorted({(round(p[0], 3), round(p[2], 3)) for p in mesh.positions if abs(p[1] - y) < 1e-6})
    for k in range(3):
        far = edge(tiles[k], scenes.TILE_LENGTH / 2.0)
        near = edge(tiles[(k + 1) % 3], -scenes.TILE_LENGTH / 2.0)
        require(far and far == near, "ground%d.x does not join ground%d.x" % (k, (k + 1) % 3))


def bounding_width(model):
    world = model.world_matrices(0.0)
    xs = [transform_point(p, w)[0] for f, w in zip(model.frames, world) for m in f.meshes for p in m.positions]
    return max(xs) - min(xs)


def check_budget(loaded):
    tri = {name: model.triangles() for name, model in loaded.items()}
    actors_on_stage = tri["GameKirra.x"] + 10 * tri["enemy.x"] + tri["bosspapa.x"]
    scenes_drawn = {
        "opening": tri["opening.X"],
        "title": tri["title.x"] + 2 * tri["kirrawalk.x"] + 2 * tri["papawalk.x"],
        "stage 1": max(tri["stage1.x"], tri["stage1_mini.x"]) + actors_on_stage,
        "stage 2": max(tri["ground0.x"] + tri["ground1.x"] + tri["ground2.x"], tri["bossdemo.X"])
        + tri["cloud0.x"] + tri["cloud1.x"] + actors_on_stage,
    }
    for scene, count in scenes_drawn.items():
        require(count < SCENE_TRIANGLE_LIMIT, "%s draws %d triangles" % (scene, count))
