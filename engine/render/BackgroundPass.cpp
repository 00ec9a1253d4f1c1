/*
 * Clears the view and, if a background with a material is live, covers it with one triangle
 * coloured by two uniforms. Initialize must succeed with a current GL context before the gradient
 * can appear; otherwise Draw still clears. ColorsOf serves both Draw and
 * BackgroundColors::Current, so fog and background agree on the colours.
 */
#include "engine/render/BackgroundPass.h"

#include "engine/render/Background.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderSources.h"

namespace engine::detail {

namespace {
void SetColorUniform(GLint location, const Color& c) {
    // A uniform the linked program does not have is reported as location -1 and skipped.
    if (location >= 0) glUniform4f(location, c.r, c.g, c.b, c.a);
}

BackgroundColors ColorsOf(const Material& m) {
    if (m.shader() == ShaderKind::Gradient)
        return {m.GetColor(Material::kTopColor), m.GetColor(Material::kBottomColor)};
    // Equal top and bottom colours make the gradient shader draw a flat colour.
    return {m.color(), m.color()};
}
}  // namespace

BackgroundColors BackgroundColors::Current() {
    if (Background* bg = Background::current(); bg && bg->material) return ColorsOf(*bg->material);
    return {Background::clearColor, Background::clearColor};
}

BackgroundPass::~BackgroundPass() {
    // Zero means Initialize never got as far as creating the array, and then no GL call is made.
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool BackgroundPass::Initialize() {
    if (!program_.Build("gradient", shaders::kGradientVertex, shaders::kGradientFragment))
        return false;
    top_ = program_.Uniform("_TopColor");
    bottom_ = program_.Uniform("_BottomColor");
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

void BackgroundPass::Draw(Viewport viewport, RenderStats& stats) {
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // glClear ignores the viewport but obeys the scissor box, which keeps the clear from wiping
    // pixels outside this view.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    // Write masks also apply to glClear, so a mask left off by earlier drawing would leave old
    // depth or colour behind.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glClearColor(Background::clearColor.r, Background::clearColor.g, Background::clearColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Background* bg = Background::current();
    if (bg && bg->material && program_.valid()) {
        const BackgroundColors colors = ColorsOf(*bg->material);
        glDepthMask(GL_FALSE);
        glUseProgram(program_.id());
        SetColorUniform(top_, colors.top);
        SetColorUniform(bottom_, colors.bottom);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        ++stats.triangles;
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine::detail
