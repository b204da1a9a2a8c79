#include "report/pdf/tail_keeping_device.h"

namespace lumira {

TTailKeepingDevice::TTailKeepingDevice(QIODevice& target, qsizetype keep) : target_(target), keep_(keep) {}

qint64 TTailKeepingDevice::readData(char*, qint64) { return -1; }

qint64 TTailKeepingDevice::writeData(const char* data, qint64 size) {
  const qint64 passed = target_.write(data, size);
  if (passed <= 0) return passed;
  written_ += passed;
  tail_.append(data, static_cast<qsizetype>(passed));
  if (tail_.size() > keep_) tail_.remove(0, tail_.size() - keep_);
  return passed;
}

}  // namespace lumira
