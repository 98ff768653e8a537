// The content test itself, and the two readers that come from other parts of extraction (DOC
// and PDF text); kept apart from the readers in CommonCore.cpp, which need no query engine.
#include <string>

#include "engine/FastStringCaseUtils.h"
#include "engine/SearchEngine.h"
#include "extract/CommonCore.h"
#include "extract/CommonCoreFs.h"
#include "extract/PDFParser.h"
#include "extract/doc.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/Utf.h"

namespace lw {

namespace {

enum class TDocKind { dkNone, dkDocx, dkDoc, dkOdt, dkEpub, dkPdf };

// Documents in the order they are tried; the first whose kind is searched and whose extension
// equals `ext` applies.
TDocKind DocumentKind(TSearchInsideFiles sif, const std::u16string& ext) {
  if (sif.Has(sifDoc) && ext == u"docx") return TDocKind::dkDocx;
  if (sif.Has(sifDoc) && ext == u"doc") return TDocKind::dkDoc;
  if (sif.Has(sifOdt) && ext == u"odt") return TDocKind::dkOdt;
  if (sif.Has(sifEpub) && ext == u"epub") return TDocKind::dkEpub;
  if (sif.Has(sifPdf) && ext == u"pdf") return TDocKind::dkPdf;
  return TDocKind::dkNone;
}

// Exact, case-sensitive, in list order: the walker lower-cases extensions before it asks.
bool InExtensionList(const TFastStringList* list, const std::u16string& ext) {
  if (list == nullptr) return false;
  for (const std::u16string& e : *list)
    if (e == ext) return true;
  return false;
}

std::u16string NoHitKey(uint64_t size, const std::u16string& path) {
  const size_t slash = path.find_last_of(u"\\/");
  const std::u16string_view name =
      slash == std::u16string::npos ? std::u16string_view(path) : std::u16string_view(path).substr(slash + 1);
  return Latin1ToUtf16(std::to_string(size)) + u":" + LowerTrim(name);
}

bool TextMatches(TSearchEngine* engine, std::u16string_view text) {
  return engine != nullptr && engine->Query(text, qdtText) == Match_Search;
}

std::u16string ReadDocument(TDocKind kind, const std::u16string& path, const TReadBudget& budget) {
  switch (kind) {
    case TDocKind::dkDocx:
    case TDocKind::dkOdt:
      return GetDocxOdtText(path, budget);
    case TDocKind::dkDoc:
      return GetDocText(path, budget);
    case TDocKind::dkEpub:
      return GetEpubText(path, budget);
    case TDocKind::dkPdf:
      return GetPdfText(path, budget);
    case TDocKind::dkNone:
      break;
  }
  return {};
}

// The whole file for the DOC and PDF readers, which parse from memory. The content test has
// already refused files above the document size limit; the cap here is for direct callers.
std::optional<std::vector<uint8_t>> ReadDocumentBytes(const std::u16string& path) {
  return platform::ReadWholeFile(path, std::max<uint64_t>(SearchGlobals().MaxDocSize.load(std::memory_order_relaxed),
                                                          TReadBudget::kDefaultMaxUnpackedBytes));
}

}  // namespace

std::u16string GetDocText(const std::u16string& path, const TReadBudget& budget) {
  // The DOC reader hands its text back directly; no temporary file is written for it.
  try {
    const auto bytes = ReadDocumentBytes(path);
    return bytes ? GetDocTextFromBytes(*bytes, budget) : std::u16string();
  } catch (...) {
    return {};
  }
}

std::u16string GetPdfText(const std::u16string& path, const TReadBudget& budget) {
  try {
    const auto bytes = ReadDocumentBytes(path);
    return bytes ? GetPdfTextFromBytes(*bytes, budget) : std::u16string();
  } catch (...) {
    return {};
  }
}

bool SearchInsideFile(TContentTestContext& ctx, const std::u16string& path, const std::u16string& ext,
                      std::optional<uint64_t> listedSize) {
  TSearchGlobals& g = SearchGlobals();
  if (g.Aborted()) return false;
  const uint64_t started = platform::TickCount64();
  // One budget for the whole test: the per-file limit counts from here, whichever reader runs.
  const TReadBudget budget = PerFileBudget();
  const TSearchInsideFiles sif = ctx.SearchInsideFiles;
  bool result = false;
  auto sizeOf = [&] { return listedSize ? *listedSize : extractfs::FileSizeOf(path); };

  try {
    if ((sif.Has(sifZip) && ext == u"zip") || (sif.Has(sifRar) && ext == u"rar")) {
      const uint64_t size = sizeOf();
      if (size == 0 || size > g.MaxZipSize.load(std::memory_order_relaxed)) return false;
      const std::vector<std::u16string> names =
          ext == u"rar" ? GetRarFileNames(path, budget) : GetZipFileNames(path, budget);
      if (names.empty()) return false;
      for (const std::u16string& name : names) {
        if (g.Aborted()) break;
        if (ctx.SearchEngine == nullptr || ctx.SearchEngine->Query(name, qdtFilename) != Match_Search) continue;
        // A match found after the search's or this file's time is up does not count.
        const uint64_t now = platform::TickCount64();
        result = !SecondsLimitExceeded(ctx.StartTime, now, g.MaxSeconds.load(std::memory_order_relaxed)) &&
                 !SecondsLimitExceeded(started, now, g.MaxSecondsPerFile.load(std::memory_order_relaxed));
        break;
      }
    } else if (sif.Has(sifText) && InExtensionList(ctx.SearchInsideFilesExts, ext)) {
      const uint64_t size = sizeOf();
      if (size == 0 || size > g.MaxDocSize.load(std::memory_order_relaxed)) return false;
      // The text is read once, and the pre-test is not asked: its hits are hits of the engine on
      // this very text, which the engine reads whole here.
      TTextBuffer own;
      TTextBuffer& buffer = ctx.TextBuffer != nullptr ? *ctx.TextBuffer : own;
      struct TRelease {
        TTextBuffer& Buffer;
        ~TRelease() { Buffer.Release(); }
      } release{buffer};
      const std::span<char16_t> text = buffer.Load(path);
      result = TextMatches(ctx.SearchEngine, std::u16string_view(text.data(), text.size()));
    } else {
      const TDocKind kind = DocumentKind(sif, ext);
      if (kind == TDocKind::dkNone) return false;
      const uint64_t size = sizeOf();
      if (size == 0 || size > g.MaxDocSize.load(std::memory_order_relaxed)) return false;
      const std::u16string key = NoHitKey(size, path);
      if (ctx.NoHitSearchContent != nullptr && ctx.NoHitSearchContent->Exists(key)) return false;
      if (ctx.RawTextPreTest && ctx.RawTextPreTest(path))
        result = true;
      else
        result = TextMatches(ctx.SearchEngine, ReadDocument(kind, path, budget));
      if (!result && ctx.NoHitSearchContent != nullptr) ctx.NoHitSearchContent->Add(key);
    }
  } catch (...) {
    // A reader's failure is a miss; the walker goes on with the next file.
    result = false;
  }

  if (SecondsLimitExceeded(started, platform::TickCount64(), 1) && ctx.ForceProgressReport) ctx.ForceProgressReport();
  return result;
}

}  // namespace lw
