// The camera rules, bit for bit, against the same rules written out one
// rounding at a time. Every intermediate below goes through a volatile, so
// no compiler, flag or CPU can keep extra precision in it, fuse two steps or
// pack two of them into one vector operation: what the program computes must
// be exactly this, on every toolchain it is built with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "camera.h"

namespace {

float rounded(double value)
{
    volatile float stored = static_cast<float>(value);
    return stored;
}

double kept(double value)
{
    volatile double stored = value;
    return stored;
}

double sinOf(float angle) { return rounded(kept(std::sin(kept(angle)))); }
double cosOf(float angle) { return rounded(kept(std::cos(kept(angle)))); }

struct Pose {
    float x;
    float z;
    float heading;
};

Pose referenceTurn(Pose pose, float delta)
{
    pose.heading = rounded(kept(kept(pose.heading) + kept(delta)));
    return pose;
}

Pose referenceStep(Pose pose, float distance)
{
    pose.x = rounded(kept(kept(pose.x) + kept(sinOf(pose.heading) * kept(distance))));
    pose.z = rounded(kept(kept(pose.z) + kept(cosOf(pose.heading) * kept(distance))));
    return pose;
}

Pose referenceDrag(Pose pose, int dx, float dy)
{
    const float heading = pose.heading;
    const double alongX = kept(kept(kept(sinOf(heading) * kept(arrowStep)) * kept(dy)) / 5.0);
    const double alongZ = kept(kept(kept(cosOf(heading) * kept(arrowStep)) * kept(dy)) / 5.0);
    pose.x = rounded(kept(kept(pose.x) + alongX));
    pose.z = rounded(kept(kept(pose.z) + alongZ));
    pose.heading = rounded(kept(kept(heading) + kept(kept(dx) / 200.0)));
    return pose;
}

enum class Rule { turn, step, drag };

struct Move {
    Rule rule;
    float amount;  // delta, distance or dy
    int dx;
};

Pose reference(const Pose& pose, const Move& move)
{
    switch (move.rule) {
    case Rule::turn:
        return referenceTurn(pose, move.amount);
    case Rule::step:
        return referenceStep(pose, move.amount);
    case Rule::drag:
        return referenceDrag(pose, move.dx, move.amount);
    }
    return pose;
}

Pose program(const Pose& pose, const Move& move)
{
    camera.x = pose.x;
    camera.z = pose.z;
    camera.heading = pose.heading;
    switch (move.rule) {
    case Rule::turn:
        turnCamera(move.amount);
        break;
    case Rule::step:
        stepCamera(move.amount);
        break;
    case Rule::drag:
        dragCamera(move.dx, move.amount);
        break;
    }
    return Pose{camera.x, camera.z, camera.heading};
}

bool sameBits(const Pose& a, const Pose& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Counts the moves where the program and the reference differ, and reports
// the first few.
int mismatches(const std::vector<std::pair<Pose, Move>>& cases)
{
    int count = 0;
    for (const auto& [pose, move] : cases) {
        const Pose want = reference(pose, move);
        const Pose got = program(pose, move);
        if (!sameBits(want, got) && ++count <= 5) {
            ADD_FAILURE() << "rule " << static_cast<int>(move.rule) << " amount " << move.amount << " dx " << move.dx
                          << " from (" << pose.x << ", " << pose.z << ", " << pose.heading << "): program (" << got.x
                          << ", " << got.z << ", " << got.heading << "), rules (" << want.x << ", " << want.z << ", "
                          << want.heading << ")";
        }
    }
    return count;
}

// The moves that input makes: arrow keys and drag steps of up to a screen's width.
Move randomMove(std::mt19937& random)
{
    switch (random() % 4) {
    case 0:
        return Move{Rule::turn, random() % 2 ? +arrowTurn : -arrowTurn, 0};
    case 1:
        return Move{Rule::step, random() % 2 ? +arrowStep : -arrowStep, 0};
    default:
        return Move{Rule::drag, static_cast<float>(static_cast<int>(random() % 4001) - 2000),
                    static_cast<int>(random() % 4001) - 2000};
    }
}

TEST(CameraExactness, AMillionRandomWalksTurnsAndDragsMatchTheRulesBitForBit)
{
    std::mt19937 random(20261216);
    std::vector<std::pair<Pose, Move>> cases;
    cases.reserve(1000000);
    Pose pose{0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 1000000; ++i) {
        if (i % 5000 == 0) {
            // Walks that start far out, where a step is a large share of an ulp.
            const float far[] = {0.0f, 3.0f, -250.5f, 1.0e4f, -7.77e5f, 8.0e6f};
            pose = Pose{far[random() % 6], far[random() % 6], far[random() % 6]};
        }
        const Move move = randomMove(random);
        cases.emplace_back(pose, move);
        pose = reference(pose, move);
    }
    EXPECT_EQ(mismatches(cases), 0);
}

// Starting points where the order and the precision of the arithmetic decide
// the result: single-precision sums, an unrounded sine or cosine, or 0.1 in
// double precision would each give another answer for every one of them.
TEST(CameraExactness, MovesThatDependOnEveryRoundingMatchTheRules)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> position(-20.0f, 20.0f);
    std::uniform_real_distribution<float> angle(-40.0f, 40.0f);
    std::vector<std::pair<Pose, Move>> cases;
    int singleSums = 0;
    int unroundedSines = 0;
    int doubleTenths = 0;
    while (singleSums < 2000 || unroundedSines < 2000 || doubleTenths < 2000) {
        const Pose pose{position(random), position(random), angle(random)};
        const Move move = randomMove(random);
        const Pose want = reference(pose, move);
        const double s = sinOf(pose.heading);
        const double exactSine = std::sin(static_cast<double>(pose.heading));
        Pose singleSum = want;
        Pose unroundedSine = want;
        Pose doubleTenth = want;
        if (move.rule == Rule::step) {
            singleSum.x = pose.x + static_cast<float>(s) * move.amount;
            unroundedSine.x = rounded(pose.x + exactSine * move.amount);
        } else if (move.rule == Rule::drag) {
            singleSum.x = pose.x + static_cast<float>(s) * arrowStep * move.amount / 5.0f;
            unroundedSine.x = rounded(pose.x + exactSine * arrowStep * move.amount / 5.0);
            doubleTenth.x = rounded(pose.x + s * 0.1 * move.amount / 5.0);
        }
        bool wanted = false;
        if (singleSum.x != want.x && singleSums < 2000) {
            ++singleSums;
            wanted = true;
        }
        if (unroundedSine.x != want.x && unroundedSines < 2000) {
            ++unroundedSines;
            wanted = true;
        }
        if (doubleTenth.x != want.x && doubleTenths < 2000) {
            ++doubleTenths;
            wanted = true;
        }
        if (wanted) {
            cases.emplace_back(pose, move);
        }
    }
    // Headings where the sine and cosine are at their extremes or tiny.
    for (const float heading : {0.0f, -0.0f, 1.0e-30f, std::numeric_limits<float>::denorm_min(), 1.5707964f, 3.1415927f,
                                -3.1415927f, 1.0e4f, 1.0e7f, 3.0e38f}) {
        for (const Move& move :
             {Move{Rule::step, +arrowStep, 0}, Move{Rule::step, -arrowStep, 0}, Move{Rule::drag, 1.0f, 1},
              Move{Rule::drag, -32768.0f, 32767}, Move{Rule::turn, +arrowTurn, 0}}) {
            cases.emplace_back(Pose{0.1f, -0.1f, heading}, move);
        }
    }
    EXPECT_EQ(mismatches(cases), 0);
}

}  // namespace
