/*
 * Walks the chunks of a PNG in file order and returns the first fault as text, or an empty string
 * on reaching IEND. Each chunk must pass its bounds and checksum tests before its type is looked
 * at. A few flags carry what was seen earlier to the checks made at IEND. Pixel data is not
 * decompressed.
 */
#include "features/content/png_file.h"

#include <array>
#include <cstdint>

namespace brotelia {

namespace {

constexpr std::string_view SIGNATURE{"\x89PNG\r\n\x1a\n", 8};

// PNG stores numbers highest byte first, so 00 00 00 0D gives 13. The caller must have made sure
// that four bytes exist at `at`.
std::uint32_t read_be32(std::string_view bytes, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

// The CRC-32 that PNG uses, taken a byte at a time. The table is filled on the first call and
// reused; entry 128 shifts down to 1 in seven steps, and the eighth makes it 0xEDB88320.
std::uint32_t crc32(std::string_view data) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char byte : data) c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Bit depths the format allows for each colour type.
bool valid_depth(unsigned colour, unsigned depth) {
  switch (colour) {
    case 0:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
      return depth == 8 || depth == 16;
    default:
      return false;
  }
}

}  // namespace

std::string PngFile::check(std::string_view bytes) {
  if (bytes.size() < SIGNATURE.size() || bytes.substr(0, SIGNATURE.size()) != SIGNATURE)
    return "the file does not start with the PNG signature";
  std::size_t at = SIGNATURE.size();
  bool header = false, data = false, palette = false;
  unsigned colour = 0;
  while (true) {
    // 12 bytes are the least a chunk can take: length, type and checksum of 4 each around an empty
    // body. Passing this also keeps the next subtraction from wrapping.
    if (bytes.size() - at < 12) return "a chunk is cut short";
    const std::uint32_t length = read_be32(bytes, at);
    if (length > 0x7FFFFFFFu || length > bytes.size() - at - 12)
      return "a chunk runs past the end of the file";
    const std::string_view type = bytes.substr(at + 4, 4);
    const std::string_view body = bytes.substr(at + 8, length);
    // The checksum covers the type and the body but not the length field, hence 4 + length bytes
    // from at + 4.
    if (crc32(bytes.substr(at + 4, 4 + length)) != read_be32(bytes, at + 8 + length))
      return "the checksum of chunk " + std::string(type) + " is wrong";
    if (!header) {
      if (type != "IHDR" || length != 13) return "the first chunk is not a 13-byte IHDR";
      const std::uint32_t width = read_be32(body, 0), height = read_be32(body, 4);
      if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE)
        return "the image size is empty or larger than " + std::to_string(MAX_SIDE) + " pixels";
      const auto* h = reinterpret_cast<const unsigned char*>(body.data());
      // Kept beyond this chunk because the palette can only be judged missing once IEND is
      // reached.
      colour = h[9];
      if (!valid_depth(colour, h[8])) return "the colour type and bit depth do not go together";
      if (h[10] != 0 || h[11] != 0 || h[12] > 1)
        return "the compression, filter or interlace method is unknown";
      header = true;
    } else if (type == "IHDR") {
      return "the file has a second IHDR";
    } else if (type == "PLTE") {
      palette = true;
    } else if (type == "IDAT") {
      data = true;
    } else if (type == "IEND") {
      if (!data) return "the file has no image data";
      if (colour == 3 && !palette) return "a palette image has no palette";
      return {};
    }
    at += 12 + length;
  }
}

}  // namespace brotelia
