// XML and HTML to plain text for the word search: the text of a document member, good enough to
// find words in, not to display. Two passes: one that strips tags, one that collects the bodies
// of word-processor text elements; the first whose result looks like text wins. Inline elements
// (Word runs, ODF spans and links, HTML inline elements) join the text around them; paragraphs,
// cells, tabs, line breaks and block elements separate it with a space.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

// The searchable text of `markup`. Everything before the first "<html" and then the first
// "<body" (any case) is dropped; the tag-stripping pass is tried, then the element pass; a pass
// result counts when it is longer than four characters and does not begin with "<". When neither
// counts, the (cut) markup itself is returned. Each pass stops after more whole seconds than
// `timeLimitSeconds` (<= 0: no limit) and keeps what it gathered. Never fails.
std::u16string MarkupToText(std::u16string_view markup, int64_t timeLimitSeconds);

// The two passes on their own (for tests and the fuzz target); same time rule as above. The tag
// pass gives the text between separating tags as pieces joined by one space.
std::u16string MarkupTagStripPass(std::u16string_view source, int64_t timeLimitSeconds);
std::u16string MarkupElementPass(std::u16string_view source, int64_t timeLimitSeconds);

// Whether the tag that starts at source[at] (a "<") ends the piece of text before it: paragraphs,
// table cells, tabs and line breaks of Word (w:), DrawingML (a:) and ODF (text:), every other
// prefixed element, and HTML elements other than the inline ones (span, b, i, em, a, sub, sup...)
// do; runs, spans, links, inline HTML, comments and processing instructions do not.
bool MarkupTagSeparates(std::u16string_view source, size_t at);

// What both passes do to each piece they gather: when it holds "&", "&amp;" then "&lt;", "&gt;",
// "&quot;" and "&apos;" are replaced, in this order over the whole piece (so "&amp;lt;" gives
// "<"; numeric references stay as they are); units <= U+0020 are cut from both ends; each run
// of such units inside is reduced to its first unit.
std::u16string CleanMarkupPiece(std::u16string_view piece);

}  // namespace lw
