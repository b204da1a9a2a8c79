#pragma once
// A write-only device that passes every byte on to another device and
// keeps the count of bytes written and the last few of them: the PDF
// writer writes through it, and the document's trailer is then at hand
// without reading the file back.

#include <QByteArray>
#include <QIODevice>

namespace lumira {

class TTailKeepingDevice final : public QIODevice {
public:
  // Keeps at least the last `keep` bytes written into `target` (open for
  // writing, outliving this device).
  TTailKeepingDevice(QIODevice& target, qsizetype keep);

  bool isSequential() const override { return true; }
  // The last bytes written: `keep` of them at least (all, when fewer were
  // written), twice as many at most.
  const QByteArray& Tail() const { return tail_; }
  qint64 Written() const { return written_; }

protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 size) override;

private:
  QIODevice& target_;
  qsizetype keep_;
  QByteArray tail_;
  qint64 written_ = 0;
};

}  // namespace lumira
