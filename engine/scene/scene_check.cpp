/*
 * Builds scenes and prefabs without waking their components and collects what is wrong with them
 * as lines of text. CheckScenes lists the files, has Checker::Load build them and then
 * Checker::Check examine the chosen ones. The loads must all come before the first Check, because
 * kinds_ tells whether a named scene exists and of what kind it is. Check in turn fills namedBy_,
 * which CheckReachable reads last. RunSceneCheck wraps this for the command line and turns the
 * result into printed lines and an exit code.
 */
#include "engine/scene/scene_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/scene/message.h"
#include "engine/base/project.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_loader.h"

namespace glow {
namespace {

// A field may take scenes of several kinds, written "status|tutorial".
std::vector<std::string> SplitKinds(const std::string& kinds) {
  std::vector<std::string> out;
  size_t start = 0;
  // In "status|tutorial" the bar is at 6, so the loop takes "status" and moves start to 7; the
  // line after it adds "tutorial". Text without a bar comes back as one piece, even when empty.
  for (size_t bar; (bar = kinds.find('|', start)) != std::string::npos; start = bar + 1)
    out.push_back(kinds.substr(start, bar - start));
  out.push_back(kinds.substr(start));
  return out;
}

bool KindAllowed(const std::string& kinds, const std::string& kind) {
  for (const std::string& k : SplitKinds(kinds))
    if (k == kind) return true;
  return false;
}
namespace fs = std::filesystem;

// One scene file or prefab, built but never played.
struct Built {
  std::string name;  // the scene's name, or the prefab's
  std::string file;
  bool prefab = false;
  SceneLoadResult load;
  const ComponentClass* controller = nullptr;  // the first controller found
};

std::vector<std::string> JsonNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code passed, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(AssetsRoot() + "/" + folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // Directory order is unspecified; sorting keeps the report in the same order from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

bool IsPrefabPath(const std::string& target) {
  fs::path p(target);
  // "assets/prefabs/coin.json" is a prefab, while a bare "coin.json" is taken for a scene file.
  return p.extension() == ".json" && p.parent_path().filename() == "prefabs";
}

std::string Located(const std::string& file, const SceneObject* o, const std::string& component = "",
                    const std::string& field = "") {
  // Checker::FirstTime cuts a line at its first ": ", so the file must stay at the front and be
  // followed by that separator.
  std::string w = file;
  if (o) w += fmt::format(": object '{}'", o->path());
  if (!component.empty()) w += fmt::format(", component {}", component);
  if (!field.empty()) w += fmt::format(", field '{}'", field);
  return w;
}

class Checker {
 public:
  CheckResult result;

  // `report`: the file is one of those checked, not only built to learn its kind.
  void Load(Built& b, bool report) {
    // The logged lines are shared by all loads. Clearing them before and after each one ties every
    // line to the file being built.
    ClearErrorLines();
    b.load = b.prefab ? LoadPrefabAlone(b.name) : LoadScene(b.file);
    if (report) {
      for (const std::string& e : b.load.errors) Problem(e);
      // What the game only logs while building (a broken art file) fails the check too.
      for (const LoggedError& e : ErrorLines()) Problem(b.file + ": " + e.text);
    }
    ClearErrorLines();
    if (!b.prefab) kinds_[b.name] = "";  // known to exist, even when it does not load
    if (!b.load.scene) return;
    for (const auto& o : b.load.scene->objects())
      for (const auto& c : o->components())
        if (!c->componentClass().sceneKind.empty() && !b.controller) b.controller = &c->componentClass();
    // An empty kind means the scene exists but its kind is unknown; CheckSceneName then skips the
    // comparison of kinds.
    if (!b.prefab) kinds_[b.name] = b.controller ? b.controller->sceneKind : "";
  }

  void Check(const Built& b) {
    if (!b.load.scene) return;
    const Scene& scene = *b.load.scene;
    if (!b.prefab) CheckController(b);
    // A set, so that the scenes a class loads by name are checked once per file however many
    // components of that class it holds.
    std::set<const ComponentClass*> classes;
    for (const auto& o : scene.objects())
      for (const auto& c : o->components()) {
        const ComponentClass& cls = c->componentClass();
        classes.insert(&cls);
        for (const FieldInfo& f : cls.fields)
          if (f.refers.what != Refers::Nothing) CheckField(b, *o, *c, f);
        if (cls.check) {
          std::vector<std::string> found;
          cls.check(*c, found);
          // The class's own check gives only the message; file, object and component are put in
          // front here.
          for (const std::string& p : found) Problem(Located(b.file, o.get(), cls.name) + ": " + p);
        }
      }
    for (const ComponentClass* cls : classes)
      for (const auto& [name, kind] : cls->loadsScenes)
        CheckSceneName(b, Located(b.file, nullptr) + ": " + cls->name + " loads the scene '" + name + "'", name, kind, false);
  }

  // Every scene whose controller is entered from another kind of scene is named by one.
  void CheckReachable(const std::vector<Built>& all) {
    for (const Built& b : all) {
      if (b.prefab || !b.controller || b.controller->enteredFrom.empty()) continue;
      const std::string& from = b.controller->enteredFrom;
      // Complete only after Check has run on every scene, since namedBy_ is filled there. A scene
      // nobody names gets an empty set from the lookup and so is reported.
      if (!namedBy_[b.name].count(from))
        Problem(fmt::format("{}: no {} scene names this {} scene, so no player can reach it", b.file, from,
                            b.controller->sceneKind));
    }
  }

 private:
  // A prefab's mistake would show again in every scene that holds a copy of it; prefabs are
  // checked first, and a line told already for another file is not told again.
  void Problem(std::string line) {
    if (FirstTime(line)) result.problems.push_back(std::move(line));
  }
  void Note(std::string line) {
    if (FirstTime(line)) result.notes.push_back(std::move(line));
  }
  bool FirstTime(const std::string& line) {
    // "a.json: object 'Door': x" and "b.json: object 'Door': x" both leave ": object 'Door': x",
    // so only the first is kept. Problems and notes share this memory.
    const size_t afterFile = line.find(": ");
    return told_.insert(afterFile == std::string::npos ? line : line.substr(afterFile)).second;
  }

  void CheckController(const Built& b) {
    std::vector<std::string> found;
    for (const auto& o : b.load.scene->objects())
      for (const auto& c : o->components())
        if (!c->componentClass().sceneKind.empty()) found.push_back(fmt::format("{} on '{}'", c->componentClass().name, o->path()));
    // Zero and several controllers are both problems; the messages differ so that the first can
    // list the classes to choose from and the second the ones found.
    if (found.size() == 1) return;
    std::string known;
    for (const ComponentClass* cls : AllComponentClasses())
      if (!cls->sceneKind.empty()) known += (known.empty() ? "" : ", ") + cls->name;
    if (found.empty()) Problem(fmt::format("{}: the scene has no controller (one of {})", b.file, known));
    else Problem(fmt::format("{}: the scene has {} controllers ({}); it needs exactly one", b.file, found.size(), fmt::join(found, ", ")));
  }

  void CheckSceneName(const Built& from, const std::string& where, const std::string& name, const std::string& kind,
                      bool mayBeMissing) {
    if (!IsSceneName(name)) {
      Problem(fmt::format("{}: '{}' is not a scene name", where, name));
      return;
    }
    auto it = kinds_.find(name);
    if (it == kinds_.end()) {
      if (mayBeMissing) Note(fmt::format("{}: no scene '{}' yet; the game leaves it out until it is built", where, name));
      else Problem(fmt::format("{}: no scene '{}' (there is no {})", where, name, ScenePath(name)));
      return;
    }
    // Names found in a prefab file on its own are not recorded, because a prefab has no scene
    // kind. A copy inside a scene counts through that scene.
    if (!from.prefab && from.controller) namedBy_[name].insert(from.controller->sceneKind);
    // Compared only when both kinds are known. A wanted "status|tutorial" against a "level" scene
    // reports that a status or tutorial scene is wanted.
    if (!kind.empty() && !it->second.empty() && !KindAllowed(kind, it->second))
      Problem(fmt::format("{}: '{}' is a {} scene, where a {} scene is wanted", where, name, it->second,
                          fmt::join(SplitKinds(kind), " or ")));
  }

  void CheckField(const Built& b, const SceneObject& o, const Component& c, const FieldInfo& f) {
    const std::string where = Located(b.file, &o, c.componentClass().name, f.name);
    const FieldRefers& r = f.refers;
    // A field class without a names function gives an empty list, and the loops over names below
    // then do nothing.
    const std::vector<std::string> names = f.names ? f.names(c) : std::vector<std::string>{};
    switch (r.what) {
      case Refers::Nothing:
        break;
      case Refers::Scene:
        for (const std::string& n : names) CheckSceneName(b, where, n, r.sceneKind, r.mayBeMissing);
        break;
      case Refers::Tag:
        for (const std::string& n : names)
          if (!Project().HasTag(n)) Problem(fmt::format("{}: no tag '{}' in project.json", where, n));
        break;
      case Refers::PhysicsLayer:
        for (const std::string& n : names)
          if (Project().LayerIndex(n) < 0) Problem(fmt::format("{}: no physics layer '{}' in project.json", where, n));
        break;
      case Refers::Art:
        for (const std::string& n : names)
          if (!ArtExists(n))
            Problem(fmt::format("{}: no art '{}' (assets/art/{}.json or .png)", where, n, n));
        break;
      case Refers::Operation: {
        // The objects that must answer the operation are held by another field of the same
        // component, named by objectField. If that field is missing or holds none, each operation
        // named is reported once.
        const FieldInfo* holder = c.componentClass().FindField(r.objectField);
        const std::vector<SceneObject*> targets = holder && holder->objects ? holder->objects(c) : std::vector<SceneObject*>{};
        for (const std::string& n : names) {
          if (targets.empty()) Problem(fmt::format("{}: names the operation '{}', but '{}' names no object", where, n, r.objectField));
          for (SceneObject* t : targets)
            if (!Answers(*t, n)) Problem(fmt::format("{}: '{}' has no behaviour with the operation '{}'", where, t->path(), n));
        }
        break;
      }
      case Refers::Receiver:
        // Every object in the field must answer every listed message; a field without objects
        // reports nothing here.
        for (SceneObject* t : f.objects ? f.objects(c) : std::vector<SceneObject*>{})
          for (const std::string& m : r.messages)
            if (!Answers(*t, m)) Problem(fmt::format("{}: '{}' does not answer '{}' (no behaviour on it has that operation)", where, t->path(), m));
        break;
    }
  }

  std::map<std::string, std::string> kinds_;  // every scene that loads, by name: its controller's kind
  std::map<std::string, std::set<std::string>> namedBy_;  // scene name: kinds of the scenes that name it
  std::set<std::string> told_;
};

}  // namespace

CheckResult CheckScenes(const std::vector<std::string>& targets) {
  Checker checker;
  std::vector<Built> all;
  for (const std::string& name : JsonNamesIn("scenes")) all.push_back({name, ScenePath(name), false, {}, nullptr});
  for (const std::string& name : JsonNamesIn("prefabs")) all.push_back({name, AssetPath("prefabs", name, ".json"), true, {}, nullptr});

  // The named targets, each found among the files or added (a scene file elsewhere).
  std::vector<size_t> chosen;
  for (const std::string& t : targets) {
    const bool prefab = IsPrefabPath(t);
    const std::string name = prefab ? fs::path(t).stem().string() : SceneNameFromPath(ScenePath(t));
    auto it = std::find_if(all.begin(), all.end(), [&](const Built& b) { return b.prefab == prefab && b.name == name; });
    // A scene file elsewhere may share its name with one in the assets folder, so the paths are
    // compared too. Weakly canonical paths make different spellings of one path equal and also
    // work for a file that does not exist.
    if (it == all.end() || (!prefab && fs::weakly_canonical(ScenePath(t)) != fs::weakly_canonical(it->file))) {
      all.push_back({name, prefab ? t : ScenePath(t), prefab, {}, nullptr});
      // The push may have moved the vector, so the iterator is taken afresh. For the same reason
      // chosen holds indices, not pointers.
      it = all.end() - 1;
    }
    chosen.push_back(static_cast<size_t>(it - all.begin()));
  }
  if (targets.empty())
    for (size_t i = 0; i < all.size(); ++i) chosen.push_back(i);

  // Every scene is built, so that what a target names can be told by its kind; only the
  // targets' own problems are reported.
  for (size_t i = 0; i < all.size(); ++i) {
    const bool isTarget = std::find(chosen.begin(), chosen.end(), i) != chosen.end();
    // Prefabs that are not targets are left out: fields name scenes by kind, and a prefab adds
    // nothing to kinds_.
    if (isTarget || !all[i].prefab) checker.Load(all[i], isTarget);
  }
  // Prefabs go first so that a mistake found by Check in both a prefab and its copies is told
  // under the prefab's file. The order within each group is kept.
  std::stable_partition(chosen.begin(), chosen.end(), [&](size_t i) { return all[i].prefab; });
  for (size_t i : chosen) {
    checker.Check(all[i]);
    (all[i].prefab ? checker.result.prefabs : checker.result.scenes)++;
  }
  // With named targets only some scenes were checked, so namedBy_ would miss names and reachable
  // scenes would be reported.
  if (targets.empty()) checker.CheckReachable(all);
  return checker.result;
}

int RunSceneCheck(const std::vector<std::string>& targets) {
  InitSilentLog();
  // Loaded first because the tag and layer checks look names up in the project; a failure ends the
  // run with its message.
  if (auto err = Project().Load(AssetsRoot() + "/project.json")) {
    printf("%s\n", err->c_str());
    return 1;
  }
  CheckResult r = CheckScenes(targets);
  // Paths below the folder the check runs in are shown from there, as a designer types them.
  std::error_code ec;
  const std::string here = fs::current_path(ec).string() + "/";
  // With the check run in /work/game, "/work/game/assets/scenes/a.json: ..." is shown as
  // "assets/scenes/a.json: ...". Other lines stay as they are.
  auto shown = [&](const std::string& line) { return line.starts_with(here) ? line.substr(here.size()) : line; };
  for (const std::string& p : r.problems) printf("%s\n", shown(p).c_str());
  for (const std::string& n : r.notes) printf("note: %s\n", shown(n).c_str());
  printf("checked %d scenes and %d prefabs: %zu problem%s\n", r.scenes, r.prefabs, r.problems.size(),
         r.problems.size() == 1 ? "" : "s");
  return r.problems.empty() ? 0 : 1;
}

}  // namespace glow
