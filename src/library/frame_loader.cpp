/*
 * Loads rigging frame files into a TRigFrameModel and ornament files into a TOrnaModel, each
 * together with its TModel3D. Both paths copy the header and static data first and size the shape
 * from the stored width, height and depth. They then load the meshes and give them one material: a
 * frame's material is tinted with the layer colour, and an ornament's may carry the embedded
 * texture. Each Open function reads its file first and returns false, changing nothing, when the
 * read is refused. SetOrnamentMaterialColours gives an ornament material its fixed colours and
 * shininess.
 */
#include "library/frame_loader.h"

#include "library/model_parts.h"

namespace lumira {
namespace {

// Stretches the meshes to the outer box; the sizes are narrowed to float for the model3D.
void SizeShape(TModel3D& model3D, double width, double height, double depth) {
  model3D.SetWidth(static_cast<float>(width));
  model3D.SetHeight(static_cast<float>(height));
  model3D.SetDepth(static_cast<float>(depth));
  model3D.SetWrapMode(TMeshWrapMode::Stretch);
}

void CopyFrameAnchors(const rFrameStaticDataFile& s, TRigFrameModel& m) {
  m.SetFrontTopAnchorPointXm(s.FrontTopAnchorPointXm.Get());
  m.SetFrontTopAnchorPointYm(s.FrontTopAnchorPointYm.Get());
  m.SetFrontTopAnchorPointZm(s.FrontTopAnchorPointZm.Get());
  m.SetFrontBotAnchorPointXm(s.FrontBotAnchorPointXm.Get());
  m.SetFrontBotAnchorPointYm(s.FrontBotAnchorPointYm.Get());
  m.SetFrontBotAnchorPointZm(s.FrontBotAnchorPointZm.Get());
  m.SetBackTopAnchorPointXm(s.BackTopAnchorPointXm.Get());
  m.SetBackTopAnchorPointYm(s.BackTopAnchorPointYm.Get());
  m.SetBackTopAnchorPointZm(s.BackTopAnchorPointZm.Get());
  m.SetBackBotAnchorPointXm(s.BackBotAnchorPointXm.Get());
  m.SetBackBotAnchorPointYm(s.BackBotAnchorPointYm.Get());
  m.SetBackBotAnchorPointZm(s.BackBotAnchorPointZm.Get());
}

void CopyFrame(const rFrameFile& r, TRigFrameModel& m) {
  const rTESHeaderFile& h = r.Header;
  const rFrameStaticDataFile& s = r.GlobalStaticData;
  m.SetManufacturer(h.BrandName.Text());
  m.SetSerieName(h.SerieName.Text());
  m.SetModelName(h.ModelName.Text());
  m.FileName = h.PresetName.Text();
  m.RiggingType = FileEnumOr(s.RiggingType, TRiggingType::zeaBottomArray, TRiggingType::zeaFly);
  m.IsForTopHatUp = s.IsForTopHatUp != 0;
  m.IsForTopHatDown = s.IsForTopHatDown != 0;
  m.Weight = s.Weight.Get();
  m.MaxSupportWeight = s.MaxSupportWeight.Get();
  m.SetGravityCenterXm(s.GravityCenterX.Get());
  m.SetGravityCenterYm(s.GravityCenterY.Get());
  m.SetGravityCenterZm(s.GravityCenterZ.Get());
  m.Width = s.Width.Get();
  m.Height = s.Height.Get();
  m.Depth = s.Depth.Get();
  // The pick point count is the length of the file's list, not a stored number; CopyPickPoints
  // then indexes that list by the model's PickPoints.
  m.SetNPickPoints(static_cast<int>(r.PickPoints.size()));
  m.PickPointType = FileEnumOr(s.PickPointType, TPickPointType::zeaWithAdapter, TPickPointType::zeaFixedPoint);
}

void CopyPickPoints(const rFrameFile& r, TRigFrameModel& m) {
  // Walks the model's PickPoints and reads the file's entry at the same index, so it runs after
  // CopyFrame has set the count.
  for (std::size_t n = 0; n < m.PickPoints.size(); ++n) {
    const rPickPoint& p = r.PickPoints[n];
    m.PickPoints[n] = {static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z)};
  }
}

void CopyOrnament(const rOrnamentFile& r, TOrnaModel& m) {
  const rTESHeaderFile& h = r.Header;
  const rOrnamentStaticDataFile& s = r.GlobalStaticData;
  m.Manufacturer = h.BrandName.Text();
  m.GroupName = h.SerieName.Text();
  m.ModelName = h.ModelName.Text();
  m.VariantName = h.VariantName.Text();
  m.FileName = h.PresetName.Text();
  m.Weight = s.Weight.Get();
  m.GravityCenterXm = s.GravityCenterX.Get();
  m.GravityCenterYm = s.GravityCenterY.Get();
  m.GravityCenterZm = s.GravityCenterZ.Get();
  m.Width = s.Width.Get();
  m.Height = s.Height.Get();
  m.Depth = s.Depth.Get();
  m.HasTexture = r.HasTexture != 0;
}

}  // namespace

void LoadFrameModel(const rFrameFile& record, TRigFrameModel& model, TModel3D& model3D,
                    TLightMaterialSource& highLightMaterial, TAlphaColor layerColor) {
  CopyFrame(record, model);
  // Sized before the meshes load, from the dimensions CopyFrame has just set.
  SizeShape(model3D, model.Width, model.Height, model.Depth);
  LoadModelMeshes(record.Model3D, model3D);
  // The diffuse colour is set before the material is handed to the meshes; the material is the
  // caller's, so it keeps this colour afterwards.
  highLightMaterial.SetDiffuse(layerColor);
  model3D.SetMaterialOfMeshes(&highLightMaterial);
  // Anchors and pick points touch only the model, so their place after the shape steps does not
  // affect the mesh.
  CopyFrameAnchors(record.GlobalStaticData, model);
  CopyPickPoints(record, model);
}

bool OpenFrameFile(const std::filesystem::path& file, std::string_view softwareName, TRigFrameModel& model,
                   TModel3D& model3D, TLightMaterialSource& highLightMaterial, TAlphaColor layerColor) {
  rFrameFile record;
  if (!ReadRiggingFile(file, record, softwareName)) return false;
  LoadFrameModel(record, model, model3D, highLightMaterial, layerColor);
  return true;
}

void LoadOrnamentModel(const rOrnamentFile& record, TOrnaModel& model, TModel3D& model3D,
                       TLightMaterialSource& material) {
  CopyOrnament(record, model);
  SizeShape(model3D, model.Width, model.Height, model.Depth);
  TBitmap texture;
  // Decoded only when the file's flag is set. Otherwise the bitmap stays empty and the check below
  // leaves the material's texture unchanged.
  if (model.HasTexture) DecodeEmbeddedPicture(record.TextureImage, texture);
  LoadModelMeshes(record.Model3D, model3D);
  if (!texture.IsEmpty()) material.SetTexture(texture);
  model3D.SetMaterialOfMeshes(&material);
  const rOrnamentStaticDataFile& s = record.GlobalStaticData;
  // The origin is stored as double in the file and narrowed to float for the model.
  model.OriginCenter = {static_cast<float>(s.OriginX.Get()), static_cast<float>(s.OriginY.Get()),
                        static_cast<float>(s.OriginZ.Get())};
  model.IsSizeable = s.IsSizeable != 0;
}

bool OpenOrnamentFile(const std::filesystem::path& file, std::string_view softwareName, TOrnaModel& model,
                      TModel3D& model3D, TLightMaterialSource& material) {
  rOrnamentFile record;
  // A refused read returns false before the model, the mesh or the material is touched.
  if (!ReadOrnamentFile(file, record, softwareName)) return false;
  LoadOrnamentModel(record, model, model3D, material);
  return true;
}

void SetOrnamentMaterialColours(TLightMaterialSource& material) {
  // Fixed colours and shininess that do not depend on any layer colour, unlike a frame's material.
  material.SetColors({0xFF404040u, 0xFF404040u, 0xFFFFFFFFu});
  material.SetShininess(5);
}

}  // namespace lumira
