#pragma once
// Describing a component class once: its editor fields and the operations it answers by name.
//
//   void Player::Describe(ClassBuilder<Player>& c) {
//     c.Field("speed", &Player::speed);
//     c.Op("PlayerEventNoEnergy", &Player::PlayerEventNoEnergy);
//   }
//   GLOW_COMPONENT(Player)
//
// A subclass's Describe calls its base's first (a template Describe on the base serves both).
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <type_traits>

#include "engine/scene/payload.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/fields.h"

namespace glow {

namespace detail {

// Turns a payload into the argument a one-argument operation takes; other kinds arrive absent.
template <class A>
struct PayloadArg;
template <> struct PayloadArg<bool> { static bool From(const Payload& p) { return p.GetBool(); } };
template <> struct PayloadArg<int> { static int From(const Payload& p) { return p.GetInt(); } };
template <> struct PayloadArg<float> { static float From(const Payload& p) { return p.GetFloat(); } };
template <> struct PayloadArg<std::string> { static const std::string& From(const Payload& p) { return p.GetString(); } };
template <> struct PayloadArg<SceneObject*> { static SceneObject* From(const Payload& p) { return p.GetObject(); } };
template <class T>
  requires std::is_base_of_v<Component, T>
struct PayloadArg<T*> {
  static T* From(const Payload& p) {
    if (T* c = dynamic_cast<T*>(p.GetComponent())) return c;
    return nullptr;
  }
};
template <class T>
  requires std::is_base_of_v<Boxed, T>
struct PayloadArg<T*> {
  static T* From(const Payload& p) { return dynamic_cast<T*>(p.GetBoxed().get()); }
};
template <class T>
  requires std::is_base_of_v<Boxed, T>
struct PayloadArg<std::shared_ptr<T>> {
  static std::shared_ptr<T> From(const Payload& p) { return p.GetBoxedAs<T>(); }
};

template <class T> using Bare = std::remove_cvref_t<T>;
template <class T> struct ArgOf { using type = Bare<T>; };
template <class T> struct ArgOf<const T*> { using type = T*; };

// The floats a field is made of, for animation curves.
template <class M> struct FloatView { static constexpr int count = 0; };
template <class M>
  requires(std::is_arithmetic_v<M> || std::is_enum_v<M>)
struct FloatView<M> {
  static constexpr int count = 1;
  static void Set(M& m, const float* v) {
    if constexpr (std::is_same_v<M, bool>) m = v[0] > 0.5f;
    else m = static_cast<M>(v[0]);
  }
  static void Get(const M& m, float* v) { v[0] = static_cast<float>(m); }
};
template <> struct FloatView<Vec2> {
  static constexpr int count = 2;
  static void Set(Vec2& m, const float* v) { m = {v[0], v[1]}; }
  static void Get(const Vec2& m, float* v) { v[0] = m.x; v[1] = m.y; }
};
template <> struct FloatView<Vec3> {
  static constexpr int count = 3;
  static void Set(Vec3& m, const float* v) { m = {v[0], v[1], v[2]}; }
  static void Get(const Vec3& m, float* v) { v[0] = m.x; v[1] = m.y; v[2] = m.z; }
};
template <> struct FloatView<Color> {
  static constexpr int count = 4;
  static void Set(Color& m, const float* v) { m = {v[0], v[1], v[2], v[3]}; }
  static void Get(const Color& m, float* v) { v[0] = m.r; v[1] = m.g; v[2] = m.b; v[3] = m.a; }
};

void StartRoutineOn(Component& c, Routine r);
void SortOps(ComponentClass& cls);

}  // namespace detail

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ComponentClass& cls) : cls_(cls) {}

  template <class M, class C>
  ClassBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to the class or a base");
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldTraits<M>::kind;
    f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
      FieldTraits<M>::Read(static_cast<T&>(c).*member, j, ctx);
    };
    f.copy = [member](Component& dst, const Component& src, CloneContext& ctx) {
      auto& d = static_cast<T&>(dst).*member;
      const auto& s = static_cast<const T&>(src).*member;
      if constexpr (requires { FieldTraits<M>::Copy(d, s, ctx); }) FieldTraits<M>::Copy(d, s, ctx);
      else d = s;
    };
    if constexpr (std::is_arithmetic_v<M> || std::is_enum_v<M>) {
      f.setNumber = [member](Component& c, double v) {
        if constexpr (std::is_same_v<M, bool>) static_cast<T&>(c).*member = v > 0.5;
        else static_cast<T&>(c).*member = static_cast<M>(v);
      };
      f.getNumber = [member](const Component& c) { return static_cast<double>(static_cast<const T&>(c).*member); };
    }
    if constexpr (detail::FloatView<M>::count > 0) {
      f.floatCount = detail::FloatView<M>::count;
      f.setFloats = [member](Component& c, const float* v) { detail::FloatView<M>::Set(static_cast<T&>(c).*member, v); };
      f.getFloats = [member](const Component& c, float* v) { detail::FloatView<M>::Get(static_cast<const T&>(c).*member, v); };
    }
    if constexpr (std::is_same_v<M, std::string>)
      f.setString = [member](Component& c, const std::string& v) { static_cast<T&>(c).*member = v; };
    else if constexpr (requires(M& m, const std::string& v) { FieldTraits<M>::SetString(m, v); })
      f.setString = [member](Component& c, const std::string& v) { FieldTraits<M>::SetString(static_cast<T&>(c).*member, v); };
    cls_.fields.push_back(std::move(f));
    return *this;
  }

  // A field whose value must pass `check`, which answers what is wrong with it (empty when
  // fine). A scene file with a bad value is a load error naming the object and the field.
  template <class M, class C, class Check>
    requires std::is_invocable_r_v<std::string, Check, const M&>
  ClassBuilder& Field(std::string name, M C::*member, Check check) {
    Field(std::move(name), member);
    FieldInfo& f = cls_.fields.back();
    f.read = [read = std::move(f.read), member, check](Component& c, const nlohmann::json& j, LoadContext& ctx) {
      read(c, j, ctx);
      std::string problem = check(static_cast<const T&>(c).*member);
      if (!problem.empty()) ctx.Error(problem);
    };
    return *this;
  }

  // An operation others call by name. It may take nothing or one argument, and may be a
  // timed routine (returning Routine), which is then started on the behaviour.
  template <class R, class C, class... A>
  ClassBuilder& Op(std::string name, R (C::*method)(A...)) {
    static_assert(std::is_base_of_v<C, T>, "the operation must belong to the class or a base");
    static_assert(sizeof...(A) <= 1, "operations take at most one argument");
    static_assert(std::is_void_v<R> || std::is_same_v<R, Routine>, "operations return nothing or a Routine");
    OpInfo op;
    op.name = std::move(name);
    op.hash = ComponentClass::HashName(op.name);
    op.takesArgument = sizeof...(A) == 1;
    op.call = [method](Component& c, const Payload& p) {
      auto& self = static_cast<T&>(c);
      auto invoke = [&]() -> R {
        if constexpr (sizeof...(A) == 0) return (self.*method)();
        else return (self.*method)(detail::PayloadArg<typename detail::ArgOf<A...>::type>::From(p));
      };
      if constexpr (std::is_same_v<R, Routine>) detail::StartRoutineOn(c, invoke());
      else invoke();
    };
    cls_.ops.push_back(std::move(op));
    detail::SortOps(cls_);
    return *this;
  }

 private:
  ComponentClass& cls_;
};

// Registers T under its C++ name without namespaces ("glow::SpriteRenderer" is
// "SpriteRenderer" in scene files); T::Describe(ClassBuilder<T>&) is used when T has one.
template <class T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(std::string_view qualifiedName) {
    auto* cls = new ComponentClass;  // lives for the whole process, like the type itself
    size_t colons = qualifiedName.rfind("::");
    cls->name = std::string(colons == std::string_view::npos ? qualifiedName : qualifiedName.substr(colons + 2));
    cls->create = [] { return std::unique_ptr<Component>(new T()); };
    ClassBuilder<T> builder(*cls);
    if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
    RegisterComponentType(typeid(T), cls);
  }
};

}  // namespace glow

#define GLOW_COMPONENT_CAT2(a, b) a##b
#define GLOW_COMPONENT_CAT(a, b) GLOW_COMPONENT_CAT2(a, b)
#define GLOW_COMPONENT(T) \
  static const ::glow::ComponentRegistrar<T> GLOW_COMPONENT_CAT(glow_registrar_, __COUNTER__){#T};
