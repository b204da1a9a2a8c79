#pragma once
// TOffsetsForm: what the Offsets window holds and decides, without its
// widgets: three position offsets and three rotation offsets as typed
// texts, the opener that says what OK does (move and rotate the
// selection, place a sound system just loaded, duplicate the selection),
// the caption, size and rotation group each opener shows, and the
// validation of every edit. The edits are named after the scene's axes
// (X length, Y height, Z depth) and labelled with the user's.

#include <array>
#include <cstdint>
#include <string>

#include "model/acoustic_project.h"
#include "model/copy_offsets.h"
#include "viewport_tools/move_rotate.h"

namespace lumira {

enum class TOffsetsOpener : uint8_t { None, MoveRotate, Duplicate, SoundSystem, DuplicateSymX, DuplicateSymY };
enum class TOffsetEdit : uint8_t { XCabOffset, YCabOffset, ZCabOffset, RotXOffset, RotYOffset, RotZOffset };
inline constexpr std::array<TOffsetEdit, 6> kOffsetEdits = {TOffsetEdit::XCabOffset, TOffsetEdit::YCabOffset,
                                                            TOffsetEdit::ZCabOffset, TOffsetEdit::RotXOffset,
                                                            TOffsetEdit::RotYOffset, TOffsetEdit::RotZOffset};

struct TOffsetsLayout {
  std::string Caption;
  bool RotationVisible = true;
  int Width = 235;
  int Height = 280;
};

// What OK asks of the main window.
struct TOffsetsApply {
  enum class TKind : uint8_t { Nothing, MoveAndRotate, Duplicate } Kind = TKind::Nothing;
  TDuplicationType DupType = TDuplicationType::zeaDupOffset;
  TRigidOffsets Rigid;  // scene axes, for MoveAndRotate
};

class TOffsetsForm {
public:
  TOffsetsForm();

  // Opens for `opener`; `withPicture`: a sound system with its picture.
  TOffsetsLayout Open(TOffsetsOpener opener, bool withPicture = false);
  TOffsetsOpener Opener() const { return opener_; }
  // The window became active: move and place start from zero offsets.
  void Activate();

  const std::string& Text(TOffsetEdit edit) const { return texts_[Index(edit)]; }
  void SetText(TOffsetEdit edit, std::string text) { texts_[Index(edit)] = std::move(text); }
  // Up and down arrows: one more or less, in "0.000" until validated.
  void Step(TOffsetEdit edit, int direction);
  void ValidateAll();

  // The offsets a duplication applies, from the edits as they stand.
  TCopyOffsets CopyOffsets() const;
  // OK: validated, then what to do (nothing for zero offsets).
  TOffsetsApply Ok();

private:
  static std::size_t Index(TOffsetEdit edit) { return static_cast<std::size_t>(edit); }
  double Value(TOffsetEdit edit) const;

  TOffsetsOpener opener_ = TOffsetsOpener::None;
  std::array<std::string, 6> texts_{"0.000", "0.000", "1.000", "0", "0", "0"};
};

}  // namespace lumira
