#include "gameplay/pools/pool_setup.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "settings/scene_settings.h"

namespace game {
namespace {
using Type = PoolController::PoolType;
constexpr int kPoolTypes = static_cast<int>(Type::SizeText) + 1;

struct PoolEntry {
  int amount = 1;
  bool canGrow = true;
};
struct PoolSettings {
  eng::Vector2 canvasSize{1080, 1920};  // stands in until the scene gives the canvas
  std::array<PoolEntry, kPoolTypes> pools;
};

const settings::Table<PoolEntry> kEntryKeys{{
    settings::Number("amount", &PoolEntry::amount, settings::AtLeast(0)),
    settings::Flag("canGrow", &PoolEntry::canGrow),
}};

// One object per pool type, named as the type.
settings::Table<std::array<PoolEntry, kPoolTypes>> PoolKeys() {
  std::vector<settings::Key<std::array<PoolEntry, kPoolTypes>>> keys;
  for (int i = 0; i < kPoolTypes; ++i)
    keys.push_back(settings::Nested(std::string(PoolController::PoolTypeName(static_cast<Type>(i))),
                                    [i](std::array<PoolEntry, kPoolTypes>& all) -> PoolEntry& {
                                      return all[static_cast<std::size_t>(i)];
                                    },
                                    kEntryKeys));
  return {std::move(keys)};
}
const settings::Table<std::array<PoolEntry, kPoolTypes>> kPoolKeys = PoolKeys();

const settings::Section<PoolSettings> kPoolSettings{"pools", {{
    settings::Vector2("canvasSize", &PoolSettings::canvasSize, settings::Above(0)),
    settings::Nested("pools", &PoolSettings::pools, kPoolKeys),
}}};
}  // namespace

PoolData PoolDataFromSettings(PoolController::PoolType poolType, const eng::GameObject* objectTemplate) {
  const PoolEntry entry = kPoolSettings.Read().pools[static_cast<std::size_t>(poolType)];
  PoolData data;
  data.ObjectTemplate = objectTemplate;
  data.Amount = entry.amount;
  data.CanGrow = entry.canGrow;
  return data;
}

PoolController& BuildPoolController(eng::GameObject* parent, const PoolTemplates& templates) {
  eng::GameObject* object = eng::GameObject::Create("Pool Controller", parent);
  // Configured while inactive: the pools are built when the component is created.
  object->SetActive(false);
  auto& pools = object->AddComponent<PoolController>();
  for (auto& [type, objectTemplate] : templates) pools.SetPool(type, PoolDataFromSettings(type, objectTemplate));
  pools.SetCanvasSize(kPoolSettings.Read().canvasSize);
  object->SetActive(true);
  return pools;
}

eng::GameObject* BuildFloatingTextTemplate(eng::GameObject* parent) {
  eng::GameObject* object = eng::GameObject::Create("Floating Text", parent);
  object->SetActive(false);
  // Anchored at the centre of the canvas it is shown on: its anchored position is the offset from
  // the canvas centre.
  auto& rect = object->AddComponent<eng::RectTransform>();
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({400, 80});
  auto& text = object->AddComponent<eng::Text>();
  text.alignment = eng::TextAnchor::MiddleCenter;
  text.wrap = false;
  text.richText = false;
  text.bold = true;
  text.raycastTarget = false;  // never in the way of the joystick
  object->AddComponent<UITextMiscAnimateAndPool>();
  return object;
}

}  // namespace game
