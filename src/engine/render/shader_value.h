#pragma once
#include <QColor>
#include <QMatrix4x4>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>
#include <variant>

namespace brotelia {

// A named shader parameter's value. A QColor is an sRGB colour: the back end hands the shader its
// linear value (alpha unchanged).
using ShaderValue = std::variant<bool, int, float, QVector2D, QVector3D, QVector4D, QColor, QMatrix4x4>;

}  // namespace brotelia
