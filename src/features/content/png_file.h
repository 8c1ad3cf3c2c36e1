#pragma once
// The structure of a PNG image, checked before any decoder trusts it: the signature, a sound IHDR
// header first, every chunk inside the file with a matching checksum, image data, and the end chunk.
#include <string>
#include <string_view>

namespace brotelia {

class PngFile {
 public:
  // Packaged pictures are icons and interface art; anything larger is a mistake, not art.
  static constexpr unsigned MAX_SIDE = 8192;
  // The first fault found, in English for the developer; empty when the bytes are a sound image.
  static std::string check(std::string_view bytes);
};

}  // namespace brotelia
