#pragma once
// The display switches of the View menu and the grid opacity of the
// Preferences, as the settings file keeps them.

namespace lumira {

class TControl3D;

struct TDisplayOptions {
  bool ShowFloor = true;        // "Show Grid Venue" (ShowVenueFloor)
  bool ShowZoneEdges = true;    // "Show Zone Edges" (ShowZoneEdges)
  bool ShowAxisNumbers = true;  // "Show Axis Numbers" (ShowAxisNumbers)
  bool ShowThrowLines = true;   // "Show Throw Lines" (ShowThrowLines)
  float GridOpacity = 0.2f;     // Preferences opacity slider (OpacityGrid)
};

// Shows or hides the edges of one zone: its extruded shape is the first
// child of the first child of the zone's 3D object. False (nothing done)
// when the object has no such shape.
bool ApplyZoneEdges(TControl3D& zoneObject, bool show);

}  // namespace lumira
