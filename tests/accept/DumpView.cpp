/*
 * Wraps a parsed dump in small value types that tests can query, compare and print. A Dump holds
 * the JSON document in a shared pointer, and the timelines and nodes made from it hold raw
 * pointers into that document plus a share of it, so they stay valid after the Dump is gone. Text
 * goes through asText() and field matching through sameValue(), which keeps messages and
 * comparisons consistent. A failed lookup is reported once, where it happens; the empty Node it
 * returns stays quiet in later lookups, and its missing_ text carries the reason along.
 */
#include "tests/accept/DumpView.h"

#include <cmath>
#include <functional>
#include <iomanip>
#include <limits>
#include <ostream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

namespace accept {

using Json = nlohmann::json;

namespace {

// Stands for an absent number. Comparisons with it are false, so a check such as x > 0 fails on a
// missing field instead of passing by chance.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The accessors return references, so the null value they fall back on must outlive the call.
const Json& nullJson() {
    static const Json n;
    return n;
}

// Strings come back without the JSON quotes that dump() would add, and null reads as "", the same
// as an absent field.
std::string asText(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return v.dump();
}

// Six significant digits, not six decimals: 411.0 prints as 411 and 0.30000000000000004 as 0.3.
std::string fixed(double v) {
    std::ostringstream os;
    os << std::setprecision(6) << v;
    return os.str();
}

// Equal as the dump tells them: numbers to 1e-3 (booleans count as 0 and 1
// against a number), everything else exactly.
bool sameValue(const Json& got, const Json& want) {
    // Each return uses the comma operator to store the number and then yield true.
    auto asNum = [](const Json& v, double& out) {
        if (v.is_number()) return out = v.get<double>(), true;
        if (v.is_boolean()) return out = v.get<bool>() ? 1 : 0, true;
        return false;
    };
    double g = 0, w = 0;
    // The wanted side decides. Wanting 1 accepts true, but wanting true does not accept 1, since
    // that pair falls through to JSON equality.
    if (want.is_number() && asNum(got, g) && asNum(want, w)) return std::fabs(g - w) <= 1e-3;
    return got == want;
}

}  // namespace

// --- Time ------------------------------------------------------------------------

Time Time::none() {
    return {kNaN};
}
bool Time::known() const {
    return !std::isnan(s);
}
long Time::frame() const {
    // Rounding absorbs the dump's four decimals: 0.1667 s times 60 is 10.002, which is frame 10.
    return std::lround(s * 60.0);
}
// Two unknown times are equal here, although NaN differs from itself, so a time can be compared
// with Time::none(). The order operators in the header build on this equality, so times under a
// millisecond apart are neither before nor after each other.
bool operator==(Time a, Time b) {
    if (!a.known() || !b.known()) return !a.known() && !b.known();
    return std::fabs(a.s - b.s) < 0.001;
}
void PrintTo(Time t, std::ostream* os) {
    if (!t.known()) {
        *os << "(no time)";
        return;
    }
    *os << std::fixed << std::setprecision(4) << t.s << std::defaultfloat << " s (frame "
        << fixed(t.s * 60.0) << ")";
}

namespace {
// An unknown time on either side does not match, because the NaN difference fails the comparison.
class WithinMatcher : public testing::MatcherInterface<Time> {
  public:
    WithinMatcher(Time want, Time tol) : want_(want), tol_(tol) {}
    bool MatchAndExplain(Time t, testing::MatchResultListener* l) const override {
        if (t.known()) *l << "off by " << fixed(t.s - want_.s) << " s";
        // The 1e-9 keeps the limit inclusive despite rounding: 1.1 - 1.0 comes out slightly above
        // 0.1 and would otherwise miss a tolerance of 0.1.
        return t.known() && std::fabs(t.s - want_.s) <= tol_.s + 1e-9;
    }
    void DescribeTo(std::ostream* os) const override {
        *os << "within " << fixed(tol_.s) << " s of ";
        PrintTo(want_, os);
    }

  private:
    Time want_, tol_;
};
}  // namespace

testing::Matcher<Time> Within(Time want, Time tolerance) {
    // The matcher takes ownership of the object, so nothing here deletes it.
    return testing::MakeMatcher(new WithinMatcher(want, tolerance));
}

// --- Entry and Timeline -------------------------------------------------------------

std::string Entry::str(const std::string& key) const {
    // A failed index yields an entry with a null j. The key must be checked first as well, since
    // operator[] on a const JSON object requires it to exist.
    if (!j || !j->contains(key)) return "";
    return asText((*j)[key]);
}
bool Entry::has(const std::string& key) const {
    return j && j->contains(key);
}
void PrintTo(const Entry& e, std::ostream* os) {
    *os << (e.j ? e.j->dump() : "(no entry)");
}

Timeline::Timeline(std::shared_ptr<const Json> root, std::vector<Entry> entries, std::string label)
    : root_(std::move(root)), entries_(std::move(entries)), label_(std::move(label)) {}

Entry Timeline::operator[](size_t i) const {
    // ADD_FAILURE() does not stop the test, so an empty entry has to be returned for the caller to
    // go on with.
    if (i < entries_.size()) return entries_[i];
    ADD_FAILURE() << label_ << ": no entry #" << i << " (" << entries_.size() << " of them)";
    return {Time::none(), nullptr, nullptr};
}

// Filters copy the matching entries in order and pass on the document and label, so they can be
// chained. An unknown t drops nothing: >= is the negation of <, which is false for NaN.
Timeline Timeline::from(Time t) const {
    std::vector<Entry> v;
    for (const Entry& e : entries_)
        if (e.t >= t) v.push_back(e);
    return {root_, std::move(v), label_};
}
Timeline Timeline::to(Time t) const {
    std::vector<Entry> v;
    for (const Entry& e : entries_)
        if (e.t <= t) v.push_back(e);
    return {root_, std::move(v), label_};
}
Timeline Timeline::between(Time a, Time b) const {
    return from(a).to(b);
}
Timeline Timeline::where(const std::string& key, const std::string& value) const {
    std::vector<Entry> v;
    // The has() test keeps entries that lack the key from matching a wanted "".
    for (const Entry& e : entries_)
        if (e.has(key) && e.str(key) == value) v.push_back(e);
    return {root_, std::move(v), label_};
}
Strings Timeline::values(const std::string& key) const {
    Strings v;
    for (const Entry& e : entries_)
        if (e.has(key)) v.push_back(e.str(key));
    return v;
}
Strings Timeline::volumes() const {
    Strings v;
    for (const Entry& e : entries_) {
        if (!e.has("volume")) continue;
        const Json& x = (*e.j)["volume"];
        // The smallest positive floats, about 1.4e-45 or 1.2e-38 with full precision, lie far
        // below 1e-30, so either reads as quiet. An exact 0 is excluded and keeps its own text.
        const bool quiet = x.is_number() && x.get<double>() > 0 && x.get<double>() < 1e-30;
        v.push_back(quiet ? "quiet" : asText(x));
    }
    return v;
}

std::vector<Time> Timeline::times() const {
    std::vector<Time> v;
    for (const Entry& e : entries_)
        v.push_back(e.t);
    return v;
}
// nth counts only the matching entries: with files a, b, a, the entry for a with nth 1 is the
// third one.
Time Timeline::timeOf(const std::string& key, const std::string& value, int nth) const {
    Timeline w = where(key, value);
    if (nth >= 0 && static_cast<size_t>(nth) < w.size())
        return w.entries_[static_cast<size_t>(nth)].t;
    ADD_FAILURE() << label_ << ": no entry #" << nth << " with " << key << " \"" << value << "\" ("
                  << w.size() << " of them)";
    return Time::none();
}
size_t Timeline::count(const std::string& key, const std::string& value) const {
    return where(key, value).size();
}
bool Timeline::has(const std::string& key, const std::string& value) const {
    return count(key, value) > 0;
}

// --- Box ------------------------------------------------------------------------

bool Box::contains(double x, double y) const {
    // Edges count as inside. A box without area, or one made of NaN, contains no point.
    return width() > 0 && height() > 0 && x >= minX && x <= maxX && y >= minY && y <= maxY;
}
void PrintTo(const Box& b, std::ostream* os) {
    *os << "[" << fixed(b.minX) << ", " << fixed(b.minY) << ", " << fixed(b.maxX) << ", "
        << fixed(b.maxY) << "]";
}

// --- Node ---------------------------------------------------------------------

Node::Node(std::shared_ptr<const Json> root, std::vector<const Json*> chain, std::string stage)
    : root_(std::move(root)),
      chain_(std::move(chain)),
      j_(chain_.empty() ? nullptr : chain_.back()),
      stage_(std::move(stage)) {}

std::string Node::type() const {
    return str("type");
}
std::string Node::cls() const {
    return str("class");
}
std::string Node::image() const {
    return str("image");
}
std::string Node::name() const {
    // A node that was not found names itself by what was looked for, so messages from later steps
    // still show the first miss.
    if (!j_) return "(" + missing_ + ")";
    std::string n = type();
    if (!cls().empty()) n += " " + cls();
    if (!image().empty()) n += " \"" + image() + "\"";
    // The file is shown only when there is no image.
    if (image().empty() && !file().empty()) n += " \"" + file() + "\"";
    if (has("text")) n += " '" + text() + "'";
    return n + " in " + stage_;
}

bool Node::has(const std::string& key) const {
    return j_ && j_->contains(key);
}
const Json& Node::json() const {
    return j_ ? *j_ : nullJson();
}
// Booleans read as 1 or 0, while text and other kinds read as NaN just like an absent field.
double Node::num(const std::string& key) const {
    if (!has(key)) return kNaN;
    const auto& v = (*j_)[key];
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    return kNaN;
}
std::string Node::str(const std::string& key) const {
    return has(key) ? asText((*j_)[key]) : "";
}
// Stricter than num(): only a JSON true counts, so a field holding the number 1 gives false.
bool Node::flag(const std::string& key) const {
    return has(key) && (*j_)[key].is_boolean() && (*j_)[key].get<bool>();
}

Box Node::box() const {
    // Anything but a four-element array gives a NaN box, which has no width or height and so fails
    // the area test in tapPoint().
    if (!has("world") || !(*j_)["world"].is_array() || (*j_)["world"].size() != 4)
        return {kNaN, kNaN, kNaN, kNaN};
    const auto& w = (*j_)["world"];
    return {w[0].get<double>(), w[1].get<double>(), w[2].get<double>(), w[3].get<double>()};
}

std::string Node::tapPoint() const {
    Box b = box();
    // Written as a negated "greater than" so that NaN sizes land here too; width() <= 0 would let
    // them through.
    if (!(b.width() > 0 && b.height() > 0)) {
        // A missing node was already reported by its lookup, so only an existing one adds a
        // failure.
        if (j_) {
            std::ostringstream os;
            PrintTo(b, &os);
            ADD_FAILURE() << name() << " has no area to tap: " << os.str();
        }
        return "-1 -1";
    }
    // The result is "x y" text: a box from (100, 200) to (140, 260) gives "120 230".
    return fixed(b.midX()) + " " + fixed(b.midY());
}

Node Node::parent() const {
    // A chain of one is the tree's root, which has no parent and is reported. An empty chain is a
    // node that was not found, and stays silent.
    if (chain_.size() < 2) {
        if (j_) ADD_FAILURE() << name() << " has no parent";
        Node n;
        n.missing_ = "parent of " + name();
        return n;
    }
    // JSON values hold no link to their parent, so the parent is reached by dropping the last step
    // of the path from the root.
    auto up = chain_;
    up.pop_back();
    return {root_, std::move(up), stage_};
}

std::vector<Node> Node::children() const {
    std::vector<Node> v;
    if (!has("children")) return v;
    for (const auto& c : (*j_)["children"]) {
        auto chain = chain_;
        // The pointer refers to the element inside the shared document, not to a copy, so it stays
        // valid as long as a node holds root_.
        chain.push_back(&c);
        v.push_back(Node(root_, std::move(chain), stage_));
    }
    return v;
}

// Walks depth first and tests a node before its children, which fixes the order that nth refers to
// in find(). No match gives an empty list without a failure.
std::vector<Node> Node::all(const std::string& key, const nlohmann::json& value) const {
    std::vector<Node> found;
    if (!j_) return found;
    std::vector<const nlohmann::json*> chain = chain_;
    // One path is shared by the whole walk: each child is pushed before its visit and popped after
    // it, and a match copies the path as it stands. std::function lets the lambda call itself by
    // name.
    std::function<void()> walk = [&] {
        const nlohmann::json& n = *chain.back();
        if (n.contains(key) && sameValue(n[key], value))
            found.push_back(Node(root_, chain, stage_));
        if (!n.contains("children")) return;
        for (const auto& c : n["children"]) {
            chain.push_back(&c);
            walk();
            chain.pop_back();
        }
    };
    walk();
    return found;
}

size_t Node::count(const std::string& key, const nlohmann::json& value) const {
    return all(key, value).size();
}

Node Node::find(const std::string& key, const nlohmann::json& value, int nth) const {
    std::vector<Node> v = all(key, value);
    if (nth >= 0 && static_cast<size_t>(nth) < v.size()) return v[static_cast<size_t>(nth)];
    std::string what = "no node #" + std::to_string(nth) + " with " + key + " " + value.dump() +
                       " in " + (j_ ? name() : "(" + missing_ + ")");
    // In a chain such as image("a").image("b") with no "a", only the first lookup fails the test;
    // the second just nests the first's description in its own.
    if (j_) ADD_FAILURE() << what << " (" << v.size() << " of them)";
    Node n;
    n.missing_ = what;
    return n;
}

Node Node::image(const std::string& image, int nth) const {
    return find("image", image, nth);
}
Node Node::byClass(const std::string& cls, int nth) const {
    return find("class", cls, nth);
}

void PrintTo(const Node& n, std::ostream* os) {
    *os << n.name();
    if (!n.found()) return;
    *os << " {";
    const char* keys[] = {"x",       "y",       "scaleX",  "scaleY",   "rotation", "opacity",
                          "visible", "actions", "percent", "emitting", "tag"};
    bool first = true;
    for (const char* k : keys) {
        // Only fields present in the dump are printed, so node kinds with different fields can
        // share one list.
        if (!n.has(k)) continue;
        *os << (first ? "" : ", ") << k << "=" << asText(n.json()[k]);
        first = false;
    }
    if (n.has("world")) {
        *os << ", world=";
        PrintTo(n.box(), os);
    }
    *os << "}";
}

// --- Dump ----------------------------------------------------------------------------

Dump::Dump(nlohmann::json j, std::string stage, bool allowMissingAssets)
    : j_(std::make_shared<const nlohmann::json>(std::move(j))), stage_(std::move(stage)) {
    // Checked at construction, so a dump with missing assets fails even if the test never asks
    // about them.
    if (!allowMissingAssets && !missingAssets().empty())
        ADD_FAILURE() << stage_ << ": missing assets: " << testing::PrintToString(missingAssets());
}

Time Dump::time() const {
    return j_ && j_->contains("time") ? Time{(*j_)["time"].get<double>()} : Time::none();
}
std::string Dump::scene() const {
    return j_ && j_->contains("scene") ? asText((*j_)["scene"]) : "";
}

// Returns a reference into the document, or the static null after recording a failure that names
// both the group and the key.
static const nlohmann::json& member(const std::shared_ptr<const nlohmann::json>& j,
                                    const char* group, const std::string& key,
                                    const std::string& stage) {
    if (j && j->contains(group) && (*j)[group].contains(key)) return (*j)[group][key];
    ADD_FAILURE() << stage << ": no " << group << " key \"" << key << "\"";
    return nullJson();
}

const nlohmann::json& Dump::global(const std::string& name) const {
    return member(j_, "globals", name, stage_);
}
const nlohmann::json& Dump::store(const std::string& key) const {
    return member(j_, "store", key, stage_);
}
bool Dump::hasStore(const std::string& key) const {
    return j_ && j_->contains("store") && (*j_)["store"].contains(key);
}
// A missing key has already failed in global(); the -1 covers that as well as a value that is not
// a number.
int Dump::level() const {
    const auto& v = global("whichLevel");
    return v.is_number() ? v.get<int>() : -1;
}

// An absent list gives an empty timeline without a failure; a later timeOf() or index on it
// reports the miss. An entry without "t" is placed at time 0.
static Timeline timeline(const std::shared_ptr<const nlohmann::json>& j, const char* key,
                         const std::string& stage) {
    std::vector<Entry> v;
    if (j && j->contains(key))
        for (const auto& e : (*j)[key])
            v.push_back({Time{e.value("t", 0.0)}, &e, j});
    return {j, std::move(v), std::string(key) + " of " + stage};
}

Timeline Dump::audio() const {
    return timeline(j_, "audio", stage_);
}
Timeline Dump::host() const {
    return timeline(j_, "host", stage_);
}

Strings Dump::log() const {
    Strings v;
    if (j_ && j_->contains("log"))
        for (const auto& l : (*j_)["log"])
            v.push_back(asText(l));
    return v;
}
bool Dump::hasLog(const std::string& line) const {
    for (const auto& l : log())
        if (l == line) return true;
    return false;
}
Strings Dump::logMatching(const std::string& regex) const {
    std::regex re(regex);
    Strings v;
    for (const auto& l : log())
        if (std::regex_match(l, re)) v.push_back(l);
    return v;
}
Strings Dump::missingAssets() const {
    Strings v;
    if (j_ && j_->contains("missingAssets"))
        for (const auto& a : (*j_)["missingAssets"])
            v.push_back(asText(a));
    return v;
}

// With no tree the failure is recorded here, and lookups made on the returned node add no more of
// their own.
Node Dump::tree() const {
    if (!j_ || !j_->contains("tree")) {
        ADD_FAILURE() << stage_ << ": the dump has no tree";
        Node n;
        n.missing_ = "tree of " + stage_;
        return n;
    }
    // The path starts with the tree itself, which is what makes parent() stop there.
    return Node(j_, {&(*j_)["tree"]}, stage_);
}

// --- matchers ----------------------------------------------------------------------

namespace {

// Goes through every wanted field instead of stopping at the first mismatch. Wanting x=411 and
// y=305 on a node with x 400 and no y explains "x is 400; no y".
class HasMatcher : public testing::MatcherInterface<const Node&> {
  public:
    explicit HasMatcher(std::vector<FieldWant> f) : fields_(std::move(f)) {}
    bool MatchAndExplain(const Node& n, testing::MatchResultListener* l) const override {
        if (!n.found()) return false;
        // Also serves as the separator flag: it is true until the first problem is written, and
        // later ones get a "; " before them.
        bool ok = true;
        for (const auto& f : fields_) {
            if (!n.has(f.key)) {
                *l << (ok ? "" : "; ") << "no " << f.key;
                ok = false;
            } else if (!sameValue(n.json()[f.key], f.want)) {
                *l << (ok ? "" : "; ") << f.key << " is " << asText(n.json()[f.key]);
                ok = false;
            }
        }
        return ok;
    }
    void DescribeTo(std::ostream* os) const override {
        *os << "has";
        for (const auto& f : fields_)
            *os << " " << f.key << "=" << asText(f.want);
    }

  private:
    std::vector<FieldWant> fields_;
};

}  // namespace

testing::Matcher<const Node&> Has(std::vector<FieldWant> fields) {
    return testing::MakeMatcher(new HasMatcher(std::move(fields)));
}

// Built on Has(), so both coordinates get its 1e-3 tolerance and its messages.
testing::Matcher<const Node&> At(double x, double y) {
    return Has({{"x", x}, {"y", y}});
}

// Only scaleX is checked for the range, widened by 1e-3 at both ends: a min of 1.0 accepts 0.9995.
testing::Matcher<const Node&> Pulsing(double min, double max) {
    return testing::AllOf(
        testing::Property("actions", &Node::actions, 1),
        testing::Property("scaleX", &Node::scaleX,
                          testing::AllOf(testing::Ge(min - 1e-3), testing::Le(max + 1e-3))));
}

}  // namespace accept
