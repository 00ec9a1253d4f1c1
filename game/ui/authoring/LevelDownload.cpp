/*
 * Stores level text where the platform can keep it: a whole-file write on the desktop, a page
 * download under Emscripten. Either way a failure fills error, and success leaves it untouched.
 */
#include "game/ui/authoring/LevelDownload.h"

#include "engine/core/FileWrite.h"

#ifdef __EMSCRIPTEN__
// web/glue/download.js
extern "C" int ringmerge_download_text(const char* name, const char* text);
extern "C" int ringmerge_page_asks_for_authoring();
#endif

bool SaveLevelText(const std::string& file, const std::string& text, std::string& error) {
#ifdef __EMSCRIPTEN__
    // The download gets a bare name: assets/levels/Level3.json becomes Level3.json.
    const size_t slash = file.find_last_of('/');
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    if (ringmerge_download_text(name.c_str(), text.c_str())) return true;
    error = "cannot save '" + name + "': there is no page to download it into";
    return false;
#else
    std::string why;
    if (!engine::WriteWholeFile(file, text, why)) {
        error = "cannot write level file '" + file + "': " + why;
        return false;
    }
    return true;
#endif
}

bool PageAsksForAuthoring() {
#ifdef __EMSCRIPTEN__
    return ringmerge_page_asks_for_authoring() != 0;
#else
    return false;
#endif
}
