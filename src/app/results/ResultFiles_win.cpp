/*
 * Windows side of saving and the clipboard. AskSaveTarget shows the save dialog and passes its
 * answer through ResolveSaveTarget. ConfirmOverwrite asks only when the file exists, through a
 * replaceable question hook or else a message box, and WriteExportFile then writes the bytes. Two
 * further functions put text on the clipboard and read it back. The hook is one process-wide
 * std::function that SetOverwriteQuestionHook replaces.
 */
#include "app/results/ResultFiles_win.h"

// After windows.h, which it needs.
#include <commdlg.h>

#include <span>
#include <vector>

#include "app/settings/Translations.h"
#include "platform/Files.h"
#include "platform/Handle.h"
#include "platform/WinText.h"

namespace lw::app {

namespace {

std::function<int(const std::u16string&)>& QuestionHook() {
  // A function-local static built on first use; while it is empty, the message box is used.
  static std::function<int(const std::u16string&)> hook;
  return hook;
}

std::u16string FolderOf(const std::u16string& file) {
  const size_t sep = file.find_last_of(u"\\/");
  // The folder keeps its trailing separator; a bare name gives an empty folder, and the dialog's
  // initial folder is then left null.
  return sep == std::u16string::npos ? std::u16string() : file.substr(0, sep + 1);
}

std::u16string NameOf(const std::u16string& file) {
  const size_t sep = file.find_last_of(u"\\/");
  return sep == std::u16string::npos ? file : file.substr(sep + 1);
}

}  // namespace

std::optional<TSaveTarget> AskSaveTarget(const TSaveDialogRequest& r) {
  // The type list as the dialog wants it: pairs separated by NULs, ending in two.
  std::u16string filter = SaveDialogFilter(r.DetailedView);
  for (char16_t& c : filter)
    if (c == u'|') c = u'\0';
  filter.push_back(u'\0');
  // Zero-filled, so the copied name needs no added terminator; the copy stops one short of the end
  // so a NUL always remains.
  std::vector<wchar_t> name(MAX_PATH * 4, L'\0');
  std::u16string folder = r.AppDir;
  // With a previous file, the dialog opens in that file's folder with its name filled in;
  // otherwise it opens in AppDir.
  if (!r.LastFile.empty()) {
    folder = FolderOf(r.LastFile);
    const std::u16string n = NameOf(r.LastFile);
    std::copy(n.begin(), n.begin() + std::min(n.size(), name.size() - 1), name.begin());
  }
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = r.Owner;
  ofn.lpstrFilter = platform::W(filter);
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = name.data();
  ofn.nMaxFile = static_cast<DWORD>(name.size());
  ofn.lpstrInitialDir = folder.empty() ? nullptr : platform::W(folder);
  // OFN_NOCHANGEDIR keeps the process's current directory unchanged by the dialog.
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  if (!GetSaveFileNameW(&ofn)) return std::nullopt;
  const std::u16string chosen = platform::FromW(name.data());
  if (chosen.empty()) return std::nullopt;
  // nFilterIndex is one-based and holds the type the user picked, which decides the format and the
  // extension.
  return ResolveSaveTarget(chosen, static_cast<int>(ofn.nFilterIndex));
}

void SetOverwriteQuestionHook(std::function<int(const std::u16string&)> hook) { QuestionHook() = std::move(hook); }

bool ConfirmOverwrite(HWND owner, const std::u16string& file) {
  // When the attributes can't be read, this is taken as no file, and the save goes ahead without
  // asking.
  if (GetFileAttributesW(platform::W(file)) == INVALID_FILE_ATTRIBUTES) return true;
  const std::u16string text = Translate(u"File {1} already exists. Are you sure you want to overwrite it?",
                                        u"Lookwise.overwrite-confirm", NameOf(file));
  const int answer = QuestionHook() ? QuestionHook()(text)
                                    : MessageBoxW(owner, platform::W(text), L"Lookwise",
                                                  MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
  // Only Yes overwrites; No, Cancel and a closed box all refuse, and No is the default button.
  return answer == IDYES;
}

bool WriteExportFile(const std::u16string& file, std::string_view bytes) {
  return platform::WriteWholeFile(
      file, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

bool CopyTextToClipboard(HWND owner, std::u16string_view text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  bool ok = false;
  // The size includes the terminating NUL, which is written explicitly after the copy.
  if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
    auto* p = static_cast<wchar_t*>(GlobalLock(mem));
    std::copy(text.begin(), text.end(), p);
    p[text.size()] = L'\0';
    GlobalUnlock(mem);
    // The clipboard owns the memory once it took it.
    ok = SetClipboardData(CF_UNICODETEXT, mem) != nullptr;
    // When SetClipboardData fails, the memory still belongs to this code and is freed here.
    if (!ok) GlobalFree(mem);
  }
  CloseClipboard();
  return ok;
}

std::u16string ClipboardText() {
  if (!OpenClipboard(nullptr)) return {};
  std::u16string text;
  // An empty string comes back when the clipboard can't be opened or holds no Unicode text.
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* p = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = platform::FromW(p);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace lw::app
