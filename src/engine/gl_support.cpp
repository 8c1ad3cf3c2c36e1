/*
 * Defines the surface format the game asks for and finds out once whether a context of that format
 * works here. The probe's context and surface are locals, so they are gone when it returns,
 * whatever the answer.
 */
#include "engine/gl_support.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <optional>

namespace brotelia {

namespace {

bool probe() {
  // A GUI application object must exist by now. Since available() keeps the first answer, asking
  // earlier would fix it at false for the process.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  QString platform = QGuiApplication::platformName();
  // These platforms make a context object but no usable surface for the widget.
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return false;
  QOpenGLContext context;
  context.setFormat(GlSupport::default_format());
  if (!context.create()) return false;
  QOffscreenSurface surface;
  // The surface copies the format the context really got, which may differ from the one requested,
  // so the two match.
  surface.setFormat(context.format());
  surface.create();
  if (!surface.isValid() || !context.makeCurrent(&surface)) return false;
  QSurfaceFormat got = context.format();
  // Pairs compare major version first, then minor: desktop 4.1 passes against 3.3, while 3.2 does
  // not.
  bool enough = context.isOpenGLES() ? got.version() >= qMakePair(3, 0) : got.version() >= qMakePair(3, 3);
  context.doneCurrent();
  return enough;
}

}  // namespace

QSurfaceFormat GlSupport::default_format() {
  QSurfaceFormat format;
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
  format.setRenderableType(QSurfaceFormat::OpenGLES);
  format.setVersion(3, 0);
#else
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(3, 3);
  format.setProfile(QSurfaceFormat::CoreProfile);
#endif
  format.setDepthBufferSize(24);
  format.setStencilBufferSize(8);
  format.setSwapInterval(1);
  return format;
}

void GlSupport::prepare_application() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QSurfaceFormat::setDefaultFormat(default_format());
}

bool GlSupport::available() {
  static std::optional<bool> answer;
  if (!answer) answer = probe();
  return *answer;
}

}  // namespace brotelia
