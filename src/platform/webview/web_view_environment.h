#pragma once
// The page renderer's libraries (GTK and WebKitGTK) read a few settings from the environment, once,
// when they start. The desktop shell calls this first thing in main, before any thread runs (the
// environment is not safe to change while other threads read it) and long before a page is shown.
namespace eng {

void PrepareWebViewEnvironment();

}  // namespace eng
