#pragma once
// Stretched copies of texture rectangles for SDL's software renderer. A scaled copy of a sprite
// (a circle drawn smaller than its texture, a glyph drawn at a size between its atlas's) is done
// by SDL as: allocate an image of the drawn size, stretch the texels into it with its linear
// filter, blend it onto the target, free it; every frame, for every glyph. The stretch depends only
// on the texels and the two sizes, so it is made once here, with SDL's own stretch, and kept while
// it is drawn; the blend gives the same pixels, so the picture is the same.
//
// Only a stretch asked for two frames running is kept (a sprite that grows or shrinks from frame
// to frame would fill the cache with sizes drawn once), within a memory budget, and one that no
// frame drew for a while is let go: soon when it is large (the old sizes of a growing circle), later
// when small (a glyph on a screen shown now and then). A stretch not kept is made in one scratch
// image that lives as long as the cache, instead of SDL allocating and freeing an image of that
// size for it every frame: what the cache holds stays flat however the sizes drawn come and go.
// The table is allocated once: frames allocate nothing here.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace eng {

class StretchCache {
 public:
  struct Key {
    std::uint64_t texture = 0;  // the texture's id
    std::uint64_t stamp = 0;    // its content stamp
    SDL_Texture* sdl = nullptr; // the renderer's texture of that level
    SDL_Rect src{};
    int width = 0, height = 0;
    bool operator==(const Key& o) const {
      return texture == o.texture && stamp == o.stamp && sdl == o.sdl && src.x == o.src.x && src.y == o.src.y &&
             src.w == o.src.w && src.h == o.src.h && width == o.width && height == o.height;
    }
  };

  StretchCache() = default;
  ~StretchCache() { Clear(); }
  StretchCache(const StretchCache&) = delete;
  StretchCache& operator=(const StretchCache&) = delete;

  // A stretch ready to blend: `rect` of `surface` (at its top left corner).
  struct Image {
    SDL_Surface* surface = nullptr;
    SDL_Rect rect{};
    explicit operator bool() const { return surface != nullptr; }
  };
  // The stretch of `key.src` of the streaming texture `key.sdl` to width x height, in its format:
  // the kept one, or one made now in the scratch image (valid until the next call); none when it
  // cannot be made or is larger than the scratch may grow (SDL then draws the copy itself).
  Image Get(const Key& key);
  // Called once a drawn frame.
  void EndFrame();
  void Clear();
  // What the cache keeps, besides the scratch image.
  std::size_t bytes() const { return _bytes; }
  std::size_t size() const { return _count; }
  std::size_t scratchBytes() const;

  static constexpr std::uint64_t kKeepFrames = 90;
  static constexpr std::uint64_t kKeepLargeFrames = 10;
  static constexpr std::size_t kLargeBytes = 256u << 10;
  static constexpr std::uint64_t kSweepFrames = 10;
  static constexpr std::size_t kBudgetBytes = 8u << 20;
  static constexpr std::size_t kScratchBytes = 8u << 20;
  static constexpr std::size_t kSlots = 1024;    // at most three quarters used
  static constexpr std::size_t kRecentMisses = 256;

 private:
  struct Slot {
    Key key;
    SDL_Surface* surface = nullptr;  // null: free
    std::uint64_t lastFrame = 0;
  };
  static std::uint64_t Hash(const Key& key);
  Slot* Find(const Key& key, std::uint64_t hash);
  void Insert(const Key& key, std::uint64_t hash, SDL_Surface* surface);
  // Stretches into the top left corner of `into` (of the texture's format, large enough).
  static bool StretchInto(const Key& key, SDL_Surface* into);
  static SDL_Surface* Stretch(const Key& key);
  SDL_Surface* Scratch(const Key& key);
  static bool Stale(const Slot& slot, std::uint64_t frame);

  std::vector<Slot> _slots, _spare;  // open addressing; _spare for rebuilding after evictions
  std::vector<std::uint64_t> _missed, _missedBefore;  // hashes of this frame's and the last's misses
  std::size_t _count = 0, _bytes = 0;
  std::uint64_t _frame = 0;
  SDL_Surface* _scratch = nullptr;  // grows to the largest stretch not kept, within kScratchBytes
};

}  // namespace eng
