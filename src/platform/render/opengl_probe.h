#pragma once
// Tells, before any OpenGL library is loaded, whether the only OpenGL a window could get here is a
// software rasteriser (Mesa's llvmpipe or softpipe): no GPU device to render with, a display
// server that cannot hand one out (a virtual or remote X server), or software GL asked for in
// the environment. Creating a GL context just to ask would map the rasteriser and its compiler
// (tens of megabytes that stay for the whole process), so the signs are read instead.
struct SDL_Window;

namespace eng {

bool OnlySoftwareOpenGL(SDL_Window* window);

}  // namespace eng
