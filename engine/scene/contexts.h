#pragma once
// What field readers and copiers see of the scene loader and of template copying.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace glow {

class SceneObject;
class Component;
class Tracked;

class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Records a problem with the field being read; the loader names file, object and field.
  virtual void Error(const std::string& message) = 0;
  // Object references are resolved once every object of the file exists. `assign` gets the
  // target (never null) and answers an error message, or an empty string when it took it.
  virtual void Resolve(const nlohmann::json& ref, std::function<std::string(SceneObject*)> assign) = 0;
  // Template fields may name a prefab; the loader checks that it exists.
  virtual bool PrefabExists(const std::string& name) = 0;
  // A field read a second time (a prefab copy overriding it) hands over what it held first:
  // references noted for the first read still resolve into that storage, so it must outlive
  // the resolving.
  void KeepUntilDone(std::shared_ptr<void> replaced) { replaced_.push_back(std::move(replaced)); }

 private:
  std::vector<std::shared_ptr<void>> replaced_;
};

// Maps originals inside a copied tree to their copies, so references stay inside the copy.
class CloneContext {
 public:
  std::unordered_map<const Tracked*, Tracked*> copies;
  template <class T> T* Map(T* original) const {
    if (!original) return nullptr;
    auto it = copies.find(original);
    return it == copies.end() ? original : static_cast<T*>(it->second);
  }
};

}  // namespace glow
