#pragma once
// Weak handles to scene objects and components. A Ref reads as none once its target is
// destroyed, so behaviours can keep references across frames without dangling.
#include <cstdint>
#include <utility>

namespace glow {

// Shared between an object and every Ref to it; outlives the object while Refs remain.
// Single-threaded by design: the whole scene lives on the main thread.
struct LifeToken {
  int32_t refs = 1;
  bool alive = true;
  static LifeToken* Make() { return new LifeToken; }
  void Retain() { ++refs; }
  void Release() {
    if (--refs == 0) delete this;
  }
};

// Base of everything a Ref can point at.
class Tracked {
 public:
  Tracked() : life_(LifeToken::Make()) {}
  Tracked(const Tracked&) : life_(LifeToken::Make()) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() {
    life_->alive = false;
    life_->Release();
  }
  LifeToken* life() const { return life_; }

 private:
  LifeToken* life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  Ref(const Ref& o) : ptr_(o.ptr_), life_(o.life_) { if (life_) life_->Retain(); }
  Ref(Ref&& o) noexcept : ptr_(std::exchange(o.ptr_, nullptr)), life_(std::exchange(o.life_, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
  ~Ref() { if (life_) life_->Release(); }
  Ref& operator=(const Ref& o) {
    if (this != &o) { Ref tmp(o); Swap(tmp); }
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept { Ref tmp(std::move(o)); Swap(tmp); return *this; }
  Ref& operator=(T* p) { Reset(p); return *this; }

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  void Reset(T* p) {
    if (life_) life_->Release();
    ptr_ = p;
    life_ = p ? p->life() : nullptr;
    if (life_) life_->Retain();
  }
  void Swap(Ref& o) { std::swap(ptr_, o.ptr_); std::swap(life_, o.life_); }
  T* ptr_ = nullptr;
  LifeToken* life_ = nullptr;
};

}  // namespace glow
