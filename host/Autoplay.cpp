#include "host/Autoplay.h"

// The player is written as plain sequential play ("tap this, wait for
// that") in coroutines: a wait for the next frame suspends it, and the host's
// beforeFrame() resumes it, so one body of play serves every host. Awaited
// coroutines are run by a small stack here rather than by symmetric
// transfer, which needs tail calls that WebAssembly builds do not have.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#if defined(__clang__) && __has_warning("-Wdeprecated-experimental-coroutine")
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <utility>
#include <vector>

#include "app/LevelScreen.h"
#include "app/MainScreen.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/run/Director.h"
#include "engine/run/EventDispatcher.h"
#include "frame/LevelScene.h"
#include "frame/SceneTable.h"
#include "host/Harness.h"
#include "host/SessionRecorder.h"
#include "host/SpaTools.h"
#include "scenes/dressup/DressupScene.h"
#include "scenes/painting/HaldiScene.h"
#include "scenes/painting/MehandiScene.h"
#include "scenes/spa/SpaScene.h"
#include "scenes/story/BaratSwagat.h"
#include "scenes/story/CarView.h"
#include "scenes/story/CardView.h"
#include "scenes/story/View4_MemoryGame.h"

namespace {

using eng::Vec2;

// --- Coroutines ----------------------------------------------------------------

std::vector<coro::coroutine_handle<>>* gStack = nullptr;  // the runner resuming now
bool* gFrameWanted = nullptr;

struct Task {
    struct promise_type {
        Task get_return_object() {
            return Task(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    explicit Task(coro::coroutine_handle<promise_type> h) : h(h) {}
    Task(Task&& o) noexcept : h(std::exchange(o.h, {})) {}
    Task& operator=(Task&&) = delete;
    ~Task() {
        if (h) h.destroy();
    }
    // Awaiting a task runs it next, on top of the awaiting one.
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<>) const { gStack->push_back(h); }
    void await_resume() const noexcept {}

    coro::coroutine_handle<promise_type> h;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<>) const noexcept { *gFrameWanted = true; }
    void await_resume() const noexcept {}
};

// --- What the player sees ----------------------------------------------------------

Vec2 centre(const eng::Node* n) {
    eng::Rect r = n->getWorldBoundingBox();
    return {r.midX(), r.midY()};
}

eng::Node* findImage(eng::Node* n, const std::string& image, int& nth) {
    if (auto* s = dynamic_cast<eng::Sprite*>(n); s && s->getTexture() == image && nth-- == 0)
        return s;
    for (eng::Node* c : n->drawOrder())
        if (eng::Node* f = findImage(c, image, nth)) return f;
    return nullptr;
}

int countParticles(const eng::Node* n, const std::string& file) {
    int c = 0;
    if (auto* p = dynamic_cast<const eng::ParticleSystem*>(n); p && p->getFile() == file) ++c;
    for (const eng::Node* k : n->getChildren())
        c += countParticles(k, file);
    return c;
}

bool anyEmitting(const eng::Node* n, const std::string& file) {
    if (auto* p = dynamic_cast<const eng::ParticleSystem*>(n);
        p && p->getFile() == file && p->isEmitting())
        return true;
    for (const eng::Node* k : n->getChildren())
        if (anyEmitting(k, file)) return true;
    return false;
}

// A switch lands within a leave sequence's 7 s plus any fade.
constexpr double kSwitch = 9.5;

}  // namespace

// --- The player ------------------------------------------------------------------

struct Autoplay::Impl {
    explicit Impl(Finger& f) : finger_(f), main_(play()) { stack_.push_back(main_.h); }

    void beforeFrame() {
        if (finished_ || stuck_) return;
        auto* stack = std::exchange(gStack, &stack_);
        auto* wanted = std::exchange(gFrameWanted, &frameWanted_);
        frameWanted_ = false;
        while (!stack_.empty() && !frameWanted_ && !stuck_) {
            coro::coroutine_handle<> h = stack_.back();
            if (h.done()) {
                stack_.pop_back();
                continue;
            }
            h.resume();
        }
        gStack = stack;
        gFrameWanted = wanted;
        if (stack_.empty() && !stuck_) finished_ = true;
    }

    // --- Looking ---------------------------------------------------------------

    static eng::Director& director() { return eng::Director::instance(); }
    static eng::Scene* running() { return director().getCurrentScene(); }
    static double now() { return director().getTime(); }

    template <class T>
    static T* layer() {
        if (!running()) return nullptr;
        for (eng::Node* c : running()->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    static eng::Node* firstLayer() {
        if (!running() || running()->getChildren().empty()) return nullptr;
        return running()->getChildren().front();
    }
    static LevelScene* level() { return layer<LevelScene>(); }
    static eng::Node* image(const std::string& name, int nth = 0) {
        return running() ? findImage(running(), name, nth) : nullptr;
    }
    static int celebrations() {
        return running() ? countParticles(running(), "flowerFall_Main1.plist") : 0;
    }
    // The ring exchange lets its own flowers fall instead of the shared
    // celebration.
    static bool celebrated(int before) {
        return celebrations() > before ||
               (running() && anyEmitting(running(), "flowerFall_Main.plist"));
    }

    // The class of the scene on screen once any fade into it is over ("" while
    // fading), so that no touch goes to a scene that cannot take it yet.
    static std::string settledScene() {
        return director().isInTransition() ? "" : sceneClassName(director().getRunningScene());
    }
    // The level scene's own listener is on, and so is input as a whole (some
    // scenes switch all of it off for a while).
    static bool inputLive() {
        LevelScene* l = level();
        return l && l->touchListener() && l->touchListener()->isEnabled() &&
               director().events().isEnabled();
    }
    // The frame's next button: the layer's "setting_next.png" standing at its
    // row's spot (scenes have other arrows with the same picture).
    static eng::Sprite* nextButton() {
        LevelScene* l = level();
        if (!l) return nullptr;
        const Vec2 at = l->row().next.at(l->tallOffset());
        for (eng::Node* c : l->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(c);
                s && s->getTexture() == "setting_next.png" && s->getPosition() == at)
                return s;
        return nullptr;
    }
    // Revealed: scenes either grow it from scale 0 or light a transparent one.
    static bool nextShown() {
        const eng::Sprite* n = nextButton();
        return n && n->isVisible() && n->getOpacity() == 255 && n->getScale() > 0.5f;
    }

    // --- Touching ----------------------------------------------------------------

    // The finger plays on `space` (layer coordinates, where the scenes place
    // their nodes) and touches in design units, so a level layer's vertical
    // squeeze is taken care of here.
    void on(eng::Node* space) { space_ = space; }
    Vec2 frame(Vec2 p) const { return space_->convertToWorldSpace(p); }
    Vec2 layerOf(const eng::Node* n) const { return space_->convertToNodeSpace(centre(n)); }

    void down(Vec2 p) {
        finger_at_ = p;
        finger_.down(frame(p));
    }
    void downOn(const eng::Node* n) { down(layerOf(n)); }
    void move(Vec2 p) {
        finger_at_ = p;
        finger_.move(frame(p));
    }
    void up() { finger_.up(frame(finger_at_)); }
    Vec2 fingerAt() const { return finger_at_; }
    // Moves the held finger to `to` in steps of at most `step` layer units,
    // all within the frame; stops early (false) once `stop` holds.
    bool walk(Vec2 to, float step = 4.0f, const std::function<bool()>& stop = {}) {
        const float d = finger_at_.distance(to);
        const int n = std::max(1, static_cast<int>(std::ceil(d / step)));
        const Vec2 from = finger_at_;
        for (int i = 1; i <= n; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
            if (stop && stop()) return false;
        }
        return true;
    }

    // --- Waiting ------------------------------------------------------------------

    void fail(const std::string& what) {
        if (stuck_) return;
        stuck_ = true;
        const std::string s = scene_.empty() ? sceneClassName(running()) : scene_;
        error_ = "stuck in " + (s.empty() ? std::string("no scene") : s) + ": " + what;
    }
    static long framesOf(double seconds) {
        return std::lround(seconds / director().getAnimationInterval());
    }
    Task advance(double seconds) {
        for (long i = framesOf(seconds); i > 0; --i)
            co_await NextFrame{};
    }
    // Runs frame by frame until `done` holds; stuck after `limit` seconds.
    // Whatever a co_await's own line creates must be trivially destroyed (a
    // closure of pointers, a C string): g++ 12 mishandles other temporaries
    // that live across the suspension.
    template <class F>
    Task need(F done, double limit, const char* what) {
        const double until = now() + limit;
        while (!done()) {
            if (now() >= until || director().hasEnded()) {
                fail(what);
                co_return;
            }
            co_await NextFrame{};
        }
    }
    Task arrive(const char* className, double limit) {
        co_await need([className] { return settledScene() == className; }, limit,
                      "never reached the next scene");
    }
    Task waitForInput(double limit = 8) {
        co_await need([] { return inputLive(); }, limit, "input never came on");
    }
    // Down, one frame, up at the node's centre (a design point).
    Task tap(const eng::Node* n, double settle = 0) {
        if (!n) {
            fail("nothing to tap");
            co_return;
        }
        const Vec2 at = centre(n);
        finger_.down(at);
        co_await NextFrame{};
        finger_.up(at);
        co_await advance(settle);
    }
    // A tap at a point of the finger's layer.
    Task tapAt(Vec2 p, double settle = 0) {
        finger_at_ = p;
        finger_.down(frame(p));
        co_await NextFrame{};
        finger_.up(frame(p));
        co_await advance(settle);
    }

    // --- The game ---------------------------------------------------------------

    Task play();
    Task playLevel(int chainIndex);

    Task findEveryPair();
    Task watchToTheEnd();
    Task decorateTheCard();
    Task decorateTheCar();
    Task welcomeTheBaraat();
    Task signTheCertificate();
    Task spendTheEvening();
    Task spaTheFace();
    Task rubTheHaldi();
    Task applyTheMehandi();
    Task dressEveryCategory();
    Task turn(const PagedStrip& strip, int page, double wait);
    Task choose(DressupScene* s, int category);

    Finger& finger_;
    std::vector<coro::coroutine_handle<>> stack_;
    bool frameWanted_ = false;
    bool finished_ = false;
    bool stuck_ = false;
    std::string error_;
    std::string scene_;
    eng::Node* space_ = nullptr;
    Vec2 finger_at_;
    std::function<void(const std::string&)>* onArrived_ = nullptr;
    std::function<void(const std::string&)>* onSolved_ = nullptr;
    Task main_;  // last: it starts once everything above is set
};

namespace {

enum class Way {
    Next,      // the next button
    ByItself,  // the scene moves on when solved
    End,       // the last scene: no way on
};

struct Level {
    const char* scene;
    Task (Autoplay::Impl::*solve)();
    Way way = Way::Next;
};

using P = Autoplay::Impl;
const Level kChain[] = {
    {"View4_MemoryGame", &P::findEveryPair, Way::ByItself},
    {"RingExchange", &P::watchToTheEnd},
    {"CallView", &P::watchToTheEnd},
    {"CardView", &P::decorateTheCard},
    {"MenSpa", &P::spaTheFace},
    {"MenHaldi", &P::rubTheHaldi},
    {"MenDressup", &P::dressEveryCategory},
    {"HandMehandi", &P::applyTheMehandi},
    {"LegMehandi", &P::applyTheMehandi},
    {"SpaView", &P::spaTheFace},
    {"Haldi", &P::rubTheHaldi},
    {"MakeupView", &P::dressEveryCategory},
    {"DressupView", &P::dressEveryCategory},
    {"CarView", &P::decorateTheCar},
    {"BaratSwagat", &P::welcomeTheBaraat},
    {"Nikah", &P::signTheCertificate},
    {"Bidaai", &P::watchToTheEnd},
    {"BedRoom", &P::spendTheEvening, Way::End},
};

int levelNamed(const std::string& scene) {
    for (size_t i = 0; i < std::size(kChain); ++i)
        if (scene == kChain[i].scene) return static_cast<int>(i);
    return -1;
}

}  // namespace

// From wherever the game stands: the splash gives way to the menu, the menu
// leads to the map, the map to its first level, and each level to the next
// until the bedroom's evening is over.
Task Autoplay::Impl::play() {
    for (;;) {
        co_await need([] { return !settledScene().empty(); }, kSwitch, "no scene settled");
        if (stuck_) co_return;
        scene_ = settledScene();
        if (scene_ == "SplashScreen") {
            co_await need([] { return settledScene() != "SplashScreen"; }, 8,
                          "the splash never ended");
        } else if (scene_ == "MainScreen") {
            co_await advance(2.1);  // the menu's listeners come after 2 s
            co_await tap(layer<MainScreen>()->playButton);
            co_await arrive("LevelScreen", kSwitch);
        } else if (scene_ == "LevelScreen") {
            co_await advance(2.1);
            auto* map = layer<LevelScreen>();
            co_await tap(map->cards[0]);
            co_await arrive(kChain[0].scene, kSwitch);
        } else if (const int i = levelNamed(scene_); i >= 0) {
            co_await playLevel(i);
            if (stuck_ || kChain[i].way == Way::End) co_return;
        } else {
            fail("no way to play it");
            co_return;
        }
        if (stuck_) co_return;
    }
}

Task Autoplay::Impl::playLevel(int chainIndex) {
    const Level& l = kChain[chainIndex];
    const std::string scene = l.scene;
    co_await waitForInput();
    if (stuck_) co_return;
    if (*onArrived_) (*onArrived_)(scene);
    const int before = celebrations();
    co_await (this->*l.solve)();
    if (stuck_) co_return;
    if (!celebrated(before)) {
        fail("no celebration");
        co_return;
    }
    if (*onSolved_) (*onSolved_)(scene);
    if (l.way == Way::End) co_return;
    const SceneRow* row = sceneRow(scene);
    const char* next = row && row->nextScene ? row->nextScene : "";
    if (l.way == Way::Next) {
        co_await need([] { return nextShown(); }, 3, "no next button");
        co_await waitForInput();
        if (stuck_) co_return;
        co_await tap(nextButton());
    }
    co_await arrive(next, kSwitch);
}

// --- Story scenes ---------------------------------------------------------------

// Pairs are found from the opening show, where every ring is in view: each
// box's tag names the ring it hides.
Task Autoplay::Impl::findEveryPair() {
    auto* game = layer<View4_MemoryGame>();
    eng::Node* board = image("RMV_BG.png");
    if (!game || !board) {
        fail("no board");
        co_return;
    }
    const int before = celebrations();
    std::vector<bool> found(View4_MemoryGame::kCards + 1, false);
    for (int a = 1; a <= View4_MemoryGame::kCards; ++a) {
        if (found[a]) continue;
        int b = a + 1;
        while (b <= View4_MemoryGame::kCards && game->box(b)->getTag() != game->box(a)->getTag())
            ++b;
        if (b > View4_MemoryGame::kCards) {
            fail("box " + std::to_string(a) + " has no partner");
            co_return;
        }
        found[a] = found[b] = true;
        // The board takes nothing while it judges or clears a pair.
        co_await need([board] { return inputLive() && board->getNumberOfRunningActions() == 0; }, 8,
                      "the board never calmed");
        co_await tap(game->box(a), 0.5);
        co_await tap(game->box(b), 0.5);
    }
    co_await need([before] { return celebrations() > before; }, 3, "no celebration");
}

// Scenes that play out by themselves.
Task Autoplay::Impl::watchToTheEnd() {
    co_await need([] { return nextShown(); }, 60, "it never ended");
}

Task Autoplay::Impl::decorateTheCard() {
    auto* card = layer<CardView>();
    if (!card) {
        fail("no card");
        co_return;
    }
    for (int k = 1; k <= CardView::kParts; ++k) {
        const int page = (k - 1) / 2;  // two tools a page
        for (int i = 0; i < 4 && card->strip().page != page; ++i)
            co_await tap(card->strip().page < page ? card->strip().next : card->strip().previous,
                         0.45);
        if (card->strip().page != page) {
            fail("the tools never turned to page " + std::to_string(page));
            co_return;
        }
        co_await tap(card->tool(k), 0.25);
    }
}

Task Autoplay::Impl::decorateTheCar() {
    auto* car = layer<CarView>();
    if (!car) {
        fail("no car");
        co_return;
    }
    co_await tap(car->thumbnail(CarView::kCarPanel), 0.1);
    co_await tap(car->thumbnail(CarView::kDecorationPanel), 0.1);
}

Task Autoplay::Impl::welcomeTheBaraat() {
    auto* b = layer<BaratSwagat>();
    if (!b) {
        fail("no procession");
        co_return;
    }
    on(b);
    // Tools ride 100 above the finger: this puts the scissors on the marker,
    // and the lights over the procession, high enough.
    const Vec2 onMarker{404, 392}, overProcession{401, 450};
    auto toolAt = [b](int k) { return b->panelTool(k)->getPosition(); };

    down(toolAt(BaratSwagat::kRibbonTool));
    move(onMarker);
    co_await advance(0.5);
    up();
    co_await advance(1.0);
    co_await tapAt(toolAt(BaratSwagat::kFlowerTool), 0.6);
    for (int k : {BaratSwagat::kFirstLight, BaratSwagat::kSecondLight}) {
        down(toolAt(k));
        move(overProcession);
        co_await advance(BaratSwagat::kLightHold + 0.1);
        up();
        co_await advance(0.6);
    }
}

// The certificate opens after the questions; each pen is brought down on its
// line and the finger lifted at once.
Task Autoplay::Impl::signTheCertificate() {
    eng::Node* pens[2] = {image("Nikah_Certipen.png", 0), image("Nikah_Certipen.png", 1)};
    eng::Node* lines[2] = {image("Nikah_Sign1.png"), image("Nikah_Sign2.png")};
    for (eng::Node* n : {pens[0], pens[1], lines[0], lines[1]})
        if (!n) {
            fail("no pens or lines");
            co_return;
        }
    eng::Node* certificate = pens[0]->getParent();
    co_await need([certificate] { return certificate->getScaleX() == 1; }, 40,
                  "the certificate never opened");
    on(certificate);
    const int before = celebrations();
    for (int j = 0; j < 2; ++j) {
        co_await waitForInput();
        if (stuck_) co_return;
        const Vec2 line = lines[j]->getPosition();
        down(pens[j]->getPosition());
        move({line.x, line.y + 60});
        up();
        // The pen signs, slides off and parks; touch is blocked meanwhile.
        eng::Node* pen = pens[j];
        co_await need([pen] { return pen->getPosition() == Vec2(100000, 100000) && inputLive(); },
                      8, "a pen never signed");
    }
    co_await need([before] { return celebrations() > before; }, 2, "no celebration");
}

// Milk, the gift, then the chocolate: the evening ends with the curtains.
Task Autoplay::Impl::spendTheEvening() {
    eng::Node* room = firstLayer();
    if (!room) {
        fail("no room");
        co_return;
    }
    on(room);
    auto pointer = [room]() -> eng::Node* {
        for (eng::Node* c : room->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(c);
                s && s->getTexture().rfind("Indication", 0) == 0)
                return s;
        return nullptr;
    };
    const int before = celebrations();
    // The item is dropped where the pointer shows; some ride above the finger.
    const struct {
        const char* item;
        float lift;
        double after;
    } kItems[] = {
        {"Bed_Glass.png", 0, 2.3},  // the milk drains and the glass goes home
        {"Bed_PanelGift.png", 100, 0},
        {"Bed_Chocolate.png", 100, 0},
    };
    for (const auto& it : kItems) {
        co_await waitForInput();
        if (stuck_) co_return;
        if (!image(it.item)) {
            fail(std::string("no ") + it.item);
            co_return;
        }
        downOn(image(it.item));
        if (!pointer()) {
            fail(std::string("no pointer for ") + it.item);
            co_return;
        }
        const Vec2 target = pointer()->getPosition();
        move({target.x, target.y - it.lift});
        up();
        co_await advance(it.after);
    }
    co_await need([before] { return celebrations() > before; }, 3, "no celebration");
    co_await advance(0.3);  // the curtains close
}

// --- Spa (both) ---------------------------------------------------------------

namespace {

// One face, page by page, with the tools each page offers.
class Face {
  public:
    Face(P& p, SpaScene* s) : p_(p), s_(s) { p_.on(s_); }

    Task solve() {
        for (int page = 0; page < static_cast<int>(s_->look().pages.size()); ++page) {
            co_await playPage(page);
            if (p_.stuck_) co_return;
        }
    }

  private:
    // From the finger to the point of the held tool that does the work.
    Vec2 workOffset(int slot) const {
        return spa_tools::workOffset(s_, slot, s_->look().tweezerTip);
    }
    Task settle() { co_await p_.advance(1.1); }  // past any touch-off
    bool handEmpty() const { return s_->currentTool() == -1; }
    void press(int slot) { p_.downOn(s_->icon(slot)); }
    bool overDrops(int slot) {
        auto empty = [this] { return handEmpty(); };
        for (int i = 0; i < kSpaDrops; ++i)
            if (!p_.walk(s_->drop(i)->getPosition() - workOffset(slot), 4.0f, empty)) return false;
        return p_.walk(p_.fingerAt() + Vec2{3, 0}, 4.0f, empty);
    }
    Task brush(int slot) {
        press(slot);
        overDrops(slot);
        p_.up();
        co_await settle();
    }
    // Sprayers and towels finish at the move after the last drop.
    Task wipe(int slot) {
        press(slot);
        if (overDrops(slot))
            for (int i = 0; i < 3 && !handEmpty(); ++i)
                p_.walk(p_.fingerAt() + Vec2{3, 0});
        p_.up();
        co_await settle();
    }
    Task holdOverFace(int slot, double seconds) {
        press(slot);
        p_.move(s_->drop(12)->getPosition() - workOffset(slot));
        co_await p_.advance(seconds);
        p_.up();
        co_await settle();
    }
    // Hops from hair to hair; a hop may land on an earlier hair too.
    Task pluck() {
        press(8);
        for (int pass = 0; pass < 4 && !handEmpty(); ++pass) {
            for (int i = 0; i < s_->hairCount() && !handEmpty(); ++i) {
                eng::Sprite* hair = s_->hair(i);
                if (hair->getOpacity() != 255) continue;
                eng::Rect r = hair->getBoundingBox();
                p_.move(Vec2{r.midX(), r.midY()} - workOffset(8));
                co_await p_.advance(0.25);  // the pinch keeps the tweezer busy
            }
        }
        p_.up();
        co_await settle();
    }
    Task slices() {
        for (int i = 0; i < 2; ++i) {
            press(12 + i);
            p_.move(s_->darkPatch(i)->getPosition() - workOffset(12 + i));
            p_.up();
            co_await p_.advance(0.1);
        }
        co_await settle();
    }
    // The last sprayer rinses where the third mask sits.
    Task rinse() {
        press(14);
        p_.move(s_->mask(2)->getPosition());
        p_.up();
        co_await settle();
    }
    Task quickTowel() {
        press(15);
        p_.move(p_.fingerAt() + Vec2{0, 200});
        p_.up();
        co_await settle();
    }
    Task toPage(int page) {
        for (int i = 0; i < 8 && s_->page() != page; ++i) {
            co_await p_.tap(s_->nextArrow());
            co_await settle();
        }
        if (s_->page() != page) p_.fail("the tools never turned to page " + std::to_string(page));
    }
    Task playPage(int page) {
        co_await toPage(page);
        if (p_.stuck_) co_return;
        const std::vector<int>& icons = s_->look().pages.at(page).icons;
        switch (icons[0]) {
            case 0:
            case 3:
            case 9:
                co_await brush(icons[0]);
                co_await wipe(icons[1]);
                co_await wipe(icons[2]);
                break;
            case 6:
                co_await holdOverFace(6, 1.1);
                co_await pluck();
                break;
            case 12:
                co_await slices();
                co_await rinse();
                co_await quickTowel();
                break;
            case 16:
                co_await holdOverFace(16, 2.1);
                co_await holdOverFace(17, 2.1);
                break;
            default:
                p_.fail("a page starting with tool " + std::to_string(icons[0]));
        }
    }

    P& p_;
    SpaScene* s_;
};

}  // namespace

Task Autoplay::Impl::spaTheFace() {
    auto* s = layer<SpaScene>();
    if (!s) {
        fail("no face");
        co_return;
    }
    Face face(*this, s);
    co_await face.solve();
}

// --- Painting scenes --------------------------------------------------------------

// One unbroken stroke from the bowl with the leaf's tip over every marker.
Task Autoplay::Impl::rubTheHaldi() {
    auto* s = layer<HaldiScene>();
    if (!s) {
        fail("no bowl");
        co_return;
    }
    on(s);
    down(s->bowl()->getPosition());
    const Vec2 tip = s->leafOffset();
    for (eng::Sprite* m : s->markers().sprites())
        walk(m->getPosition() - tip);
    walk(fingerAt() + Vec2{3, 0});  // the last stamp box onto the last marker
    up();
    co_return;
}

// Design, wash, dryer, yellow light, nail colour.
Task Autoplay::Impl::applyTheMehandi() {
    using Tool = MehandiScene::Tool;
    auto* s = layer<MehandiScene>();
    if (!s) {
        fail("no hand");
        co_return;
    }
    on(s);
    auto inWindow = [](Vec2 v) { return Vec2{std::clamp(v.x, 1.0f, 766.0f), v.y}; };

    // The applicator comes with the first (open) design ready.
    co_await tap(s->toolFrame(Tool::Applicator), 0.6);
    down(s->heldTool(Tool::Applicator)->getPosition());
    const Vec2 grip{25, 200};  // finger from the paste point
    for (eng::Sprite* m : s->markers().sprites())
        walk(inWindow(m->getPosition() + grip));
    walk(fingerAt() + Vec2{3, 0});
    up();
    co_await advance(1.1);
    if (s->markerCount() != kMehandiPoints) {
        fail("the design is not finished");
        co_return;
    }

    downOn(s->toolFrame(Tool::Water));
    for (int k = 0; k < 121; ++k)
        move({k % 2 ? 384.0f : 392.0f, 300});
    up();
    co_await advance(0.5);

    downOn(s->toolFrame(Tool::Dryer));
    for (eng::Sprite* d : s->drops())
        if (!walk(inWindow(d->getPosition() - Vec2{0, 70}), 8.0f,
                  [s] { return s->driedFlag() == 1; }))
            break;
    up();
    if (s->driedFlag() != 1) {
        fail("the hand never dried");
        co_return;
    }

    for (int i = 0; i < 3 && s->toolPage() < 1; ++i)
        co_await tap(s->toolNext(), 0.5);
    downOn(s->toolFrame(Tool::YellowLight));
    walk(s->markers().sprites()[0]->getPosition() - Vec2{0, 100}, 20.0f);
    co_await advance(s->look().yellowLightHold + 0.1);
    up();

    co_await tap(s->toolFrame(Tool::NailColour), 0.6);
    co_await tap(s->nailPanel().frames[0], 0.5);
}

// --- Dress-up scenes --------------------------------------------------------------

namespace {
constexpr double kBounce = 0.45;    // a tap bounce
constexpr double kItemGrow = 0.85;  // a side page's items
constexpr double kSlideIn = 1.05;   // a panel, with its touch hold
constexpr double kSlideOut = 0.55;
}  // namespace

Task Autoplay::Impl::turn(const PagedStrip& strip, int page, double wait) {
    for (int i = 0; i < 10 && strip.page != page; ++i)
        co_await tap(strip.page < page ? strip.next : strip.previous, wait);
    if (strip.page != page) fail("the strip never turned to page " + std::to_string(page));
}

Task Autoplay::Impl::choose(DressupScene* s, int category) {
    if (s->look().panelsTakeTurns && s->bottomLayer()->getPositionX() != 0)
        co_await tap(s->closeButton(), kSlideOut);
    if (s->look().bottomPaged)
        co_await turn(s->bottomStrip(), s->category(category)->page, kBounce);
    co_await tap(s->thumbnail(category), std::max(kSlideIn, kItemGrow));
}

// Every category gets its first item that needs no video.
Task Autoplay::Impl::dressEveryCategory() {
    auto* s = layer<DressupScene>();
    if (!s) {
        fail("no one to dress");
        co_return;
    }
    for (const DressupCategory& c : s->look().categories) {
        if (s->done()) break;
        int n = 1;
        while (n < kItemsPerCategory && s->isLocked(c.number, n))
            ++n;
        if (s->currentCategory() != c.number || s->sideLayer()->getPositionX() != 0)
            co_await choose(s, c.number);
        co_await turn(s->sideStrip(), (n - 1) / 3, kItemGrow);
        if (stuck_) co_return;
        co_await tap(s->item(c.number, n), kBounce);
    }
}

// --- The public face ------------------------------------------------------------

Autoplay::Autoplay(Finger& finger) : impl_(std::make_unique<Impl>(finger)) {
    impl_->onArrived_ = &onArrived;
    impl_->onSolved_ = &onSolved;
}
Autoplay::~Autoplay() = default;

void Autoplay::beforeFrame() {
    impl_->beforeFrame();
}
bool Autoplay::finished() const {
    return impl_->finished_;
}
bool Autoplay::stuck() const {
    return impl_->stuck_;
}
const std::string& Autoplay::error() const {
    return impl_->error_;
}
const std::string& Autoplay::scene() const {
    return impl_->scene_;
}

void HarnessFinger::down(eng::Vec2 p) {
    h_.down(p);
}
void HarnessFinger::move(eng::Vec2 p) {
    h_.move(p);
}
void HarnessFinger::up(eng::Vec2 p) {
    h_.up(p);
}

namespace {
struct RecordedFinger : HarnessFinger {
    RecordedFinger(Harness& h, SessionRecorder* r) : HarnessFinger(h), r(r) {}
    void down(eng::Vec2 p) override {
        if (r) r->point("down", p);
        HarnessFinger::down(p);
    }
    void move(eng::Vec2 p) override {
        if (r) r->point("move", p);
        HarnessFinger::move(p);
    }
    void up(eng::Vec2 p) override {
        if (r) r->point("up", p);
        HarnessFinger::up(p);
    }
    SessionRecorder* r;
};
}  // namespace

bool autoplayHeadless(Harness& h, std::string& error, SessionRecorder* record) {
    RecordedFinger finger(h, record);
    Autoplay player(finger);
    for (;;) {
        player.beforeFrame();
        if (player.finished()) return true;
        if (player.stuck()) {
            error = player.error();
            return false;
        }
        if (h.ended()) {
            error = "stuck in " + player.scene() + ": the game stopped";
            return false;
        }
        h.frame();
        if (record) record->frame();
    }
}
