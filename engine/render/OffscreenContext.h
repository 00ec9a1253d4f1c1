#pragma once
// A GL ES 3 context without any window or display: EGL on Mesa's surfaceless platform. Headless
// runs render screenshots through it. Not available in the browser (there the page's WebGL 2
// canvas is the context).
//
//   engine::OffscreenContext context;
//   std::string why;
//   if (!context.Create(&why)) Log::Warning("no off-screen rendering: " + why);

#include <string>

namespace engine {

class OffscreenContext {
public:
    OffscreenContext() = default;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Creates the context and makes it current; on failure says why in `whyNot`.
    bool Create(std::string* whyNot = nullptr);
    bool MakeCurrent();
    bool valid() const { return context_ != nullptr; }
    void Destroy();

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine
