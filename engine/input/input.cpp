// Raw events wait in a locked queue until BeginFrame takes them and applies them in order. Each
// event belongs to a channel: one finger, the mouse, or one key. A finger, a mouse button or a
// key takes at most one edge (down or up) per frame; an event that would be a second edge waits
// for the next frame together with every later event of its channel, so each edge is seen for
// one frame and the order within a channel is kept. Touches, held keys and channels live in small
// vectors searched linearly: a screen holds at most ten fingers and a frame touches a handful of
// keys.

#include "engine/input/input.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/console.h"

namespace Engine {

namespace {

enum class EventKind : std::uint8_t {
  TouchDown,
  TouchMove,
  TouchUp,
  TouchCancel,
  MouseMove,
  MouseDown,
  MouseUp,
  KeyDown,
  KeyUp
};

struct RawEvent {
  EventKind kind;
  int id = 0;  // finger id, mouse button or key code
  glm::vec2 position{0.0f};
};

enum class ChannelKind : std::uint8_t { Finger, Mouse, Key };

struct Channel {
  ChannelKind kind;
  int id;
  std::uint32_t edges = 0;  // a bit per button (or one for a finger or key) that took an edge
  bool closed = false;      // later events of this channel wait for the next frame
};

ChannelKind ChannelOf(EventKind kind) {
  switch (kind) {
    case EventKind::TouchDown:
    case EventKind::TouchMove:
    case EventKind::TouchUp:
    case EventKind::TouchCancel: return ChannelKind::Finger;
    case EventKind::MouseMove:
    case EventKind::MouseDown:
    case EventKind::MouseUp: return ChannelKind::Mouse;
    case EventKind::KeyDown:
    case EventKind::KeyUp: return ChannelKind::Key;
  }
  return ChannelKind::Key;
}

// The edge bit an event takes in its channel, or 0 for events that are not edges.
std::uint32_t EdgeBit(const RawEvent& event) {
  switch (event.kind) {
    case EventKind::TouchDown:
    case EventKind::TouchUp:
    case EventKind::TouchCancel: return 1;
    case EventKind::MouseDown:
    case EventKind::MouseUp: return 1u << event.id;
    case EventKind::KeyDown:
    case EventKind::KeyUp: return 1;
    case EventKind::TouchMove:
    case EventKind::MouseMove: return 0;
  }
  return 0;
}

std::uint32_t Bit(int button) {
  return 1u << button;
}

bool Contains(const std::vector<KeyCode>& keys, KeyCode key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

class Input::State {
 public:
  void Queue(RawEvent event) {
    std::lock_guard lock(mMutex);
    mQueue.push_back(event);
  }

  void BeginFrame() {
    AdvancePhases();
    mBatch.swap(mDeferred);
    {
      std::lock_guard lock(mMutex);
      mBatch.insert(mBatch.end(), mQueue.begin(), mQueue.end());
      mQueue.clear();
    }
    mChannels.clear();
    for (const RawEvent& event : mBatch) Commit(event);
    mBatch.clear();
  }

  std::vector<Touch> touches;
  std::vector<glm::vec2> framePositions;  // position of each touch when the frame began
  bool touchSupported = false;
  bool simulateMouse = false;
  glm::vec2 mousePosition{0.0f};
  std::uint32_t buttonsHeld = 0;
  std::uint32_t buttonsDown = 0;
  std::uint32_t buttonsUp = 0;
  std::vector<KeyCode> keysHeld;
  std::vector<KeyCode> keysDown;
  std::vector<KeyCode> keysUp;

 private:
  static constexpr int kNoFinger = -1;

  void AdvancePhases() {
    std::size_t kept = 0;
    for (const Touch& touch : touches) {
      if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
      Touch& next = touches[kept++];
      next = touch;
      next.phase = TouchPhase::Stationary;
      next.deltaPosition = glm::vec2(0.0f);
    }
    touches.resize(kept);
    framePositions.resize(kept);
    for (std::size_t i = 0; i < kept; ++i) framePositions[i] = touches[i].position;
    buttonsDown = 0;
    buttonsUp = 0;
    keysDown.clear();
    keysUp.clear();
  }

  Channel& ChannelFor(const RawEvent& event) {
    ChannelKind kind = ChannelOf(event.kind);
    int id = kind == ChannelKind::Mouse ? 0 : event.id;
    for (Channel& channel : mChannels) {
      if (channel.kind == kind && channel.id == id) return channel;
    }
    return mChannels.emplace_back(Channel{kind, id});
  }

  void Commit(RawEvent event) {
    Channel& channel = ChannelFor(event);
    if (!channel.closed && event.kind == EventKind::TouchDown && IndexOf(event.id) >= 0) {
      event.kind = EventKind::TouchMove;  // a repeated down of a finger that is down only moves it
    }
    std::uint32_t edge = EdgeBit(event);
    if (!channel.closed && (channel.edges & edge) != 0) channel.closed = true;
    if (channel.closed) {
      mDeferred.push_back(event);
      return;
    }
    if (!Apply(event) || edge == 0) return;
    channel.edges |= edge;
    if (channel.kind == ChannelKind::Finger) channel.closed = true;
  }

  // False when the event does not fit the current state and is dropped.
  bool Apply(const RawEvent& event) {
    switch (event.kind) {
      case EventKind::TouchDown: return TouchDown(event.id, event.position);
      case EventKind::TouchMove: return TouchMove(event.id, event.position);
      case EventKind::TouchUp: return TouchEnd(event.id, event.position, TouchPhase::Ended);
      case EventKind::TouchCancel: return TouchEnd(event.id, std::nullopt, TouchPhase::Canceled);
      case EventKind::MouseMove: mousePosition = event.position; return true;
      case EventKind::MouseDown: return MouseDown(event.id);
      case EventKind::MouseUp: return MouseUp(event.id);
      case EventKind::KeyDown: return KeyDown(KeyCode{event.id});
      case EventKind::KeyUp: return KeyUp(KeyCode{event.id});
    }
    return false;
  }

  int IndexOf(int fingerId) const {
    for (std::size_t i = 0; i < touches.size(); ++i) {
      if (touches[i].fingerId == fingerId) return static_cast<int>(i);
    }
    return -1;
  }

  bool TouchDown(int fingerId, glm::vec2 position) {
    touches.push_back(Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began});
    framePositions.push_back(position);
    if (simulateMouse && mMouseFinger == kNoFinger && ((buttonsHeld | buttonsUp) & Bit(0)) == 0) {
      mMouseFinger = fingerId;
      mousePosition = position;
      MouseDown(0);
    }
    return true;
  }

  bool TouchMove(int fingerId, glm::vec2 position) {
    int index = IndexOf(fingerId);
    if (index < 0) return false;
    Touch& touch = touches[index];
    touch.position = position;
    touch.deltaPosition = position - framePositions[index];
    touch.phase =
        touch.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
    if (fingerId == mMouseFinger) mousePosition = position;
    return true;
  }

  bool TouchEnd(int fingerId, std::optional<glm::vec2> position, TouchPhase phase) {
    int index = IndexOf(fingerId);
    if (index < 0) return false;
    Touch& touch = touches[index];
    if (position) touch.position = *position;
    touch.deltaPosition = touch.position - framePositions[index];
    touch.phase = phase;
    if (fingerId == mMouseFinger) {
      mousePosition = touch.position;
      MouseUp(0);
      mMouseFinger = kNoFinger;
    }
    return true;
  }

  bool MouseDown(int button) {
    if ((buttonsHeld & Bit(button)) != 0) return false;
    buttonsHeld |= Bit(button);
    buttonsDown |= Bit(button);
    return true;
  }

  bool MouseUp(int button) {
    if ((buttonsHeld & Bit(button)) == 0) return false;
    buttonsHeld &= ~Bit(button);
    buttonsUp |= Bit(button);
    return true;
  }

  bool KeyDown(KeyCode key) {
    if (Contains(keysHeld, key)) return false;
    keysHeld.push_back(key);
    keysDown.push_back(key);
    return true;
  }

  bool KeyUp(KeyCode key) {
    auto held = std::find(keysHeld.begin(), keysHeld.end(), key);
    if (held == keysHeld.end()) return false;
    keysHeld.erase(held);
    keysUp.push_back(key);
    return true;
  }

  std::mutex mMutex;
  std::vector<RawEvent> mQueue;     // guarded by mMutex
  std::vector<RawEvent> mDeferred;  // events held back for the next frame
  std::vector<RawEvent> mBatch;     // kept between frames so that a steady frame does not allocate
  std::vector<Channel> mChannels;
  int mMouseFinger = kNoFinger;
};

namespace {

bool ValidButton(int button, const char* operation) {
  if (button >= 0 && button < Input::kMouseButtonCount) return true;
  Console::LogWarning(std::string("Input.") + operation + ": no mouse button " +
                      std::to_string(button));
  return false;
}

}  // namespace

Input::Input() : mState(std::make_unique<State>()) {}
Input::~Input() = default;

void Input::QueueTouchDown(int fingerId, glm::vec2 position) {
  mState->Queue({EventKind::TouchDown, fingerId, position});
}

void Input::QueueTouchMove(int fingerId, glm::vec2 position) {
  mState->Queue({EventKind::TouchMove, fingerId, position});
}

void Input::QueueTouchUp(int fingerId, glm::vec2 position) {
  mState->Queue({EventKind::TouchUp, fingerId, position});
}

void Input::QueueTouchCancel(int fingerId) {
  mState->Queue({EventKind::TouchCancel, fingerId});
}

void Input::QueueMouseMove(glm::vec2 position) {
  mState->Queue({EventKind::MouseMove, 0, position});
}

void Input::QueueMouseDown(int button) {
  if (ValidButton(button, "QueueMouseDown")) mState->Queue({EventKind::MouseDown, button});
}

void Input::QueueMouseUp(int button) {
  if (ValidButton(button, "QueueMouseUp")) mState->Queue({EventKind::MouseUp, button});
}

void Input::QueueKeyDown(KeyCode key) {
  mState->Queue({EventKind::KeyDown, static_cast<int>(key)});
}

void Input::QueueKeyUp(KeyCode key) {
  mState->Queue({EventKind::KeyUp, static_cast<int>(key)});
}

void Input::BeginFrame() {
  mState->BeginFrame();
}

std::span<const Touch> Input::Touches() const {
  return mState->touches;
}

int Input::TouchCount() const {
  return static_cast<int>(mState->touches.size());
}

bool Input::GetTouch(int index, Touch& touch) const {
  if (index < 0 || index >= TouchCount()) return false;
  touch = mState->touches[index];
  return true;
}

bool Input::TouchSupported() const {
  return mState->touchSupported;
}
void Input::SetTouchSupported(bool supported) {
  mState->touchSupported = supported;
}
bool Input::SimulateMouseWithTouches() const {
  return mState->simulateMouse;
}
void Input::SetSimulateMouseWithTouches(bool simulate) {
  mState->simulateMouse = simulate;
}

glm::vec2 Input::MousePosition() const {
  return mState->mousePosition;
}

bool Input::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtonCount && (mState->buttonsHeld & (1u << button));
}

bool Input::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtonCount && (mState->buttonsDown & (1u << button));
}

bool Input::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtonCount && (mState->buttonsUp & (1u << button));
}

bool Input::GetKey(KeyCode key) const {
  return Contains(mState->keysHeld, key);
}
bool Input::GetKeyDown(KeyCode key) const {
  return Contains(mState->keysDown, key);
}
bool Input::GetKeyUp(KeyCode key) const {
  return Contains(mState->keysUp, key);
}

}  // namespace Engine
