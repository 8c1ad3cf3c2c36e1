#pragma once
// What the save store needs from the save codec: a check of a snapshot, and a private copy for the
// writer thread so the thread never touches the main loop's codec.
#include <memory>
#include <string>

#include "core/json.h"

namespace brotelia {

class SaveValidator {
 public:
  virtual ~SaveValidator() = default;

  // An empty text when the value is a save this game can load, else the first Portuguese message.
  // Messages beginning with "Versão" or "Layout" mean the file belongs to another version or farm.
  virtual std::string validate(const Json& data) = 0;

  // A new validator over the same read-only configuration, sharing no mutable state (warnings,
  // caches) with this one; the writer thread owns it alone.
  virtual std::unique_ptr<SaveValidator> worker_copy() const = 0;
};

}  // namespace brotelia
