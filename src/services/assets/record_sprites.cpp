#include "services/assets/record_sprites.h"

#include <chrono>
#include <cstring>
#include <deque>
#include <memory>

#include "progression/shop_sprites.h"

namespace game {
namespace {
constexpr int kSpritePixels = 256;

std::size_t g_picturesPainted = 0;

// One picture on its way: the painter and the texture that waits for it.
struct Painting {
  explicit Painting(const GeneratedContent& recipe) : painter(recipe, kSpritePixels) {}
  RecordSpritePainter painter;
  std::weak_ptr<eng::Texture> texture;
  bool queued = false;

  eng::PixelBuffer Finish() {
    painter.PaintRows(painter.size());
    RgbaImage image = painter.TakeImage();
    eng::PixelBuffer pixels(image.width, image.height);
    std::memcpy(pixels.pixels.data(), image.pixels.data(), image.pixels.size());
    ++g_picturesPainted;
    return pixels;
  }
};

struct Known {
  GeneratedContent recipe;
  eng::Sprite sprite;
  std::shared_ptr<Painting> painting;  // until painted
};

// Answers stay where they are as more are added.
std::deque<Known>& KnownSprites() {
  static std::deque<Known> known;
  return known;
}
std::deque<std::shared_ptr<Painting>>& Queue() {
  static std::deque<std::shared_ptr<Painting>> queue;
  return queue;
}

bool Waiting(const Painting& painting) {
  auto texture = painting.texture.lock();
  return texture && texture->pending();
}

Known* Find(const GeneratedContent& recipe) {
  if (recipe.IsEmpty()) return nullptr;
  // Bullets and dots ask for their sprite each time they are set up: the answer is kept by recipe,
  // so that the lookup builds no key text and copies nothing.
  for (Known& k : KnownSprites())
    if (k.recipe.Generator == recipe.Generator && k.recipe.Parameters == recipe.Parameters) return &k;
  auto painting = std::make_shared<Painting>(recipe);
  if (!painting->painter.known()) return nullptr;  // not a generator we know
  // The texture paints whatever is left of its picture when it is first drawn or read.
  auto texture = std::make_shared<eng::Texture>(recipe.Key(), kSpritePixels, kSpritePixels,
                                                [painting] { return painting->Finish(); });
  painting->texture = texture;
  eng::Sprite sprite = eng::Sprite::FromTexture(texture, static_cast<float>(kSpritePixels));
  KnownSprites().push_back({recipe, std::move(sprite), std::move(painting)});
  return &KnownSprites().back();
}

void Ask(Known& known) {
  if (!known.painting) return;
  if (!Waiting(*known.painting)) {
    known.painting.reset();
    return;
  }
  if (known.painting->queued) return;
  known.painting->queued = true;
  Queue().push_back(known.painting);
  if (eng::Engine::Exists()) eng::Engine::Get().System<RecordSpriteBakery>();
}

const eng::Sprite kNoSprite;
}  // namespace

const eng::Sprite& RecordSpriteOnDemand(const GeneratedContent& recipe) {
  Known* known = Find(recipe);
  return known ? known->sprite : kNoSprite;
}

const eng::Sprite& RecordSprite(const GeneratedContent& recipe) {
  Known* known = Find(recipe);
  if (!known) return kNoSprite;
  Ask(*known);
  return known->sprite;
}

void PrefetchRecordSprite(const GeneratedContent& recipe) {
  if (Known* known = Find(recipe)) Ask(*known);
}

namespace record_sprites {

bool Bake(double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto& queue = Queue();
  do {
    while (!queue.empty() && !Waiting(*queue.front())) queue.pop_front();  // drawn meanwhile, or gone
    if (queue.empty()) return false;
    Painting& painting = *queue.front();
    painting.painter.PaintRows(kBandRows);
    if (painting.painter.done()) {
      if (auto texture = painting.texture.lock()) texture->Fill(painting.Finish());
      queue.pop_front();
    }
  } while (std::chrono::duration<double>(Clock::now() - start).count() < seconds);
  return !queue.empty();
}

bool Queued(const GeneratedContent& recipe) {
  for (const Known& k : KnownSprites())
    if (k.recipe.Generator == recipe.Generator && k.recipe.Parameters == recipe.Parameters)
      return k.painting && k.painting->queued && Waiting(*k.painting);
  return false;
}

bool Painted(const GeneratedContent& recipe) {
  for (const Known& k : KnownSprites())
    if (k.recipe.Generator == recipe.Generator && k.recipe.Parameters == recipe.Parameters)
      return !k.sprite.texture->pending();
  return false;
}

std::size_t PicturesPainted() { return g_picturesPainted; }

}  // namespace record_sprites

void RecordSpriteBakery::AfterRoutines() {
  if (eng::Engine::Get().settings().headless) return;
  record_sprites::Bake(record_sprites::kFrameBudgetSeconds);
}

}  // namespace game
