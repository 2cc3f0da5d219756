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
//
// What a field names or points at is said right after it, once, so that the scene checker
// checks it (field_refers.h):
//
//   c.Field("sceneName", &Entrance::sceneName).NamesScene("level");
//   c.Field("receiver", &Trigger::receiver).Forwards({"MakeActive", "MakeInactive"});
//   c.Controls("level").NeedsInScene<Gui>();
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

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

// A field's value read as the objects it points at, or as the names it holds.
inline void CollectObjects(const Ref<SceneObject>& r, std::vector<SceneObject*>& out) {
  if (r) out.push_back(r.get());
}
template <class T>
  requires std::is_base_of_v<Component, T>
void CollectObjects(const Ref<T>& r, std::vector<SceneObject*>& out) {
  if (r) out.push_back(r->object());
}
inline void CollectObjects(const TemplateRef& t, std::vector<SceneObject*>& out) { CollectObjects(t.object, out); }
template <class T>
  requires requires(const T& e, std::vector<SceneObject*>& o) { CollectObjects(e, o); }
void CollectObjects(const std::vector<T>& v, std::vector<SceneObject*>& out) {
  for (const T& e : v) CollectObjects(e, out);
}

inline void CollectNames(const std::string& s, std::vector<std::string>& out) {
  if (!s.empty()) out.push_back(s);
}
// Kinds that are references by their nature (a sprite by name) say so in their traits.
template <class T>
  requires requires(const T& v) { FieldTraits<T>::NameOf(v); }
void CollectNames(const T& v, std::vector<std::string>& out) {
  CollectNames(FieldTraits<T>::NameOf(v), out);
}
template <class T>
  requires requires(const T& e, std::vector<std::string>& o) { CollectNames(e, o); }
void CollectNames(const std::vector<T>& v, std::vector<std::string>& out) {
  for (const T& e : v) CollectNames(e, out);
}

template <class M> struct ElementOf { using type = M; };
template <class M> struct ElementOf<std::vector<M>> { using type = M; };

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
    if constexpr (requires(const M& m, std::vector<SceneObject*>& o) { detail::CollectObjects(m, o); })
      f.objects = [member](const Component& c) {
        std::vector<SceneObject*> out;
        detail::CollectObjects(static_cast<const T&>(c).*member, out);
        return out;
      };
    if constexpr (requires(const M& m, std::vector<std::string>& o) { detail::CollectNames(m, o); })
      f.names = [member](const Component& c) {
        std::vector<std::string> out;
        detail::CollectNames(static_cast<const T&>(c).*member, out);
        return out;
      };
    using Element = typename detail::ElementOf<M>::type;
    if constexpr (requires { FieldTraits<Element>::refers; }) f.refers.what = FieldTraits<Element>::refers;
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

  // What the field declared last names or points at.
  // A scene of the given kind ("" for any); NamesSceneNotBuiltYet when the behaviour copes
  // with a scene that does not exist (it hides its button), so that one is only noted.
  ClassBuilder& NamesScene(std::string kind = "") {
    Refer(Refers::Scene).sceneKind = std::move(kind);
    return *this;
  }
  ClassBuilder& NamesSceneNotBuiltYet(std::string kind = "") {
    NamesScene(std::move(kind));
    cls_.fields.back().refers.mayBeMissing = true;
    return *this;
  }
  ClassBuilder& NamesTag() {
    Refer(Refers::Tag);
    return *this;
  }
  ClassBuilder& NamesLayer() {
    Refer(Refers::PhysicsLayer);
    return *this;
  }
  // An operation of the object held by the field `objectField` of the same component.
  ClassBuilder& NamesOperationOf(std::string objectField) {
    Refer(Refers::Operation).objectField = std::move(objectField);
    return *this;
  }
  // Objects that must answer these by-name messages.
  ClassBuilder& Receives(std::vector<std::string> messages) {
    Refer(Refers::Receiver).messages = std::move(messages);
    return *this;
  }
  // Objects this component passes these messages on to when it gets them itself; the loader
  // refuses wiring that leads back round.
  ClassBuilder& Forwards(std::vector<std::string> messages) {
    Receives(std::move(messages));
    cls_.fields.back().refers.forwards = true;
    return *this;
  }

  // The class is the controller of scenes of this kind; each scene has exactly one.
  ClassBuilder& Controls(std::string sceneKind) {
    cls_.sceneKind = std::move(sceneKind);
    return *this;
  }
  // Scenes of this controller's kind must be named by some scene of `kind`.
  ClassBuilder& EnteredFrom(std::string kind) {
    cls_.enteredFrom = std::move(kind);
    return *this;
  }
  // The scene must also hold a U for this class to work.
  template <class U>
  ClassBuilder& NeedsInScene() {
    cls_.needsInScene.emplace_back(typeid(U));
    return *this;
  }
  // A scene the class loads by a name written in its code.
  ClassBuilder& LoadsScene(std::string name, std::string kind = "") {
    cls_.loadsScenes.emplace_back(std::move(name), std::move(kind));
    return *this;
  }
  // A further check of each component: `check(component, problems)` adds what is wrong.
  template <class Check>
  ClassBuilder& Checks(Check check) {
    cls_.check = [check](const Component& c, std::vector<std::string>& problems) {
      check(static_cast<const T&>(c), problems);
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
  FieldRefers& Refer(Refers what) {
    FieldRefers& r = cls_.fields.back().refers;
    r.what = what;
    return r;
  }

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
