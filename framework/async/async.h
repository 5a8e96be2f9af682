#pragma once
// The asynchronous operation model and its queues: derive work from AsyncOpBase, hold it through
// AsyncOpRef, group it with AsyncOpDummy and run it on an AsyncOpPipeline.

#include "framework/async/async_op_base.h"
#include "framework/async/async_op_dummy.h"
#include "framework/async/async_op_pipeline.h"
#include "framework/async/async_op_ref.h"
#include "framework/async/e_async_op_status.h"
