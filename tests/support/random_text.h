#pragma once
// Bounded random choices with a fixed seed, for tests that feed generated texts to the readers
// and the calculators.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace drelk::testing {

class RandomText {
 public:
  explicit RandomText(std::uint64_t seed) : random(seed) {}

  int Uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random); }
  char Pick(std::string_view pool) {
    return pool[static_cast<std::size_t>(Uniform(0, static_cast<int>(pool.size()) - 1))];
  }
  std::string Digits(int from, int to) {
    std::string out;
    for (int n = Uniform(from, to); n > 0; --n) out += Pick("0123456789");
    return out;
  }

 protected:
  std::mt19937_64 random;
};

}  // namespace drelk::testing
