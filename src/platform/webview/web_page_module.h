#pragma once
// The boundary between the engine and the page renderer module (WebKitGTK, built as a separate
// shared object and loaded the first time a page is really needed). The web engine and the
// libraries it stands on are large and would otherwise be mapped into every run of the game,
// most of which never show a page; behind this plain C table the module knows nothing of the
// engine, and the engine links nothing of GTK.
//
// Every call is made on the main thread. A page's callbacks run from inside pump().
#include <stdint.h>

extern "C" {

// Raised whenever the table or a struct below changes shape: a module of another version is refused.
#define GAME_WEB_PAGE_API_VERSION 1

struct GameWebPageOptions {
  int hideScrollBars;
  int backForwardGestures;
  // A certificate the page's server may present besides the system's roots (null or empty: none).
  const char* trustedCertificateFile;
};

struct GameWebPageCallbacks {
  void* user;
  // The page followed a link; the engine decides whether it opens outside. The page stays.
  void (*linkFollowed)(void* user, const char* url);
  // A new snapshot: premultiplied ARGB, one 32-bit word a pixel, rows `stride` bytes apart.
  void (*snapshot)(void* user, const uint32_t* pixels, int width, int height, int stride);
};

typedef struct GameWebPage GameWebPage;

struct GameWebPageApi {
  int version;
  // Opens the toolkit on the display; false where it cannot (then no page can be created).
  int (*initialize)(void);
  GameWebPage* (*create)(const GameWebPageOptions* options, const GameWebPageCallbacks* callbacks);
  void (*destroy)(GameWebPage* page);
  void (*load)(GameWebPage* page, const char* url);
  // The page's size in pixels and its zoom (1: laid out at that size).
  void (*resize)(GameWebPage* page, int width, int height, double zoom);
  // Asks for a snapshot once the page has loaded; it arrives through the callback from a later pump.
  // False while the page is still loading or a snapshot is already on its way.
  int (*requestSnapshot)(GameWebPage* page);
  // Clicks the element at u, v (0..1 from the top-left corner).
  void (*tap)(GameWebPage* page, float u, float v);
  // Runs the toolkit's pending work, at most `iterations` steps, never waiting.
  void (*pump)(int iterations);
};

// The module's one exported symbol.
const GameWebPageApi* game_web_page_api(void);
typedef const GameWebPageApi* (*GameWebPageApiEntry)(void);
#define GAME_WEB_PAGE_ENTRY "game_web_page_api"
}
