#pragma once
// Steps every model loader shares: the mesh block into a TModel3D, an
// embedded picture into a bitmap (each reporting its own failure), and
// enumeration bytes from a file checked against their range.

#include <cstdint>
#include <span>
#include <string_view>

#include "files/le_types.h"
#include "platform/scene3d/bitmap.h"
#include "scene/model3d.h"

namespace lumira {

inline constexpr std::string_view kModel3DInvalidMessage = "Model 3D invalid format";
inline constexpr std::string_view kInvalidImageMessage = "Invalid Image format";

// Replaces the model's meshes with those of a mesh block. An empty block
// leaves the model without meshes, silently; a damaged one too, after the
// message "Model 3D invalid format" (false).
bool LoadModelMeshes(std::span<const uint8_t> meshBlock, TModel3D& model);

// Decodes an embedded picture into `picture`. Empty bytes leave it empty,
// silently; bytes that do not decode too, after the message "Invalid Image
// format" (false).
bool DecodeEmbeddedPicture(std::span<const uint8_t> bytes, TBitmap& picture);

// The enumeration a stored byte names, or `fallback` past the last value.
template <class E>
E FileEnumOr(FileEnum raw, E last, E fallback) {
  return raw <= static_cast<FileEnum>(last) ? static_cast<E>(raw) : fallback;
}

}  // namespace lumira
