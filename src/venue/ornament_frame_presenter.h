#pragma once
// TOrnamentFramePresenter: the widget-free half of an ornament's editor frame
// (TOrnamentFr) on its venue tab: name, position, rotation, size (for
// sizeable models), the layer, the lock display and the remove button.
// It keeps the ornament's 3D object in line with every edit.
//
// Controls (by name): LockButton, LayerColorRect, LayerNameLabel,
// RemoveButton, TypeLabel, Label2 and ZoneActiveSwitch (hidden),
// ZoneNameEdit, PosX, PosZ (the user's Y: the scene's Z), PosY (the user's
// Z: the scene's -Y), RotAngleXEdit, RotAngleZEdit ("Y axis": the angle Z),
// RotAngleYEdit ("Z axis": the angle Y), DimmenGroupBox, LengthEdit,
// DepthEdit, HeightEdit; Panel1 (the editing container) and Rectangle1
// (shown while locked).
//
// It shows the ornament when made and again after every change of the
// ornament or of its layer, whoever made it; the 3D object follows the
// ornament by itself. Commits run only while the project's events are on;
// rotations are shown folded into (-180, 180] and stored as typed; nothing
// marks the render button (ornaments do not change the maps). The remove
// button removes the ornament, and with it this frame, once its own click
// has returned.

#include "document/change.h"
#include "document/editor_frame.h"
#include "editing/frame_presenter.h"

namespace lumira {

class TOrnament;
class TOrnaments;

class TOrnamentFramePresenter final : public TFramePresenter, public IEditorFrame {
public:
  TOrnamentFramePresenter(TOrnaments& ornaments, TOrnament& ornament);
  ~TOrnamentFramePresenter() override;

  TOrnament* AsignedOrna() const { return ornament_; }
  // Null lets go of the ornament (it is being removed).
  void SetAsignedOrna(TOrnament* ornament);

  // IEditorFrame
  void UpdateValues() override;
  void UpdateLockUnlock() override;

  // The three rotation edits into the ornament, and its 3D object turned.
  void SetRotation();

  void LayerColorRectClick();
  void RemoveButtonClick();

protected:
  bool HasObject() const override { return ornament_ != nullptr; }

private:
  void DeclarePosition();
  void DeclareRotation();
  void DeclareSize();
  void ZoneNameEditExit(const std::string& text);
  void ZoneActiveSwitchSwitch(bool on);
  bool EventsOn() const;
  void Changed(unsigned fields) const;

  TOrnaments& ornaments_;
  TOrnament* ornament_;
  TSubscription follow_;
};

}  // namespace lumira
