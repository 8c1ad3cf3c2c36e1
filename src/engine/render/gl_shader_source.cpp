/*
 * Builds the GLSL text of a shader stage by joining a version line, a set of defines and fixed
 * pieces of source. Surfaces share one source whose defines choose the material kind, the
 * depth-only form and the corner-lit form; billboards and the outline pass have fixed texts. The
 * surface pieces lean on each other: the heads declare what the lighting and plant pieces read,
 * and the main pieces call those functions, so their order matters. Both stages of a program must
 * be composed with the same arguments, or their varyings will not match.
 */
#include "engine/render/gl_shader_source.h"

namespace brotelia {

namespace {

// Vertex attributes: 0 position, 1 normal, 2 colour (sRGB), 3 uv, 4..7 custom channels, 8..10 the
// instance pose's rows, 11 the instance's custom data. A plain (not instanced) draw feeds 8..11 as
// constants: the identity and zeros.
const char* SURFACE_VERTEX_HEAD = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec4 a_custom0;
layout(location = 5) in vec4 a_custom1;
layout(location = 6) in vec4 a_custom2;
layout(location = 7) in vec4 a_custom3;
layout(location = 8) in vec4 a_row0;
layout(location = 9) in vec4 a_row1;
layout(location = 10) in vec4 a_row2;
layout(location = 11) in vec4 a_instance;

uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat4 u_light_view_projection;
#ifndef DEPTH_ONLY
uniform vec3 u_sun_direction;
uniform float u_shadow_normal_offset;
#endif

#ifdef KIND_WIND
uniform float p_base_height;
uniform float p_plant_height;
uniform float p_root_lock;
uniform float p_amplitude;
uniform float p_wind_time;
uniform float p_wind_strength;
uniform bool p_batched;
uniform mat4 p_part_transform;
uniform mat4 p_part_inverse;
#endif

out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out vec4 v_instance;
out vec4 v_light_space;
#ifdef VERTEX_LIT
out vec3 v_lit;
#endif
)";

// The pose arrives as rows while `mat4` takes columns, hence the transpose. Wind sway is worked
// out in the part's own space, so batched vertices go there and back through the part matrices. At
// h 0.5 with a root lock of 0.2, w is 0.375, squared to about 0.14; a shift of 0.2 is scaled by
// 0.7 to the cap. Soil blending and sway also run in depth-only variants, so shadows and masks
// follow the moved shape. `v_world` and `v_instance` must be set before `plant_color`, which reads
// them by name.
const char* SURFACE_VERTEX_MAIN = R"(
void main() {
  mat4 instance = transpose(mat4(a_row0, a_row1, a_row2, vec4(0.0, 0.0, 0.0, 1.0)));
  mat4 model = u_model * instance;
  vec3 position = a_position;
  vec3 normal = a_normal;
#ifdef KIND_SOIL
  // Two blend shapes carried in the custom channels, weighted per instance (bed ends).
  position += a_custom0.xyz * a_instance.x + a_custom1.xyz * a_instance.y;
  normal += a_custom2.xyz * a_instance.x + a_custom3.xyz * a_instance.y;
#endif
  vec4 world = model * vec4(position, 1.0);
#ifdef KIND_WIND
  // Sway grows with height above the base; the root stays put. The shift is capped in world units, so
  // culling margins of 0.14 always hold, whatever the model's scale.
  vec3 part = p_batched ? (p_part_inverse * vec4(position, 1.0)).xyz : position;
  float h = clamp((part.y - p_base_height) / max(p_plant_height, 0.01), 0.0, 1.0);
  float w = clamp((h - p_root_lock) / max(1.0 - p_root_lock, 0.01), 0.0, 1.0);
  w = w * w;
  vec3 origin = (model * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
  float phase = p_wind_time * 1.9 + dot(origin.xz, vec2(0.71, 0.43)) + part.y * 0.8;
  vec2 sway = vec2(sin(phase), 0.55 * sin(phase * 1.37 + 1.3)) * (p_amplitude * p_wind_strength * w);
  part.xz += sway;
  vec3 moved = p_batched ? (p_part_transform * vec4(part, 1.0)).xyz : part;
  vec3 shift = (model * vec4(moved, 1.0)).xyz - world.xyz;
  float len = length(shift);
  if (len > 0.14) shift *= 0.14 / len;
  world.xyz += shift;
#endif
  v_world = world.xyz;
  v_normal = mat3(model) * normal;
  // Authored (sRGB) vertex colours become linear once per vertex, not once per pixel.
  v_color = vec4(mix(a_color.rgb / 12.92, pow((a_color.rgb + 0.055) / 1.055, vec3(2.4)), step(0.04045, a_color.rgb)),
                 a_color.a);
  v_uv = a_uv;
  v_instance = a_instance;
#ifdef DEPTH_ONLY
  gl_Position = u_view_projection * world;
#else
  // Looked up a little off the surface, on the sun's side of it (leaves are lit from either side), so a
  // surface never shadows itself; the depth bias can then stay small and shadows stay on their casters.
  vec3 n = normalize(v_normal);
  vec3 towards_sun = dot(n, -u_sun_direction) >= 0.0 ? n : -n;
  v_light_space = u_light_view_projection * vec4(world.xyz + towards_sun * u_shadow_normal_offset, 1.0);
  gl_Position = u_view_projection * world;
#ifdef VERTEX_LIT
  // From afar a plant is a few pixels wide: it is lit at its corners and its pixels only blend them
  // (highlights that small are not missed). Leaves are lit on the side the camera sees.
  v_lit = to_srgb(plant_color(v_color.rgb, dot(n, u_view_direction) > 0.0 ? -n : n, v_light_space));
#endif
#endif
}
)";

// The inputs must match the outputs of the vertex head in name and type, `v_lit` under the same
// define. `u_sun_direction` and `p_batched` are declared in the heads, not in the lighting and
// plant pieces that read them: a corner-lit vertex stage joins those pieces to its own head, and a
// second declaration would clash. In the mask, the sixth overlay is the green channel of the
// second target, so its draw sets `u_mask1` to (0, 1, 0, 0); a draw marked by several overlays
// sets several channels.
const char* SURFACE_FRAGMENT_HEAD = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec4 v_instance;
in vec4 v_light_space;
#ifdef VERTEX_LIT
in vec3 v_lit;
#endif

#ifdef DEPTH_ONLY
// The outline mask: each marked draw writes 1 into the channels of its overlays (up to eight, over two
// targets); max blending joins the shapes. The shadow pass has no colour target and ignores both.
layout(location = 0) out vec4 o_color;
layout(location = 1) out vec4 o_mask1;
uniform vec4 u_mask0;
uniform vec4 u_mask1;
#else
out vec4 o_color;
uniform vec3 u_sun_direction;
#endif

#ifdef KIND_STANDARD
uniform vec4 u_albedo;
uniform float u_roughness;
uniform float u_specular;
uniform float u_metallic;
uniform bool u_unshaded;
uniform bool u_receive_shadows;
#endif
#ifdef KIND_WIND
uniform bool p_batched;
#endif
#ifdef KIND_SOIL
uniform vec4 p_soil_color;
uniform float p_roughness;
uniform float p_soil_specular;
#endif
#ifdef KIND_TILE
uniform bool p_hovered;
uniform float p_hint_opacity;
#endif
)";

// The sun, the sky and the shadow map, for the pixels (and, from afar, the corners of plants).
const char* SURFACE_LIGHTING = R"(
#ifndef DEPTH_ONLY
uniform vec3 u_sun_radiance;
uniform vec3 u_ambient;
uniform vec3 u_view_direction;
uniform bool u_shadows;
uniform highp sampler2DShadow u_shadow_map;
uniform float u_shadow_texel;
uniform float u_shadow_softness;
uniform float u_shadow_bias;
uniform float u_shadow_strength;

vec3 to_linear(vec3 c) {
  return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}
vec3 to_srgb(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}

// Soft shadows: four filtered taps around the point (each a 2 by 2 comparison in the hardware), spread
// wider with the softness, and the point itself.
float sun_visibility(vec3 n, vec4 light_space) {
  if (!u_shadows) return 1.0;
  vec3 p = light_space.xyz / light_space.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Steeper to the light, the more the depth changes across the filter's reach.
  float c = clamp(abs(dot(n, -u_sun_direction)), 0.2, 1.0);
  float bias = u_shadow_bias * (1.0 + (u_shadow_softness + 0.5) * sqrt(1.0 - c * c) / c);
  float r = u_shadow_texel * u_shadow_softness;
  float z = p.z - bias;
  float sum = texture(u_shadow_map, vec3(p.xy, z));
  sum += texture(u_shadow_map, vec3(p.xy + vec2(r, r * 0.4), z));
  sum += texture(u_shadow_map, vec3(p.xy + vec2(-r * 0.4, r), z));
  sum += texture(u_shadow_map, vec3(p.xy + vec2(-r, -r * 0.4), z));
  sum += texture(u_shadow_map, vec3(p.xy + vec2(r * 0.4, -r), z));
  float lit = sum / 5.0;
  return 1.0 - u_shadow_strength * (1.0 - lit);
}

// `n`: the unit normal of the side seen.
vec3 shade_side(vec3 albedo, float roughness, float specular, bool shadowed, vec3 n, vec4 light_space) {
  vec3 l = -u_sun_direction;
  float ndl = max(dot(n, l), 0.0);
  float vis = shadowed ? sun_visibility(n, light_space) : 1.0;
  vec3 h = normalize(l - u_view_direction);
  float shininess = exp2(10.0 * (1.0 - roughness) + 1.0);
  float highlight = specular * (1.0 - roughness * 0.85) * pow(max(dot(n, h), 0.0), shininess) * ndl;
  // Light from the sky is a little stronger on faces turned up.
  float sky = 0.75 + 0.25 * n.y;
  return albedo * (u_ambient * sky + u_sun_radiance * ndl * vis) + u_sun_radiance * highlight * vis * 0.25;
}
#endif
)";

// The colour of a swaying plant: its leaf colour lit, and the shimmer of a silver or gold crop.
const char* SURFACE_PLANT = R"(
#ifndef DEPTH_ONLY
uniform vec4 p_leaf_color;
uniform float p_roughness;
uniform float p_quality_strength;
uniform float p_quality_time;
uniform vec4 p_quality_tint;
uniform vec4 p_batch_silver;
uniform vec4 p_batch_gold;
uniform float p_rigid_specular;

vec3 plant_color(vec3 vertex_color, vec3 n, vec4 light_space) {
  vec3 albedo = p_leaf_color.rgb * vertex_color;
  vec3 tint = p_quality_tint.rgb;
  float strength = p_quality_strength;
  if (p_batched) {
    // The instance's first custom value picks the shimmer: 0.5 silver, 1.0 gold, 0 none.
    tint = v_instance.x > 0.75 ? p_batch_gold.rgb : p_batch_silver.rgb;
    strength *= v_instance.x > 0.25 ? 1.0 : 0.0;
  }
  vec3 color = shade_side(albedo, p_roughness, p_rigid_specular, true, n, light_space);
  float wave = 0.5 + 0.5 * sin(p_quality_time * 3.1 + v_world.x * 2.3 + v_world.y * 5.0 + v_world.z * 1.7);
  return mix(color, tint * (0.8 + 0.6 * wave), strength * (0.18 + 0.22 * wave));
}
#endif
)";

// Lighting works on linear colours, and `to_srgb` comes last because it also clamps to 0..1. Back
// faces flip the normal, so both sides of a surface are lit as seen. Metallic scales the highlight
// down: specular 0.8 at metallic 0.25 leaves 0.6. Corner-lit plants write `v_lit` as it is, since
// the vertex stage has already converted it. A resting tile has alpha 0.32, a hovered one 0.65 at
// hint opacity 0.5; halfway into the border, at 0.03 from the edge, the border term is 0.45 and
// wins over the resting value.
const char* SURFACE_FRAGMENT_MAIN = R"(
#ifndef DEPTH_ONLY
vec3 shade(vec3 albedo, float roughness, float specular, bool shadowed) {
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  return shade_side(albedo, roughness, specular, shadowed, n, v_light_space);
}
#endif

void main() {
#ifdef DEPTH_ONLY
  o_color = u_mask0;
  o_mask1 = u_mask1;
#else
  vec3 vertex_color = v_color.rgb;
#ifdef KIND_STANDARD
  // Colour uniforms arrive linear already (the back end converts them).
  vec3 albedo = u_albedo.rgb * vertex_color;
  float alpha = u_albedo.a * v_color.a;
  vec3 color = u_unshaded ? albedo : shade(albedo, u_roughness, u_specular * (1.0 - u_metallic), u_receive_shadows);
  o_color = vec4(to_srgb(color), alpha);
#endif
#ifdef KIND_WIND
#ifdef VERTEX_LIT
  o_color = vec4(v_lit, 1.0);
#else
  vec3 n = normalize(v_normal);
  o_color = vec4(to_srgb(plant_color(vertex_color, gl_FrontFacing ? n : -n, v_light_space)), 1.0);
#endif
#endif
#ifdef KIND_SOIL
  vec3 albedo = p_soil_color.rgb * vertex_color;
  o_color = vec4(to_srgb(shade(albedo, p_roughness, p_soil_specular, true)), 1.0);
#endif
#ifdef KIND_TILE
  // A pale square that brightens under the pointer; the tutorial look pulses with the hint's opacity.
  vec2 edge = min(v_uv, 1.0 - v_uv);
  float border = 1.0 - smoothstep(0.0, 0.06, min(edge.x, edge.y));
  vec3 base = to_linear(vec3(0.96, 0.90, 0.66));
  vec3 lit = shade(base, 1.0, 0.0, true);
  float a = p_hovered ? mix(0.45, 0.85, p_hint_opacity) : 0.32;
  a = max(a, border * 0.9);
  o_color = vec4(to_srgb(p_hovered ? lit * 1.25 : lit), a);
#endif
#endif
}
)";

// Spans the quad around `u_center` in world space, with no model matrix. Corners run from -0.5 to
// 0.5, so `u_size` is the full width and height as long as `u_right` and `u_up` have unit length.
// The v coordinate is flipped: the top left corner (-0.5, 0.5) gets uv (0, 0), the bottom right
// one (1, 1).
const char* BILLBOARD_VERTEX = R"(
layout(location = 0) in vec2 a_corner;
uniform mat4 u_view_projection;
uniform vec3 u_center;
uniform vec3 u_right;
uniform vec3 u_up;
uniform vec2 u_size;
out vec2 v_uv;
void main() {
  vec3 p = u_center + u_right * (a_corner.x * u_size.x) + u_up * (a_corner.y * u_size.y);
  v_uv = vec2(a_corner.x + 0.5, 0.5 - a_corner.y);
  gl_Position = u_view_projection * vec4(p, 1.0);
}
)";

// The tint's rgb is not premultiplied, so its alpha scales all four channels at the end. A
// half-opaque white texel (0.5, 0.5, 0.5, 0.5) tinted (1, 0, 0, 0.5) gives (0.25, 0, 0, 0.25).
// Blending must therefore not multiply by source alpha again. Discarded pixels write no depth
// either.
const char* BILLBOARD_FRAGMENT = R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_image;
uniform vec4 u_modulate;
void main() {
  // The picture is premultiplied; so is the tint's opacity.
  vec4 c = texture(u_image, v_uv);
  o_color = vec4(c.rgb * u_modulate.rgb, c.a) * u_modulate.a;
  if (o_color.a <= 0.002) discard;
}
)";

// One triangle that covers the whole target, made from the vertex number alone, so no attributes
// are read. Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3); clipping leaves the screen,
// across which `v_uv` runs from 0 to 1.
const char* EDGE_VERTEX = R"(
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Samples the mask at twelve points, 30 degrees apart, on a circle of `u_width` texels. The order
// of the `inside` and `near` arrays ties each mask channel to its entry in `u_colors`, so it must
// agree with the channels written by the mask pass. Colours are laid over each other
// premultiplied: red at alpha 0.5, then blue at 0.5, gives (0.25, 0, 0.5) with alpha 0.75. The
// second mask is sampled only when there are more than four overlays.
const char* EDGE_FRAGMENT = R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_mask;
uniform sampler2D u_mask1;
uniform vec2 u_texel;
uniform float u_width;
uniform int u_count;
uniform vec4 u_colors[8];
void main() {
  // Every overlay of the frame at once: a pixel outside an overlay's shapes with one of them within the
  // outline's width gets that overlay's colour, later overlays over earlier ones.
  vec4 in0 = texture(u_mask, v_uv);
  vec4 in1 = u_count > 4 ? texture(u_mask1, v_uv) : vec4(0.0);
  vec4 near0 = vec4(0.0);
  vec4 near1 = vec4(0.0);
  for (int i = 0; i < 12; ++i) {
    float a = float(i) * 0.5235988;
    vec2 at = v_uv + vec2(cos(a), sin(a)) * u_texel * u_width;
    near0 = max(near0, texture(u_mask, at));
    if (u_count > 4) near1 = max(near1, texture(u_mask1, at));
  }
  float inside[8] = float[8](in0.r, in0.g, in0.b, in0.a, in1.r, in1.g, in1.b, in1.a);
  float near[8] = float[8](near0.r, near0.g, near0.b, near0.a, near1.r, near1.g, near1.b, near1.a);
  vec4 acc = vec4(0.0);
  for (int i = 0; i < 8; ++i) {
    if (i >= u_count) break;
    if (inside[i] > 0.5 || near[i] < 0.5) continue;
    vec4 c = u_colors[i];
    acc = vec4(c.rgb * c.a + acc.rgb * (1.0 - c.a), c.a + acc.a * (1.0 - c.a));
  }
  if (acc.a <= 0.0) discard;
  o_color = acc;  // premultiplied
}
)";

}  // namespace

// `kind`, `depth_only` and `vertex_lit` affect surfaces only; the other programs ignore them.
QByteArray GlShaderSource::compose(Program program, Stage stage, ShaderKind kind, bool depth_only,
                                   bool gles, bool vertex_lit) {
  // GLSL wants the version directive ahead of everything else. ES fragment shaders have no default
  // float precision, so without the precision line they would not compile.
  QByteArray out =
      gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  if (program == Program::Surface) {
    // Exactly one kind is defined. A new kind needs a case here and a block in the fragment main,
    // otherwise nothing writes `o_color`.
    switch (kind) {
      case ShaderKind::Standard:
        out += "#define KIND_STANDARD\n";
        break;
      case ShaderKind::VegetationWind:
        out += "#define KIND_WIND\n";
        break;
      case ShaderKind::SoilBatch:
        out += "#define KIND_SOIL\n";
        break;
      case ShaderKind::LandTile:
        out += "#define KIND_TILE\n";
        break;
    }
    if (depth_only) out += "#define DEPTH_ONLY\n";
    // Only plants have a corner-lit variant; the shadow pass lights nothing.
    vertex_lit = vertex_lit && kind == ShaderKind::VegetationWind && !depth_only;
    if (vertex_lit) out += "#define VERTEX_LIT\n";
    const bool plant = kind == ShaderKind::VegetationWind;
    if (stage == Stage::Vertex) {
      out += SURFACE_VERTEX_HEAD;
      // The lighting functions go into the vertex stage only when it calls them, after the head
      // whose names they use and before the main that calls them.
      if (vertex_lit) {
        out += SURFACE_LIGHTING;
        out += SURFACE_PLANT;
      }
      out += SURFACE_VERTEX_MAIN;
    } else {
      out += SURFACE_FRAGMENT_HEAD;
      // Empty in depth-only variants, as its body is under a guard. With two of five shadow taps
      // lit and a strength of 0.5, visibility is 1 - 0.5 * 0.6 = 0.7.
      out += SURFACE_LIGHTING;
      // Must follow the lighting piece, whose `shade_side` it calls. At full strength the shimmer
      // mixes in between 0.18 and 0.40 of the tint as its wave goes from 0 to 1.
      if (plant) out += SURFACE_PLANT;
      out += SURFACE_FRAGMENT_MAIN;
    }
  } else if (program == Program::Billboard) {
    out += stage == Stage::Vertex ? BILLBOARD_VERTEX : BILLBOARD_FRAGMENT;
  } else {
    out += stage == Stage::Vertex ? EDGE_VERTEX : EDGE_FRAGMENT;
  }
  return out;
}

}  // namespace brotelia
