#pragma once
// Off-screen scene fixture: a loaded empty scene, a main camera, and a render into memory.
// Skips (with the reason) where no GL ES 3 device can be made.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Background.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screenshot.h"

namespace engine::test {

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        renderer = RenderDevice::Acquire(&why);
        if (!renderer) GTEST_SKIP() << why;
        Engine::Reset();
        SceneManager::Register("RenderTest", "RenderTest", {});
        SceneManager::LoadScene("RenderTest");
        Engine::Step(1 / 60.0f);
        scene = SceneManager::GetSceneAt(0);
    }
    void TearDown() override {
        Engine::Reset();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    Camera* AddCamera(Vec3 position, Vec3 target) {
        Node* n = scene->CreateNode("Main Camera");
        n->SetTag("MainCamera");
        n->SetPosition(position);
        n->SetRotation(Quat::LookRotation((target - position).Normalized()));
        auto* camera = n->AddComponent<Camera>();
        camera->fieldOfView = 40;
        return camera;
    }
    MeshRenderer* AddRenderer(const char* name, std::shared_ptr<Mesh> mesh,
                              std::shared_ptr<Material> material, Vec3 position) {
        Node* n = scene->CreateNode(name);
        n->SetPosition(position);
        auto* r = n->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->material = std::move(material);
        return r;
    }
    Background* AddBackground(Color top, Color bottom) {
        auto* bg = scene->CreateNode("Background")->AddComponent<Background>();
        bg->material = Material::Gradient(top, bottom);
        return bg;
    }
    // Renders at w x h; the screen takes the same size so camera projections agree.
    Image Render(int w, int h) {
        Screen::SetSize(w, h);
        Image image;
        EXPECT_TRUE(Screenshot::Render(w, h, image));
        return image;
    }

    Renderer* renderer = nullptr;
    Scene* scene = nullptr;
};

// The pixel under a projected point; fails the test when it is off the image.
inline Color PixelAt(const Image& image, Vec3 screen) {
    int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    EXPECT_TRUE(x >= 0 && y >= 0 && x < image.width && y < image.height) << x << "," << y;
    x = std::clamp(x, 0, image.width - 1);
    y = std::clamp(y, 0, image.height - 1);
    return image.At(x, y);
}

inline float ColorDistance(Color a, Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

// Hue in degrees [0, 360) and saturation (HSV).
inline void HueSaturation(Color c, float& hue, float& saturation) {
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    float d = hi - lo;
    saturation = hi > 0 ? d / hi : 0;
    if (d <= 0) {
        hue = 0;
        return;
    }
    if (hi == c.r)
        hue = 60 * std::fmod((c.g - c.b) / d + 6, 6.0f);
    else if (hi == c.g)
        hue = 60 * ((c.b - c.r) / d + 2);
    else
        hue = 60 * ((c.r - c.g) / d + 4);
}

inline float HueDistance(float a, float b) {
    float d = std::fabs(a - b);
    return d > 180 ? 360 - d : d;
}

}  // namespace engine::test
