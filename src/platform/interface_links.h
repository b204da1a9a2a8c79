#pragma once
// The interface types that model objects point back to: each object knows
// its editor frame, its 3D objects and its chart series, and never what
// they are made of. The interface defines these types; the model and the
// DSP only hold pointers to them, cleared when an object is removed.

namespace lumira {

// A node of the 3D scene (platform/scene3d/control3d.h).
class TControl3D;
// An editor frame or row of the interface (see document/editor_frame.h).
class IEditorFrame;
// A chart series of the interface's chart layer.
class TChartSeries;
// A loaded mesh collection of the library (a model's template object).
class TModel3D;

}  // namespace lumira
