#pragma once
// What the last rendered frame cost: GL draw calls and what they drew. A software renderer's
// main-thread cost follows the triangles submitted (each one shaded, culled or set up there).

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;  // submitted, counting every instance; culled faces included
    int culled = 0;
    int shadows = 0;
    int particles = 0;
};

}  // namespace engine
