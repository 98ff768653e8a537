// The update check and the web links: the footer line that offers the check, the request sent to
// the update server and the reading of its reply, the version comparison, and the website
// addresses. Portable; the download itself (WinINet and its fallbacks) is UpdateDownload_win.h,
// and UpdateCheckTask_win.h runs it off the main thread and hands the reply to the window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/window/ProductInfo.h"

namespace lw::app {

class TSettingsStore;

// The program's name, version (major.minor) and the maker's pages: app/window/ProductInfo.h.
inline constexpr std::u16string_view kUpdateServer = u"https://lookwise.example";
// The five characters of the request's client field (any fixed text serves).
inline constexpr std::u16string_view kUpdateClientField = u"lw64w";

// The update server of this run: the settings file's "UpdateServer" value when it is there, else
// kUpdateServer. The key exists for tests only (they point the program at a server of their own on
// 127.0.0.1); the program never writes it and no page shows it.
std::u16string UpdateServerOf(TSettingsStore& store);

// server + "/version.php?v=1.8&h=" + the client field. `server` is a scheme and host, with a port
// when needed ("https://lookwise.example", "http://127.0.0.1:8080"), without a closing "/".
std::u16string VersionCheckUrl(std::u16string_view server = kUpdateServer);

// "Mozilla/5.0 (Windows; (Lookwise:1.8))", the agent of every request.
std::u16string UpdateUserAgent();

// Whether version `a` is newer than `b`: equal texts (without case) or an empty one are not; two
// positive integers compare as numbers; otherwise part by part at "." ("1.10" is newer than "1.8",
// "1.8.1" than "1.8", "2.0" than "1.9"), b padded with "0" parts, a part that is no number
// counting as 0.
bool IsNewerVersion(std::u16string_view a, std::u16string_view b);

// The version a reply names: within the 32 characters after its first "[", the text before the
// first "]", trimmed ("  [ 2.0 ]  " gives "2.0"). nullopt when the reply has no "[" or no "]"
// there: the check failed, even when the server answered.
std::optional<std::u16string> VersionOfReply(std::u16string_view reply);

// What a finished check shows: a new footer text, or (Found false) the error box's text, the
// footer then staying as it was.
struct TUpdateOutcome {
  bool Found = false;
  std::u16string FooterText;
  std::u16string ErrorText;
};
TUpdateOutcome UpdateReplyOutcome(std::u16string_view reply);

// The footer before any check: "Lookwise Version 1.8 - Click here to check what is the latest
// version" in the current language.
std::u16string FooterVersionText();

// The footer's clicks. The first click (on a footer with the hand cursor) asks for a check; every
// later one opens the website, also while the first check still runs.
class TUpdateFooter {
 public:
  enum TClickAction { caNone, caCheck, caOpenWebsite };
  // `handCursor`: the footer has the hand cursor (during a search and afterwards it has not, and
  // clicks do nothing).
  TClickAction Click(bool handCursor);
  bool VersionCheckToWebsite() const { return FVersionCheckToWebsite; }

 private:
  bool FVersionCheckToWebsite = false;
};

// Where the direct request of a URL goes: host, port, path with query, and whether it is secure.
// The host is the text before the first "/" after the first "." (not a leading one), freed of
// the scheme and of " :\/" at both ends; a ":digits" after it is the port. https (or no scheme)
// means port 443 and a secure request, http port 80 and a plain one. Host empty: no such request
// can be made.
struct TRequestTarget {
  std::u16string Host;
  std::u16string Path;
  uint16_t Port = 443;
  bool Secure = true;
};
TRequestTarget SplitRequestUrl(std::u16string_view url);

}  // namespace lw::app
