// The pillar generator and the layout it gives with the seed 0.
#include <gtest/gtest.h>

#include <cmath>

#include "pillar_random.h"

namespace {

TEST(PillarRandom, FirstDrawsFromSeedZero)
{
    seedPillarRandom(0);
    // From state 0 the step gives 0 * 214013 + 2531011 = 2531011, and 2531011 >> 16 is 38.
    EXPECT_EQ(nextPillarRandom(), 38);
    EXPECT_EQ(nextPillarRandom(), 7719);
    EXPECT_EQ(nextPillarRandom(), 21238);
}

TEST(PillarRandom, StateWrapsAndDrawsStayInFifteenBits)
{
    // (2^32 - 1) * 214013 + 2531011 is 2316998 modulo 2^32, and 2316998 >> 16 is 35.
    seedPillarRandom(0xFFFFFFFFu);
    EXPECT_EQ(nextPillarRandom(), 35);
    for (int i = 0; i < 10000; ++i) {
        const int draw = nextPillarRandom();
        // ASSERT ends the test at the first draw out of range, where EXPECT could repeat the
        // failure thousands of times.
        ASSERT_GE(draw, 0);
        ASSERT_LE(draw, 32767);
    }
}

TEST(PillarRandom, ReseedingRepeatsTheSequence)
{
    seedPillarRandom(12345);
    const int first = nextPillarRandom();
    // A further draw moves the state on, so the reseed has to undo more than one step.
    nextPillarRandom();
    seedPillarRandom(12345);
    EXPECT_EQ(nextPillarRandom(), first);
}

TEST(PillarLayout, KnownPillarsFromSeedZero)
{
    struct Known {
        int index;
        float x;
        float z;
        int degrees;
    };
    const Known known[] = {{0, -9.24f, 4.38f, 358}, {1, -1.26f, 7.10f, 277}, {2, -2.70f, -4.30f, 10},
                           {3, 2.24f, 7.06f, 20},   {4, -7.16f, -4.38f, 17}, {99, -6.20f, -0.50f, 62}};
    seedPillarRandom(0);
    PillarPose poses[100];
    // Poses share one random sequence, so pillar 99 comes out right only after the 99 before it
    // are drawn in order.
    for (PillarPose& pose : poses) {
        pose = nextPillarPose();
    }
    for (const Known& k : known) {
        SCOPED_TRACE(k.index);
        // Exact equality: the pose must be the same float as the literal, with no rounding
        // tolerance.
        EXPECT_EQ(poses[k.index].x, k.x);
        EXPECT_EQ(poses[k.index].z, k.z);
        EXPECT_EQ(poses[k.index].degrees, k.degrees);
    }
}

TEST(PillarLayout, EveryFootprintLiesOnTheFloorGrid)
{
    seedPillarRandom(0);
    for (int k = 0; k < 100; ++k) {
        SCOPED_TRACE(k);
        const PillarPose pose = nextPillarPose();
        // How far a 0.1 square turned by the pose reaches along x and z.
        const double radians = pose.degrees * M_PI / 180.0;
        // Half the side times |cos| + |sin|: 0.05 at 0 degrees, about 0.0707 at 45.
        const float reach = static_cast<float>(0.05 * (std::fabs(std::cos(radians)) + std::fabs(std::sin(radians))));
        EXPECT_GE(pose.x - reach, -10.0f);
        EXPECT_LE(pose.x + reach, 10.0f);
        EXPECT_GE(pose.z - reach, -10.0f);
        EXPECT_LE(pose.z + reach, 10.0f);
        // Positions along x step by 0.02 from -10, so -9.24 gives 0.76 * 50 = 38; the tolerance
        // absorbs float rounding.
        EXPECT_NEAR(std::round((pose.x + 10.0f) * 50.0f), (pose.x + 10.0f) * 50.0f, 1e-3f);
        EXPECT_GE(pose.degrees, 0);
        EXPECT_LT(pose.degrees, 360);
    }
}

}  // namespace
