#pragma once
// A link: opens its web address in the system's browser (a new tab in the page). Only
// absolute http: and https: addresses open; anything else is refused with one log line. On a
// node with a push button it opens at every click.
//
//   node->AddComponent<engine::ui::Button>();
//   node->AddComponent<OpenWebPage>()->url = "https://example.com/privacy";

#include <string>

#include "engine/core/Component.h"
#include "game/ui/widgets/ClickBinding.h"

class OpenWebPage : public engine::Component {
public:
    std::string url;

    void OnPointerClick();

    void OnCreated() override { click.Bind(this, &OpenWebPage::OnPointerClick); }
    void OnStarted() override { click.Bind(this, &OpenWebPage::OnPointerClick); }

private:
    ClickBinding click;
};
