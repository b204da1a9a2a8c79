#pragma once
// The Mechanical Info window as the report photographs it: the array shown
// in the window without showing the window, its picture drawn off screen,
// and the window emptied again afterwards.

#include "report/layout/report_sources.h"

namespace lumira {

class TMechanicalForm;

class TWindowReportMechanics final : public IReportMechanics {
public:
  explicit TWindowReportMechanics(TMechanicalForm& form) : form_(form) {}

  TRestoreGuard ShowArray(TCabArray& array) override;
  TBitmap Picture(int width, int height) override;
  bool CableIncluded() const override;

private:
  TMechanicalForm& form_;
};

}  // namespace lumira
