// The game playing itself: one finger from the splash through the menu, the
// level map and every level of the chain to the bedroom's evening. It looks
// at the running scene's nodes (pictures, boxes, opacity, visibility) and
// touches them through the host's own touch input, in design units, so it
// plays exactly as a person's finger would and whatever it plays can be
// recorded and replayed. Hosts call beforeFrame() once before every frame;
// it never runs the clock itself, so it works the same on the virtual clock,
// in the window at real time and in the page's animation loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

class Harness;
class SessionRecorder;

class Autoplay {
  public:
    // Where the finger's touches go. Each must reach the game before the
    // call returns: the player looks at the result before its next move.
    struct Finger {
        virtual ~Finger() = default;
        virtual void down(eng::Vec2 design) = 0;
        virtual void move(eng::Vec2 design) = 0;
        virtual void up(eng::Vec2 design) = 0;
    };

    explicit Autoplay(Finger& finger);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Sends this frame's touches (none, one or several).
    void beforeFrame();

    bool finished() const;  // the bedroom's evening is over
    bool stuck() const;
    // "stuck in SCENE: what it waited for" once stuck.
    const std::string& error() const;
    // The scene it is playing ("" before the first settles).
    const std::string& scene() const;

    // Told when a scene has settled and takes touches, and when the player
    // is done with it (before it moves on).
    std::function<void(const std::string& scene)> onArrived;
    std::function<void(const std::string& scene)> onSolved;

    struct Impl;  // the player itself

  private:
    std::unique_ptr<Impl> impl_;
};

// The headless harness's touch input as the autoplay's finger.
class HarnessFinger : public Autoplay::Finger {
  public:
    explicit HarnessFinger(Harness& h) : h_(h) {}
    void down(eng::Vec2 p) override;
    void move(eng::Vec2 p) override;
    void up(eng::Vec2 p) override;

  private:
    Harness& h_;
};

// Plays the harness's game to the bedroom's end on its clock. Returns true
// there; false with the autoplay's message once stuck, or if the game ends
// first. `record` (if open) gets what was played, as a script.
bool autoplayHeadless(Harness& h, std::string& error, SessionRecorder* record = nullptr);
