// Intrusive reference counting for scene-graph objects. A node removed from
// the tree is kept alive until the end of the frame (the autorelease pool),
// so a callback still running on it this frame never touches freed memory.
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refs_; }
    void release();
    // Hands one reference to the pool, which releases it at the end of the frame.
    Ref* autorelease();
    int referenceCount() const { return refs_; }

  private:
    int refs_ = 1;
};

// Releases every object handed to it when drained (once per frame).
class AutoreleasePool {
  public:
    static AutoreleasePool& instance();
    void add(Ref* r) { objects_.push_back(r); }
    void drain();
    size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

// Objects start with one reference owned by the pool; adding to a parent
// retains. So `create` + never adding frees the object at the end of the frame.
template <class T, class... Args>
T* make(Args&&... args) {
    T* t = new T(static_cast<Args&&>(args)...);
    t->autorelease();
    return t;
}

}  // namespace eng
