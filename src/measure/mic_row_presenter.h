#pragma once
// TMicRowPresenter: the widget-free half of a microphone's row in the
// microphone list (TSingleMicFr): its number on its colour, its position
// in the user's axes and its compensation delay, its on/off switch and
// selection box, "Find delay" and "Set Overlay".
//
// Controls (by name): BackRectangle, ActiveCheckBox, ColorRect, NMicLabel,
// MicXBox, MicZBox (the user's Y: the scene's Z), MicYBox (the user's Z:
// the scene's -Y), MicDistanceBox (ms), AlignDelayB, SelCheckBox,
// CaptureCurveB.
//
// The numeric fields step by 1 on Up and Down; their commits neither mark
// the project modified nor the render button (the microphone's setters ask
// for its new response). The row shows its microphone when made and again
// after every change of it, whoever made it (a drag in the scene too).

#include <string>

#include "document/change.h"
#include "document/editor_frame.h"
#include "editing/frame_presenter.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

class TMicPoint;
class TMicrophones;

class TMicRowPresenter final : public TFramePresenter, public IEditorFrame {
public:
  TMicRowPresenter(TMicrophones& microphones, TMicPoint& mic);

  TMicPoint* AsignedMic() const { return mic_; }
  // Null lets go of the microphone (it is being removed).
  void SetAsignedMic(TMicPoint* mic);
  // The widget's name: "MicFrame" and the project's unique number.
  std::string FrameName;

  // IEditorFrame
  void UpdateValues() override;

  bool Ticked() const { return State().Checked("SelCheckBox"); }
  // The selection box as the header box sets it; the colour stays.
  void SetTicked(bool ticked) { State().SetChecked("SelCheckBox", ticked); }
  void ShowNumber();

  // Buttons and the colour box.
  void CaptureDelayBClick();
  void CaptureCurveBClick();
  void ColorRectClick();

protected:
  bool HasObject() const override { return mic_ != nullptr; }

private:
  void DeclareFields();
  // The position the three position fields show, in scene axes.
  TPoint3D ShownPosition() const;
  void ActiveCheckBoxClick(bool on);
  void SelCheckBoxClick(bool ticked);

  TMicrophones& microphones_;
  TMicPoint* mic_;
  TSubscription follow_;
};

}  // namespace lumira
