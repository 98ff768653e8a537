// The window's command line, read once after the window is first shown: the search it gives put
// onto the Search page, and whether Start is then pressed. Portable; the window supplies the
// system's command line and argument vector and copies the inputs to its controls.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/cli/CommandLine.h"
#include "app/settings/SettingsModel.h"

namespace lw::app {

// The command line as the window reads it. The shell (and Wine) drop the double quotes around a
// term without spaces, so `lookwise.exe zanzibar /F` arrives without any: when nothing after the
// program's path is quoted, the line is rebuilt from the system's arguments with the first two
// that do not begin with "/" (search terms, ignore terms) in quotes. A line with a quoted part is
// read as it is. `args[0]` is the program's path.
std::u16string WindowCommandLineText(std::u16string_view rawCommandLine, std::span<const std::u16string> args);

struct TCommandLineApplied {
  bool Changed = false;  // a search term was given: the Search page was filled
  bool Start = false;    // press Start now
};

// Puts the values onto the Search page as the command line does: search and ignore boxes, logic,
// the limit boxes of the Settings page (only numbers above 0), the size filter (off unless given),
// the search-inside boxes (all off without /In:, the content box unchanged), the sources (quick
// sources with the default list restored unless /From: names two characters or more) and the
// exclusions (the default list restored likewise), and the four kinds. Nothing happens without a
// search term.
TCommandLineApplied ApplyCommandLine(const TCommandLineValues& v, TSearchInputs& in, TGeneralSettings& g,
                                     TSettingsStore& store, TDefaultLists& defaults);

}  // namespace lw::app
