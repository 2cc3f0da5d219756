// The one result type of the format's reader, writer and binder: a value, or an error that
// says what is wrong and, for input bytes, where.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace glow::nrbf {

struct Error {
  std::string message;
  size_t offset = 0;  // byte offset in the input the error is about; 0 when not about input
};

template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const Error& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

}  // namespace glow::nrbf
