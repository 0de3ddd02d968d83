/*
 * Checks that a handle gives back its target while the target exists and reads null once it has
 * been freed. Handles to an object, a transform and a component are taken from live targets, the
 * targets are destroyed, and a frame is run, since destruction completes only at the frame's end.
 * Handles to things that survive must go on reading their target.
 */
#include "platform/core/handle.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace {

class Marker : public eng::ComponentOf<Marker> {};

TEST(Handle, ReadsItsTargetUntilTheTargetIsFreed) {
  eng::Engine engine;
  auto* object = eng::GameObject::Create("Widget");
  auto* child = eng::GameObject::Create("Child", object);
  auto& marker = child->AddComponent<Marker>();
  eng::Handle<eng::GameObject> objectHandle = object;
  eng::Handle<eng::Transform> transformHandle = &child->transform();
  eng::Handle<Marker> componentHandle = &marker;
  EXPECT_EQ(objectHandle.get(), object);
  EXPECT_EQ(transformHandle.get(), &child->transform());
  EXPECT_EQ(componentHandle.get(), &marker);

  eng::GameObject::Destroy(object);  // deferred: still there until the frame ends
  EXPECT_EQ(objectHandle.get(), object);
  // Freeing the parent frees its child too, so the handles to the child's transform and component
  // empty along with the parent's.
  engine.RunFrames(1);
  EXPECT_EQ(objectHandle.get(), nullptr);
  EXPECT_EQ(transformHandle.get(), nullptr);
  EXPECT_EQ(componentHandle.get(), nullptr);
  EXPECT_FALSE(componentHandle);
}

TEST(Handle, AComponentRemovedFromALiveObjectReadsEmpty) {
  eng::Engine engine;
  auto* object = eng::GameObject::Create("Widget");
  auto& marker = object->AddComponent<Marker>();
  eng::Handle<Marker> handle = &marker;
  eng::Handle<eng::GameObject> objectHandle = object;
  object->DestroyComponent(&marker);
  engine.RunFrames(1);
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_EQ(objectHandle.get(), object);

  // A clone is an object of its own: a handle to the template does not see it, nor it the template.
  auto& original = object->AddComponent<Marker>();
  auto* copy = eng::GameObject::Clone(*object);
  eng::Handle<Marker> copyHandle = copy->GetComponent<Marker>();
  eng::Handle<Marker> originalHandle = &original;
  // Only the copy is destroyed, so its handle empties while the one to the template's component
  // still reads.
  eng::GameObject::Destroy(copy);
  engine.RunFrames(1);
  EXPECT_EQ(copyHandle.get(), nullptr);
  EXPECT_EQ(originalHandle.get(), &original);
  // A handle that was never given a target reads null.
  EXPECT_EQ(eng::Handle<Marker>().get(), nullptr);
}

}  // namespace
