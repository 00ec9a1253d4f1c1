#pragma once
// The tutorial levels' special templates (a level file names one in "SpecialTemplate"), each a
// node with a Tutorial0 pointing at that level's pillars:
//   "Tutorial0"      level 1: tap the right stack twice, then the middle one (three reds merge).
//   "Tutorial0Drag"  level 2: drag the middle stack's top ring onto the right stack, then the
//                    left stack's onto the middle one.
//
//   RegisterTutorialTemplates();   // later calls do nothing

inline constexpr const char* kTapTutorialTemplate = "Tutorial0";
inline constexpr const char* kDragTutorialTemplate = "Tutorial0Drag";

void RegisterTutorialTemplates();
