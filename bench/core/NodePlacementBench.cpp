// Reading world placement in a scene graph shaped like a level: pillars under a board, rings
// stacked under pillars, a few levels deep. Reads with nothing moved, and reads after a move of a
// node high up (which every ring below must follow).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace {

using engine::Node;
using engine::Vec3;

struct Board {
    engine::Scene scene{"Bench", "Bench", 0};
    Node* board = nullptr;
    std::vector<Node*> pillars;
    std::vector<Node*> rings;

    Board() {
        Node* world = scene.CreateNode("World");
        world->SetLocalEulerAngles({0, 15, 0});
        board = world->CreateChild("Board");
        board->SetLocalScale({1.2f, 1.2f, 1.2f});
        for (int p = 0; p < 12; ++p) {
            Node* pillar = board->CreateChild("Pillar");
            pillar->SetLocalPosition({float(p % 4) * 2, 0, float(p / 4) * 2});
            pillars.push_back(pillar);
            for (int r = 0; r < 5; ++r) {
                Node* ring = pillar->CreateChild("Ring");
                ring->SetLocalPosition({0, 0.4f * float(r), 0});
                ring->SetLocalEulerAngles({0, 20.0f * float(r), 0});
                rings.push_back(ring);
            }
        }
    }
};

// 60 ring positions read, nothing moved in between.
void BM_ReadRingPositions(benchmark::State& state) {
    Board b;
    for (auto _ : state) {
        Vec3 sum;
        for (Node* ring : b.rings) sum = sum + ring->position();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(b.rings.size()));
}
BENCHMARK(BM_ReadRingPositions);

// The board moves, then every ring is read (world position and rotation) and moved back into
// place by world position, as a frame of tweens and picking does.
void BM_MoveBoardThenReadAndPlaceRings(benchmark::State& state) {
    Board b;
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        b.board->SetLocalPosition({0, t, 0});
        for (Node* ring : b.rings) {
            const Vec3 p = ring->position();
            benchmark::DoNotOptimize(ring->rotation());
            ring->SetPosition(p + Vec3{0, 0.001f, 0});
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(b.rings.size()));
}
BENCHMARK(BM_MoveBoardThenReadAndPlaceRings);

}  // namespace
