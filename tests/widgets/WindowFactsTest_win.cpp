// The kit's per-window facts: subclass chains called like comctl32's, layout facts and kit
// controls found again, and every entry gone with its window.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "widgets/LayoutProps_win.h"
#include "widgets/WindowFacts_win.h"
#include "widgets/ZynPanel_win.h"
#include "widgets/ZynStdCtrls_win.h"

namespace lw::widgets {
namespace {

std::vector<std::string>* gCalls = nullptr;

LRESULT CALLBACK Outer(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data) {
  if (msg == WM_USER + 1) {
    gCalls->push_back("outer" + std::to_string(id) + ":" + std::to_string(data));
    return DefSubclass(h, msg, wp, lp) + 100;
  }
  if (msg == WM_USER + 2) {
    gCalls->push_back("outer-removes-itself");
    RemoveSubclass(h, Outer, id);
    return DefSubclass(h, msg, wp, lp);
  }
  return DefSubclass(h, msg, wp, lp);
}

LRESULT CALLBACK Inner(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  if (msg == WM_USER + 1) {
    gCalls->push_back("inner");
    // A message sent from inside the chain runs the whole chain again.
    if (wp == 1) SendMessageW(h, WM_USER + 3, 0, 0);
    return DefSubclass(h, msg, wp, lp) + 10;
  }
  if (msg == WM_USER + 3) gCalls->push_back("inner-nested");
  return DefSubclass(h, msg, wp, lp);
}

LRESULT CALLBACK Own(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_USER + 1) {
    gCalls->push_back("window");
    return 1;
  }
  if (msg == WM_USER + 3) gCalls->push_back("window-nested");
  return DefWindowProcW(h, msg, wp, lp);
}

class WindowFacts : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls = &Calls;
    WNDCLASSW wc{};
    wc.lpfnWndProc = Own;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LwWindowFactsTest";
    RegisterClassW(&wc);
    Top = CreateWindowExW(0, L"LwWindowFactsTest", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                          wc.hInstance, nullptr);
    ASSERT_NE(Top, nullptr);
    Baseline = WindowFactsCount();
  }
  void TearDown() override {
    if (Top != nullptr) DestroyWindow(Top);
    gCalls = nullptr;
  }
  HWND Child(const wchar_t* cls) {
    return CreateWindowExW(0, cls, L"x", WS_CHILD, 0, 0, 50, 20, Top, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  std::vector<std::string> Calls;
  HWND Top = nullptr;
  size_t Baseline = 0;
};

TEST_F(WindowFacts, ChainRunsLastAddedFirstDownToTheWindowItself) {
  HWND h = Child(L"LwWindowFactsTest");
  ASSERT_TRUE(AddSubclass(h, Inner, 1, 0));
  ASSERT_TRUE(AddSubclass(h, Outer, 7, 42));
  EXPECT_EQ(SendMessageW(h, WM_USER + 1, 0, 0), 111);
  EXPECT_EQ(Calls, (std::vector<std::string>{"outer7:42", "inner", "window"}));

  // Same proc and id again replaces the data rather than adding a second link.
  ASSERT_TRUE(AddSubclass(h, Outer, 7, 5));
  Calls.clear();
  EXPECT_EQ(SendMessageW(h, WM_USER + 1, 0, 0), 111);
  EXPECT_EQ(Calls, (std::vector<std::string>{"outer7:5", "inner", "window"}));

  // A nested message runs from the top again, and the outer call carries on where it was.
  Calls.clear();
  EXPECT_EQ(SendMessageW(h, WM_USER + 1, 1, 0), 111);
  EXPECT_EQ(Calls, (std::vector<std::string>{"outer7:5", "inner", "inner-nested", "window-nested", "window"}));
}

TEST_F(WindowFacts, ALinkRemovedWhileRunningStillPassesTheMessageOnAndIsGoneAfter) {
  HWND h = Child(L"LwWindowFactsTest");
  ASSERT_TRUE(AddSubclass(h, Inner, 1, 0));
  ASSERT_TRUE(AddSubclass(h, Outer, 2, 0));
  SendMessageW(h, WM_USER + 2, 0, 0);
  Calls.clear();
  EXPECT_EQ(SendMessageW(h, WM_USER + 1, 0, 0), 11);
  EXPECT_EQ(Calls, (std::vector<std::string>{"inner", "window"}));
}

TEST_F(WindowFacts, PlatformControlsKeepWorkingUnderTheChain) {
  HWND edit = Child(L"Edit");
  ASSERT_TRUE(AddSubclass(edit, Inner, 1, 0));
  SetWindowTextW(edit, L"typed text");
  wchar_t buf[32] = {};
  GetWindowTextW(edit, buf, 32);
  EXPECT_STREQ(buf, L"typed text");
}

TEST_F(WindowFacts, RefusesWindowsItCannotHook) {
  EXPECT_FALSE(AddSubclass(nullptr, Inner, 1, 0));
  EXPECT_FALSE(AddSubclass(GetDesktopWindow(), Inner, 1, 0));
  EXPECT_EQ(LayoutFact(nullptr, TLayoutFact::lfTag), 0u);
  EXPECT_EQ(KitControlOf(nullptr), nullptr);
}

TEST_F(WindowFacts, LayoutFactsAreFoundAgainAndGoWithTheirWindows) {
  HWND label = Child(L"Static");
  HWND own = Child(L"LwWindowFactsTest");
  SetChildTag(label, 3);
  SetChildMargins(label, TLayoutMargins{1, 2, 3, 4});
  SetChildDock(own, TDock::dkTop);
  AddSubclass(own, Inner, 1, 0);
  EXPECT_EQ(ChildTag(label), 3);
  EXPECT_TRUE(ChildUsesMargins(label));
  EXPECT_EQ(ChildMargins(label).Bottom, 4);
  EXPECT_EQ(ChildDock(own), TDock::dkTop);
  EXPECT_EQ(ChildDock(label), TDock::dkNone);
  ClearChildMargins(label);
  EXPECT_FALSE(ChildUsesMargins(label));
  // The parent remembers the highest tag given, for the next child.
  EXPECT_EQ(NextChildTag(Top), 4);
  SetChildTag(own, 2);
  EXPECT_EQ(NextChildTag(Top), 4);
  EXPECT_EQ(NextChildTag(own), 1);
  EXPECT_EQ(WindowFactsCount(), Baseline + 3);

  DestroyWindow(label);
  DestroyWindow(own);
  EXPECT_EQ(WindowFactsCount(), Baseline + 1);  // the parent's stays with the parent
}

TEST_F(WindowFacts, KitControlsAreFoundFromTheirWindowsUntilTheWindowGoes) {
  auto button = std::make_unique<TZynCheckBox>();
  ASSERT_TRUE(button->Create(Top, u"OK", TRect{0, 0, 60, 24}));
  HWND h = button->Handle();
  EXPECT_EQ(TControl::FromHandle(h), button.get());
  SetChildTag(h, 9);
  EXPECT_EQ(ChildTag(h), 9);
  EXPECT_GT(WindowFactsCount(), Baseline);
  // Going with the parent leaves the object without a window and no entry behind.
  DestroyWindow(Top);
  Top = nullptr;
  EXPECT_EQ(button->Handle(), nullptr);
  EXPECT_EQ(TControl::FromHandle(h), nullptr);
  EXPECT_EQ(WindowFactsCount(), Baseline);
}

TEST_F(WindowFacts, ChildListsReusedInAScopeLeaveOutGoneChildrenAndTakeInNewOnes) {
  TColorPanel panel;
  ASSERT_TRUE(panel.Create(Top, u"", TRect{0, 0, 200, 100}));
  auto make = [&] {
    return CreateWindowExW(0, L"Static", L"x", WS_CHILD, 0, 0, 10, 10, panel.Handle(), nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  };
  HWND a = make(), b = make();
  auto sorted = [](std::vector<HWND> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  TChildListScope scope;
  EXPECT_EQ(sorted(ChildWindows(panel.Handle())), sorted({a, b}));
  DestroyWindow(a);
  EXPECT_EQ(ChildWindows(panel.Handle()), std::vector<HWND>{b});
  // A new child tells the panel (WM_PARENTNOTIFY), which forgets the list it had.
  HWND c = make();
  EXPECT_EQ(sorted(ChildWindows(panel.Handle())), sorted({b, c}));
  // Outside any scope the list is read every time, in z-order.
  {
    std::vector<HWND> direct;
    for (HWND h = GetWindow(panel.Handle(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) direct.push_back(h);
    EXPECT_EQ(ChildWindows(panel.Handle()), direct);
  }
  EXPECT_TRUE(ChildWindows(nullptr).empty());
}

}  // namespace
}  // namespace lw::widgets
