#pragma once
// What the window's parts ask of the window itself rather than of another
// part: the window as a parent for dialogs, the floating tool windows, the
// preamble of a new project or import, the end of a paste's carry, the
// caption's file version, the camera on the selection and the end of the
// program. The main window implements it; the parts and adapters never see
// the window's class.

#include <string>

class QWidget;

namespace lumira {

class TFloatingWindows;

class IWindowHost {
public:
  virtual ~IWindowHost() = default;
  // The window, as the parent and the place of dialogs and the picker.
  virtual QWidget& Widget() = 0;
  virtual TFloatingWindows& Floating() = 0;
  // Copies a paste still carries are placed, a pending placement ends, the
  // floating response window and the DSP window close.
  virtual void EndPlacementAndToolWindows() = 0;
  // Copies a paste or an Alt-drag still carries placed where they are.
  virtual void EndCarriedCopies() = 0;
  // The caption's "(major.minor)" of the program that wrote the project.
  virtual void SetFileVersionText(std::string text) = 0;
  virtual void ZoomToSelection() = 0;
  // The close query before the program ends; true when it may end.
  virtual bool MayEndApplication() = 0;
  virtual void EndApplicationForInstaller() = 0;
  // The Preferences window on its library tab.
  virtual void ShowLibraryReport() = 0;
};

}  // namespace lumira
