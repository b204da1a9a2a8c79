#pragma once
// The developer tab: diagnostic read-outs into its memo, tuning switches
// of the calculation, track bars of the current camera and the tuning of
// the scene's five lights, and the loader of the image list's pictures.
// Shown only in developer mode; nothing else depends on it.

#include <QMetaObject>

#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;
class QSlider;
class QWidget;

namespace lumira {

class IImageList;
class TAcousticProject;
struct TSourceMaterials;
class TPhysicalSpace;
class TResultsPresenter;
class TViewController;

struct TDeveloperTabHost {
  TAcousticProject* Project = nullptr;
  TPhysicalSpace* Space = nullptr;
  TResultsPresenter* Results = nullptr;
  // Optional.
  TViewController* Views = nullptr;
  // The hidden carrier of the zoom value: the tab takes it in and shows it.
  QSlider* CamZTrackBar = nullptr;
  // The materials whose shininess the light tuning sets (made after the
  // tab: asked for when needed).
  std::function<TSourceMaterials*()> Materials;
  // The pictures "Load Icons" replaces, with their count.
  IImageList* ImageList = nullptr;
  int ImageCount = 0;
  std::function<void()> Repaint;
  std::function<void()> RenderRequest;
  std::function<void()> RemoveSelection;
  std::function<void()> ShowOptions;
};

class TDeveloperTab {
public:
  // Adds the tab's controls to `page`, above what it holds already.
  TDeveloperTab(QWidget& page, TDeveloperTabHost host);
  ~TDeveloperTab();
  TDeveloperTab(const TDeveloperTab&) = delete;
  TDeveloperTab& operator=(const TDeveloperTab&) = delete;

  QPlainTextEdit& Memo1() { return *memo_; }

private:
  QWidget* BuildButtons(QWidget& page);
  QWidget* BuildSwitches(QWidget& page);
  QWidget* BuildBoxes(QWidget& page);
  QWidget* BuildCamera(QWidget& page);
  QWidget* BuildLights(QWidget& page);
  void BindLoadIcons(QWidget& page);
  void CameraBarsChanged();
  void AngleOfViewChanged(int degrees);
  void LightRotationChanged();
  void LightSettingsChanged();
  void ShowLines(const std::vector<std::string>& lines);
  void ReadCamera();
  void RenderRequest();
  template <typename Signal, typename Widget, typename F>
  void On(Widget* widget, Signal signal, F handler);

  TDeveloperTabHost host_;
  QPlainTextEdit* memo_ = nullptr;
  QSlider* camX_ = nullptr;
  QSlider* camY_ = nullptr;
  QSlider* lightRotation_[3] = {nullptr, nullptr, nullptr};
  QWidget* lightBox_ = nullptr;
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace lumira
