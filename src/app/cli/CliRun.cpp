#include "app/cli/CliRun.h"

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "app/search/SearchSession.h"
#include "engine/FastStringCaseUtils.h"
#include "engine/SearchEngine.h"
#include "platform/Platform.h"
#include "platform/Utf.h"
#include "walk/MainThreadSync.h"
#include "walk/SearchSources.h"
#include "walk/SearchThreads.h"
#include "walk/SizeChecker.h"

#include "extract/ExtractReport.h"

namespace lw {

namespace {

// Output is gathered and written in blocks: tens of thousands of hits would otherwise cost one
// system call each. A slow search still shows its hits within a quarter of a second.
class TBufferedWriter {
 public:
  explicit TBufferedWriter(TCliWriter sink) : FSink(std::move(sink)) {}
  ~TBufferedWriter() { Flush(); }
  void Write(std::string_view s) {
    FBuffer.append(s);
    if (FBuffer.size() >= 64 * 1024 || platform::TickCount64() - FLastFlush >= 250) Flush();
  }
  void Flush() {
    if (!FBuffer.empty() && FSink) FSink(FBuffer);
    FBuffer.clear();
    FLastFlush = platform::TickCount64();
  }

 private:
  TCliWriter FSink;
  std::string FBuffer;
  uint64_t FLastFlush = platform::TickCount64();
};

void WriteLine(const TCliEnvironment& env, std::u16string_view message) {
  if (env.Err) env.Err(Utf16ToUtf8(message) + "\n");
}

std::vector<std::u16string> Lines(const std::u16string& text) {
  std::vector<std::u16string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t e = text.find(u'\n', start);
    if (e == std::u16string::npos) e = text.size();
    out.push_back(text.substr(start, e - start));
    start = e + 1;
  }
  return out;
}

// /Extract: what the content and metadata tests read from one file, and, when terms are given,
// whether they would match it the way the walker asks.
int RunExtractReport(const TCliOptions& o, const TCliEnvironment& env) {
  if (env.PathKind) {
    const TCliPathKind pathKind = env.PathKind(o.ExtractPath);
    if (pathKind != TCliPathKind::File) {
      WriteLine(env, (pathKind == TCliPathKind::Missing ? u"File not found: " : u"Not a file: ") + o.ExtractPath);
      return kCliExitBadInput;
    }
  }
  const TExtractReport report = ExtractForDisplay(o.ExtractPath);
  std::string kind;
  switch (report.Kind) {
    case TExtractKind::ekText:
      kind = "text";
      break;
    case TExtractKind::ekDocument:
      kind = "document";
      break;
    case TExtractKind::ekArchiveNames:
      kind = "archive names";
      break;
    case TExtractKind::ekMetaData:
      kind = "metadata";
      break;
  }
  TCliWriter out = env.Out;
  bool terminal = env.OutIsTerminal;
  if (!o.OutFile.empty()) {
    out = env.OpenOutFile ? env.OpenOutFile(o.OutFile) : TCliWriter();
    terminal = false;
    if (!out) {
      WriteLine(env, u"Cannot write to: " + o.OutFile);
      return kCliExitBadInput;
    }
  }
  // A binary file's text may hold escape sequences; a terminal would act on them.
  if (out) out(terminal ? EscapeControlsForTerminal(report.Text) : Utf16ToUtf8(report.Text));

  std::string verdict;
  bool found = report.Readable;
  if (!o.SearchTerms.empty()) {
    TSearchRequest r = BuildCliRequest(o, {}, {}, u"");
    std::unique_ptr<TSearchEngine> engine;
    try {
      engine = std::make_unique<TSearchEngine>(r, r.LogicModeOR);
    } catch (const ESearchEngineError& e) {
      if (env.Err) env.Err(std::string(e.what()) + "\n");
      return kCliExitBadInput;
    }
    TMatchKind m = Match_None;
    if (report.Kind == TExtractKind::ekArchiveNames) {
      for (const auto& name : Lines(report.Text))
        if ((m = engine->Query(name, qdtFilename)) == Match_Search) break;
      if (m != Match_Search) m = Match_None;
    } else if (report.Kind == TExtractKind::ekMetaData) {
      // As the metadata test: an ignore term in any value vetoes, else any value may match.
      std::vector<std::u16string> values;
      for (const auto& line : Lines(report.Text)) {
        const size_t colon = line.find(u": ");
        if (colon != std::u16string::npos) values.push_back(line.substr(colon + 2));
      }
      for (const auto& v : values)
        if (engine->Query(v, qdtText) == Match_Ignore) m = Match_Ignore;
      if (m != Match_Ignore)
        for (const auto& v : values)
          if (engine->Query(v, qdtText) == Match_Search) m = Match_Search;
    } else {
      m = engine->Query(report.Text, qdtText);
    }
    verdict = m == Match_Search ? "; matches" : m == Match_Ignore ? "; ignored" : "; no match";
    found = m == Match_Search;
  }
  if (env.Err)
    env.Err(kind + "; " + std::to_string(report.Text.size()) + " characters" + (report.Readable ? "" : "; unreadable") +
            verdict + "\n");
  return found ? kCliExitFound : kCliExitNothing;
}

}  // namespace

int RunCli(std::span<const std::u16string> args, const TCliEnvironment& env) {
  const TCliParse parse = ParseCliArguments(args);
  if (!parse.Error.empty()) {
    WriteLine(env, parse.Error);
    return kCliExitBadInput;
  }
  const TCliOptions& o = parse.Options;
  if (o.Help) {
    if (env.Out) env.Out(CliUsageText());
    return kCliExitFound;
  }

  if (!o.ExtractPath.empty()) return RunExtractReport(o, env);

  std::vector<std::u16string> sources, excludes;
  TDefaultSourceLists defaults;
  if ((o.QuickSources || o.DefaultExcludes) && env.DefaultLists) defaults = env.DefaultLists();
  ChooseSourceLists(o, defaults, sources, excludes);
  if (auto message = CheckCliRequest(o, sources, excludes)) {
    WriteLine(env, *message);
    return kCliExitBadInput;
  }

  const TSearchRequest request = BuildCliRequest(o, sources, excludes, u"");
  // A regular expression that does not compile is bad input, found before any walker exists.
  try {
    TSearchEngine probe(request, request.LogicModeOR);
  } catch (const ESearchEngineError& e) {
    if (env.Err) env.Err(std::string(e.what()) + "\n");
    return kCliExitBadInput;
  }
  // A source that is not there is searched all the same (and gives nothing), but a typing
  // error should not pass for "no hits".
  if (!o.QuickSources && env.PathKind) {
    for (const std::u16string& typed : o.Sources) {
      std::vector<std::u16string> one{typed};
      NormalizePathList(one);
      const TCliPathKind kind = env.PathKind(one[0]);
      if (kind == TCliPathKind::Missing)
        WriteLine(env, u"Not found: " + TrimText(typed));
      else if (kind == TCliPathKind::File)
        WriteLine(env, u"Not a folder: " + TrimText(typed));
    }
  }
  if (o.NoStart) return kCliExitNothing;

  std::unique_ptr<TBufferedWriter> out;
  // The output file may lie in a searched folder; it is never a hit of its own search.
  std::u16string outFullPath;
  if (!o.OutFile.empty()) {
    outFullPath = env.FullPath ? env.FullPath(o.OutFile) : o.OutFile;
    TCliWriter file = env.OpenOutFile ? env.OpenOutFile(o.OutFile) : TCliWriter();
    if (!file) {
      WriteLine(env, u"Cannot write to: " + o.OutFile);
      return kCliExitBadInput;
    }
    out = std::make_unique<TBufferedWriter>(std::move(file));
  } else {
    out = std::make_unique<TBufferedWriter>(env.Out);
  }

  TSearchLimits limits;
  limits.MaxSeconds = o.MaxSeconds;
  limits.MaxResults = o.MaxResults;
  limits.MaxSecondsPerFile = o.MaxSecondsPerFile;
  limits.MaxDocSize = o.MaxDocSize;
  limits.MaxZipSize = o.MaxZipSize;

  // Everything below runs on this (the main) thread: the handlers need no lock.
  TSearchGlobals& g = SearchGlobals();
  uint64_t hits = 0;
  std::vector<TThreadSearchResult> held;  // with /Sizes: hits wait for their folder and key totals
  std::map<std::u16string, uint64_t> totals;

  // Ctrl+C before the search start is cleared with the abort level there; every event looks
  // at the flag again, so even the first walker's first line stops the search.
  auto interrupted = [&] {
    if (env.Interrupted && env.Interrupted->load()) g.RaiseAbortLevel(abStop);
    return g.Aborted();
  };
  TSearchSessionHandlers handlers;
  handlers.OnAnyEvent = [&] { interrupted(); };
  handlers.OnResult = [&](const TThreadSearchResult& r) {
    if (r.ItemType == 1 && !outFullPath.empty() && EqualsNoCase(r.FullPath, outFullPath)) return false;
    ++hits;
    if (o.Sizes)
      held.push_back(r);
    else
      out->Write(FormatCliResult(r, o.Format));
    return true;
  };

  TDispatcherLoop sync;
  const uint64_t started = platform::TickCount64();
  int32_t stopReason = 0;
  uint64_t dirs = 0, keys = 0;
  std::u16string sessionID;
  {
    TSearchSession session(sync);
    try {
      session.Start(request, limits, handlers, started);
    } catch (const ESearchEngineError& e) {
      if (env.Err) env.Err(std::string(e.what()) + "\n");
      return kCliExitBadInput;
    }
    sessionID = session.SessionID();
    // The finish test: a limit or Ctrl+C stops the walkers; otherwise the search is over once
    // all walkers are created and each has sent its done event.
    for (;;) {
      sync.ProcessPending(50);
      if (interrupted()) break;
      const TSearchFinish finish = session.FinishTest(platform::TickCount64(), hits, 0);
      if (finish == sfStopped || finish == sfResultLimit || finish == sfTimeLimit) break;
      if (finish == sfDone && session.Walkers().AllFinished()) break;
      out->Flush();
    }
    stopReason = g.AbortLevel.load();
    session.Walkers().WaitForAll();
    dirs = session.SearchedDirs();
    keys = session.SearchedKeys();
  }

  if (o.Sizes && !held.empty()) {
    TSizeCheckerManager checkers(&sync);
    for (const auto& r : held)
      StartSizeCheckFor(checkers, sessionID, r,
                        [&](const std::u16string&, const std::u16string& path, uint64_t size) { totals[path] = size; });
    checkers.WaitIdle();
    for (const auto& r : held) {
      auto it = totals.find(r.FullPath);
      out->Write(FormatCliResult(r, o.Format, it != totals.end() ? it->second : r.Size));
    }
  }
  out->Flush();

  const double seconds = static_cast<double>(platform::TickCount64() - started) / 1000.0;
  char summary[256];
  std::snprintf(summary, sizeof summary, "%llu %s; %llu %s and %llu %s searched in %.2f s",
                static_cast<unsigned long long>(hits), hits == 1 ? "hit" : "hits",
                static_cast<unsigned long long>(dirs), dirs == 1 ? "folder" : "folders",
                static_cast<unsigned long long>(keys), keys == 1 ? "registry key" : "registry keys", seconds);
  std::string line = summary;
  if (stopReason == abTimeout)
    line += "; stopped by the time limit";
  else if (stopReason == abTooManyResults)
    line += "; stopped by the result limit";
  else if (stopReason == abStop)
    line += "; stopped by Ctrl+C";
  else if (stopReason != 0)
    line += "; stopped";
  if (env.Err) env.Err(line + "\n");
  return hits > 0 ? kCliExitFound : kCliExitNothing;
}

}  // namespace lw
