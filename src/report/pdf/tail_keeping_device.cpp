#include "report/pdf/tail_keeping_device.h"

#include <algorithm>

namespace lumira {

TTailKeepingDevice::TTailKeepingDevice(QIODevice& target, qsizetype keep) : target_(target), keep_(keep) {}

qint64 TTailKeepingDevice::readData(char*, qint64) { return -1; }

qint64 TTailKeepingDevice::writeData(const char* data, qint64 size) {
  const qint64 passed = target_.write(data, size);
  if (passed <= 0) return passed;
  written_ += passed;
  // Only the last `keep_` bytes of a long write are kept, and the bytes
  // before them are dropped once twice as many have gathered: the writer
  // writes in many small pieces, each of which would move the rest.
  const auto count = static_cast<qsizetype>(passed);
  if (count >= keep_) tail_.clear();
  const qsizetype taken = std::min(count, keep_);
  tail_.append(data + (count - taken), taken);
  if (tail_.size() > 2 * keep_) tail_.remove(0, tail_.size() - keep_);
  return passed;
}

}  // namespace lumira
