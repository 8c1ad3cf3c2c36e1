"""The island's warm low-poly palette and colour helpers."""


def srgb_to_linear(c):
    # glTF colours are linear; the palette is authored as seen on screen (sRGB).
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def linear_to_srgb(c):
    c = max(0.0, min(1.0, c))
    return c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def hex_rgb(h):
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def rgb_hex(rgb):
    return "".join("%02x" % max(0, min(255, int(round(v * 255)))) for v in rgb)


def mix(a, b, t):
    ra, rb = hex_rgb(a), hex_rgb(b)
    return rgb_hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


# Named colours shared by many models, so the island reads as one palette.
LEAF = "6fa83a"
LEAF_DARK = "4f8a2e"
LEAF_LIGHT = "9cc95a"
LEAF_FRESH = "86c04a"
STEM = "5e8f32"
SOIL = "8a5a36"
SOIL_DARK = "6b4327"
SOIL_WET = "553421"
WOOD = "a8743f"
WOOD_DARK = "7a4f2b"
WOOD_LIGHT = "c99a62"
BARK = "7b5534"
STONE = "a9a49a"
STONE_DARK = "847f76"
STONE_LIGHT = "c9c3b6"
ROOF_RED = "c2553f"
ROOF_DARK = "9c3f31"
ROOF_BLUE = "4f7fa3"
ROOF_GREEN = "5d8a4a"
WALL_CREAM = "f1e2c0"
WALL_WHITE = "f4efe4"
WALL_RED = "b8483a"
WALL_YELLOW = "e9c46a"
TRIM = "fbf6ea"
DOOR = "7a4a2a"
WINDOW = "86b7cf"
GOLD = "e8b640"
STRAW = "e2c46a"
STRAW_DARK = "c9a34c"
METAL = "8f969b"
METAL_DARK = "5f666c"
CLOTH_RED = "d2574a"
CLOTH_WHITE = "f6f1e6"
WATER = "5bb6db"
