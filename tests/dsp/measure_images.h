/*
 * ByteImage is a zero-filled byte buffer that grows as needed. Each builder starts with a zero
 * header of the format's size, writes fields at fixed offsets, then appends the payload. Values
 * are copied with memcpy, so they keep the host's byte order and layout.
 */
#pragma once
// Builders of measurement-file images, written from the field offsets of
// each format: used by the importer's tests and as fuzzing seeds.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace lumira::testing {

class ByteImage {
public:
  // Starts with size zero bytes.
  explicit ByteImage(std::size_t size = 0) : bytes_(size, 0) {}

  template <typename T>
  void Put(std::size_t offset, T value) {
    // Grows the buffer with zeros to cover the field, so a write past the end extends the image
    // and a write inside it overwrites.
    Ensure(offset + sizeof(T));
    std::memcpy(bytes_.data() + offset, &value, sizeof(T));
  }
  // Writes no terminator and no padding.
  void PutText(std::size_t offset, const std::string& text) {
    Ensure(offset + text.size());
    std::memcpy(bytes_.data() + offset, text.data(), text.size());
  }
  template <typename T>
  void Append(T value) { Put(bytes_.size(), value); }
  // Reserves a fixed-width field: longer text is cut to the field, and shorter text leaves zero
  // padding.
  void AppendText(const std::string& text, std::size_t field) {
    const std::size_t at = bytes_.size();
    Ensure(at + field);
    std::memcpy(bytes_.data() + at, text.data(), std::min(text.size(), field));
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  // The mutable form lets tests damage an image, for example by dropping the last byte.
  std::vector<std::uint8_t>& Bytes() { return bytes_; }

private:
  void Ensure(std::size_t size) {
    // Only grows; the buffer is never shrunk.
    if (bytes_.size() < size) bytes_.resize(size, 0);
  }
  std::vector<std::uint8_t> bytes_;
};

// MLS impulse file: 956-byte header, then n real and n imaginary floats.
inline ByteImage MlsImage(const std::vector<float>& re, std::uint16_t oldRate, std::uint32_t rate,
                          std::uint8_t scale, std::uint32_t exportSamples) {
  // For three samples the image is 956 + 3·4 + 3·4 = 980 bytes.
  ByteImage img(956);
  img.Put<std::uint32_t>(804, exportSamples);
  // The sample count is taken from re; the imaginary half written below always has the same
  // length.
  img.Put<std::uint32_t>(808, static_cast<std::uint32_t>(re.size()));
  img.Put<std::uint16_t>(812, oldRate);
  img.Put<std::uint8_t>(815, scale);
  img.Put<std::uint32_t>(816, rate);
  for (float v : re) img.Append(v);
  // The imaginary samples are all zero.
  for (std::size_t i = 0; i < re.size(); ++i) img.Append(0.0f);
  return img;
}

// WinMF spectrum file: 256-byte header, then n real and n imaginary floats.
inline ByteImage SpkImage(const std::vector<float>& re, const std::vector<float>& im, double rate,
                          const std::string& comment) {
  ByteImage img(256);
  // The count comes from re alone; im is appended as given.
  img.Put<std::uint32_t>(0, static_cast<std::uint32_t>(re.size()));
  img.Put<double>(4, rate);
  // The comment's length is stored in a single byte.
  img.Put<std::uint8_t>(184, static_cast<std::uint8_t>(comment.size()));
  img.PutText(185, comment);
  for (float v : re) img.Append(v);
  for (float v : im) img.Append(v);
  return img;
}

// Fields in the order ZetfImage writes them for each preset.
struct ZetfPresetData {
  std::string presetName, comments, sourceName;
  std::int32_t delay = 0;
  std::vector<double> fr, mg, ph;
};

// Transfer-function file: 104-byte header, then the presets.
inline ByteImage ZetfImage(std::int32_t rate, std::int32_t latency, std::int32_t points,
                           std::int32_t sources, const std::vector<ZetfPresetData>& presets) {
  ByteImage img(104);
  img.PutText(0, "Hardware");
  img.Put<std::int32_t>(80, rate);
  img.Put<std::int32_t>(84, latency);
  img.Put<std::int32_t>(88, sources);
  img.Put<std::int32_t>(92, points);
  // The presets-per-source field is the preset count divided by the source count; max keeps a zero
  // or negative source count from dividing by zero. For example, two presets over two sources
  // writes 1.
  img.Put<std::int32_t>(96, static_cast<std::int32_t>(presets.size()) / std::max(sources, 1));
  for (const auto& p : presets) {
    // Fixed widths of 22, 200 and 22 bytes; longer names are cut.
    img.AppendText(p.presetName, 22);
    img.AppendText(p.comments, 200);
    img.AppendText(p.sourceName, 22);
    img.Append(p.delay);
    // Each preset's own length is taken from fr; mg and ph are written with whatever sizes they
    // have.
    img.Append(static_cast<std::int32_t>(p.fr.size()));
    for (double v : p.fr) img.Append(v);
    for (double v : p.mg) img.Append(v);
    for (double v : p.ph) img.Append(v);
  }
  return img;
}

}  // namespace lumira::testing
