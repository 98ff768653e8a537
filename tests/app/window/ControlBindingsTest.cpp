// The binding table between page controls and the settings model, round trip and coverage.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>

#include "app/settings/SettingsKeys.h"
#include "app/window/ControlBindings.h"
#include "support/U16.h"

namespace lw::app {
namespace {

// Controls as a map of names, standing in for the window.
class TFakeControls : public TControlAccess {
 public:
  // count() guards at(), so an unknown name reads as unchecked without adding an entry to the
  // const map.
  bool Checked(std::u16string_view c) const override {
    return Flags.count(std::u16string(c)) && Flags.at(std::u16string(c));
  }
  void SetChecked(std::u16string_view c, bool on) override { Flags[std::u16string(c)] = on; }
  // An unknown control reads as empty text, matching an untouched edit.
  std::u16string Text(std::u16string_view c) const override {
    auto it = Texts.find(std::u16string(c));
    return it == Texts.end() ? std::u16string() : it->second;
  }
  void SetText(std::u16string_view c, std::u16string_view t) override { Texts[std::u16string(c)] = std::u16string(t); }
  // An unknown control reads as position 0.
  int Position(std::u16string_view c) const override {
    auto it = Numbers.find(std::u16string(c));
    return it == Numbers.end() ? 0 : it->second;
  }
  void SetPosition(std::u16string_view c, int p) override { Numbers[std::u16string(c)] = p; }

  // One map per kind of control, keyed by the control's name, so each binding's writes can be read
  // back by name.
  std::map<std::u16string, bool> Flags;
  std::map<std::u16string, std::u16string> Texts;
  std::map<std::u16string, int> Numbers;
};

// Search inputs with a value in every field, so a binding that is missing or wired to the wrong
// field breaks the round trip for at least one of them.
TSearchInputs UnusualInputs() {
  TSearchInputs in;
  // A two-line search with CR LF must pass through a text control unchanged.
  in.Search = u"alpha\r\nbeta";
  in.Ignore = u"temp";
  in.Sources = u"C:\\data\\";
  in.Exclude = u"C:\\data\\old\\";
  in.Folders = false;
  in.Entries = false;
  in.LogicOr = false;
  in.SourceQuick = false;
  in.SizeOn = true;
  in.SizeChoice = 3;
  in.SizeText = u"10 MB";
  in.FilesByName = false;
  in.FilesByContent = in.FilesByMetadata = true;
  in.InsideZip = in.InsidePdf = in.InsideTxt = true;
  in.TextFileExts = u"txt, md";
  in.Proximity = true;
  in.ProximityText = u"5";
  in.Depth = u"3";
  in.NaturalAccents = in.NaturalSound = true;
  in.FileType = true;
  in.FileExts = u"jpg, png";
  in.EntryValue = false;
  in.EntryType = true;
  in.RegDwr = in.RegLnk = false;
  in.AttribOn = true;
  in.AttrH1 = in.AttrR0 = in.AttrA0 = true;
  return in;
}

// General settings with a value in every field, used with the defaults for the round trip below.
TGeneralSettings UnusualGeneral() {
  TGeneralSettings g;
  g.ShowSummary = false;
  g.SaveWinPos = g.HideTips = g.SaveSearchEx = g.CompactTabs = g.AutoTray = g.ScreenReaderUI = true;
  g.CustomFontSize = true;
  g.CustomFontSizeEx = 13;
  g.NormalButtons = true;
  g.MaxSeconds = u"60";
  g.MaxResults = u"500";
  g.MaxSizeZip = u"1 GB";
  g.DblClick = dcCopy;
  g.ResultsDetailed = false;
  g.ResultsSplitPath = false;
  g.ResultsOneRow = true;
  // DarkMode as a plain number; the radio group must map it to a button and back.
  g.DarkMode = 3;
  g.FilterInclude = u"rep";
  return g;
}

// Runs once with the defaults and once with the unusual record, so a field that only round-trips
// by luck at its default value is caught.
TEST(ControlBindings, InputsRoundTripThroughTheControls) {
  for (const TSearchInputs& in : {TSearchInputs{}, UnusualInputs()}) {
    TFakeControls c;
    InputsToControls(in, c);
    TSearchInputs back;
    // The target starts out different from the source, so equality proves ControlsToInputs wrote
    // these fields rather than leaving them alone.
    back.SizeChoice = 2;  // overwritten by the controls
    back.LogicOr = !in.LogicOr;
    ControlsToInputs(c, back);
    EXPECT_EQ(back, in);
  }
}

TEST(ControlBindings, GeneralSettingsRoundTripThroughTheControls) {
  for (const TGeneralSettings& g : {TGeneralSettings{}, UnusualGeneral()}) {
    TFakeControls c;
    GeneralToControls(g, c);
    TGeneralSettings back;
    back.DblClick = dcOpenPath;
    back.DarkMode = 2;
    // SaveFilters has no control, so ControlsToGeneral must leave it alone; copying it in first
    // lets the whole records compare equal.
    back.SaveFilters = g.SaveFilters;  // not a control
    ControlsToGeneral(c, back);
    EXPECT_EQ(back, g);
  }
}

TEST(ControlBindings, RadioGroups) {
  TFakeControls c;
  TGeneralSettings g;
  // dcNone is the value that selects no button of the double-click group.
  g.DblClick = dcNone;  // a stored 7: no button selected
  g.DarkMode = 7;
  GeneralToControls(g, c);
  EXPECT_FALSE(c.Checked(u"rdDblOpenPath") || c.Checked(u"rdDblOpenFile") || c.Checked(u"rdDblCopy"));
  EXPECT_FALSE(c.Checked(u"rdDarkModeSystem") || c.Checked(u"rdDarkModeAlways") || c.Checked(u"rdDarkModeNever"));
  TGeneralSettings back;
  ControlsToGeneral(c, back);
  // With no double-click button selected, reading the controls gives dcNone.
  EXPECT_EQ(back.DblClick, dcNone);
  back.DarkMode = 7;
  ControlsToGeneral(c, back);
  // The dark-mode group, unlike the double-click group, keeps an out-of-range stored value when
  // none of its buttons is selected.
  EXPECT_EQ(back.DarkMode, 7);  // no button stands for it: kept
  c.SetChecked(u"rdDarkModeAlways", true);
  ControlsToGeneral(c, back);
  // rdDarkModeAlways reads back as 2.
  EXPECT_EQ(back.DarkMode, 2);
  // With the default settings the detailed results button is selected and the text one is not.
  EXPECT_TRUE(c.Checked(u"rdResultsDetailed"));
  EXPECT_FALSE(c.Checked(u"rdResultsText"));
  c.SetChecked(u"rdResultsDetailed", false);
  c.SetChecked(u"rdResultsText", true);
  ControlsToGeneral(c, back);
  EXPECT_FALSE(back.ResultsDetailed);
}

// Changes one control as a user could: a radio button that is off is selected (the selected ones
// of the table go off); one that is on already cannot be changed by itself (false).
template <typename R>
bool Toggle(std::u16string_view name, TControlKind kind, TFakeControls& c, std::span<const TControlBinding<R>> table) {
  // Returns false only for a radio button that is already on; the callers then skip that binding,
  // since it has no change to make.
  switch (kind) {
    case ckCheck:
      c.SetChecked(name, !c.Checked(name));
      return true;
    case ckRadio:
      if (c.Checked(name)) return false;
      // Clears the selected buttons whose first six characters match the new one, e.g.
      // "rdDarkModeSystem" and "rdDarkModeNever" both start "rdDark", then selects the new button.
      for (const auto& b : table)
        if (b.Kind == ckRadio && c.Checked(b.Control)) {
          // Only the radio buttons of the same group: they share the start of their name.
          if (b.Control.substr(0, 6) == name.substr(0, 6)) c.SetChecked(b.Control, false);
        }
      c.SetChecked(name, true);
      return true;
    case ckTrack:
      // Any position other than the one written for the defaults would do; 17 is assumed to be
      // such a value.
      c.SetPosition(name, 17);
      return true;
    default:
      // Any other kind of control is treated as holding text.
      c.SetText(name, u"changed");
      return true;
  }
}

// A control name may appear only once across both tables, because insert fails on a duplicate.
TEST(ControlBindings, EveryControlOnceAndEveryBindingLive) {
  std::set<std::u16string> names;
  for (const auto& b : SearchInputBindings()) EXPECT_TRUE(names.insert(std::u16string(b.Control)).second);
  for (const auto& b : GeneralSettingBindings()) EXPECT_TRUE(names.insert(std::u16string(b.Control)).second);
  // Changing one control changes the record: no row of the table is dead.
  for (const auto& b : SearchInputBindings()) {
    TFakeControls c;
    InputsToControls(TSearchInputs{}, c);
    // Each pass starts from a fresh fake filled with the defaults, so the change below is the only
    // difference.
    if (!Toggle(b.Control, b.Kind, c, SearchInputBindings())) continue;
    TSearchInputs in;
    ControlsToInputs(c, in);
    EXPECT_FALSE(in == TSearchInputs{}) << test::N(b.Control);
  }
  for (const auto& b : GeneralSettingBindings()) {
    TFakeControls c;
    GeneralToControls(TGeneralSettings{}, c);
    if (!Toggle(b.Control, b.Kind, c, GeneralSettingBindings())) continue;
    TGeneralSettings g;
    ControlsToGeneral(c, g);
    EXPECT_FALSE(g == TGeneralSettings{}) << test::N(b.Control);
  }
}

TEST(ControlBindings, EveryControlTheSettingsKeysFeedIsBound) {
  // A Feeds value counts as a control only if it starts with a control prefix and has no space or
  // slash, e.g. "chkFiles" passes and "chkFiles / chkFolders" does not.
  auto isControl = [](std::u16string_view feeds) {
    for (std::u16string_view p : {u"chk", u"rd", u"edt", u"mem", u"track"})
      if (feeds.starts_with(p) && feeds.find_first_of(u" /") == std::u16string_view::npos) return true;
    return false;
  };
  int checked = 0;
  for (const TSettingKey* k : AllSettingKeys()) {
    if (!isControl(k->Feeds)) continue;
    TControlKind kind;
    // BoundControlKind must find a binding for every control that a settings key feeds.
    EXPECT_TRUE(BoundControlKind(k->Feeds, kind)) << test::N(k->Name) << " feeds " << test::N(k->Feeds);
    ++checked;
  }
  for (const TSettingKey* k : SavedSearchSlotKeys()) {
    if (!isControl(k->Feeds)) continue;
    TControlKind kind;
    EXPECT_TRUE(BoundControlKind(k->Feeds, kind)) << test::N(k->Name) << " feeds " << test::N(k->Feeds);
    ++checked;
  }
  // The lower bound makes sure the prefix filter matched a real number of keys and did not pass by
  // checking almost none.
  EXPECT_GT(checked, 80);
}

}  // namespace
}  // namespace lw::app
