#pragma once
// TResultsPresenter: the results on screen, without any widget. It paints
// every zone's map through the chosen colour map when the sum of all maps
// arrives, keeps the colour table, the colour bar and its scale in step
// with the maximum level, the range and the colour steps, rebuilds the
// level distribution and the memory read-out. Its widgets mirror what it
// holds through IResultsDisplay and forward their controls' changes to the
// handlers below; the display choices it keeps (colour map, colour steps,
// distribution step) and the normalisation are published on the
// document's channel when they change, for every box that shows them.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "document/change.h"
#include "model/zone_sum_listener.h"
#include "platform/scene3d/bitmap.h"
#include "results/legend.h"
#include "results/level_scale.h"
#include "results/level_distribution.h"
#include "results/memory_readout.h"
#include "results/zone_picture_worker.h"

namespace lumira {

class TAcousticProject;
class TCalculationControl;
class TMappingZone;
class TPhysicalSpace;
class TProjectDocument;
class TSettingsStore;

// What the results presenter's widgets show of it.
class IResultsDisplay {
public:
  virtual ~IResultsDisplay() = default;
  // The maximum-level box shows this text.
  virtual void ShowMaxLevel(const std::string& text) = 0;
  // The range box shows this value.
  virtual void ShowRange(double value) = 0;
  // The colour bar's picture (PaletteBitmap) changed.
  virtual void ShowPalette() = 0;
  // The bar's scale is to be drawn again (see LegendScaleFor).
  virtual void DrawLegend() = 0;
  virtual void ShowDistribution(const TLevelDistribution& distribution) = 0;
  virtual void ShowMemory(const TMemoryReadout& memory) = 0;
  // The tag of the first checked colour-map item, -1 when none is.
  virtual int CheckedColorMapItem() const = 0;
  // The splash is still starting the system.
  virtual bool InitiatingSystem() const = 0;
};

// The zones' pictures are painted by a worker (see TZonePictureWorker) and
// swapped into their textures on the interface thread as they come. A
// zone's level picture is asked for as soon as its sum is ready, with the
// colours and scale last used on the interface thread (with auto-scale, the
// largest maximum of the render's zones summed so far); the announcement
// then asks again only for the zones painted another way.
class TResultsPresenter : private IZonePictureSink, public IZoneSumListener {
public:
  // Everything passed must outlive the presenter; the settings may be
  // null (nothing is written then). The distribution counts the zones
  // among the document's selected objects.
  TResultsPresenter(TProjectDocument& document, TPhysicalSpace& space, TCalculationControl& calculation,
                    TSettingsStore* settings, IResultsDisplay& display);
  ~TResultsPresenter() override;
  TResultsPresenter(const TResultsPresenter&) = delete;
  TResultsPresenter& operator=(const TResultsPresenter&) = delete;

  // --- colour mapping ---------------------------------------------------------
  // The sum of all maps arrived (the project's OnReceiveAllMaps). The
  // distribution and the memory read-out follow in a queued call of their
  // own (nothing when another render was requested before it runs).
  void ReceiveAllMaps();
  // Paints every zone, then refreshes the button and the distribution.
  void ApplySPLColorMapping();
  // Asks for one zone's picture; false when the zone is left as it was.
  bool ApplySPLColorMappingInZone(TMappingZone& zone);
  bool ApplyPhaseColorMappingInZone(TMappingZone& zone);
  // Waits for the pictures asked so far and swaps them in now.
  void FinishPictures();
  // The zone is about to be freed: no picture of it is swapped in.
  void ForgetZone(const TMappingZone& zone);
  // Loads a colour map by name, rebuilds the colour table with the colour
  // steps and repaints every zone; false for an unknown name.
  bool ChangeColorMap(std::string_view name);
  // The colour-map items by tag (0 Lumira, 1 Fire, 2 Wide Fire, 3 Red to
  // Blue, 4 Lumira Compress), whichever control invoked them.
  void ColorMapItemClick(int tag);
  void ColorStepsComboBoxChange(int index);
  // A typed maximum below the box's minimum takes the minimum.
  void MaxdBuEditChange(std::string_view text);
  // The box's minimum (the normalised minimum of the Preferences window).
  void SetMaxLevelMinimum(int minimum);
  void SPLRangeBoxChange(double typed);
  void AutoScaleCheckBoxChange(bool checked);
  void ClearMappingColors();
  void ShowMagnitude();
  void ShowPhase();
  // After a project's scale was read from a file: the range kept within
  // the range box's limits, the boxes and the legend follow.
  void LevelScaleLoaded();

  // --- distribution and memory -------------------------------------------------
  void ShowDistribution(int stepsdB);
  void ShowDistribution() { ShowDistribution(distributionStepsdB_); }
  // The distribution's step box ("1 dB", "3 dB", "6 dB").
  void DistributionComboBoxChange(std::string_view itemText);
  void ShowMemoryInfo();

  // --- state ----------------------------------------------------------------------------
  int ColorMapStepsdB() const { return colorMapStepsdB_; }
  int DistributionStepsdB() const { return distributionStepsdB_; }
  void SetDistributionStepsdB(int value);
  const std::string& ColorMapName() const { return colorMapName_; }
  // ColorPaletteBMP: the colour table as a 1-pixel-wide picture.
  const TBitmap& PaletteBitmap() const { return palette_; }
  // DrawPaletteAxis: the bar's scale is to be drawn again (nothing while
  // the splash starts the system).
  void DrawPaletteAxis();
  // The scale of a bar of the given size, in the scale picture's pixels.
  TLegendScale LegendScaleFor(double barHeight, double width, double topPadding) const;
  const TLevelDistribution& Distribution() const { return distribution_; }
  const TMemoryReadout& Memory() const { return memory_; }
  // The range the maps are painted over: the project's, within 6..54 dB.
  double RangedB() const;

private:
  // Rebuilds the colour table of the checked colour-map item (nothing
  // when none is checked) and repaints.
  void ApplyCheckedColorMap();
  // Asks for every zone's picture, then refreshes the button.
  void PaintAllZones();
  void QueueFigures(bool distribution);
  void ShowMaxLevel(const std::string& text);
  template <typename F>
  void WithEventsOff(F action);
  void Publish(TFieldBits settings) const;
  // Asks the worker for the zone's picture; false when it cannot be painted.
  bool RequestPicture(TMappingZone& zone, TZonePictureKind kind, double top, double bottom);
  void PictureReady(std::shared_ptr<TZonePicture> picture) override;
  void ZoneSummed(const TZoneSum& sum) override;
  // Copies what the sum thread paints with (after any change of it).
  void KeepSumStyle();
  // On the interface thread: a current picture of a zone still in the
  // project goes into the zone's texture (its pixels moved, not copied).
  void SwapInPicture(TZonePicture& picture);

  TProjectDocument& document_;
  TAcousticProject& project_;
  TPhysicalSpace& space_;
  TCalculationControl& calculation_;
  TSettingsStore* settings_;
  IResultsDisplay& display_;
  int colorMapStepsdB_ = 0;
  int maxLevelMinimum_ = kMinMaxLevel;
  int distributionStepsdB_ = 3;
  std::string colorMapName_;
  TBitmap palette_;
  TLevelDistribution distribution_;
  TMemoryReadout memory_;
  // While the announcement paints: zones already asked for alike are not
  // asked again.
  bool announcing_ = false;
  // How the sum thread paints a zone summed.
  struct TSumStyle {
    bool Level = false;  // false: the zones wait for the announcement
    bool Normalized = false;
    double Top = 0;  // without auto-scale
    double Range = 0;
    std::vector<TAlphaColor> Colours;
  };
  std::mutex sumStyleMutex_;
  TSumStyle sumStyle_;
  std::uint64_t sumRender_ = 0;  // the render the maximum below is of
  double sumMaxdB_ = 0;          // the largest zone maximum summed in it
  // Last: joined before anything it could hand a picture to is gone.
  std::unique_ptr<TZonePictureWorker> pictures_;
};

}  // namespace lumira
