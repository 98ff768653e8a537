// The result list window under Wine: real mouse, key and wheel messages, the pixels of a capture
// in the light and the dark colours, a list of 49,999 rows, and screenshots to look at
// (build/screenshots/resultlist-*.png).
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/SearchTypes.h"
#include "platform/Gdiplus_win.h"
#include "platform/NaturalCompare.h"
#include "resultlist/ListItemBuild.h"
#include "resultlist/LookwiseList_win.h"
#include "support/MessagePump_win.h"
#include "support/U16.h"
#include "support/WindowCapture_win.h"

namespace lw {
namespace {

using test::N;

// The host is a borderless popup and the list is created over the same rectangle, so the list's
// client area is 900 by 640 pixels.
constexpr int kHostWidth = 900, kHostHeight = 640;
constexpr uint32_t kDarkBackground = 0x0E1520;  // the dark page background darkened by 10

// The host only parents the list, so every message gets the default handling.
LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(hwnd, msg, wp, lp); }

// Builds one search result the way the list would receive it, with a FullPath whose form depends
// on the item type.
TThreadSearchResult Result(uint8_t resultType, uint8_t itemType, std::u16string_view path, std::u16string_view name,
                           uint64_t size, std::u16string_view value = u"") {
  TThreadSearchResult r;
  r.ResultType = resultType;
  r.ItemType = itemType;
  r.Path = path;
  r.Name = name;
  if (itemType == itEntry)
    r.FullPath = std::u16string(path) + u" : " + std::u16string(name);
  else
    r.FullPath = std::u16string(path) + std::u16string(name) + (itemType == itFile ? u"" : u"\\");
  r.EntryValue = value;
  r.Size = size;
  // Only item types ordered at or below itFolder get times and attributes; keys and entries keep
  // 0.
  r.Created = itemType <= itFolder ? 45352.4 : 0;
  r.LastModified = itemType <= itFolder ? 45380.7 : 0;
  if (itemType <= itFolder) r.Attributes = {32};
  return r;
}

// Rows of every kind: long and short paths, a network path, values with markup characters,
// an empty file, a folder whose size arrives later.
std::vector<TThreadSearchResult> SampleResults() {
  // Eleven results. Fill adds them three times by default (33 rows), and the large test repeats
  // them by index modulo 11.
  return {
      Result(soFile, itFile, u"C:\\Users\\Maria\\Documents\\Projects\\Lookwise\\src\\resultlist\\",
             u"LookwiseList_win.cpp", 14336),
      Result(soFolder, itFolder, u"C:\\Users\\Maria\\Pictures\\", u"Holiday 2024", 0),
      Result(soFile, itFile,
             u"C:\\Program Files\\Common Files\\Microsoft Shared\\Office16\\Templates\\1033\\Business\\Reports\\"
             u"Quarterly\\Archive\\",
             u"quarterly report for the board, final version with all appendices.docx", 2621440),
      Result(soKey, itKey, u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\", u"Advanced",
             0),
      Result(soEntry_REG_SZ, itEntry, u"HKEY_CURRENT_USER\\Software\\Lookwise\\Settings\\", u"LastSearch", 64,
             u"<b>notes</b> | report"),
      Result(soEntry_REG_DWORD, itEntry, u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Lookwise\\", u"Version", 11, u"1"),
      Result(soFile, itFile, u"C:\\Users\\Maria\\", u"README", 0),
      Result(soFile, itFile, u"\\\\fileserver\\share\\team\\minutes\\2024\\", u"2024-03-01 minutes.txt", 5120),
      Result(soFile, itFile, u"C:\\Users\\Maria\\Music\\Library\\", u"Song for a rainy day.mp3", 4718592),
      Result(soFolder, itFolder, u"D:\\Backup\\", u"Photos", 0),
      Result(soFile, itFile, u"C:\\Windows\\System32\\drivers\\etc\\", u"hosts", 824),
  };
}

// Each test gets a new host window and list, while the GDI+ session is shared by the whole suite.
class ResultListWindow : public testing::Test {
 protected:
  static void SetUpTestSuite() { gdiplus = new platform::TGdiplusSession(); }
  // Runs after every test's TearDown, so no list outlives the GDI+ session it painted with.
  static void TearDownTestSuite() {
    delete gdiplus;
    gdiplus = nullptr;
  }

  void SetUp() override {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LookwiseListTestHost";
    // In every test after the first, the class already exists and registration fails. The result
    // is not checked; the existing class serves.
    RegisterClassExW(&wc);
    host = CreateWindowExW(0, wc.lpszClassName, L"Lookwise result list", WS_POPUP | WS_VISIBLE, 0, 0, kHostWidth,
                           kHostHeight, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(host, nullptr);
    // Lets the thread's focus reach the list; the double-click test expects GetFocus to be the
    // list afterwards.
    SetForegroundWindow(host);
    images = TListImageCollection::RowIcons();
    list = std::make_unique<TLookwiseList>();
    // The vertical padding of 5 is also the margin the 49,999-row test expects below the last row.
    list->Options.PaddingVertical = 5;
    list->Options.PaddingHorizontal = 10;
    list->Options.PaddingIcon = 20;
    list->Options.IconSize = 24;
    list->SetMinRowWidth(20);
    ASSERT_TRUE(list->Create(host, RECT{0, 0, kHostWidth, kHostHeight}));
    list->SetImageCollection(images.get());
    list->SetSizeStr(u"Size: ");
    // Handles the creation messages before a test sends its own.
    test::PumpPending();
  }
  void TearDown() override {
    // The list goes first, while its parent still exists; destroying the host then takes any
    // remaining child windows with it.
    list.reset();
    if (host) DestroyWindow(host);
    test::PumpPending();
  }

  void Fill(int copies = 3) {
    TListItemBuilder builder(EnglishListItemTexts());
    // The count before each Add is passed to Build, so the rows are numbered 0, 1, 2 and so on in
    // the order they are added.
    for (int i = 0; i < copies; ++i)
      for (const TThreadSearchResult& r : SampleResults())
        list->Add(builder.Build(r, static_cast<uint64_t>(list->CountAll()), true));
    // The string equals the FullPath that Result gives the folder row, trailing backslash
    // included; 1,288,490,189 bytes arrive after the rows exist.
    list->UpdateItemSize(u"C:\\Users\\Maria\\Pictures\\Holiday 2024\\", UI_Helper_FormatFilesize(1288490189),
                         1288490189);
    list->EndHandlerLocks();
    test::PumpPending();
  }

  void Theme(bool dark) {
    // Colours, font colours and dark mode are all set before the single Rebuild, so it lays the
    // rows out with the new theme.
    list->Colors = dark ? TListColors::Dark(kDarkBackground) : TListColors::Light();
    list->FontTextIsWhite = dark;
    list->FontCaption.Color = list->FontText.Color = dark ? 0xFAFAFA : 0x1D1D1D;
    list->SetDarkMode(dark);
    list->Rebuild(true);
    test::PumpPending();
  }

  // Client point in the middle of visible row i.
  POINT MiddleOf(size_t i) const {
    const auto* row = list->VisibleRows()[i];
    // The row's Top is in content coordinates, so ScrollTop is subtracted: a row with Top 200 and
    // Height 66 at ScrollTop 120 gives y = 200 + 33 - 120 = 113.
    return {list->Options.PaddingHorizontal + list->RowWidth() / 2, row->Top + row->Height / 2 - list->ScrollTop()};
  }
  // A client point inside row i that no text or icon covers (just below its top border).
  POINT FillPointOf(size_t i) const {
    const auto* row = list->VisibleRows()[i];
    // The row's Top itself is where the pixel test expects the border colour, so this point sits 3
    // pixels lower.
    return {list->Options.PaddingHorizontal + list->RowWidth() / 2, row->Top + 3 - list->ScrollTop()};
  }
  void RightClick(POINT p, WPARAM keys) {
    // Sent straight to the list without moving the pointer; the press carries MK_RBUTTON and the
    // release does not, as after a real release.
    SendMessageW(list->Handle(), WM_RBUTTONDOWN, MK_RBUTTON | keys, MAKELPARAM(p.x, p.y));
    SendMessageW(list->Handle(), WM_RBUTTONUP, keys, MAKELPARAM(p.x, p.y));
  }
  void Wheel(int delta, WPARAM keys) {
    // The delta travels as a signed 16-bit value in the high word, so -120 becomes 0xFF88. The
    // point is in screen coordinates for this message.
    SendMessageW(list->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(static_cast<short>(delta))),
                 MAKELPARAM(100, 100));
  }
  // A key press with Shift held, as the thread's key state tells it.
  void PressWithShift(UINT vk) {
    BYTE keys[256];
    GetKeyboardState(keys);
    const BYTE old = keys[VK_SHIFT];
    // SendMessageW runs the handler before returning, so the handler sees Shift held and later
    // keys see the old state again.
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(list->Handle(), WM_KEYDOWN, vk, 0);
    keys[VK_SHIFT] = old;
    SetKeyboardState(keys);
  }

  static platform::TGdiplusSession* gdiplus;
  HWND host = nullptr;
  // Declared before `list`, so it is destroyed after the list that was given a pointer to it.
  std::unique_ptr<TListImageCollection> images;
  std::unique_ptr<TLookwiseList> list;
};

platform::TGdiplusSession* ResultListWindow::gdiplus = nullptr;

TEST_F(ResultListWindow, HoverMarksTheRowUnderThePointerAndTheGapRemovesIt) {
  const test::TPointerHold hold;  // another program moving the pointer would end the hover
  Fill();
  const POINT p = MiddleOf(2);
  test::MouseMove(list->Handle(), p.x, p.y);
  EXPECT_EQ(list->ItemFocused().RowID, list->VisibleRows()[2]->RefData.RowID);
  EXPECT_EQ(list->TooltipText(), list->RowTooltip(*list->VisibleRows()[2]));
  // With the rows in the order added, visible row 2 is the report of 2,621,440 bytes; "Size: "
  // comes from SetSizeStr in SetUp.
  EXPECT_NE(N(list->TooltipText()).find("Size: 2 MB"), std::string::npos);
  const auto* row3 = list->VisibleRows()[3];
  // Two pixels above a row's top fall between rows, where the pixel test finds the list
  // background.
  test::MouseMove(list->Handle(), p.x, row3->Top - 2 - list->ScrollTop());  // the gap above row 3
  EXPECT_TRUE(list->ItemFocused().RowID.empty());
  EXPECT_TRUE(list->TooltipText().empty());
}

TEST_F(ResultListWindow, TwoClicks300MsApartAreOneDoubleClick600MsApartTwoClicks) {
  Fill();
  int clicks = 0, doubles = 0;
  // Only clicks that land on a row count.
  list->OnClick = [&](const TListEventSource& s) { clicks += s.Row ? 1 : 0; };
  list->OnDblClick = [&](const TListEventSource&) { ++doubles; };
  const POINT p = MiddleOf(1);
  test::Click(list->Handle(), p.x, p.y);
  Sleep(300);
  test::Click(list->Handle(), p.x, p.y);
  // The second click of the pair raises the double click and not a second OnClick.
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(clicks, 1);
  // 700 ms keeps the next click from pairing with the second click of the double click.
  Sleep(700);
  test::Click(list->Handle(), p.x, p.y);
  // Longer than the usual default double-click time of 500 ms, so these are two single clicks.
  Sleep(600);
  test::Click(list->Handle(), p.x, p.y);
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(GetFocus(), list->Handle());
}

TEST_F(ResultListWindow, RightClickWithCtrlLeavesNoRightClickedItem) {
  Fill();
  RightClick(MiddleOf(0), 0);
  EXPECT_EQ(list->ItemRightClicked().RowID, list->VisibleRows()[0]->RefData.RowID);
  RightClick(MiddleOf(1), MK_CONTROL);
  EXPECT_TRUE(list->ItemRightClicked().RowID.empty());
}

TEST_F(ResultListWindow, KeysWalkTheRowsAndShiftPageDownGoesToTheEnd) {
  Fill();
  SetFocus(list->Handle());
  // VisibleRows holds every row that passes the filter, not only those on screen: 33 after Fill(),
  // so `last` is 32.
  const size_t last = list->VisibleRows().size() - 1;
  test::Click(list->Handle(), MiddleOf(0).x, MiddleOf(0).y);
  SendMessageW(list->Handle(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(list->ItemFocused().RowID, list->VisibleRows()[1]->RefData.RowID);
  PressWithShift(VK_NEXT);
  // The rows are taller than 640 pixels together, so the end lies below a scroll position of 0.
  EXPECT_EQ(list->ScrollTop(), list->MaxScrollTop());
  EXPECT_GT(list->ScrollTop(), 0);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_POS;
  GetScrollInfo(list->Handle(), SB_VERT, &si);
  // The scroll bar position follows the list's own scroll position.
  EXPECT_EQ(si.nPos, list->ScrollTop());
  // Down at the lowest visible row does nothing.
  test::Click(list->Handle(), MiddleOf(last).x, MiddleOf(last).y);
  Sleep(60);
  SendMessageW(list->Handle(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(list->ItemFocused().RowID, list->VisibleRows()[last]->RefData.RowID);
}

TEST_F(ResultListWindow, WheelNotchScrolls120PixelsAnd1200WithShift) {
  Fill();
  Wheel(-120, 0);
  // One notch down of -120 scrolls 120 pixels.
  EXPECT_EQ(list->ScrollTop(), 120);
  Wheel(-120, MK_SHIFT);
  // 1200 more on top of the 120 already scrolled gives 1320, unless the content ends sooner.
  EXPECT_EQ(list->ScrollTop(), std::min(1320, list->MaxScrollTop()));
  Wheel(120, 0);
  Wheel(30, 0);  // a high-resolution wheel still moves 100 pixels
  // Up 120 and then up 100 leaves 220 less than before.
  EXPECT_EQ(list->ScrollTop(), std::min(1320, list->MaxScrollTop()) - 220);
}

TEST_F(ResultListWindow, RowAddedWhileAFilterIsOnAppearsOnlyIfItPasses) {
  // Fill(1) adds the eleven samples once.
  Fill(1);
  list->FilterPos = u"maria";
  list->Rebuild(true);
  const int visible = list->CountVisible();
  TListItemBuilder builder(EnglishListItemTexts());
  // "C:\\Temp\\" holds no "maria", so the visible count stays.
  list->Add(builder.Build(Result(soFile, itFile, u"C:\\Temp\\", u"other.txt", 10), 100, true));
  EXPECT_EQ(list->CountVisible(), visible);
  // This path has a capital M against the lower-case filter, and the test still expects the row to
  // appear, at the end of the visible rows.
  list->Add(builder.Build(Result(soFile, itFile, u"C:\\Users\\Maria\\", u"new.txt", 10), 101, true));
  EXPECT_EQ(list->CountVisible(), visible + 1);
  EXPECT_EQ(N(list->VisibleRows().back()->RefData.Name), "new.txt");
}

TEST_F(ResultListWindow, HighlightedRowTakesTheHighlightColoursInLightAndDark) {
  Fill();
  for (const bool dark : {false, true}) {
    Theme(dark);
    const POINT p = MiddleOf(1);
    test::MouseMove(list->Handle(), p.x, p.y);
    // Handles the repaint from the hover before the capture.
    test::PumpPending();
    const test::TCapture shot = test::CaptureWindow(list->Handle());
    ASSERT_FALSE(shot.Empty());
    const TListColors& c = list->Colors;
    const POINT lit = FillPointOf(1), plain = FillPointOf(0);
    // Fills are compared with a tolerance of 2 per colour.
    EXPECT_TRUE(test::ColorNear(shot.At(lit.x, lit.y), c.RowHighlighted, 2)) << std::hex << shot.At(lit.x, lit.y);
    EXPECT_TRUE(test::ColorNear(shot.At(plain.x, plain.y), c.RowBackground, 2))
        << std::hex << shot.At(plain.x, plain.y);
    // The border of the highlighted row, and the list background in the gap between rows.
    const auto* row = list->VisibleRows()[1];
    // The border is allowed a wider tolerance of 24.
    EXPECT_TRUE(test::ColorNear(shot.At(lit.x, row->Top - list->ScrollTop()), c.RowHighlightedBorder, 24))
        << std::hex << shot.At(lit.x, row->Top - list->ScrollTop());
    EXPECT_TRUE(test::ColorNear(shot.At(lit.x, row->Top - 2 - list->ScrollTop()), c.MainBackground, 2));
    // x = 3 lies left of the horizontal padding of 10, outside every row, so the pixel must be the
    // list background exactly.
    EXPECT_EQ(shot.At(3, lit.y), c.MainBackground);
  }
}

TEST_F(ResultListWindow, HoldsAndFiltersSortsAndScrolls49999Rows) {
  TListItemBuilder builder(EnglishListItemTexts());
  const std::vector<TThreadSearchResult> samples = SampleResults();
  list->SetRebuildLock(4000);
  list->BeginUpdate();
  for (int i = 0; i < 49999; ++i) {
    TThreadSearchResult r = samples[static_cast<size_t>(i) % samples.size()];
    // Adds "n" and a letter cycling a to z, so i = 0 gives "na" and i = 27 gives "nb".
    r.Name = u"n" + std::u16string(1, u'a' + i % 26) + r.Name;
    // Rebuilt as path plus name, without the separator or trailing backslash that Result adds.
    r.FullPath = r.Path + r.Name;
    list->Add(builder.Build(r, static_cast<uint64_t>(list->CountAll()), true));
  }
  list->EndUpdate(false, true);
  list->EndHandlerLocks();
  EXPECT_EQ(list->CountAll(), 49999);
  EXPECT_EQ(list->CountVisible(), 49999);
  // The "minutes" sample is index 7, so it is every row with i % 11 == 7: 7, 18 and on to 49,991,
  // which makes 4,545 rows.
  int minutes = 0;
  for (int i = 0; i < 49999; ++i)
    minutes += samples[static_cast<size_t>(i) % samples.size()].Path.find(u"minutes") != std::u16string::npos;
  list->FilterPos = u"minutes";
  list->Rebuild(true);
  EXPECT_EQ(list->CountVisible(), minutes);
  list->FilterPos.clear();
  list->OnCompare = [](const TLookwiseListItem& a, const TLookwiseListItem& b, int32_t& c) {
    // Larger sizes sort first.
    c = a.SizeInt == b.SizeInt ? 0 : (a.SizeInt > b.SizeInt ? -1 : 1);
  };
  list->Sort();
  EXPECT_EQ(list->CountVisible(), 49999);
  // 4,718,592 is the largest sample size, and this test never sets the folder's later size, so a
  // song row leads.
  EXPECT_EQ(list->VisibleRows().front()->RefData.SizeInt, 4718592u);
  // By keys in the natural order of the full paths: every neighbour in order for the system.
  list->Sort([](const TLookwiseListItem& item, TListSortKey& key) { AppendNaturalSortKey(key, item.FullPath); });
  ASSERT_EQ(list->CountVisible(), 49999);
  int unordered = 0;
  // Counts neighbours that the system's natural comparison puts out of order; the sort by keys
  // must leave none.
  for (size_t i = 1; i < list->VisibleRows().size(); ++i)
    unordered += platform::NaturalCompare(list->VisibleRows()[i - 1]->RefData.FullPath,
                                          list->VisibleRows()[i]->RefData.FullPath) > 0;
  EXPECT_EQ(unordered, 0);
  PressWithShift(VK_NEXT);
  // Paints before returning, so the capture holds the scrolled rows.
  list->PaintNow();
  const test::TCapture shot = test::CaptureWindow(list->Handle());
  EXPECT_FALSE(shot.Empty());
  const auto* last = list->VisibleRows().back();
  // The content ends the vertical padding of 5 below the last row's bottom.
  EXPECT_EQ(list->ContentHeight(), last->Top + last->Height + 5);
  // Shift+PageDown scrolled so that the bottom of the content meets the bottom of the control.
  EXPECT_EQ(list->ScrollTop(), list->ContentHeight() - list->ControlHeight());
}

TEST_F(ResultListWindow, Screenshots) {
  const test::TPointerHold hold;  // another program moving the pointer would end the hover
  Fill();
  const struct {
    const char* Name;
    bool Dark, SplitPath, OneRow;
  } shots[] = {
      {"resultlist-light", false, true, false},
      {"resultlist-dark", true, true, false},
      {"resultlist-fullpath-light", false, false, false},
      {"resultlist-onerow-dark", true, false, true},
  };
  // Each shot scrolls to the top and hovers visible row 4, the REG_SZ entry whose value holds
  // markup characters.
  for (const auto& s : shots) {
    // Set before Theme, so its Rebuild lays the rows out in the chosen mode.
    list->Options.SplitPath = s.SplitPath;
    list->Options.OneRowMode = s.OneRow;
    Theme(s.Dark);
    list->ScrollTo(0);
    const POINT p = MiddleOf(4);
    test::MouseMove(list->Handle(), p.x, p.y);
    list->PaintNow();
    const test::TCapture shot = test::CaptureWindow(list->Handle());
    ASSERT_FALSE(shot.Empty());
    // The shot's name follows a failed write into the test output.
    EXPECT_TRUE(test::WritePng(shot, test::ScreenshotPath(s.Name))) << s.Name;
  }
}

}  // namespace
}  // namespace lw
