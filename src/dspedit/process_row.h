#pragma once
// TDSPRowPresenter: the widget-free half of a process's row in the main
// window's list of DSP processes: number, name, polarity, gain, delay,
// on/off and selection, and the way into the process window (a click on
// the number or the thumbnail, or entering a field, points the window at
// the row's process). Every commit of the row goes into the row's own
// process, whichever process the window shows meanwhile, and is published;
// the row and its thumbnail follow the process on the document's change
// channel, whoever changed it (the window, a band editor, a renumbering).

#include "document/change.h"
#include "document/editor_context.h"
#include "document/object_follower.h"
#include "editing/frame_presenter.h"
#include "platform/scene3d/notifier.h"

namespace lumira {

class TDSPProcessPresenter;
class TGenericDSPProcess;

class TDSPRowPresenter final : public TFramePresenter {
public:
  TDSPRowPresenter(const TEditorContext& context, TDSPProcessPresenter& window, TGenericDSPProcess& process);

  // Null once the process was removed.
  TGenericDSPProcess* AsignedProcess() const { return process_; }

  // Model to controls; the selection box and the thumbnail stay. The row
  // shows its process when made and on each change published about it.
  void UpdateValues();
  // The number or the thumbnail clicked: the window shows the process.
  void PEQImageClick();
  // A field or the polarity box entered: the window takes the process.
  void ControlEnter();

protected:
  bool HasObject() const override { return process_ != nullptr; }

private:
  void DeclareControls();
  void ShowChange(TFieldBits fields);
  void AfterCommit();
  void SwitchProcess(bool active);
  void SetPolarity(bool inverted);
  void Select(bool selected);
  void ShowSelection();

  const TEditorContext context_;
  TDSPProcessPresenter& window_;
  TGenericDSPProcess* process_;
  TObjectFollower follower_;
  TSubscription removing_;
};

}  // namespace lumira
