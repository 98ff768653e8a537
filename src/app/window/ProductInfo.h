// The program's name and version as the window, the About page, the single-instance mutexes and
// the start-with-Windows entry spell them.
#pragma once

#include <string_view>

namespace lw::app {

inline constexpr std::u16string_view kProductName = u"Lookwise";
inline constexpr std::u16string_view kProductVersion = u"1.8";

// The maker's pages: the website (About page, footer, saved HTML lists) and its forum.
inline constexpr std::u16string_view kWebsiteUrl = u"https://lookwise.example/";
inline constexpr std::u16string_view kFeedbackUrl = u"https://lookwise.example/forum";

// The command-line help of the About page (English; translated with "Lookwise.cli-info-v1").
inline constexpr std::u16string_view kCommandLineHelp =
    u"Lookwise.exe \"search term one|term two|etc\" [\"ignore term one|term two|etc\"] /K|E|F|D "
    u"[/From:path1|path2|etc] [/Size:>10MB] [/Not:path1|path2|etc] [/In:zip|rar|doc|etc] [/A|AND] [/S|SUB] "
    u"[/NOSTART]<br><br>The /K|E|F|D parameters tells whether (K) Registry keys, (E) Registry entries, (F) files and "
    u"(D) directories should be searched. If this parameter is not given, files, directories, registry keys and "
    u"registry entries are all searched for. <br>If the /A|AND parameter is given, an item is considered matching "
    u"only if it matches all of the given search terms, not only one. <br>If the /S|SUB parameter is given, all "
    u"sub-hits are also included. For example, if you search for \"foo\" and /S|SUB is given, all files from "
    u"\"C:\\foobar\\\" are listed as hits, because the directory name is matching the search term. <br>If the "
    u"/NOSTART parameter is given, the user interface is prepared for searching with the given options, but the "
    u"search is not automatically started. <br><br>For example, to search for files whose name matches \"foobar\" "
    u"from the C:\\Temp\\ folder, you can use: Lookwise.exe \"foobar\" /F /From:c:\\temp\\<br><br>Or, to find "
    u"all registry data matching \"foo\" or \"bar\", you can use: Lookwise.exe \"foo|bar\" /KE";

}  // namespace lw::app
