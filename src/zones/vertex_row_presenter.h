#pragma once
// TVertexRowPresenter: the widget-free half of a polygon vertex row (TPoint3DFr):
// the vertex's number and its three coordinates, the height (minus the
// stored Y) in the middle box; the depth box is not for typing. Leaving
// a box (or Enter, Up, Down) hands the three values to the zone's
// ChangePolygonPoints when a typed one differs from the vertex: the typed
// values, and the others as stored, so that a coordinate not typed never
// moves by the rounding of its box.
//
// Controls: NCabLabel, XBox ("Position X"), YBox ("Position Z"), ZBox
// ("Position Y", disabled). The row refers to its vertex by number, never
// by address, so it stays valid whatever the zone does with its list.

#include "editing/frame_presenter.h"

namespace lumira {

class TMappingZone;
class TZones;

class TVertexRowPresenter final : public TFramePresenter {
public:
  TVertexRowPresenter(TZones& zones, TMappingZone& zone, int pointID);

  int pointID() const { return pointID_; }
  void SetPointID(int value) { pointID_ = value; }
  TMappingZone* AsignedZone() const { return zone_; }
  void SetAsignedZone(TMappingZone* zone) { zone_ = zone; }

  // Vertex -> controls, each value in its shortest form.
  void UpdatePoint();
  // The vertex is the one being edited (the zone marks it).
  void XBoxEnter();

protected:
  bool HasObject() const override;

private:
  // Vertex pointID - 1, or null when the zone has no such vertex.
  const TPoint3D* Vertex() const;
  void EndEditing() const;

  TZones& zones_;
  TMappingZone* zone_;
  int pointID_;
};

}  // namespace lumira
