#pragma once
// TOnePeqPresenter: the widget-free half of the editor of one band of a DSP
// process's equaliser bank: its filter type (nine offered), frequency, Q,
// gain and on/off state, with an icon of the filter's shape. The process
// window makes one per band; entering any of its controls makes its band
// the process's current band, and every edit recomputes the band, the bank
// and the process, redraws the window's chart and is published as a change
// of the process's acoustics (which its row and the render button follow).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/editor_context.h"
#include "document/editor_frame.h"
#include "dsp/dsp_enums.h"
#include "editing/frame_presenter.h"
#include "platform/scene3d/alpha_color.h"

namespace lumira {

class TDSPProcessPresenter;
class TGenericDSPProcess;
class TSOS;

// The filter types of the window, in list order; the band editors offer
// the first nine ("Coeff IIR" is not offered).
extern const std::array<TPeqType, 10> PeqFilterTypes;
inline constexpr int kOfferedPeqTypes = 9;

// The shape an icon draws for a filter type.
enum class TPeqIcon : std::uint8_t { None, Bell, LowShelf, HighShelf, LowPass, HighPass, BandPass, Reject, AllPass };
TPeqIcon PeqIconOf(TPeqType type);

class TOnePeqPresenter final : public TFramePresenter, public IEditorFrame {
public:
  TOnePeqPresenter(const TEditorContext& context, TDSPProcessPresenter& window, TGenericDSPProcess& process, int tag);

  int Tag() const { return tag_; }
  TGenericDSPProcess& AsignedProcess() const { return process_; }
  // Band Tag of the process's bank; null when the bank has no such band.
  TSOS* AsignedPEQ() const;

  // Every control from the band; the fields alone while it is dragged.
  void UpdatePEQControls();
  void UpdatePEQControlsFromGraph();
  void UpdateValues() override { UpdatePEQControls(); }
  // The band's coefficients and response, the bank's and the process's
  // responses, and the window's chart; the maps are not asked for.
  void RecalcPeq();
  void UpdateIcon();
  TPeqIcon Icon() const;
  TAlphaColor IconColor() const;

  // Entering any control: the band becomes the current band.
  void FiltertypeComboEnter();
  // The mouse left a control: the other bands' curves hide.
  void ControlMouseLeave();

protected:
  bool HasObject() const override { return AsignedPEQ() != nullptr; }

private:
  void DeclareControls();
  void ChooseType(int index);
  void SwitchBand(bool active);
  void CommitBand(const std::function<void(TSOS&)>& write);

  const TEditorContext context_;
  TDSPProcessPresenter& window_;
  TGenericDSPProcess& process_;
  const int tag_;
};

}  // namespace lumira
