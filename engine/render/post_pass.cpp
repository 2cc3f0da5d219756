/*
 * Describes the pass's one field, its material, to the class builder.
 */
#include "engine/render/post_pass.h"

namespace glow {

void PostPass::Describe(ClassBuilder<PostPass>& c) { c.Field("material", &PostPass::material); }
GLOW_COMPONENT(PostPass)

}  // namespace glow
