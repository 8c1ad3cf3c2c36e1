// The packaged asset check that reads files: small sound models and images pass; each kind of damage a
// loader would trip over (cut files, bad lengths, references outside the data, loops) is refused.
#include "features/content/asset_file_checker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/json.h"
#include "features/content/glb_file.h"
#include "features/content/png_file.h"

namespace brotelia {
namespace {

// Writes the low byte first, as the glTF container wants, by shifting, so the result does not
// depend on the byte order of the machine.
void put_u32(std::string& out, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

// High byte first, the order PNG uses for its lengths, sizes and checksums.
void put_be32(std::string& out, std::uint32_t v) {
  for (int k = 3; k >= 0; --k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

// Copies the bits of the float unchanged into an integer, so that it goes out in the same byte
// order as the other numbers.
void put_f32(std::string& out, float f) {
  std::uint32_t v;
  static_assert(sizeof v == sizeof f);
  std::memcpy(&v, &f, sizeof v);
  put_u32(out, v);
}

// Packs a document and its data into a binary glTF container: a 12-byte header, then a JSON chunk
// and a BIN chunk, each behind 8 bytes of length and type. Chunks are padded to a multiple of 4,
// the JSON with spaces so that it still parses. Empty data leaves the BIN chunk out altogether,
// which one of the container cases relies on.
std::string glb(const Json& doc, const std::string& bin) {
  std::string js = doc.dump();
  while (js.size() % 4) js.push_back(' ');
  std::string padded = bin;
  while (padded.size() % 4) padded.push_back('\0');
  std::string out = "glTF";
  put_u32(out, 2);
  // Computed after the padding, since the total and the chunk lengths count the padded bytes.
  put_u32(out, static_cast<std::uint32_t>(12 + 8 + js.size() + (padded.empty() ? 0 : 8 + padded.size())));
  put_u32(out, static_cast<std::uint32_t>(js.size()));
  out += "JSON" + js;
  if (!padded.empty()) {
    put_u32(out, static_cast<std::uint32_t>(padded.size()));
    // The length is given because the type ends in a zero byte, where a plain C string would stop.
    out += std::string("BIN\0", 4) + padded;
  }
  return out;
}

// One triangle with a blend shape: positions (36 bytes), target deltas (36), three u16 indices (6 + 2).
std::string triangle_bin() {
  std::string bin;
  for (float f : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f}) put_f32(bin, f);
  for (float f : {0.f, 0.1f, 0.f, 0.f, 0.1f, 0.f, 0.f, 0.1f, 0.f}) put_f32(bin, f);
  // The fourth index is filler: three indices end at byte 78, and two more bytes bring the data to
  // 80, the byteLength the document declares.
  for (std::uint16_t i : {0, 1, 2, 0}) {
    bin.push_back(static_cast<char>(i & 0xFF));
    bin.push_back(static_cast<char>(i >> 8));
  }
  return bin;
}

// The sound model the damage cases start from. The first view's 72 bytes are shared by two
// accessors of 3 * 12 = 36 bytes, positions at offset 0 and target deltas at 36; the second view
// holds the 6 bytes of indices from byte 72.
Json triangle_doc() {
  return Json::parse(R"({
    "asset": {"version": "2.0"},
    "scene": 0,
    "scenes": [{"nodes": [0]}],
    "nodes": [{"name": "Root", "children": [1]}, {"name": "Bed", "mesh": 0}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 2, "material": 0,
                                "targets": [{"POSITION": 1}]}],
                "extras": {"targetNames": ["TaperNorth"]}}],
    "materials": [{"name": "soil_dry", "pbrMetallicRoughness": {"baseColorFactor": [0.5, 0.3, 0.2, 1]}}],
    "buffers": [{"byteLength": 80}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 72, "target": 34962},
                    {"buffer": 0, "byteOffset": 72, "byteLength": 6, "target": 34963}],
    "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
      {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": 3, "type": "VEC3"},
      {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]
  })");
}

TEST(GlbFileTest, AcceptsASmallSoundModel) {
  // An empty string means the file is accepted; any other text is the reason for refusing it.
  EXPECT_EQ(GlbFile::check(glb(triangle_doc(), triangle_bin())), "");
}

TEST(GlbFileTest, RefusesBrokenStructure) {
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
  };
  // Each change breaks one rule with numbers just past a limit. A view of 6 bytes moved to 76 ends
  // at 82 of 80; seven positions need 84 bytes of a view of 72; an offset of 40 ends at 76. The
  // offset of 2 would still fit, so its alignment is the fault. The index case cuts the positions
  // and the target to 2 together, so that they still match and index 2 is what lies outside.
  const std::vector<Case> cases = {
      {"no asset", [](Json& d) { d.erase("asset"); }},
      {"version 1", [](Json& d) { d["asset"]["version"] = "1.0"; }},
      {"external buffer", [](Json& d) { d["buffers"][0]["uri"] = "../../secret.bin"; }},
      {"buffer longer than the chunk", [](Json& d) { d["buffers"][0]["byteLength"] = 4096; }},
      {"view past its buffer", [](Json& d) { d["bufferViews"][1]["byteOffset"] = 76; }},
      {"view of a missing buffer", [](Json& d) { d["bufferViews"][0]["buffer"] = 1; }},
      {"accessor past its view", [](Json& d) { d["accessors"][0]["count"] = 7; }},
      {"accessor offset past its view", [](Json& d) { d["accessors"][1]["byteOffset"] = 40; }},
      {"misaligned accessor", [](Json& d) { d["accessors"][1]["byteOffset"] = 2; }},
      {"unknown component type", [](Json& d) { d["accessors"][2]["componentType"] = 5124; }},
      {"unknown type", [](Json& d) { d["accessors"][2]["type"] = "VEC5"; }},
      {"sparse accessor", [](Json& d) { d["accessors"][1]["sparse"] = Json::object(); }},
      {"missing accessor", [](Json& d) { d["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 9; }},
      {"no position",
       [](Json& d) {
         // Replaces the whole attribute set. The accessor it names exists, so the lack of
         // positions is the fault.
         d["meshes"][0]["primitives"][0]["attributes"] = {{"NORMAL", 0}};
       }},
      {"index past the vertices",
       [](Json& d) { d["accessors"][0]["count"] = d["accessors"][1]["count"] = 2; }},
      {"target of other vertices", [](Json& d) { d["accessors"][1]["count"] = 2; }},
      {"missing material", [](Json& d) { d["meshes"][0]["primitives"][0]["material"] = 1; }},
      {"float indices", [](Json& d) { d["meshes"][0]["primitives"][0]["indices"] = 0; }},
      {"no primitives", [](Json& d) { d["meshes"][0]["primitives"] = Json::array(); }},
      {"missing mesh", [](Json& d) { d["nodes"][1]["mesh"] = 3; }},
      {"missing child", [](Json& d) { d["nodes"][0]["children"] = {5}; }},
      {"node its own child", [](Json& d) { d["nodes"][1]["children"] = {1}; }},
      {"loop of nodes",
       [](Json& d) {
         // The fixture has nodes 0 and 1, so these become 2 and 3 and name each other as children.
         // No scene reaches them, so a walk from the scene's roots alone would miss the loop.
         d["nodes"].push_back({{"name", "A"}, {"children", {3}}});
         d["nodes"].push_back({{"name", "B"}, {"children", {2}}});
       }},
      {"shared child",
       [](Json& d) {
         // Node 2 claims node 1, which is already a child of node 0. There is no loop here, but a
         // node may have one parent at most.
         d["nodes"].push_back({{"children", {1}}});
       }},
      {"no scene",
       [](Json& d) {
         // The default scene goes too; otherwise its index would point into an empty list and
         // could be the reason for the refusal.
         d.erase("scene");
         d["scenes"] = Json::array();
       }},
      {"missing default scene", [](Json& d) { d["scene"] = 2; }},
      {"scene of a missing node", [](Json& d) { d["scenes"][0]["nodes"] = {7}; }},
      {"empty scene", [](Json& d) { d["scenes"][0]["nodes"] = Json::array(); }},
      {"negative index", [](Json& d) { d["nodes"][1]["mesh"] = -1; }},
      {"text index", [](Json& d) { d["nodes"][1]["mesh"] = "0"; }},
  };
  for (const auto& c : cases) {
    // Parsed anew for each case, so changes do not add up.
    Json doc = triangle_doc();
    c.change(doc);
    EXPECT_NE(GlbFile::check(glb(doc, triangle_bin())), "") << c.what;
  }
}

TEST(GlbFileTest, RefusesBrokenContainers) {
  const std::string good = glb(triangle_doc(), triangle_bin());
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The edits below rely on fixed places: the mark at byte 0, the version at 4, the total length
  // at 8, the first chunk's length at 12, its type at 16 and the JSON text from 20.
  std::string wrong_magic = good;
  wrong_magic[0] = 'x';
  std::string version1 = good;
  version1[4] = 1;
  std::string long_header = good;
  long_header[8] = static_cast<char>(long_header[8] + 4);
  std::string file_length;
  put_u32(file_length, static_cast<std::uint32_t>(good.size()));
  // Gives the JSON chunk the length of the whole file. As its content starts at byte 20, it would
  // end 20 bytes past the end.
  const std::string long_chunk = good.substr(0, 12) + file_length + good.substr(16);
  std::string odd_chunk = good;
  odd_chunk[12] = static_cast<char>(odd_chunk[12] + 1);
  std::string not_json = good;
  // Overwrites the opening brace of the document, so the brackets no longer match.
  not_json[20] = '[';
  std::string bin_first = good;
  // Relabels the first chunk and leaves its content alone, so the container does not start with
  // JSON.
  bin_first.replace(16, 4, std::string("BIN\0", 4));
  const std::vector<Case> cases = {
      {"empty", ""},
      {"cut header", good.substr(0, 10)},
      {"cut file", good.substr(0, good.size() - 8)},
      {"wrong mark", wrong_magic},
      {"version 1 container", version1},
      {"header longer than the file", long_header},
      {"chunk past the end", long_chunk},
      {"chunk length not a multiple of 4", odd_chunk},
      {"JSON that does not parse", not_json},
      {"binary chunk first", bin_first},
      {"model without its binary chunk", glb(triangle_doc(), "")},
  };
  for (const auto& c : cases) EXPECT_NE(GlbFile::check(c.bytes), "") << c.what;
}

// Damage anywhere must give an answer, never a read outside the bytes (the sanitizer build watches).
TEST(GlbFileTest, SurvivesEveryCutAndEveryFlippedByte) {
  const std::string good = glb(triangle_doc(), triangle_bin());
  // A shortened file is refused at any length, as the total in its header no longer agrees with
  // its size.
  for (std::size_t n = 0; n < good.size(); ++n) EXPECT_NE(GlbFile::check(good.substr(0, n)), "") << n;
  for (std::size_t at = 0; at < good.size(); ++at) {
    // Flips the lowest and the highest bit in turn. The answer is not checked, because a flip
    // inside a node's name, for example, can leave a sound model.
    for (unsigned char bit : {0x01, 0x80}) {
      std::string damaged = good;
      damaged[at] = static_cast<char>(damaged[at] ^ bit);
      (void)GlbFile::check(damaged);
    }
  }
}

// The bitwise CRC-32 that PNG prescribes: it starts from all ones, takes each byte lowest bit
// first and is inverted at the end.
std::uint32_t crc(const std::string& data) {
  std::uint32_t c = 0xFFFFFFFFu;
  // Unsigned, as a signed byte above 0x7F would be extended with ones and spoil the upper bits of
  // the sum.
  for (unsigned char b : data) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

// The length counts the body alone, while the checksum covers the type and the body.
std::string chunk(const std::string& type, const std::string& body) {
  std::string out;
  put_be32(out, static_cast<std::uint32_t>(body.size()));
  out += type + body;
  put_be32(out, crc(type + body));
  return out;
}

// The body is 13 bytes: two sizes, depth, colour type, and zeros for compression, filter and
// interlace. The checksum is right whatever the values are, so a bad size or depth is refused for
// itself.
std::string ihdr(std::uint32_t w, std::uint32_t h, int depth = 8, int colour = 6) {
  std::string body;
  put_be32(body, w);
  put_be32(body, h);
  body += {static_cast<char>(depth), static_cast<char>(colour), 0, 0, 0};
  return chunk("IHDR", body);
}

// A stored (uncompressed) deflate stream of one transparent 1 x 1 RGBA row.
std::string pixel_data() {
  // One filter byte and four channel bytes, all zero, hence the explicit length.
  const std::string raw("\0\0\0\0\0", 5);
  std::string z = "\x78\x01";
  // Header of a stored block: the final-block flag, the length 5 with its low byte first, then the
  // complement of that length, 0xFFFA.
  z += {1, 5, 0, static_cast<char>(0xFA), static_cast<char>(0xFF)};
  z += raw;
  // The Adler-32 sum that closes a zlib stream. For five zero bytes a stays 1 and b grows by 1
  // each time to 5, which gives 0x00050001.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  put_be32(z, (b << 16) | a);
  return z;
}

const std::string SIG("\x89PNG\r\n\x1a\n", 8);

TEST(PngFileTest, AcceptsASoundImageAndRefusesDamage) {
  const std::string good = SIG + ihdr(1, 1) + chunk("IDAT", pixel_data()) + chunk("IEND", "");
  EXPECT_EQ(PngFile::check(good), "");
  std::string bad_crc = good;
  // Changes the first byte of the IHDR body, which follows 4 bytes of length and 4 of type, and
  // leaves the stored checksum as it was.
  bad_crc[SIG.size() + 8] ^= 1;
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The cases with a wrong size, depth or order are built from chunks with valid checksums, so it
  // is the rule named that refuses them. The cut of 5 bytes takes the end chunk's checksum and the
  // last letter of its type.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"wrong signature", "\x89PNX\r\n\x1a\n" + good.substr(8)},
      {"IHDR not first", SIG + chunk("IDAT", pixel_data()) + ihdr(1, 1) + chunk("IEND", "")},
      {"checksum", bad_crc},
      {"zero width", SIG + ihdr(0, 1) + chunk("IDAT", pixel_data()) + chunk("IEND", "")},
      {"huge", SIG + ihdr(100000, 1) + chunk("IDAT", pixel_data()) + chunk("IEND", "")},
      {"depth of no colour type", SIG + ihdr(1, 1, 4, 6) + chunk("IDAT", pixel_data()) + chunk("IEND", "")},
      {"palette without PLTE", SIG + ihdr(1, 1, 8, 3) + chunk("IDAT", pixel_data()) + chunk("IEND", "")},
      {"no image data", SIG + ihdr(1, 1) + chunk("IEND", "")},
      {"no end", SIG + ihdr(1, 1) + chunk("IDAT", pixel_data())},
      {"cut", good.substr(0, good.size() - 5)},
      {"second IHDR", SIG + ihdr(1, 1) + ihdr(1, 1) + chunk("IDAT", pixel_data()) + chunk("IEND", "")},
  };
  for (const auto& c : cases) EXPECT_NE(PngFile::check(c.bytes), "") << c.what;
}

TEST(PngFileTest, SurvivesEveryCutAndEveryFlippedByte) {
  const std::string good = SIG + ihdr(3, 2) + chunk("IDAT", pixel_data()) + chunk("IEND", "");
  for (std::size_t n = 0; n < good.size(); ++n) EXPECT_NE(PngFile::check(good.substr(0, n)), "") << n;
  for (std::size_t at = 0; at < good.size(); ++at) {
    std::string damaged = good;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x40);
    // every byte after the signature is covered by a length or a checksum
    if (at >= SIG.size()) {
      EXPECT_NE(PngFile::check(damaged), "") << at;
    }
  }
}

// Gives each test its own folder, named after the running test, so that tests do not see each
// other's files. It is emptied before the test as well as after, in case an aborted run left
// something behind.
struct AssetFolder : ::testing::Test {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      ("brotelia_assets_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  void SetUp() override {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "assets/models");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  void write(const std::string& rel, const std::string& bytes) {
    // Binary mode keeps line-feed bytes unchanged on platforms that translate them. The stream is
    // a temporary, so the file is closed by the end of the statement and can be read at once.
    std::ofstream(root / rel, std::ios::binary) << bytes;
  }
};

TEST_F(AssetFolder, ReadsTheFilesTheReferencesName) {
  write("assets/models/bed.glb", glb(triangle_doc(), triangle_bin()));
  // The header says 2 x 2 while the data holds one row of a single pixel, and the image still has
  // to pass: the check does not compare the amount of pixel data with the size.
  write("assets/models/icon.png", SIG + ihdr(2, 2) + chunk("IDAT", pixel_data()) + chunk("IEND", ""));
  write("assets/models/broken.glb", "glTF");
  write("assets/models/fake.png", "not a picture");
  // Takes the folder that contains assets, since the paths asked for begin with assets/
  // themselves.
  const AssetFileChecker checker(root);
  EXPECT_TRUE(checker.can_instantiate_scene("assets/models/bed.glb"))
      << checker.scene_error("assets/models/bed.glb");
  EXPECT_TRUE(checker.can_load_texture("assets/models/icon.png"));
  EXPECT_FALSE(checker.can_instantiate_scene("assets/models/broken.glb"));
  EXPECT_FALSE(checker.can_load_texture("assets/models/fake.png"));
  EXPECT_FALSE(checker.can_instantiate_scene("assets/models/missing.glb"));
  EXPECT_FALSE(checker.can_instantiate_scene("assets/models"));
  // The form still comes first: a picture is no scene, and no path leaves the asset folder.
  EXPECT_FALSE(checker.can_instantiate_scene("assets/models/icon.png"));
  // The path would lead back to the good picture written above, so it is refused for its form and
  // not for a missing file.
  EXPECT_FALSE(checker.can_load_texture("assets/../assets/models/icon.png"));
  // The error text has to name the path, so that a report tells which file is damaged.
  EXPECT_NE(checker.scene_error("assets/models/broken.glb").find("assets/models/broken.glb"),
            std::string::npos);
}

}  // namespace
}  // namespace brotelia
