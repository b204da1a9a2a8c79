/*
 * Refreshes the object's own editor frame, when it has one, then the interface of each member
 * cabinet that has one.
 */
#include "document/object_editor.h"

#include "document/editor_frame.h"
#include "model/cabinet.h"
#include "model/scene_kinds.h"

namespace lumira {

void RefreshEditor(const TZeControl3D& object) {
  if (IEditorFrame* frame = EditorFrameOf(object)) frame->UpdateValues();
  for (const TCabinet* cabinet : MemberCabinetsOf(object)) {
    if (cabinet->GraphicalInterface != nullptr) cabinet->GraphicalInterface->UpdateValues();
  }
}

}  // namespace lumira
