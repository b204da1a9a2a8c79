#pragma once
// TTexturePickForm: the library picker. One window lists the library in
// four modes, each with its own entry point:
//   PickTexture            - the textures, for a zone (modal): the file name
//                            picked with "OK";
//   ShowOrnamentPalette    - the ornaments, as a palette beside the main
//                            window (not modal): a click starts placing one;
//   PickBeamSteeringModel  - the cabinet models that allow beam steering
//                            (modal): the ModelID chosen, -1 for none;
//   PickSoundSystem        - the library sound systems (modal): the index of
//                            the system chosen with "Insert", -1 for none.
// The list is filled anew at every showing. A modal use closes the open
// palette first; closing ends any placement still pending.

#include <QDialog>

#include <memory>
#include <optional>
#include <string>

#include "document/editor_context.h"
#include "library/library_picker.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace lumira {

class TModelLibrary;
class TOffscreenRenderer;

class TTexturePickForm final : public QDialog {
  Q_OBJECT

public:
  // `host` places what the palette picks and must outlive the picker.
  TTexturePickForm(const TEditorContext& context, const TModelLibrary& library, IPickerHost& host,
                   QWidget* parent = nullptr);
  ~TTexturePickForm() override;

  // --- Entry points (the main window's frame places the window) -------------
  std::optional<std::string> PickTexture();
  void ShowOrnamentPalette(const QRect& mainWindow);
  int PickBeamSteeringModel(const QRect& mainWindow);
  int PickSoundSystem(const QRect& mainWindow);

  // --- State and controls ------------------------------------------------------
  TPickerMode Mode() const { return mode_; }
  // The title of the item picked with the button; empty until then.
  const std::string& Name() const { return name_; }
  int SelectedBeamStModelID() const { return selectedBeamStModelID_; }
  QListWidget& LibListView() { return *list_; }
  QPushButton& OkButton() { return *okButton_; }

  void done(int result) override;

private:
  void FormShow(TPickerMode mode);
  void AddItem(const TPickerItem& item);
  void LibListViewItemClick(QListWidgetItem* item);
  void OkButtonClick();
  void FormClose();
  // A modal use while the palette is open: the palette closes first.
  void ClosePalette();
  void PlaceBeside(const QRect& mainWindow);
  int RunModal(TPickerMode mode, const QRect& mainWindow);
  QImage Thumbnail(int ornament);

  TEditorContext context_;
  const TModelLibrary& library_;
  IPickerHost& host_;
  TPickerMode mode_ = TPickerMode::Textures;
  std::string name_;
  int selectedBeamStModelID_ = -1;
  QListWidget* list_ = nullptr;
  QPushButton* okButton_ = nullptr;
  std::unique_ptr<TOffscreenRenderer> renderer_;  // ornament pictures, made on first use
};

}  // namespace lumira
