/*
 * Turns scene and prefab JSON into objects, gathering faults as text instead of stopping at the
 * first bad object. A Builder walks the document once, gives each file instance its own Scope of
 * ids and sets references aside; ResolveAll assigns them when all objects exist, and only an
 * error-free result goes on to the wiring rules. It all happens inside BeginBuild, so nothing
 * wakes early. InstantiatePrefab ends that build itself, while the functions that load a whole
 * scene or a lone prefab return the scene with the build still open. Parsed prefabs stay in a
 * shared cache until ClearPrefabCache.
 */
#include "engine/scene/scene_loader.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/base/assets.h"
#include "engine/base/project.h"
#include "engine/scene/contexts.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_rules.h"

namespace glow {
using nlohmann::json;
namespace {

// The ids of one file instance: a scene file, or one copy of a prefab inside it.
struct Scope {
  std::string file;
  // The transparent comparison lets Lookup search with a string_view, without building a string
  // for the id part.
  std::map<std::string, SceneObject*, std::less<>> ids;
};

struct PendingRef {
  Scope* scope;
  json ref;
  // Answers an empty string on success, else the reason the target does not fit.
  std::function<std::string(SceneObject*)> assign;
  // Saved when the reference is read, since the builder's current position has moved on by the
  // time it is resolved.
  std::string where;
};

std::string LineAndColumn(const std::string& text, size_t byte) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') { ++line; col = 1; }
    else ++col;
  }
  return fmt::format("line {}, column {}", line, col);
}

// Builds the document like the library's own parser, but keeps where a fault is: a number
// too big for a double (1e400) is reported at its place like a syntax error, never thrown.
struct LocatingParser : nlohmann::detail::json_sax_dom_parser<json> {
  explicit LocatingParser(json& out) : json_sax_dom_parser(out, /*allow_exceptions=*/false) {}
  // This hides the base class's handler rather than overriding it; it is chosen because sax_parse
  // is given a pointer to this type.
  template <class Exception>
  bool parse_error(size_t byte, const std::string& token, const Exception& e) {
    // A syntax error is at the last byte read; a number too big is the whole token before it.
    errorByte = byte;
    // With byte 6 and the token "1e400", five long, errorByte becomes 2, the token's first
    // character counted from 1.
    if constexpr (std::is_same_v<Exception, json::out_of_range>)
      if (byte >= token.size()) errorByte = byte - token.size() + 1;
    reason = e.what();
    return false;
  }
  size_t errorByte = 0;
  std::string reason;
};

// Parses a file into JSON or answers why it could not.
bool ParseFile(const std::string& path, const std::string& text, json& out, std::string& error) {
  LocatingParser parser(out);
  // Comments are allowed in the files, but anything else after the end of the document is an
  // error.
  if (json::sax_parse(text, &parser, json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true))
    return true;
  // The library puts its own position first; keep its reason only.
  std::string what = parser.reason;
  if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
  else if (auto q = what.find("] "); q != std::string::npos) what = what.substr(q + 2);
  // errorByte counts from 1 and LineAndColumn from 0, hence the subtraction; a 0 stays 0 instead
  // of wrapping round.
  error = fmt::format("{}: invalid JSON at {}: {}", path, LineAndColumn(text, parser.errorByte ? parser.errorByte - 1 : 0), what);
  // Drops whatever was parsed before the fault, so the caller never holds half a document.
  out = json();
  return false;
}

struct PrefabCache {
  // Shared ownership lets a build go on using a parsed prefab even if the cache is cleared
  // meanwhile.
  std::unordered_map<std::string, std::shared_ptr<const json>> parsed;
};
PrefabCache& prefabs() {
  static PrefabCache c;
  return c;
}

class Builder : public LoadContext {
 public:
  explicit Builder(Scene& scene) : scene_(scene) {}

  std::vector<std::string> errors;

  Scope* NewScope(std::string file) {
    // Each scope sits in its own allocation, because pending_ and built_ keep pointers to scopes
    // while this vector grows.
    scopes_.push_back(std::make_unique<Scope>());
    scopes_.back()->file = std::move(file);
    return scopes_.back().get();
  }

  // Answers null only when no object could be made. Other faults are recorded and the object is
  // kept, so that one load can report as many as possible; the callers refuse the result if there
  // are errors.
  SceneObject* Build(const json& j, SceneObject* parent, Scope& scope, int depth = 0,
                     const std::string& defaultName = "Object") {
    if (depth > 64) {
      Fail(scope, "objects nest too deeply (more than 64 levels, or a prefab that contains itself)");
      return nullptr;
    }
    if (!j.is_object()) {
      Fail(scope, std::string("an object must be a JSON object, got ") + detail::JsonTypeName(j));
      return nullptr;
    }
    static const char* kKeys[] = {"id", "name", "tag", "layer", "active", "position", "rotation",
                                  "scale", "prefab", "components", "children", "override"};
    SceneObject* o = nullptr;
    if (auto p = j.find("prefab"); p != j.end()) {
      if (!p->is_string()) {
        Fail(scope, "\"prefab\" must be a prefab name");
        return nullptr;
      }
      o = BuildPrefab(p->get<std::string>(), parent, scope, depth);
      if (!o) return nullptr;
    } else {
      // A name that is not a string falls back to the default here and is reported later by
      // ApplyProperties.
      o = scene_.CreateObject(j.is_object() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : defaultName, parent);
    }
    // The root of a prefab copy is entered twice: by the inner Build under the prefab's file, then
    // here under the file that uses it.
    built_.push_back({o, &scope});
    // Set again after the object is made, because building a prefab moves the error position to
    // its own objects.
    objectPath_ = o->path();
    file_ = scope.file;
    for (auto& item : j.items()) {
      const std::string& key = item.key();
      if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return key == k; }) == std::end(kKeys))
        Fail(scope, "unknown key \"" + key + "\"");
    }
    // The id goes into the scope of the file it is written in. A slash is refused because Lookup
    // splits a reference at the first one; on a duplicate the first object keeps the id.
    if (auto id = j.find("id"); id != j.end()) {
      if (!id->is_string() || id->get<std::string>().empty() || id->get<std::string>().find('/') != std::string::npos)
        Fail(scope, "\"id\" must be a non-empty string without '/'");
      else if (!scope.ids.emplace(id->get<std::string>(), o).second)
        Fail(scope, "the id \"" + id->get<std::string>() + "\" is used twice in this file");
    }
    // For a prefab copy this runs after the prefab's own values are in, so the keys written beside
    // "prefab" win over them.
    ApplyProperties(*o, j, scope, depth);
    if (auto ov = j.find("override"); ov != j.end()) {
      if (!j.contains("prefab") || !ov->is_object()) {
        Fail(scope, "\"override\" maps child paths of a prefab to their changes");
      } else {
        for (auto& [childPath, change] : ov->items()) {
          // Paths start below the copy's root: "Arm/Hand" is the Hand under its child Arm.
          SceneObject* child = o->Find(childPath);
          if (!child) {
            Fail(scope, "the prefab has no child \"" + childPath + "\" to override");
            continue;
          }
          objectPath_ = child->path();
          if (!change.is_object() || change.contains("children") || change.contains("prefab") || change.contains("id"))
            Fail(scope, "an override changes name, tag, layer, active, position, rotation, scale or components");
          else
            ApplyProperties(*child, change, scope, depth);
        }
      }
    }
    if (auto kids = j.find("children"); kids != j.end()) {
      if (!kids->is_array()) Fail(scope, "\"children\" must be a list");
      else
        for (auto& child : *kids) Build(child, o, scope, depth + 1);
    }
    return o;
  }

  // Resolves every reference noted while building; the targets all exist by now.
  void ResolveAll() {
    for (auto& p : pending_) {
      SceneObject* target = Lookup(*p.scope, p.ref);
      std::string err;
      if (!target) err = "unresolved reference " + p.ref.dump();
      else err = p.assign(target);
      if (!err.empty()) errors.push_back(p.where + ": " + err);
    }
    pending_.clear();
  }

  // Rules on the wiring of everything built, once its references are resolved.
  void CheckWiring() {
    for (const RuleBreak& b : FindForwardingLoops(BuiltObjects())) Report(b);
  }
  // Rules on the scene as a whole, for a scene file (not a copy added to a running scene).
  void CheckScene() {
    for (const RuleBreak& b : FindMissingCompanions(scene_)) Report(b);
  }

  // LoadContext
  void Error(const std::string& message) override { errors.push_back(Where() + ": " + message); }
  void Resolve(const json& ref, std::function<std::string(SceneObject*)> assign) override {
    // The form is checked at once, and empty text is refused here, which is why Lookup may read
    // the first character unasked.
    if (!ref.is_string() || ref.get<std::string>().empty()) {
      Error("a reference is an id, \"id/Child\" or \"/Root/Child\", got " + std::string(detail::JsonTypeName(ref)));
      return;
    }
    // The current scope is that of the file the value is written in, so an override in a scene
    // refers to the scene's ids and not to the prefab's.
    pending_.push_back({currentScope_, ref, std::move(assign), Where()});
  }
  // Without the qualifier this method would call itself.
  bool PrefabExists(const std::string& name) override { return glow::PrefabExists(name); }

 private:
  std::vector<SceneObject*> BuiltObjects() const {
    std::vector<SceneObject*> out;
    for (auto& [o, scope] : built_) out.push_back(o);
    return out;
  }

  void Report(const RuleBreak& b) {
    // The first scope stands in when a broken rule names no object.
    file_ = scopes_.front()->file;
    // The last match wins, so a fault on a prefab copy's root is placed in the file that uses the
    // prefab.
    for (auto& [o, scope] : built_)
      if (o == b.object) file_ = scope->file;
    objectPath_ = b.object ? b.object->path() : "";
    component_ = b.component;
    field_ = b.field;
    Error(b.message);
  }

  std::string Where() const {
    std::string w = fmt::format("{}: object '{}'", file_, objectPath_);
    if (!component_.empty()) w += fmt::format(", component {}", component_);
    if (!field_.empty()) w += fmt::format(", field '{}'", field_);
    return w;
  }

  void Fail(Scope& scope, const std::string& message) {
    file_ = scope.file;
    component_.clear();
    field_.clear();
    Error(message);
  }

  SceneObject* Lookup(Scope& scope, const json& ref) {
    const std::string s = ref.get<std::string>();
    // "/Root/Child" is searched from the roots of the whole scene. "door/Handle" has its slash at
    // 4: "door" is looked up among this scope's ids and "Handle" below that object. Plain "door"
    // is the object itself.
    if (s[0] == '/') return scene_.Find(s.substr(1));
    size_t slash = s.find('/');
    auto it = scope.ids.find(std::string_view(s).substr(0, slash));
    if (it == scope.ids.end()) return nullptr;
    return slash == std::string::npos ? it->second : it->second->Find(std::string_view(s).substr(slash + 1));
  }

  SceneObject* BuildPrefab(const std::string& name, SceneObject* parent, Scope& outer, int depth) {
    std::string error;
    auto prefab = ParsePrefab(name, error);
    if (!prefab) {
      Fail(outer, error);
      return nullptr;
    }
    // A prefab inside itself, however many copies each level holds, would grow without end.
    if (std::find(prefabChain_.begin(), prefabChain_.end(), name) != prefabChain_.end()) {
      // The chain holds only the prefabs being built right now, so two copies side by side are
      // fine. If A holds B and B holds A, the message shows "A -> B -> A".
      std::string chain;
      for (auto& p : prefabChain_) chain += p + " -> ";
      Fail(outer, "the prefab '" + name + "' contains itself (" + chain + name + ")");
      return nullptr;
    }
    // A fresh scope for each copy lets several copies use the same ids without clashing.
    Scope* inner = NewScope(AssetPath("prefabs", name, ".json"));
    prefabChain_.push_back(name);
    SceneObject* o = Build(*prefab, parent, *inner, depth + 1, name);
    prefabChain_.pop_back();
    return o;
  }

  // Changes only what the JSON names; missing keys leave the object's present values alone. That
  // lets the same code serve new objects, prefab copies and overrides.
  void ApplyProperties(SceneObject& o, const json& j, Scope& scope, int depth) {
    (void)depth;
    currentScope_ = &scope;
    file_ = scope.file;
    objectPath_ = o.path();
    component_.clear();
    field_.clear();
    auto check = [&](const char* key, bool ok, const char* expected) {
      // The field name is set just for this message, so later errors on the object do not carry
      // it.
      if (!ok) { field_ = key; Error(std::string("expected ") + expected); field_.clear(); }
      return ok;
    };
    if (auto v = j.find("name"); v != j.end() && check("name", v->is_string(), "a string")) {
      o.SetName(v->get<std::string>());
      // The path contains the name, so messages after a rename need it taken again.
      objectPath_ = o.path();
    }
    if (auto v = j.find("tag"); v != j.end() && check("tag", v->is_string(), "a string")) {
      if (Project().HasTag(v->get<std::string>())) o.SetTag(v->get<std::string>());
      else { field_ = "tag"; Error("unknown tag \"" + v->get<std::string>() + "\" (tags are listed in project.json)"); field_.clear(); }
    }
    if (auto v = j.find("layer"); v != j.end() && check("layer", v->is_string(), "a layer name")) {
      int layer = Project().LayerIndex(v->get<std::string>());
      if (layer >= 0) o.SetLayer(layer);
      else { field_ = "layer"; Error("unknown layer \"" + v->get<std::string>() + "\" (layers are listed in project.json)"); field_.clear(); }
    }
    if (auto v = j.find("active"); v != j.end() && check("active", v->is_boolean(), "true or false"))
      o.SetActive(v->get<bool>());
    Transform& t = o.transform();
    if (auto v = j.find("position"); v != j.end()) {
      Vec3 p = t.localPosition();
      field_ = "position";
      FieldTraits<Vec3>::Read(p, *v, *this);
      field_.clear();
      t.SetLocalPosition(p);
    }
    if (auto v = j.find("rotation"); v != j.end()) {
      field_ = "rotation";
      // The count of numbers picks the form: one number is an angle, three are Euler degrees and
      // four are a quaternion with w last.
      if (v->is_number()) t.SetLocalRotation(Quat::FromAngle(v->get<float>()));
      else if (v->is_array() && v->size() == 3 && (*v)[0].is_number() && (*v)[1].is_number() && (*v)[2].is_number())
        t.SetLocalRotation(Quat::Euler((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()));
      else if (v->is_array() && v->size() == 4 && std::all_of(v->begin(), v->end(), [](auto& e) { return e.is_number(); }))
        t.SetLocalRotation({(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), (*v)[3].get<float>()});
      else Error("expected degrees, [x, y, z] degrees or a quaternion [x, y, z, w]");
      field_.clear();
    }
    if (auto v = j.find("scale"); v != j.end()) {
      field_ = "scale";
      if (v->is_number()) {
        float s = v->get<float>();
        t.SetLocalScale({s, s, s});
      } else {
        Vec3 s{1, 1, 1};
        // Starts at ones so that a scale of two numbers keeps z: [2, 3] gives (2, 3, 1).
        float f[3] = {1, 1, 1};
        if (detail::ReadFloats(*v, f, 2, 3, *this, "a number, [x, y] or [x, y, z]")) s = {f[0], f[1], f[2]};
        t.SetLocalScale(s);
      }
      field_.clear();
    }
    if (auto v = j.find("components"); v != j.end()) {
      if (!v->is_array()) Error("\"components\" must be a list");
      else
        for (auto& cj : *v) ApplyComponent(o, cj);
    }
  }

  void ApplyComponent(SceneObject& o, const json& cj) {
    component_.clear();
    field_.clear();
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      Error("each component is an object with a \"type\"");
      return;
    }
    const std::string type = cj["type"].get<std::string>();
    component_ = type;
    const ComponentClass* cls = FindComponentClass(type);
    if (!cls) {
      Error("unknown component type '" + type + "'");
      component_.clear();
      return;
    }
    // On a prefab copy, a component of a type the prefab already has is changed, not added.
    Component* c = nullptr;
    // The match is made on plain objects as well: two entries of one type end up in one component,
    // where the later values win.
    for (auto& existing : o.components())
      if (&existing->componentClass() == cls) { c = existing.get(); break; }
    if (!c) c = o.AddComponent(*cls);
    for (auto& [key, value] : cj.items()) {
      if (key == "type") continue;
      field_ = key;
      // Handled apart from the class's fields, because it is set through the component itself.
      if (key == "enabled") {
        if (value.is_boolean()) c->SetEnabled(value.get<bool>());
        else Error("expected true or false");
        continue;
      }
      const FieldInfo* f = cls->FindField(key);
      if (!f) {
        std::string known;
        for (auto& fi : cls->fields) known += (known.empty() ? "" : ", ") + fi.name;
        Error("unknown field (" + type + " has: " + (known.empty() ? "no fields" : known) + ")");
        continue;
      }
      // The reader gets this builder as its context, through which it reports errors and hands
      // over references to be resolved later.
      f->read(*c, value, *this);
    }
    field_.clear();
    component_.clear();
  }

  static std::shared_ptr<const json> ParsePrefab(const std::string& name, std::string& error) {
    auto& cache = prefabs().parsed;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string path = AssetPath("prefabs", name, ".json");
    std::string text;
    // The name is tested before any file is read, so an empty one or one with ".." ends as a
    // missing prefab.
    if (name.empty() || name.find("..") != std::string::npos || !ReadFile(path, text)) {
      error = "no prefab named '" + name + "' (looked for " + path + ")";
      return nullptr;
    }
    auto parsed = std::make_shared<json>();
    // A file that fails to parse is not cached, so the next request reads it again.
    if (!ParseFile(path, text, *parsed, error)) return nullptr;
    cache[name] = parsed;
    return parsed;
  }

  Scene& scene_;
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<PendingRef> pending_;
  std::vector<std::pair<SceneObject*, Scope*>> built_;
  std::vector<std::string> prefabChain_;
  Scope* currentScope_ = nullptr;
  std::string file_, objectPath_, component_, field_;
};

}  // namespace

std::string ScenePath(std::string_view nameOrPath) {
  // "level1" becomes a file in the scenes folder, while "level1.json" and "tests/level1" are used
  // as paths just as given.
  if (nameOrPath.find('/') != std::string_view::npos || nameOrPath.ends_with(".json")) return std::string(nameOrPath);
  return AssetPath("scenes", nameOrPath, ".json");
}

bool IsSceneName(std::string_view name) {
  constexpr size_t kLongest = 128;
  // Names ending in .json are refused because ScenePath would take them for paths. "level1.2"
  // passes; ".level" and "a..b" do not.
  if (name.empty() || name.size() > kLongest || name.front() == '.' || name.ends_with(".json")) return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.';
    if (!plain) return false;
  }
  return true;
}

std::string SceneNameFromPath(std::string_view path) {
  size_t slash = path.rfind('/');
  std::string_view leaf = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (leaf.ends_with(".json")) leaf.remove_suffix(5);
  return std::string(leaf);
}

bool SceneExists(std::string_view name) { return IsSceneName(name) && FileExists(AssetPath("scenes", name, ".json")); }

SceneLoadResult LoadScene(std::string_view nameOrPath) {
  const std::string path = ScenePath(nameOrPath);
  std::string text, why;
  if (!ReadFile(path, text, &why)) {
    SceneLoadResult r;
    r.errors.push_back("no scene '" + std::string(nameOrPath) + "' (" + why + ")");
    return r;
  }
  return LoadSceneFromText(text, path, SceneNameFromPath(path));
}

SceneLoadResult LoadSceneFromText(const std::string& text, const std::string& fileName, std::string sceneName) {
  SceneLoadResult r;
  json doc;
  std::string error;
  if (!ParseFile(fileName, text, doc, error)) {
    r.errors.push_back(error);
    return r;
  }
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    r.errors.push_back(fileName + ": a scene file is an object with a list \"objects\"");
    return r;
  }
  // A name in the document takes the place of the one derived from the file.
  if (doc.contains("name") && doc["name"].is_string()) sceneName = doc["name"].get<std::string>();
  auto scene = std::make_unique<Scene>(sceneName);
  scene->SetPath(fileName);
  scene->BeginBuild();
  Builder b(*scene);
  Scope* scope = b.NewScope(fileName);
  for (auto& o : doc["objects"]) b.Build(o, nullptr, *scope);
  b.ResolveAll();
  // The rules follow references between objects, so they run only when all of those were resolved.
  if (b.errors.empty()) {
    b.CheckWiring();
    b.CheckScene();
  }
  if (!b.errors.empty()) {
    r.errors = std::move(b.errors);
    return r;  // the half-built scene goes without any creation step having run
  }
  r.scene = std::move(scene);
  return r;
}

SceneObject* InstantiatePrefab(Scene& scene, const std::string& prefab, SceneObject* parent,
                               std::vector<std::string>* errorsOut) {
  scene.BeginBuild();
  Builder b(scene);
  Scope* scope = b.NewScope("(copy)");
  // The name is wrapped as if a scene file had asked for the prefab, which sends it through the
  // same Build path, nested prefabs and cycle test included.
  json instance = {{"prefab", prefab}};
  SceneObject* root = b.Build(instance, parent, *scope);
  b.ResolveAll();
  if (b.errors.empty()) b.CheckWiring();
  if (!b.errors.empty()) {
    for (auto& e : b.errors) spdlog::error("{}", e);
    if (errorsOut) *errorsOut = b.errors;
    if (root) {
      // Deactivated and marked before EndBuild, so Activate passes over the components of the
      // faulty copy. The objects themselves stay until the scene's next RunDestroys.
      root->SetActive(false);
      scene.Destroy(root);
    }
    scene.EndBuild();
    return nullptr;
  }
  scene.EndBuild();
  return root;
}

SceneLoadResult LoadPrefabAlone(const std::string& prefab) {
  SceneLoadResult r;
  auto scene = std::make_unique<Scene>(prefab);
  scene->SetPath(AssetPath("prefabs", prefab, ".json"));
  scene->BeginBuild();
  Builder b(*scene);
  b.Build(json{{"prefab", prefab}}, nullptr, *b.NewScope(scene->path()));
  b.ResolveAll();
  // FindMissingCompanions is not asked here, as it judges a scene as a whole and a lone prefab is
  // only a part of one.
  if (b.errors.empty()) b.CheckWiring();
  if (!b.errors.empty()) r.errors = std::move(b.errors);
  else r.scene = std::move(scene);
  return r;
}

bool PrefabExists(const std::string& prefab) {
  // A prefab already parsed counts as existing without a look at the disk, until the cache is
  // cleared.
  if (prefabs().parsed.count(prefab)) return true;
  return !prefab.empty() && prefab.find("..") == std::string::npos && FileExists(AssetPath("prefabs", prefab, ".json"));
}

void ClearPrefabCache() { prefabs().parsed.clear(); }

}  // namespace glow
