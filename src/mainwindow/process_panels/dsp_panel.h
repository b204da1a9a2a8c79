#pragma once
// TDSPPanel: the DSP tab of the main window and its commands: the list of
// process rows (a TDSPFr for each process in sight, in list order,
// scrolled to the last; the header's scroll spacer from nine processes
// on), the buttons and
// actions that add, duplicate and delete processes, the "Assign DSP
// Process" menu (the bypass process first, then every process), the array
// processing items, and the DSP process window.
//
// Rows come from the process commands and go with the removal hook; a row
// built again as it comes into sight draws its thumbnail anew. The assign
// menu follows the published process names, filled when it is about to
// show, and the delete command the ticked processes.

#include <memory>

#include "document/editor_context.h"
#include "dspedit/process_list.h"
#include "editors/kit/rows_in_sight.h"
#include "platform/scene3d/notifier.h"

class QWidget;

namespace lumira {

class TDSPFr;
class TDSPProcessForm;
class TFloatingWindows;
class TMainActions;
class TMainMenus;

class TDSPPanel final : public IProcessRows, private IRowSource {
public:
  // `menu` and `content` are the DSP tab's two columns; `window` the main
  // window (the process window's parent).
  TDSPPanel(const TEditorContext& context, QWidget& menu, QWidget& content, TMainActions& actions, TMainMenus& menus,
            TFloatingWindows& floating, QWidget& window);
  ~TDSPPanel() override;
  TDSPPanel(const TDSPPanel&) = delete;
  TDSPPanel& operator=(const TDSPPanel&) = delete;

  TDSPProcessCommands& Commands() { return commands_; }
  TDSPProcessForm& ProcessForm() { return *form_; }

  // --- IProcessRows -------------------------------------------------------------
  void AddRow(TGenericDSPProcess& process) override;
  void ArrangeRows() override;
  void SetScrollVisible(bool visible) override;

private:
  // --- IRowSource -------------------------------------------------------------
  int RowCount() const override;
  const void* RowKey(int index) const override;
  QWidget* MakeRow(const void* key, QWidget& holder) override;
  void DropRow(const void* key, QWidget& row) override;

  void BuildList(QWidget& content);
  void BuildButtons(QWidget& menu);
  void BindCommands();
  void RebuildAssignMenu();
  void ReleaseRow(const TGenericDSPProcess& process);
  static TDSPFr* RowOf(const TGenericDSPProcess& process);

  TEditorContext context_;
  TMainActions& actions_;
  TMainMenus& menus_;
  std::unique_ptr<TDSPProcessForm> form_;
  TDSPProcessCommands commands_;
  TRowsInSight* list_ = nullptr;
  QWidget* scrollSpacer_ = nullptr;
  bool assignMenuStale_ = true;
  TSubscription changes_;
};

}  // namespace lumira
