#pragma once
// Stretched copies of texture rectangles for SDL's software renderer. A scaled copy of a sprite
// (a circle drawn smaller than its texture, a glyph drawn at a size between its atlas's) is done
// by SDL as: allocate an image of the drawn size, stretch the texels into it with its linear
// filter, blend it onto the target, free it; every frame, for every glyph. The stretch depends only
// on the texels and the two sizes, so it is made once here, with SDL's own stretch, and kept while
// it is drawn; the blend stays SDL's, so the picture is the same.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace eng {

class StretchCache {
 public:
  struct Key {
    std::uint64_t texture;  // the texture's id
    std::uint64_t stamp;    // its content stamp
    SDL_Texture* sdl;       // the renderer's texture of that level
    SDL_Rect src;
    int width, height;
    bool operator==(const Key& o) const {
      return texture == o.texture && stamp == o.stamp && sdl == o.sdl && src.x == o.src.x && src.y == o.src.y &&
             src.w == o.src.w && src.h == o.src.h && width == o.width && height == o.height;
    }
  };

  StretchCache() = default;
  ~StretchCache() { Clear(); }
  StretchCache(const StretchCache&) = delete;
  StretchCache& operator=(const StretchCache&) = delete;

  // The stretch of `key.src` of the streaming texture `key.sdl` to width x height, in its format;
  // null when it cannot be made (or would pass the memory budget).
  SDL_Surface* Get(const Key& key);
  // Called once a drawn frame: lets go of stretches no frame drew for a while.
  void EndFrame();
  void Clear();
  std::size_t bytes() const { return _bytes; }
  std::size_t size() const { return _entries.size(); }

  static constexpr int kKeepFrames = 120;
  static constexpr std::size_t kBudgetBytes = 24u << 20;

 private:
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    SDL_Surface* surface = nullptr;
    std::uint64_t lastFrame = 0;
  };
  std::unordered_map<Key, Entry, KeyHash> _entries;
  std::size_t _bytes = 0;
  std::uint64_t _frame = 0;
};

}  // namespace eng
