/*
 * Derives everything the update check needs from plain text: the server address from the settings,
 * the request URL and user agent, the version named in the server's reply, and the footer text for
 * that outcome. IsNewerVersion compares two versions using ReadInteger and VersionParts.
 * SplitRequestUrl breaks a URL into host, port, path and scheme. TUpdateFooter's only state is one
 * flag: the first click with the hand cursor asks for a check, and every later one opens the
 * website.
 */
#include "app/update/UpdateCheck.h"

#include <algorithm>
#include <vector>

#include "app/settings/Settings.h"
#include "app/settings/Translations.h"
#include "engine/FastStringCaseUtils.h"

namespace lw::app {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A whole decimal number with an optional sign; nullopt for anything else (and beyond 64 bits).
std::optional<int64_t> ReadInteger(std::u16string_view s) {
  bool negative = false;
  if (!s.empty() && (s[0] == u'-' || s[0] == u'+')) {
    negative = s[0] == u'-';
    s.remove_prefix(1);
  }
  // Eighteen digits at most keep v * 10 + digit below the int64 limit. A lone sign leaves s empty
  // and also gives nullopt.
  if (s.empty() || s.size() > 18) return std::nullopt;
  int64_t v = 0;
  for (char16_t c : s) {
    if (!IsDigit(c)) return std::nullopt;
    v = v * 10 + (c - u'0');
  }
  return negative ? -v : v;
}

constexpr size_t kMaxVersionParts = 33;

// Each "."-separated piece, trimmed, becomes one number, and a piece that is no number becomes 0:
// " 1 ..x" gives {1, 0, 0} and an empty text gives {0}. At most kMaxVersionParts pieces are read;
// the rest of the text is ignored.
std::vector<int64_t> VersionParts(std::u16string_view v) {
  std::vector<int64_t> parts;
  size_t start = 0;
  while (parts.size() < kMaxVersionParts) {
    const size_t dot = v.find(u'.', start);
    const std::u16string_view part = TrimView(v.substr(start, dot == std::u16string_view::npos ? dot : dot - start));
    parts.push_back(ReadInteger(part).value_or(0));
    if (dot == std::u16string_view::npos) break;
    start = dot + 1;
  }
  return parts;
}

bool IsUrlEdge(char16_t c) { return c == u' ' || c == u':' || c == u'\\' || c == u'/'; }

std::u16string_view StripUrlEdges(std::u16string_view s) {
  while (!s.empty() && IsUrlEdge(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsUrlEdge(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::u16string UpdateServerOf(TSettingsStore& store) {
  std::u16string server = TrimText(store.Setting_Load(u"UpdateServer", kUpdateServer));
  while (!server.empty() && server.back() == u'/') server.pop_back();
  return server.empty() ? std::u16string(kUpdateServer) : server;
}

std::u16string VersionCheckUrl(std::u16string_view server) {
  std::u16string url(server);
  url += u"/version.php?v=";
  url += kProductVersion;
  url += u"&h=";
  url += kUpdateClientField;
  return url;
}

std::u16string UpdateUserAgent() {
  std::u16string agent = u"Mozilla/5.0 (Windows; (";
  agent += kProductName;
  agent += u":";
  agent += kProductVersion;
  agent += u"))";
  return agent;
}

bool IsNewerVersion(std::u16string_view a, std::u16string_view b) {
  if (a.empty() || b.empty() || EqualsNoCase(a, b)) return false;
  const auto ia = ReadInteger(a), ib = ReadInteger(b);
  // Both must be positive integers: "10" against "9" gives true. "0" or a negative number goes on
  // to the part comparison.
  if (ia && ib && *ia > 0 && *ib > 0) return *ia > *ib;
  const std::vector<int64_t> pa = VersionParts(a);
  std::vector<int64_t> pb = VersionParts(b);
  // b is padded only to a's length, so extra parts of b are never read. "1.8" against "1.8.1"
  // compares {1,8} with {1,8} and is not newer. "1.8.1" against "1.8" wins on 1 against the padded
  // 0.
  if (pb.size() < pa.size()) pb.resize(pa.size(), 0);
  for (size_t i = 0; i < pa.size(); ++i) {
    if (pa[i] > pb[i]) return true;
    if (pa[i] < pb[i]) return false;
  }
  return false;
}

std::optional<std::u16string> VersionOfReply(std::u16string_view reply) {
  const std::u16string_view text = TrimView(reply);
  const size_t open = text.find(u'[');
  if (open == std::u16string_view::npos) return std::nullopt;
  // substr clamps the 32 to what is left, so a short reply just yields its tail. "[]" gives an
  // empty version, which IsNewerVersion never counts as newer, so the footer calls this the latest
  // version.
  const std::u16string_view inside = TrimView(text.substr(open + 1, 32));
  const size_t close = inside.find(u']');
  if (close == std::u16string_view::npos) return std::nullopt;
  return TrimText(inside.substr(0, close));
}

TUpdateOutcome UpdateReplyOutcome(std::u16string_view reply) {
  TUpdateOutcome o;
  const auto version = VersionOfReply(reply);
  if (!version) {
    o.ErrorText = Translate(
        u"Failed to retrieve what is the currently latest version. Please visit {1} to check what is the latest "
        u"version.",
        u"Lookwise.version-check-error", kWebsiteUrl);
    return o;
  }
  o.Found = true;
  if (IsNewerVersion(*version, kProductVersion))
    o.FooterText = TranslateN(u"Version: {1} - Latest version is: {2}", u"Lookwise.new-version-yes",
                              {kProductVersion, std::u16string_view(*version)});
  else
    o.FooterText = Translate(u"Version: {1} - This is the latest version", u"Lookwise.new-version-no", kProductVersion);
  return o;
}

std::u16string FooterVersionText() {
  std::u16string text(kProductName);
  text += u" ";
  text += Translate(u"Version {1} - Click here to check what is the latest version", u"Lookwise.check-version-x",
                    kProductVersion);
  return text;
}

TUpdateFooter::TClickAction TUpdateFooter::Click(bool handCursor) {
  // Without the hand cursor the flag is left as it is, so a click during a search does not use up
  // the one check.
  if (!handCursor) return caNone;
  if (FVersionCheckToWebsite) return caOpenWebsite;
  FVersionCheckToWebsite = true;
  return caCheck;
}

TRequestTarget SplitRequestUrl(std::u16string_view url) {
  TRequestTarget t;
  const size_t dot = url.find(u'.');
  std::u16string_view hostPart = url;
  t.Path.assign(1, u'/');  // (an assignment from a literal trips a false warning of g++ 12)
  if (dot != std::u16string_view::npos && dot > 0) {
    const size_t slash = url.find(u'/', dot);
    if (slash != std::u16string_view::npos) {
      hostPart = url.substr(0, slash);
      t.Path = std::u16string(url.substr(slash));
    }
  } else {
    return t;  // no host to be found
  }
  hostPart = StripUrlEdges(hostPart);
  std::u16string_view scheme;
  if (const size_t sep = hostPart.find(u"://"); sep != std::u16string_view::npos) {
    scheme = hostPart.substr(0, sep);
    hostPart = hostPart.substr(sep + 3);
  } else if (const size_t colon = hostPart.find(u':'); colon != std::u16string_view::npos) {
    // Without "//" a first ":" that is not followed by a port ends a scheme.
    const std::u16string_view after = hostPart.substr(colon + 1);
    // "https:lookwise.example" loses "https" here, while "lookwise.example:8080" keeps its port
    // for the step below.
    if (after.empty() || !std::all_of(after.begin(), after.end(), IsDigit)) {
      scheme = hostPart.substr(0, colon);
      hostPart = hostPart.substr(colon + 1);
    }
  }
  hostPart = StripUrlEdges(hostPart);
  // Any scheme except http, in any case, counts as secure, and so does a missing scheme.
  t.Secure = !EqualsNoCase(scheme, u"http");
  t.Port = t.Secure ? 443 : 80;
  if (const size_t colon = hostPart.rfind(u':'); colon != std::u16string_view::npos) {
    const std::u16string_view digits = hostPart.substr(colon + 1);
    const auto port = ReadInteger(digits);
    // The digit check is needed because ReadInteger also accepts a sign ("+80"). A port text that
    // fails, such as ":0", stays in Host with its ":".
    if (port && *port > 0 && *port <= 65535 && std::all_of(digits.begin(), digits.end(), IsDigit)) {
      t.Port = static_cast<uint16_t>(*port);
      hostPart = hostPart.substr(0, colon);
    }
  }
  t.Host = std::u16string(StripUrlEdges(hostPart));
  return t;
}

}  // namespace lw::app
