#pragma once
// TMechanicsPresenter: the widget-free half of the Mechanical Info window:
// the mechanics text of a line array, its warnings, the motors it flies
// from and its cable data. It shows the real array (nothing is added to
// the project for it) and writes cable edits to it, so that what the text
// says, what the boxes show and what the array keeps agree.
//
// Controls (by name): Label10 ("Mechanical Data"), Label1 (the note on
// cables), Memo (the text), FlyingGBox with OneMotorRadioButton and
// TwoMotorsRadioButton (they only show the motors), CableCheckBox,
// CableWeight, WarningLabel.

#include <functional>

#include "arrays/mechanics_text.h"
#include "document/change.h"
#include "document/editor_context.h"
#include "editing/frame_presenter.h"

namespace lumira {

class TCabArray;
class TLineArrays;

inline constexpr std::string_view kCableNote =
    "The weight of the cables are not included in calculation. The real results will differ slightly.";

// What the window shows beside the text.
class IMechanicsView {
public:
  virtual ~IMechanicsView() = default;
  // The text's labels changed (the picture shows them).
  virtual void TextShown(const TMechanicsText& text) = 0;
};

class TMechanicsPresenter final : public TFramePresenter {
public:
  TMechanicsPresenter(TLineArrays& arrays, IMechanicsView& view);

  TCabArray* ShownArray() const { return FArray; }
  // The cable data and motors of the array into the controls.
  void UpdateMechanicsForm(TCabArray& array);
  // The window shows: the flying group for flown arrays, the editor's
  // warnings, and the motors the array's "Flown from" asks for.
  void FormActivate();
  // The mechanics again, with the message boxes of the warnings when asked.
  TMechanicsText ShowReport(bool showWarningMsg);
  // The window closes: edits no longer rewrite the text.
  void FormClose();
  bool OneMotor() const;

protected:
  bool HasObject() const override { return FArray != nullptr; }

private:
  void CableChanged(const std::function<void()>& write);

  TLineArrays& FArrays;
  TEditorContext FContext;
  TCabArray* FArray = nullptr;
  bool FClosing = false;
  IMechanicsView& FView;
  TSubscription FRemovals;
};

}  // namespace lumira
