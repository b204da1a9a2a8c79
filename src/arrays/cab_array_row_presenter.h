#pragma once
// TCabArrayRowPresenter: the widget-free half of one cabinet's row in a
// line array's editor (TCabArrayFr, 607 x 23): on/off, its number in the
// array, model, splay (from the angles the model allows at its place in
// the chain), absolute angle, horn directivity, internal preset, external
// process and direction.
//
// Controls (by name), left to right: ActiveCabCheckBox, NCabLabel,
// ModelCabEdit, RotCabComboB, AbsLabel, DirectivityCB, IntProcessComboBox,
// ExtProcessComboBox, InvDirectionCB, SelCheckBox (hidden); behind them
// BackRect. The row has no lock display and no numeric fields.
//
// The row is its cabinet's GraphicalInterface. Writes go through the
// document's commit path. The row follows the document: a change of its
// cabinet, or of its array's place, turns, size, mechanics or state, shows
// it again, and a new splay of another cabinet of the array its absolute
// angle. The refresher moves the selectors' indexes without holding their
// change handlers, so a moved splay index writes its angle when it differs
// from the stored one; a splay is found in the row's own list within a
// tolerance.

#include <string>
#include <vector>

#include "document/change.h"
#include "document/editor_context.h"
#include "document/editor_frame.h"
#include "document/ext_process_selector.h"
#include "editing/frame_presenter.h"

namespace lumira {

class TCabArray;
class TCabinet;
class TLineArrays;

class TCabArrayRowPresenter final : public TFramePresenter, public IEditorFrame {
public:
  TCabArrayRowPresenter(TLineArrays& arrays, TCabinet& cabinet, TCabArray& array);

  // "CabArrayFrame" and the window's running number of rows.
  const std::string& Name() const { return FName; }

  TCabinet* AsignedCabinet() const { return FCabinet; }
  TCabArray* AsignedArray() const { return FArray; }
  // Lets go of the cabinet (it is being removed): the row does nothing.
  void Detach();

  // Fills the splay list and resets the row.
  void Initialize();
  // The refresher.
  void UpdateCabinet();
  void UpdateValues() override { UpdateCabinet(); }
  // This cabinet's 3D object and every one after it follow the model.
  void DrawArray();
  // This cabinet and every one after it turn their direction joints by
  // their direction against the cabinet before; the chain's elements take
  // their places again.
  void UpdateDirections();
  // Every mesh of the cabinet's 3D object takes the material of its state.
  void SetMaterialInCabinet();
  void ShowAbsoluteAngle();

  const std::vector<std::string>& SplayList() const { return FSplayItems; }

protected:
  bool HasObject() const override { return FCabinet != nullptr; }

private:
  void DeclareControls();
  void DeclareDspSelectors();
  void RotCabComboBChange(int index);
  void ActiveCabCheckBoxClick(bool on);
  void InvDirectionCBClick(bool inverted);
  void ShowSplay();
  void ShowDirection();
  void CommitCabinet(TFieldBits fields, const std::function<void()>& write);
  int Place() const;
  void CabinetChanged(const TChange& change);

  TLineArrays& FArrays;
  TEditorContext FContext;
  TCabinet* FCabinet;
  TCabArray* FArray;
  std::string FName;
  std::vector<std::string> FSplayItems;
  TExtProcessSelector FProcessSelector;
  TSubscription FFollow;       // its cabinet's changes
  TSubscription FFollowArray;  // its array's
};

}  // namespace lumira
