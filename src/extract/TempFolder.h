// Temporary items of content extraction: every folder an unpacked document lands in is named
// "lw_candelete_" + a random number, directly inside the application's temporary folder, and is
// deleted by the read that made it; whatever a crash leaves is removed at the next start.
#pragma once

#include <cstdint>
#include <string>

namespace lw {

inline constexpr char16_t kTempItemPrefix[] = u"lw_candelete_";
// What the leftover clean-up looks for (lower case, anywhere below the temporary folder).
inline constexpr char16_t kTempItemMarker[] = u"lw_candelete";

// A random number from 0 to 2,147,483,646, drawn under a lock from one process-wide generator.
uint32_t NextTempNumber();

// Creates tempDir + "lw_candelete_" + n + delimiter for a fresh n (an existing folder of that
// name is reused) and returns it; empty when tempDir is empty or the folder does not exist
// afterwards.
std::u16string MakeTempFolder(const std::u16string& tempDir);

// Deletes `path` with everything in it, in up to 64 rounds (a locked file may hold a round up),
// ignoring every failure. Acts only when `path` is a folder strictly inside `tempDir`
// (case-sensitive prefix, not the folder itself, no ".." part). The one-argument form uses the
// process-wide temporary folder.
void DeleteTempFolder(const std::u16string& path, const std::u16string& tempDir);
void DeleteTempFolder(const std::u16string& path);

// Deletes every file and folder below `tempDir` whose path below it contains "lw_candelete"
// (any case). Nothing happens for an empty tempDir. The no-argument form uses the process-wide
// temporary folder; called once after the main window is first shown.
void CleanUpTempLeftovers(const std::u16string& tempDir);
void CleanUpTempLeftovers();

// The start-up write test: writes a random number into a fresh file in `folder`, reads it back
// through the text loader and deletes it. True only when the text came back unchanged and the
// file is gone; any failure gives false.
bool TempFolderWritable(const std::u16string& folder);

}  // namespace lw
