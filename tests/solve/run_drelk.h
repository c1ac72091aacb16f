#pragma once
// Runs a program as a user would, its standard output and error in strings: the built drelk for
// the screen's dump and for `drelk solve`, and ngspice for the cross-check.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace drelk::testing {

struct ProcessResult {
  int status = -1;  // the exit status, or -1 when the program could not be run or was killed
  std::string out, err;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs program with args, standard input empty, in the folder `folder` (the build folder when empty).
inline ProcessResult RunProgram(const std::vector<std::string>& args, const std::string& folder = DRELK_BINARY_DIR) {
  char outName[] = "/tmp/drelk-solve-test-XXXXXX";
  char errName[] = "/tmp/drelk-solve-test-XXXXXX";
  const int outFd = mkstemp(outName), errFd = mkstemp(errName);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
  ProcessResult result;
  pid_t pid = 0;
  // The child changes folder through the shell, then runs the program in its place.
  std::vector<std::string> wrapped = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", folder};
  wrapped.insert(wrapped.end(), args.begin(), args.end());
  std::vector<char*> shellArgv;
  for (const auto& a : wrapped) shellArgv.push_back(const_cast<char*>(a.c_str()));
  shellArgv.push_back(nullptr);
  if (posix_spawn(&pid, "/bin/sh", &actions, nullptr, shellArgv.data(), ::environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  close(outFd);
  close(errFd);
  result.out = ReadFile(outName);
  result.err = ReadFile(errName);
  std::remove(outName);
  std::remove(errName);
  return result;
}

inline std::string DrelkPath() { return DRELK_BINARY_DIR "/drelk"; }

}  // namespace drelk::testing
