// The console program's arguments: reading them into the values of the Search page, and the
// search they describe (app/search: the window's checks and messages, the request).
// Portable; the console's main (CliMain_win.cpp) only supplies the argument vector.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/CliOutput.h"
#include "app/cli/CommandLine.h"
#include "app/search/SearchForm.h"
#include "engine/SearchTypes.h"

namespace lw {

// Everything the arguments set. Defaults are those of a fresh Search page.
struct TCliOptions {
  std::vector<std::u16string> SearchTerms;     // first argument not beginning with "/"
  std::vector<std::u16string> IgnoreTerms;     // second such argument
  TSearchKinds Kinds{true, true, true, true};  // /K|E|F|D (several are joined); all without one
  bool RegName = true;                         // value names matched (/RegName alone: only names)
  bool RegData = true;                         // value data matched (/RegData alone: only data)
  bool RegTypeFilter = false;                  // /RegTypes:
  TSearchObjects RegTypes;                     // the chosen value-type bits
  bool QuickSources = true;                    // no /From: (or one shorter than 2 characters)
  std::vector<std::u16string> Sources;         // /From:a|b;c
  bool DefaultExcludes = false;                // /Not: shorter than 2 characters
  std::vector<std::u16string> Excludes;        // /Not:a|b;c
  bool SizeFilterOn = false;                   // /Size:
  TFileSizeSearchMode SizeMode = fsmNone;
  std::u16string SizeText;
  bool ContentOn = false;  // /In:
  TSearchInsideBoxes Inside;
  std::u16string TextExts;    // /TextExt: (blank: the default list)
  bool TypeFilterOn = false;  // /Ext:
  std::u16string FileExts;
  bool AttrFilterOn = false;  // /Attr:
  TFileAttribMode Attribs;
  bool ByName = true;           // /NoName turns it off
  bool Meta = false;            // /Meta
  bool LogicAnd = false;        // /A, /AND
  std::optional<int32_t> Near;  // /Near:N
  bool Chars = false, Accents = false, Lemma = false, Similar = false, Sound = false;
  int32_t Depth = 99;                                                     // /Depth:N (negative becomes 0)
  int32_t MaxSeconds = 300;                                               // /timeout:N (only N > 0)
  int32_t MaxResults = 9999;                                              // /max:N (only N > 0; at most 49999)
  int32_t MaxSecondsPerFile = TSearchGlobals::kDefaultMaxSecondsPerFile;  // /FileTime:N
  uint64_t MaxDocSize = TSearchGlobals::kDefaultMaxDocSize;               // /MaxDoc:size
  uint64_t MaxZipSize = TSearchGlobals::kDefaultMaxZipSize;               // /MaxZip:size
  bool HideBadReg = false;                                                // /HideBadReg
  bool Sizes = false;                                                     // /Sizes: folder and key totals
  bool NoStart = false;                                                   // /NOSTART, /NOAUTO: check only
  bool Help = false;                                                      // /?, /Help
  TCliFormat Format = TCliFormat::Text;                                   // /Format:text|tsv|json
  std::u16string OutFile;                                                 // /Out:file
  std::u16string ExtractPath;                                             // /Extract:path
};

struct TCliParse {
  TCliOptions Options;
  std::u16string Error;  // empty when the arguments were understood
};

// Reads the argument vector (without the program's own path). Unknown switches, a third
// non-switch argument and any malformed value (not a number, an unknown word, a size that does
// not parse, an empty value where one is needed) are errors: "Unknown switch: /x", "Unexpected
// argument: x" or "Invalid value: /Switch:value". Well-formed numbers out of range keep their
// meaning (/max:0 and /timeout:0 change nothing, a negative /Depth is 0, /Near below 1 is 3).
TCliParse ParseCliArguments(std::span<const std::u16string> args);

// The built-in lists that stand in for /From: and /Not: (the Settings' defaults).
struct TDefaultSourceLists {
  std::vector<std::u16string> Includes;       // quick sources
  std::vector<std::u16string> Excludes;       // exclusions for custom sources
  std::vector<std::u16string> ExcludesQuick;  // exclusions for quick sources
};

// The sources and exclusions the options choose, as the window collects them: quick sources
// with the quick exclusions (plus any /Not: entries), or the /From: list with the /Not: list.
void ChooseSourceLists(const TCliOptions& o, const TDefaultSourceLists& defaults, std::vector<std::u16string>& sources,
                       std::vector<std::u16string>& excludes);

// The search the options describe over the chosen lists, as the window's pages would hold it.
TSearchForm CliSearchForm(const TCliOptions& o, const std::vector<std::u16string>& sources,
                          const std::vector<std::u16string>& excludes);

// The window's checks before a search (CheckSearchForm, then PrepareSearchSources), in its order,
// on the options and the chosen lists. Returns the English message of the first that fails, or
// nothing. On success the lists are normalised and the nested sources removed, ready for the
// request.
std::optional<std::u16string> CheckCliRequest(const TCliOptions& o, std::vector<std::u16string>& sources,
                                              std::vector<std::u16string>& excludes);

// The request of these options over the checked lists (BuildSearchRequest). `sessionID` tags the
// walkers' events.
TSearchRequest BuildCliRequest(const TCliOptions& o, const std::vector<std::u16string>& sources,
                               const std::vector<std::u16string>& excludes, const std::u16string& sessionID);

// Usage text for /?.
std::string CliUsageText();

}  // namespace lw
