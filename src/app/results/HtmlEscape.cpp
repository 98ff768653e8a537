/*
 * Escapes text for the HTML result list one UTF-16 unit at a time, through a fixed table of
 * entities.
 */
#include "app/results/HtmlEscape.h"

namespace lw::app {

namespace {

// nullptr: the character stays as it is.
const char16_t* EntityOf(char16_t c) {
  switch (c) {
    case u'&':
      return u"&amp;";
    case u'\'':
      return u"&#39;";
    case u'\u00B4':  // acute accent
    case u'`':       // grave accent
      return u"&acute;";
    case u'"':
      return u"&quot;";
    case u'<':
      return u"&lt;";
    case u'>':
      return u"&gt;";
    case u' ':
      return u"&nbsp;";
    case u'\u02C6':
      return u"&circ;";
    case u'\u00A9':
      return u"&copy;";
    case u'\u00AE':
      return u"&reg;";
    case u'\u2019':
      return u"&rsquo;";
    case u'\u2018':
      return u"&lsquo;";
    case u'\u201C':
      return u"&ldquo;";
    case u'\u201D':
      return u"&rdquo;";
    case u'\u20AC':
      return u"&euro;";
    case u'\u00A2':
      return u"&cent;";
    case u'\u00A3':
      return u"&pound;";
    case u'\u00A5':
      return u"&yen;";
    case u'\u00A7':
      return u"&sect;";
    default:
      return nullptr;
  }
}

}  // namespace

std::u16string HtmlEscape(std::u16string_view text) {
  std::u16string out;
  // The reserve adds one eighth as a guess; longer output just grows the string.
  out.reserve(text.size() + text.size() / 8);
  // Each unit is looked up once and its entity appended as it is, so "a<b" gives "a&lt;b" and the
  // "&" of an entity is never escaped again. Surrogate halves and other units outside the table
  // are copied unchanged.
  for (char16_t c : text) {
    if (const char16_t* entity = EntityOf(c))
      out += entity;
    else
      out.push_back(c);
  }
  return out;
}

}  // namespace lw::app
