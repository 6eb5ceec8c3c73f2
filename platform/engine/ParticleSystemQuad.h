// platform/engine/ParticleSystemQuad.h
#pragma once

// A particle effect in gravity mode, described by a property list in the usual particle
// designer keys (maxParticles, duration, angle, speed, gravityx/y, radial and tangential
// accelerations, lifespans, sizes, spins, colours, each with a variance; blend factors;
// textureFileName beside the plist). Particles are emitted at the emitter's world position
// and then move on their own, so a moving emitter leaves a trail.
//
// Randomness comes from a generator of the effect's own, seeded with `setSeed`: the same seed
// and the same frame times give the same particles, whatever else uses random numbers.
// Numbers in the file are bounded (at most kMaxParticles particles; non-finite values read as
// their defaults).

#include "platform/engine/Color.h"
#include "platform/engine/GLStateCache.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Texture2D.h"

#include <random>
#include <string>
#include <vector>

namespace engine {

class Value;

class ParticleSystemQuad : public Node {
public:
    static constexpr int kMaxParticles = 5000;
    static constexpr float kDurationInfinity = -1;

    // Null when the file cannot be read.
    static ParticleSystemQuad* create(const std::string& plist);
    bool initWithDictionary(const Value& dictionary, const std::string& plistPath);

    void setSeed(unsigned seed) { random.seed(seed); }
    void setDuration(float seconds) { duration = seconds; }
    float getDuration() const { return duration; }
    // Stops emitting; the particles alive live out their lives.
    void stopSystem();
    void resetSystem();
    bool isActive() const { return active; }
    std::size_t getParticleCount() const { return particles.size(); }
    int getTotalParticles() const { return totalParticles; }
    void setAutoRemoveOnFinish(bool value) { autoRemoveOnFinish = value; }
    Texture2D* getTexture() const { return texture.get(); }
    void setTexture(Texture2D* value) { texture = value; }
    void setBlendFunc(const BlendFunc& value) { blend = value; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(const AffineTransform& nodeToWorld) override;

private:
    struct Particle {
        Vec2 position; // in world space
        Vec2 direction;
        float radialAccel, tangentialAccel;
        float color[4], deltaColor[4];
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
    };
    struct Range {
        float value = 0;
        float variance = 0;
    };

    ParticleSystemQuad() = default;
    float randomMinus1To1();
    float sample(const Range& range);
    void addParticle();

    std::minstd_rand random{1};
    std::vector<Particle> particles;
    std::vector<V3F_C4B_T2F_Quad> quads;
    RefPtr<Texture2D> texture;
    BlendFunc blend = kBlendPremultiplied;

    int totalParticles = 0;
    float duration = kDurationInfinity;
    float elapsed = 0;
    float emitCounter = 0;
    float emissionRate = 0;
    bool active = true;
    bool autoRemoveOnFinish = false;

    Vec2 gravity;
    Vec2 positionVariance;
    Range angle, speed, life, startSize, endSize, startSpin, endSpin, radialAccel, tangentialAccel;
    Range startColor[4], endColor[4];
};

} // namespace engine
