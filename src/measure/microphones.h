#pragma once
// TMicrophones: the window's side of measurement microphones, without
// widgets: a microphone made with its 3D marker, its two curves and its
// row in the microphone list, its calculation started; its colour,
// visibility and marker size changed; the delay found from the sources;
// the hues spread over the spectrum; and microphones removed (one, or the
// ticked rows after a question).
//
// A microphone's responses reach its curves through the document
// (MicReceived); its marker follows the microphone's published changes.
// Every removal goes through the project, which joins the microphone's
// thread and then lets this part release its marker, row and curves
// before the microphone is freed. Interface thread only.

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "document/change.h"
#include "document/editor_context.h"
#include "measure/measure_host.h"
#include "measure/overlays.h"
#include "measure/preset_colors.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

class TLightMaterialSource;
class TMicPoint;
class TMicRowPresenter;

// What a new microphone is made of (CreateMeasurePoint's arguments).
struct TNewMic {
  TPoint3D Position;
  TAlphaColor MyColor = 0;
  bool AutoColor = true;
  std::string Name;  // empty: the name the project gives
  bool Visible = true;
  float MicDelay_ms = 0;
  bool UsePresetColors = true;
};

inline constexpr std::string_view kRemoveMicsQuestion = "Remove selected meassurement points?";
// "Assign Colors in the Lumira Spectrum".
inline constexpr double kSpectrumLuminance = 0.7;
inline constexpr double kDefaultMicSize = 0.5;

class TMicrophones {
public:
  // `rows`: the panel's list of microphone rows.
  TMicrophones(const TEditorContext& context, IMeasureHost& host, IMicRowList& rows, TOverlays& overlays,
               TControl3D& sceneRoot, std::span<const TAlphaColor> defaultColors);
  ~TMicrophones();
  TMicrophones(const TMicrophones&) = delete;
  TMicrophones& operator=(const TMicrophones&) = delete;

  const TEditorContext& Context() const { return context_; }
  IMeasureHost& Host() const { return host_; }
  TOverlays& Overlays() const { return overlays_; }
  TResponseView& View() const { return overlays_.View(); }

  // --- building ---------------------------------------------------------------
  TMicPoint* CreateMeasurePoint(const TNewMic& spec);
  // Microphones read from a file, in this order, made as CreateMeasurePoint
  // makes them but with the list arranged once, after the last; they do
  // not calculate yet (the project is recalculated once it is open).
  // `each` is called after each one is made.
  std::vector<TMicPoint*> CreateMeasurePoints(std::span<const TNewMic> specs, const std::function<void()>& each = {});
  // "Duplicate Measure Point": a copy of the last microphone, moved by the
  // length, height (up) and depth offsets in metres, with its delay; null
  // when the project has no microphone, or holds as many objects as it may
  // (the refusal said).
  TMicPoint* DupMeasurePoint(double length, double height, double depth);
  // The marker and the row of a microphone already in the project.
  void AddInterfaceAndObjectsToMic(TMicPoint& mic);
  // A cleared project: the preset colours start over.
  void RestartColors() { colors_.Restart(0); }

  // --- rows ---------------------------------------------------------------------
  TMicRowPresenter* Row(const TMicPoint& mic) const;
  // The rows in project order.
  std::vector<TMicRowPresenter*> Rows() const;
  // Every row's selection box (the header box); their colours stay.
  void TickAll(bool ticked);

  // --- changes ---------------------------------------------------------------------
  double MicSize() const { return micSize_; }
  // Every marker (and the placement preview) that size, standing on its point.
  void SetMicSize(double size);
  // The microphone's position (3D moves within 0.1 mm are no moves). Its
  // marker and row follow each of these changes.
  void SetMic(TMicPoint& mic, const TPoint3D& position);
  void SetMicDelay(TMicPoint& mic, float delay_ms);
  void SetMicColor(TMicPoint& mic, TAlphaColor color);
  void SetMicVisible(TMicPoint& mic, bool visible);
  // Microphone i of n takes hue i / n at `luminance`.
  void AssignLumiraColorsInMics(double luminance);
  // The delay of the sources' dominant arrival at the microphone, ms.
  double CaptureDelayMicToCabinets(const TMicPoint& mic) const;

  // --- removing ------------------------------------------------------------------------
  void RemoveMic(TMicPoint* mic);
  // The microphones leave together: their threads end together, then their
  // markers, rows and curves go in one pass (no draw shows the chart half
  // emptied), the rest are renumbered once and the view repainted once.
  void RemoveMics(std::span<TMicPoint* const> mics);
  // Asks first; removes the ticked microphones together.
  void RemoveTickedMics();

private:
  struct TMicInterface {
    std::unique_ptr<TMicRowPresenter> Row;
    std::unique_ptr<TLightMaterialSource> Material;
  };
  // A microphone with its marker, row and curves, its row not yet in its
  // place in the list.
  TMicPoint& Build(const TNewMic& spec);
  void AddInterface(TMicPoint& mic);
  void Release(TMicPoint& mic);
  void ReleaseTogether(std::span<TMicPoint* const> mics);
  void RenumberMics() const;
  // The marker and the curves take the microphone's changed place,
  // colour or visibility.
  void ShowChanges(TMicPoint& mic, TFieldBits fields);

  TEditorContext context_;
  IMeasureHost& host_;
  IMicRowList& rows_;
  TOverlays& overlays_;
  TControl3D& sceneRoot_;
  TPresetColors colors_;
  double micSize_ = kDefaultMicSize;
  std::map<const TMicPoint*, TMicInterface> mics_;
  TSubscription removals_;
  TSubscription changes_;
};

}  // namespace lumira
