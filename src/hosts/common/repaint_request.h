#pragma once
// A part of drelk that may have written on the terminal behind the host's back (the sound
// libraries while the device opens) asks the host to draw the whole screen again.
namespace drelk::pc {

// Asks the host for a full repaint; safe from any thread. Nothing happens without a host that
// listens.
void RequestRepaint();
// The host's way to hear of it (async-signal-safe, callable from any thread); nullptr for none.
void SetRepaintListener(void (*listener)());

}  // namespace drelk::pc
