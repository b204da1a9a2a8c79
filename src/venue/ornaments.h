#pragma once
// TOrnaments: the window's side of ornaments (props from the ornament
// library), without widgets: an ornament of a library model made with its
// 3D object, its venue tab and its editor frame, and ornaments removed.
//
// Ornaments take no part in the calculation: their edits are published as
// changes without pausing the workers. An ornament's 3D object follows the
// ornament through the document's changes, whoever changed it. Every
// removal goes through the project, whose removal hook purges the ornament
// from the document's lists and lets this part release its frame, tab and
// 3D object before it is freed, whoever removes it. Interface thread only.

#include <map>
#include <memory>
#include <string>

#include "document/change.h"
#include "document/editor_context.h"
#include "model/copy_offsets.h"
#include "platform/scene3d/types3d.h"
#include "venue/venue_object_host.h"

namespace lumira {

class TModelLibrary;
class TModelLookup;
class TOrnament;
class TOrnamentFramePresenter;
class TVenueTabs;
class TZeControl3D;
class TZeLayer;

// What a new ornament is made of (CreateOrnament's arguments).
struct TNewOrnament {
  std::string Name;
  std::string ModelName;
  TPoint3D Position;
  TPoint3D Rotation;  // degrees
  bool IsSelected = false;
  bool IsLocked = false;      // its own lock; a locked layer locks it too
  TZeLayer* Layer = nullptr;  // null: the active layer
  float Width = 1, Depth = 1, Height = 1;
  bool Visible = true;
};

// What the ornaments ask of the main window beyond what every venue
// object asks.
class IOrnamentHost : public IVenueObjectHost {
public:
  // Attaches the viewport's mouse handlers to a new ornament's model copy.
  virtual void BindOrnamentMesh(TControl3D& copy) = 0;
};

class TOrnaments {
public:
  TOrnaments(const TEditorContext& context, IOrnamentHost& host, TModelLookup& lookup, TModelLibrary& library,
             TControl3D& sceneRoot, TVenueTabs& tabs);
  ~TOrnaments();
  TOrnaments(const TOrnaments&) = delete;
  TOrnaments& operator=(const TOrnaments&) = delete;

  const TEditorContext& Context() const { return context_; }
  IOrnamentHost& Host() const { return host_; }
  TVenueTabs& Tabs() const { return tabs_; }

  // --- building -----------------------------------------------------------------
  // Null (and nothing made) when the library lacks the model (the lookup
  // reports it) or its 3D model.
  TOrnament* CreateOrnament(const TNewOrnament& spec);
  // The tab, the 3D object and the frame of an ornament already in the
  // project; nothing without its library model.
  void AddInterfaceAndObjectsToOrna(TOrnament& ornament);
  TOrnamentFramePresenter* Frame(const TOrnament& ornament) const;
  // The ornament tabs' click: nothing.
  void OrnamentTabClick() {}

  // A copy by `type` with `offsets` (duplication, mirror or paste) on the
  // active layer with its tab, frame and 3D object; not selected. Null,
  // with nothing made, when the library lacks its model's 3D model.
  TOrnament* DuplicateOrnament(const TOrnament& source, TDuplicationType type, const TCopyOffsets& offsets);

  // --- removing -------------------------------------------------------------------
  void RemoveOrnament(TOrnament* ornament);

private:
  void Enter(TOrnament& ornament, TZeLayer& layer, bool isLocked);
  void Release(TOrnament& ornament);
  // The 3D object takes the ornament's changed place, turn or size.
  static void ShowInScene(const TOrnament& ornament, TFieldBits fields);

  TEditorContext context_;
  IOrnamentHost& host_;
  TModelLookup& lookup_;
  TModelLibrary& library_;
  TControl3D& sceneRoot_;
  TVenueTabs& tabs_;
  std::map<const TOrnament*, std::unique_ptr<TOrnamentFramePresenter>> frames_;
  TSubscription removals_;
  TSubscription scene_;
};

}  // namespace lumira
