#pragma once
// The unbalanced bridge.

namespace drelk::circuits {

struct BridgeState {};

}  // namespace drelk::circuits
