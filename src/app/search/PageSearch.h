// The window's pages as a search form and back: what Start reads from the Search, Ignore and
// Settings pages (as the settings model holds them), and the boxes the checks mend written back.
// Portable.
#pragma once

#include "app/search/SearchForm.h"
#include "app/settings/SettingsDefaults.h"
#include "app/settings/SettingsModel.h"

namespace lw {

// The form of the pages. Quick sources take the default list and the quick exclusions, custom
// sources the two boxes' lines. `fileTypeBoxChecked`: one of the seven file-type boxes is checked
// (they are no settings of their own); `readSizes`: the summary panel is on, or the detailed list
// shows sizes.
TSearchForm SearchFormFromPage(const app::TSearchInputs& in, const app::TGeneralSettings& g, bool fileTypeBoxChecked,
                               bool readSizes, app::TDefaultLists& defaults);

// The boxes the checks trimmed or filled in, back into the inputs: the sources and exclusions
// (custom sources only), the extension boxes, the proximity and the depth.
void WriteBackCheckedForm(const TSearchForm& form, app::TSearchInputs& in);

}  // namespace lw
