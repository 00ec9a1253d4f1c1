#pragma once
// GLSL ES 3.00 sources of the built-in shaders (the same text runs on GL ES 3 and WebGL 2).
// Vertex attribute locations: 0 position, 1 normal, 2 uv; instance data from 3 on.

namespace engine::detail::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kGradientVertex;
extern const char* const kGradientFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace engine::detail::shaders
