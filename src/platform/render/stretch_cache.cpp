/*
 * Serves scaled copies of texture rectangles from a fixed hash table with linear probing. Get
 * looks the key up; on a miss it makes a surface for the table to own if the same hash also missed
 * last frame and there is room, and otherwise stretches into the one shared scratch surface.
 * EndFrame advances the clock that ages entries, turns this frame's misses into last frame's, and
 * periodically evicts and rebuilds the table.
 */
#include "platform/render/stretch_cache.h"

#include <algorithm>

namespace eng {

std::uint64_t StretchCache::Hash(const Key& k) {
  std::uint64_t h = k.texture * 0x9e3779b97f4a7c15ull ^ k.stamp;
  for (std::uint64_t v : {static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(k.sdl)),
                          static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.src.x)) << 32 | static_cast<std::uint32_t>(k.src.y),
                          static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.src.w)) << 32 | static_cast<std::uint32_t>(k.src.h),
                          static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.width)) << 32 | static_cast<std::uint32_t>(k.height)})
    h = (h ^ v) * 0x100000001b3ull;
  // The slot index uses only the low 10 bits, and multiplying carries differences upward only:
  // without this fold src.x, packed in a high half, would never affect the index.
  return h ^ (h >> 29);
}

StretchCache::Slot* StretchCache::Find(const Key& key, std::uint64_t hash) {
  if (_slots.empty()) return nullptr;
  // Ends only at a match or a free slot, so the table must never fill up; Get's three-quarters
  // limit sees to that. Index 1023 wraps to 0.
  for (std::size_t i = hash & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
    Slot& slot = _slots[i];
    if (!slot.surface) return nullptr;
    if (slot.key == key) return &slot;
  }
}

// The key must be absent and a slot free. The table owns the surface from here on.
void StretchCache::Insert(const Key& key, std::uint64_t hash, SDL_Surface* surface) {
  for (std::size_t i = hash & (kSlots - 1);; i = (i + 1) & (kSlots - 1))
    if (!_slots[i].surface) {
      _slots[i] = {key, surface, _frame};
      ++_count;
      _bytes += static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
      return;
    }
}

bool StretchCache::StretchInto(const Key& key, SDL_Surface* into) {
  int w = 0, h = 0, pitch = 0;
  void* pixels = nullptr;
  if (SDL_QueryTexture(key.sdl, nullptr, nullptr, &w, &h) != 0) return false;
  bool ok = false;
  if (SDL_LockTexture(key.sdl, nullptr, &pixels, &pitch) == 0) {
    // Wraps the locked pixels without copying them, so the wrapper must be freed before the
    // texture is unlocked.
    if (SDL_Surface* texels = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, into->format->format)) {
      SDL_Rect src = key.src, dst{0, 0, key.width, key.height};
      ok = SDL_SoftStretchLinear(texels, &src, into, &dst) == 0;
      SDL_FreeSurface(texels);
    }
    SDL_UnlockTexture(key.sdl);
  }
  return ok;
}

SDL_Surface* StretchCache::Stretch(const Key& key) {
  Uint32 format = 0;
  if (SDL_QueryTexture(key.sdl, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, format);
  if (!stretched) return nullptr;
  if (!StretchInto(key, stretched)) {
    SDL_FreeSurface(stretched);
    return nullptr;
  }
  SDL_SetSurfaceBlendMode(stretched, SDL_BLENDMODE_BLEND);
  return stretched;
}

SDL_Surface* StretchCache::Scratch(const Key& key) {
  Uint32 format = 0;
  if (SDL_QueryTexture(key.sdl, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  if (_scratch && _scratch->format->format == format && _scratch->w >= key.width && _scratch->h >= key.height)
    return StretchInto(key, _scratch) ? _scratch : nullptr;
  // Grown once to the sizes drawn (of the same format: every streaming texture has the renderer's).
  int w = key.width, h = key.height;
  if (_scratch && _scratch->format->format == format) {
    // Growing each side separately lets 300x20 and 20x300 share one 300x300 surface instead of
    // replacing each other.
    w = std::max(w, _scratch->w);
    h = std::max(h, _scratch->h);
  }
  // Two sizes can fit alone but not combined: 2000x1000 and 1000x2000 take 8,000,000 bytes each,
  // 2000x2000 twice that. The request's own size is then tried.
  if (static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 > kScratchBytes) {
    w = key.width;
    h = key.height;
    if (static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 > kScratchBytes) return nullptr;
  }
  SDL_Surface* grown = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  if (!grown) return nullptr;
  SDL_SetSurfaceBlendMode(grown, SDL_BLENDMODE_BLEND);
  SDL_FreeSurface(_scratch);
  _scratch = grown;
  return StretchInto(key, _scratch) ? _scratch : nullptr;
}

std::size_t StretchCache::scratchBytes() const {
  return _scratch ? static_cast<std::size_t>(_scratch->h) * static_cast<std::size_t>(_scratch->pitch) : 0;
}

StretchCache::Image StretchCache::Get(const Key& key) {
  if (key.width <= 0 || key.height <= 0) return {};
  const SDL_Rect whole{0, 0, key.width, key.height};
  const std::uint64_t hash = Hash(key);
  if (Slot* slot = Find(key, hash)) {
    slot->lastFrame = _frame;
    return {slot->surface, whole};
  }
  if (_slots.empty()) {
    _slots.resize(kSlots);
    _spare.resize(kSlots);
    _missed.reserve(kRecentMisses);
    _missedBefore.reserve(kRecentMisses);
  }
  // Kept only when the last frame asked for it too, and it fits; else made in the scratch image.
  const bool askedBefore = std::find(_missedBefore.begin(), _missedBefore.end(), hash) != _missedBefore.end();
  const std::size_t bytes = static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * 4;
  // With 1024 slots the count test admits the 768th entry and refuses the next.
  if (askedBefore && _bytes + bytes <= kBudgetBytes && (_count + 1) * 4 <= kSlots * 3) {
    if (SDL_Surface* stretched = Stretch(key)) {
      Insert(key, hash, stretched);
      return {stretched, whole};
    }
    return {};
  }
  if (!askedBefore && _missed.size() < kRecentMisses) _missed.push_back(hash);
  SDL_Surface* scratch = Scratch(key);
  return {scratch, scratch ? whole : SDL_Rect{}};
}

// A 256x256 stretch is exactly 256 KiB, so it counts as large: last used in frame 5, it survives
// the sweep at 10 and goes at 20.
bool StretchCache::Stale(const Slot& slot, std::uint64_t frame) {
  const std::uint64_t unused = frame - slot.lastFrame;
  const std::size_t bytes = static_cast<std::size_t>(slot.surface->w) * static_cast<std::size_t>(slot.surface->h) * 4;
  return unused > kKeepFrames || (bytes >= kLargeBytes && unused > kKeepLargeFrames);
}

void StretchCache::EndFrame() {
  ++_frame;
  std::swap(_missed, _missedBefore);
  _missed.clear();
  if (_frame % kSweepFrames != 0 || _count == 0) return;
  // Let go of what no frame drew for a while, then lay the rest out again (no tombstones).
  bool evicted = false;
  for (Slot& slot : _slots)
    if (slot.surface && Stale(slot, _frame)) {
      _bytes -= static_cast<std::size_t>(slot.surface->w) * static_cast<std::size_t>(slot.surface->h) * 4;
      SDL_FreeSurface(slot.surface);
      slot.surface = nullptr;
      --_count;
      evicted = true;
    }
  if (!evicted) return;
  // Emptying a slot can cut a probe chain: if two keys start at slot 5, the second sits in 6, and
  // Find would stop at the emptied 5. So the survivors are inserted afresh.
  std::swap(_slots, _spare);
  std::fill(_slots.begin(), _slots.end(), Slot{});
  _count = 0;
  // Insert adds each survivor's bytes again, so the total is saved here and put back afterwards.
  const std::size_t bytes = _bytes;
  for (Slot& slot : _spare)
    if (slot.surface) {
      // Insert stamps the current frame; without restoring the old one, each rebuild would make
      // idle entries look freshly used.
      const std::uint64_t lastFrame = slot.lastFrame;
      Insert(slot.key, Hash(slot.key), slot.surface);
      Find(slot.key, Hash(slot.key))->lastFrame = lastFrame;
      slot = Slot{};
    }
  _bytes = bytes;
}

// Frees every surface, so images handed out by Get are invalid afterwards. The table keeps its
// size for reuse.
void StretchCache::Clear() {
  for (Slot& slot : _slots)
    if (slot.surface) SDL_FreeSurface(slot.surface);
  std::fill(_slots.begin(), _slots.end(), Slot{});
  _missed.clear();
  _missedBefore.clear();
  _count = _bytes = 0;
  SDL_FreeSurface(_scratch);
  _scratch = nullptr;
}

}  // namespace eng
