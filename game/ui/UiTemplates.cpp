/*
 * Builds the coin counter's node tree and registers the builder by name. The builder hangs the
 * node that takes the punch inside a fixed root, then hands the finished text, icon and content
 * node to the CurrencyUI component on that root.
 */
#include "game/ui/UiTemplates.h"

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyUI.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiTheme.h"

namespace {

constexpr engine::Vec2 kCounterSize{300, 104};

// Root (fixed size, placed by whoever instantiates it) > Content (punches) > shadow, panel,
// icon and amount.
engine::Node* BuildCurrencyUI(engine::Node* parent) {
    // The layout helpers place nodes by rectangle, so a parent without a RectTransform is refused
    // before anything is created; the caller gets null.
    if (!parent || !parent->GetComponent<engine::ui::RectTransform>()) {
        engine::Log::Error("CurrencyUI: needs a UI node to live under");
        return nullptr;
    }
    engine::Node* root = UiBuild::Centered(parent, kCurrencyUITemplate, {0, 0}, kCounterSize);
    engine::Node* content = UiBuild::Centered(root, "CurrencyContent", {0, 0}, kCounterSize);
    UiBuild::Panel(content, "CurrencyPanel", {0, 0}, kCounterSize, UiTheme::kPanel);
    engine::Node* icon = UiBuild::At(content, "CurrencyIcon", {14, 14}, {76, 76});
    engine::ui::Image* image = UiBuild::Sprite(icon, "coin", UiTheme::kGold);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    // The icon spans x 14 to 90, so the amount starts 12 units after it and ends at 102 + 184 =
    // 286, leaving the same 14 at the right edge.
    engine::Node* amount = UiBuild::At(content, "CurrencyText", {102, 0}, {184, kCounterSize.y});
    engine::ui::Text* text = UiBuild::Label(amount, "0", 56, UiTheme::kInk,
                                            engine::ui::TextAlignment::MiddleLeft);
    text->SetBestFit(true);
    text->SetBestFitRange(30, 56);

    auto* counter = root->AddComponent<Zavo::Managers::CurrencyUI>();
    counter->currencyAmountText = text;
    counter->currencyImage = image;
    counter->flyCurrencyTargetTransform = icon->GetComponent<engine::ui::RectTransform>();
    counter->punchAnimationParent = content;
    return root;
}

}  // namespace

void RegisterUiTemplates() {
    engine::TemplateRegistry& templates = engine::TemplateRegistry::Shared();
    // The Has check makes repeated calls harmless to the first registration.
    if (!templates.Has(kCurrencyUITemplate)) templates.Register(kCurrencyUITemplate, BuildCurrencyUI);
}
