// Running walkers in a test, as the window does: the search start on this (the main) thread,
// every event recorded, the walkers served until each has sent its done event. Portable.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FastStringCaseUtils.h"
#include "support/TestSupport.h"
#include "walk/MainThreadSync.h"
#include "walk/SearchThreads.h"

namespace lw::test {

inline std::u16string Lower(std::u16string s) { return LowerCaseText(s); }

// The program's form of a folder: backslashes, one at the end.
inline std::u16string FolderOf(const std::filesystem::path& p) {
  std::u16string s = p.u16string();
  std::replace(s.begin(), s.end(), u'/', u'\\');
  if (s.back() != u'\\') s.push_back(u'\\');
  return s;
}

inline void WriteFile(const std::filesystem::path& p, std::string_view bytes) { WriteFileBytes(p, bytes); }

// Runs searches and records every event, as the window does, on this (the main) thread.
class Harness {
 public:
  TDispatcherLoop Sync;
  TSearchThreads Owner{Sync};
  std::vector<TThreadSearchResult> Results;
  std::vector<std::u16string> Logs;
  std::map<std::u16string, uint64_t> Status;
  std::multiset<std::u16string> Done;
  std::function<void(const TThreadSearchResult&)> OnResultHook;
  std::function<void(const std::u16string&)> OnLogHook;

  TSearchThreadEvents Events() {
    TSearchThreadEvents e;
    e.OnResult = [this](const std::u16string& sid, const TThreadSearchResult& r) {
      if (sid != FSession) return;
      Results.push_back(r);
      if (OnResultHook) OnResultHook(r);
    };
    e.OnLog = [this](const std::u16string& sid, const std::u16string& text) {
      if (sid != FSession) return;
      Logs.push_back(text);
      if (OnLogHook) OnLogHook(text);
    };
    e.OnStatus = [this](const std::u16string& sid, const std::u16string& path, uint64_t n) {
      if (sid == FSession) Status[path] = n;
    };
    e.OnDone = [this](const std::u16string& sid, const std::u16string& path) {
      if (sid != FSession) return;
      SearchGlobals().WalkerDone();
      Done.insert(path);
      auto it = SearchGlobals().ThreadStatus.find(path);
      if (it != SearchGlobals().ThreadStatus.end()) it->second = tsCompleted;
    };
    return e;
  }

  // Starts the search and serves the walkers until every one has ended.
  void Run(TSearchRequest r) {
    r.SessionID = FSession;
    StartSearchThreads(Owner, r, Events());
    Planned = static_cast<size_t>(SearchGlobals().ThreadsMaxEst.load());
    Created = Owner.Count();
    PhaseAfterStart = SearchGlobals().StartPhase.load();
    Owner.WaitForAll();
  }

  std::set<std::u16string> FullPaths() const {
    std::set<std::u16string> s;
    for (const auto& r : Results) s.insert(Lower(r.FullPath));
    return s;
  }
  const TThreadSearchResult* Find(std::u16string_view fullPathLower) const {
    for (const auto& r : Results)
      if (Lower(r.FullPath) == fullPathLower) return &r;
    return nullptr;
  }

  size_t Planned = 0, Created = 0;
  uint8_t PhaseAfterStart = 0;

 private:
  std::u16string FSession = u"00C0FFEE";
};

}  // namespace lw::test
