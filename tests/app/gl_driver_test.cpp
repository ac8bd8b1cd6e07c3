// The viewer on an X display loads no OpenGL driver unless the user asks for one:
// nothing in it draws through OpenGL with Qt Quick's software backend.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <fstream>
#include <sstream>

#include "tests/support/test_support.h"

namespace motrevix::test {
namespace {

// An Xvfb of its own on a display number no other test uses.
class PrivateXServer {
 public:
  PrivateXServer() {
    display_ = ":" + QString::number(80 + ::getpid() % 100);
    server_.start("Xvfb", {display_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    const QString socket = "/tmp/.X11-unix/X" + display_.mid(1);
    if (!server_.waitForStarted(10000)) return;
    for (int i = 0; i < 100 && !QFile::exists(socket); ++i) QThread::msleep(50);
    ready_ = server_.state() == QProcess::Running && QFile::exists(socket);
  }
  ~PrivateXServer() {
    server_.terminate();
    server_.waitForFinished(5000);
  }
  bool Ready() const { return ready_; }
  QString Display() const { return display_; }

 private:
  QProcess server_;
  QString display_;
  bool ready_ = false;
};

std::string MapsOf(qint64 pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ViewerOnX11, LoadsAGlDriverOnlyWhenAsked) {
  if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
      QStandardPaths::findExecutable("xdotool").isEmpty())
    GTEST_SKIP() << "needs Xvfb and xdotool";
  PrivateXServer x;
  ASSERT_TRUE(x.Ready());
  const std::filesystem::path scratch = ScratchDir();
  const std::string recording = (scratch / "N_2024_05_17_08_10_00_2ch.AVI").string();
  ASSERT_EQ(RunTool("make-recording", {"--out", recording, "--seconds", "2"}).exitCode, 0);

  const struct {
    const char* glIntegration;  // QT_XCB_GL_INTEGRATION as the user set it; empty: not set
    bool driverLoaded;
  } cases[] = {{"", false}, {"xcb_glx", true}};
  for (const auto& c : cases) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", x.Display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("MOTREVIX_SETTINGS_FILE",
               QString::fromStdString((scratch / "registry.ini").string()));
    env.remove("QT_XCB_GL_INTEGRATION");
    if (*c.glIntegration != '\0') env.insert("QT_XCB_GL_INTEGRATION", c.glIntegration);
    QProcess viewer;
    viewer.setProcessEnvironment(env);
    viewer.start(QString::fromStdString((BinDir() / "motrevix").string()),
                 {"--play", QString::fromStdString(recording)});
    ASSERT_TRUE(viewer.waitForStarted(10000));
    // The main window is shown after the application and the browser engine's
    // start-up, where a GL driver would be loaded.
    QProcess search;
    search.setProcessEnvironment(env);
    search.start("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^Motrevix$"});
    const bool shown = search.waitForFinished(30000) && search.exitCode() == 0;
    const std::string maps = MapsOf(viewer.processId());
    viewer.kill();
    viewer.waitForFinished(10000);
    ASSERT_TRUE(shown) << c.glIntegration;
    const bool loaded =
        maps.find("libGLX_mesa") != std::string::npos || maps.find("_dri.so") != std::string::npos;
    EXPECT_EQ(loaded, c.driverLoaded) << "QT_XCB_GL_INTEGRATION=" << c.glIntegration;
  }
}

}  // namespace
}  // namespace motrevix::test
