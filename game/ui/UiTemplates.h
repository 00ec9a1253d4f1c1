#pragma once
// The UI's templates, registered by name in engine::TemplateRegistry::Shared(): the currency
// counter ("CurrencyUI", a CurrencyUI on a rounded panel with the currency's icon and amount).
// Instantiate them under a node of a canvas.
//
//   RegisterUiTemplates();   // later calls do nothing
//   engine::Node* coins = engine::TemplateRegistry::Shared().Instantiate(kCurrencyUITemplate, hud);

inline constexpr const char* kCurrencyUITemplate = "CurrencyUI";

void RegisterUiTemplates();
