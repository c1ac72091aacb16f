#pragma once
// Millman's theorem.

namespace drelk::circuits {

struct MillmanState {};

}  // namespace drelk::circuits
