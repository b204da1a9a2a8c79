#pragma once
// What the model and the engine ask of the main window: the progress bar
// and the status label it hands to the project. The engine writes them only
// from calls queued to the interface thread. The window's handlers of the
// project's events are plain std::function callbacks on the project.

#include <string>

namespace lumira {

class TControl3D;

class IProgressBar {
public:
  virtual ~IProgressBar() = default;
  virtual int Max() const = 0;
  virtual void SetMax(int value) = 0;
  virtual int Value() const = 0;
  virtual void SetValue(int value) = 0;
  virtual void SetStyleName(const std::string& value) = 0;
};

class IStatusLabel {
public:
  virtual ~IStatusLabel() = default;
  virtual void SetText(const std::string& value) = 0;
};

}  // namespace lumira
