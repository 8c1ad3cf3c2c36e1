#pragma once
// The structure of a binary glTF 2.0 file, checked before any loader trusts it: the header and chunk
// lengths, the JSON chunk, and that every buffer, view, accessor, index, mesh, node and scene reference
// stays inside the file. Packaged models embed their data, so a reference to an outside file is refused.
#include <string>
#include <string_view>

namespace brotelia {

class GlbFile {
 public:
  // The first fault found, in English for the developer; empty when the bytes are a sound model.
  static std::string check(std::string_view bytes);
};

}  // namespace brotelia
