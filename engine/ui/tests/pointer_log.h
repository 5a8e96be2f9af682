/*
 * Both components append to one journal, so events received by different objects form a single
 * sequence whose order a test can compare. TakePointerJournal reads and empties it in one step,
 * which lets a test check one gesture at a time.
 */
#pragma once
// Test components that write the pointer events they receive to a shared journal as
// "label.Event": TapLog takes down, up and click; DragLog takes the three drag events.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component_of.h"
#include "engine/ui/pointer_handlers.h"

namespace UiFixture {

// An inline function has one static local across the program, so the files that include this
// header share the same vector.
inline std::vector<std::string>& PointerJournal() {
  static std::vector<std::string> sJournal;
  return sJournal;
}

// Swapping with an empty vector leaves the journal empty, so a second call in a row returns
// nothing.
inline std::vector<std::string> TakePointerJournal() {
  std::vector<std::string> lines;
  lines.swap(PointerJournal());
  return lines;
}

class TapLog : public Engine::ComponentOf<TapLog>,
               public Engine::IPointerDownHandler,
               public Engine::IPointerUpHandler,
               public Engine::IPointerClickHandler {
  ENGINE_OBJECT(TapLog)

 public:
  std::string label = "tap";
  // Optional. It runs after the Click line is written, so lines it causes come later in the
  // journal.
  std::function<void()> onClick;

  void OnPointerDown(const Engine::PointerEventData&) override { Note("Down"); }
  void OnPointerUp(const Engine::PointerEventData&) override { Note("Up"); }
  void OnPointerClick(const Engine::PointerEventData&) override {
    Note("Click");
    if (onClick) onClick();
  }

 private:
  void Note(const char* event) { PointerJournal().push_back(label + "." + event); }
};

class DragLog : public Engine::ComponentOf<DragLog>,
                public Engine::IBeginDragHandler,
                public Engine::IDragHandler,
                public Engine::IEndDragHandler {
  ENGINE_OBJECT(DragLog)

 public:
  std::string label = "drag";
  // Copies of the data of the Drag events, oldest first. Taking the journal does not clear them.
  std::vector<Engine::PointerEventData> drags;

  void OnBeginDrag(const Engine::PointerEventData&) override { Note("BeginDrag"); }
  void OnDrag(const Engine::PointerEventData& data) override {
    Note("Drag");
    drags.push_back(data);
  }
  void OnEndDrag(const Engine::PointerEventData&) override { Note("EndDrag"); }

 private:
  void Note(const char* event) { PointerJournal().push_back(label + "." + event); }
};

}  // namespace UiFixture
