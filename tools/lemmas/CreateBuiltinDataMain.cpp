// lw_create_builtin_data <lemma-pairs.txt> [output]
// Writes the compiled source of the built-in lemma data (to the input name + ".output" when no
// output is given) and prints the number of pairs.
#include <cstdio>
#include <exception>

#include "CreateBuiltinData.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s <lemma,word form lines> [output]\n", argv[0]);
    return 2;
  }
  try {
    const size_t count = lw::lemmas::CreateBuiltinData(argv[1], argc == 3 ? argv[2] : "");
    std::printf("%zu pairs\n", count);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
