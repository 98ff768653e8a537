// The build-time maker of the built-in lemma data: its filtering rules, and that what it writes is
// what the lemmatizer unpacks.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "CreateBuiltinData.h"
#include "engine/LemmatizeData.h"
#include "support/TestSupport.h"
#include "support/U16.h"

namespace lw::lemmas {
namespace {

// One line per rule; only the pairs marked "taken" survive.
const char kInput[] =
    "Run,Running\n"              // taken, lower-cased: running -> run
    "  go , went  \n"            // taken, each part trimmed: went -> go
    "mouse,mice,of mice\n"       // taken: only the first comma splits, the form keeps the rest
    "hong kong,hongkong\n"       // taken: spaces in the lemma become hyphens
    "cat,cats\r\n"               // taken: a CRLF line ending is trimmed off
    "it's,its\n"                 // apostrophe
    "\"quote\",quoted\n"         // double quote
    "under_score,underscores\n"  // underscore
    "wow!,wows\n"                // exclamation mark
    "what?,whats\n"              // question mark
    "two  spaces,twospaces\n"    // two spaces
    "tab\tbed,tabbed\n"          // tab
    "no comma here\n"            // no comma
    "runner,running\n"           // a word form seen before
    ",empty\n"                   // empty lemma
    "empty,\n"                   // empty word form
    "same,same\n"                // word form equal to its lemma
    "the,thee\n"                 // dropped word as lemma
    "other,the\n"                // dropped word as word form
    "an,ans\n"                   // dropped word as lemma
    "later,same\n"               // taken: 'same' was skipped above, so it was not seen
    "\n"
    "ÄPFEL,ÄPFELN\n";  // taken: lower-cased beyond ASCII

TEST(CreateBuiltinData, AppliesTheFilteringRules) {
  const TLemmaPairs pairs = ParseLemmaLines(kInput);
  const std::vector<std::pair<std::u16string, std::u16string>> expected = {
      {u"running", u"run"}, {u"went", u"go"},    {u"mice,of mice", u"mouse"}, {u"hongkong", u"hong-kong"},
      {u"cats", u"cat"},    {u"same", u"later"}, {u"äpfeln", u"äpfel"}};
  ASSERT_EQ(pairs.Output.size(), pairs.Input.size());
  ASSERT_EQ(pairs.Input.size(), expected.size()) << [&] {
    std::string all;
    for (size_t i = 0; i < pairs.Input.size(); ++i)
      all += test::N(pairs.Input[i]) + "->" + test::N(pairs.Output[i]) + " ";
    return all;
  }();
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(pairs.Input[i], expected[i].first) << i;
    EXPECT_EQ(pairs.Output[i], expected[i].second) << i;
  }
  EXPECT_TRUE(ParseLemmaLines("").Input.empty());
}

// The bytes of the array in a written data source ("0x78,0xda,...").
std::vector<unsigned char> PackedBytes(const std::string& source) {
  std::vector<unsigned char> bytes;
  for (size_t at = source.find("0x"); at != std::string::npos; at = source.find("0x", at + 4)) {
    bytes.push_back(static_cast<unsigned char>(std::stoi(source.substr(at + 2, 2), nullptr, 16)));
  }
  return bytes;
}

// The value of "name = 123;" in a written data source, or 0.
size_t DeclaredNumber(const std::string& source, const std::string& name) {
  const size_t at = source.find(name + " = ");
  EXPECT_NE(at, std::string::npos) << name;
  return at == std::string::npos ? 0 : std::stoul(source.substr(at + name.size() + 3));
}

TEST(CreateBuiltinData, WritesASourceTheLemmatizerUnpacks) {
  test::ScratchDir dir("lemma-tool");
  const auto input = dir.Path() / "pairs.txt";
  test::WriteFileBytes(input, kInput);

  EXPECT_EQ(CreateBuiltinData(input), 7u);
  const auto written = test::ReadFileBytes(dir.Path() / "pairs.txt.output");  // default name
  const std::string source(written.begin(), written.end());
  ASSERT_FALSE(source.empty());

  const auto bytes = PackedBytes(source);
  EXPECT_EQ(DeclaredNumber(source, "kLemDataCount"), 7u);
  EXPECT_NE(source.find("kLemDataPacked[" + std::to_string(bytes.size()) + "]"), std::string::npos);
  TLemmaData data;
  ASSERT_TRUE(UnpackLemmaData(bytes.data(), bytes.size(), DeclaredNumber(source, "kLemDataUnpackedSize"), 7, data));
  const TLemmaPairs pairs = ParseLemmaLines(kInput);
  ASSERT_EQ(data.Input.size(), pairs.Input.size());
  for (size_t i = 0; i < pairs.Input.size(); ++i) {
    EXPECT_EQ(data.Input[i], pairs.Input[i]);
    EXPECT_EQ(data.Output[i], pairs.Output[i]);
  }

  // An explicit output name is used as given.
  EXPECT_EQ(CreateBuiltinData(input, dir.Path() / "Data.inc"), 7u);
  EXPECT_EQ(test::ReadFileBytes(dir.Path() / "Data.inc"), written);
}

TEST(CreateBuiltinData, ReportsFilesItCannotUse) {
  test::ScratchDir dir("lemma-tool-errors");
  EXPECT_THROW(CreateBuiltinData(dir.Path() / "missing.txt"), std::runtime_error);
  test::WriteFileBytes(dir.Path() / "pairs.txt", kInput);
  EXPECT_THROW(CreateBuiltinData(dir.Path() / "pairs.txt", dir.Path() / "no-such-folder" / "x.inc"),
               std::runtime_error);
}

TEST(CreateBuiltinData, PacksFormsAgainstTheFormBefore) {
  TLemmaPairs pairs;
  pairs.Input = {u"running", u"runs", std::u16string(kMaxPackedCount, u'x'), std::u16string(kMaxPackedCount + 9, u'x')};
  pairs.Output = {u"run", u"run", u"y", std::u16string(9, u'x') + u"y"};
  // The shared start is capped at the largest count; what a count cannot hold is written out.
  EXPECT_EQ(PackLemmaPairs(pairs),
            "0running\t4\n"
            "3s\t1\n"
            "0" +
                std::string(kMaxPackedCount, 'x') + "\t" + char('0' + kMaxPackedCount) + "y\n" +
                char('0' + kMaxPackedCount) + std::string(9, 'x') + "\t" + char('0' + kMaxPackedCount) + "y\n");
  // A lemma that differs from its form in more final units than a count holds cannot be packed.
  pairs.Input.push_back(std::u16string(kMaxPackedCount + 1, u'z'));
  pairs.Output.push_back(u"y");
  EXPECT_THROW(PackLemmaPairs(pairs), std::runtime_error);
}

TEST(CreateBuiltinData, NeverCutsACharacterOfTwoUnits) {
  // 'a😀' and 'a😁' share 'a' and the first unit of their emoji; the counts stop before it.
  TLemmaPairs pairs;
  pairs.Input = {u"a\U0001F600", u"a\U0001F601"};
  pairs.Output = {u"a\U0001F601", u"b"};
  EXPECT_EQ(PackLemmaPairs(pairs),
            "0a\xf0\x9f\x98\x80\t2\xf0\x9f\x98\x81\n"
            "1\xf0\x9f\x98\x81\t3b\n");
}

}  // namespace
}  // namespace lw::lemmas
