/*
 * A library picker dialog that lists items in one of several modes and reports what was picked.
 * Each entry point closes an open ornament palette, then FormShow clears the old state, asks
 * FillLibraryPicker for the caption, button and items, and adds one row per item, keeping the
 * item's Tag and Title in the row's data. Row clicks act at once through the host (ornament
 * placement, beam-steering preparation) or record a model ID; the button stores the selected title
 * and accepts. Every way of closing passes through done, which ends any viewport insertion still
 * pending.
 */
#include "dialogs/texture_pick_form.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "dialogs/ornament_thumbnail.h"
#include "document/host_services.h"
#include "library/model_library.h"
#include "identity/app_folders.h"
#include "viewport/image_convert.h"
#include "viewport/offscreen_renderer.h"
#include "qtplatform/qt_text.h"

namespace lumira {
namespace {

// Side of the picture box, and also the size the ornament thumbnails are rendered at.
constexpr int kPictureSide = 150;
constexpr int kItemMargin = 6;
// Used both as the starting width and, less 40, as the width of each row.
constexpr int kClientWidth = 361;
constexpr int kClientHeight = 593;


// Word wrap lets long detail text break inside the row instead of widening it.
QLabel* TextLabel(const std::string& text, int pointSize, bool bold, QWidget* parent) {
  auto* label = new QLabel(ToQString(text), parent);
  QFont font("Arial", pointSize);
  font.setBold(bold);
  label->setFont(font);
  label->setWordWrap(true);
  return label;
}

// Picture, then title and detail beside it.
QWidget* ItemWidget(const TPickerItem& item) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(kItemMargin, kItemMargin, kItemMargin, kItemMargin);
  // The picture box, smaller in the short items of the model lists.
  const int side = std::min(kPictureSide, item.Height - 2 * kItemMargin);
  auto* picture = new QLabel(row);
  // The side is the picture size or the item height less both margins, whichever is smaller: an
  // item 60 high gets a 48 x 48 box, and one 162 high or taller gets 150 x 150.
  picture->setFixedSize(side, side);
  picture->setAlignment(Qt::AlignCenter);
  // With no picture the label stays empty but keeps its fixed size, so the text columns still line
  // up.
  if (!item.Picture.IsEmpty()) {
    // The image fits inside the square with its proportions kept: a 300 x 150 picture in a 150 box
    // becomes 150 x 75.
    picture->setPixmap(QPixmap::fromImage(BitmapToImage(item.Picture))
                           .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  layout->addWidget(picture);
  auto* texts = new QVBoxLayout;
  texts->addWidget(TextLabel(item.Title, 12, true, row));
  std::string detail = item.Detail;
  // Carriage returns are removed so that CR LF line ends give single line breaks in the label.
  std::erase(detail, '\r');
  texts->addWidget(TextLabel(detail, 11, false, row));
  texts->addStretch();
  // Stretch factor 1 gives the text column all the width left beside the picture.
  layout->addLayout(texts, 1);
  return row;
}

}  // namespace

// The context is held as a copy; the library and the host are held by reference and must outlive
// the dialog.
TTexturePickForm::TTexturePickForm(const TEditorContext& context, const TModelLibrary& library, IPickerHost& host,
                                   QWidget* parent)
    : QDialog(parent), context_(context), library_(library), host_(host) {
  setObjectName("TexturePickForm");
  setWindowTitle("Select Texture from Library");
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  resize(kClientWidth, kClientHeight);
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName("LibListView");
  layout->addWidget(list_, 1);
  okButton_ = new QPushButton("Close", this);
  okButton_->setObjectName("OkButton");
  layout->addWidget(okButton_, 0, Qt::AlignRight);
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { LibListViewItemClick(item); });
  connect(okButton_, &QPushButton::clicked, this, [this] { OkButtonClick(); });
}

TTexturePickForm::~TTexturePickForm() = default;

// No 3D shape for the ornament gives a null image. The offscreen renderer is created for the first
// ornament that has one and reused after that.
QImage TTexturePickForm::Thumbnail(int ornament) {
  const TModel3D* shape = library_.Ornament3D(ornament);
  if (shape == nullptr) return {};
  if (!renderer_) renderer_ = std::make_unique<TOffscreenRenderer>();
  return OrnamentThumbnail(*shape, library_.OrnamentMaterial(ornament), *renderer_, kPictureSide);
}

void TTexturePickForm::FormShow(TPickerMode mode) {
  // The button and the name are reset first, so a result from an earlier showing cannot carry over
  // into this one.
  okButton_->setEnabled(false);
  list_->clear();
  name_.clear();
  mode_ = mode;
  TPickerSources sources{library_, context_.Project, context_.Host.Folders().TexturesPath(), {}};
  if (mode == TPickerMode::Ornaments) {
    // Only the ornament mode gets a thumbnail callback, so the other modes never create the
    // renderer.
    sources.Thumbnail = [this](int index) {
      TBitmap picture;
      ImageToBitmap(Thumbnail(index), picture);
      return picture;
    };
  }
  const TPickerContent content = FillLibraryPicker(mode, sources);
  setWindowTitle(ToQString(content.Caption));
  okButton_->setText(ToQString(content.ButtonText));
  // The content decides whether the button can be used before anything is clicked.
  okButton_->setEnabled(content.ButtonEnabled);
  for (const TPickerItem& item : content.Items) AddItem(item);
  // A new beam-steering showing starts with no model chosen, so closing without a click gives -1.
  if (mode == TPickerMode::BeamSteering) selectedBeamStModelID_ = -1;
}

void TTexturePickForm::AddItem(const TPickerItem& item) {
  auto* row = new QListWidgetItem(list_);
  // The Tag (UserRole) and the Title (UserRole + 1) are what the click and button handlers read
  // back later.
  row->setData(Qt::UserRole, item.Tag);
  row->setData(Qt::UserRole + 1, ToQString(item.Title));
  row->setSizeHint(QSize(kClientWidth - 40, item.Height));
  list_->setItemWidget(row, ItemWidget(item));
}

void TTexturePickForm::LibListViewItemClick(QListWidgetItem* item) {
  // Every click clears the beam-steering ID, so only a click made in beam-steering mode leaves one
  // set.
  okButton_->setEnabled(true);
  selectedBeamStModelID_ = -1;
  if (item == nullptr) return;
  if (mode_ == TPickerMode::Ornaments) {
    // In ornament mode the click starts placing the ornament named by the row title straight away,
    // while the palette stays open.
    host_.StartOrnamentPlacement(item->data(Qt::UserRole + 1).toString().toStdString());
  } else if (mode_ == TPickerMode::BeamSteering) {
    host_.PrepareBeamSteeringChoice();
    selectedBeamStModelID_ = item->data(Qt::UserRole).toInt();
  }
}

void TTexturePickForm::OkButtonClick() {
  // The row must be both current and selected, because a row can stay current after its selection
  // is cleared.
  if (QListWidgetItem* item = list_->currentItem(); item != nullptr && item->isSelected()) {
    name_ = item->data(Qt::UserRole + 1).toString().toStdString();
  }
  accept();
}

// Accept, reject and a closed window all arrive here, so a placement still pending in the viewport
// is always ended.
void TTexturePickForm::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TTexturePickForm::FormClose() {
  if (host_.IsInsertingInViewport()) host_.EndInsertionInViewport();
}

void TTexturePickForm::ClosePalette() {
  // Acts only on an open ornament palette. Closing a dialog rejects it, so this also goes through
  // done.
  if (mode_ == TPickerMode::Ornaments && isVisible()) close();
}

void TTexturePickForm::PlaceBeside(const QRect& mainWindow) {
  // The horizontal position comes from PaletteLeft, given the main window's left edge and this
  // window's frame width; the top edge matches the main window's.
  move(PaletteLeft(mainWindow.left(), frameGeometry().width()), mainWindow.top());
}

int TTexturePickForm::RunModal(TPickerMode mode, const QRect& mainWindow) {
  ClosePalette();
  FormShow(mode);
  // A null rectangle, as PickTexture passes, leaves the window where it is.
  if (!mainWindow.isNull()) PlaceBeside(mainWindow);
  return exec();
}

std::optional<std::string> TTexturePickForm::PickTexture() {
  // An accepted dialog with no row selected also gives no texture.
  if (RunModal(TPickerMode::Textures, {}) != QDialog::Accepted || name_.empty()) return std::nullopt;
  return name_;
}

void TTexturePickForm::ShowOrnamentPalette(const QRect& mainWindow) {
  ClosePalette();
  FormShow(TPickerMode::Ornaments);
  // The palette is shown without blocking, so the main window stays usable while ornaments are
  // placed.
  setModal(false);
  PlaceBeside(mainWindow);
  show();
  raise();
}

int TTexturePickForm::PickBeamSteeringModel(const QRect& mainWindow) {
  // A cancel gives -1; otherwise the ID from the last beam-steering click, which is -1 if no row
  // was clicked.
  if (RunModal(TPickerMode::BeamSteering, mainWindow) != QDialog::Accepted) return -1;
  return selectedBeamStModelID_;
}

int TTexturePickForm::PickSoundSystem(const QRect& mainWindow) {
  if (RunModal(TPickerMode::SoundSystems, mainWindow) != QDialog::Accepted) return -1;
  // "Insert" with nothing selected inserts nothing.
  const QListWidgetItem* item = list_->currentItem();
  // Returns the Tag of the selected row, or -1.
  return item != nullptr && item->isSelected() ? item->data(Qt::UserRole).toInt() : -1;
}

}  // namespace lumira
