/*
 * Turns one search hit into a single UTF-8 line in one of three formats, and escapes text for tsv
 * fields, JSON string literals and the terminal. FormatCliResult picks the layout and hands the
 * path and value text to the matching escaper. UnescapeTsvField reads backslash runs by the same
 * rule EscapeTsvField writes them, so the two must be changed together. No helper keeps state
 * between calls.
 */
#include "app/cli/CliOutput.h"

#include "platform/Utf.h"

namespace lw {

std::string_view CliKindName(const TThreadSearchResult& r) {
  switch (r.ItemType) {
    case 1:
      return "file";
    case 2:
      return "folder";
    case 3:
      return "key";
    case 4:
      return "value";
    default:
      return "unknown";
  }
}

namespace {

// IsEscapeLetter lists the letters that UnescapeTsvField turns back into controls;
// IsEscapedControl lists the controls that EscapeTsvField writes as a backslash and such a letter.
bool IsEscapeLetter(char16_t c) { return c == u't' || c == u'r' || c == u'n'; }
bool IsEscapedControl(char16_t c) { return c == u'\t' || c == u'\r' || c == u'\n'; }

}  // namespace

std::string EscapeTsvField(std::u16string_view field) {
  std::u16string out;
  out.reserve(field.size() + 8);
  size_t i = 0;
  while (i < field.size()) {
    const char16_t c = field[i];
    // A whole run of backslashes is handled at once, because whether it is doubled depends only on
    // the character after the run.
    if (c == u'\\') {
      size_t run = 0;
      while (i + run < field.size() && field[i + run] == u'\\') ++run;
      // Examples: 'c:\temp' has a run of 1 before 't', written as 2; '\\server' has a run of 2
      // before 's', kept as 2. A backslash before a real tab is also doubled, because the tab
      // itself becomes '\t': the result is three backslashes and 't'.
      const bool beforeLetter =
          i + run < field.size() && (IsEscapeLetter(field[i + run]) || IsEscapedControl(field[i + run]));
      out.append(beforeLetter ? run * 2 : run, u'\\');
      i += run;
      continue;
    }
    if (c == u'\t')
      out += u"\\t";
    else if (c == u'\r')
      out += u"\\r";
    else if (c == u'\n')
      out += u"\\n";
    else
      out.push_back(c);
    ++i;
  }
  return Utf16ToUtf8(out);
}

std::u16string UnescapeTsvField(std::string_view field) {
  const std::u16string in = Utf8ToUtf16(field);
  std::u16string out;
  size_t i = 0;
  while (i < in.size()) {
    if (in[i] != u'\\') {
      out.push_back(in[i++]);
      continue;
    }
    size_t run = 0;
    while (i + run < in.size() && in[i + run] == u'\\') ++run;
    // Only the letters are checked here, because escaped text holds no raw tab, CR or LF.
    const bool beforeLetter = i + run < in.size() && IsEscapeLetter(in[i + run]);
    if (!beforeLetter) {
      out.append(run, u'\\');
      i += run;
      continue;
    }
    // Example: three backslashes before 't' give one backslash and a tab. Two give one backslash,
    // and the 't' is copied as itself on the next pass of the loop.
    out.append(run / 2, u'\\');
    i += run;
    if (run % 2 == 1) {  // the last backslash escapes the letter
      const char16_t letter = in[i++];
      out.push_back(letter == u't' ? u'\t' : letter == u'r' ? u'\r' : u'\n');
    }
  }
  return out;
}

std::string JsonString(std::u16string_view text) {
  std::string out = "\"";
  // Plain characters are collected and converted in whole runs. A run only breaks at an ASCII
  // character, so both halves of a surrogate pair are always converted together.
  std::u16string plain;
  auto flush = [&] {
    if (!plain.empty()) {
      out += Utf16ToUtf8(plain);
      plain.clear();
    }
  };
  for (char16_t c : text) {
    if (c == u'"' || c == u'\\' || c < 0x20) {
      flush();
      switch (c) {
        case u'"':
          out += "\\\"";
          break;
        case u'\\':
          out += "\\\\";
          break;
        case u'\n':
          out += "\\n";
          break;
        case u'\r':
          out += "\\r";
          break;
        case u'\t':
          out += "\\t";
          break;
        case u'\b':
          out += "\\b";
          break;
        case u'\f':
          out += "\\f";
          break;
        default: {
          static const char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 15]);
        }
      }
    } else {
      plain.push_back(c);
    }
  }
  flush();
  out.push_back('"');
  return out;
}

std::string EscapeControlsForTerminal(std::u16string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  size_t plainFrom = 0;
  // The loop runs one step past the end, so the last plain stretch is converted at i == size.
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    const char16_t c = end ? 0 : text[i];
    // Tab, CR and LF are left as they are, so multi-line text still shows as lines.
    const bool escape = !end && ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || (c >= 0x7F && c <= 0x9F));
    if (!end && !escape) continue;
    out += Utf16ToUtf8(text.substr(plainFrom, i - plainFrom));
    if (escape) {
      out += "\\x";
      out.push_back(kHex[(c >> 4) & 15]);
      out.push_back(kHex[c & 15]);
    }
    // The stretch of plain text to copy next starts after the escaped character.
    plainFrom = i + 1;
  }
  return out;
}

std::string FormatCliResult(const TThreadSearchResult& r, TCliFormat format, uint64_t size) {
  std::string line;
  switch (format) {
    case TCliFormat::Text:
      line = Utf16ToUtf8(r.FullPath);
      // A line break inside a value name would split the hit over two lines.
      for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
      break;
    case TCliFormat::Tsv:
      line.append(CliKindName(r));
      line.push_back('\t');
      line += EscapeTsvField(r.FullPath);
      line.push_back('\t');
      line += std::to_string(size);
      line.push_back('\t');
      line += DateTimeToIso8601(r.LastModified);
      line.push_back('\t');
      line += EscapeTsvField(r.EntryValue);
      break;
    case TCliFormat::Json: {
      line = "{\"kind\":\"";
      line.append(CliKindName(r));
      line += "\",\"path\":";
      line += JsonString(r.FullPath);
      line += ",\"size\":";
      line += std::to_string(size);
      line += ",\"modified\":";
      const std::string modified = DateTimeToIso8601(r.LastModified);
      // An empty timestamp becomes JSON null rather than an empty string.
      line += modified.empty() ? "null" : "\"" + modified + "\"";
      line += ",\"value\":";
      line += JsonString(r.EntryValue);
      line += ",\"attributes\":[";
      bool first = true;
      for (uint32_t a : r.Attributes) {
        // Only these four attribute values have names; any other value in Attributes is left out
        // of the array.
        const char* name = a == 2 ? "hidden" : a == 4 ? "system" : a == 32 ? "archive" : a == 1 ? "readonly" : nullptr;
        if (!name) continue;
        if (!first) line.push_back(',');
        first = false;
        line += "\"";
        line += name;
        line += "\"";
      }
      line += "]}";
      break;
    }
  }
  line.push_back('\n');
  return line;
}

}  // namespace lw
