/*
 * Gives a test what it needs to run a program on its own X server and look at the result. An Xvfb
 * object starts the server; after ok() holds, the test passes "DISPLAY=" plus name() to Spawn,
 * polls windowOf with the returned pid through WaitFor, and then sends keys or takes a screenshot.
 * Window contents and PNG files both end up as Pixels, so a picture on screen can be compared with
 * a stored one. Children started with Spawn belong to the caller, who collects them with
 * WaitStatus or ExitWithin.
 */
#pragma once
// A virtual X display (Xvfb) for window tests, the drelk binary in a window on it, keys through
// xdotool, and the window's pixels read back through Xlib.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace drelk::testing {

// Rows follow each other from the top, so with width 80 at(2, 1) reads rgb[82]; at() does not
// check its arguments. A failed read leaves 0 x 0 and no pixels, and two such results compare
// equal, so look at width before trusting a comparison.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB
  std::uint32_t at(int x, int y) const {
    return rgb[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)];
  }
  friend bool operator==(const Pixels&, const Pixels&) = default;
};

inline Pixels ReadPngPixels(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Pixels pixels;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return pixels;
  // Must be set between the two libpng calls: it makes PNG_IMAGE_SIZE and the decoder use three
  // bytes a pixel, whatever the file stores. The loop below packs bytes 12 34 56 (hex) into
  // 0x123456.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return pixels;
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
    pixels.rgb.push_back(static_cast<std::uint32_t>(bytes[i]) << 16 | bytes[i + 1] << 8 | bytes[i + 2]);
  return pixels;
}

// Polls until done() holds or the deadline passes; returns done()'s last answer.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  // The steady clock keeps the limit right when the wall clock is changed.
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // One more try after the deadline means done() is asked at least once, even with a limit of
  // zero. After a true answer it is not called again, which ExitWithin needs because a child can
  // be reaped only once.
  return done();
}

// Runs a program with arguments and extra environment; returns its exit status (-1 if it could not run).
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   bool quiet = true) {
  // The parent gets the child's pid, or -1 when fork fails; the rest runs in the child alone.
  const pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGTERM);  // nothing outlives a test that crashed or timed out
  // putenv keeps the pointer instead of copying, which works here because the child's copy of
  // environment stays alive until execvp replaces the process.
  for (const auto& entry : environment) putenv(const_cast<char*>(entry.c_str()));
  // Only standard output is silenced; error messages still reach the test log.
  if (quiet) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
  }
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // _exit skips the exit handlers and stdio buffers inherited from the test process. Status 127 is
  // the shell's sign for a command that could not be run.
  _exit(127);
}

// Blocks until the child ends. A death by signal becomes 128 plus the signal number, as in a
// shell: SIGTERM (15) gives 143.
inline int WaitStatus(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

// A waited-for exit within a deadline; nullopt while still running.
inline std::optional<int> ExitWithin(pid_t pid, std::chrono::milliseconds limit) {
  // A value means the child has been reaped and its pid must not be waited for again. On nullopt
  // nothing has been killed, so the child is still the caller's to end.
  std::optional<int> result;
  WaitFor(
      [&] {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) != pid) return false;
        result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
      },
      limit);
  return result;
}

// Owns the server process and the connection to it, hence no copying. Construction does not throw
// on a failed start; it leaves display_ null, and the destructor copes with whatever part was
// reached.
class Xvfb {
 public:
  // Starts Xvfb on a free display of the given size.
  Xvfb(int width, int height) {
    // Xvfb picks a free display itself and writes its number to the -displayfd descriptor when it
    // is ready, so reading the pipe both finds the name and waits for the start.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(pipeFds[0]);
      const std::string fd = std::to_string(pipeFds[1]);
      const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDERR_FILENO);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr);
      _exit(127);
    }
    // Without this the parent would hold a write end open and read would never see the end of the
    // pipe if Xvfb died early.
    close(pipeFds[1]);
    char buffer[16] = {};
    std::size_t got = 0;
    // The number may arrive in pieces, so reading goes on to the newline: "99\n" becomes the name
    // ":99".
    while (got < sizeof buffer - 1) {
      const ssize_t n = read(pipeFds[0], buffer + got, sizeof buffer - 1 - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
      if (buffer[got - 1] == '\n') break;
    }
    close(pipeFds[0]);
    if (got == 0) return;
    name_ = ":" + std::string(buffer, buffer[got - 1] == '\n' ? got - 1 : got);
    display_ = XOpenDisplay(name_.c_str());
    // A window that went away between two requests is an answer, not a reason to exit.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~Xvfb() {
    // The connection goes first, since Xlib ends the whole process when it finds its server gone.
    if (display_ != nullptr) XCloseDisplay(display_);
    // The guard matters: kill with pid -1 would signal every process the user may signal.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  // The methods that talk to the server use display_ without a check, so a test must see true here
  // first.
  bool ok() const { return display_ != nullptr; }
  const std::string& name() const { return name_; }
  Display* display() const { return display_; }

  // The mapped window whose _NET_WM_PID is pid, at the top or one level down (under a window
  // manager's frame), or 0.
  Window windowOf(pid_t pid, Window parentOf = 0, int depth = 0) const {
    // True asks for an existing atom only; None means that no client has used the name yet, so no
    // window can match.
    const Atom wmPid = XInternAtom(display_, "_NET_WM_PID", True);
    if (wmPid == None) return 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display_, parentOf == 0 ? DefaultRootWindow(display_) : parentOf, &root, &parent, &children,
                   &count) == 0)
      return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
      Atom type = 0;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(display_, children[i], wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                             &data) == Success &&
          data != nullptr) {
        XWindowAttributes attributes{};
        // Xlib hands out 32-bit properties as an array of long, 8 bytes each on 64-bit Linux,
        // hence the cast. IsViewable also requires the ancestors to be mapped.
        if (items == 1 && *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid) &&
            XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable)
          found = children[i];
        XFree(data);
      } else if (depth == 0) {
        // Reached for a child without the property, such as a frame; the depth of 1 stops the
        // search from going deeper.
        found = windowOf(pid, children[i], 1);
      }
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  Pixels screenshot(Window window) const {
    XWindowAttributes attributes{};
    Pixels pixels;
    // A window that has vanished gives empty Pixels, as does a failing XGetImage below.
    if (!XGetWindowAttributes(display_, window, &attributes)) return pixels;
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    pixels.width = attributes.width;
    pixels.height = attributes.height;
    pixels.rgb.reserve(static_cast<std::size_t>(pixels.width) * pixels.height);
    for (int y = 0; y < pixels.height; ++y)
      for (int x = 0; x < pixels.width; ++x)
        pixels.rgb.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return pixels;
  }

  struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
  };
  Geometry geometry(Window window) const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    Window child = 0;
    int x = 0, y = 0;
    // The attributes hold a position relative to the parent, which may be a frame, so the corner
    // is translated to root coordinates.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
  }

  // What a window manager's close button sends.
  void askToClose(Window window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    // Xlib buffers requests; without the flush the message could wait until some later call.
    XFlush(display_);
  }

  // Runs xdotool with the arguments on this display; returns its exit status.
  int xdotool(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Waits for xdotool to finish; 127 means it could not be started.
    return WaitStatus(Spawn(argv, {"DISPLAY=" + name_}));
  }

 private:
  pid_t pid_ = -1;
  std::string name_;
  Display* display_ = nullptr;
};

}  // namespace drelk::testing
