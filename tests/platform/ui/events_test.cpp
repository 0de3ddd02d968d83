/*
 * Injects pointer and mouse input into a UI stage, runs frames and checks which objects the event
 * system finds and what it tells them. Injected input is acted on when the next frame runs, so
 * steps that must be seen apart, such as press, move and release, each get a frame of their own.
 * Raycasts ask the event system directly and need no pointer. The engine, the canvas and the input
 * come from the shared stage fixture, and screen positions are in pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/window/screen.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include "ui_stage.h"

namespace {

using namespace eng;

// Writes every pointer event it gets into a shared log, as "name:Event".
struct Recorder : ComponentOf<Recorder>,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
  // Has to be set before the first event arrives, since Add uses it directly. Several recorders
  // can share one log, which then shows the order of events across objects.
  std::vector<std::string>* log = nullptr;
  bool takesDrag = true;
  void Add(const char* e) { log->push_back(gameObject().name + ":" + e); }
  void OnPointerEnter(PointerEventData&) override { Add("Enter"); }
  void OnPointerExit(PointerEventData&) override { Add("Exit"); }
  void OnPointerDown(PointerEventData&) override { Add("Down"); }
  void OnPointerUp(PointerEventData&) override { Add("Up"); }
  void OnPointerClick(PointerEventData&) override { Add("Click"); }
  void OnBeginDrag(PointerEventData&) override { Add("BeginDrag"); }
  void OnDrag(PointerEventData&) override { Add("Drag"); }
  void OnEndDrag(PointerEventData&) override { Add("EndDrag"); }
};

// Adds short helpers to the stage, so that a test reads as a list of squares and pointer steps.
struct UIEventsTest : ui_test::UIStageTest {
  // A square image centred at (x, y) screen pixels on the canvas (or under a parent).
  Image& Square(const char* name, float x, float y, float size, GameObject* parent = nullptr) {
    auto& rt = CreateUIObject(name, parent ? parent : canvas);
    rt.SetSizeDelta({size, size});
    // Set as a position on screen even under a parent, so a child's coordinates are not relative
    // to its parent.
    rt.SetPosition({x, y, 0});
    return rt.gameObject().AddComponent<Image>();
  }
  // Returns a name instead of a pointer so that a failed check prints which object was hit.
  std::string Hit(Vector2 p) {
    GameObject* o = EventSystem::Get().Raycast(p);
    return o ? o->name : "none";
  }
  void Frame() { engine.RunFrames(1); }
  // Press and release fall into the same frame, and such a quick tap must still click. A lifted
  // pointer is still known on the frame it lifts, so the second frame clears it before the id is
  // used again.
  void Tap(int id, Vector2 at) {
    input.InjectPointerDown(id, at);
    input.InjectPointerUp(id);
    Frame();
    Frame();
  }
};

TEST_F(UIEventsTest, RaycastFindsTheTopmostTarget) {
  // The squares are made after this frame and no other runs before the first raycasts, so new
  // objects must be found at once.
  Frame();
  // Back covers 300 to 700 on both axes, Front 450 to 550, Child 475 to 525 and Edge 630 to 670.
  // The point (320, 320) is therefore on Back alone.
  auto& back = Square("Back", 500, 500, 400);
  Square("Front", 500, 500, 100);                      // later sibling: on top
  Square("Child", 500, 500, 50, &back.gameObject());  // over its parent, under the later sibling
  Square("Edge", 650, 650, 40, &back.gameObject());
  EXPECT_EQ(Hit({500, 500}), "Front");
  EXPECT_EQ(Hit({650, 650}), "Edge");
  EXPECT_EQ(Hit({320, 320}), "Back");
  EXPECT_EQ(Hit({50, 50}), "none");

  back.gameObject().Find("Edge")->SetActive(false);
  EXPECT_EQ(Hit({650, 650}), "Back") << "inactive objects take no pointers";

  auto* front = EventSystem::Get().Raycast({500, 500});
  front->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(Hit({500, 500}), "Child") << "a graphic that is no raycast target lets pointers through";

  auto& group = back.gameObject().AddComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  EXPECT_EQ(Hit({500, 500}), "none") << "the group lets pointers through its whole subtree";
  group.blocksRaycasts = true;

  // A canvas with a higher sorting order covers this one even though it was made earlier ... or later.
  auto* overlayObject = GameObject::Create("Overlay");
  auto& overlay = overlayObject->AddComponent<Canvas>();
  // Below the stage's canvas at first, so Popup stays hidden behind Child although it lies at the
  // same point. Raising the order to 5 takes effect without another frame.
  overlay.sortingOrder = -1;
  Frame();
  Square("Popup", 500, 500, 10, overlayObject);
  EXPECT_EQ(Hit({500, 500}), "Child");
  overlay.sortingOrder = 5;
  EXPECT_EQ(Hit({500, 500}), "Popup");
}

TEST_F(UIEventsTest, ButtonClicksOnlyOnReleaseOverIt) {
  auto& image = Square("Button", 500, 500, 200);
  auto& button = image.gameObject().AddComponent<Button>();
  int clicks = 0, downs = 0;
  button.onClick.AddListener([&] { ++clicks; });
  button.onPointerDown.AddListener([&] { ++downs; });
  Frame();

  // The button covers 400 to 600 on both axes, so (900, 900) further down is well clear of it.
  input.InjectPointerDown(0, {500, 500});
  Frame();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 0) << "no click at the press";
  EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Pressed);
  input.InjectPointerUp(0);
  Frame();
  EXPECT_EQ(clicks, 1);

  struct Case {
    const char* what;
    Vector2 press, release;
  };
  // A click needs both press and release on the button. Each case has only one of the two, so the
  // count stays at the 1 from above.
  const Case misses[] = {{"slid off before release", {500, 500}, {900, 900}},
                         {"pressed elsewhere, released over it", {900, 900}, {500, 500}}};
  for (const auto& c : misses) {
    input.InjectPointerDown(1, c.press);
    Frame();
    input.InjectPointerMove(1, c.release);
    // Lets the move be handled before the release, so that the pointer is known to be at its new
    // place when it lifts.
    Frame();
    input.InjectPointerUp(1);
    Frame();
    Frame();
    EXPECT_EQ(clicks, 1) << c.what;
  }

  button.SetInteractable(false);
  Tap(2, {500, 500});
  EXPECT_EQ(clicks, 1) << "not interactable";
  engine.RunFrames(10);  // the tint fades in a tenth of a second
  EXPECT_EQ(image.tint(), button.colors.disabledColor);
  button.SetInteractable(true);
  auto& group = canvas->AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  Tap(2, {500, 500});
  EXPECT_EQ(clicks, 1) << "a canvas group above switches interaction off";
  group.SetInteractable(true);
  Tap(eng::kMousePointerId, {500, 500});
  EXPECT_EQ(clicks, 2) << "the mouse clicks too";
}

TEST_F(UIEventsTest, DragStartsPastTheThresholdAndCancelsTheClickBelow) {
  std::vector<std::string> log;
  // The recorder on the list takes drags while the row on top of it has only a button. A drag that
  // starts on the row has to be passed up to the list.
  auto& list = Square("List", 500, 500, 600);
  auto& listRec = list.gameObject().AddComponent<Recorder>();
  listRec.log = &log;
  auto& row = Square("Row", 500, 500, 100, &list.gameObject());
  auto& button = row.gameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  Frame();

  input.InjectPointerDown(0, {500, 500});
  Frame();
  input.InjectPointerMove(0, {506, 500});  // 6 px: still a press
  Frame();
  EXPECT_TRUE(log.empty() || std::find(log.begin(), log.end(), "List:BeginDrag") == log.end());
  // 12 px from the press, past the threshold. This one frame gives both BeginDrag and the first
  // Drag, the move to 520 gives the second Drag and the release gives EndDrag.
  input.InjectPointerMove(0, {512, 500});
  Frame();
  input.InjectPointerMove(0, {520, 500});
  Frame();
  input.InjectPointerUp(0);
  Frame();
  std::vector<std::string> drags;
  // Keeps the three drag events and drops enter, exit, down and up, which are not what is checked
  // here.
  for (auto& e : log)
    if (e.find("Drag") != std::string::npos) drags.push_back(e);
  EXPECT_EQ(drags, (std::vector<std::string>{"List:BeginDrag", "List:Drag", "List:Drag", "List:EndDrag"}));
  EXPECT_EQ(clicks, 0) << "the press turned into a drag of the list";
  EXPECT_FALSE(button.isPointerDown()) << "the button was told the press ended";

  // Without moving far enough, the row's button clicks as usual.
  log.clear();
  input.InjectPointerDown(0, {500, 500});
  Frame();
  // 5 px across and 3 px up is about 5.8 px, less than the 6 px that still counted as a press
  // above.
  input.InjectPointerMove(0, {505, 503});
  Frame();
  input.InjectPointerUp(0);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "List:BeginDrag"), 0);
}

TEST_F(UIEventsTest, EnterAndExitFollowTheHoveringMouse) {
  std::vector<std::string> log;
  auto& panel = Square("Panel", 500, 500, 400);
  panel.gameObject().AddComponent<Recorder>().log = &log;
  auto& icon = Square("Icon", 500, 500, 50, &panel.gameObject());
  icon.gameObject().AddComponent<Recorder>().log = &log;
  Frame();

  // Panel covers 300 to 700 and Icon 475 to 525. The mouse goes onto the panel, onto the icon,
  // back to the panel and then off both. The icon is a child of the panel, so the panel gets no
  // Exit while the mouse is on the icon.
  input.InjectMouseMove({400, 400});
  Frame();
  input.InjectMouseMove({500, 500});
  Frame();
  input.InjectMouseMove({420, 500});
  Frame();
  input.InjectMouseMove({10, 10});
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"Panel:Enter", "Icon:Enter", "Icon:Exit", "Panel:Exit"}))
      << "moving onto a child keeps the parent entered";
}

TEST_F(UIEventsTest, IsPointerOverUIFollowsEachPointer) {
  auto& image = Square("Panel", 200, 200, 100);
  Frame();
  // The panel covers 150 to 250, so pointer 0 is on it and pointer 1 is not.
  input.InjectPointerDown(0, {200, 200});
  input.InjectPointerDown(1, {800, 800});
  Frame();
  EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
  EXPECT_FALSE(EventSystem::IsPointerOverUI(1));
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  EXPECT_FALSE(EventSystem::IsPointerOverUI(7)) << "no such pointer";

  // The press began on the panel, but what lies under a held pointer is worked out again each
  // frame and not remembered from the press.
  image.raycastTarget = false;
  Frame();
  EXPECT_FALSE(EventSystem::IsPointerOverUI(0)) << "only raycast targets count";
  image.raycastTarget = true;

  input.InjectPointerUp(0);
  input.InjectPointerUp(1);
  Frame();
  // Code that reacts to a release can still ask where the pointer was. One frame later the pointer
  // is forgotten.
  EXPECT_TRUE(EventSystem::IsPointerOverUI(0)) << "still known on the frame it lifts";
  Frame();
  EXPECT_FALSE(EventSystem::IsPointerOverUI(0));
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(UIEventsTest, WorldCanvasesTakePointersThroughTheScreenToWorldMapping) {
  auto* labelObject = GameObject::Create("Label");
  auto& label = labelObject->AddComponent<Canvas>(Canvas::RenderMode::WorldSpace);
  // Two world units wide around (5, 5), so the label covers 4 to 6 on both axes.
  label.rectTransform().SetSizeDelta({2, 2});
  labelObject->transform().SetLocalPosition({5, 5, 0});
  labelObject->AddComponent<Image>();
  Frame();
  EXPECT_EQ(Hit({5, 5}), "none") << "no mapping, no hits";
  // The screen shows the world at 100 pixels per unit, origin at the lower-left.
  EventSystem::Get().screenToWorld = [](Vector2 s, Vector2& w) {
    w = s / 100;
    return true;
  };
  EXPECT_EQ(Hit({500, 500}), "Label");
  EXPECT_EQ(Hit({700, 500}), "none");
  Square("Cover", 500, 500, 10);
  EXPECT_EQ(Hit({500, 500}), "Cover") << "screen canvases are over world canvases";

  // Without a mapping of its own the main camera maps the point at the canvas's depth.
  EventSystem::Get().screenToWorld = nullptr;
  auto* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  // Off the label's centre on purpose, so that a mapping that ignores the camera's position would
  // miss.
  cam->transform().SetLocalPosition({3, 3, -10});
  auto& camera = cam->AddComponent<Camera>();
  // The label's edge is at 6: a point at 5.9 must hit and one at 6.1 must miss after the trip to
  // the screen and back.
  Vector3 onScreen = camera.WorldToScreenPoint({5.9f, 5.9f, 0});
  EXPECT_EQ(Hit({onScreen.x, onScreen.y}), "Label");
  onScreen = camera.WorldToScreenPoint({6.1f, 5, 0});
  EXPECT_EQ(Hit({onScreen.x, onScreen.y}), "none");
}

TEST_F(UIEventsTest, ClonedButtonCallsTheCopiedRow) {
  struct Row : ComponentOf<Row> {
    int clicked = 0;
    void OnBuy() { ++clicked; }
  };
  auto& image = Square("Row", 200, 200, 100);
  auto& row = image.gameObject().AddComponent<Row>();
  auto& button = image.gameObject().AddComponent<Button>();
  // Object and method are passed separately, so cloning can put the copy's own Row in place of
  // this one. A pointer captured inside a lambda could not be exchanged like that.
  button.onClick.AddListener(&row, &Row::OnBuy);
  GameObject* copy = GameObject::Clone(image.gameObject(), canvas);
  // Moved clear of the original, which covers 150 to 250, so the tap can only land on the copy.
  copy->GetComponent<RectTransform>()->SetPosition({600, 600, 0});
  Frame();
  Tap(0, {600, 600});
  EXPECT_EQ(copy->GetComponent<Row>()->clicked, 1);
  EXPECT_EQ(row.clicked, 0);
}

TEST_F(UIEventsTest, DestroyingThePressedObjectMidPressIsSafe) {
  auto& image = Square("Doomed", 500, 500, 100);
  image.gameObject().AddComponent<Button>();
  Frame();
  input.InjectPointerDown(0, {500, 500});
  Frame();
  // The event system has noted a press on this object. By the time the pointer lifts the object is
  // gone, so the release must not be sent to it, nor may the pointer still count as over it.
  GameObject::Destroy(&image.gameObject());
  Frame();
  input.InjectPointerUp(0);
  Frame();
  EXPECT_FALSE(EventSystem::IsPointerOverUI(0));
}

}  // namespace
