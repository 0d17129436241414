// Plays scripts in-process through the same parser and runner as
// `shaadi --headless --script`, keeping each `dump NAME` as a typed Dump.
//
//   Session run(options());                   // launches the game
//   run.play("advance 9\ndump menu\n");
//   Node play = run.dump("menu").image("MS_play-button.png");
//   run.play("tap " + play.tapPoint() + "\nadvance 9.3\ndump map\n");
//   Dump now = run.now();
//
// Each play() runs its whole script through the runner, which writes the
// dumps. Advances add up across play() calls as they do within one script
// (the clock moves in whole frames and the rest is carried), so a script
// split into pieces runs the same frames as the whole; the runner's other
// state (the last finger position a bare `cancel` uses) starts afresh with
// each play(). The game is one per process: one Session at a time.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "host/Harness.h"
#include "tests/accept/DumpView.h"

namespace accept {

// A fresh headless launch (seed 1, the committed pack, a temporary store).
HarnessOptions options(const std::string& scene = "");

// A folder of the build tree for this test's files, made empty once per test.
std::string outDir();

class Session {
  public:
    explicit Session(HarnessOptions opts = options());
    ~Session();
    Session(Session&&) noexcept;
    Session& operator=(Session&&) noexcept;

    // Runs the script; a line that does not parse or cannot be carried out
    // fails the test (returns false). `dump NAME` keeps the state as NAME.
    bool play(const std::string& script);
    // The dump kept as `name`; fails when there is none.
    Dump dump(const std::string& name) const;
    bool hasDump(const std::string& name) const { return dumps_.count(name) > 0; }
    // The state now.
    Dump now(const std::string& stage = "now") const;
    // Dumps may list missing assets without failing (a run about them).
    void allowMissingAssets() { allowMissing_ = true; }

    Harness& harness() { return *h_; }
    Time time() const;

  private:
    std::unique_ptr<Harness> h_;
    std::string dir_;  // where the runner writes this session's dumps
    std::map<std::string, nlohmann::json> dumps_;
    double owed_ = 0;
    bool allowMissing_ = false;
};

// A script planned on the game clock: at(t, commands) advances to t, then
// runs the commands (one a line; a tap spends one frame, a drag its length).
// `dump NAME` works as in Session::play.
class Plan {
  public:
    Plan& at(Time t, const std::string& commands);
    Time now() const { return frames(static_cast<double>(frame_)); }
    const std::string& text() const { return text_; }
    // The text planned since the last take(), for a Session that plays on
    // (the plan's clock keeps running).
    std::string take() { return std::exchange(text_, {}); }

  private:
    long frame_ = 0;
    std::string text_;
};

}  // namespace accept
