#pragma once
// TExtProcessSelector: keeps a source row's external-process selector in
// step with the project: its items are the document's process names (item
// 0 the bypass process), refilled whenever the names are published, and
// its index the NumberID of the cabinet's process, shown again when the
// names are published or the cabinet's process changes. The selector's
// change handler does not act meanwhile (DisableOnChange).
//
// A row with an "ExtProcessComboBox" makes one in its constructor, and
// tells it when its cabinet is another:
//   selector_ = std::make_unique<TExtProcessSelector>(context.Document, *this,
//       "ExtProcessComboBox", [this] { return cabinet_; });
//   cabinet_ = cabinet; selector_->Follow();

#include <functional>
#include <string>

#include "platform/scene3d/notifier.h"

namespace lumira {

class TCabinet;
class TFramePresenter;
class TProjectDocument;

class TExtProcessSelector {
public:
  // Fills the selector at once. `cabinet` may give null (no index then).
  TExtProcessSelector(TProjectDocument& document, TFramePresenter& frame, std::string control,
                      std::function<const TCabinet*()> cabinet);

  void Refill();
  void ShowProcess();
  // Follows the changes of the cabinet `cabinet` gives now.
  void Follow();

private:
  TProjectDocument& document_;
  TFramePresenter& frame_;
  std::string control_;
  std::function<const TCabinet*()> cabinet_;
  const TCabinet* followed_ = nullptr;
  TSubscription names_;
  TSubscription process_;
};

}  // namespace lumira
