// What the user does to the list model: hover, clicks and double-clicks, right-clicks, keys,
// page keys, the wheel, and the OnChange report.
#include <gtest/gtest.h>

#include "ListTestSupport.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::N;
using test::TTestList;

// A list of `n` files, the handler lock released as after the first search, with counters for
// the click events.
struct TClickList : TTestList {
  // The handlers below raise these counts. AreaClicks counts left clicks whose source has no row.
  int Clicks = 0, DoubleClicks = 0, AreaClicks = 0, MouseUps = 0, Changes = 0, Focused = 0;
  explicit TClickList(int n) {
    AddFiles(n);
    // The list starts under a handler lock, and until it is released hover and clicks do nothing,
    // as the second test shows.
    EndHandlerLocks();
    // s.Row is null for a click outside every row, so one handler splits row clicks from area
    // clicks.
    OnClick = [this](const TListEventSource& s) { ++(s.Row ? Clicks : AreaClicks); };
    OnDblClick = [this](const TListEventSource&) { ++DoubleClicks; };
    OnMouseUp = [this](const TListEventSource&, TListMouseButton, uint8_t, int, int) { ++MouseUps; };
    OnChange = [this](const TListEventSource&) { ++Changes; };
    OnFocused = [this](const TListEventSource&) { ++Focused; };
  }
};

TEST(ListInput, HoverMarksTheRowUnderThePointerAndTheGapRemovesIt) {
  TClickList list(3);
  // Hovering alone focuses and highlights the row; no click is needed.
  list.MouseMove(100, list.MiddleOf(1));
  EXPECT_EQ(N(list.ItemFocused().RowID), "ID1");
  EXPECT_EQ(list.RowState(*list.VisibleRows()[1]), psHighligthed);
  EXPECT_EQ(list.RowState(*list.VisibleRows()[0]), psNormal);
  // The highlight moves with the pointer, and the previous row loses it, so only one row is ever
  // focused.
  list.MouseMove(100, list.MiddleOf(2));
  EXPECT_EQ(N(list.ItemFocused().RowID), "ID2");
  EXPECT_EQ(list.CountFocused(), 1);
  EXPECT_FALSE(list.VisibleRows()[1]->Focused);
  const auto* row2 = list.VisibleRows()[2];
  // Two pixels above row 2's top falls in the spacing between rows, and hovering there clears the
  // focus altogether.
  list.MouseMove(100, row2->Top - 2);  // the gap above row 2
  EXPECT_TRUE(list.ItemFocused().RowID.empty());
  EXPECT_EQ(list.CountFocused(), 0);
}

TEST(ListInput, HoverDoesNothingUnderTheHandlerLock) {
  TClickList list(2);
  // After the lock is taken again, neither hover nor a left press has any effect.
  list.BeginHandlerLocks();
  list.MouseMove(100, list.MiddleOf(0));
  EXPECT_EQ(list.CountFocused(), 0);
  list.MouseDown(100, list.MiddleOf(0), lmbLeft, 0);
  EXPECT_EQ(list.Clicks, 0);
}

TEST(ListInput, TwoClicks300MsApartAreOneDoubleClick600MsApartTwoClicks) {
  TClickList list(3);
  list.MouseMove(100, list.MiddleOf(1));
  list.MouseDown(100, list.MiddleOf(1), lmbLeft, 0);
  // Clock is the list's time source. A second press on the same row 300 ms later is a double-click
  // and does not add a click.
  list.Clock += 300;
  list.MouseDown(100, list.MiddleOf(1), lmbLeft, 0);
  EXPECT_EQ(list.Clicks, 1);
  EXPECT_EQ(list.DoubleClicks, 1);
  EXPECT_EQ(N(list.ItemLastClicked().RowID), "ID1");

  list.Clock += 5000;
  list.MouseDown(100, list.MiddleOf(0), lmbLeft, 0);
  // At 600 ms the two presses stay two single clicks, taking the count from 1 to 3.
  list.Clock += 600;
  list.MouseDown(100, list.MiddleOf(0), lmbLeft, 0);
  EXPECT_EQ(list.Clicks, 3);
  EXPECT_EQ(list.DoubleClicks, 1);

  // Two quick clicks on different rows are two clicks.
  list.Clock += 5000;
  list.MouseDown(100, list.MiddleOf(1), lmbLeft, 0);
  list.Clock += 100;
  list.MouseDown(100, list.MiddleOf(2), lmbLeft, 0);
  EXPECT_EQ(list.Clicks, 5);
  EXPECT_EQ(list.DoubleClicks, 1);
}

TEST(ListInput, RightClickIsRememberedOnlyWithoutShiftOrCtrl) {
  TClickList list(2);
  list.MouseDown(100, list.MiddleOf(1), lmbRight, 0);
  EXPECT_EQ(N(list.ItemRightClicked().RowID), "ID1");
  EXPECT_EQ(N(list.ItemFocused().RowID), "ID1");
  EXPECT_EQ(list.Clicks, 0);  // only the left button clicks
  list.Clock += 1000;
  // With Ctrl held, the right click clears the remembered row instead of setting it.
  list.MouseDown(100, list.MiddleOf(0), lmbRight, lssCtrl);
  EXPECT_TRUE(list.ItemRightClicked().RowID.empty());
  // Alt does not block it, so ID0 is remembered.
  list.MouseDown(100, list.MiddleOf(0), lmbRight, lssAlt);
  EXPECT_EQ(N(list.ItemRightClicked().RowID), "ID0");
  // A left click also clears the remembered right-clicked row.
  list.MouseDown(100, list.MiddleOf(0), lmbLeft, 0);
  EXPECT_TRUE(list.ItemRightClicked().RowID.empty());
}

TEST(ListInput, ClickOnTheEmptyAreaRemovesTheHighlightAndTellsTheOwner) {
  TClickList list(2);
  list.MouseDown(100, list.MiddleOf(0), lmbLeft, 0);
  // After this press in the margin, the counts show one area click and one mouse-up report.
  list.MouseDown(3, list.MiddleOf(0), lmbLeft, 0);  // the margin left of the rows
  EXPECT_EQ(list.CountFocused(), 0);
  EXPECT_EQ(list.AreaClicks, 1);
  EXPECT_EQ(list.MouseUps, 1);
}

TEST(ListInput, DownAndUpWalkTheVisibleRowsAndStopAtTheEnds) {
  TClickList list(8);  // 8 x 71 + 5 = 573: scrolls
  // Nothing marked and nothing clicked: Down marks the topmost row and scrolls to the top.
  list.ScrollTo(200);
  EXPECT_TRUE(list.HandleKeyUp(lkDown, 0));
  EXPECT_EQ(N(list.ItemFocused().RowID), "ID0");
  EXPECT_EQ(list.ScrollTop(), 0);
  list.Clock += 100;
  EXPECT_TRUE(list.HandleKeyUp(lkDown, 0));
  EXPECT_EQ(N(list.ItemFocused().RowID), "ID1");
  // The same key within 50 ms is ignored.
  list.Clock += 10;
  // An ignored repeat returns false and leaves the focus where it was.
  EXPECT_FALSE(list.HandleKeyUp(lkDown, 0));
  EXPECT_EQ(N(list.ItemFocused().RowID), "ID1");
  // Walk down to the lowest row: it is scrolled into view, then Down does nothing.
  for (int i = 0; i < 6; ++i) {
    list.Clock += 100;
    EXPECT_TRUE(list.HandleKeyUp(lkDown, 0));
  }
  EXPECT_EQ(N(list.ItemFocused().RowID), "ID7");
  const auto* last = list.VisibleRows()[7];
  // 400 is the view height throughout these tests; MaxScrollTop equals ContentHeight minus 400.
  EXPECT_LE(last->Top + last->Height, list.ScrollTop() + 400);
  list.Clock += 100;
  // On the last row, Down returns false and the focus stays.
  EXPECT_FALSE(list.HandleKeyUp(lkDown, 0));
  EXPECT_EQ(N(list.ItemFocused().RowID), "ID7");
  list.Clock += 100;
  EXPECT_TRUE(list.HandleKeyUp(lkUp, 0));
  EXPECT_EQ(N(list.ItemFocused().RowID), "ID6");
  EXPECT_EQ(list.CountFocused(), 1);
}

TEST(ListInput, UpAtTheTopRowIsNotConsumed) {
  TClickList list(3);
  list.MouseDown(100, list.MiddleOf(0), lmbLeft, 0);
  list.Clock += 100;
  // Up on the first row returns false, so the key is not consumed.
  EXPECT_FALSE(list.HandleKeyUp(lkUp, 0));
  EXPECT_EQ(N(list.ItemFocused().RowID), "ID0");
}

TEST(ListInput, PageKeysScroll100PixelsOrToTheEndsWithAModifier) {
  TClickList list(20);
  EXPECT_TRUE(list.HandleKeyUp(lkPageDown, 0));
  // From the top, PageDown without a modifier moves exactly 100 pixels.
  EXPECT_EQ(list.ScrollTop(), 100);
  list.Clock += 100;
  EXPECT_TRUE(list.HandleKeyUp(lkPageDown, lssShift));
  // Shift jumps to the largest scroll position, and Ctrl below jumps back to 0.
  EXPECT_EQ(list.ScrollTop(), list.MaxScrollTop());
  EXPECT_EQ(list.MaxScrollTop(), list.ContentHeight() - 400);
  list.Clock += 100;
  EXPECT_TRUE(list.HandleKeyUp(lkPageUp, 0));
  EXPECT_EQ(list.ScrollTop(), list.MaxScrollTop() - 100);
  list.Clock += 100;
  EXPECT_TRUE(list.HandleKeyUp(lkPageUp, lssCtrl));
  EXPECT_EQ(list.ScrollTop(), 0);
  EXPECT_FALSE(list.HandleKeyUp(lkOther, 0));
}

TEST(ListInput, KeysDoNothingWithoutRowsOrUnderAnUpdateLock) {
  TClickList list(3);
  list.BeginUpdate();
  // Keys are refused while BeginUpdate is in effect, and an empty list refuses both keys and the
  // wheel.
  EXPECT_FALSE(list.HandleKeyUp(lkDown, 0));
  list.EndUpdate();
  TClickList empty(0);
  EXPECT_FALSE(empty.HandleKeyUp(lkDown, 0));
  EXPECT_FALSE(empty.HandleScrollBoxMouseWheel(0, -120));
}

TEST(ListInput, WheelStepIsTheDeltaClampedAndTenfoldWithAModifier) {
  const struct {
    int Delta;
    uint8_t Shift;
    int Scrolled;  // downwards positive
  } cases[] = {
      {-120, 0, 120}, {-120, lssShift, 1200}, {-30, 0, 100}, {-5000, 0, 1000}, {-240, lssCtrl, 2400}, {0, 0, 100},
  };
  // Worked cases: -120 scrolls 120, and Shift makes it 1200. -30 is raised to the minimum of 100,
  // and -5000 is cut to 1000. Ctrl with -240 gives 240 x 10 = 2400, and a delta of 0 still scrolls
  // 100 downwards.
  for (const auto& c : cases) {
    // 100 rows of 71 pixels plus 5 make 7105 pixels, so 3000 + 2400 stays within range.
    TClickList list(100);  // 7105 pixels
    list.ScrollTo(3000);
    // The pointer rests on the first row in view, so each case can check that the wheel removes
    // the highlight.
    list.MouseMove(100, list.MiddleOf(list.VisibleRange(3000, 3400).first));
    EXPECT_TRUE(list.HandleScrollBoxMouseWheel(c.Shift, c.Delta));
    EXPECT_EQ(list.ScrollTop(), 3000 + c.Scrolled) << c.Delta;
    EXPECT_EQ(list.CountFocused(), 0);  // the highlight goes
  }
  TClickList list(100);
  list.ScrollTo(3000);
  list.HandleScrollBoxMouseWheel(0, 120);  // a positive delta scrolls up
  // A positive delta of 120 scrolls up: 3000 - 120 = 2880.
  EXPECT_EQ(list.ScrollTop(), 2880);
}

TEST(ListInput, HiddenRowLosesItsHighlightAndOnChangeReportsTheNewCount) {
  TClickList list(4);
  list.MouseDown(100, list.MiddleOf(2), lmbLeft, 0);
  EXPECT_EQ(list.Changes, 1);  // the click reported 4 visible rows
  list.FilterNeg = u"file2";
  // The exclude term hides one row, leaving 3, and the focus on the clicked row is cleared.
  list.Rebuild(true);
  EXPECT_EQ(list.CountVisible(), 3);
  EXPECT_EQ(list.CountFocused(), 0);
  EXPECT_TRUE(list.ItemFocused().RowID.empty());
  EXPECT_EQ(list.Changes, 2);
  // A rebuild that leaves the visible count at 3 reports nothing.
  list.Rebuild(true);  // nothing changed: no report
  EXPECT_EQ(list.Changes, 2);
}

TEST(ListInput, ScrollIntoViewBringsARowToTheTopOnlyWhenItIsOutOfSight) {
  TClickList list(20);
  const TLookwiseListItem tenth = list.FindListItemByRowID(u"ID10");
  list.ScrollToMakeItemVisible(tenth);
  // An out-of-sight row is scrolled so that its top sits 5 pixels below the top of the view.
  EXPECT_EQ(list.ScrollTop(), list.FindListItemByRowIDEx(u"ID10")->Top - 5);
  const int top = list.ScrollTop();
  list.ScrollToMakeItemVisible(list.FindListItemByRowID(u"ID11"));  // already in sight
  // ID11 lies just below ID10 and inside the 400-pixel view, so the scroll position does not move.
  EXPECT_EQ(list.ScrollTop(), top);
}

TEST(ListInput, FocusedEventOnlyWhileTheListHoldsTheFocus) {
  TClickList list(2);
  list.MouseDown(100, list.MiddleOf(0), lmbLeft, 0);
  // OnFocused is not raised while the list lacks keyboard focus. Gaining focus raises it at once,
  // each later click raises it again, and after focus is lost clicks raise nothing. The 1000 ms
  // steps keep the clicks from pairing into a double-click.
  EXPECT_EQ(list.Focused, 0);
  list.FocusChanged(true);
  EXPECT_EQ(list.Focused, 1);
  list.Clock += 1000;
  list.MouseDown(100, list.MiddleOf(1), lmbLeft, 0);
  EXPECT_EQ(list.Focused, 2);
  list.FocusChanged(false);
  list.Clock += 1000;
  list.MouseDown(100, list.MiddleOf(0), lmbLeft, 0);
  EXPECT_EQ(list.Focused, 2);
}

}  // namespace
}  // namespace lw
