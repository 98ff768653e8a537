// The layout fingerprint changes with every fact it joins and only with them.
#include <gtest/gtest.h>

#include <functional>

#include "app/window/LayoutFingerprint.h"

namespace lw::app {
namespace {

// Each lambda changes one fact of a default TLayoutFacts, and the fingerprint must then differ
// from the default one. Every new value has to differ from that fact's default, or its row proves
// nothing.
TEST(LayoutFingerprint, EveryFactCounts) {
  const TLayoutFacts base;
  const std::u16string fp = LayoutFingerprint(base);
  // Two default fact sets give the same fingerprint, so the fingerprint depends only on the facts.
  EXPECT_EQ(fp, LayoutFingerprint(TLayoutFacts{}));
  const std::function<void(TLayoutFacts&)> changes[] = {
      [](TLayoutFacts& f) { f.SearchTextLength = 3; },
      [](TLayoutFacts& f) { f.PerFileTimeout = u"4"; },
      [](TLayoutFacts& f) { f.AppMode = 2; },
      [](TLayoutFacts& f) { f.AppState = 3; },
      [](TLayoutFacts& f) { f.TextListLines = 9; },
      [](TLayoutFacts& f) { f.ResultCount = 1; },
      [](TLayoutFacts& f) { f.MainTopVisible = true; },
      [](TLayoutFacts& f) { f.DarkMode = true; },
      [](TLayoutFacts& f) { f.ColorMode = 2; },
      [](TLayoutFacts& f) { f.LimitTexts[2] = u"1 MB"; },
      [](TLayoutFacts& f) { f.ActiveTab = 4; },
      [](TLayoutFacts& f) { f.FontSizePosition = 12; },
      [](TLayoutFacts& f) { f.MonitorHeight = 1024; },
      [](TLayoutFacts& f) { f.MonitorWidth = 1280; },
      [](TLayoutFacts& f) { f.MaximiseShowsRestore = true; },
      [](TLayoutFacts& f) { f.VisibleControls = 80; },
      [](TLayoutFacts& f) { f.WindowWidth = 800; },
      [](TLayoutFacts& f) { f.WindowHeight = 600; },
      [](TLayoutFacts& f) { f.PageHeights[1] = 500; },
      [](TLayoutFacts& f) { f.JustClicked = u"chkSRUI"; },
      [](TLayoutFacts& f) { f.BoxStates = u"0110"; },
  };
  // A fresh TLayoutFacts for each change keeps the changes from adding up, and the index in the
  // message names the fact that did not count.
  for (size_t i = 0; i < std::size(changes); ++i) {
    TLayoutFacts f;
    changes[i](f);
    EXPECT_NE(LayoutFingerprint(f), fp) << "fact " << i;
  }
}

}  // namespace
}  // namespace lw::app
