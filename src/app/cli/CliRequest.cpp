/*
 * Reads the console's arguments into a TCliOptions and turns those options into the Search page's
 * form and a search request. ParseCliArguments makes one pass over the arguments and sorts each
 * one as a plain term, a kind-letter switch, a flag or a switch with a value; it keeps only the
 * first error and stops there. ChooseSourceLists then picks the source and exclusion lists.
 * CheckCliRequest runs the form's checks and normalises those lists. BuildCliRequest builds the
 * request over lists it copies unchanged, so it relies on lists that CheckCliRequest has already
 * prepared. Both build their form through CliSearchForm.
 */
#include "app/cli/CliRequest.h"

#include <algorithm>
#include <limits>

#include "app/settings/SettingsKeys.h"
#include "engine/FastStringCaseUtils.h"
#include "platform/Utf.h"
#include "walk/SearchSources.h"

namespace lw {

namespace {

// Pieces of a list switch: "|", ";" and "," separate; blanks are trimmed and blank pieces dropped.
std::vector<std::u16string> SplitList(std::u16string_view value, bool commas) {
  // When commas is true, commas and spaces also separate: "a, b;c" gives a, b, c. When it is
  // false, "a, b" stays one piece.
  std::vector<std::u16string> out;
  std::u16string cur;
  auto push = [&] {
    std::u16string t = TrimText(cur);
    if (!t.empty()) out.push_back(std::move(t));
    cur.clear();
  };
  for (char16_t c : value) {
    if (c == u'|' || c == u';' || (commas && (c == u',' || c == u' ')))
      push();
    else
      cur.push_back(c);
  }
  // Pushes the piece after the last separator.
  push();
  return out;
}

// Terms of one argument: split at "|" and at line breaks, trimmed, blank ones dropped.
std::vector<std::u16string> SplitTerms(std::u16string_view arg) {
  std::vector<std::u16string> out;
  size_t start = 0;
  while (start <= arg.size()) {
    size_t e = start;
    while (e < arg.size() && arg[e] != u'|' && arg[e] != u'\r' && arg[e] != u'\n') ++e;
    std::u16string t = TrimText(arg.substr(start, e - start));
    if (!t.empty()) out.push_back(std::move(t));
    // A separator at the very end ends the loop here: "a||b\n" gives "a" and "b".
    if (e >= arg.size()) break;
    start = e + 1;
  }
  return out;
}

// More than two characters are required, so "/" and "//" are not taken as terms.
bool IsRegexTerm(std::u16string_view s) { return s.size() > 2 && s.front() == u'/' && s.back() == u'/'; }

// Any mix of the four letters, in any case and with repeats, counts as a kind switch: /FD, /kk.
bool IsKindSwitch(std::u16string_view name) {
  if (name.empty()) return false;
  for (char16_t c : name) {
    const char16_t l = LowerCaseMap[c];
    if (l != u'k' && l != u'e' && l != u'f' && l != u'd') return false;
  }
  return true;
}

// A whole number with an optional sign. Beyond the 32-bit range it saturates: a well-formed
// number keeps its meaning (a huge limit is no limit, a huge depth every level). nullopt for
// anything else, an empty value included.
std::optional<int32_t> ParseCliNumber(std::u16string_view s) {
  bool negative = false;
  if (!s.empty() && (s[0] == u'-' || s[0] == u'+')) {
    negative = s[0] == u'-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  int64_t v = 0;
  for (char16_t c : s) {
    if (c < u'0' || c > u'9') return std::nullopt;
    // Capping at 2^32 stops v from overflowing on long digit strings while keeping it outside the
    // 32-bit range, so the clamp below saturates: "-99999999999" gives INT32_MIN.
    v = std::min<int64_t>(v * 10 + (c - u'0'), int64_t{1} << 32);
  }
  v = negative ? -v : v;
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A size text that begins with a digit and ends with a letter or digit ('10MB', '1 kb', '500'),
// so that stray characters such as the '-' of '-5' are not quietly dropped.
std::optional<uint64_t> ParseCliSize(std::u16string_view s) {
  s = TrimView(s);
  if (s.empty() || s.front() < u'0' || s.front() > u'9' || !IsLetterOrDigit(s.back())) return std::nullopt;
  return ParseFileSizeText(s);
}

// The /Size: value: '>' or '<' in front, or '+' behind, around a size text.
bool IsSizeSwitchValue(std::u16string_view v) {
  // Only one mark is removed: ">10MB" and "10MB+" both check "10MB", but ">10MB+" leaves "10MB+",
  // which ends in '+' and is rejected.
  if (!v.empty() && (v.front() == u'>' || v.front() == u'<'))
    v.remove_prefix(1);
  else if (!v.empty() && v.back() == u'+')
    v.remove_suffix(1);
  return ParseCliSize(v).has_value();
}

// The /In: value: words separated by "|", ";", "," or spaces, each one of the content kinds.
bool IsInsideSwitchValue(std::u16string_view v) {
  const std::vector<std::u16string> words = SplitList(v, true);
  if (words.empty()) return false;
  for (const std::u16string& w : words) {
    bool known = false;
    for (std::u16string_view kind : {u"zip", u"rar", u"txt", u"doc", u"docx", u"odt", u"pdf", u"epub"})
      known = known || EqualsNoCase(w, kind);
    if (!known) return false;
  }
  return true;
}

std::u16string Concat(std::initializer_list<std::u16string_view> parts) {
  std::u16string s;
  for (auto p : parts) s += p;
  return s;
}

}  // namespace

TCliParse ParseCliArguments(std::span<const std::u16string> args) {
  TCliParse r;
  TCliOptions& o = r.Options;
  int plainArgs = 0;
  bool kindsGiven = false, regNameGiven = false, regDataGiven = false;
  // Only the first message is kept, and the loop below stops once one is set.
  auto fail = [&](std::u16string message) {
    if (r.Error.empty()) r.Error = std::move(message);
  };

  for (const std::u16string& arg : args) {
    if (!r.Error.empty()) break;
    const bool isSwitch = !arg.empty() && arg[0] == u'/';
    // The first two arguments that are not switches are the search and the ignore terms. A
    // regular-expression term ("/.../") counts as such an argument unless it names a switch.
    std::u16string name, value;
    bool hasValue = false;
    if (isSwitch) {
      // The separator is the first ':' or '='. In "/From:C:\x", the name is "from" and the value
      // is "C:\x". The name is lowered, so switch names are matched without case.
      const size_t sep = arg.find_first_of(u":=");
      name = LowerCaseText(arg.substr(1, sep == std::u16string::npos ? std::u16string::npos : sep - 1));
      if (sep != std::u16string::npos) {
        hasValue = true;
        // The value is trimmed before any surrounding quotes are removed.
        value = TrimText(std::u16string_view(arg).substr(sep + 1));
        // Quotes a shell passed through literally.
        if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
          value = value.substr(1, value.size() - 2);
      }
    }
    static const std::u16string_view kValueSwitches[] = {
        u"from", u"not",  u"size",     u"in",       u"timeout", u"max",    u"depth",  u"ext", u"textext",
        u"attr", u"near", u"regtypes", u"filetime", u"maxdoc",  u"maxzip", u"format", u"out", u"extract"};
    static const std::u16string_view kFlags[] = {u"a",     u"and",     u"noname", u"meta",    u"chars",   u"accents",
                                                 u"lemma", u"similar", u"sound",  u"regname", u"regdata", u"hidebadreg",
                                                 u"sizes", u"nostart", u"noauto", u"?",       u"help"};
    // A value switch given without a value still counts as known. It then gets an empty value, so
    // "/max" ends up as "Invalid value: /max".
    const bool knownValue =
        isSwitch && std::find(std::begin(kValueSwitches), std::end(kValueSwitches), name) != std::end(kValueSwitches);
    // A flag written with a value (such as "/meta:1") is not a flag, and it ends up as an unknown
    // switch.
    const bool knownFlag =
        isSwitch && !hasValue && std::find(std::begin(kFlags), std::end(kFlags), name) != std::end(kFlags);
    const bool kind = isSwitch && !hasValue && IsKindSwitch(name);

    // "/abc/" is taken as a term, but "/max:5/" has the known name "max" and is read as the /max
    // switch with the value "5/", which is invalid.
    if (!isSwitch || (!knownValue && !knownFlag && !kind && IsRegexTerm(arg))) {
      ++plainArgs;
      if (plainArgs == 1)
        o.SearchTerms = SplitTerms(arg);
      else if (plainArgs == 2)
        o.IgnoreTerms = SplitTerms(arg);
      else
        fail(Concat({u"Unexpected argument: ", arg}));
      continue;
    }
    if (kind) {
      // The first kind switch clears all four default kinds and later ones add to them, so "/F /D"
      // searches files and folders only.
      if (!kindsGiven) o.Kinds = {};
      kindsGiven = true;
      for (char16_t c : name) {
        switch (c) {
          case u'k':
            o.Kinds.RegistryKeys = true;
            break;
          case u'e':
            o.Kinds.RegistryEntries = true;
            break;
          case u'f':
            o.Kinds.Files = true;
            break;
          case u'd':
            o.Kinds.Folders = true;
            break;
        }
      }
      continue;
    }
    if (knownFlag) {
      if (name == u"a" || name == u"and")
        o.LogicAnd = true;
      else if (name == u"noname")
        o.ByName = false;
      else if (name == u"meta")
        o.Meta = true;
      else if (name == u"chars")
        o.Chars = true;
      else if (name == u"accents")
        o.Accents = true;
      else if (name == u"lemma")
        o.Lemma = true;
      else if (name == u"similar")
        o.Similar = true;
      else if (name == u"sound")
        o.Sound = true;
      else if (name == u"regname")
        regNameGiven = true;
      else if (name == u"regdata")
        regDataGiven = true;
      else if (name == u"hidebadreg")
        o.HideBadReg = true;
      else if (name == u"sizes")
        o.Sizes = true;
      else if (name == u"nostart" || name == u"noauto")
        o.NoStart = true;
      else if (name == u"?" || name == u"help")
        o.Help = true;
      continue;
    }
    if (!knownValue) {
      fail(Concat({u"Unknown switch: ", arg}));
      continue;
    }
    auto badValue = [&] { fail(Concat({u"Invalid value: ", arg})); };
    // On a bad value, out keeps its earlier value and the error is recorded.
    auto number = [&](int32_t& out) {
      if (auto n = ParseCliNumber(value))
        out = *n;
      else
        badValue();
    };
    if (name == u"from" || name == u"not") {
      std::u16string v = value;
      for (char16_t& c : v)
        if (c == u';') c = u'|';
      // A value shorter than two characters, such as "/From:" or "/From:*", selects the built-in
      // lists instead of an explicit list.
      const bool shortValue = v.size() < 2;
      std::vector<std::u16string> list = shortValue ? std::vector<std::u16string>{} : SplitList(v, false);
      if (name == u"from") {
        o.QuickSources = shortValue;
        o.Sources = std::move(list);
      } else {
        o.DefaultExcludes = shortValue;
        o.Excludes = std::move(list);
      }
    } else if (name == u"size") {
      if (!IsSizeSwitchValue(value)) {
        badValue();
        continue;
      }
      o.SizeFilterOn = true;
      o.SizeMode = SizeSwitchMode(value);
      o.SizeText = SizeSwitchText(value);
    } else if (name == u"in") {
      if (!IsInsideSwitchValue(value)) {
        badValue();
        continue;
      }
      o.ContentOn = true;
      o.Inside = InsideSwitchBoxes(value);
    } else if (name == u"timeout" || name == u"max") {
      // As on the window's command line, only a number above 0 counts; but it must be a number.
      const auto n = ParseCliNumber(value);
      // Zero or a negative number is accepted and leaves the default; /max is also capped at
      // kMaxResultsCeiling.
      if (!n)
        badValue();
      else if (*n > 0 && name == u"timeout")
        o.MaxSeconds = *n;
      else if (*n > 0)
        o.MaxResults = std::min(*n, TSearchGlobals::kMaxResultsCeiling);
    } else if (name == u"depth") {
      number(o.Depth);
      if (o.Depth < 0) o.Depth = 0;
    } else if (name == u"near") {
      int32_t n = 0;
      number(n);
      // n starts at 0, so /Near:0, a negative number and a bad value all end as 3; /Near:5 stays
      // 5.
      o.Near = n < 1 ? 3 : n;
    } else if (name == u"filetime") {
      // Whole seconds; 0 lets the readers' own passes run without a limit.
      const auto n = ParseCliNumber(value);
      if (n && *n >= 0)
        o.MaxSecondsPerFile = *n;
      else
        badValue();
    } else if (name == u"ext") {
      // TypeFilterOn is still set on a blank value, but the recorded error ends the parse.
      if (TrimText(value).empty()) badValue();
      o.TypeFilterOn = true;
      // The walkers compare extensions in lower case; a user typing "TXT" means txt files.
      o.FileExts = LowerCaseText(value);
    } else if (name == u"textext") {
      o.TextExts = LowerCaseText(value);
    } else if (name == u"attr") {
      o.AttrFilterOn = true;
      if (SplitList(value, true).empty()) badValue();
      for (const std::u16string& word : SplitList(value, true)) {
        // word is never empty here, because SplitList drops blank pieces. "-" alone leaves w
        // empty, which falls through to badValue. "hidden,-system" includes amOnlyHidden and
        // amNoSystem.
        const bool negative = word[0] == u'-';
        const std::u16string w = LowerCaseText(std::u16string_view(word).substr(negative ? 1 : 0));
        if (w == u"hidden")
          o.Attribs.Include(negative ? amNoHidden : amOnlyHidden);
        else if (w == u"system")
          o.Attribs.Include(negative ? amNoSystem : amOnlySystem);
        else if (w == u"archive")
          o.Attribs.Include(negative ? amNoArchive : amOnlyArchive);
        else if (w == u"readonly" || w == u"read-only")
          o.Attribs.Include(negative ? amNoReadOnly : amOnlyReadOnly);
        else
          badValue();
      }
    } else if (name == u"regtypes") {
      o.RegTypeFilter = true;
      if (SplitList(value, true).empty()) badValue();
      for (const std::u16string& word : SplitList(value, true)) {
        std::u16string w = LowerCaseText(word);
        // "REG_SZ" and "sz" select the same type.
        if (w.starts_with(u"reg_")) w.erase(0, 4);
        if (w == u"sz")
          o.RegTypes.Include(soEntry_REG_SZ);
        else if (w == u"expand_sz")
          o.RegTypes.Include(soEntry_REG_EXPAND_SZ);
        else if (w == u"multi_sz")
          o.RegTypes.Include(soEntry_REG_MULTI_SZ);
        else if (w == u"dword")
          o.RegTypes.Include(soEntry_REG_DWORD);
        else if (w == u"qword")
          o.RegTypes.Include(soEntry_REG_QWORD);
        else if (w == u"binary")
          o.RegTypes.Include(soEntry_REG_BINARY);
        else if (w == u"link")
          o.RegTypes.Include(soEntry_REG_LINK);
        else if (w == u"none")
          o.RegTypes.Include(soEntry_REG_NONE);
        else
          badValue();
      }
    } else if (name == u"maxdoc" || name == u"maxzip") {
      // ParseCliSize rejects text such as "-5" or "10MB!" instead of reading only part of it.
      const auto size = ParseCliSize(value);
      if (!size)
        badValue();
      else if (name == u"maxdoc")
        o.MaxDocSize = *size;
      else
        o.MaxZipSize = *size;
    } else if (name == u"format") {
      const std::u16string f = LowerCaseText(value);
      if (f == u"text" || f == u"txt")
        o.Format = TCliFormat::Text;
      else if (f == u"tsv")
        o.Format = TCliFormat::Tsv;
      else if (f == u"json" || f == u"jsonl")
        o.Format = TCliFormat::Json;
      else
        badValue();
    } else if (name == u"out") {
      if (value.empty()) badValue();
      o.OutFile = value;
    } else if (name == u"extract") {
      if (value.empty()) badValue();
      o.ExtractPath = value;
    }
  }
  // Only names, only data, or both when neither (or both) is named.
  if (regNameGiven != regDataGiven) {
    // Applied after the loop, so the order of the two flags does not matter: /RegName alone gives
    // names true and data false.
    o.RegName = regNameGiven;
    o.RegData = regDataGiven;
  }
  return r;
}

// In quick mode, the user's /Not: entries are added after the quick exclusions. Otherwise a short
// /Not: value selects the defaults' exclusions, and any other case uses the /Not: list as given,
// which is empty when /Not: was not used.
void ChooseSourceLists(const TCliOptions& o, const TDefaultSourceLists& defaults, std::vector<std::u16string>& sources,
                       std::vector<std::u16string>& excludes) {
  if (o.QuickSources) {
    sources = defaults.Includes;
    excludes = defaults.ExcludesQuick;
    excludes.insert(excludes.end(), o.Excludes.begin(), o.Excludes.end());
  } else {
    sources = o.Sources;
    excludes = o.DefaultExcludes ? defaults.Excludes : o.Excludes;
  }
}

TSearchForm CliSearchForm(const TCliOptions& o, const std::vector<std::u16string>& sources,
                          const std::vector<std::u16string>& excludes) {
  TSearchForm f;
  f.SearchTerms = o.SearchTerms;
  f.IgnoreTerms = o.IgnoreTerms;
  f.Kinds = o.Kinds;
  f.RegName = o.RegName;
  f.RegData = o.RegData;
  f.RegTypeFilter = o.RegTypeFilter;
  f.RegTypes = o.RegTypes;
  f.QuickSources = o.QuickSources;
  f.Sources = sources;
  f.Excludes = excludes;
  f.SizeFilterOn = o.SizeFilterOn;
  f.SizeMode = o.SizeMode;
  f.SizeText = o.SizeText;
  f.ContentOn = o.ContentOn;
  f.Inside = o.Inside;
  // Without /TextExt: the program's list, as the Search page shows it at first.
  f.TextExts = TrimView(o.TextExts).empty() ? std::u16string(app::kDefaultTextFileExts) : o.TextExts;
  f.TypeFilterOn = o.TypeFilterOn;
  f.FileExts = o.FileExts;
  f.AttrFilterOn = o.AttrFilterOn;
  f.Attribs = o.Attribs;
  f.ByName = o.ByName;
  f.Meta = o.Meta;
  // The switches that stand for the boxes of a file search: /Ext, /Size, /Attr, names, /In, /Meta.
  f.AnyFileCriterion = o.TypeFilterOn || o.SizeFilterOn || (o.AttrFilterOn && !o.Attribs.Empty()) || o.ByName ||
                       (o.ContentOn && o.Inside.Any()) || o.Meta;
  f.LogicAnd = o.LogicAnd;
  f.ProximityOn = o.Near.has_value();
  // Near is passed as decimal text, the form the page's box holds.
  if (o.Near) f.ProximityText = Latin1ToUtf16(std::to_string(*o.Near));
  // Depth is clamped again because the options may be filled in without going through the parser.
  f.DepthText = Latin1ToUtf16(std::to_string(o.Depth < 0 ? 0 : o.Depth));
  f.Chars = o.Chars;
  f.Accents = o.Accents;
  f.Lemma = o.Lemma;
  f.Similar = o.Similar;
  f.Sound = o.Sound;
  f.SkipReadOnlyKeys = o.HideBadReg;
  f.ReadSizes = o.Sizes;
  return f;
}

std::optional<std::u16string> CheckCliRequest(const TCliOptions& o, std::vector<std::u16string>& sources,
                                              std::vector<std::u16string>& excludes) {
  // The form's checks run before PrepareSearchSources. The caller's lists are replaced only when
  // both succeed; on an error they are left as they were.
  TSearchForm form = CliSearchForm(o, sources, excludes);
  if (auto e = CheckSearchForm(form)) return e->Text();
  TPreparedSources prepared;
  if (auto e = PrepareSearchSources(form, prepared)) return e->Text();
  sources = std::move(prepared.Sources);
  excludes = std::move(prepared.Excludes);
  return std::nullopt;
}

TSearchRequest BuildCliRequest(const TCliOptions& o, const std::vector<std::u16string>& sources,
                               const std::vector<std::u16string>& excludes, const std::u16string& sessionID) {
  TSearchForm form = CliSearchForm(o, sources, excludes);
  CheckSearchForm(form);  // the boxes the checks fill in (blank extension lists)
  TPreparedSources lists;
  // The lists are used exactly as passed in, not prepared again.
  lists.Sources = sources;
  lists.Excludes = excludes;
  return BuildSearchRequest(form, lists, sessionID);
}

// The exit status named at the end of this text is set by the caller, not here.
std::string CliUsageText() {
  return "lookwise-cli \"term one|term two\" [\"ignore one|ignore two\"] [/K|E|F|D] [switches]\n"
         "\n"
         "  /K /E /F /D        registry keys, registry values, files, folders (letters combine: /FD);\n"
         "                     all four without one\n"
         "  /From:a|b;c        sources (drives, folders, network paths, HKEY_... keys);\n"
         "                     without it the built-in quick sources and exclusions\n"
         "  /Not:a|b           exclusions        /Depth:N     levels below a source (99)\n"
         "  /A, /AND           all terms must match; /Near:N proximity window (with /AND)\n"
         "  /Size:>10MB        size filter (>, <, = or 10MB+)\n"
         "  /In:zip|rar|txt|doc|odt|pdf|epub    search inside these files; /TextExt:list\n"
         "  /Meta /NoName      match metadata / do not match file names and paths\n"
         "  /Ext:list          file types        /Attr:hidden,-system,archive,readonly\n"
         "  /Chars /Accents /Lemma /Similar /Sound    natural matching\n"
         "  /RegName /RegData /RegTypes:SZ,EXPAND_SZ,MULTI_SZ,DWORD,QWORD,BINARY,LINK,NONE\n"
         "  /HideBadReg        leave out keys the user may not change\n"
         "  /timeout:S /max:N /FileTime:S /MaxDoc:size /MaxZip:size    limits\n"
         "  /Sizes             total sizes of folder and key hits\n"
         "  /Format:text|tsv|json   /Out:file   /Extract:file   /NOSTART (check only)\n"
         "\n"
         "Exit status: 0 found, 1 nothing found, 2 bad input.\n";
}

}  // namespace lw
