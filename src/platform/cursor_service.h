#pragma once
// The platform's cursor service: shows a cursor by number. The user
// interface registers its implementation in the service registry; a
// headless program has none unless a test installs the recording double.

#include <cstdint>
#include <vector>

namespace lumira {

// The platform's 16-bit signed cursor numbers.
using TCursor = std::int16_t;

inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

class ICursorService {
public:
  virtual ~ICursorService() = default;
  virtual void SetCursor(TCursor cursor) = 0;
  virtual TCursor GetCursor() = 0;
};

// Shows one of the program's own cursor pictures, by resource number
// (32800 and up). The user interface registers its implementation.
class IProgramCursors {
public:
  virtual ~IProgramCursors() = default;
  virtual void ShowProgramCursor(int resourceId) = 0;
};

// Headless double: records the resource numbers shown.
class RecordingProgramCursors final : public IProgramCursors {
public:
  void ShowProgramCursor(int resourceId) override { shown_.push_back(resourceId); }
  const std::vector<int>& Shown() const { return shown_; }

private:
  std::vector<int> shown_;
};

// Headless double: records every cursor set and answers the last one.
class RecordingCursorService final : public ICursorService {
public:
  void SetCursor(TCursor cursor) override {
    calls_.push_back(cursor);
    current_ = cursor;
  }
  TCursor GetCursor() override { return current_; }

  const std::vector<TCursor>& Calls() const { return calls_; }
  // Scripts what GetCursor answers without recording a call.
  void SetShown(TCursor cursor) { current_ = cursor; }

private:
  std::vector<TCursor> calls_;
  TCursor current_ = crDefault;
};

}  // namespace lumira
