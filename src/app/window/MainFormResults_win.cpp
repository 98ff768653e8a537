// The result list in the window and what the user does with it: the detailed and text views and
// their options, the filter and sort bar with its pop-ups, the second filter stage (type boxes and
// the Ignore page), the twelve sort orders, the summary, the context menu and its actions, the
// double-click, typing into the filter, and saving the list.
#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>

#include "app/results/RegistryEditor.h"
#include "app/results/ResultExport.h"
#include "app/results/ResultFiles_win.h"
#include "app/settings/SettingsDefaults.h"
#include "app/settings/Translations.h"
#include "app/window/ColorTheme.h"
#include "app/window/ControlTexts.h"
#include "app/window/MainFormSearchState_win.h"
#include "engine/FastStringCaseUtils.h"
#include "platform/Platform.h"
#include "platform/WinText.h"
#include "widgets/LayoutProps_win.h"
#include "widgets/ZynButton_win.h"
#include "widgets/ZynStdCtrls_win.h"

namespace lw::app {

namespace {

using platform::W;

constexpr int kListId = 4001;

struct TTypeBoxName {
  const char16_t* Name;
  TListItemType Kind;
};
constexpr TTypeBoxName kTypeBoxes[] = {{u"chkFilterShowFolders", itFolder},
                                       {u"chkFilterShowFiles", itFile},
                                       {u"chkFilterShowEntries", itEntry},
                                       {u"chkFilterShowKeys", itKey}};

std::u16string MenuText(const char16_t* control) {
  if (const TControlText* t = FindControlText(control)) return Translate(t->English, t->Key);
  return control;
}

}  // namespace

// ---- the list and the views ----

void TSearchState::EnsureList() {
  if (List) return;
  HWND host = Form.FindControl(u"pnlResultList");
  if (!host) return;
  RowIcons = TListImageCollection::RowIcons();
  List = std::make_unique<TLookwiseList>();
  List->Options.PaddingVertical = 5;
  List->Options.PaddingHorizontal = 10;
  List->Options.PaddingIcon = 20;
  List->Options.IconSize = 24;
  List->SetMinRowWidth(20);
  RECT rc{};
  GetClientRect(host, &rc);
  if (!List->Create(host, rc, kListId)) return;
  widgets::SetChildDock(List->Handle(), widgets::TDock::dkFill);
  List->SetImageCollection(RowIcons.get());
  List->OnDblClick = [this](const TListEventSource&) { OnDoubleClick(); };
  List->OnClick = [this](const TListEventSource&) { ClosePopups(); };
  ApplyListTheme();
  ApplyColumns();
}

void TSearchState::ApplyListTheme() {
  if (!List) return;
  const bool dark = Form.FUI_DarkMode;
  const widgets::TThemeColors& t = ThemeColors(dark);
  List->Colors = dark ? TListColors::Dark() : TListColors::Light();
  List->FontTextIsWhite = dark;
  List->FontCaption.Color = List->FontText.Color = t.Text.ToRgb();
  List->SetDarkMode(dark);
  List->Rebuild(true);
}

bool TSearchState::DetailedView() const { return Form.Checked(u"rdResultsDetailed"); }

void TSearchState::ApplyColumns() {
  if (!List) return;
  TListDisplayOptions& o = List->Options;
  o.ShowIcon = Form.Checked(u"chkResultsIcon");
  o.SplitPath = Form.Checked(u"chkResultsSplitPath");
  o.ShowHitType = Form.Checked(u"chkResultsType");
  o.ShowSize = Form.Checked(u"chkResultsSize");
  o.ShowRegValue = Form.Checked(u"chkResultsValue");
  o.OneRowMode = Form.Checked(u"chkResultsOneRow");
  List->Rebuild(true);
  ShowResultsView();
}

int TSearchState::RowCount() const { return List ? List->CountAll() : 0; }

void TSearchState::ClearResults() {
  if (List) List->Clear();
  PlainLines.clear();
  PlainDirty = false;
  if (HWND memo = Form.FindControl(u"memResultsList")) SetWindowTextW(memo, L"");
  Results = {};
}

// The text view shows one full path per line; it is filled in one go (line by line would cost
// the edit control a copy of its whole text each time).
void TSearchState::ShowPlainText() {
  HWND memo = Form.FindControl(u"memResultsList");
  if (!memo) return;
  std::u16string text;
  for (const auto& line : PlainLines) {
    if (!text.empty()) text += u"\r\n";
    text += line;
  }
  SetWindowTextW(memo, W(text));
  PlainDirty = false;
}

// The visible one of the list and the text box; the placeholder says "no results" until rows come.
void TSearchState::ShowResultsView() {
  const bool detailed = DetailedView();
  HWND memo = Form.FindControl(u"memResultsList");
  if (memo) {
    if (!detailed && PlainDirty) ShowPlainText();
    ShowWindow(memo, detailed ? SW_HIDE : SW_SHOW);
  }
  if (auto* host = Form.KitControl(u"pnlResultList")) host->SetVisible(detailed);
  if (auto* placeholder = Form.KitControl(u"lblResultsPlaceholder"))
    placeholder->SetVisible(detailed && Form.FAppState != asSearching && RowCount() == 0);
  if (List) {
    ShowWindow(List->Handle(), detailed ? SW_SHOW : SW_HIDE);
    SetWindowPos(List->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  if (auto* page = Form.FPages[pgResults]) page->AdjustControls(true);
  RefreshBar();
}

// ---- filters and sorts ----

TTypeBoxes TSearchState::TypeBoxes() const {
  if (!FilterButtonShown(Searched)) return {};
  TTypeBoxes b;
  b.Folders = Form.Checked(u"chkFilterShowFolders");
  b.Files = Form.Checked(u"chkFilterShowFiles");
  b.Entries = Form.Checked(u"chkFilterShowEntries");
  b.Keys = Form.Checked(u"chkFilterShowKeys");
  return b;
}

// UpdateUIFilters: the list's include and exclude texts, the type boxes and the Ignore page's
// lines, and the chosen sort; only when something changed since the last application.
void TSearchState::UpdateUIFilters() {
  if (LockFilters || !List || List->CountAll() == 0) return;
  // Filters work on the rows of a stopped search too, not only while and after a full run.
  if (Form.FAppState != asSearching && Form.FAppState != asResults) return;
  const bool includeShown = IsWindowVisible(Form.FindControl(u"edtFilterInclude")) != FALSE;
  const bool excludeShown = IsWindowVisible(Form.FindControl(u"edtFilterExclude")) != FALSE;
  const std::u16string include = Form.Text(u"edtFilterInclude"), exclude = Form.Text(u"edtFilterExclude");
  const TResultRowFilter filter(TypeBoxes(), Form.Text(u"memIgnore"), Form.Text(u"memExclude"));
  const TResultSortInfo* sort = ResultSortInfoOf(ActiveSort);
  const std::u16string stage =
      FilterStageText(sort ? sort->Control : u"", filter, include, includeShown, exclude, excludeShown);
  if (stage == LastFilterStage) return;
  LastFilterStage = stage;
  LockFilters = true;
  List->BeginUpdate();
  List->FilterPos = include;
  List->FilterNeg = excludeShown ? exclude : std::u16string();
  List->ApplyFilters([filter](const TLookwiseListItem& item) { return filter.IsResultVisible(item); },
                     filter.StateText());
  if (ActiveSort != rsmNone) {
    ActiveSortLast = ActiveSort;
    List->OnCompare = ResultSortCompareEvent(ActiveSort);
    SortResultList(*List, ActiveSort);  // by keys: one per row, not a system compare per pair
  }
  RefreshBar();
  List->EndUpdate(true);
  LockFilters = false;
  RefreshFooter();
  UpdateSummary(false);
}

void TSearchState::OnFilterControlsChanged() {
  TResultSortMode chosen = rsmNone;
  for (const TResultSortInfo& o : ResultSortOrders())
    if (Form.Checked(o.Control)) chosen = o.Mode;
  // Choosing a sort order closes the pop-ups; a type box leaves its pop-up open.
  if (chosen != ActiveSort) ClosePopups();
  ActiveSort = chosen;
  UpdateUIFilters();
  RefreshBar();
}

void TSearchState::OnFilterTextChanged() {
  LastSearchInput = platform::TickCount64();
  Form.StartTimer(tmrAutoSearch, 500);
}

void TSearchState::OnAutoSearchTimer() {
  if (LastSearchInput == 0) return Form.StopTimer(tmrAutoSearch);
  if (platform::TickCount64() - LastSearchInput <= 700) return;
  Form.StopTimer(tmrAutoSearch);
  LastSearchInput = 0;
  UpdateUIFilters();
}

void TSearchState::RefreshBar() {
  auto* bar = Form.KitControl(u"hlistTopFilters");
  if (!bar) return;
  const bool shown = Form.FAppState == asResults && DetailedView();
  const bool changed = bar->Visible() != shown;
  bar->SetVisible(shown);
  // The docked list below the bar moves only when its page lays its panels out again (after the
  // bar has taken its own height from its controls).
  auto relayoutPage = [&] {
    if (changed)
      if (auto* page = Form.FPages[pgResults]) page->AdjustControls(true);
  };
  if (!shown) {
    relayoutPage();
    return ClosePopups();
  }
  const bool filterButton = FilterButtonShown(Searched);
  if (auto* b = Form.Kit<widgets::TZynGlyphButton>(u"btnResFilters")) {
    b->SetCaption(FilterButtonText(TypeBoxes(), Searched));
    b->SetVisible(filterButton);
  }
  if (auto* img = Form.KitControl(u"imgFilters")) img->SetVisible(filterButton);
  const TResultSortInfo* sort = ResultSortInfoOf(ActiveSort);
  if (auto* b = Form.Kit<widgets::TZynGlyphButton>(u"btnResSort"))
    b->SetCaption(SortButtonText(sort ? Translate(sort->Caption, sort->Key) : std::u16string()));
  RECT rc{};
  GetClientRect(Form.Handle(), &rc);
  const bool labels = rc.right - rc.left > 899;
  for (const char16_t* n : {u"lblFilterSearch", u"lblFilterExclude", u"edtFilterExclude"})
    if (HWND h = Form.FindControl(n)) ShowWindow(h, labels ? SW_SHOW : SW_HIDE);
  const std::u16string none = NoneText();
  for (const char16_t* n : {u"edtFilterInclude", u"edtFilterExclude"})
    if (HWND h = Form.FindControl(n)) SendMessageW(h, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(W(none)));
  if (auto* list = dynamic_cast<widgets::TCustomGUIPanel*>(bar)) list->AdjustControls(true);
  relayoutPage();
}

void TSearchState::ClosePopups() {
  for (const char16_t* n : {u"vlistFilters", u"vlistSort"})
    if (auto* p = Form.KitControl(n)) p->SetVisible(false);
}

namespace {

// The pop-up lists keep their buttons' widths and size only their heights, so a button's width is
// the last pop-up's, not what its caption needs: measure the caption on one line, then give the
// button its own sizing back (which sets its height for the width it has).
int OneLineWidth(widgets::TZynCheckButtonBase& button) {
  const widgets::TZynAutoSize mode = button.ZynAutoSize();
  button.SetZynAutoSize(widgets::TZynAutoSize::zynBoth);
  const int width = button.Width();
  button.SetZynAutoSize(mode);
  return width;
}

}  // namespace

// Opens one pop-up below its button (closing the other); its button again closes it.
void TSearchState::TogglePopup(bool filters) {
  auto* popup = Form.Kit<widgets::TCustomGUIPanel>(filters ? u"vlistFilters" : u"vlistSort");
  auto* other = Form.KitControl(filters ? u"vlistSort" : u"vlistFilters");
  auto* button = Form.KitControl(filters ? u"btnResFilters" : u"btnResSort");
  if (!popup || !button) return;
  if (other) other->SetVisible(false);
  if (popup->Visible()) return popup->SetVisible(false);
  int widest = 0;
  if (filters) {
    const int counts[] = {Results.Folders, Results.Files, Results.Entries, Results.Keys};
    for (int i = 0; i < 4; ++i) {
      auto* box = Form.Kit<widgets::TZynCheckBox>(kTypeBoxes[i].Name);
      if (!box) continue;
      box->SetCaption(TypeBoxCaption(kTypeBoxes[i].Kind, counts[i]));
      box->SetVisible(i == 0 ? Searched.Folders : i == 1 ? Searched.Files : i == 2 ? Searched.Entries : Searched.Keys);
      widest = std::max(widest, OneLineWidth(*box));
    }
  } else {
    const bool fileSystem = Searched.Files || Searched.Folders, registry = Searched.Keys || Searched.Entries;
    for (const TResultSortInfo& o : ResultSortOrders()) {
      auto* radio = Form.Kit<widgets::TZynRadioButton>(o.Control);
      if (!radio) continue;
      radio->SetCaption(Translate(o.Caption, o.Key));
      radio->SetVisible(ResultSortOffered(o.Mode, Form.Checked(u"chkResultsSplitPath"), fileSystem, registry));
      widest = std::max(widest, OneLineWidth(*radio));
    }
  }
  // Positions in the page's coordinates: the bar sits at the page's top.
  HWND page = GetParent(popup->Handle());
  RECT b{};
  GetWindowRect(button->Handle(), &b);
  MapWindowPoints(HWND_DESKTOP, page, reinterpret_cast<POINT*>(&b), 2);
  const int width = std::max({widest, 100, static_cast<int>(b.right - b.left)}) + 20;
  popup->SetBounds(b.left, b.bottom + 2, width, 10);
  popup->SetVisible(true);
  popup->AdjustControls(true);
  SetWindowPos(popup->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// ---- summary ----

void TSearchState::UpdateSummary(bool force) {
  const uint64_t now = platform::TickCount64();
  if (!force && now - LastSummaryUpdate < 1000) return;
  const TSearchGlobals& g = SearchGlobals();
  if (g.StartPhase.load() != spIdle && (g.Aborted() || g.StopFlag.load()) && Form.FAppState == asSearching) return;
  LastSummaryUpdate = now;
  const bool on = Form.Checked(u"chkShowSummary") && Form.FAppState != asPreSearch && Form.FAppState != asInit;
  auto* panel = Form.KitControl(u"pnlSummary");
  if (panel) panel->SetVisible(on);
  if (on && List) {
    const TLookwiseStats stats = List->GetStatistics();
    Form.SetText(u"lblSummary1", Translate(u"Search results summary", u"Lookwise.search-results-summary") + u":");
    Form.SetText(u"lblSummary2",
                 SummaryText(Searched, TypeBoxes(), FilterButtonShown(Searched), stats, List->Options.ShowSize));
  }
  Form.UpdateTabCaptions();
}

// ---- the context menu and its actions ----

void TSearchState::AddMenuItems(HMENU menu) {
  // The menu in its order, each item by its rule: the result items first, then Start, Stop,
  // Reset and Exit.
  while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
  TResultMenuState s;
  s.ResultsPage = Form.FActivePage == pgResults;
  const TLookwiseListItem highlighted = List ? List->ItemFocused() : TLookwiseListItem{};
  s.Highlighted = !highlighted.RowID.empty() ? &highlighted : nullptr;
  s.StateResults = Form.FAppState == asResults;
  s.VisibleRows = List ? List->CountVisible() : 0;
  auto visible = [&](const char16_t* name) {
    auto* b = Form.Kit<widgets::TZynGlyphButton>(name);
    return b && b->Visible();
  };
  s.Searching = Form.FAppState == asSearching;
  s.StartVisible = visible(u"btnStart");
  s.StopVisible = visible(u"btnStop");
  TResetState r;
  r.Searching = s.Searching;
  r.SearchEmpty = TrimView(Form.Text(u"memSearch")).empty();
  r.IgnoreEmpty = TrimView(Form.Text(u"memIgnore")).empty();
  r.SourcesDefault = !visible(u"btnRestoreSources");
  r.ExcludesDefault = !visible(u"btnRestoreExcludes");
  r.AllKinds = Form.Checked(u"chkFiles") && Form.Checked(u"chkFolders") && Form.Checked(u"chkKeys") &&
               Form.Checked(u"chkEntries");
  r.SearchPageWithRows = Form.FActivePage == pgSearch && RowCount() > 0;
  r.LogEmptyOrHidden = Form.Text(u"memLog").empty() || !Form.TabVisible(pgLog);
  s.ResetOffered = ResetSearchOffered(r);
  const TResultMenu m = ResultMenuItems(s);
  auto item = [&](bool shown, int id, const std::u16string& caption) {
    if (shown) AppendMenuW(menu, MF_STRING, id, W(caption));
  };
  auto separator = [&](bool shown) {
    if (shown) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  };
  item(m.CopyPath, mnuCopyToClipboard, MenuText(u"mnuCopyToClipboard"));
  item(m.OpenKey, mnuOpenKey, MenuText(u"mnuOpenKey"));
  item(m.OpenFolder, mnuOpenfolder, MenuText(u"mnuOpenfolder"));
  item(m.SaveAs, mnuSaveAs, MenuText(u"mnuSaveAs"));
  item(m.SaveSelectedAs, mnuSaveSelectedAs, MenuText(u"mnuSaveSelectedAs"));
  separator(m.Separator1);
  item(m.Ignore, mnuIgnore, MenuText(u"mnuIgnore"));
  item(m.IgnorePath, mnuIgnorePath, MenuText(u"mnuIgnorePath"));
  item(m.IgnoreType, mnuIgnoreType, m.IgnoreTypeText);
  separator(m.Separator2);
  item(m.Start, mnuStart, MenuText(u"mnuStart"));
  item(m.Stop, mnuStop, MenuText(u"mnuStop"));
  item(m.Reset, mnuReset, MenuText(u"mnuReset"));
  separator(true);
  item(true, mnuExit, MenuText(u"mnuExit"));
}

bool TSearchState::ShowContextMenu(HWND from, int x, int y) {
  if (!List || from != List->Handle()) return false;
  if (x == -1 && y == -1) {  // from the keyboard: below the pointer's place in the list
    POINT pt{20, 20};
    ClientToScreen(from, &pt);
    x = pt.x;
    y = pt.y;
  }
  ClosePopups();
  HMENU menu = CreatePopupMenu();
  AddMenuItems(menu);
  const int cmd = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, x, y, 0, Form.Handle(), nullptr);
  DestroyMenu(menu);
  if (cmd) Form.OnMenuCommand(cmd);
  return true;
}

void TSearchState::OnMenuCommand(int id) {
  const TLookwiseListItem row = List ? List->ItemFocused() : TLookwiseListItem{};
  switch (id) {
    case mnuCopyToClipboard:
      if (!row.RowID.empty()) CopyTextToClipboard(Form.Handle(), row.FullPath);
      break;
    case mnuOpenKey:
    case mnuOpenfolder:
      if (!row.RowID.empty()) OpenPath(ItemMainPath(row));
      break;
    case mnuSaveAs:
    case mnuSaveSelectedAs:
      SaveResultList();
      break;
    case mnuIgnore:
      IgnoreHighlighted(0);
      break;
    case mnuIgnorePath:
      IgnoreHighlighted(1);
      break;
    case mnuIgnoreType:
      IgnoreHighlighted(2);
      break;
    default:
      break;
  }
}

// UI_OpenPath: a file or folder in its program or the file manager, a key in the registry editor.
void TSearchState::OpenPath(const std::u16string& path) {
  if (StartsWithNoCase(path, u"hkey_")) {
    if (!IsWellFormedSearchPath(path)) return;
    if (CanShowRegEditAdmTip && !IsUserAnAdmin()) {
      CanShowRegEditAdmTip = false;
      Form.MessageDlg(Translate(u"Tip: RegEdit might not open to the correct registry key, because you are currently "
                                u"running this program without administrator rights.",
                                u"Lookwise.regedit-no-admin-tip"),
                      false);
    }
    OpenRegEditAtKey(path);
    return;
  }
  if (!IsWellFormedSearchPath(path)) return;
  ShellExecuteW(Form.Handle(), L"open", W(path), nullptr, nullptr, SW_SHOWNORMAL);
}

void TSearchState::IgnoreHighlighted(int kind) {
  if (!List) return;
  const TLookwiseListItem row = List->ItemFocused();
  if (row.RowID.empty()) return;
  if (kind == 0) {
    Form.SetText(u"memExclude", AppendLine(Form.Text(u"memExclude"), IgnoreItemLine(row)));
  } else if (kind == 1) {
    Form.SetText(u"memExclude", AppendLine(Form.Text(u"memExclude"), IgnorePathLine(row)));
  } else if (const auto ext = IgnoredTypeExtension(row)) {
    Form.SetText(u"memIgnore", AppendLine(Form.Text(u"memIgnore"), u"*" + *ext));
  }
  // At once: the row goes now, not with the Ignore page's own delay.
  Form.StopTimer(tmrIgnoreChange);
  UpdateUIFilters();
}

void TSearchState::OnDoubleClick() {
  ClosePopups();
  if (!List) return;
  const TLookwiseListItem row = List->ItemFocused();
  if (row.RowID.empty()) return;
  const TDblClickChoice choice = Form.Checked(u"rdDblOpenPath")   ? dcOpenPath
                                 : Form.Checked(u"rdDblCopy")     ? dcCopy
                                 : Form.Checked(u"rdDblOpenFile") ? dcOpenFile
                                                                  : dcNone;
  const TRowAction a = DoubleClickAction(choice, row);
  if (a.Kind == TRowAction::rkCopy) CopyTextToClipboard(Form.Handle(), a.Text);
  if (a.Kind == TRowAction::rkOpen) OpenPath(a.Text);
}

// SaveResultList: the dialog, the name and type, the overwrite question, the file.
void TSearchState::SaveResultList() {
  const bool detailed = DetailedView();
  TSaveDialogRequest r;
  r.Owner = Form.Handle();
  r.LastFile = LastSaveFilename;
  r.AppDir = Form.Folders().FAppDir;
  r.DetailedView = detailed;
  const auto target = AskSaveTarget(r);
  if (!target) return;
  LastSaveFilename = target->FileName;
  if (!ConfirmOverwrite(Form.Handle(), target->FileName)) return;
  std::string bytes;
  if (!detailed) {
    if (PlainDirty) ShowPlainText();
    bytes = ExportPlainLines(SplitLines(Form.Text(u"memResultsList")));
  } else {
    const std::vector<TLookwiseListItem> rows = List ? List->GetItems(false) : std::vector<TLookwiseListItem>{};
    switch (target->Format) {
      case efCsv:
        bytes = ExportListCsv(rows, Form.Checked(u"chkResultsSize"));
        break;
      case efHtml: {
        THtmlExportPage page;
        page.SearchTerms = Form.Text(u"memSearch");
        page.IgnoreTerms = Form.Text(u"memIgnore");
        page.CustomSources = Form.Checked(u"rdSourceCustom");
        page.Sources = Form.Text(u"memSources");
        page.Values = Form.Checked(u"chkResultsValue");
        page.Sizes = Form.Checked(u"chkResultsSize");
        page.Types = Form.Checked(u"chkResultsType");
        ExportDatesToday(page.DateIso, page.DateLong);
        bytes = ExportListHtml(rows, page);
        break;
      }
      default:
        bytes = ExportListText(rows);
        break;
    }
  }
  if (!WriteExportFile(target->FileName, bytes))
    // Said rather than lost; the text has no translations yet, so it stands in English.
    Form.MessageDlg(u"Failed to write the file: " + target->FileName, true);
}

// Keys the window acts on for its results: Ctrl+S saves the list; a printable key typed on the
// Results page (no modifier, neither filter box focused) goes to the include box.
bool TSearchState::PreTranslate(MSG& msg) {
  if (Form.FAppState == asSearching || Form.FActivePage != pgResults) return false;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0, alt = GetKeyState(VK_MENU) < 0;
  if (msg.message == WM_KEYUP && msg.wParam == 'S' && ctrl && !shift && !alt) {
    SaveResultList();
    return true;
  }
  if (msg.message == WM_KEYDOWN && msg.wParam == 'S' && ctrl && !shift && !alt) return true;
  if (msg.message != WM_CHAR || ctrl || alt) return false;
  const wchar_t c = static_cast<wchar_t>(msg.wParam);
  if (c < 0x20 || c == 0x7F) return false;
  HWND include = Form.FindControl(u"edtFilterInclude");
  if (!include || !IsWindowVisible(include)) return false;
  const HWND focus = GetFocus();
  if (focus == include || focus == Form.FindControl(u"edtFilterExclude")) return false;
  const std::u16string text = Form.Text(u"edtFilterInclude") + LowerCaseMap[static_cast<char16_t>(c)];
  Form.SetText(u"edtFilterInclude", text);
  SendMessageW(include, EM_SETSEL, text.size(), text.size());
  OnFilterTextChanged();
  return true;
}

// ---- the window's entry points ----

int TMainForm::ResultRowCount() const { return FSearch ? FSearch->RowCount() : 0; }

void TMainForm::ApplyResultColumns() { SearchState().ApplyColumns(); }

void TMainForm::OnResultFilterChanged() { SearchState().OnFilterControlsChanged(); }

void TMainForm::OnResultFilterTextChanged() { SearchState().OnFilterTextChanged(); }

void TMainForm::OnResizeDone() {
  if (!FSearch) return;
  if (FSearch->List) FSearch->List->Rebuild(true);
  FSearch->RefreshBar();
}

void TMainForm::btnResFiltersClick() { SearchState().TogglePopup(true); }

void TMainForm::btnResSortClick() { SearchState().TogglePopup(false); }

void TMainForm::AddResultMenuItems(HMENU menu) { SearchState().AddMenuItems(menu); }

void TMainForm::OnResultMenuCommand(int id) { SearchState().OnMenuCommand(id); }

}  // namespace lw::app
