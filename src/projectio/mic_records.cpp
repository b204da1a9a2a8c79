// Measurement microphones and their records.
#include "projectio/mic_records.h"

#include <cmath>

#include "engine/mic_point.h"
#include "projectio/point_records.h"

namespace lumira {

void MicToProjectRecord(rPRJMeasure& record, const TMicPoint& mic) {
  record = rPRJMeasure{};
  record.IDnumber = mic.IDnumber;
  record.Name.SetText(mic.Name);
  record.Visible = mic.Visible ? 1 : 0;
  record.Position = ToRecordPoint(mic.Position());
  record.Color = mic.Color;
  record.MicDelay_ms = mic.MicDelay_ms();
}

// Only format 4 and later files store the delay in milliseconds already. With a speed of sound of
// 0 or less, the stored value is kept unconverted.
TNewMic MicSpecFromRecord(const rPRJMeasure& record, int fileMajorVer, double speedOfSound) {
  TNewMic spec;
  spec.Position = FromRecordPoint(record.Position);
  spec.MyColor = record.Color;
  spec.AutoColor = false;
  spec.UsePresetColors = false;
  spec.Name = record.Name.Text();
  spec.Visible = record.Visible != 0;
  double delay = record.MicDelay_ms;
  // A distance of 3.43 m at 343 m/s becomes 3.43 / 343 * 1000 = 10 ms.
  if (fileMajorVer < 4 && speedOfSound > 0) delay = delay / speedOfSound * 1000.0;
  spec.MicDelay_ms = std::isfinite(delay) ? static_cast<float>(delay) : 0.0f;
  return spec;
}

}  // namespace lumira
