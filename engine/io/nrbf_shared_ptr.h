// Records held by shared pointer, as records that other code keeps hold of are: null is the
// format's null, anything else the record itself. Two pointers to one record are written as
// two equal records and read back as two.
#pragma once

#include <memory>

#include "engine/io/nrbf_binder.h"

namespace glow::nrbf {

template <class T>
struct Codec<std::shared_ptr<T>> {
  static TypeRef Ref(WriteContext& ctx) { return Codec<T>::Ref(ctx); }
  static bool Read(ReadContext& ctx, const Value& value, std::shared_ptr<T>& out) {
    if (IsNull(value)) {
      out.reset();
      return true;
    }
    auto record = std::make_shared<T>();
    if (!Codec<T>::Read(ctx, value, *record)) return false;
    out = std::move(record);
    return true;
  }
  static Value Write(WriteContext& ctx, const std::shared_ptr<T>& value) {
    return value ? Codec<T>::Write(ctx, *value) : Value{};
  }
};

}  // namespace glow::nrbf
