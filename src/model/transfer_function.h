#pragma once
// One measured or equalising transfer function on a frequency grid.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/interface_links.h"

namespace lumira {

class TDSPSpace;

class TTransferFunctionProcess {
public:
  // Keeps the grid (not owned) and sizes both responses to it, zero-filled.
  explicit TTransferFunctionProcess(const TDSPSpace* dspWorkSpace);

  // Sizes both responses to the grid's point count (after a grid rebuild),
  // keeping the values that remain in range.
  void GiveLengthToResponse();

  const TDSPSpace* DSPSpace() const { return FDSPSpace; }

  double LinReferenceSpl = 1.0;  // linear reference level
  double MaxSpl = 0;
  double OffsetSpl = 0;
  int32_t DelaySamples = 0;
  bool IsLoaded = false;
  std::string FileName;
  std::string FilePath;
  std::vector<double> ResponseMg;  // linear, one per grid frequency
  std::vector<double> ResponsePh;  // radians
  IEditorFrame* GraphicalInterface = nullptr;

private:
  const TDSPSpace* FDSPSpace;
};

}  // namespace lumira
