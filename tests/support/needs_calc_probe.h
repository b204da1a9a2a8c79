#pragma once
// Counts the changes published on a document that the results' listener
// answers by marking the render button: a test of an edit sees the button
// marked the way the program marks it, from the change channel.

#include "document/project_document.h"
#include "results/results_listener.h"

namespace lumira::test {

class TNeedsCalcProbe {
public:
  explicit TNeedsCalcProbe(TProjectDocument& document)
      : subscription_(document.Subscribe([this](const TChange& change) {
          if (ReactionTo(change).NeedsCalc) ++marks_;
        })) {}
  int Marks() const { return marks_; }

private:
  int marks_ = 0;
  TSubscription subscription_;
};

}  // namespace lumira::test
