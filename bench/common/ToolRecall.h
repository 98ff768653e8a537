// What the text benchmarks share (native builds only): reading a corpus file, running a
// reference tool through the shell, and the word recall of our text against the tool's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace lw::bench {

// The whole file; empty when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);

// `s` in single quotes for the shell, single quotes inside it escaped.
std::string ShellQuote(const std::string& s);
// The standard output of `command` run through the shell; empty when it cannot be started.
std::string RunCapture(const std::string& command);
// User and system CPU seconds of all waited-for child processes so far (getrusage).
double ChildrenCpuSeconds();

using TWordSet = std::unordered_set<std::u16string>;
// The distinct words of a text: runs of 3 or more letters, lower-cased through the case map.
TWordSet WordSet(std::u16string_view text);

// How many reference words our text has as words of its own (AsWord), and how many it has
// anywhere in its letters (Found: what the search's substring match sees, since an extractor
// without layout may glue words that the producer separated by position alone).
struct TRecall {
  size_t Words = 0, AsWord = 0, Found = 0;

  TRecall& operator+=(const TRecall& other) {
    Words += other.Words;
    AsWord += other.AsWord;
    Found += other.Found;
    return *this;
  }
  // Shares in percent; 100 when there are no reference words.
  double WordPercent() const { return Words == 0 ? 100.0 : 100.0 * static_cast<double>(AsWord) / Words; }
  double FoundPercent() const { return Words == 0 ? 100.0 : 100.0 * static_cast<double>(Found) / Words; }
};
TRecall Recall(const TWordSet& reference, std::u16string_view ours);

}  // namespace lw::bench
