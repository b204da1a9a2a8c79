#include "platform/picture_decoder.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/service_registry.h"

namespace lumira {

bool DecodePicture(std::span<const uint8_t> bytes, TBitmap& picture) {
  if (bytes.empty()) return false;
  const auto decoder = ServiceRegistry::Current().Get<IPictureDecoder>();
  return decoder != nullptr && decoder->Decode(bytes, picture);
}

bool LoadPictureFile(const std::filesystem::path& path, TBitmap& picture) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return !in.bad() && DecodePicture(bytes, picture);
}

}  // namespace lumira
