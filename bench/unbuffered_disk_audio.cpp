// Preloaded (LD_PRELOAD) into both programs of the sound latency benchmark. SDL's disk driver
// writes its file through stdio, which keeps each buffer the driver hands over until 4 KB (four of
// the programs' 1 KB buffers) have gathered, then passes them on at the next write: what reaches
// the FIFO is then set by how full stdio's buffer happened to be, which no sound card does. The file
// that SDL_DISKAUDIOFILE names is opened unbuffered here, so that each buffer reaches the FIFO as
// the driver writes it; every other file is opened as usual.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using OpenFile = FILE* (*)(const char*, const char*);

FILE* UnbufferedIfAudio(FILE* file, const char* path) {
  const char* audio = std::getenv("SDL_DISKAUDIOFILE");
  if (file != nullptr && path != nullptr && audio != nullptr && std::strcmp(path, audio) == 0) {
    std::setvbuf(file, nullptr, _IONBF, 0);
  }
  return file;
}

// Looked up at each call: files are opened rarely, and a function-local static would need the C++
// runtime's guards.
OpenFile Next(const char* name) { return reinterpret_cast<OpenFile>(dlsym(RTLD_NEXT, name)); }

}  // namespace

extern "C" {

FILE* fopen(const char* path, const char* mode) { return UnbufferedIfAudio(Next("fopen")(path, mode), path); }

FILE* fopen64(const char* path, const char* mode) { return UnbufferedIfAudio(Next("fopen64")(path, mode), path); }

}  // extern "C"
