#pragma once
// One internal DSP preset of a model: an equalising transfer function per
// source of the model.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/transfer_function.h"
#include "platform/interface_links.h"

namespace lumira {

class TDSPSpace;

class TUserPreset {
public:
  explicit TUserPreset(const TDSPSpace* dspWorkSpace);

  int NSourcePoints() const { return static_cast<int>(EQTransferFunction.size()); }
  // 0, a negative count or the current count change nothing; surplus
  // transfer functions are released, new ones created on the preset's grid.
  void SetNSourcePoints(int value);

  // Largest OffsetSpl / MaxSpl over the transfer functions; no value
  // without sources.
  std::optional<float> MaxDbuInAllOffsets() const;
  std::optional<float> MaxDbuAllTransfersF() const;

  const TDSPSpace* DSPSpace() const { return FDSPSpace; }

  int NumberID = 0;
  std::string Name;
  std::string Info;
  int TypeIndex = 0;
  int CurrentSource = 0;
  std::vector<std::unique_ptr<TTransferFunctionProcess>> EQTransferFunction;
  IEditorFrame* GraphicalInterface = nullptr;

private:
  const TDSPSpace* FDSPSpace;
};

}  // namespace lumira
