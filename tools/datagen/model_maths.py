"""Vector, row-vector matrix and quaternion maths for the models and their animations.

Conventions: left-handed world, row vectors (p' = p * M, so in A * B the
transform A applies first).
"""
import math

# ---------------------------------------------------------------- vectors


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalize(a):
    n = length(a)
    return (0.0, 0.0, 0.0) if n == 0.0 else scale(a, 1.0 / n)


def lerp(a, b, f):
    return tuple(x + (y - x) * f for x, y in zip(a, b))


def polygon_normal(points):
    """Newell's normal: robust for any planar or nearly planar polygon."""
    nx = ny = nz = 0.0
    for i, p in enumerate(points):
        q = points[(i + 1) % len(points)]
        nx += (p[1] - q[1]) * (p[2] + q[2])
        ny += (p[2] - q[2]) * (p[0] + q[0])
        nz += (p[0] - q[0]) * (p[1] + q[1])
    # Newell's sum follows the right-handed rule; our outward side is the
    # cross product (b - a) x (c - a), which is the same vector.
    return normalize((nx, ny, nz))


def centroid(points):
    n = float(len(points))
    return (sum(p[0] for p in points) / n, sum(p[1] for p in points) / n, sum(p[2] for p in points) / n)

# ---------------------------------------------------------------- matrices
# 4 x 4 as a tuple of 16 floats, row after row, in the device's row-vector order.


IDENTITY = (1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0)


def mat_mul(a, b):
    return tuple(sum(a[r * 4 + k] * b[k * 4 + c] for k in range(4)) for r in range(4) for c in range(4))


def chain(*matrices):
    out = IDENTITY
    for m in matrices:
        out = mat_mul(out, m)
    return out


def translation(x, y, z):
    return (1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, x, y, z, 1.0)


def scaling(x, y=None, z=None):
    y = x if y is None else y
    z = x if z is None else z
    return (x, 0.0, 0.0, 0.0, 0.0, y, 0.0, 0.0, 0.0, 0.0, z, 0.0, 0.0, 0.0, 0.0, 1.0)


def rotation_x(a):
    c, s = math.cos(a), math.sin(a)
    return (1.0, 0.0, 0.0, 0.0, 0.0, c, s, 0.0, 0.0, -s, c, 0.0, 0.0, 0.0, 0.0, 1.0)


def rotation_y(a):
    c, s = math.cos(a), math.sin(a)
    return (c, 0.0, -s, 0.0, 0.0, 1.0, 0.0, 0.0, s, 0.0, c, 0.0, 0.0, 0.0, 0.0, 1.0)


def rotation_z(a):
    c, s = math.cos(a), math.sin(a)
    return (c, s, 0.0, 0.0, -s, c, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0)


def basis(x_axis, y_axis, z_axis, origin=(0.0, 0.0, 0.0)):
    """The matrix that maps the unit axes onto the given axes and origin."""
    return x_axis + (0.0,) + y_axis + (0.0,) + z_axis + (0.0,) + tuple(origin) + (1.0,)


def look_at_world(eye, at, up):
    """World matrix of a camera at eye looking at at: the inverse of a
    left-handed look-at view."""
    z_axis = normalize(sub(at, eye))
    x_axis = normalize(cross(up, z_axis))
    y_axis = cross(z_axis, x_axis)
    return basis(x_axis, y_axis, z_axis, eye)


def transform_point(p, m):
    return (p[0] * m[0] + p[1] * m[4] + p[2] * m[8] + m[12],
            p[0] * m[1] + p[1] * m[5] + p[2] * m[9] + m[13],
            p[0] * m[2] + p[1] * m[6] + p[2] * m[10] + m[14])


def transform_normal(n, m):
    """Normals of rigid and uniformly or axis-scaled parts: inverse-transpose
    of the 3 x 3 part, which for our scalings is the part with 1/scale."""
    inv = invert3(m)
    return normalize((n[0] * inv[0] + n[1] * inv[1] + n[2] * inv[2],
                      n[0] * inv[3] + n[1] * inv[4] + n[2] * inv[5],
                      n[0] * inv[6] + n[1] * inv[7] + n[2] * inv[8]))


def invert3(m):
    a, b, c = m[0], m[1], m[2]
    d, e, f = m[4], m[5], m[6]
    g, h, i = m[8], m[9], m[10]
    det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g)
    return ((e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det,
            (f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det,
            (d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det)


def mirrors(m):
    """True when the matrix turns the solid inside out (negative determinant)."""
    a, b, c, d, e, f, g, h, i = m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g) < 0.0

# ---------------------------------------------------------------- quaternions
# (x, y, z, w) in the device's order; rotation_quaternion matches the
# device's matrix of a quaternion.


def quaternion_of(m):
    """Quaternion whose rotation matrix is the 3 x 3 part of m (orthonormal)."""
    m11, m12, m13 = m[0], m[1], m[2]
    m21, m22, m23 = m[4], m[5], m[6]
    m31, m32, m33 = m[8], m[9], m[10]
    trace = m11 + m22 + m33
    if trace > 0.0:
        s = math.sqrt(trace + 1.0) * 2.0
        return ((m23 - m32) / s, (m31 - m13) / s, (m12 - m21) / s, 0.25 * s)
    if m11 > m22 and m11 > m33:
        s = math.sqrt(1.0 + m11 - m22 - m33) * 2.0
        return (0.25 * s, (m12 + m21) / s, (m13 + m31) / s, (m23 - m32) / s)
    if m22 > m33:
        s = math.sqrt(1.0 + m22 - m11 - m33) * 2.0
        return ((m12 + m21) / s, 0.25 * s, (m23 + m32) / s, (m31 - m13) / s)
    s = math.sqrt(1.0 + m33 - m11 - m22) * 2.0
    return ((m13 + m31) / s, (m23 + m32) / s, 0.25 * s, (m12 - m21) / s)


def rotation_quaternion(q):
    x, y, z, w = q
    return (1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0.0,
            2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0.0,
            2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0.0,
            0.0, 0.0, 0.0, 1.0)


def slerp(a, b, f):
    d = sum(x * y for x, y in zip(a, b))
    if d < 0.0:
        b, d = tuple(-x for x in b), -d
    if d > 0.9995:
        out = tuple(x + (y - x) * f for x, y in zip(a, b))
    else:
        theta = math.acos(d)
        sa, sb = math.sin((1 - f) * theta), math.sin(f * theta)
        out = tuple((x * sa + y * sb) / math.sin(theta) for x, y in zip(a, b))
    n = math.sqrt(sum(x * x for x in out))
    return tuple(x / n for x in out)
