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
constexpr GLuint kSlotAttribute = 3;
constexpr GLuint kAttributes[] = {kPositionAttribute, kNormalAttribute, kTexCoordAttribute, kSlotAttribute};

// The matrices a merged draw may hold: a larger array is copied whole at
// every draw by a software rasterizer, a smaller one merges fewer draws.
constexpr GLint kMostSlots = 64;
// A slot's matrices in the shader take 4 + 4 + 3 uniform vectors; a few
// more are left to the implementation.
constexpr GLint kVectorsPerSlot = 11;
constexpr GLint kSpareVectors = 8;

// How a look is lit: not at all, by lights none of which is a spot, or by
// lights among which are spots.
enum class TLighting { None, NoSpots, Spots };

// The shader programs: one per look, by its lighting and textured or not.
constexpr std::size_t kShaderPrograms = 6;
std::size_t ShaderProgramOf(TLighting lighting, bool textured) {
  return 2u * static_cast<std::size_t>(lighting) + (textured ? 1u : 0u);
}

// Every draw takes its matrices from the slot its vertices name (a draw of
// its own: slot 0), so that a merged draw is shaded as its parts would be.
const char* const kVertexShader = R"(
attribute highp vec3 a_position;
attribute mediump vec3 a_normal;
attribute mediump vec2 a_texcoord;
attribute highp float a_slot;
uniform highp mat4 u_clip[SLOTS];
uniform highp mat4 u_model[SLOTS];
uniform mediump mat3 u_normalMatrix[SLOTS];
varying highp vec3 v_position;
varying mediump vec3 v_normal;
varying mediump vec2 v_texcoord;
void main() {
  int slot = int(a_slot);
  highp vec4 p = vec4(a_position, 1.0);
  gl_Position = u_clip[slot] * p;
  v_position = (u_model[slot] * p).xyz;
  v_normal = u_normalMatrix[slot] * a_normal;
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

std::array<float, 3> Rgb(TAlphaColor c) {
  return {RedOf(c) / 255.0f, GreenOf(c) / 255.0f, BlueOf(c) / 255.0f};
}

std::array<float, 4> Rgba(TAlphaColor c) {
  return {RedOf(c) / 255.0f, GreenOf(c) / 255.0f, BlueOf(c) / 255.0f, AlphaOf(c) / 255.0f};
}

// The uniform vectors a vertex shader may use, as this context reports.
GLint VertexUniformVectors(QOpenGLFunctions& gl) {
  // Errors left by earlier calls would read as this query's (a few at
  // most: a lost context reports one for ever).
  for (int i = 0; i < 8; ++i) {
    if (gl.glGetError() == GL_NO_ERROR) break;
  }
  GLint vectors = 0;
  gl.glGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &vectors);
  if (gl.glGetError() == GL_NO_ERROR && vectors > 0) return vectors;
  GLint components = 0;
  gl.glGetIntegerv(GL_MAX_VERTEX_UNIFORM_COMPONENTS, &components);
  return gl.glGetError() == GL_NO_ERROR ? components / 4 : 0;
}

std::size_t SlotsFor(GLint vectors) {
  return static_cast<std::size_t>(std::clamp((vectors - kSpareVectors) / kVectorsPerSlot, 1, kMostSlots));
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
  TDrawLook Look;
  bool Transparent = false;
  float Depth = 0.0f;
};

struct TGLSceneRenderer::TLineBatch {
  TMatrix3D Model;
  TDrawLook Look;  // its colour and opacity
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
  const std::size_t slotCount = SlotsFor(VertexUniformVectors(*this));
  const QByteArray vertex =
      "#define SLOTS " + QByteArray::number(static_cast<qulonglong>(slotCount)) + "\n" + kVertexShader;
  auto programs = std::make_unique<TProgram[]>(kShaderPrograms);
  for (const TLighting lighting : {TLighting::None, TLighting::NoSpots, TLighting::Spots}) {
    for (const bool textured : {false, true}) {
      auto shaders = std::make_unique<QOpenGLShaderProgram>();
      shaders->bindAttributeLocation("a_position", kPositionAttribute);
      shaders->bindAttributeLocation("a_normal", kNormalAttribute);
      shaders->bindAttributeLocation("a_texcoord", kTexCoordAttribute);
      shaders->bindAttributeLocation("a_slot", kSlotAttribute);
      const QByteArray fragment = QByteArray(lighting != TLighting::None ? "#define LIT\n" : "") +
                                  (lighting == TLighting::Spots ? "#define SPOTS\n" : "") +
                                  (textured ? "#define TEXTURED\n" : "") + kFragmentShader;
      if (!shaders->addShaderFromSourceCode(QOpenGLShader::Vertex, vertex) ||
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
  runs_ = std::make_unique<TRunMerger>(static_cast<IRunDrawer&>(*this), slotCount);
  return true;
}

void TGLSceneRenderer::Release() {
  if (programs_) {
    textures_.ReleaseAll(*this);
    meshes_.ReleaseAll(*this);
    programs_.reset();
    runs_.reset();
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
  TDrawLook& look = item.Look;
  look.Opacity = std::min(opacity, 1.0f);
  look.Layer = layer_;
  bool alpha = false;
  if (const auto* flat = dynamic_cast<const TColorMaterialSource*>(material)) {
    look.Color = flat->Color();
    alpha = AlphaOf(look.Color) != 0xFF;
  } else if (const auto* lit = dynamic_cast<const TLightMaterialSource*>(material)) {
    look.Shading = TShading::Lit;
    look.Lit = lit;
    look.Color = lit->Diffuse();
    const TGLTexture texture = textures_.Prepare(*this, *material, lit->Texture());
    look.Texture = texture.Id;
    alpha = texture.Id != 0 ? texture.HasAlpha : AlphaOf(look.Color) != 0xFF;
  } else if (const auto* textured = dynamic_cast<const TTextureMaterialSource*>(material)) {
    const TGLTexture texture = textures_.Prepare(*this, *material, textured->Texture());
    if (texture.Id == 0) return;
    look.Shading = TShading::Textured;
    look.Color = TAlphaColors::White;
    look.Texture = texture.Id;
    alpha = texture.HasAlpha;
  } else {
    return;  // a kind of material this renderer does not know
  }
  item.Transparent = alpha || look.Opacity < 1.0f;
  const TPoint3D centre = mesh.BoundingBox().CenterPoint();
  item.Depth = frame_->View->View().TransformPoint(matrix_.TransformPoint(centre)).Z;
  frame_->Meshes.push_back(item);
}

void TGLSceneRenderer::DrawLine(const TPoint3D& start, const TPoint3D& end, float opacity, TAlphaColor color) {
  if (!frame_ || !(opacity > 0.0f)) return;
  opacity = std::min(opacity, 1.0f);
  // Lines drawn one after another with the same look share one draw call.
  if (frame_->Lines.empty() || !(frame_->Lines.back().Model == matrix_) || frame_->Lines.back().Look.Color != color ||
      frame_->Lines.back().Look.Opacity != opacity) {
    TLineBatch batch;
    batch.Model = matrix_;
    batch.Look.Color = color;
    batch.Look.Opacity = opacity;
    batch.Look.Lines = true;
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

void TGLSceneRenderer::SetSlots(const TDrawRun& run) {
  const TUniforms& uniforms = *program_->Uniforms;
  const auto count = static_cast<GLsizei>(run.SlotCount());
  glUniformMatrix4fv(uniforms.Clip, count, GL_FALSE, run.Clips().data());
  glUniformMatrix4fv(uniforms.Model, count, GL_FALSE, run.Models().data());
  glUniformMatrix3fv(uniforms.NormalMatrix, count, GL_FALSE, run.Normals().data());
}

void TGLSceneRenderer::UseProgram(const TDrawLook& look) {
  // Lit materials in a scene without lights show their plain colour.
  const bool lit = look.Shading == TShading::Lit && !frame_->Lights.empty();
  const TLighting lighting = !lit ? TLighting::None : frame_->Spots ? TLighting::Spots : TLighting::NoSpots;
  TProgram& program = programs_[ShaderProgramOf(lighting, look.Texture != 0)];
  if (&program != program_) {
    program.Shaders->bind();
    program_ = &program;
  }
  if (lit && !program.LightsSet) {
    SetLights();
    program.LightsSet = true;
  }
}

void TGLSceneRenderer::SetMaterial(const TDrawLook& look) {
  QOpenGLShaderProgram& shaders = *program_->Shaders;
  const TUniforms& uniforms = *program_->Uniforms;
  const auto color = Rgba(look.Color);
  shaders.setUniformValue(uniforms.Color, color[0], color[1], color[2], color[3]);
  shaders.setUniformValue(uniforms.Opacity, look.Opacity);
  if (look.Texture != 0) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, look.Texture);
    shaders.setUniformValue(uniforms.Texture, 0);
  }
  if (look.Lit == nullptr) return;
  const auto ambient = Rgb(look.Lit->Ambient());
  const auto emissive = Rgb(look.Lit->Emissive());
  const auto specular = Rgb(look.Lit->Specular());
  shaders.setUniformValue(uniforms.Ambient, ambient[0], ambient[1], ambient[2]);
  shaders.setUniformValue(uniforms.Emissive, emissive[0], emissive[1], emissive[2]);
  shaders.setUniformValue(uniforms.Specular, specular[0], specular[1], specular[2]);
  shaders.setUniformValue(uniforms.Shininess, static_cast<float>(std::clamp(look.Lit->Shininess(), 1, 128)));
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

// Both the slope and the constant term: a surface seen edge-on needs the
// first, one seen square the second. Lines are never offset (left as the
// last mesh set it, the state would ask the rasterizer for line variants
// per layer, each compiled on first use and missed by the view's warm-up).
void TGLSceneRenderer::SetOffset(const TDrawLook& look) {
  if (const auto steps = static_cast<float>(look.Layer); steps > 0.0f && !look.Lines) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-steps, -2.0f * steps);
  } else {
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
}

void TGLSceneRenderer::SetLook(const TDrawLook& look, const TDrawRun& matrices) {
  UseProgram(look);
  SetSlots(matrices);
  SetMaterial(look);
  SetOffset(look);
}

// `base` is the first vertex: an address in memory, or an offset into the
// bound buffer (0 for its start; OpenGL takes the offset as a pointer).
void TGLSceneRenderer::SetVertexLayout(std::uintptr_t base) {
  const auto stride = static_cast<GLsizei>(sizeof(TStreamVertex));
  const auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(TStreamVertex, Position)));
  glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(TStreamVertex, Normal)));
  glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(TStreamVertex, TexCoord)));
  glVertexAttribPointer(kSlotAttribute, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(TStreamVertex, Slot)));
}

void TGLSceneRenderer::DrawRun(const TDrawLook& look, const TDrawRun& run) {
  SetLook(look, run);
  SetVertexLayout(reinterpret_cast<std::uintptr_t>(run.Vertices().data()));
  if (look.Lines)
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(run.Vertices().size()));
  else
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.Indices().size()), GL_UNSIGNED_INT, run.Indices().data());
}

void TGLSceneRenderer::DrawAlone(const TDrawLook& look, const TMeshData& mesh, const TDrawRun& slot) {
  const TGLMesh* buffers = meshes_.Prepare(*this, mesh);
  if (buffers == nullptr) return;
  SetLook(look, slot);
  glBindBuffer(GL_ARRAY_BUFFER, buffers->Vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers->Indices);
  SetVertexLayout(0);
  glDrawElements(GL_TRIANGLES, buffers->IndexCount, GL_UNSIGNED_INT, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void TGLSceneRenderer::AddMesh(const TMeshItem& item) {
  if (meshes_.IsDrawable(*item.Mesh))
    runs_->AddMesh(item.Look, *item.Mesh, item.Depth, item.Model, frame_->Clip);
}

void TGLSceneRenderer::AddLines(const TLineBatch& batch) {
  runs_->AddLines(batch.Look, batch.Points, batch.Model, frame_->Clip);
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
  for (const GLuint attribute : kAttributes) glEnableVertexAttribArray(attribute);
  DrawOpaque();
  DrawTransparent();
  glDisable(GL_POLYGON_OFFSET_FILL);

  for (const GLuint attribute : kAttributes) glDisableVertexAttribArray(attribute);
  if (program_ != nullptr) program_->Shaders->release();
  program_ = nullptr;
  glFrontFace(GL_CCW);
  meshes_.EndFrame(*this);
  frame_.reset();
}

// Opaque meshes layer by layer, and in a layer nearest first, so that what
// they hide fails the depth test before it is shaded (a lit fragment costs
// the most), merged by look; then the opaque lines in order. All write
// depth, not blended (the colour drawn is the colour shown). Equal depths
// keep the tree order: of two coplanar faces, the later shows. Layers
// apart: their polygon offsets keep their depths apart, so their order
// changes no pixel, while a software rasterizer pays for each change of
// offset (the faces of thousands of zones alternate the layers when sorted
// by depth alone).
void TGLSceneRenderer::DrawOpaque() {
  const std::vector<TMeshItem>& meshes = frame_->Meshes;
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < meshes.size(); ++i)
    if (!meshes[i].Transparent) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&meshes](std::size_t a, std::size_t b) {
    const TMeshItem& p = meshes[a];
    const TMeshItem& q = meshes[b];
    return p.Look.Layer != q.Look.Layer ? p.Look.Layer < q.Look.Layer : p.Depth < q.Depth;
  });
  glDisable(GL_BLEND);
  TRunMerger& runs = *runs_;
  runs.Begin(TRunMerger::TOrder::ByLook);
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (k > 0 && meshes[order[k]].Look.Layer != meshes[order[k - 1]].Look.Layer) runs.Begin(TRunMerger::TOrder::ByLook);
    AddMesh(meshes[order[k]]);
  }
  runs.Begin(TRunMerger::TOrder::Kept);
  for (const TLineBatch& batch : frame_->Lines)
    if (!batch.Transparent) AddLines(batch);
  runs.Flush();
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
  TRunMerger& runs = *runs_;
  runs.Begin(TRunMerger::TOrder::Kept);
  for (const TPending& p : pending) {
    if (p.IsMesh)
      AddMesh(frame_->Meshes[p.Index]);
    else
      AddLines(frame_->Lines[p.Index]);
  }
  runs.Flush();
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace lumira
