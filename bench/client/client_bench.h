#pragma once
// What the client benchmarks share: the one application a program needs before any window or GL
// context, the model library loaded once per program, and a farm's grown crops shown as loading its
// save shows them.
#include <QGuiApplication>
#include <string>

#include "engine/render/model_library.h"
#include "features/farming/crop_view.h"
#include "features/grid/farm_grid.h"
#include "features/save/farm_session.h"

namespace brotelia::client_bench {

// Made on the first call, under the program's name; later calls return the same one.
inline QGuiApplication& app(const char* name) {
  static int argc = 1;
  static std::string program = name;
  static char* argv[] = {program.data(), nullptr};
  static QGuiApplication instance(argc, argv);
  return instance;
}

inline ModelLibrary& library() {
  static ModelLibrary models;
  return models;
}

// Every planted cell and every giant of the farm, shown at once without their growing tweens.
inline void show_grown_crops(CropView& crops, FarmSession& session) {
  FarmGrid& grid = session.grid;
  for (int z = 0; z < grid.depth(); ++z)
    for (int x = 0; x < grid.width(); ++x) {
      const std::string id = grid.plant_id_at({x, z});
      if (!id.empty()) crops.show_plant({x, z}, session.registry->get_crop(id), false);
    }
  for (const auto& [origin, id] : session.farming.get_giants())
    crops.show_giant(origin, session.registry->get_crop(id), 0, false);
}

}  // namespace brotelia::client_bench
