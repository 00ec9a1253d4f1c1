/*
 * Shows a payment as a dropped element, a flying icon or a popping text, and credits it through
 * EventRunner when the effect ends. CurrencyDropElement hands its piece to the element's
 * controller, which comes back through FlyCurrency or CurrencyText. Those two share one path: find
 * the HUD counter, take a pooled piece, put it under the counter at the projected world point,
 * then tween it. Where a step fails, the reason is logged and PayNow credits the amount instead.
 */
#include "game/economy/CurrencyDropManager.h"

#include <charconv>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/MainManager.h"
#include "game/economy/CurrencyDropElementController.h"
#include "game/economy/CurrencyDropText.h"
#include "game/economy/CurrencyUI.h"
#include "game/events/EventRunner.h"
#include "game/services/PoolingManager.h"
#include "game/ui/GamePanel.h"
#include "game/ui/MenuManager.h"

using Zavo::Managers::CurrencyUI;
using Zavo::Managers::MainManager;
using Zavo::Managers::Events::EventRunner;

namespace {

Zavo::Managers::Pool::PoolingManager* Pool() {
    MainManager* hub = MainManager::Instance();
    return hub ? hub->PoolingManager() : nullptr;
}

// Null means the failure is already logged, so callers just have to pay. The message tells a hub
// without a pool from a pool that gave no piece.
engine::Node* Take(PoolID id, const char* effect) {
    Zavo::Managers::Pool::PoolingManager* pool = Pool();
    engine::Node* piece = pool ? pool->GetObjectById(id) : nullptr;
    if (!piece)
        engine::Log::Error(std::string("CurrencyDropManager::") + effect + ": " +
                           (pool ? "the pool gave no '" + std::string(PoolIDName(id)) + "' piece"
                                 : std::string("the hub has no pool")) +
                           "; paid without an effect");
    return piece;
}

// The anchored position that puts `child`'s pivot on `local`, a point in `parent`'s own units.
engine::Vec2 AnchoredFor(const engine::ui::RectTransform& parent,
                         const engine::ui::RectTransform& child, engine::Vec2 local) {
    // For a parent box at (-100, -50) sized 200 by 100, a child anchored at (0, 0) has its anchor
    // at (-100, -50), so local (30, 20) becomes (130, 70); anchored at (0.5, 0.5) it stays (30,
    // 20). Only anchorMin is read, so the child's two anchors must coincide.
    const engine::ui::Rect& box = parent.rect();
    const engine::Vec2 anchor{box.x + child.anchorMin().x * box.width,
                              box.y + child.anchorMin().y * box.height};
    return local - anchor;
}

}  // namespace

void CurrencyDropManager::CurrencyDropElement(::CurrencyDropElement currencyDropElement,
                                              engine::Vec3 startPosition, float targetScale,
                                              int increasingAmount, int currencyElementId,
                                              bool flyCurrency, float currencyEndDelay,
                                              float jumpPower, float jumpTime) {
    Zavo::Managers::Pool::PoolingManager* pool = Pool();
    engine::Node* element = pool ? pool->GetObjectById(PoolID::CurrencyDropElement, startPosition,
                                                       engine::Quat{}, engine::Vec3{0, 0, 0})
                                 : nullptr;
    auto* controller = element ? element->GetComponent<CurrencyDropElementController>() : nullptr;
    if (!controller) {
        engine::Log::Error(std::string("CurrencyDropManager::CurrencyDropElement: ") +
                           (element ? "the drop element has no CurrencyDropElementController"
                                    : "the pool gave no 'CurrencyDropElement' piece") +
                           "; paid without an effect");
        // An unusable element is deactivated, which hands it back to the pool instead of leaving
        // it in the scene.
        if (element) element->SetActive(false);
        PayNow(currencyElementId, increasingAmount);
        return;
    }
    controller->GetCurrencyDropElement(currencyDropElement, startPosition, targetScale,
                                       increasingAmount, currencyEndDelay, flyCurrency,
                                       currencyElementId, jumpPower, jumpTime);
}

void CurrencyDropManager::FlyCurrency(engine::Vec3 flyPosition, int increasingAmount,
                                      int currencyElementId) {
    CurrencyUI* counter = Counter(currencyElementId, "FlyCurrency");
    // The counter comes first: without one no piece is taken, so there is none to give back.
    engine::Node* icon = counter ? Take(PoolID::Currency, "FlyCurrency") : nullptr;
    auto* image = icon ? icon->GetComponent<engine::ui::Image>() : nullptr;
    if (icon && !image)
        engine::Log::Error(
            "CurrencyDropManager::FlyCurrency: the 'Currency' piece has no image; "
            "paid without an effect");
    if (!image || !PlaceUnder(icon, *counter, flyPosition, "FlyCurrency")) {
        if (icon) icon->SetActive(false);
        PayNow(currencyElementId, increasingAmount);
        return;
    }
    // A pooled icon may last have flown for another currency, so it takes on this counter's
    // picture; a counter without one leaves the icon as it was.
    if (const engine::ui::Image* picture = counter->currencyImage.Get()) {
        image->SetSprite(picture->sprite());
        image->SetColor(picture->color());
    }
    auto* rect = icon->GetComponent<engine::ui::RectTransform>();
    // PlaceUnder has returned true, so both rect transforms exist; this dereference relies on that
    // check coming first.
    const engine::ui::RectTransform& home =
        *counter->node()->GetComponent<engine::ui::RectTransform>();
    // Starts as the icon's own place: with no target, or one that cannot be mapped into the
    // counter, the icon stays there for the second and still pays.
    engine::Vec2 spot = rect->anchoredPosition();
    if (const engine::ui::RectTransform* target = counter->flyCurrencyTargetTransform.Get()) {
        engine::Vec2 local;
        if (home.ScreenToLocal(target->localToScreen().Apply(target->rect().center()), local))
            spot = AnchoredFor(home, *rect, local);
    }
    engine::Tween::AnchorPos(rect, spot, kFlySeconds)
        .OnComplete([icon, currencyElementId, increasingAmount] {
            icon->SetActive(false);
            EventRunner::EarnCurrency(currencyElementId, increasingAmount, false);
        });
}

void CurrencyDropManager::CurrencyText(engine::Vec3 position, int increasingAmount,
                                       int currencyElementId, float targetScale) {
    CurrencyUI* counter = Counter(currencyElementId, "CurrencyText");
    engine::Node* piece = counter ? Take(PoolID::CurrencyText, "CurrencyText") : nullptr;
    auto* amount = piece ? piece->GetComponent<CurrencyDropText>() : nullptr;
    engine::ui::Text* label = amount ? amount->TargetText.Get() : nullptr;
    if (piece && !label)
        engine::Log::Error(
            "CurrencyDropManager::CurrencyText: the 'CurrencyText' piece has no "
            "CurrencyDropText with a TargetText; paid without an effect");
    // Shrunk before placing, since PlaceUnder preserves the local scale and the pop-up has to
    // start from nothing.
    if (label) piece->SetLocalScale({0, 0, 0});
    if (!label || !PlaceUnder(piece, *counter, position, "CurrencyText")) {
        if (piece) piece->SetActive(false);
        PayNow(currencyElementId, increasingAmount);
        return;
    }
    // An int takes at most 11 characters with its sign, so 16 hold it after the '+'. For 12 the
    // buffer reads "+12" and the view's length is 3; the length, not a terminator, ends the text.
    char digits[16] = {'+'};
    const auto written = std::to_chars(digits + 1, digits + sizeof digits, increasingAmount);
    label->SetText(std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
    // The payment falls at 0.5 s, when the text has reached its target scale; the shrink then
    // waits 0.1 s and takes 0.3 s, so the piece is released at about 0.9 s.
    engine::Tween::Scale(piece, {targetScale, targetScale, targetScale}, kTextPopSeconds)
        .SetEase(engine::Ease::OutBack, kTextOvershoot)
        .OnComplete([piece, currencyElementId, increasingAmount] {
            EventRunner::EarnCurrency(currencyElementId, increasingAmount, false);
            engine::Tween::Scale(piece, {0, 0, 0}, kTextShrinkSeconds)
                .SetEase(engine::Ease::InSine)
                .SetDelay(kTextShrinkDelay)
                .OnComplete([piece] { piece->SetActive(false); });
        });
}

CurrencyUI* CurrencyDropManager::Counter(int currencyElementId, const char* effect) {
    MainManager* hub = MainManager::Instance();
    ::MenuManager* menus = hub ? hub->MenuManager() : nullptr;
    auto* hud = menus ? menus->GamePanel() : nullptr;
    // The id is the index into currencyPanels: with two panels, ids 0 and 1 can resolve, while -1
    // or 2 gives null, as does an empty slot.
    CurrencyUI* counter =
        hud && currencyElementId >= 0 &&
                static_cast<size_t>(currencyElementId) < hud->currencyPanels.size()
            ? hud->currencyPanels[static_cast<size_t>(currencyElementId)].Get()
            : nullptr;
    if (!counter)
        engine::Log::Error(std::string("CurrencyDropManager::") + effect +
                           ": the HUD has no counter for currency " +
                           std::to_string(currencyElementId) + "; paid without an effect");
    return counter;
}

bool CurrencyDropManager::PlaceUnder(engine::Node* piece, CurrencyUI& counter, engine::Vec3 world,
                                     const char* effect) {
    engine::Camera* camera = engine::Camera::main();
    auto* rect = piece->GetComponent<engine::ui::RectTransform>();
    auto* home = counter.node()->GetComponent<engine::ui::RectTransform>();
    // The first missing requirement is the one reported, and nothing is moved until all have
    // passed, so a refused piece keeps its parent.
    const char* missing = !camera ? "there is no main camera"
                          : !rect ? "the piece is not a UI node"
                          : !home ? "the counter is not a UI node"
                                  : nullptr;
    engine::Vec2 local;
    if (!missing) {
        const engine::Vec3 screen = camera->WorldToScreenPoint(world);
        if (!home->ScreenToLocal({screen.x, screen.y}, local))
            missing = "the counter is not laid out";
    }
    if (missing) {
        engine::Log::Error(std::string("CurrencyDropManager::") + effect + ": " + missing +
                           "; paid without an effect");
        return false;
    }
    // Saved and put back around the reparenting, which could otherwise change it: a text at scale
    // 0 stays at 0.
    const engine::Vec3 scale = piece->localScale();
    piece->SetParent(counter.node(), /*worldPositionStays=*/true);
    piece->SetLocalScale(scale);
    rect->SetAnchoredPosition(AnchoredFor(*home, *rect, local));
    return true;
}

void CurrencyDropManager::PayNow(int currencyElementId, int increasingAmount) {
    EventRunner::EarnCurrency(currencyElementId, increasingAmount, false);
}
