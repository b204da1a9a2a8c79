#pragma once
// A sound-system group: the sources, zones and ornaments that the main
// window saves to a sound-system file, or that came in together from one.
// The group lists its members without owning them (they stay in the
// project) and gives the counts and bounds the file needs. It lives for one
// save or import; imported members point back to it through MySystem until
// it is released.
//
// Interface thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/interface_links.h"
#include "platform/scene3d/control3d.h"
#include "scene/ze_control3d.h"

namespace lumira {

class TAcousticProject;

class TSystem final : public TControl3D {
public:
  explicit TSystem(TAcousticProject& owner);
  // Calls FreeClass.
  ~TSystem() override;
  TSystem(const TSystem&) = delete;
  TSystem& operator=(const TSystem&) = delete;
  std::string_view ClassName() const override { return "TSystem"; }

  // Empties the member list; members that point back to the group forget
  // it. The members themselves are not touched otherwise, so they must
  // still exist (the project releases its groups before its objects).
  void FreeClass();

  uint8_t UpdateVersion() const { return FUpdateVersion; }
  void SetUpdateVersion(uint8_t value) { FUpdateVersion = value; }

  // Counted over ObjectList at each read.
  int NObjects() const;
  int NCabinets() const;
  int NCabArrays() const;
  int NClusters() const;  // exactly TCluster: beam-steering columns are NBeams
  int NBeams() const;
  int NMappingZones() const;
  int NOrnaments() const;

  // Union of the members' boxes in the scene (line arrays and clusters box
  // their elements and cabinets); an empty box without members.
  TBoundingBox GlobalBounds() const;
  // A box of the same size centred on the origin.
  TBoundingBox LocalBounds() const override;

  TAcousticProject& MyAcousticProject() const { return FMyAcousticProject; }

  std::vector<TZeControl3D*> ObjectList;  // not owned
  int NumberID = 0;
  IEditorFrame* GraphicalInterface = nullptr;
  TControl3D* GraphicalObject = nullptr;
  std::string Name;
  std::string Description;
  bool HasSystemPicture = false;

private:
  TAcousticProject& FMyAcousticProject;
  uint8_t FUpdateVersion = 0;
};

}  // namespace lumira
