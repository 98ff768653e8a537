// The command line as the window reads it. The system (and Wine, which passes on what a Linux
// shell left) drops the double quotes around a search term without spaces, so
// `lookwise.exe zanzibar /F` arrives without the quoted part the command-line rules look for.
// When the arguments hold no double quote at all, the first argument that does not begin with
// "/" is taken as the quoted search terms would be, and the second as the ignore terms, as the
// console program reads its arguments.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/cli/CommandLine.h"
#include "app/settings/SettingsModel.h"

namespace lw::app {

// The command-line text to parse: `commandLine` itself when it holds a double quote after the
// program's path or no argument can be the terms; otherwise the line rebuilt from `args`
// (args[0] the program's path) with the term arguments quoted and every switch after them in
// its original order (a switch value with a space gets quotes around the value).
std::u16string WindowCommandLineText(std::u16string_view commandLine, std::span<const std::u16string> args);

// ParseCommandLine over WindowCommandLineText.
TCommandLineValues ParseWindowCommandLine(std::u16string_view commandLine, std::span<const std::u16string> args);

}  // namespace lw::app

namespace lw::app {

// Fills the Search page's inputs and the two limit boxes from the values, as reading the command
// line after the first show does: nothing unless a search term was given. Quick sources and the
// default exclusions restore the default lists (as their restore buttons do). Pressing Start
// (values.Start) is the caller's.
void ApplyCommandLine(const TCommandLineValues& values, TSearchInputs& in, TGeneralSettings& limits,
                      TDefaultLists& defaults);

}  // namespace lw::app
