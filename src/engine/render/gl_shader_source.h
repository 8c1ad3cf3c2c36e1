#pragma once
// The GLSL of every program, written once for both GLSL 3.30 core and GLSL 3.00 es: the back end puts
// the version line, precision and the variant's defines in front (`compose`).
#include <QByteArray>

#include "engine/render/material.h"

namespace brotelia {

class GlShaderSource {
 public:
  enum class Program { Surface, Billboard, OutlineEdge };
  enum class Stage { Vertex, Fragment };
  // `depth_only` gives the shadow (and outline mask) variant of a surface program; `vertex_lit` the
  // variant of the plant shader for far stand-ins, lit at the corners instead of at every pixel.
  static QByteArray compose(Program program, Stage stage, ShaderKind kind, bool depth_only, bool gles,
                            bool vertex_lit = false);
};

}  // namespace brotelia
