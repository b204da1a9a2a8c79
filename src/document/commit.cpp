#include "document/commit.h"

#include "document/project_document.h"
#include "model/acoustic_project.h"
#include "model/cabinet.h"
#include "model/scene_kinds.h"

namespace lumira {

bool Commit(TProjectDocument& document, const TObjectRef& object, TFieldBits fields,
            const std::function<void()>& write) {
  if (document.ClosingApplication()) return false;
  {
    const TCalcPause pause(document.Project());
    write();
  }
  document.Publish({TChangeKind::Changed, object, fields});
  return true;
}

bool CommitWithMembers(TProjectDocument& document, TZeControl3D& object, TFieldBits fields,
                       const std::function<void()>& write) {
  if (!Commit(document, &object, fields, write)) return false;
  for (TCabinet* member : MemberCabinetsOf(object)) document.Publish({TChangeKind::Changed, member, fields});
  return true;
}

void PublishAdded(const TProjectDocument& document, const TObjectRef& object) {
  document.Publish({TChangeKind::Added, object});
}

}  // namespace lumira
