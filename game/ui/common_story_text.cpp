/*
 * Typing runs as a loop between Update and ModifyMesh. Play enters state 1, the next mesh pass
 * hides the text, counts its characters and enters state 2, and Update then releases characters,
 * raises their alpha in arrVertex and asks for a redraw. The mesh pass that finds all characters
 * raised returns to state 0 and sets aniComplete, which the next Update turns into the onComplete
 * call.
 */
#include "game/ui/common_story_text.h"

#include <algorithm>

#include "engine/assets/field_registry.h"
#include "engine/loop/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "framework/i18n/i18n_manager.h"

ENGINE_REGISTER(Game::CommonStoryText, "Game.CommonStoryText", Game,
                .Base<Engine::Component>().Implements<Engine::IMeshModifier>())
ENGINE_FIELDS(Game::CommonStoryText)

namespace Game {

namespace {

constexpr double kAlphaStepSeconds = 0.01;
constexpr std::size_t kVerticesPerCharacter = 4;

double Now() {
  Engine::Runtime* runtime = Engine::Runtime::Current();
  return runtime ? runtime->GetTime().TimeSinceStart() : 0.0;
}

}  // namespace

CommonStoryText::CommonStoryText(const CommonStoryText& other)
    : Engine::ComponentOf<CommonStoryText>(other),
      Engine::IMeshModifier(other),
      m_DelayTime(other.m_DelayTime) {}

void CommonStoryText::Awake() {
  m_Text = GetSceneObject()->GetComponent<Engine::Text>();
}

bool CommonStoryText::Play(const std::string& contents) {
  if (!m_Text || m_Text->GetText() == contents) return false;
  m_Text->SetText(contents);
  // Makes Update size arrVertex again for the new text, once ModifyMesh has counted its
  // characters.
  hasInit = false;
  alphaIndex = 0;
  m_TextIndex = 0;
  state = 1;
  Redraw();
  return true;
}

bool CommonStoryText::Show() {
  // Before hasInit is set, arrVertex does not belong to the current text yet.
  if (!hasInit || !GetSceneObject() || !GetSceneObject()->IsActiveInHierarchy()) return false;
  alphaIndex = m_charLen;
  m_TextIndex = m_charLen;
  std::fill(arrVertex.begin(), arrVertex.end(), 1.0f);
  Redraw();
  return true;
}

void CommonStoryText::Stop() {
  // In state 0 ModifyMesh leaves the vertices alone, so the redraw shows the text without typing
  // alpha. Nothing here sets aniComplete, so stopping does not itself lead to onComplete.
  state = 0;
  Redraw();
}

void CommonStoryText::OnDisable() {
  Show();
  state = 0;
  // Discards a completion not yet reported, so it is not delivered after the component is enabled
  // again.
  aniComplete = false;
}

float CommonStoryText::Delay() const {
  const Framework::ELanguage language = Framework::I18nManager::CurLanguage();
  const bool chinese = language == Framework::ELanguage::ChineseSimplified ||
                       language == Framework::ELanguage::ChineseTraditional;
  // With the default this is 0.05 s in Chinese and 0.025 s otherwise.
  return chinese ? m_DelayTime : m_DelayTime / 2;
}

void CommonStoryText::Redraw() {
  if (m_Text) m_Text->SetVerticesDirty();
}

void CommonStoryText::ModifyMesh(std::vector<Engine::UIVertex>& vertices) {
  if (!IsActiveAndEnabled() || state == 0) return;
  m_charLen = static_cast<std::int32_t>(vertices.size() / kVerticesPerCharacter);
  if (state == 1) {
    for (Engine::UIVertex& vertex : vertices) vertex.color.a = 0;
    state = 2;
    return;
  }
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const std::size_t character = i / kVerticesPerCharacter;
    // Vertices 0 to 3 take the alpha of character 0, 4 to 7 that of character 1. Characters beyond
    // the array are drawn opaque.
    vertices[i].color.a = character < arrVertex.size() ? arrVertex[character] : 1.0f;
  }
  if (alphaIndex >= m_charLen) {
    state = 0;
    aniComplete = true;
  }
}

void CommonStoryText::Update() {
  if (state == 2) {
    const double now = Now();
    if (!hasInit) {
      arrVertex.assign(static_cast<std::size_t>(m_charLen), 0.0f);
      hasInit = true;
    }
    // One release per frame at most, even after a long frame, since m_CharTime jumps to now.
    if (m_TextIndex < m_charLen && now - m_CharTime > Delay()) {
      ++m_TextIndex;
      m_CharTime = now;
    }
    if (now - m_TimeCount >= kAlphaStepSeconds) {
      m_TimeCount = now;
      // Adding 1 takes a released character from 0 to opaque in a single step, and alphaIndex
      // moves past it.
      for (; alphaIndex < std::min(m_charLen, m_TextIndex); ++alphaIndex) {
        float& alpha = arrVertex[static_cast<std::size_t>(alphaIndex)];
        alpha = std::min(alpha + 1.0f, 1.0f);
      }
      Redraw();
    }
  }
  if (aniComplete) {
    aniComplete = false;
    if (onComplete) {
      // A copy is called, so the callback may replace onComplete or call Play while it runs.
      const Engine::Delegate<void()> completed = onComplete;
      completed();
    }
  }
}

void CommonStoryText::Fields(Engine::RecordFields<CommonStoryText>& fields) {
  fields.Field("m_DelayTime", &CommonStoryText::m_DelayTime);
}

}  // namespace Game
