#include "app/settings/IniFile.h"

#include <algorithm>
#include <limits>

#include "engine/FastStringCaseUtils.h"
#include "platform/Utf.h"

namespace lw::app {

namespace {

// Everything up to and including the space counts as blank around names, as in the INI files
// other programs write by hand or by tool.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string_view TrimBytes(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

uint32_t HashName(std::u16string_view lowered) {
  uint32_t h = 2166136261u;
  for (char16_t c : lowered) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

std::u16string Lowered(std::u16string_view s) { return LowerCaseText(s); }

// The value must stay on its own line: each line break (CR LF, CR or LF) becomes one space.
std::u16string OneLine(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r') {
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out += u' ';
    } else if (c == u'\n') {
      out += u' ';
    } else {
      out += c;
    }
  }
  return out;
}

// A new key's name must read back as the same key: no "=", no line break, not taken for a
// header or a comment.
std::u16string SafeKeyName(std::u16string_view key) {
  std::u16string out = OneLine(key);
  for (char16_t& c : out)
    if (c == u'=') c = u'_';
  if (!out.empty() && (out[0] == u'[' || out[0] == u';')) out[0] = u'_';
  return out;
}

}  // namespace

TIniFile TIniFile::Parse(std::span<const uint8_t> bytes) {
  TIniFile ini;
  ini.FSections.push_back(u"");
  constexpr size_t kMaxText = std::numeric_limits<int32_t>::max();
  if (bytes.size() > kMaxText) bytes = bytes.first(kMaxText);

  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    ini.FText.assign(reinterpret_cast<const char*>(bytes.data()) + 3, bytes.size() - 3);
  } else if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    // Saved as "Unicode" by an editor: keep the content, store it as UTF-8 from now on.
    std::u16string wide;
    wide.reserve((bytes.size() - 2) / 2);
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) wide += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    ini.FText = Utf16ToUtf8(wide);
    if (ini.FText.size() > kMaxText) ini.FText.resize(kMaxText);
  } else {
    ini.FText.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // An empty file has no encoding to keep; new content gets the mark like a new file.
    ini.FBom = bytes.empty();
  }

  const std::string& t = ini.FText;
  const size_t n = t.size();
  size_t pos = 0;
  bool contiguous = false;  // the previous line was an ekOther line directly before this one
  while (pos < n) {
    size_t eol = pos;
    while (eol < n && t[eol] != '\r' && t[eol] != '\n') ++eol;
    ini.AddLine(static_cast<uint32_t>(pos), static_cast<uint32_t>(eol - pos), contiguous);
    contiguous = ini.FEntries.back().Kind == ekOther;
    size_t next = eol;
    if (next < n) next += (t[next] == '\r' && next + 1 < n && t[next + 1] == '\n') ? 2 : 1;
    pos = next;
  }
  return ini;
}

void TIniFile::AddLine(uint32_t off, uint32_t len, bool contiguous) {
  const std::string_view line(FText.data() + off, len);
  const std::string_view trimmed = TrimBytes(line);
  const uint32_t section = static_cast<uint32_t>(FSections.size() - 1);

  if (!trimmed.empty() && trimmed.front() == '[' && trimmed.back() == ']' && trimmed.size() >= 2) {
    const std::string_view name = TrimBytes(trimmed.substr(1, trimmed.size() - 2));
    FSections.push_back(Lowered(Utf8ToUtf16(name)));
    FEntries.push_back({off, len, 0, 0, static_cast<uint32_t>(FSections.size() - 1), ekHeader, false});
    return;
  }
  if (!trimmed.empty() && trimmed.front() != ';') {
    const size_t eq = line.find('=');
    if (eq != std::string_view::npos) {
      const std::string_view key = TrimBytes(line.substr(0, eq));
      if (!key.empty()) {
        FEntries.push_back(
            {off, len, static_cast<uint32_t>(eq + 1), HashName(Lowered(Utf8ToUtf16(key))), section, ekKey, false});
        return;
      }
    }
  }
  // Not a header and not a key: blank lines, comments, garbage. Runs of such lines are kept as
  // one entry with their own line breaks, so even a file of nothing but line breaks costs one.
  if (contiguous && !FEntries.empty()) {
    TEntry& prev = FEntries.back();
    prev.Len = off + len - prev.Off;
    return;
  }
  FEntries.push_back({off, len, 0, 0, section, ekOther, false});
}

std::string_view TIniFile::LineOf(const TEntry& e) const {
  if (e.Owned) return FOwned[e.Off];
  return std::string_view(FText.data() + e.Off, e.Len);
}

std::u16string TIniFile::KeyOf(const TEntry& e) const {
  const std::string_view line = LineOf(e);
  return Utf8ToUtf16(TrimBytes(line.substr(0, e.ValueOff - 1)));
}

int TIniFile::FindKey(std::u16string_view section, std::u16string_view key) const {
  const std::u16string lsec = Lowered(section);
  const std::u16string lkey = Lowered(key);
  const uint32_t h = HashName(lkey);
  std::vector<bool> inSection(FSections.size());
  bool any = false;
  for (size_t i = 0; i < FSections.size(); ++i) {
    inSection[i] = (i == 0) ? lsec.empty() : FSections[i] == lsec;
    any = any || inSection[i];
  }
  if (!any) return -1;
  for (size_t i = 0; i < FEntries.size(); ++i) {
    const TEntry& e = FEntries[i];
    if (e.Kind == ekKey && e.Hash == h && inSection[e.Section] && Lowered(KeyOf(e)) == lkey) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::u16string> TIniFile::ReadString(std::u16string_view section, std::u16string_view key) const {
  const int i = FindKey(section, key);
  if (i < 0) return std::nullopt;
  const TEntry& e = FEntries[static_cast<size_t>(i)];
  return Utf8ToUtf16(LineOf(e).substr(e.ValueOff));
}

void TIniFile::WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  if (FSections.empty()) FSections.push_back(u"");
  const std::string val = Utf16ToUtf8(OneLine(value));
  const int found = FindKey(section, key);
  if (found >= 0) {
    TEntry& e = FEntries[static_cast<size_t>(found)];
    std::string line(LineOf(e).substr(0, e.ValueOff));
    line += val;
    if (e.Owned) {
      FOwned[e.Off] = std::move(line);
    } else {
      FOwned.push_back(std::move(line));
      e.Off = static_cast<uint32_t>(FOwned.size() - 1);
      e.Owned = true;
    }
    e.Len = static_cast<uint32_t>(FOwned[e.Off].size());
    return;
  }

  const std::u16string safeKey = SafeKeyName(key);
  std::string line = Utf16ToUtf8(safeKey) + "=" + val;
  const uint32_t valueOff = static_cast<uint32_t>(line.size() - val.size());
  const uint32_t hash = HashName(Lowered(safeKey));

  const std::u16string lsec = Lowered(section);
  uint32_t sec = 0;
  bool haveSection = lsec.empty();
  for (size_t i = 1; i < FSections.size() && !haveSection; ++i) {
    if (FSections[i] == lsec) {
      sec = static_cast<uint32_t>(i);
      haveSection = true;
    }
  }

  size_t insertAt = FEntries.size();
  if (!haveSection) {
    FOwned.push_back("[" + Utf16ToUtf8(OneLine(section)) + "]");
    FSections.push_back(lsec);
    sec = static_cast<uint32_t>(FSections.size() - 1);
    FEntries.push_back({static_cast<uint32_t>(FOwned.size() - 1), static_cast<uint32_t>(FOwned.back().size()), 0, 0,
                        sec, ekHeader, true});
    insertAt = FEntries.size();
  } else {
    // After the section's last header or key line, so that blank lines or comments closing the
    // section stay at its end.
    bool seen = false;
    for (size_t i = 0; i < FEntries.size(); ++i) {
      if (FEntries[i].Section == sec && FEntries[i].Kind != ekOther) {
        insertAt = i + 1;
        seen = true;
      }
    }
    if (!seen) insertAt = 0;  // the preamble without any key yet
  }
  FOwned.push_back(std::move(line));
  const TEntry e{static_cast<uint32_t>(FOwned.size() - 1),
                 static_cast<uint32_t>(FOwned.back().size()),
                 valueOff,
                 hash,
                 sec,
                 ekKey,
                 true};
  FEntries.insert(FEntries.begin() + static_cast<std::ptrdiff_t>(insertAt), e);
}

std::vector<std::u16string> TIniFile::KeyNames(std::u16string_view section) const {
  const std::u16string lsec = Lowered(section);
  std::vector<std::u16string> out;
  for (const TEntry& e : FEntries) {
    const bool match = e.Section == 0 ? lsec.empty() : FSections[e.Section] == lsec;
    if (e.Kind == ekKey && match) out.push_back(KeyOf(e));
  }
  return out;
}

std::vector<uint8_t> TIniFile::Serialize() const {
  size_t total = FBom ? 3 : 0;
  for (const TEntry& e : FEntries) total += LineOf(e).size() + 2;
  std::vector<uint8_t> out;
  out.reserve(total);
  if (FBom) out.insert(out.end(), {0xEF, 0xBB, 0xBF});
  for (const TEntry& e : FEntries) {
    const std::string_view line = LineOf(e);
    out.insert(out.end(), line.begin(), line.end());
    out.push_back('\r');
    out.push_back('\n');
  }
  return out;
}

}  // namespace lw::app
