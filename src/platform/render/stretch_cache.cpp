#include "platform/render/stretch_cache.h"

namespace eng {

std::size_t StretchCache::KeyHash::operator()(const Key& k) const {
  std::uint64_t h = k.texture * 0x9e3779b97f4a7c15ull ^ k.stamp;
  for (std::uint64_t v : {static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(k.sdl)),
                          static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.src.x)) << 32 | static_cast<std::uint32_t>(k.src.y),
                          static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.src.w)) << 32 | static_cast<std::uint32_t>(k.src.h),
                          static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.width)) << 32 | static_cast<std::uint32_t>(k.height)})
    h = (h ^ v) * 0x100000001b3ull;
  return static_cast<std::size_t>(h);
}

SDL_Surface* StretchCache::Get(const Key& key) {
  if (auto it = _entries.find(key); it != _entries.end()) {
    it->second.lastFrame = _frame;
    return it->second.surface;
  }
  const std::size_t bytes = static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * 4;
  if (key.width <= 0 || key.height <= 0 || _bytes + bytes > kBudgetBytes) return nullptr;
  Uint32 format = 0;
  int w = 0, h = 0;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_QueryTexture(key.sdl, &format, nullptr, &w, &h) != 0) return nullptr;
  SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, format);
  if (!stretched) return nullptr;
  bool ok = false;
  if (SDL_LockTexture(key.sdl, nullptr, &pixels, &pitch) == 0) {
    if (SDL_Surface* texels = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, format)) {
      SDL_Rect src = key.src;
      ok = SDL_SoftStretchLinear(texels, &src, stretched, nullptr) == 0;
      SDL_FreeSurface(texels);
    }
    SDL_UnlockTexture(key.sdl);
  }
  if (!ok) {
    SDL_FreeSurface(stretched);
    return nullptr;
  }
  SDL_SetSurfaceBlendMode(stretched, SDL_BLENDMODE_BLEND);
  _entries.emplace(key, Entry{stretched, _frame});
  _bytes += bytes;
  return stretched;
}

void StretchCache::EndFrame() {
  ++_frame;
  if (_frame % 30 != 0) return;
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (_frame - it->second.lastFrame > kKeepFrames) {
      _bytes -= static_cast<std::size_t>(it->second.surface->w) * static_cast<std::size_t>(it->second.surface->h) * 4;
      SDL_FreeSurface(it->second.surface);
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

void StretchCache::Clear() {
  for (auto& [key, entry] : _entries) SDL_FreeSurface(entry.surface);
  _entries.clear();
  _bytes = 0;
}

}  // namespace eng
