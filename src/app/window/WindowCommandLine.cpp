/*
 * Rebuilds a command line whose quotes the system dropped, so the shared parser sees search terms
 * in the quoted form it expects. ParseWindowCommandLine chains the rebuild into ParseCommandLine.
 * ApplyCommandLine then copies the parsed values into the Search page's inputs and limit boxes.
 */
#include "app/window/WindowCommandLine.h"

#include "app/window/StartupRules.h"

namespace lw::app {

namespace {

bool IsSwitch(const std::u16string& arg) { return !arg.empty() && arg[0] == u'/'; }

std::u16string QuotedSwitch(const std::u16string& arg) {
  // Only a switch holding a space and a ":" or "=" is changed. The quotes start after the first
  // separator, so "/From:C:\My Docs" becomes "/From:\"C:\My Docs\"".
  if (arg.find(u' ') == std::u16string::npos) return arg;
  const size_t sep = arg.find_first_of(u":=");
  if (sep == std::u16string::npos) return arg;
  return arg.substr(0, sep + 1) + u"\"" + arg.substr(sep + 1) + u"\"";
}

}  // namespace

std::u16string WindowCommandLineText(std::u16string_view commandLine, std::span<const std::u16string> args) {
  // Fewer than two arguments means only the program's path. A double quote after the path means
  // the user's own quoting is kept.
  if (args.size() < 2 || ArgumentsOf(commandLine).find(u'"') != std::u16string_view::npos)
    return std::u16string(commandLine);
  int terms = 0;
  for (size_t i = 1; i < args.size(); ++i)
    if (!IsSwitch(args[i]) && !args[i].empty()) ++terms;
  if (terms == 0) return std::u16string(commandLine);

  std::u16string text = u"\"" + args[0] + u"\"";
  int quoted = 0;
  // The terms first, then the switches: a quoted part after a switch would not be found.
  for (size_t i = 1; i < args.size() && quoted < 2; ++i) {
    if (IsSwitch(args[i]) || args[i].empty()) continue;
    text += u" \"" + args[i] + u"\"";
    ++quoted;
  }
  for (size_t i = 1; i < args.size(); ++i)
    if (IsSwitch(args[i])) text += u" " + QuotedSwitch(args[i]);
  return text;
}

TCommandLineValues ParseWindowCommandLine(std::u16string_view commandLine, std::span<const std::u16string> args) {
  return ParseCommandLine(WindowCommandLineText(commandLine, args), args);
}

}  // namespace lw::app

namespace lw::app {

namespace {

std::u16string Lines(const std::vector<std::u16string>& items) { return JoinLines(items); }

std::u16string Decimal(int32_t v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

}  // namespace

void ApplyCommandLine(const TCommandLineValues& v, TSearchInputs& in, TGeneralSettings& limits,
                      TDefaultLists& defaults) {
  if (!v.HasSearch) return;
  in.Search = Lines(v.SearchTerms);
  in.Ignore = Lines(v.IgnoreTerms);
  in.LogicOr = !v.LogicAnd;
  if (v.MaxSeconds) limits.MaxSeconds = Decimal(*v.MaxSeconds);
  if (v.MaxResults) limits.MaxResults = Decimal(*v.MaxResults);
  in.SizeOn = v.SizeFilterOn;
  if (v.SizeFilterOn) {
    // Only bigger maps to 2 and only smaller to 1; every other mode gives 3.
    in.SizeChoice = v.SizeMode == fsmOnlyBigger ? 2 : v.SizeMode == fsmOnlySmaller ? 1 : 3;
    in.SizeText = v.SizeText;
  }
  in.InsideZip = v.Inside.Zip;
  in.InsideRar = v.Inside.Rar;
  in.InsideTxt = v.Inside.Txt;
  in.InsideDoc = v.Inside.Doc;
  in.InsideOdt = v.Inside.Odt;
  in.InsidePdf = v.Inside.Pdf;
  in.InsideEpub = v.Inside.Epub;
  in.SourceQuick = v.QuickSources;
  in.Sources = v.QuickSources ? defaults.Includes() : Lines(v.Sources);
  in.Exclude = v.DefaultExcludes ? defaults.Excludes() : Lines(v.Excludes);
  in.Files = v.Kinds.Files;
  in.Folders = v.Kinds.Folders;
  in.Keys = v.Kinds.RegistryKeys;
  in.Entries = v.Kinds.RegistryEntries;
}

}  // namespace lw::app
