/*
 * Passes the share on unclamped; without an image the call does nothing.
 */
#include "game/ui/widgets/FillPanel.h"

#include "engine/ui/Image.h"

void FillPanel::SetFill(float fillAmount) {
    if (engine::ui::Image* image = fillImage.Get()) image->SetFillAmount(fillAmount);
}
