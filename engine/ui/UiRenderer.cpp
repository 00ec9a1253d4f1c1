/*
 * Draws the canvases' quad meshes through GL, keeping every GL object in one process-wide state.
 * Each draw first frees what belonged to destroyed canvases and atlases, then builds the shader on
 * first need and grows one index buffer to the largest mesh. After that it walks the canvases,
 * finding or creating vertex buffers and atlas texture, uploading changed vertices and issuing the
 * draw call. The index buffer must exist before a canvas's vertex array is set up, because that
 * array records it. Shutdown empties the state, so a later draw builds everything anew.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/render/GL.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {

// The flags byte arrives scaled to 0..1, so multiplying by 255 and rounding restores the integer:
// 3 gives vInverted 1 and vDisc 1, 2 gives only vDisc.
constexpr const char* kVertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aEdgeSoftnessFlags;
uniform vec2 uPixelsToClip;
out vec2 vUv;
out vec4 vColor;
out vec2 vEdgeSoftness;
out float vInverted;
out float vDisc;
void main() {
    vUv = aUv;
    vColor = aColor;
    vEdgeSoftness = aEdgeSoftnessFlags.xy;
    float flags = floor(aEdgeSoftnessFlags.z * 255.0 + 0.5);
    vInverted = mod(flags, 2.0);              // kVertexInverted
    vDisc = mod(floor(flags / 2.0), 2.0);     // kVertexDisc
    gl_Position = vec4(aPosition * uPixelsToClip - 1.0, 0.0, 1.0);
}
)";

// The field changes by fwidth(d) across one pixel; spreading the ramp over about that much keeps
// edges one pixel soft at any scale. Softness widens it on purpose (shadows); the floor keeps
// smoothstep's edges apart where the field is flat. Disc quads compute their field (sampling the
// atlas all the same keeps its derivatives in uniform control flow); inverted quads cover what the
// shape does not.
constexpr const char* kFragmentSource = R"(#version 300 es
precision highp float;
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
in vec2 vEdgeSoftness;
in float vInverted;
in float vDisc;
out vec4 fragColor;
void main() {
    float texel = texture(uAtlas, vUv).r;
    float d = mix(texel, 1.0 - 0.5 * length(vUv), vDisc);
    float width = max(max(fwidth(d) * 0.7, vEdgeSoftness.y), 1.0 / 1024.0);
    float coverage = smoothstep(vEdgeSoftness.x - width, vEdgeSoftness.x + width, d);
    coverage = mix(coverage, 1.0 - coverage, vInverted);
    fragColor = vec4(vColor.rgb, coverage * vColor.a);
}
)";

// Attribute 3 reads three consecutive bytes starting at edge; if flags moved, the shader would
// take another byte for it.
static_assert(offsetof(UiVertex, flags) == offsetof(UiVertex, edge) + 2,
              "edge, softness and flags are read as one attribute");

constexpr size_t kIndicesPerQuad = 6;
constexpr size_t kMinIndexQuads = 1024;

// The raw pointer is only compared; the weak pointer shows whether the atlas still lives without
// keeping it alive.
struct AtlasTexture {
    const Atlas* atlas = nullptr;
    std::weak_ptr<const Atlas> alive;  // a new atlas at a freed one's address is not this one
    GLuint texture = 0;                // 0: the atlas cannot be drawn (logged once)
};

struct CanvasBuffers {
    Ref<Canvas> canvas;  // empty once the canvas is destroyed: its buffers are freed
    GLuint vao = 0, vbo = 0;
    size_t capacity = 0;  // bytes
    // Mesh version of the last upload, meaningful only once uploaded is set: a fresh 0 could equal
    // a real version.
    uint32_t version = 0;
    bool uploaded = false;
    bool reportedNoAtlas = false;
};

// The index buffer is generated together with the program, so a set program implies a valid
// indexBuffer name.
struct State {
    std::unique_ptr<detail::ShaderProgram> program;
    GLint pixelsToClip = -1;
    bool programFailed = false;
    bool reportedNoContext = false;
    GLuint indexBuffer = 0;
    size_t indexQuads = 0;
    std::vector<AtlasTexture> atlases;
    std::vector<CanvasBuffers> canvases;
    UiRenderStats stats;
};

State& GetState() {
    // Never destroyed: GL objects must not be freed after the context is gone at exit.
    static auto* state = new State;
    return *state;
}

bool EnsureProgram(State& s) {
    if (s.program) return true;
    // A failed build is remembered until Shutdown, so it is neither retried nor logged every
    // frame.
    if (s.programFailed) return false;
    auto program = std::make_unique<detail::ShaderProgram>();
    if (!program->Build("ui", kVertexSource, kFragmentSource)) {
        s.programFailed = true;
        Log::Error("UiRenderer: the UI shader does not build on this device; no UI is drawn");
        return false;
    }
    glUseProgram(program->id());
    // Sampler uniforms hold a texture unit, not a texture; 0 matches the GL_TEXTURE0 that Draw
    // activates.
    glUniform1i(program->Uniform("uAtlas"), 0);
    s.pixelsToClip = program->Uniform("uPixelsToClip");
    s.program = std::move(program);
    glGenBuffers(1, &s.indexBuffer);
    s.indexQuads = 0;
    s.atlases.reserve(4);
    s.canvases.reserve(16);
    RenderDevice::AddReleaseHook(&UiRenderer::Shutdown);
    return true;
}

// Every quad shares one index pattern; the buffer grows by doubling to the largest canvas.
void EnsureIndices(State& s, size_t quads) {
    if (quads <= s.indexQuads) return;
    // With room for 1024 quads and 1500 wanted, this picks 2048, the doubled size.
    const size_t grown = std::max({quads, s.indexQuads * 2, kMinIndexQuads});
    std::vector<uint32_t> indices(grown * kIndicesPerQuad);
    for (size_t q = 0; q < grown; ++q) {
        // Quad 2 starts at vertex 8 and gets 8, 9, 10 and 10, 11, 8, so a mesh must store each
        // quad's four corners in order around its edge.
        const auto base = static_cast<uint32_t>(q * 4);
        uint32_t* i = &indices[q * kIndicesPerQuad];
        i[0] = base, i[1] = base + 1, i[2] = base + 2;
        i[3] = base + 2, i[4] = base + 3, i[5] = base;
    }
    // The element buffer binding belongs to the bound vertex array. Without unbinding first, the
    // unbind below would strip the indices from whichever canvas was bound last. Refilling keeps
    // the buffer's name, so existing vertex arrays see the grown data.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    s.indexQuads = grown;
}

// Returns 0 before creating any texture when the atlas is malformed or too large, which TextureFor
// stores like any other result.
GLuint UploadAtlas(const Atlas& atlas) {
    const std::string size = std::to_string(atlas.width) + "x" + std::to_string(atlas.height);
    if (atlas.width <= 0 || atlas.height <= 0 ||
        atlas.pixels.size() != static_cast<size_t>(atlas.width) * atlas.height) {
        Log::Error("UiRenderer: the UI atlas of " + size + " texels holds " +
                   std::to_string(atlas.pixels.size()) +
                   " bytes, not one per texel; canvases using it are not drawn");
        return 0;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (atlas.width > maxSize || atlas.height > maxSize) {
        Log::Error("UiRenderer: the UI atlas of " + size + " texels exceeds this device's " +
                   std::to_string(maxSize) + " texel limit; canvases using it are not drawn");
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // With the default alignment of 4, GL would expect a 5-texel row to take 8 bytes and read the
    // tightly packed rows askew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of any width
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// A stored 0 is returned as well, so an atlas that failed to upload is not tried again while it
// lives. An expired entry is skipped even if its address matches.
GLuint TextureFor(State& s, const std::shared_ptr<const Atlas>& atlas) {
    for (const AtlasTexture& t : s.atlases)
        if (t.atlas == atlas.get() && !t.alive.expired()) return t.texture;
    s.atlases.push_back({atlas.get(), atlas, UploadAtlas(*atlas)});
    return s.atlases.back().texture;
}

// The reference points into a vector and holds only until an entry is added or removed; Draw uses
// it within one loop pass.
CanvasBuffers& BuffersFor(State& s, Canvas* canvas) {
    for (CanvasBuffers& b : s.canvases)
        if (b.canvas == canvas) return b;
    CanvasBuffers& b = s.canvases.emplace_back();
    b.canvas = canvas;
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glBindVertexArray(b.vao);
    // glVertexAttribPointer captures the array buffer bound at the time of the call, so this must
    // precede the attribute setup.
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    constexpr auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, edge)));  // + flags
    // Recorded in the vertex array, so Draw needs to bind only that array to get the indices too.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    return b;
}

// Grows to at least double when too small, so a slowly growing mesh does not reallocate on each
// change: 1200 bytes into a capacity of 1000 gives 2000. Smaller meshes reuse the storage, and the
// draw's index count keeps stale vertices past the end unused.
void UploadVertices(CanvasBuffers& b, const UiMesh& mesh) {
    const std::vector<UiVertex>& vertices = mesh.vertices();
    const size_t bytes = vertices.size() * sizeof(UiVertex);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    if (bytes > b.capacity) {
        b.capacity = std::max(bytes, b.capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.capacity), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
}

void FreeBuffers(CanvasBuffers& b) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vbo);
}

// Buffers of destroyed canvases and textures of atlases nobody holds any more.
void ReleaseGone(State& s) {
    // Removal moves the last entry into the gap, and i stays put so the moved entry is checked as
    // well. The size test avoids moving an entry onto itself.
    for (size_t i = 0; i < s.canvases.size();) {
        if (s.canvases[i].canvas) {
            ++i;
            continue;
        }
        FreeBuffers(s.canvases[i]);
        if (i + 1 != s.canvases.size()) s.canvases[i] = std::move(s.canvases.back());
        s.canvases.pop_back();
    }
    for (size_t i = 0; i < s.atlases.size();) {
        if (!s.atlases[i].alive.expired()) {
            ++i;
            continue;
        }
        if (s.atlases[i].texture) glDeleteTextures(1, &s.atlases[i].texture);
        if (i + 1 != s.atlases.size()) s.atlases[i] = std::move(s.atlases.back());
        s.atlases.pop_back();
    }
}

}  // namespace

void UiRenderer::Draw(const Viewport& viewport) {
    State& s = GetState();
    // Cleared before the early returns, so the stats describe the latest call even when it draws
    // nothing.
    s.stats = {};
    if (!RenderDevice::renderer()) {
        if (!s.reportedNoContext)
            Log::Error(
                "UiRenderer: no GL context is attached to the render device; no UI is drawn");
        s.reportedNoContext = true;
        return;
    }
    // Rearms the message, so losing the context again later is logged again.
    s.reportedNoContext = false;
    if (viewport.width <= 0 || viewport.height <= 0) return;
    // Entries exist only once a program has been built, so there is nothing to release before
    // that.
    if (s.program) ReleaseGone(s);
    const std::vector<Canvas*>& canvases = Canvas::All();
    size_t largest = 0;
    // Sizing for the largest mesh up front means the index buffer is settled before the first
    // draw. If all meshes are empty, the shader is not even built.
    for (const Canvas* canvas : canvases) largest = std::max(largest, canvas->mesh().quadCount());
    if (largest == 0 || !EnsureProgram(s)) return;
    EnsureIndices(s, largest);

    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader's colour is not multiplied by alpha, hence GL_SRC_ALPHA for it. Alpha uses GL_ONE
    // so coverage accumulates: 0.5 over 0.5 gives 0.75, where GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.program->id());
    // Scaled by the screen size, not the viewport's: on a screen 1000 wide, x = 500 lands at clip
    // 0, the middle of a viewport of any width.
    glUniform2f(s.pixelsToClip, 2.0f / static_cast<float>(Screen::width()),
                2.0f / static_cast<float>(Screen::height()));
    glActiveTexture(GL_TEXTURE0);

    GLuint boundTexture = 0;
    for (Canvas* canvas : canvases) {
        const UiMesh& mesh = canvas->mesh();
        const size_t quads = mesh.quadCount();
        if (quads == 0) continue;
        CanvasBuffers& b = BuffersFor(s, canvas);
        const std::shared_ptr<const Atlas>& atlas = canvas->atlas();
        // The canvas's buffer entry is created before this check because it holds the flag that
        // limits the message to once.
        if (!atlas) {
            if (!b.reportedNoAtlas)
                Log::Error("UiRenderer: canvas '" + canvas->node()->name() +
                           "' has vertices but no atlas; it is not drawn");
            b.reportedNoAtlas = true;
            continue;
        }
        const GLuint texture = TextureFor(s, atlas);
        if (!texture) continue;
        // A canvas skipped above for want of an atlas or texture has not uploaded, so its vertices
        // go up once it can be drawn.
        if (!b.uploaded || b.version != canvas->meshVersion()) {
            UploadVertices(b, mesh);
            b.uploaded = true;
            b.version = canvas->meshVersion();
            ++s.stats.uploads;
        }
        // Uploading an atlas also changes the binding, but its new name differs from boundTexture,
        // so the texture is bound here regardless.
        if (texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        glBindVertexArray(b.vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * kIndicesPerQuad), GL_UNSIGNED_INT,
                       nullptr);
        ++s.stats.drawCalls;
        s.stats.quads += static_cast<int>(quads);
    }

    // Leave the state the 3D renderer leaves behind.
    glDisable(GL_BLEND);
    // Unbound first, so that later element buffer bindings elsewhere cannot alter a canvas's
    // vertex array.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

void UiRenderer::Shutdown() {
    State& s = GetState();
    for (CanvasBuffers& b : s.canvases) FreeBuffers(b);
    s.canvases.clear();
    for (AtlasTexture& t : s.atlases)
        if (t.texture) glDeleteTextures(1, &t.texture);
    s.atlases.clear();
    if (s.indexBuffer) glDeleteBuffers(1, &s.indexBuffer);
    s.indexBuffer = 0;
    s.indexQuads = 0;
    s.program.reset();
    // Lets the next Draw try the shader again, for instance on a new context.
    s.programFailed = false;
    s.reportedNoContext = false;
    s.stats = {};
}

const UiRenderStats& UiRenderer::stats() {
    return GetState().stats;
}

}  // namespace engine::ui
