/*
 * Turns a world's cameras, renderers, emitters and screen texts into draw items measured in screen
 * pixels. BuildRenderList picks the usable cameras, sorts them by depth and has DrawPass fill one
 * pass for each. DrawPass filters components by layer, maps them through a View, drops meshes and
 * particles that miss the screen, and sorts the rest back to front. Screen texts depend on no
 * camera and go into a list of their own.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Euler.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GUIText.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// The sort keys lie beside the item, so ordering needs no look back at the component. The z is the
// object's own, so a whole mesh or emitter sorts as one piece.
struct Sorted {
  float z;
  int order;
  int id;
  DrawItem item;
};

// Boxes that only touch an edge count as on screen. With a margin of 1, a box whose right side is
// at x = -0.5 still passes; with 0 it does not.
bool OnScreen(glm::vec2 low, glm::vec2 high, float margin = 0.0f) {
  return high.x >= -margin && high.y >= -margin && low.x <= Screen::width + margin &&
         low.y <= Screen::height + margin;
}

bool OnScreen(const std::vector<DrawVertex>& vertices) {
  // The box starts inside out so that the first vertex sets both corners. With no vertices it
  // stays that way and fails the screen test.
  glm::vec2 low(1e30f), high(-1e30f);
  for (const DrawVertex& v : vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  return OnScreen(low, high);
}

// An object's mapping of its own x-y plane into the world's: the columns of its matrix that a
// point at z 0 meets, added in the order the full matrix product adds them.
class PlaneToWorld {
 public:
  explicit PlaneToWorld(const glm::mat4& m) : x_(m[0]), y_(m[1]), origin_(m[3]) {}
  glm::vec2 operator()(glm::vec2 p) const { return (x_ * p.x + y_ * p.y) + origin_; }

 private:
  glm::vec2 x_, y_, origin_;
};

// A camera's mapping from world to screen pixels, worked out once per frame.
class View {
 public:
  // orthographicSize is half the visible height in world units: on a screen 600 high, a size of 5
  // gives 600 / 10 = 60 pixels per unit. It must not be zero, which BuildRenderList sees to.
  explicit View(const Camera& camera)
      : eye_(camera.transform().position()),
        scale_(Screen::width / (2.0f * camera.orthographicSize * Camera::aspect()),
               Screen::height / (2.0f * camera.orthographicSize)),
        unitPixels_(Screen::height / (2.0f * camera.orthographicSize)) {}
  glm::vec2 ToScreen(glm::vec2 world) const {
    // The camera's own position lands in the middle of the screen.
    return (world - eye_) * scale_ + glm::vec2(Screen::width, Screen::height) * 0.5f;
  }
  glm::vec2 ToScreen(glm::vec3 world) const { return ToScreen(glm::vec2(world)); }
  /// Pixels per world unit.
  float unitPixels() const { return unitPixels_; }

 private:
  glm::vec2 eye_;
  glm::vec2 scale_;
  float unitPixels_;
};

// True when the mesh's box, carried to the screen, may touch it. A pixel of margin keeps
// rounding from culling a mesh whose own vertices reach the screen's edge.
bool BoxOnScreen(const View& view, const PlaneToWorld& toWorld, const MeshBounds& box) {
  // All four corners are needed: under rotation or mirroring, the low and high corners of the
  // mesh's box need not be the extremes on the screen.
  glm::vec2 low(1e30f), high(-1e30f);
  for (glm::vec2 corner :
       {box.low, glm::vec2(box.high.x, box.low.y), box.high, glm::vec2(box.low.x, box.high.y)}) {
    const glm::vec2 screen = view.ToScreen(toWorld(corner));
    low = glm::min(low, screen);
    high = glm::max(high, screen);
  }
  return OnScreen(low, high, 1.0f);
}

// The renderer's mesh on the screen, or nothing when its box or its vertices are off it.
std::optional<DrawItem> MeshItem(const View& view, const Renderer& renderer) {
  const Mesh& mesh = *renderer.mesh;
  const PlaneToWorld toWorld(renderer.transform().localToWorldMatrix());
  // The box test comes first because it maps four points, where the loop below maps every vertex.
  if (mesh.vertices.empty() || !BoxOnScreen(view, toWorld, mesh.bounds())) return std::nullopt;
  DrawItem item;
  // Read through sharedMaterial(), since material() would give the renderer a private copy merely
  // for being drawn.
  const Material& material = *renderer.sharedMaterial();
  item.texture = material.mainTexture;
  item.textureOffset = material.GetTextureOffset(Material::kMainTexture);
  item.textureScale = material.GetTextureScale(Material::kMainTexture);
  const Color tint = material.color * renderer.color;
  item.vertices.resize(mesh.vertices.size());
  glm::vec2 low(1e30f), high(-1e30f);
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    DrawVertex& vertex = item.vertices[i];
    vertex.position = view.ToScreen(toWorld(mesh.vertices[i]));
    vertex.uv = mesh.uvs[i];
    // Colours may be fewer than vertices, and those past the end take the plain tint. The uvs have
    // no such fallback: there must be one for each vertex.
    vertex.color = i < mesh.colors.size() ? tint * mesh.colors[i] : tint;
    low = glm::min(low, vertex.position);
    high = glm::max(high, vertex.position);
  }
  // A rotated mesh's box can reach the screen while its vertices do not, so the exact extent is
  // tested again.
  if (!OnScreen(low, high)) return std::nullopt;
  item.indices = mesh.indices;
  return item;
}

// Text is not tested against the screen here, so an item is made even for a text outside the view.
DrawItem TextItem(const View& view, const Renderer& renderer, const TextMesh& text) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  const Transform& t = renderer.transform();
  item.text = text.text;
  item.anchor = text.anchor;
  item.anchorPoint = view.ToScreen(t.position());
  // A characterSize of 0.25 at a y scale of 2 and 60 pixels per unit gives 30 pixels. The absolute
  // value keeps the height positive on a mirrored object.
  item.pixelHeight = text.characterSize * std::abs(t.lossyScale().y) * view.unitPixels();
  item.rotationDegrees = t.eulerAngles().z;
  item.color = text.color * renderer.color;
  item.outline = text.outline;
  return item;
}

// Packs all particles of an emitter into one item, with four vertices and six indices for each.
DrawItem ParticleItem(const View& view, const ParticleEmitter& emitter) {
  DrawItem item;
  item.kind = DrawItem::Kind::Particles;
  item.texture = emitter.material->mainTexture;
  item.particleCount = emitter.particleCount();
  item.vertices.reserve(4 * emitter.particles().size());
  item.indices.reserve(6 * emitter.particles().size());
  const glm::mat4 toWorld = emitter.transform().localToWorldMatrix();
  for (const Particle& p : emitter.particles()) {
    // Only the centre goes through the emitter's matrix. The corners are added in world units
    // afterwards, so the emitter's scale and rotation do not change the quads themselves.
    const glm::vec3 center =
        emitter.useWorldSpace ? p.position : glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
    const float half = p.size * 0.5f;
    const float c = std::cos(glm::radians(p.rotation)) * half;
    const float s = std::sin(glm::radians(p.rotation)) * half;
    const int first = static_cast<int>(item.vertices.size());
    // Half the size is already folded into c and s. At rotation 0, s is 0 and the corners are
    // (-half, -half), (half, -half), (half, half), (-half, half); positive angles turn them
    // counterclockwise.
    const glm::vec2 corners[] = {
        {-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
    const glm::vec2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Color color = emitter.material->color * p.color;
    for (int k = 0; k < 4; ++k) {
      item.vertices.push_back({view.ToScreen(center + glm::vec3(corners[k], 0.0f)), uvs[k], color});
    }
    // Indices are relative to the whole item, so the second particle, with first = 4, adds 4, 5,
    // 6, 4, 6, 7.
    for (int index : {0, 1, 2, 0, 2, 3}) item.indices.push_back(first + index);
  }
  return item;
}

CameraPass DrawPass(const World& world, const Camera& camera) {
  CameraPass pass{camera.gameObject().name(), camera.clearToColor, camera.backgroundColor, {}};
  const View view(camera);
  std::vector<Sorted> sorted;
  auto visible = [&](const Component& c) {
    // Each layer is one bit of the mask: layer 3 is seen when the bit of value 8 is set.
    return (camera.cullingMask & (1 << c.gameObject().layer())) != 0;
  };
  auto add = [&](const Component& c, int order, DrawItem item) {
    item.objectName = c.gameObject().name();
    item.objectId = c.gameObject().instanceId();
    // Braced initialisers run left to right, so objectId is read before the item is moved away.
    sorted.push_back({c.transform().position().z, order, item.objectId, std::move(item)});
  };
  world.ForEachActive<Renderer>([&](const Renderer& renderer) {
    if (!renderer.enabled || !visible(renderer)) return;
    // A TextMesh takes precedence: an object that has one does not draw its mesh.
    if (const TextMesh* text = renderer.gameObject().textMesh()) {
      add(renderer, renderer.sortingOrder, TextItem(view, renderer, *text));
    } else if (std::optional<DrawItem> mesh = MeshItem(view, renderer)) {
      add(renderer, renderer.sortingOrder, std::move(*mesh));
    }
  });
  world.ForEachActive<ParticleEmitter>([&](const ParticleEmitter& emitter) {
    // The emit flag plays no part: particles still alive are drawn after emission stops.
    if (emitter.particleCount() == 0 || !visible(emitter)) return;
    DrawItem particles = ParticleItem(view, emitter);
    // Emitters have no sorting order and use 0, so at equal z a renderer with a negative order
    // lies under them and one with a positive order over them.
    if (OnScreen(particles.vertices)) add(emitter, 0, std::move(particles));
  });
  // Back to front: far (high z) first; then by sorting order; then in creation order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
    // Depths are compared exactly, so sortingOrder decides only between objects of identical z.
    if (a.z != b.z) return a.z > b.z;
    if (a.order != b.order) return a.order < b.order;
    return a.id < b.id;
  });
  pass.items.reserve(sorted.size());
  for (Sorted& entry : sorted) pass.items.push_back(std::move(entry.item));
  return pass;
}

// The object's position is read as a share of the screen: x = 0.5 is the middle, whatever the
// width. pixelOffset and fontSize are already in pixels, so no camera scales them.
DrawItem ScreenTextItem(const GUIText& text) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.objectName = text.gameObject().name();
  item.objectId = text.gameObject().instanceId();
  const glm::vec3 place = text.transform().position();
  item.text = text.text;
  item.anchor = text.anchor;
  item.anchorPoint =
      glm::vec2(place.x * Screen::width, place.y * Screen::height) + text.pixelOffset;
  item.pixelHeight = text.fontSize;
  item.color = text.color;
  return item;
}

}  // namespace

// Searches in drawing order, so of several items with one name the bottommost of the earliest pass
// wins. The pointer refers into this list and lasts only while the list is unchanged.
const DrawItem* RenderList::Find(std::string_view objectName) const {
  for (const CameraPass& pass : passes) {
    for (const DrawItem& item : pass.items) {
      if (item.objectName == objectName) return &item;
    }
  }
  for (const DrawItem& item : screenTexts) {
    if (item.objectName == objectName) return &item;
  }
  return nullptr;
}

size_t RenderList::itemCount() const {
  // Screen texts are counted along with the items of the passes.
  size_t count = screenTexts.size();
  for (const CameraPass& pass : passes) count += pass.items.size();
  return count;
}

RenderList BuildRenderList(const World& world) {
  std::vector<const Camera*> cameras;
  // A view of no size (or a negative one) shows nothing.
  world.ForEachActive<Camera>([&](const Camera& camera) {
    // The size test also keeps View from dividing by zero. The pointers borrow from the world,
    // which must outlive this call.
    if (camera.enabled && camera.orthographicSize > 0.0f) cameras.push_back(&camera);
  });
  // Lower depths are drawn first, under the others; cameras of equal depth keep the order in which
  // the world visits them.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  RenderList list;
  for (const Camera* camera : cameras) list.passes.push_back(DrawPass(world, *camera));
  world.ForEachActive<GUIText>([&](const GUIText& text) {
    if (text.enabled && !text.text.empty()) list.screenTexts.push_back(ScreenTextItem(text));
  });
  return list;
}

}  // namespace engine
