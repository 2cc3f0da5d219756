#pragma once
// A flat grid mesh built at the start from a size, a number of segments per side and an
// anchor: water surfaces, glow sheets, backdrops with scrolling textures. With `addCollider`
// the plane is solid over the same rectangle it draws.
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/named_enum.h"
#include "engine/scene/behaviour.h"

class CreatePlaneScript : public glow::Behaviour {
 public:
  enum class Orientation { Horizontal, Vertical };
  enum class AnchorPoint { TopLeft, TopHalf, TopRight, RightHalf, BottomRight, BottomHalf, BottomLeft, LeftHalf, Center };
  static constexpr int kMaxSegments = 254;

  int widthSegments = 1;
  int lengthSegments = 1;
  float width = 1;   // world units along x
  float length = 1;  // along y (Vertical) or z (Horizontal)
  Orientation orientation = Orientation::Horizontal;
  AnchorPoint anchor = AnchorPoint::Center;
  bool addCollider = false;

  // The grid: vertices row by row from the bottom, texture coordinates 0..1 across it.
  static void BuildPlane(glow::Mesh& mesh, int widthSegments, int lengthSegments, float width, float length,
                         Orientation orientation, AnchorPoint anchor);

  static void Describe(glow::ClassBuilder<CreatePlaneScript>& c);

  void Start() override;
  void Update() override;

 private:
  void ClampSegments();
};

namespace glow {
template <> struct EnumNames<CreatePlaneScript::Orientation> {
  static constexpr const char* names[] = {"Horizontal", "Vertical"};
};
template <> struct FieldTraits<CreatePlaneScript::Orientation> : NamedEnumField<CreatePlaneScript::Orientation> {};
template <> struct EnumNames<CreatePlaneScript::AnchorPoint> {
  static constexpr const char* names[] = {"TopLeft", "TopHalf", "TopRight", "RightHalf", "BottomRight",
                                          "BottomHalf", "BottomLeft", "LeftHalf", "Center"};
};
template <> struct FieldTraits<CreatePlaneScript::AnchorPoint> : NamedEnumField<CreatePlaneScript::AnchorPoint> {};
}  // namespace glow
