#pragma once
// IEditorFrame: what the document and the main window ask of any editor
// frame or row linked to a model object (the object's GraphicalInterface).
// Frames show their object; they never own or free it.

namespace lumira {

class IEditorFrame {
public:
  virtual ~IEditorFrame() = default;
  // Model -> controls.
  virtual void UpdateValues() = 0;
  // Shows whether the object (or its layer) is locked.
  virtual void UpdateLockUnlock() {}
};

}  // namespace lumira
