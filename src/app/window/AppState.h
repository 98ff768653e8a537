// The run state of the window, shared by the window and the search code.
#pragma once

namespace lw::app {

enum TAppState { asInit, asPreSearch, asSearching, asResults };

}  // namespace lw::app
