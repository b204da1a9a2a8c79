#pragma once
// TEditorContext: what every editor frame and dialog receives in its
// constructor: the project, the physical space, the project document and
// the host window's services. Nothing of the interface reaches a
// process-global; tests build a context from fakes.

namespace lumira {

class IHostServices;
class TAcousticProject;
class TPhysicalSpace;
class TProjectDocument;

struct TEditorContext {
  TAcousticProject& Project;
  TPhysicalSpace& PhysicalSpace;
  TProjectDocument& Document;
  IHostServices& Host;
};

}  // namespace lumira
