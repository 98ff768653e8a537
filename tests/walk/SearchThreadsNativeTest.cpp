// The file walker on the native file system, which tells names apart by case.
#include "walk/SearchThreads.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/TestSupport.h"
#include "support/U16.h"
#include "walk/WalkerHarness.h"

namespace lw {
namespace {

using test::FolderOf;
using test::Harness;

// Folders whose names differ only in case (possible on Windows in folders marked
// case-sensitive, and on the Unix drive of Wine) are two folders, and both are walked.
TEST(NativeFileWalker, SiblingFoldersThatDifferOnlyInCaseAreBothEntered) {
  test::ScratchDir dir{"walkcase"};
  test::WriteFile(dir.Path() / "cMap" / "needle-upper.txt", "x");
  test::WriteFile(dir.Path() / "cmap" / "needle-lower.txt", "x");
  test::WriteFile(dir.Path() / "cmap" / "deeper" / "needle-deep.txt", "x");
  SearchGlobals().MaxSeconds = 300;
  Harness h;
  TSearchRequest r;
  r.Sources = {FolderOf(dir.Path())};
  r.SearchPatterns = {u"needle"};
  r.Target = TSearchObjects{soFile};
  r.SearchDepth = 4;
  h.Run(r);
  std::set<std::u16string> names;
  for (const auto& result : h.Results) names.insert(result.Name);
  EXPECT_EQ(names, (std::set<std::u16string>{u"needle-upper.txt", u"needle-lower.txt", u"needle-deep.txt"}));
}

}  // namespace
}  // namespace lw
