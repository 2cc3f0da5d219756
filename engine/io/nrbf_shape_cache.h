// What a binder's writes work out from the bound types alone (class layouts, the shapes of
// collections with their long generic type names), kept for the binder's life so that every
// save after the first reuses it. Safe to share between threads that save at once.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

namespace glow::nrbf {

class ShapeCache {
 public:
  ShapeCache() = default;
  // A copy may be bound to other types: it works its shapes out anew.
  ShapeCache(const ShapeCache&) {}
  ShapeCache& operator=(const ShapeCache&) {
    Clear();
    return *this;
  }

  // The shape kept under `key`, or null.
  const void* Find(const void* key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = shapes_.find(key);
    return found == shapes_.end() ? nullptr : found->second.get();
  }
  // Keeps `shape` under `key` unless another thread was first; returns the one kept.
  const void* Add(const void* key, std::shared_ptr<const void> shape) {
    std::lock_guard<std::mutex> lock(mutex_);
    return shapes_.try_emplace(key, std::move(shape)).first->second.get();
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    shapes_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<const void*, std::shared_ptr<const void>> shapes_;
};

}  // namespace glow::nrbf
