#pragma once
// Where the editor's Save goes: the level file on the desktop; in the browser, which has no
// files of its own to write, a download of that name.
//
//   std::string error;
//   if (!SaveLevelText("assets/levels/Level3.json", text, error)) show(error);

#include <string>

#ifdef __EMSCRIPTEN__
inline constexpr bool kSavesAsDownload = true;
#else
inline constexpr bool kSavesAsDownload = false;
#endif

// False with one message naming the file and what went wrong.
bool SaveLevelText(const std::string& file, const std::string& text, std::string& error);

// The browser page's request for the editor (?author=1); always false on the desktop.
bool PageAsksForAuthoring();
