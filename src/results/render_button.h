#pragma once
// The render button's three looks (needs calculation, calculated, running)
// as the button shows them: image, style, busy indicator and its label.

#include <cstdint>
#include <string>
#include <string_view>

namespace lumira {

inline constexpr int kNeedsCalcImage = 42;
inline constexpr int kCalculatedImage = 41;
inline constexpr int kNoImage = -1;

inline constexpr std::string_view kRenderingLabel = "Rendering...";
inline constexpr std::string_view kCheckingMemLabel = "Checking Mem...";
inline constexpr std::string_view kSolidProgressStyle = "progressbarstyle";

enum class TRenderLook : uint8_t { NeedsCalculation, Calculated };

// The button's style for a look: red or green, or the neutral style while
// the project renders continuously.
std::string_view RenderButtonStyle(TRenderLook look, bool continuousRender);

struct TRenderButtonState {
  int ImageIndex = kNeedsCalcImage;
  std::string Style{RenderButtonStyle(TRenderLook::NeedsCalculation, false)};
  // The busy indicator inside the button, and its label.
  bool IndicatorEnabled = false;
  bool IndicatorVisible = false;
  std::string Label{kRenderingLabel};

  void SetLook(TRenderLook look, bool continuousRender);
  void ShowBusy(std::string_view label);
  void HideBusy();
};

}  // namespace lumira
