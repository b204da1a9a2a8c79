#pragma once
// TLineArrayConfigPresenter: the widget-free half of a line array's editor
// (TLineArrayConfigFr) on the array's tab: name, position, direction,
// tilt, "Flown from", on/off of the whole array, the mechanical warnings,
// adding and removing cabinets, removing the array, the Mechanical Info
// window, the automatic splay and, in developer mode, the plain-text
// report. It keeps one row (TCabArrayRowPresenter) per cabinet, in the
// array's cabinet order, and tells its view when rows come and go.
//
// Controls (by name): LayerColorRect, LayerNameLabel, ArrayNameEdit,
// RemoveButton, ArrayReportB, ArraySelX, ArraySelZ (the user's Y: the
// scene's Z), ArraySelY (the user's Z: the scene's -Y), FlownPointsGroupBox
// with FlownFromCB, RotYNumberBox (direction), RotZNumberBox (tilt),
// WarningLabel, AutoSplayArrayB, MechanicalViewB, RemoveArrayCabB,
// EditArrayCabB, Button4 (on/off), LayoutScroll, LockButton, Rectangle1 and
// ArrayPanel (the lock display); MountingComboBox, Label48,
// OrientationComboBox and Button26 stay hidden.
//
// The presenter is the array's GraphicalInterface; its rows are their
// cabinets'. Writes go through the document's commit path; the fields
// follow the array's changes that others make (a key, a drag, a layer
// move, a lock). The mechanical warnings are checked by the commands that
// change the chain, which also tell a newly appearing warning.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/change.h"
#include "document/editor_context.h"
#include "document/editor_frame.h"
#include "editing/frame_presenter.h"
#include "editing/rows_view.h"

namespace lumira {

class TCabArray;
class TCabArrayRowPresenter;
class TCabinet;
class TLineArrays;

inline constexpr std::string_view kGravityWarning = "Gravity Center is out of range! ";
inline constexpr std::string_view kWeightWarning = "Maximum weight is exceeded.";

// The warning label's text for the array's last mechanics.
std::string ArrayWarningText(const TCabArray& array);

using TArrayRowsView = IRowsView<TCabArrayRowPresenter>;

class TLineArrayConfigPresenter final : public TFramePresenter, public IEditorFrame {
public:
  explicit TLineArrayConfigPresenter(TLineArrays& arrays);
  ~TLineArrayConfigPresenter() override;

  TCabArray* AsignedArray() const { return FArray; }
  TLineArrays& Arrays() const { return FArrays; }
  // The frame shows the array and follows it from now on; null lets go of
  // the array (it is being removed): the frame does nothing.
  void SetAsignedArray(TCabArray* array);
  // The widget that shows the rows; Unbind when it goes.
  TRowsViewLink<TCabArrayRowPresenter>& RowsView() { return FRowsView; }

  // --- rows --------------------------------------------------------------------
  // A row for the cabinet, linked to it, initialised and refreshed.
  TCabArrayRowPresenter& AddCabinetRow(TCabinet& cabinet);
  void RemoveCabinetRow(TCabinet& cabinet);
  // Every row lets go of its cabinet (the array is going).
  void ReleaseRows();
  // The rows in the array's cabinet order.
  void SortCabinetRows();
  const std::vector<std::shared_ptr<TCabArrayRowPresenter>>& Rows() const { return FRows; }

  // --- refreshers ------------------------------------------------------------------
  void UpdateArrayValues();
  void UpdateValues() override { UpdateArrayValues(); }
  void UpdateLockUnlock() override;
  // The scroll spacer of the header shows from the ninth cabinet on.
  void ShowLayoutScroll();
  // Every row's absolute angle again (a cabinet's splay changed).
  void ShowAbsoluteAngles();
  // The mechanics again, into the warning label; with `showWarning` a
  // warning that newly appears is also shown in a message box.
  void CheckArrayWarnings(bool showWarning);
  // The array's 3D chain follows its tilt (the automatic splay's sweep,
  // which changes the tilt alone).
  void UpdateTiltInObj3D();

  // --- commands ---------------------------------------------------------------------
  // The whole array on or off (the header's "On / Off").
  void Button4Click();
  void EditArrayCabBClick();
  void RemoveArrayCabBClick();
  void RemoveArrayBClick();
  void MechanicalViewBClick();
  void ArrayReportBClick();
  void LayerColorRectClick();
  void AutoSplayArrayBClick();

protected:
  bool HasObject() const override { return FArray != nullptr; }

private:
  // A row taken out of the list: its cabinet (and its widget) let go of it.
  void LetGoOf(TCabArrayRowPresenter& row, bool itsWidget);
  void DeclareFields();
  void DeclareCommands();
  void FlownFromCBChange(int index);
  void CommitArray(TFieldBits fields, const std::function<void()>& write);
  void AfterTilt();
  void AfterChainChange();
  // What the frame shows of the array's fields that changed.
  void ArrayChanged(TFieldBits fields);
  void ShowLayer();
  void ShowMounting();

  TLineArrays& FArrays;
  TEditorContext FContext;
  TCabArray* FArray = nullptr;
  std::vector<std::shared_ptr<TCabArrayRowPresenter>> FRows;
  TRowsViewLink<TCabArrayRowPresenter> FRowsView;
  TSubscription FFollow;
  bool FWriting = false;  // the frame's own commit: it shows what it wrote
};

}  // namespace lumira
