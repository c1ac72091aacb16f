#pragma once
// The temporary files drelk has open (a dump or a WAV file being written), kept where a signal
// that ends drelk can remove them with async-signal-safe calls alone.
#include <string>

namespace drelk::pc {

// Notes path as a temporary file; returns its slot, or -1 when every slot is taken (the file is
// then left to the normal clean-up alone).
int RememberTemporaryFile(const std::string& path);
// The file of slot is gone or in place: a signal must not remove it.
void ForgetTemporaryFile(int slot);
// Removes every noted file; async-signal-safe.
void RemoveTemporaryFilesFromSignal();

}  // namespace drelk::pc
