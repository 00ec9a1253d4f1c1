#pragma once
// How a mesh is drawn: a shader and named colour and float properties ("_Color", "_TopColor",
// "_BottomColor", "_Glossiness", ...). Shared between renderers through std::shared_ptr, so a
// colour change reaches every renderer drawn with it.
//
//   auto red = engine::Material::Lit(engine::Color::Hex(0xE65165));
//   red->SetColor("_Color", engine::Color::Hex(0xE65165));
//   auto sky = engine::Material::Gradient(top, bottom);   // full-screen background
//   sky->SetColor("_TopColor", next);
//
// Properties a shader does not know are kept and ignored; unset ones read the shader's defaults.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

enum class ShaderKind : uint8_t {
    Lit,             // diffuse, specular highlight, soft rim; opaque
    LitTransparent,  // the same, blended over what is behind (ghosts, previews)
    Unlit,           // flat _Color
    Gradient,        // full-screen vertical gradient, _TopColor over _BottomColor
};

class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit);

    static std::shared_ptr<Material> Lit(Color color);
    static std::shared_ptr<Material> Transparent(Color color);
    static std::shared_ptr<Material> Unlit(Color color);
    static std::shared_ptr<Material> Gradient(Color top, Color bottom);

    // Stable small id of a property name, shared by all materials and shaders.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    ShaderKind shader() const { return shader_; }
    bool transparent() const { return shader_ == ShaderKind::LitTransparent; }

    void SetColor(std::string_view name, Color value) { SetColor(PropertyToID(name), value); }
    void SetColor(int id, Color value);
    bool HasColor(std::string_view name) const { return FindColor(PropertyToID(name)) != nullptr; }
    // Unset: white.
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    Color GetColor(int id) const;
    const Color* FindColor(int id) const;

    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    void SetFloat(int id, float value);
    bool HasFloat(std::string_view name) const { return FindFloat(PropertyToID(name)) != nullptr; }
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    float GetFloat(int id) const;  // unset: 0
    const float* FindFloat(int id) const;

    // Main colour shortcut ("_Color").
    Color color() const { return GetColor(kColor); }
    void SetColor(Color value) { SetColor(kColor, value); }

    uint64_t id() const { return id_; }

    // Ids of the well-known names (registered first, so they are constants).
    static constexpr int kColor = 0;
    static constexpr int kTopColor = 1;
    static constexpr int kBottomColor = 2;
    static constexpr int kRimColor = 3;
    static constexpr int kGlossiness = 4;
    static constexpr int kSpecular = 5;
    static constexpr int kRim = 6;

private:
    struct ColorProperty {
        int id;
        Color value;
    };
    struct FloatProperty {
        int id;
        float value;
    };
    ShaderKind shader_;
    std::vector<ColorProperty> colors_;
    std::vector<FloatProperty> floats_;
    uint64_t id_;
};

}  // namespace engine
