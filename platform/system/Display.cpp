#include "Display.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool Set(const char* v) { return v != nullptr && *v != '\0'; }

bool Ask(const auto& probe, const auto& arg) { return !probe || probe(arg); }

// Can the platform named by one entry of the list ("name" or "name:options") start?
bool PlatformStarts(std::string_view entry, const DisplayEnvironment& env, const DisplayProbes& probes) {
  const std::string_view name = entry.substr(0, entry.find(':'));
  if (name.empty() || !Ask(probes.pluginInstalled, name)) return false;
  if (name == "xcb") return Set(env.display) && Ask(probes.x11Answers, env.display);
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

// The X server answers when a connection to it opens, through the same library
// (libxcb) and with the same rules (DISPLAY, authority file) as the xcb platform.
// Without libxcb that platform cannot load either.
bool X11Answers(const char* display) {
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
    void* connection = connect(display, nullptr);
    // xcb_connect never returns null: a failed connection is an error object that
    // still has to be freed.
    answers = connection != nullptr && hasError(connection) == 0;
    if (connection != nullptr) disconnect(connection);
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
  // The list is tried in order: one entry that starts is enough.
  for (;;) {
    const std::size_t semi = list.find(';');
    if (PlatformStarts(list.substr(0, semi), env, probes)) return {};
    if (semi == std::string_view::npos) break;
    list.remove_prefix(semi + 1);
  }
  const std::string program = Set(programPath) ? programPath : "progresswheel";
  return "No display found (none usable through DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM): run it on a desktop, "
         "under Xvfb with `xvfb-run -a " + program + "`, or headless with QT_QPA_PLATFORM=offscreen.";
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
