// Readable names of match results for the engine tests' messages.
#pragma once

#include "engine/SearchTypes.h"

namespace lw::test {

inline const char* Name(TMatchKind k) { return k == Match_None ? "None" : k == Match_Search ? "Search" : "Ignore"; }

}  // namespace lw::test
