#pragma once
// The developer tab: diagnostic read-outs into its memo, tuning switches
// of the calculation, track bars of the current camera and the tuning of
// the scene's five lights, and the loader of the image list's pictures.
// Shown only in developer mode; nothing else depends on it. Its switches
// follow the project's settings from the document's channel (an open
// sets them) and publish what they change.

#include <QMetaObject>

#include <string>
#include <vector>

#include "document/project_document.h"

class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSlider;
class QWidget;

namespace lumira {

class IImageList;
class TControl3D;
class TPhysicalSpace;
class TResultsPresenter;
class TViewController;

// What the tab asks of the main window.
class IDeveloperTabHost {
public:
  virtual ~IDeveloperTabHost() = default;
  // The render command.
  virtual void RenderRequest() = 0;
  // "Remove": the selected objects deleted, without asking.
  virtual void RemoveSelection() = 0;
  // "Options": the Preferences window, on the page last shown.
  virtual void ShowOptions() = 0;
  // The shininess of the sources' box material and inactive material.
  virtual void SetMaterialShininess(int shininess) = 0;
  virtual void Repaint() = 0;
};

// What the window hands the tab; everything must outlive it.
struct TDeveloperTabParts {
  TProjectDocument& Document;
  TPhysicalSpace& Space;
  TResultsPresenter& Results;
  // Without the views the tab has no camera and light tuning.
  TViewController* Views = nullptr;
  // The hidden carrier of the zoom value: the tab takes it in and shows it.
  QSlider* CamZTrackBar = nullptr;
  // The dummy of the venue length's numbers, which the elevation box moves.
  TControl3D* LengthTexts = nullptr;
  // The pictures "Load Icons" replaces, with their count; without them the
  // (hidden) button stays disabled.
  IImageList* ImageList = nullptr;
  int ImageCount = 0;
};

class TDeveloperTab {
public:
  // Adds the tab's controls to `page`, above what it holds already.
  TDeveloperTab(QWidget& page, TDeveloperTabParts parts, IDeveloperTabHost& host);
  ~TDeveloperTab();
  TDeveloperTab(const TDeveloperTab&) = delete;
  TDeveloperTab& operator=(const TDeveloperTab&) = delete;

  QPlainTextEdit& Memo1() { return *memo_; }

private:
  QWidget* BuildButtons(QWidget& page);
  QWidget* BuildSwitches(QWidget& page);
  QWidget* BuildBoxes(QWidget& page);
  // ElevDegreeNB, AzimDegreeNB and RadiusNB, with their captions, on the
  // boxes' grid from `row` down.
  void BuildPlacementBoxes(QGridLayout& grid, int row);
  QWidget* BuildCamera(QWidget& page);
  QWidget* BuildLights(QWidget& page);
  void BindLoadIcons(QWidget& page);
  void CameraBarsChanged();
  void AngleOfViewChanged(int degrees);
  void LightRotationChanged();
  void LightSettingsChanged();
  void ShowLines(const std::vector<std::string>& lines);
  void ReadCamera();
  // The switches and boxes that show the project's settings.
  void ShowSettings();
  // A setting the calculation reads changed.
  void PredictionChanged() const;
  template <typename Signal, typename Widget, typename F>
  void On(Widget* widget, Signal signal, F handler);

  TDeveloperTabParts parts_;
  IDeveloperTabHost& host_;
  TAcousticProject& project_;
  QPlainTextEdit* memo_ = nullptr;
  QRadioButton* magnitude_ = nullptr;
  QRadioButton* phase_ = nullptr;
  QCheckBox* piston_ = nullptr;
  QCheckBox* zeroPhase_ = nullptr;
  QLineEdit* refresh_ = nullptr;
  QLineEdit* cell_ = nullptr;
  QDoubleSpinBox* elevation_ = nullptr;
  QSlider* camX_ = nullptr;
  QSlider* camY_ = nullptr;
  QSlider* lightRotation_[3] = {nullptr, nullptr, nullptr};
  QWidget* lightBox_ = nullptr;
  std::vector<QMetaObject::Connection> connections_;
  TSubscription settingsShown_;
};

}  // namespace lumira
