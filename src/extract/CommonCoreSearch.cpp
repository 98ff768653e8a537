// The content test itself, and the two readers that come from other parts of extraction (DOC
// and PDF text); kept apart from the readers in CommonCore.cpp, which need no query engine.
#include <cstring>
#include <memory>
#include <string>

#include "engine/FastStringCaseUtils.h"
#include "engine/SearchEngine.h"
#include "extract/CommonCore.h"
#include "extract/CommonCoreFs.h"
#include "extract/PDFParser.h"
#include "extract/TextDecode.h"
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
  return platform::ReadWholeFile(path, TextLoaderCap());
}

}  // namespace

// Pieces of the file are decoded behind the last units of the piece before, which the engine
// must see again (a term cut by a piece's end is whole in the next piece), and judged in place:
// the memory is the same couple of hundred KB for every file, warm in the cache, where a whole text
// takes fresh memory for its bytes and twice that for its units. A file that is not UTF-8 after
// all is judged again from its start (see TTextPieceDecoder); a verdict decided before it is
// settled stands only when the rest of the file keeps it UTF-8, so the rest is still decoded.
std::optional<TMatchKind> TTextBuffer::JudgeInPieces(const std::u16string& path, TSearchEngine& engine,
                                                     size_t pieceBytes) {
  const size_t overlap = engine.TextPieceOverlap();
  if (!engine.JudgesTextInPieces() || pieceBytes < 16 || overlap > pieceBytes / 4) return std::nullopt;
  if (!extractfs::IsLoaderPath(path)) return Match_None;
  const std::unique_ptr<platform::ISequentialFile> file = platform::OpenSequentialFile(path, TextLoaderCap());
  if (!file) return Match_None;

  // Up to three bytes of a cut sequence wait in front of the next piece.
  constexpr size_t kCarry = 3;
  uint8_t* bytes = FBytes.Reserve(kCarry + pieceBytes);
  char16_t* units = FText.Reserve(overlap + kCarry + pieceBytes);
  const TSearchGlobals& g = SearchGlobals();
  TTextPieceDecoder decoder;
  for (;;) {
    engine.BeginText();
    bool decided = false, restart = false, last = false;
    size_t carried = 0, kept = 0;
    uint64_t total = 0;
    while (!last) {
      if (g.Aborted()) return Match_None;
      const std::optional<size_t> got = file->Read(std::span<uint8_t>(bytes + carried, pieceBytes));
      if (!got) return Match_None;  // as the whole text: a file that cannot be read has none
      last = *got < pieceBytes;
      const size_t avail = carried + *got;
      size_t consumed = 0, written = 0;
      const TTextPieceDecoder::TStatus status =
          decoder.Decode(std::span<const uint8_t>(bytes, avail), last, units + kept, consumed, written);
      if (status == TTextPieceDecoder::TStatus::psWhole) return std::nullopt;
      if (status == TTextPieceDecoder::TStatus::psRestart) {
        if (!file->Rewind()) return Match_None;
        restart = true;
        break;
      }
      total += written;
      if (!decided) decided = engine.FeedText(std::u16string_view(units, kept + written));
      if (decided && decoder.Settled() && total >= 3) break;
      carried = avail - consumed;
      std::memmove(bytes, bytes + consumed, carried);
      const size_t have = kept + written;
      kept = std::min(overlap, have);
      std::memmove(units, units + have - kept, kept * sizeof(char16_t));
    }
    if (!restart) return engine.EndText(total);
  }
}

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
      std::optional<TMatchKind> verdict;
      if (ctx.SearchEngine != nullptr) verdict = buffer.JudgeInPieces(path, *ctx.SearchEngine);
      if (verdict) {
        result = *verdict == Match_Search;
      } else {
        const std::span<char16_t> text = buffer.Load(path);
        result = TextMatches(ctx.SearchEngine, std::u16string_view(text.data(), text.size()));
      }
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
