/*
 * Renders models into small images and remembers them by model address, material list and outline
 * flag. A request first drops the entries of dead models, then looks for its key, and on a miss
 * builds a throwaway scene, renders it and, for outlined pictures, passes the result through the
 * sticker styling. The caches share one renderer, made lazily on the GUI thread and released by a
 * routine that runs when the application is destroyed.
 */
#include "features/ui/placeable_thumbnail_cache.h"

#include <QGuiApplication>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <cmath>

#include "engine/render/aabb.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_node.h"
#include "engine/render/model_scene.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/scene.h"
#include "features/ui/farm_preferences.h"

namespace brotelia {

namespace {

// Keeps only the listed materials' surfaces of every mesh under `node`; a mesh left with none is hidden.
void filter_materials(Node& node, const std::vector<std::string>& materials) {
  if (auto* mesh_node = dynamic_cast<MeshNode*>(&node); mesh_node && mesh_node->mesh()) {
    // The kept surfaces go into a new mesh, so the one the node pointed to, which other nodes may
    // share, is left unchanged.
    auto kept = std::make_shared<Mesh>();
    for (const Mesh::Surface& surface : mesh_node->mesh()->surfaces()) {
      // A surface without a material counts as having an empty name, so it goes unless the list
      // holds an empty string.
      std::string name = surface.material ? surface.material->name : std::string();
      if (std::find(materials.begin(), materials.end(), name) != materials.end()) kept->add_surface(surface);
    }
    if (kept->surface_count() == 0) {
      mesh_node->set_visible(false);
    } else {
      mesh_node->set_mesh(kept);
    }
  }
  for (const auto& child : node.children()) filter_materials(*child, materials);
}

// Grows the box over the visible meshes in world space. The flag marks whether the box holds
// anything yet: the first mesh replaces the default box, which would otherwise pull the origin
// into the result. A hidden mesh adds nothing, but its children are still visited.
void merge_bounds(const Node& node, Aabb& box, bool& any) {
  if (auto* mesh_node = dynamic_cast<const MeshNode*>(&node);
      mesh_node && mesh_node->mesh() && mesh_node->visible()) {
    Aabb world = mesh_node->mesh()->bounds().transformed(mesh_node->global_transform());
    box = any ? box.merged(world) : world;
    any = true;
  }
  for (const auto& child : node.children()) merge_bounds(*child, box, any);
}

// The process's thumbnail context and the unlock icons' cache. Plain pointers: nothing of them may be
// freed by the static destructors, after the application and its platform are gone.
OffscreenRenderer* shared_renderer_instance = nullptr;
// Remembers a failed attempt as well, so a machine without a usable context doesn't try to create
// one for every picture.
bool shared_renderer_tried = false;
PlaceableThumbnailCache* shared_cache_instance = nullptr;
bool exit_routine_added = false;

bool on_gui_thread() {
  return qApp && QThread::currentThread() == qApp->thread();
}

// Runs in the application's destructor, before its platform goes.
void release_at_exit() {
  // Qt calls a post routine once, so the flag is cleared to let a later application in the same
  // process register it again.
  exit_routine_added = false;
  PlaceableThumbnailCache::release_shared();
}

void free_at_exit() {
  if (exit_routine_added) return;
  exit_routine_added = true;
  qAddPostRoutine(release_at_exit);
}

// The one off-screen context every cache draws through; null where none can be made.
OffscreenRenderer* shared_renderer() {
  if (!on_gui_thread()) return nullptr;
  if (!shared_renderer_tried) {
    shared_renderer_tried = true;
    auto renderer = std::make_unique<OffscreenRenderer>();
    if (renderer->is_valid()) {
      shared_renderer_instance = renderer.release();
      free_at_exit();
    }
  }
  return shared_renderer_instance;
}

}  // namespace

PlaceableThumbnailCache::PlaceableThumbnailCache(QObject* parent) : QObject(parent) {}

PlaceableThumbnailCache::~PlaceableThumbnailCache() {
  // Whoever deletes the shared cache, the global pointer never keeps pointing at it.
  if (shared_cache_instance == this) shared_cache_instance = nullptr;
}

PlaceableThumbnailCache* PlaceableThumbnailCache::shared() {
  Q_ASSERT(on_gui_thread());
  if (!on_gui_thread()) return nullptr;
  if (!shared_cache_instance) {
    shared_cache_instance = new PlaceableThumbnailCache();
    shared_cache_instance->setObjectName(QStringLiteral("SharedThumbnailCache"));
    free_at_exit();
  }
  return shared_cache_instance;
}

void PlaceableThumbnailCache::release_shared() {
  // Pictures already handed out survive this, since they are plain images in memory held by shared
  // pointers. The exit flag is left alone: a release by hand keeps the routine registered, and the
  // next use doesn't add it twice.
  delete shared_cache_instance;
  shared_cache_instance = nullptr;
  // Its destructor makes the context current to free what it holds, then puts back the caller's.
  delete shared_renderer_instance;
  shared_renderer_instance = nullptr;
  shared_renderer_tried = false;
}

// Has to run before the lookup in get_texture. Keys hold raw addresses, and a new model placed at
// a dead one's address would otherwise be given the old picture.
void PlaceableThumbnailCache::drop_gone_models() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    // The entry of a request without a model has nothing to lose.
    const bool gone = std::get<0>(it->first) && it->second.model.expired();
    it = gone ? _textures.erase(it) : std::next(it);
  }
}

std::unique_ptr<Scene> PlaceableThumbnailCache::build_scene(const ModelScene& model,
                                                            const std::vector<std::string>& materials) {
  auto scene = std::make_unique<Scene>();
  scene->background = QColor(0, 0, 0, 0);
  scene->ambient_color = QColor(255, 255, 255);
  scene->ambient_energy = 0.8f;
  // Pitched down 45 degrees, turned -35 degrees about the vertical.
  QMatrix4x4 turn;
  // Each rotate call multiplies on the right, so the vector is pitched first and turned second.
  // The light ends up pointing along roughly (0.41, -0.71, -0.58).
  turn.rotate(-35.0f, 0, 1, 0);
  turn.rotate(-45.0f, 1, 0, 0);
  scene->sun.direction = turn.map(QVector3D(0, 0, -1)).normalized();
  scene->sun.energy = 1.2f;
  scene->sun.shadows = false;
  std::shared_ptr<Node> instance = model.instantiate();
  // Filtering comes before measuring, so the camera frames only the surfaces that remain.
  if (!materials.empty()) filter_materials(*instance, materials);
  scene->root().add_child(instance);
  Aabb box;
  bool any = false;
  merge_bounds(*instance, box, any);
  float d = any ? box.size.length() : 0.0f;
  QVector3D centre = any ? box.center() : QVector3D();
  auto camera = std::make_shared<Camera>("ThumbnailCamera");
  // Both view size and distance follow the diagonal of the bounds: a diagonal of 2 gives a size of
  // 2.3, a distance of 4 and a far plane at 26. With nothing visible the minimums apply: size 0.5,
  // distance 2, far plane at 18.
  camera->size = std::max(1.15f * d, 0.5f);
  float distance = std::max(2.0f * d, 2.0f);
  camera->near_plane = 0.01f;
  camera->far_plane = distance * 4.0f + 10.0f;
  camera->look_at(centre + QVector3D(1, 1, 1).normalized() * distance, centre);
  scene->camera = camera.get();
  // The scene's camera field is a raw pointer, so adding the node to the tree is what keeps the
  // camera alive after this function returns.
  scene->root().add_child(camera);
  return scene;
}

std::shared_ptr<const QImage> PlaceableThumbnailCache::get_texture(
    const std::shared_ptr<const ModelScene>& model, const std::vector<std::string>& materials,
    bool outlined) {
  drop_gone_models();
  Key key{model.get(), materials, outlined};
  if (auto it = _textures.find(key); it != _textures.end()) return it->second.picture;
  int edge = outlined ? ICON_EDGE : PLAIN_EDGE;
  auto picture = std::make_shared<QImage>(edge, edge, QImage::Format_ARGB32_Premultiplied);
  picture->fill(Qt::transparent);
  // The blank picture is stored before any drawing, and a successful render fills that same image
  // through the shared pointer. Each early return below therefore leaves a blank entry that later
  // equal requests receive without another attempt.
  _textures.emplace(key, Entry{model, picture});
  if (!model || !FarmPreferences::has_display()) return picture;
  OffscreenRenderer* renderer = shared_renderer();
  if (!renderer) return picture;
  std::unique_ptr<Scene> scene = build_scene(*model, materials);
  int render_edge = outlined ? OUTLINED_RENDER_EDGE : PLAIN_EDGE;
  // Counted before the result is known, so a render that comes back null is included.
  ++_renders;
  QImage rendered = renderer->render(*scene, QSize(render_edge, render_edge));
  if (rendered.isNull()) return picture;
  *picture = outlined ? style_icon(rendered) : rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return picture;
}

QImage PlaceableThumbnailCache::style_icon(const QImage& source_image) {
  QImage out(ICON_EDGE, ICON_EDGE, QImage::Format_ARGB32);
  out.fill(Qt::transparent);
  QImage source = source_image.convertToFormat(QImage::Format_ARGB32);
  // The box starts inside out, so the first pixel that isn't fully transparent sets all four
  // sides. If there is none, right stays at -1 and the blank icon is returned.
  int left = source.width(), top = source.height(), right = -1, bottom = -1;
  for (int y = 0; y < source.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      if (qAlpha(row[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return out;
  QImage cropped = source.copy(left, top, right - left + 1, bottom - top + 1);
  // The longer side is fitted to 85 percent of 256, which is 217.6. A 200 by 100 crop gets a
  // factor of 1.088, becomes 218 by 109 and is drawn at (19, 73). The minimum of 1 below keeps a
  // very thin crop from rounding to nothing.
  double factor = ICON_EDGE * ICON_FILL / std::max(cropped.width(), cropped.height());
  int w = std::max(1, static_cast<int>(std::lround(cropped.width() * factor)));
  int h = std::max(1, static_cast<int>(std::lround(cropped.height() * factor)));
  QImage scaled = cropped.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  {
    // The inner scope ends the painter before the pixels of the same image are read and rewritten
    // below.
    QPainter painter(&out);
    painter.drawImage((ICON_EDGE - w) / 2, (ICON_EDGE - h) / 2, scaled);
  }
  // Dilate the alpha by a square of radius 5: rows first, then columns.
  const int n = ICON_EDGE;
  std::vector<int> alpha(n * n), rows(n * n), dilated(n * n);
  for (int y = 0; y < n; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(out.constScanLine(y));
    for (int x = 0; x < n; ++x) alpha[y * n + x] = qAlpha(row[x]);
  }
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      int best = 0;
      // The window is clipped at the image's edges. Two passes of at most 11 reads give the same
      // maximum as one pass over the 121 pixels of the square.
      for (int k = std::max(0, x - OUTLINE_RADIUS); k <= std::min(n - 1, x + OUTLINE_RADIUS); ++k) {
        best = std::max(best, alpha[y * n + k]);
      }
      rows[y * n + x] = best;
    }
  }
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      int best = 0;
      for (int k = std::max(0, y - OUTLINE_RADIUS); k <= std::min(n - 1, y + OUTLINE_RADIUS); ++k) {
        best = std::max(best, rows[k * n + x]);
      }
      dilated[y * n + x] = best;
    }
  }
  // The icon drawn over the outline colour whose alpha is the dilated alpha.
  for (int y = 0; y < n; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < n; ++x) {
      double fa = qAlpha(row[x]) / 255.0;
      double ba = dilated[y * n + x] / 255.0;
      // Standard "over" blending on straight alpha. Beyond the icon but within reach of the
      // outline, fa is 0 and the pixel takes the pure outline colour; where the icon is opaque, fa
      // is 1 and its colour is unchanged.
      double a = fa + ba * (1.0 - fa);
      // Leaving here also keeps mix from dividing by zero.
      if (a <= 0.0) {
        row[x] = qRgba(0, 0, 0, 0);
        continue;
      }
      auto mix = [&](int f, int b) {
        return static_cast<int>(std::lround((f * fa + b * ba * (1.0 - fa)) / a));
      };
      row[x] = qRgba(mix(qRed(row[x]), OUTLINE_COLOR.red()), mix(qGreen(row[x]), OUTLINE_COLOR.green()),
                     mix(qBlue(row[x]), OUTLINE_COLOR.blue()), static_cast<int>(std::lround(a * 255.0)));
    }
  }
  return out;
}

}  // namespace brotelia
