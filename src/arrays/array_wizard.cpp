/*
 * Drives the array wizard's pages: page 1 picks flown or stacked mounting, page 2 picks a model
 * and a quantity, page 3 offers more models through assembly options, and a last page finishes.
 * The controls are declared once. Each click or quantity change updates FState, rebuilds FArray's
 * chain from FState.InsertPosition and asks the host to redraw the preview. Each forward step
 * pushes a snapshot of FState and the array's lists onto FBackStack, and Back restores the latest
 * snapshot and pops it. NewArrayInit binds the array that every step edits.
 */
#include "arrays/array_wizard.h"

#include <algorithm>
#include <cmath>

#include "arrays/line_arrays.h"
#include "document/context_kit_host.h"
#include "document/host_services.h"
#include "document/object_bound.h"
#include "engine/physical_space.h"
#include "library/model_lookup.h"
#include "model/acoustic_project.h"
#include "model/models_detected.h"
#include "platform/dialogs.h"
#include "platform/number_text.h"
#include "platform/printable_text.h"
#include "scene/smart_cursor.h"

namespace lumira {
namespace {

// The upper bound of the quantity field.
constexpr int kMaxQuantity = 99;
// Tab names in page order; page value n shows kPages[n - 1].
constexpr const char* kPages[] = {"TabItem1", "TabItem2", "TabItem3", "TabItem4"};

// The project neither raises events nor renders while the array is
// rebuilt.
class TQuietProject {
public:
  explicit TQuietProject(TAcousticProject& project) : FProject(project) {
    project.SetEventsEnabled(false);
    project.AllowRendering = false;
  }
  // Events and rendering come back on when the guard ends, whatever they were before it began.
  ~TQuietProject() {
    FProject.SetEventsEnabled(true);
    FProject.AllowRendering = true;
  }
  TQuietProject(const TQuietProject&) = delete;
  TQuietProject& operator=(const TQuietProject&) = delete;

private:
  TAcousticProject& FProject;
};

// Vertical clusters and matrices have no per-model quantity limit.
std::optional<int> QuantityLimit(const TCabModel& model, TArrayMounting mounting) {
  switch (mounting) {
    case TArrayMounting::zeaFlown: return model.MaxSupCabsFlown;
    case TArrayMounting::zeaStacked: return model.MaxSupCabsStacked;
    case TArrayMounting::zeaHorizCluster: return model.MaxSupCabsHCluster;
    case TArrayMounting::zeaVertCluster:
    case TArrayMounting::zeaMatrix: return std::nullopt;
  }
  return std::nullopt;
}

// `excluded` is a frame whose own weight is left out, so the frame that carries the load does not
// count toward that load.
float ElementWeight(const TControl3D& element, const TRigFrameModel* excluded) {
  if (const auto* cabinet = dynamic_cast<const TCabinet*>(&element)) {
    return cabinet->Model() ? static_cast<float>(cabinet->Model()->Weight) : 0.0f;
  }
  if (const auto* frame = dynamic_cast<const TRiggingFrame*>(&element)) {
    if (!frame->Model() || frame->Model().get() == excluded) return 0.0f;
    return static_cast<float>(frame->Model()->Weight);
  }
  return 0.0f;
}

}  // namespace

TArrayWizard::TArrayWizard(const TEditorContext& context, TModelLookup& lookup, IArrayWizardHost& host)
    : TFramePresenter(std::make_unique<TContextKitHost>(context)), FContext(context), FLookup(lookup), FHost(host) {
  DeclareControls();
}

void TArrayWizard::DeclareControls() {
  AddBox("FlownButton", [this](bool) { FlownButtonClick(); });
  AddBox("StackedButton", [this](bool) { StackedButtonClick(); });
  AddBox("NextB0", [this](bool) { NextB0Click(); });
  AddBox("NextB1", [this](bool) { NextB1Click(); });
  AddBox("Button1", [this](bool) { InsertAnotherModelButtonClick(); });
  // All three Back buttons share one handler.
  for (const char* back : {"BackB1", "BackB2", "BackB3"}) AddBox(back, [this](bool) { BackB1Click(); });
  const auto step = [this](int by) {
    // The field's number moves by +1 or -1 and the field is committed, so the new text is applied
    // as well as shown.
    State().SetText("QuantityBox", std::to_string(static_cast<int>(NumberIn("QuantityBox")) + by));
    Commit("QuantityBox");
  };
  AddBox("incB", [step](bool) { step(1); });
  AddBox("decB", [step](bool) { step(-1); });
  TSelectorSpec series;
  series.MarksRender = false;
  series.ChangeApplies = false;
  AddSelector("ArraySeriesComboBox", std::move(series));
  // An integer field from 0 to kMaxQuantity in steps of 1. It shows FState.QuantityCabs and
  // reports changes through QuantityChanged.
  TFieldSpec quantity = IntegerField(0, kMaxQuantity, 1, [this] { return FState.QuantityCabs; },
                                     [this](double n) { QuantityChanged(static_cast<int>(n)); });
  quantity.KeyFilter = TKeyFilter::PositiveInteger;
  quantity.NotifiesChange = false;
  quantity.ShowStoredAfterWrite = true;
  AddField("QuantityBox", std::move(quantity));
}

// --- the window ------------------------------------------------------------------------

void TArrayWizard::NewArrayInit(TCabArray& array) {
  FArray = &array;
  FBackStack.clear();
  FMountingChosen = false;
  State().SetChecked("FlownButton", false);
  State().SetChecked("StackedButton", false);
  State().SetItems("ArraySeriesComboBox", std::vector<std::string>{});
  SetNextEnabled("NextB0", "PathN0", false);
  SetNextEnabled("NextB1", "PathN1", false);
  State().SetColor("PathB1", kBackArrowColor);
  State().SetColor("PathB3", kBackArrowColor);
  // Only the chosen mounting survives a new array; the rest of FState goes back to its defaults.
  const TArrayMounting mounting = FState.SelectedMounting;
  FState = {};
  FState.SelectedMounting = mounting;
  ShowQuantity();
  ShowOptions({});
  State().SetText("TotalWeightL", "TotalWeight = 0");
  ShowPage(TWizardPage::Mounting);
}

void TArrayWizard::FormClose() {
  FBackStack.clear();
  FArray = nullptr;
}

void TArrayWizard::ShowPage(TWizardPage page, bool hideOthers) {
  for (int i = 0; i < 4; ++i) {
    // Page values run from 1 to 4. With hideOthers false, only the chosen tab is touched and the
    // others keep their visibility.
    const bool shown = i + 1 == static_cast<int>(page);
    if (shown || hideOthers) State().SetVisible(kPages[i], shown);
  }
  State().SetIndex("TabControl", static_cast<int>(page) - 1);
  FPage = page;
}

void TArrayWizard::SetNextEnabled(const char* button, const char* arrow, bool enabled) {
  State().SetEnabled(button, enabled);
  State().SetColor(arrow, enabled ? kNextEnabledColor : kNextDisabledColor);
}

// Next on page 2 only while the current group holds a cabinet.
void TArrayWizard::UpdateNextB1() {
  SetNextEnabled("NextB1", "PathN1", FState.SelectedModelID != -1 && GroupHasCabinet());
}

bool TArrayWizard::GroupHasCabinet() const {
  if (FArray == nullptr) return false;
  const auto& list = FArray->ArrayList;
  // Only entries from the insert point on are checked, which is the group being added. An insert
  // point below 1 counts as 1, and one past the end gives an empty range, so the answer is false.
  const auto from = static_cast<std::size_t>(std::max(FState.InsertPosition, 1));
  return std::any_of(list.begin() + static_cast<std::ptrdiff_t>(std::min(from, list.size())), list.end(),
                     [](const TControl3D* element) { return dynamic_cast<const TCabinet*>(element) != nullptr; });
}

// --- page 1 --------------------------------------------------------------------------------

void TArrayWizard::FlownButtonClick() { ChooseMounting(TArrayMounting::zeaFlown); }

void TArrayWizard::StackedButtonClick() { ChooseMounting(TArrayMounting::zeaStacked); }

void TArrayWizard::ChooseMounting(TArrayMounting mounting) {
  FMountingChosen = true;
  SetNextEnabled("NextB0", "PathN0", true);
  FState.SelectedMounting = mounting;
  State().SetChecked("FlownButton", mounting == TArrayMounting::zeaFlown);
  State().SetChecked("StackedButton", mounting == TArrayMounting::zeaStacked);
  State().SetItems("ArraySeriesComboBox", GetSeriesForMounting(*FContext.Project.ModelsDetected, mounting));
  // The list starts with nothing chosen, which SeriesShown reads as all series.
  State().SetIndex("ArraySeriesComboBox", -1);
}

std::string TArrayWizard::SeriesShown() const {
  const int index = State().Index("ArraySeriesComboBox");
  const auto& items = State()["ArraySeriesComboBox"].Items;
  // No list, or an index outside it, reads as all series.
  if (!items || index < 0 || index >= static_cast<int>(items->size())) return std::string(kAllSeries);
  return (*items)[static_cast<std::size_t>(index)];
}

void TArrayWizard::NextB0Click() {
  if (!FMountingChosen || FArray == nullptr) return;
  PushBackState();
  ShowModelStep();
}

void TArrayWizard::ShowModelStep() {
  ShowPage(TWizardPage::Model);
  // On the first visit the page lists first models of the shown series. Later visits continue from
  // the model of the array's last cabinet and list its assembly options.
  if (FState.NModelsInserted == 0) {
    FillModelList(SeriesShown());
    return;
  }
  // The insert point is one past the last element: with 5 objects it is 6.
  FState.InsertPosition = FArray->NObjects() + 1;
  const auto& cabinets = FArray->CabinetList;
  FState.SelectedModelID = !cabinets.empty() && cabinets.back()->Model() ? cabinets.back()->Model()->ModelID : -1;
  FillAssemblyOptionList(FState.SelectedModelID, FState.SelectedMounting);
}

// --- page 2 ----------------------------------------------------------------------------------

void TArrayWizard::NextB1Click() {
  // The button's stored enabled state is checked, so the handler does nothing while Next is
  // disabled.
  if (FArray == nullptr || !State()["NextB1"].Enabled.value_or(false)) return;
  PushBackState();
  FState.InsertPosition = FArray->NObjects() + 1;
  ++FState.NModelsInserted;
  const std::shared_ptr<TCabModel> model = SelectedModel();
  // Page 3 follows only when the chosen model has assembly options for this mounting; otherwise
  // the wizard goes straight to the finish page.
  const bool more = model && HasAssemblyOptions(*model, FState.SelectedMounting);
  ShowPage(more ? TWizardPage::Another : TWizardPage::Finish);
}

void TArrayWizard::ArrayListViewItemClick(int item) {
  if (FArray == nullptr || item < 0 || item >= static_cast<int>(FItems.size())) return;
  const TWizardListItem& chosen = FItems[static_cast<std::size_t>(item)];
  State().SetIndex("ArrayListView", item);
  // Clicking the model and adapter already chosen changes nothing.
  if (chosen.Tag == FState.SelectedModelID && chosen.TagString == FState.SelectedAdapter) return;
  FState.SelectedModelID = chosen.Tag;
  FState.SelectedAdapter = chosen.TagString;
  // With a quantity of 0 or less only the selection changes, and no cabinets are inserted.
  if (NumberIn("QuantityBox") <= 0) return;
  // The group already inserted is removed before the rule is checked, so a refused model leaves
  // the array without that group.
  RemoveFrom(FState.InsertPosition);
  if (!CheckParentQuantityRule(item)) {
    UpdateNextB1();
    return;
  }
  ClampQuantityToModelMax();
  FState.InsertPosition = FArray->NObjects() + 1;
  InsertCabinetsInArray(FState.InsertPosition, GetSelectedAdapter());
  UpdateNextB1();
}

void TArrayWizard::QuantityChanged(int quantity) {
  FState.QuantityCabs = quantity;
  const int item = SelectedItem();
  // Order matters here: the quantity is clamped to the model's limit, then the current group is
  // removed, then the weight check counts the load without that group, and only then are the
  // cabinets inserted.
  if (item >= 0) FState.SelectedModelID = FItems[static_cast<std::size_t>(item)].Tag;
  ClampQuantityToModelMax();
  RemoveFrom(FState.InsertPosition);
  CheckRigFrameWeightLimit();
  // Without a positive quantity and a chosen item, only the preview is redrawn.
  if (FState.QuantityCabs > 0 && item >= 0) {
    InsertCabinetsInArray(FState.InsertPosition, GetSelectedAdapter());
  } else {
    RebuildPreview();
  }
  UpdateNextB1();
}

// --- page 3 -----------------------------------------------------------------------------------

void TArrayWizard::InsertAnotherModelButtonClick() {
  if (FArray == nullptr) return;
  PushBackState();
  // The snapshot is pushed before this check, so Back also leads back here when the frame is full.
  if (FrameFull()) {
    ShowInformation(kFrameFullMessage);
    ShowPage(TWizardPage::Finish, false);
    return;
  }
  FillAssemblyOptionList(FState.SelectedModelID, FState.SelectedMounting);
  // The selection is cleared so that Next stays disabled until an add-on model is picked.
  FState.SelectedModelID = -1;
  UpdateNextB1();
}

// --- the back stack -----------------------------------------------------------------------------

void TArrayWizard::PushBackState() {
  TBackState snapshot;
  snapshot.FromTab = FPage;
  snapshot.State = FState;
  // The lists are copied as element pointers, so a later restore compares entries by identity.
  snapshot.ArrayList = FArray->ArrayList;
  snapshot.CabinetList = FArray->CabinetList;
  FBackStack.push_back(std::move(snapshot));
}

void TArrayWizard::BackB1Click() {
  if (FBackStack.empty() || FArray == nullptr) return;
  // A copy is needed, because the snapshot is read until the end and only popped last.
  const TBackState back = FBackStack.back();
  // The model the add-on list of the page came from.
  const bool addOns = !FState.IsFirstModel;
  // On an add-on page, the snapshot before the last one holds the model whose options were listed.
  // With fewer than two snapshots, the last snapshot's model is used instead.
  const int parent = addOns && FBackStack.size() >= 2 ? FBackStack[FBackStack.size() - 2].State.SelectedModelID
                                                      : back.State.SelectedModelID;
  FState = back.State;
  ShowQuantity();
  ShowPage(back.FromTab);
  // The page and FState are restored before the array, so RemoveFrom and the weight text use the
  // restored state.
  RestoreArrayFromBackState(back);
  if (FState.IsFirstModel) {
    FillModelList(SeriesShown());
  } else if (back.FromTab == TWizardPage::Another) {
    FillAssemblyOptionList(back.State.SelectedModelID, FState.SelectedMounting);
    ShowPage(TWizardPage::Another);
  } else {
    FillAssemblyOptionList(parent, FState.SelectedMounting);
  }
  UpdateNextB1();
  FBackStack.pop_back();
}

// --- model lists --------------------------------------------------------------------------------

void TArrayWizard::FillModelList(std::string_view series) {
  FState.IsFirstModel = true;
  ShowOptions(FirstModelOptions(*FContext.Project.ModelsDetected, series, FState.SelectedMounting));
}

void TArrayWizard::FillAssemblyOptionList(int parentModelID, TArrayMounting mounting) {
  FState.IsFirstModel = false;
  ShowPage(TWizardPage::Model);
  // A negative parent shows page 2 but leaves the list unchanged.
  if (parentModelID < 0) return;
  ShowOptions(AssemblyOptions(*FContext.Project.ModelsDetected, FLookup, parentModelID, mounting));
}

// The offers and their items; the chosen model (with its adapter for the
// add-on models) is selected again.
void TArrayWizard::ShowOptions(std::vector<TWizardAssemblyOption> options) {
  FOptions = std::move(options);
  FItems.clear();
  std::vector<std::string> titles;
  const auto& registry = *FContext.Project.ModelsDetected;
  int selected = -1;
  for (const TWizardAssemblyOption& option : FOptions) {
    FItems.push_back(ListItemOf(option, *registry.At(option.ModelIndex)));
    titles.push_back(FItems.back().Title);
    // For first models only the model has to match; for add-ons the adapter must match as well.
    // The first match found is selected.
    const bool same = option.ModelIndex == FState.SelectedModelID &&
                      (FState.IsFirstModel || option.AdapterName == FState.SelectedAdapter);
    if (selected < 0 && FState.SelectedModelID >= 0 && same) selected = static_cast<int>(FItems.size()) - 1;
  }
  State().SetItems("ArrayListView", std::move(titles));
  State().SetIndex("ArrayListView", selected);
}

int TArrayWizard::SelectedItem() const {
  const int index = State().Index("ArrayListView");
  return index >= 0 && index < static_cast<int>(FItems.size()) ? index : -1;
}

std::shared_ptr<TCabModel> TArrayWizard::SelectedModel() const {
  const auto& registry = *FContext.Project.ModelsDetected;
  const int id = FState.SelectedModelID;
  // An id outside the registry gives no model.
  return id >= 0 && id < registry.Count() ? registry.At(id) : nullptr;
}

// --- limits ------------------------------------------------------------------------------------------

// An add-on model is allowed only while the array holds fewer cabinets
// than the limit of the offer the item shows.
bool TArrayWizard::CheckParentQuantityRule(int item) {
  if (FState.IsFirstModel) return true;
  // `item` must index FOptions; ArrayListViewItemClick checks it against FItems, which is filled
  // from FOptions in the same order.
  const int limit = FOptions[static_cast<std::size_t>(item)].ParentLimit;
  // For example, with a limit of 4, an array holding 3 cabinets may take the add-on, and one
  // holding 4 may not.
  if (FArray->NCabinets() < limit) return true;
  RebuildPreview();
  State().SetIndex("ArrayListView", -1);
  const std::shared_ptr<TCabModel> model = SelectedModel();
  ShowInformation((model ? PrintableName(model->ModelName()) : std::string()) +
                  " is allowed if previous cabinets quantity is less than " + std::to_string(limit));
  return false;
}

void TArrayWizard::ClampQuantityToModelMax() {
  const std::shared_ptr<TCabModel> model = SelectedModel();
  if (!model) return;
  const std::optional<int> limit = QuantityLimit(*model, FState.SelectedMounting);
  // For example, with a limit of 12, a quantity of 16 becomes 12, while a quantity of 12 or less
  // stays as it is.
  if (!limit || *limit >= FState.QuantityCabs) return;
  FState.QuantityCabs = *limit;
  ShowQuantity();
  ShowInformation(std::string(kMaxQuantityMessage) + std::to_string(*limit));
}

// The load on the array's frame may not pass what it supports: the
// quantity is reduced (never below none) and the user told.
void TArrayWizard::CheckRigFrameWeightLimit() {
  const std::shared_ptr<TCabModel> model = SelectedModel();
  if (!model) return;
  const bool flown = FState.SelectedMounting == TArrayMounting::zeaFlown;
  const bool stacked = FState.SelectedMounting == TArrayMounting::zeaStacked;
  // The flying frame is checked for a flown model with top frames, the stack frame for a stacked
  // model with bottom frames, and otherwise nothing is checked.
  const TRigFrameModel* frame = flown && model->NTopRigFrames > 0     ? FState.FlyingFrame.get()
                                : stacked && model->NBotRigFrames > 0 ? FState.StackFrame.get()
                                                                      : nullptr;
  if (frame == nullptr) return;
  float load = 0;
  // Entry 0 is skipped. The load is every remaining element's weight except the supporting frame
  // itself.
  for (std::size_t i = 1; i < FArray->ArrayList.size(); ++i) load += ElementWeight(*FArray->ArrayList[i], frame);
  const auto weight = static_cast<float>(model->Weight);
  const float excess = load + static_cast<float>(FState.QuantityCabs) * weight - static_cast<float>(frame->MaxSupportWeight);
  // A cabinet with no weight never exceeds the limit; this test also keeps the division by zero
  // from happening.
  if (excess <= 0 || weight <= 0) return;
  // For example, a maximum of 1000 kg, a load of 600 kg, 50 kg cabinets and a quantity of 10 give
  // an excess of 100 kg, so 2 cabinets are dropped and 8 remain.
  const int over = static_cast<int>(std::ceil(excess / weight));
  FState.QuantityCabs = std::max(0, FState.QuantityCabs - over);
  ShowQuantity();
  const std::string head =
      "The maximum Weight supported by: " + frame->ModelName() + " is " + ShortestSingle(frame->MaxSupportWeight) + " kg.";
  ShowInformation(FState.QuantityCabs == 0
                      ? head + " No more cabinets can be added."
                      : head + " Only " + std::to_string(FState.QuantityCabs) + " cabinets will be added");
}

bool TArrayWizard::FrameFull() const {
  const TRigFrameModel* frame = FState.FlyingFrame.get();
  // The frame is full when the array's total weight, without the frame itself, reaches what the
  // frame supports.
  return frame != nullptr && FArray->MechanicalData.TotalWeight - frame->Weight >= frame->MaxSupportWeight;
}

// The adapter applies only when more cabinets than its threshold go in.
std::string TArrayWizard::GetSelectedAdapter() const {
  const int item = SelectedItem();
  if (item < 0) return {};
  const TWizardAssemblyOption& option = FOptions[static_cast<std::size_t>(item)];
  // For example, with MinCabsToUseAdapter at 4, a quantity of 5 uses the adapter and a quantity of
  // 4 does not.
  if (option.AdapterName.empty() || option.MinCabsToUseAdapter >= FState.QuantityCabs) return {};
  return option.AdapterName;
}

// --- the array ---------------------------------------------------------------------------------------

void TArrayWizard::InsertCabinetsInArray(int position, const std::string& adapterName) {
  const std::shared_ptr<TCabModel> model = SelectedModel();
  if (!model) return;
  // The chain from `position` on is replaced by a frame and the cabinets.
  const int64_t replaced = std::max<int64_t>(0, static_cast<int64_t>(FArray->ArrayList.size()) - std::max(position, 1));
  // When the document has no room, nothing is changed and the preview is not redrawn.
  if (!RoomForObjects(FContext.Document, 1 + FState.QuantityCabs - replaced)) return;
  // The hourglass cursor lasts while `busy` lives.
  const ISmartCursorRef busy = TSmartCursor::HourGlass();
  TAcousticProject& project = FContext.Project;
  {
    const TQuietProject quiet(project);
    FArray->SetMountingType(FState.SelectedMounting);
    std::shared_ptr<TRigFrameModel> frame;
    // The first group's frame is the model's first top or bottom frame, which is also kept in
    // FState for later weight checks. Later groups hang from the adapter the option names.
    if (position == 1) {
      if (FState.SelectedMounting == TArrayMounting::zeaFlown) {
        if (!model->TopRigFrame.empty()) frame = FLookup.GetFrameModelByName(model->TopRigFrame.front());
        FState.FlyingFrame = frame;
      } else if (FState.SelectedMounting == TArrayMounting::zeaStacked) {
        if (!model->BotRigFrame.empty()) frame = FLookup.GetFrameModelByName(model->BotRigFrame.front());
        FState.StackFrame = frame;
      }
    } else {
      frame = FLookup.GetFrameModelByName(adapterName);
    }
    RemoveFrom(position);
    // The weight check runs after the old group is gone and before anything is added, so it may
    // lower QuantityCabs first.
    CheckRigFrameWeightLimit();
    if (frame) {
      FArray->AddFrame(frame);
    } else {
      // Without a frame, a dummy takes the frame's place, so each group begins with one element
      // before its cabinets.
      FArray->AddDummy();
    }
    // Events are on only around the memory check, then off again while the cabinets are added.
    project.SetEventsEnabled(true);
    if (project.CheckMemoryForNCabinets(FContext.PhysicalSpace.PixelToMeters(), FState.QuantityCabs)) {
      FContext.Host.UpdateRenderControls();
    }
    project.SetEventsEnabled(false);
    for (int i = 0; i < FState.QuantityCabs; ++i) FArray->AddCabinet(model, false);
    ShowTotalWeight(" ");
    FArray->SetPositionsInsideArray();
  }
  RebuildPreview();
}

void TArrayWizard::RemoveFrom(int position) {
  // Position 0 and any position past the last entry change nothing.
  if (position < 1 || position >= static_cast<int>(FArray->ArrayList.size())) return;
  auto* element = dynamic_cast<TZeControl3D*>(FArray->ArrayList[static_cast<std::size_t>(position)]);
  FContext.Project.RemoveElementFromArray(element, FArray);
}

// The array goes back to the snapshot's chain: whatever was added after it
// leaves the project properly.
void TArrayWizard::RestoreArrayFromBackState(const TBackState& state) {
  {
    const TQuietProject quiet(FContext.Project);
    FArray->SetMountingType(FState.SelectedMounting);
    const auto& list = FArray->ArrayList;
    std::size_t kept = 1;
    while (kept < list.size() && kept < state.ArrayList.size() && list[kept] == state.ArrayList[kept]) ++kept;
    RemoveFrom(static_cast<int>(kept));
    ShowTotalWeight("");
    FArray->SetPositionsInsideArray();
  }
  RebuildPreview();
}

void TArrayWizard::ShowQuantity() { State().SetText("QuantityBox", std::to_string(FState.QuantityCabs)); }

void TArrayWizard::ShowTotalWeight(std::string_view unitSeparator) {
  State().SetText("TotalWeightL",
                  "Total Weight = " + FormatNumber(FArray->GetTotalWeight(), "0.0") + std::string(unitSeparator) + "kg");
}

// The wizard never draws its preview itself; the host rebuilds it.
void TArrayWizard::RebuildPreview() { FHost.RebuildPreview(); }

}  // namespace lumira
