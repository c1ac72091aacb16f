// The result of an edge: the value, or the failure that stands in its place.
#include "base/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace drelk::base {
namespace {

struct Shape {
  virtual ~Shape() = default;
  virtual int corners() const { return 0; }
};
struct Square : Shape {
  int corners() const override { return 4; }
};

TEST(Result, HoldsWhatConvertsToTheValueAndHandsItOnWithoutACopy) {
  Result<std::unique_ptr<Shape>> made = std::make_unique<Square>();
  ASSERT_TRUE(made);
  EXPECT_EQ((*made)->corners(), 4);
  const std::unique_ptr<Shape> taken = std::move(made).value();
  EXPECT_EQ(taken->corners(), 4);
  // A text is the value, never taken for a failure.
  const Result<std::string> text = "cannot read";
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "cannot read");
}

TEST(Result, AFailureKeepsItsMessageAndStatus) {
  const Result<std::string> refused = Failure{.message = "--keys: key script: unknown key {Nope}", .status = 2};
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.failure().status, 2);
  EXPECT_EQ(refused.failure().message, "--keys: key script: unknown key {Nope}");
  // Done, or not: a failure ends a run with status 1 unless it says otherwise.
  const Result<void> done;
  EXPECT_TRUE(done);
  const Result<void> failed = Failure{"cannot write x: No space left on device"};
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.failure().status, 1);
  EXPECT_EQ(failed.failure().message, "cannot write x: No space left on device");
}

}  // namespace
}  // namespace drelk::base
