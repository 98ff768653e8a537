/*
 * Implements the shared benchmark helpers: commands are quoted with ShellQuote, run through popen
 * by RunCapture and costed from the children's rusage, while WordSet and Recall compare our text
 * with the tool's output word by word.
 */
#include "common/ToolRecall.h"

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/FastStringCaseUtils.h"

namespace lw::bench {

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  // Each quote closes the string, adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string RunCapture(const std::string& command) {
  std::string out;
  FILE* f = popen(command.c_str(), "r");
  if (f == nullptr) return out;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  // pclose waits for the child, which is what lets ChildrenCpuSeconds count its time.
  pclose(f);
  return out;
}

double ChildrenCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  // Microseconds are summed before scaling; e.g. 1 s 600000 µs user plus 0 s 500000 µs system
  // gives 2.1.
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

TWordSet WordSet(std::u16string_view text) {
  TWordSet words;
  std::u16string w;
  auto flush = [&] {
    // Shorter runs are dropped, so "is" never counts.
    if (w.size() >= 3) words.insert(w);
    w.clear();
  };
  for (char16_t c : text) {
    if (IsLetter(c))
      w.push_back(LowerCaseMap[c]);
    else
      flush();
  }
  flush();
  return words;
}

TRecall Recall(const TWordSet& reference, std::u16string_view ours) {
  const TWordSet ourWords = WordSet(ours);
  // Letters lower-cased, everything else a space: a reference word (letters only) is found
  // wherever our text has the same letters in a row.
  std::u16string letters(ours);
  for (char16_t& c : letters) c = IsLetter(c) ? LowerCaseMap[c] : u' ';
  TRecall r;
  r.Words = reference.size();
  for (const std::u16string& word : reference) {
    if (ourWords.count(word) != 0) {
      ++r.AsWord;
      ++r.Found;
    } else if (letters.find(word) != std::u16string::npos) {
      ++r.Found;
    }
  }
  return r;
}

}  // namespace lw::bench
