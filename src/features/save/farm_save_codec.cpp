#include "features/save/farm_save_codec.h"

namespace brotelia {

const std::vector<std::string>& FarmSaveCodec::section_order() {
  static const std::vector<std::string> ORDER = {
      "economy", "clock",       "expansion",    "progression", "hotbar",  "inventory",
      "market",  "grid",        "crops",        "soil",        "objects", "processing",
      "orders",  "tool_levels", "achievements", "objectives",  "giants",  "animals"};
  return ORDER;
}

const std::vector<std::string>& FarmSaveCodec::restore_order() {
  static const std::vector<std::string> ORDER = {
      "economy",     "expansion", "objects", "grid",         "inventory",  "crops",
      "soil",        "giants",    "market",  "progression",  "processing", "orders",
      "tool_levels", "hotbar",    "clock",   "achievements", "objectives", "animals"};
  return ORDER;
}

std::unique_ptr<SaveSection> FarmSaveCodec::make_section(const std::string&) {
  return nullptr;
}

FarmSaveCodec::Sections FarmSaveCodec::sections() const {
  return {};
}

}  // namespace brotelia
