#pragma once
// What an edge of the program gives back (a file read or written, a library or a module opened, a
// key script read, the sound or the window opened): the value, or the Failure that says why not.
// A step that cannot go on without the value ends the run with the failure's message and status.
#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace drelk::base {

// Why an edge failed: the message as drelk says it, without the leading "drelk: " ("cannot read
// PATH: <reason>"), and the exit status a run that this failure ends ends with: 1 for what the
// system refused, 2 for what the command line or a script asked for and cannot be had.
struct Failure {
  std::string message;
  int status = 1;
};

// What a Result<T> takes as its value: whatever converts to T, a Failure never.
template <typename U, typename T>
concept ValueOf = std::convertible_to<U&&, T> && !std::same_as<std::remove_cvref_t<U>, Failure>;

// A value of T, or the Failure that stands in its place.
template <typename T>
class [[nodiscard]] Result {
 public:
  // Anything that converts to T (a std::unique_ptr of a derived class, a string literal).
  template <ValueOf<T> U = T>
  Result(U&& value) : state_(std::in_place_index<0>, std::forward<U>(value)) {}    // NOLINT: implicit
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}  // NOLINT: implicit

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The value; only where ok().
  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // Why not; only where !ok().
  const Failure& failure() const& { return std::get<1>(state_); }
  Failure&& failure() && { return std::get<1>(std::move(state_)); }

 private:
  std::variant<T, Failure> state_;
};

// Done, or the Failure that says why not.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failure_(std::move(failure)) {}  // NOLINT: implicit

  bool ok() const { return !failure_.has_value(); }
  explicit operator bool() const { return ok(); }

  const Failure& failure() const& { return *failure_; }
  Failure&& failure() && { return std::move(*failure_); }

 private:
  std::optional<Failure> failure_;
};

}  // namespace drelk::base
