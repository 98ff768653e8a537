/*
 * Turns the window program's command line into the Search page's values by cutting pieces out of
 * one working copy of the text. ParseCommandLine drops the program path, takes the first quoted
 * part as search terms and the second as ignore terms, then removes flags and valued switches in a
 * fixed order. Each extractor erases what it consumed, so the text left over is read last for the
 * kind letters.
 */
#include "app/cli/CommandLine.h"

#include <limits>

#include "engine/FastStringCaseUtils.h"

namespace lw {

namespace {

// Blank pieces count toward maxPieces but are dropped, and text past the last counted piece is not
// returned. Example: "a | |b" with no limit counts three pieces and gives {"a", "b"}.
std::vector<std::u16string> SplitAt(std::u16string_view text, char16_t sep, size_t maxPieces) {
  std::vector<std::u16string> out;
  size_t start = 0, pieces = 0;
  while (pieces < maxPieces) {
    const size_t p = text.find(sep, start);
    std::u16string piece =
        TrimText(text.substr(start, p == std::u16string_view::npos ? std::u16string_view::npos : p - start));
    ++pieces;
    if (!piece.empty()) out.push_back(std::move(piece));
    if (p == std::u16string_view::npos) break;
    start = p + 1;
  }
  return out;
}

// Keeps the run from the first to the last letter or digit: ">30 MB+" gives "30 MB", and "--"
// gives an empty string.
std::u16string StripNonAlnumEnds(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && !IsLetterOrDigit(s[b])) ++b;
  while (e > b && !IsLetterOrDigit(s[e - 1])) --e;
  return std::u16string(s.substr(b, e - b));
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

TSearchInsideFiles TSearchInsideBoxes::ToSet() const {
  TSearchInsideFiles s;
  if (Zip) s.Include(sifZip);
  if (Rar) s.Include(sifRar);
  if (Doc) s.Include(sifDoc);
  if (Odt) s.Include(sifOdt);
  if (Pdf) s.Include(sifPdf);
  if (Epub) s.Include(sifEpub);
  if (Txt) s.Include(sifText);
  return s;
}

std::vector<std::u16string> SplitTermList(std::u16string_view text) {
  // One "|" anywhere makes "|" the only separator; line breaks are then no separators at all.
  if (text.find(u'|') != std::u16string_view::npos) return SplitAt(text, u'|', 1024);
  std::vector<std::u16string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t e = start;
    while (e < text.size() && text[e] != u'\r' && text[e] != u'\n') ++e;
    std::u16string line = TrimText(text.substr(start, e - start));
    if (!line.empty()) out.push_back(std::move(line));
    if (e >= text.size()) break;
    start = e + ((text[e] == u'\r' && e + 1 < text.size() && text[e + 1] == u'\n') ? 2 : 1);
  }
  return out;
}

std::optional<int32_t> ParseInt32(std::u16string_view text) {
  std::u16string_view s = text;
  bool negative = false;
  if (!s.empty() && (s[0] == u'-' || s[0] == u'+')) {
    negative = s[0] == u'-';
    s.remove_prefix(1);
  }
  // Ten digits cannot overflow the int64 sum. The range check below then keeps "-2147483648" and
  // rejects "2147483648". A bare sign is rejected here as well.
  if (s.empty() || s.size() > 10) return std::nullopt;
  int64_t v = 0;
  for (char16_t c : s) {
    if (!IsDigit(c)) return std::nullopt;
    v = v * 10 + (c - u'0');
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(v);
}

std::optional<uint64_t> ParseFileSizeText(std::u16string_view text) {
  const std::u16string s = StripNonAlnumEnds(text);
  std::u16string number, unit;
  const size_t space = s.find(u' ');
  // The number is the text before the space, and up to eight lowercased units after it form the
  // unit: "30 MB" gives 30 and "mb", so 31457280 bytes.
  if (space != std::u16string::npos) {
    number = TrimText(s.substr(0, space));
    for (char16_t c : s.substr(space + 1, 8)) unit.push_back(LowerCaseMap[c]);
  } else if (!s.empty() && (s.back() == u'b' || s.back() == u'B')) {
    for (char16_t c : s.substr(s.size() >= 2 ? s.size() - 2 : 0))
      if (IsLetter(c)) unit.push_back(LowerCaseMap[c]);
    size_t b = 0, e = s.size();
    while (b < e && !IsDigit(s[b])) ++b;
    while (e > b && !IsDigit(s[e - 1])) --e;
    number = s.substr(b, e - b);
  } else {
    number = s;
  }
  // A 64-bit integer: digits only (an optional sign is dropped by the stripping above).
  if (number.empty() || number.size() > 19) return std::nullopt;
  uint64_t value = 0;
  for (char16_t c : number) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - u'0');
  }
  // A sum of zero is accepted only from the text "0"; "00" is rejected.
  if (value == 0 && number != u"0") return std::nullopt;
  uint64_t factor = 1;
  if (unit.empty())
    factor = 1;
  else if (unit == u"kb")
    factor = 1024ull;
  else if (unit == u"mb")
    factor = 1024ull * 1024;
  else if (unit == u"gb")
    factor = 1024ull * 1024 * 1024;
  else if (unit == u"tb")
    factor = 1024ull * 1024 * 1024 * 1024;
  else
    return std::nullopt;
  if (value > std::numeric_limits<uint64_t>::max() / factor) return std::nullopt;  // no silent wrap
  return value * factor;
}

// A "/" before the first quote, or a ":" or "=" right before it, means that quote belongs to a
// switch value. Example: '"a|b" "c" /A' gives {a, b} and leaves '"c" /A'.
bool CmdLine_ExtractQuoted(std::u16string& t, std::vector<std::u16string>& list) {
  list.clear();
  const size_t q = t.find(u'"');
  if (q == std::u16string::npos) return false;
  const size_t slash = t.find(u'/');
  if (slash != std::u16string::npos && slash < q) return false;
  if (q > 0 && (t[q - 1] == u':' || t[q - 1] == u'=')) return false;
  // From here on t is already cut, so a missing closing quote still shortens it.
  t = TrimText(std::u16string_view(t).substr(q + 1));
  const size_t close = t.find(u'"');
  if (close == std::u16string::npos) return false;
  const std::u16string part = TrimText(std::u16string_view(t).substr(0, close));
  t = TrimText(std::u16string_view(t).substr(close + 1));
  list = SplitTermList(part);
  return true;
}

bool CmdLine_ExtractValue(std::u16string& t, std::u16string_view name, std::u16string& value) {
  value.clear();
  std::u16string needle = u"/";
  needle += name;
  const size_t p = FindNoCase(t, needle);
  if (p == std::u16string::npos) return false;
  const size_t start = std::min(t.size(), p + needle.size() + 1);  // after the separator
  size_t i = start;
  while (i < t.size() && t[i] <= 0x20) ++i;
  size_t end;  // first unit after what the value consumed
  std::u16string_view raw;
  if (i < t.size() && t[i] == u'"') {
    const size_t close = t.find(u'"', i + 1);
    raw = std::u16string_view(t).substr(i, close == std::u16string::npos ? std::u16string::npos : close - i);
    // The closing quote goes with the value: left behind it would be taken for the next quoted part.
    end = close == std::u16string::npos ? t.size() : close + 1;
  } else {
    // The space that ends an unquoted value stays in t: '/timeout:30 /max:5' leaves ' /max:5'. A
    // quoted value may hold spaces.
    const size_t space = t.find(u' ', i);
    end = space == std::u16string::npos ? t.size() : space;
    raw = std::u16string_view(t).substr(i, end - i);
  }
  size_t b = 0, e = raw.size();
  while (b < e && (raw[b] == u' ' || raw[b] == u'"')) ++b;
  while (e > b && (raw[e - 1] == u' ' || raw[e - 1] == u'"')) --e;
  value = std::u16string(raw.substr(b, e - b));
  t.erase(p, end - p);
  return true;
}

bool CmdLine_ExtractFlag(std::u16string& t, std::u16string_view shortName, std::u16string_view longName) {
  // The added space lets a flag at the very end match. The space in the needle keeps "/A" from
  // matching inside "/AND".
  std::u16string h = t + u" ";
  for (std::u16string_view name : {longName, shortName}) {
    std::u16string needle = u"/";
    needle += name;
    needle += u" ";
    const size_t p = FindNoCase(h, needle);
    if (p == std::u16string::npos) continue;
    // The added space is popped only when the erase did not take it: "/A /x" becomes "/x", and
    // "/A" becomes "".
    const bool tookAddedSpace = p + needle.size() == h.size();
    h.erase(p, needle.size());
    if (!tookAddedSpace) h.pop_back();
    t = std::move(h);
    return true;
  }
  return false;
}

TFileSizeSearchMode SizeSwitchMode(std::u16string_view value) {
  if (value.empty()) return fsmOnlyEqual;
  if (value.front() == u'>' || value.back() == u'+') return fsmOnlyBigger;
  if (value.front() == u'<') return fsmOnlySmaller;
  return fsmOnlyEqual;
}

std::u16string SizeSwitchText(std::u16string_view value) { return StripNonAlnumEnds(value); }

TSearchInsideBoxes InsideSwitchBoxes(std::u16string_view value) {
  TSearchInsideBoxes b;
  b.Zip = ContainsNoCase(value, u"zip");
  b.Rar = ContainsNoCase(value, u"rar");
  b.Txt = ContainsNoCase(value, u"txt");
  b.Doc = ContainsNoCase(value, u"doc");
  b.Odt = ContainsNoCase(value, u"odt");
  b.Pdf = ContainsNoCase(value, u"pdf");
  b.Epub = ContainsNoCase(value, u"epub");
  return b;
}

TCommandLineValues ParseCommandLine(std::u16string_view commandLine, std::span<const std::u16string> args) {
  TCommandLineValues v;
  if (args.size() < 2) return v;
  if (args[0].size() == args[1].size() && FindNoCase(args[1], args[0]) == 0) return v;

  std::u16string t(commandLine);
  // Drop the quoted program path: 'x:\dir\lookwise.exe" rest' keeps 'rest'.
  const size_t exe = FindNoCase(t, u".exe\" ");
  if (exe != std::u16string::npos && exe >= 1 && t[exe - 1] != u'"' && t[exe - 1] != u' ')
    t = TrimText(std::u16string_view(t).substr(exe + 5));

  // Without a non-blank quoted term nothing is set, not even the switches.
  if (!CmdLine_ExtractQuoted(t, v.SearchTerms) || v.SearchTerms.empty()) {
    v.SearchTerms.clear();
    return v;
  }
  v.HasSearch = true;
  CmdLine_ExtractQuoted(t, v.IgnoreTerms);

  // One pass, as a replace-all does it: three spaces become two.
  std::u16string single;
  single.reserve(t.size());
  // One left-to-right pass: each pair of spaces becomes one and is not rescanned, so three or four
  // spaces become two.
  for (size_t i = 0; i < t.size(); ++i) {
    single.push_back(t[i]);
    if (t[i] == u' ' && i + 1 < t.size() && t[i + 1] == u' ') ++i;
  }
  t = TrimText(single);

  // Flags are removed before the kind letters are read; a "/AND" left behind could otherwise check
  // Folders through its "d".
  v.LogicAnd = CmdLine_ExtractFlag(t, u"A", u"AND");
  v.NoStart = CmdLine_ExtractFlag(t, u"NOSTART", u"NOAUTO");

  std::u16string value;
  if (CmdLine_ExtractValue(t, u"timeout", value))
    if (auto n = ParseInt32(value); n && *n > 0) v.MaxSeconds = *n;
  if (CmdLine_ExtractValue(t, u"max", value))
    if (auto n = ParseInt32(value); n && *n > 0) v.MaxResults = *n;

  // A size that does not parse still turns the filter on but clears SizeValid, which keeps Start
  // false. Example: '/Size:">1.5 GB"' gives larger, text "1.5 GB", invalid.
  if (CmdLine_ExtractValue(t, u"size", value) && !value.empty()) {
    v.SizeFilterOn = true;
    v.SizeMode = SizeSwitchMode(value);
    v.SizeText = SizeSwitchText(value);
    v.SizeValid = ParseFileSizeText(v.SizeText).has_value();
  }

  if (CmdLine_ExtractValue(t, u"in", value) && !value.empty()) v.Inside = InsideSwitchBoxes(value);

  // A missing switch leaves value empty, so it and a one-unit value both mean quick sources. ";"
  // and "|" both separate sources, with no piece limit.
  CmdLine_ExtractValue(t, u"from", value);
  for (char16_t& c : value)
    if (c == u';') c = u'|';
  v.QuickSources = value.size() < 2;
  if (!v.QuickSources) v.Sources = SplitAt(value, u'|', std::numeric_limits<size_t>::max());

  CmdLine_ExtractValue(t, u"not", value);
  for (char16_t& c : value)
    if (c == u';') c = u'|';
  v.DefaultExcludes = value.size() < 2;
  if (!v.DefaultExcludes) v.Excludes = SplitAt(value, u'|', std::numeric_limits<size_t>::max());

  // The leftover text gives the kinds: up to eight units after the first remaining "/" are read,
  // and each of k, e, d, f found there checks its kind, so "/FD" gives files and folders. No "/"
  // means all four; a "/" with none of those letters means none, and Start stays false.
  const size_t slash = t.find(u'/');
  if (slash == std::u16string::npos) {
    v.Kinds = {true, true, true, true};
  } else {
    const std::u16string kinds = TrimText(std::u16string_view(t).substr(slash + 1, 8));
    v.Kinds.RegistryKeys = ContainsNoCase(kinds, u"k");
    v.Kinds.RegistryEntries = ContainsNoCase(kinds, u"e");
    v.Kinds.Folders = ContainsNoCase(kinds, u"d");
    v.Kinds.Files = ContainsNoCase(kinds, u"f");
  }

  v.Start = !v.SearchTerms.empty() && v.Kinds.Any() && !v.NoStart && v.SizeValid;
  return v;
}

}  // namespace lw
