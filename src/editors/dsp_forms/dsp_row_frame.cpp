/*
 * Builds a process row's controls and draws its thumbnail only when needed. The constructor builds
 * the widgets, shows a placeholder picture, watches the image label's paints and binds the
 * controls to the row presenter. RedrawThumbnail only marks the picture as due and asks for a
 * repaint. The next paint of the image, or a call to Thumbnail, renders it from the assigned
 * process and clears the mark. Clicks on the number or the image both go to the presenter's
 * PEQImageClick.
 */
#include "editors/dsp_forms/dsp_row_frame.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>

#include "editors/dsp_forms/dsp_widgets.h"
#include "editors/dsp_forms/process_picture.h"
#include "editors/kit/frame_binder.h"

namespace lumira {

namespace {
// Texts on the row's dark background.
constexpr QRgb kRowText = 0xFFE0E0E0;
// The response chart's back colour: a thumbnail without a process.
constexpr QRgb kChartBack = 0xFF202020;
}  // namespace

TDSPFr::TDSPFr(const TEditorContext& context, TDSPProcessPresenter& window, TGenericDSPProcess& process,
               QWidget* parent)
    : QFrame(parent), presenter_(context, window, process) {
  setFixedSize(kRowWidth, kRowHeight);
  Build();
  // Until the first real drawing, the row shows a picture filled with the chart's back colour.
  // thumbnailDue_ starts true, so the first paint replaces it.
  thumbnail_ = QImage(kThumbnailShownSize, QImage::Format_ARGB32);
  thumbnail_.fill(kChartBack);
  image_->setPixmap(QPixmap::fromImage(thumbnail_));
  // The filter is installed after Build, because image_ is made there. Without the filter, a paint
  // would never trigger DrawDueThumbnail.
  image_->installEventFilter(this);
  // The binder is made last, once every control it binds already exists.
  binder_ = std::make_unique<TFrameBinder>(*this, presenter_);
}

TDSPFr::~TDSPFr() = default;

void TDSPFr::Build() {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 1);  // the bottom border
  auto* background = new QFrame(this);
  background->setObjectName("BackgroundRect");
  QPalette palette = background->palette();
  // Labels and other children made on the background inherit this text colour through Qt's palette
  // propagation.
  palette.setColor(QPalette::WindowText, QColor::fromRgba(kRowText));
  background->setPalette(palette);
  outer->addWidget(background);
  auto* row = new QHBoxLayout(background);
  row->setContentsMargins(6, 1, 6, 1);
  row->setSpacing(6);

  QCheckBox* active = NamedCheckBox(*background, "ActiveProcessCheckBox");
  active->setToolTip(QStringLiteral("On / Off Process"));
  row->addWidget(active);
  auto* number = new TClickLabel(background);
  number->setObjectName("NProcessLabel");
  number->setFixedWidth(28);
  number->setAlignment(Qt::AlignCenter);
  number->setToolTip(QStringLiteral("Edit Process"));
  row->addWidget(number);
  row->addWidget(NamedEdit(*background, "NameProcessEdit", 190));
  QCheckBox* polarity = NamedCheckBox(*background, "PolarityCheckBox", QStringLiteral("\u00d8"));
  polarity->setToolTip(QStringLiteral("Polarity Inversion"));
  row->addWidget(polarity);
  row->addWidget(NamedEdit(*background, "GainNB", 60, Qt::AlignCenter));
  row->addWidget(NamedLabel(*background, "GainUnitLabel", QStringLiteral("dB")));
  row->addWidget(NamedEdit(*background, "DelayNB", 70, Qt::AlignCenter));
  row->addWidget(NamedLabel(*background, "DelayUnitLabel", QStringLiteral("msec")));
  image_ = new TClickLabel(background);
  image_->setObjectName("PEQImage");
  image_->setFixedSize(kThumbnailShownSize);
  image_->setScaledContents(true);
  row->addWidget(image_);
  row->addStretch(1);
  row->addWidget(NamedCheckBox(*background, "SelCheckBox"));

  // The number and the thumbnail lead to the same presenter action.
  connect(number, &TClickLabel::clicked, this, [this] { presenter_.PEQImageClick(); });
  connect(image_, &TClickLabel::clicked, this, [this] { presenter_.PEQImageClick(); });
}

void TDSPFr::RedrawThumbnail() {
  // Nothing is drawn here. update() only schedules a paint of the image, and the event filter
  // turns that paint into the drawing. A row that is never painted never renders its picture,
  // unless Thumbnail is called.
  thumbnailDue_ = true;
  image_->update();
}

const QImage& TDSPFr::Thumbnail() {
  // Callers get the current picture even if the label has not painted since the last
  // RedrawThumbnail.
  DrawDueThumbnail();
  return thumbnail_;
}

// The picture is drawn before the thumbnail paints it.
bool TDSPFr::eventFilter(QObject* watched, QEvent* event) {
  // The filter runs before the label's own paint handler, so that same paint already shows the new
  // pixmap.
  if (watched == image_ && event->type() == QEvent::Paint) DrawDueThumbnail();
  return QFrame::eventFilter(watched, event);
}

void TDSPFr::DrawDueThumbnail() {
  const TGenericDSPProcess* process = AsignedProcess();
  // With no process assigned, the mark stays set, and the picture is drawn on a later paint once a
  // process is present.
  if (!thumbnailDue_ || process == nullptr) return;
  thumbnailDue_ = false;
  thumbnail_ = RenderProcessThumbnail(*process);
  image_->setPixmap(QPixmap::fromImage(thumbnail_));
}

}  // namespace lumira
