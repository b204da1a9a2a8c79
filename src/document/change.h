#pragma once
// One change of the project as every listener hears it: what kind of
// change, the object it concerns (none for project-wide changes) and which
// of its fields changed (for a working list: which list).

#include <cstdint>

#include "model/object_ref.h"
#include "platform/scene3d/payload_notifier.h"

namespace lumira {

enum class TChangeKind : uint8_t {
  Added,            // the object joined the project
  Changed,          // fields of the object changed (Fields names them)
  Removing,         // the object is about to be freed: release what shows it
  ProjectModified,  // the project's modified flag changed
  FileNameChanged,  // the project's file name changed
  MapsReceived,     // a calculation's maps arrived
  MapReceived,      // one cabinet's maps arrived (Object: the cabinet)
  MicReceived,      // a microphone's response arrived (Object: the microphone)
  ListChanged,      // a working list changed (Fields: ListBit)
  SettingsChanged,  // the project's settings changed (Fields: SettingBit)
};

using TFieldBits = uint32_t;

// Fields of an object (kind Changed).
namespace FieldBit {
inline constexpr TFieldBits None = 0;
inline constexpr TFieldBits Position = 1u << 0;
inline constexpr TFieldBits Rotation = 1u << 1;
inline constexpr TFieldBits Size = 1u << 2;
inline constexpr TFieldBits Name = 1u << 3;
inline constexpr TFieldBits Layer = 1u << 4;
inline constexpr TFieldBits Lock = 1u << 5;
inline constexpr TFieldBits Selection = 1u << 6;
inline constexpr TFieldBits Active = 1u << 7;
inline constexpr TFieldBits Visible = 1u << 8;
inline constexpr TFieldBits Model = 1u << 9;
inline constexpr TFieldBits Process = 1u << 10;
inline constexpr TFieldBits Color = 1u << 11;
inline constexpr TFieldBits Texture = 1u << 12;
inline constexpr TFieldBits Acoustics = 1u << 13;  // anything else the calculation reads
inline constexpr TFieldBits All = ~0u;
}  // namespace FieldBit

// The working lists (kind ListChanged).
namespace ListBit {
inline constexpr TFieldBits SelectedObjList = 1u << 0;
inline constexpr TFieldBits CopyObjList = 1u << 1;
inline constexpr TFieldBits ListaPaDuplicar = 1u << 2;
inline constexpr TFieldBits LockedList = 1u << 3;
inline constexpr TFieldBits SelectedProcessList = 1u << 4;
inline constexpr TFieldBits SystemDSPList = 1u << 5;
inline constexpr TFieldBits LayerList = 1u << 6;
inline constexpr TFieldBits ExtDSPProcessNames = 1u << 7;
}  // namespace ListBit

// The project's settings (kind SettingsChanged), by what shows them.
namespace SettingBit {
// Band type, evaluated frequency and selected frequency point.
inline constexpr TFieldBits Bands = 1u << 0;
// Maximum level, level range and their normalisation.
inline constexpr TFieldBits Scale = 1u << 1;
// The window's display choices: colour map, colour steps, distribution step.
inline constexpr TFieldBits Display = 1u << 2;
// Anything else the calculation reads: render quality, phase display,
// zero phase start, ideal speaker, summation, phase aliasing.
inline constexpr TFieldBits Prediction = 1u << 3;
// The air absorption (shown, but it marks no calculation).
inline constexpr TFieldBits AirLoss = 1u << 4;
inline constexpr TFieldBits All = ~0u;
}  // namespace SettingBit

struct TChange {
  TChange(TChangeKind kind, TObjectRef object = {}, TFieldBits fields = FieldBit::None)
      : Kind(kind), Object(object), Fields(fields) {}

  TChangeKind Kind;
  TObjectRef Object;
  TFieldBits Fields;
};

}  // namespace lumira
