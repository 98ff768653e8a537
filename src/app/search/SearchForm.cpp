/*
 * Turns a search form into a search request in three steps. CheckSearchForm validates and mends
 * the form and returns the first error found. PrepareSearchSources builds the non-blank,
 * normalized source and exclusion lists, checks each path's shape and rejects nested sources.
 * BuildSearchRequest then maps the form and those lists onto a TSearchRequest. Errors are
 * TSearchCheckError values holding English text, a translation key, the page to show and {n}
 * parameters that Text fills in. NewSessionID and ReadLimitBoxes supply the session identifier and
 * the parsed limit boxes.
 */
#include "app/search/SearchForm.h"

#include <cstdio>
#include <random>

#include "app/settings/SettingsKeys.h"
#include "core/Responsive.h"
#include "engine/FastStringCaseUtils.h"
#include "platform/Utf.h"
#include "walk/SearchSources.h"

namespace lw {

namespace {

constexpr std::u16string_view kNoSearch = u"Please enter at least one search term.";
constexpr std::u16string_view kNoSearchKey = u"Lookwise.error-no-search";
constexpr std::u16string_view kNoType = u"Please choose at least one data type to search for.";
constexpr std::u16string_view kNoTypeKey = u"Lookwise.error-no-search-type";
constexpr std::u16string_view kNoSource = u"Please enter at least one path to search from.";
constexpr std::u16string_view kNoSourceKey = u"Lookwise.error-no-source";

TSearchCheckError Error(std::u16string_view english, std::u16string_view key, TSearchCheckPage page = scpSearch) {
  TSearchCheckError e;
  e.English = english;
  e.Key = key;
  e.Page = page;
  return e;
}

// Joins with CR LF and no trailing break. Callers use this for an emptiness test over all lines at
// once, and for matching ignore terms against all search terms together.
std::u16string JoinCrLf(const std::vector<std::u16string>& lines) {
  std::u16string s;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) s += u"\r\n";
    s += lines[i];
  }
  return s;
}

bool IsRootName(std::u16string_view s) {
  for (std::u16string_view root : {u"hkey_local_machine", u"hkey_current_user", u"hkey_users", u"hkey_classes_root"})
    if (EqualsNoCase(s, root)) return true;
  return false;
}

// Requires a letter, ":" and "\" first, and no "\" or ":" right after. It rejects control and
// reserved characters, a "\" after a space or another "\", and any "." or ".." segment. For
// example, "c:\dir \x" and "c:\a\..\b" both fail.
bool WellFormedDrivePath(std::u16string_view p) {
  if (p.size() < 3) return false;
  const char16_t l = LowerCaseMap[p[0]];
  if (l < u'a' || l > u'z' || p[1] != u':' || p[2] != u'\\') return false;
  if (p.size() > 3 && (p[3] == u'\\' || p[3] == u':')) return false;
  for (size_t i = 3; i < p.size(); ++i) {
    const char16_t c = p[i];
    if (c < 0x20 || c == u'*' || c == u'/' || c == u':' || c == u'?' || c == u'|' || c == u'"') return false;
    if (c == u'\\' && (p[i - 1] == u' ' || p[i - 1] == u'\\')) return false;
  }
  // No segment of one or two full stops.
  size_t start = 3;
  while (start < p.size()) {
    size_t e = p.find(u'\\', start);
    if (e == std::u16string_view::npos) e = p.size();
    const std::u16string_view seg = p.substr(start, e - start);
    if (seg == u"." || seg == u"..") return false;
    start = e + 1;
  }
  return true;
}

bool WellFormedRegistryPath(std::u16string_view p) {
  // Needs p[4] == '_' and a first "\" at index 9 to 31. What comes before it must be one of the
  // four root names, and the next segment must not be a root name again. So "hkey_users\Software"
  // passes, while "hkey_users" alone and "hkey_users\hkey_users\x" fail.
  if (p.size() <= 7 || p[4] != u'_') return false;
  const size_t bs = p.find(u'\\');
  if (bs == std::u16string_view::npos || bs + 1 < 10 || bs + 1 > 32) return false;
  if (!IsRootName(p.substr(0, bs))) return false;
  size_t e = p.find(u'\\', bs + 1);
  if (e == std::u16string_view::npos) e = p.size();
  if (IsRootName(p.substr(bs + 1, e - bs - 1))) return false;
  for (size_t i = 0; i < p.size(); ++i) {
    const char16_t c = p[i];
    if (c < 0x20 && c != u'\t') return false;
    if (c == u'\\' && i > 0 && (p[i - 1] == u' ' || p[i - 1] == u'\\')) return false;
  }
  return true;
}

// Check 9: sources of the kinds searched.
bool SourcesMissing(const TSearchForm& f, int dirs, int keys) {
  const bool files = f.Kinds.Files || f.Kinds.Folders;
  const bool registry = f.Kinds.RegistryKeys || f.Kinds.RegistryEntries;
  return dirs + keys == 0 || (files && !registry && dirs == 0) || (registry && !files && keys == 0);
}

std::u16string NumberText(int64_t n) { return Latin1ToUtf16(std::to_string(n)); }

}  // namespace

// Each {i} is replaced by Params[i-1], and the search resumes after the inserted text, so a
// parameter is not scanned for its own mark. "<br>" is replaced without case after the parameters,
// so a "<br>" inside a path also becomes a break. For example, "Invalid path:<BR>{1}" with "\r\n"
// gives "Invalid path:\r\n" followed by the path.
std::u16string TSearchCheckError::Text(std::u16string_view lineBreak) const {
  std::u16string s(English);
  for (size_t i = 0; i < Params.size(); ++i) {
    const std::u16string mark = u"{" + NumberText(static_cast<int64_t>(i + 1)) + u"}";
    for (size_t p = s.find(mark); p != std::u16string::npos; p = s.find(mark, p + Params[i].size()))
      s.replace(p, mark.size(), Params[i]);
  }
  for (size_t p = FindNoCase(s, u"<br>"); p != std::u16string::npos; p = FindNoCase(s, u"<br>", p + lineBreak.size()))
    s.replace(p, 4, lineBreak);
  return s;
}

bool IsWellFormedSearchPath(std::u16string_view path) {
  // A network path "\\srv\share" is checked as "c:\srv\share", so the drive rules apply to
  // everything after the two backslashes.
  if (path.size() > 2 && path[0] == u'\\' && path[1] == u'\\') {
    std::u16string asDrive = u"c:\\";
    asDrive += path.substr(2);
    return WellFormedDrivePath(asDrive);
  }
  if (StartsWithNoCase(path, u"hkey_")) return WellFormedRegistryPath(path);
  return WellFormedDrivePath(path);
}

// Counts entries longer than two characters whose second character is ":" or "\". This covers
// "c:\x" and "\\srv"; "hkey_..." has "k" there and is not counted.
int CountFolderSources(const std::vector<std::u16string>& list) {
  int n = 0;
  for (const auto& s : list)
    if (s.size() > 2 && (s[1] == u':' || s[1] == u'\\')) ++n;
  return n;
}

int CountRegistrySources(const std::vector<std::u16string>& list) {
  int n = 0;
  for (const auto& s : list)
    if (StartsWithNoCase(s, u"hkey_")) ++n;
  return n;
}

// The first failing check returns. Sources and exclusions are trimmed before any check, so they
// stay trimmed even when an error comes back. Proximity and depth are mended only when every check
// passes.
std::optional<TSearchCheckError> CheckSearchForm(TSearchForm& f) {
  for (auto& s : f.Sources) s = TrimText(s);
  for (auto& s : f.Excludes) s = TrimText(s);
  const std::u16string termsText = JoinCrLf(f.SearchTerms);
  if (TrimView(termsText).empty()) return Error(kNoSearch, kNoSearchKey);
  if (!f.Kinds.Any()) return Error(kNoType, kNoTypeKey);
  // Without a registry kind, at least one file criterion must be set; choosing files or folders
  // alone is not enough.
  if (!f.Kinds.RegistryKeys && !f.Kinds.RegistryEntries && !f.AnyFileCriterion) return Error(kNoType, kNoTypeKey);
  if (!f.QuickSources && TrimView(JoinCrLf(f.Sources)).empty()) return Error(kNoSource, kNoSourceKey);
  for (const auto& ignore : f.IgnoreTerms) {
    const std::u16string_view t = TrimView(ignore);
    // The test works on the joined terms without case. For example, searching "report 2020" with
    // the ignore term "port" is refused and sends the user to the Ignore page.
    if (!t.empty() && ContainsNoCase(termsText, t))
      return Error(u"Your search terms seem to include your ignore terms.", u"Lookwise.error-ignore-all", scpIgnore);
  }
  if (f.SizeFilterOn && !ParseFileSizeText(f.SizeText)) {
    TSearchCheckError e = Error(u"Please enter a valid file size.", u"Lookwise.error-invalid-filesize");
    e.FocusSize = true;
    return e;
  }
  if (f.TypeFilterOn && TrimView(f.FileExts).empty()) f.FileExts = u"*";
  if (f.ContentOn && f.Inside.Txt && TrimView(f.TextExts).empty())
    f.TextExts = u"txt, text, log, nfo, csv, tsv, sub, srt";
  if (f.Kinds.RegistryEntries && !f.RegName && !f.RegData)
    return Error(u"Please choose at least one registry entry search mode.", u"Lookwise.error-no-reg-entry-mode");
  if (f.Kinds.RegistryEntries && f.RegTypeFilter && f.RegTypes.Empty())
    return Error(u"Please choose at least one registry data type.", u"Lookwise.error-no-reg-entry-type");
  // Here the counts come from the trimmed form lists. PrepareSearchSources repeats the check on
  // the normalized, reduced lists.
  if (SourcesMissing(f, CountFolderSources(f.Sources), CountRegistrySources(f.Sources)))
    return Error(kNoSource, kNoSourceKey);
  f.ProximityText = TrimText(f.ProximityText);
  // Proximity "0" or "x" becomes "3". A negative depth such as "-1" becomes "99".
  if (ParseInt32(f.ProximityText).value_or(0) < 1) f.ProximityText = u"3";
  f.DepthText = TrimText(f.DepthText);
  if (ParseInt32(f.DepthText).value_or(0) < 0) f.DepthText = u"99";
  return std::nullopt;
}

std::optional<TSearchCheckError> PrepareSearchSources(const TSearchForm& f, TPreparedSources& out) {
  out.Sources.clear();
  out.Excludes.clear();
  for (const auto& s : f.Sources)
    if (!TrimView(s).empty()) out.Sources.push_back(s);
  for (const auto& s : f.Excludes)
    if (!TrimView(s).empty()) out.Excludes.push_back(s);
  NormalizePathList(out.Sources);
  NormalizePathList(out.Excludes);
  // The first malformed path in either list ends the preparation and becomes {1} of the error.
  for (const auto* list : {&out.Sources, &out.Excludes})
    for (const auto& p : *list) {
      KeepResponsive("path checks");
      if (!IsWellFormedSearchPath(p)) {
        TSearchCheckError e = Error(u"Invalid path:<BR>{1}", u"Lookwise.error-invalid-path-x");
        e.Params = {p};
        return e;
      }
    }
  // A plain prefix test over every ordered pair. For example, "c:\data" and "c:\data\old" give {1}
  // = "c:\data" and {2} = "c:\data\old". Two equal entries also trip it, since each starts with
  // the other.
  for (size_t j = 0; j < out.Sources.size(); ++j)
    for (size_t k = 0; k < out.Sources.size(); ++k)
      if (j != k && StartsWithNoCase(out.Sources[k], out.Sources[j])) {
        TSearchCheckError e = Error(
            u"Error: The search paths are confusing. You have asked to perform a search from \"{1}\" and also \"{2}\". "
            u"The first path already includes the second path.",
            u"Lookwise.error-duplicate-search-paths");
        e.Params = {out.Sources[j], out.Sources[k]};
        return e;
      }
  ReducePathList(out.Sources);
  // The counts are taken after reduction, and SourcesMissing is run on them.
  out.SourceCountDirs = CountFolderSources(out.Sources);
  out.SourceCountKeys = CountRegistrySources(out.Sources);
  if (SourcesMissing(f, out.SourceCountDirs, out.SourceCountKeys)) return Error(kNoSource, kNoSourceKey);
  return std::nullopt;
}

TSearchRequest BuildSearchRequest(const TSearchForm& f, const TPreparedSources& lists,
                                  const std::u16string& sessionID) {
  TSearchRequest r;
  r.SessionID = sessionID;
  r.Sources = lists.Sources;
  r.Excludes = lists.Excludes;
  r.SearchPatterns = f.SearchTerms;
  // A blank ignore box gives no patterns; otherwise the lines pass unchanged, blank ones included.
  r.IgnorePatterns = TrimView(JoinCrLf(f.IgnoreTerms)).empty() ? std::vector<std::u16string>{} : f.IgnoreTerms;
  TSearchObjects target;
  if (f.Kinds.Files) target.Include(soFile);
  if (f.Kinds.Folders) target.Include(soFolder);
  if (f.Kinds.RegistryKeys) target.Include(soKey);
  // For entries, name and/or data targets are added, then the chosen value types, or every
  // registry value type when the type filter is off.
  if (f.Kinds.RegistryEntries) {
    if (f.RegName) target.Include(soEntry);
    if (f.RegData) target.Include(soData);
    target = target | (f.RegTypeFilter ? f.RegTypes : kAllRegistryValueTypes);
  }
  r.Target = target;
  // Unparsable depth gives 99 and a negative one gives 0.
  const int32_t depth = ParseInt32(TrimView(f.DepthText)).value_or(99);
  r.SearchDepth = depth < 0 ? 0 : depth;
  // The logic choice is offered only for two terms or more, and the proximity row only with AND.
  int terms = 0;
  for (const auto& t : f.SearchTerms)
    if (!TrimView(t).empty()) ++terms;
  // AND takes effect only with at least two non-blank terms. Otherwise the request is OR and the
  // proximity stays 0.
  const bool andLogic = f.LogicAnd && terms >= 2;
  r.LogicModeOR = !andLogic;
  r.ProximitySearch = 0;
  if (andLogic && f.ProximityOn && !TrimView(f.ProximityText).empty())
    r.ProximitySearch = ParseInt32(TrimView(f.ProximityText)).value_or(0);
  r.IgnoreSpecialChars = f.Chars;
  r.IgnoreAccents = f.Accents;
  r.Lemmatize = f.Lemma;
  r.SearchSound = f.Sound;
  r.SearchSimilar = f.Similar;
  r.SearchByFilename = f.ByName;
  r.MetaData = f.Meta;
  r.SearchInsideFiles = f.ContentOn ? f.Inside.ToSet() : TSearchInsideFiles{};
  r.SearchInsideTextFiles.clear();
  if (f.ContentOn && f.Inside.Txt) {
    // Trimmed text extensions, with kDefaultTextFileExts when they trim to nothing.
    r.SearchInsideTextFiles = TrimText(f.TextExts);
    if (r.SearchInsideTextFiles.empty()) r.SearchInsideTextFiles = app::kDefaultTextFileExts;
  }
  r.FileExts = u"*";
  if (f.TypeFilterOn) {
    r.FileExts = TrimText(f.FileExts);
    if (r.FileExts.empty()) r.FileExts = u"*";
  }
  if (f.SizeFilterOn) {
    r.FileSearchMode = f.SizeMode;
    r.FileSearchSize = ParseFileSizeText(f.SizeText).value_or(0);
  } else {
    r.FileSearchMode = fsmNone;
    r.FileSearchSize = 0;
  }
  // Attributes apply only when the filter is on and at least one is chosen; otherwise amAny.
  r.FileAttribSearch = f.AttrFilterOn && !f.Attribs.Empty() ? f.Attribs : TFileAttribMode{amAny};
  r.SkipReadOnlyKeys = f.SkipReadOnlyKeys;
  r.ReadSizes = f.ReadSizes;
  return r;
}

std::u16string NewSessionID() {
  // Seeded once per process; each call draws 0 to 999998 and prints it as eight upper-case hex
  // digits, so 255 gives "000000FF".
  static std::mt19937 gen{std::random_device{}()};
  std::uniform_int_distribution<uint32_t> dist(0, 999998);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", dist(gen));
  return Latin1ToUtf16(buf);
}

// Unparsable boxes take the TSearchGlobals defaults, and max results is capped at
// kMaxResultsCeiling. The three count boxes are rewritten with the numbers used, so "abc" seconds
// shows the default afterwards. The two size boxes are read-only views and are not rewritten.
TSearchLimits ReadLimitBoxes(std::u16string& maxSeconds, std::u16string& maxResults, std::u16string& maxPerFile,
                             std::u16string_view maxDocSize, std::u16string_view maxZipSize) {
  TSearchLimits l;
  l.MaxSeconds = ParseInt32(TrimView(maxSeconds)).value_or(TSearchGlobals::kDefaultMaxSeconds);
  maxSeconds = NumberText(l.MaxSeconds);
  l.MaxResults = std::min(ParseInt32(TrimView(maxResults)).value_or(TSearchGlobals::kDefaultMaxResults),
                          TSearchGlobals::kMaxResultsCeiling);
  maxResults = NumberText(l.MaxResults);
  l.MaxSecondsPerFile = ParseInt32(TrimView(maxPerFile)).value_or(TSearchGlobals::kDefaultMaxSecondsPerFile);
  maxPerFile = NumberText(l.MaxSecondsPerFile);
  l.MaxDocSize = ParseFileSizeText(maxDocSize).value_or(TSearchGlobals::kDefaultMaxDocSize);
  l.MaxZipSize = ParseFileSizeText(maxZipSize).value_or(TSearchGlobals::kDefaultMaxZipSize);
  return l;
}

}  // namespace lw
