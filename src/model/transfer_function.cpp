/*
 * Sizes a transfer function's magnitude and phase to its grid's real-frequency point count, or to
 * zero without a grid.
 */
#include "model/transfer_function.h"

#include "dsp/dsp_space.h"

namespace lumira {

TTransferFunctionProcess::TTransferFunctionProcess(const TDSPSpace* dspWorkSpace)
    : FDSPSpace(dspWorkSpace) {
  GiveLengthToResponse();
}

void TTransferFunctionProcess::GiveLengthToResponse() {
  const size_t n = FDSPSpace ? static_cast<size_t>(FDSPSpace->NRealFreqPoints()) : 0;
  ResponseMg.resize(n, 0.0);
  ResponsePh.resize(n, 0.0);
}

}  // namespace lumira
