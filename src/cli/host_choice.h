#pragma once
// Which host a run that is not headless gets: the terminal, the window, or neither.
namespace drelk::cli {

enum class HostRequest { Any, Window, Terminal };  // none of --window/--terminal, or one of them
enum class HostKind { Terminal, Window, None };

// --window opens the window; --terminal needs a terminal on standard input and output. With
// neither: the terminal when there is one, else the window when a display is there.
constexpr HostKind ChooseHost(HostRequest request, bool onTerminal, bool haveDisplay) {
  switch (request) {
    case HostRequest::Window:
      return HostKind::Window;
    case HostRequest::Terminal:
      return onTerminal ? HostKind::Terminal : HostKind::None;
    case HostRequest::Any:
      break;
  }
  if (onTerminal) return HostKind::Terminal;
  return haveDisplay ? HostKind::Window : HostKind::None;
}

}  // namespace drelk::cli
