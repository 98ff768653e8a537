// The layout refresh (UI_Responsive): visibility of dependent controls, the settings interplay
// and chrome options, sizes and fonts, captions, and the layout of every list; the resize timer;
// the click and edit handlers that ask for it.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "app/settings/Translations.h"
#include "app/window/ColorTheme.h"
#include "app/window/ControlTexts.h"
#include "app/window/LayoutFingerprint.h"
#include "app/window/MainForm_win.h"
#include "app/window/ProductInfo.h"
#include "app/window/WindowMetrics.h"
#include "core/Responsive.h"
#include "engine/FastStringCaseUtils.h"
#include "platform/Platform.h"
#include "platform/WinText.h"
#include "widgets/Fonts_win.h"
#include "widgets/LayoutProps_win.h"

namespace lw::app {

namespace {

int LineCount(const std::u16string& text) {
  if (TrimText(text).empty()) return 0;
  return static_cast<int>(SplitLines(text).size());
}

void Show(HWND h, bool visible) {
  if (!h) return;
  const bool now = (GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) != 0;
  if (now == visible) return;
  if (widgets::TControl* c = widgets::TControl::FromHandle(h))
    c->SetVisible(visible);
  else
    ShowWindow(h, visible ? SW_SHOWNA : SW_HIDE);
}

const char16_t* const kTargetTypes[] = {u"chkFolders", u"chkFiles", u"chkKeys", u"chkEntries"};
const char16_t* const kRegTypes[] = {u"chkEntryTypeRegSez", u"chkEntryTypeRegStr", u"chkEntryTypeRegSmz",
                                     u"chkEntryTypeRegLnk", u"chkEntryTypeRegNon", u"chkEntryTypeRegDwr",
                                     u"chkEntryTypeRegQwr", u"chkEntryTypeRegBin"};
const char16_t* const kFilterTypes[] = {u"chkFilterShowFolders", u"chkFilterShowFiles", u"chkFilterShowEntries",
                                        u"chkFilterShowKeys"};
const char16_t* const kFileTypeBoxes[ftCount] = {u"chkFileTypeText",    u"chkFileTypeCode",  u"chkFileTypeDocuments",
                                                 u"chkFileTypeImages",  u"chkFileTypeAudio", u"chkFileTypeVideo",
                                                 u"chkFileTypeArchives"};
const std::pair<const char16_t*, const char16_t*> kAttribPairs[] = {
    {u"chkFileSearchByAttribH1", u"chkFileSearchByAttribH0"},
    {u"chkFileSearchByAttribR1", u"chkFileSearchByAttribR0"},
    {u"chkFileSearchByAttribS1", u"chkFileSearchByAttribS0"},
    {u"chkFileSearchByAttribA1", u"chkFileSearchByAttribA0"},
};

template <size_t N>
bool InGroup(const char16_t* const (&group)[N], std::u16string_view name) {
  for (const char16_t* n : group)
    if (name == n) return true;
  return false;
}

}  // namespace

// ---- the refresh ----

void TMainForm::ScheduleResponsive() { StartTimer(tmrResponsive, 1000); }

// Gathers every fact a layout depends on (text lengths, limits, mode and state, theme, tab, font
// slider, monitor and window size, page heights, shown controls, box states) into one string.
// UI_Responsive skips a pass when the string equals the one stored after the last pass.
std::u16string TMainForm::CurrentFingerprint(std::u16string_view justClicked) const {
  TLayoutFacts f;
  f.SearchTextLength = Text(u"memSearch").size();
  f.PerFileTimeout = Text(u"edtMaxTimePerFile");
  f.AppMode = FFolders.FAppMode;
  f.AppState = FAppState;
  f.TextListLines = LineCount(Text(u"memResultsList"));
  f.MainTopVisible = pnlMainTop && pnlMainTop->Visible();
  f.DarkMode = FUI_DarkMode;
  f.ColorMode = FUI_ColorMode;
  f.LimitTexts = {Text(u"edtMaxSeconds"), Text(u"edtMaxResults"), Text(u"edtMaxSizeDoc"), Text(u"edtMaxSizeZip")};
  f.ActiveTab = FActivePage;
  f.FontSizePosition = Position(u"trackFontSize");
  const TScreenFacts s = QueryScreenFacts(FHwnd);
  f.MonitorHeight = s.MonitorWorkHeight;
  f.MonitorWidth = s.MonitorWidth;
  f.MaximiseShowsRestore = MaximiseShowsRestore();
  // Shown within the window, whether the window itself is shown yet or not: the window's first
  // show changes nothing that a layout depends on.
  int visible = 0;
  std::u16string boxes;
  // Box states are one character per check-button kit control, in the iteration order of
  // FControls: three boxes with the second unchecked give "101".
  for (const auto& [name, e] : FControls) {
    if (widgets::ShownWithItsParents(e.Hwnd, FHwnd)) ++visible;
    if (auto* b = dynamic_cast<widgets::TZynCheckButtonBase*>(e.Kit)) boxes += b->Checked() ? u'1' : u'0';
  }
  f.VisibleControls = visible;
  f.BoxStates = boxes;
  const TRect w = WindowRect();
  f.WindowWidth = w.Width;
  f.WindowHeight = w.Height;
  // Index 0, 1 and 2 stand for the search, ignore and settings pages. A page without a scroll page
  // counts as height 0.
  for (int i = 0; i < 3; ++i) {
    const TPage p = i == 0 ? pgSearch : i == 1 ? pgIgnore : pgSettings;
    f.PageHeights[i] = FScrollPages[p] ? FScrollPages[p]->Height() : 0;
  }
  // The clicked name is part of the string. A click on a different control therefore always runs a
  // pass, while a repeated click that changed nothing does not.
  f.JustClicked = std::u16string(justClicked);
  return LayoutFingerprint(f);
}

void TMainForm::UI_Responsive(bool force, std::u16string_view justClicked) {
  // Skips during a colour change, on re-entry, before settings are loaded, before the first tab
  // exists and after the form is killed. FInResponsive guards against handlers that SetChecked or
  // SetText may trigger during the pass.
  if (FInColorChange || FInResponsive || !FSettingsLoaded || !FTabs[0] || FKilled) return;
  // A hidden window or a forced call always runs the pass; otherwise an unchanged fingerprint ends
  // it here.
  if (!force && !FHidden && CurrentFingerprint(justClicked) == FLastResponsiveState) return;
  FInResponsive = true;
  // No message is pumped (a translation lookup would) while the controls are being placed: a
  // paint now would show a half-placed page, and the pass would take that much longer.
  lw::TResponsiveHold hold;
  widgets::TChildListScope childLists;
  {
    // Every change below reaches the lists only when it changes something, so a refresh that
    // finds everything as it was moves no window.
    ApplyDependentVisibility();
    ApplyInterplay(justClicked);
    // Runs a second time because the interplay may check or uncheck boxes that visibility depends
    // on.
    ApplyDependentVisibility();
    // force also refits the fonts of kit controls, which otherwise change only when the font size
    // does.
    ApplySizesAndFonts(force);
    std::u16string caption(kProductName);
    // The screen reader box appends a translated suffix to the product name.
    // SetWindowTextIfChanged leaves the caption alone when it already matches.
    if (Checked(u"chkSRUI")) caption += u" - " + Translate(u"Screen reader mode", u"Lookwise.screen-reader-mode");
    SetWindowTextIfChanged(FHwnd, caption);
    UpdateChangeTracking();
    UpdateTabCaptions();
    UpdateSearchButtons();
    UpdateProcessPriority();
  }
  // Runs after sizes and fonts are applied, so the wrapped labels are measured in their new font
  // and width.
  LayoutPages();
  // Taken after the pass, so the next call compares against the state this pass produced. A
  // fingerprint taken before the pass would differ at once and cause another pass.
  FLastResponsiveState = CurrentFingerprint(justClicked);
  ++FLayoutCount;
  FInResponsive = false;
}

// ---- dependent visibility ----

void TMainForm::ApplyDependentVisibility() {
  // Every decision below reads the boxes as they are now. Show does nothing when the visibility
  // already matches.
  const bool searching = FAppState == asSearching;
  const bool hideTips = Checked(u"chkHideTips");
  // Search page.
  const bool logic = LineCount(Text(u"memSearch")) >= 2;
  Show(FindControl(u"lblLogic"), logic);
  Show(FindControl(u"hlistLogic"), logic);
  Show(FindControl(u"hlistProximity"), logic && Checked(u"rdLogicAnd"));
  const bool custom = Checked(u"rdSourceCustom");
  for (const char16_t* n : {u"lblSources", u"memSources", u"hlistSourceButtons"}) Show(FindControl(n), custom);
  const bool files = Checked(u"chkFiles");
  for (const char16_t* n : {u"lblFileOptions", u"chkFilesByName", u"chkFilesByContent", u"chkFilesByMetadata",
                            u"chkFileType", u"chkFileSearchBySize", u"chkFileSearchByAttrib"})
    Show(FindControl(n), files);
  Show(FindControl(u"vlistInside"), files && Checked(u"chkFilesByContent"));
  // Depends only on its own box, not on chkFiles, unlike the other inside-file options.
  Show(FindControl(u"hlistTextExts"), Checked(u"chkSearchInsideTxt"));
  Show(FindControl(u"vlistFileTypes"), files && Checked(u"chkFileType"));
  Show(FindControl(u"hlistSize"), files && Checked(u"chkFileSearchBySize"));
  Show(FindControl(u"vlistAttrib"), files && Checked(u"chkFileSearchByAttrib"));
  const bool entries = Checked(u"chkEntries");
  for (const char16_t* n : {u"lblRegistryOptions", u"chkEntryName", u"chkEntryValue", u"chkEntryType"})
    Show(FindControl(n), entries);
  Show(FindControl(u"vlistRegTypes"), entries && Checked(u"chkEntryType"));
  // The two natural-language tips are shown only for English or for no translation at all, and
  // only while tips are not hidden.
  const bool english = GlobalTranslations().CurTranslationIsEng() || GlobalTranslations().CurrentTranslation().empty();
  Show(FindControl(u"lblNaturalSimilarTip"), english && !hideTips);
  Show(FindControl(u"lblNaturalSoundTip"), english && !hideTips);
  // Every other tip-role text follows chkHideTips. The admin tip is left to the next line, which
  // also needs a non-admin user.
  for (const TControlText& t : ControlTexts())
    if (t.Role == trTip && t.Control != u"lblNaturalSimilarTip" && t.Control != u"lblNaturalSoundTip" &&
        t.Control != u"lblAdminTip")
      Show(FindControl(t.Control), !hideTips);
  Show(FindControl(u"lblAdminTip"), !hideTips && !IsUserAdmin());
  // Restore buttons: only while the list differs from the default one.
  if (FDefaults->IncludesBuilt())
    Show(FindControl(u"btnRestoreSources"), TrimText(Text(u"memSources")) != TrimText(FDefaults->Includes()));
  if (FDefaults->ExcludesBuilt())
    Show(FindControl(u"btnRestoreExcludes"), TrimText(Text(u"memExclude")) != TrimText(FDefaults->Excludes()));
  // Settings page.
  const bool sr = Checked(u"chkSRUI");
  const bool detailed = Checked(u"rdResultsDetailed");
  // Column options need the detailed view and no screen reader mode; the double-click options need
  // only the detailed view.
  for (const char16_t* n : {u"lblResultsOptions", u"chkResultsIcon", u"chkResultsSplitPath", u"chkResultsType",
                            u"chkResultsSize", u"chkResultsValue", u"chkResultsOneRow"})
    Show(FindControl(n), detailed && !sr);
  for (const char16_t* n : {u"lblDblClick", u"rdDblOpenPath", u"rdDblOpenFile", u"rdDblCopy"})
    Show(FindControl(n), detailed);
  // Window chrome choices are hidden in screen reader mode, where ApplyInterplay decides the
  // chrome.
  for (const char16_t* n : {u"chkUseNormalWindow", u"chkUseNormalButtons", u"chkCompactTabs"})
    Show(FindControl(n), !sr);
  if (imgSmallLogo) imgSmallLogo->SetVisible(!sr);
  // Results page.
  Show(FindControl(u"hlistTopFilters"), FAppState == asResults && detailed);
  // Exactly one of the two result views is shown: the panel list when detailed, the plain memo
  // otherwise.
  Show(FindControl(u"pnlResultList"), detailed);
  Show(FindControl(u"memResultsList"), !detailed);
  // The summary appears only when its box is checked and a search has started or finished.
  Show(FindControl(u"pnlSummary"), Checked(u"chkShowSummary") && FAppState != asPreSearch && FAppState != asInit);
  // Tabs.
  const bool hasSaved = !FSavedList.empty();
  // Positional in page order. The first two tabs are always shown, the next two once past
  // pre-search and init, the last three are hidden while searching, and the sixth also needs at
  // least one saved search.
  const bool tabVisible[pgCount] = {true,
                                    true,
                                    FAppState != asPreSearch && FAppState != asInit,
                                    FAppState != asPreSearch && FAppState != asInit,
                                    !searching,
                                    !searching && hasSaved,
                                    !searching};
  for (int p = 0; p < pgCount; ++p) {
    if (FTabs[p]) FTabs[p]->SetVisible(tabVisible[p]);
    if (FCompactTabs[p]) FCompactTabs[p]->SetVisible(tabVisible[p]);
  }
  // While a search runs the input pages stay as they are.
  for (const auto& [name, e] : FControls) {
    // Only controls of the three input pages. Labels and row or column lists are skipped; their
    // children are handled on their own.
    if (e.Page != pgSearch && e.Page != pgIgnore && e.Page != pgSettings) continue;
    if (!e.Hwnd || name.starts_with(u"lbl") || name.starts_with(u"hlist") || name.starts_with(u"vlist")) continue;
    // Changes a control only when its enabled state differs: while searching, an enabled control
    // (true == true) is disabled, and once the search ends it is enabled again.
    if ((IsWindowEnabled(e.Hwnd) != FALSE) == searching) EnableWindow(e.Hwnd, !searching);
  }
}

// ---- interplay ----

void TMainForm::ApplyInterplay(std::u16string_view justClicked) {
  // Reads the four chrome boxes and lets ChromeInterplay reconcile them with the previous options
  // and the clicked name. The result is written back to the boxes.
  TChromeOptions now{Checked(u"chkSRUI"), Checked(u"chkUseNormalWindow"), Checked(u"chkUseNormalButtons"),
                     Checked(u"chkCompactTabs")};
  const TChromeOptions next = ChromeInterplay(FChromeOptions, now, justClicked);
  SetChecked(u"chkSRUI", next.ScreenReader);
  SetChecked(u"chkUseNormalWindow", next.NormalWindow);
  SetChecked(u"chkUseNormalButtons", next.NormalButtons);
  SetChecked(u"chkCompactTabs", next.CompactTabs);
  // Stored so the next pass compares against the chrome this pass applied.
  FChromeOptions = next;
  ApplyChrome(ChromeStateOf(next), false);

  bool autoStart = Checked(u"chkAutoStart"), autoAdmin = Checked(u"chkAutoAdmin");
  // Adjusts both flags in place according to which one was clicked, then writes them back.
  AutoStartAdminInterplay(autoStart, autoAdmin, justClicked);
  SetChecked(u"chkAutoStart", autoStart);
  SetChecked(u"chkAutoAdmin", autoAdmin);

  TResultColumns cols{Checked(u"chkResultsSplitPath"), Checked(u"chkResultsValue"), Checked(u"chkResultsOneRow")};
  // The column boxes are reconciled the same way: read, resolved by the interplay and written
  // back.
  cols = ResultColumnsInterplay(cols, justClicked);
  SetChecked(u"chkResultsSplitPath", cols.SplitPath);
  SetChecked(u"chkResultsValue", cols.Value);
  SetChecked(u"chkResultsOneRow", cols.OneRow);

  // The extension memo is completed only while files, content search and file type filtering are
  // all checked. The seven inside-file boxes decide what CompleteExtensionList adds.
  if (Checked(u"chkFiles") && Checked(u"chkFilesByContent") && Checked(u"chkFileType")) {
    TInsideExtensions inside;
    inside.Doc = Checked(u"chkSearchInsideDoc");
    inside.Epub = Checked(u"chkSearchInsideEpub");
    inside.Odt = Checked(u"chkSearchInsideOdt");
    inside.Pdf = Checked(u"chkSearchInsidePdf");
    inside.Zip = Checked(u"chkSearchInsideZip");
    inside.Rar = Checked(u"chkSearchInsideRar");
    inside.Txt = Checked(u"chkSearchInsideTxt");
    SetText(u"memFileExts", CompleteExtensionList(Text(u"memFileExts"), inside));
  }
}

// ---- sizes and fonts ----

namespace {

// Gives a control its size where it stands: a list places its children itself, and a new
// place would only move the control there and back (a layout of the list each time).
void Resize(widgets::TControl* c, int width, int height) {
  // A null control or an unchanged size is left alone. The current left and top are kept.
  if (!c || (c->Width() == width && c->Height() == height)) return;
  const widgets::TRect b = c->Bounds();
  c->SetBounds(b.Left, b.Top, width, height);
}

}  // namespace

// Kit controls take the font description directly. Platform controls get a handle built at their
// window's DPI and then widened to cover their own text plus the language sample.
void TMainForm::SetFontOf(HWND hwnd, const widgets::TFontDesc& desc) {
  if (!hwnd) return;
  if (widgets::TControl* c = widgets::TControl::FromHandle(hwnd)) {
    c->SetFont(desc);
    return;
  }
  // Platform controls draw their text in the font they are given: one that has the glyphs of
  // their text and of the interface language (the system's font linking does not always add
  // Chinese, Japanese or Korean glyphs to a Latin font).
  const HFONT base = widgets::KitFont(desc, widgets::WindowDpi(hwnd));
  const HFONT font = widgets::FontCovering(base, WindowText(hwnd) + FLanguageSample);
  // WM_SETFONT is sent only when the font differs; its TRUE redraws the control.
  if (reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)) != font)
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void TMainForm::ApplySizesAndFonts(bool force) {
  const TScreenFacts s = QueryScreenFacts(FHwnd);
  // The point size comes from the custom-size box and slider, the system message font and the
  // screen's PPI.
  const int size =
      WindowFontSize(Checked(u"chkUseCustomFontSize"), Position(u"trackFontSize"), MessageFontHeight(), s.ScreenPpi);
  const int dpi = widgets::WindowDpi(FHwnd);
  // Converts 96-DPI pixels to this window's pixels; at 144 DPI px(8) is 12.
  auto px = [dpi](int v) { return MulDiv(v, dpi, 96); };
  const widgets::TFontDesc normal{u"Segoe UI", static_cast<double>(size), false};
  // Headings are one point larger and bold.
  const widgets::TFontDesc heading{u"Segoe UI", static_cast<double>(size + 1), true};
  const HFONT normalFont = widgets::KitFont(normal, dpi);
  const HFONT headingFont = widgets::KitFont(heading, dpi);
  const int line = widgets::MeasureFont(normalFont).LineHeight;
  const int headingLine = widgets::MeasureFont(headingFont).LineHeight;
  // FLastResponsiveF holds the size applied to kit controls last time.
  const bool fontChanged = size != FLastResponsiveF;
  // Must be set before the font loops, because SetFontOf covers this sample's glyphs too.
  FLanguageSample = Translate(u"Search terms", u"Lookwise.search-terms");
  // Platform controls are refitted on every pass; SetFontOf itself skips an unchanged font.
  for (const auto& [name, e] : FControls) {
    if (e.Kit || !e.Hwnd) continue;
    const TControlText* t = FindControlText(name);
    SetFontOf(e.Hwnd, t && t->Role == trHeading ? heading : normal);
  }
  // Kit controls, compact tabs (one point smaller), the about title (eight points larger, bold)
  // and the first summary label are refitted only when the size changed or the pass is forced.
  if (fontChanged || force) {
    FLastResponsiveF = size;
    for (const auto& [name, e] : FControls) {
      if (!e.Kit) continue;
      const TControlText* t = FindControlText(name);
      SetFontOf(e.Hwnd, t && t->Role == trHeading ? heading : normal);
    }
    for (int p = 0; p < pgCount; ++p)
      if (FCompactTabs[p]) FCompactTabs[p]->SetFont({u"Segoe UI", static_cast<double>(size - 1), false});
    if (auto* title = Kit<TTextLabel>(u"lblAboutTitle"))
      title->SetFont({u"Segoe UI", static_cast<double>(size + 8), true});
    SetFontOf(FindControl(u"lblSummary1"), heading);
  }

  // Heights of one-line controls.
  const int editHeight = line + px(8);
  // Uses the monitor width when it is known (above 0), and the screen width otherwise.
  const int buttonHeight = ButtonHeight(s.MonitorWidth > 0 ? s.MonitorWidth : s.ScreenWidth, PpiRate(s));
  for (const auto& [name, e] : FControls) {
    if (!e.Hwnd) continue;
    RECT r{};
    GetWindowRect(e.Hwnd, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const TControlText* t = FindControlText(name);
    int want = h, wantW = w;
    // A control whose parent's name starts with "hlist" sits in a horizontal row and gets a fixed
    // or measured width.
    const bool inRow = GetParent(e.Hwnd) && NameOf(GetParent(e.Hwnd)).starts_with(u"hlist");
    if (e.Type == ctEdit) {
      want = editHeight;
      if (inRow) wantW = px(name == u"edtTextFileExts" ? 360 : name == u"edtProximity" ? 50 : 120);
      if (name == u"edtFilterInclude" || name == u"edtFilterExclude") wantW = px(180);
    } else if (e.Type == ctLabel) {
      // The static style is a value in the low bits rather than a single flag, so the masked bits
      // must equal SS_LEFTNOWORDWRAP exactly.
      const bool wrap = (GetWindowLongW(e.Hwnd, GWL_STYLE) & SS_LEFTNOWORDWRAP) != SS_LEFTNOWORDWRAP;
      // Wrapping labels outside rows keep their height here; UpdateLabelHeights sets it from their
      // text.
      if (!wrap || inRow) {
        want = t && t->Role == trHeading ? HeadingLabelHeight(headingLine) : line + px(4);
        if (inRow) {
          const HFONT f = t && t->Role == trHeading ? headingFont : normalFont;
          // A label in a row is as wide as its text plus 4 px and as high as an edit, so it lines
          // up with the fields beside it.
          wantW = widgets::MeasureText(f, WindowText(e.Hwnd)).cx + px(4);
          if (inRow) want = editHeight;
        }
      }
    } else if (e.Type == ctMemo) {
      // Five lines by default, eight for the ignore and exclude memos, and a count from the text
      // for the extension memo. The log and results memos keep their height: five 20 px lines give
      // 110.
      int lines = 5;
      if (name == u"memIgnore" || name == u"memExclude") lines = 8;
      if (name == u"memFileExts") lines = FileTypeMemoLines(Text(name));
      if (name != u"memLog" && name != u"memResultsList") want = lines * line + px(10);
    } else if (e.Type == ctList) {
      // List items are one line plus 6 px; the translations list shows eight items plus 4 px.
      if (name == u"lbTranslations") want = 8 * (line + px(6)) + px(4);
      if (SendMessageW(e.Hwnd, LB_GETITEMHEIGHT, 0, 0) != line + px(6))
        SendMessageW(e.Hwnd, LB_SETITEMHEIGHT, 0, line + px(6));
    } else if (e.Type == ctTrack) {
      want = editHeight + px(6);
      wantW = px(220);
    }
    // Sizes only; SWP_NOMOVE keeps the place the parent list gave the control.
    if (want != h || wantW != w)
      SetWindowPos(e.Hwnd, nullptr, 0, 0, wantW, want, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The limit labels share one width so that their fields line up.
  int limitWidth = 0;
  // The widest limit label plus 8 px becomes the width of all five.
  for (const char16_t* n :
       {u"lblMaxSeconds", u"lblMaxResults", u"lblMaxTimePerFile", u"lblMaxSizeDoc", u"lblMaxSizeZip"})
    limitWidth = std::max<int>(limitWidth, widgets::MeasureText(normalFont, Text(n)).cx + px(8));
  for (const char16_t* n :
       {u"lblMaxSeconds", u"lblMaxResults", u"lblMaxTimePerFile", u"lblMaxSizeDoc", u"lblMaxSizeZip"})
    if (HWND h = FindControl(n))
      SetWindowPos(h, nullptr, 0, 0, limitWidth, editHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  // Buttons: the bottom bar and the page buttons as high as the screen asks, as wide as their text.
  widgets::TLayoutHold heldButtons({hlistButtons});
  // Glyph buttons are as wide as their content plus 6 px, but at least 90 px, or 40 for "...". The
  // filter and sort buttons match edits, all others the screen's button height.
  for (auto& owned : FOwned) {
    if (auto* b = dynamic_cast<widgets::TZynGlyphButton*>(owned.get())) {
      const int w = std::max(b->GetContentWidth() + px(6), px(b->Caption() == u"..." ? 40 : 90));
      const std::u16string name = NameOf(b->Handle());
      const int h = name == u"btnResFilters" || name == u"btnResSort" ? editHeight : buttonHeight;
      Resize(b, w, h);
    }
  }
  // Released before AdjustControls, so the bottom bar lays out once for all its resized buttons.
  heldButtons.Release();
  if (hlistButtons) hlistButtons->AdjustControls(true);

  // Tabs: the normal ones share the main panel's width; the compact ones fit their text.
  int visibleTabs = 0;
  // Counts tabs after ApplyDependentVisibility has run, so hidden tabs do not take a share of the
  // width.
  for (int p = 0; p < pgCount; ++p)
    if (FTabs[p] && FTabs[p]->Visible()) ++visibleTabs;
  const int logoWidth = imgSmallLogo && imgSmallLogo->Visible() ? px(30) : 0;
  const int tabWidth = NormalTabWidth(pnlMain->Width(), visibleTabs, logoWidth, px(5));
  // Tabs are at least as high as buttons and at least a line plus 14 px.
  const int tabHeight = std::max(buttonHeight, line + px(14));
  // The tab lists lay out once for all their tabs, not once per resized tab.
  widgets::TLayoutHold heldTabs({hlistTabButtons, hlistWindowTitle});
  for (int p = 0; p < pgCount; ++p) {
    Resize(FTabs[p], tabWidth, tabHeight);
    if (widgets::TZynLineButton* c = FCompactTabs[p]) {
      // A compact tab's width comes from its caption, measured in its own font.
      const int w = CompactTabWidth(widgets::MeasureText(c->FontHandle(), c->Caption()).cx);
      Resize(c, px(w), px(28));
    }
  }
  // A hidden logo still keeps its 30 px width.
  Resize(imgSmallLogo, logoWidth > 0 ? logoWidth : px(30), tabHeight);
  heldTabs.Release();
  Resize(pnlMainTop, pnlMainTop->Width(), tabHeight + px(8));
  Resize(pnlWindowTitle, pnlWindowTitle->Width(), px(30));
  Resize(btnMainMenu, px(30), px(30));
  for (widgets::TControl* b : std::initializer_list<widgets::TControl*>{btnWinMin, btnWinMax, btnWinClose})
    Resize(b, px(30), px(30));
  Resize(hlistWinControls, px(90), px(30));

  // Bottom area.
  Resize(lblFooter, lblFooter->Width(), 2 * line + px(4));
  // The progress bar height depends on the screen height and on whether the screen or the window
  // is above 96 DPI.
  Resize(pbProgress, pbProgress->Width(), ProgressHeight(s.ScreenHeight, s.ScreenPpi > 96 || dpi > 96));
  if (auto* summaryList = Kit<widgets::TGUIPanelVList>(u"vlistSummary")) summaryList->AdjustControls(true);
  if (auto* summary = Kit<widgets::TColorPanel>(u"pnlSummary")) Resize(summary, summary->Width(), 3 * line + px(16));
}

// Wrapped labels in the vertical lists: as high as their text at the width the list gave them.
// True when one of them changed.
bool TMainForm::UpdateLabelHeights() {
  // Platform labels count here only when they are visible, wrap and sit outside horizontal rows.
  bool changed = false;
  // One memory DC measures them all: a window DC per label asks the window server for its
  // visible region each time.
  platform::UniqueMemoryDc measure(CreateCompatibleDC(nullptr));
  for (const auto& [name, e] : FControls) {
    if (e.Type != ctLabel || !e.Hwnd || !IsWindowVisible(e.Hwnd)) continue;
    if ((GetWindowLongW(e.Hwnd, GWL_STYLE) & SS_LEFTNOWORDWRAP) == SS_LEFTNOWORDWRAP) continue;
    if (NameOf(GetParent(e.Hwnd)).starts_with(u"hlist")) continue;
    RECT r{};
    GetWindowRect(e.Hwnd, &r);
    const int width = r.right - r.left;
    HDC dc = measure.Get();
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(e.Hwnd, WM_GETFONT, 0, 0)));
    const std::u16string text = WindowText(e.Hwnd);
    // The width is at least 1 and an empty text is measured as a single space, so an empty label
    // keeps one line's height.
    RECT calc{0, 0, std::max(width, 1), 0};
    // DT_CALCRECT only measures: the rectangle's bottom becomes the wrapped text height at that
    // width, in the label's own font.
    DrawTextW(dc, text.empty() ? L" " : platform::W(text), -1, &calc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    // TipLabelHeight turns the measured text height into the label height; the label is resized
    // only when that differs.
    const int want = TipLabelHeight(calc.bottom);
    if (want != r.bottom - r.top) {
      SetWindowPos(e.Hwnd, nullptr, 0, 0, width, want, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      changed = true;
    }
  }
  for (auto& owned : FOwned) {
    auto* l = dynamic_cast<TTextLabel*>(owned.get());
    // Kit text labels other than the footer, which ApplySizesAndFonts sizes from two lines.
    if (!l || l == lblFooter || !IsWindowVisible(l->Handle())) continue;
    const std::u16string name = NameOf(l->Handle());
    int w = l->Width(), h = l->Height();
    // Link labels and the about title fit their text plus 4 px in both directions. The saved tip
    // keeps its width and takes its height at that width, but at no less than 100 px.
    if (name.starts_with(u"lnk") || name == u"lblAboutTitle") {
      w = l->NeededWidth() + 4;
      h = l->NeededHeight(w) + 4;
    } else if (name == u"lblSavedTip") {
      h = TipLabelHeight(l->NeededHeight(std::max(l->Width(), 100)));
    }
    if (l->Width() != w || l->Height() != h) {
      Resize(l, w, h);
      changed = true;
    }
  }
  return changed;
}

void TMainForm::LayoutPages() {
  // The lists gave the wrapped labels their widths; the labels take their heights and the page
  // shown is placed once more.
  if (!UpdateLabelHeights()) {
    // When no label height changed, only the shown page's scroll range is updated.
    if (FScrollPages[FActivePage]) FScrollPages[FActivePage]->UpdateScroll();
    return;
  }
  // When a label height changed, the rest is left to a TLayoutBatch over the form, held until the
  // method returns.
  TLayoutBatch batch(*this);
  (void)batch;
}

// ---- resize ----

void TMainForm::OnResize() {
  // Ignored during a colour change and before the settings are loaded. Each resize records its
  // time and starts the 300 ms timer.
  if (FInColorChange || !FSettingsLoaded) return;
  FLastResize = platform::TickCount64();
  StartTimer(tmrAfterResize, 300);
}

// ---- clicks and edits ----

void TMainForm::SoloSelect(const std::u16string& name) {
  // Collects the child tags of the group's members and lets SoloSelection decide which stay
  // checked, given the clicked one's tag. The result is written back in group order.
  auto solo = [&](auto& group) {
    std::vector<int> tags;
    for (const char16_t* n : group) tags.push_back(widgets::ChildTag(FindControl(n)));
    const std::vector<bool> checked = SoloSelection(tags, widgets::ChildTag(FindControl(name)));
    for (size_t i = 0; i < checked.size(); ++i) SetChecked(group[i], checked[i]);
  };
  // The groups share no name, so at most one of these applies.
  if (InGroup(kTargetTypes, name)) solo(kTargetTypes);
  if (InGroup(kRegTypes, name)) solo(kRegTypes);
  if (InGroup(kFilterTypes, name)) solo(kFilterTypes);
}

void TMainForm::OnControlClicked(const std::u16string& name) {
  if (FKilled) return;
  // Buttons.
  if (name == u"btnStart") return btnStartXClick();
  if (name == u"btnStop") return btnStopXClick();
  if (name == u"btnClose") return btnCloseClick(false);
  if (name == u"btnSaveSettings") return btnSaveSettingsClick();
  if (name == u"btnRestoreSettings") return btnRestoreSettingsClick();
  if (name == u"btnSaveSearch") return btnSaveSearchClick();
  if (name == u"btnStartSave") return btnStartSaveClick();
  if (name == u"btnLoad") return btnLoadClick(false);
  if (name == u"btnLoadRun") return btnLoadClick(true);
  if (name == u"btnRestoreSources") return btnRestoreSourcesClick();
  if (name == u"btnRestoreExcludes") return btnRestoreExcludesClick();
  if (name == u"btnResFilters") return btnResFiltersClick();
  if (name == u"btnResSort") return btnResSortClick();
  // A click on the sources label browses like the first browse button.
  if (name == u"btnBrowse1" || name == u"lblSources") return BrowseForFolder(u"memSources");
  if (name == u"btnBrowse2") return BrowseForFolder(u"memExclude");
  if (name == u"lnkAboutWebsite" || name == u"lnkAboutForum") return OnWebLinkClick(name);
  // Clicking the search-for label checks all four target types and refreshes at once.
  if (name == u"lblSearchFor") {
    for (const char16_t* n : kTargetTypes) SetChecked(n, true);
    return UI_Responsive(false, name);
  }

  // Boxes: the modifier keys make a box the only checked one of its group.
  const bool modifier = GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
  // With Shift, Ctrl or Alt held, the clicked box becomes the only checked one of its group.
  if (modifier) SoloSelect(name);
  // The two boxes of an attribute pair exclude each other: checking one unchecks the other.
  for (const auto& [yes, no] : kAttribPairs) {
    if (name == yes && Checked(yes)) SetChecked(no, false);
    if (name == no && Checked(no)) SetChecked(yes, false);
  }
  // A file type box adds or removes its extensions in the memo, by its index in kFileTypeBoxes.
  for (int i = 0; i < ftCount; ++i)
    if (name == kFileTypeBoxes[i])
      SetText(u"memFileExts", ApplyFileTypeBox(Text(u"memFileExts"), static_cast<TFileTypeBox>(i), Checked(name)));
  // Any of the three dark mode radios marks the colour mode changed and applies it before the
  // refresh.
  if (name == u"rdDarkModeSystem" || name == u"rdDarkModeAlways" || name == u"rdDarkModeNever") {
    FColorModeChanged = true;
    UI_SetColorMode();
  }
  if (InGroup(kFilterTypes, name)) OnResultFilterChanged();
  if (name.starts_with(u"rdSort")) OnResultFilterChanged();
  if (name.starts_with(u"chkResults") || name == u"rdResultsDetailed" || name == u"rdResultsText") ApplyResultColumns();
  // Every remaining click ends in an unforced refresh that carries the clicked name into the
  // fingerprint and the interplay.
  UI_Responsive(false, name);
}

void TMainForm::OnEditChanged(const std::u16string& name) {
  // Edits before settings load, which filling the controls may cause, are ignored.
  if (FKilled || !FSettingsLoaded) return;
  if (name == u"memSearch" || name == u"memSources" || name == u"memIgnore" || name == u"memExclude" ||
      name == u"memLog")
    StartTimer(tmrIgnoreChange, 700);
  if (name == u"edtFilterInclude" || name == u"edtFilterExclude") OnResultFilterTextChanged();
  // The refresh comes a second after an edit, so typing does not lay out the form on every key.
  ScheduleResponsive();
}

// ---- tab captions ----

void TMainForm::UpdateTabCaptions() {
  const bool hideCounts = Checked(u"chkHideCounts");
  auto count = [](const std::u16string& text) { return LineCount(text); };
  // With counts hidden, the plain caption is used. Otherwise the counted template gets n as its
  // argument: "Search ({1})" with 3 gives "Search (3)" in English.
  auto withCount = [&](const char16_t* english, const char16_t* key, const char16_t* englishX, const char16_t* keyX,
                       int n) {
    if (hideCounts) return Translate(english, key);
    // std::to_string gives ASCII digits, which convert to UTF-16 one character at a time.
    const std::string d = std::to_string(n);
    return Translate(englishX, keyX, std::u16string(d.begin(), d.end()));
  };
  std::u16string captions[pgCount];
  captions[pgSearch] = withCount(u"Search", u"Lookwise.button-search", u"Search ({1})", u"Lookwise.button-search-x",
                                 count(Text(u"memSearch")));
  captions[pgIgnore] = withCount(u"Ignore", u"Lookwise.button-ignore", u"Ignore ({1})", u"Lookwise.button-ignore-x",
                                 count(Text(u"memIgnore")));
  captions[pgResults] =
      withCount(u"Results", u"Lookwise.button-results", u"Results ({1})", u"Lookwise.button-results-x",
                Checked(u"rdResultsDetailed") ? ResultRowCount() : count(Text(u"memResultsList")));
  captions[pgLog] = withCount(u"Search log", u"Lookwise.button-log", u"Search log ({1})", u"Lookwise.button-log-x",
                              count(Text(u"memLog")));
  captions[pgSettings] = Translate(u"Settings", u"Lookwise.button-settings");
  captions[pgSaved] = SavedSearch_TabCaption(*FStore, static_cast<int>(FSavedList.size()), hideCounts);
  captions[pgAbout] = Translate(u"About", u"Lookwise.button-about");
  // Hints are filled for the search, ignore and saved tabs only; all others get an empty hint.
  std::u16string hints[pgCount];
  hints[pgSearch] = TabHint(Text(u"lblSearchTerms"), Text(u"memSearch"), Text(u"lblSources"), Text(u"memSources"));
  hints[pgIgnore] = TabHint(Text(u"lblIgnore"), Text(u"memIgnore"), Text(u"lblExclude"), Text(u"memExclude"));
  std::u16string saved;
  // The saved hint lists each saved name on its own line, under the saved caption built with a
  // zero count and counts hidden.
  for (const TSavedSearchEntry& e : FSavedList) saved += e.Name + u"\r\n";
  hints[pgSaved] = TabHint(SavedSearch_TabCaption(*FStore, 0, true), saved);
  // Normal and compact tabs share each caption; the hints are stored for every page.
  for (int p = 0; p < pgCount; ++p) {
    if (FTabs[p]) FTabs[p]->SetCaption(captions[p]);
    if (FCompactTabs[p]) FCompactTabs[p]->SetCaption(captions[p]);
    FTabHints[p] = hints[p];
  }
}

}  // namespace lw::app
