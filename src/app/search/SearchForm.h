// One search as both front ends describe it (the window from its Search, Ignore and Settings
// pages, the console program from its arguments), the checks made before it starts, in their
// order, with their messages, and the request built from it. Portable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/CommandLine.h"
#include "engine/SearchTypes.h"

namespace lw {

struct TSearchForm {
  std::vector<std::u16string> SearchTerms;  // the search box's lines
  std::vector<std::u16string> IgnoreTerms;  // the ignore box's lines
  TSearchKinds Kinds{true, true, true, true};
  bool RegName = true, RegData = true;  // the registry entry name and value boxes
  bool RegTypeFilter = false;           // the value-type filter, with its chosen types
  TSearchObjects RegTypes;
  bool QuickSources = true;  // quick sources: Sources and Excludes hold the built-in lists
  std::vector<std::u16string> Sources, Excludes;
  bool SizeFilterOn = false;
  TFileSizeSearchMode SizeMode = fsmNone;
  std::u16string SizeText;
  bool ContentOn = false;  // search inside files, and the kinds
  TSearchInsideBoxes Inside;
  std::u16string TextExts;    // plain-text extensions; blank: the default list
  bool TypeFilterOn = false;  // the file-type filter and its extensions
  std::u16string FileExts;    // blank: every type
  bool AttrFilterOn = false;  // the attribute filter
  TFileAttribMode Attribs;
  bool ByName = true, Meta = false;
  // Some box that makes a file search meaningful without registry kinds is on: a file-type box,
  // the size box, an attribute box, search by name, a search-inside box, search by metadata, each
  // by itself (its group box need not be on). The front end knows its boxes.
  bool AnyFileCriterion = true;
  bool LogicAnd = false;
  bool ProximityOn = false;  // words apart, with AND logic
  std::u16string ProximityText = u"3";
  std::u16string DepthText = u"99";  // levels below a source
  bool Chars = false, Accents = false, Lemma = false, Similar = false, Sound = false;
  bool SkipReadOnlyKeys = false;
  bool ReadSizes = false;  // folder and key rows get their total sizes
};

// The page a failed check shows (the window switches to it).
enum TSearchCheckPage : uint8_t { scpSearch, scpIgnore };

// A failed check: its English text with "{1}".. placeholders and "<br>" line breaks, its
// translation key and parameters.
struct TSearchCheckError {
  std::u16string_view English;
  std::u16string_view Key;
  std::vector<std::u16string> Params;
  TSearchCheckPage Page = scpSearch;
  bool FocusSize = false;  // the size box gets the focus
  // English, parameters filled in, "<br>" as `lineBreak`.
  std::u16string Text(std::u16string_view lineBreak = u"\n") const;
};

// The checks of the Search, Ignore and Settings pages before a start, in their order: a search
// term; a kind; a criterion for a file-only search; custom sources given; no ignore line inside
// the search text; a size that parses; an entry search mode; a value type; sources of the kinds
// searched. Sources and exclusions are trimmed first. On the way, as the window does: a blank
// extension filter becomes "*" and a blank text-extension box the default list; after the checks
// the proximity text becomes "3" when below 1 and the depth text "99" when negative. Returns the
// first failure.
std::optional<TSearchCheckError> CheckSearchForm(TSearchForm& form);

// The sources and exclusions as the walkers get them.
struct TPreparedSources {
  std::vector<std::u16string> Sources, Excludes;  // normalised, nested sources removed
  int SourceCountDirs = 0, SourceCountKeys = 0;   // FSourceCount_Dirs, FSourceCount_Keys
};

// The start's path checks on the form's lists: normalised (one %NAME% expanded, trimmed, lower
// case, quotes dropped, trailing backslash); every source, then every exclusion well formed; no
// source inside another (the first pair named); nested sources removed; sources of the kinds
// searched counted and checked again.
std::optional<TSearchCheckError> PrepareSearchSources(const TSearchForm& form, TPreparedSources& out);

// A source or exclusion the start accepts: a drive path, a registry path below one of the four
// roots, or a network path (see the .cpp for the rules).
bool IsWellFormedSearchPath(std::u16string_view path);

// Folder sources (longer than 2 characters, ":" or "\" second) and registry sources ("hkey_").
int CountFolderSources(const std::vector<std::u16string>& list);
int CountRegistrySources(const std::vector<std::u16string>& list);

// The request of a checked form over the prepared lists, tagged with `sessionID`.
TSearchRequest BuildSearchRequest(const TSearchForm& form, const TPreparedSources& lists,
                                  const std::u16string& sessionID);

// A new session identifier: 8 upper-case hexadecimal digits of a random number below 999999.
std::u16string NewSessionID();

// The limits of one search.
struct TSearchLimits {
  int32_t MaxSeconds = TSearchGlobals::kDefaultMaxSeconds;
  int32_t MaxResults = TSearchGlobals::kDefaultMaxResults;
  int32_t MaxSecondsPerFile = TSearchGlobals::kDefaultMaxSecondsPerFile;
  uint64_t MaxDocSize = TSearchGlobals::kDefaultMaxDocSize;
  uint64_t MaxZipSize = TSearchGlobals::kDefaultMaxZipSize;
};

// The limit boxes of the Settings page read as the start reads them: a box without a number gets
// its default (190 seconds, 9999 results, 3 seconds per file), results above 49999 become 49999,
// and these three boxes are rewritten with the value used; the two size boxes keep their text and
// count as 30 MB and 600 MB when it does not parse.
TSearchLimits ReadLimitBoxes(std::u16string& maxSeconds, std::u16string& maxResults, std::u16string& maxPerFile,
                             std::u16string_view maxDocSize, std::u16string_view maxZipSize);

}  // namespace lw
