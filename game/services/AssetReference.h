#pragma once
// References by name to assets the engine keeps: a sprite or texture is an image file under the
// assets root ("ui/coin.png"), a material is a name the renderer's material table knows. The
// asset table hands these out; whoever draws resolves them. An empty name refers to nothing.

#include <string>

namespace Zavo::Data {

template <class Kind>
struct AssetReference {
    std::string name;
    bool Empty() const { return name.empty(); }
    bool operator==(const AssetReference&) const = default;
};

struct SpriteKind;
struct MaterialKind;
struct Texture2DKind;
using Sprite = AssetReference<SpriteKind>;
using MaterialReference = AssetReference<MaterialKind>;
using Texture2D = AssetReference<Texture2DKind>;

}  // namespace Zavo::Data
