/*
 * Extracts searchable text from plain files, DOCX/ODT and EPUB, and lists the members of zip and
 * RAR archives. Plain files are read through a one-entry, mutex-guarded cache or through a
 * reusable buffer. The zip-based readers open the archive within a TReadBudget and unpack members
 * into a fresh temporary folder under SearchGlobals' temp directory. They then turn the markup
 * into text and delete the folder before returning. Size caps and per-file seconds come from
 * SearchGlobals and are read on each call.
 */
#include "extract/CommonCore.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "engine/FastStringCaseUtils.h"
#include "extract/CommonCoreFs.h"
#include "extract/Markup.h"
#include "extract/TempFolder.h"
#include "extract/TextDecode.h"
#include "extract/ZipArchive.h"
#include "extract/rarReader.h"
#include "platform/Files.h"
#include "platform/Platform.h"

namespace lw {

namespace {

bool IsExtensionSeparator(char16_t c) { return IsWhiteSpace(c) || c == u',' || c == u';' || c == u'|'; }

// The larger of the two limits wins, so a MaxDocSize smaller than kDefaultMaxUnpackedBytes,
// including zero, never lowers the cap below that default.
uint64_t LoaderCap() {
  return std::max<uint64_t>(SearchGlobals().MaxDocSize.load(std::memory_order_relaxed),
                            TReadBudget::kDefaultMaxUnpackedBytes);
}

int64_t PerFileSeconds() { return SearchGlobals().MaxSecondsPerFile.load(std::memory_order_relaxed); }

// Holds the last loaded path and its decoded text. Set tells a stored entry apart from none, since
// Path alone could be empty either way.
struct TLoaderCache {
  std::mutex Lock;
  bool Set = false;
  std::u16string Path;
  std::u16string Text;
};

TLoaderCache& LoaderCache() {
  static TLoaderCache cache;
  return cache;
}

// An unpacked member read back. Not through the loader's cache: the folder is deleted right
// after, and a later read drawing the same random folder name would otherwise be handed this
// document's text.
std::u16string LoadUnpacked(const std::u16string& file) {
  const auto bytes = platform::ReadWholeFile(file, TReadBudget::kDefaultMaxUnpackedBytes);
  return bytes ? DecodeTextBytes(*bytes) : std::u16string();
}

// False when unpacking or writing fails; `buffer` is reused between calls so it is not reallocated
// for every member.
bool WriteMember(TZipArchive& zip, size_t index, const std::u16string& target, std::vector<uint8_t>& buffer) {
  if (zip.Unpack(index, buffer) != TZipUnpack::zuOk) return false;
  return platform::WriteWholeFile(target, buffer);
}

// Every member into `folder`, with its sub-folders, as long as its name is safe to create there
// (see SplitSafeMemberPath) and it unpacks within the budget. Returns, for each member written,
// its index and the file it became.
std::vector<std::pair<size_t, std::u16string>> ExtractAll(TZipArchive& zip, const std::u16string& folder,
                                                          const TReadBudget& budget) {
  std::vector<std::pair<size_t, std::u16string>> written;
  std::vector<std::u16string> parts;
  std::vector<uint8_t> buffer;
  const auto& entries = zip.Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (budget.Exhausted()) break;
    const TZipEntry& e = entries[i];
    if (!SplitSafeMemberPath(e.Name, parts)) continue;
    // For a file, the last part is its name and the rest are folders. For example,
    // "word/media/a.png" gives three parts and two folders; a folder entry makes every part a
    // folder.
    const size_t dirParts = e.IsFolder() ? parts.size() : parts.size() - 1;
    std::u16string path = folder;
    bool ok = true;
    for (size_t k = 0; k < dirParts && ok; ++k) {
      path += parts[k];
      path.push_back(extractfs::kPathDelim);
      // Folders are made parent first, so each level exists before its child; a failure skips only
      // this member.
      ok = extractfs::MakeDirectory(path);
    }
    if (!ok || e.IsFolder()) continue;
    path += parts.back();
    const TZipUnpack r = zip.Unpack(i, buffer);
    // zuStopped ends the whole extraction, while other unpack or write failures only drop this
    // member.
    if (r == TZipUnpack::zuStopped) break;
    if (r == TZipUnpack::zuOk && platform::WriteWholeFile(path, buffer)) written.emplace_back(i, path);
  }
  return written;
}

// Unpacks only the first member of kMembers that the archive holds, instead of the whole archive.
std::u16string DocxOdtByEntry(const std::u16string& path, const std::u16string& tempDir, const TReadBudget& budget) {
  const auto source = platform::OpenFileSource(path);
  if (!source) return {};
  TZipArchive zip(*source, budget);
  if (!zip.Open()) return {};
  const std::u16string folder = MakeTempFolder(tempDir);
  if (folder.empty()) return {};

  static const char16_t* const kMembers[] = {u"content.xml", u"word/document.xml", u"document.xml",
                                             u"word\\document.xml"};
  std::u16string text;
  std::vector<uint8_t> buffer;
  for (const char16_t* member : kMembers) {
    const int index = zip.IndexOf(member);
    if (index < 0) continue;
    const bool isContent = std::u16string_view(member) == u"content.xml";
    // "content.xml" keeps its name and every other candidate is written as "document.xml" in the
    // folder root.
    const std::u16string target = folder + (isContent ? u"content.xml" : u"document.xml");
    if (!WriteMember(zip, static_cast<size_t>(index), target, buffer)) {
      // When "word/document.xml" exists but fails to unpack or write, the later names are not
      // tried; other failures move on to the next name.
      if (std::u16string_view(member) == u"word/document.xml") break;
      continue;
    }
    if (!extractfs::FileExists(target)) continue;
    text = MarkupToText(LoadUnpacked(target), PerFileSeconds());
    break;  // the first member present decides, even when its text is empty
  }
  DeleteTempFolder(folder, tempDir);
  return text;
}

// The fallback: unpacks every member with its folders, then tries the candidate files in order and
// stops at the first that gives non-empty text.
std::u16string DocxOdtExtractAll(const std::u16string& path, const std::u16string& tempDir, const TReadBudget& budget) {
  const auto source = platform::OpenFileSource(path);
  if (!source) return {};
  TZipArchive zip(*source, budget);
  zip.Open();  // a failure leaves no members: nothing is unpacked and no file is found
  const std::u16string folder = MakeTempFolder(tempDir);
  if (folder.empty()) return {};
  ExtractAll(zip, folder, budget);
  std::u16string text;
  const std::u16string candidates[] = {u"content.xml", u"document.xml",
                                       std::u16string(u"word") + extractfs::kPathDelim + u"document.xml"};
  for (const auto& rel : candidates) {
    const std::u16string file = folder + rel;
    if (!extractfs::FileExists(file)) continue;
    text = MarkupToText(LoadUnpacked(file), PerFileSeconds());
    if (!text.empty()) break;
  }
  DeleteTempFolder(folder, tempDir);
  return text;
}

// The extension rule of the EPUB reader: from the last "." of the member's file name, trimmed,
// cut before the first space; it qualifies when it contains "htm" in any case.
bool IsHtmlMember(std::u16string_view name) {
  const size_t slash = name.find_last_of(u"/\\");
  const std::u16string_view file = slash == std::u16string_view::npos ? name : name.substr(slash + 1);
  const size_t dot = file.rfind(u'.');
  if (dot == std::u16string_view::npos) return false;
  // For example, "OEBPS/ch1.XHTML" gives ".XHTML", which holds "htm" once lower-cased; "a.html x"
  // is cut to ".html"; a name without a dot never qualifies.
  std::u16string_view ext = TrimView(file.substr(dot));
  const size_t space = ext.find(u' ');
  if (space != std::u16string_view::npos) ext = ext.substr(0, space);
  return LowerCaseText(ext).find(u"htm") != std::u16string::npos;
}

bool UnderOebps(std::u16string_view name) {
  if (name.size() < 6) return false;
  // Only the first five characters are lower-cased, and a separator must follow them, so
  // "oebpsx/a" and a bare "OEBPS" do not count.
  return LowerCaseText(name.substr(0, 5)) == u"oebps" && (name[5] == u'/' || name[5] == u'\\');
}

}  // namespace

TReadBudget PerFileBudget() { return TReadBudget::ForSeconds(PerFileSeconds(), &SearchGlobals().AbortLevel); }

std::u16string FileExtensionOf(std::u16string_view path) {
  const size_t slash = path.find_last_of(u"\\/");
  const std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind(u'.');
  // A dot at the start of the name, as in ".profile", gives no extension. "C:\docs\Report.DOCX"
  // gives "docx".
  if (dot == std::u16string_view::npos || dot == 0) return {};
  return LowerTrim(name.substr(dot + 1));
}

// For example, "*.txt; .doc,pdf" splits at ";" into "*.txt", trimmed and stripped to "txt". The
// rest becomes ".doc,pdf", which splits at "," into "doc", and the tail "pdf" is added when the
// scan reaches the end.
TFastStringList SplitExtensionList(std::u16string_view text) {
  constexpr int kMaxSteps = 666;
  TFastStringList out(true);
  auto add = [&out](std::u16string_view item) {
    item = TrimView(item);
    while (!item.empty() && (item.front() == u'*' || item.front() == u'.')) item.remove_prefix(1);
    if (!item.empty()) out.Add(item);
  };
  std::u16string_view rest = TrimView(text);
  size_t i = 1;  // the first character of the whole text is never a separator
  int steps = 0;
  while (true) {
    if (i >= rest.size()) {
      add(rest);
      break;
    }
    // Past kMaxSteps the loop stops without adding the unscanned rest, so an overlong list is cut
    // short.
    if (++steps > kMaxSteps) break;
    if (IsExtensionSeparator(rest[i])) {
      add(rest.substr(0, i));
      rest = TrimView(rest.substr(i + 1));
      i = 0;
      if (++steps > kMaxSteps) break;
      continue;
    }
    ++i;
  }
  return out;
}

// A hit returns the stored text without looking at the file again. The lock is released during the
// read, so two threads may load the same path and the last one to finish fills the cache.
std::u16string LoadTextFileCached(const std::u16string& path) {
  TLoaderCache& cache = LoaderCache();
  {
    std::lock_guard<std::mutex> guard(cache.Lock);
    if (cache.Set && cache.Path == path) return cache.Text;
  }
  // Only paths that pass IsLoaderPath and exist are read; everything else gives empty text and
  // leaves the cache as it is.
  if (!extractfs::IsLoaderPath(path) || !extractfs::FileExists(path)) return {};
  const auto bytes = platform::ReadWholeFile(path, LoaderCap());
  if (!bytes) return {};
  std::u16string text = DecodeTextBytes(*bytes);
  std::lock_guard<std::mutex> guard(cache.Lock);
  cache.Set = true;
  cache.Path = path;
  cache.Text = text;
  return text;
}

// Decodes into FText and returns a span over it, which stays valid only until the next Load or
// Release. A failed read or an empty file gives an empty span.
std::span<char16_t> TTextBuffer::Load(const std::u16string& path) {
  // No existence test first: opening the file answers that as well, with one look-up less.
  if (!extractfs::IsLoaderPath(path)) return {};
  const std::optional<size_t> n = platform::ReadWholeFileInto(path, LoaderCap(), FBytes);
  if (!n || *n == 0) return {};
  char16_t* text = FText.Reserve(*n);
  return {text, DecodeTextBytesInto(std::span<const uint8_t>(FBytes.Data(), *n), text)};
}

// FText is shrunk to half of kKeepBytes because each char16_t takes two bytes.
void TTextBuffer::Release() {
  FBytes.Shrink(kKeepBytes);
  FText.Shrink(kKeepBytes / 2);
}

// shrink_to_fit releases the cached text's memory rather than only emptying it.
void ClearTextFileCache() {
  TLoaderCache& cache = LoaderCache();
  std::lock_guard<std::mutex> guard(cache.Lock);
  cache.Set = false;
  cache.Path.clear();
  cache.Path.shrink_to_fit();
  cache.Text.clear();
  cache.Text.shrink_to_fit();
}

std::u16string MarkupToText(std::u16string_view text) { return MarkupToText(text, PerFileSeconds()); }

std::u16string GetDocxOdtText(const std::u16string& path, const TReadBudget& budget) {
  // The format is chosen by the path's ending alone, compared without case; other paths give empty
  // text.
  if (!EndsWithNoCase(path, u".docx") && !EndsWithNoCase(path, u".odt")) return {};
  const std::u16string tempDir = SearchGlobals().TempDir();
  if (tempDir.empty()) return {};
  std::u16string text = DocxOdtByEntry(path, tempDir, budget);
  // The full extraction runs only when the single-member pass found no text and the budget still
  // has room.
  if (text.empty() && !budget.Exhausted()) text = DocxOdtExtractAll(path, tempDir, budget);
  return text;
}

std::u16string GetEpubText(const std::u16string& path, const TReadBudget& budget) {
  if (!EndsWithNoCase(path, u".epub")) return {};
  const std::u16string tempDir = SearchGlobals().TempDir();
  if (tempDir.empty()) return {};
  const auto source = platform::OpenFileSource(path);
  if (!source) return {};
  TZipArchive zip(*source, budget);
  if (!zip.Open()) return {};
  const std::u16string folder = MakeTempFolder(tempDir);
  if (folder.empty()) return {};
  const auto written = ExtractAll(zip, folder, budget);

  // The book's pages normally live under "OEBPS/"; books laid out otherwise ("OPS/", "EPUB/",
  // the root) would give no text at all, so then every HTML member counts.
  bool anyUnderOebps = false;
  // The first pass only finds out whether any HTML page lies under OEBPS; the second pass uses
  // that to choose which members count.
  for (const auto& [index, file] : written)
    if (UnderOebps(zip.Entries()[index].Name) && IsHtmlMember(zip.Entries()[index].Name)) anyUnderOebps = true;

  std::u16string result;
  for (const auto& [index, file] : written) {
    platform::YieldThread();
    const std::u16string& name = zip.Entries()[index].Name;
    if (!IsHtmlMember(name) || (anyUnderOebps && !UnderOebps(name))) continue;
    // A space in front of each page keeps the last word of one page from joining the first word of
    // the next.
    result.push_back(u' ');
    result += MarkupToText(LoadUnpacked(file), PerFileSeconds());
  }
  DeleteTempFolder(folder, tempDir);
  return result;
}

std::vector<std::u16string> ExtractZipToFolder(const std::u16string& zipPath, const std::u16string& folder,
                                               const TReadBudget& budget) {
  std::vector<std::u16string> files;
  const auto source = platform::OpenFileSource(zipPath);
  // The folder must end with the path delimiter because ExtractAll appends member paths to it
  // directly.
  if (!source || folder.empty() || folder.back() != extractfs::kPathDelim) return files;
  TZipArchive zip(*source, budget);
  if (!zip.Open()) return files;
  // Only members that were written are returned; skipped or failed members leave no entry.
  for (auto& [index, file] : ExtractAll(zip, folder, budget)) files.push_back(std::move(file));
  return files;
}

std::vector<std::u16string> GetZipFileNames(const std::u16string& path, const TReadBudget& budget) {
  std::vector<std::u16string> names;
  const auto source = platform::OpenFileSource(path);
  if (!source) return names;
  TZipArchive zip(*source, budget);
  if (!zip.Open()) return names;
  names.reserve(zip.Entries().size());
  for (const TZipEntry& e : zip.Entries()) {
    names.push_back(e.Name);
    // Yields after every 100 names so that a large archive does not hold the thread for long.
    if (names.size() % 100 == 0) platform::YieldThread();
  }
  return names;
}

std::vector<std::u16string> GetRarFileNames(const std::u16string& path, const TReadBudget& budget) {
  std::vector<std::u16string> names;
  std::u16string error;
  TRarReader::GetFileNames(path, names, error, budget);
  // Any reported error discards the names gathered so far.
  if (!error.empty()) names.clear();
  return names;
}

}  // namespace lw
