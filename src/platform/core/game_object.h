#pragma once
// Scene objects: a name, a tag, an own active flag (effective through the parents), a transform,
// ordered children and components. Objects are owned by the engine; everyone else holds plain
// pointers, valid until the object is destroyed at the end of the frame it was destroyed in.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace eng {

class Engine;

// Aligned to a cache line, so that the members the transform walks and the per-frame hooks touch
// for many objects every frame lie on one line (see the private members).
class alignas(64) GameObject {
 public:
  // Creates an active object in the running engine, under the parent (the scene root when null).
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Copies the template with its children and components under the parent. The copy keeps the
  // template's own active flag; an inactive copy creates its components at its first activation.
  static GameObject* Clone(const GameObject& original, GameObject* parent = nullptr);
  // Marks the object and its children for destruction at the end of the frame.
  static void Destroy(GameObject* object);
  // Keeps a root object (and its children) alive across scene loads.
  static void DontDestroyOnLoad(GameObject* object);

  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag;

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  bool destroyed() const { return _destroyed; }
  bool persistent() const;
  const Lifetime& lifetime() const { return _lifetime; }

  // Moves on whenever this object or one below it comes, goes, moves among the objects, is switched
  // on or off, or gains, loses, enables or disables a component: what is derived from the shape of
  // a tree (the UI's placements) stays valid while its root's number stays the same.
  std::uint64_t treeVersion() const { return _treeVersion; }
  // Moves on whenever any object anywhere moves under another parent: what is derived from the
  // chain of an object's parents stays valid while it stays the same.
  static std::uint64_t parentingVersion() { return _parentingVersion; }

  GameObject* parent() const { return _parent; }
  const std::vector<GameObject*>& children() const { return _children; }
  GameObject* child(std::size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
  std::size_t childCount() const { return _children.size(); }
  // Moves the object under a new parent (null: the scene root). With worldPositionStays the world
  // position, rotation and scale are kept; otherwise the local values are.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const GameObject* ancestor) const;
  // A descendant by a "/"-separated path of names, e.g. "Panel/Title".
  GameObject* Find(std::string_view path) const;
  std::string Path() const;  // names from the root, for messages

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  // By the class's identity when it declares one (ComponentOf, ComponentKind): a pointer
  // comparison a component; otherwise (an interface, a class that declares none) by dynamic_cast.
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (!c->_destroyPending)
        if (T* t = As<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  static T* As(Component* c) {
    if constexpr (DeclaresComponentType<T>)
      return c->IsComponentOfType(ComponentTypeIdOf<T>()) ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : _children)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components)
      if (T* t = As<T>(c.get()); t && !c->_destroyPending) out.push_back(t);
    for (auto* ch : _children) ch->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->_parent)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  void DestroyComponent(Component* component);  // deferred to the end of the frame

 private:
  friend class Engine;
  friend class Component;
  friend class Transform;
  explicit GameObject(std::string objectName);
  void Attach(std::unique_ptr<Component> component);
  // Creates the component if it was not yet and enables it when it should run.
  void Awaken(Component* component);
  void UpdateActiveInHierarchy();
  void Activate();    // became active in the hierarchy
  void Deactivate();  // stopped being active in the hierarchy
  void UpdateChildren();
  static GameObject* CloneTree(const GameObject& original, GameObject* parent, CloneMap& map);
  void TouchTree();  // moves the tree version of this object and every parent on

  // The parent, the flags and the transform's hot fields share the second cache line.
  GameObject* _parent = nullptr;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _destroyed = false;
  bool _persistent = false;
  Transform _transform;
  std::vector<GameObject*> _children;
  Lifetime _lifetime;
  std::vector<std::unique_ptr<Component>> _components;
  std::uint64_t _treeVersion = 0;
  static inline std::uint64_t _parentingVersion = 0;
};

template <class T>
bool ClaimInstance(T*& slot, T* self, bool takeEmptyOnly) {
  if (slot == nullptr || slot == self) {
    slot = self;
    return true;
  }
  if (!takeEmptyOnly) GameObject::Destroy(&self->gameObject());
  return false;
}

}  // namespace eng
