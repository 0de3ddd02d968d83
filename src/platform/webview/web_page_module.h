#pragma once
// The page renderer's plain C table, inside the page host: a process of its own that the game
// starts the first time a page is really wanted and speaks to over a socket (web_page_protocol.h).
// GTK, WebKitGTK and what they stand on (some 70 MB resident, with the OpenGL driver they would
// bring up besides) then never map into the game, which gets only the pixels; and the host's
// toolkit neither runs in the game's frames nor can take the game down with it.
//
// Every call is made on the host's main thread. A page's callbacks run from inside pump().
#include <stdint.h>

extern "C" {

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
  // The page finished loading (snapshots can be asked for from now on).
  void (*loadFinished)(void* user);
  // The snapshot asked for: premultiplied ARGB, one 32-bit word a pixel, rows `stride` bytes apart;
  // null pixels where it failed.
  void (*snapshot)(void* user, const uint32_t* pixels, int width, int height, int stride);
};

typedef struct GameWebPage GameWebPage;

struct GameWebPageApi {
  // Opens the toolkit on the display; false where it cannot (then no page can be created).
  int (*initialize)(void);
  GameWebPage* (*create)(const GameWebPageOptions* options, const GameWebPageCallbacks* callbacks);
  void (*destroy)(GameWebPage* page);
  void (*load)(GameWebPage* page, const char* url);
  // The page's size in pixels and its zoom (1: laid out at that size).
  void (*resize)(GameWebPage* page, int width, int height, double zoom);
  // Asks for a snapshot once the page has loaded; the callback answers from a later pump.
  // False while the page is still loading or a snapshot is already on its way.
  int (*requestSnapshot)(GameWebPage* page);
  // Clicks the element at u, v (0..1 from the top-left corner).
  void (*tap)(GameWebPage* page, float u, float v);
  // Runs the toolkit's pending work, at most `iterations` steps, never waiting.
  void (*pump)(int iterations);
};

// The renderer's table.
const GameWebPageApi* game_web_page_api(void);
}
