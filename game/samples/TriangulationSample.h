#pragma once
// The triangulation sample's scene: an authored polygon shown as a flat mesh with its corners
// (red spheres) and the edges of its triangles; dragging a corner reshapes and re-triangulates
// it. `ringmerge --sample triangulation` opens it (with --headless for a screenshot, or
// ?sample=triangulation in the browser).
//
//   RegisterTriangulationSampleScene();
//   engine::SceneManager::LoadScene(kTriangulationSampleSceneName);
//
// Named UI nodes for scripts: SampleTitle, SampleReadout ("10 corners, 8 triangles", or how
// many triangles were found before a crossing edge stopped the clipping), SampleHint.

#include <vector>

#include "engine/core/Vector.h"

namespace engine {
class Scene;
}

inline constexpr const char* kTriangulationSampleName = "triangulation";  // --sample NAME
inline constexpr const char* kTriangulationSampleSceneName = "TriangulationSampleScene";

// The polygon the scene starts with: a five-pointed star, counter-clockwise, y up.
std::vector<engine::Vec2> TriangulationSamplePolygon();

void RegisterTriangulationSampleScene();
void BuildTriangulationSample(engine::Scene& scene);
