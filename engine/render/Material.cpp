/*
 * Stores a material's properties as short lists of id and value pairs, searched linearly. Names
 * become ids through one table shared by all materials, and the setters and getters work on those
 * ids. The Find methods tell unset from set, which lets drawing code apply its own defaults, while
 * the Get methods return a fixed fallback.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {

// A name's index is its id, so entries may be appended but never reordered or removed.
std::vector<std::string>& PropertyNames() {
    // Order fixes the constant ids declared in the header.
    static std::vector<std::string> names = {
        "_Color", "_TopColor", "_BottomColor", "_RimColor", "_Glossiness", "_Specular", "_Rim"};
    return names;
}

// Ids start at 1. The counter is not synchronised, so materials must not be created on several
// threads at once.
uint64_t NextMaterialId() {
    static uint64_t next = 0;
    return ++next;
}

}  // namespace

Material::Material(ShaderKind shader) : shader_(shader), id_(NextMaterialId()) {}

std::shared_ptr<Material> Material::Lit(Color color) {
    auto m = std::make_shared<Material>(ShaderKind::Lit);
    m->SetColor(color);
    return m;
}

std::shared_ptr<Material> Material::Transparent(Color color) {
    auto m = std::make_shared<Material>(ShaderKind::LitTransparent);
    m->SetColor(color);
    return m;
}

std::shared_ptr<Material> Material::Unlit(Color color) {
    auto m = std::make_shared<Material>(ShaderKind::Unlit);
    m->SetColor(color);
    return m;
}

std::shared_ptr<Material> Material::Gradient(Color top, Color bottom) {
    auto m = std::make_shared<Material>(ShaderKind::Gradient);
    m->SetColor(kTopColor, top);
    m->SetColor(kBottomColor, bottom);
    return m;
}

int Material::PropertyToID(std::string_view name) {
    auto& names = PropertyNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    // An unknown name is registered even by a mere query such as HasColor; the first new one gets
    // id 7.
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

const std::string& Material::PropertyName(int id) {
    static const std::string unknown;
    auto& names = PropertyNames();
    // Registering another name can move the strings, so copy the result if it has to last.
    return id >= 0 && static_cast<size_t>(id) < names.size() ? names[id] : unknown;
}

void Material::SetColor(int id, Color value) {
    for (ColorProperty& p : colors_)
        if (p.id == id) {
            p.value = value;
            return;
        }
    colors_.push_back({id, value});
}

// The pointer leads into the vector and can dangle once SetColor adds a new property.
const Color* Material::FindColor(int id) const {
    for (const ColorProperty& p : colors_)
        if (p.id == id) return &p.value;
    return nullptr;
}

Color Material::GetColor(int id) const {
    const Color* c = FindColor(id);
    return c ? *c : Color::White();
}

void Material::SetFloat(int id, float value) {
    for (FloatProperty& p : floats_)
        if (p.id == id) {
            p.value = value;
            return;
        }
    floats_.push_back({id, value});
}

const float* Material::FindFloat(int id) const {
    for (const FloatProperty& p : floats_)
        if (p.id == id) return &p.value;
    return nullptr;
}

float Material::GetFloat(int id) const {
    const float* f = FindFloat(id);
    // Zero is not what the lit shader uses when a value is unset: InstancedBatches falls back to
    // 40 for glossiness, for example.
    return f ? *f : 0.0f;
}

}  // namespace engine
