/*
 * Walks a binary glTF from the outside in and returns the first fault as text, or an empty string.
 * GlbFile::check splits the bytes into a JSON chunk and an optional binary chunk, parses the JSON
 * and hands both to a Checker. The Checker's stages run in a fixed order, because buffers, views
 * and accessors each fill a vector that later stages index. Later steps also read raw bytes and
 * child lists without testing them again, so loosening an early test can make a later one read out
 * of bounds.
 */
#include "features/content/glb_file.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "core/json.h"

namespace brotelia {

namespace {

// These marks are written as read_u32 yields them, lowest byte first: the file bytes 67 6C 54 46
// become 0x46546C67.
constexpr std::uint32_t GLB_MAGIC = 0x46546C67;  // "glTF"
constexpr std::uint32_t CHUNK_JSON = 0x4E4F534A;
constexpr std::uint32_t CHUNK_BIN = 0x004E4942;
// Caps byte lengths, offsets and counts at 2^31 - 1, so the sum of any two of them stays far
// inside 64 bits.
constexpr std::int64_t MAX_INDEX = 2147483647;

// Assembles the value byte by byte, so neither the host's byte order nor alignment matters: 02 00
// 00 00 gives 2. It makes no bounds test, so the caller must already know that four bytes exist at
// `at`. Reading through unsigned char keeps bytes above 127 from being sign-extended.
std::uint32_t read_u32(std::string_view bytes, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Bytes per component, with 0 for a code that is refused. The 0 matters for 5124, which passes the
// 5120 to 5126 range test in accessors() and is stopped only here.
int component_size(std::int64_t type) {
  switch (type) {
    case 5120:
    case 5121:
      return 1;
    case 5122:
    case 5123:
      return 2;
    case 5125:
    case 5126:
      return 4;
    default:
      return 0;
  }
}

int component_count(const std::string& type) {
  if (type == "SCALAR") return 1;
  if (type == "VEC2") return 2;
  if (type == "VEC3") return 3;
  if (type == "VEC4" || type == "MAT2") return 4;
  if (type == "MAT3") return 9;
  if (type == "MAT4") return 16;
  return 0;
}

// A view that passed views(). A stride of 0 means the file gave none, and elements then follow
// each other without gaps.
struct View {
  std::int64_t buffer = 0, offset = 0, length = 0, stride = 0;
};

// An accessor that passed accessors(). A view of -1 means it names no buffer view and so has no
// bytes to read.
struct Accessor {
  std::int64_t view = -1, offset = 0, count = 0, component = 0;
  int components = 0;
};

// Good for one run() per object, since the stages append to the member vectors and never clear
// them.
class Checker {
 public:
  Checker(const Json& doc, std::string_view bin, bool has_bin) : _doc(doc), _bin(bin), _has_bin(has_bin) {}

  std::string run() {
    const Json* asset = find_field(_doc, "asset");
    if (!asset || !asset->is_object()) return "the JSON chunk has no asset description";
    auto version = text_field(*asset, "version");
    if (!version || *version != "2.0") return "the asset version is not 2.0";
    std::string e;
    if (!(e = buffers()).empty()) return e;
    if (!(e = views()).empty()) return e;
    if (!(e = accessors()).empty()) return e;
    if (!(e = meshes()).empty()) return e;
    if (!(e = nodes()).empty()) return e;
    return scenes();
  }

 private:
  // An optional array member; a present member that is not an array of objects is a fault.
  std::optional<std::vector<const Json*>> list(std::string_view key, std::string& error) {
    // An absent member returns an engaged but empty vector, while nullopt comes only with `error`
    // set. The entries point into the parsed document rather than copying it.
    std::vector<const Json*> out;
    const Json* member = find_field(_doc, key);
    if (!member) return out;
    if (!member->is_array()) {
      error = std::string(key) + " is not an array";
      return std::nullopt;
    }
    for (const Json& entry : *member) {
      if (!entry.is_object()) {
        error = std::string(key) + " holds an entry that is not an object";
        return std::nullopt;
      }
      out.push_back(&entry);
    }
    return out;
  }

  // Gives the bound for references into an array that the calling stage does not walk itself. An
  // absent or malformed array counts as 0, so every reference into it fails.
  std::size_t count_of(std::string_view key) {
    const Json* member = find_field(_doc, key);
    return member && member->is_array() ? member->size() : 0;
  }

  // An index member: absent gives -1, present must lie in [0, size).
  bool index(const Json& object, std::string_view key, std::size_t size, std::int64_t& out) {
    // An absent member is a success with `out` at -1, so a caller that needs the member must also
    // test for a negative value, as views() does.
    out = -1;
    const Json* member = find_field(object, key);
    if (!member) return true;
    auto value = as_integer(*member);
    if (!value || *value < 0 || static_cast<std::uint64_t>(*value) >= size) return false;
    out = *value;
    return true;
  }

  std::string buffers() {
    std::string error;
    auto entries = list("buffers", error);
    if (!entries) return error;
    for (std::size_t i = 0; i < entries->size(); ++i) {
      const Json& buffer = *(*entries)[i];
      auto length = integer_field(buffer, "byteLength", 1, MAX_INDEX);
      if (!length) return "buffer " + std::to_string(i) + " has no valid byteLength";
      // The mere presence of a uri is refused, so data embedded in the JSON as text fails here
      // too.
      if (find_field(buffer, "uri"))
        return "buffer " + std::to_string(i) + " refers to data outside the file";
      if (i != 0) return "only the file's own binary chunk may hold a buffer";
      if (!_has_bin) return "buffer 0 needs the binary chunk, and there is none";
      // A chunk longer than its buffer is accepted, because chunk lengths are multiples of 4: a
      // 10-byte buffer sits in a 12-byte chunk.
      if (static_cast<std::uint64_t>(*length) > _bin.size())
        return "buffer 0 is longer than the binary chunk";
      _buffer_lengths.push_back(*length);
    }
    return {};
  }

  std::string views() {
    std::string error;
    auto entries = list("bufferViews", error);
    if (!entries) return error;
    for (std::size_t i = 0; i < entries->size(); ++i) {
      const Json& entry = *(*entries)[i];
      const std::string name = "buffer view " + std::to_string(i);
      View view;
      if (!index(entry, "buffer", _buffer_lengths.size(), view.buffer) || view.buffer < 0)
        return name + " names no buffer of the file";
      auto length = integer_field(entry, "byteLength", 1, MAX_INDEX);
      if (!length) return name + " has no valid byteLength";
      view.length = *length;
      if (find_field(entry, "byteOffset")) {
        auto offset = integer_field(entry, "byteOffset", 0, MAX_INDEX);
        if (!offset) return name + " has an invalid byteOffset";
        view.offset = *offset;
      }
      if (find_field(entry, "byteStride")) {
        // Only multiples of 4 from 4 to 252 pass, so a stored stride of 0 can only mean that the
        // member was absent.
        auto stride = integer_field(entry, "byteStride", 4, 252);
        if (!stride || *stride % 4 != 0) return name + " has an invalid byteStride";
        view.stride = *stride;
      }
      // Offset 8 with length 24 needs a buffer of at least 32 bytes. Together with the chunk test
      // in buffers(), this puts every byte of a view inside _bin.
      if (view.offset + view.length > _buffer_lengths[static_cast<std::size_t>(view.buffer)])
        return name + " runs past the end of its buffer";
      _views.push_back(view);
    }
    return {};
  }

  std::string accessors() {
    std::string error;
    auto entries = list("accessors", error);
    if (!entries) return error;
    for (std::size_t i = 0; i < entries->size(); ++i) {
      const Json& entry = *(*entries)[i];
      const std::string name = "accessor " + std::to_string(i);
      Accessor acc;
      auto component = integer_field(entry, "componentType", 5120, 5126);
      int size = component ? component_size(*component) : 0;
      if (size == 0) return name + " has an invalid componentType";
      acc.component = *component;
      auto type = text_field(entry, "type");
      acc.components = type ? component_count(*type) : 0;
      if (acc.components == 0) return name + " has an invalid type";
      auto count = integer_field(entry, "count", 1, MAX_INDEX);
      if (!count) return name + " has no valid count";
      acc.count = *count;
      if (find_field(entry, "sparse")) return name + " is sparse, which packaged models do not use";
      if (find_field(entry, "byteOffset")) {
        auto offset = integer_field(entry, "byteOffset", 0, MAX_INDEX);
        if (!offset) return name + " has an invalid byteOffset";
        acc.offset = *offset;
      }
      // Must follow the size and count checks, because the range test below uses them. Without a
      // bufferView the accessor is kept with its count alone, which attributes() still compares.
      if (!index(entry, "bufferView", _views.size(), acc.view))
        return name + " names no buffer view of the file";
      if (acc.view >= 0) {
        const View& view = _views[static_cast<std::size_t>(acc.view)];
        const std::int64_t element = static_cast<std::int64_t>(size) * acc.components;
        // For 3 elements of VEC3 with 4-byte components, an element is 12 bytes and the last one
        // ends at 12 * 2 + 12 = 36. With a stride of 16 it ends at 16 * 2 + 12 = 44, since the
        // last element needs no padding after it.
        const std::int64_t stride = view.stride ? view.stride : element;
        if (view.stride && view.stride < element) return name + " has elements wider than its view's stride";
        // Alignment is judged on the sum of both offsets: a view at 2 with an accessor at 2 is
        // fine for 4-byte components, though neither offset is a multiple of 4.
        if ((view.offset + acc.offset) % size != 0) return name + " is not aligned to its component size";
        // 64-bit arithmetic: count and stride are each below 2^31, so the product fits.
        if (acc.offset + stride * (acc.count - 1) + element > view.length)
          return name + " runs past the end of its buffer view";
      }
      _accessors.push_back(acc);
    }
    return {};
  }

  // Index values must name existing vertices, or a renderer reads past its vertex arrays.
  std::string check_index_values(const Accessor& acc, std::int64_t vertices, const std::string& name) {
    if (acc.components != 1 || (acc.component != 5121 && acc.component != 5123 && acc.component != 5125))
      return name + " has indices that are not unsigned integers";
    // glTF treats an accessor without a view as all zeros, and index 0 always exists because a
    // count is at least 1.
    if (acc.view < 0) return {};
    const View& view = _views[static_cast<std::size_t>(acc.view)];
    const int size = component_size(acc.component);
    const std::int64_t stride = view.stride ? view.stride : size;
    for (std::int64_t k = 0; k < acc.count; ++k) {
      // Buffer 0 starts at the first byte of _bin, so view and accessor offsets add up to a
      // position in it. No bounds test is needed, since accessors() proved that the last element
      // ends inside its view.
      const std::size_t at = static_cast<std::size_t>(view.offset + acc.offset + k * stride);
      std::uint32_t value = 0;
      const auto* p = reinterpret_cast<const unsigned char*>(_bin.data() + at);
      if (size == 1)
        value = p[0];
      else if (size == 2)
        value = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
      else
        value = read_u32(_bin, at);
      // Vertices are numbered from 0, so with 3 vertices the value 2 passes and 3 is refused.
      if (static_cast<std::int64_t>(value) >= vertices) return name + " has an index past its vertices";
    }
    return {};
  }

  std::string meshes() {
    std::string error;
    auto entries = list("meshes", error);
    if (!entries) return error;
    const std::size_t materials = count_of("materials");
    for (std::size_t i = 0; i < entries->size(); ++i) {
      const std::string name = "mesh " + std::to_string(i);
      const Json* prims = find_field(*(*entries)[i], "primitives");
      if (!prims || !prims->is_array() || prims->empty()) return name + " has no primitives";
      for (std::size_t p = 0; p < prims->size(); ++p) {
        const Json& prim = (*prims)[p];
        const std::string pname = name + " primitive " + std::to_string(p);
        if (!prim.is_object()) return pname + " is not an object";
        std::int64_t vertices = -1;
        // Sets `vertices` from the primitive's own attributes, so this has to run before the
        // indices and the targets are compared with that count.
        std::string e = attributes(prim, pname, vertices, true);
        if (!e.empty()) return e;
        std::int64_t material = -1;
        if (!index(prim, "material", materials, material)) return pname + " names no material of the file";
        if (find_field(prim, "mode") && !integer_field(prim, "mode", 0, 6))
          return pname + " has an invalid mode";
        std::int64_t indices = -1;
        if (!index(prim, "indices", _accessors.size(), indices)) return pname + " names no index accessor";
        if (indices >= 0) {
          e = check_index_values(_accessors[static_cast<std::size_t>(indices)], vertices, pname);
          if (!e.empty()) return e;
        }
        if (const Json* targets = find_field(prim, "targets")) {
          if (!targets->is_array()) return pname + " has targets that are not an array";
          for (std::size_t t = 0; t < targets->size(); ++t) {
            // Each target starts from the primitive's count in a fresh copy, so its first
            // attribute is already held to that count instead of setting a new one.
            std::int64_t target_vertices = vertices;
            e = attributes((*targets)[t], pname + " target " + std::to_string(t), target_vertices, false);
            if (!e.empty()) return e;
          }
        }
      }
    }
    return {};
  }

  // Every attribute names an accessor, and all of them (and every blend shape's) count the same vertices.
  std::string attributes(const Json& owner, const std::string& name, std::int64_t& vertices, bool primitive) {
    // A primitive keeps its attributes in a member of that name, while a blend shape target is
    // itself the map from attribute to accessor and may lack POSITION.
    const Json* attrs = primitive ? find_field(owner, "attributes") : &owner;
    if (!attrs || !attrs->is_object() || attrs->empty()) return name + " has no attributes";
    if (primitive && !attrs->contains("POSITION")) return name + " has no POSITION";
    for (auto it = attrs->begin(); it != attrs->end(); ++it) {
      auto value = as_integer(it.value());
      if (!value || *value < 0 || static_cast<std::uint64_t>(*value) >= _accessors.size())
        return name + " attribute " + it.key() + " names no accessor";
      const std::int64_t count = _accessors[static_cast<std::size_t>(*value)].count;
      // A negative count means nothing has been seen yet, so the first attribute sets it and the
      // following ones must match.
      if (vertices < 0) vertices = count;
      if (count != vertices) return name + " attribute " + it.key() + " counts other vertices";
    }
    return {};
  }

  std::string nodes() {
    std::string error;
    auto entries = list("nodes", error);
    if (!entries) return error;
    const std::size_t meshes = count_of("meshes");
    // Counts how often each node is named as a child. Naming the same child twice in one list also
    // raises it to 2 and is refused.
    std::vector<int> parents(entries->size(), 0);
    for (std::size_t i = 0; i < entries->size(); ++i) {
      const Json& node = *(*entries)[i];
      const std::string name = "node " + std::to_string(i);
      std::int64_t mesh = -1;
      if (!index(node, "mesh", meshes, mesh)) return name + " names no mesh of the file";
      if (const Json* children = find_field(node, "children")) {
        if (!children->is_array()) return name + " has children that are not an array";
        for (const Json& child : *children) {
          auto value = as_integer(child);
          if (!value || *value < 0 || static_cast<std::uint64_t>(*value) >= entries->size())
            return name + " names a child that does not exist";
          if (static_cast<std::size_t>(*value) == i || ++parents[static_cast<std::size_t>(*value)] > 1)
            return name + " shares a child, so the nodes do not form a tree";
        }
      }
    }
    // With one parent at most, a cycle is a loop of nodes none of which is a root.
    std::vector<int> state(entries->size(), 0);
    // Walks down from each node without a parent and marks what it reaches. If 1 has child 2 and 2
    // has child 1, both have a parent, no walk starts at or enters them, and their state stays 0.
    // The walk ends because no node has two parents.
    for (std::size_t i = 0; i < entries->size(); ++i) {
      if (parents[i] != 0) continue;
      std::vector<std::size_t> stack{i};
      while (!stack.empty()) {
        std::size_t at = stack.back();
        stack.pop_back();
        state[at] = 1;
        // The children are used without checks here because the loop above already proved each one
        // to be an array of valid node numbers.
        if (const Json* children = find_field(*(*entries)[at], "children"))
          for (const Json& child : *children) stack.push_back(static_cast<std::size_t>(*as_integer(child)));
      }
    }
    for (std::size_t i = 0; i < entries->size(); ++i)
      if (state[i] == 0) return "node " + std::to_string(i) + " lies on a loop of nodes";
    return {};
  }

  std::string scenes() {
    std::string error;
    auto entries = list("scenes", error);
    if (!entries) return error;
    if (entries->empty()) return "the file has no scene";
    const std::size_t nodes = count_of("nodes");
    std::int64_t scene = -1;
    if (!index(_doc, "scene", entries->size(), scene)) return "the default scene does not exist";
    for (std::size_t i = 0; i < entries->size(); ++i) {
      const Json* roots = find_field(*(*entries)[i], "nodes");
      if (!roots) continue;
      if (!roots->is_array()) return "scene " + std::to_string(i) + " has nodes that are not an array";
      for (const Json& root : *roots) {
        auto value = as_integer(root);
        if (!value || *value < 0 || static_cast<std::uint64_t>(*value) >= nodes)
          return "scene " + std::to_string(i) + " names a node that does not exist";
      }
    }
    // Without a default scene the first one is examined, which exists because an empty list was
    // refused above. Other scenes may be empty; only this one must hold a node.
    const Json* shown = find_field(*(*entries)[scene < 0 ? 0 : static_cast<std::size_t>(scene)], "nodes");
    if (!shown || shown->empty()) return "the scene shown holds no node";
    return {};
  }

  // A reference and a view, not copies: the parsed document and the file's bytes must outlive the
  // Checker, as they do within GlbFile::check.
  const Json& _doc;
  std::string_view _bin;
  bool _has_bin;
  std::vector<std::int64_t> _buffer_lengths;
  std::vector<View> _views;
  std::vector<Accessor> _accessors;
};

}  // namespace

std::string GlbFile::check(std::string_view bytes) {
  // 20 bytes are the 12-byte header plus the 8-byte header of the first chunk, so the three reads
  // below stay in bounds.
  if (bytes.size() < 20) return "the file is too short for a binary glTF";
  if (read_u32(bytes, 0) != GLB_MAGIC) return "the file does not start with the binary glTF mark";
  if (read_u32(bytes, 4) != 2) return "the binary glTF version is not 2";
  if (read_u32(bytes, 8) != bytes.size()) return "the header's length differs from the file's";
  std::size_t at = 12;
  std::string_view json_text, bin;
  bool has_bin = false;
  for (int chunk = 0; at < bytes.size(); ++chunk) {
    if (bytes.size() - at < 8) return "a chunk header is cut short";
    const std::uint32_t length = read_u32(bytes, at);
    const std::uint32_t type = read_u32(bytes, at + 4);
    if (length % 4 != 0) return "a chunk's length is not a multiple of 4";
    // The test above leaves at least 8 bytes, so this subtraction cannot wrap. It also keeps 8 +
    // length below 2^32, as the file's size matched a 32-bit field.
    if (length > bytes.size() - at - 8) return "a chunk runs past the end of the file";
    std::string_view data = bytes.substr(at + 8, length);
    if (chunk == 0) {
      if (type != CHUNK_JSON) return "the first chunk is not JSON";
      json_text = data;
    } else if (chunk == 1 && type == CHUNK_BIN) {
      // A binary chunk counts only in second place. Chunks of other types are skipped after the
      // first, but one standing second makes a later binary chunk a fault.
      bin = data;
      has_bin = true;
    } else if (type == CHUNK_JSON || type == CHUNK_BIN) {
      return "a JSON or binary chunk appears out of place";
    }
    at += 8 + length;
  }
  if (json_text.empty()) return "the file has no JSON chunk";
  // The last argument turns exceptions off, so malformed text comes back as a discarded value that
  // the next line tests.
  Json doc = Json::parse(json_text.begin(), json_text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return "the JSON chunk is not a JSON object";
  return Checker(doc, bin, has_bin).run();
}

}  // namespace brotelia
