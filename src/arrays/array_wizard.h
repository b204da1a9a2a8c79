#pragma once
// TArrayWizard: the widget-free half of the Array Setup Wizard, the modal
// window that builds a new line array step by step on the array in
// edition: the mounting and series (page 1), a model and its quantity
// (page 2), whether to join another model (page 3), and the finish
// (page 4). Every step changes the array at once; each forward move keeps
// a snapshot so that Back restores the previous page as it was, array
// included (the elements added since go with their 3D objects and maps).
//
// Controls (by name): TabItem1..TabItem4 (the pages; TabControl's index is
// the page shown), FlownButton, StackedButton, ArraySeriesComboBox, NextB0
// and its arrow PathN0, QuantityBox with decB and incB, ArrayListView (the
// offers: ListItems()), NextB1 and PathN1, BackB1, BackB2, BackB3 with
// PathB1 and PathB3, Button1 ("Yes"), TotalWeightL. "No" and the finish
// button close the window with OK; that is the window's.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arrays/wizard_models.h"
#include "document/editor_context.h"
#include "editing/frame_presenter.h"
#include "model/cab_array.h"

namespace lumira {

class TModelLookup;
class TRigFrameModel;

enum class TWizardPage : int { Mounting = 1, Model = 2, Another = 3, Finish = 4 };

inline constexpr TAlphaColor kNextDisabledColor = 0xFFFA8072u;  // salmon
inline constexpr TAlphaColor kNextEnabledColor = 0xFF98FB98u;   // pale green
inline constexpr TAlphaColor kBackArrowColor = 0xFFFFFFFFu;
inline constexpr std::string_view kFrameFullMessage =
    "The maximum weight supported has been reached, no more cabinets can be added";

// The wizard's state; a snapshot keeps one with the array's lists.
struct TWizardState {
  bool IsFirstModel = true;
  int InsertPosition = 1;
  int QuantityCabs = 4;
  TArrayMounting SelectedMounting = TArrayMounting::zeaFlown;
  int SelectedModelID = -1;
  std::string SelectedAdapter;
  int NModelsInserted = 0;
  std::shared_ptr<TRigFrameModel> FlyingFrame;
  std::shared_ptr<TRigFrameModel> StackFrame;
};

struct TBackState {
  TWizardPage FromTab = TWizardPage::Mounting;
  TWizardState State;
  std::vector<TControl3D*> ArrayList;
  std::vector<TCabinet*> CabinetList;
};

// What the wizard asks of its window.
class IArrayWizardHost {
public:
  virtual ~IArrayWizardHost() = default;
  // The preview shows the array again.
  virtual void RebuildPreview() = 0;
};

class TArrayWizard final : public TFramePresenter {
public:
  TArrayWizard(const TEditorContext& context, TModelLookup& lookup, IArrayWizardHost& host);

  // Resets the wizard for a new, empty array: page 1, no mounting chosen,
  // quantity 4, no snapshot, no frame remembered.
  void NewArrayInit(TCabArray& array);
  // The window closes (OK or not): the snapshots go.
  void FormClose();

  // --- page 1 -------------------------------------------------------------------
  void FlownButtonClick();
  void StackedButtonClick();
  void NextB0Click();
  // --- page 2 -------------------------------------------------------------------
  void ArrayListViewItemClick(int item);
  void NextB1Click();
  // --- page 3 -------------------------------------------------------------------
  void InsertAnotherModelButtonClick();
  // --- every page but the first --------------------------------------------------
  void BackB1Click();

  // --- what the window shows ------------------------------------------------------
  TWizardPage Page() const { return FPage; }
  const std::vector<TWizardListItem>& ListItems() const { return FItems; }
  const std::vector<TWizardAssemblyOption>& Options() const { return FOptions; }
  const TWizardState& WizardState() const { return FState; }
  std::size_t BackStackSize() const { return FBackStack.size(); }
  TCabArray* Array() const { return FArray; }

protected:
  bool HasObject() const override { return FArray != nullptr; }

private:
  void DeclareControls();
  void ShowPage(TWizardPage page, bool hideOthers = true);
  void ChooseMounting(TArrayMounting mounting);
  void SetNextEnabled(const char* button, const char* arrow, bool enabled);
  void UpdateNextB1();
  bool GroupHasCabinet() const;
  void ShowModelStep();
  void PushBackState();
  std::string SeriesShown() const;

  // --- model lists ------------------------------------------------------------------
  void FillModelList(std::string_view series);
  void FillAssemblyOptionList(int parentModelID, TArrayMounting mounting);
  void ShowOptions(std::vector<TWizardAssemblyOption> options);
  int SelectedItem() const;

  // --- limits and assembly -------------------------------------------------------------
  void QuantityChanged(int quantity);
  bool CheckParentQuantityRule(int item);
  void ClampQuantityToModelMax();
  void CheckRigFrameWeightLimit();
  std::string GetSelectedAdapter() const;
  bool FrameFull() const;
  void InsertCabinetsInArray(int position, const std::string& adapterName);
  void RemoveFrom(int position);
  void RestoreArrayFromBackState(const TBackState& state);
  void ShowQuantity();
  void ShowTotalWeight(std::string_view unitSeparator);
  std::shared_ptr<TCabModel> SelectedModel() const;
  void RebuildPreview();

  TEditorContext FContext;
  TModelLookup& FLookup;
  IArrayWizardHost& FHost;
  TCabArray* FArray = nullptr;
  TWizardState FState;
  TWizardPage FPage = TWizardPage::Mounting;
  std::vector<TBackState> FBackStack;
  std::vector<TWizardAssemblyOption> FOptions;
  std::vector<TWizardListItem> FItems;
  bool FMountingChosen = false;
};

}  // namespace lumira
