/*
 * Hands the opener the node's name as context beside the address.
 */
#include "game/ui/widgets/OpenWebPage.h"

#include "engine/core/Node.h"
#include "engine/platform/UrlOpener.h"

void OpenWebPage::OnPointerClick() {
    engine::UrlOpener::Open(url, "OpenWebPage on '" + node()->name() + "'");
}
