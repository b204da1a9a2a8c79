#pragma once
// Headless editor-kit host for tests: settable flags and steps, and a
// record of every call the kit made.

#include "editing/editor_kit_host.h"

namespace lumira {

class TRecordingKitHost final : public IEditorKitHost {
public:
  bool DisableOnChange() const override { return disableOnChange; }
  void SetDisableOnChange(bool value) override { disableOnChange = value; }
  bool ClosingApplication() const override { return closingApplication; }
  float GlobalPosSteps() const override { return posSteps; }
  float GlobalRotSteps() const override { return rotSteps; }
  void SetIsProjectModified(bool value) override {
    modified = value;
    ++modifiedCalls;
  }
  void RenderButtonNeedsCalc() override { ++renderCalls; }

  bool disableOnChange = false;
  bool closingApplication = false;
  float posSteps = 0.1f;
  float rotSteps = 1.0f;
  bool modified = false;
  int modifiedCalls = 0;
  int renderCalls = 0;
};

}  // namespace lumira
