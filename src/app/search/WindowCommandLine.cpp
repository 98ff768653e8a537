/*
 * Builds the window's command-line text from the split arguments, and copies the parsed
 * command-line values into the window's search inputs, general settings and source lists.
 */
#include "app/search/WindowCommandLine.h"

namespace lw::app {

namespace {

// Where the arguments begin: after the program's path, quoted or not.
size_t ArgumentsStart(std::u16string_view raw) {
  // With a quoted program path, the arguments start after the closing quote; without a closing
  // quote, there are no arguments.
  if (!raw.empty() && raw[0] == u'"') {
    const size_t close = raw.find(u'"', 1);
    return close == std::u16string_view::npos ? raw.size() : close + 1;
  }
  const size_t space = raw.find_first_of(u" \t");
  return space == std::u16string_view::npos ? raw.size() : space;
}

std::u16string NumberText(int32_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

}  // namespace

std::u16string WindowCommandLineText(std::u16string_view rawCommandLine, std::span<const std::u16string> args) {
  // The raw line is kept as given when there are fewer than two arguments or when its arguments
  // already hold a quote.
  if (args.size() < 2 || rawCommandLine.substr(ArgumentsStart(rawCommandLine)).find(u'"') != std::u16string_view::npos)
    return std::u16string(rawCommandLine);
  std::u16string line = u"\"" + args[0] + u"\"";
  int plain = 0;
  for (size_t i = 1; i < args.size(); ++i) {
    line += u' ';
    // Only the first two arguments that are not empty and do not begin with "/" get quotes: prog,
    // foo, /x, bar, baz becomes "prog" "foo" /x "bar" baz.
    if (plain < 2 && !args[i].empty() && args[i][0] != u'/') {
      line += u'"' + args[i] + u'"';
      ++plain;
    } else {
      line += args[i];
    }
  }
  return line;
}

TCommandLineApplied ApplyCommandLine(const TCommandLineValues& v, TSearchInputs& in, TGeneralSettings& g,
                                     TSettingsStore& store, TDefaultLists& defaults) {
  TCommandLineApplied a;
  // Values without a search change nothing, and Changed stays false.
  if (!v.HasSearch) return a;
  a.Changed = true;
  in.Search = JoinLines(v.SearchTerms);
  in.Ignore = JoinLines(v.IgnoreTerms);
  in.LogicOr = !v.LogicAnd;
  if (v.MaxSeconds) g.MaxSeconds = NumberText(*v.MaxSeconds);
  if (v.MaxResults) g.MaxResults = NumberText(*v.MaxResults);
  in.SizeOn = v.SizeFilterOn;
  if (v.SizeFilterOn) {
    // Smaller maps to choice 1, bigger to 2, and any other mode to 3.
    in.SizeChoice = v.SizeMode == fsmOnlySmaller ? 1 : v.SizeMode == fsmOnlyBigger ? 2 : 3;
    in.SizeText = v.SizeText;
  }
  in.InsideZip = v.Inside.Zip;
  in.InsideRar = v.Inside.Rar;
  in.InsideTxt = v.Inside.Txt;
  in.InsideDoc = v.Inside.Doc;
  in.InsideOdt = v.Inside.Odt;
  in.InsidePdf = v.Inside.Pdf;
  in.InsideEpub = v.Inside.Epub;
  if (v.QuickSources) {
    // Quick sources replace the given source list with the default one.
    in.Sources = Init_DefaultSources(store, defaults, true);
    in.SourceQuick = true;
  } else {
    in.Sources = JoinLines(v.Sources);
    in.SourceQuick = false;
  }
  in.Exclude = v.DefaultExcludes ? Init_DefaultExcludes(store, defaults, true) : JoinLines(v.Excludes);
  in.Files = v.Kinds.Files;
  in.Folders = v.Kinds.Folders;
  in.Keys = v.Kinds.RegistryKeys;
  in.Entries = v.Kinds.RegistryEntries;
  a.Start = v.Start;
  return a;
}

}  // namespace lw::app
