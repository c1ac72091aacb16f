#pragma once
// Superposition.

namespace drelk::circuits {

struct SuperpositionState {};

}  // namespace drelk::circuits
