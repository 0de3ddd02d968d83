// Under the leak checker: memory the desktop libraries behind windows and the web view keep for
// the whole process (font caches, the D-Bus connection, the JavaScript engine's and GLib's type
// tables). Nothing of the game's own is listed.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return
    "leak:libfontconfig.so\n"
    "leak:libdbus-1.so\n"
    "leak:libjavascriptcoregtk-4.1.so\n"
    "leak:libwebkit2gtk-4.1.so\n"
    "leak:libgtk-3.so\n"
    "leak:libgdk-3.so\n"
    "leak:libglib-2.0.so\n"
    "leak:libgobject-2.0.so\n"
    "leak:libgio-2.0.so\n"
    "leak:libpango-1.0.so\n"
    "leak:libpangoft2-1.0.so\n"
    "leak:libharfbuzz.so\n"
    "leak:libEGL_mesa.so\n"
    "leak:libgallium\n"
    "leak:libX11.so\n";
}
