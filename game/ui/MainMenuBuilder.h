#pragma once
namespace engine {
class Scene;
}
void BuildMainMenuScene(engine::Scene& scene);
