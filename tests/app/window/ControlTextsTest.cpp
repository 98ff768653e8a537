// The window's text table against the built-in translation data.
#include <gtest/gtest.h>

#include <set>

#include "app/settings/Translations.h"
#include "app/window/ControlBindings.h"
#include "app/window/ControlTexts.h"
#include "support/U16.h"

namespace lw::app {
namespace {

TEST(ControlTexts, EveryKeyHasItsEnglishTextInTheData) {
  ASSERT_NE(LoadLanguage(u"English"), llMissing);
  std::set<std::u16string_view> names;
  for (const TControlText& t : ControlTexts()) {
    EXPECT_TRUE(names.insert(t.Control).second) << test::N(t.Control);
    if (t.Key.empty()) continue;
    // A sentinel as the English default shows whether the data holds the key; the data's text
    // is the table's, formatted as every looked-up text is.
    EXPECT_EQ(Translate(u"\u0001", t.Key), Translate(t.English, u"")) << test::N(t.Control) << " " << test::N(t.Key);
  }
}

TEST(ControlTexts, TranslatedCaptionsFollowTheLanguageAndHeadingsEndInAColon) {
  ASSERT_NE(LoadLanguage(u"German"), llMissing);
  const TControlText* start = FindControlText(u"btnStart");
  ASSERT_NE(start, nullptr);
  EXPECT_NE(ControlCaption(*start), u"Start search");
  const TControlText* heading = FindControlText(u"lblSearchTerms");
  ASSERT_NE(heading, nullptr);
  EXPECT_TRUE(ControlCaption(*heading).ends_with(u":"));
  EXPECT_NE(ControlCaption(*heading), u"Search terms:");
  const TControlText* reg = FindControlText(u"chkEntryTypeRegSz");
  EXPECT_EQ(reg, nullptr);
  EXPECT_EQ(ControlCaption(*FindControlText(u"chkEntryTypeRegSez")), u"REG_SZ");  // never translated
  ASSERT_NE(LoadLanguage(u"English"), llMissing);
}

TEST(ControlTexts, EveryBoundCheckAndRadioHasACaption) {
  for (const auto& b : SearchInputBindings())
    if (b.Kind == ckCheck || b.Kind == ckRadio) EXPECT_NE(FindControlText(b.Control), nullptr) << test::N(b.Control);
  for (const auto& b : GeneralSettingBindings())
    if (b.Kind == ckCheck || b.Kind == ckRadio) EXPECT_NE(FindControlText(b.Control), nullptr) << test::N(b.Control);
}

}  // namespace
}  // namespace lw::app
