#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Math.h"

namespace {

using eng::Quat;

bool SameBits(const Quat& a, const Quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A turn about z alone takes a shortcut; it must give the full composition's quaternion to the
// bit, signed zeros included, since saved state hashes are made of what follows from it.
TEST(QuatEuler, TurnAboutZAloneIsTheFullCompositionToTheBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float cases[] = {0.0f,   -0.0f,   1.0f,   -1.0f,  45.0f,   90.0f,      -90.0f, 179.999f,
                           180.0f, -180.0f, 360.0f, 1e-30f, -1e-30f, 12345.678f, inf,    -inf};
    for (const float z : cases) {
        for (const float xy : {0.0f, -0.0f}) {
            const float hz = z * (3.14159265358979323846f / 180.0f) * 0.5f;
            const Quat qx{std::sin(xy), 0, 0, std::cos(xy)};
            const Quat qz{0, 0, std::sin(hz), std::cos(hz)};
            const Quat qy{0, std::sin(xy), 0, std::cos(xy)};
            const Quat full = qy * qx * qz;
            EXPECT_TRUE(SameBits(Quat::Euler(xy, xy, z), full)) << "z " << z << " x,y " << xy;
        }
    }
    const Quat turned = Quat::Euler(0, 0, 90);
    EXPECT_NEAR(turned.EulerZ(), 90.0f, 1e-4f);
    EXPECT_NEAR((turned * eng::Vec3{1, 0, 0}).y, 1.0f, 1e-6f);
}

}  // namespace
