#include "viewport/gl_scene_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "scene/light.h"
#include "platform/logger.h"
#include "platform/scene3d/material.h"

namespace lumira {
namespace {

constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kNormalAttribute = 1;
constexpr GLuint kTexCoordAttribute = 2;

enum TShading { kFlat = 0, kLit = 1, kTextured = 2 };

// How a look is lit: not at all, by lights none of which is a spot, or by
// lights among which are spots.
enum class TLighting { None, NoSpots, Spots };

// The shader programs: one per look, by its lighting and textured or not.
constexpr std::size_t kShaderPrograms = 6;
std::size_t ShaderProgramOf(TLighting lighting, bool textured) {
  return 2u * static_cast<std::size_t>(lighting) + (textured ? 1u : 0u);
}

const char* const kVertexShader = R"(
attribute highp vec3 a_position;
attribute mediump vec3 a_normal;
attribute mediump vec2 a_texcoord;
uniform highp mat4 u_clip;
uniform highp mat4 u_model;
uniform mediump mat3 u_normalMatrix;
varying highp vec3 v_position;
varying mediump vec3 v_normal;
varying mediump vec2 v_texcoord;
void main() {
  highp vec4 p = vec4(a_position, 1.0);
  gl_Position = u_clip * p;
  v_position = (u_model * p).xyz;
  v_normal = u_normalMatrix * a_normal;
  v_texcoord = a_texcoord;
}
)";

// Built in one variant per look (lit or not, textured or not, with spot
// lights or not): a software rasterizer runs a shader's branches on whole
// groups of pixels, masked, so a flat colour must not pay for the light
// loop or the texture fetch, nor lights without a cone for the cone's power.
const char* const kFragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform float u_opacity;
varying mediump vec2 v_texcoord;
#ifdef LIT
uniform vec3 u_ambient;
uniform vec3 u_emissive;
uniform vec3 u_specular;
uniform float u_shininess;
uniform int u_lightCount;
uniform highp vec4 u_lightVector[5];
uniform vec3 u_lightColor[5];
uniform highp vec4 u_lightSpot[5];
uniform float u_lightExponent[5];
uniform highp vec3 u_eye;
varying highp vec3 v_position;
varying mediump vec3 v_normal;
#endif
void main() {
#ifdef TEXTURED
  vec4 base = texture2D(u_texture, v_texcoord);
#else
  vec4 base = u_color;
#endif
  vec3 rgb = base.rgb;
#ifdef LIT
  {
    float len = length(v_normal);
    vec3 n = len > 0.0 ? v_normal / len : vec3(0.0, 0.0, -1.0);
    vec3 toEye = normalize(u_eye - v_position);
    rgb = u_emissive + u_ambient * base.rgb;
    for (int i = 0; i < 5; ++i) {
      if (i >= u_lightCount) break;
      vec3 toLight = u_lightVector[i].w > 0.5 ? normalize(u_lightVector[i].xyz - v_position)
                                              : -u_lightVector[i].xyz;
      vec3 colour = u_lightColor[i];
#ifdef SPOTS
      if (u_lightSpot[i].w > -1.5) {
        float along = dot(-toLight, u_lightSpot[i].xyz);
        colour *= along >= u_lightSpot[i].w ? pow(max(along, 0.0), u_lightExponent[i]) : 0.0;
      }
#endif
      rgb += base.rgb * colour * abs(dot(n, toLight));
      vec3 halfway = toLight + toEye;
      if (length(halfway) > 0.0001)
        rgb += u_specular * colour * pow(abs(dot(n, normalize(halfway))), u_shininess);
    }
  }
#endif
  gl_FragColor = vec4(clamp(rgb, 0.0, 1.0), base.a * u_opacity);
}
)";

std::array<float, 16> RowMajor(const TMatrix3D& m) {
  std::array<float, 16> out{};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out[static_cast<std::size_t>(r * 4 + c)] = m(r, c);
  return out;
}

std::array<float, 3> Rgb(TAlphaColor c) {
  return {RedOf(c) / 255.0f, GreenOf(c) / 255.0f, BlueOf(c) / 255.0f};
}

std::array<float, 4> Rgba(TAlphaColor c) {
  return {RedOf(c) / 255.0f, GreenOf(c) / 255.0f, BlueOf(c) / 255.0f, AlphaOf(c) / 255.0f};
}

}  // namespace

struct TGLSceneRenderer::TUniforms {
  explicit TUniforms(const QOpenGLShaderProgram& p)
      : Clip(p.uniformLocation("u_clip")),
        Model(p.uniformLocation("u_model")),
        NormalMatrix(p.uniformLocation("u_normalMatrix")),
        Color(p.uniformLocation("u_color")),
        Opacity(p.uniformLocation("u_opacity")),
        Texture(p.uniformLocation("u_texture")),
        Ambient(p.uniformLocation("u_ambient")),
        Emissive(p.uniformLocation("u_emissive")),
        Specular(p.uniformLocation("u_specular")),
        Shininess(p.uniformLocation("u_shininess")),
        LightCount(p.uniformLocation("u_lightCount")),
        LightVector(p.uniformLocation("u_lightVector")),
        LightColor(p.uniformLocation("u_lightColor")),
        LightSpot(p.uniformLocation("u_lightSpot")),
        LightExponent(p.uniformLocation("u_lightExponent")),
        Eye(p.uniformLocation("u_eye")) {}
  GLint Clip, Model, NormalMatrix, Color, Opacity, Texture, Ambient, Emissive, Specular, Shininess,
      LightCount, LightVector, LightColor, LightSpot, LightExponent, Eye;
};

struct TGLSceneRenderer::TMeshItem {
  TMatrix3D Model;
  const TMeshData* Mesh = nullptr;
  TShading Shading = kFlat;
  const TLightMaterialSource* Lit = nullptr;
  TAlphaColor Color = TAlphaColors::White;
  GLuint Texture = 0;
  float Opacity = 1.0f;
  bool Transparent = false;
  float Depth = 0.0f;
  TDepthLayer Layer = TDepthLayer::Scene;
};

struct TGLSceneRenderer::TLineBatch {
  TMatrix3D Model;
  TAlphaColor Color = 0;
  float Opacity = 1.0f;
  std::vector<float> Points;  // x, y, z of both ends of every line
  bool Transparent = false;
  float Depth = 0.0f;
};

struct TGLSceneRenderer::TLightInfo {
  bool Point = false;
  TPoint3D Vector;  // position of a point or spot light, direction of the others
  TAlphaColor Color = TAlphaColors::White;
  // A spot light's axis, the cosine of its cut-off (below -1.5: no cone)
  // and its exponent.
  TPoint3D SpotAxis;
  float SpotCos = -2.0f;
  float SpotExponent = 0.0f;
};

struct TGLSceneRenderer::TFrame {
  const TViewProjection* View = nullptr;
  TMatrix3D Clip;
  std::vector<TMeshItem> Meshes;
  std::vector<TLineBatch> Lines;
  std::vector<TLightInfo> Lights;
  bool Spots = false;  // some light has a cone
};

struct TGLSceneRenderer::TProgram {
  std::unique_ptr<QOpenGLShaderProgram> Shaders;
  // Its uniform locations, looked up once when it is linked.
  std::unique_ptr<TUniforms> Uniforms;
  bool LightsSet = false;  // in this frame
};

TGLSceneRenderer::TGLSceneRenderer() = default;

TGLSceneRenderer::~TGLSceneRenderer() = default;

bool TGLSceneRenderer::Initialize() {
  if (IsInitialized()) return true;
  initializeOpenGLFunctions();
  functionsReady_ = true;
  auto programs = std::make_unique<TProgram[]>(kShaderPrograms);
  for (const TLighting lighting : {TLighting::None, TLighting::NoSpots, TLighting::Spots}) {
    for (const bool textured : {false, true}) {
      auto shaders = std::make_unique<QOpenGLShaderProgram>();
      shaders->bindAttributeLocation("a_position", kPositionAttribute);
      shaders->bindAttributeLocation("a_normal", kNormalAttribute);
      shaders->bindAttributeLocation("a_texcoord", kTexCoordAttribute);
      const QByteArray fragment = QByteArray(lighting != TLighting::None ? "#define LIT\n" : "") +
                                  (lighting == TLighting::Spots ? "#define SPOTS\n" : "") +
                                  (textured ? "#define TEXTURED\n" : "") + kFragmentShader;
      if (!shaders->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader) ||
          !shaders->addShaderFromSourceCode(QOpenGLShader::Fragment, fragment) || !shaders->link()) {
        Logger::Log("Viewport: the shaders do not build: " + shaders->log().toStdString());
        return false;
      }
      TProgram& program = programs[ShaderProgramOf(lighting, textured)];
      program.Uniforms = std::make_unique<TUniforms>(*shaders);
      program.Shaders = std::move(shaders);
    }
  }
  programs_ = std::move(programs);
  return true;
}

void TGLSceneRenderer::Release() {
  if (programs_) {
    textures_.ReleaseAll(*this);
    meshes_.ReleaseAll(*this);
    programs_.reset();
  }
  functionsReady_ = false;
}

void TGLSceneRenderer::CollectLights(TControl3D& node) {
  if (!node.Visible()) return;
  if (const auto* light = dynamic_cast<const TLight*>(&node);
      light && light->Enabled() && static_cast<int>(frame_->Lights.size()) < kMaxLights) {
    const TLightType type = light->LightType();
    const bool point = type != TLightType::Directional;
    TLightInfo info;
    info.Point = point;
    info.Vector = point ? light->AbsolutePosition() : light->AbsoluteDirection();
    info.Color = light->Color();
    if (type == TLightType::Spot && light->SpotCutOff() < 180.0f) {
      info.SpotAxis = light->AbsoluteDirection();
      info.SpotCos = std::cos(std::max(light->SpotCutOff(), 0.0f) * std::numbers::pi_v<float> / 180.0f);
      info.SpotExponent = std::clamp(light->SpotExponent(), 0.0f, 128.0f);
    }
    frame_->Lights.push_back(info);
    frame_->Spots = frame_->Spots || info.SpotCos > -1.5f;
  }
  for (std::size_t i = 0; i < node.ChildrenCount(); ++i) CollectLights(*node.Child(i));
}

void TGLSceneRenderer::DrawTriangles(const TMeshData& mesh, const TMaterialSource* material, float opacity) {
  if (!frame_ || material == nullptr || mesh.IsEmpty() || !(opacity > 0.0f)) return;
  TMeshItem item;
  item.Model = matrix_;
  item.Mesh = &mesh;
  item.Opacity = std::min(opacity, 1.0f);
  item.Layer = layer_;
  bool alpha = false;
  if (const auto* flat = dynamic_cast<const TColorMaterialSource*>(material)) {
    item.Color = flat->Color();
    alpha = AlphaOf(item.Color) != 0xFF;
  } else if (const auto* lit = dynamic_cast<const TLightMaterialSource*>(material)) {
    item.Shading = kLit;
    item.Lit = lit;
    item.Color = lit->Diffuse();
    const TGLTexture texture = textures_.Prepare(*this, *material, lit->Texture());
    item.Texture = texture.Id;
    alpha = texture.Id != 0 ? texture.HasAlpha : AlphaOf(item.Color) != 0xFF;
  } else if (const auto* textured = dynamic_cast<const TTextureMaterialSource*>(material)) {
    const TGLTexture texture = textures_.Prepare(*this, *material, textured->Texture());
    if (texture.Id == 0) return;
    item.Shading = kTextured;
    item.Texture = texture.Id;
    alpha = texture.HasAlpha;
  } else {
    return;  // a kind of material this renderer does not know
  }
  item.Transparent = alpha || item.Opacity < 1.0f;
  const TPoint3D centre = mesh.BoundingBox().CenterPoint();
  item.Depth = frame_->View->View().TransformPoint(matrix_.TransformPoint(centre)).Z;
  frame_->Meshes.push_back(item);
}

void TGLSceneRenderer::DrawLine(const TPoint3D& start, const TPoint3D& end, float opacity, TAlphaColor color) {
  if (!frame_ || !(opacity > 0.0f)) return;
  opacity = std::min(opacity, 1.0f);
  // Lines drawn one after another with the same look share one draw call.
  if (frame_->Lines.empty() || !(frame_->Lines.back().Model == matrix_) || frame_->Lines.back().Color != color ||
      frame_->Lines.back().Opacity != opacity) {
    TLineBatch batch;
    batch.Model = matrix_;
    batch.Color = color;
    batch.Opacity = opacity;
    batch.Transparent = opacity < 1.0f || AlphaOf(color) != 0xFF;
    const TPoint3D middle = (start + end) * 0.5f;
    batch.Depth = frame_->View->View().TransformPoint(matrix_.TransformPoint(middle)).Z;
    frame_->Lines.push_back(std::move(batch));
  }
  auto& points = frame_->Lines.back().Points;
  points.insert(points.end(), {start.X, start.Y, start.Z, end.X, end.Y, end.Z});
}

float TGLSceneRenderer::PixelsPerUnit(const TPoint3D& scenePoint) const {
  return frame_ ? frame_->View->PixelsPerUnit(scenePoint) : 0.0f;
}

void TGLSceneRenderer::SetModel(const TMatrix3D& model) {
  const auto clip = RowMajor(model * frame_->Clip);
  const auto scene = RowMajor(model);
  const TUniforms& uniforms = *program_->Uniforms;
  glUniformMatrix4fv(uniforms.Clip, 1, GL_FALSE, clip.data());
  glUniformMatrix4fv(uniforms.Model, 1, GL_FALSE, scene.data());
  // Normals go through the inverse of the model's linear part.
  TMatrix3D inverse = TMatrix3D::Identity();
  if (!model.TryInverse(inverse)) inverse = TMatrix3D::Identity();
  std::array<float, 9> normal{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) normal[static_cast<std::size_t>(r * 3 + c)] = inverse(c, r);
  glUniformMatrix3fv(uniforms.NormalMatrix, 1, GL_FALSE, normal.data());
}

void TGLSceneRenderer::UseProgram(const TMeshItem& item) {
  // Lit materials in a scene without lights show their plain colour.
  const bool lit = item.Shading == kLit && !frame_->Lights.empty();
  const TLighting lighting = !lit ? TLighting::None : frame_->Spots ? TLighting::Spots : TLighting::NoSpots;
  TProgram& program = programs_[ShaderProgramOf(lighting, item.Texture != 0)];
  if (&program != program_) {
    program.Shaders->bind();
    program_ = &program;
  }
  if (lit && !program.LightsSet) {
    SetLights();
    program.LightsSet = true;
  }
}

void TGLSceneRenderer::SetMaterial(const TMeshItem& item) {
  QOpenGLShaderProgram& shaders = *program_->Shaders;
  const TUniforms& uniforms = *program_->Uniforms;
  const auto color = Rgba(item.Shading == kTextured ? TAlphaColors::White : item.Color);
  shaders.setUniformValue(uniforms.Color, color[0], color[1], color[2], color[3]);
  shaders.setUniformValue(uniforms.Opacity, item.Opacity);
  if (item.Texture != 0) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, item.Texture);
    shaders.setUniformValue(uniforms.Texture, 0);
  }
  if (item.Lit == nullptr) return;
  const auto ambient = Rgb(item.Lit->Ambient());
  const auto emissive = Rgb(item.Lit->Emissive());
  const auto specular = Rgb(item.Lit->Specular());
  shaders.setUniformValue(uniforms.Ambient, ambient[0], ambient[1], ambient[2]);
  shaders.setUniformValue(uniforms.Emissive, emissive[0], emissive[1], emissive[2]);
  shaders.setUniformValue(uniforms.Specular, specular[0], specular[1], specular[2]);
  shaders.setUniformValue(uniforms.Shininess, static_cast<float>(std::clamp(item.Lit->Shininess(), 1, 128)));
}

void TGLSceneRenderer::SetLights() {
  std::array<float, 4 * kMaxLights> vectors{};
  std::array<float, 3 * kMaxLights> colours{};
  std::array<float, 4 * kMaxLights> spots{};
  std::array<GLfloat, kMaxLights> exponents{};
  const auto& lights = frame_->Lights;
  for (std::size_t i = 0; i < lights.size(); ++i) {
    vectors[4 * i] = lights[i].Vector.X;
    vectors[4 * i + 1] = lights[i].Vector.Y;
    vectors[4 * i + 2] = lights[i].Vector.Z;
    vectors[4 * i + 3] = lights[i].Point ? 1.0f : 0.0f;
    const auto rgb = Rgb(lights[i].Color);
    std::copy(rgb.begin(), rgb.end(), colours.begin() + static_cast<std::ptrdiff_t>(3 * i));
    spots[4 * i] = lights[i].SpotAxis.X;
    spots[4 * i + 1] = lights[i].SpotAxis.Y;
    spots[4 * i + 2] = lights[i].SpotAxis.Z;
    spots[4 * i + 3] = lights[i].SpotCos;
    exponents[i] = lights[i].SpotExponent;
  }
  QOpenGLShaderProgram& shaders = *program_->Shaders;
  const TUniforms& uniforms = *program_->Uniforms;
  shaders.setUniformValue(uniforms.LightCount, static_cast<GLint>(lights.size()));
  shaders.setUniformValueArray(uniforms.LightVector, vectors.data(), kMaxLights, 4);
  shaders.setUniformValueArray(uniforms.LightColor, colours.data(), kMaxLights, 3);
  shaders.setUniformValueArray(uniforms.LightSpot, spots.data(), kMaxLights, 4);
  shaders.setUniformValueArray(uniforms.LightExponent, exponents.data(), kMaxLights, 1);
  const TPoint3D eye = frame_->View->Eye();
  shaders.setUniformValue(uniforms.Eye, eye.X, eye.Y, eye.Z);
}

void TGLSceneRenderer::DrawMesh(const TMeshItem& item) {
  const TGLMesh* buffers = meshes_.Prepare(*this, *item.Mesh);
  if (buffers == nullptr) return;
  UseProgram(item);
  SetModel(item.Model);
  SetMaterial(item);
  // Both the slope and the constant term: a surface seen edge-on needs the
  // first, one seen square the second.
  if (const auto steps = static_cast<float>(item.Layer); steps > 0.0f) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-steps, -2.0f * steps);
  } else {
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  const auto stride = static_cast<GLsizei>(sizeof(TMeshVertex));
  const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
  glBindBuffer(GL_ARRAY_BUFFER, buffers->Vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers->Indices);
  glEnableVertexAttribArray(kNormalAttribute);
  glEnableVertexAttribArray(kTexCoordAttribute);
  glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(TMeshVertex, Position)));
  glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(TMeshVertex, Normal)));
  glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(TMeshVertex, TexCoord)));
  glDrawElements(GL_TRIANGLES, buffers->IndexCount, GL_UNSIGNED_INT, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void TGLSceneRenderer::DrawLines(const TLineBatch& batch) {
  TMeshItem look;
  look.Color = batch.Color;
  look.Opacity = batch.Opacity;
  UseProgram(look);
  SetModel(batch.Model);
  SetMaterial(look);
  // Lines are never offset. Left as the last mesh set it, the state would
  // ask the rasterizer for line variants per layer, each compiled on first
  // use (and missed by the view's warm-up).
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisableVertexAttribArray(kNormalAttribute);
  glDisableVertexAttribArray(kTexCoordAttribute);
  glVertexAttrib3f(kNormalAttribute, 0.0f, 0.0f, -1.0f);
  glVertexAttrib2f(kTexCoordAttribute, 0.0f, 0.0f);
  glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, 0, batch.Points.data());
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(batch.Points.size() / 3));
}

void TGLSceneRenderer::Render(TControl3D& root, const TViewProjection& view, TAlphaColor background) {
  if (!functionsReady_) return;
  glViewport(0, 0, view.Width(), view.Height());
  const auto bg = Rgba(background);
  glClearColor(bg[0], bg[1], bg[2], 1.0f);
  glDepthMask(GL_TRUE);
  // The stencil is not used but cleared with the depth: the two share
  // their words, and clearing the depth alone writes every word masked,
  // a software rasterizer's slowest clear.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // Without shaders the background is all there is to show.
  if (!programs_) return;
  textures_.CollectGarbage(*this);

  frame_ = std::make_unique<TFrame>();
  frame_->View = &view;
  // Upside down: the framebuffer's first row is the picture's top row, so
  // a read-back is in image order. The flip turns the windings over.
  frame_->Clip = view.Clip() * TMatrix3D::CreateScaling({1.0f, -1.0f, 1.0f});
  glFrontFace(GL_CW);
  CollectLights(root);
  RenderTree(root, *this);

  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  for (std::size_t i = 0; i < kShaderPrograms; ++i) programs_[i].LightsSet = false;
  glEnableVertexAttribArray(kPositionAttribute);
  DrawOpaque();
  DrawTransparent();
  glDisable(GL_POLYGON_OFFSET_FILL);

  glDisableVertexAttribArray(kPositionAttribute);
  glDisableVertexAttribArray(kNormalAttribute);
  glDisableVertexAttribArray(kTexCoordAttribute);
  if (program_ != nullptr) program_->Shaders->release();
  program_ = nullptr;
  glFrontFace(GL_CCW);
  meshes_.EndFrame(*this);
  frame_.reset();
}

// Opaque meshes layer by layer, and in a layer nearest first, so that what
// they hide fails the depth test before it is shaded (a lit fragment costs
// the most), then the opaque lines; all writing depth, not blended (the
// colour drawn is the colour shown). Equal depths keep the tree order: of
// two coplanar faces, the later shows. Layers apart: their polygon offsets
// keep their depths apart, so their order changes no pixel, while a
// software rasterizer pays for each change of offset (the faces of
// thousands of zones alternate the layers when sorted by depth alone).
void TGLSceneRenderer::DrawOpaque() {
  const std::vector<TMeshItem>& meshes = frame_->Meshes;
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < meshes.size(); ++i)
    if (!meshes[i].Transparent) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&meshes](std::size_t a, std::size_t b) {
    return meshes[a].Layer != meshes[b].Layer ? meshes[a].Layer < meshes[b].Layer : meshes[a].Depth < meshes[b].Depth;
  });
  glDisable(GL_BLEND);
  for (const std::size_t i : order) DrawMesh(meshes[i]);
  for (const TLineBatch& batch : frame_->Lines)
    if (!batch.Transparent) DrawLines(batch);
}

// Transparent things after the opaque ones, farthest first, blended and
// without writing depth.
void TGLSceneRenderer::DrawTransparent() {
  struct TPending {
    float Depth;
    bool IsMesh;
    std::size_t Index;
  };
  std::vector<TPending> pending;
  for (std::size_t i = 0; i < frame_->Meshes.size(); ++i)
    if (frame_->Meshes[i].Transparent) pending.push_back({frame_->Meshes[i].Depth, true, i});
  for (std::size_t i = 0; i < frame_->Lines.size(); ++i)
    if (frame_->Lines[i].Transparent) pending.push_back({frame_->Lines[i].Depth, false, i});
  std::stable_sort(pending.begin(), pending.end(),
                   [](const TPending& a, const TPending& b) { return a.Depth > b.Depth; });
  if (pending.empty()) return;
  glEnable(GL_BLEND);
  // Colour blends; the framebuffer's alpha stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glDepthMask(GL_FALSE);
  for (const TPending& p : pending) {
    if (p.IsMesh)
      DrawMesh(frame_->Meshes[p.Index]);
    else
      DrawLines(frame_->Lines[p.Index]);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace lumira
