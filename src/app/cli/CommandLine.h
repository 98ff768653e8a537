// The command line of the window program: a search given as quoted terms and "/" switches,
// turned into the values of the Search page. Portable; the window applies the values to its
// controls and presses Start, the console program builds its request from them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SearchTypes.h"

namespace lw {

// The seven search-inside boxes of the Search page.
struct TSearchInsideBoxes {
  bool Zip = false, Rar = false, Txt = false, Doc = false, Odt = false, Pdf = false, Epub = false;
  bool Any() const { return Zip || Rar || Txt || Doc || Odt || Pdf || Epub; }
  // The request's set for these boxes (sif7z is never set).
  TSearchInsideFiles ToSet() const;
  friend bool operator==(const TSearchInsideBoxes&, const TSearchInsideBoxes&) = default;
};

// The four kinds of the Search page.
struct TSearchKinds {
  bool Files = false, Folders = false, RegistryKeys = false, RegistryEntries = false;
  bool Any() const { return Files || Folders || RegistryKeys || RegistryEntries; }
  friend bool operator==(const TSearchKinds&, const TSearchKinds&) = default;
};

// What the command line sets on the Search page. Nothing is set unless HasSearch.
struct TCommandLineValues {
  bool HasSearch = false;                   // a quoted search term was found
  std::vector<std::u16string> SearchTerms;  // the search box, one term per line
  std::vector<std::u16string> IgnoreTerms;  // the ignore box (empty box when none was given)
  bool LogicAnd = false;                    // /A, /AND
  bool NoStart = false;                     // /NOSTART, /NOAUTO
  std::optional<int32_t> MaxSeconds;        // /timeout: only numbers above 0
  std::optional<int32_t> MaxResults;        // /max: only numbers above 0
  bool SizeFilterOn = false;                // /Size: with a value
  TFileSizeSearchMode SizeMode = fsmNone;   // Larger, Smaller or Equal when on
  std::u16string SizeText;                  // the size box
  bool SizeValid = true;                    // false: the size box does not parse
  TSearchInsideBoxes Inside;                // /In: words; all unchecked without the switch
  bool QuickSources = true;                 // /From: missing or shorter than 2 characters
  std::vector<std::u16string> Sources;      // custom sources, one per line
  bool DefaultExcludes = true;              // /Not: missing or shorter than 2 characters
  std::vector<std::u16string> Excludes;     // the exclusions box otherwise
  TSearchKinds Kinds;                       // /K|E|F|D; all four when no switch is left
  bool Start = false;                       // terms given, a kind checked, not held back
};

// The next double-quoted part of `t`, removed from it. Nothing (false, t unchanged) when `t` has
// no double quote, when a "/" comes before the first one, or when the unit before it is ":" or
// "=". Without a closing quote, `t` loses the text up to the opening quote and the answer is
// false. A part holding "|" is split there (at most 1024 pieces), otherwise into its lines; every
// piece is trimmed and blank pieces are dropped.
bool CmdLine_ExtractQuoted(std::u16string& t, std::vector<std::u16string>& list);

// The value of "/" + name (found ignoring case) followed by one separator unit (":" or "="),
// removed from `t` together with the switch. A value that begins with a double quote runs to the
// next one, any other to the first space. Spaces and double quotes are stripped from both ends of
// the value. False (value empty, t unchanged) when the switch is missing.
bool CmdLine_ExtractValue(std::u16string& t, std::u16string_view name, std::u16string& value);

// Whether "/" + longName or "/" + shortName, followed by a space or the end, occurs (ignoring
// case; the long form is looked for first); the first found is removed with its space.
bool CmdLine_ExtractFlag(std::u16string& t, std::u16string_view shortName, std::u16string_view longName);

// The /Size: value: '>' first or '+' last means larger, '<' first smaller, else equal; the size
// box text is the value without the characters before its first and after its last letter or digit.
TFileSizeSearchMode SizeSwitchMode(std::u16string_view value);
std::u16string SizeSwitchText(std::u16string_view value);

// The /In: value: each box is checked when its word occurs anywhere in it, ignoring case.
TSearchInsideBoxes InsideSwitchBoxes(std::u16string_view value);

// Parses the whole command line. `args` are the program's arguments as the system split them,
// args[0] being the program's path: without further arguments, or when args[1] equals args[0]
// (ignoring case), nothing is set.
TCommandLineValues ParseCommandLine(std::u16string_view commandLine, std::span<const std::u16string> args);

// A size text of the Search and Settings pages: '30 MB', '600MB', '10kb', '500' (bytes). Units kb,
// mb, gb, tb (powers of 1024); nullopt for anything else ('500 b', '1.5 GB', '', an overflow).
std::optional<uint64_t> ParseFileSizeText(std::u16string_view text);

// Whole decimal number with an optional sign, or nullopt (also outside the 32-bit range).
std::optional<int32_t> ParseInt32(std::u16string_view text);

// Splits at "|" (at most 1024 pieces) when the text holds one, else into lines (CR LF, LF, CR);
// pieces are trimmed and blank ones dropped.
std::vector<std::u16string> SplitTermList(std::u16string_view text);

}  // namespace lw
