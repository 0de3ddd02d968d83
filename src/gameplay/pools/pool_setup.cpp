#include "gameplay/pools/pool_setup.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene/scene_settings.h"

namespace game {
namespace {
constexpr const char* kSection = "pools";
}

PoolData PoolDataFromSettings(PoolController::PoolType poolType, const eng::GameObject* objectTemplate) {
  PoolData data;
  data.ObjectTemplate = objectTemplate;
  const auto& pools = SceneSettings::Get(kSection);
  auto all = pools.find("pools");
  if (all == pools.end() || !all->is_object()) return data;
  auto entry = all->find(std::string(PoolController::PoolTypeName(poolType)));
  if (entry == all->end() || !entry->is_object()) return data;
  if (auto amount = entry->find("Amount"); amount != entry->end() && amount->is_number_integer())
    data.Amount = amount->get<int>();
  if (auto grow = entry->find("CanGrow"); grow != entry->end() && grow->is_boolean()) data.CanGrow = grow->get<bool>();
  return data;
}

PoolController& BuildPoolController(eng::GameObject* parent, const PoolTemplates& templates) {
  eng::GameObject* object = eng::GameObject::Create("Pool Controller", parent);
  // Configured while inactive: the pools are built when the component is created.
  object->SetActive(false);
  auto& pools = object->AddComponent<PoolController>();
  for (auto& [type, objectTemplate] : templates) pools.SetPool(type, PoolDataFromSettings(type, objectTemplate));
  auto size = SceneSettings::Value<std::vector<float>>(kSection, "canvasSize", {});
  if (size.size() == 2 && size[0] > 0 && size[1] > 0) pools.SetCanvasSize({size[0], size[1]});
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
