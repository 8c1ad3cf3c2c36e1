#pragma once
// A material on one of the special shaders, with parameters set by name. Each shader declares its
// parameters; setting an undeclared name or a value of the wrong type is refused (returns false), so a
// misspelt parameter shows up in the views' tests instead of as a silently missing effect.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/shader_value.h"

namespace brotelia {

class ShaderMaterial : public Material {
 public:
  explicit ShaderMaterial(ShaderKind kind);
  ShaderKind shader() const override { return _kind; }

  bool set_param(std::string_view name, const ShaderValue& value);
  // Null when never set (the shader then uses its declared default).
  const ShaderValue* param(std::string_view name) const;
  template <typename T>
  T param_or(std::string_view name, T fallback) const {
    const ShaderValue* v = param(name);
    if (!v) return fallback;
    if (const T* t = std::get_if<T>(v)) return *t;
    return fallback;
  }
  const std::map<std::string, ShaderValue, std::less<>>& params() const { return _params; }

  struct Declared {
    std::string name;
    ShaderValue default_value;
  };
  // The parameters a shader takes, with their types (by the default's alternative) and defaults.
  static const std::vector<Declared>& declared(ShaderKind kind);

 private:
  ShaderKind _kind;
  std::map<std::string, ShaderValue, std::less<>> _params;
};

}  // namespace brotelia
