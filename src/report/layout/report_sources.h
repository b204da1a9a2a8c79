#pragma once
// What the report takes from outside the model: texts of the window and
// the preferences, the status line and progress bar, and the pictures of
// the live windows it drives (scene views, the Mechanical Info window, the
// DSP process window, the response chart) and of the library (model
// pictures). Each picture comes from a small provider; a provider that has
// no picture gives an empty bitmap and the report leaves the picture out.
// Every provider that changes a live window gives it back through the
// guard it returns, on every way out.

#include <memory>
#include <string>
#include <string_view>

#include "platform/scene3d/bitmap.h"
#include "report/layout/restore_guard.h"

namespace lumira {

class TAcousticProject;
class TCabArray;
class TCabModel;
class TGenericDSPProcess;
class TOverlay;
enum class TViewType : uint8_t;

// The texts the report prints besides the model's values.
struct TReportTexts {
  std::string PreCaption;             // application title and version
  std::string ActiveProjectFileName;  // full path of the open project
  // The project information as the Preferences window shows it.
  std::string ProjectName;
  std::string CreatedBy;
  std::string Description;
  std::string Coordinates;
  std::string Temperature = "25";
  std::string Humidity = "50";
  // Unit texts of the window.
  std::string LengthUnit = "m";
  std::string MassUnit = "kg";
  std::string TempUnit = "\u00baC";
  std::string HumidityUnit = "%";
};

// The main window's viewport.
class IReportSceneViews {
public:
  virtual ~IReportSceneViews() = default;
  // Readies the window for the pictures (side panel hidden, maximised);
  // the guard shows `shownView` again and gives the panel and the window
  // state back.
  [[nodiscard]] virtual TRestoreGuard PrepareForPictures(TViewType shownView) = 0;
  // Switches the viewport to the view (which the project's ViewType then
  // names) and returns the scene picture with its caption bar and legend.
  virtual TBitmap ViewPicture(TViewType view) = 0;
};

// The Mechanical Info window.
class IReportMechanics {
public:
  virtual ~IReportMechanics() = default;
  // Shows the array in the window without showing the window, its
  // mechanics recomputed; the guard closes it and hangs the array back
  // into the main view.
  [[nodiscard]] virtual TRestoreGuard ShowArray(TCabArray& array) = 0;
  // The window's viewport photographed at width x height pixels.
  virtual TBitmap Picture(int width, int height) = 0;
  // Whether the window's cable box is ticked.
  virtual bool CableIncluded() const = 0;
};

// The DSP process window.
class IReportDspCharts {
public:
  virtual ~IReportDspCharts() = default;
  // The process loaded into the window and its response chart drawn in
  // the white print style at 1200 x 500; the window's style and layout
  // are given back before it returns.
  virtual TBitmap ProcessChart(TGenericDSPProcess& process) = 0;
};

enum class TOverlayCurve : uint8_t { Magnitude, Phase };

// The response chart of the frequency-response panel.
class IReportResponseChart {
public:
  virtual ~IReportResponseChart() = default;
  // The chart drawn at 1200 x 500 in its on-screen style.
  virtual TBitmap Picture() = 0;
  // Whether an overlay's curve is drawn (its series active).
  virtual bool CurveActive(const TOverlay& overlay, TOverlayCurve curve) const = 0;
  virtual void SetCurveActive(TOverlay& overlay, TOverlayCurve curve, bool active) = 0;
};

// The library's cabinet models and their pictures.
class IReportModels {
public:
  virtual ~IReportModels() = default;
  // The library model of these names; null when the library lacks it.
  virtual std::shared_ptr<const TCabModel> CabModel(std::string_view modelName, std::string_view variantName) = 0;
  // The picture of the model with this ModelID; null outside the pictures.
  virtual const TBitmap* CabModelPicture(int modelID) const = 0;
};

// Everything the sections draw from besides the project and the canvas.
struct TReportSources {
  TReportTexts Texts;
  IReportSceneViews& Views;
  IReportMechanics& Mechanics;
  IReportDspCharts& DspCharts;
  IReportResponseChart& ResponseChart;
  IReportModels& Models;
};

}  // namespace lumira
