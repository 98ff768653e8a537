/*
 * Checks HtmlEscape against a table. Markup characters, quotes, both accent marks and a set of
 * typographic and currency symbols become entities, a space becomes &nbsp;, and anything else
 * passes through unchanged. Because '&' is always replaced, text that already looks like an entity
 * is escaped again.
 */
#include "app/results/HtmlEscape.h"

#include <gtest/gtest.h>

#include "support/U16.h"

namespace lw::app {
namespace {

using test::U;

TEST(HtmlEscape, Table) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"&", "&amp;"},
      {"'", "&#39;"},
      {"´", "&acute;"},
      {"`", "&acute;"},
      {"\"", "&quot;"},
      {"<", "&lt;"},
      {">", "&gt;"},
      {" ", "&nbsp;"},
      {"ˆ", "&circ;"},
      {"©", "&copy;"},
      {"®", "&reg;"},
      {"’", "&rsquo;"},
      {"‘", "&lsquo;"},
      {"“", "&ldquo;"},
      {"”", "&rdquo;"},
      {"€", "&euro;"},
      {"¢", "&cent;"},
      {"£", "&pound;"},
      {"¥", "&yen;"},
      {"§", "&sect;"},
      {"c:\\my files\\", "c:\\my&nbsp;files\\"},
      {"&lt;", "&amp;lt;"},  // text that looks like an entity is text
      {"a<b>&c", "a&lt;b&gt;&amp;c"},
      {"Ärger 中文 ^~", "Ärger&nbsp;中文&nbsp;^~"},  // others stay, the plain circumflex too
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlEscape(U(c.in)), U(c.out)) << c.in;
}

}  // namespace
}  // namespace lw::app
