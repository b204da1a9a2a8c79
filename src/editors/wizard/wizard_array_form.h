#pragma once
// TWizardArrayForm: the Array Setup Wizard window (modal, 982 x 629): the
// four pages of the wizard on the left (mounting and series; quantity and
// model; another model?; finish) and the 3D preview on the right. The
// pages mirror the wizard's presenter (arrays/array_wizard.h); "No" on the
// third page and the finish button close the window with OK, the close box
// with cancel.

#include <QDialog>
#include <memory>

#include "arrays/array_wizard.h"
#include "editors/kit/frame_binder.h"

class QListWidget;
class QStackedWidget;

namespace lumira {

class TFloatingWindows;
class TModelLibrary;
class TWizardPreview;

class TWizardArrayForm final : public QDialog, private IArrayWizardHost {
public:
  TWizardArrayForm(const TEditorContext& context, TModelLookup& lookup, const TModelLibrary& library,
                   TMaterialSource* boxMaterial, QWidget* parent = nullptr);
  ~TWizardArrayForm() override;

  void SetFloatingWindows(TFloatingWindows* windows) { floating_ = windows; }
  // Builds the array (empty, in the project) with the user; true on OK.
  // The preview's objects and the snapshots are gone afterwards.
  bool Run(TCabArray& array);
  // The first half of Run: the wizard starts over on the array.
  void Start(TCabArray& array);
  // The second half: what the window leaves behind goes.
  void FormClose();

  TArrayWizard& Wizard() { return wizard_; }
  TWizardPreview& Preview() { return *preview_; }
  // The page shown (1..4) and the offers' list.
  int PageShown() const;
  QListWidget& ListView() { return *list_; }

private:
  void BuildControls();
  QWidget* BuildMountingPage();
  QWidget* BuildModelPage();
  QWidget* BuildAnotherPage();
  QWidget* BuildFinishPage();
  void ConnectRefresh();
  void ScheduleRefresh();
  void RefreshView();
  void RefreshList();
  void RebuildPreview() override;

  const TModelLibrary& library_;
  TArrayWizard wizard_;
  TFloatingWindows* floating_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QListWidget* list_ = nullptr;
  TWizardPreview* preview_ = nullptr;
  std::unique_ptr<TFrameBinder> binder_;
  std::vector<std::string> listShown_;
};

}  // namespace lumira
