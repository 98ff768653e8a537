// The bit layouts of the sets are stored in settings and passed between areas; pin them here.
#include "engine/SearchTypes.h"

namespace lw {

static_assert(TSearchObjects{soFile}.ToBits() == 1);
static_assert(TSearchObjects{soEntry_REG_NONE}.ToBits() == 4096);
static_assert(kAllRegistryValueTypes.ToBits() == 0x1FE0);
static_assert(TFileAttribMode{amAny}.ToBits() == 1);
static_assert(TFileAttribMode{amOnlyHidden}.ToBits() == 256);
static_assert(TSearchInsideFiles{sifZip}.ToBits() == 1);
static_assert(TSearchInsideFiles{sifText}.ToBits() == 128);
static_assert(sizeof(TSearchInsideFiles) == 1 && sizeof(TSearchObjects) == 2 && sizeof(TFileAttribMode) == 2);
static_assert(sizeof(TMatchKind) == 1 && sizeof(TQueryDataType) == 1);

}  // namespace lw
