#include "Display.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool Set(const char* v) { return v != nullptr && *v != '\0'; }

bool Ask(const auto& probe, auto&&... args) { return !probe || probe(args...); }

// Can the platform named by one entry of the list ("name" or "name:options") start?
bool PlatformStarts(std::string_view entry, const DisplayEnvironment& env, const DisplayProbes& probes,
                    std::string& x11Refusal) {
  const std::string_view name = entry.substr(0, entry.find(':'));
  if (name.empty() || !Ask(probes.pluginInstalled, name)) return false;
  if (name == "xcb") return Set(env.display) && Ask(probes.x11Answers, env.display, x11Refusal);
  if (name.substr(0, 7) == "wayland") {  // wayland, wayland-egl, ...
    return Set(env.waylandDisplay) && Ask(probes.waylandAnswers, env.waylandDisplay);
  }
  // Headless and framebuffer platforms need no server.
  return true;
}

// The platforms the application object tries, in order: QT_QPA_PLATFORM's list
// ("wayland;xcb"), else the desktop's two with the session's own first.
std::string PlatformList(const DisplayEnvironment& env) {
  if (Set(env.qpaPlatform)) return env.qpaPlatform;
  if (Set(env.sessionType) && std::string_view(env.sessionType) == "wayland") return "wayland;xcb";
  return "xcb;wayland";
}

// Every installed platform plugin declares the names it answers to in its metadata;
// QPluginLoader reads them without loading the library. The folders are the ones
// the application object searches.
bool PlatformPluginInstalled(std::string_view platform) {
  QStringList folders;
  if (const char* p = std::getenv("QT_QPA_PLATFORM_PLUGIN_PATH"); Set(p)) folders << QString::fromLocal8Bit(p);
  if (const char* p = std::getenv("QT_PLUGIN_PATH"); Set(p)) {
    for (const QString& dir : QString::fromLocal8Bit(p).split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
      folders << dir + "/platforms";
    }
  }
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms";
  const QString wanted = QString::fromUtf8(platform.data(), static_cast<qsizetype>(platform.size()));
  const auto answersTo = [&wanted](const QString& path) {
    const QPluginLoader loader(path);
    const QJsonArray keys = loader.metaData().value("MetaData").toObject().value("Keys").toArray();
    for (const auto& key : keys) {
      if (key.toString().compare(wanted, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
  };
  // Qt names a platform's plugin libq<name>.so: that file is read first, so a
  // normal start reads one plugin's metadata instead of every plugin's.
  const QString usual = "libq" + wanted.toLower() + ".so";
  for (const QString& folder : folders) {
    const QString path = QDir(folder).absoluteFilePath(usual);
    if (QFileInfo::exists(path) && answersTo(path)) return true;
  }
  for (const QString& folder : folders) {
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
      if (file != usual && answersTo(dir.absoluteFilePath(file))) return true;
    }
  }
  return false;
}

// What is written to file descriptor 2 while it lives, held back instead: libxcb
// writes the reason a server gives for refusing a connection ("Authorization
// required, ...") straight to that descriptor, ahead of the program's own line. The
// pipe does not block: past its capacity a write fails and is lost, which libxcb
// ignores, so a server's long reason cannot stall the program.
class HeldBackStderr {
 public:
  HeldBackStderr() {
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
      pipe_[0] = pipe_[1] = -1;
      return;
    }
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    // Descriptor 2 may be closed: it is then closed again afterwards.
    if (saved_ < 0 && errno != EBADF) return;
    held_ = dup2(pipe_[1], STDERR_FILENO) == STDERR_FILENO;
  }
  ~HeldBackStderr() { (void)Release(); }
  HeldBackStderr(const HeldBackStderr&) = delete;
  HeldBackStderr& operator=(const HeldBackStderr&) = delete;

  // Puts descriptor 2 back and returns what was written to it meanwhile.
  std::string Release() {
    if (held_) {
      if (saved_ >= 0) {
        dup2(saved_, STDERR_FILENO);
      } else {
        close(STDERR_FILENO);
      }
      held_ = false;
    }
    if (saved_ >= 0) close(saved_);
    saved_ = -1;
    std::string text;
    if (pipe_[1] >= 0) close(pipe_[1]);
    if (pipe_[0] >= 0) {
      char buffer[512];
      ssize_t n;
      while (text.size() < kKept && (n = read(pipe_[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
      }
      close(pipe_[0]);
    }
    pipe_[0] = pipe_[1] = -1;
    return text;
  }

 private:
  static constexpr std::size_t kKept = 4096;
  int pipe_[2] = {-1, -1};
  int saved_ = -1;
  bool held_ = false;
};

// A reason as the server sent it, made fit for the program's one line: printable
// ASCII only (no line break, no terminal control), runs of spaces as one, and at most
// 200 characters.
std::string OneLineReason(std::string_view text) {
  constexpr std::size_t kLongest = 200;
  std::string line;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    const char shown = u < 0x20 || u == 0x7F ? ' ' : u >= 0x80 ? '?' : c;
    if (shown == ' ' && (line.empty() || line.back() == ' ')) continue;
    line += shown;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  if (line.size() > kLongest) line = line.substr(0, kLongest - 3) + "...";
  return line;
}

// The X server answers when a connection to it opens, through the same library
// (libxcb) and with the same rules (DISPLAY, authority file) as the xcb platform.
// Without libxcb that platform cannot load either.
bool X11Answers(const char* display, std::string& refusal) {
  void* lib = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (lib == nullptr) return false;
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  using Disconnect = void (*)(void*);
  const auto connect = reinterpret_cast<Connect>(dlsym(lib, "xcb_connect"));
  const auto hasError = reinterpret_cast<HasError>(dlsym(lib, "xcb_connection_has_error"));
  const auto disconnect = reinterpret_cast<Disconnect>(dlsym(lib, "xcb_disconnect"));
  bool answers = false;
  if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
    HeldBackStderr held;
    void* connection = connect(display, nullptr);
    const std::string written = held.Release();
    // xcb_connect never returns null: a failed connection is an error object that
    // still has to be freed.
    answers = connection != nullptr && hasError(connection) == 0;
    if (connection != nullptr) disconnect(connection);
    if (!answers) refusal = written;
  }
  dlclose(lib);
  return answers;
}

// A compositor answers when its socket accepts a connection: WAYLAND_DISPLAY is an
// absolute path or a name in XDG_RUNTIME_DIR.
bool WaylandAnswers(const char* waylandDisplay) {
  if (const char* s = std::getenv("WAYLAND_SOCKET"); Set(s)) return true;  // a connection handed over
  std::string path = waylandDisplay;
  if (path.front() != '/') {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!Set(runtime)) return false;
    path = std::string(runtime) + "/" + path;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return answers;
}

}  // namespace

std::string NoDisplayMessage(const DisplayEnvironment& env, const DisplayProbes& probes, const char* programPath) {
  const std::string platforms = PlatformList(env);
  std::string_view list = platforms;
  std::string x11Refusal;
  // The list is tried in order: one entry that starts is enough.
  for (;;) {
    const std::size_t semi = list.find(';');
    if (PlatformStarts(list.substr(0, semi), env, probes, x11Refusal)) return {};
    if (semi == std::string_view::npos) break;
    list.remove_prefix(semi + 1);
  }
  const std::string program = Set(programPath) ? programPath : "progresswheel";
  // A server that refused the program is there: its reason says what to mend.
  const std::string reason = OneLineReason(x11Refusal);
  const std::string refused =
      reason.empty() ? std::string()
                     : "; the X server at " + OneLineReason(env.display) + " refused the program: " + reason;
  return "No display found (none usable through DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM" + refused +
         "): run it on a desktop, under Xvfb with `xvfb-run -a " + program +
         "`, or headless with QT_QPA_PLATFORM=offscreen.";
}

std::string NoDisplayMessage(const char* display, const char* waylandDisplay, const char* qpaPlatform,
                             const char* programPath) {
  return NoDisplayMessage(DisplayEnvironment{display, waylandDisplay, qpaPlatform, nullptr}, DisplayProbes{},
                          programPath);
}

std::string NoDisplayMessage(const char* programPath) {
  const DisplayEnvironment env{std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("QT_QPA_PLATFORM"),
                               std::getenv("XDG_SESSION_TYPE")};
  return NoDisplayMessage(env, DisplayProbes{PlatformPluginInstalled, X11Answers, WaylandAnswers}, programPath);
}

void PreferRequestTransfers() {
  if (qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) return;
  qputenv("QT_XCB_NO_MITSHM", "1");
}
