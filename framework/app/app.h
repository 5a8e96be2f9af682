#pragma once
// The application root: start-up, frame loop, hand-over and the configuration records.

#include "framework/app/app_config.h"
#include "framework/app/app_entry.h"
#include "framework/app/app_settings.h"
#include "framework/app/build_settings.h"
#include "framework/app/common_alert.h"
#include "framework/app/e_player_community.h"
#include "framework/app/e_update_type.h"
#include "framework/app/e_version_status.h"
#include "framework/app/host_list.h"
#include "framework/app/policy_alert.h"
#include "framework/sdk/sdk_settings.h"
#include "framework/app/version_config.h"
#include "framework/app/version_info_request_param.h"
#include "framework/app/version_info_response.h"
