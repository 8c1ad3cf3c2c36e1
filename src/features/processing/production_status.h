#pragma once
// What one processing building or animal shelter is doing, for the badges over buildings and the
// status line of the processor and animal panels. The builders only read the rules.
#include <string>

#include "features/animals/animal_system.h"
#include "features/content/content_registry.h"
#include "features/processing/processor_system.h"

namespace brotelia {

struct ProductionStatus {
  // "idle", "working", "ready" or "missing_input".
  std::string state = "idle";
  // The output or product while working or ready, else the missing input or feed.
  std::string item_id;
  // Share of the shown batch or meal done, 0 to 1.
  double progress = 0.0;
  // Game seconds left at speed 1.
  double remaining = 0.0;
  bool shelter = false;

  static ProductionStatus processor(const ProcessorSystem& system, std::string_view instance);
  static ProductionStatus animal(const AnimalSystem& system, std::string_view instance);

  // The player's sentence, with the time left as real time at the given game speed.
  std::string description(const ContentRegistry& registry, double speed = 1.0) const;
};

}  // namespace brotelia
