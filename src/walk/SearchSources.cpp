#include "walk/SearchSources.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "core/FastStringList.h"
#include "core/Responsive.h"
#include "engine/FastStringCaseUtils.h"

namespace lw {

namespace {

constexpr std::u16string_view kRegPrefix = u"hkey_";
constexpr std::u16string_view kUsersFolder = u"c:\\users\\";
constexpr std::u16string_view kWowNode = u"\\wow6432node\\";
constexpr std::u16string_view kClassesRootPrefix = u"hkey_classes_root\\";
constexpr std::u16string_view kSoftwareSegment = u"\\software\\";
// A source is split into its children only when it has fewer than this many.
constexpr size_t kMaxSplitChildren = 51;
// Below this depth nothing is split: shallow searches gain nothing from parallel walkers.
constexpr int kMinSplitDepth = 5;

bool IsRegistryPath(std::u16string_view s) { return StartsWithNoCase(s, kRegPrefix); }

std::u16string WithTrailingBackslash(std::u16string s) {
  if (s.empty() || s.back() != u'\\') s += u'\\';
  return s;
}

// Trimmed, lower case, trailing backslash: the one form start paths are compared in.
std::u16string NormalizeStartPath(std::u16string_view s) { return WithTrailingBackslash(LowerTrim(s)); }

bool IsRegExTerm(std::u16string_view t) { return t.size() > 2 && t.front() == u'/' && t.back() == u'/'; }
bool IsWildcardTerm(std::u16string_view t) { return t.find_first_of(u"*?") != std::u16string_view::npos; }

bool IsSplitParent(const std::u16string& normalized) {
  static const std::unordered_set<std::u16string> parents(SplitParents().begin(), SplitParents().end());
  return parents.count(normalized) != 0;
}

// A list that keeps its order and knows its members, so nothing is added twice.
class TOrderedPathSet {
 public:
  bool Contains(const std::u16string& p) const { return FSet.count(p) != 0; }
  bool Add(const std::u16string& p) {
    if (!FSet.insert(p).second) return false;
    FList.push_back(p);
    return true;
  }
  TPathList& List() { return FList; }
  void Rebuild(TPathList list) {
    FList.clear();
    FSet.clear();
    for (auto& p : list) Add(p);
  }

 private:
  TPathList FList;
  std::unordered_set<std::u16string> FSet;
};

}  // namespace

// ---- Helpers ---------------------------------------------------------------------------------

std::u16string ExpandEnvVar(std::u16string_view text, const ISourceSystem& sys) {
  const size_t first = text.find(u'%');
  if (first == std::u16string_view::npos) return std::u16string(text);
  const size_t second = text.find(u'%', first + 1);
  if (second == std::u16string_view::npos) return std::u16string(text);
  const std::u16string_view name = text.substr(first + 1, second - first - 1);
  if (name.empty()) return std::u16string(text);
  const std::optional<std::u16string> value = sys.EnvironmentVariable(name);
  if (!value) return std::u16string(text);
  std::u16string result(text.substr(0, first));
  result += TrimText(*value);
  result += text.substr(second + 1);
  return result;
}

std::u16string ParentPath(std::u16string_view path) {
  if (path.size() < 2) return {};
  for (size_t i = path.size() - 1; i-- > 0;) {
    if (path[i] == u'\\' && !IsWhiteSpace(path[i + 1])) return TrimText(path.substr(0, i + 1));
  }
  return {};
}

bool StartsWithAny(std::u16string_view path, const TPathList& list) {
  for (const std::u16string& entry : list)
    if (!entry.empty() && StartsWithNoCase(path, entry)) return true;
  return false;
}

bool IsValidLocalPath(std::u16string_view s) {
  if (s.size() < 3) return false;
  const char16_t d = ToLower(s[0]);
  if (d < u'a' || d > u'z' || s[1] != u':' || s[2] != u'\\') return false;
  if (s.size() > 3 && (s[3] == u'\\' || s[3] == u':')) return false;
  for (size_t i = 3; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c < 0x20 || c == u'"' || c == u'*' || c == u'/' || c == u':' || c == u'?' || c == u'|') return false;
    if (c != u'\\') continue;
    const char16_t prev = s[i - 1];
    if (prev == u' ' || prev == u'\\') return false;
    if (prev == u'.' && s[i - 2] == u'\\') return false;                     // "\.\"
    if (prev == u'.' && s[i - 2] == u'.' && s[i - 3] == u'\\') return false;  // "\..\"
  }
  return true;
}

TRegistryPath SplitRegistryPath(std::u16string_view path) {
  TRegistryPath r;
  if (StartsWithNoCase(path, u"hkey_local_machine"))
    r.Root = rrLocalMachine;
  else if (StartsWithNoCase(path, u"hkey_current_user"))
    r.Root = rrCurrentUser;
  else if (StartsWithNoCase(path, u"hkey_users"))
    r.Root = rrUsers;
  else if (StartsWithNoCase(path, u"hkey_classes_root"))
    r.Root = rrClassesRoot;
  const size_t slash = path.find(u'\\');
  if (slash == std::u16string_view::npos) return r;
  // The root's own path ('hkey_local_machine\') has an empty key path, which opens the root
  // itself; a lone backslash would name no key at all.
  const std::u16string key = TrimText(path.substr(slash + 1));
  if (!key.empty()) r.KeyPath = WithTrailingBackslash(key);
  return r;
}

TPathList ListSubfolders(const std::u16string& path, const ISourceSystem& sys) {
  return sys.Subfolders(WithTrailingBackslash(path), 0);
}

TPathList ListSubkeys(const std::u16string& path, const ISourceSystem& sys) {
  return sys.Subkeys(WithTrailingBackslash(path), 0);
}

const TPathList& LargeLocations() {
  static const TPathList list = {
      u"c:\\windows\\",
      u"c:\\windows\\system32\\",
      u"c:\\windows\\winsxs\\",
      u"c:\\windows\\syswow64\\",
      u"c:\\windows\\servicing\\",
      u"c:\\windows\\softwaredistribution\\",
      u"c:\\windows\\assembly\\",
      u"c:\\windows\\systemapps\\",
      u"c:\\windows\\serviceprofiles\\",
      u"c:\\program files\\",
      u"c:\\program files\\microsoft\\",
      u"c:\\program files\\common files\\",
      u"c:\\program files\\windowsapps\\",
      u"c:\\program files (x86)\\",
      u"c:\\program files (x86)\\microsoft\\",
      u"c:\\program files (x86)\\common files\\",
      u"c:\\program files (x86)\\windowsapps\\",
      u"c:\\users\\",
      u"hkey_local_machine\\software\\",
      u"hkey_local_machine\\software\\clients\\",
      u"hkey_local_machine\\software\\microsoft\\",
      u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\installer\\",
      u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\installer\\userdata\\",
      u"hkey_current_user\\software\\",
      u"hkey_current_user\\software\\clients\\",
      u"hkey_current_user\\software\\microsoft\\",
      u"hkey_current_user\\software\\microsoft\\windows\\currentversion\\installer\\",
      u"hkey_current_user\\software\\microsoft\\windows\\currentversion\\installer\\userdata\\",
      u"hkey_classes_root\\*\\",
      u"hkey_classes_root\\local settings\\",
      u"hkey_classes_root\\local settings\\mrtcache\\",
      u"hkey_classes_root\\local settings\\muicache\\",
      u"hkey_classes_root\\local settings\\software\\",
      u"hkey_classes_root\\appid\\",
      u"hkey_classes_root\\activatableclasses\\",
      u"hkey_classes_root\\clsid\\",
      u"hkey_classes_root\\unmarshalers\\",
      u"hkey_classes_root\\systemfileassociations\\",
      u"hkey_classes_root\\record\\",
      u"hkey_classes_root\\mime\\",
      u"hkey_classes_root\\progid\\",
      u"hkey_classes_root\\mediafoundation\\",
      u"hkey_classes_root\\extensions\\",
      u"hkey_classes_root\\installer\\",
      u"hkey_classes_root\\installer\\assemblies\\",
      u"hkey_classes_root\\installer\\dependencies\\",
      u"hkey_classes_root\\installer\\features\\",
      u"hkey_classes_root\\installer\\products\\",
      u"hkey_classes_root\\devicedisplayobject\\",
      u"hkey_classes_root\\typelib\\",
      u"hkey_classes_root\\interface\\",
      u"hkey_classes_root\\appusermodelid\\",
  };
  return list;
}

const TPathList& SplitParents() {
  static const TPathList list = [] {
    TPathList parents;
    for (const std::u16string& loc : LargeLocations()) {
      std::u16string p = ParentPath(loc);
      if (!p.empty() && std::find(parents.begin(), parents.end(), p) == parents.end()) parents.push_back(p);
    }
    return parents;
  }();
  return list;
}

// ---- List operations -------------------------------------------------------------------------

void NormalizePathList(TPathList& list, const ISourceSystem& sys) {
  for (std::u16string& entry : list) {
    KeepResponsive("SearchSources:normalize");
    std::u16string s = LowerTrim(ExpandEnvVar(entry, sys));
    size_t b = 0, e = s.size();
    while (b < e && s[b] == u'"') ++b;
    while (e > b && s[e - 1] == u'"') --e;
    entry = WithTrailingBackslash(s.substr(b, e - b));
  }
}

void ReducePathList(TPathList& list, const ISourceSystem& sys) {
  TPathList cleaned;
  cleaned.reserve(list.size());
  for (const std::u16string& entry : list) {
    KeepResponsive("SearchSources:reduce");
    std::u16string s = LowerTrim(entry);
    if (s.size() > 2) s = ExpandEnvVar(s, sys);
    if (s.rfind(u"\\\\", 0) != 0) {
      std::u16string single;
      single.reserve(s.size());
      for (size_t i = 0; i < s.size(); ++i) {
        single += s[i];
        if (s[i] == u'\\' && i + 1 < s.size() && s[i + 1] == u'\\') ++i;  // one pass, left to right
      }
      s = LowerTrim(single);
    }
    if (s.size() > 2) cleaned.push_back(std::move(s));
  }

  // Removing, until none is left, every entry that begins with another keeps exactly the entries
  // without a proper prefix in the list, one of each. In sorted order every entry that has a
  // prefix in the list follows the nearest kept entry that is such a prefix, so one pass finds
  // them.
  std::vector<std::u16string> keys;
  keys.reserve(cleaned.size());
  for (const std::u16string& s : cleaned) keys.push_back(LowerCaseText(s));
  std::vector<std::u16string> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::unordered_set<std::u16string> roots;
  const std::u16string* root = nullptr;
  for (const std::u16string& k : sorted) {
    if (root && k.compare(0, root->size(), *root) == 0) continue;
    roots.insert(k);
    root = &k;
  }
  TPathList kept;
  for (size_t i = 0; i < cleaned.size(); ++i) {
    if (roots.erase(keys[i])) kept.push_back(std::move(cleaned[i]));
  }
  list = std::move(kept);
}

int CountFilePaths(const TPathList& list) {
  int n = 0;
  for (const std::u16string& s : list)
    if (s.size() > 2 && (s[1] == u':' || s[1] == u'\\')) ++n;
  return n;
}

int CountRegistryPaths(const TPathList& list) {
  int n = 0;
  for (const std::u16string& s : list)
    if (IsRegistryPath(s)) ++n;
  return n;
}

TPathList ExpandSources(int depth, const TPathList& sources, const TPathList& excludes, TSourceKinds kinds,
                        const ISourceSystem& sys) {
  // 1. Excludes by kind.
  TPathList regExcludes, fileExcludes;
  for (const std::u16string& e : excludes) {
    (IsRegistryPath(e) ? regExcludes : fileExcludes).push_back(WithTrailingBackslash(e));
  }

  // 2. Below depth 5 every source is protected: it is neither split nor replaced.
  std::unordered_set<std::u16string> protectedPaths;
  if (depth < kMinSplitDepth)
    for (const std::u16string& s : sources) protectedPaths.insert(NormalizeStartPath(s));
  const auto isProtected = [&](const std::u16string& p) { return protectedPaths.count(p) != 0; };

  // 3. The sources and, when small, their direct children.
  TPathList taken;
  for (const std::u16string& source : sources) {
    KeepResponsive("SearchSources:expand");
    const std::u16string s = NormalizeStartPath(source);
    if (s.size() <= 2) continue;
    const bool reg = IsRegistryPath(s);
    if (reg ? !kinds.RegistryPaths : !kinds.FilePaths) continue;
    const TPathList& kindExcludes = reg ? regExcludes : fileExcludes;
    if (StartsWithAny(s, kindExcludes)) continue;
    taken.push_back(s);
    // A split parent is split too: 'c:\' with few top folders gives each of them a walker, on
    // top of the large locations added below.
    if (isProtected(s)) continue;
    const TPathList children = reg ? sys.Subkeys(s, kMaxSplitChildren) : sys.Subfolders(s, kMaxSplitChildren);
    if (children.size() >= kMaxSplitChildren) continue;
    for (const std::u16string& child : children)
      if (!StartsWithAny(child, kindExcludes)) taken.push_back(child);
  }

  // 4. One form, sorted, each path once (two walkers on one tree would report every hit twice).
  for (std::u16string& p : taken) p = NormalizeStartPath(p);
  std::sort(taken.begin(), taken.end(), [](const std::u16string& a, const std::u16string& b) {
    return CompareTextOrder(a, b) < 0;
  });
  TOrderedPathSet result;
  for (const std::u16string& p : taken) result.Add(p);

  // 5. The large locations below every split parent, including split parents added here.
  for (size_t i = 0; i < result.List().size(); ++i) {
    const std::u16string entry = result.List()[i];
    if (!IsSplitParent(entry) || isProtected(entry)) continue;
    for (const std::u16string& loc : LargeLocations())
      if (StartsWithNoCase(loc, entry)) result.Add(loc);
  }

  // 6. Excludes of each kind.
  {
    TPathList kept;
    for (const std::u16string& p : result.List())
      if (!StartsWithAny(p, IsRegistryPath(p) ? regExcludes : fileExcludes)) kept.push_back(p);
    result.Rebuild(std::move(kept));
  }

  // 7. Every user's folder, AppData and AppData\Local get walkers of their own.
  const std::u16string users(kUsersFolder);
  if (result.Contains(users) && !isProtected(users) && !IsSplitParent(users)) {
    for (const std::u16string& sub : sys.Subfolders(users, 0)) {
      KeepResponsive("SearchSources:users");
      const std::u16string u = NormalizeStartPath(sub);
      if (StartsWithAny(u, fileExcludes)) continue;
      for (const std::u16string& p : {u, u + u"appdata\\", u + u"appdata\\local\\"})
        if (!StartsWithAny(p, fileExcludes)) result.Add(p);
    }
    // 'c:\users\' itself is walked by the walker of an ancestor (which skips the user folders).
    // Without such an ancestor it stays a start path, or the files and folders directly inside
    // it would be searched by nobody.
    bool covered = false;
    for (const std::u16string& p : result.List())
      if (p.size() < users.size() && users.compare(0, p.size(), p) == 0) covered = true;
    if (covered) {
      TPathList kept;
      for (const std::u16string& p : result.List())
        if (p != users) kept.push_back(p);
      result.Rebuild(std::move(kept));
    }
  }

  // 8. The registry walker reads the 64-bit view; the 32-bit view gets start paths of its own.
  const size_t count = result.List().size();
  for (size_t i = 0; i < count; ++i) {
    const std::u16string entry = result.List()[i];
    if (!IsRegistryPath(entry) || entry.find(kWowNode) != std::u16string::npos) continue;
    std::u16string twin;
    if (StartsWithNoCase(entry, kClassesRootPrefix)) {
      twin = std::u16string(kClassesRootPrefix) + u"wow6432node\\" + entry.substr(kClassesRootPrefix.size(), 255);
    } else {
      const size_t pos = entry.find(kSoftwareSegment);
      if (pos == std::u16string::npos || pos == 0) continue;
      twin = entry;
      twin.insert(pos + kSoftwareSegment.size(), u"wow6432node\\");
    }
    if (isProtected(twin) || IsSplitParent(twin)) continue;
    result.Add(twin);
  }
  return std::move(result.List());
}

void PruneStartPaths(TPathList& startPaths, const TPathList& searchTerms, const TPathList& ignoreTerms,
                     const TPathList& excludes) {
  const auto removeIf = [&](auto pred) {
    startPaths.erase(std::remove_if(startPaths.begin(), startPaths.end(), pred), startPaths.end());
  };

  // 1. A start path holding a plain ignore term would be vetoed as a whole. Blank terms are no
  //    terms (the engine skips them too); they would otherwise remove every path with a space.
  for (const std::u16string& term : ignoreTerms) {
    if (TrimText(term).empty() || IsWildcardTerm(term) || IsRegExTerm(term)) continue;
    removeIf([&](const std::u16string& p) { return ContainsNoCase(p, term); });
  }

  if (searchTerms.size() == 1) {
    const std::u16string& term = searchTerms[0];

    // 2. One term with a character no path can hold (":" past the drive, "?", a quote...) can
    //    only match in the registry. A "*" marks a wildcard term and a path pattern, which step
    //    3 handles.
    if (!IsRegExTerm(term) && term.find(u'*') == std::u16string::npos && !IsValidLocalPath(term)) {
      size_t b = 0, e = term.size();
      while (b < e && (term[b] == u' ' || term[b] == u'\\')) ++b;
      while (e > b && (term[e - 1] == u' ' || term[e - 1] == u'\\')) --e;
      if (!IsValidLocalPath(u"c:\\" + term.substr(b, e - b))) removeIf([](const std::u16string& p) {
          return !IsRegistryPath(p);
        });
    }

    // 3. One term that is a path: only its folder can hold a match.
    if (!IsRegExTerm(term) && IsValidLocalPath(std::u16string_view(term).substr(0, 4))) {
      std::u16string t = term;
      if (const size_t star = t.find(u'*'); star != std::u16string::npos) t = TrimText(t.substr(0, star));
      if (const size_t q = t.find(u'?'); q != std::u16string::npos) t = TrimText(t.substr(0, q));
      const std::u16string folder = ParentPath(t);
      if (IsValidLocalPath(folder)) {
        const std::u16string folderKey = NormalizeStartPath(folder);
        bool ancestorRemoved = false, folderKept = false;
        removeIf([&](const std::u16string& p) {
          if (IsRegistryPath(p) || StartsWithNoCase(p, folder)) {
            if (NormalizeStartPath(p) == folderKey) folderKept = true;
            return false;
          }
          if (StartsWithNoCase(folder, p)) ancestorRemoved = true;
          return true;
        });
        // When the folder lay inside a removed start path (the source 'c:\' and the term
        // 'c:\data\sub\*.txt'), the folder itself takes over, or nothing would walk it.
        if (ancestorRemoved && !folderKept) startPaths.push_back(folderKey);
      }
    }
  }

  // 4. Excludes (an empty one is no exclude; it would remove every start path).
  removeIf([&](const std::u16string& p) { return StartsWithAny(p, excludes); });
}

int StartPathDepth(std::u16string_view startPath, const TPathList& sources, int depth) {
  const std::u16string path = NormalizeStartPath(startPath);
  // The nearest (longest) source the path lies in.
  const std::u16string* best = nullptr;
  std::u16string bestNorm;
  for (const std::u16string& source : sources) {
    std::u16string s = NormalizeStartPath(source);
    if (s.size() > 2 && path.starts_with(s) && (!best || s.size() > bestNorm.size())) {
      best = &source;
      bestNorm = std::move(s);
    }
  }
  // A twin of the 32-bit view stands for its 64-bit original, which lies in the source at the
  // same depth; 'hkey_classes_root\wow6432node\x\' lies in no source of its own.
  const size_t wow = path.find(kWowNode);
  if (wow != std::u16string::npos && (!best || bestNorm.find(kWowNode) == std::u16string::npos)) {
    std::u16string original = path;
    original.erase(wow + 1, kWowNode.size() - 1);
    return StartPathDepth(original, sources, depth);
  }
  if (!best) return depth;
  const auto levels = std::count(path.begin() + static_cast<std::ptrdiff_t>(bestNorm.size()), path.end(), u'\\');
  return depth - static_cast<int>(std::min<std::ptrdiff_t>(levels, 1 << 20));
}

TPathList SkipListFor(std::u16string_view startPath, const TPathList& excludes, const TPathList& startPaths,
                      const ISourceSystem& sys) {
  const std::u16string s = LowerTrim(startPath);
  TPathList skip;
  for (const std::u16string& e : excludes) {
    std::u16string x = LowerTrim(e);
    if (x.compare(0, s.size(), s) == 0 && x.size() >= s.size()) skip.push_back(std::move(x));
  }
  for (const std::u16string& p : startPaths) {
    std::u16string x = LowerTrim(p);
    if (x != s && x.size() > s.size() && x.compare(0, s.size(), s) == 0) skip.push_back(std::move(x));
  }
  ReducePathList(skip, sys);
  return skip;
}

}  // namespace lw
