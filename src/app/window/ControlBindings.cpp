/*
 * Builds the tables that tie each named control to one field of a settings record, then copies
 * values between the window's controls and the records by walking a table. Small templates take
 * the field as a member pointer and fill only the accessor pair their kind needs. FromControls and
 * ToControls switch on each row's kind to call that pair. Radio groups are read in two passes, so
 * the selected button's value wins over the clearing done by its unselected siblings.
 * BoundControlKind looks a control name up in both tables.
 */
#include "app/window/ControlBindings.h"

namespace lw::app {

namespace {

// The field is a template argument, not a capture, so the lambdas have no captures and convert to
// the plain function pointers of TControlBinding.
template <typename R, bool R::*F>
TControlBinding<R> Check(std::u16string_view name) {
  TControlBinding<R> b{name, ckCheck};
  b.GetFlag = [](const R& r) { return r.*F; };
  b.SetFlag = [](R& r, bool on) { r.*F = on; };
  return b;
}

// A radio button standing for the opposite of a flag (rdLogicAnd for LogicOr).
template <typename R, bool R::*F>
TControlBinding<R> RadioNot(std::u16string_view name) {
  TControlBinding<R> b{name, ckRadio};
  // Selected exactly when the flag is false. For example, LogicOr false shows rdLogicAnd on and
  // rdLogicOr off.
  b.GetFlag = [](const R& r) { return !(r.*F); };
  // Only turning the button on writes. Turning it off leaves the flag alone, because the partner
  // RadioFlag button sets the flag when it is the selected one.
  b.SetFlag = [](R& r, bool on) {
    if (on) r.*F = false;
  };
  return b;
}

// The partner of RadioNot: selected when the flag is true, and only a selection writes, setting
// the flag to true.
template <typename R, bool R::*F>
TControlBinding<R> RadioFlag(std::u16string_view name) {
  TControlBinding<R> b{name, ckRadio};
  b.GetFlag = [](const R& r) { return r.*F; };
  b.SetFlag = [](R& r, bool on) {
    if (on) r.*F = true;
  };
  return b;
}

// A radio button of a group whose field holds the value of the selected button; `None` is what
// the field holds when no button of the group is selected.
template <typename R, typename T, T R::*F, T V, T None>
TControlBinding<R> RadioValue(std::u16string_view name) {
  TControlBinding<R> b{name, ckRadio};
  b.GetFlag = [](const R& r) { return r.*F == V; };
  // Turning off resets the field to None only when it holds this button's own value, so clearing
  // an unselected sibling never erases the selected value. For example, with SizeChoice 2, turning
  // rdFileSearchBySizeSmaller (1) off leaves 2, while turning rdFileSearchBySizeLarger off makes
  // it 0.
  b.SetFlag = [](R& r, bool on) {
    if (on)
      r.*F = V;
    else if (r.*F == V)
      r.*F = None;
  };
  return b;
}

template <typename R, std::u16string R::*F>
TControlBinding<R> Text(std::u16string_view name, TControlKind kind) {
  TControlBinding<R> b{name, kind};
  b.GetText = [](const R& r) { return r.*F; };
  // The view handed over by the control does not own its characters, so it is copied into a new
  // string.
  b.SetText = [](R& r, std::u16string_view t) { r.*F = std::u16string(t); };
  return b;
}

// A track bar's position is stored in the int field as it is, with no clamping.
template <typename R, int R::*F>
TControlBinding<R> Track(std::u16string_view name) {
  TControlBinding<R> b{name, ckTrack};
  b.GetNumber = [](const R& r) { return r.*F; };
  b.SetNumber = [](R& r, int v) { r.*F = v; };
  return b;
}

using I = TSearchInputs;
using G = TGeneralSettings;

// Rows for TSearchInputs. Each radio group is listed as all of its buttons: LogicOr and
// SourceQuick as a RadioFlag/RadioNot pair, and SizeChoice as one RadioValue row for each of 1 to
// 3, with 0 meaning no size button.
const TControlBinding<I> kInputs[] = {
    Text<I, &I::Search>(u"memSearch", ckMemo),
    Text<I, &I::Ignore>(u"memIgnore", ckMemo),
    Text<I, &I::Sources>(u"memSources", ckMemo),
    Text<I, &I::Exclude>(u"memExclude", ckMemo),
    Check<I, &I::Folders>(u"chkFolders"),
    Check<I, &I::Files>(u"chkFiles"),
    Check<I, &I::Keys>(u"chkKeys"),
    Check<I, &I::Entries>(u"chkEntries"),
    RadioFlag<I, &I::LogicOr>(u"rdLogicOr"),
    RadioNot<I, &I::LogicOr>(u"rdLogicAnd"),
    RadioFlag<I, &I::SourceQuick>(u"rdSourceQuick"),
    RadioNot<I, &I::SourceQuick>(u"rdSourceCustom"),
    Check<I, &I::SizeOn>(u"chkFileSearchBySize"),
    RadioValue<I, int, &I::SizeChoice, 1, 0>(u"rdFileSearchBySizeSmaller"),
    RadioValue<I, int, &I::SizeChoice, 2, 0>(u"rdFileSearchBySizeLarger"),
    RadioValue<I, int, &I::SizeChoice, 3, 0>(u"rdFileSearchBySizeEqual"),
    Text<I, &I::SizeText>(u"edtFileSize", ckEdit),
    Check<I, &I::FilesByName>(u"chkFilesByName"),
    Check<I, &I::FilesByContent>(u"chkFilesByContent"),
    Check<I, &I::FilesByMetadata>(u"chkFilesByMetadata"),
    Check<I, &I::InsideZip>(u"chkSearchInsideZip"),
    Check<I, &I::InsideRar>(u"chkSearchInsideRar"),
    Check<I, &I::InsideDoc>(u"chkSearchInsideDoc"),
    Check<I, &I::InsideOdt>(u"chkSearchInsideOdt"),
    Check<I, &I::InsidePdf>(u"chkSearchInsidePdf"),
    Check<I, &I::InsideEpub>(u"chkSearchInsideEpub"),
    Check<I, &I::InsideTxt>(u"chkSearchInsideTxt"),
    Text<I, &I::TextFileExts>(u"edtTextFileExts", ckEdit),
    Check<I, &I::Proximity>(u"chkProximitySearch"),
    Text<I, &I::ProximityText>(u"edtProximity", ckEdit),
    Text<I, &I::Depth>(u"edtSourceDepth", ckEdit),
    Check<I, &I::NaturalChars>(u"chkNaturalChars"),
    Check<I, &I::NaturalAccents>(u"chkNaturalAccents"),
    Check<I, &I::NaturalLemmatize>(u"chkNaturalLemmatize"),
    Check<I, &I::NaturalSound>(u"chkNaturalSound"),
    Check<I, &I::NaturalSimilar>(u"chkNaturalSimilar"),
    Check<I, &I::FileType>(u"chkFileType"),
    Text<I, &I::FileExts>(u"memFileExts", ckMemo),
    Check<I, &I::EntryName>(u"chkEntryName"),
    Check<I, &I::EntryValue>(u"chkEntryValue"),
    Check<I, &I::EntryType>(u"chkEntryType"),
    Check<I, &I::RegBin>(u"chkEntryTypeRegBin"),
    Check<I, &I::RegDwr>(u"chkEntryTypeRegDwr"),
    Check<I, &I::RegQwr>(u"chkEntryTypeRegQwr"),
    Check<I, &I::RegSez>(u"chkEntryTypeRegSez"),
    Check<I, &I::RegSmz>(u"chkEntryTypeRegSmz"),
    Check<I, &I::RegStr>(u"chkEntryTypeRegStr"),
    Check<I, &I::RegLnk>(u"chkEntryTypeRegLnk"),
    Check<I, &I::RegNon>(u"chkEntryTypeRegNon"),
    Check<I, &I::AttribOn>(u"chkFileSearchByAttrib"),
    Check<I, &I::AttrH1>(u"chkFileSearchByAttribH1"),
    Check<I, &I::AttrH0>(u"chkFileSearchByAttribH0"),
    Check<I, &I::AttrR1>(u"chkFileSearchByAttribR1"),
    Check<I, &I::AttrR0>(u"chkFileSearchByAttribR0"),
    Check<I, &I::AttrS1>(u"chkFileSearchByAttribS1"),
    Check<I, &I::AttrS0>(u"chkFileSearchByAttribS0"),
    Check<I, &I::AttrA1>(u"chkFileSearchByAttribA1"),
    Check<I, &I::AttrA0>(u"chkFileSearchByAttribA0"),
};

// Rows for TGeneralSettings. DblClick falls back to dcNone when its selected value is cleared, and
// DarkMode falls back to 1 (follow the system).
const TControlBinding<G> kGeneral[] = {
    Check<G, &G::ShowSummary>(u"chkShowSummary"),
    Check<G, &G::HideBadReg>(u"chkHideBadRegHits"),
    Check<G, &G::SaveWinPos>(u"chkSaveWindowPos"),
    Check<G, &G::HideTips>(u"chkHideTips"),
    Check<G, &G::HideCounts>(u"chkHideCounts"),
    Check<G, &G::SaveSearch>(u"chkSaveSearch"),
    Check<G, &G::SaveSearchEx>(u"chkSaveSearchEx"),
    Check<G, &G::SaveIgnore>(u"chkSaveIgnore"),
    Check<G, &G::CompactTabs>(u"chkCompactTabs"),
    Check<G, &G::AutoAdmin>(u"chkAutoAdmin"),
    Check<G, &G::AutoTray>(u"chkAutoTray"),
    Check<G, &G::AutoStart>(u"chkAutoStart"),
    Check<G, &G::ScreenReaderUI>(u"chkSRUI"),
    Check<G, &G::CustomFontSize>(u"chkUseCustomFontSize"),
    Track<G, &G::CustomFontSizeEx>(u"trackFontSize"),
    Check<G, &G::NormalFrame>(u"chkUseNormalWindow"),
    Check<G, &G::NormalButtons>(u"chkUseNormalButtons"),
    Text<G, &G::MaxSeconds>(u"edtMaxSeconds", ckEdit),
    Text<G, &G::MaxResults>(u"edtMaxResults", ckEdit),
    Text<G, &G::MaxTimePerFile>(u"edtMaxTimePerFile", ckEdit),
    Text<G, &G::MaxSizeDoc>(u"edtMaxSizeDoc", ckEdit),
    Text<G, &G::MaxSizeZip>(u"edtMaxSizeZip", ckEdit),
    RadioValue<G, TDblClickChoice, &G::DblClick, dcOpenPath, dcNone>(u"rdDblOpenPath"),
    RadioValue<G, TDblClickChoice, &G::DblClick, dcOpenFile, dcNone>(u"rdDblOpenFile"),
    RadioValue<G, TDblClickChoice, &G::DblClick, dcCopy, dcNone>(u"rdDblCopy"),
    RadioFlag<G, &G::ResultsDetailed>(u"rdResultsDetailed"),
    RadioNot<G, &G::ResultsDetailed>(u"rdResultsText"),
    Check<G, &G::ResultsIcon>(u"chkResultsIcon"),
    Check<G, &G::ResultsSplitPath>(u"chkResultsSplitPath"),
    Check<G, &G::ResultsType>(u"chkResultsType"),
    Check<G, &G::ResultsSize>(u"chkResultsSize"),
    Check<G, &G::ResultsValue>(u"chkResultsValue"),
    Check<G, &G::ResultsOneRow>(u"chkResultsOneRow"),
    // A stored mode outside 1 .. 3 selects no button and keeps its value until one is chosen.
    RadioValue<G, int, &G::DarkMode, 1, 1>(u"rdDarkModeSystem"),
    RadioValue<G, int, &G::DarkMode, 2, 1>(u"rdDarkModeAlways"),
    RadioValue<G, int, &G::DarkMode, 3, 1>(u"rdDarkModeNever"),
    Text<G, &G::FilterInclude>(u"edtFilterInclude", ckEdit),
    Text<G, &G::FilterExclude>(u"edtFilterExclude", ckEdit),
};

// Copies every bound control into r in table order. Check boxes, texts and track positions
// overwrite their fields directly, and radio buttons write only through the two passes.
template <typename R>
void FromControls(std::span<const TControlBinding<R>> table, const TControlAccess& c, R& r) {
  // Radio buttons that are off first, so that the selected one of a group has the last word.
  for (const auto& b : table)
    if (b.Kind == ckRadio && !c.Checked(b.Control)) b.SetFlag(r, false);
  // Second pass: each row's kind selects which setter it calls.
  for (const auto& b : table) {
    switch (b.Kind) {
      case ckCheck:
        b.SetFlag(r, c.Checked(b.Control));
        break;
      case ckRadio:
        // An unchecked radio button was already handled in the first pass, so it is skipped here.
        if (c.Checked(b.Control)) b.SetFlag(r, true);
        break;
      case ckEdit:
      case ckMemo:
        b.SetText(r, c.Text(b.Control));
        break;
      case ckTrack:
        b.SetNumber(r, c.Position(b.Control));
        break;
    }
  }
}

// Writes r into the controls. Every radio button is set on or off explicitly from its own GetFlag,
// so a group ends up showing exactly the buttons whose value the record holds.
template <typename R>
void ToControls(std::span<const TControlBinding<R>> table, const R& r, TControlAccess& c) {
  for (const auto& b : table) {
    switch (b.Kind) {
      case ckCheck:
      case ckRadio:
        c.SetChecked(b.Control, b.GetFlag(r));
        break;
      case ckEdit:
      case ckMemo:
        c.SetText(b.Control, b.GetText(r));
        break;
      case ckTrack:
        c.SetPosition(b.Control, b.GetNumber(r));
        break;
    }
  }
}

}  // namespace

// The tables are static arrays, so these spans stay valid for the whole run.
std::span<const TControlBinding<TSearchInputs>> SearchInputBindings() { return kInputs; }
std::span<const TControlBinding<TGeneralSettings>> GeneralSettingBindings() { return kGeneral; }

void ControlsToInputs(const TControlAccess& c, TSearchInputs& in) { FromControls(SearchInputBindings(), c, in); }
void InputsToControls(const TSearchInputs& in, TControlAccess& c) { ToControls(SearchInputBindings(), in, c); }
void ControlsToGeneral(const TControlAccess& c, TGeneralSettings& g) { FromControls(GeneralSettingBindings(), c, g); }
void GeneralToControls(const TGeneralSettings& g, TControlAccess& c) { ToControls(GeneralSettingBindings(), g, c); }

// Searches kInputs first, then kGeneral, and stops at the first match. A name present in both
// tables takes its kind from kInputs.
bool BoundControlKind(std::u16string_view control, TControlKind& kind) {
  for (const auto& b : kInputs)
    if (b.Control == control) return kind = b.Kind, true;
  for (const auto& b : kGeneral)
    if (b.Control == control) return kind = b.Kind, true;
  return false;
}

}  // namespace lw::app
