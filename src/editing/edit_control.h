#pragma once
// The part of an edit control the numeric helpers need: its text.

#include <string>
#include <vector>

namespace lumira {

class IEditControl {
public:
  virtual ~IEditControl() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

// Headless edit: holds a text and records every text written to it.
class TTextEdit final : public IEditControl {
public:
  explicit TTextEdit(std::string text = {}) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override {
    text_ = text;
    writes_.push_back(text);
  }
  const std::vector<std::string>& Writes() const { return writes_; }

private:
  std::string text_;
  std::vector<std::string> writes_;
};

}  // namespace lumira
