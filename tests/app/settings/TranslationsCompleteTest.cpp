// Every interface language has its own source file: the built-in data then needs no English
// stand-in sections. Fails, naming the languages, while any file is missing.
#include <gtest/gtest.h>

#include <string>

#include "TranslationSources.h"
#include "support/TestSupport.h"

namespace lw::tools {
namespace {

TEST(TranslationCompleteness, EveryLanguageHasItsSourceFile) {
  const TPackedTranslations packed =
      PackTranslationSources(test::SourcePath("data/translations"), /*allowEnglishFallback=*/false);
  std::string problems;
  for (const std::string& e : packed.Errors) problems += e + "\n";
  EXPECT_TRUE(packed.Errors.empty()) << packed.Errors.size() << " problems:\n" << problems;
  EXPECT_TRUE(packed.EnglishFallbacks.empty());
}

}  // namespace
}  // namespace lw::tools
