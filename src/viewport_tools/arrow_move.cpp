/*
 * Moves the selected objects of a flat view by one arrow step. Each object moves through its own
 * commit, all of them inside one move commit, and the whole move is refused when any selected
 * object is locked.
 */
#include "viewport_tools/arrow_move.h"

#include "document/commit.h"
#include "model/mapping_zone.h"
#include "viewport_tools/key_commands.h"
#include "viewport_tools/selection_kinds.h"

namespace lumira {
namespace {

// The model moves; each kind's scene listener places its 3D object from
// the published change.
void MoveOne(TProjectDocument& document, TZeControl3D& object, const TPoint3D& d) {
  Commit(document, &object, FieldBit::Position, [&] {
    if (SelKindOf(object) == TSelKind::Zone) {
      auto& zone = static_cast<TMappingZone&>(object);
      const TPoint3D begin = zone.XYZBegin();
      // A zone's Y runs opposite to the scene's, so the step's Y is subtracted: a step of (0, 1,
      // 0) lowers XYZBegin's Y by 1.
      zone.SetXYZBegin({begin.X + d.X, begin.Y - d.Y, begin.Z + d.Z});
      return;
    }
    object.SetPosition(object.Position() + d);
  });
}

}  // namespace

bool MoveSelectionByArrow(TProjectDocument& document, TViewType view, int key, double step,
                          const std::function<void(const std::string&)>& refuse) {
  const TWorkingList<TZeControl3D>& selection = document.SelectedObjList();
  if (view == TViewType::zeaThreeDView || selection.Empty()) return false;
  int locked = 0;
  // Every locked object is counted before anything moves, so with two of five locked the message
  // gives 2 and none of the five move.
  for (const TZeControl3D* object : selection) locked += IsLockedOrLayer(*object) ? 1 : 0;
  if (locked > 0) {
    if (refuse) refuse(LockedObjectsMessage(locked));
    return false;
  }
  const TPoint3D d = ArrowStep(view, key, step);
  const TMoveCommit command(document);
  for (TZeControl3D* object : selection.Snapshot()) MoveOne(document, *object, d);
  return true;
}

}  // namespace lumira
