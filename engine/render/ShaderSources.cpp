/*
 * Holds the GLSL text of four vertex and fragment pairs: lit meshes, the background gradient,
 * contact shadows and particles. The stages of a pair meet through equal out and in names.
 * Uniforms are looked up by name, and ShaderProgram::Uniform gives -1 for a name it cannot find,
 * which GL then ignores without an error, so a rename has to be made on the C++ side too. Shadows
 * and particles read no position attribute: gl_VertexID 0 to 3 yields the corners (-1,-1), (1,-1),
 * (-1,1), (1,1), the order of a triangle strip.
 */
#include "engine/render/ShaderSources.h"

namespace engine::detail::shaders {

// Instances carry the model matrix (3..6) and the normal matrix (7..9).
const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// Wrapped diffuse and a sky/ground ambient keep the shading soft; Blinn-Phong gives the glossy
// highlight and a Fresnel-like rim lifts silhouettes off the background. uLit = 0: flat colour.
const char* const kLitFragment = R"(#version 300 es
precision highp float;
in vec3 vWorldPosition;
in vec3 vNormal;
uniform vec4 _Color;
uniform vec4 _RimColor;
uniform float _Glossiness;
uniform float _Specular;
uniform float _Rim;
uniform float uLit;
uniform float uTransparent;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec4 uFogTop;
uniform vec4 uFogBottom;
uniform vec4 uViewportFog;  // viewport y, height; fog start, end distance
out vec4 fragColor;
// Far away everything melts into the background behind it, so no hard horizon shows.
vec3 Fog(vec3 color) {
    float t = clamp((gl_FragCoord.y - uViewportFog.x) / uViewportFog.y, 0.0, 1.0);
    vec3 behind = mix(uFogBottom.rgb, uFogTop.rgb, t);
    float d = distance(uCameraPosition, vWorldPosition);
    float f = clamp((d - uViewportFog.z) / max(uViewportFog.w - uViewportFog.z, 0.001), 0.0, 1.0);
    return mix(color, behind, f * f);
}
void main() {
    if (uLit < 0.5) { fragColor = vec4(Fog(_Color.rgb), _Color.a); return; }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    vec3 l = normalize(uLightDirection);
    float wrap = max((dot(n, l) + 0.5) / 1.5, 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), max(_Glossiness, 1.0)) * _Specular * step(0.0, dot(n, l));
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    vec3 rim = fresnel * _Rim * _RimColor.rgb;
    vec3 color = _Color.rgb * (ambient + uLightColor * wrap) + uLightColor * spec + rim;
    float alpha = _Color.a;
    if (uTransparent > 0.5) alpha = clamp(alpha + fresnel * _Rim * 0.5, 0.0, 1.0);
    fragColor = vec4(Fog(color), alpha);
}
)";

// One triangle covering the view; v runs 0 at the bottom to 1 at the top.
const char* const kGradientVertex = R"(#version 300 es
out float vHeight;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vHeight = p.y;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The triangle's corners have vHeight 0, 0 and 2, with 1 falling on the top edge of the view. A
// quarter of the way up, the result is 0.75 of the bottom colour plus 0.25 of the top one. Fog in
// kLitFragment rebuilds this same mix from uFogBottom and uFogTop, so a change to the gradient
// must be made in both, or distant objects stand out from the background.
const char* const kGradientFragment = R"(#version 300 es
precision highp float;
in float vHeight;
uniform vec4 _TopColor;
uniform vec4 _BottomColor;
out vec4 fragColor;
void main() {
    fragColor = mix(_BottomColor, _TopColor, clamp(vHeight, 0.0, 1.0));
}
)";

// A soft ellipse lying on the ground: instance = centre + strength, radii.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 3) in vec4 aCenterStrength;
layout(location = 4) in vec2 aRadii;
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vStrength;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vLocal = corner;
    vStrength = aCenterStrength.w;
    vec3 world = aCenterStrength.xyz + vec3(corner.x * aRadii.x, 0.0, corner.y * aRadii.y);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Here d is 1 at the middle of each quad edge and about 1.41 in the corners; alpha is 0 from 1
// outwards, which cuts the quad down to an ellipse. Full strength holds up to 0.45. At 0.725,
// halfway through the fade, a strength of 0.6 gives alpha 0.3. The colour is not multiplied by
// alpha, so the blending has to do that.
const char* const kShadowFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in float vStrength;
uniform vec3 uShadowColor;
out vec4 fragColor;
void main() {
    float d = length(vLocal);
    // A dark core under the object that fades out past its footprint.
    float a = 1.0 - smoothstep(0.45, 1.0, d);
    fragColor = vec4(uShadowColor, a * vStrength);
}
)";

// Camera-facing soft dots: instance = position + size, colour.
const char* const kParticleVertex = R"(#version 300 es
layout(location = 3) in vec4 aPositionSize;
layout(location = 4) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
out vec2 vLocal;
out vec4 vColor;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vLocal = corner;
    vColor = aColor;
    float half_ = aPositionSize.w * 0.5;
    // Drawn half its size nearer the camera, so a dot touching a surface is not cut by it.
    vec3 toCamera = normalize(uCameraPosition - aPositionSize.xyz);
    vec3 world = aPositionSize.xyz + toCamera * half_ +
                 (uCameraRight * corner.x + uCameraUp * corner.y) * half_;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Squaring the falloff gathers the light in the centre: halfway out, smoothstep gives 0.5 and glow
// becomes 0.25, so a colour with alpha 1 adds a quarter of itself and writes alpha 0.175. The
// colour is already multiplied by a, so blending must add it unscaled and use the alpha just to
// dim what is behind; scaling by alpha again would darken the dot. The quad's corners, beyond d =
// 1, come out as 0.
const char* const kParticleFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = length(vLocal);
    float glow = 1.0 - smoothstep(0.0, 1.0, d);
    glow *= glow;
    float a = vColor.a * glow;
    // Light is added, and part of what is behind is covered, so the colour holds on a bright
    // backdrop instead of washing out to white.
    fragColor = vec4(vColor.rgb * a, a * 0.7);
}
)";

}  // namespace engine::detail::shaders
