#pragma once
// What the readers of project, venue and sound-system files need of the
// window: its builders, each making an object with its row, editor frame
// and 3D object. A builder gives null when the library lacks the model (the
// lookup has said which). Each reader uses the builders of what its file
// holds.

#include <span>

#include "projectio/source_groups.h"

namespace lumira {

class TCabinet;
class TGenericDSPProcess;
class TMappingZone;
class TOrnament;
class TZeLayer;
struct TNewCabinet;
struct TNewOrnament;
struct TNewZone;

class IRecordBuilders : public IGroupBuilder {
public:
  // A new layer of the list, numbered by its place, with its frame.
  virtual TZeLayer& AddLayer() = 0;
  // The processes of a file, filled from their blocks, for their rows.
  virtual void ProcessesAdded(std::span<TGenericDSPProcess* const> processes) = 0;
  virtual TCabinet* CreateCabinet(const TNewCabinet& spec) = 0;
  virtual TMappingZone* CreateZone(const TNewZone& spec) = 0;
  // The zone's stored fields are in: its picture is loaded (a reference
  // line drawn across it when the file kept none) and its frame shows it.
  virtual void ZoneFilled(TMappingZone& zone, bool fileHasReference) = 0;
  virtual TOrnament* CreateOrnament(const TNewOrnament& spec) = 0;
};

}  // namespace lumira
