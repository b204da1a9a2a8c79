#pragma once
// The 3D marker of a measurement microphone: an inverted cone, as wide,
// high and deep as the panel's "Mic Size", standing with its tip on the
// measuring point, coloured with a lit material of the microphone's
// colour. The microphone's GraphicalObject is the cone; the cone carries
// the microphone as its tag object.

namespace lumira {

class TConeInv;
class TControl3D;
class TLightMaterialSource;
class TMicPoint;

// Builds the cone under `parent`, links it and places it.
TConeInv& BuildMicMarker(TMicPoint& mic, TControl3D& parent, double size, TLightMaterialSource& material);
// The cone stands on the microphone's point: half its height above it.
void PlaceMicMarker(const TMicPoint& mic);
// Width, height and depth of the cone, placed again.
void SizeMicMarker(const TMicPoint& mic, double size);
// The lit material of a microphone's colour: ambient black, specular white,
// shininess 18.
void SetMicMaterialColor(TLightMaterialSource& material, unsigned color);
// Frees the cone (the scene owns it) and clears the link.
void ReleaseMicMarker(TMicPoint& mic);

}  // namespace lumira
