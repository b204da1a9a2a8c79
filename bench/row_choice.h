#pragma once
// The rows a window bench runs and how long each may take, chosen by
// environment variables named after the bench (LUMIRA_OPEN_BENCH_KINDS,
// ..._COUNTS, ..._LIMIT), so that a row can be profiled on its own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumira::bench {

// A row's n for the largest project allowed.
constexpr int kLargest = -1;

class TRowChoice {
public:
  // `prefix`: the variables' common start, "LUMIRA_OPEN_BENCH".
  explicit TRowChoice(std::string prefix) : prefix_(std::move(prefix)) {}

  // The variable prefix_`suffix`, or none.
  std::optional<std::string> Variable(std::string_view suffix) const;
  // The full name of prefix_`suffix`.
  std::string Name(std::string_view suffix) const;

  // ..._KINDS, when set, names the kinds to run: those whose name it holds.
  bool Chosen(std::string_view kind) const;
  // The counts of objects added: 1,000 and 10,000, then the largest allowed;
  // or those ..._COUNTS lists ("1000 3000", "bound" for the largest), and no
  // more.
  std::vector<int> Counts() const;
  // ..._`suffix` in seconds, `otherwise` when unset.
  double Seconds(std::string_view suffix, double otherwise) const;

private:
  std::string prefix_;
};

}  // namespace lumira::bench
