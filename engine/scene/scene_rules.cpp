/*
 * Checks a built scene against what its component classes declare, and returns the breaks as data
 * without changing the scene. One check follows message-forwarding fields from object to object
 * looking for a way back; the other compares the classes present with those that others need.
 */
#include "engine/scene/scene_rules.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace glow {
namespace {

struct ForwardEdge {
  const Component* component;
  const FieldInfo* field;
  SceneObject* to;
};

// The objects `from` passes `message` on to, with the field that does it.
std::vector<ForwardEdge> ForwardsOf(const SceneObject& from, const std::string& message) {
  std::vector<ForwardEdge> out;
  for (const auto& c : from.components())
    for (const FieldInfo& f : c->componentClass().fields) {
      // Only fields that forward and can list their targets make edges; the next line narrows them
      // to this message.
      if (!f.refers.forwards || !f.objects) continue;
      if (std::find(f.refers.messages.begin(), f.refers.messages.end(), message) == f.refers.messages.end()) continue;
      for (SceneObject* to : f.objects(*c)) out.push_back({c.get(), &f, to});
    }
  return out;
}

std::string LoopText(const std::vector<ForwardEdge>& path, const SceneObject& start) {
  std::string text = start.name();
  for (const ForwardEdge& e : path) text += " -> " + e.to->name();
  return text;
}

}  // namespace

std::vector<RuleBreak> FindForwardingLoops(const std::vector<SceneObject*>& objects) {
  // The set gives one walk per distinct message, in sorted order, however many fields forward it.
  std::set<std::string> messages;
  for (SceneObject* o : objects)
    for (const auto& c : o->components())
      for (const FieldInfo& f : c->componentClass().fields)
        if (f.refers.forwards) messages.insert(f.refers.messages.begin(), f.refers.messages.end());

  std::vector<RuleBreak> breaks;
  std::set<const SceneObject*> reported;
  for (const std::string& message : messages) {
    // Depth first, without recursion: a long chain of switches must not be what overflows.
    enum Mark { Unseen, OnPath, Done };
    // Marks start afresh for each message, because the edges differ between messages. A first
    // lookup yields Unseen, the zero value.
    std::map<const SceneObject*, Mark> marks;
    for (SceneObject* root : objects) {
      if (marks[root] != Unseen) continue;
      struct Step {
        SceneObject* object;
        std::vector<ForwardEdge> edges;
        size_t next = 0;
      };
      std::vector<Step> stack{{root, ForwardsOf(*root, message)}};
      // Stays one shorter than the stack: path[i] is the edge from stack[i] to stack[i + 1]. The
      // root has no edge leading to it, hence the check for empty before popping.
      std::vector<ForwardEdge> path;
      marks[root] = OnPath;
      while (!stack.empty()) {
        Step& top = stack.back();
        if (top.next == top.edges.size()) {
          marks[top.object] = Done;
          stack.pop_back();
          if (!path.empty()) path.pop_back();
          continue;
        }
        // Copied because the push below can move the steps that top refers to.
        const ForwardEdge edge = top.edges[top.next++];
        Mark& m = marks[edge.to];
        if (m == OnPath) {
          // The loop is the part of the path from the object reached again.
          size_t first = 0;
          while (first < stack.size() && stack[first].object != edge.to) ++first;
          // With A, B, C on the stack and an edge from C back to B, first is 1, so the loop is B
          // to C plus the closing edge, printed as "B -> C -> B".
          std::vector<ForwardEdge> loop(path.begin() + static_cast<long>(first), path.end());
          loop.push_back(edge);
          const SceneObject* at = stack[first].object;
          // An object is reported once as the place where a loop closes, even if other loops or
          // messages return to it.
          if (reported.insert(at).second)
            breaks.push_back({at, loop.front().component->componentClass().name, loop.front().field->name,
                              "the wiring leads back round (" + LoopText(loop, *at) + "), so '" + message +
                                  "' would be passed on without end"});
          continue;
        }
        // All that a Done object reaches has been walked already. Two triggers sharing one
        // receiver end here and are no loop.
        if (m == Done) continue;
        m = OnPath;
        path.push_back(edge);
        stack.push_back({edge.to, ForwardsOf(*edge.to, message)});
      }
    }
  }
  return breaks;
}

std::vector<RuleBreak> FindMissingCompanions(const Scene& scene) {
  // Collected in full first, so a needed class counts wherever it stands in the object order.
  std::set<const ComponentClass*> present;
  for (const auto& o : scene.objects())
    for (const auto& c : o->components()) present.insert(&c->componentClass());
  std::vector<RuleBreak> breaks;
  std::set<std::pair<const ComponentClass*, const ComponentClass*>> told;
  for (const auto& o : scene.objects())
    for (const auto& c : o->components()) {
      const ComponentClass& cls = c->componentClass();
      for (const std::type_index& need : cls.needsInScene) {
        const ComponentClass* needed = FindComponentClass(need);
        // The insert comes last, so only missing pairs are remembered. Ten components of one class
        // lacking the same companion give one break, placed on the first object.
        if (!needed || present.count(needed) || !told.insert({&cls, needed}).second) continue;
        breaks.push_back({o.get(), cls.name, "",
                          "this scene has no " + needed->name + ", which a " + cls.name + " needs to work"});
      }
    }
  return breaks;
}

}  // namespace glow
