/*
 * Samples the mouse and the touches each frame, finds the topmost graphic under each pointer and
 * calls the pointer interfaces of the objects concerned. Update passes a sample per pointer to
 * Process, which refreshes that pointer's event data and runs Press, Release, Hover and Drag in
 * that order. What must last between frames lives in `pointers`, keyed by pointer id: Press picks
 * the pressed and the dragged object, and Drag and Release act on them later. Down events go to
 * the nearest handler at or above the graphic hit, enter and exit to the object hit and its
 * parents.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerHandlers.h"

#include <algorithm>

namespace engine::ui {

namespace {
Ref<EventSystem> current;

// Calls `call` on every live component of `object` that implements I; false when there is none.
template <typename I, typename F>
bool Execute(GameObject* object, F&& call)
{
    if (!object)
        return false;
    // Handlers are gathered before the first call, so one that adds components to this object does
    // not disturb the loop over Components().
    std::vector<I*> targets;
    for (const auto& component : object->Components())
        if (component->IsActiveAndEnabled())
            if (I* handler = dynamic_cast<I*>(component.get()))
                targets.push_back(handler);
    for (I* handler : targets)
        call(*handler);
    return !targets.empty();
}

// The nearest object at or above `object` with a live component implementing I.
template <typename I>
GameObject* HandlerAbove(GameObject* object)
{
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->Parent())
        for (const auto& component : t->gameObject().Components())
            if (component->IsActiveAndEnabled() && dynamic_cast<I*>(component.get()))
                return &t->gameObject();
    return nullptr;
}

template <typename I, typename F>
GameObject* ExecuteAbove(GameObject* object, F&& call)
{
    GameObject* handler = HandlerAbove<I>(object);
    Execute<I>(handler, std::forward<F>(call));
    return handler;
}

bool Holds(const std::vector<Ref<GameObject>>& list, const GameObject* object)
{
    return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.Get() == object; });
}
} // namespace

void EventSystem::Declare(Declaration<EventSystem>& d)
{
    d.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold).Order(-1000);
}

EventSystem* EventSystem::Current() { return current.Get(); }

const PointerEventData* EventSystem::GetPointer(int pointerId) const
{
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    const PointerEventData* data = GetPointer(pointerId);
    return data && data->pointerEnter;
}

void EventSystem::OnEnable() { current = this; }

void EventSystem::OnDisable()
{
    pointers.clear();
    // An event system enabled later has already taken `current` over and must stay in place.
    if (current.Get() == this)
        current = nullptr;
}

void EventSystem::Update()
{
    std::vector<int> seen;
    // A mouse press under way is still followed while fingers are down, so its drag does not
    // stall; the button-up test below lets its release through.
    const bool mouseHeld = pointers.contains(PointerEventData::MousePointerId) &&
                           pointers.at(PointerEventData::MousePointerId).data.pointerPress;
    if (Input::TouchCount() == 0 || mouseHeld || Input::GetMouseButtonUp(0))
        Process({PointerEventData::MousePointerId, Vector2(Input::MousePosition()), Input::GetMouseButtonDown(0),
                 Input::GetMouseButtonUp(0)});
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        seen.push_back(touch.fingerId);
        Process({touch.fingerId, touch.position, touch.phase == TouchPhase::Began,
                 touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled});
    }
    ReleaseLostFingers(seen);
}

void EventSystem::Process(const Sample& sample)
{
    auto [it, isNew] = pointers.try_emplace(sample.id);
    PointerState& state = it->second;
    PointerEventData& data = state.data;
    if (isNew)
        data.pointerId = sample.id;
    // A pointer that is new or just pressed may have jumped from elsewhere, so it starts without
    // movement; otherwise going from (100, 50) to (104, 50) gives (4, 0).
    data.delta = isNew || sample.pressed ? Vector2::Zero() : sample.position - data.position;
    data.position = sample.position;
    GameObject* hit = GraphicRaycaster::Raycast(sample.position);
    data.pointerCurrentRaycast = hit;
    const bool finger = sample.id != PointerEventData::MousePointerId;

    // Press comes before release, so a tap that begins and ends within one frame still gets both.
    if (sample.pressed)
        Press(state, hit);
    if (sample.released) {
        Release(state, hit);
        if (finger) {
            // Exits are sent while the state still exists; erasing it leaves `state` and `data`
            // dangling, hence the return.
            Hover(state, nullptr);
            pointers.erase(it);
            return;
        }
    }
    if (!finger || !sample.released)
        Hover(state, hit);
    if (!sample.released)
        Drag(state);
}

void EventSystem::Press(PointerState& state, GameObject* hit)
{
    PointerEventData& data = state.data;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    // A finger has no hover before it lands, so its enter events are sent here, ahead of the down
    // event.
    if (data.pointerId != PointerEventData::MousePointerId)
        Hover(state, hit);
    GameObject* pressed = ExecuteAbove<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An element that only handles clicks still has to become the pressed one, as Release compares
    // the click handler with it.
    if (!pressed)
        pressed = HandlerAbove<IPointerClickHandler>(hit);
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    data.pointerDrag = HandlerAbove<IDragHandler>(hit);
}

void EventSystem::Release(PointerState& state, GameObject* hit)
{
    PointerEventData& data = state.data;
    GameObject* pressed = data.pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // `hit` is what lies under the pointer now. Pressing a button's label and releasing on its
    // backing lead up to the same click handler, so that still clicks.
    if (pressed && data.eligibleForClick && HandlerAbove<IPointerClickHandler>(hit) == pressed)
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging)
        Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // Cleared only after the events, so handlers can still read the press and the drag.
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

void EventSystem::Drag(PointerState& state)
{
    PointerEventData& data = state.data;
    if (!data.pointerDrag || !data.IsPointerMoving())
        return;
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Squared lengths are compared: at a threshold of 10, a move of (6, 8) gives 100 and begins
    // the drag, while (6, 7) gives 85 and does not.
    if (!data.dragging &&
        (!data.useDragThreshold || (data.position - data.pressPosition).SqrMagnitude() >= threshold * threshold)) {
        Execute<IBeginDragHandler>(data.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    if (!data.dragging)
        return;
    // A drag taken by another object than the pressed one ends that press without a click.
    if (data.pointerPress != data.pointerDrag) {
        // Once cleared, `pointerPress` still differs from `pointerDrag` on later moves, but
        // Execute ignores null, so the up event is sent once.
        Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Hover(PointerState& state, GameObject* entered)
{
    PointerEventData& data = state.data;
    if (entered == data.pointerEnter.Get() && Holds(state.hovered, entered))
        return;
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = entered ? &entered->transform() : nullptr; t; t = t->Parent())
        chain.emplace_back(&t->gameObject());
    // The new state is stored before events go out, so handlers see the new `pointerEnter`.
    // Parents in both chains get neither event: moving between two buttons of one panel exits the
    // first, enters the second and leaves the panel alone.
    const std::vector<Ref<GameObject>> previous = std::move(state.hovered);
    state.hovered = chain;
    data.pointerEnter = entered;
    for (const Ref<GameObject>& left : previous)
        if (left && !Holds(chain, left.Get()))
            Execute<IPointerExitHandler>(left.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    for (const Ref<GameObject>& came : chain)
        if (!Holds(previous, came.Get()))
            Execute<IPointerEnterHandler>(came.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::ReleaseLostFingers(const std::vector<int>& seen)
{
    // Fingers that vanished without an end (input reset) release where they were last seen.
    std::vector<int> lost;
    // Ids are collected first because Process erases the finger's entry, which would break a loop
    // over `pointers`.
    for (const auto& [id, state] : pointers)
        if (id != PointerEventData::MousePointerId && std::find(seen.begin(), seen.end(), id) == seen.end())
            lost.push_back(id);
    for (int id : lost)
        Process({id, pointers.at(id).data.position, false, true});
}

ENGINE_REGISTER_TYPE(EventSystem);

} // namespace engine::ui
