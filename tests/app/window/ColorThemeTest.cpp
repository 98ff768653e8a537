// The colour table and the decision which theme is in force.
#include <gtest/gtest.h>

#include "app/window/ColorTheme.h"

namespace lw::app {
namespace {

// ThemeColors takes the dark decision as a bool and hands back the matching table; the dark
// table's page background is pinned to one exact RGB value, so a change to it shows here.
TEST(ColorTheme, TheDecisionPicksTheKitsTheme) {
  EXPECT_FALSE(ThemeColors(false).Dark);
  EXPECT_TRUE(ThemeColors(true).Dark);
  EXPECT_EQ(ThemeColors(true).PageBackground.ToRgb(), 0x181F2Au);
}

// Each row fixes one rule: cmAlwaysDark and cmNeverDark win even against the light value and high
// contrast, under cmSystem a light value of 0 means dark, high contrast forces dark, and with no
// light value and no contrast the theme stays light.
TEST(ColorTheme, DarkDecision) {
  struct Case {
    int mode;
    std::optional<uint32_t> light;
    bool contrast, dark;
  } cases[] = {
      {cmAlwaysDark, 1u, false, true},
      {cmNeverDark, 0u, true, false},
      {cmSystem, 0u, false, true},
      {cmSystem, 1u, false, false},
      {cmSystem, std::nullopt, false, false},
      {cmSystem, std::nullopt, true, true},  // high contrast
      {cmSystem, 1u, true, true},
      {7, 0u, false, true},  // an unknown mode follows the system
  };
  // Several rows share cmSystem, so a failure names only the mode, not the exact row.
  for (const Case& c : cases) EXPECT_EQ(DarkThemeInForce(c.mode, c.light, c.contrast), c.dark) << c.mode;
}

// The rows read the last argument as whether dark is in force: with cmAlwaysDark, true needs no
// change and false does.
TEST(ColorTheme, ChangeNeededOnlyWhenTheThemeDiffers) {
  EXPECT_TRUE(ColorModeChangeNeeded(true, cmSystem, false, false));
  EXPECT_FALSE(ColorModeChangeNeeded(false, cmSystem, false, false));
  EXPECT_TRUE(ColorModeChangeNeeded(false, cmSystem, true, false));
  EXPECT_FALSE(ColorModeChangeNeeded(false, cmAlwaysDark, false, true));
  EXPECT_TRUE(ColorModeChangeNeeded(false, cmAlwaysDark, false, false));
  EXPECT_TRUE(ColorModeChangeNeeded(false, cmNeverDark, false, true));
  EXPECT_FALSE(ColorModeChangeNeeded(false, cmNeverDark, true, false));
}

}  // namespace
}  // namespace lw::app
