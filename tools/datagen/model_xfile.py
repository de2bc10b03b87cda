"""Text X files: a writer for frame trees, meshes and keyframe animation, and
a small reader that the generator uses to check what it wrote (structure,
counts, names) and to pose a model at a time the way the game does.
"""
import math
import re

from model_maths import IDENTITY, chain, mat_mul, rotation_quaternion, scaling, slerp, translation

HEADER = "xof 0303txt 0032\n"

# ---------------------------------------------------------------- scene description


class Frame:
    """A named node: its transform relative to the parent, meshes, children."""

    def __init__(self, name, matrix=IDENTITY, meshes=(), children=()):
        self.name = name
        self.matrix = tuple(matrix)
        self.meshes = list(meshes)
        self.children = list(children)

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()


class Track:
    """The keys of one frame. Rotations are given as the device's quaternion
    (x, y, z, w) of the frame's rotation; the writer stores them the way the
    file format wants them (w first, inverted)."""

    def __init__(self, frame, rotations=(), scales=(), positions=()):
        self.frame = frame
        self.rotations = list(rotations)
        self.scales = list(scales)
        self.positions = list(positions)

    def length(self):
        return max(t for keys in (self.rotations, self.scales, self.positions) for t, _ in keys)


class Model:
    def __init__(self, frames, tracks=(), animation_name="Anim"):
        self.frames = list(frames)
        self.tracks = list(tracks)
        self.animation_name = animation_name

# ---------------------------------------------------------------- writer


def number(v):
    """Fixed precision, trailing zeros dropped (one decimal kept)."""
    text = ("%.4f" % v).rstrip("0")
    text = text + "0" if text.endswith(".") else text
    return "0.0" if text == "-0.0" else text


def _floats(values, sep=";"):
    return sep.join(number(v) for v in values)


def _list(items, indent):
    """Items each already ending in ';', separated by ',' and closed by ';'."""
    return ",\n".join(indent + item for item in items) + ";\n"


def write_model(model):
    out = [HEADER, "\n"]
    for frame in model.frames:
        _write_frame(out, frame, "")
    if model.tracks:
        out.append("AnimationSet %s {\n" % model.animation_name)
        for track in model.tracks:
            _write_track(out, track)
        out.append("}\n")
    return "".join(out)


def _write_frame(out, frame, indent):
    inner = indent + " "
    out.append("%sFrame %s {\n" % (indent, frame.name))
    out.append("%sFrameTransformMatrix {\n%s %s;;\n%s}\n" % (inner, inner, _floats(frame.matrix, ","), inner))
    for mesh in frame.meshes:
        _write_mesh(out, mesh, inner)
    for child in frame.children:
        _write_frame(out, child, inner)
    out.append("%s}\n" % indent)


def _write_mesh(out, mesh, indent):
    i2 = indent + " "
    i3 = i2 + " "
    faces = ["3;%d,%d,%d;" % f for f in mesh.faces]
    out.append("%sMesh %s {\n" % (indent, mesh.name))
    out.append("%s%d;\n" % (i2, len(mesh.positions)))
    out.append(_list([_floats(p) + ";" for p in mesh.positions], i2))
    out.append("%s%d;\n" % (i2, len(faces)))
    out.append(_list(faces, i2))
    out.append("%sMeshNormals {\n%s%d;\n" % (i2, i3, len(mesh.normals)))
    out.append(_list([_floats(n) + ";" for n in mesh.normals], i3))
    out.append("%s%d;\n" % (i3, len(faces)))
    out.append(_list(faces, i3))
    out.append("%s}\n" % i2)
    if mesh.uvs is not None:
        out.append("%sMeshTextureCoords {\n%s%d;\n" % (i2, i3, len(mesh.uvs)))
        out.append(_list([_floats(uv) + ";" for uv in mesh.uvs], i3))
        out.append("%s}\n" % i2)
    out.append("%sMeshMaterialList {\n%s%d;\n%s%d;\n" % (i2, i3, len(mesh.materials), i3, len(faces)))
    out.append(",\n".join("%s%d" % (i3, m) for m in mesh.face_materials) + ";\n")
    for m in mesh.materials:
        i4 = i3 + " "
        out.append("%sMaterial {\n" % i3)
        out.append("%s%s;;\n%s%s;\n" % (i4, _floats(m.diffuse), i4, number(m.power)))
        out.append("%s%s;;\n%s%s;;\n" % (i4, _floats(m.specular), i4, _floats(m.emissive)))
        if m.texture:
            out.append('%sTextureFilename {\n%s "%s";\n%s}\n' % (i4, i4, m.texture, i4))
        out.append("%s}\n" % i3)
    out.append("%s}\n" % i2)
    out.append("%s}\n" % indent)


def _write_track(out, track):
    out.append(" Animation {\n  { %s }\n" % track.frame)
    rotations = _continuous(track.rotations)
    stored = [(t, (q[3], -q[0], -q[1], -q[2])) for t, q in rotations]
    for key_type, keys in ((0, stored), (1, track.scales), (2, track.positions)):
        if keys:
            times = [t for t, _ in keys]
            assert times == sorted(set(times)), "key times of %s must rise" % track.frame
            out.append("  AnimationKey {\n   %d;\n   %d;\n" % (key_type, len(keys)))
            out.append(_list(["%d;%d;%s;;" % (t, len(v), _floats(v, ",")) for t, v in keys], "   "))
            out.append("  }\n")
    out.append(" }\n")


def _continuous(rotations):
    """Quaternion signs chosen so that neighbouring keys never differ by more
    than half a turn in quaternion space (interpolation takes the short way
    whether or not the reader checks)."""
    out = []
    for t, q in rotations:
        if out and sum(a * b for a, b in zip(out[-1][1], q)) < 0.0:
            q = tuple(-c for c in q)
        out.append((t, tuple(q)))
    return out

# ---------------------------------------------------------------- reader

TOKEN = re.compile(r'\s+|//[^\n]*|#[^\n]*|(?P<str>"[^"]*")|(?P<guid><[^>]*>)'
                   r'|(?P<num>-?\d+(\.\d*)?([eE][-+]?\d+)?)|(?P<name>[A-Za-z_][A-Za-z0-9_\-]*)|(?P<punct>[{};,])')


class XObject:
    def __init__(self, template, name):
        self.template = template
        self.name = name
        self.data = []
        self.children = []
        self.references = []


def parse(text):
    if not text.startswith("xof 0303txt 0032"):
        raise ValueError("not a text X file")
    tokens = []
    pos = 16
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m:
            raise ValueError("bad character at %d" % pos)
        pos = m.end()
        for kind in ("str", "guid", "num", "name", "punct"):
            if m.group(kind) is not None:
                tokens.append((kind, m.group(kind)))
    objects, index = [], 0
    while index < len(tokens):
        obj, index = _parse_object(tokens, index)
        objects.append(obj)
    return objects


def _parse_object(tokens, i):
    kind, template = tokens[i]
    if kind != "name":
        raise ValueError("expected a template name, got %r" % template)
    i += 1
    name = ""
    if tokens[i][0] == "name":
        name = tokens[i][1]
        i += 1
    if tokens[i] != ("punct", "{"):
        raise ValueError("expected { after %s" % template)
    i += 1
    obj = XObject(template, name)
    while tokens[i] != ("punct", "}"):
        kind, value = tokens[i]
        if kind == "name":
            child, i = _parse_object(tokens, i)
            obj.children.append(child)
        elif (kind, value) == ("punct", "{"):
            if tokens[i + 1][0] != "name" or tokens[i + 2] != ("punct", "}"):
                raise ValueError("bad reference in %s" % template)
            obj.references.append(tokens[i + 1][1])
            i += 3
        elif kind == "num":
            obj.data.append(float(value) if any(c in value for c in ".eE") else int(value))
            i += 1
        elif kind == "str":
            obj.data.append(value[1:-1])
            i += 1
        else:
            i += 1
    return obj, i + 1


class LoadedMesh:
    def __init__(self, obj):
        d = obj.data
        self.name = obj.name
        n = d[0]
        self.positions = [tuple(d[1 + 3 * k: 4 + 3 * k]) for k in range(n)]
        self.faces, _ = _faces(d, 1 + 3 * n)
        self.normals = None
        self.uvs = None
        self.materials = []
        self.face_materials = []
        for child in obj.children:
            cd = child.data
            if child.template == "MeshNormals":
                m = cd[0]
                self.normals = [tuple(cd[1 + 3 * k: 4 + 3 * k]) for k in range(m)]
                self.normal_faces, _ = _faces(cd, 1 + 3 * m)
            elif child.template == "MeshTextureCoords":
                self.uvs = [tuple(cd[1 + 2 * k: 3 + 2 * k]) for k in range(cd[0])]
            elif child.template == "MeshMaterialList":
                count, nfaces = cd[0], cd[1]
                self.face_materials = cd[2:2 + nfaces]
                for mat in child.children:
                    md = mat.data
                    texture = [c.data[0] for c in mat.children if c.template == "TextureFilename"]
                    self.materials.append({"diffuse": tuple(md[0:4]), "power": md[4], "specular": tuple(md[5:8]),
                                           "emissive": tuple(md[8:11]), "texture": texture[0] if texture else None})
                if len(self.materials) != count:
                    raise ValueError("mesh %s lists %d materials, holds %d" % (self.name, count, len(self.materials)))

    def vertex_bytes(self):
        return 12 + (12 if self.normals is not None else 0) + (8 if self.uvs is not None else 0)


def _faces(d, i):
    count = d[i]
    i += 1
    faces = []
    for _ in range(count):
        n = d[i]
        faces.append(tuple(d[i + 1:i + 1 + n]))
        i += 1 + n
    return faces, i


class LoadedFrame:
    def __init__(self, name, parent):
        self.name = name
        self.parent = parent
        self.matrix = IDENTITY
        self.meshes = []
        self.rotations, self.scales, self.positions = [], [], []

    @property
    def animated(self):
        return bool(self.rotations or self.scales or self.positions)


class LoadedModel:
    """What the game's loader keeps of a file: frames in pre-order with their
    meshes, and the keys attached to frames by name."""

    def __init__(self, text):
        self.frames = []
        self.dropped_tracks = []
        for obj in parse(text):
            if obj.template == "Frame":
                self._frame(obj, None)
            elif obj.template == "AnimationSet":
                for anim in obj.children:
                    self._animation(anim)
            elif obj.template != "Header":
                raise ValueError("unexpected top-level %s" % obj.template)

    def _frame(self, obj, parent):
        frame = LoadedFrame(obj.name, parent)
        self.frames.append(frame)
        for child in obj.children:
            if child.template == "FrameTransformMatrix":
                frame.matrix = tuple(float(v) for v in child.data)
            elif child.template == "Mesh":
                frame.meshes.append(LoadedMesh(child))
            elif child.template == "Frame":
                self._frame(child, frame)

    def _animation(self, anim):
        target = next((f for f in self.frames if anim.references and f.name == anim.references[0]), None)
        if target is None:
            self.dropped_tracks.append(anim.references[0] if anim.references else "")
            return
        for key in anim.children:
            d = key.data
            key_type, count = d[0], d[1]
            keys, i = [], 2
            for _ in range(count):
                t, n = d[i], d[i + 1]
                keys.append((t, tuple(float(v) for v in d[i + 2:i + 2 + n])))
                i += 2 + n
            if key_type == 0:
                target.rotations += [(t, (v[1], v[2], v[3], v[0])) for t, v in keys]
            elif key_type == 1:
                target.scales += keys
            elif key_type == 2:
                target.positions += keys

    def length(self):
        times = [t for f in self.frames for keys in (f.rotations, f.scales, f.positions) for t, _ in keys]
        return max(times) if times else 0

    def meshes(self):
        return [m for f in self.frames for m in f.meshes]

    def triangles(self):
        return sum(len(m.faces) for m in self.meshes())

    def world_matrices(self, time):
        """Each frame's world transform at the given animation time, as the
        game composes them (identity model placement)."""
        local = {}
        for f in self.frames:
            if f.animated:
                s = _sample(f.scales, time, scaling_of, None) or scaling(*_rest_scale(f.matrix))
                r = _sample(f.rotations, time, None, _rotation) or IDENTITY
                t = _sample(f.positions, time, translation_of, None) or translation(*f.matrix[12:15])
                local[id(f)] = chain(s, r, t)
            else:
                local[id(f)] = f.matrix
        out = []
        for f in self.frames:
            w, p = local[id(f)], f.parent
            while p is not None:
                w = mat_mul(w, local[id(p)])
                p = p.parent
            out.append(w)
        return out


def scaling_of(v):
    return scaling(*v)


def translation_of(v):
    return translation(*v)


def _rotation(a, b, f):
    conj = lambda q: (-q[0], -q[1], -q[2], q[3])
    return rotation_quaternion(slerp(conj(a), conj(b), f))


def _sample(keys, time, vector_matrix, rotation_matrix):
    if not keys:
        return None
    period = keys[-1][0] + 1
    t = math.fmod(time, period)
    i = next((k for k, (kt, _) in enumerate(keys) if t <= kt), len(keys))
    prev = max(i - 1, 0)
    nxt = i if i < len(keys) else 0
    prev_time = keys[prev][0]
    next_time = keys[nxt][0] if i < len(keys) else prev_time + 1
    f = 0.0 if i == 0 else (t - prev_time) / (next_time - prev_time)
    a, b = keys[prev][1], keys[nxt][1]
    if rotation_matrix:
        return rotation_matrix(a, b, f)
    return vector_matrix(tuple(x + (y - x) * f for x, y in zip(a, b)))


def _rest_scale(m):
    """Scale of a frame matrix without rotation (the only kind our animated
    frames carry): the lengths of its rows."""
    return tuple(math.sqrt(m[r * 4] ** 2 + m[r * 4 + 1] ** 2 + m[r * 4 + 2] ** 2) for r in range(3))
