// The pages, the bottom area and the menus, control by control, in the order they are shown.
#include <windows.h>

#include <commctrl.h>

#include "app/settings/SettingsKeys.h"
#include "app/settings/Translations.h"
#include "app/window/ControlTexts.h"
#include "app/window/MainForm_win.h"
#include "app/window/ProductInfo.h"
#include "widgets/LayoutProps_win.h"

namespace lw::app {

namespace {

using widgets::TCustomGUIPanel;
using widgets::TGUIPanelHList;
using widgets::TGUIPanelVList;

// Children of a list are ordered by their tags: every new child gets the next number.
void Tag(HWND child) {
  // Each new child gets one more than the highest tag its parent's children hold so far, so a list
  // with sort-by-tags shows its children in the order this file creates them. A null handle is
  // skipped, so a failed creation leaves the numbering unchanged. AddCheck, AddRadio, AddButton
  // and AddRow tag their own control; labels and edits are wrapped in Tag by hand at each call.
  if (child) widgets::SetChildTag(child, widgets::NextChildTag(GetParent(child)));
}

// Shared layout of the four scrolling pages' content lists: children in tag order, stretched to
// the list's width, with a 12 px top and 16 px left margin and 4 px between rows.
void SetupPageList(TGUIPanelVList& l) {
  l.SetSortByTags(true);
  l.SetResizeControls(true);
  l.SetMarginTop(12);
  l.SetMarginLeft(16);
  l.SetMarginVertical(4);
  l.SetExtraLabelSeparation(6);
}

// Sub-lists nest inside a page list and take their height from their children, so hiding one
// closes its gap. The indent sets the left margin; 28 puts the children under the text of the
// check box above rather than under its box.
void SetupSubList(TGUIPanelVList& l, int indent) {
  l.SetSortByTags(true);
  l.SetResizeControls(true);
  l.SetAutoSizeH(true);
  l.SetMarginTop(0);
  l.SetMarginLeft(indent);
  l.SetMarginVertical(4);
}

}  // namespace

// ---- helpers ----

TGUIPanelHList& TMainForm::AddRow(const std::u16string& name, TCustomGUIPanel& parent, TPage page) {
  // A horizontal row inside a vertical list. It tags itself in its parent, so its place comes from
  // when it is created. It is as tall as its tallest child and puts 10 px between children.
  TGUIPanelHList& row = AddKit<TGUIPanelHList>(name, parent.Handle(), page);
  Tag(row.Handle());
  row.SetSortByTags(true);
  row.SetAutoSizeH(true);
  row.SetMarginTop(0);
  row.SetMarginLeft(0);
  row.SetMarginHorizontal(10);
  return row;
}

widgets::TZynCheckBox& TMainForm::AddCheck(const std::u16string& name, TCustomGUIPanel& parent, TPage page,
                                           bool inRow) {
  // The caption comes from the control text table. A name with no entry shows the name itself, so
  // a missing text is visible on screen instead of leaving an empty box.
  const TControlText* t = FindControlText(name);
  auto& c = AddKit<widgets::TZynCheckBox>(name, parent.Handle(), page, t ? std::u16string(t->English) : name);
  Tag(c.Handle());
  // In a row, the box sizes both ways to fit its text. In a vertical list, only the height is
  // automatic, because the list's resize-controls setting gives it the list's width.
  c.SetZynAutoSize(inRow ? widgets::TZynAutoSize::zynBoth : widgets::TZynAutoSize::zynHeight);
  // The name is captured by value, so one handler serves every check box and tells them apart by
  // name.
  c.SetOnClick([this, name] { OnControlClicked(name); });
  return c;
}

widgets::TZynRadioButton& TMainForm::AddRadio(const std::u16string& name, TCustomGUIPanel& parent, TPage page,
                                              bool inRow, bool groupStart) {
  // Same caption lookup as AddCheck. groupStart marks the first button of a mutually exclusive
  // set; each following button joins that set until the next start.
  const TControlText* t = FindControlText(name);
  auto& c = AddKit<widgets::TZynRadioButton>(name, parent.Handle(), page, t ? std::u16string(t->English) : name);
  Tag(c.Handle());
  c.SetGroupStart(groupStart);
  c.SetZynAutoSize(inRow ? widgets::TZynAutoSize::zynBoth : widgets::TZynAutoSize::zynHeight);
  c.SetOnClick([this, name] { OnControlClicked(name); });
  return c;
}

widgets::TZynGlyphButton& TMainForm::AddButton(const std::u16string& name, TCustomGUIPanel& parent, TPage page,
                                               const std::string& glyph) {
  // An empty glyph name, as for btnBrowse1, gives a button with no image.
  const TControlText* t = FindControlText(name);
  auto& b = AddKit<widgets::TZynGlyphButton>(name, parent.Handle(), page, t ? std::u16string(t->English) : name);
  Tag(b.Handle());
  b.SetGlyphName(glyph);
  b.SetOnClick([this, name] { OnControlClicked(name); });
  return b;
}

// ---- the whole window ----

bool TMainForm::BuildWindow() {
  // FBuilding stays set while every control is created and is cleared before the edge pass below.
  // BuildFrame must run first, because every later builder hangs its controls on panels it
  // creates: vlistBottom, pnlPages, FPages and FScrollPages.
  FBuilding = true;
  BuildFrame();
  BuildTitleBar();
  BuildTabs();
  BuildBottom();
  BuildSearchPage();
  BuildIgnorePage();
  BuildResultsPage();
  BuildLogPage();
  BuildSettingsPage();
  BuildSavedPage();
  BuildAboutPage();
  FBuilding = false;
  // Runs once all controls exist, so it reaches every registered control, including those on pages
  // not yet shown.
  for (const auto& [name, e] : FControls) MakeEdgeTransparent(e.Hwnd);
  // pbProgress exists only after BuildBottom, so the progress helper can be made only here. Its
  // output goes to the bar and to this window's taskbar button.
  FProgressOutput.SetProgressBar(pbProgress);
  FProgressOutput.SetTaskbarWindow(FHwnd);
  FProgress = std::make_unique<widgets::TProgressHelper>(FProgressOutput);
  // True only when the outer panel and the About page box both got window handles.
  return pnlMainParent && pnlMainParent->Handle() && FPages[pgAbout] && FPages[pgAbout]->Handle();
}

void TMainForm::BuildFrame() {
  // pgCount as the page means the control belongs to no single page: the frame, title, tabs and
  // bottom area stay whatever page is shown. Start-up unlocks these with UnlockPage(pgCount).
  pnlMainParent = &AddKit<widgets::TZynPanel>(u"pnlMainParent", FHwnd, pgCount);
  pnlWindowTitle = &AddKit<widgets::TColorPanel>(u"pnlWindowTitle", pnlMainParent->Handle(), pgCount);
  // Docking order matters. The title takes the top of the outer panel and pnlMain fills the rest.
  // Inside pnlMain the top strip and bottom list are docked before pnlPages fills what remains
  // between them.
  pnlWindowTitle->SetDock(widgets::TDock::dkTop);
  pnlWindowTitle->SetMargins({2, 2, 2, 0});
  pnlMain = &AddKit<widgets::TZynPanel>(u"pnlMain", pnlMainParent->Handle(), pgCount);
  pnlMain->SetDock(widgets::TDock::dkFill);
  pnlMainTop = &AddKit<widgets::TZynPanel>(u"pnlMainTop", pnlMain->Handle(), pgCount);
  pnlMainTop->SetDock(widgets::TDock::dkTop);
  vlistBottom = &AddKit<TGUIPanelVList>(u"vlistBottom", pnlMain->Handle(), pgCount);
  vlistBottom->SetDock(widgets::TDock::dkBottom);
  pnlPages = &AddKit<widgets::TGUIPanel>(u"pnlPages", pnlMain->Handle(), pgCount);
  pnlPages->SetDock(widgets::TDock::dkFill);
  for (TPage p : {pgSearch, pgIgnore, pgSettings, pgAbout}) {
    // The array is indexed by TPage, so its entries must stay in the enum's order, with pgCount
    // entries.
    static const char16_t* const names[pgCount] = {u"pnlPageSearch", u"pnlPageIgnore",   u"pnlPageResults",
                                                   u"pnlPageLog",    u"pnlPageSettings", u"pnlPageSaved",
                                                   u"pnlPageAbout"};
    // The box is owned by FOwned. Moving the unique_ptr there does not move the box, so the raw
    // pointers kept in FPages and FScrollPages stay valid.
    auto owned = std::make_unique<TScrollBox>();
    TScrollBox& box = *owned;
    box.CreateBox(pnlPages->Handle());
    // The box and its content list stay locked until their page is first shown, so start-up lays
    // out only the Search page.
    LockUntilShown(box, p);
    LockUntilShown(box.Content(), p);
    box.SetDock(widgets::TDock::dkFill);
    // Only the Search page is visible at first; ShowPage switches pages later.
    box.SetVisible(p == pgSearch);
    Register(names[p], box.Handle(), &box, ctKit, p);
    // The content list's name is derived from the page name by skipping its seven-letter "pnlPage"
    // prefix; for example "pnlPageSearch" gives "vlistPageSearch".
    Register(std::u16string(u"vlistPage") + (names[p] + 7), box.Content().Handle(), &box.Content(), ctKit, p);
    SetupPageList(box.Content());
    FOwned.push_back(std::move(owned));
    FPages[p] = &box;
    FScrollPages[p] = &box;
  }
  // Results, Log and Saved get plain panels, not scroll boxes, because their contents dock to fill
  // the page rather than stacking in a list. They are entered only in FPages, so their builders
  // use FPages, not FScrollPages.
  for (TPage p : {pgResults, pgLog, pgSaved}) {
    static const char16_t* const names[pgCount] = {u"", u"", u"pnlPageResults", u"pnlPageLog", u"", u"pnlPageSaved",
                                                   u""};
    auto& panel = AddKit<widgets::TGUIPanel>(names[p], pnlPages->Handle(), p);
    panel.SetDock(widgets::TDock::dkFill);
    panel.SetVisible(false);
    FPages[p] = &panel;
  }
}

void TMainForm::BuildBottom() {
  // The bottom area stacks, in tag order, the footer, the button row and the progress bar. Because
  // it is auto-height and docked at the bottom, it takes only as much room as these need.
  vlistBottom->SetSortByTags(true);
  vlistBottom->SetResizeControls(true);
  vlistBottom->SetAutoSizeH(true);
  vlistBottom->SetMarginTop(10);
  vlistBottom->SetMarginSeparator(5);
  vlistBottom->SetExtraLabelMargin(5);
  vlistBottom->SetMarginVertical(6);
  vlistBottom->SetMarginLeft(10);
  // The footer is clickable and keeps its own text colour instead of the theme's label colour.
  lblFooter = &AddTextLabel(u"lblFooter", vlistBottom->Handle(), pgCount, true);
  Tag(lblFooter->Handle());
  lblFooter->SetOwnTextColor(true);
  lblFooter->SetOnClick([this] { lblFooterClick(); });
  hlistButtons = &AddRow(u"hlistButtons", *vlistBottom, pgCount);
  // The tray menu also reads this button's caption as the text of its close item.
  AddButton(u"btnClose", *hlistButtons, pgCount, "close");
  // Hidden until a search runs. The window close path looks at its visibility to decide whether a
  // search must be stopped first.
  AddButton(u"btnStop", *hlistButtons, pgCount, "stop").SetVisible(false);
  // Start is the default button and is visible with Close from the outset. The other buttons are
  // hidden here and shown by page.
  AddButton(u"btnStart", *hlistButtons, pgCount, "start").SetDefault(true);
  AddButton(u"btnSaveSettings", *hlistButtons, pgCount, "save").SetVisible(false);
  AddButton(u"btnSaveSearch", *hlistButtons, pgCount, "save").SetVisible(false);
  AddButton(u"btnLoad", *hlistButtons, pgCount, "load").SetVisible(false);
  AddButton(u"btnLoadRun", *hlistButtons, pgCount, "load-start").SetVisible(false);
  AddButton(u"btnRestoreSettings", *hlistButtons, pgCount, "restore").SetVisible(false);
  AddButton(u"btnStartSave", *hlistButtons, pgCount, "save").SetVisible(false);
  pbProgress = &AddKit<widgets::TZynProgressBar>(u"pbProgress", vlistBottom->Handle(), pgCount);
  Tag(pbProgress->Handle());
  // The bar works in percent, 0 to 100, starting empty.
  pbProgress->SetRange(0, 100);
  pbProgress->SetValue(0);
}

// ---- Search page ----

void TMainForm::BuildSearchPage() {
  // Controls are added in display order, since their tags set their place. To move a control, move
  // its line; do not change its tag.
  const TPage pg = pgSearch;
  TGUIPanelVList& l = FScrollPages[pg]->Content();
  const HWND list = l.Handle();
  Tag(AddLabel(u"lblSearchTerms", list, pg, false));
  Tag(AddEdit(u"memSearch", list, pg, true));
  Tag(AddLabel(u"lblSearchTip", list, pg, true));

  Tag(AddLabel(u"lblLogic", list, pg, false));
  TGUIPanelHList& logic = AddRow(u"hlistLogic", l, pg);
  // The first button of each set starts its group and is checked, so each radio set opens with one
  // choice made.
  AddRadio(u"rdLogicOr", logic, pg, true, true).SetChecked(true);
  AddRadio(u"rdLogicAnd", logic, pg, true, false);
  TGUIPanelHList& proximity = AddRow(u"hlistProximity", l, pg);
  AddCheck(u"chkProximitySearch", proximity, pg, true);
  // The proximity edit and its trailing label sit in the same row as the check box, so they read
  // as one sentence.
  Tag(AddEdit(u"edtProximity", proximity.Handle(), pg, false));
  Tag(AddLabel(u"lblProximity2", proximity.Handle(), pg, false));

  Tag(AddLabel(u"lblSearchFor", list, pg, false));
  TGUIPanelHList& types = AddRow(u"hlistSearchFor", l, pg);
  for (const char16_t* n : {u"chkFiles", u"chkFolders", u"chkKeys", u"chkEntries"}) AddCheck(n, types, pg, true);

  Tag(AddLabel(u"lblSourceMode", list, pg, false));
  TGUIPanelHList& mode = AddRow(u"hlistSourceMode", l, pg);
  AddRadio(u"rdSourceQuick", mode, pg, true, true).SetChecked(true);
  AddRadio(u"rdSourceCustom", mode, pg, true, false);
  Tag(AddLabel(u"lblSources", list, pg, false));
  Tag(AddEdit(u"memSources", list, pg, true));
  TGUIPanelHList& sourceButtons = AddRow(u"hlistSourceButtons", l, pg);
  AddButton(u"btnBrowse1", sourceButtons, pg, "");
  AddButton(u"btnRestoreSources", sourceButtons, pg, "restore");
  TGUIPanelHList& depth = AddRow(u"hlistDepth", l, pg);
  Tag(AddLabel(u"lblDepth", depth.Handle(), pg, false));
  Tag(AddEdit(u"edtSourceDepth", depth.Handle(), pg, false));
  Tag(AddLabel(u"lblDepthSuffix", depth.Handle(), pg, false));

  Tag(AddLabel(u"lblFileOptions", list, pg, false));
  AddCheck(u"chkFilesByName", l, pg, false);
  AddCheck(u"chkFilesByContent", l, pg, false);
  // Options indented under chkFilesByContent, one sub-list so they move and hide together.
  TGUIPanelVList& inside = AddKit<TGUIPanelVList>(u"vlistInside", list, pg);
  Tag(inside.Handle());
  SetupSubList(inside, 28);
  Tag(AddLabel(u"lblInsideDocs", inside.Handle(), pg, true));
  TGUIPanelHList& docs = AddRow(u"hlistInsideDocs", inside, pg);
  for (const char16_t* n :
       {u"chkSearchInsideDoc", u"chkSearchInsideOdt", u"chkSearchInsidePdf", u"chkSearchInsideEpub"})
    AddCheck(n, docs, pg, true);
  Tag(AddLabel(u"lblInsideArchives", inside.Handle(), pg, true));
  TGUIPanelHList& archives = AddRow(u"hlistInsideArchives", inside, pg);
  for (const char16_t* n : {u"chkSearchInsideZip", u"chkSearchInsideRar"}) AddCheck(n, archives, pg, true);
  AddCheck(u"chkSearchInsideTxt", inside, pg, false);
  TGUIPanelHList& textExts = AddRow(u"hlistTextExts", inside, pg);
  Tag(AddLabel(u"lblTextExts", textExts.Handle(), pg, false));
  Tag(AddEdit(u"edtTextFileExts", textExts.Handle(), pg, false));
  Tag(AddLabel(u"lblZipDocHint", inside.Handle(), pg, true));
  AddCheck(u"chkFilesByMetadata", l, pg, false);

  AddCheck(u"chkFileType", l, pg, false);
  TGUIPanelVList& fileTypes = AddKit<TGUIPanelVList>(u"vlistFileTypes", list, pg);
  Tag(fileTypes.Handle());
  SetupSubList(fileTypes, 28);
  TGUIPanelHList& types1 = AddRow(u"hlistFileTypes1", fileTypes, pg);
  for (const char16_t* n : {u"chkFileTypeText", u"chkFileTypeCode", u"chkFileTypeDocuments", u"chkFileTypeImages"})
    AddCheck(n, types1, pg, true);
  TGUIPanelHList& types2 = AddRow(u"hlistFileTypes2", fileTypes, pg);
  for (const char16_t* n : {u"chkFileTypeAudio", u"chkFileTypeVideo", u"chkFileTypeArchives"})
    AddCheck(n, types2, pg, true);
  // The extra flags of AddEdit set options of this extensions box, which differ from the plain
  // multi-line boxes above.
  Tag(AddEdit(u"memFileExts", fileTypes.Handle(), pg, true, false, true));
  Tag(AddLabel(u"lblFileExtsHint", fileTypes.Handle(), pg, true));

  AddCheck(u"chkFileSearchBySize", l, pg, false);
  TGUIPanelHList& size = AddRow(u"hlistSize", l, pg);
  // This row is not inside an indented sub-list, so a 28 px left margin lines it up with the
  // sub-lists under the other check boxes.
  size.SetMargins({28, 0, 0, 0});
  AddRadio(u"rdFileSearchBySizeSmaller", size, pg, true, true).SetChecked(true);
  AddRadio(u"rdFileSearchBySizeLarger", size, pg, true, false);
  AddRadio(u"rdFileSearchBySizeEqual", size, pg, true, false);
  Tag(AddEdit(u"edtFileSize", size.Handle(), pg, false));
  Tag(AddLabel(u"lblSizeHint", size.Handle(), pg, false));

  AddCheck(u"chkFileSearchByAttrib", l, pg, false);
  TGUIPanelVList& attribs = AddKit<TGUIPanelVList>(u"vlistAttrib", list, pg);
  Tag(attribs.Handle());
  SetupSubList(attribs, 28);
  // The attribute boxes come in pairs per attribute, laid out two attributes per row.
  TGUIPanelHList& a1 = AddRow(u"hlistAttrib1", attribs, pg);
  for (const char16_t* n :
       {u"chkFileSearchByAttribH1", u"chkFileSearchByAttribH0", u"chkFileSearchByAttribR1", u"chkFileSearchByAttribR0"})
    AddCheck(n, a1, pg, true);
  TGUIPanelHList& a2 = AddRow(u"hlistAttrib2", attribs, pg);
  for (const char16_t* n :
       {u"chkFileSearchByAttribS1", u"chkFileSearchByAttribS0", u"chkFileSearchByAttribA1", u"chkFileSearchByAttribA0"})
    AddCheck(n, a2, pg, true);

  Tag(AddLabel(u"lblNatural", list, pg, false));
  AddCheck(u"chkNaturalChars", l, pg, false);
  Tag(AddLabel(u"lblNaturalCharsTip", list, pg, true));
  AddCheck(u"chkNaturalAccents", l, pg, false);
  AddCheck(u"chkNaturalLemmatize", l, pg, false);
  AddCheck(u"chkNaturalSimilar", l, pg, false);
  Tag(AddLabel(u"lblNaturalSimilarTip", list, pg, true));
  AddCheck(u"chkNaturalSound", l, pg, false);
  Tag(AddLabel(u"lblNaturalSoundTip", list, pg, true));

  Tag(AddLabel(u"lblRegistryOptions", list, pg, false));
  AddCheck(u"chkEntryName", l, pg, false);
  AddCheck(u"chkEntryValue", l, pg, false);
  AddCheck(u"chkEntryType", l, pg, false);
  // The registry types are split across two rows of four, so neither row runs as wide as the page.
  TGUIPanelVList& regTypes = AddKit<TGUIPanelVList>(u"vlistRegTypes", list, pg);
  Tag(regTypes.Handle());
  SetupSubList(regTypes, 28);
  TGUIPanelHList& r1 = AddRow(u"hlistRegTypes1", regTypes, pg);
  for (const char16_t* n : {u"chkEntryTypeRegSez", u"chkEntryTypeRegStr", u"chkEntryTypeRegSmz", u"chkEntryTypeRegLnk"})
    AddCheck(n, r1, pg, true);
  TGUIPanelHList& r2 = AddRow(u"hlistRegTypes2", regTypes, pg);
  for (const char16_t* n : {u"chkEntryTypeRegNon", u"chkEntryTypeRegDwr", u"chkEntryTypeRegQwr", u"chkEntryTypeRegBin"})
    AddCheck(n, r2, pg, true);

  Tag(AddLabel(u"lblAdminTip", list, pg, true));
}

// ---- Ignore page ----

void TMainForm::BuildIgnorePage() {
  const TPage pg = pgIgnore;
  TGUIPanelVList& l = FScrollPages[pg]->Content();
  const HWND list = l.Handle();
  Tag(AddLabel(u"lblIgnore", list, pg, false));
  Tag(AddEdit(u"memIgnore", list, pg, true));
  Tag(AddLabel(u"lblIgnoreTip", list, pg, true));
  Tag(AddLabel(u"lblExclude", list, pg, false));
  Tag(AddEdit(u"memExclude", list, pg, true));
  TGUIPanelHList& buttons = AddRow(u"hlistExcludeButtons", l, pg);
  AddButton(u"btnBrowse2", buttons, pg, "");
  AddButton(u"btnRestoreExcludes", buttons, pg, "restore");
}

// ---- Results and Log pages ----

void TMainForm::BuildResultsPage() {
  const TPage pg = pgResults;
  widgets::TCustomGUIPanel& page = *FPages[pg];
  // Docked top before the summary (bottom) and the list host (fill), so these two divide the
  // height left under the bar. The bar starts hidden.
  TGUIPanelHList& bar = AddKit<TGUIPanelHList>(u"hlistTopFilters", page.Handle(), pg);
  bar.SetDock(widgets::TDock::dkTop);
  bar.SetSortByTags(true);
  bar.SetAutoSizeH(true);  // as tall as its buttons and boxes
  // An auto-height row is only as tall as its tallest child, so a top margin inside it would push
  // the buttons' lower edges under the list; the room around the bar comes from its dock margins.
  bar.SetMarginTop(0);
  bar.SetMargins(widgets::TLayoutMargins{0, 4, 0, 4});
  bar.SetMarginHorizontal(6);
  bar.SetVisible(false);
  AddButton(u"btnResFilters", bar, pg, "");
  TGlyphImage& imgFilters = AddKit<TGlyphImage>(u"imgFilters", bar.Handle(), pg);
  Tag(imgFilters.Handle());
  imgFilters.SetGlyph("filter", 16);
  imgFilters.SetOnClick([this] { btnResFiltersClick(); });
  AddButton(u"btnResSort", bar, pg, "");
  TGlyphImage& imgSort = AddKit<TGlyphImage>(u"imgSort", bar.Handle(), pg);
  Tag(imgSort.Handle());
  imgSort.SetGlyph("sort", 16);
  imgSort.SetOnClick([this] { btnResSortClick(); });
  Tag(AddLabel(u"lblFilterSearch", bar.Handle(), pg, false));
  Tag(AddEdit(u"edtFilterInclude", bar.Handle(), pg, false));
  Tag(AddLabel(u"lblFilterExclude", bar.Handle(), pg, false));
  Tag(AddEdit(u"edtFilterExclude", bar.Handle(), pg, false));

  // The two pop-ups of the bar; the result code opens and fills them.
  TGUIPanelVList& filters = AddKit<TGUIPanelVList>(u"vlistFilters", page.Handle(), pg);
  SetupSubList(filters, 10);
  filters.SetMarginTop(8);
  filters.SetVisible(false);
  for (const char16_t* n :
       {u"chkFilterShowFolders", u"chkFilterShowFiles", u"chkFilterShowEntries", u"chkFilterShowKeys"})
    AddCheck(n, filters, pg, false).SetChecked(true);
  TGUIPanelVList& sort = AddKit<TGUIPanelVList>(u"vlistSort", page.Handle(), pg);
  SetupSubList(sort, 10);
  sort.SetMarginTop(8);
  sort.SetVisible(false);
  bool first = true;
  for (const char16_t* n :
       {u"rdSortName1", u"rdSortName2", u"rdSortPath1", u"rdSortPath2", u"rdSortSize1", u"rdSortSize2", u"rdSortAge1",
        u"rdSortAge2", u"rdSortLM1", u"rdSortLM2", u"rdSortType1", u"rdSortType2"}) {
    // Only the first button starts a group, so all twelve sort choices form one set in which a
    // single one can be on.
    AddRadio(n, sort, pg, false, first);
    first = false;
  }

  widgets::TColorPanel& summary = AddKit<widgets::TColorPanel>(u"pnlSummary", page.Handle(), pg);
  summary.SetDock(widgets::TDock::dkBottom);
  summary.SetVisible(false);
  TGUIPanelVList& summaryList = AddKit<TGUIPanelVList>(u"vlistSummary", summary.Handle(), pg);
  SetupSubList(summaryList, 10);
  summaryList.SetDock(widgets::TDock::dkFill);
  Tag(AddLabel(u"lblSummary1", summaryList.Handle(), pg, false));
  Tag(AddLabel(u"lblSummary2", summaryList.Handle(), pg, true));

  // The result list goes into this host; until a search has filled it, it says so.
  widgets::TZynPanel& host = AddKit<widgets::TZynPanel>(u"pnlResultList", page.Handle(), pg);
  host.SetDock(widgets::TDock::dkFill);
  TTextLabel& placeholder = AddTextLabel(u"lblResultsPlaceholder", host.Handle(), pg, true);
  placeholder.SetDock(widgets::TDock::dkFill);
  placeholder.SetMargins({16, 16, 16, 16});
  placeholder.SetCaption(Translate(u"No results found.", u"Lookwise.results-none"));
  // A plain text view of the results on the same page, docked to fill like the host and hidden at
  // first. The results view option chooses between the two.
  HWND text = AddEdit(u"memResultsList", page.Handle(), pg, true, true, false);
  widgets::SetChildDock(text, widgets::TDock::dkFill);
  ShowWindow(text, SW_HIDE);
}

void TMainForm::BuildLogPage() {
  // The log is a single edit that fills its page; no list or scroll box is needed.
  HWND log = AddEdit(u"memLog", FPages[pgLog]->Handle(), pgLog, true, true, true);
  widgets::SetChildDock(log, widgets::TDock::dkFill);
}

// ---- Settings page ----

void TMainForm::BuildSettingsPage() {
  const TPage pg = pgSettings;
  TGUIPanelVList& l = FScrollPages[pg]->Content();
  const HWND list = l.Handle();
  Tag(AddLabel(u"lblLanguage", list, pg, false));
  {
    // List boxes and track bars are not kit controls. Each gets the next free control id, and FIds
    // maps that id back to the name, so its notifications can be matched by name like the other
    // controls.
    const int id = FNextId++;
    HWND h = CreateListBox(list, id);
    FIds[id] = u"lbTranslations";
    Register(u"lbTranslations", h, nullptr, ctList, pg);
    Tag(h);
  }
  Tag(AddLabel(u"lblOptionsInfo", list, pg, false));
  // Start-up reads chkAutoAdmin to restart as administrator, and ApplyTrayMode reads chkAutoTray
  // to add or remove the tray icon.
  for (const char16_t* n :
       {u"chkHideBadRegHits", u"chkShowSummary", u"chkSaveWindowPos", u"chkHideTips", u"chkHideCounts",
        u"chkSaveSearch", u"chkSaveSearchEx", u"chkSaveIgnore", u"chkAutoAdmin", u"chkAutoStart", u"chkAutoTray"})
    AddCheck(n, l, pg, false);
  Tag(AddLabel(u"lblInterface", list, pg, false));
  for (const char16_t* n : {u"chkCompactTabs", u"chkSRUI", u"chkUseNormalWindow", u"chkUseNormalButtons"})
    AddCheck(n, l, pg, false);
  TGUIPanelHList& font = AddRow(u"hlistFontSize", l, pg);
  AddCheck(u"chkUseCustomFontSize", font, pg, true);
  {
    const int id = FNextId++;
    // The font size slider runs from 8 to 18 and starts at 9. Settings_Load may set it later.
    HWND h = CreateTrackBar(font.Handle(), id, 8, 18);
    FIds[id] = u"trackFontSize";
    Register(u"trackFontSize", h, nullptr, ctTrack, pg);
    Tag(h);
    SendMessageW(h, TBM_SETPOS, TRUE, 9);
  }
  Tag(AddLabel(u"lblDarkMode", list, pg, false));
  TGUIPanelHList& dark = AddRow(u"hlistDarkMode", l, pg);
  AddRadio(u"rdDarkModeSystem", dark, pg, true, true).SetChecked(true);
  AddRadio(u"rdDarkModeAlways", dark, pg, true, false);
  AddRadio(u"rdDarkModeNever", dark, pg, true, false);
  Tag(AddLabel(u"lblResultsList", list, pg, false));
  TGUIPanelHList& view = AddRow(u"hlistResultsList", l, pg);
  AddRadio(u"rdResultsDetailed", view, pg, true, true).SetChecked(true);
  AddRadio(u"rdResultsText", view, pg, true, false);
  Tag(AddLabel(u"lblResultsOptions", list, pg, false));
  for (const char16_t* n : {u"chkResultsIcon", u"chkResultsSplitPath", u"chkResultsType", u"chkResultsSize",
                            u"chkResultsValue", u"chkResultsOneRow"})
    AddCheck(n, l, pg, false);
  Tag(AddLabel(u"lblDblClick", list, pg, false));
  AddRadio(u"rdDblOpenPath", l, pg, false, true);
  AddRadio(u"rdDblOpenFile", l, pg, false, false).SetChecked(true);
  AddRadio(u"rdDblCopy", l, pg, false, false);
  Tag(AddLabel(u"lblLimits", list, pg, false));
  // Each label and edit pair shares a row. The row name is the edit name with its three-letter
  // "edt" prefix swapped for "hlist", so "edtMaxSeconds" gives "hlistMaxSeconds".
  const std::pair<const char16_t*, const char16_t*> limits[] = {
      {u"lblMaxSeconds", u"edtMaxSeconds"},         {u"lblMaxResults", u"edtMaxResults"},
      {u"lblMaxTimePerFile", u"edtMaxTimePerFile"}, {u"lblMaxSizeDoc", u"edtMaxSizeDoc"},
      {u"lblMaxSizeZip", u"edtMaxSizeZip"},
  };
  for (const auto& [label, edit] : limits) {
    TGUIPanelHList& row = AddRow(std::u16string(u"hlist") + (edit + 3), l, pg);
    Tag(AddLabel(label, row.Handle(), pg, false));
    Tag(AddEdit(edit, row.Handle(), pg, false));
  }
  // Default limits, written after the edits exist and before Settings_Load can overwrite them at
  // start-up.
  SetText(u"edtMaxSeconds", u"300");
  SetText(u"edtMaxResults", u"9999");
  SetText(u"edtMaxTimePerFile", u"3");
  SetText(u"edtMaxSizeDoc", u"30 MB");
  SetText(u"edtMaxSizeZip", u"600 MB");
  Tag(AddLabel(u"lblSettingsFile", list, pg, false));
  // The settings file path box takes an extra flag that the other single-line edits here leave
  // off.
  Tag(AddEdit(u"edtSettingsFile", list, pg, false, true));
  Tag(AddLabel(u"lblSettingsFileWarning", list, pg, true));
}

// ---- Saved and About pages ----

void TMainForm::BuildSavedPage() {
  const TPage pg = pgSaved;
  widgets::TCustomGUIPanel& page = *FPages[pg];
  // The tip is docked at the top before the list docks to fill, so the list gets the height left
  // under it.
  TTextLabel& tip = AddTextLabel(u"lblSavedTip", page.Handle(), pg, true);
  tip.SetDock(widgets::TDock::dkTop);
  tip.SetMargins({16, 12, 16, 6});
  const int id = FNextId++;
  HWND h = CreateListBox(page.Handle(), id);
  FIds[id] = u"lbSaved";
  Register(u"lbSaved", h, nullptr, ctList, pg);
  widgets::SetChildDock(h, widgets::TDock::dkFill);
  widgets::SetChildMargins(h, {16, 0, 16, 12});
}

void TMainForm::BuildAboutPage() {
  const TPage pg = pgAbout;
  TGUIPanelVList& l = FScrollPages[pg]->Content();
  const HWND list = l.Handle();
  TGUIPanelHList& title = AddRow(u"hlistAboutTitle", l, pg);
  TGlyphImage& logo = AddKit<TGlyphImage>(u"imgAboutLogo", title.Handle(), pg);
  Tag(logo.Handle());
  logo.SetGlyph("program", 48);
  // The logo glyph is drawn at 48 px inside a 56 px square, which keeps room around it in the
  // title row.
  logo.SetBounds(0, 0, 56, 56);
  TTextLabel& name = AddTextLabel(u"lblAboutTitle", title.Handle(), pg, false);
  Tag(name.Handle());
  // The title caption joins the product name and version with one space.
  name.SetCaption(std::u16string(kProductName) + u" " + std::u16string(kProductVersion));
  Tag(AddLabel(u"lblAboutSelf", list, pg, true));
  Tag(AddLabel(u"lblAboutAdmin", list, pg, true));
  Tag(AddLabel(u"lblAboutCliCapt", list, pg, false));
  Tag(AddLabel(u"lblAboutCli", list, pg, true));
  Tag(AddLabel(u"lblAboutContact", list, pg, false));
  TGUIPanelHList& web = AddRow(u"hlistAboutWebsite", l, pg);
  Tag(AddLabel(u"lblAboutWebsite", web.Handle(), pg, false));
  TTextLabel& webLink = AddTextLabel(u"lnkAboutWebsite", web.Handle(), pg, false);
  Tag(webLink.Handle());
  // Both link labels send their click through OnControlClicked by name, the same path the buttons
  // and check boxes use.
  webLink.SetOnClick([this] { OnControlClicked(u"lnkAboutWebsite"); });
  TGUIPanelHList& forum = AddRow(u"hlistAboutForum", l, pg);
  Tag(AddLabel(u"lblAboutForum", forum.Handle(), pg, false));
  TTextLabel& forumLink = AddTextLabel(u"lnkAboutForum", forum.Handle(), pg, false);
  Tag(forumLink.Handle());
  forumLink.SetOnClick([this] { OnControlClicked(u"lnkAboutForum"); });
}

}  // namespace lw::app
