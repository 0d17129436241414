// A typed view of the game's dump (the JSON `Harness::dump()` writes), for
// acceptance runs.
//
//   Dump d = run.dump("menu");                // see Play.h
//   Node play = d.image("MS_play-button.png"); // fails the test when absent
//   EXPECT_THAT(play, At(411, 305));
//   EXPECT_THAT(play, Has({{"scaleX", 1.1}, {"actions", 1}, {"visible", true}}));
//   EXPECT_EQ(d.audio().timeOf("file", "sparkle.mp3"), seconds(9) + frames(6));
//   EXPECT_EQ(d.host().between(t, t + frames(1)).methods(), (Strings{"hide_banner", "showAd"}));
//
// Every lookup that finds nothing (a node, a timeline entry, a global, a
// store key) records a failure naming what was asked for and in which dump,
// and hands back an empty value whose reads are NaN, "" or false, so the run
// goes on and reports everything else too. Nodes print as their type and
// class or image with their main fields, so a failed check names the node and
// shows the value it had.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace accept {

using Strings = std::vector<std::string>;

// A moment or a length on the game clock. The clock moves in frames of 1/60 s
// and the dump keeps four decimals, so times equal to the millisecond are
// the same frame.
struct Time {
    double s = 0;

    static Time none();
    bool known() const;
    // The frame this moment falls in (rounded).
    long frame() const;

    friend Time operator+(Time a, Time b) { return {a.s + b.s}; }
    friend Time operator-(Time a, Time b) { return {a.s - b.s}; }
    friend Time operator*(Time a, double k) { return {a.s * k}; }
    friend bool operator==(Time a, Time b);
    friend bool operator!=(Time a, Time b) { return !(a == b); }
    friend bool operator<(Time a, Time b) { return a.s < b.s && a != b; }
    friend bool operator>(Time a, Time b) { return b < a; }
    friend bool operator<=(Time a, Time b) { return !(b < a); }
    friend bool operator>=(Time a, Time b) { return !(a < b); }
};
inline Time seconds(double s) {
    return {s};
}
inline Time frames(double n) {
    return {n / 60.0};
}
void PrintTo(Time t, std::ostream* os);

// `t` within `tolerance` of `want`.
testing::Matcher<Time> Within(Time want, Time tolerance);

// One entry of the audio or host timeline.
struct Entry {
    Time t;
    const nlohmann::json* j = nullptr;
    std::shared_ptr<const nlohmann::json> root;  // keeps `j` alive
    // A field as text ("" when absent): op, file, method, id, loop...
    std::string str(const std::string& key) const;
    bool has(const std::string& key) const;
};
void PrintTo(const Entry& e, std::ostream* os);

// The audio or host calls, in order, with their times.
class Timeline {
  public:
    Timeline() = default;
    Timeline(std::shared_ptr<const nlohmann::json> root, std::vector<Entry> entries,
             std::string label);

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // An entry by index (fails and is empty past the end).
    Entry operator[](size_t i) const;
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    // Entries with t in [from, to] (to the millisecond).
    Timeline from(Time t) const;
    Timeline to(Time t) const;
    Timeline between(Time from, Time to) const;
    // Entries whose `key` reads `value`.
    Timeline where(const std::string& key, const std::string& value) const;

    // One field of every entry that has it: ops(), files(), methods().
    Strings values(const std::string& key) const;
    Strings ops() const { return values("op"); }
    Strings files() const { return values("file"); }
    Strings methods() const { return values("method"); }
    std::vector<Time> times() const;
    // The volumes set, the near-silent one (the smallest positive float,
    // however it prints) as "quiet".
    Strings volumes() const;

    // The time of the nth (0-based) entry whose `key` reads `value`; fails
    // (and is Time::none()) when there is none.
    Time timeOf(const std::string& key, const std::string& value, int nth = 0) const;
    size_t count(const std::string& key, const std::string& value) const;
    bool has(const std::string& key, const std::string& value) const;

  private:
    std::shared_ptr<const nlohmann::json> root_;  // keeps the entries alive
    std::vector<Entry> entries_;
    std::string label_;  // "audio of menu"
};

// The world box in design-frame units.
struct Box {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double midX() const { return (minX + maxX) / 2; }
    double midY() const { return (minY + maxY) / 2; }
    double width() const { return maxX - minX; }
    double height() const { return maxY - minY; }
    bool contains(double x, double y) const;
};
void PrintTo(const Box& b, std::ostream* os);

class Node {
  public:
    Node() = default;  // not found
    bool found() const { return j_ != nullptr; }

    std::string type() const;
    std::string cls() const;  // the game class, "" when none
    std::string image() const;
    // How the node is named in messages: `Sprite "RMV_Box.png" in menu`.
    std::string name() const;

    double x() const { return num("x"); }
    double y() const { return num("y"); }
    double width() const { return num("width"); }
    double height() const { return num("height"); }
    double scaleX() const { return num("scaleX"); }
    double scaleY() const { return num("scaleY"); }
    double rotation() const { return num("rotation"); }
    int opacity() const { return static_cast<int>(num("opacity")); }
    bool visible() const { return flag("visible"); }
    int tag() const { return static_cast<int>(num("tag")); }
    int z() const { return static_cast<int>(num("z")); }
    int actions() const { return static_cast<int>(num("actions")); }
    std::string text() const { return str("text"); }
    double percent() const { return num("percent"); }
    bool emitting() const { return flag("emitting"); }
    std::string file() const { return str("file"); }
    Box box() const;
    // Where a finger taps it: its box's centre (fails when the box has no area).
    std::string tapPoint() const;

    // Any field; NaN, "" or false when absent.
    bool has(const std::string& key) const;
    double num(const std::string& key) const;
    std::string str(const std::string& key) const;
    bool flag(const std::string& key) const;
    const nlohmann::json& json() const;

    Node parent() const;
    std::vector<Node> children() const;
    // Lookups in this node's subtree (itself included), depth first in dump
    // order; each fails when nothing matches.
    Node image(const std::string& image, int nth = 0) const;
    Node byClass(const std::string& cls, int nth = 0) const;
    Node find(const std::string& key, const nlohmann::json& value, int nth = 0) const;
    std::vector<Node> all(const std::string& key, const nlohmann::json& value) const;
    size_t count(const std::string& key, const nlohmann::json& value) const;

  private:
    friend class Dump;
    Node(std::shared_ptr<const nlohmann::json> root, std::vector<const nlohmann::json*> chain,
         std::string stage);
    std::shared_ptr<const nlohmann::json> root_;
    std::vector<const nlohmann::json*> chain_;  // from the tree's root to this node
    const nlohmann::json* j_ = nullptr;
    std::string stage_;
    std::string missing_;  // what was looked for, when not found
};
void PrintTo(const Node& n, std::ostream* os);

class Dump {
  public:
    Dump() = default;
    // `stage` names this dump in failure messages. A dump that lists missing
    // assets fails the test unless `allowMissingAssets`.
    Dump(nlohmann::json j, std::string stage, bool allowMissingAssets = false);

    const std::string& stage() const { return stage_; }
    Time time() const;
    std::string scene() const;
    const nlohmann::json& json() const { return *j_; }

    // A global or store key; fails (and is null) when absent.
    const nlohmann::json& global(const std::string& name) const;
    const nlohmann::json& store(const std::string& key) const;
    bool hasStore(const std::string& key) const;
    int level() const;  // globals.whichLevel

    Timeline audio() const;
    Timeline host() const;
    Strings log() const;
    bool hasLog(const std::string& line) const;
    // The log lines that match the regular expression whole.
    Strings logMatching(const std::string& regex) const;
    Strings missingAssets() const;

    Node tree() const;
    // Lookups over the whole tree (see Node).
    Node image(const std::string& image, int nth = 0) const { return tree().image(image, nth); }
    Node byClass(const std::string& cls, int nth = 0) const { return tree().byClass(cls, nth); }
    Node find(const std::string& key, const nlohmann::json& value, int nth = 0) const {
        return tree().find(key, value, nth);
    }
    std::vector<Node> all(const std::string& key, const nlohmann::json& value) const {
        return tree().all(key, value);
    }
    size_t count(const std::string& key, const nlohmann::json& value) const {
        return tree().count(key, value);
    }

  private:
    std::shared_ptr<const nlohmann::json> j_;
    std::string stage_;
};

// --- matchers on nodes ---------------------------------------------------------

// Wanted field values; numbers compare to 1e-3, booleans as themselves,
// strings exactly. Every field that differs is listed with what it had.
struct FieldWant {
    std::string key;
    nlohmann::json want;
};
testing::Matcher<const Node&> Has(std::vector<FieldWant> fields);
// The node's position (to 1e-3).
testing::Matcher<const Node&> At(double x, double y);
// The node runs exactly one action and is scaled to within [min, max].
testing::Matcher<const Node&> Pulsing(double min, double max = 1e9);

}  // namespace accept
