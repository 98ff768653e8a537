#include "resultlist/MarkupLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/FastStringCaseUtils.h"

namespace lw {

namespace {

constexpr std::u16string_view kDoubleElision = u"\\...\\...\\";
constexpr std::u16string_view kElision = u"\\...\\";
constexpr std::u16string_view kCloseFont = u"</font>";

bool BreakMarkAt(std::u16string_view text, size_t i) {
  return i + 4 <= text.size() && text[i] == u'<' && EqualsNoCase(text.substr(i, 4), u"<br>");
}

// Each "<br>" (any case) becomes a line break; the lines are returned split.
std::vector<std::u16string> MarkupLines(std::u16string_view text) {
  std::vector<std::u16string> lines(1);
  for (size_t i = 0; i < text.size();) {
    if (BreakMarkAt(text, i)) {
      lines.emplace_back();
      i += 4;
    } else if (text[i] == u'\r' || text[i] == u'\n') {
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      lines.emplace_back();
      ++i;
    } else {
      lines.back() += text[i++];
    }
  }
  return lines;
}

// Collapses "\...\...\" to "\...\" until the length stops changing, at most `passes` times.
void CollapseElisions(std::u16string& s, int passes) {
  for (int i = 0; i < passes; ++i) {
    const size_t before = s.size();
    ReplaceAll(s, kDoubleElision, kElision);
    if (s.size() == before) break;
  }
}

// The end cut of the last shrinking phase: six characters off, " ..." on; each later pass thus
// takes two more characters of the text before the " ...".
std::u16string CutEnd(std::u16string_view s) {
  std::u16string out(s.substr(0, s.size() > 6 ? s.size() - 6 : 0));
  out += u" ...";
  return out;
}

// The end cut applied to the visible text between the first ">" and the next "</": cutting the
// whole marked-up text would first eat into the closing tag and paint its remains ("<") as text.
std::u16string CutVisibleEnd(std::u16string_view t) {
  const size_t a = t.find(u'>');
  const size_t b = a == std::u16string_view::npos ? a : t.find(u"</", a);
  if (b == std::u16string_view::npos) return CutEnd(t);
  std::u16string out(t.substr(0, a + 1));
  out += CutEnd(t.substr(a + 1, b - a - 1));
  out += t.substr(b);
  return out;
}

struct TNamedColor {
  std::u16string_view Name;
  uint32_t Rgb;
};
constexpr TNamedColor kColors[] = {
    {u"clBlack", 0x000000},   {u"clWhite", 0xFFFFFF},  {u"clRed", 0xFF0000},    {u"clGreen", 0x008000},
    {u"clBlue", 0x0000FF},    {u"clGray", 0x808080},   {u"clSilver", 0xC0C0C0}, {u"clMaroon", 0x800000},
    {u"clNavy", 0x000080},    {u"clYellow", 0xFFFF00}, {u"clLime", 0x00FF00},   {u"clAqua", 0x00FFFF},
    {u"clFuchsia", 0xFF00FF}, {u"clOlive", 0x808000},  {u"clPurple", 0x800080}, {u"clTeal", 0x008080},
};

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The colour of a font tag's color attribute; false when there is none or it is unknown.
bool TagColor(std::u16string_view tag, uint32_t& rgb) {
  const size_t at = FindNoCase(tag, u"color");
  if (at == std::u16string_view::npos) return false;
  size_t i = at + 5;
  while (i < tag.size() && (tag[i] == u' ' || tag[i] == u'=')) ++i;
  if (i < tag.size() && (tag[i] == u'"' || tag[i] == u'\'')) ++i;
  size_t end = i;
  while (end < tag.size() && tag[end] != u'"' && tag[end] != u'\'' && tag[end] != u' ' && tag[end] != u'>') ++end;
  const std::u16string_view value = tag.substr(i, end - i);
  if (value.size() == 7 && value[0] == u'#') {
    uint32_t v = 0;
    for (size_t k = 1; k < 7; ++k) {
      const int d = HexDigit(value[k]);
      if (d < 0) return false;
      v = v * 16 + static_cast<uint32_t>(d);
    }
    rgb = v;
    return true;
  }
  for (const TNamedColor& c : kColors)
    if (EqualsNoCase(c.Name, value)) {
      rgb = c.Rgb;
      return true;
    }
  return false;
}

}  // namespace

std::u16string MarkupCaption(std::u16string_view text, bool white) {
  std::u16string out = white ? u"<font color=\"clWhite\">" : u"<font color=\"clBlack\">";
  out += text;
  out += kCloseFont;
  return out;
}

std::u16string StripFontTags(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == u'<') {
      if (text.substr(i, 5) == u"<font") {
        const size_t close = text.find(u'>', i);
        if (close != std::u16string_view::npos) {
          i = close + 1;
          continue;
        }
      } else if (text.substr(i, kCloseFont.size()) == kCloseFont) {
        i += kCloseFont.size();
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

int PlainTextWidth(std::u16string_view text, const TTextWidthFn& width) { return width(StripFontTags(text)); }

// Counting backslashes from the start, the first two are passed over (a drive and its first
// folder, a registry root and its first key, or the two of a network path); from the third on,
// the segment behind a counted backslash is replaced by "..." when it ends before the last
// folder, is not empty and starts after the fourth character. Elisions already made ("\...")
// are not counted again, so each call removes one more folder. When none qualifies, neighbouring
// elisions are merged.
std::u16string ShortenPath(std::u16string_view text) {
  std::u16string s = TrimText(text);
  if (s.size() <= 4) return s;
  const bool isPath =
      StartsWithNoCase(s, u"hkey_") || (s[0] == u'\\' && s[1] == u'\\') || (s[1] == u':' && s[2] == u'\\');
  if (!isPath) return s;
  // The last backslash that is not the final character: the path's last folder ends there.
  size_t last = std::u16string::npos;
  for (size_t i = s.size() - 1; i-- > 0;)
    if (s[i] == u'\\') {
      last = i;
      break;
    }
  if (last == std::u16string::npos || last < 4) return s;
  int counted = 0;
  for (size_t p = 0; p + 1 < last; ++p) {
    if (s[p] != u'\\' || s[p + 1] == u'.') continue;
    if (++counted < 3) continue;
    const size_t start = p + 1;
    const size_t next = s.find(u'\\', start);
    if (next != std::u16string::npos && next < last && next > start && start >= 4) {
      s.replace(start, next - start, u"...");
      return s;
    }
  }
  CollapseElisions(s, 32);
  return s;
}

std::u16string ShortenMarkedUpPath(std::u16string_view text) {
  std::u16string t = TrimText(text);
  if (t.size() <= 4) return t;
  const size_t a = t.find(u'>');
  const size_t b = a == std::u16string::npos ? a : t.find(u"</", a);
  // Without markup there is no path part to work on: the text stays as it is, so the caller's
  // loop sees no change and moves on.
  if (b == std::u16string::npos) return std::u16string(text);
  std::u16string out = t.substr(0, a + 1);
  out += ShortenPath(std::u16string_view(t).substr(a + 1, b - a - 1));
  out += std::u16string_view(t).substr(b);
  return out;
}

std::u16string GetShrunkText(std::u16string_view caption, int triggerWidth, int labelWidth, const TTextWidthFn& width) {
  std::u16string t(caption);
  if (t.size() <= 4 || labelWidth <= 9) return t;
  // Every phase is bounded and stops at the first pass that changes nothing: the painted text is
  // worked out again whenever a row is painted.
  const auto fits = [&] { return PlainTextWidth(t, width) <= triggerWidth; };
  for (int i = 0; i < 32; ++i) {
    if (fits()) return t;
    const size_t before = t.size();
    t = ShortenMarkedUpPath(t);
    if (t.size() == before) break;
  }
  for (int i = 0; i < 64; ++i) {
    if (fits()) return t;
    const size_t before = t.size();
    ReplaceAll(t, kDoubleElision, kElision);
    if (t.size() == before) break;
  }
  for (int i = 0; i < 64; ++i) {
    if (fits()) return t;
    std::u16string next = CutVisibleEnd(t);
    if (next == t) break;
    t = std::move(next);
  }
  return t;
}

// Walking the line, each space (and the last character) is a candidate end p of the first
// line; once the text up to p nearly fills the label (label width <= 1.01 * its width), the
// break goes behind the candidate before it. So a first word wider than the label stays alone
// on its line.
std::u16string WrapLine(std::u16string_view line, int labelWidth, const TTextWidthFn& width) {
  std::u16string out(line);
  if (line.size() <= 4 || width(line) < labelWidth) return out;
  size_t passed = std::u16string::npos;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != u' ' && i + 1 != line.size()) continue;
    const size_t p = i + 1;
    if (passed != std::u16string::npos && p > 1 &&
        static_cast<double>(labelWidth) <= 1.01 * static_cast<double>(width(line.substr(0, p)))) {
      out.insert(passed + 1, u"<br>");
      return out;
    }
    passed = i;
  }
  return out;
}

std::u16string GetWrappedText(std::u16string_view caption, int labelWidth, const TTextWidthFn& width) {
  std::u16string text(caption);
  if (text.size() <= 4 || labelWidth <= 9) return text;
  for (int pass = 0; pass < 32; ++pass) {
    std::u16string out;
    for (const std::u16string& line : MarkupLines(TrimText(text))) {
      std::u16string wrapped = WrapLine(line, labelWidth, width);
      if (out.empty())
        out = std::move(wrapped);  // leading empty lines vanish
      else
        out += u"<br>" + wrapped;
    }
    const bool unchanged = out.size() == text.size();
    text = std::move(out);
    if (unchanged) break;
  }
  return text;
}

std::u16string GetLabelText(std::u16string_view caption, const TMarkupLabelState& label, const TTextWidthFn& width) {
  if (label.WordWrap) return GetWrappedText(caption, label.Width, width);
  if (label.PathShrink) return GetShrunkText(caption, label.PathShrinkTriggerWidth, label.Width, width);
  return std::u16string(caption);
}

int GetCaptionHeight(std::u16string_view paintedText, const TTextHeightFn& height) {
  std::vector<std::u16string> lines = MarkupLines(TrimText(paintedText));
  lines.push_back(u"x");
  int sum = 0;
  for (const std::u16string& line : lines) sum += height(line + u"x");
  return static_cast<int>(std::nearbyint(std::max(sum, 8) * 1.01));
}

std::vector<TMarkupRun> ParseMarkup(std::u16string_view text, uint32_t defaultColor) {
  std::vector<TMarkupRun> runs;
  std::vector<uint32_t> colors{defaultColor};
  bool lineBreak = false;
  std::u16string current;
  // A break is carried to the next piece of text; two breaks in a row leave an empty line.
  const auto flush = [&] {
    if (current.empty()) return;
    runs.push_back({std::move(current), colors.back(), lineBreak});
    current.clear();
    lineBreak = false;
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == u'<') {
      if (BreakMarkAt(text, i)) {
        flush();
        if (lineBreak) runs.push_back({u"", colors.back(), true});
        lineBreak = true;
        i += 4;
        continue;
      }
      if (StartsWithNoCase(text.substr(i), u"<font")) {
        const size_t close = text.find(u'>', i);
        if (close != std::u16string_view::npos) {
          flush();
          uint32_t rgb = colors.back();
          TagColor(text.substr(i, close - i), rgb);
          colors.push_back(rgb);
          i = close + 1;
          continue;
        }
      }
      if (StartsWithNoCase(text.substr(i), kCloseFont)) {
        flush();
        if (colors.size() > 1) colors.pop_back();
        i += kCloseFont.size();
        continue;
      }
    }
    current += text[i++];
  }
  flush();
  if (lineBreak) runs.push_back({u"", colors.back(), true});
  return runs;
}

}  // namespace lw
