// Frame time of a scene of 500 sprites from one atlas and 50 labels, drawn by the engine
// (scene graph, batching, state cache), against a minimal raw GL ES 2.0 loop drawing the very
// same quads with the same textures. Both wait for the frame to finish (glFinish), so the
// rasteriser's time is in both; the ratio is the engine's overhead.
//
// Mesa's software rasteriser is asked to rasterise on the calling thread (LP_NUM_THREADS=0,
// unless set otherwise): the CPU time of that thread is then the whole frame's work, which other
// load on the machine does not distort the way it does wall-clock time. The ratio compares it.

#include "RatioReporter.h"

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SurfaceRenderer.h"
#include "platform/gl/HeadlessGLContext.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kSprites = 500;
constexpr int kLabels = 50;

struct World {
    platform::gl::HeadlessGLContext context;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::Texture2D> atlas;
    std::vector<engine::V3F_C4B_T2F_Quad> atlasQuads;
    std::vector<engine::V3F_C4B_T2F_Quad> labelQuads;
    std::vector<GLuint> labelTextures;
    bool ready = false;

    World()
    {
        if (!context.create(kWidth, kHeight)) {
            return;
        }
        engine::SurfaceRenderer::shared().surfaceCreated(kWidth, kHeight);
        engine::LabelTTF::setDefaultFontFile(QUILL_FONT_FILE);

        // A 256 x 256 atlas of 64 frames of 32 x 32.
        std::vector<unsigned char> pixels(256 * 256 * 4);
        for (int i = 0; i < 256 * 256; ++i) {
            const int x = i % 256, y = i / 256;
            pixels[i * 4] = static_cast<unsigned char>(x);
            pixels[i * 4 + 1] = static_cast<unsigned char>(y);
            pixels[i * 4 + 2] = static_cast<unsigned char>((x / 32 + y / 32) * 16);
            pixels[i * 4 + 3] = 255;
        }
        atlas = engine::Texture2D::create();
        atlas->initWithData(pixels.data(), engine::PixelFormat::RGBA8888, 256, 256);

        std::minstd_rand random(3);
        scene = engine::Scene::create();
        for (int i = 0; i < kSprites; ++i) {
            const int frame = static_cast<int>(random() % 64);
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(engine::SpriteFrame::create(
                atlas.get(), engine::Rect(float(frame % 8 * 32), float(frame / 8 * 32), 32, 32)));
            sprite->setPosition(float(random() % kWidth), float(random() % kHeight));
            sprite->setRotation(float(random() % 360));
            scene->addChild(sprite);
            atlasQuads.push_back(sprite->makeQuad(sprite->nodeToWorldTransform()));
        }
        for (int i = 0; i < kLabels; ++i) {
            engine::LabelTTF* label = engine::LabelTTF::create("Label " + std::to_string(i), "", 12);
            label->setPosition(float(random() % kWidth), float(random() % kHeight));
            scene->addChild(label);
            labelQuads.push_back(label->makeQuad(label->nodeToWorldTransform()));
            labelTextures.push_back(label->getTexture()->getName());
        }
        engine::Director::sharedDirector()->runWithScene(scene.get());
        ready = true;
    }
};

World& world()
{
    static World instance;
    return instance;
}

void engineFrame()
{
    engine::SurfaceRenderer::beginFrame();
    engine::Director::sharedDirector()->mainLoop(1 / 60.0f);
    engine::SurfaceRenderer::endFrame();
    glFinish();
}

// --- The raw loop: its own program and buffers, nothing of the engine at draw time.

GLuint compile(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint program(const char* fragment)
{
    const char* vertex = "attribute vec4 p; attribute vec4 c; attribute vec2 t; uniform mat4 m;"
                         "varying lowp vec4 vc; varying mediump vec2 vt;"
                         "void main() { gl_Position = m * p; vc = c; vt = t; }";
    GLuint p = glCreateProgram();
    glAttachShader(p, compile(GL_VERTEX_SHADER, vertex));
    glAttachShader(p, compile(GL_FRAGMENT_SHADER, fragment));
    glBindAttribLocation(p, 0, "p");
    glBindAttribLocation(p, 1, "c");
    glBindAttribLocation(p, 2, "t");
    glLinkProgram(p);
    return p;
}

class RawLoop {
public:
    explicit RawLoop(const World& world) : w(world)
    {
        rgba = program("precision mediump float; varying lowp vec4 vc; varying vec2 vt; uniform sampler2D s;"
                       "void main() { gl_FragColor = vc * texture2D(s, vt); }");
        a8 = program("precision mediump float; varying lowp vec4 vc; varying vec2 vt; uniform sampler2D s;"
                     "void main() { gl_FragColor = vc * texture2D(s, vt).a; }");
        const GLfloat projection[16] = {2.0f / kWidth, 0, 0, 0, 0, 2.0f / kHeight, 0, 0, 0, 0, -1.0f / 1024, 0,
                                        -1, -1, 0, 1};
        for (GLuint p : {rgba, a8}) {
            glUseProgram(p);
            glUniformMatrix4fv(glGetUniformLocation(p, "m"), 1, GL_FALSE, projection);
        }
        std::vector<GLushort> indices;
        for (int i = 0; i < kSprites; ++i) {
            const auto b = static_cast<GLushort>(i * 4);
            indices.insert(indices.end(), {b, GLushort(b + 1), GLushort(b + 2), GLushort(b + 3), GLushort(b + 2),
                                           GLushort(b + 1)});
        }
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }

    ~RawLoop()
    {
        glDeleteBuffers(2, buffers);
        glDeleteProgram(rgba);
        glDeleteProgram(a8);
    }

    void frame()
    {
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        for (GLuint a = 0; a < 3; ++a) {
            glEnableVertexAttribArray(a);
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glViewport(0, 0, kWidth, kHeight);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(rgba);
        glBindTexture(GL_TEXTURE_2D, w.atlas->getName());
        draw(w.atlasQuads.data(), w.atlasQuads.size());
        glUseProgram(a8);
        for (std::size_t i = 0; i < w.labelQuads.size(); ++i) {
            glBindTexture(GL_TEXTURE_2D, w.labelTextures[i]);
            draw(&w.labelQuads[i], 1);
        }
        glFinish();
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        // The engine's cached state no longer matches GL's.
        engine::GLStateCache::invalidate();
    }

private:
    void draw(const engine::V3F_C4B_T2F_Quad* quads, std::size_t count)
    {
        const GLsizei stride = sizeof(engine::V3F_C4B_T2F);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(engine::V3F_C4B_T2F_Quad)), quads, GL_STREAM_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(12));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, nullptr);
    }

    const World& w;
    GLuint rgba = 0;
    GLuint a8 = 0;
    GLuint buffers[2] = {0, 0};
};

RawLoop& rawLoop()
{
    static RawLoop loop(world());
    return loop;
}

// The first frames of either pay for the driver's shader variants and memory; both are warm
// before anything is measured, so the order of the two does not matter.
bool warmedUp()
{
    static const bool ready = [] {
        if (!world().ready) {
            return false;
        }
        for (int i = 0; i < 200; ++i) {
            engineFrame();
            rawLoop().frame();
        }
        return true;
    }();
    return ready;
}

void BM_EngineFrame(benchmark::State& state)
{
    if (!warmedUp()) {
        state.SkipWithError("no GL ES 2.0 context");
        return;
    }
    for (auto _ : state) {
        engineFrame();
    }
}

void BM_RawGLFrame(benchmark::State& state)
{
    if (!warmedUp()) {
        state.SkipWithError("no GL ES 2.0 context");
        return;
    }
    for (auto _ : state) {
        rawLoop().frame();
    }
}

// The machine may be busy with other work: the median of several runs is what gets compared.
BENCHMARK(BM_EngineFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawGLFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("LP_NUM_THREADS", "0", 0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", RatioReporter::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const auto ratio = reporter.ratio("BM_EngineFrame", "BM_RawGLFrame")) {
        std::cout << "engine frame of " << kSprites << " sprites and " << kLabels << " labels: " << *ratio
                  << " x the raw GL loop (target at most 1.5)\n";
    }
    benchmark::Shutdown();
    return 0;
}
