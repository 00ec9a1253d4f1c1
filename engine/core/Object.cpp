/*
 * Gives each object an id and a RefBlock, which the last user frees.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : block_(new RefBlock{this, 0}), id_(g_nextInstanceId++) {}

Object::~Object() {
    block_->object = nullptr;
    if (block_->refs == 0) delete block_;
}

}  // namespace engine
