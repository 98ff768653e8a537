#include "app/results/RegistryEditor.h"

namespace lw::app {

// There is no registry editor outside Windows.
bool OpenRegEditAtKey(std::u16string_view) { return false; }

}  // namespace lw::app
