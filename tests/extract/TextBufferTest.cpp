// A text file judged while it is read, piece by piece, against the same file loaded whole and
// queried: random texts, encodings and term sets with small pieces (many borders), then the
// content test on files larger than a piece, whose terms lie far apart or across a border.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/SearchEngine.h"
#include "extract/CommonCore.h"
#include "extract/ExtractTestSupport.h"
#include "platform/Platform.h"
#include "platform/Unicode.h"
#include "platform/Utf.h"

namespace lw {
namespace {

namespace fs = std::filesystem;
using test::P;

std::unique_ptr<TSearchEngine> Engine(std::vector<std::u16string> terms, std::vector<std::u16string> ignore = {},
                                      bool orMode = true, int proximity = 0, bool ignoreAccents = false) {
  return std::make_unique<TSearchEngine>(std::move(terms), std::move(ignore), orMode, proximity, false, ignoreAccents,
                                         false, false, false);
}

std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : text) {
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

class TextBufferTest : public testing::Test {
 protected:
  void TearDown() override { SearchGlobals().MaxDocSize = TSearchGlobals::kDefaultMaxDocSize; }

  std::u16string Write(const std::string& name, const std::string& bytes) {
    const fs::path p = FTemp.Root() / name;
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    return P(p);
  }

  // The verdict on the file loaded whole.
  TMatchKind Whole(const std::u16string& path, TSearchEngine& engine) {
    const std::span<char16_t> text = FBuffer.Load(path);
    return engine.Query(std::u16string_view(text.data(), text.size()), qdtText);
  }

  // The content test as the walker runs it.
  bool Content(const std::u16string& path, TSearchEngine& engine) {
    TContentTestContext ctx;
    ctx.SearchInsideFiles = {sifText};
    ctx.SearchInsideFilesExts = &FExts;
    ctx.SearchEngine = &engine;
    ctx.StartTime = platform::TickCount64();
    ctx.TextBuffer = &FBuffer;
    return SearchInsideFile(ctx, path, u"txt");
  }

  test::TTempDirScope FTemp{"textbuffer"};
  TTextBuffer FBuffer;
  TFastStringList FExts = SplitExtensionList(u"txt");
};

TEST_F(TextBufferTest, PiecesGiveTheVerdictOfTheWholeText) {
  // Words with sequences of every UTF-8 length, a surrogate pair and case forms; terms are words
  // or cuts of the text itself (so that many are found, anywhere, also across borders).
  const std::u16string kWords[] = {u"needle", u"Nädel", u"NÄDEL", u"5 €",   u"😀", u"x😀y", u"straße",
                                   u"ab",     u" ",     u"\n",    u"lorem", u"a", u"é",   u"ipsum"};
  std::mt19937 rng(1416);
  std::uniform_int_distribution<int> pick(0, 99), tokens(0, 220), termCount(1, 10), cut(2, 8), step(32, 96);
  size_t hits = 0, misses = 0, ignored = 0;
  for (int round = 0; round < 600; ++round) {
    std::u16string text;
    const int n = tokens(rng);
    for (int i = 0; i < n; ++i) text += kWords[pick(rng) % std::size(kWords)];
    std::string bytes = Utf16ToUtf8(text);
    const int encoding = pick(rng) % 6;
    if (encoding == 2) bytes = "\xEF\xBB\xBF" + bytes;
    if (encoding == 3 || encoding == 4) bytes = Utf16Bytes(text, encoding == 4);
    if (encoding == 5) bytes.insert(bytes.begin() + static_cast<ptrdiff_t>(pick(rng) * bytes.size() / 100), '\xE9');

    std::vector<std::u16string> terms, ignore;
    const int count = termCount(rng);
    for (int i = 0; i < count; ++i) {
      std::u16string term;
      const int kind = pick(rng);
      if (kind < 20) {
        term = kind % 2 ? u"qzx€" : u"needles";  // mostly absent
      } else if (kind < 60 && text.size() > 8) {
        const size_t len = static_cast<size_t>(cut(rng));
        term = text.substr(static_cast<size_t>(pick(rng)) * (text.size() - len) / 100, len);
      } else {
        term = kWords[pick(rng) % std::size(kWords)];
      }
      (i > 0 && pick(rng) < 15 ? ignore : terms).push_back(term);
    }
    const std::unique_ptr<TSearchEngine> engine = Engine(terms, ignore, pick(rng) < 50);
    ASSERT_TRUE(engine->JudgesTextInPieces());

    const std::u16string path = Write("random.txt", bytes);
    const TMatchKind want = Whole(path, *engine);
    const size_t pieceBytes = static_cast<size_t>(step(rng));
    const std::optional<TMatchKind> got = FBuffer.JudgeInPieces(path, *engine, pieceBytes);
    ASSERT_TRUE(got.has_value());
    ASSERT_EQ(*got, want) << "round " << round << ", encoding " << encoding << ", pieces of " << pieceBytes;
    (want == Match_Search ? hits : want == Match_Ignore ? ignored : misses)++;
  }
  EXPECT_GT(hits, 150u);
  EXPECT_GT(misses, 100u);
  EXPECT_GT(ignored, 20u);
}

TEST_F(TextBufferTest, TermsAcrossEveryBorderPosition) {
  // Each term in turn starts at every byte from before the first border to past the second, so
  // that every one of its bytes and sequences is cut once.
  const std::u16string kTerms[] = {u"needle", u"näh€😀z"};
  constexpr size_t kPiece = 32;
  for (const std::u16string& term : kTerms) {
    const std::unique_ptr<TSearchEngine> engine = Engine({term});
    for (size_t at = 0; at < 3 * kPiece; ++at) {
      const std::u16string path = Write("border.txt", std::string(at, 'x') + Utf16ToUtf8(term) + "yyyy");
      EXPECT_EQ(FBuffer.JudgeInPieces(path, *engine, kPiece), Match_Search) << "at " << at;
    }
  }
}

TEST_F(TextBufferTest, ContentTestKeepsWholeFileSemanticsOnLargeFiles) {
  SearchGlobals().MaxDocSize = 100u << 20;
  // Far beyond one piece; "alpha" first, "omega" last, a term pair across the first border.
  const size_t size = 3 * TTextBuffer::kPieceBytes;
  std::string filler;
  while (filler.size() < size) filler += "lorem ipsum dolor sit amet ";
  std::string bytes = "alpha " + filler + " omega";
  bytes.replace(TTextBuffer::kPieceBytes - 4, 11, "gamma delta");
  const std::u16string path = Write("large.txt", bytes);

  struct TCase {
    std::vector<std::u16string> Terms, Ignore;
    bool Or = true;
    bool Hit;
  };
  const TCase cases[] = {
      {{u"alpha", u"omega"}, {}, false, true},    // AND: found in the first and the last piece
      {{u"alpha", u"absent"}, {}, false, false},  // AND: one missing
      {{u"alpha"}, {u"omega"}, true, false},      // an ignore term at the very end
      {{u"gamma delta"}, {}, true, true},         // across the first border
      {{u"Ālpha"}, {}, true, false},              // accents kept ...
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Terms[0]));
    const std::unique_ptr<TSearchEngine> engine = Engine(c.Terms, c.Ignore, c.Or);
    EXPECT_EQ(Content(path, *engine), c.Hit);
    EXPECT_EQ(Whole(path, *engine) == Match_Search, c.Hit);
  }
  // ... and folded when asked: options that rewrite the text or look at it whole read it whole.
  const std::unique_ptr<TSearchEngine> folding = Engine({u"Ālpha"}, {}, true, 0, true);
  EXPECT_FALSE(folding->JudgesTextInPieces());
  EXPECT_FALSE(FBuffer.JudgeInPieces(path, *folding).has_value());
  EXPECT_TRUE(Content(path, *folding));
  // Proximity looks at the whole text: never in pieces, and the same verdict as the text whole.
  for (const auto& terms : {std::vector<std::u16string>{u"gamma", u"delta"}, {u"alpha", u"omega"}, {u"alpha", u"x"}}) {
    const std::unique_ptr<TSearchEngine> near = Engine(terms, {}, false, 1);
    EXPECT_FALSE(near->JudgesTextInPieces());
    EXPECT_EQ(Content(path, *near), Whole(path, *near) == Match_Search);
  }
  EXPECT_FALSE(Engine({u"/gam+a/"})->JudgesTextInPieces());
}

TEST_F(TextBufferTest, LateStrayByteReadsTheWholeFileInTheCodePage) {
  // "café" in UTF-8 in the first piece, a byte that is no UTF-8 in the last: the file is ANSI,
  // so "café" is not in it, but what its bytes read as in the code page is. The reader must
  // not keep what it found in the first piece.
  if (platform::AnsiByteTable() == nullptr) GTEST_SKIP() << "multi-byte ANSI code page";
  SearchGlobals().MaxDocSize = 100u << 20;
  std::string bytes = "caf\xC3\xA9 " + std::string(2 * TTextBuffer::kPieceBytes, 'x') + " \xE9t\xE9";
  const std::u16string path = Write("late.txt", bytes);
  const std::string cafe = "caf\xC3\xA9";
  const std::u16string inCodePage =
      platform::DecodeAnsi(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(cafe.data()), cafe.size()));
  // Found in the first piece, which decides nothing while the file may still turn out ANSI.
  EXPECT_FALSE(Content(path, *Engine({u"café"})));
  EXPECT_TRUE(Content(path, *Engine({inCodePage})));
}

}  // namespace
}  // namespace lw
