#pragma once
// Views follow the document: an editor frame, a row, a panel, a box or a
// 3D object subscribes for the changes of what it shows and refreshes
// itself, whatever made the change (an editor, a key, a drag, a paste,
// open, import). Nobody calls "refresh that view".

#include <functional>

#include "document/project_document.h"

namespace lumira {

class TZeControl3D;

// Calls `refresh` with the changed fields whenever `object` changes in one
// of `fields` (kind Changed). The subscription ends with the view, which
// the removal hook releases before the object goes.
[[nodiscard]] TSubscription FollowObject(TProjectDocument& document, const TObjectRef& object, TFieldBits fields,
                                         std::function<void(TFieldBits changed)> refresh);

// As FollowObject, and also when the object's layer changes (the layer's
// lock reported as FieldBit::Lock, anything else of it as
// FieldBit::Layer): a frame that shows its layer's name, colour and lock.
[[nodiscard]] TSubscription FollowPlacedObject(TProjectDocument& document, const TZeControl3D& object,
                                               TFieldBits fields, std::function<void(TFieldBits changed)> refresh);

// Calls `refresh` with every change (kind Changed) of `group` (a line
// array, cluster or column) and of each cabinet in it: a row of the group's
// editor, which shows what its neighbours change too.
[[nodiscard]] TSubscription FollowGroup(TProjectDocument& document, const TControl3D& group,
                                        std::function<void(const TChange& change)> refresh);

// Calls `refresh` with every change of `kind` (any object).
[[nodiscard]] TSubscription FollowKind(TProjectDocument& document, TChangeKind kind,
                                       std::function<void(const TChange& change)> refresh);

// Calls `refresh` whenever one of the working lists in `lists` changes.
[[nodiscard]] TSubscription FollowLists(TProjectDocument& document, TFieldBits lists, std::function<void()> refresh);

}  // namespace lumira
