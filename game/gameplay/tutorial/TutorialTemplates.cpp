#include "game/gameplay/tutorial/TutorialTemplates.h"

#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/gameplay/tutorial/Tutorial0.h"

namespace {

// World points over the pillars of the first stage (the shipped levels stand them at x = -1.7,
// 0 and 1.7 on z = 0), at the height of a pillar's press area.
constexpr float kPressHeight = 0.75f;
constexpr engine::Vec3 kLeft{-1.7f, kPressHeight, 0};
constexpr engine::Vec3 kMiddle{0, kPressHeight, 0};
constexpr engine::Vec3 kRight{1.7f, kPressHeight, 0};

struct Points {
    engine::Vec3 first, second, third;
    bool thirdClick;
};

engine::Node* Build(engine::Node* parent, const char* name, const Points& points) {
    if (!parent) {
        engine::Log::Error(std::string("The tutorial template ") + name + " needs a parent node");
        return nullptr;
    }
    engine::Node* root = parent->CreateChild(name);
    // Fields are set before the node goes live: creation shows the first point.
    root->SetActive(false);
    auto* tutorial = root->AddComponent<Tutorial0>();
    tutorial->FirstClickPosition = points.first;
    tutorial->SecondClickPosition = points.second;
    tutorial->thirdClickPosition = points.third;
    tutorial->thirdClick = points.thirdClick;
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterTutorialTemplates() {
    engine::TemplateRegistry& templates = engine::TemplateRegistry::Shared();
    if (!templates.Has(kTapTutorialTemplate))
        templates.Register(kTapTutorialTemplate, [](engine::Node* parent) {
            return Build(parent, kTapTutorialTemplate, {kRight, kRight, kMiddle, true});
        });
    if (!templates.Has(kDragTutorialTemplate))
        templates.Register(kDragTutorialTemplate, [](engine::Node* parent) {
            return Build(parent, kDragTutorialTemplate, {kMiddle, kLeft, {}, false});
        });
}
