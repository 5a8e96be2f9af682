#pragma once
// Input for the game: the screen-drag state machine and its events, the Android back-key
// stack, and taps on scene objects.

#include "framework/input/android_back_action.h"
#include "framework/input/android_back_manager.h"
#include "framework/input/drag_began.h"
#include "framework/input/drag_end.h"
#include "framework/input/dragging.h"
#include "framework/input/e_touch_state.h"
#include "framework/input/mobile_touch_callback.h"
#include "framework/input/screen_input_handler.h"
#include "framework/input/touch_began.h"
#include "framework/input/touch_event_handler.h"
