// The Windows side of saving and copying results: the common save dialog with the list's file
// types, the overwrite question, writing the file, and the clipboard.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/results/ResultExport.h"

namespace lw::app {

struct TSaveDialogRequest {
  HWND Owner = nullptr;
  std::u16string LastFile;   // FLastSaveFilename: the dialog starts in its folder with its name
  std::u16string AppDir;     // before the first save: this folder and an empty name
  bool DetailedView = true;  // three types (text, CSV, HTML), else text alone
};

// Shows the common save dialog. nullopt when cancelled or the name is empty; otherwise the file
// with its type's extension and the format (ResolveSaveTarget).
std::optional<TSaveTarget> AskSaveTarget(const TSaveDialogRequest& request);

// "File {1} already exists. Are you sure you want to overwrite it?" with Yes, No and Cancel, {1}
// the name without its folder; true only for Yes. Asks only when the file exists (true otherwise).
bool ConfirmOverwrite(HWND owner, const std::u16string& file);
// Tests answer the question themselves: the hook gets the text and returns IDYES, IDNO or IDCANCEL.
void SetOverwriteQuestionHook(std::function<int(const std::u16string&)> hook);

// Replaces the file with the bytes; false on any failure.
bool WriteExportFile(const std::u16string& file, std::string_view bytes);

// Puts the text on the clipboard; false when the clipboard could not be opened.
bool CopyTextToClipboard(HWND owner, std::u16string_view text);
// The clipboard's text (empty when there is none).
std::u16string ClipboardText();

}  // namespace lw::app
