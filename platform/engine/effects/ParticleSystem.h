#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/CallbackList.h"
#include "platform/engine/Component.h"

namespace engine {

// A particle emitter as the game sees it: played and stopped, emitting at a rate while its emission is on, for a
// main duration that ends a system that does not loop. It keeps the count and ages of its particles for a renderer
// to draw; it never moves them.
//
// Deactivating the object stops the system and clears its particles; activating it plays the system again when
// playOnAwake is set.
class ParticleSystem : public Behaviour {
public:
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
    int particleCount() const { return static_cast<int>(deaths_.size()); }
    // Seconds each living particle has left, in order of birth.
    std::vector<double> RemainingLifetimes() const;

    // The main duration in seconds; 0 or less ends a system that does not loop at its first update.
    float duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    // Switching the emission off keeps the system playing without new particles.
    bool emissionEnabled() const { return _emissionEnabled; }
    void SetEmissionEnabled(bool enabled) { _emissionEnabled = enabled; }
    float rateOverTime() const { return _rateOverTime; }  // particles per second
    void SetRateOverTime(float perSecond) { _rateOverTime = perSecond; }
    float startLifetime() const { return _startLifetime; }  // seconds
    void SetStartLifetime(float seconds) { _startLifetime = seconds; }
    std::int32_t maxParticles() const { return _maxParticles; }
    void SetMaxParticles(std::int32_t count) { _maxParticles = count; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    static void Register();

private:
    std::vector<ParticleSystem*> Systems(bool withChildren);
    void Emit(double from, double span);

    float _duration = 5;
    bool _loop = true;
    bool _playOnAwake = true;
    bool _emissionEnabled = true;
    float _rateOverTime = 10;
    float _startLifetime = 5;
    std::int32_t _maxParticles = 1000;

    bool playing_ = false;
    double time_ = 0;
    double clock_ = 0;            // simulated seconds, running while anything plays or lives
    double owed_ = 0;             // the fraction of a particle emitted but not yet born
    std::vector<double> deaths_;  // clock time at which each living particle dies
};

}  // namespace engine
