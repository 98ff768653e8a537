// Text written into the HTML result list: the characters that HTML would read otherwise (and a
// few typographic ones) as entities.
#pragma once

#include <string>
#include <string_view>

namespace lw::app {

// Each character of the table in the .cpp becomes its entity, every other stays; the entities
// are not looked at again. Every space becomes "&nbsp;", so "c:\my files\" reads
// "c:\my&nbsp;files\".
std::u16string HtmlEscape(std::u16string_view text);

}  // namespace lw::app
