#include "game/camera/sprite_render_wrapper.h"

#include "engine/scene/message.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene_object.h"

void SpriteRenderWrapper::Describe(glow::ClassBuilder<SpriteRenderWrapper>& c) {
  c.Op("OnWillRenderObject", &SpriteRenderWrapper::OnWillRenderObject);
}
GLOW_COMPONENT(SpriteRenderWrapper)

void SpriteRenderWrapper::OnWillRenderObject() {
  for (glow::SceneObject* p = object()->parent(); p; p = p->parent()) {
    glow::SendMessageIfReceived(p, "OnWillRenderObject");
    // A wrapper further up passes it on from there; each parent hears it once.
    if (p->GetComponent<SpriteRenderWrapper>()) return;
  }
}
