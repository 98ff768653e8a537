/*
 * Checks that the owning handle wrappers close a kernel handle when the owner leaves scope or is
 * reset. Moving a wrapper hands the handle on, and Release gives it up without closing it.
 * Registry and find wrappers report whether the open call produced a handle.
 */
#include "platform/Handle.h"

#include <gtest/gtest.h>

#include <utility>

namespace lw::platform {
namespace {

// GetHandleInformation succeeds only for a handle that is still open in this process, so it serves
// as the open-or-closed probe.
bool IsOpen(HANDLE h) {
  DWORD flags = 0;
  return GetHandleInformation(h, &flags) != 0;
}

TEST(UniqueHandle, ClosesOnScopeExitAndMovesOwnership) {
  HANDLE raw = nullptr;
  {
    UniqueKernelHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(event);
    raw = event.Get();
    EXPECT_TRUE(IsOpen(raw));
    UniqueKernelHandle moved(std::move(event));
    EXPECT_FALSE(event.Valid());
    EXPECT_EQ(moved.Get(), raw);
  }
  // The moved-from wrapper was empty, so the close at the end of the scope came through moved.
  EXPECT_FALSE(IsOpen(raw));
}

TEST(UniqueHandle, ReleaseGivesUpOwnershipAndResetCloses) {
  UniqueKernelHandle a(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  HANDLE raw = a.Release();
  EXPECT_FALSE(a.Valid());
  EXPECT_TRUE(IsOpen(raw));
  // Reset(raw) takes ownership back, and the empty Reset that follows closes it.
  a.Reset(raw);
  a.Reset();
  EXPECT_FALSE(IsOpen(raw));
}

TEST(UniqueHandle, RegistryKeyAndFindHandle) {
  UniqueRegKey key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, key.Put()), ERROR_SUCCESS);
  EXPECT_TRUE(key.Valid());
  WIN32_FIND_DATAW fd;
  UniqueFindHandle find(FindFirstFileW(L"C:\\windows\\*", &fd));
  EXPECT_TRUE(find.Valid());
  UniqueFindHandle none(FindFirstFileW(L"C:\\no-such-folder-here\\*", &fd));
  // FindFirstFileW returns INVALID_HANDLE_VALUE on failure, and the wrapper counts that as not
  // valid.
  EXPECT_FALSE(none.Valid());
}

}  // namespace
}  // namespace lw::platform
