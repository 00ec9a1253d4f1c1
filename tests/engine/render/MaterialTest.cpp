/*
 * Checks that material properties can be reached by name or by id with the same result, and that
 * only one kind of shader blends. Names map to ids shared by all materials, while the values
 * belong to each material.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"

namespace engine {
namespace {

TEST(MaterialTest, NamedPropertiesAreSetReadAndSharedByName) {
    EXPECT_EQ(Material::PropertyToID("_Color"), Material::kColor);
    EXPECT_EQ(Material::PropertyToID("_TopColor"), Material::kTopColor);
    EXPECT_EQ(Material::PropertyToID("_BottomColor"), Material::kBottomColor);
    // A name that is not built in gets an id on first use and keeps it from then on.
    const int custom = Material::PropertyToID("_Wobble");
    EXPECT_EQ(Material::PropertyToID("_Wobble"), custom);
    EXPECT_EQ(Material::PropertyName(custom), "_Wobble");

    auto sky = Material::Gradient(Color::Hex(0x112233), Color::Hex(0x445566));
    EXPECT_EQ(sky->shader(), ShaderKind::Gradient);
    EXPECT_EQ(sky->GetColor("_TopColor"), Color::Hex(0x112233));
    sky->SetColor("_TopColor", Color::Hex(0x778899));
    EXPECT_EQ(sky->GetColor(Material::kTopColor), Color::Hex(0x778899));
    EXPECT_EQ(sky->GetColor("_BottomColor"), Color::Hex(0x445566));

    // Reading an unset property gives a default, white or zero, so only HasColor and HasFloat tell
    // unset from set. Setting a property twice replaces its value.
    Material m;
    EXPECT_FALSE(m.HasColor("_Color"));
    EXPECT_EQ(m.GetColor("_Color"), Color::White());
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.0f);
    m.SetFloat("_Glossiness", 12);
    m.SetFloat("_Glossiness", 30);
    EXPECT_EQ(m.GetFloat("_Glossiness"), 30.0f);
    EXPECT_TRUE(m.HasFloat("_Glossiness"));
    EXPECT_FALSE(m.HasFloat("_Rim"));
}

TEST(MaterialTest, OnlyTheTransparentShaderBlends) {
    EXPECT_TRUE(Material::Transparent({1, 1, 1, 0.5f})->transparent());
    EXPECT_FALSE(Material::Lit(Color::White())->transparent());
    EXPECT_FALSE(Material::Unlit(Color::White())->transparent());
}

}  // namespace
}  // namespace engine
