/*
 * Compares applyEase with a table of reference values for each listed curve: a quarter and half of
 * the way, the two ends, and progress beyond them. Each row becomes a test of its own, named after
 * its curve.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/tween/Ease.h"

namespace {

using engine::applyEase;
using engine::Ease;

struct EaseCase {
    Ease ease;
    const char* name;
    // The eased value at progress 0.25. It may leave the range 0 to 1, as InBack does with about
    // -0.064: only progress is clamped, not the result.
    float atQuarter;
    float atHalf;
};

std::ostream& operator<<(std::ostream& out, const EaseCase& c) { return out << c.name; }

// Reference values worked out by hand from each curve's usual definition.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f},
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f},
    {Ease::InCubic, "InCubic", 0.015625f, 0.125f},
    {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f},
    {Ease::InSine, "InSine", 0.0761205f, 0.2928932f},
    {Ease::OutSine, "OutSine", 0.3826834f, 0.7071068f},
    {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f},
    {Ease::InBack, "InBack", -0.0641366f, -0.0876975f},
    {Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f},
    {Ease::InOutBack, "InOutBack", -0.0996818f, 0.5f},
};

class EaseCurves : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurves, RunFromZeroToOneThroughTheirReferencePoints) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(applyEase(c.ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(applyEase(c.ease, 1.0f), 1.0f);
    // The table's values are rounded to about seven decimals, hence a tolerance here.
    EXPECT_NEAR(applyEase(c.ease, 0.25f), c.atQuarter, 1e-5f);
    EXPECT_NEAR(applyEase(c.ease, 0.5f), c.atHalf, 1e-5f);
    // Progress outside the tween is clamped to its ends.
    EXPECT_FLOAT_EQ(applyEase(c.ease, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(applyEase(c.ease, 1.5f), 1.0f);
}

// GoogleTest needs these names to be unique and free of spaces and punctuation, so a new row's
// name must be too.
INSTANTIATE_TEST_SUITE_P(All, EaseCurves, ::testing::ValuesIn(kCases),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
