#pragma once
// The pooled pieces of the currency drops, registered by name in engine::TemplateRegistry::Shared()
// under the names of their pool rows: the flying icon ("Currency", a UI image), the 3D drop
// element ("CurrencyDropElement": a dollar bill, a diamond and a coin, one shown at a time) and
// the amount text ("CurrencyText", "+N"). The UI pieces are built off-canvas under the pool root
// and drawn once the drop manager moves them under a HUD counter.
//
//   RegisterCurrencyDropTemplates();   // later calls do nothing

inline constexpr const char* kCurrencyIconTemplate = "Currency";
inline constexpr const char* kCurrencyDropElementTemplate = "CurrencyDropElement";
inline constexpr const char* kCurrencyTextTemplate = "CurrencyText";

void RegisterCurrencyDropTemplates();
