"""Low-poly polygon parts and the builders the models are made of (boxes,
prisms, lathes, extrusions, wings, spheres), plus the step that turns a part
into indexed mesh data.

A polygon lists its corners so that the usual cross product (b - a) x (c - a)
points out of the solid; that is the side the device draws when it culls
counter-clockwise faces.
"""
import math

from model_maths import (add, basis, centroid, chain, cross, dot, length, lerp, mirrors, normalize, polygon_normal,
                         scale, scaling, sub, transform_normal, transform_point, translation)

# ---------------------------------------------------------------- materials and parts


class Material:
    """A surface: diffuse colour with alpha, specular colour and power,
    emissive colour, and optionally one of the game's texture files, mapped
    with uv_scale texture repeats per model unit."""

    def __init__(self, diffuse, emissive=(0.0, 0.0, 0.0), specular=(0.0, 0.0, 0.0), power=0.0,
                 texture=None, uv_scale=1.0):
        self.diffuse = tuple(diffuse) + ((1.0,) if len(diffuse) == 3 else ())
        self.emissive = tuple(emissive)
        self.specular = tuple(specular)
        self.power = power
        self.texture = texture
        self.uv_scale = uv_scale

    def key(self):
        return (self.diffuse, self.emissive, self.specular, self.power, self.texture, self.uv_scale)

    def glowing(self, glow):
        """The same surface lit from within: the broken twins' pieces."""
        emissive = tuple(min(1.0, e + glow * d) for e, d in zip(self.emissive, self.diffuse))
        return Material(self.diffuse, emissive, self.specular, self.power, self.texture, self.uv_scale)


class Poly:
    def __init__(self, points, material, uvs=None, smooth=False, normals=None):
        self.points = [tuple(float(c) for c in p) for p in points]
        self.material = material
        self.uvs = uvs
        self.smooth = smooth
        self.normals = normals


class Part:
    """A bag of polygons that becomes one mesh."""

    def __init__(self, polys=None):
        self.polys = list(polys or [])

    def add(self, points, material, uvs=None, smooth=False, normals=None):
        self.polys.append(Poly(points, material, uvs, smooth, normals))
        return self

    def extend(self, *parts):
        for part in parts:
            self.polys.extend(part.polys)
        return self

    def transformed(self, m):
        flip = mirrors(m)
        out = Part()
        for p in self.polys:
            points = [transform_point(q, m) for q in p.points]
            normals = [transform_normal(n, m) for n in p.normals] if p.normals else None
            uvs = p.uvs
            if flip:
                points.reverse()
                normals = normals[::-1] if normals else None
                uvs = uvs[::-1] if uvs else None
            out.polys.append(Poly(points, p.material, uvs, p.smooth, normals))
        return out

    def mirrored_x(self):
        """This part and its mirror image across the x = 0 plane."""
        return Part(self.polys).extend(self.transformed(scaling(-1.0, 1.0, 1.0)))


def oriented(points, outward):
    """The corners in the order whose normal points along outward."""
    return points if dot(polygon_normal(points), outward) >= 0.0 else points[::-1]

# ---------------------------------------------------------------- builders


def box(center, size, material, smooth=False):
    """Axis-aligned box."""
    hx, hy, hz = size[0] / 2.0, size[1] / 2.0, size[2] / 2.0
    cx, cy, cz = center
    return extrude([(cx - hx, cy - hy), (cx + hx, cy - hy), (cx + hx, cy + hy), (cx - hx, cy + hy)],
                   cz - hz, cz + hz, material, smooth=smooth)


def extrude(profile, z0, z1, material, scale1=1.0, offset1=(0.0, 0.0), cap_material=None, smooth=False):
    """A prism: the profile (x, y points, any winding, simple polygon) swept
    along z from z0 to z1; the far end may be scaled and shifted (a taper)."""
    area = sum(p[0] * q[1] - q[0] * p[1] for p, q in zip(profile, profile[1:] + profile[:1]))
    ring = profile if area > 0 else profile[::-1]  # counter-clockwise in x, y
    near = [(x, y, z0) for x, y in ring]
    far = [(x * scale1 + offset1[0], y * scale1 + offset1[1], z1) for x, y in ring]
    part = Part()
    cap = cap_material or material
    part.add(oriented(near, (0.0, 0.0, -1.0)), cap)
    part.add(oriented(far, (0.0, 0.0, 1.0)), cap)
    for i in range(len(ring)):
        j = (i + 1) % len(ring)
        quad = [near[i], near[j], far[j], far[i]]
        edge = sub(near[j], near[i])
        outward = (edge[1], -edge[0], 0.0)  # right of a counter-clockwise edge
        part.add(oriented(quad, outward), material, smooth=smooth)
    return part


def prism_between(a, b, profile, material, cap_material=None, twist_up=(0.0, 0.0, -1.0), taper=1.0):
    """A prism whose axis runs from point a to point b; the profile lies in
    the plane across the axis (its y towards twist_up)."""
    axis = sub(b, a)
    n = length(axis)
    z_axis = scale(axis, 1.0 / n)
    up = twist_up if abs(dot(normalize(twist_up), z_axis)) < 0.99 else (1.0, 0.0, 0.0)
    x_axis = normalize(cross(up, z_axis))
    y_axis = cross(z_axis, x_axis)
    return extrude(profile, 0.0, n, material, scale1=taper, cap_material=cap_material).transformed(
        basis(x_axis, y_axis, z_axis, a))


def lathe(profile, segments, material, smooth=True, closed=False, cap_material=None):
    """Surface of revolution about the y axis. profile: (radius, y) points
    with the solid on the left-hand side when walking along them in the
    (radius, y) plane (an outer surface runs from bottom to top). Ends with
    radius 0 close to a point; other open ends get flat caps. closed joins
    the last point back to the first (rings)."""
    part = Part()
    points = profile + profile[:1] if closed else profile
    angles = [2.0 * math.pi * k / segments for k in range(segments + 1)]
    rings = [[(r * math.cos(a), y, r * math.sin(a)) for a in angles] for r, y in points]
    for i in range(len(points) - 1):
        r0, y0 = points[i]
        r1, y1 = points[i + 1]
        if abs(r1 - r0) + abs(y1 - y0) < 1e-12:
            continue
        for k in range(segments):
            a, b = rings[i][k], rings[i][k + 1]
            c, d = rings[i + 1][k + 1], rings[i + 1][k]
            corners = [a, b, c, d]
            if r0 < 1e-9:
                corners = [a, c, d]
            elif r1 < 1e-9:
                corners = [a, b, d]
            mid = 2.0 * math.pi * (k + 0.5) / segments
            radial = (math.cos(mid), 0.0, math.sin(mid))
            outward = add(scale(radial, y1 - y0), (0.0, -(r1 - r0), 0.0))
            part.add(oriented(corners, outward), material, smooth=smooth)
    if not closed:
        cap = cap_material or material
        for index, other in ((0, 1), (len(points) - 1, len(points) - 2)):
            r, y = points[index]
            if r > 1e-9:
                outward = (0.0, 1.0 if y > points[other][1] else -1.0, 0.0)
                part.add(oriented(rings[index][:segments], outward), cap)
    return part


def sphere(center, radius, material, segments=8, rings=6, smooth=True, stretch=(1.0, 1.0, 1.0)):
    profile = [(radius * math.sin(math.pi * i / rings), -radius * math.cos(math.pi * i / rings))
               for i in range(rings + 1)]
    profile[0] = (0.0, profile[0][1])
    profile[-1] = (0.0, profile[-1][1])
    return lathe(profile, segments, material, smooth=smooth).transformed(
        chain(scaling(*stretch), translation(*center)))


def icosphere(radius, material, subdivisions=1):
    t = (1.0 + math.sqrt(5.0)) / 2.0
    verts = [normalize(v) for v in [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t),
                                    (0, -1, -t), (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]]
    faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2),
             (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5),
             (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    tris = [tuple(verts[i] for i in f) for f in faces]
    for _ in range(subdivisions):
        finer = []
        for a, b, c in tris:
            ab, bc, ca = normalize(lerp(a, b, 0.5)), normalize(lerp(b, c, 0.5)), normalize(lerp(c, a, 0.5))
            finer += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
        tris = finer
    part = Part()
    for tri in tris:
        points = [scale(p, radius) for p in tri]
        part.add(oriented(points, centroid(points)), material)
    return part


def wing(root_front, root_back, tip_front, tip_back, thickness, material, edge_material=None):
    """A flat wing panel: root and tip chords given as points in the model
    (the panel's plane is roughly z = const); thickness tapers to 40 % at the tip."""
    upper_off = (0.0, 0.0, -thickness / 2.0)
    lower_off = (0.0, 0.0, thickness / 2.0)
    tip_up = (0.0, 0.0, -thickness * 0.2)
    tip_lo = (0.0, 0.0, thickness * 0.2)
    top = [add(root_front, upper_off), add(tip_front, tip_up), add(tip_back, tip_up), add(root_back, upper_off)]
    bottom = [add(root_front, lower_off), add(tip_front, tip_lo), add(tip_back, tip_lo), add(root_back, lower_off)]
    part = Part()
    edge = edge_material or material
    part.add(oriented(top, (0.0, 0.0, -1.0)), material)
    part.add(oriented(bottom, (0.0, 0.0, 1.0)), material)
    solid_centre = centroid(top + bottom)
    for i in range(4):
        j = (i + 1) % 4
        quad = [top[i], top[j], bottom[j], bottom[i]]
        part.add(oriented(quad, sub(centroid(quad), solid_centre)), edge)
    return part


# ---------------------------------------------------------------- mesh data


class MeshData:
    """Indexed triangles ready for the file: one normal and (when any
    material is textured) one texture coordinate per vertex, faces sorted by
    material."""

    def __init__(self, name, positions, normals, uvs, faces, face_materials, materials):
        self.name = name
        self.positions = positions
        self.normals = normals
        self.uvs = uvs
        self.faces = faces
        self.face_materials = face_materials
        self.materials = materials


def box_uv(point, normal, uv_scale):
    """Texture coordinates projected along the normal's main axis."""
    ax = max(range(3), key=lambda i: abs(normal[i]))
    u_axis, v_axis = {0: (1, 2), 1: (0, 2), 2: (0, 1)}[ax]
    return (point[u_axis] * uv_scale, -point[v_axis] * uv_scale)


def build_mesh(name, part):
    """Flat polygons get vertices of their own; smooth ones share vertices
    (by position and material) with averaged normals."""
    materials, material_index = [], {}
    for p in part.polys:
        if p.material.key() not in material_index:
            material_index[p.material.key()] = len(materials)
            materials.append(p.material)
    textured = any(m.texture for m in materials)
    smooth_normals = {}
    for p in part.polys:
        if p.smooth and not p.normals:
            n = polygon_normal(p.points)
            area = length(_area_vector(p.points))
            for q in p.points:
                key = (_key(q), material_index[p.material.key()])
                smooth_normals[key] = add(smooth_normals.get(key, (0.0, 0.0, 0.0)), scale(n, area))
    positions, normals, uvs, faces, face_materials = [], [], [], [], []
    shared = {}
    order = sorted(range(len(part.polys)), key=lambda i: material_index[part.polys[i].material.key()])
    for index in order:
        p = part.polys[index]
        mat = material_index[p.material.key()]
        flat_normal = polygon_normal(p.points)
        corner_ids = []
        for k, q in enumerate(p.points):
            if p.normals:
                n = normalize(p.normals[k])
            elif p.smooth:
                n = normalize(smooth_normals[(_key(q), mat)])
            else:
                n = flat_normal
            uv = p.uvs[k] if p.uvs else box_uv(q, flat_normal, p.material.uv_scale)
            share_key = (_key(q), mat, _key(uv + (0.0,))) if p.smooth else None
            if share_key is not None and share_key in shared:
                corner_ids.append(shared[share_key])
                continue
            positions.append(q)
            normals.append(n)
            uvs.append(uv)
            corner_ids.append(len(positions) - 1)
            if share_key is not None:
                shared[share_key] = corner_ids[-1]
        for k in range(1, len(corner_ids) - 1):
            tri = (corner_ids[0], corner_ids[k], corner_ids[k + 1])
            if len(set(tri)) == 3 and length(cross(sub(positions[tri[1]], positions[tri[0]]),
                                                   sub(positions[tri[2]], positions[tri[0]]))) > 1e-10:
                faces.append(tri)
                face_materials.append(mat)
    return MeshData(name, positions, normals, uvs if textured else None, faces, face_materials, materials)


def broken_twin(mesh, max_edge, glow):
    """The break-apart copy of a mesh: the same surface as separate triangles
    with vertices of their own (position and flat normal only), large
    triangles split so the pieces are of similar size, materials glowing."""
    positions, normals, faces, face_materials = [], [], [], []
    for tri, mat in zip(mesh.faces, mesh.face_materials):
        for piece in _split([mesh.positions[i] for i in tri], max_edge):
            n = normalize(cross(sub(piece[1], piece[0]), sub(piece[2], piece[0])))
            base = len(positions)
            positions.extend(piece)
            normals.extend([n, n, n])
            faces.append((base, base + 1, base + 2))
            face_materials.append(mat)
    materials = [Material(m.diffuse, m.emissive, m.specular, m.power).glowing(glow) for m in mesh.materials]
    return MeshData(mesh.name, positions, normals, None, faces, face_materials, materials)


def _split(tri, max_edge):
    a, b, c = tri
    edges = [(length(sub(b, a)), 0), (length(sub(c, b)), 1), (length(sub(a, c)), 2)]
    longest, which = max(edges)
    if longest <= max_edge:
        return [tri]
    # Halve the longest edge; both halves keep the corner order (winding).
    if which == 0:
        m = lerp(a, b, 0.5)
        halves = [(a, m, c), (m, b, c)]
    elif which == 1:
        m = lerp(b, c, 0.5)
        halves = [(a, b, m), (a, m, c)]
    else:
        m = lerp(c, a, 0.5)
        halves = [(a, b, m), (m, b, c)]
    return [piece for half in halves for piece in _split(half, max_edge)]


def _area_vector(points):
    total = (0.0, 0.0, 0.0)
    for k in range(1, len(points) - 1):
        total = add(total, cross(sub(points[k], points[0]), sub(points[k + 1], points[0])))
    return scale(total, 0.5)


def _key(p):
    return tuple(round(c, 4) for c in p)
