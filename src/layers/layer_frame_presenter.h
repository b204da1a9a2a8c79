#pragma once
// TLayerFramePresenter: the widget-free half of a layer's one-line item in
// the window's layer list (and of the item at the top of the layer panel
// that mirrors the active layer). From it the user shows or hides the
// layer, locks it, changes its colour, switches its sources on or off,
// selects its objects, makes it active, renames it (through the window)
// and removes it. Each item follows its layer on the document's change
// channel, whoever changed it, so the two items of one layer stay in step;
// the top item knows the list item (DropdownFrame) for a colour chosen in
// it and applied when the list closes. The editors of the layer's objects
// follow the layer themselves.
//
// Controls (by name): BackgroundRect, ViewCheckBox, LockButton,
// SelectButton, ActiveCabCheckBox, ComboColorBox, LayerNameLabel, RemoveB.

#include <string>

#include "document/editor_context.h"
#include "document/object_follower.h"
#include "editing/frame_presenter.h"
#include "platform/scene3d/alpha_color.h"

namespace lumira {

class TLayerFramePresenter;
class TZeLayer;

// What a layer item asks of the window's layer panel.
class ILayerPanel {
public:
  virtual ~ILayerPanel() = default;
  // The top item shows `layer` as the active one.
  virtual void CreateActiveLayerFrame(TZeLayer& layer) = 0;
  // Closes the layer list (applying a pending colour).
  virtual void DropUpLayers() = 0;
  virtual void SelectLayer(TZeLayer& layer) = 0;
  // Deletes the layer after asking (refused for a locked layer).
  virtual void RemoveLayer(TZeLayer& layer) = 0;
  // The layer menu at the mouse, for an item (null: for the panel).
  virtual void PopupLayers(TLayerFramePresenter* item) = 0;
  virtual void Repaint() = 0;
};

inline constexpr TAlphaColor kLayerRowColor = 0xFF333333u;
inline constexpr TAlphaColor kLayerRowHoverColor = 0xFF87949Fu;

class TLayerFramePresenter final : public TFramePresenter {
public:
  TLayerFramePresenter(const TEditorContext& context, ILayerPanel& panel);

  // --- links ------------------------------------------------------------------
  TZeLayer* AsignedLayer() const { return FLayer; }
  // The item shows and follows the layer, with no colour pending. Null lets
  // go of the layer (it is being freed): the item does nothing.
  void SetAsignedLayer(TZeLayer* layer);
  TLayerFramePresenter* DropdownFrame() const { return FDropdownFrame; }
  void SetDropdownFrame(TLayerFramePresenter* frame) { FDropdownFrame = frame; }
  bool IsTopFrame() const { return FIsTopFrame; }
  void SetIsTopFrame(bool value) { FIsTopFrame = value; }
  bool LayerChanged() const { return FLayerChanged; }
  void SetLayerChanged(bool value) { FLayerChanged = value; }

  // --- refreshers -----------------------------------------------------------------
  // Shows the layer anew, with no colour pending.
  void UpdateControls();
  void UpdateLockUnlock();
  void SetLayerName(const std::string& value);

  // --- the user's input -----------------------------------------------------------
  void ViewCheckBoxClick();
  void LockButtonClick();
  void ActiveCabCheckBoxClick();
  void SelectButtonClick();
  void RemoveBClick();
  void ComboColorBoxChange(TAlphaColor color);
  void ComboColorBoxExit();
  void BackgroundRectClick();
  void BackgroundRectRightPress();
  void BackgroundRectMouseMove();
  void BackgroundRectMouseLeave();
  void FrameExit();

protected:
  bool HasObject() const override { return FLayer != nullptr; }

private:
  void ShowLayer();
  void SetModified() const;
  void HideObjects(bool visible);
  bool SwitchSources(bool active);
  void ApplyColor();

  TEditorContext FContext;
  ILayerPanel& FPanel;
  TZeLayer* FLayer = nullptr;
  TObjectFollower FFollower;
  TLayerFramePresenter* FDropdownFrame = nullptr;
  bool FIsTopFrame = false;
  bool FLayerChanged = false;
};

}  // namespace lumira
