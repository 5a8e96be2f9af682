#pragma once
// Types a text onto the UI text of its object one character after another: each released
// character becomes visible at the next alpha step (at most one step per 0.01 s), at most one
// character per frame and no faster than one per `m_DelayTime` seconds in Chinese or half of
// that in other languages. It works as a mesh modifier on the text: a new text is first drawn
// hidden, then each redraw gives every character its alpha. Completion is reported on the frame
// after the last character became visible.
//
//   story->onComplete = [] { ShowNextButton(); };
//   story->Play("Once upon a time...");

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/scene/component_of.h"
#include "engine/ui/i_mesh_modifier.h"

namespace Engine {
class Text;
template <class T>
class RecordFields;
}  // namespace Engine

namespace Game {

class CommonStoryText : public Engine::ComponentOf<CommonStoryText>, public Engine::IMeshModifier {
  ENGINE_OBJECT(CommonStoryText)

 public:
  float m_DelayTime = 0.05f;
  Engine::Delegate<void()> onComplete;

  CommonStoryText() = default;
  // Copies the settings; the copy is idle.
  CommonStoryText(const CommonStoryText& other);

  // False, changing nothing, when the text shows `contents` already.
  bool Play(const std::string& contents);
  // Completes the typing at once; false before typing started or on an inactive object.
  bool Show();
  void Stop();
  bool IsComplete() const { return state == 0; }

  void ModifyMesh(std::vector<Engine::UIVertex>& vertices) override;
  static void Fields(Engine::RecordFields<CommonStoryText>& fields);

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  float Delay() const;
  void Redraw();

  std::shared_ptr<Engine::Text> m_Text;
  int state = 0;  // 0 idle, 1 a new text to hide, 2 typing
  std::int32_t m_TextIndex = 0;
  std::int32_t alphaIndex = 0;
  std::int32_t m_charLen = 0;
  std::vector<float> arrVertex;
  double m_CharTime = 0;
  double m_TimeCount = 0;
  bool hasInit = false;
  bool aniComplete = false;
};

}  // namespace Game
