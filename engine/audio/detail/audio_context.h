#pragma once
// Internal to engine_audio: the OpenAL device and context of one output, shared by the buffers
// and voices made on it so that each can tell whether the output is still open before it frees
// its OpenAL object. OpenAL calls are made on the main thread only.

#include <AL/alc.h>

namespace Engine {

struct AudioContext {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool open = true;
};

// Makes `context` current for the calls in its scope and restores the one before.
class ContextScope {
 public:
  explicit ContextScope(const AudioContext& context) : mPrevious(alcGetCurrentContext()) {
    if (mPrevious != context.context) alcMakeContextCurrent(context.context);
  }
  ~ContextScope() {
    if (alcGetCurrentContext() != mPrevious) alcMakeContextCurrent(mPrevious);
  }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  ALCcontext* mPrevious;
};

}  // namespace Engine
