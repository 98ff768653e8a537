// lw_pack_translations <data/translations folder> <output .cpp> [--allow-english-fallback]
// Checks the translation sources against English and writes the compiled source of the built-in
// translation data (app/settings/BuiltinTranslationDataUnit.cpp). The output file is rewritten only when
// its content changes. Without the flag a language without its source file is an error; with it
// the language's section carries the English texts and is named in the output's header.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>

#include "TranslationSources.h"
#include "engine/FastStringCaseUtils.h"

int main(int argc, char** argv) {
  bool fallback = false;
  const char* args[2] = {nullptr, nullptr};
  int n = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--allow-english-fallback") == 0)
      fallback = true;
    else if (n < 2)
      args[n++] = argv[i];
    else
      n = 3;
  }
  if (n != 2) {
    std::fprintf(stderr, "usage: %s <translations folder> <output .cpp> [--allow-english-fallback]\n", argv[0]);
    return 2;
  }
  try {
    lw::InitCaseMaps();
    const lw::tools::TPackedTranslations packed = lw::tools::PackTranslationSources(args[0], fallback);
    if (!packed.Errors.empty()) {
      for (const std::string& e : packed.Errors) std::fprintf(stderr, "%s\n", e.c_str());
      std::fprintf(stderr, "%zu problems; nothing written\n", packed.Errors.size());
      return 1;
    }
    const std::string source = lw::tools::WriteBuiltinDataSource(packed);
    std::string old;
    if (std::ifstream in(args[1], std::ios::binary); in) {
      std::ostringstream s;
      s << in.rdbuf();
      old = s.str();
    }
    if (old != source) {
      std::ofstream out(args[1], std::ios::binary | std::ios::trunc);
      out << source;
      if (!out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", args[1]);
        return 1;
      }
    }
    std::printf("%zu entries per section, %zu bytes of text%s", packed.KeyCount, packed.Text.size(),
                old == source ? ", output unchanged\n" : "\n");
    for (const std::string& name : packed.EnglishFallbacks) std::printf("English texts for %s\n", name.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
