// How a follower is drawn and which physics layer it is on: both change while hazards hold it.
#include "engine/render/sorting_layer.h"
#include "engine/base/project.h"
#include "game/hazards/speeder.h"
#include "game/level/follower.h"

namespace {
void MoveToLayer(glow::SceneObject& object, const char* layer) {
  const int index = glow::Project().LayerIndex(layer);
  // A layer name the project does not know gives a negative index and leaves the object where it
  // is.
  if (index >= 0) object.SetLayer(index);
}
}  // namespace

void Follower::ResetSortingLayer() {
  // A speeder with a sprite outranks the starting look, so a release during its hold keeps the
  // follower drawn with it.
  if (speeder && speeder->HasSprite()) {
    SetSortingLayerName(speeder->GetSortingLayerName());
    SetSortingLayerOrder(speeder->GetSortingLayerOrder() + 1);
    return;
  }
  if (followerSpriteRenderer) {
    followerSpriteRenderer->sortingLayer.index = startSortingLayer;
    followerSpriteRenderer->sortingOrder = startSortingLayerOrder;
  }
  if (followerSpriteGlowRenderer) {
    followerSpriteGlowRenderer->sortingLayer.index = startSortingLayer;
    // The glow sits one below the sprite: a starting order of 5 gives sprite 5 and glow 4.
    followerSpriteGlowRenderer->sortingOrder = startSortingLayerOrder - 1;
  }
}

void Follower::SetSortingLayerName(const std::string& layer) {
  const int index = glow::SortingLayer::IndexOf(layer);
  if (index < 0) return;  // a layer the project does not know leaves the drawing as it was
  if (followerSpriteRenderer) followerSpriteRenderer->sortingLayer.index = index;
  if (followerSpriteGlowRenderer) followerSpriteGlowRenderer->sortingLayer.index = index;
}

// The order is the glow's, and the sprite goes one above it, so 6 gives glow 6 and sprite 7.
void Follower::SetSortingLayerOrder(int order) {
  if (followerSpriteGlowRenderer) followerSpriteGlowRenderer->sortingOrder = order;
  if (followerSpriteRenderer) followerSpriteRenderer->sortingOrder = order + 1;
}

void Follower::SetGlowColor(glow::Color color) {
  if (followerSpriteGlowRenderer) followerSpriteGlowRenderer->color = color;
}

void Follower::SetCollidingLayerJustFollower() { MoveToLayer(*object(), "JustFollower"); }

// Returns to the layer named here, not to one remembered from Start.
void Follower::ResetCollidingLayer() { MoveToLayer(*object(), "Follower"); }
