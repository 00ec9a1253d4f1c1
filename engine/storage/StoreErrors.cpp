/*
 * Each capture pushes itself onto a per-thread chain and pops itself when destroyed, so captures
 * must end in reverse order of creation, on the thread that made them.
 */
#include "engine/storage/StoreErrors.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
thread_local StoreErrorCapture* innermost = nullptr;
}  // namespace

void ReportStoreError(std::string_view line) {
    if (!innermost) {
        Log::Error(line);
        return;
    }
    if (!innermost->text_.empty()) innermost->text_ += "; ";
    innermost->text_ += line;
}

StoreErrorCapture::StoreErrorCapture() : outer_(innermost) {
    innermost = this;
}

StoreErrorCapture::~StoreErrorCapture() {
    innermost = outer_;
}

}  // namespace engine
