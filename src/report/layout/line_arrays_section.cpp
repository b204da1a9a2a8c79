// One page per line array: the Mechanical Info window's picture of the
// array in the left half; its main data, dimensions, extent, rigging frame
// and pick-point advice in the right half; then the table of its chain.
// The window is given back, and the array hung back into the main view,
// on every way out of the array's part.

#include <optional>
#include <string>

#include "dsp/phase_wrap.h"
#include "model/acoustic_project.h"
#include "model/array_element.h"
#include "model/cab_array.h"
#include "platform/number_text.h"
#include "report/layout/data_column.h"
#include "report/layout/element_table.h"
#include "report/layout/report_format.h"
#include "report/layout/report_job.h"
#include "report/layout/report_pictures.h"

namespace lumira {
namespace {

// Holds what the writers of one array's page share; M refers to the array's MechanicalData, which
// ShowArray has just recomputed.
struct TArrayPage {
  TReportJob& Job;
  const TCabArray& Array;
  const TMechanicalData& M;
  TDataColumn Column;
  bool CableIncluded;

  const std::string& Length() const { return Job.Texts().LengthUnit; }
  const std::string& Mass() const { return Job.Texts().MassUnit; }
  TReportLayout& Layout() const { return Job.Layout; }
};

// The rigging frame at the head of the chain, if there is one.
const TRigFrameModel* HeadFrameModel(const TCabArray& array) {
  // The head element is entry 1 of the chain; with fewer than two entries there is no frame.
  if (array.ArrayList.size() < 2) return nullptr;
  const auto* frame = dynamic_cast<const TRiggingFrame*>(array.ArrayList[1]);
  return frame != nullptr ? frame->Model().get() : nullptr;
}

const TRigFrameModel* PickPointFrameModel(const TMechanicalData& m) {
  // Takes the frame from the mechanics data rather than the chain; null when RigFrame is not a
  // TRiggingFrame or has no model.
  const auto* frame = dynamic_cast<const TRiggingFrame*>(m.RigFrame);
  return frame != nullptr ? frame->Model().get() : nullptr;
}

std::string Degrees(double value) { return Fmt(value, "0.00") + " degrees"; }

void WriteMainData(TArrayPage& page) {
  const TCabArray& a = page.Array;
  const TMechanicalData& m = page.M;
  TDataColumn& c = page.Column;
  page.Layout().SetFont(TFontPreset::Text);
  // The value column is measured with the block's longest label, so all values line up. The font
  // is set again after Subtitle because Subtitle switches to the sub-title font.
  c.MeasureValueColumn("Aprox. Cable Weight:      ", 10);
  c.Subtitle("CLUSTER MAIN DATA");
  page.Layout().SetFont(TFontPreset::Text);
  c.Position("Position:", a.Position());
  c.Position("Center of Gravity:", m.GravityCenter);
  c.Line("Top Origin:", Fmt(m.ElevationOrigin, "0.00") + page.Length());
  // The Y rotation is negated and wrapped to ±180 for display.
  c.Line("Rotation:", Degrees(WrapAngle180(-a.RotationAngle().Y)));
  c.Line("Tilt:", Degrees(a.Tilt()));
  const TRigFrameModel* frame = HeadFrameModel(a);
  if (m.RigFrameExists) {
    // The array weight leaves out the head frame's weight; if no frame model is found, nothing is
    // subtracted.
    c.Line("Array Weight:", FmtUnit(m.TotalWeight - (frame != nullptr ? frame->Weight : 0), "0.0", page.Mass()));
  }
  // The cable weight is weight per metre times the most top point; e.g. 1.5 per metre with the top
  // at 8 gives 12.0.
  c.Line("Aprox. Cable Weight:", FmtUnit(m.CableWeightPerMeter * m.MostTopPoint, "0.0", page.Mass()) + " (" +
                                      FormatGeneral(m.CableWeightPerMeter) + page.Mass() + " per meter)");
  // Drawn as a plain text with Text's default indent of 15, so it starts where the labels of Line
  // start.
  c.Text(std::string("Included Cable in calc:  ") + (page.CableIncluded ? "Yes" : "No"));
  c.Line("Total Weight:", FmtUnit(m.TotalWeight, "0.0", page.Mass()));
  c.EndBlock();
}

void WriteExtent(TArrayPage& page) {
  const TMechanicalData& m = page.M;
  TDataColumn& c = page.Column;
  c.Subtitle("CLUSTER DIMMENSION");
  page.Layout().SetFont(TFontPreset::Text);
  // Each block measures its own value column, so its values align to its own longest label.
  c.MeasureValueColumn("Height:       ", 10);
  c.Line("Height:", FmtUnit(m.ClusterHeight, "0.0", page.Length()));
  c.Line("Width:", FmtUnit(m.ClusterWidth, "0.0", page.Length()));
  c.Line("Depth:", FmtUnit(m.ClusterDepth, "0.0", page.Length()));
  c.EndBlock();
  c.Subtitle("MAXIMUM EXTENT");
  page.Layout().SetFont(TFontPreset::Text);
  c.MeasureValueColumn("Most Bottom Point:      ", 10);
  c.Line("Most Top Point:", FmtUnit(m.MostTopPoint, "0.00", page.Length()));
  c.Line("Most Bottom Point:", FmtUnit(m.MostBottomPoint, "0.00", page.Length()));
  c.EndBlock();
}

void WriteTwoMotors(TArrayPage& page, const TRigFrameModel& p) {
  TDataColumn& c = page.Column;
  // With an adapter there are three texts, with the pick points indented 30, and then a block gap
  // before the loads.
  if (p.PickPointType == TPickPointType::zeaWithAdapter) {
    c.Text("Fly with Adapter:");
    c.Text("Front Adapter position B, on rigging Points: " + TRigFrameModel::FrontAdapterPickPoints(), 30);
    c.Text("Rear Adapter position A, on rigging Points:  " + p.RearAdapterPickPoints(), 30);
    c.EndBlock();
  } else {
    // Without an adapter the front pick point is 1, and the rear is numbered by the frame's count
    // of pick points.
    c.Text("Fly from Rigging Points:        Front 1, Rear " + Whole(p.NPickPoints()));
  }
  c.Line("Load on Front Pickup:", FmtUnit(page.M.FrontPickupLoad, "0.0", page.Mass()));
  c.Line("Load on Rear Pickup:", FmtUnit(page.M.RearPickupLoad, "0.0", page.Mass()));
  c.EndBlock();
}

void WritePickPoints(TArrayPage& page) {
  const TMechanicalData& m = page.M;
  TDataColumn& c = page.Column;
  c.Subtitle("PICK POINTS");
  c.MeasureValueColumn("Adapter fixed at Rigging Points:", 20);
  // A FlyingPoint of -1 marks a centre of gravity out of range; the warning ends the section with
  // no load data.
  if (m.FlyingPoint == -1) {
    page.Layout().SetFont(TFontPreset::Warning);
    c.Text("Center of Gravity is out of range!!!");
    c.EndBlock();
    return;
  }
  page.Layout().SetFont(TFontPreset::Text);
  c.Line("Flying with:", m.NMotors == 1 ? "One motor" : "Two motors");
  const TRigFrameModel* p = PickPointFrameModel(m);
  // Without a frame model for the pick points, the section stops after the motor line and adds no
  // block gap.
  if (p == nullptr) return;
  // Any motor count other than 1 takes the two-motor branch.
  if (m.NMotors != 1) {
    WriteTwoMotors(page, *p);
  } else if (p->PickPointType == TPickPointType::zeaWithAdapter) {
    c.Line("Fly with adapter in position:", m.AdapterPosition);
    c.Line("Adapter fixed at Rigging Points:", Whole(m.AdapterRigPoint2) + " and " + Whole(m.AdapterRigPoint1));
  } else {
    c.Line("Fly from Rigging Point:", Fmt(m.FlyingPoint, "0"));
    c.Line("Load on Rigging Point:", FmtUnit(m.TotalWeight, "0.0", page.Mass()));
  }
}

void WriteRiggingFrame(TArrayPage& page) {
  TDataColumn& c = page.Column;
  c.Subtitle("RIGGING FRAME");
  const TRigFrameModel* f = HeadFrameModel(page.Array);
  // "NO" is written when the mechanics report no frame or the chain's head is not a frame with a
  // model; pick points are then skipped entirely.
  if (!page.M.RigFrameExists || f == nullptr) {
    page.Layout().SetFont(TFontPreset::Warning);
    c.Text("NO");
    c.EndBlock();
    return;
  }
  page.Layout().SetFont(TFontPreset::Text);
  c.MeasureValueColumn("Frame Weight:      ", 10);
  c.Line("Model Name:", f->ModelName());
  c.Line("Frame Tilt:", Degrees(page.Array.Tilt()));
  c.Line("Frame Length:", FmtUnit(f->Width, "0.00", page.Length()));
  c.Line("Frame Weight:", FmtUnit(f->Weight, "0.0", page.Mass()));
  c.EndBlock();
  WritePickPoints(page);
}

// The window's picture of the array in the left half; the rectangle it
// took, or an empty rectangle when there is no picture.
TReportRect DrawMechanicsPicture(TReportJob& job, const TCabArray& array) {
  // No size for this cabinet count means no picture.
  const auto size = MechanicsPictureSize(array.NCabinets());
  if (!size) return {};
  const TBitmap picture = job.Sources.Mechanics.Picture(size->Width, size->Height);
  // An empty bitmap, as the fallback mechanics source returns, leaves the left half empty.
  if (picture.Width() <= 0 || picture.Height() <= 0) return {};
  TReportLayout& layout = job.Layout;
  const float half = layout.PageWidth() / 2;
  // The picture's width is scaled to the space between the page middle and ContentRight, and its
  // height follows; e.g. 280 over a 560-wide picture gives 0.5, so a picture 400 high takes 200.
  const float scale = (layout.ContentRight - half) / static_cast<float>(picture.Width());
  const TReportRect rect{layout.ContentLeft, layout.Y, half,
                         layout.Y + static_cast<float>(picture.Height()) * scale};
  return layout.Picture(rect, picture, 0xFFC0C0C0);
}

void WriteArray(TReportJob& job, int index, TCabArray& array) {
  TReportLayout& layout = job.Layout;
  layout.NewReportPage();
  layout.SectionTitle("Line Array " + Whole(index + 1) + " : " + array.Name, 10);
  // The guard lives to the end of WriteArray, so the source holds this array while the data and
  // table are written and gives it back on any exit, including an exception.
  const TRestoreGuard shown = job.Sources.Mechanics.ShowArray(array);
  const TReportRect picture = DrawMechanicsPicture(job, array);
  // CableIncluded is read after ShowArray, while the source still holds this array.
  TArrayPage page{job, array, array.MechanicalData, TDataColumn(layout, job.Texts().LengthUnit),
                  job.Sources.Mechanics.CableIncluded()};
  WriteMainData(page);
  WriteExtent(page);
  WriteRiggingFrame(page);
  // BelowPicture gets the picture's rectangle (empty when none was drawn) before the full-width
  // table is written.
  layout.BelowPicture(picture);
  WriteElementTable(layout, array);
}

}  // namespace

void WriteLineArraysSection(TReportJob& job) {
  job.Step("Generating PDF Report...Arrays ");
  // The index from ForEachOfKind numbers the page title, shown 1-based.
  ForEachOfKind<TCabArray>(job.Project.CabArrays, [&job](int i, TCabArray& array) { WriteArray(job, i, array); });
}

}  // namespace lumira
