/*
 * Chooses Qt Quick's software backend and turns off the X11 GL integration, unless the environment
 * already names a scene graph backend.
 */
#include "app/scene_graph_backend.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtGlobal>

namespace motrevix {

void UseSoftwareSceneGraphUnlessChosen() {
  if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
    return;
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
}

}  // namespace motrevix
