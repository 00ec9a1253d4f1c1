#pragma once
// The level's drifting backdrop: a ColorController on the camera node that drives the
// background's gradient through the shipped palette.
//
//   auto* background = cameraNode->AddComponent<engine::Background>();
//   background->material = engine::Material::Gradient(top, bottom);
//   AddLevelColorTheme(*cameraNode, background->material);
//
// Without a shipped palette (its file refused, and logged) nothing is added and the backdrop
// keeps the colours it was made with.

#include <memory>

namespace engine {
class Material;
class Node;
}  // namespace engine

class ColorController;

namespace LevelColorTheme {
inline constexpr float kBlockStep = 0.1f;        // of the block colour's blend per read
inline constexpr float kTransitionSpeed = 0.5f;  // per second: most of the way within 5 s
}  // namespace LevelColorTheme

ColorController* AddLevelColorTheme(engine::Node& cameraNode,
                                    std::shared_ptr<engine::Material> backdrop);
