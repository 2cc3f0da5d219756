#pragma once
// Engine-internal: which pairs of volumes touch, kept from Box2D's begin and end calls, and the
// reports made from them after each step. A pair counts its touching Box2D contacts (a volume
// may be several fixtures), so a shape rebuilt within a step keeps touching without an exit
// and a new enter.
#include <compare>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "engine/physics/contact.h"
#include "engine/scene/ref.h"

class b2Fixture;

namespace glow {
class PhysicsWorld;
}

namespace glow::physics {

class ContactBook : public b2ContactListener {
 public:
  explicit ContactBook(PhysicsWorld& world) : world_(world) {}

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  // A trigger overlap found this step outside Box2D's contacts (which never pair two bodies
  // that are both kinematic or static).
  void Swept(b2Fixture* a, b2Fixture* b);

  // The volume's object moved to another layer: pairs it no longer collides with part now.
  void LayerChanged(const Volume& volume);
  // Exits of a volume about to be deleted between steps, so that no report ever names a
  // volume or object that is gone.
  void VolumeGone(const Volume& volume);

  // After the step: every exit, then every enter, then every stay, each in volume order.
  // Contacts that handlers end (a volume switched off, an object destroyed) get their exits
  // before this returns.
  void Report();

 private:
  enum class Kind { Enter, Stay, Exit };
  struct Key {
    uint64_t low, high;
    bool solid;
    auto operator<=>(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return static_cast<size_t>((k.low * 0x9e3779b97f4a7c15ull) ^ (k.high * 0xc2b2ae3d27d4eb4full) ^ k.solid);
    }
  };
  struct Side {
    Ref<Volume> volume;
    Ref<Body> body;
    bool isTrigger = false;
    bool told = false;      // has had its enter
    Vec2 velocityAtTouch;   // its body's, when the pair first touched
  };
  struct Pair {
    Key key;
    Side side[2];           // side[0] is the volume made first
    bool solid = false;
    int touching = 0;       // Box2D contacts of the pair that touch
    bool swept = false;     // found overlapping by Swept this step
    bool ended = false;     // to be forgotten after this report
    bool relayered = false; // a layer changed since: check that the two still collide
    b2Contact* contact = nullptr;  // one touching contact, for the point and normal
    uint64_t checkedAt = ~0ull;    // the world's play stamp when both were last found in play
    uint64_t placedAt = 0;         // the report when point and normal (side 0's view) were worked out
    Vec2 point, normal;
  };

  Pair* Touch(b2Fixture* a, b2Fixture* b);
  bool BothInPlay(const Pair& p) const;
  // Both in play, on layers that collide.
  bool Together(const Pair& p) const;
  bool Due(const Pair& p, int side, Kind kind) const;
  bool StillDue(Pair& p, int side, Kind kind);
  void Send(Pair& p, int side, Kind kind);
  void EndAll(Pair& p);
  void FillSolid(Pair& p, int side, Kind kind, Contact& c);
  b2Contact* FindTouching(const Volume* a, const Volume* b) const;
  // Drops the pairs marked ended.
  void Forget();

  PhysicsWorld& world_;
  std::unordered_map<Key, std::unique_ptr<Pair>, KeyHash> pairs_;
  std::vector<Pair*> ordered_;  // every pair, by key (the order volumes were made in) from sorted_ on
  size_t sorted_ = 0;           // ordered_[sorted_...] came since the last report, unsorted
  uint64_t reports_ = 0;
  std::vector<Pair*> exits_, enters_, stays_;
};

}  // namespace glow::physics
