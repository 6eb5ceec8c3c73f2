/*
 * Simulates a particle emitter and draws it as one batch of textured quads. initWithDictionary
 * turns the property list into value-and-variance ranges, addParticle draws a particle's starting
 * state and rates of change from them, and update emits, ages and moves the particles. Particles
 * live in world space, so draw uses their positions directly. Stopping only ends emission: update
 * goes on until the last particle has died, and may then remove the node from its parent.
 */
#include "platform/engine/ParticleSystemQuad.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/PropertyList.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/Value.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

float number(const Value& dictionary, const char* key, float fallback = 0)
{
    const double value = dictionary[key].asDouble(fallback);
    // Limits the size before narrowing to float, so 5e9 reads as 1000000. A NaN or infinity would
    // pass through later arithmetic into positions and colours.
    return std::isfinite(value) ? static_cast<float>(std::clamp(value, -1e6, 1e6)) : fallback;
}

GLenum blendFactor(const Value& dictionary, const char* key, GLenum fallback)
{
    const std::int64_t value = dictionary[key].asInt(static_cast<std::int64_t>(fallback));
    // The value comes from a file, so it becomes a GLenum only if it is one of the listed factors;
    // other numbers give the fallback.
    switch (value) {
    case GL_ZERO:
    case GL_ONE:
    case GL_SRC_COLOR:
    case GL_ONE_MINUS_SRC_COLOR:
    case GL_SRC_ALPHA:
    case GL_ONE_MINUS_SRC_ALPHA:
    case GL_DST_ALPHA:
    case GL_ONE_MINUS_DST_ALPHA:
    case GL_DST_COLOR:
    case GL_ONE_MINUS_DST_COLOR:
        return static_cast<GLenum>(value);
    default:
        return fallback;
    }
}

} // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plist)
{
    FileUtils* files = FileUtils::sharedFileUtils();
    // The path is resolved here because initWithDictionary also needs it, to find the texture
    // relative to the plist.
    const std::string path = files->isAbsolutePath(plist) ? plist : files->fullPathForFilename(plist);
    const PropertyList list = PropertyList::fromFile(path);
    if (path.empty() || !list.isValid()) {
        return nullptr;
    }
    return autoreleaseInitialised(new ParticleSystemQuad(), [&](ParticleSystemQuad& system) {
        return system.initWithDictionary(list.getRoot(), path);
    });
}

bool ParticleSystemQuad::initWithDictionary(const Value& d, const std::string& plistPath)
{
    if (!Node::init() || d.getType() != Value::Type::Dictionary) {
        return false;
    }
    // Clamped as a float before the cast to int: 9000 becomes 5000 and a negative count becomes 0.
    totalParticles = static_cast<int>(std::clamp(number(d, "maxParticles"), 0.0f, float(kMaxParticles)));
    duration = number(d, "duration", kDurationInfinity);
    gravity = Vec2(number(d, "gravityx"), number(d, "gravityy"));
    positionVariance = Vec2(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
    angle = {number(d, "angle"), number(d, "angleVariance")};
    speed = {number(d, "speed"), number(d, "speedVariance")};
    life = {number(d, "particleLifespan"), number(d, "particleLifespanVariance")};
    startSize = {number(d, "startParticleSize"), number(d, "startParticleSizeVariance")};
    // The default of -1 marks a missing finish size; addParticle then keeps the particle at its
    // starting size.
    endSize = {number(d, "finishParticleSize", -1), number(d, "finishParticleSizeVariance")};
    startSpin = {number(d, "rotationStart"), number(d, "rotationStartVariance")};
    endSpin = {number(d, "rotationEnd"), number(d, "rotationEndVariance")};
    radialAccel = {number(d, "radialAcceleration"), number(d, "radialAccelVariance")};
    tangentialAccel = {number(d, "tangentialAcceleration"), number(d, "tangentialAccelVariance")};
    const char* channels[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int c = 0; c < 4; ++c) {
        const std::string s = std::string("startColor") + channels[c];
        const std::string e = std::string("finishColor") + channels[c];
        startColor[c] = {number(d, s.c_str(), 1), number(d, (s + "Variance").c_str())};
        endColor[c] = {number(d, e.c_str(), 1), number(d, (e + "Variance").c_str())};
    }
    blend = BlendFunc{blendFactor(d, "blendFuncSource", GL_ONE), blendFactor(d, "blendFuncDestination", GL_ONE_MINUS_SRC_ALPHA)};
    // Spreads the full count over one mean lifespan: 100 particles living 2 seconds give 50 per
    // second. A lifespan of zero or less gives a rate of 0, and update then emits nothing.
    emissionRate = life.value > 0 ? totalParticles / life.value : 0;

    const std::string textureName = d["textureFileName"].asString(std::string());
    if (!textureName.empty()) {
        texture = TextureCache::shared().addImage(
            FileUtils::sharedFileUtils()->fullPathFromRelativeFile(textureName, plistPath));
    }
    // update emits only below totalParticles, so this capacity is enough and push_back need not
    // reallocate.
    particles.reserve(static_cast<std::size_t>(totalParticles));
    return true;
}

void ParticleSystemQuad::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystemQuad::onExit()
{
    // The particles are kept, so the effect resumes where it was when the node enters again.
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystemQuad::stopSystem()
{
    active = false;
    elapsed = duration;
    emitCounter = 0;
}

void ParticleSystemQuad::resetSystem()
{
    // The generator is not reseeded, so a second run differs from the first unless setSeed is
    // called.
    active = true;
    elapsed = 0;
    particles.clear();
}

float ParticleSystemQuad::randomMinus1To1()
{
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random);
}

float ParticleSystemQuad::sample(const Range& range)
{
    // Gives a value within variance on either side: 90 with variance 10 falls between 80 and 100.
    return range.value + range.variance * randomMinus1To1();
}

void ParticleSystemQuad::addParticle()
{
    // Each sample takes the next number from the generator, so adding, dropping or reordering
    // calls here changes what a given seed produces.
    Particle p{};
    p.timeToLive = std::max(0.0f, sample(life));
    const Vec2 origin = nodeToWorldTransform().apply(getAnchorPointInPoints());
    // The variance is added after the transform, so the node's scale and rotation do not affect
    // the spread.
    p.position = Vec2(origin.x + positionVariance.x * randomMinus1To1(), origin.y + positionVariance.y * randomMinus1To1());
    for (int c = 0; c < 4; ++c) {
        const float start = std::clamp(sample(startColor[c]), 0.0f, 1.0f);
        const float end = std::clamp(sample(endColor[c]), 0.0f, 1.0f);
        p.color[c] = start;
        // Change per second: going from 1 to 0 over 2 seconds gives -0.5. A zero lifetime would
        // divide by zero, so its rates are 0, and update drops that particle in the same frame.
        p.deltaColor[c] = p.timeToLive > 0 ? (end - start) / p.timeToLive : 0;
    }
    p.size = std::max(0.0f, sample(startSize));
    const float finalSize = endSize.value < 0 ? p.size : std::max(0.0f, sample(endSize));
    p.deltaSize = p.timeToLive > 0 ? (finalSize - p.size) / p.timeToLive : 0;
    p.rotation = sample(startSpin);
    p.deltaRotation = p.timeToLive > 0 ? (sample(endSpin) - p.rotation) / p.timeToLive : 0;
    const float radians = sample(angle) * kPi / 180;
    const float v = sample(speed);
    p.direction = Vec2(std::cos(radians) * v, std::sin(radians) * v);
    p.radialAccel = sample(radialAccel);
    p.tangentialAccel = sample(tangentialAccel);
    particles.push_back(p);
}

void ParticleSystemQuad::update(float dt)
{
    // A negative step would lengthen lives and run the motion backwards, so it counts as zero.
    dt = std::max(0.0f, dt);
    if (active && emissionRate > 0) {
        const float rate = 1.0f / emissionRate;
        // Time is not saved up while the effect is full; otherwise a burst would follow as soon as
        // particles died.
        if (static_cast<int>(particles.size()) < totalParticles) {
            emitCounter += dt;
        }
        // The remainder carries over to the next frame. At 50 per second the interval is 0.02, so
        // a 0.05 second frame emits two particles and leaves about 0.01.
        while (static_cast<int>(particles.size()) < totalParticles && emitCounter > rate) {
            addParticle();
            emitCounter -= rate;
        }
        elapsed += dt;
        // A negative duration means endless emission, so it skips this test.
        if (duration >= 0 && elapsed > duration) {
            stopSystem();
        }
    }
    const Vec2 origin = nodeToWorldTransform().apply(getAnchorPointInPoints());
    for (std::size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Overwrites the dead particle with the last one, which avoids shifting the rest but
            // changes their order. The index stays put so that the moved particle is still updated
            // this frame.
            particles[i] = particles.back();
            particles.pop_back();
            continue;
        }
        Vec2 radial = p.position - origin;
        const float length = std::sqrt(radial.x * radial.x + radial.y * radial.y);
        // A particle exactly on the emitter has no outward direction; the zero vector avoids a
        // division by zero and leaves gravity as its sole acceleration.
        radial = length > 0 ? radial * (1 / length) : Vec2();
        // The outward direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity;
        // Velocity changes first and the position then uses the new velocity; swapping the two
        // lines would alter the paths.
        p.direction = p.direction + accel * dt;
        p.position = p.position + p.direction * dt;
        for (int c = 0; c < 4; ++c) {
            p.color[c] += p.deltaColor[c] * dt;
        }
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    if (!active && particles.empty() && autoRemoveOnFinish && getParent()) {
        unscheduleUpdate();
        // This must stay last: the parent may hold the last reference, and removal could then
        // delete this object.
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystemQuad::draw(const AffineTransform&)
{
    if (!texture || particles.empty()) {
        return;
    }
    quads.resize(particles.size());
    const std::uint8_t opacity = getDisplayedOpacity();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        const float half = p.size / 2;
        // Negated so that a positive rotation turns the quad clockwise, with y pointing up.
        const float radians = -p.rotation * kPi / 180;
        const float cr = std::cos(radians), sr = std::sin(radians);
        auto corner = [&](float x, float y) { return Vec2(p.position.x + x * cr - y * sr, p.position.y + x * sr + y * cr); };
        const Vec2 tl = corner(-half, half), bl = corner(-half, -half), tr = corner(half, half), br = corner(half, -half);
        // Particle alpha times node opacity, used to premultiply the colours. With alpha 0.5 and
        // opacity 255, a red of 0.8 is stored as 102 and alpha as 128. The clamps matter because
        // accumulated steps can drift slightly outside 0 to 1, which would not fit a byte.
        const float a = std::clamp(p.color[3], 0.0f, 1.0f) * opacity / 255;
        const auto channel = [&](int c) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(p.color[c], 0.0f, 1.0f) * a * 255));
        };
        const std::uint8_t r = channel(0), g = channel(1), b = channel(2);
        const auto alpha = static_cast<std::uint8_t>(std::lround(a * 255));
        quads[i] = V3F_C4B_T2F_Quad{{tl.x, tl.y, 0, r, g, b, alpha, 0, 0},
                                    {bl.x, bl.y, 0, r, g, b, alpha, 0, 1},
                                    {tr.x, tr.y, 0, r, g, b, alpha, 1, 0},
                                    {br.x, br.y, 0, r, g, b, alpha, 1, 1}};
    }
    Renderer::shared().drawQuads(ShaderCache::shared().programForKey(kShaderPositionTextureColor), texture->getName(),
                                 blend, quads.data(), quads.size());
}

} // namespace engine
