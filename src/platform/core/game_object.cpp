/*
 * Keeps the tree of game objects and takes their components through their life callbacks. An
 * object runs when its own switch and its parent's state are both on; creating, cloning, switching
 * and reparenting all settle that through UpdateActiveInHierarchy, which calls Activate or
 * Deactivate and so passes down through UpdateChildren. Hooks run under Guarded, so one that
 * throws does not stop the walk. Destruction is only queued here; the engine, which must exist,
 * carries it out in FlushDestroyed.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace eng {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), _transform(this) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  GameObject* o = Engine::Get().NewObject(std::move(name), parent);
  o->UpdateActiveInHierarchy();
  return o;
}

GameObject* GameObject::CloneTree(const GameObject& original, GameObject* parent, CloneMap& map) {
  GameObject* copy = Engine::Get().NewObject(original.name, parent);
  copy->tag = original.tag;
  copy->_activeSelf = original._activeSelf;
  copy->_transform.SetLocalPosition(original._transform.localPosition());
  copy->_transform.SetLocalEulerAngles(original._transform.localEulerAngles());
  copy->_transform.SetLocalScale(original._transform.localScale());
  map._objects[&original] = copy;
  for (auto& c : original._components) {
    // Gets no entry in the map either, so an OnCloned that looks it up must cope with its absence.
    if (c->_destroyPending) continue;
    auto cloned = c->CloneComponent();
    cloned->_object = copy;
    map._components[c.get()] = cloned.get();
    copy->_components.push_back(std::move(cloned));
  }
  copy->TouchTree();
  for (auto* ch : original._children) CloneTree(*ch, copy, map);
  return copy;
}

GameObject* GameObject::Clone(const GameObject& original, GameObject* parent) {
  CloneMap map;
  GameObject* copy = CloneTree(original, parent, map);
  // Waits until the whole subtree is copied, so that the map already pairs every original with its
  // copy, and comes before activation, so OnCloned precedes OnCreate.
  for (auto& [from, to] : map._components) Guarded(to, "OnCloned", [&, c = to] { c->OnCloned(map); });
  copy->UpdateActiveInHierarchy();
  return copy;
}

void GameObject::Destroy(GameObject* object) {
  if (!object || object->_destroyed) return;
  // Marks the whole subtree at once, but the memory stays until the queue is flushed.
  Engine::Get().MarkDestroyed(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->_parent) root = root->_parent;
  // The mark goes on the root because DestroyAllObjects tests roots alone.
  root->_persistent = true;
}

bool GameObject::persistent() const {
  const GameObject* root = this;
  while (root->_parent) root = root->_parent;
  return root->_persistent;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
  bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
  // Ends the walk where nothing changes: a child switched on under an inactive parent still
  // computes false, and its hooks wait for the parent.
  if (now == _activeInHierarchy) return;
  if (now)
    Activate();
  else
    Deactivate();
}

void GameObject::TouchTree() {
  // Ancestors count too, so a change deep down shows in the version of every object above it.
  for (GameObject* o = this; o; o = o->_parent) ++o->_treeVersion;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->_object = this;
  _components.push_back(std::move(component));
  TouchTree();
  if (_activeInHierarchy) Awaken(c);
}

void GameObject::Awaken(Component* c) {
  Engine& engine = Engine::Get();
  if (!c->_created) {
    // Set before the hook, so that a switch off and on inside OnCreate does not create the
    // component twice.
    c->_created = true;
    engine.Register(c);
    Guarded(c, "OnCreate", [&] { c->OnCreate(); });
  }
  // OnCreate may have deactivated the object or destroyed the component.
  if (_activeInHierarchy && c->_enabled && !c->_liveEnabled && !c->_destroyPending) {
    // Set before OnEnable, so that a Deactivate from inside the hook finds it and calls the
    // matching OnDisable.
    c->_liveEnabled = true;
    c->UpdateRunning();
    Guarded(c, "OnEnable", [&] { c->OnEnable(); });
    // May queue a component twice if it is switched off and on before its start; RunPendingStarts
    // skips the second entry because _started is set by then.
    if (!c->_started) engine.QueueStart(c);
  }
}

void GameObject::Activate() {
  _activeInHierarchy = true;
  TouchTree();
  // Components may be added while creating; walk by index. A hook may deactivate the object again.
  for (std::size_t i = 0; i < _components.size() && _activeInHierarchy; ++i)
    if (!_components[i]->_destroyPending) Awaken(_components[i].get());
  if (!_activeInHierarchy) return;
  UpdateChildren();
}

void GameObject::Deactivate() {
  // Cleared before the hooks, so AddRoutine refuses a routine started from OnDisable.
  _activeInHierarchy = false;
  TouchTree();
  Engine& engine = Engine::Get();
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (c->_liveEnabled) {
      c->_liveEnabled = false;
      c->UpdateRunning();
      Guarded(c, "OnDisable", [&] { c->OnDisable(); });
    }
    // Also for components that were not enabled, since their routines need only an active object.
    engine.StopRoutinesOf(c);
  }
  UpdateChildren();
}

void GameObject::UpdateChildren() {
  // The hooks of a child may move children about, so the walk goes over a copy: one of a few
  // lists kept for it (one a level of nesting), so that switching pooled objects on and off
  // during play takes nothing from the heap.
  static std::vector<std::vector<GameObject*>> lists;
  static std::size_t depth = 0;
  if (lists.size() <= depth) lists.resize(depth + 1);
  // Moved out because a deeper call may resize lists while this walk is still going.
  std::vector<GameObject*> kids = std::move(lists[depth]);
  kids.assign(_children.begin(), _children.end());
  ++depth;
  for (auto* ch : kids)
    if (ch->_parent == this) ch->UpdateActiveInHierarchy();
  --depth;
  kids.clear();
  lists[depth] = std::move(kids);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == _parent) return;
  if (newParent == this || (newParent && newParent->IsChildOf(this))) return;  // would make a cycle
  // Read while the old parent still applies; afterwards the same calls would give the pose under
  // the new one.
  Vector3 worldPos = _transform.position();
  float worldRot = _transform.rotationZ();
  Vector3 worldScale = _transform.lossyScale();
  _transform.MarkStale(true);  // before it leaves: its parent counts its fresh children
  if (_parent) {
    std::erase(_parent->_children, this);
    _parent->TouchTree();
  }
  _parent = newParent;
  if (_parent) _parent->_children.push_back(this);
  ++_parentingVersion;
  TouchTree();
  if (worldPositionStays) {
    _transform.SetPosition(worldPos);
    _transform.SetRotationZ(worldRot);
    Vector3 parentScale = _parent ? _parent->_transform.lossyScale() : Vector3{1, 1, 1};
    // World scale 6 under a parent scale of 2 gives local 3; under a parent scale of 0 it stays 6
    // instead of dividing by zero.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
    _transform.SetLocalScale(
        {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y), div(worldScale.z, parentScale.z)});
  }
  // Last, so that hooks see the new parent and the final pose.
  UpdateActiveInHierarchy();
}

int GameObject::siblingIndex() const {
  if (!_parent) return 0;
  auto& v = _parent->_children;
  return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void GameObject::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& v = _parent->_children;
  std::erase(v, this);
  // The index counts places after removal: moving A to 2 in A, B, C leaves B, C and gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
  TouchTree();
}

// The huge index is clamped to the end of the list.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = _parent; o; o = o->_parent)
    if (o == ancestor) return true;
  return false;
}

// Takes one path part per level, inactive children included. The first match is final: with two
// children named "a", "a/b" looks only in the first. An empty path gives null.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto* ch : at->_children)
      if (ch->name == part && !ch->_destroyed) {
        next = ch;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at == this ? nullptr : at);
}

std::string GameObject::Path() const { return _parent ? _parent->Path() + "/" + name : name; }

void GameObject::DestroyComponent(Component* component) {
  if (!component || component->_destroyPending || &component->gameObject() != this) return;
  // The same component may be queued twice; the flush skips it once _destroyPending is set.
  Engine::Get()._componentDestroyQueue.push_back(component);
}

}  // namespace eng
