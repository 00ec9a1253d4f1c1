/*
 * Builds the three pooled pieces used by the currency effects and registers their builders by
 * template name. Each builder makes a root with a PoolElement, then adds the parts the effect code
 * looks up: the controller with its looks, an Image, or a CurrencyDropText pointing at its label.
 * Meshes and materials are made once and shared by the drop elements.
 */
#include "game/economy/CurrencyDropTemplates.h"

#include <memory>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyDropElementController.h"
#include "game/economy/CurrencyDropText.h"
#include "game/services/PoolElement.h"
#include "game/ui/UiTheme.h"

namespace {

constexpr engine::Vec2 kIconSize{76, 76};  // as the counter's own icon
constexpr engine::Vec2 kTextSize{260, 120};

// Shared by every drop element: one batch per look.
struct DropLooks {
    std::shared_ptr<engine::Mesh> bill = engine::Shapes::Box({0.62f, 0.05f, 0.32f});
    // Slightly thicker and deeper than the bill (0.06 against 0.05, 0.33 against 0.32), so the
    // band stands proud of its faces instead of being buried in them.
    std::shared_ptr<engine::Mesh> band = engine::Shapes::Box({0.14f, 0.06f, 0.33f});
    std::shared_ptr<engine::Mesh> gem = engine::Shapes::Box({0.26f, 0.26f, 0.26f});
    std::shared_ptr<engine::Mesh> coin = engine::Shapes::Cylinder(0.26f, 0.07f, 40, 0.025f);
    std::shared_ptr<engine::Mesh> coinFace = engine::Shapes::Cylinder(0.18f, 0.08f, 40, 0.01f);
    std::shared_ptr<engine::Material> billGreen =
        engine::Material::Lit(engine::Color::Hex(0x3FBF6A));
    std::shared_ptr<engine::Material> bandGreen =
        engine::Material::Lit(engine::Color::Hex(0x1F8A47));
    std::shared_ptr<engine::Material> diamond = engine::Material::Lit(engine::Color::Hex(0x7FE7FF));
    std::shared_ptr<engine::Material> gold = engine::Material::Lit(UiTheme::kGold);
    std::shared_ptr<engine::Material> goldDeep = engine::Material::Lit(UiTheme::kGoldDeep);
};

const DropLooks& Looks() {
    // Built with the first drop element and kept until the program ends, so later elements reuse
    // the same meshes and materials.
    static const DropLooks looks;
    return looks;
}

void Draw(engine::Node* node, const std::shared_ptr<engine::Mesh>& mesh,
          const std::shared_ptr<engine::Material>& material, bool shadow = false) {
    auto* renderer = node->AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material = material;
    renderer->castShadows = shadow;
}

// Stands about 0.3 above its root, so it rests on the floor when the root lands at height 0.
engine::Node* BuildDropElement(engine::Node* parent) {
    engine::Node* root = engine::CreateTemplateRoot(kCurrencyDropElementTemplate, parent);
    if (!root) return nullptr;
    root->AddComponent<Zavo::Managers::Pool::PoolElement>();
    const DropLooks& look = Looks();

    engine::Node* dollar = root->CreateChild("Dollar");
    // Half the band's 0.06 thickness, so its underside is level with the root.
    dollar->SetLocalPosition({0, 0.03f, 0});
    Draw(dollar, look.bill, look.billGreen, true);
    Draw(dollar->CreateChild("Band"), look.band, look.bandGreen);

    // A cube balanced on a corner reads as a cut gem.
    engine::Node* diamond = root->CreateChild("Diamond");
    // Half the body diagonal of a 0.26 cube is 0.13 times 1.732, about 0.225, so at 0.23 the
    // lowest corner just clears the root's height.
    diamond->SetLocalPosition({0, 0.23f, 0});
    diamond->SetLocalEulerAngles({35.26f, 0, 45});
    Draw(diamond, look.gem, look.diamond, true);

    // Stands on its rim, face to the camera.
    engine::Node* coin = root->CreateChild("Coin");
    coin->SetLocalPosition({0, 0.26f, 0});
    coin->SetLocalEulerAngles({90, 0, 0});
    Draw(coin, look.coin, look.gold, true);
    Draw(coin->CreateChild("Face"), look.coinFace, look.goldDeep);

    auto* controller = root->AddComponent<CurrencyDropElementController>();
    // The order must follow the CurrencyDropElement values, 0 dollar, 1 diamond, 2 coin, because
    // the controller activates the look whose index equals the value.
    controller->dropElements = {dollar, diamond, coin};
    return root;
}

engine::Node* UiRoot(const char* name, engine::Node* parent, engine::Vec2 size) {
    engine::Node* root = engine::CreateTemplateRoot(name, parent);
    if (!root) return nullptr;
    // Centred throughout, so a piece placed on a screen point has its middle there.
    root->AddComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                           size);
    root->AddComponent<Zavo::Managers::Pool::PoolElement>();
    return root;
}

engine::Node* BuildCurrencyIcon(engine::Node* parent) {
    engine::Node* root = UiRoot(kCurrencyIconTemplate, parent, kIconSize);
    if (!root) return nullptr;
    // A default look: FlyCurrency replaces the sprite and colour when the counter has a picture.
    auto* image = root->AddComponent<engine::ui::Image>("coin");
    image->SetColor(UiTheme::kGold);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return root;
}

engine::Node* BuildCurrencyText(engine::Node* parent) {
    engine::Node* root = UiRoot(kCurrencyTextTemplate, parent, kTextSize);
    if (!root) return nullptr;
    auto* text = root->AddComponent<engine::ui::Text>("+0");
    text->SetFontSize(84);
    text->SetAlignment(engine::ui::TextAlignment::MiddleCenter);
    // A long amount stays on one line even when it is wider than the 260 unit box.
    text->SetWrap(false);
    text->SetColor(UiTheme::kGold);
    text->SetOutline(UiTheme::kInk, 6);
    text->SetShadow(UiTheme::kShadow, {0, -6}, 0.3f);
    // CurrencyText reaches the label through this reference; without it the amount is paid with no
    // text shown.
    root->AddComponent<CurrencyDropText>()->TargetText = text;
    return root;
}

}  // namespace

void RegisterCurrencyDropTemplates() {
    engine::TemplateRegistry& templates = engine::TemplateRegistry::Shared();
    // A name already registered is left alone, so this can run repeatedly, and a template put in
    // earlier under the same name stays in use.
    if (!templates.Has(kCurrencyIconTemplate))
        templates.Register(kCurrencyIconTemplate, BuildCurrencyIcon);
    if (!templates.Has(kCurrencyDropElementTemplate))
        templates.Register(kCurrencyDropElementTemplate, BuildDropElement);
    if (!templates.Has(kCurrencyTextTemplate))
        templates.Register(kCurrencyTextTemplate, BuildCurrencyText);
}
