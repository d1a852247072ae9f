/*
 * Feeds touches and mouse input into the UI and checks which components hear of it, and in what
 * order. Handlers write to a shared journal; Take hands over its contents and empties it, so a
 * comparison covers the events since the previous Take. A plain tap runs through enter, down, up,
 * click and exit, and the tests vary what happens in between. Positions are measured from the
 * canvas centre, and Screen converts them for the Inject calls. Where several inputs must share a
 * frame, a test injects them all and then calls Frame.
 */
#include "UiFixture.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/EventInterfaces.h"
#include "ui/UiBoxCollider.h"

namespace tf::test {
namespace {

using Journal = std::vector<std::string>;

/// Records every pointer event it gets as "name:Event".
class Probe : public Component,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler {
public:
    // Keeps a reference, so the journal has to outlive any event sent to the probe.
    Probe(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    void OnPointerEnter(PointerEventData&) override { journal.push_back(name + ":Enter"); }
    void OnPointerExit(PointerEventData&) override { journal.push_back(name + ":Exit"); }
    void OnPointerDown(PointerEventData&) override { journal.push_back(name + ":Down"); }
    void OnPointerUp(PointerEventData&) override { journal.push_back(name + ":Up"); }
    void OnPointerClick(PointerEventData&) override { journal.push_back(name + ":Click"); }

private:
    Journal& journal;
    std::string name;
};

/// A held flag driven by enter and exit only, as the race's touch controls are.
class HoldControl : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    bool pressing = false;
    void OnPointerEnter(PointerEventData&) override { pressing = true; }
    void OnPointerExit(PointerEventData&) override { pressing = false; }
};

class Dragger : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    explicit Dragger(Journal& journal) : journal(journal) {}
    void OnBeginDrag(PointerEventData& e) override {
        journal.push_back("BeginDrag");
        // Records where the drag was recognised, not where the finger went down.
        startX = e.position.x;
    }
    void OnDrag(PointerEventData& e) override {
        journal.push_back("Drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { journal.push_back("EndDrag"); }
    float startX = 0;
    glm::vec2 lastDelta{0.0f};

private:
    Journal& journal;
};

class EventSystemTest : public UiFixture {
protected:
    // Belongs to the derived class and is therefore destroyed before the UiFixture base. Handlers
    // must not log from a teardown that runs after that.
    Journal journal;
    Journal Take() { return std::exchange(journal, {}); }

    Probe& ProbeBox(const std::string& name, glm::vec2 centre, glm::vec2 size,
                    SceneObject* parent = nullptr) {
        // The image gives the box a graphic for raycasts to hit; the probe has no area of its own.
        Image& image = ImageBox(name, centre, size, parent);
        return image.gameObject().AddComponent<Probe>(journal, name);
    }
};

TEST_F(EventSystemTest, FingerSlidingAcrossControlsEntersAndExitsEachInTurn) {
    auto& throttle = ImageBox("throttle", {-100, 0}, {100, 100}).gameObject().AddComponent<HoldControl>();
    auto& brake = ImageBox("brake", {100, 0}, {100, 100}).gameObject().AddComponent<HoldControl>();
    Touch(0, TouchPhase::Began, {-100, 0});
    EXPECT_TRUE(throttle.pressing) << "a touch that starts on the control presses it";
    // The controls span -150 to -50 and 50 to 150, so 0 lies in the gap and belongs to neither.
    Touch(0, TouchPhase::Moved, {0, 0});
    EXPECT_FALSE(throttle.pressing) << "sliding off releases it";
    Touch(0, TouchPhase::Moved, {100, 0});
    EXPECT_TRUE(brake.pressing) << "sliding onto a control presses it";
    Touch(0, TouchPhase::Ended, {100, 0});
    EXPECT_FALSE(brake.pressing) << "lifting the finger releases it";
}

TEST_F(EventSystemTest, TwoFingersHoldTwoControlsAtOnce) {
    auto& throttle = ImageBox("throttle", {-100, 0}, {100, 100}).gameObject().AddComponent<HoldControl>();
    auto& brake = ImageBox("brake", {100, 0}, {100, 100}).gameObject().AddComponent<HoldControl>();
    // Both touches are queued before the frame runs, so they begin together.
    input.InjectTouch(0, TouchPhase::Began, Screen({-100, 0}));
    input.InjectTouch(1, TouchPhase::Began, Screen({100, 0}));
    Frame();
    EXPECT_TRUE(throttle.pressing);
    EXPECT_TRUE(brake.pressing);
    Touch(1, TouchPhase::Ended, {100, 0});
    EXPECT_TRUE(throttle.pressing) << "the other finger still holds its control";
    EXPECT_FALSE(brake.pressing);
}

TEST_F(EventSystemTest, EnterAndExitStopAtTheCommonAncestor) {
    Probe& panel = ProbeBox("panel", {0, 0}, {400, 200});
    ProbeBox("left", {-100, 0}, {100, 100}, &panel.gameObject());
    ProbeBox("right", {100, 0}, {100, 100}, &panel.gameObject());
    Touch(0, TouchPhase::Began, {-100, 0});
    EXPECT_EQ(Take(), (Journal{"left:Enter", "panel:Enter", "left:Down"}));
    Touch(0, TouchPhase::Moved, {100, 0});
    // The finger never leaves the panel, which contains both children, so the panel gets neither
    // an exit nor a second enter.
    EXPECT_EQ(Take(), (Journal{"left:Exit", "right:Enter"}));
    Touch(0, TouchPhase::Ended, {100, 0});
    // Up goes to the object that was pressed, although the finger is now over another. The exits
    // go to what lies under the finger, child before parent.
    EXPECT_EQ(Take(), (Journal{"left:Up", "right:Exit", "panel:Exit"}))
        << "no click: lifted over another object";
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverThePressedObject) {
    ProbeBox("a", {0, 0}, {100, 100});
    Touch(0, TouchPhase::Began, {0, 0});
    // The finger shifts by about 7 pixels but stays inside the box, so press and release still
    // meet the same object.
    Touch(0, TouchPhase::Moved, {5, 5});
    Touch(0, TouchPhase::Ended, {5, 5});
    EXPECT_EQ(Take(), (Journal{"a:Enter", "a:Down", "a:Up", "a:Click", "a:Exit"}));
    Touch(0, TouchPhase::Began, {0, 0});
    Touch(0, TouchPhase::Canceled, {0, 0});
    EXPECT_EQ(Take(), (Journal{"a:Enter", "a:Down", "a:Up", "a:Exit"})) << "a cancelled touch does not click";
}

TEST_F(EventSystemTest, QuickTapWithinOneFrameStillClicks) {
    auto& button = ImageBox("b", {0, 0}, {100, 100}).gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    input.InjectTouch(0, TouchPhase::Began, Screen({0, 0}));
    input.InjectTouch(0, TouchPhase::Ended, Screen({0, 0}));
    // Two frames leave room for the release to be handled a frame after the press. If the two
    // phases were merged into one final state, the tap would be lost.
    Frame(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, MouseIsFingerZero) {
    ProbeBox("a", {0, 0}, {100, 100});
    input.InjectMouseMove(Screen({0, 0}));
    Frame();
    EXPECT_TRUE(Take().empty()) << "hovering without a button is no touch";
    input.InjectMouseButton(true, Screen({0, 0}));
    // A press and release with no frame in between must still give the full series, ending in an
    // exit as for a lifted finger.
    input.InjectMouseButton(false, Screen({0, 0}));
    Frame(2);
    EXPECT_EQ(Take(), (Journal{"a:Enter", "a:Down", "a:Up", "a:Click", "a:Exit"}));
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndReportsMovement) {
    Image& surface = ImageBox("surface", {0, 0}, {600, 400});
    auto& drag = surface.gameObject().AddComponent<Dragger>(journal);
    Touch(0, TouchPhase::Began, {0, 0});
    Touch(0, TouchPhase::Moved, {6, 0});
    EXPECT_TRUE(Take().empty()) << "6 pixels is below the 10 pixel threshold";
    // Crossing the threshold sends BeginDrag and Drag together, and startX takes the position of
    // this event, 12, not that of the press at 0.
    Touch(0, TouchPhase::Moved, {12, 0});
    EXPECT_EQ(Take(), (Journal{"BeginDrag", "Drag"}));
    EXPECT_FLOAT_EQ(drag.startX, Screen({12, 0}).x);
    Touch(0, TouchPhase::Stationary, {12, 0});
    EXPECT_TRUE(Take().empty()) << "no drag event without movement";
    // The threshold holds for the start alone: once the drag is running, half a pixel is reported.
    Touch(0, TouchPhase::Moved, {12.5f, 0});
    EXPECT_EQ(drag.lastDelta, glm::vec2(0.5f, 0));
    Touch(0, TouchPhase::Ended, {12.5f, 0});
    EXPECT_EQ(Take(), (Journal{"Drag", "EndDrag"}));
}

TEST_F(EventSystemTest, DraggingTheListUnderAButtonCancelsItsClick) {
    Image& list = ImageBox("list", {0, 0}, {600, 200});
    list.gameObject().AddComponent<Dragger>(journal);
    auto& button =
        ImageBox("tile", {0, 0}, {100, 100}, &list.gameObject()).gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    Touch(0, TouchPhase::Began, {0, 0});
    EXPECT_EQ(button.currentState(), SelectionState::Pressed);
    // The button handles no drags, so the drag goes to the list above it. A shift of 30 is still
    // inside the tile, which reaches 50 from its centre, so the button ends up Highlighted as long
    // as the finger is over it.
    Touch(0, TouchPhase::Moved, {30, 0});
    EXPECT_EQ(button.currentState(), SelectionState::Highlighted) << "the press ended when the drag began";
    // Returning to the starting point does not bring the click back, even though the release is
    // over the pressed tile.
    Touch(0, TouchPhase::Moved, {0, 0});
    Touch(0, TouchPhase::Ended, {0, 0});
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhenInteractable) {
    auto& button = ImageBox("b", {0, 0}, {100, 100}).gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    auto tap = [&] {
        Touch(0, TouchPhase::Began, {0, 0});
        Touch(0, TouchPhase::Ended, {0, 0});
    };
    tap();
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    tap();
    EXPECT_EQ(clicks, 1);
    // The button's own flag goes back on, so the group is the one thing left that can stop the
    // next tap.
    button.interactable = true;
    auto& group = canvasObject.AddComponent<CanvasGroup>();
    group.interactable = false;
    tap();
    EXPECT_EQ(clicks, 1) << "a group above can switch its controls off";
    Frame();
    EXPECT_EQ(button.currentState(), SelectionState::Disabled);
    EXPECT_EQ(button.targetGraphic->tint(), button.colors.disabledColor);
}

TEST_F(EventSystemTest, TopmostTargetWinsAndGroupsCanLetTouchesThrough) {
    ProbeBox("below", {0, 0}, {200, 200});
    Probe& above = ProbeBox("above", {0, 0}, {100, 100});
    Touch(0, TouchPhase::Began, {0, 0});
    Touch(0, TouchPhase::Ended, {0, 0});
    // Entry 0 is the Enter, so entry 1 names the object that took the press.
    EXPECT_EQ(Take().at(1), "above:Down");
    above.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Touch(0, TouchPhase::Began, {0, 0});
    EXPECT_EQ(Take().at(1), "below:Down");
    Touch(0, TouchPhase::Ended, {0, 0});
    // Swapping the two switches leaves the graphic's own flag as the sole reason for the touch to
    // pass through.
    above.gameObject().GetComponent<Image>()->raycastTarget = false;
    above.gameObject().GetComponent<CanvasGroup>()->blocksRaycasts = true;
    // Drops the events of the previous release, which would shift the index read below.
    Take();
    Touch(0, TouchPhase::Began, {0, 0});
    EXPECT_EQ(Take().at(1), "below:Down") << "a graphic that is no raycast target lets touches through";
}

TEST_F(EventSystemTest, BoxColliderIsATouchAreaBeyondTheGraphic) {
    Probe& banner = ProbeBox("banner", {0, 0}, {100, 20});
    auto& area = banner.gameObject().AddComponent<UiBoxCollider>();
    area.size = {500, 120};
    // The collider reaches 250 by 60 from the centre and the graphic 50 by 10, so (200, 50) hits
    // the collider alone and (300, 50) hits neither.
    EXPECT_FALSE(ui.RaycastAll(Screen({200, 50})).empty());
    EXPECT_TRUE(ui.RaycastAll(Screen({300, 50})).empty());
    area.SetEnabled(false);
    EXPECT_TRUE(ui.RaycastAll(Screen({200, 50})).empty());
}

TEST_F(EventSystemTest, ControlsDeactivatedOrDestroyedMidTouchAreDropped) {
    Probe& a = ProbeBox("a", {0, 0}, {100, 100});
    Touch(0, TouchPhase::Began, {0, 0});
    Take();
    a.gameObject().SetActive(false);
    Touch(0, TouchPhase::Ended, {0, 0});
    EXPECT_TRUE(Take().empty()) << "inactive objects get no events";

    a.gameObject().SetActive(true);
    Touch(0, TouchPhase::Began, {0, 0});
    Take();
    EXPECT_EQ(ui.eventSystem().pointer(0)->pointerPress, &a.gameObject());
    // The reference a must not be used once the next frame has ended. The pointer itself stays,
    // since the finger is still down, but it has to forget the object it pressed.
    engine.Destroy(a.gameObject());
    Frame(); // destroyed at the end of this frame
    ASSERT_NE(ui.eventSystem().pointer(0), nullptr);
    EXPECT_EQ(ui.eventSystem().pointer(0)->pointerPress, nullptr) << "no dangling object";
    Touch(0, TouchPhase::Moved, {20, 0});
    Touch(0, TouchPhase::Ended, {20, 0});
    EXPECT_TRUE(Take().empty());
}

TEST_F(EventSystemTest, HandlerThatHidesItsPopupOnClickIsSafe) {
    RectTransform& popup = Box("popup", {0, 0}, {300, 300});
    auto& close =
        ImageBox("close", {0, 0}, {50, 50}, &popup.gameObject()).gameObject().AddComponent<Button>();
    // The button switches off its own parent in the middle of the click, so the rest of the
    // release is handled with the pressed object already inactive.
    close.onClick.Add([&] { popup.gameObject().SetActive(false); });
    Touch(0, TouchPhase::Began, {0, 0});
    Touch(0, TouchPhase::Ended, {0, 0});
    EXPECT_FALSE(popup.gameObject().activeSelf());
    // A second touch at the same spot shows that the hidden popup no longer catches the pointer.
    Touch(0, TouchPhase::Began, {0, 0});
    EXPECT_FALSE(ui.eventSystem().IsPointerOverGameObject(0));
}

} // namespace
} // namespace tf::test
