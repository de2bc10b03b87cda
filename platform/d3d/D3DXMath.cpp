// Vector, matrix, quaternion and projection helpers (row-vector, left-handed).
#include <cmath>
#include <cstring>

#include "d3d/d3dx8.h"

// ---- D3DXVECTOR3 ---------------------------------------------------------------
D3DXVECTOR3& D3DXVECTOR3::operator+=(const D3DXVECTOR3& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}
D3DXVECTOR3& D3DXVECTOR3::operator-=(const D3DXVECTOR3& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}
D3DXVECTOR3& D3DXVECTOR3::operator*=(float f) {
    x *= f;
    y *= f;
    z *= f;
    return *this;
}
// One reciprocal is multiplied through, so f = 4 scales by 0.25, and the last bit can differ from
// three separate divisions. With f = 0 the reciprocal is infinite: non-zero components become
// infinite and zero ones NaN, so callers must rule zero out first, as D3DXVec3Normalize does.
D3DXVECTOR3& D3DXVECTOR3::operator/=(float f) { return *this *= 1.0f / f; }
D3DXVECTOR3 D3DXVECTOR3::operator-() const { return D3DXVECTOR3(-x, -y, -z); }
// The binary operators copy the left operand and run the compound operator on the temporary, so
// both operands stay unchanged and the arithmetic exists in one place.
D3DXVECTOR3 D3DXVECTOR3::operator+(const D3DXVECTOR3& v) const { return D3DXVECTOR3(*this) += v; }
D3DXVECTOR3 D3DXVECTOR3::operator-(const D3DXVECTOR3& v) const { return D3DXVECTOR3(*this) -= v; }
D3DXVECTOR3 D3DXVECTOR3::operator*(float f) const { return D3DXVECTOR3(*this) *= f; }
D3DXVECTOR3 D3DXVECTOR3::operator/(float f) const { return D3DXVECTOR3(*this) /= f; }
// Exact comparison without a tolerance: 0.0 equals -0.0, and a vector holding a NaN is not even
// equal to itself.
bool D3DXVECTOR3::operator==(const D3DXVECTOR3& v) const { return x == v.x && y == v.y && z == v.z; }
bool D3DXVECTOR3::operator!=(const D3DXVECTOR3& v) const { return !(*this == v); }
D3DXVECTOR3 operator*(float f, const D3DXVECTOR3& v) { return v * f; }

// ---- D3DXMATRIX -------------------------------------------------------------------
D3DXMATRIX::D3DXMATRIX(const float* values) { std::memcpy(m, values, sizeof(m)); }

// Values are taken row by row. With row vectors the fourth row (f41, f42, f43) is the translation.
D3DXMATRIX::D3DXMATRIX(float f11, float f12, float f13, float f14, float f21, float f22, float f23, float f24,
                       float f31, float f32, float f33, float f34, float f41, float f42, float f43, float f44)
    : D3DMATRIX{{{f11, f12, f13, f14, f21, f22, f23, f24, f31, f32, f33, f34, f41, f42, f43, f44}}} {}

// The matrix is both input and output here, which works because D3DXMatrixMultiply finishes its
// result in a local before storing it. In row-vector order, mat is applied after the transform
// already held.
D3DXMATRIX& D3DXMATRIX::operator*=(const D3DXMATRIX& mat) {
    D3DXMatrixMultiply(this, this, &mat);
    return *this;
}
D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& mat) const { return D3DXMATRIX(*this) *= mat; }
// Compares bits, not numbers: 0.0 and -0.0 count as different and identical NaNs as equal, the
// reverse of the vector comparison above.
bool D3DXMATRIX::operator==(const D3DXMATRIX& mat) const { return std::memcmp(m, mat.m, sizeof(m)) == 0; }
bool D3DXMATRIX::operator!=(const D3DXMATRIX& mat) const { return !(*this == mat); }

// ---- D3DXCOLOR ----------------------------------------------------------------------
D3DXCOLOR::D3DXCOLOR(D3DCOLOR argb)
    : r(((argb >> 16) & 0xff) / 255.0f),
      g(((argb >> 8) & 0xff) / 255.0f),
      b((argb & 0xff) / 255.0f),
      a(((argb >> 24) & 0xff) / 255.0f) {}

// Maps 0..1 to 0..255 with rounding and clamps the rest: 0.5 gives 127.5 + 0.5 = 128. The first
// test is negated so that NaN also ends up as 0; converting a NaN or a negative value to an
// unsigned integer would be undefined.
static DWORD ColorByte(float f) {
    if (!(f > 0.0f)) return 0;
    if (f >= 1.0f) return 255;
    return static_cast<DWORD>(f * 255.0f + 0.5f);
}

// Packs to 0xAARRGGBB. The clamp in ColorByte keeps each channel within its own eight bits, and
// its rounding brings back the byte a channel was unpacked from.
D3DXCOLOR::operator D3DCOLOR() const {
    return (ColorByte(a) << 24) | (ColorByte(r) << 16) | (ColorByte(g) << 8) | ColorByte(b);
}

// ---- vectors ----------------------------------------------------------------------------
float D3DXVec3Length(const D3DXVECTOR3* v) { return std::sqrt(D3DXVec3Dot(v, v)); }

float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
    return a->x * b->x + a->y * b->y + a->z * b->z;
}

// The whole product is computed before the store, so out may be a or b. Order matters: X cross Y
// gives +Z, (1,0,0) and (0,1,0) giving (0,0,1), and swapping the operands negates it.
D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
    *out = D3DXVECTOR3(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
    return out;
}

// A zero vector stays zero instead of being divided by its length; a NaN length fails the same
// test and also gives zero. For example (3,0,4) has length 5 and becomes (0.6,0,0.8). out may be
// v.
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v) {
    float length = D3DXVec3Length(v);
    *out = length > 0.0f ? *v / length : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    return out;
}

// Transforms v as the point (x,y,z,1), so the translation row counts, then divides by the
// resulting w. For matrices whose last column is 0,0,0,1, w is 1 and the division changes nothing;
// for projections it is the perspective divide, and w must not be 0.
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
    // Copies taken up front, used for w and for the three results.
    float x = v->x, y = v->y, z = v->z;
    float w = x * m->_14 + y * m->_24 + z * m->_34 + m->_44;
    *out = D3DXVECTOR3((x * m->_11 + y * m->_21 + z * m->_31 + m->_41) / w,
                       (x * m->_12 + y * m->_22 + z * m->_32 + m->_42) / w,
                       (x * m->_13 + y * m->_23 + z * m->_33 + m->_43) / w);
    return out;
}

// Transforms v as a direction (w = 0): the fourth row is left out and nothing is divided. The
// length is not restored, so a scaling matrix scales the result; surface normals under uneven
// scaling need the inverse transpose passed as m.
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
    float x = v->x, y = v->y, z = v->z;
    *out = D3DXVECTOR3(x * m->_11 + y * m->_21 + z * m->_31, x * m->_12 + y * m->_22 + z * m->_32,
                       x * m->_13 + y * m->_23 + z * m->_33);
    return out;
}

// world * view * projection, with null matrices counting as identity.
static D3DXMATRIX Combined(const D3DXMATRIX* projection, const D3DXMATRIX* view, const D3DXMATRIX* world) {
    D3DXMATRIX result;
    D3DXMatrixIdentity(&result);
    // The order of these three steps is fixed: a row vector meets the leftmost matrix first, so
    // world has to come before view and view before projection.
    if (world) result *= *world;
    if (view) result *= *view;
    if (projection) result *= *projection;
    return result;
}

// Takes a point through the combined matrix to the -1..1 range and then to pixels. Y is flipped
// because screen rows grow downwards. In a 640 by 480 viewport at the origin, clip (0,0) lands on
// (320,240) and clip y = 1 on row 0. Depth 0..1 is spread over MinZ..MaxZ.
D3DXVECTOR3* D3DXVec3Project(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DVIEWPORT8* viewport,
                             const D3DXMATRIX* projection, const D3DXMATRIX* view, const D3DXMATRIX* world) {
    D3DXMATRIX all = Combined(projection, view, world);
    D3DXVECTOR3 clip;
    D3DXVec3TransformCoord(&clip, v, &all);
    *out = D3DXVECTOR3(viewport->X + (1.0f + clip.x) * viewport->Width * 0.5f,
                       viewport->Y + (1.0f - clip.y) * viewport->Height * 0.5f,
                       viewport->MinZ + clip.z * (viewport->MaxZ - viewport->MinZ));
    return out;
}

// Undoes D3DXVec3Project step by step: pixels back to -1..1, then through the inverse of the
// combined matrix. When that matrix has no inverse it returns null and leaves out untouched. The
// viewport needs a non-zero width and height and a MaxZ different from MinZ, as all three are
// divisors.
D3DXVECTOR3* D3DXVec3Unproject(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DVIEWPORT8* viewport,
                               const D3DXMATRIX* projection, const D3DXMATRIX* view,
                               const D3DXMATRIX* world) {
    D3DXMATRIX all = Combined(projection, view, world);
    D3DXMATRIX inverse;
    if (!D3DXMatrixInverse(&inverse, nullptr, &all)) return nullptr;
    // In a viewport 640 wide at X = 0, pixel 480 gives 2 * 480 / 640 - 1 = 0.5. Y has the opposite
    // sign to undo the flip.
    D3DXVECTOR3 clip(2.0f * (v->x - viewport->X) / viewport->Width - 1.0f,
                     1.0f - 2.0f * (v->y - viewport->Y) / viewport->Height,
                     (v->z - viewport->MinZ) / (viewport->MaxZ - viewport->MinZ));
    // The divide by w inside this call is what reverses the perspective divide.
    return D3DXVec3TransformCoord(out, &clip, &inverse);
}

// ---- matrices -------------------------------------------------------------------------------
D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
    *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

// Each element is a row of a times a column of b, so the product applies a first and b second. The
// local result lets out be a or b; writing straight into out would overwrite elements still to be
// read.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
    D3DXMATRIX result;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            result.m[row][col] = a->m[row][0] * b->m[0][col] + a->m[row][1] * b->m[1][col] +
                                 a->m[row][2] * b->m[2][col] + a->m[row][3] * b->m[3][col];
    *out = result;
    return out;
}

// The local copy makes transposing in place possible.
D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m) {
    D3DXMATRIX result;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) result.m[row][col] = m->m[col][row];
    *out = result;
    return out;
}

// Cofactor expansion over the 16 elements taken as a flat array.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* mat) {
    // Element (row, col) is m[row * 4 + col]. The inv array is filled already transposed, so
    // inv[4] holds the cofactor of m[1]; only the division by the determinant is left afterwards.
    const float* m = &mat->_11;
    float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];

    // Expansion along the first row of the matrix, reusing the cofactors in the first column of
    // inv.
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Stored before the singularity test, so the caller gets the determinant even when the
    // function returns null.
    if (determinant) *determinant = det;
    // Only an exact zero or a non-finite determinant is refused; a nearly singular matrix still
    // goes through, with large elements. On refusal out is not written.
    if (det == 0.0f || !std::isfinite(det)) return nullptr;
    // The source is no longer read from here on, so out may be the same matrix as mat.
    for (float& value : inv) value /= det;
    *out = D3DXMATRIX(inv);
    return out;
}

// A zero factor makes the matrix singular, so D3DXMatrixInverse returns null for it; a negative
// factor mirrors that axis.
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz) {
    *out = D3DXMATRIX(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1);
    return out;
}

// The offset sits in the fourth row, which D3DXVec3TransformCoord adds and D3DXVec3TransformNormal
// leaves out.
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
    *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
    return out;
}

// Angles are in radians. A positive angle turns +Y towards +Z: at 90 degrees (0,1,0) becomes
// (0,0,1).
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    *out = D3DXMATRIX(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
    return out;
}

// A positive angle turns +Z towards +X, which is why the minus sign is in the first row here and
// not in the third.
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    *out = D3DXMATRIX(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
    return out;
}

// A positive angle turns +X towards +Y.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    *out = D3DXMATRIX(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

// Rotation about any axis through the origin, in the same direction as the three functions above:
// for the axis (0,0,1) the terms reduce to D3DXMatrixRotationZ. The axis may have any length but
// zero; a zero axis stays zero and leaves only cos(angle) on the diagonal.
D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle) {
    D3DXVECTOR3 v;
    D3DXVec3Normalize(&v, axis);
    float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    *out = D3DXMATRIX(t * v.x * v.x + c, t * v.x * v.y + s * v.z, t * v.x * v.z - s * v.y, 0,  //
                      t * v.x * v.y - s * v.z, t * v.y * v.y + c, t * v.y * v.z + s * v.x, 0,  //
                      t * v.x * v.z + s * v.y, t * v.y * v.z - s * v.x, t * v.z * v.z + c, 0,  //
                      0, 0, 0, 1);
    return out;
}

// Expects a unit quaternion and does not normalize it. For a quarter turn about Z, (0, 0, 0.7071,
// 0.7071), the first row is 1 - 2 * 0.5 = 0, then 2 * 0.5 = 1, then 0, so +X goes to +Y as in
// D3DXMatrixRotationZ.
D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* out, const D3DXQUATERNION* q) {
    float x = q->x, y = q->y, z = q->z, w = q->w;
    *out = D3DXMATRIX(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0,  //
                      2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0,  //
                      2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0,  //
                      0, 0, 0, 1);
    return out;
}

// Builds the inverse of the camera's placement without a general inversion: the axes stand in
// columns, which transposes the rotation, and the last row is the eye position measured along each
// axis and negated, so that eye itself maps to the origin.
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up) {
    D3DXVECTOR3 zAxis, xAxis, yAxis, direction = *at - *eye, side;
    D3DXVec3Normalize(&zAxis, &direction);
    // up cross zAxis, in this order, gives the right-hand axis: (0,1,0) cross (0,0,1) is (1,0,0).
    // up needs neither unit length nor a right angle to the view, but it must not be parallel to
    // it, or the side vector and both remaining axes become zero.
    D3DXVec3Normalize(&xAxis, D3DXVec3Cross(&side, up, &zAxis));
    // Needs no normalizing, being the product of two perpendicular unit vectors.
    D3DXVec3Cross(&yAxis, &zAxis, &xAxis);
    *out = D3DXMATRIX(xAxis.x, yAxis.x, zAxis.x, 0, xAxis.y, yAxis.y, zAxis.y, 0, xAxis.z, yAxis.z, zAxis.z,
                      0, -D3DXVec3Dot(&xAxis, eye), -D3DXVec3Dot(&yAxis, eye), -D3DXVec3Dot(&zAxis, eye), 1);
    return out;
}

// fovY is the full vertical angle in radians: 90 degrees gives yScale = 1, and an aspect of 4:3
// then gives xScale = 0.75. The 1 in the third row copies view depth into w for the later divide.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY, float aspect, float zNear, float zFar) {
    float yScale = 1.0f / std::tan(fovY * 0.5f);
    float xScale = yScale / aspect;
    // Maps zNear to 0 and zFar to 1 after the divide by w. With 1 and 101 depth is 1.01: z = 1
    // gives 1.01 - 1.01 = 0, z = 101 gives (102.01 - 1.01) / 101 = 1. The two planes must differ.
    float depth = zFar / (zFar - zNear);
    *out = D3DXMATRIX(xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, depth, 1, 0, 0, -zNear * depth, 0);
    return out;
}

// ---- quaternions -----------------------------------------------------------------------------
D3DXQUATERNION* D3DXQuaternionIdentity(D3DXQUATERNION* out) {
    *out = D3DXQUATERNION(0, 0, 0, 1);
    return out;
}

// Uses half the angle because a quaternion acts twice, from both sides, when it rotates a vector.
// A non-zero axis of any length gives a unit quaternion, as D3DXMatrixRotationQuaternion expects.
D3DXQUATERNION* D3DXQuaternionRotationAxis(D3DXQUATERNION* out, const D3DXVECTOR3* axis, float angle) {
    D3DXVECTOR3 v;
    D3DXVec3Normalize(&v, axis);
    float s = std::sin(angle * 0.5f);
    *out = D3DXQUATERNION(v.x * s, v.y * s, v.z * s, std::cos(angle * 0.5f));
    return out;
}

// Moves from q1 at t = 0 to the rotation of q2 at t = 1 at constant angular speed. Both inputs
// should be unit quaternions, since the dot product is taken as the cosine of the angle between
// them.
D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* out, const D3DXQUATERNION* q1, const D3DXQUATERNION* q2,
                                    float t) {
    float dot = q1->x * q2->x + q1->y * q2->y + q1->z * q2->z + q1->w * q2->w;
    float sign = 1.0f;
    if (dot < 0.0f) {  // the shorter way round
        // q and -q are the same rotation, so a negative dot is handled by going to -q2 instead.
        dot = -dot;
        sign = -1.0f;
    }
    float k1 = 1.0f - t, k2 = t;
    if (dot < 0.9999f) {  // nearly equal quaternions interpolate linearly
        // Below the threshold the sine is clear of zero and acos gets a value within its range.
        // From identity to a quarter turn, theta is 45 degrees; at t = 0.5 both weights are 0.3827
        // / 0.7071 = 0.5412, which gives an eighth of a turn.
        float theta = std::acos(dot);
        float s = std::sin(theta);
        k1 = std::sin((1.0f - t) * theta) / s;
        k2 = std::sin(t * theta) / s;
    }
    // The flip goes on the second weight only, so the result starts at q1 itself and may end at
    // -q2.
    k2 *= sign;
    *out = D3DXQUATERNION(k1 * q1->x + k2 * q2->x, k1 * q1->y + k2 * q2->y, k1 * q1->z + k2 * q2->z,
                          k1 * q1->w + k2 * q2->w);
    return out;
}
