#pragma once
// The map page and the printed report draw through Qt WebEngine, which renders
// through Qt Quick. With Qt Quick's hardware backend the whole main window becomes
// an OpenGL-composed window, and every new picture recomposes all of it (in
// software on a machine without a GPU, three times the CPU of the rest of the
// window). The software backend keeps the window a plain raster window.
//
// With the software backend nothing in the viewer draws through OpenGL: the
// browser engine then runs with its GPU use off. Yet Qt WebEngine makes an OpenGL
// context at start-up for sharing with it, which loads the GL driver (on a machine
// without a GPU, Mesa's software driver and LLVM): a tenth of a second of CPU at
// every start for a context nothing uses. So the X11 platform is told to load no
// GL driver.

namespace motrevix {

// Call before the QApplication is made. QT_QUICK_BACKEND or QSG_RHI_BACKEND in
// the environment still choose the backend (the GL driver then loads as
// before); QT_XCB_GL_INTEGRATION in the environment is kept as it is.
void UseSoftwareSceneGraphUnlessChosen();

}  // namespace motrevix
