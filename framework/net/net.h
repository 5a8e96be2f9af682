#pragma once
// Game-server messages: the envelope classes of namespace Msg, their pool, serialiser and
// registry (MsgHelper), protocol ids (MsgUtil), dispatch of reply bodies (NetMsgHandler), the
// request identity (ServerInfo) and the server clock (ServerTime); the HTTP transport
// (HttpRequest, HttpClient) and its static front (NetworkManager).

#include "framework/net/http_client.h"
#include "framework/net/http_request.h"
#include "framework/net/i_message.h"
#include "framework/net/i_network_client.h"
#include "framework/net/message_limits.h"
#include "framework/net/message_parse_error.h"
#include "framework/net/msg_helper.h"
#include "framework/net/msg_util.h"
#include "framework/net/nc_message.h"
#include "framework/net/net_msg_handler.h"
#include "framework/net/network_manager.h"
#include "framework/net/ns_message.h"
#include "framework/net/pb_body.h"
#include "framework/net/pb_head.h"
#include "framework/net/server_info.h"
#include "framework/net/server_time.h"
