// The native build has no disk inventory to ask: every letter is a hard disk.
#include "walk/DriveInfoUnit.h"

namespace lw {

bool QueryDriveTopology(const TDriveQueries&, TDriveTopology&) { return false; }

}  // namespace lw
