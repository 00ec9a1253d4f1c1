/*
 * Supplies pooled nodes for tests without loading real templates. SetUp registers three factories
 * that all end in Make, a test describes its pool with Table, and StartPool brings up the hub and
 * then the pool that fills itself from that table. The template registry is shared by the whole
 * process, so TearDown takes the factories out again.
 */
#pragma once
// A hub with a pool whose table rows use test templates: a ring, a pillar and an effect.

#include <memory>
#include <string>

#include "ServicesTestSupport.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/services/IParticleEffect.h"
#include "game/services/PoolingManager.h"

namespace services_test {

using Zavo::Managers::Pool::PoolElement;
using Zavo::Managers::Pool::PoolingManager;
using Zavo::Managers::Pool::PoolObject;
using Zavo::Managers::Pool::ScriptablePooling;

struct TestEffect : engine::Component, Zavo::Managers::Pool::IParticleEffect {
    // Counts calls so that tests can tell whether the pool started the effect, and how often.
    void Play() override { ++plays; }
    bool isPlaying() const override { return false; }
    int plays = 0;
};

class PoolTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        auto& templates = engine::TemplateRegistry::Shared();
        // The factories capture this fixture, so they must not stay registered after it is gone.
        templates.Register("TestRing",
                           [this](engine::Node* parent) { return Make(parent, "Ring", false); });
        templates.Register("TestPillar",
                           [this](engine::Node* parent) { return Make(parent, "Pillar", false); });
        templates.Register("TestEffect",
                           [this](engine::Node* parent) { return Make(parent, "Effect", true); });
    }
    void TearDown() override {
        auto& templates = engine::TemplateRegistry::Shared();
        for (const char* name : {"TestRing", "TestPillar", "TestEffect"})
            templates.Unregister(name);
        ServicesTest::TearDown();
    }

    engine::Node* Make(engine::Node* parent, const char* name, bool effect) {
        // Under a parent the name gets a running number, such as Ring1 and then Ring2, so
        // instances can be told apart. Without a parent the node goes into the active scene under
        // its plain name.
        engine::Node* n = parent ? parent->CreateChild(name + std::to_string(++made))
                                 : engine::SceneManager::GetActiveScene()->CreateNode(name);
        // The pool finds its bookkeeping through this component, so the factory attaches it to
        // every test node.
        n->AddComponent<PoolElement>();
        if (effect) n->AddComponent<TestEffect>();
        return n;
    }

    // Rows in PoolID order; rows 0-2 have no template.
    static std::shared_ptr<ScriptablePooling> Table(int rings, int pillars, int effects,
                                                    bool goBack = true) {
        auto t = std::make_shared<ScriptablePooling>();
        // A row's position is its identifier: index 3 is TorusObject, 4 is BaseObject and 5 is
        // MergeExplosion. Tests that edit or cut the table rely on these positions.
        t->poolObjects = {{{""}, "Currency", 0, goBack},
                          {{""}, "CurrencyDropElement", 0, goBack},
                          {{""}, "CurrencyText", 0, goBack},
                          {{"TestRing"}, "TorusObject", rings, goBack},
                          {{"TestPillar"}, "BaseObject", pillars, goBack},
                          {{"TestEffect"}, "MergeExplosion", effects, goBack}};
        return t;
    }

    // Starts the hub, then the pool with `table` (after the hub, so only this test fills it).
    void StartPool(std::shared_ptr<ScriptablePooling> table) {
        StartHub();
        root = managers->CreateChild("PoolRoot");
        levelNode = engine::SceneManager::GetSceneByName("ManagerScene")->CreateNode("Level");
        pool = managers->AddComponent<PoolingManager>();
        // The table and the root are set before Initialize, so that both are in place when the
        // queues are filled.
        pool->SetPoolingData(std::move(table));
        pool->SetPoolParent(root);
        hub->SetPoolingManager(pool);
        pool->Initialize();
    }

    PoolingManager* pool = nullptr;
    engine::Node* root = nullptr;
    engine::Node* levelNode = nullptr;  // stands for a node of the level scene
    int made = 0;
};

}  // namespace services_test
