// The D3DX maths against values worked out by hand: row vectors, left-handed.
#include <gtest/gtest.h>

#include <cmath>

#include "d3d/d3dx8.h"

namespace {

// Checks the matrix, quaternion, vector and colour functions against results that can be worked
// out by hand. Most tests build a matrix, send a point through Transform and compare the outcome
// within a small tolerance, since the maths is done in floats. The functions return their output
// pointer, which lets a test dereference a call in place. Some matrices are filled inside one
// check and used again by a later one, so the order of lines within a test matters.
const float HALF_PI = 1.57079633f;
// Also the sine and cosine of 45 degrees, which is how it enters the quaternion of a quarter turn
// and the tilted camera below.
const float A = 0.70710678f;  // 1 / sqrt(2)

// Walks the sixteen floats in row order from _11, so it relies on them lying next to each other in
// the struct.
void ExpectMatrixNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR((&actual._11)[i], (&expected._11)[i], 1e-5f) << "element " << i;
}

void ExpectVectorNear(const D3DXVECTOR3& actual, float x, float y, float z, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

// Treats v as (x, y, z, 1) and divides the result by its w. Translations therefore take effect,
// and points sent through a projection come back already divided.
D3DXVECTOR3 Transform(const D3DXVECTOR3& v, const D3DXMATRIX& m) {
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &v, &m);
    return out;
}

TEST(D3DXMathTest, RotationsTurnTheAxesLeftHanded) {
    D3DXMATRIX m;
    // With row vectors (1, 0, 0) picks out the first row, (cos, sin, 0), which is (0, 1, 0) for a
    // quarter turn. A transposed matrix would give (0, -1, 0).
    ExpectVectorNear(Transform(D3DXVECTOR3(1, 0, 0), *D3DXMatrixRotationZ(&m, HALF_PI)), 0, 1, 0);
    ExpectVectorNear(Transform(D3DXVECTOR3(0, 1, 0), *D3DXMatrixRotationX(&m, HALF_PI)), 0, 0, 1);
    ExpectVectorNear(Transform(D3DXVECTOR3(0, 0, 1), *D3DXMatrixRotationY(&m, HALF_PI)), 1, 0, 0);

    D3DXMATRIX byAxis, byZ;
    D3DXVECTOR3 axis(0, 0, 2);  // normalised first
    D3DXMatrixRotationAxis(&byAxis, &axis, HALF_PI);
    // Fills byZ as well, which the quaternion check below compares against.
    ExpectMatrixNear(byAxis, *D3DXMatrixRotationZ(&byZ, HALF_PI));

    D3DXQUATERNION q;
    D3DXMATRIX byQuaternion;
    D3DXQuaternionRotationAxis(&q, &axis, HALF_PI);
    // A quaternion holds half the angle: sin 45 degrees on the axis and cos 45 degrees in w. The
    // axis of length 2 must not double z.
    EXPECT_NEAR(q.z, A, 1e-6f);
    EXPECT_NEAR(q.w, A, 1e-6f);
    ExpectMatrixNear(*D3DXMatrixRotationQuaternion(&byQuaternion, &q), byZ);
}

TEST(D3DXMathTest, MultiplyAppliesTheLeftMatrixFirstAndMayWriteOverAnInput) {
    D3DXMATRIX translate, rotate, both;
    D3DXMatrixTranslation(&translate, 1, 0, 0);
    D3DXMatrixRotationZ(&rotate, HALF_PI);
    D3DXMatrixMultiply(&both, &translate, &rotate);
    // The origin moves to (1, 0, 0) and is then turned to (0, 1, 0). In the other order it would
    // end at (1, 0, 0).
    ExpectVectorNear(Transform(D3DXVECTOR3(0, 0, 0), both), 0, 1, 0);  // moved, then turned
    ExpectMatrixNear(translate * rotate, both);

    // The product has to be complete before the output is written, or later elements would be
    // computed from overwritten ones.
    D3DXMatrixMultiply(&translate, &translate, &rotate);  // out is an input
    ExpectMatrixNear(translate, both);

    D3DXMATRIX scale;
    D3DXMatrixScaling(&scale, 2, 3, 4);
    ExpectVectorNear(Transform(D3DXVECTOR3(1, 1, 1), scale), 2, 3, 4);
}

TEST(D3DXMathTest, InverseUndoesAndSingularMatricesHaveNone) {
    D3DXMATRIX scale, translate, rotate;
    D3DXMatrixScaling(&scale, 2, 3, 4);
    D3DXMatrixTranslation(&translate, 1, 2, 3);
    D3DXMatrixRotationY(&rotate, 0.7f);
    D3DXMATRIX m = scale * rotate * translate, inverse, identity;
    float determinant = 0;
    ASSERT_NE(D3DXMatrixInverse(&inverse, &determinant, &m), nullptr);
    // The scaling gives 2 * 3 * 4 = 24; rotation and translation each have determinant 1.
    EXPECT_NEAR(determinant, 24.0f, 1e-3f);
    ExpectMatrixNear(m * inverse, *D3DXMatrixIdentity(&identity));

    D3DXMATRIX flat;
    D3DXMatrixScaling(&flat, 1, 0, 1);
    // A zero scale on y makes the determinant 0, so null comes back. The determinant pointer may
    // be null too.
    EXPECT_EQ(D3DXMatrixInverse(&inverse, nullptr, &flat), nullptr);
}

TEST(D3DXMathTest, LookAtPutsTheEyeAtTheOriginLookingDownZ) {
    // The game's default camera: eye (0, 3, -3) looking at the origin.
    D3DXVECTOR3 eye(0, 3, -3), at(0, 0, 0), up(0, 1, 0);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    // Forward is (0, -A, A), up is (0, A, A) and right is (1, 0, 0); they stand in the columns.
    // The last row holds the eye's distance to the origin, sqrt(18) = 6 * A, about 4.24.
    ExpectMatrixNear(view, D3DXMATRIX(1, 0, 0, 0, 0, A, -A, 0, 0, A, A, 0, 0, 0, 3 * 2 * A, 1));
    ExpectVectorNear(Transform(eye, view), 0, 0, 0);
    ExpectVectorNear(Transform(at, view), 0, 0, 3 * 2 * A);  // straight ahead
}

TEST(D3DXMathTest, PerspectiveMapsNearToZeroAndFarToOne) {
    D3DXMATRIX p;
    D3DXMatrixPerspectiveFovLH(&p, HALF_PI, 2.0f, 1.0f, 11.0f);
    // cot(fov / 2) = 1; x scaled by 1 / aspect; depth 11/10 (z - 1).
    ExpectMatrixNear(p, D3DXMATRIX(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.1f, 1, 0, 0, -1.1f, 0));
    // x is 2 * 0.5 = 1, y is 1, w is z = 1 and depth is 1.1 - 1.1 = 0. At z = 11 below, depth is
    // (12.1 - 1.1) / 11 = 1.
    ExpectVectorNear(Transform(D3DXVECTOR3(2, 1, 1), p), 1, 1, 0);
    ExpectVectorNear(Transform(D3DXVECTOR3(0, 0, 11), p), 0, 0, 1);
}

TEST(D3DXMathTest, ProjectGivesScreenPixelsAndUnprojectReturnsThePoint) {
    D3DVIEWPORT8 viewport = {0, 0, 640, 480, 0.0f, 1.0f};
    D3DXMATRIX projection, world;
    D3DXMatrixPerspectiveFovLH(&projection, HALF_PI, 2.0f, 1.0f, 11.0f);
    D3DXMatrixTranslation(&world, 0, 0, 5);
    D3DXVECTOR3 screen, point(0, 0, 1);
    // World point (0, 0, 6): the centre, depth (6 * 1.1 - 1.1) / 6.
    D3DXVec3Project(&screen, &point, &viewport, &projection, nullptr, &world);
    ExpectVectorNear(screen, 320, 240, 5.5f / 6.0f);
    // (2, 1) at depth 1 is the top-right corner of the near plane.
    point = D3DXVECTOR3(2, 1, -4);
    // The world matrix moves z from -4 to 1, the near plane. Screen y runs downwards, so the top
    // edge is row 0.
    D3DXVec3Project(&screen, &point, &viewport, &projection, nullptr, &world);
    ExpectVectorNear(screen, 640, 0, 0);

    D3DXVECTOR3 back, far(100, 400, 0.75f);
    D3DXVec3Unproject(&back, &far, &viewport, &projection, nullptr, &world);
    D3DXVec3Project(&screen, &back, &viewport, &projection, nullptr, &world);
    // Looser than the default, as the rounding of both directions adds up.
    ExpectVectorNear(screen, 100, 400, 0.75f, 1e-3f);
    point = D3DXVECTOR3(1.5f, -0.5f, 2.0f);
    D3DXVec3Project(&screen, &point, &viewport, &projection, nullptr, &world);
    D3DXVec3Unproject(&back, &screen, &viewport, &projection, nullptr, &world);
    ExpectVectorNear(back, 1.5f, -0.5f, 2.0f, 1e-3f);
}

TEST(D3DXMathTest, SlerpTakesTheShorterArc) {
    D3DXQUATERNION identity, quarter, half, out;
    D3DXVECTOR3 z(0, 0, 1);
    D3DXQuaternionIdentity(&identity);
    D3DXQuaternionRotationAxis(&quarter, &z, HALF_PI);
    D3DXQuaternionRotationAxis(&half, &z, HALF_PI / 2);
    D3DXQuaternionSlerp(&out, &identity, &quarter, 0.5f);
    // Halfway to 90 degrees is a turn of 45, whose quaternion has z = sin 22.5 and w = cos 22.5
    // degrees.
    EXPECT_NEAR(out.z, half.z, 1e-5f);
    EXPECT_NEAR(out.w, half.w, 1e-5f);

    D3DXQUATERNION negated(-quarter.x, -quarter.y, -quarter.z, -quarter.w);  // the same turn
    // The dot product with the identity is negative here, so without a sign flip the blend would
    // go the long way round.
    D3DXQuaternionSlerp(&out, &identity, &negated, 0.5f);
    EXPECT_NEAR(std::fabs(out.z), half.z, 1e-5f);
    EXPECT_NEAR(std::fabs(out.w), half.w, 1e-5f);
    // Either sign of the whole quaternion is accepted above, but z and w must agree in sign;
    // opposite signs would mean a turn of -45 degrees.
    EXPECT_GT(out.z * out.w, 0.0f);

    D3DXQuaternionSlerp(&out, &identity, &quarter, 1.0f);
    EXPECT_NEAR(out.z, quarter.z, 1e-5f);
}

TEST(D3DXMathTest, VectorHelpers) {
    D3DXVECTOR3 a(1, 0, 0), b(0, 1, 0), out;
    ExpectVectorNear(*D3DXVec3Cross(&out, &a, &b), 0, 0, 1);
    D3DXVECTOR3 v(3, 4, 0), zero(0, 0, 0);
    EXPECT_FLOAT_EQ(D3DXVec3Length(&v), 5.0f);
    ExpectVectorNear(*D3DXVec3Normalize(&out, &v), 0.6f, 0.8f, 0);
    // A zero vector stays zero instead of becoming NaN from a division by its length.
    ExpectVectorNear(*D3DXVec3Normalize(&out, &zero), 0, 0, 0);

    D3DXMATRIX translate;
    D3DXMatrixTranslation(&translate, 5, 5, 5);
    ExpectVectorNear(*D3DXVec3TransformNormal(&out, &v, &translate), 3, 4, 0);  // directions do not move
    // Alpha 0.5 * 255 = 127.5 rounds up to 0x80 and green 0.25 * 255 = 63.75 to 0x40; red is cut
    // to 0xFF and blue to 0.
    EXPECT_EQ(static_cast<D3DCOLOR>(D3DXCOLOR(1.5f, 0.25f, -1.0f, 0.5f)), 0x80FF4000u);  // clamped
}

}  // namespace
