/*
 * Collects facts about the system from Qt, the project settings and the translation layer. Most
 * are looked up on each call; the graphics adapter's name is instead stored by set_gpu_name and
 * guarded by a mutex, so it can be set and read from different threads.
 */
#include "features/platform/shell/qt_system_facts.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSysInfo>
#include <QtGlobal>

#include "engine/gl_support.h"
#include "engine/project_settings.h"
#include "engine/translation.h"

namespace brotelia {

std::string QtSystemFacts::game_version() const {
  return ProjectSettings::game_version().toStdString();
}

std::string QtSystemFacts::os_name() const {
  QString product = QSysInfo::productType();
  if (product == QLatin1String("windows")) return "Windows";
  if (product == QLatin1String("macos") || product == QLatin1String("osx")) return "macOS";
  // Android must be tested before the kernel, which is Linux there too. A desktop distribution
  // reports its own product name and is recognised by the kernel check below.
  if (product == QLatin1String("android")) return "Android";
  if (QSysInfo::kernelType() == QLatin1String("linux")) return "Linux";
  return QSysInfo::prettyProductName().toStdString();
}

std::string QtSystemFacts::os_version() const {
  QString version = QSysInfo::productVersion();
  if (version == QLatin1String("unknown")) version = QSysInfo::kernelVersion();
  return version.toStdString();
}

std::string QtSystemFacts::gpu_name() const {
  std::lock_guard<std::mutex> lock(_mutex);
  // The returned copy is made while the lock is still held.
  return _gpu;
}

void QtSystemFacts::set_gpu_name(const QString& name) {
  std::lock_guard<std::mutex> lock(_mutex);
  _gpu = name.trimmed().toStdString();
}

QString QtSystemFacts::probe_gpu_name() {
  if (!GlSupport::available()) return {};
  QOpenGLContext context;
  context.setFormat(GlSupport::default_format());
  if (!context.create()) return {};
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  // Without a current context the GL query below would be invalid, so each failed step ends with
  // an empty name.
  if (!surface.isValid() || !context.makeCurrent(&surface)) return {};
  const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
  // The GL owns the returned characters, so they are copied before the context is released.
  QString text = name ? QString::fromUtf8(name).trimmed() : QString();
  context.doneCurrent();
  return text;
}

std::string QtSystemFacts::renderer() const {
#if defined(__ANDROID__)
  return "OpenGL ES 3.0";
#else
  return "OpenGL 3.3";
#endif
}

std::string QtSystemFacts::locale() const {
  return Translation::locale().toStdString();
}

std::optional<std::string> QtSystemFacts::environment(std::string_view name) const {
  // The copy adds the terminating null that Qt's environment functions need and a string_view does
  // not promise.
  QByteArray key(name.data(), static_cast<qsizetype>(name.size()));
  // Keeps a variable that is set but empty, which returns "", apart from one that is not set.
  if (!qEnvironmentVariableIsSet(key.constData())) return std::nullopt;
  return qEnvironmentVariable(key.constData()).toStdString();
}

}  // namespace brotelia
