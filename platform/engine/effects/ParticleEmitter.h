#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/CallbackList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// A particle emitter as the game sees it: played and stopped, emitting at a rate while its emission is on, for a
// main duration that ends a system that does not loop. Each particle is born where the object stands, flies off
// along a direction within the spread around the object's up at the start speed, falls under gravity, and goes from
// the start colour and size to the end ones over its life. Directions come from a generator seeded with the
// system's seed each time it starts playing, so a run that repeats its frames repeats its particles.
//
// Deactivating the object stops the system and clears its particles; activating it plays the system again when
// playOnCreate is set.
class ParticleEmitter : public Component {
public:
    ParticleEmitter() { TakePart(engine::phases::kFrame); }
    // A living particle as a renderer draws it, at the system's current time.
    struct Particle {
        Vector3 position;  // world space
        Color color;
        float size = 0;  // world units across
    };

    // Starts the duration from its beginning; a system already playing goes on undisturbed. withChildren plays
    // the systems of the active descendants as well.
    void Play(bool withChildren = true);
    // Stops emitting; particles already alive live out their lifetime.
    void Stop(bool withChildren = true);

    // Called when this system starts playing (not when Play finds it already playing), after it has started, so
    // that content can tie a sound to an effect.
    CallbackList<std::function<void()>> onPlay;

    // From Play until Stop, or until the duration has run for a system that does not loop.
    bool isPlaying() const { return playing_; }
    // Playing with its emission on.
    bool isEmitting() const { return playing_ && _emissionEnabled; }
    // Seconds of its duration played since Play; a system that does not loop stops at its duration.
    double time() const { return time_; }
    int particleCount() const { return static_cast<int>(living_.size()); }
    // Seconds each living particle has left, in order of birth.
    std::vector<double> RemainingLifetimes() const;
    // Every living particle, in order of birth.
    std::vector<Particle> Particles() const;

    // The main duration in seconds; 0 or less ends a system that does not loop at its first update.
    float duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool playOnCreate() const { return _playOnCreate; }
    void SetPlayOnCreate(bool play) { _playOnCreate = play; }
    // Switching the emission off keeps the system playing without new particles.
    bool emissionEnabled() const { return _emissionEnabled; }
    void SetEmissionEnabled(bool enabled) { _emissionEnabled = enabled; }
    float emissionRate() const { return _emissionRate; }  // particles per second
    void SetEmissionRate(float perSecond) { _emissionRate = perSecond; }
    float lifetime() const { return _lifetime; }  // seconds
    void SetLifetime(float seconds) { _lifetime = seconds; }
    std::int32_t maxParticles() const { return _maxParticles; }
    void SetMaxParticles(std::int32_t count) { _maxParticles = count; }
    float startSpeed() const { return _startSpeed; }  // units per second
    void SetStartSpeed(float unitsPerSecond) { _startSpeed = unitsPerSecond; }
    // Half the angle of the cone of directions around the object's up, in degrees: 0 straight up, 180 any way.
    float spreadAngle() const { return _spreadAngle; }
    void SetSpreadAngle(float degrees) { _spreadAngle = degrees; }
    Color startColor() const { return _startColor; }
    void SetStartColor(Color color) { _startColor = color; }
    Color endColor() const { return _endColor; }
    void SetEndColor(Color color) { _endColor = color; }
    float startSize() const { return _startSize; }
    void SetStartSize(float size) { _startSize = size; }
    float endSize() const { return _endSize; }
    void SetEndSize(float size) { _endSize = size; }
    float gravity() const { return _gravity; }  // units per second squared, pulling down the world's y
    void SetGravity(float unitsPerSecondSquared) { _gravity = unitsPerSecondSquared; }
    std::int32_t seed() const { return _seed; }
    void SetSeed(std::int32_t seed) { _seed = seed; }

    void OnActivate() override;
    void OnFrame(const engine::Frame& frame) override;
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    std::vector<ParticleEmitter*> Systems(bool withChildren);
    void Emit(double from, double span);
    double NextRandom();  // uniform in [0, 1)
    Vector3 NextDirection();

    float _duration = 5;
    bool _loop = true;
    bool _playOnCreate = true;
    bool _emissionEnabled = true;
    float _emissionRate = 10;
    float _lifetime = 5;
    std::int32_t _maxParticles = 1000;
    float _startSpeed = 1;
    float _spreadAngle = 25;
    Color _startColor;
    Color _endColor;
    float _startSize = 0.5f;
    float _endSize = 0.5f;
    float _gravity = 0;
    std::int32_t _seed = 1;

    bool playing_ = false;
    double time_ = 0;
    double clock_ = 0;  // simulated seconds, running while anything plays or lives
    double owed_ = 0;   // the fraction of a particle emitted but not yet born
    struct Living {
        double birth;  // clock times
        double death;
        Vector3 origin;
        Vector3 velocity;
    };
    std::vector<Living> living_;
    std::uint64_t random_ = 0;
};

}  // namespace engine
